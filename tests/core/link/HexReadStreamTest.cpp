/*
 * Feeds text built from settings images into a HexReadStream and checks how it is split into
 * reads. The text goes in through feed() in pieces, wholeReads() tells how many reads have ended,
 * and read(i) gives the decoded image or the reason for refusing it. A read counts as whole by its
 * end-of-file record, even if its content is then refused.
 */
#include "link/HexReadStream.h"

#include "LinkTestSupport.h"

#include <gtest/gtest.h>

using namespace kq;
using namespace kq::test;

namespace {

std::string avrdudeRead(const HexImage& image) {
    return image.toChecksummedText();
}

// Two reads, as avrdude writes them one after the other, arrive in pieces of any size.
TEST(HexReadStreamTest, CutsTheOutputIntoOneImagePerReadWhateverThePieces) {
    const HexImage first = settingsImageNamed("FIRST");
    const HexImage second = settingsImageNamed("SECOND");
    const std::size_t firstSize = avrdudeRead(first).size();
    const std::string output = avrdudeRead(first) + avrdudeRead(second);
    // Pieces of one byte split every record and line end; with the larger sizes one piece can
    // carry the end of the first read together with the start of the second.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{75}, std::size_t{4096}}) {
        SCOPED_TRACE(piece);
        HexReadStream stream;
        for (std::size_t at = 0; at < output.size(); at += piece) {
            stream.feed(std::string_view(output).substr(at, piece));
            // The first read is whole with the piece that brings its end-of-file record, not before.
            EXPECT_EQ(stream.wholeReads(),
                      at + piece >= firstSize ? (at + piece >= output.size() ? 2 : 1) : 0);
        }
        ASSERT_EQ(stream.wholeReads(), 2);
        const HexReadResult a = stream.read(0);
        const HexReadResult b = stream.read(1);
        ASSERT_TRUE(a.status.ok()) << a.status.message();
        ASSERT_TRUE(b.status.ok()) << b.status.message();
        EXPECT_EQ(eepromBytes(a.image), eepromBytes(first));
        EXPECT_EQ(eepromBytes(b.image), eepromBytes(second));
    }
}

TEST(HexReadStreamTest, ReadThatIsNotWholeIsRefusedWithItsReason) {
    const std::string whole = avrdudeRead(settingsImage());
    const std::string cut = whole.substr(0, whole.size() / 2);
    const std::string lastLineOfCut = cut.substr(0, cut.rfind('\n') + 1);
    const struct {
        const char* name;
        std::string output;
        int wholeReads;
        const char* says;
    } cases[] = {
        {"nothing", "", 0, "avrdude gave no read of the KQ on its output."},
        {"broken off", cut, 0, "avrdude's read of the KQ broke off before its end-of-file record."},
        {"short, with its end", lastLineOfCut + ":00000001ff\r\n", 1,
         "avrdude's read of the KQ is not a KQ settings image (line 65: end-of-file record after only 64 of "
         "the 128 data records)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HexReadStream stream;
        stream.feed(c.output);
        EXPECT_EQ(stream.wholeReads(), c.wholeReads);
        // Read 0 is asked for even when wholeReads() is 0, because its status carries the reason.
        const HexReadResult read = stream.read(0);
        EXPECT_FALSE(read.status.ok());
        EXPECT_EQ(read.status.message(), c.says);
        EXPECT_FALSE(stream.read(1).status.ok());
    }
}

// An avrdude whose output never ends, or never ends a read, is not collected without limit.
TEST(HexReadStreamTest, ReadLargerThanASettingsFileIsRefused) {
    const std::string whole = avrdudeRead(settingsImage());
    // Line feeds hold no end-of-file record, so the second read stays open and grows. At 64 KiB a
    // piece it reaches exactly 1 MiB after 16 of the 32 pieces and passes the limit with the 17th.
    const std::string lines(2 * 1024 * 1024, '\n');
    HexReadStream stream;
    stream.feed(whole);
    for (std::size_t at = 0; at < lines.size(); at += 64 * 1024) {
        stream.feed(std::string_view(lines).substr(at, 64 * 1024));
    }
    stream.feed(whole); // comes after the read that grew too large: not taken for it
    ASSERT_EQ(stream.wholeReads(), 1);
    EXPECT_TRUE(stream.read(0).status.ok());
    EXPECT_EQ(stream.read(1).status.message(),
              "avrdude's read of the KQ holds more than 1 MiB (a KQ settings "
              "file is about 10 KB), so it was not read.");

    // Complete reads are bounded too: six go in, but the count stops at 4.
    HexReadStream many;
    for (int i = 0; i < 6; ++i) {
        many.feed(whole);
    }
    EXPECT_EQ(many.wholeReads(), 4);
}

} // namespace
