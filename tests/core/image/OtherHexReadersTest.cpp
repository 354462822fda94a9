// Another Intel HEX reader (python3-intelhex, written by others) must read every file the editor saves as
// the editor reads it. Damaged files that the editor loads all the same (an address slip, two records
// swapped, a record past the memory, a garbage end line, wrong checksums) are loaded, told about in the
// load's message, and saved; the saved file is then read by the other reader and by kqtool.

#include "KqtoolRunner.h"
#include "TestSupport.h"

#include "image/SettingsCodec.h"
#include "link/ComputerFiles.h"
#include "link/EepromChanges.h"
#include "model/EditorDocument.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace kq;
using namespace kq::test;

namespace {

struct OtherReading {
    bool refused = true;
    std::string range; // "lowest highest"
    std::string bytes; // the 4096 bytes as upper-case hex digits
    std::string said;  // everything it printed
};

// The python that python3-intelhex is installed for: Debian's own, where it is not the first on the path.
QString python() {
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

OtherReading readWithIntelhex(const QString& path) {
    QProcess process;
    process.start(python(), {QStringLiteral(KQ_SOURCE_DIR "/tests/other_readers/intelhex_read.py"), path});
    process.waitForFinished(60000);
    OtherReading reading;
    reading.said = (process.readAllStandardOutput() + process.readAllStandardError()).toStdString();
    const std::size_t lineEnd = reading.said.find('\n');
    reading.refused = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
                      lineEnd == std::string::npos;
    if (!reading.refused) {
        reading.range = reading.said.substr(0, lineEnd);
        reading.bytes = reading.said.substr(lineEnd + 1, 8192);
    }
    return reading;
}

std::string hexOf(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t b : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// How the other reader takes the damaged file, before the editor saved it.
enum class Before { Refused, ReadsOtherBytes, ReadsPastTheMemory };

struct Damage {
    const char* what;
    std::function<void(std::vector<std::string>&)> damage;
    std::vector<std::string> told; // parts of the load's message
    Before before;
};

class OtherHexReadersTest : public ::testing::TestWithParam<Damage> {
  protected:
    QString file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_P(OtherHexReadersTest, ReadWhatTheEditorSavesAsTheEditorReadsIt) {
    const Damage& c = GetParam();
    std::vector<std::string> lines =
        splitLines(readBytes(std::string(KQ_SOURCE_DIR) + "/templates/18360101.hex"));
    ASSERT_EQ(lines.size(), 129u);
    c.damage(lines);
    const QString damaged = file("damaged.hex");
    writeBytes(damaged.toStdString(), joinLines(lines));

    const OtherReading before = readWithIntelhex(damaged);
    HexImage image;
    EditorDocument document;
    const LoadOutcome loaded = loadFromComputer(damaged.toStdString(), Profile::Windows, image, document);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
    for (const std::string& part : c.told) {
        EXPECT_NE(loaded.message().find(part), std::string::npos) << loaded.message() << "\nlacks: " << part;
    }
    // The fault the fixture stands for: the other reader disagrees with the editor, or refuses the file.
    switch (c.before) {
    case Before::Refused:
        EXPECT_TRUE(before.refused) << before.said;
        break;
    case Before::ReadsOtherBytes:
        ASSERT_FALSE(before.refused) << before.said;
        EXPECT_NE(before.bytes, hexOf(eepromOf(image)));
        break;
    case Before::ReadsPastTheMemory:
        ASSERT_FALSE(before.refused) << before.said;
        EXPECT_NE(before.range, "0 4095");
        break;
    }

    ASSERT_TRUE(updatedata(document, image, Profile::Windows).ok());
    const QString saved = file("saved.hex");
    const SaveOutcome save = saveToComputer(saved.toStdString(), image, document);
    ASSERT_TRUE(save.status.ok()) << save.status.message();

    // Exactly the 128 data records, each at its place, and the end-of-file record.
    const std::vector<std::string> written = splitLines(readBytes(saved.toStdString()));
    ASSERT_EQ(written.size(), 129u);
    EXPECT_EQ(written.back(), ":00000001FF");
    const OtherReading after = readWithIntelhex(saved);
    ASSERT_FALSE(after.refused) << after.said;
    EXPECT_EQ(after.range, "0 4095");
    EXPECT_EQ(after.bytes, hexOf(eepromOf(image)));

    // kqtool reads the saved file as the editor read the damaged one, and names what it found in that.
    const KqtoolRun damagedDump = runKqtool({QStringLiteral("dump"), damaged});
    const KqtoolRun savedDump = runKqtool({QStringLiteral("dump"), saved});
    ASSERT_EQ(damagedDump.exitCode, 0) << damagedDump.err;
    ASSERT_EQ(savedDump.exitCode, 0) << savedDump.err;
    EXPECT_EQ(savedDump.out, damagedDump.out);
    EXPECT_EQ(savedDump.err, "");
    EXPECT_NE(damagedDump.err.find(": note: "), std::string::npos) << damagedDump.err;
}

INSTANTIATE_TEST_SUITE_P(
    DamagedButLoadable, OtherHexReadersTest,
    ::testing::Values(
        Damage{"one_address_digit",
               [](auto& l) { l[19].replace(3, 4, "0360"); },
               {"Line 20: the record says address 0x0360; the editor reads it as 0x0260, its place in the "
                "file, and will save it there.",
                "1 record has a wrong checksum: the file may be damaged."},
               Before::Refused},
        Damage{"two_records_swapped",
               [](auto& l) { std::swap(l[0], l[1]); },
               {"Line 1: the record says address 0x0020; the editor reads it as 0x0000",
                "Line 2: the record says address 0x0000; the editor reads it as 0x0020"},
               Before::ReadsOtherBytes},
        Damage{
            "a_record_past_4096",
            [](auto& l) { l.insert(l.end() - 1, ":20100000" + std::string(64, '0') + "D0"); },
            {"Line 129: 1 line besides the 128 data records and the end-of-file record (a data record for "
             "address 0x1000, past the 4096 bytes of the KQ's memory): the editor does not read it and will "
             "not save it."},
            Before::ReadsPastTheMemory},
        Damage{
            "a_garbage_end_line",
            [](auto& l) { l.back() = ":hello"; },
            {"Line 129: 1 line besides the 128 data records and the end-of-file record (a line that is no "
             "Intel HEX record)",
             "No end-of-file record (:00000001FF) after the 128 data records; the editor writes it when it "
             "saves."},
            Before::Refused},
        Damage{"wrong_checksums",
               [](auto& l) {
                   for (const int line : {3, 50, 127}) {
                       l[line].replace(73, 2, l[line].substr(73, 2) == "00" ? "01" : "00");
                   }
               },
               {"3 records have wrong checksums: the file may be damaged."},
               Before::Refused}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });
