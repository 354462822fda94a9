/*
 * Replaces, saves, imports into and prints the editor's settings, and tracks whether they differ
 * from what was last loaded or saved. Most loads go through replaceSettings, which saves the
 * editor state, lets a loader write the image and document, reports and shows the outcome, marks
 * the result clean and records an undo step. Saving runs the other way: typed values enter the
 * document, the document is encoded into the image, and the image is written. Work that would lose
 * changes first asks through maySettingsBeReplaced, whose answer may itself run a save.
 */
#include "SettingsFlow.h"

#include "editor/dialogs/FileDialogs.h"
#include "editor/dialogs/MessageBoxes.h"
#include "editor/editing/Binding.h"
#include "editor/editing/EditorContext.h"
#include "editor/sheet/PrintPreview.h"
#include "editor/sheet/StageSheetPainter.h"
#include "image/HexFile.h"
#include "image/SettingsCodec.h"
#include "image/StageSheet.h"
#include "link/ComputerFiles.h"
#include "link/NameImport.h"
#include "link/RecoveryCopy.h"
#include "model/CommandTypes.h"

#include <QFileInfo>
#include <QPrinter>

namespace kq {

namespace {

// What the window title names as the settings' origin when they come from no file of the user's.
const QString kUntitled = QStringLiteral("untitled");
// Also serves as a marker: settingsSource compares the origin with this text to decide whether to
// add the time of the read.
const QString kReadFromKq = QStringLiteral("read from the KQ");

} // namespace

SettingsFlow::SettingsFlow(EditorContext& context, QWidget* dialogParent, QObject* parent)
    : QObject(parent), m_context(context), m_dialogParent(dialogParent) {
    // What a save would write now: the document with the values typed into the boxes a save reads, encoded
    // over the image. The settings count as changed while it differs from what was last loaded or saved.
    m_context.editor.setSaveImage([this] {
        // Document and image are copies, so asking whether anything changed neither stores typed
        // values nor touches the real image.
        EditorDocument doc = m_context.doc;
        m_context.bindings.storeTyped(AtSave, doc);
        HexImage image = m_context.image;
        updatedata(doc, image, m_context.profile.profile);
        return image;
    });
    m_context.editor.markClean(kUntitled);
}

void SettingsFlow::showDocument(const DecodeResult& decode, bool showButtonsTab) {
    // Without a callback this does nothing, so loading also works when no window is attached.
    if (m_show) {
        m_show(decode, showButtonsTab);
    }
}

// Tells the user how a load went and shows the document on success. False means that nothing was
// shown and the caller must leave the origin, clean mark and undo steps alone.
bool SettingsFlow::applyLoadOutcome(const LoadOutcome& outcome) {
    if (!outcome.status.ok()) {
        // A refused 6x6 image says so in the decode's words.
        for (const std::string& message : outcome.decode.messages) {
            MessageBoxes::information(m_dialogParent, QString::fromStdString(message));
        }
        // A refusal was already explained by the decode's messages, so the status text would be a
        // second box about the same thing.
        if (!outcome.decode.refused) {
            MessageBoxes::information(m_dialogParent, QString::fromStdString(outcome.status.message()));
        }
        return false;
    }
    // What the file held otherwise than the editor reads it, and what the decode says, in one box.
    if (const std::string message = outcome.message(); !message.empty()) {
        MessageBoxes::information(m_dialogParent, QString::fromStdString(message));
    }
    showDocument(outcome.decode);
    return true;
}

bool SettingsFlow::replaceSettings(const QString& what, const std::function<LoadOutcome()>& load,
                                   const QString& origin, bool undoable) {
    // The state must be taken before load runs, because the loader writes straight into the
    // context's image and document.
    DocumentEditor::State before = m_context.editor.state();
    if (!applyLoadOutcome(load())) {
        return false;
    }
    // Reached after success alone: a failed load keeps the earlier origin and clean mark.
    m_context.editor.markClean(origin);
    if (undoable) {
        m_context.editor.recordReplacement(what, std::move(before));
    }
    return true;
}

// Like loadTemplate and loadFromComputerFile, this does not ask about unsaved changes, so the
// caller has to. The lambda may capture by reference because replaceSettings calls it before
// returning.
bool SettingsFlow::loadImage(HexImage image) {
    return replaceSettings(
        QStringLiteral("Load"),
        [&] { return loadSettingsImage(std::move(image), m_context.image, m_context.doc); }, kUntitled);
}

bool SettingsFlow::loadTemplate(const QString& path) {
    return replaceSettings(
        QStringLiteral("Load template"),
        [&] { return loadSettingsFile(path.toStdString(), m_context.image, m_context.doc); }, kUntitled);
}

bool SettingsFlow::loadFromComputerFile(const QString& path) {
    // For a path ending in "sets/live.hex" the origin becomes "live.hex" and the undo step "Load
    // live.hex".
    const QString name = QFileInfo(path).fileName();
    std::string digest;
    const bool loaded = replaceSettings(
        QStringLiteral("Load %1").arg(name),
        [&] {
            LoadOutcome outcome = kq::loadFromComputer(path.toStdString(), m_context.profile.profile,
                                                       m_context.image, m_context.doc);
            // replaceSettings returns just a bool, so the digest is carried out of the loader
            // through this variable.
            digest = outcome.digest;
            return outcome;
        },
        name);
    if (loaded) {
        // Stamped after success alone, so a file that was refused does not displace the stamp of
        // the one loaded or saved before. confirmSaveName uses the stamp to notice that the file
        // has changed since.
        m_diskFile = FileStamp::read(path.toStdString(), std::move(digest));
    }
    return loaded;
}

bool SettingsFlow::loadHistoryEntry(const QString& path, const QString& origin) {
    if (!maySettingsBeReplaced()) {
        return false;
    }
    return replaceSettings(
        QStringLiteral("Load from the history"),
        [&] { return loadSettingsFile(path.toStdString(), m_context.image, m_context.doc); }, origin);
}

bool SettingsFlow::restoreUnsavedChanges(const RecoveryCopy& copy) {
    DocumentEditor::State before = m_context.editor.state();
    if (!applyLoadOutcome(loadSettingsImage(copy.image, m_context.image, m_context.doc))) {
        return false;
    }
    // Makes the next save dialog propose the path the lost session was using.
    m_context.doc.loaded_filename = copy.savePath.toStdString();
    // Sets the origin without markClean: the restored settings were never saved, so they must go
    // on counting as changed.
    m_context.editor.setOrigin(copy.origin);
    m_context.editor.recordReplacement(QStringLiteral("Restore unsaved changes"), std::move(before));
    return true;
}

bool SettingsFlow::openSettingsFile(const QString& path) {
    if (!maySettingsBeReplaced()) {
        return false;
    }
    return loadFromComputerFile(path);
}

bool SettingsFlow::hasUnsavedChanges() {
    // Values typed into boxes that are read at save time make no edit of their own, so the flag
    // could be out of date without this refresh.
    m_context.editor.refreshModified();
    return m_context.editor.isModified();
}

QStringList SettingsFlow::notTakenOver() const {
    QStringList sentences;
    for (const QString& words : m_context.bindings.notTakenOver()) {
        // Turns a binding's words into a sentence: "the name typed for RZ-2x row 1" gives "The
        // name typed for RZ-2x row 1 is not taken over yet."
        sentences << words.left(1).toUpper() + words.mid(1) + QStringLiteral(" is not taken over yet.");
    }
    return sentences;
}

// True means the caller may go ahead. Text still waiting to be taken over triggers the question
// even when the document itself is unchanged.
bool SettingsFlow::maySettingsBeReplaced() {
    const QStringList typed = notTakenOver();
    if (!hasUnsavedChanges() && typed.isEmpty()) {
        return true;
    }
    switch (MessageBoxes::saveChanges(m_dialogParent, typed)) {
    case MessageBoxes::SaveChoice::Save:
        // A save that fails or is cancelled returns false, which also stops the replacement, so
        // the changes are not lost.
        return saveToComputer();
    case MessageBoxes::SaveChoice::Discard:
        return true;
    case MessageBoxes::SaveChoice::Cancel:
        break;
    }
    return false;
}

bool SettingsFlow::presetNamesEdited() const {
    const EditorDocument& clean = m_context.editor.cleanDocument();
    // Names are compared position by position, so the clean document must hold at least as many
    // presets as the current one.
    for (std::size_t p = 0; p < m_context.doc.presets.size(); ++p) {
        if (m_context.doc.presets[p].name != clean.presets[p].name) {
            return true;
        }
    }
    return false;
}

void SettingsFlow::loadDefaultTemplate() {
    const QString path = m_context.profile.path_templates + QStringLiteral("18360101.hex");
    // What the editor starts with is no step to undo.
    if (replaceSettings(
            QString(), [&] { return loadSettingsFile(path.toStdString(), m_context.image, m_context.doc); },
            kUntitled, false)) {
        return;
    }
    // Without a template the editor works on the initial settings over an erased EEPROM; the Exp. Input
    // panels follow them as after a decode.
    m_context.image = HexImage::erased();
    EditorDocument& doc = m_context.doc;
    for (int input = 1; input <= 3; ++input) {
        // These flags are derived from the settings, since no decode ran to set them. For example,
        // expAsButton(2) returning 0 sets entry 1 to true, and any other value sets it to false.
        doc.pijl_exp[static_cast<std::size_t>(input - 1)] = doc.expAsButton(input) == 0;
    }
    doc.pijl_exp[3] = doc.ias[kFirstRz2xSlot].cmd[0].type == TYPE_NONE;
    // A CC of 0 means auto-on is off: 0 gives 0, while 11 gives 1.
    doc.var_exp1_auto_onoff = doc.var_auto1_cc != 0 ? 1 : 0;
    doc.var_exp2_auto_onoff = doc.var_auto2_cc != 0 ? 1 : 0;
    // showDocument needs a decode result; this one has modelApplied set and is otherwise left at
    // its defaults.
    DecodeResult nothingDecoded;
    nothingDecoded.modelApplied = true;
    doc.knop = 0;
    doc.knoplp = MAX;
    showDocument(nothingDecoded);
    // Needed here because the failed replaceSettings returned before its own markClean.
    m_context.editor.markClean(kUntitled);
}

void SettingsFlow::storeTypedValues() {
    // The values read at save time, as one edit. The panes of the Buttons tab are not committed: a save
    // encodes the slots as they stand, so text typed into a pane and not yet committed is not saved.
    m_context.editor.edit(QStringLiteral("Store typed values"),
                          [this](EditorDocument& doc) { m_context.bindings.storeTyped(AtSave, doc); });
    m_context.bindings.showTyped(AtSave);
}

// Unlike the save image in the constructor, this changes the real document and image. The typed
// values go first, or the image would be encoded without them.
void SettingsFlow::encodeDocument() {
    storeTypedValues();
    updatedata(m_context.doc, m_context.image, m_context.profile.profile);
}

void SettingsFlow::loadFromComputer() {
    if (!maySettingsBeReplaced()) {
        return;
    }
    const QString path = FileDialogs::openFileName(m_dialogParent, FileDialogs::hexFilters());
    if (path.isEmpty()) {
        return;
    }
    loadFromComputerFile(path);
}

bool SettingsFlow::saveToComputer() {
    // The settings are encoded before the dialog opens, and stay encoded when the user cancels.
    encodeDocument();
    const QString chosen = confirmSaveName(FileDialogs::saveFileName(
        m_dialogParent, FileDialogs::hexFilters(), QString::fromStdString(m_context.doc.loaded_filename)));
    // Empty stands for a cancel in the file dialog as well as in the question about a changed
    // file.
    if (chosen.isEmpty()) {
        return false;
    }
    // The qualifier is needed because the member of the same name hides the free function.
    const SaveOutcome outcome = kq::saveToComputer(chosen.toStdString(), m_context.image, m_context.doc);
    if (!outcome.status.ok()) {
        MessageBoxes::information(m_dialogParent, QString::fromStdString(outcome.status.message()));
        return false;
    }
    // The new stamp describes what was just written, so the next save to this file does not take
    // our own write for a foreign change.
    m_diskFile = outcome.stamp;
    m_context.editor.markClean(QFileInfo(chosen).fileName());
    MessageBoxes::information(m_dialogParent, QString::fromLatin1(kSavedToComputer));
    return true;
}

QString SettingsFlow::confirmSaveName(QString chosen) {
    while (!chosen.isEmpty()) {
        const std::string path = hexSaveName(chosen.toStdString());
        // Checked against the name hexSaveName makes of the choice. A path other than the stamped
        // one passes without this question.
        if (!m_diskFile.isFor(path) || !m_diskFile.changedOnDisk()) {
            return chosen;
        }
        switch (MessageBoxes::fileChangedOnDisk(m_dialogParent, QString::fromStdString(path))) {
        case MessageBoxes::ChangedFileChoice::Overwrite:
            return chosen;
        case MessageBoxes::ChangedFileChoice::SaveElsewhere:
            // The new name goes round the loop and is checked like the first; cancelling this
            // dialog gives an empty name, which ends the loop and is returned as a cancel.
            chosen = FileDialogs::saveFileName(m_dialogParent, FileDialogs::hexFilters(), chosen);
            break;
        case MessageBoxes::ChangedFileChoice::Cancel:
            return {};
        }
    }
    return chosen;
}

void SettingsFlow::importNames() {
    // Names edited since the last save would be replaced.
    if (presetNamesEdited() && !maySettingsBeReplaced()) {
        return;
    }
    const QString path = FileDialogs::openFileName(
        m_dialogParent, {QStringLiteral("csv files (*.csv)"), QStringLiteral("txt files (*.txt)")});
    if (path.isEmpty()) {
        return;
    }
    const NameImportResult result = kq::importNames(path.toStdString());
    if (!result.status.ok()) {
        // Nothing was read: the names, the list and the number box stay as they were.
        MessageBoxes::information(m_dialogParent, QString::fromStdString(result.status.message()));
        return;
    }
    // Read before the edit changes the names, so showImported receives the text as the user left
    // it.
    const QString entryText = m_nameImport.nameEntryText ? m_nameImport.nameEntryText() : QString();
    m_context.editor.edit(QStringLiteral("Import names"),
                          [&result](EditorDocument& doc) { applyImportedNames(result, doc); });
    if (m_nameImport.showImported) {
        m_nameImport.showImported(static_cast<int>(result.names.size()), entryText);
    }
    if (const std::string notice = result.notice(); !notice.empty()) {
        MessageBoxes::information(m_dialogParent, QString::fromStdString(notice));
    }
}

void SettingsFlow::markReadFromKq() {
    m_context.editor.markClean(kReadFromKq);
    // settingsSource prints this time on the stage sheet.
    m_readTime = QDateTime::currentDateTime();
}

QString SettingsFlow::settingsSource() {
    const QString& origin = m_context.editor.origin();
    const QString source = origin == kReadFromKq ? QStringLiteral("settings read from the KQ, ") +
                                                       m_readTime.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                                 : origin;
    // An edited file reads, for instance, "live.hex, with changes not saved".
    return hasUnsavedChanges() ? source + QStringLiteral(", with changes not saved") : source;
}

void SettingsFlow::printSheet() {
    // The sheet shows what a save would write: the values typed into boxes that a save reads count.
    storeTypedValues();
    const StageSheet sheet =
        StageSheet::of(m_context.doc, settingsSource().toStdString(), QDateTime::currentDateTime());
    const StageSheetPainter painter(sheet, m_context.profile.profile);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("KQ stage sheet"));
    painter.prepare(printer);
    // The callback refers to the local painter, and the printer is local too, so open must be done
    // with both by the time it returns.
    PrintPreview::open(m_dialogParent, printer, [this, &painter](QPrinter* target) {
        if (!painter.paint(*target)) {
            MessageBoxes::information(m_dialogParent,
                                      QStringLiteral("The stage sheet could not be printed: the printer "
                                                     "did not accept it."));
        }
    });
}

} // namespace kq
