#include "RecoveryCopy.h"

#include "image/HexFile.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kq {

namespace {
constexpr int kFormat = 1;
}

QByteArray RecoveryCopy::toText() const {
    QJsonObject json;
    json[QStringLiteral("format")] = kFormat;
    json[QStringLiteral("origin")] = origin;
    json[QStringLiteral("file")] = savePath;
    json[QStringLiteral("time")] = time.toString(Qt::ISODateWithMs);
    json[QStringLiteral("image")] = QString::fromStdString(image.toChecksummedText());
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}

RecoveryCopyRead RecoveryCopy::fromText(const QByteArray& text) {
    RecoveryCopyRead parsed;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        parsed.status =
            Status::error("it is not a recovery copy (" + error.errorString().toStdString() + ")");
        return parsed;
    }
    const QJsonObject json = document.object();
    if (json.value(QStringLiteral("format")).toInt() != kFormat) {
        parsed.status = Status::error("it is a recovery copy of another form");
        return parsed;
    }
    HexReadResult read =
        parseHexText(json.value(QStringLiteral("image")).toString().toStdString(), "the copy");
    if (!read.status.ok()) {
        parsed.status = read.status;
        return parsed;
    }
    parsed.copy.image = std::move(read.image);
    parsed.copy.origin = json.value(QStringLiteral("origin")).toString();
    parsed.copy.savePath = json.value(QStringLiteral("file")).toString();
    parsed.copy.time =
        QDateTime::fromString(json.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    return parsed;
}

} // namespace kq
