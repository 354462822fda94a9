/*
 * Checks what loading a settings image, from a file or from memory, does to the editor's image and
 * document. A good load replaces both; a failed one has to leave both as they were and explain
 * itself in the status. Held supplies the state before the load, the fixture writes input files to
 * a temporary directory, and expectUnchanged compares the state after a failure with a newly built
 * Held. One Held can therefore serve several failing loads in a row, but not a check that follows
 * a successful one.
 */
#include "TestSupport.h"

#include "image/SettingsLoader.h"
#include "model/EditorDocument.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kq;
using namespace kq::test;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The editor's state before a load: an image and a document that differ from anything the files hold.
struct Held {
    HexImage image;
    EditorDocument doc;

    Held() {
        image = blankImage();
        // Bytes 24 to 31 of the record are the name field: the same write to record 3 below comes
        // back as ias[3].name.
        image.change_value(0, HexImage::byteStart(24), HexImage::byteStart(32), "Held");
        doc.ias[0].name = "Held";
        doc.presets[7].name = "Held preset";
        doc.var_global_midi_channel = 9;
        // A successful load sets these two to 0 and 18, so 40 and 58 reveal a failed load that
        // resets them.
        doc.knop = 40;
        doc.knoplp = 58;
    }
};

class SettingsLoaderTest : public ::testing::Test {
  protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = m_dir.path().toStdString() + "/" + name;
        writeBytes(path, text);
        return path;
    }

    static std::string imageText(const HexImage& image) { return image.toChecksummedText(); }

    // Checks that a load failed and changed nothing.
    static void expectUnchanged(const LoadOutcome& outcome, const Held& held) {
        // The constructor gives the same state each time, so a new Held stands for the state
        // before the load. This holds only while the test itself has changed nothing in held.
        const Held fresh;
        EXPECT_FALSE(outcome.status.ok());
        EXPECT_TRUE(held.image.newLines == fresh.image.newLines) << "the image changed";
        EXPECT_TRUE(held.doc == fresh.doc) << "the document changed";
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsLoaderTest, LoadsAWholeFile) {
    HexImage source = blankImage();
    source.change_value(3, HexImage::byteStart(24), HexImage::byteStart(32), "Loaded");
    setChars(source, 10, 23, "22");
    const std::string path = write("good.hex", imageText(source));
    Held held;
    const LoadOutcome outcome = loadSettingsFile(path, held.image, held.doc);
    ASSERT_TRUE(outcome.status.ok()) << outcome.status.message();
    EXPECT_TRUE(outcome.decode.messages.empty());
    // The whole texts are compared, so bytes that no checked document field shows must arrive as
    // well.
    EXPECT_EQ(held.image.toChecksummedText(), imageText(source));
    EXPECT_EQ(held.doc.ias[3].name, "Loaded");
    EXPECT_EQ(held.doc.model, 22);
    EXPECT_EQ(held.doc.knop, 0);
    EXPECT_EQ(held.doc.knoplp, 18);
}

TEST_F(SettingsLoaderTest, OtherLayoutMarkersLoadWithTheirMessage) {
    HexImage source = blankImage();
    // A marker of 05 instead of 11 only adds a message: the data is still loaded and the status
    // stays ok.
    setChars(source, 53, 22, "05");
    source.change_value(3, HexImage::byteStart(24), HexImage::byteStart(32), "Loaded");
    Held held;
    const LoadOutcome outcome = loadSettingsFile(write("m05.hex", imageText(source)), held.image, held.doc);
    ASSERT_TRUE(outcome.status.ok());
    EXPECT_EQ(outcome.decode.messages, std::vector<std::string>{"Checksum is 05. Should be 11!"});
    EXPECT_EQ(held.doc.ias[3].name, "Loaded");
    EXPECT_EQ(held.image.toChecksummedText(), imageText(source));
}

TEST_F(SettingsLoaderTest, LayoutMarkerTwelveChangesNothing) {
    HexImage source = blankImage();
    // Unlike 05, marker 12 stops the load. The same sentence then appears as the status and among
    // the decode's messages, and refused is set.
    setChars(source, 53, 22, "12");
    Held held;
    const LoadOutcome outcome = loadSettingsFile(write("m12.hex", imageText(source)), held.image, held.doc);
    expectUnchanged(outcome, held);
    EXPECT_EQ(outcome.status.message(), "This is a 6x6 file. Can't load data!");
    EXPECT_TRUE(outcome.decode.refused);
    EXPECT_EQ(outcome.decode.messages, std::vector<std::string>{"This is a 6x6 file. Can't load data!"});
}

// An erased EEPROM (layout marker and firmware bytes FF) holds no settings: decoding it would name every
// footswitch with bytes FF and set every value to 255.
TEST_F(SettingsLoaderTest, ErasedImagesChangeNothing) {
    Held held;
    const std::string path = write("erased.hex", imageText(HexImage::erased()));
    LoadOutcome outcome = loadSettingsFile(path, held.image, held.doc);
    expectUnchanged(outcome, held);
    EXPECT_TRUE(outcome.erased);
    EXPECT_EQ(outcome.status.message(), path + " is the image of an empty (erased) KQ memory and holds no "
                                               "settings. Nothing was changed in the editor.");
    // held can be used again because the first load changed nothing. An image in memory has no
    // path to name, so the message is the bare constant.
    outcome = loadSettingsImage(HexImage::erased(), held.image, held.doc);
    expectUnchanged(outcome, held);
    EXPECT_EQ(outcome.status.message(), kErasedImageMessage);
}

// A file that ends early with its end-of-file record is named for what it is.
TEST_F(SettingsLoaderTest, EarlyEndOfFileRecordIsNamed) {
    const std::string whole = imageText(blankImage());
    Held held;
    const std::string path = write("hundred.hex", whole.substr(0, 76 * 100) + ":00000001FF\n");
    const LoadOutcome outcome = loadSettingsFile(path, held.image, held.doc);
    expectUnchanged(outcome, held);
    EXPECT_EQ(outcome.status.message(), path +
                                            " is not a KQ settings image (line 101: end-of-file record after "
                                            "only 100 of the 128 data records).");
}

TEST_F(SettingsLoaderTest, MissingFileIsNotDecoded) {
    Held held;
    // The second path is the temporary directory itself: it exists but is no file, and gets the
    // same answer as a missing one.
    for (const std::string& path : {m_dir.path().toStdString() + "/none.hex", m_dir.path().toStdString()}) {
        const LoadOutcome outcome = loadSettingsFile(path, held.image, held.doc);
        expectUnchanged(outcome, held);
        EXPECT_EQ(outcome.status.message(), "File does not exist!");
        EXPECT_TRUE(outcome.decode.messages.empty());
        EXPECT_FALSE(outcome.decode.refused);
    }
}

TEST_F(SettingsLoaderTest, UnreadableFileGivesTheSystemsReason) {
    Held held;
    // On Linux this file exists and can be opened, but reading it from offset 0 fails, so the
    // error comes from the read. The system's own wording after the prefix is not compared.
    const LoadOutcome outcome = loadSettingsFile("/proc/self/mem", held.image, held.doc);
    expectUnchanged(outcome, held);
    EXPECT_TRUE(contains(outcome.status.message(), "Cannot read /proc/self/mem: "))
        << outcome.status.message();
}

TEST_F(SettingsLoaderTest, DamagedFilesChangeNothing) {
    const std::string whole = imageText(blankImage());
    struct Case {
        const char* name;
        std::string text;
        const char* line;
    };
    std::string shortRecord = whole;
    shortRecord.erase(76 * 9 + 30, 4); // record 10 loses two bytes
    std::string nonHex = whole;
    nonHex[76 * 4 + 20] = 'x';
    // The first row stops after 127 records, so the line it names is the missing 128th. The binary
    // text needs its length of 4, because it begins with a zero byte.
    const Case cases[] = {
        {"short.hex", whole.substr(0, 76 * 127), "line 128:"},
        {"short-record.hex", shortRecord, "line 10:"},
        {"non-hex.hex", nonHex, "line 5:"},
        {"empty.hex", "", "(the file is empty)"},
        {"binary.hex", std::string("\x00\x01\xFF\xFE", 4), "line 1:"},
    };
    for (const Case& c : cases) {
        Held held;
        const std::string path = write(c.name, c.text);
        const LoadOutcome outcome = loadSettingsFile(path, held.image, held.doc);
        expectUnchanged(outcome, held);
        EXPECT_TRUE(contains(outcome.status.message(), path)) << outcome.status.message();
        EXPECT_TRUE(contains(outcome.status.message(), c.line)) << outcome.status.message();
        EXPECT_TRUE(outcome.decode.messages.empty());
    }
}

TEST_F(SettingsLoaderTest, ImagesInMemoryFollowTheSameRules) {
    Held held;
    HexImage damaged = blankImage();
    // 50 records are left, so the first missing one is record 51.
    damaged.newLines.resize(50);
    LoadOutcome outcome = loadSettingsImage(damaged, held.image, held.doc);
    expectUnchanged(outcome, held);
    EXPECT_TRUE(contains(outcome.status.message(), "record 51")) << outcome.status.message();

    outcome = loadSettingsImage(HexImage{}, held.image, held.doc);
    expectUnchanged(outcome, held);

    HexImage refused = blankImage();
    setChars(refused, 53, 22, "12");
    outcome = loadSettingsImage(refused, held.image, held.doc);
    expectUnchanged(outcome, held);
    EXPECT_TRUE(outcome.decode.refused);

    // The good image has to come last: loading it changes held, which would then no longer match a
    // new Held.
    HexImage good = blankImage();
    good.change_value(1, HexImage::byteStart(24), HexImage::byteStart(32), "Template");
    outcome = loadSettingsImage(good, held.image, held.doc);
    ASSERT_TRUE(outcome.status.ok());
    EXPECT_EQ(held.image.newLines, good.newLines);
    EXPECT_EQ(held.doc.ias[1].name, "Template");
}

// A failed load after a good one keeps the good one in memory.
TEST_F(SettingsLoaderTest, FailedLoadKeepsThePreviouslyLoadedImage) {
    HexImage first = blankImage();
    first.change_value(0, HexImage::byteStart(24), HexImage::byteStart(32), "First");
    HexImage image;
    EditorDocument doc;
    ASSERT_TRUE(loadSettingsFile(write("first.hex", imageText(first)), image, doc).status.ok());
    // Copies of the loaded state are the reference here, since what must survive is the result of
    // a real load. The two failures differ: one path does not exist, the other file holds no
    // record.
    const HexImage loaded = image;
    const EditorDocument decoded = doc;
    EXPECT_FALSE(loadSettingsFile(m_dir.path().toStdString() + "/gone.hex", image, doc).status.ok());
    EXPECT_FALSE(loadSettingsFile(write("bad.hex", "nonsense\n"), image, doc).status.ok());
    EXPECT_EQ(image.newLines, loaded.newLines);
    EXPECT_TRUE(doc == decoded);
}
