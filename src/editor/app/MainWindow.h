#pragma once

#include "model/GridLayouts.h"

#include <QWidget>

#include <memory>

class QAction;
class QTabWidget;

namespace kq {

class ButtonsTab;
class PresetsTab;
class ExpInputTab;
class SysexTab;
class GlobalTab;
class EasySetupTab;
class ControlBar;
class DeviceFlow;
class DeviceProgressDialog;
class InfoPanel;
class ModelMenu;
class Notebook;
class ProgrammerDialog;
class RecoveryKeeper;
class SettingsFlow;
class TitleBar;
class UnitHistoryKeeper;
class Pictures;
struct EditorContext;
struct UiProfile;
struct DecodeResult;
struct DocumentChange;

// The one fixed-size window. It assembles the title, the six-tab notebook, the model menu, the control bar
// and the info panel around the editor's context, and hands the users' requests to the settings flow
// (files on the computer) and the device flow (the unit).
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    enum Tab { TabButtons = 0, TabPresets, TabExpInput, TabSysex, TabGlobal, TabEasySetup };

    // Builds the whole window with every tab; the first decode then fills it.
    MainWindow(const UiProfile& profile, const Pictures& pictures, QWidget* parent = nullptr);
    ~MainWindow() override;

    EditorContext& context() { return *m_context; }
    const UiProfile& profile() const;
    SettingsFlow& settings() const { return *m_settings; }
    DeviceFlow& device() const { return *m_device; }

    RecoveryKeeper& recovery() const { return *m_recovery; }
    UnitHistoryKeeper& unitHistory() const { return *m_unitHistory; }
    // At start-up: asks whether to restore the unsaved changes of an editor that did not end cleanly.
    void offerRecovery();

    // The user's choice of a model: stored as an edit; the grid and the Presets tab follow it.
    void change_model(int mdl);

    // The logo (also F1) opens the info panel; its "Close this window" closes it.
    void press_logo();
    void close_info();
    // The info panel's "History" button (also Ctrl+H): opens the History window.
    void press_history();
    // The info panel's "Programmer" button: opens the programmer dialog (without waiting for it).
    void press_programmer();
    ProgrammerDialog* programmerDialog() const { return m_programmerDialog; }
    // "print sheet" and Ctrl+P: the stage sheet of the settings as they stand (with the values a save reads)
    // in the print preview, from which it is printed or saved as PDF.
    void press_print_sheet();
    // The dialog that shows a transfer's progress, made when first needed.
    DeviceProgressDialog* progressDialog();

    // Window placement on a screen of the given size.
    static QPoint placement(const QSize& screen, const QSize& window);
    // The same on a screen at its place among the screens, moved right or down where it would start left
    // of or above the screen's available area (a small screen, a panel at the top).
    static QPoint placementOnScreen(const QRect& screen, const QRect& available, const QSize& window);

    ButtonsTab* buttonsTab() const;
    PresetsTab* presetsTab() const;
    ExpInputTab* expInputTab() const;
    SysexTab* sysexTab() const;
    GlobalTab* globalTab() const;
    EasySetupTab* easySetupTab() const;
    QTabWidget* notebook() const;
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
    void connectParts();
    void connectDeviceFlow();
    void buildShortcuts();
    void onDocumentChanged(const DocumentChange& change);
    void updateTitle();
    // The grid and the Presets tab for a model code, and its menu button marked.
    void applyModelLayout(int mdl);
    void setWindowIconFromFile();
    void on_tab_changed(int index);

    std::unique_ptr<EditorContext> m_context;
    GridPositions m_buttonPosition = initialGridPositions();
    SettingsFlow* m_settings = nullptr;
    DeviceFlow* m_device = nullptr;
    TitleBar* m_title = nullptr;
    Notebook* m_notebook = nullptr;
    ModelMenu* m_modelMenu = nullptr;
    ControlBar* m_controls = nullptr;
    InfoPanel* m_info = nullptr;
    bool m_painted = false;
    DeviceProgressDialog* m_progress = nullptr;
    ProgrammerDialog* m_programmerDialog = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    RecoveryKeeper* m_recovery = nullptr;
    UnitHistoryKeeper* m_unitHistory = nullptr;
};

} // namespace kq
