#include "TestSupport.h"

#include "image/SaveFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kq;
using namespace kq::test;

TEST(SaveFile, CreatesAndReplacesWholeFiles) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/settings.hex";
    ASSERT_TRUE(SaveFile::write(path, "first\n").ok());
    EXPECT_EQ(readBytes(path), "first\n");
    ASSERT_TRUE(SaveFile::write(path, "second").ok());
    EXPECT_EQ(readBytes(path), "second");
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.hex"});
}

TEST(SaveFile, FolderNamesWithSpacesAndNonAsciiLetters) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QString::fromUtf8("/Live sets \u00e9t\u00e9");
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string path = folder.toStdString() + "/my show.hex";
    ASSERT_TRUE(SaveFile::write(path, "data").ok());
    EXPECT_EQ(readBytes(path), "data");
}

// Root ignores permissions, so the failures are forced by paths that cannot be files.
TEST(SaveFile, FailedWriteReportsTheReasonAndLeavesTheOldFile) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string old = folder + "/old.hex";
    writeBytes(old, "old content");
    const std::string targets[] = {
        folder + "/no such folder/new.hex", // folder does not exist
        old + "/new.hex",                   // a file used as a folder
        folder,                             // a folder in place of the file
    };
    for (const std::string& target : targets) {
        const Status s = SaveFile::write(target, "new content");
        ASSERT_FALSE(s.ok()) << target;
        EXPECT_EQ(s.message().rfind("Cannot write " + target + ": ", 0), 0u) << s.message();
        EXPECT_GT(s.message().size(), ("Cannot write " + target + ": ").size()) << s.message();
    }
    EXPECT_EQ(readBytes(old), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.hex"});
}
