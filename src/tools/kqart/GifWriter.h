#pragma once

#include <QByteArray>
#include <QImage>

namespace kq::art {

// Writes one image as a GIF89a file: a palette of at most 256 colours (exact when the image has that
// few, otherwise chosen by median cut), LZW-compressed, and fully transparent pixels (alpha
// below one half) as the transparent colour. Qt reads GIF but cannot write it.
class GifWriter {
  public:
    static QByteArray encode(const QImage& image);

  private:
    GifWriter() = delete;
};

} // namespace kq::art
