#include "SaveFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kq {

Status SaveFile::write(const std::string& path, std::string_view data) {
    const QString qpath = QString::fromStdString(path);
    QSaveFile file(qpath);
    // The folder may not allow temporary files next to the target; never fall back to writing in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return Status::error("Cannot write " + path + ": " + file.errorString().toStdString());
    }
    const qint64 written = file.write(data.data(), static_cast<qint64>(data.size()));
    if (written != static_cast<qint64>(data.size())) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        return Status::error("Cannot write " + path + ": " + reason);
    }
    if (!file.commit()) {
        return Status::error("Cannot write " + path + ": " + file.errorString().toStdString());
    }
    return Status::success();
}

} // namespace kq
