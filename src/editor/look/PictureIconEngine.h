#pragma once

#include "Pictures.h"

#include <QIconEngine>
#include <QList>

#include <utility>

namespace kq {

// An icon that shows one picture of the editor's and decodes it only when it is first drawn, so that
// buttons on pages nobody has opened yet cost no decoding. Drawn on a screen with more device pixels to a
// pixel, it shows the picture's double-size drawing there (see Pictures::get); at every ratio it draws as
// an icon made from that pixmap does.
class PictureIconEngine : public QIconEngine {
  public:
    PictureIconEngine(const Pictures& pictures, const QString& fileName);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

  private:
    // The icon made from the picture as it is shown at devicePixelRatio, made on first use.
    const QIcon& iconAt(qreal devicePixelRatio);

    Pictures m_pictures;
    QString m_fileName;
    QList<std::pair<qint64, QIcon>> m_icons; // by the cache key of the pixmap each is made from
};

} // namespace kq
