// The images in tests/data are made by tests/data/make_fixtures.py from the memory map alone; decoding
// them checks the codec against an encoder written independently of it.

#include "DocumentDump.h"
#include "TestSupport.h"

#include "image/SettingsLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace kq;
using namespace kq::test;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Keeps the outcome together with the image and the document that the same load filled, so a test
// can look at all three.
struct Loaded {
    LoadOutcome outcome;
    HexImage image;
    EditorDocument doc;
};

Loaded load(const std::string& name) {
    // Image and document start fresh for each load, so after a refusal they show whether the
    // loader touched them.
    Loaded l;
    l.outcome = loadSettingsFile(dataPath(name), l.image, l.doc);
    return l;
}

void expectMatchesExpectation(const std::string& image, const std::string& expected) {
    const Loaded l = load(image);
    ASSERT_TRUE(l.outcome.status.ok()) << l.outcome.status.message();
    EXPECT_TRUE(l.outcome.decode.messages.empty());
    const Dump want = readExpected(dataPath(expected));
    // With an empty expectation the first loop would check nothing and the second would complain
    // about each key, so the test stops here with the file's name.
    ASSERT_FALSE(want.empty()) << expected;
    const Dump got = dumpDocument(l.doc);
    for (const auto& [key, value] : want) {
        const auto it = got.find(key);
        // ASSERT, because the next line dereferences the iterator, which must not be end().
        ASSERT_NE(it, got.end()) << "the document has no " << key;
        EXPECT_EQ(it->second, value) << image << ": " << key;
    }
    // The other direction: a value that the document has and the expectation lacks is a failure
    // too, so a newly decoded field cannot go unchecked.
    for (const auto& [key, value] : got) {
        EXPECT_TRUE(want.count(key)) << expected << " does not list " << key;
    }
}

} // namespace

TEST(FixtureImages, FiftyPresetImageDecodesAsExpected) {
    expectMatchesExpectation("realistic.hex", "realistic.expected");
}

TEST(FixtureImages, HundredPresetImageDecodesAsExpected) {
    expectMatchesExpectation("realistic-100.hex", "realistic-100.expected");
}

TEST(FixtureImages, LineEndsChecksumsAndTrailingRecordsDoNotChangeTheDecode) {
    const Loaded original = load("realistic.hex");
    ASSERT_TRUE(original.outcome.status.ok());
    // Each variant differs from the original in its text alone, so the whole documents must be
    // equal.
    for (const char* name : {"crlf.hex", "bad-checksums.hex", "extra-lines.hex"}) {
        const Loaded variant = load(name);
        ASSERT_TRUE(variant.outcome.status.ok()) << name << ": " << variant.outcome.status.message();
        EXPECT_TRUE(variant.doc == original.doc) << name;
    }
}

TEST(FixtureImages, LowerCaseHexDecodesAlikeAndKeepsItsCaseWhereNotWritten) {
    const Loaded original = load("realistic.hex");
    // Not const, because the document is written back into this image further down.
    Loaded lower = load("lowercase.hex");
    ASSERT_TRUE(lower.outcome.status.ok()) << lower.outcome.status.message();
    // SysEx bytes are taken as their two characters exactly as they stand.
    EXPECT_EQ(lower.doc.sysex[160], "f0");
    // A copy, so lower.doc keeps its lower-case bytes for the write below.
    EditorDocument upper = lower.doc;
    for (std::string& s : upper.sysex) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    }
    EXPECT_TRUE(upper == original.doc);

    // Written into the image the document came from: bytes that the editor does not cover keep the
    // file's own text, which the next checks rely on.
    ASSERT_TRUE(updatedata(lower.doc, lower.image, Profile::Windows).ok());
    const std::string written = lower.image.toChecksummedText();
    EXPECT_EQ(lower.image.byteText(48, 19), "ff"); // never written: keeps the file's case
    EXPECT_EQ(lower.image.byteText(0, 0), "01");
    EXPECT_EQ(lower.image.byteText(72, 0), original.image.byteText(72, 0)); // SysEx written upper case
    // Apart from the case of the bytes the editor does not write, the result is the original file.
    std::string upperWritten = written;
    // Upper case throughout makes the text comparable with the original byte for byte, checksums
    // included.
    std::transform(upperWritten.begin(), upperWritten.end(), upperWritten.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(upperWritten, readBytes(dataPath("realistic.hex")));
}

// A file is written with right checksums and as exactly the 128 data records and the end-of-file record:
// the records after the end of the data are not kept, and the load says so.
TEST(FixtureImages, WrittenImagesCarryRightChecksumsAndOnlyTheDataRecords) {
    Loaded wrong = load("bad-checksums.hex");
    ASSERT_TRUE(wrong.outcome.status.ok());
    // No updatedata() here: the checksums are worked out when the text is made, so loading and
    // writing alone puts them right.
    EXPECT_EQ(wrong.image.toChecksummedText(), readBytes(dataPath("realistic.hex")));

    Loaded extra = load("extra-lines.hex");
    ASSERT_TRUE(extra.outcome.status.ok());
    ASSERT_TRUE(updatedata(extra.doc, extra.image, Profile::Windows).ok());
    EXPECT_EQ(extra.image.toChecksummedText(), readBytes(dataPath("realistic.hex")));
    EXPECT_NE(extra.outcome.message().find("Line 130: 2 lines besides the 128 data records and the "
                                           "end-of-file record (the first: a record of type 03)"),
              std::string::npos)
        << extra.outcome.message();
}

TEST(FixtureImages, LayoutMarkers) {
    // Marker 05 is loaded with a message and decodes to the same document, while marker 12 is
    // refused outright.
    const Loaded five = load("marker05.hex");
    ASSERT_TRUE(five.outcome.status.ok());
    EXPECT_EQ(five.outcome.decode.messages, std::vector<std::string>{"Checksum is 05. Should be 11!"});
    EXPECT_TRUE(five.doc == load("realistic.hex").doc);

    const Loaded twelve = load("marker12.hex");
    EXPECT_FALSE(twelve.outcome.status.ok());
    EXPECT_EQ(twelve.outcome.status.message(), "This is a 6x6 file. Can't load data!");
    // A refused load leaves the image without lines and the document at its defaults, so nothing
    // half decoded reaches the caller.
    EXPECT_TRUE(twelve.image.newLines.empty());
    EXPECT_TRUE(twelve.doc == EditorDocument{});
}

TEST(FixtureImages, ImagesThatAreNotWholeAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"short.hex", "line 101:"}, {"short-record.hex", "line 10:"}, {"non-hex.hex", "line 41:"}};
    for (const auto& [name, line] : cases) {
        const Loaded l = load(name);
        EXPECT_FALSE(l.outcome.status.ok()) << name;
        EXPECT_TRUE(contains(l.outcome.status.message(), dataPath(name))) << l.outcome.status.message();
        EXPECT_TRUE(contains(l.outcome.status.message(), line)) << l.outcome.status.message();
        EXPECT_TRUE(l.image.newLines.empty());
        EXPECT_TRUE(l.doc == EditorDocument{});
    }
}
