#pragma once

#include "CommandLauncher.h"
#include "DeviceLink.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace kq {

// The device link of the windows profile on Windows: the batch scripts in bin\ run avrdude in console
// windows of their own, started with exactly
//   start cmd /k "bin\read_settings.bat"   (and write_settings.bat, update_firmware.bat)
// in the transfer folder (the current folder), where temp.hex is exchanged.
// - Read: moves an earlier temp.hex aside, starts the script, then looks for temp.hex every few hundred
//   milliseconds without blocking, and decodes it once it is new and whole; gives up after a time limit.
// - Send: encode, write temp.hex, start the script; the console shows how it went.
// - Firmware update: the firmware file goes to the script in environment variables, KQ_FIRMWARE_NAME (the
//   file's name without folder and extension) and KQ_FIRMWARE_FILE (its whole path), never on the command
//   line, so that no character of the name can change the command.
// There is no connection test on this profile.
class WindowsBatchLink : public DeviceLink {
    Q_OBJECT

  public:
    WindowsBatchLink(EditorDocument& document, HexImage& image, Profile profile, LinkSettings settings,
                     std::unique_ptr<CommandLauncher> launcher, QObject* parent = nullptr);

    bool canCancel() const override { return true; }
    bool reportsCompletion(DeviceOperation operation) const override {
        return operation == DeviceOperation::Read;
    }
    bool supportsConnectionTest() const override { return false; }

    static constexpr const char* kReadCommand = "start cmd /k \"bin\\read_settings.bat\"";
    static constexpr const char* kWriteCommand = "start cmd /k \"bin\\write_settings.bat\"";
    static constexpr const char* kFirmwareCommand = "start cmd /k \"bin\\update_firmware.bat\"";

  protected:
    void runRead() override;
    void runSend() override;
    void runUpdateFirmware(const std::string& firmwarePath, bool backupFirst) override;
    void runTestConnection() override;
    void runCancel() override;

  private:
    void poll();

    std::unique_ptr<CommandLauncher> m_launcher;
    QTimer m_poll;
    QElapsedTimer m_waited;
    QDateTime m_since;
    bool m_waiting = false;
};

} // namespace kq
