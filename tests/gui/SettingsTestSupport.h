#pragma once

#include "GuiTestSupport.h"
#include "UserActions.h"

#include "editor/editing/EditorContext.h"
#include "editor/widgets/KqSpinBox.h"
#include "image/HexFile.h"
#include "image/HexImage.h"
#include "image/SettingsCodec.h"
#include "model/EditorDocument.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

// Helpers shared by the tests of the settings tabs: building images with the core, writing test files.
namespace kq::test {

// The image the core writes for a document, over an erased EEPROM.
inline HexImage imageOf(const EditorDocument& doc, Profile profile = Profile::Windows) {
    HexImage image = HexImage::erased();
    updatedata(doc, image, profile);
    return image;
}

// The 4096 EEPROM bytes an image describes, as a unit's memory holds them.
inline QByteArray eepromOf(const HexImage& image) {
    QByteArray bytes;
    for (int line = 0; line < HexImage::kDataLines; ++line) {
        for (int k = 0; k < HexImage::kBytesPerLine; ++k) {
            bytes.append(static_cast<char>(image.byteAt(line, k)));
        }
    }
    return bytes;
}

// A file with these bytes in a temporary folder; its path.
inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write test file");
    }
    return path;
}

// The image of a document written as a settings file in a temporary folder; its path.
inline QString writeImage(const QTemporaryDir& dir, const QString& name, const EditorDocument& doc) {
    const QString path = dir.filePath(name);
    if (!write_hex_checksummed(imageOf(doc), path.toStdString()).ok()) {
        throw std::runtime_error("cannot write test image");
    }
    return path;
}

// One data byte of the window's image.
inline int byteOf(MainWindow& window, int line, int k) {
    return static_cast<int>(window.context().image.byteAt(line, k));
}

// Types text into a spin box that the encoder reads at save time, saves, and checks the byte the save
// wrote and what the box shows afterwards. The caller checks QTest::currentTestFailed() if it goes on.
inline void checkTypedAtSave(MainWindow& window, const QString& widgetName, const QString& typed, int line,
                             int byte, int stored, const QString& shown) {
    auto* box = widget<KqSpinBox>(&window, widgetName);
    typeText(box, typed);
    window.settings().encodeDocument();
    QCOMPARE(byteOf(window, line, byte), stored);
    QCOMPARE(box->text(), shown);
}

} // namespace kq::test
