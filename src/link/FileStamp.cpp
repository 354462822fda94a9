#include "FileStamp.h"

#include "image/HexLineReader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace kq {

namespace {

// The file's path as one file has it however it is named: absolute, links resolved where they exist.
std::string samePath(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toStdString();
}

std::string sha256(QByteArrayView bytes) {
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return std::string(digest.constData(), static_cast<std::size_t>(digest.size()));
}

} // namespace

FileStamp FileStamp::read(const std::string& path, std::string digest) {
    FileStamp stamp;
    stamp.m_path = samePath(path);
    stamp.m_digest = std::move(digest);
    return stamp;
}

FileStamp FileStamp::written(const std::string& path, std::string_view bytes) {
    return read(path, sha256(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));
}

bool FileStamp::isFor(const std::string& path) const {
    return !m_path.empty() && samePath(path) == m_path;
}

bool FileStamp::changedOnDisk() const {
    if (m_path.empty()) {
        return false;
    }
    const QString path = QString::fromStdString(m_path);
    const QFileInfo info(path);
    if (!info.exists()) {
        return false;
    }
    // The file the editor read or wrote was a settings file: anything larger is another file now.
    if (!info.isFile() || info.size() > kSettingsTextLimits.maxBytes) {
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray bytes = file.read(kSettingsTextLimits.maxBytes + 1);
    return file.error() != QFileDevice::NoError || sha256(bytes) != m_digest;
}

} // namespace kq
