#include "GifWriter.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kq::art {

namespace {

constexpr int kMaxCodes = 4096; // 12-bit LZW codes

void putWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Packs codes of varying width into bytes, least significant bit first, as GIF requires.
class BitPacker {
  public:
    void put(int code, int width) {
        m_buffer |= static_cast<std::uint32_t>(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_bytes.push_back(static_cast<std::uint8_t>(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    std::vector<std::uint8_t> finish() {
        if (m_bits > 0) {
            m_bytes.push_back(static_cast<std::uint8_t>(m_buffer & 0xFF));
        }
        m_buffer = 0;
        m_bits = 0;
        return std::move(m_bytes);
    }

  private:
    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_buffer = 0;
    int m_bits = 0;
};

std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& indices, int minCodeSize) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    BitPacker packer;
    QHash<std::uint32_t, int> table; // (prefix code << 8 | next index) -> code
    int nextCode = endCode + 1;
    int width = minCodeSize + 1;

    packer.put(clearCode, width);
    if (indices.empty()) {
        packer.put(endCode, width);
        return packer.finish();
    }
    int prefix = indices.front();
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const int index = indices[i];
        const std::uint32_t key =
            (static_cast<std::uint32_t>(prefix) << 8) | static_cast<std::uint32_t>(index);
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            prefix = found.value();
            continue;
        }
        packer.put(prefix, width);
        if (nextCode < kMaxCodes) {
            table.insert(key, nextCode++);
            // The decoder adds each entry one code later than we do, so it widens its codes when our
            // next free code has passed the current limit.
            if (nextCode > (1 << width) && width < 12) {
                ++width;
            }
        } else {
            packer.put(clearCode, width);
            table.clear();
            nextCode = endCode + 1;
            width = minCodeSize + 1;
        }
        prefix = index;
    }
    packer.put(prefix, width);
    packer.put(endCode, width);
    return packer.finish();
}

struct Palette {
    std::vector<QRgb> colours;
    std::vector<std::uint8_t> indices; // one per pixel
    int transparent = -1;
};

// A box of the median-cut quantiser: a run of distinct colours with their pixel counts.
struct ColourBox {
    std::size_t begin;
    std::size_t end;
    int widestChannel;
    int widestRange;
};

int channel(QRgb colour, int which) {
    return which == 0 ? qRed(colour) : which == 1 ? qGreen(colour) : qBlue(colour);
}

void measure(ColourBox& box, const std::vector<std::pair<QRgb, int>>& colours) {
    box.widestChannel = 0;
    box.widestRange = -1;
    for (int which = 0; which < 3; ++which) {
        int low = 255;
        int high = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            low = std::min(low, channel(colours[i].first, which));
            high = std::max(high, channel(colours[i].first, which));
        }
        if (high - low > box.widestRange) {
            box.widestRange = high - low;
            box.widestChannel = which;
        }
    }
}

// Keeps every colour when there are at most 256 of them (255 with transparency); otherwise splits
// the colours by median cut and paints each box with its pixels' average colour.
Palette makePalette(const QImage& image) {
    const std::size_t pixels =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    std::vector<QRgb> rgb(pixels);
    bool anyTransparent = false;
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool clear = qAlpha(line[x]) < 128;
            const QRgb colour = clear ? 0u : (line[x] | 0xFF000000u);
            rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) +
                static_cast<std::size_t>(x)] = colour;
            if (clear) {
                anyTransparent = true;
            } else {
                ++counts[colour];
            }
        }
    }
    const std::size_t room = anyTransparent ? 255 : 256;

    std::vector<std::pair<QRgb, int>> colours;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        colours.emplace_back(it.key(), it.value());
    }
    std::sort(colours.begin(), colours.end());

    std::vector<ColourBox> boxes;
    if (!colours.empty()) {
        boxes.push_back({0, colours.size(), 0, 0});
        measure(boxes.back(), colours);
    }
    while (boxes.size() < room) {
        // Split the box with the widest channel range at the pixel median along that channel.
        auto widest =
            std::max_element(boxes.begin(), boxes.end(), [](const ColourBox& a, const ColourBox& b) {
                return a.widestRange < b.widestRange;
            });
        if (widest == boxes.end() || widest->widestRange <= 0) {
            break; // every box holds one colour
        }
        ColourBox box = *widest;
        const int which = box.widestChannel;
        const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last, [which](const auto& a, const auto& b) {
            return channel(a.first, which) < channel(b.first, which);
        });
        long total = 0;
        for (auto it = first; it != last; ++it) {
            total += it->second;
        }
        long seen = 0;
        std::size_t cut = box.begin;
        while (cut < box.end - 1 && seen + colours[cut].second <= total / 2) {
            seen += colours[cut].second;
            ++cut;
        }
        cut = std::max(cut, box.begin + 1);
        ColourBox lower{box.begin, cut, 0, 0};
        ColourBox upper{cut, box.end, 0, 0};
        measure(lower, colours);
        measure(upper, colours);
        *widest = lower;
        boxes.push_back(upper);
    }

    Palette palette;
    QHash<QRgb, int> indexOf;
    for (const ColourBox& box : boxes) {
        long sum[3] = {0, 0, 0};
        long count = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int which = 0; which < 3; ++which) {
                sum[which] += static_cast<long>(channel(colours[i].first, which)) * colours[i].second;
            }
            count += colours[i].second;
            indexOf.insert(colours[i].first, static_cast<int>(palette.colours.size()));
        }
        palette.colours.push_back(qRgb(static_cast<int>((sum[0] + count / 2) / count),
                                       static_cast<int>((sum[1] + count / 2) / count),
                                       static_cast<int>((sum[2] + count / 2) / count)));
    }
    if (anyTransparent) {
        palette.transparent = static_cast<int>(palette.colours.size());
        palette.colours.push_back(qRgb(0, 0, 0));
    }
    palette.indices.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        palette.indices[i] =
            static_cast<std::uint8_t>(rgb[i] == 0u ? palette.transparent : indexOf.value(rgb[i]));
    }
    return palette;
}

} // namespace

QByteArray GifWriter::encode(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    Palette palette = makePalette(image);

    int tableBits = 1; // the colour table holds 2^tableBits entries
    while ((1 << tableBits) < static_cast<int>(palette.colours.size())) {
        ++tableBits;
    }
    palette.colours.resize(static_cast<std::size_t>(1) << tableBits, qRgb(0, 0, 0));

    QByteArray out("GIF89a");
    putWord(out, image.width());
    putWord(out, image.height());
    out.append(static_cast<char>(0x80 | 0x70 | (tableBits - 1))); // global table, 8-bit colour resolution
    out.append('\0');                                             // background colour index
    out.append('\0');                                             // square pixels
    for (QRgb colour : palette.colours) {
        out.append(static_cast<char>(qRed(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qBlue(colour)));
    }

    if (palette.transparent >= 0) {
        out.append("\x21\xF9\x04", 3); // graphic control extension
        out.append('\x01');            // no disposal, transparent colour given
        putWord(out, 0);               // no delay
        out.append(static_cast<char>(palette.transparent));
        out.append('\0');
    }

    out.append('\x2C'); // image descriptor: whole screen, no local table, not interlaced
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, image.width());
    putWord(out, image.height());
    out.append('\0');

    const int minCodeSize = qMax(2, tableBits);
    out.append(static_cast<char>(minCodeSize));
    const std::vector<std::uint8_t> data = compress(palette.indices, minCodeSize);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t length = qMin<std::size_t>(255, data.size() - at);
        out.append(static_cast<char>(length));
        out.append(reinterpret_cast<const char*>(data.data() + at), static_cast<qsizetype>(length));
    }
    out.append('\0');   // end of the image data
    out.append('\x3B'); // trailer
    return out;
}

} // namespace kq::art
