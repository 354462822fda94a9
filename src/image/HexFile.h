#pragma once

#include "HexImage.h"
#include "Status.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

inline constexpr const char* kFileDoesNotExist = "File does not exist!";

struct HexReadResult {
    Status status = Status::success();
    HexImage image;
};

// Reads a settings image file. The result is an error, and holds no image, when the file does not exist
// ("File does not exist!"), cannot be read (the system's reason), or is not a whole settings image
// (naming the file and its first bad line).
HexReadResult read_hex(const std::string& filepath);

// Parses file text as read_hex does; name is used in messages.
HexReadResult parseHexText(std::string_view text, const std::string& name);

// Writes the image with every record's checksum recomputed and the host's line terminator,
// replacing the file only when the whole image was written.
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
