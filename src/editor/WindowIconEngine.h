#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QString>

namespace kq {

// The window icon: every size its file holds, read only when the window system first asks for one, so
// that a platform which shows no icon never decodes the large sizes. The file's first image has already
// been read at start-up to tell that the icon can be set.
class WindowIconEngine : public QIconEngine {
  public:
    explicit WindowIconEngine(const QString& path);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

    // Every image of the file as one icon; a null icon when the first image cannot be read.
    static QIcon read(const QString& path);

  private:
    const QIcon& loaded();

    QString m_path;
    QIcon m_icon;
};

} // namespace kq
