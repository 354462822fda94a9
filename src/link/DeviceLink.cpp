#include "DeviceLink.h"

#include "TransferFile.h"

#include "image/FirmwareHex.h"
#include "image/SettingsCodec.h"
#include "model/EditorDocument.h"

#include <QFileInfo>

#include <algorithm>

namespace kq {

DeviceLink::DeviceLink(EditorDocument& document, HexImage& image, Profile profile, LinkSettings settings,
                       QObject* parent)
    : QObject(parent), m_document(document), m_image(image), m_profile(profile),
      m_settings(std::move(settings)) {
    qRegisterMetaType<kq::LinkResult>();
}

DeviceLink* DeviceLink::s_running = nullptr;

DeviceLink::~DeviceLink() {
    if (s_running == this) {
        s_running = nullptr;
    }
}

bool DeviceLink::begin(DeviceOperation operation) {
    if (m_busy || s_running != nullptr) {
        return false;
    }
    m_busy = true;
    m_operation = operation;
    s_running = this;
    m_lastPercent = 0;
    m_unitRead.reset();
    return true;
}

std::string DeviceLink::busyMessage() {
    std::string what = "An operation with the KQ";
    if (s_running != nullptr) {
        switch (s_running->m_operation) {
        case DeviceOperation::Read:
            what = "Reading from the KQ";
            break;
        case DeviceOperation::Send:
            what = "Sending to the KQ";
            break;
        case DeviceOperation::UpdateFirmware:
            what = "The firmware update";
            break;
        case DeviceOperation::TestConnection:
            what = "The connection test";
            break;
        case DeviceOperation::Compare:
            what = "Comparing with the KQ";
            break;
        }
    }
    return what + " is still running, and the KQ takes one operation at a time. Wait for it to end, or "
                  "cancel it, then try again.";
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
            if (s_running == this) {
                s_running = nullptr;
            }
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
    return FirmwareHex::checkFile(path, QFileInfo(QString::fromStdString(path)).fileName().toStdString());
}

} // namespace kq
