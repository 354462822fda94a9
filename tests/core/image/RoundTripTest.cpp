// Decode, encode, write and read again: the settings survive and the bytes the editor does not know pass
// through, over the fixture images and the default template.

#include "TestSupport.h"

#include "image/HexFile.h"
#include "image/SettingsLoader.h"
#include "model/EditorDocument.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

using namespace kq;
using namespace kq::test;

namespace {

// (line, byte) of every byte the editor never writes, for an image in the given preset mode.
std::set<std::pair<int, int>> neverWritten(bool fiftyPresets) {
    std::set<std::pair<int, int>> out;
    for (int line = 48; line <= 55; ++line) {
        for (int k : {19, 20, 21}) {
            out.insert({line, k});
        }
    }
    for (int line : {43, 44, 45, 46, 47, 48, 49, 51, 52, 55}) {
        out.insert({line, 22});
    }
    for (int line = 78; line <= 127; ++line) {
        for (int k : {11, 12, 27, 28}) {
            out.insert({line, k});
        }
    }
    if (fiftyPresets) {
        for (int line = 103; line <= 127; ++line) {
            for (int k : {12, 13, 14, 15, 28, 29, 30, 31}) {
                out.insert({line, k});
            }
        }
    }
    return out;
}

std::vector<std::string> roundTripImages() {
    std::vector<std::string> paths;
    for (const char* name :
         {"realistic.hex", "realistic-100.hex", "random-unused-1.hex", "random-unused-2.hex",
          "random-unused-3.hex", "lowercase.hex", "bad-checksums.hex", "extra-lines.hex"}) {
        paths.push_back(dataPath(name));
    }
    const std::string templ = std::string(KQ_SOURCE_DIR) + "/templates/18360101.hex";
    if (std::filesystem::exists(templ)) {
        paths.push_back(templ);
    }
    return paths;
}

class RoundTrip : public ::testing::TestWithParam<std::string> {
  protected:
    QTemporaryDir m_dir;
};

} // namespace

TEST_P(RoundTrip, SettingsSurviveAndUnknownBytesPassThrough) {
    const std::string path = GetParam();
    HexImage image;
    EditorDocument doc;
    const LoadOutcome first = loadSettingsFile(path, image, doc);
    ASSERT_TRUE(first.status.ok()) << first.status.message();
    const HexImage original = image;

    for (Profile profile : {Profile::Windows, Profile::MacOS}) {
        HexImage encoded = original;
        ASSERT_TRUE(updatedata(doc, encoded, profile).ok());
        const std::string out = m_dir.path().toStdString() + "/out.hex";
        ASSERT_TRUE(write_hex_checksummed(encoded, out).ok());

        HexImage reread;
        EditorDocument again;
        const LoadOutcome second = loadSettingsFile(out, reread, again);
        ASSERT_TRUE(second.status.ok()) << second.status.message();
        EXPECT_TRUE(second.decode.messages.empty());
        // SysEx bytes are shown as they stand in the image and written upper case.
        EditorDocument expected = doc;
        for (std::string& byte : expected.sysex) {
            std::transform(byte.begin(), byte.end(), byte.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        }
        EXPECT_TRUE(again == expected) << path << ": the settings changed on the way";
        EXPECT_EQ(second.decode.platform_marker, profile == Profile::MacOS ? "88" : "99");

        // The file written holds exactly the 128 data records and the end-of-file record.
        ASSERT_EQ(reread.newLines.size(), 129u);
        EXPECT_EQ(reread.newLines[128], ":00000001FF\n");
        for (const auto& [line, k] : neverWritten(doc.var_presets_add_usethis != 0)) {
            EXPECT_EQ(reread.byteText(line, k), original.byteText(line, k))
                << path << ": line " << line << " byte " << k;
        }
        // Encoding what was read back changes nothing more.
        HexImage twice = reread;
        ASSERT_TRUE(updatedata(again, twice, profile).ok());
        EXPECT_EQ(twice.toChecksummedText(), reread.toChecksummedText());
    }
}

// The generated images hold every setting in the form the encoder writes it, so their files come back
// byte for byte.
TEST(RoundTripExact, CanonicalImagesAreWrittenBackUnchanged) {
    for (const char* name : {"realistic.hex", "realistic-100.hex", "random-unused-1.hex",
                             "random-unused-2.hex", "random-unused-3.hex"}) {
        HexImage image;
        EditorDocument doc;
        ASSERT_TRUE(loadSettingsFile(dataPath(name), image, doc).status.ok()) << name;
        ASSERT_TRUE(updatedata(doc, image, Profile::Windows).ok());
        EXPECT_EQ(image.toChecksummedText(), readBytes(dataPath(name))) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Images, RoundTrip, ::testing::ValuesIn(roundTripImages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// Every template of the library loads, and saving it unchanged gives back its settings and every byte
// the editor does not use.
TEST(RoundTripTemplates, EveryTemplateSurvivesASaveAndLoad) {
    const std::filesystem::path folder = std::filesystem::path(KQ_SOURCE_DIR) / "templates";
    if (!std::filesystem::exists(folder)) {
        GTEST_SKIP() << "no template library";
    }
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".hex") {
            continue;
        }
        ++count;
        const std::string path = entry.path().string();
        HexImage image;
        EditorDocument doc;
        const LoadOutcome first = loadSettingsFile(path, image, doc);
        ASSERT_TRUE(first.status.ok()) << path << ": " << first.status.message();
        EXPECT_TRUE(first.decode.messages.empty()) << path;
        HexImage encoded = image;
        ASSERT_TRUE(updatedata(doc, encoded, Profile::Windows).ok());
        const HexReadResult reread = parseHexText(encoded.toChecksummedText(), path);
        ASSERT_TRUE(reread.status.ok());
        EditorDocument again;
        EXPECT_FALSE(loaddata(reread.image, again).refused);
        EXPECT_TRUE(again == doc) << path;
        for (const auto& [line, k] : neverWritten(doc.var_presets_add_usethis != 0)) {
            ASSERT_EQ(reread.image.byteText(line, k), image.byteText(line, k))
                << path << ": line " << line << " byte " << k;
        }
    }
    EXPECT_GT(count, 0);
}
