#pragma once

#include "image/SettingsLoader.h"
#include "link/FileStamp.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kq {

struct EditorContext;
struct RecoveryCopy;
struct NameImportResult;

// Where the settings come from and go to on the computer: the default template at start-up, settings files
// the user loads, drops or saves, templates, states from the unit's history, restored unsaved changes and
// imported preset names, the stage sheet on paper; and the question before unsaved changes are replaced.
// It talks to the user through message boxes, file dialogs and the print preview only, so it runs without
// the window's widgets.
class SettingsFlow : public QObject {
    Q_OBJECT

  public:
    // `dialogParent`: the parent of its message boxes and file dialogs (may be null).
    SettingsFlow(EditorContext& context, QWidget* dialogParent, QObject* parent = nullptr);

    // Shows the settings after a load: called with the decode's outcome, and whether the Buttons tab comes
    // to the front.
    using ShowDocument = std::function<void(const DecodeResult& decode, bool showButtonsTab)>;
    void setShowDocument(ShowDocument show) { m_show = std::move(show); }
    void showDocument(const DecodeResult& decode, bool showButtonsTab = true);
    // The Presets tab's side of a name import: the text of its name field before the import, and the
    // showing of the imported names (their count, that text).
    struct NameImportView {
        std::function<QString()> nameEntryText;
        std::function<void(int count, const QString& entryText)> showImported;
    };
    void setNameImportView(NameImportView view) { m_nameImport = std::move(view); }

    // Reads and decodes the default template. When it is missing or refused the user is told and the
    // editor shows the initial settings over an erased image, so a later save writes a complete image.
    void loadDefaultTemplate();

    // Replaces the image and decodes it as one undoable step; shows the decode's messages. False when
    // nothing changed (the reason has been shown).
    bool loadImage(HexImage image);
    // A template file: the same, from the file.
    bool loadTemplate(const QString& path);

    // Loads a settings file the user named (a drop or the command line) and remembers its name; asks
    // first whether to save unsaved changes.
    bool openSettingsFile(const QString& path);
    // "load from computer": asks whether to save unsaved changes, then for the file, and loads it.
    void loadFromComputer();
    // "save to computer": encodes the settings, asks for the name and saves. True when they were saved.
    bool saveToComputer();

    // Loads a state of the unit kept in its history, as one undoable step named `origin`; asks first
    // whether to save unsaved changes.
    bool loadHistoryEntry(const QString& path, const QString& origin);
    // Brings back unsaved changes kept from an editor that did not end cleanly: loaded as one undoable
    // step that leaves them unsaved, under their file's name, which the next save offers.
    bool restoreUnsavedChanges(const RecoveryCopy& copy);

    // The Presets tab's "import names": names for presets 1..100 from a text file, one per line.
    void importNames();

    // Stores the typed values the encoder reads (one edit), then encodes the document into the image.
    void storeTypedValues();
    void encodeDocument();

    // Whether what a save would write differs from what was last loaded, saved, read or sent, counting
    // values typed into boxes that a save reads.
    bool hasUnsavedChanges();
    // A sentence for each value typed and not taken over yet, which a save would not write: "The name typed
    // for footswitch 3 is not taken over yet."
    QStringList notTakenOver() const;
    // Before something replaces the settings: with unsaved changes or typed text not taken over, asks "Save
    // changes?", naming the typed text. True to go on (saved, or discarded); false when the user cancelled
    // or the save did not happen.
    bool maySettingsBeReplaced();

    // The settings were read from the unit now.
    void markReadFromKq();
    // Where the settings come from, as the stage sheet's header names it: the origin the window title
    // names (the file last loaded or saved, "untitled"), or "settings read from the KQ" with the time of the
    // read; and whether they have changed since.
    QString settingsSource();

    // "print sheet": the stage sheet of the settings as they stand (with the values a save reads) in the
    // print preview, from which it is printed or saved as PDF.
    void printSheet();

  private:
    // Shows what a load reported; on success shows the new settings. False when nothing changed.
    bool applyLoadOutcome(const LoadOutcome& outcome);
    // Runs a load; on success records it as one undo step (when `undoable`) and marks the settings clean.
    // `origin` names the new settings in the window title.
    bool replaceSettings(const QString& what, const std::function<LoadOutcome()>& load, const QString& origin,
                         bool undoable = true);
    bool loadFromComputerFile(const QString& path);
    // The name to save under, from the save dialog's choice: when that file was changed by another program
    // since the editor loaded or saved it, the user overwrites it, chooses another name, or cancels (empty).
    QString confirmSaveName(QString chosen);
    // Whether a preset name differs from what was last loaded, saved, read or sent.
    bool presetNamesEdited() const;

    EditorContext& m_context;
    QWidget* m_dialogParent;
    ShowDocument m_show;
    NameImportView m_nameImport;
    QDateTime m_readTime; // when the settings were last read from the KQ
    // The settings file last loaded or saved, to tell whether another program changed it since.
    FileStamp m_diskFile;
};

} // namespace kq
