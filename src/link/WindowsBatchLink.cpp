#include "WindowsBatchLink.h"

#include "DeviceRead.h"
#include "TransferFile.h"

#include <QDir>
#include <QFileInfo>

namespace kq {

WindowsBatchLink::WindowsBatchLink(EditorDocument& document, HexImage& image, Profile profile,
                                   LinkSettings settings, std::unique_ptr<CommandLauncher> launcher,
                                   QObject* parent)
    : DeviceLink(document, image, profile, std::move(settings), parent), m_launcher(std::move(launcher)) {
    connect(&m_poll, &QTimer::timeout, this, &WindowsBatchLink::poll);
}

void WindowsBatchLink::runRead() {
    Status status = prepareReadTransfer();
    m_since = TransferFile::startTime();
    if (status.ok()) {
        status = m_launcher->launch(kReadCommand, {}, m_settings.transferFolder);
    }
    if (!status.ok()) {
        finish(failed(DeviceOperation::Read, "Reading from the KQ failed. " + status.message()));
        return;
    }
    reportProgress(0, QStringLiteral("Reading from the KQ"));
    m_waiting = true;
    m_waited.start();
    m_poll.start(std::max(10, m_settings.transferPollMs));
}

void WindowsBatchLink::poll() {
    if (!m_waiting) {
        m_poll.stop();
        return;
    }
    HexReadResult read = TransferFile::readFresh(transferPath(), m_since);
    if (read.status.ok()) {
        m_waiting = false;
        m_poll.stop();
        reportProgress(100, QStringLiteral("Reading from the KQ"));
        finish(finishDeviceRead(std::move(read.image), m_image, m_document));
        return;
    }
    const qint64 waited = m_waited.elapsed();
    if (waited >= m_settings.transferWaitMs) {
        m_waiting = false;
        m_poll.stop();
        finish(failed(
            DeviceOperation::Read,
            "Reading from the KQ failed: the settings did not arrive within " +
                std::to_string(m_settings.transferWaitMs / 1000) +
                " seconds. Nothing was changed in the editor.\n\nThe console window shows what avrdude "
                "reported; check the programmer's cable and the KQ's power."));
        return;
    }
    reportProgress(static_cast<int>(90 * waited / std::max(1, m_settings.transferWaitMs)),
                   QStringLiteral("Reading from the KQ"));
}

void WindowsBatchLink::runCancel() {
    if (!m_waiting) {
        return;
    }
    m_waiting = false;
    m_poll.stop();
    LinkResult result;
    result.operation = DeviceOperation::Read;
    result.outcome = LinkOutcome::Cancelled;
    result.message = "Reading from the KQ was cancelled. Nothing was changed in the editor.";
    finish(result);
}

void WindowsBatchLink::runSend() {
    Status status = writeSendTransfer();
    if (!status.ok()) {
        finish(failed(DeviceOperation::Send, "Nothing was sent to the KQ. " + status.message()));
        return;
    }
    status = m_launcher->launch(kWriteCommand, {}, m_settings.transferFolder);
    if (!status.ok()) {
        finish(failed(DeviceOperation::Send, "Nothing was sent to the KQ. " + status.message()));
        return;
    }
    LinkResult result;
    result.operation = DeviceOperation::Send;
    result.outcome = LinkOutcome::Launched;
    result.message = "The settings are being written into the KQ in a console window; it shows how it went. "
                     "Let it finish before the next transfer.";
    finish(result);
}

void WindowsBatchLink::runUpdateFirmware(const std::string& firmwarePath, bool) {
    const QFileInfo file(QString::fromStdString(firmwarePath));
    const CommandLauncher::Environment environment{
        {"KQ_FIRMWARE_NAME", file.completeBaseName().toStdString()},
        {"KQ_FIRMWARE_FILE", QDir::toNativeSeparators(file.absoluteFilePath()).toStdString()}};
    const Status status = m_launcher->launch(kFirmwareCommand, environment, m_settings.transferFolder);
    if (!status.ok()) {
        finish(failed(DeviceOperation::UpdateFirmware,
                      "The firmware update could not be started. " + status.message()));
        return;
    }
    LinkResult result;
    result.operation = DeviceOperation::UpdateFirmware;
    result.outcome = LinkOutcome::Launched;
    result.firmwarePath = firmwarePath;
    result.message =
        "The firmware update runs in a console window. Wait until it reports that it has finished "
        "before unplugging the KQ.";
    finish(result);
}

void WindowsBatchLink::runTestConnection() {
    finish(failed(DeviceOperation::TestConnection, "The connection test is not available on this system."));
}

} // namespace kq
