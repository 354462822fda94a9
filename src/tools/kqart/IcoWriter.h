#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace kq::art {

// Writes a Windows icon file holding several square images: 32-bit bitmaps with an AND mask below
// 256 pixels, and an embedded PNG at 256, as Windows Vista and later expect.
class IcoWriter {
  public:
    static QByteArray encode(const std::vector<QImage>& images);

  private:
    IcoWriter() = delete;
};

} // namespace kq::art
