/*
 * Runs operations on the unit through one lazily made device link and turns their results into
 * message boxes and signals. The public operations prepare what they need and go through start,
 * which refuses while any link is busy; the result comes back later through the link's finished
 * signal to onFinished. Two pieces of state bridge that gap: the editor state saved before a read,
 * which becomes its undo step, and the undo index noted before a send, which decides whether the
 * settings may be marked clean.
 */
#include "DeviceFlow.h"

#include "SettingsFlow.h"
#include "editor/dialogs/FileDialogs.h"
#include "editor/dialogs/MessageBoxes.h"
#include "editor/editing/EditorContext.h"
#include "link/DeviceLinkFactory.h"
#include "link/ProgrammerSettings.h"

#include <QDir>
#include <QSettings>

namespace kq {

struct DeviceFlow::BeforeRead {
    DocumentEditor::State state;
};

DeviceFlow::DeviceFlow(EditorContext& context, SettingsFlow& settings, QWidget* dialogParent, QObject* parent)
    : QObject(parent), m_context(context), m_settings(settings), m_dialogParent(dialogParent) {}

// Defined here because the unique_ptr to BeforeRead needs the complete type when it is destroyed,
// and the header only declares it.
DeviceFlow::~DeviceFlow() = default;

LinkSettings DeviceFlow::linkSettings() const {
    if (m_linkSettings) {
        // Settings given explicitly win as a whole; the stored programmer choice is not consulted
        // again once they are set.
        return *m_linkSettings;
    }
    LinkSettings settings = LinkSettings::forProfile(m_context.profile.profile);
    ProgrammerSettings::load(*ProgrammerSettings::openStore()).applyTo(settings);
    return settings;
}

DeviceLink& DeviceFlow::deviceLink() {
    if (!m_link) {
        m_link = createDeviceLink(m_context.profile.profile, m_context.doc, m_context.image, linkSettings());
        // Connected before linkMade is emitted, so onFinished runs ahead of slots that receivers
        // of linkMade connect directly to the same signal.
        connect(m_link.get(), &DeviceLink::finished, this, &DeviceFlow::onFinished);
        emit linkMade(m_link.get());
    }
    return *m_link;
}

void DeviceFlow::setLinkSettings(const LinkSettings& settings) {
    // A link at work keeps its settings to the end of its operation.
    if (m_link && m_link->isBusy()) {
        // The lambda keeps its own copy, since the caller's reference may be gone by then.
        // onFinished may have started a follow-up firmware update first; the repeated call then
        // finds the link busy and waits once more.
        connect(
            m_link.get(), &DeviceLink::finished, this, [this, settings] { setLinkSettings(settings); },
            Qt::SingleShotConnection);
        return;
    }
    m_linkSettings = settings;
    // Dropping the link makes the next deviceLink() build one from the new settings.
    m_link.reset();
}

void DeviceFlow::applyProgrammerChoice(const ProgrammerSettings& choice) {
    // The choice is laid over the settings in force, so whatever it does not cover keeps its
    // present value.
    LinkSettings settings = linkSettings();
    choice.applyTo(settings);
    const std::unique_ptr<QSettings> store = ProgrammerSettings::openStore();
    choice.save(*store);
    // Applied before the store's status is looked at, so a failed save costs the user the choice
    // at the next start but not now.
    setLinkSettings(settings);
    if (store->status() != QSettings::NoError) {
        MessageBoxes::information(m_dialogParent,
                                  QStringLiteral("The programmer settings are used now, but they could not "
                                                 "be saved for the next start (%1).")
                                      .arg(QDir::toNativeSeparators(store->fileName())));
    }
}

void DeviceFlow::start(DeviceOperation operation, const QString& title,
                       const std::function<bool(DeviceLink&)>& run) {
    DeviceLink& link = deviceLink();
    // One operation at a time in the whole program (the Programmer dialog's connection test included).
    if (DeviceLink::anyBusy()) {
        MessageBoxes::information(m_dialogParent, QString::fromStdString(DeviceLink::busyMessage()));
        return;
    }
    // Announced before run, so that the beginning precedes the end even if the link finishes
    // inside run. Operations whose end the link does not report get no progress display.
    if (link.reportsCompletion(operation)) {
        emit progressBegun(title, link.canCancel());
    }
    if (!run(link)) {
        // This and onFinished emit progressEnded even when no progressBegun came before, so
        // receivers must accept it on its own.
        emit progressEnded();
        MessageBoxes::information(m_dialogParent, QString::fromStdString(DeviceLink::busyMessage()));
    }
}

void DeviceFlow::onFinished(const LinkResult& result) {
    emit operationFinished(result);
    // The progress is ended before the message boxes, which wait for the user and would otherwise
    // leave it on display behind them.
    emit progressEnded();
    const QString message = QString::fromStdString(result.message);
    switch (result.outcome) {
    case LinkOutcome::Succeeded:
        // A comparison without differences falls through to the plain message further down.
        if (result.operation == DeviceOperation::Compare && !result.differences.empty()) {
            QStringList lines;
            for (const std::string& line : result.differences) {
                lines << QString::fromStdString(line);
            }
            MessageBoxes::informationWithDetails(m_dialogParent, message, lines.join(QLatin1Char('\n')));
            break;
        }
        if (result.imageChanged()) {
            for (const std::string& text : result.messages) {
                MessageBoxes::information(m_dialogParent, QString::fromStdString(text));
            }
            m_settings.showDocument(result.decode);
            emit firmwareVersionRead(QString::fromStdString(result.versionText));
            // Marked clean before the undo step is recorded, the same order as in
            // SettingsFlow::replaceSettings.
            m_settings.markReadFromKq();
            if (m_beforeRead) {
                m_context.editor.recordReplacement(QStringLiteral("Read from the KQ"),
                                                   std::move(m_beforeRead->state));
                // The saved state has been moved from; clearing it keeps a later result from
                // recording it again.
                m_beforeRead.reset();
            }
        } else if (result.operation == DeviceOperation::Send &&
                   m_indexAtSend == m_context.editor.undoStack().index()) {
            // The unit holds the settings now: it was written and read back.
            m_context.editor.markClean();
        }
        if (!result.imageChanged() && !message.isEmpty()) {
            MessageBoxes::information(m_dialogParent, message);
        }
        break;
    case LinkOutcome::Launched:
        break;
    case LinkOutcome::Failed:
    case LinkOutcome::Cancelled:
        MessageBoxes::information(m_dialogParent, message);
        // A 6x6 image is refused, but the unit's firmware version was still read.
        for (const std::string& text : result.messages) {
            MessageBoxes::information(m_dialogParent, QString::fromStdString(text));
        }
        if (!result.versionText.empty()) {
            emit firmwareVersionRead(QString::fromStdString(result.versionText));
        }
        break;
    case LinkOutcome::NeedsConfirmation:
        if (MessageBoxes::question(m_dialogParent, message)) {
            // This runs inside the finished signal and start refuses while a link is busy, so the
            // link must already be idle when it emits. Answering no ends the update without a
            // further message.
            start(DeviceOperation::UpdateFirmware, QStringLiteral("Updating the firmware"),
                  [](DeviceLink& link) { return link.continueFirmwareUpdateWithoutBackup(); });
        }
        break;
    }
}

void DeviceFlow::readFromKq() {
    if (!m_settings.maySettingsBeReplaced()) {
        return;
    }
    // Taken after the question, because a save made there stores typed values into the document,
    // and before start, because the read replaces the document.
    m_beforeRead = std::make_unique<BeforeRead>(BeforeRead{m_context.editor.state()});
    start(DeviceOperation::Read, QStringLiteral("Reading the settings from the KQ"),
          [](DeviceLink& link) { return link.startRead(); });
}

void DeviceFlow::sendToKq() {
    // The link encodes the document; the values read at save time must reach it first.
    m_settings.storeTypedValues();
    // Noted after the typed values are stored, since that is itself an edit. If the index is 7
    // here and the user edits during the send, it becomes 8 and onFinished leaves the settings
    // marked as changed.
    m_indexAtSend = m_context.editor.undoStack().index();
    start(DeviceOperation::Send, QStringLiteral("Sending the settings to the KQ"),
          [](DeviceLink& link) { return link.startSend(); });
}

void DeviceFlow::compareWithKq() {
    // What a send would write: the values read at save time count.
    m_settings.storeTypedValues();
    start(DeviceOperation::Compare, QStringLiteral("Comparing the settings with the KQ"),
          [](DeviceLink& link) { return link.startCompare(); });
}

void DeviceFlow::updateFirmware() {
    const QString path = FileDialogs::openFileName(m_dialogParent, FileDialogs::hexFilters());
    if (path.isEmpty()) {
        return;
    }
    start(DeviceOperation::UpdateFirmware, QStringLiteral("Updating the firmware"),
          [path](DeviceLink& link) { return link.startUpdateFirmware(path.toStdString()); });
}

void DeviceFlow::testConnection() {
    start(DeviceOperation::TestConnection, QStringLiteral("Testing the connection"),
          [](DeviceLink& link) { return link.startTestConnection(); });
}

} // namespace kq
