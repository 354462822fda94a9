/*
 * Checks how a settings file gets from the computer into the image and the editor document and
 * back, and which file name the document remembers. The naming rules are tested as plain
 * functions, without files. The other tests work in a temporary folder with a document that
 * already holds an edit and a file name, so a load or save that fails but still changes something
 * is noticed.
 */
#include "link/ComputerFiles.h"
#include "LinkTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kq;
using namespace kq::test;

namespace {

struct SuffixCase {
    const char* chosen;
    const char* written;
};

// googletest finds this by the argument's type, so it has to stay in the namespace of SuffixCase.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const SuffixCase& c, std::ostream* os) {
    *os << c.chosen;
}

class SaveName : public ::testing::TestWithParam<SuffixCase> {};

// The last four characters decide, case included: "settings.HEX" becomes "settings.HEX.hex", and
// "settingshex" gets the suffix because it lacks the dot.
TEST_P(SaveName, AppendsHexUnlessItEndsInLowerCaseHex) {
    EXPECT_EQ(hexSaveName(GetParam().chosen), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Rule, SaveName,
                         ::testing::Values(SuffixCase{"settings", "settings.hex"},
                                           SuffixCase{"/home/u/kq/settings.hex", "/home/u/kq/settings.hex"},
                                           SuffixCase{"settings.HEX", "settings.HEX.hex"},
                                           SuffixCase{"settings.Hex", "settings.Hex.hex"},
                                           SuffixCase{"settings.hex.txt", "settings.hex.txt.hex"},
                                           SuffixCase{"my hex", "my hex.hex"},
                                           SuffixCase{"settingshex", "settingshex.hex"},
                                           SuffixCase{"C:\\KQ\\live set.hex", "C:\\KQ\\live set.hex"}));

// The profile passed in decides, not the system the test runs on.
TEST(LoadedFilename, WholePathOnWindowsFileNameAloneOnMacOS) {
    EXPECT_EQ(loadedFilenameAfterLoad("/home/u/kq sets/live.hex", Profile::Windows),
              "/home/u/kq sets/live.hex");
    EXPECT_EQ(loadedFilenameAfterLoad("/Users/u/kq sets/live.hex", Profile::MacOS), "live.hex");
}

class ComputerFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(m_dir.isValid());
        m_original = settingsImage();
        m_image = m_original;
        loaddata(m_image, m_document);
        // Set after loaddata(), which would overwrite them. From here on the document differs from
        // the image and from the files the tests write.
        m_document.presets[0].name = "edited";
        m_document.loaded_filename = "before.hex";
    }

    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    void writeFile(const char* name, const std::string& text) {
        ASSERT_TRUE(writeAll(m_dir.filePath(name), QByteArray::fromStdString(text)));
    }

    // Holds for as long as a test has not itself changed the image, the preset name or the file
    // name since SetUp.
    void expectNothingChanged() const {
        EXPECT_EQ(m_image.newLines, m_original.newLines);
        EXPECT_EQ(m_document.presets[0].name, "edited");
        EXPECT_EQ(m_document.loaded_filename, "before.hex");
    }

    // Removes the folder and its files when the fixture is destroyed, after each test.
    QTemporaryDir m_dir;
    HexImage m_original;
    HexImage m_image;
    EditorDocument m_document;
};

TEST_F(ComputerFiles, LoadReplacesImageAndRemembersTheNameByProfile) {
    const HexImage other = settingsImageNamed("LOADED");
    writeFile("live set.hex", other.toChecksummedText());

    LoadOutcome win = loadFromComputer(path("live set.hex"), Profile::Windows, m_image, m_document);
    ASSERT_TRUE(win.status.ok()) << win.status.message();
    EXPECT_EQ(m_document.presets[0].name, "LOADED");
    EXPECT_EQ(m_document.loaded_filename, path("live set.hex"));

    // The same file again with only the profile changed, so the shorter name comes from the
    // profile alone.
    LoadOutcome mac = loadFromComputer(path("live set.hex"), Profile::MacOS, m_image, m_document);
    ASSERT_TRUE(mac.status.ok());
    EXPECT_EQ(m_document.loaded_filename, "live set.hex");
}

TEST_F(ComputerFiles, LoadOfMissingDamagedOrRefusedFileChangesNothing) {
    const std::string whole = settingsImageNamed("LOADED").toChecksummedText();
    writeFile("truncated.hex", whole.substr(0, whole.size() / 2));
    HexImage sixBySix = settingsImageNamed("LOADED");
    // Only these two characters differ from an image that loads, so the refusal rests on them and
    // not on damage.
    sixBySix.writeChars(53, HexImage::byteStart(22), "12");
    writeFile("sixbysix.hex", sixBySix.toChecksummedText());

    const struct {
        const char* file;
        const char* messagePart;
    } cases[] = {{"missing.hex", "File does not exist!"},
                 {"truncated.hex", "is not a KQ settings image"},
                 {"sixbysix.hex", "This is a 6x6 file. Can't load data!"}};
    // The cases share one image and document. That works because each refused load has to leave
    // them as they were for the next.
    for (const auto& c : cases) {
        LoadOutcome outcome = loadFromComputer(path(c.file), Profile::Windows, m_image, m_document);
        EXPECT_FALSE(outcome.status.ok()) << c.file;
        EXPECT_NE(outcome.status.message().find(c.messagePart), std::string::npos)
            << outcome.status.message();
        expectNothingChanged();
    }
}

TEST_F(ComputerFiles, SaveWithoutSuffixWritesHexFileAndRemembersWholePath) {
    // Saving writes the image, while the edit from SetUp is in the document, so it has to be
    // carried over first for "edited" to be in the file.
    updatedata(m_document, m_image, Profile::MacOS);
    SaveOutcome saved = saveToComputer(path("settings"), m_image, m_document);
    ASSERT_TRUE(saved.status.ok()) << saved.status.message();
    EXPECT_EQ(saved.path, path("settings.hex"));
    EXPECT_EQ(m_document.loaded_filename, path("settings.hex"));
    EXPECT_EQ(readAll(m_dir.filePath("settings.hex")), m_image.toChecksummedText(nativeLineEnd()));

    // The saved file loads back to the same settings.
    HexImage reloaded;
    // Starts out empty, so the name checked below can only come from the file. Loading with the
    // MacOS profile then remembers the file name alone, where the save kept the whole path.
    EditorDocument document;
    ASSERT_TRUE(loadFromComputer(saved.path, Profile::MacOS, reloaded, document).status.ok());
    EXPECT_EQ(document.presets[0].name, "edited");
    EXPECT_EQ(document.loaded_filename, "settings.hex");
}

TEST_F(ComputerFiles, FailedSaveReportsTheReasonAndKeepsNameAndExistingFile) {
    writeFile("plainfile", "not a folder");
    // A path below a plain file cannot be created, whatever rights the test runs with.
    SaveOutcome intoFile = saveToComputer(path("plainfile") + "/settings.hex", m_image, m_document);
    EXPECT_FALSE(intoFile.status.ok());
    EXPECT_NE(intoFile.status.message().find("Cannot write"), std::string::npos);
    EXPECT_EQ(m_document.loaded_filename, "before.hex");
    EXPECT_EQ(readAll(m_dir.filePath("plainfile")), "not a folder");

    // A folder in the way of the file is not replaced.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("taken.hex"));
    // The name already ends in ".hex", so nothing is appended and the save really meets the
    // folder.
    SaveOutcome ontoFolder = saveToComputer(path("taken.hex"), m_image, m_document);
    EXPECT_FALSE(ontoFolder.status.ok());
    EXPECT_TRUE(QFileInfo(m_dir.filePath("taken.hex")).isDir());
    EXPECT_EQ(m_document.loaded_filename, "before.hex");
}

} // namespace
