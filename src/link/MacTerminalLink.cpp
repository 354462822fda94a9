/*
 * Drives avrdude through the macOS Terminal by sending AppleScript calls one after another. Each
 * run function builds a list of calls and a closing function; runCalls() stores them, and
 * nextCall() sends one call and continues from its callback. The editor does not see avrdude's
 * exit, so a read is judged by the transfer file it leaves, while the other operations end as
 * Launched. One series runs at a time, since m_calls, m_nextCall and m_then are shared.
 */
#include "MacTerminalLink.h"

#include "DeviceRead.h"
#include "TransferFile.h"

#include <QDir>

namespace kq {

MacTerminalLink::MacTerminalLink(EditorDocument& document, HexImage& image, Profile profile,
                                 LinkSettings settings, std::unique_ptr<AppleScriptBridge> bridge,
                                 QObject* parent)
    : DeviceLink(document, image, profile, std::move(settings), parent), m_bridge(std::move(bridge)) {}

AvrdudeCommand MacTerminalLink::command() const {
    AvrdudeCommand command;
    command.program = m_settings.path_avr() + "avrdude";
    command.configFile = m_settings.path_avr() + "avrdude.conf";
    command.partno = m_settings.partno;
    command.port = m_settings.port;
    command.programmer = m_settings.programmer;
    command.programmerOptions = m_settings.programmerOptions;
    return command;
}

std::string MacTerminalLink::commandLine(const std::string& operation) const {
    return command().shellCommandLine(operation);
}

// The command line becomes an AppleScript string literal, so it is escaped first; a bare quotation
// mark in it would end the literal early.
std::string MacTerminalLink::doScript(const std::string& commandLine) {
    return "do script \"" + appleScriptEscape(commandLine) + "\"";
}

void MacTerminalLink::runRead() {
    const QString path = transferPath();
    const Status status = prepareReadTransfer();
    if (!status.ok()) {
        finish(failed(DeviceOperation::Read, "Reading from the KQ failed. " + status.message()));
        return;
    }
    // Taken before Terminal is asked to do anything, so that readFresh() can tell this read's file
    // from an older one.
    m_since = TransferFile::startTime();
    // The added exit ends the shell once avrdude is done.
    const std::string line = commandLine(AvrdudeCommand::readEeprom(path.toStdString())) + "; exit";
    reportProgress(0, QStringLiteral("Reading from the KQ"));
    runCalls(DeviceOperation::Read,
             {{"Terminal", doScript(line), true},
              {"Terminal", "activate", false},
              {"System Events", "delay 4", true},
              {"System Events", kCloseTerminalWindow, false}},
             [this, path] {
                 HexReadResult read = TransferFile::readFresh(path, m_since);
                 if (!read.status.ok()) {
                     finish(failed(
                         DeviceOperation::Read,
                         "Reading from the KQ failed: avrdude in Terminal did not deliver the settings (" +
                             read.status.message() +
                             "). Nothing was changed in the editor.\n\nCheck the programmer's cable and "
                             "the KQ's power; \"Test Connection\" in the info panel shows what avrdude "
                             "reports."));
                     return;
                 }
                 reportProgress(100, QStringLiteral("Reading from the KQ"));
                 finish(finishDeviceRead(std::move(read.image), m_image, m_document));
             });
}

// The transfer file has to be written before the command that names it is run. The delay of 52
// seconds holds back the call that closes the window while avrdude works.
void MacTerminalLink::runSend() {
    const QString path = transferPath();
    const Status status = writeSendTransfer();
    if (!status.ok()) {
        finish(failed(DeviceOperation::Send, "Nothing was sent to the KQ. " + status.message()));
        return;
    }
    reportProgress(0, QStringLiteral("Writing to the KQ"));
    runCalls(DeviceOperation::Send,
             {{"Terminal", doScript(commandLine(AvrdudeCommand::writeEeprom(path.toStdString()))), true},
              {"Terminal", "activate", false},
              {"System Events", "delay 52", true},
              {"System Events", kCloseTerminalWindow, false}},
             [this] {
                 LinkResult result;
                 result.operation = DeviceOperation::Send;
                 // Reaching this point proves only that the calls went through, not that the unit
                 // took the settings.
                 result.outcome = LinkOutcome::Launched;
                 result.message = "The settings were handed to avrdude in Terminal.";
                 finish(result);
             });
}

// The backup flag is ignored: no settings are saved on this path. There is also no delay or
// closing call, so the window stays open for the user to watch.
void MacTerminalLink::runUpdateFirmware(const std::string& firmwarePath, bool) {
    runCalls(DeviceOperation::UpdateFirmware,
             {{"Terminal", doScript(commandLine(AvrdudeCommand::writeFlash(firmwarePath))), true},
              {"Terminal", "activate", false}},
             [this, firmwarePath] {
                 LinkResult result;
                 result.operation = DeviceOperation::UpdateFirmware;
                 result.outcome = LinkOutcome::Launched;
                 result.firmwarePath = firmwarePath;
                 result.message = "The firmware update runs in Terminal. Wait until avrdude reports that it "
                                  "has finished before unplugging the KQ.";
                 finish(result);
             });
}

void MacTerminalLink::runTestConnection() {
    // An empty operation gives avrdude no memory to read or write, so it only connects to the chip
    // and reports.
    runCalls(DeviceOperation::TestConnection,
             {{"Terminal", doScript(commandLine(std::string())), true}, {"Terminal", "activate", false}},
             [this] {
                 LinkResult result;
                 result.operation = DeviceOperation::TestConnection;
                 result.outcome = LinkOutcome::Launched;
                 result.message = "avrdude reports in Terminal whether it reaches the KQ.";
                 finish(result);
             });
}

// Replaces the whole state of the series before the first call, as nextCall() depends on all four
// members.
void MacTerminalLink::runCalls(DeviceOperation operation, std::vector<Call> calls,
                               std::function<void()> then) {
    m_operation = operation;
    m_calls = std::move(calls);
    m_nextCall = 0;
    m_then = std::move(then);
    nextCall();
}

void MacTerminalLink::nextCall() {
    if (m_nextCall == m_calls.size()) {
        // Moved to a local before it is called, so a new series started from inside it can assign
        // m_then without destroying the function that is running.
        auto then = std::move(m_then);
        m_then = nullptr;
        then();
        return;
    }
    // Copied, and the index advanced, before the bridge is called: the callback needs its own copy
    // to name the failed call and goes on from the next index.
    const Call call = m_calls[m_nextCall++];
    m_bridge->run(call.application, call.script, [this, call](Status status) {
        // A required call that fails ends the operation and drops the closing function, so no
        // second result follows. A failed optional call is passed over.
        if (!status.ok() && call.required) {
            m_then = nullptr;
            finish(failed(m_operation, "Terminal could not be driven (tell application \"" +
                                           call.application + "\" to " + call.script +
                                           "): " + status.message()));
            return;
        }
        nextCall();
    });
}

} // namespace kq
