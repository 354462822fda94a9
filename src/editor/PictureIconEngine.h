#pragma once

#include "Pictures.h"

#include <QIconEngine>

namespace kq {

// An icon that shows one picture of the editor's and decodes it only when it is first drawn, so that
// buttons on pages nobody has opened yet cost no decoding. It draws as an icon made from the picture does.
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
    const QIcon& loaded();

    Pictures m_pictures;
    QString m_fileName;
    QIcon m_icon;
};

} // namespace kq
