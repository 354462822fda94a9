#pragma once

#include <QIcon>
#include <QIconEngine>

namespace kq {

// An icon whose pictures are read only when it is first drawn or asked about: it draws as the icon that
// load() makes.
class LazyIconEngine : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;

  protected:
    // The icon itself, made on first use.
    virtual QIcon load() const = 0;
    const QIcon& loaded();

  private:
    QIcon m_icon;
};

} // namespace kq
