#include "DeviceLink.h"

#include "TransferFile.h"

#include "image/HexFile.h"
#include "image/SettingsCodec.h"
#include "model/EditorDocument.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kq {

DeviceLink::DeviceLink(EditorDocument& document, HexImage& image, Profile profile, LinkSettings settings,
                       QObject* parent)
    : QObject(parent), m_document(document), m_image(image), m_profile(profile),
      m_settings(std::move(settings)) {
    qRegisterMetaType<kq::LinkResult>();
}

DeviceLink::~DeviceLink() = default;

bool DeviceLink::begin(DeviceOperation) {
    if (m_busy) {
        return false;
    }
    m_busy = true;
    m_lastPercent = 0;
    m_unitRead.reset();
    return true;
}

bool DeviceLink::startRead() {
    if (!begin(DeviceOperation::Read)) {
        return false;
    }
    runRead();
    return true;
}

bool DeviceLink::startSend() {
    if (!begin(DeviceOperation::Send)) {
        return false;
    }
    runSend();
    return true;
}

bool DeviceLink::startUpdateFirmware(const std::string& firmwarePath) {
    if (!begin(DeviceOperation::UpdateFirmware)) {
        return false;
    }
    const Status check = checkFirmwareFile(firmwarePath);
    if (!check.ok()) {
        finish(failed(DeviceOperation::UpdateFirmware, check.message()));
        return true;
    }
    m_pendingFirmware = firmwarePath;
    runUpdateFirmware(firmwarePath, true);
    return true;
}

bool DeviceLink::continueFirmwareUpdateWithoutBackup() {
    if (m_pendingFirmware.empty() || !begin(DeviceOperation::UpdateFirmware)) {
        return false;
    }
    const std::string path = m_pendingFirmware;
    const Status check = checkFirmwareFile(path);
    if (!check.ok()) {
        finish(failed(DeviceOperation::UpdateFirmware, check.message()));
        return true;
    }
    runUpdateFirmware(path, false);
    return true;
}

bool DeviceLink::startTestConnection() {
    if (!begin(DeviceOperation::TestConnection)) {
        return false;
    }
    runTestConnection();
    return true;
}

bool DeviceLink::startCompare() {
    if (!begin(DeviceOperation::Compare)) {
        return false;
    }
    runCompare();
    return true;
}

void DeviceLink::runCompare() {
    finish(failed(DeviceOperation::Compare, "Comparing with the KQ is not possible with this connection."));
}

void DeviceLink::cancel() {
    if (m_busy) {
        runCancel();
    }
}

void DeviceLink::finish(LinkResult result) {
    if (!result.unitImage && m_unitRead) {
        result.unitImage = std::move(m_unitRead);
    }
    m_unitRead.reset();
    QMetaObject::invokeMethod(
        this,
        [this, result = std::move(result)] {
            m_busy = false;
            emit finished(result);
        },
        Qt::QueuedConnection);
}

void DeviceLink::unitWasRead(const HexImage& image) {
    m_unitRead = image;
}

LinkResult DeviceLink::failed(DeviceOperation operation, const std::string& message) const {
    LinkResult result;
    result.operation = operation;
    result.outcome = LinkOutcome::Failed;
    result.message = message;
    return result;
}

void DeviceLink::reportProgress(int percent, const QString& phase) {
    m_lastPercent = std::max(m_lastPercent, std::clamp(percent, 0, 100));
    emit progress(m_lastPercent, phase);
}

QString DeviceLink::transferPath() const {
    return TransferFile::pathIn(QString::fromStdString(m_settings.transferFolder));
}

Status DeviceLink::prepareReadTransfer() {
    const Status writable =
        TransferFile::checkFolderWritable(QString::fromStdString(m_settings.transferFolder));
    return writable.ok() ? TransferFile::moveAside(transferPath()) : writable;
}

Status DeviceLink::writeSendTransfer() {
    const Status writable =
        TransferFile::checkFolderWritable(QString::fromStdString(m_settings.transferFolder));
    if (!writable.ok()) {
        return writable;
    }
    updatedata(m_document, m_image, m_profile);
    return write_hex_checksummed(m_image, transferPath().toStdString());
}

Status checkFirmwareFile(const std::string& path) {
    if (path.empty()) {
        return Status::error("No firmware file was chosen.");
    }
    const QString qpath = QString::fromStdString(path);
    const QFileInfo info(qpath);
    if (!info.exists() || !info.isFile()) {
        return Status::error(kFileDoesNotExist);
    }
    QFile file(qpath);
    if (!file.open(QIODevice::ReadOnly)) {
        return Status::error("Cannot read " + path + ": " + file.errorString().toStdString());
    }
    if (info.size() == 0) {
        return Status::error(path + " is empty, so it is no firmware.");
    }
    // A settings image is about 10 KB; larger files are left for avrdude to judge.
    constexpr qint64 kLargestSettingsFile = 64 * 1024;
    if (info.size() > kLargestSettingsFile) {
        return Status::success();
    }
    // A firmware image of 32-byte records could read as one, followed by lines no settings file holds.
    const HexReadResult asSettings = read_hex(path);
    const bool linesBesides =
        std::any_of(asSettings.findings.begin(), asSettings.findings.end(),
                    [](const Finding& f) { return f.kind == Finding::Kind::ExtraLines; });
    if (asSettings.status.ok() && !linesBesides) {
        return Status::error(info.fileName().toStdString() +
                             " holds the settings of a KQ, not its firmware. Choose the firmware file.");
    }
    return Status::success();
}

} // namespace kq
