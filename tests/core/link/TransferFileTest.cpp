#include "link/TransferFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kq;

// The advice fits where the folder comes from: only the folder the editor was started from is mended by
// starting it elsewhere.
TEST(TransferFileTest, UnwritableFolderGetsAdviceThatFitsIt) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    EXPECT_TRUE(TransferFile::checkFolderWritable(scratch.path()).ok());

    const Status missing =
        TransferFile::checkFolderWritable(QDir(scratch.path()).filePath("cache/kq-editor"));
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("cannot be written"), std::string::npos) << missing.message();
    EXPECT_NE(missing.message().find("Make sure that the folder exists"), std::string::npos)
        << missing.message();
    EXPECT_EQ(missing.message().find("Start the editor"), std::string::npos) << missing.message();
}
