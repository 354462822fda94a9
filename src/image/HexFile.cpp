/*
 * Reads settings text into a HexImage with its findings, and writes an image back as a file.
 * read_hex and parseHexText only set up a HexLineReader over a device or a string; both hand it to
 * readSettingsLines, which passes the lines to a RecordCheck and, while it may still help to name
 * the file, to a FirmwareShapeCheck. The image and findings are filled in only on success, so
 * status has to be tested first. Writing goes through findStructuralFault before SaveFile is
 * called, so an image that is not whole never gets that far.
 */
#include "HexFile.h"

#include "FirmwareFile.h"
#include "SaveFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <vector>

namespace kq {

namespace {

constexpr std::size_t kRecordChars = 75; // ":" 2 count, 4 address, 2 type, 64 data, 2 checksum

// A line without its terminator and the white space after the record, which is not part of it.
std::string_view withoutTrailingSpace(std::string_view line) {
    // The cast is needed because std::isspace is undefined for negative values, which a plain char
    // may hold.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace

// The length window of 9 to 11 characters lets the checksum be absent, one digit or two:
// ":00000001" and ":00000001ff" both pass, while ":00000001FF00" with 13 characters does not.
bool isEndOfFileRecord(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) {
        line.remove_prefix(1);
    }
    const std::string_view text = withoutTrailingSpace(line);
    return text.size() >= 9 && text.size() <= 11 && text.substr(0, 9) == ":00000001";
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view nativeLineEnd() {
#ifdef _WIN32
    return "\r\n";
#else
    return "\n";
#endif
}

// The length tests come first because the later ones read fixed positions. Past them the text has
// exactly 75 characters, so no index or substr can run over its end.
std::optional<std::string> dataRecordFault(std::string_view line) {
    const std::string_view text = withoutTrailingSpace(line);
    if (text.empty() || text.front() != ':') {
        return "it does not start with ':'";
    }
    if (text.size() < kRecordChars) {
        // Two characters short could be a missing checksum or a missing data byte: never guessed.
        return "the record is too short for 32 data bytes and a checksum";
    }
    if (text.size() > kRecordChars) {
        return "the record is longer than a 32-byte data record";
    }
    // Covers count, address, type and data, indexes 1 to 72. The message counts from 1 with the
    // colon as character 1, so a bad first data digit, at index 9, is called character 10.
    for (std::size_t i = 1; i < kRecordChars - 2; ++i) { // the checksum digits are never read
        if (!isHexDigit(text[i])) {
            return "character " + std::to_string(i + 1) + " is not a hex digit";
        }
    }
    if (text.substr(1, 2) != "20") {
        return "its byte count is not 20 (32 bytes)";
    }
    if (text.substr(7, 2) != "00") {
        return "it is not a data record (type 00)";
    }
    return std::nullopt;
}

std::optional<StructuralFault> findStructuralFault(const HexImage& image) {
    const int count = static_cast<int>(image.newLines.size());
    for (int line = 0; line < HexImage::kDataLines; ++line) {
        if (line >= count) {
            return StructuralFault{line, "the image ends after " + std::to_string(count) +
                                             " records; a settings image has 128 data records of 32 bytes"};
        }
        if (isEndOfFileRecord(image.newLines[line])) {
            return StructuralFault{line, "end-of-file record after only " + std::to_string(line) +
                                             " of the 128 data records"};
        }
        if (auto reason = dataRecordFault(image.newLines[line])) {
            return StructuralFault{line, *reason};
        }
    }
    return std::nullopt;
}

std::optional<std::string> structuralFaultMessage(const HexImage& image) {
    if (auto fault = findStructuralFault(image)) {
        return "Not a KQ settings image (record " + std::to_string(fault->line + 1) + ": " + fault->reason +
               ").";
    }
    return std::nullopt;
}

HexReadResult readSettingsLines(HexLineReader& reader, const std::string& name) {
    HexReadResult result;
    RecordCheck check;
    // A file refused as settings may be another program's sound Intel HEX, firmware most likely; it is
    // read on only while its lines can still be that, to name it for what it is.
    FirmwareShapeCheck firmware;
    bool refused = false;
    bool maybeFirmware = true;
    while (const auto line = reader.next()) {
        // Once false, this stays false, and the short circuit keeps later lines from
        // firmware.take. The line is offered here before the settings check, so that the firmware
        // check has seen the file from its first line.
        maybeFirmware = maybeFirmware && firmware.take(line->text);
        if (!refused && !check.take(line->text, line->number)) {
            refused = true; // nothing after the line that refuses the file is read as settings
        }
        if (refused && !maybeFirmware) {
            break;
        }
    }
    // A read failure is reported only while no line has refused the file; after a refusal the
    // reason is taken from the checks below.
    if (reader.failed() && !refused) {
        result.status =
            Status::error(reader.tooLarge() ? name + " " + reader.failure() + ", so it was not read."
                                            : "Cannot read " + name + ": " + reader.failure());
        return result;
    }
    // Runs only when every line was taken, and before the findings are fetched, so that they
    // reflect the finished check.
    if (!refused) {
        check.finish(reader.lastLineNumber());
    }
    if (refused && maybeFirmware) {
        if (const auto shape = firmware.shape()) {
            result.status = Status::error(firmwareFileMessage(name, *shape));
            return result;
        }
    }
    std::vector<Finding> findings = check.findings();
    // The first error in the list decides the message; warnings alone let the image through.
    const auto error = std::find_if(findings.begin(), findings.end(),
                                    [](const Finding& f) { return f.severity == Finding::Severity::Error; });
    if (error != findings.end()) {
        const std::string where = error->line > 0 ? "line " + std::to_string(error->line) + ": " : "";
        result.status = Status::error(name + " is not a KQ settings image (" + where + error->text + ").");
        return result;
    }
    result.image = check.takeImage();
    result.findings = std::move(findings);
    return result;
}

HexReadResult parseHexText(std::string_view text, const std::string& name) {
    HexLineReader reader(text, kSettingsTextLimits);
    return readSettingsLines(reader, name);
}

HexReadResult read_hex(const std::string& filepath) {
    HexReadResult result;
    const QString qpath = QString::fromStdString(filepath);
    const QFileInfo info(qpath);
    if (!info.exists() || !info.isFile()) {
        result.status = Status::error(kFileDoesNotExist);
        return result;
    }
    QFile file(qpath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = Status::error("Cannot read " + filepath + ": " + file.errorString().toStdString());
        return result;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    HexLineReader reader(file, kSettingsTextLimits);
    // The hash has to be attached before the first line is read, because blocks already taken from
    // the device are not hashed afterwards.
    reader.hashInto(&hash);
    result = readSettingsLines(reader, filepath);
    if (result.status.ok()) {
        // Set after the assignment above, which replaces the whole result. A refused file gets no
        // digest, as its reading may have stopped early. The digest is the 32 raw bytes, not hex
        // text.
        const QByteArray digest = hash.result();
        result.digest.assign(digest.constData(), static_cast<std::size_t>(digest.size()));
    }
    return result;
}

std::string loadNotice(const std::string& name, const std::vector<Finding>& findings) {
    constexpr int kAddressesListed = 4;
    std::vector<std::string> items;
    int checksums = 0;
    int addresses = 0;
    for (const Finding& f : findings) {
        if (f.severity != Finding::Severity::Warning || f.kind == Finding::Kind::Setting) {
            continue;
        }
        if (f.kind == Finding::Kind::Checksum) {
            ++checksums;
            continue;
        }
        // The short circuit counts address findings only. The first four are listed and the others
        // just counted: with seven of them, addresses ends at 7 and the summary below says "3 more
        // records say".
        if (f.kind == Finding::Kind::Address && ++addresses > kAddressesListed) {
            continue;
        }
        std::string text = f.text;
        if (f.line > 0) {
            text = "Line " + std::to_string(f.line) + ": " + text;
        } else if (!text.empty()) {
            // Without a line prefix the finding opens the sentence itself, so its first letter is
            // raised.
            text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        }
        items.push_back(text + ".");
    }
    if (addresses > kAddressesListed) {
        const int more = addresses - kAddressesListed;
        items.push_back(std::to_string(more) + (more == 1 ? " more record says" : " more records say") +
                        " another address than its place in the file; the editor reads each by its place "
                        "and will save it there.");
    }
    if (checksums > 0) {
        items.push_back(checksums == 1
                            ? std::string("1 record has a wrong checksum: the file may be damaged.")
                            : std::to_string(checksums) +
                                  " records have wrong checksums: the file may be damaged.");
    }
    if (items.empty()) {
        return {};
    }
    // A blank line between the items, so that each one stands apart however the box wraps it.
    std::string text = name + " was loaded, with these findings:";
    for (const std::string& item : items) {
        text += "\n\n" + item;
    }
    return text;
}

Status write_hex_checksummed(const HexImage& image, const std::string& path) {
    // This test must come before the text is built: toChecksummedText stops at a short record and
    // still adds the end-of-file record, which would give a shortened file without an error.
    if (auto fault = structuralFaultMessage(image)) {
        return Status::error("Cannot write " + path + ": the settings are not a whole image. " + *fault +
                             " Nothing was written.");
    }
    return SaveFile::write(path, image.toChecksummedText(nativeLineEnd()));
}

} // namespace kq
