#include "HexFile.h"

#include "SaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <vector>

namespace kq {

namespace {

constexpr std::size_t kRecordChars = 75; // ":" 2 count, 4 address, 2 type, 64 data, 2 checksum

// A line without its terminator and the white space after the record, which is not part of it.
std::string_view withoutTrailingSpace(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace

bool isEndOfFileRecord(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) {
        line.remove_prefix(1);
    }
    const std::string_view text = withoutTrailingSpace(line);
    return text.size() >= 9 && text.size() <= 11 && text.substr(0, 9) == ":00000001";
}

std::string_view nativeLineEnd() {
#ifdef _WIN32
    return "\r\n";
#else
    return "\n";
#endif
}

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

HexReadResult parseHexText(std::string_view text, const std::string& name) {
    HexReadResult result;
    std::vector<int> fileLines;
    HexImage image = HexImage::fromText(text, &fileLines);
    if (auto fault = findStructuralFault(image)) {
        // A missing record is named by the line where it should have been.
        const int fileLine = fault->line < static_cast<int>(fileLines.size())
                                 ? fileLines[fault->line]
                                 : (fileLines.empty() ? 1 : fileLines.back() + 1);
        const std::string where = "line " + std::to_string(fileLine) + ": ";
        result.status = Status::error(name + " is not a KQ settings image (" + where + fault->reason + ").");
        return result;
    }
    result.image = std::move(image);
    return result;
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
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = Status::error("Cannot read " + filepath + ": " + file.errorString().toStdString());
        return result;
    }
    return parseHexText(std::string_view(data.constData(), static_cast<std::size_t>(data.size())), filepath);
}

Status write_hex_checksummed(const HexImage& image, const std::string& path) {
    return SaveFile::write(path, image.toChecksummedText(nativeLineEnd()));
}

} // namespace kq
