// kqart draws the pictures that the editor reads from bin/ and writes them at their exact sizes; every
// PNG picture also at twice its size, as NAME@2x.png, for screens of twice the usual density.
//
//   kqart [--sheet SHEET.png] DIR   write every picture into DIR (and a contact sheet of them all)
//   kqart --icons DIR               write the desktop icons into the icon theme folder DIR
//   kqart --self-test               check the GIF and ICO encoders and the drawings
//
// Exit codes: 0 done, 1 a file could not be written or a check failed, 2 wrong usage.
#include "ContactSheet.h"
#include "DesktopIcons.h"
#include "PictureList.h"
#include "SelfTest.h"

#include "image/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

int usage() {
    std::fputs("usage: kqart [--sheet SHEET.png] DIR\n       kqart --icons DIR\n       kqart --self-test\n",
               stderr);
    return 2;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    const kq::Status written = kq::SaveFile::write(
        path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written.ok()) {
        std::fprintf(stderr, "kqart: %s\n", written.message().c_str());
        return false;
    }
    return true;
}

int writeAll(const QString& dirPath, const QString& sheetPath) {
    QDir dir(dirPath);
    if (!dir.exists() && !QDir().mkpath(dirPath)) {
        std::fprintf(stderr, "kqart: cannot create the folder %s\n", qPrintable(dirPath));
        return 1;
    }
    int written = 0;
    for (const kq::art::Picture& picture : kq::art::pictureList()) {
        std::vector<int> scales{1};
        if (picture.format == kq::art::Picture::Format::Png) {
            scales.push_back(kq::art::kHighDensityScale);
        }
        for (const int scale : scales) {
            if (!writeFile(dir.filePath(kq::art::scaledFileName(picture.file, scale)),
                           kq::art::encodePicture(picture, scale))) {
                return 1;
            }
            ++written;
        }
    }
    std::printf("kqart: %d pictures written to %s\n", written, qPrintable(dirPath));
    if (!sheetPath.isEmpty()) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !kq::art::contactSheet().save(&buffer, "PNG") ||
            !writeFile(sheetPath, png)) {
            return 1;
        }
        std::printf("kqart: contact sheet written to %s\n", qPrintable(sheetPath));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);

    if (args == QStringList{QStringLiteral("--self-test")}) {
        const QStringList failures = kq::art::selfTest();
        for (const QString& failure : failures) {
            std::fprintf(stderr, "kqart: %s\n", qPrintable(failure));
        }
        if (failures.isEmpty()) {
            std::puts("kqart: self-test passed");
        }
        return failures.isEmpty() ? 0 : 1;
    }

    if (args.size() == 2 && args[0] == QStringLiteral("--icons")) {
        QStringList written;
        QString error;
        if (!kq::art::DesktopIcons::write(args[1], &written, &error)) {
            std::fprintf(stderr, "kqart: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("kqart: %lld icons written to %s%s\n", static_cast<long long>(written.size()),
                    qPrintable(args[1]),
                    kq::art::DesktopIcons::svg(kq::art::DesktopIcons::icons().front()).isEmpty()
                        ? " (no SVG: built without Qt SVG)"
                        : "");
        return 0;
    }

    QString sheet;
    QString dir;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--sheet") && i + 1 < args.size()) {
            sheet = args[++i];
        } else if (!args[i].startsWith(QLatin1Char('-')) && dir.isEmpty()) {
            dir = args[i];
        } else {
            return usage();
        }
    }
    if (dir.isEmpty()) {
        return usage();
    }
    return writeAll(dir, sheet);
}
