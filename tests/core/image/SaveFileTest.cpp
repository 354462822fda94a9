#include "TestSupport.h"

#include "image/SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif
#include <unistd.h>
#endif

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

#ifdef Q_OS_UNIX
// A pipe or a device node in place of the file is never replaced (as root a rename would replace even
// /dev/full); a link to a regular file is written through.
TEST(SaveFile, NeverReplacesWhatIsNotARegularFile) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    std::vector<std::string> specials{folder + "/pipe.hex"};
    ASSERT_EQ(::mkfifo(specials[0].c_str(), 0600), 0);
    if (::mknod((folder + "/null.hex").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        specials.push_back(folder + "/null.hex"); // only root may make device nodes
    }
    ASSERT_EQ(::symlink(specials[0].c_str(), (folder + "/link to pipe.hex").c_str()), 0);
    specials.push_back(folder + "/link to pipe.hex");
    for (const std::string& target : specials) {
        const Status s = SaveFile::write(target, "new content");
        ASSERT_FALSE(s.ok()) << target;
        EXPECT_NE(s.message().find("is not a regular file"), std::string::npos) << s.message();
        struct stat info {};
        ASSERT_EQ(::lstat(target.c_str(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << target << " was replaced";
    }

    writeBytes(folder + "/real.hex", "old");
    ASSERT_EQ(::symlink("real.hex", (folder + "/link.hex").c_str()), 0);
    ASSERT_TRUE(SaveFile::write(folder + "/link.hex", "new").ok());
    EXPECT_EQ(readBytes(folder + "/real.hex"), "new");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder + "/link.hex")).isSymLink());
}
#endif
