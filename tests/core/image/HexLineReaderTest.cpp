#include "image/HexLineReader.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QIODevice>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace kq;

namespace {

using Lines = std::vector<std::pair<int, std::string>>;

// A pipe-like device: hands out `text` at most `piece` bytes at a time, then, when `endless`, the text
// again and again; counts what it handed out.
class TrickleDevice : public QIODevice {
  public:
    TrickleDevice(std::string text, qint64 piece, bool endless = false)
        : m_text(std::move(text)), m_piece(piece), m_endless(endless) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 handedOut() const { return m_handed; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 n = 0;
        while (n < std::min(maxSize, m_piece)) {
            if (m_at == m_text.size()) {
                if (!m_endless) {
                    break;
                }
                m_at = 0;
            }
            data[n++] = m_text[m_at++];
        }
        m_handed += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    std::string m_text;
    qint64 m_piece;
    bool m_endless;
    std::size_t m_at = 0;
    qint64 m_handed = 0;
};

Lines readAll(HexLineReader& reader) {
    Lines lines;
    while (const auto line = reader.next()) {
        lines.emplace_back(line->number, std::string(line->text));
    }
    return lines;
}

const HexTextLimits kSmall{64, "a test text is short"};

} // namespace

// CR LF, CR and LF each end a line; blank lines are skipped but counted; white space after a line is not
// part of it, white space before it is. A device gives the same lines as memory however its bytes come.
TEST(HexLineReader, LinesAndTheirNumbersWhateverTheLineEndsAndPieces) {
    const struct {
        const char* what;
        std::string text;
        Lines lines;
    } cases[] = {
        {"LF", ":01\n:02\n", {{1, ":01"}, {2, ":02"}}},
        {"CR LF", ":01\r\n:02\r\n", {{1, ":01"}, {2, ":02"}}},
        {"CR", ":01\r:02\r", {{1, ":01"}, {2, ":02"}}},
        {"mixed", ":01\r\n:02\n:03\r:04", {{1, ":01"}, {2, ":02"}, {3, ":03"}, {4, ":04"}}},
        {"blank lines", "\n:01\r\n  \r\n\t\n:02\n\n", {{2, ":01"}, {5, ":02"}}},
        {"CR CR LF", ":01\r\r\n:02", {{1, ":01"}, {3, ":02"}}},
        {"white space", " :01 \t\r\n:02  ", {{1, " :01"}, {2, ":02"}}},
        {"nothing", "", {}},
        {"only ends", "\r\n\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HexLineReader memory(c.text, kSettingsTextLimits);
        EXPECT_EQ(readAll(memory), c.lines);
        EXPECT_FALSE(memory.failed());
        for (const qint64 piece : {1, 2, 3, 100}) {
            SCOPED_TRACE(piece);
            TrickleDevice device(c.text, piece);
            HexLineReader reader(device, kSettingsTextLimits);
            EXPECT_EQ(readAll(reader), c.lines);
            EXPECT_FALSE(reader.failed()) << reader.failure();
        }
    }
}

TEST(HexLineReader, TextUpToTheLimitIsReadAndOneByteMoreIsRefused) {
    const std::string fits = std::string(":") + std::string(62, '0') + "\n"; // 64 bytes
    HexLineReader memory(fits, kSmall);
    EXPECT_EQ(readAll(memory).size(), 1u);
    EXPECT_FALSE(memory.failed());
    TrickleDevice device(fits, 5);
    HexLineReader reader(device, kSmall);
    EXPECT_EQ(readAll(reader).size(), 1u);
    EXPECT_FALSE(reader.failed());

    const std::string over = fits + "\n";
    HexLineReader tooLarge(over, kSmall);
    EXPECT_TRUE(readAll(tooLarge).empty());
    EXPECT_TRUE(tooLarge.tooLarge());
    EXPECT_EQ(tooLarge.failure(), "holds more than 64 bytes (a test text is short)");
    TrickleDevice overDevice(over, 5);
    HexLineReader overReader(overDevice, kSmall);
    readAll(overReader);
    EXPECT_TRUE(overReader.tooLarge());
}

// A file whose size is known is refused before anything of it is read; a pipe that never ends is read no
// further than the limit; a reader that stops at a line reads no more than one block beyond it.
TEST(HexLineReader, ReadsNoMoreThanTheLimitOrTheLineItStopsAt) {
    QByteArray big(2 * 1024 * 1024, ':');
    QBuffer file(&big);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    HexLineReader known(file, kSettingsTextLimits);
    EXPECT_FALSE(known.next());
    EXPECT_TRUE(known.tooLarge());
    EXPECT_EQ(file.pos(), 0);
    EXPECT_EQ(known.failure(), "holds more than 1 MiB (a KQ settings file is about 10 KB)");

    TrickleDevice endless(":\n", 1 << 20, true);
    HexLineReader pipe(endless, kSettingsTextLimits);
    int lines = 0;
    while (pipe.next()) {
        ++lines;
    }
    EXPECT_TRUE(pipe.tooLarge());
    EXPECT_EQ(endless.handedOut(), kSettingsTextLimits.maxBytes + 1);
    EXPECT_GT(lines, 500000);

    TrickleDevice stopped(":\n", 1 << 20, true);
    HexLineReader first(stopped, kSettingsTextLimits);
    ASSERT_TRUE(first.next());
    EXPECT_LE(stopped.handedOut(), 64 * 1024);
}

TEST(HexLineReader, HashesEveryByteRead) {
    const std::string text = ":01\r\n\r\n:02 \n";
    const QByteArray expected =
        QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256);
    for (const bool fromDevice : {false, true}) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        TrickleDevice device(text, 3);
        HexLineReader reader = fromDevice ? HexLineReader(device, kSettingsTextLimits)
                                          : HexLineReader(text, kSettingsTextLimits);
        reader.hashInto(&hash);
        readAll(reader);
        EXPECT_EQ(hash.result(), expected) << fromDevice;
        EXPECT_EQ(reader.bytesRead(), static_cast<std::int64_t>(text.size()));
    }
}

TEST(HexLineReader, SizesInWords) {
    EXPECT_EQ(sizeText(1 << 20), "1 MiB");
    EXPECT_EQ(sizeText(std::int64_t{16} << 20), "16 MiB");
    EXPECT_EQ(sizeText(512 * 1024), "512 KiB");
    EXPECT_EQ(sizeText(1000), "1000 bytes");
    EXPECT_EQ(sizeText(1), "1 byte");
}
