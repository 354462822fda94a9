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

const std::vector<DesktopIcon>& DesktopIcons::icons() {
    static const std::vector<DesktopIcon> list{
        {QStringLiteral("apps"), QStringLiteral("kq-editor"), drawAppIcon},
        {QStringLiteral("mimetypes"), QStringLiteral("application-x-kq-settings"), drawSettingsFileIcon},
    };
    return list;
}

QByteArray DesktopIcons::svg(const DesktopIcon& icon) {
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
        icon.draw(painter, QSize(kSvgSize, kSvgSize));
    }
    return bytes;
#else
    Q_UNUSED(icon);
    return {};
#endif
}

bool DesktopIcons::write(const QString& themeDir, QStringList* written, QString* error) {
    const QString hicolor = themeDir + QStringLiteral("/hicolor/");
    for (const DesktopIcon& icon : icons()) {
        for (const int size : desktopIconSizes()) {
            const QString path =
                hicolor + QStringLiteral("%1x%1/%2/%3.png").arg(size).arg(icon.context, icon.name);
            if (!writeFile(path, iconPng(icon.draw, size), error)) {
                return false;
            }
            *written << path;
        }
        const QByteArray scalable = svg(icon);
        if (!scalable.isEmpty()) {
            const QString path = hicolor + QStringLiteral("scalable/%1/%2.svg").arg(icon.context, icon.name);
            if (!writeFile(path, scalable, error)) {
                return false;
            }
            *written << path;
        }
    }
    return true;
}

} // namespace kq::art
