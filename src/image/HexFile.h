#pragma once

#include "HexImage.h"
#include "HexLineReader.h"
#include "RecordCheck.h"
#include "Status.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

inline constexpr const char* kFileDoesNotExist = "File does not exist!";

struct HexReadResult {
    Status status = Status::success();
    // The 128 data records as read and the end-of-file record.
    HexImage image;
    // What the editor reads otherwise than the file says, or does not keep (RecordCheck): empty for a file
    // as the editor writes it. See loadNotice().
    std::vector<Finding> findings;
    // The SHA-256 of every byte of the file, when it was read whole from a file.
    std::string digest;
};

// Reads a settings image file line by line (RecordCheck), never more than kSettingsTextLimits: a larger
// file is refused before it is read, and the reading stops at the first line that refuses the file. The
// result is an error, and holds no image, when the file does not exist ("File does not exist!"), cannot be
// read (the system's reason), is too large, or is not a whole settings image (naming the file and its
// first bad line).
HexReadResult read_hex(const std::string& filepath);

// Reads the text of a settings image as read_hex reads a file; name is used in messages.
HexReadResult parseHexText(std::string_view text, const std::string& name);

// Reads the lines of a settings image from any reader; name is used in messages.
HexReadResult readSettingsLines(HexLineReader& reader, const std::string& name);

// The message a load shows when it found what the editor reads otherwise than the file says, or does not
// keep: "NAME was loaded, with these findings:" and a paragraph for each (wrong checksums counted in one).
// Empty when there is nothing to say.
std::string loadNotice(const std::string& name, const std::vector<Finding>& findings);

// Writes a whole image as the settings file: its 128 data records, each with the address of its place
// (32 x line) and a fresh checksum, and the end-of-file record, with the host's line terminator,
// replacing the file only when all of it was written. An image that is not whole is refused and nothing
// is written.
Status write_hex_checksummed(const HexImage& image, const std::string& path);

// The first fault that keeps the codec from reading the image: fewer than 128 records, or a record
// among the first 128 that is not a 32-byte data record of hex digits. Nothing when the image is whole.
// The line named is the index into newLines, 0-based.
struct StructuralFault {
    int line;
    std::string reason;
};
std::optional<StructuralFault> findStructuralFault(const HexImage& image);

// Why one image line (its terminator allowed) is not a 32-byte data record of hex digits; nothing when
// it is one.
std::optional<std::string> dataRecordFault(std::string_view line);

// The text that refuses an image with a structural fault: "Not a KQ settings image (record N: ...)."
// Nothing when the image is whole.
std::optional<std::string> structuralFaultMessage(const HexImage& image);

// The end-of-file record ":00000001FF" as every reader of HEX text here knows it: white space around it is
// ignored, and its checksum is not looked at (some tools write it in lower case, or not at all).
bool isEndOfFileRecord(std::string_view line);

// The host system's line terminator for text files.
std::string_view nativeLineEnd();

} // namespace kq
