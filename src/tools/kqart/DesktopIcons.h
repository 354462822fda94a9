#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kq::art {

// The application icon as the desktop's icon theme wants it: PNG files at every usual size and, where
// kqart was built with Qt SVG, a scalable SVG.
class DesktopIcons {
  public:
    // Writes themeDir/hicolor/<n>x<n>/apps/kq-editor.png and themeDir/hicolor/scalable/apps/kq-editor.svg;
    // returns the files written, or an error naming the file that could not be.
    static bool write(const QString& themeDir, QStringList* written, QString* error);

    // The scalable icon; empty when kqart was built without Qt SVG.
    static QByteArray svg();

  private:
    DesktopIcons() = delete;
};

} // namespace kq::art
