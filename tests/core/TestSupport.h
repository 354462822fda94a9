#pragma once

#include "image/HexImage.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace kq::test {

inline std::string dataPath(const std::string& name) {
    return std::string(KQ_TEST_DATA_DIR) + "/" + name;
}

// The whole content of a file as bytes; empty when it cannot be read.
inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeBytes(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// Sets data byte k of an image line to a value, as two upper-case hex digits.
inline void setByte(HexImage& image, int line, int k, int value) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", value & 0xFF);
    image.writeChars(line, HexImage::byteStart(k), hex);
}

// Sets the two characters of data byte k of an image line as they are.
inline void setChars(HexImage& image, int line, int k, const std::string& chars) {
    image.writeChars(line, HexImage::byteStart(k), chars);
}

// An erased image with the layout marker 11, ready to decode.
inline HexImage blankImage() {
    HexImage image = HexImage::erased();
    setChars(image, 53, 22, "11");
    return image;
}

} // namespace kq::test
