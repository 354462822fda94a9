#pragma once

#include "AppleScriptBridge.h"
#include "AvrdudeCommand.h"
#include "DeviceLink.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

namespace kq {

// The device link of the macOS profile: avrdude from path_avr runs in a new Terminal window, started and
// closed through AppleScript. The bridge calls run one after the other without blocking the event loop:
// - Read: Terminal "do script" with the read command followed by "; exit", Terminal "activate",
//   System Events "delay 4", the Command-W keystroke; then temp.hex in path_kq is decoded, but only when it
//   is new (an earlier one is moved aside first) and whole, since Terminal does not tell whether avrdude
//   succeeded.
// - Send: encode, write temp.hex, "do script" with the send command, "activate", "delay 52", Command-W.
// - Firmware update and connection test: "do script", "activate"; the window stays open.
class MacTerminalLink : public DeviceLink {
    Q_OBJECT

  public:
    MacTerminalLink(EditorDocument& document, HexImage& image, Profile profile, LinkSettings settings,
                    std::unique_ptr<AppleScriptBridge> bridge, QObject* parent = nullptr);

    bool reportsCompletion(DeviceOperation operation) const override {
        return operation == DeviceOperation::Read;
    }

    // cmdavr: avrdude and its configuration from path_avr, the KQ's chip, port and programmer.
    AvrdudeCommand command() const;
    // The Terminal command line of an operation (empty: the connection test, without -U).
    std::string commandLine(const std::string& operation) const;

    static constexpr const char* kCloseTerminalWindow =
        "tell process \"Terminal\" to keystroke \"w\" using command down";

  protected:
    void runRead() override;
    void runSend() override;
    void runUpdateFirmware(const std::string& firmwarePath, bool backupFirst) override;
    void runTestConnection() override;

  private:
    struct Call {
        std::string application;
        std::string script;
        bool required; // a failed call stops the operation
    };

    static std::string doScript(const std::string& commandLine);
    void runCalls(DeviceOperation operation, std::vector<Call> calls, std::function<void()> then);
    void nextCall();

    std::unique_ptr<AppleScriptBridge> m_bridge;
    std::vector<Call> m_calls;
    std::size_t m_nextCall = 0;
    DeviceOperation m_operation = DeviceOperation::Read;
    std::function<void()> m_then;
    QDateTime m_since;
};

} // namespace kq
