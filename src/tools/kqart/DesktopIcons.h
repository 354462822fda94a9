#pragma once

#include <QByteArray>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kq::art {

// One icon of the desktop's icon theme.
struct DesktopIcon {
    QString context; // the theme's folder for its kind: "apps", "mimetypes"
    QString name;    // the name the desktop asks for
    std::function<void(QPainter&, const QSize&)> draw;
};

// The icons as the desktop's icon theme wants them: PNG files at every usual size and, where kqart was
// built with Qt SVG, a scalable SVG.
class DesktopIcons {
  public:
    // The application's icon and the icon of its settings files (named after their MIME type).
    static const std::vector<DesktopIcon>& icons();

    // Writes themeDir/hicolor/<n>x<n>/<context>/<name>.png and themeDir/hicolor/scalable/<context>/<name>.svg
    // for every icon; returns the files written, or an error naming the file that could not be.
    static bool write(const QString& themeDir, QStringList* written, QString* error);

    // The scalable icon; empty when kqart was built without Qt SVG.
    static QByteArray svg(const DesktopIcon& icon);

  private:
    DesktopIcons() = delete;
};

} // namespace kq::art
