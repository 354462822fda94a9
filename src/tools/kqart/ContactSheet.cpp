#include "ContactSheet.h"

#include "ArtStyle.h"
#include "PictureList.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace kq::art {

QImage contactSheet() {
    constexpr int kWidth = 1230; // the editor's window width
    constexpr int kGap = 16;
    constexpr int kCaption = 16;

    struct Placed {
        QImage image;
        QString caption;
        QPoint at;
    };
    std::vector<Placed> placed;
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (const Picture& picture : pictureList()) {
        const QByteArray bytes = encodePicture(picture);
        const char* format = picture.format == Picture::Format::Ico   ? "ICO"
                             : picture.format == Picture::Format::Gif ? "GIF"
                                                                      : "PNG";
        // A multi-size icon shows its largest image.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        if (reader.imageCount() > 1) {
            reader.jumpToImage(reader.imageCount() - 1);
        }
        QImage image = reader.read();
        if (image.isNull()) {
            image = QImage(picture.size, QImage::Format_RGB32);
            image.fill(Qt::red); // shows at a glance that the file would not decode
        }
        const int width = std::max(image.width(), 60);
        if (x + width + kGap > kWidth) {
            x = kGap;
            y += rowHeight + kCaption + kGap;
            rowHeight = 0;
        }
        placed.push_back({image, picture.file, QPoint(x, y)});
        x += width + kGap;
        rowHeight = std::max(rowHeight, image.height());
    }
    const int height = y + rowHeight + kCaption + kGap;

    QImage sheet(kWidth, height, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    setUpPainter(painter);
    painter.setFont(artFont(11));
    for (const Placed& item : placed) {
        painter.drawImage(item.at, item.image);
        painter.setPen(QColor(0x99, 0x99, 0x99));
        painter.drawText(
            QRect(item.at.x() - 4, item.at.y() + item.image.height() + 1, item.image.width() + 40, kCaption),
            Qt::AlignLeft | Qt::AlignVCenter, item.caption);
    }
    return sheet;
}

} // namespace kq::art
