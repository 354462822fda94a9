// Every writer of the program on a disk that fills up while it writes: the save is cancelled, the file
// that was there stays byte for byte, the system's reason reaches the user, and nothing that depends on
// the file goes on. Once through a device that fails part way (FailDevice), once on a real small tmpfs.

#include "FailDevice.h"
#include "KqTool.h"
#include "KqtoolRunner.h"
#include "LinkTestSupport.h"
#include "TestSupport.h"

#include "link/ComputerFiles.h"
#include "link/DirectDeviceLink.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sstream>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

using namespace kq;
using namespace kq::test;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

constexpr const char* kOldContent = "the settings saved before\n";

// One writer of the program: writes the editor's image to `path`; the text the user is shown.
struct Writer {
    const char* name;
    std::function<std::string(const QString& folder, const QString& path)> write;
};

class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureCoreApplication();
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : {"unit", "transfer", "backups", "files"}) {
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(folder));
        }
        qputenv("FAKE_AVRDUDE_DIR", path("unit").toLocal8Bit());
        qunsetenv("FAKE_AVRDUDE_FAIL");
        qunsetenv("FAKE_AVRDUDE_EESAVE");
        m_settings.avrdudeProgram = KQ_FAKE_AVRDUDE;
        m_settings.programDir = path("unit").toStdString();
        m_settings.transferFolder = path("transfer").toStdString();
        m_settings.backupFolder = path("backups").toStdString();
        ASSERT_TRUE(writeAll(path("unit/eeprom.bin"), eepromBytes(settingsImageNamed("ONSTAGE"))));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    int avrdudeCalls() const {
        return static_cast<int>(QString::fromStdString(readAll(path("unit/calls.log"))).count('\n'));
    }

    std::unique_ptr<DirectDeviceLink> makeLink() {
        return std::make_unique<DirectDeviceLink>(m_editor.document, m_editor.image, Profile::Windows,
                                                  m_settings);
    }

    // The program's writers, each writing to the file it is given.
    std::vector<Writer> writers() {
        return {
            {"save to computer",
             [this](const QString&, const QString& file) {
                 m_editor.document.loaded_filename = "before.hex";
                 const SaveOutcome saved =
                     saveToComputer(file.toStdString(), m_editor.image, m_editor.document);
                 EXPECT_EQ(m_editor.document.loaded_filename,
                           saved.status.ok() ? file.toStdString() : "before.hex");
                 return saved.status.ok() ? std::string(kSavedToComputer) : saved.status.message();
             }},
            {"kqtool encode -o",
             [this](const QString&, const QString& file) {
                 const QString json = path("settings.json");
                 EXPECT_TRUE(writeAll(json, R"({"presets": [{"index": 0, "name": "NEW"}]})"));
                 std::ostringstream out;
                 std::ostringstream err;
                 const int status =
                     KqTool(out, err).run({"encode", json.toStdString(), "-o", file.toStdString()});
                 QFile::remove(json);
                 return status == KqTool::kDone ? std::string("exit 0") : err.str();
             }},
            {"send to KQ (temp-changes.hex)",
             [this](const QString& folder, const QString&) {
                 // An avrdude that keeps its read back until it ends: the pages to write (all of them, a
                 // whole settings file) go to a file that the editor writes for a second run.
                 qputenv("FAKE_AVRDUDE_HOLD_OUTPUT", "1");
                 m_settings.outputGraceMs = 100;
                 m_settings.writeAllSettings = true;
                 m_settings.transferFolder = folder.toStdString();
                 auto link = makeLink();
                 link->startSend();
                 const auto result = waitForFinished(*link);
                 qunsetenv("FAKE_AVRDUDE_HOLD_OUTPUT");
                 return result ? result->message : std::string("no result");
             }},
            {"firmware update (backup)",
             [this](const QString& folder, const QString&) {
                 m_settings.transferFolder = path("transfer").toStdString();
                 m_settings.backupFolder = folder.toStdString();
                 const QString firmware = path("firmware.hex");
                 EXPECT_TRUE(
                     writeAll(firmware, ":10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n"));
                 auto link = makeLink();
                 link->startUpdateFirmware(firmware.toStdString());
                 const auto result = waitForFinished(*link);
                 return result ? result->message : std::string("no result");
             }},
        };
    }

    QTemporaryDir m_dir;
    LinkSettings m_settings;
    EditorUnderTest m_editor;
};

// The file each writer writes in a folder.
QString targetIn(const QString& folder, const char* writer) {
    const std::string name = writer;
    if (contains(name, "temp-changes.hex")) {
        return QDir(folder).filePath("temp-changes.hex");
    }
    return QDir(folder).filePath("settings.hex");
}

TEST_F(FullDisk, EveryWriterCancelsASaveThatDoesNotReachTheDiskWhole) {
    const struct {
        qint64 room;
        FailDevice::Mode mode;
        const char* says;
    } disks[] = {
        {0, FailDevice::Mode::Failing, "No space left on device"},
        {8192, FailDevice::Mode::Failing, "No space left on device"},
        {8192, FailDevice::Mode::Losing, "bytes reached the disk"},
    };
    for (const Writer& writer : writers()) {
        for (const auto& disk : disks) {
            SCOPED_TRACE(std::string(writer.name) + ", room " + std::to_string(disk.room));
            QFile::remove(path("unit/calls.log"));
            const QString folder = path("files");
            const QString target = targetIn(folder, writer.name);
            ASSERT_TRUE(writeAll(target, kOldContent));

            const HexImage imageBefore = m_editor.image;
            std::string shown;
            {
                ScopedFullDisk fullDisk(disk.room, disk.mode);
                shown = writer.write(folder, target);
            }
            EXPECT_TRUE(contains(shown, disk.says)) << shown;
            EXPECT_FALSE(contains(shown, kSavedToComputer)) << shown;
            EXPECT_EQ(readAll(target), kOldContent);
            // Nothing but the old file is left in the folder.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QFileInfo(target).fileName()});
            if (!contains(writer.name, "send")) { // a send encodes the settings into the image first
                EXPECT_EQ(m_editor.image.newLines, imageBefore.newLines);
            }
            if (contains(writer.name, "send")) {
                EXPECT_TRUE(contains(shown, "Nothing was sent to the KQ.")) << shown;
                EXPECT_EQ(avrdudeCalls(), 1) << "only the session that read the unit may run";
            }
            if (contains(writer.name, "firmware")) {
                EXPECT_TRUE(contains(shown, "Nothing was flashed.")) << shown;
                EXPECT_EQ(avrdudeCalls(), 1) << "only the backup read may run";
            }
            QFile::remove(target);
        }
        // With room on the disk the same writer writes its file.
        SCOPED_TRACE(writer.name);
        writer.write(path("files"), targetIn(path("files"), writer.name));
        EXPECT_FALSE(QDir(path("files")).entryList(QDir::Files).isEmpty());
        ASSERT_TRUE(QDir(path("files")).removeRecursively());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("files"));
    }
}

// The real thing, where the tests may mount a file system: a 16 KiB tmpfs holding a settings file and a
// 4 KiB filler, so that the next save of about 10 KiB finds no room.
class SmallTmpfs : public FullDisk {
  protected:
    void SetUp() override {
        FullDisk::SetUp();
#ifdef Q_OS_LINUX
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a small tmpfs needs root; the FailDevice test covers the same paths";
        }
        m_mountPoint = path("small");
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("small"));
        if (::mount("tmpfs", m_mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0) {
            GTEST_SKIP() << "this system does not let the tests mount a tmpfs: " << std::strerror(errno);
        }
        m_mounted = true;
#else
        GTEST_SKIP() << "the small tmpfs is a Linux file system";
#endif
    }

    void TearDown() override {
#ifdef Q_OS_LINUX
        if (m_mounted) {
            ::umount(m_mountPoint.toLocal8Bit().constData());
        }
#endif
    }

    // Fills the tmpfs with the old file and the filler.
    void fill(const QString& file, const QByteArray& content) {
        ASSERT_TRUE(writeAll(file, content));
        ASSERT_TRUE(writeAll(QDir(m_mountPoint).filePath("filler"), QByteArray(4096, 'x')));
    }

    QString m_mountPoint;
    bool m_mounted = false;
};

TEST_F(SmallTmpfs, SaveOnAFullDiskKeepsTheOldFileAndSaysWhy) {
    const QByteArray old = QByteArray::fromStdString(settingsImageNamed("OLD").toChecksummedText());
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        QFile::remove(path("unit/calls.log"));
        for (const QString& name : QDir(m_mountPoint).entryList(QDir::Files)) {
            QFile::remove(QDir(m_mountPoint).filePath(name));
        }
        const QString target = targetIn(m_mountPoint, writer.name);
        fill(target, old);
        const std::string shown = writer.write(m_mountPoint, target);
        EXPECT_TRUE(contains(shown, "No space left on device")) << shown;
        EXPECT_EQ(QByteArray::fromStdString(readAll(target)), old);
        if (contains(writer.name, "send")) {
            EXPECT_EQ(avrdudeCalls(), 1) << "only the session that read the unit may run";
        }
    }
}

TEST_F(SmallTmpfs, KqtoolExitsWithOneAndLeavesTheFile) {
    const QString file = QDir(m_mountPoint).filePath("F.hex");
    const QByteArray old = QByteArray::fromStdString(settingsImageNamed("OLD").toChecksummedText());
    fill(file, old);
    const KqtoolRun run = runKqtool({"encode", "--base", file, "-", "-o", file}, "{}");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "No space left on device")) << run.err;
    EXPECT_EQ(QByteArray::fromStdString(readAll(file)), old);
}

} // namespace
