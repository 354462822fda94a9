#pragma once

#include "image/HexFile.h"
#include "image/HexImage.h"
#include "image/SettingsCodec.h"
#include "model/EditorDocument.h"

#include <QByteArray>
#include <QFile>
#include <QString>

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

} // namespace kq::test
