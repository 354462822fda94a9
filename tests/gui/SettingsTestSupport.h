#pragma once

#include "GuiTestSupport.h"

#include "editor/KqSpinBox.h"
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

// Helpers shared by the tests of the settings tabs: building images with the core and acting on widgets
// the way a user does.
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

// A widget of the window by object name; throws when it is missing so a test cannot pass on nothing.
template <class T> T* widget(QWidget* window, const QString& name) {
    T* w = window->findChild<T*>(name);
    if (w == nullptr) {
        throw std::runtime_error("no widget " + name.toStdString());
    }
    return w;
}

// A user's choice of an entry in a combo box.
inline void choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Typing text into an entry (replacing what it held) and pressing Enter.
inline void typeAndEnter(QLineEdit* entry, const QString& text) {
    entry->setText(text);
    QTest::keyClick(entry, Qt::Key_Return);
}

// Replacing a spin box's text the way typing does, without touching the arrows.
inline void typeInto(KqSpinBox* box, const QString& text) {
    box->setText(QString());
    QTest::keyClicks(box, text);
}

// A click on a push button of the window, by name.
inline void click(QWidget* window, const QString& name) {
    QTest::mouseClick(widget<QAbstractButton>(window, name), Qt::LeftButton);
}

// A click on a check box or radio button of the window, on its box.
inline void tick(QWidget* window, const QString& name) {
    auto* box = widget<QAbstractButton>(window, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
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
    typeInto(box, typed);
    window.encodeDocument();
    QCOMPARE(byteOf(window, line, byte), stored);
    QCOMPARE(box->text(), shown);
}

} // namespace kq::test
