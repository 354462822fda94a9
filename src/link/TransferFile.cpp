#include "TransferFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kq {

QString TransferFile::pathIn(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kTransferFileName));
}

Status TransferFile::checkFolderWritable(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isWritable()) {
        // The Windows batch scripts exchange the file in the folder the editor was started from.
        const bool startFolder =
            QDir::cleanPath(info.absoluteFilePath()) == QDir::cleanPath(QDir::currentPath());
        return Status::error("The folder " + QDir::toNativeSeparators(folder).toStdString() +
                             " cannot be written, so temp.hex cannot be exchanged with avrdude there. " +
                             (startFolder
                                  ? "Start the editor from a folder you may write to."
                                  : "Make sure that the folder exists and that you may write to it."));
    }
    return Status::success();
}

Status TransferFile::moveAside(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return Status::success();
    }
    const QString aside = info.dir().filePath(info.completeBaseName() + QStringLiteral("-previous.hex"));
    QFile::remove(aside);
    QFile file(path);
    if (!file.rename(aside)) {
        return Status::error("The earlier " + path.toStdString() + " cannot be moved aside (" +
                             file.errorString().toStdString() + "), so a new one could not be told from it.");
    }
    return Status::success();
}

HexReadResult TransferFile::readFresh(const QString& path, const QDateTime& since) {
    const QFileInfo info(path);
    if (!info.exists()) {
        HexReadResult result;
        result.status = Status::error(kFileDoesNotExist);
        return result;
    }
    if (info.lastModified() < since) {
        HexReadResult result;
        result.status = Status::error(path.toStdString() + " was not written by this transfer.");
        return result;
    }
    return read_hex(path.toStdString());
}

QDateTime TransferFile::startTime() {
    QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

} // namespace kq
