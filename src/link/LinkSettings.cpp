#include "LinkSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kq {

namespace {

std::string documentsFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        documents = QDir::homePath() + QStringLiteral("/Documents");
    }
    return documents.toStdString();
}

} // namespace

LinkSettings LinkSettings::forProfile(Profile profile) {
    LinkSettings settings;
    settings.programDir = QCoreApplication::applicationDirPath().toStdString();
    settings.backupFolder = documentsFolder();
    settings.transferFolder =
        profile == Profile::Windows ? QDir::currentPath().toStdString() : documentsFolder();
    return settings;
}

} // namespace kq
