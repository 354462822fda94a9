// The editor refuses to start when a picture is missing, and shows each one at a fixed size; these
// tests read the files in bin/ with plain C++ (no Qt Gui) and check that every one is there and right.
#include "model/WholeMatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kBin = fs::path(KQ_SOURCE_DIR) / "bin";

std::vector<std::uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

std::uint32_t littleEndian16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8);
}

std::uint32_t littleEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return littleEndian16(b, at) | (littleEndian16(b, at + 2) << 16);
}

struct Size {
    std::uint32_t width;
    std::uint32_t height;
};

// The size in a PNG's header chunk, or nothing when the file is no PNG.
std::optional<Size> pngSize(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < 33 || !std::equal(std::begin(signature), std::end(signature), bytes.begin()) ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") {
        return std::nullopt;
    }
    return Size{bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

struct Expected {
    const char* file;
    std::uint32_t width;
    std::uint32_t height;
};

// Every PNG the editor reads, at the size of the widget that shows it. The title, link button and
// logo are shown at their own size, so only their place in the window bounds them.
const std::vector<Expected>& expectedPictures() {
    static const std::vector<Expected> list{
        {"titel.png", 501, 55},      {"button.png", 42, 42},      {"rc345x490.png", 345, 490},
        {"copy.png", 20, 20},        {"paste.png", 20, 20},       {"clear.png", 20, 20},
        {"rc495x450.png", 495, 450}, {"rc250x450.png", 250, 450}, {"rc280x450.png", 280, 450},
        {"rc370x450.png", 370, 450}, {"pijl.png", 50, 30},        {"rc600x400.png", 600, 400},
        {"rc280x210.png", 280, 210}, {"rc280x190.png", 280, 190}, {"kq5.png", 200, 100},
        {"kq6.png", 200, 100},       {"kq9.png", 200, 100},       {"kq1226.png", 200, 100},
        {"kq1234.png", 200, 100},    {"kq18.png", 200, 100},      {"kq22plus.png", 200, 100},
    };
    return list;
}

TEST(Pictures, EveryFixedSizePictureIsAPngOfItsShownSize) {
    for (const Expected& expected : expectedPictures()) {
        SCOPED_TRACE(expected.file);
        const fs::path path = kBin / expected.file;
        ASSERT_TRUE(fs::is_regular_file(path)) << "missing";
        const auto size = pngSize(readAll(path));
        ASSERT_TRUE(size.has_value()) << "not a PNG";
        EXPECT_EQ(size->width, expected.width);
        EXPECT_EQ(size->height, expected.height);
    }
}

// The application's icon, and the icon of its settings files named after their MIME type.
TEST(Pictures, DesktopIconsAtEveryUsualSizeOfTheIconTheme) {
    const fs::path hicolor = fs::path(KQ_SOURCE_DIR) / "dist" / "icons" / "hicolor";
    for (const fs::path& icon :
         {fs::path("apps") / "kq-editor", fs::path("mimetypes") / "application-x-kq-settings"}) {
        for (const std::uint32_t side : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
            const std::string folder = std::to_string(side) + "x" + std::to_string(side);
            SCOPED_TRACE(folder + "/" + icon.string());
            const auto size = pngSize(readAll(hicolor / folder / (icon.string() + ".png")));
            ASSERT_TRUE(size.has_value()) << "missing or not a PNG";
            EXPECT_EQ(size->width, side);
            EXPECT_EQ(size->height, side);
        }
        const auto svg = readAll(hicolor / "scalable" / (icon.string() + ".svg"));
        EXPECT_NE(std::string(svg.begin(), svg.end()).find("<svg"), std::string::npos) << icon;
    }
}

TEST(Pictures, EveryDeviceTileIsAPngOfTheTileSize) {
    for (int i = 0; i < 14; ++i) {
        const std::string file = std::to_string(i) + ".png";
        SCOPED_TRACE(file);
        const auto size = pngSize(readAll(kBin / file));
        ASSERT_TRUE(size.has_value()) << "missing or not a PNG";
        EXPECT_EQ(size->width, 157u);
        EXPECT_EQ(size->height, 78u);
    }
}

TEST(Pictures, OwnSizePicturesFitTheirPlaceInTheWindow) {
    // midi-cc.png stands at x 1175, y 8 of the 1230 pixel window, above the model menu at y 58;
    // logo.png at y 2 in the 85 pixel high control bar, left of its first button at x 170.
    const auto link = pngSize(readAll(kBin / "midi-cc.png"));
    ASSERT_TRUE(link.has_value());
    EXPECT_LE(link->width, 1230u - 1175u);
    EXPECT_LE(link->height, 58u - 8u);
    const auto logo = pngSize(readAll(kBin / "logo.png"));
    ASSERT_TRUE(logo.has_value());
    EXPECT_LE(logo->width, 170u - 1u);
    EXPECT_LE(logo->height, 85u - 2u - 2u); // above the bar's bottom border
}

TEST(Pictures, PanelBackgroundsMatchTheSizeInTheirName) {
    const kq::WholeMatch name(R"(rc(\d+)x(\d+)\.png)");
    int panels = 0;
    for (const auto& entry : fs::directory_iterator(kBin)) {
        const std::string file = entry.path().filename().string();
        const auto match = name.groups(file);
        if (!match) {
            continue;
        }
        SCOPED_TRACE(file);
        ++panels;
        const auto size = pngSize(readAll(entry.path()));
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, static_cast<std::uint32_t>(std::stoul((*match)[1])));
        EXPECT_EQ(size->height, static_cast<std::uint32_t>(std::stoul((*match)[2])));
    }
    EXPECT_EQ(panels, 8);
}

// Every PNG picture is also drawn at twice its size for screens of twice the density, as NAME@2x.png beside
// it; no double-size file stands without its picture.
TEST(Pictures, EveryPngHasADoubleSizeDrawingBesideIt) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(kBin)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".png") {
            continue;
        }
        SCOPED_TRACE(file);
        const std::string stem = entry.path().stem().string();
        if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0) {
            EXPECT_TRUE(fs::is_regular_file(kBin / (stem.substr(0, stem.size() - 3) + ".png")))
                << "no picture for this double-size drawing";
            continue;
        }
        ++pictures;
        const auto size = pngSize(readAll(entry.path()));
        const auto doubleSize = pngSize(readAll(kBin / (stem + "@2x.png")));
        ASSERT_TRUE(size.has_value());
        ASSERT_TRUE(doubleSize.has_value()) << "missing or not a PNG: " << stem << "@2x.png";
        EXPECT_EQ(doubleSize->width, 2 * size->width);
        EXPECT_EQ(doubleSize->height, 2 * size->height);
    }
    EXPECT_EQ(pictures, 37);
}

TEST(Pictures, WindowIconIsAnIcoWhoseImagesLieInsideTheFile) {
    const auto bytes = readAll(kBin / "logo.ico");
    ASSERT_GE(bytes.size(), 22u);
    EXPECT_EQ(littleEndian16(bytes, 0), 0u); // reserved
    EXPECT_EQ(littleEndian16(bytes, 2), 1u); // icon, not cursor
    const std::uint32_t count = littleEndian16(bytes, 4);
    ASSERT_GE(count, 1u);
    ASSERT_GE(bytes.size(), 6 + 16 * count);
    bool has32 = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::uint32_t width = bytes[entry] == 0 ? 256 : bytes[entry];
        const std::uint32_t length = littleEndian32(bytes, entry + 8);
        const std::uint32_t offset = littleEndian32(bytes, entry + 12);
        SCOPED_TRACE("image " + std::to_string(width));
        has32 = has32 || width == 32;
        ASSERT_GT(length, 0u);
        ASSERT_LE(std::uint64_t{offset} + length, bytes.size());
        const auto png =
            pngSize(std::vector<std::uint8_t>(bytes.begin() + offset, bytes.begin() + offset + length));
        if (png) {
            EXPECT_EQ(png->width, width);
        } else {
            EXPECT_EQ(littleEndian32(bytes, offset), 40u); // BITMAPINFOHEADER
            EXPECT_EQ(littleEndian32(bytes, offset + 4), width);
        }
    }
    EXPECT_TRUE(has32) << "no 32x32 image for the title bar";
}

TEST(Pictures, MacWindowIconIsACompleteGif) {
    const auto bytes = readAll(kBin / "logo.gif");
    ASSERT_GE(bytes.size(), 14u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
    EXPECT_GE(littleEndian16(bytes, 6), 16u);
    EXPECT_EQ(littleEndian16(bytes, 6), littleEndian16(bytes, 8)); // square
    EXPECT_EQ(bytes.back(), 0x3B) << "no trailer: the file is cut short";
}

} // namespace
