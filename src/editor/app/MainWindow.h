#pragma once

#include "editor/editing/EditorContext.h"
#include "image/SettingsLoader.h"
#include "link/DeviceLink.h"
#include "link/FileStamp.h"
#include "model/GridLayouts.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QFrame;

namespace kq {

class ButtonsTab;
class PresetsTab;
class ExpInputTab;
class SysexTab;
class GlobalTab;
class EasySetupTab;
class DeviceProgressDialog;
class ProgrammerDialog;
class RecoveryKeeper;
class UnitHistoryKeeper;
struct RecoveryCopy;

// The maker's web site: the web button's caption and the base of both links.
inline constexpr const char* kMakerSiteCaption = "www.plimo.nl";
inline constexpr const char* kMakerSiteUrl = "https://www.plimo.nl";

// The one fixed-size window: title, link button, the six-tab notebook, the model menu, the control bar and
// the info panel. It owns the document and the image and drives the tabs after every decode.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    enum Tab { TabButtons = 0, TabPresets, TabExpInput, TabSysex, TabGlobal, TabEasySetup };

    // Builds the whole window with every tab; the first decode then fills it.
    MainWindow(const UiProfile& profile, const Pictures& pictures, QWidget* parent = nullptr);
    ~MainWindow() override;

    EditorContext& context() { return m_context; }
    const UiProfile& profile() const { return m_context.profile; }

    // Reads and decodes the default template. When it is missing or refused the user is told and the
    // editor shows the initial settings over an erased image, so a later save writes a complete image.
    void loadDefaultTemplate();

    // Replaces the image and decodes it as one undoable step; shows the decode's messages. False when
    // nothing changed (the reason has been shown).
    bool loadImageFile(const QString& path);
    bool loadImage(HexImage image);

    // Loads a settings file the user named (a drop or the command line) and remembers its name; asks
    // first whether to save unsaved changes.
    bool openSettingsFile(const QString& path);

    // Stores the typed values the encoder reads, then encodes the document into the image.
    void encodeDocument();

    // Loads a state of the unit kept in its history, as one undoable step named `origin`; asks first
    // whether to save unsaved changes.
    bool loadHistoryEntry(const QString& path, const QString& origin);
    // Brings back unsaved changes kept from an editor that did not end cleanly: loaded as one undoable
    // step that leaves them unsaved, under their file's name, which the next save offers.
    bool restoreUnsavedChanges(const RecoveryCopy& copy);
    // At start-up: asks whether to restore the unsaved changes of an editor that did not end cleanly.
    void offerRecovery();
    RecoveryKeeper& recovery() const { return *m_recovery; }
    UnitHistoryKeeper& unitHistory() const { return *m_unitHistory; }
    // The info panel's "History" button (also Ctrl+H): opens the History window.
    void press_history();

    // The user's choice of a model: stored as an edit; the grid and the Presets tab follow it.
    void change_model(int mdl);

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

    void press_logo();
    void close_info();
    void youtube(const QString& url);

    // Control-bar and info-panel handlers.
    void press_load_from_computer();
    // True when the settings were saved.
    bool press_save_to_computer();
    void press_load_from_kq();
    void press_save_to_kq();
    void press_update_firmware();
    void test_connection();
    // "compare with KQ": lists the settings that differ between the editor and the unit.
    void press_compare_with_kq();
    // "print sheet" and Ctrl+P: the stage sheet of the settings as they stand (with the values a save reads)
    // in the print preview, from which it is printed or saved as PDF.
    void press_print_sheet();
    // Where the settings come from, as the stage sheet's header names it: the origin the window title
    // names (the file last loaded or saved, "untitled"), or "settings read from the KQ" with the time of the
    // read; and whether they have changed since.
    QString settingsSource();
    // The info panel's "Programmer" button: opens the programmer dialog (without waiting for it).
    void press_programmer();
    ProgrammerDialog* programmerDialog() const { return m_programmerDialog; }
    // The Presets tab's "import names": names for presets 1..100 from a text file, one per line.
    void importnames();

    // The device link, made on first use from the running program's settings (or those set for tests).
    DeviceLink& deviceLink();
    void setLinkSettings(const LinkSettings& settings);
    // The settings the device link is made with: those set, or the running program's with the
    // programmer the user chose (stored between runs).
    LinkSettings linkSettings() const;
    // The dialog that shows a transfer's progress, made when first needed.
    DeviceProgressDialog* progressDialog();

    // Window placement on a screen of the given size.
    static QPoint placement(const QSize& screen, const QSize& window);
    // The same on a screen at its place among the screens, moved right or down where it would start left
    // of or above the screen's available area (a small screen, a panel at the top).
    static QPoint placementOnScreen(const QRect& screen, const QRect& available, const QSize& window);

    ButtonsTab* buttonsTab() const { return m_buttonsTab; }
    PresetsTab* presetsTab() const { return m_presetsTab; }
    ExpInputTab* expInputTab() const { return m_expInputTab; }
    SysexTab* sysexTab() const { return m_sysexTab; }
    GlobalTab* globalTab() const { return m_globalTab; }
    EasySetupTab* easySetupTab() const { return m_easySetupTab; }
    QTabWidget* notebook() const { return m_notebook; }
    // The cell positions of the current layout.
    const GridPositions& button_position() const { return m_buttonPosition; }

    // Shows every tab from the document in the order the decode requires, then the model and the mark; a
    // decode then shows the Buttons tab, an undo stays where the user is.
    void showDecodedDocument(const DecodeResult& decode, bool showButtonsTab = true);

  signals:
    // The window's first paint is done.
    void firstPainted();

  protected:
    bool event(QEvent* event) override;
    // Ctrl+Z and its redo keys reach the window's undo while a text field has nothing of its own to undo.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab skip widgets that stand out of sight or under a cover.
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
    void buildShortcuts();
    void onDocumentChanged(const DocumentChange& change);
    void updateTitle();
    // The grid and the Presets tab for a model code, and its menu button marked.
    void applyModelLayout(int mdl);
    // Whether a preset name differs from what was last loaded, saved, read or sent.
    bool presetNamesEdited() const;
    void buildTitle();
    void buildNotebook();
    void buildModelMenu();
    void buildControlBar();
    void buildInfoPanel();
    void setWindowIconFromFile();
    void on_tab_changed(int index);
    void placeModelMenu();
    QRect modelMenuPlace() const;
    void markWebButton(bool marked);
    // A model menu button as the current model's (yellow) or as any other.
    void showModelButton(QPushButton* button, bool selected);
    void showMessages(const DecodeResult& decode);
    void storeTypedValues();
    void startDeviceOperation(DeviceOperation operation, const QString& title,
                              const std::function<bool(DeviceLink&)>& start);
    void onDeviceFinished(const LinkResult& result);
    void applyProgrammerChoice();

    EditorContext m_context;
    GridPositions m_buttonPosition = initialGridPositions();
    QTabWidget* m_notebook = nullptr;
    ButtonsTab* m_buttonsTab = nullptr;
    PresetsTab* m_presetsTab = nullptr;
    ExpInputTab* m_expInputTab = nullptr;
    SysexTab* m_sysexTab = nullptr;
    GlobalTab* m_globalTab = nullptr;
    EasySetupTab* m_easySetupTab = nullptr;
    bool m_painted = false;
    QFrame* m_frameMenu = nullptr;
    std::array<QPushButton*, 7> m_modelButtons{};
    QFrame* m_frameControls = nullptr;
    QFrame* m_frameInfo = nullptr;
    QLabel* m_labelFirmware = nullptr;
    QPushButton* m_webButton = nullptr;
    DeviceProgressDialog* m_progress = nullptr;
    ProgrammerDialog* m_programmerDialog = nullptr;
    std::optional<LinkSettings> m_linkSettings;
    std::unique_ptr<DeviceLink> m_link;
    // The settings before a read from the unit, for its undo; the undo index when a send began.
    std::optional<DocumentEditor::State> m_beforeRead;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    int m_indexAtSend = -1;
    QDateTime m_readTime; // when the settings were last read from the KQ
    // The settings file last loaded or saved, to tell whether another program changed it since.
    FileStamp m_diskFile;
    RecoveryKeeper* m_recovery = nullptr;
    UnitHistoryKeeper* m_unitHistory = nullptr;
};

} // namespace kq
