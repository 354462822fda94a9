/*
 * Runs each device operation as an object of its own on one shared avrdude session. A run method
 * creates the operation, start() stores and starts it, and the session's signals are then passed
 * to whichever operation is stored. The link also works out which avrdude program and
 * configuration file to use. Cancelling goes to the session, not to the operation.
 */
#include "DirectDeviceLink.h"

#include "CompareOperation.h"
#include "ConnectionTestOperation.h"
#include "DeviceReadOperation.h"
#include "DirectOperation.h"
#include "FirmwareUpdateOperation.h"
#include "QProcessRunner.h"
#include "SendOperation.h"

#include <QDir>
#include <QFileInfo>

namespace kq {

namespace {

#ifdef Q_OS_WIN
constexpr const char* kAvrdudeFile = "avrdude.exe";
#else
constexpr const char* kAvrdudeFile = "avrdude";
#endif

} // namespace

DirectDeviceLink::DirectDeviceLink(EditorDocument& document, HexImage& image, Profile profile,
                                   LinkSettings settings, ProcessRunner* runner, QObject* parent)
    : DeviceLink(document, image, profile, std::move(settings), parent),
      m_session(runner != nullptr ? runner : new QProcessRunner) {
    // The session reports only while a run of the current operation goes on.
    connect(&m_session, &AvrdudeSession::progress, this,
            [this](AvrdudeOutput::Bar bar, int percent) { m_operation->barMoved(bar, percent); });
    // Raw output bypasses the operation and is passed on as the link's own signal.
    connect(&m_session, &AvrdudeSession::outputReceived, this, &DeviceLink::outputReceived);
    connect(&m_session, &AvrdudeSession::readArrived, this, [this] { m_operation->readArrived(); });
    connect(&m_session, &AvrdudeSession::readLate, this, [this] { m_operation->readLate(); });
    connect(&m_session, &AvrdudeSession::ended, this,
            [this](const AvrdudeRunEnd& end) { m_operation->runEnded(end); });
}

// Defined here because the header only forward-declares DirectOperation, and the unique_ptr needs
// the complete type to delete it.
DirectDeviceLink::~DirectDeviceLink() = default;

// Worked out anew on each call, so an avrdude put into or taken out of the folder is noticed by
// the next run. A program or configuration file named in the settings wins over one found there.
AvrdudeCommand DirectDeviceLink::command() const {
    AvrdudeCommand command;
    const QDir avrDir(QString::fromStdString(m_settings.path_avr()));
    command.program = m_settings.avrdudeProgram;
    if (command.program.empty()) {
        const QFileInfo beside(avrDir.filePath(QString::fromLatin1(kAvrdudeFile)));
        // Without an executable file in the folder, the bare name is used, with no directory.
        command.program =
            beside.isFile() && beside.isExecutable() ? beside.filePath().toStdString() : "avrdude";
    }
    command.configFile = m_settings.avrdudeConfig;
    if (command.configFile.empty()) {
        const QFileInfo conf(avrDir.filePath(QStringLiteral("avrdude.conf")));
        // When there is no such file either, configFile stays empty.
        if (conf.isFile()) {
            command.configFile = conf.filePath().toStdString();
        }
    }
    command.partno = m_settings.partno;
    command.port = m_settings.port;
    command.programmer = m_settings.programmer;
    command.programmerOptions = m_settings.programmerOptions;
    return command;
}

void DirectDeviceLink::start(std::unique_ptr<DirectOperation> operation) {
    // Stored before it is started, because the session's reports are delivered through
    // m_operation. The previous operation is destroyed here and not when it finishes, so it
    // outlives its own finish() call.
    m_operation = std::move(operation);
    m_operation->start();
}

void DirectDeviceLink::runRead() {
    start(std::make_unique<DeviceReadOperation>(*this));
}

void DirectDeviceLink::runSend() {
    start(std::make_unique<SendOperation>(*this));
}

void DirectDeviceLink::runCompare() {
    start(std::make_unique<CompareOperation>(*this));
}

void DirectDeviceLink::runUpdateFirmware(const std::string& firmwarePath, bool backupFirst) {
    start(std::make_unique<FirmwareUpdateOperation>(*this, firmwarePath, backupFirst));
}

void DirectDeviceLink::runTestConnection() {
    start(std::make_unique<ConnectionTestOperation>(*this));
}

void DirectDeviceLink::runCancel() {
    // Only asks the session to stop; the operation makes the cancelled result when the session
    // reports the end of the run.
    m_session.cancel();
}

} // namespace kq
