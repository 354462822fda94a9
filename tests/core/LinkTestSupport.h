#pragma once

#include "image/HexFile.h"
#include "image/HexImage.h"
#include "image/SettingsCodec.h"
#include "model/EditorDocument.h"

#include "link/DeviceLink.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <string>

namespace kq::test {

// A whole settings image as the editor writes it, with the given firmware version bytes.
inline HexImage settingsImage(const std::string& major = "03", const std::string& minor = "24") {
    HexImage image = HexImage::erased();
    EditorDocument document;
    updatedata(document, image, Profile::Windows);
    image.writeChars(51, HexImage::byteStart(22), major);
    image.writeChars(52, HexImage::byteStart(22), minor);
    return image;
}

// The same image with one preset renamed, so that a decode of it can be told apart from the default.
inline HexImage settingsImageNamed(const std::string& firstPresetName, const std::string& major = "03",
                                   const std::string& minor = "24") {
    HexImage image = settingsImage(major, minor);
    EditorDocument document;
    loaddata(image, document);
    document.presets[0].name = firstPresetName;
    updatedata(document, image, Profile::Windows);
    return image;
}

// The editor's side of a device operation: an image whose first preset is "EDITOR", decoded, with an edit
// that is not saved yet; expectUnchanged() checks that a failed or cancelled operation left all of it as it
// was.
struct EditorUnderTest {
    EditorUnderTest() {
        loaddata(image, document);
        document.presets[1].name = "UNSAVED";
        imageBefore = image;
    }

    void expectUnchanged() const {
        EXPECT_EQ(image.newLines, imageBefore.newLines);
        EXPECT_EQ(document.presets[0].name, "EDITOR");
        EXPECT_EQ(document.presets[1].name, "UNSAVED");
        EXPECT_EQ(document.FIRMWARE, "unknown");
    }

    HexImage image = settingsImageNamed("EDITOR");
    HexImage imageBefore;
    EditorDocument document;
};

inline std::string readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().toStdString();
}

inline bool writeAll(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// The 4096 EEPROM bytes an image describes.
inline QByteArray eepromBytes(const HexImage& image) {
    QByteArray bytes;
    for (int line = 0; line < HexImage::kDataLines; ++line) {
        for (int k = 0; k < HexImage::kBytesPerLine; ++k) {
            bytes.append(static_cast<char>(image.byteAt(line, k)));
        }
    }
    return bytes;
}

// What a send leaves in a unit that held `unit`: the EEPROM the editor sends, with the unit's own firmware
// version bytes, which a send never changes.
inline QByteArray sentInto(const QByteArray& unit, const HexImage& sent) {
    QByteArray bytes = eepromBytes(sent);
    for (const int address : kFirmwareVersionAddresses) {
        bytes[address] = unit[address];
    }
    return bytes;
}

// The application object that the event loop of the link tests needs.
inline void ensureCoreApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "kq-tests";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// Runs the event loop until the link finishes (or the time is up) and returns its result.
inline std::optional<LinkResult> waitForFinished(DeviceLink& link, int timeoutMs = 30000) {
    std::optional<LinkResult> result;
    QEventLoop loop;
    QObject::connect(&link, &DeviceLink::finished, &loop, [&](const LinkResult& r) {
        result = r;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

// Records the progress a link reports.
struct ProgressLog {
    std::vector<int> percents;
    std::vector<QString> phases;

    explicit ProgressLog(DeviceLink& link) {
        QObject::connect(&link, &DeviceLink::progress, &m_context, [this](int percent, const QString& phase) {
            percents.push_back(percent);
            phases.push_back(phase);
        });
    }
    bool monotonic() const {
        for (std::size_t i = 1; i < percents.size(); ++i) {
            if (percents[i] < percents[i - 1]) {
                return false;
            }
        }
        return true;
    }

  private:
    QObject m_context; // ends the connection with the log
};

} // namespace kq::test
