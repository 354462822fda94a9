#include "DesktopIcons.h"

#include "ArtStyle.h"
#include "Drawings.h"
#include "PictureList.h"

#include "image/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#ifdef KQ_ART_SVG
#include <QSvgGenerator>
#endif

namespace kq::art {

namespace {

constexpr int kSvgSize = 256;

bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QDir().mkpath(QFileInfo(path).path());
    const Status written = SaveFile::write(
        path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written.ok()) {
        *error = QString::fromStdString(written.message());
        return false;
    }
    return true;
}

} // namespace

QByteArray DesktopIcons::svg() {
#ifdef KQ_ART_SVG
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(kSvgSize, kSvgSize));
    generator.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
    generator.setTitle(QStringLiteral("KQ Editor"));
    {
        QPainter painter(&generator);
        setUpPainter(painter);
        drawAppIcon(painter, QSize(kSvgSize, kSvgSize));
    }
    return bytes;
#else
    return {};
#endif
}

bool DesktopIcons::write(const QString& themeDir, QStringList* written, QString* error) {
    const QString hicolor = themeDir + QStringLiteral("/hicolor/");
    for (const int size : desktopIconSizes()) {
        const QString path = hicolor + QStringLiteral("%1x%1/apps/kq-editor.png").arg(size);
        if (!writeFile(path, appIconPng(size), error)) {
            return false;
        }
        *written << path;
    }
    const QByteArray scalable = svg();
    if (!scalable.isEmpty()) {
        const QString path = hicolor + QStringLiteral("scalable/apps/kq-editor.svg");
        if (!writeFile(path, scalable, error)) {
            return false;
        }
        *written << path;
    }
    return true;
}

} // namespace kq::art
