// Feeds arbitrary text through the whole settings path: read, decode, encode and write. Every image that
// is read must come out as a well-formed Intel HEX file of the same lines, with the bytes the editor does
// not know unchanged; every refused text must leave nothing behind.

#include "image/HexFile.h"
#include "image/SettingsCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace kq;

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool isUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        check(end != std::string::npos, "every written line ends with a newline");
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The written text: one line per image line, data records of 32 bytes, every checksum right.
void checkWellFormed(const std::string& written, const HexImage& image) {
    const std::vector<std::string> lines = splitLines(written);
    check(lines.size() == image.newLines.size(), "the same number of lines");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        check(line.size() >= 3 && line[0] == ':', "a record starts with ':' and has a checksum");
        check(isUpperHex(line[line.size() - 2]) && isUpperHex(line[line.size() - 1]), "upper-case checksum");
        std::string expected = HexImage::get_checksum(std::string_view(line).substr(1));
        for (char& c : expected) {
            c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
        }
        check(line.substr(line.size() - 2) == expected, "the checksum is right");
        if (i < static_cast<std::size_t>(HexImage::kDataLines)) {
            check(line.size() == 75, "a data record is 75 characters");
            for (std::size_t k = 1; k < line.size(); ++k) {
                const char c = line[k];
                check((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'),
                      "a data record holds only hex digits");
            }
        }
    }
}

void checkNeverWrittenBytes(const HexImage& before, const HexImage& after, bool fiftyPresets) {
    auto same = [&](int line, int k) {
        check(before.byteText(line, k) == after.byteText(line, k), "a byte the editor never writes changed");
    };
    for (int line = 48; line <= 55; ++line) {
        for (int k = 19; k <= 21; ++k) {
            same(line, k);
        }
    }
    for (int line : {43, 44, 45, 46, 47, 48, 49, 51, 52, 55}) {
        same(line, 22);
    }
    for (int line = 78; line <= 127; ++line) {
        for (int k : {11, 12, 27, 28}) {
            same(line, k);
        }
    }
    if (fiftyPresets) {
        for (int line = 103; line <= 127; ++line) {
            for (int k : {12, 13, 14, 15, 28, 29, 30, 31}) {
                same(line, k);
            }
        }
    }
    for (std::size_t line = HexImage::kDataLines; line < before.newLines.size(); ++line) {
        check(before.newLines[line] == after.newLines[line], "a line after the data records changed");
    }
}

// Encodes the document into a copy of the image and writes it; returns the written text.
std::string encodeAndWrite(const EditorDocument& doc, const HexImage& image, Profile profile, HexImage& out) {
    out = image;
    check(updatedata(doc, out, profile).ok(), "a decoded image can be encoded");
    checkNeverWrittenBytes(image, out, doc.var_presets_add_usethis != 0);
    const std::string written = out.toChecksummedText();
    checkWellFormed(written, out);
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HexReadResult read = parseHexText(text, "fuzz.hex");
    if (!read.status.ok()) {
        check(read.image.newLines.empty(), "a refused text leaves no image");
        check(!read.status.message().empty(), "a refusal says why");
        return 0;
    }

    EditorDocument doc;
    const DecodeResult decoded = loaddata(read.image, doc);
    if (decoded.refused) {
        check(doc == EditorDocument{}, "a refused image leaves the document as it was");
        return 0;
    }
    check(doc.preset >= 0 && doc.preset < doc.presetCount(), "the current preset is in the list");

    HexImage windowsImage;
    HexImage macImage;
    const std::string written = encodeAndWrite(doc, read.image, Profile::Windows, windowsImage);
    encodeAndWrite(doc, read.image, Profile::MacOS, macImage);

    // What was written reads and decodes again, and two more rounds reach a fixed point.
    const HexReadResult again = parseHexText(written, "written.hex");
    check(again.status.ok(), "a written image reads again");
    EditorDocument second;
    check(!loaddata(again.image, second).refused, "a written image decodes again");
    HexImage round2;
    const std::string written2 = encodeAndWrite(second, again.image, Profile::Windows, round2);
    EditorDocument third;
    loaddata(parseHexText(written2, "round2.hex").image, third);
    HexImage round3;
    check(encodeAndWrite(third, round2, Profile::Windows, round3) == written2, "encoding settles");
    return 0;
}
