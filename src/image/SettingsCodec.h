#pragma once

#include "HexImage.h"
#include "Status.h"
#include "model/Profile.h"

#include <string>
#include <vector>

namespace kq {

struct EditorDocument;

inline constexpr const char* kSixBySixMessage = "This is a 6x6 file. Can't load data!";

// What the editor needs after a decode to drive its widgets in the right order.
struct DecodeResult {
    bool refused = false;              // layout marker 12, or not a whole image: nothing may change
    std::vector<std::string> messages; // information boxes to show, in order
    std::string layout_marker;         // the two characters of the layout marker
    std::string platform_marker;       // the two characters of the platform marker; "88" marks the web button
    std::string model_text;            // the two characters of the model byte
    bool modelApplied = false;         // the model byte was a code from 10 on: the grid takes document.model

    bool webButtonMarked() const { return platform_marker == "88"; }
};

// Decodes the whole image into the document. A refused image (layout marker 12, or an image that is not
// whole, see findStructuralFault) leaves the document exactly as it was.
DecodeResult loaddata(const HexImage& image, EditorDocument& document);

// Encodes the document into the image, field by field; bytes the editor does not know pass through.
// Every one-byte value is clamped to 0..255, so no write changes a line's length. An image that is not
// whole (for example one that was never loaded) is refused and left unchanged: nothing must be saved then.
Status updatedata(const EditorDocument& document, HexImage& image, Profile profile);

// A number stored in two bytes as low + 128 x high.
struct SplitBytes {
    int low;
    int high;
};

// The bytes an encode writes for a changed Axe-Fx preset number (command types 41 and 25): the preset
// within its bank, cc mod 128, and the bank, cc div 128. The decode reads low + 128 x high, so an image
// can hold numbers up to 255 x 128 + 255 (a preset byte above 127 in bank 255); those keep bank 255 and
// the rest in the preset byte. Larger numbers are stored as the largest. An unchanged number keeps the
// bytes it was read from, whatever they are.
SplitBytes axeFxPresetBytes(int cc);

// The EEPROM addresses of the firmware version bytes, major and minor (byte 22 of lines 51 and 52). They
// belong to the unit's firmware: a send keeps the unit's.
inline constexpr int kFirmwareVersionAddresses[] = {51 * 32 + 22, 52 * 32 + 22};

// "v 3.24" from the firmware version bytes (a leading "0" of the major number dropped); "unknown" for an
// image that is not whole.
std::string firmwareVersion(const HexImage& image);

// The two characters of the layout marker; empty for an image that is not whole.
std::string layoutMarker(const HexImage& image);

// True for the image of an erased EEPROM: the layout marker and both firmware version bytes read FF. It
// holds no settings; decoding it would fill every name with byte FF and every value with 255.
bool isErasedImage(const HexImage& image);

// The two characters of the platform marker: "99" written by the windows profile, "88" by macOS.
std::string platformMarker(const HexImage& image);

} // namespace kq
