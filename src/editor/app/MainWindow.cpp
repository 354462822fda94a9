#include "MainWindow.h"

#include "ControlBar.h"
#include "InfoPanel.h"
#include "ModelMenu.h"
#include "Notebook.h"
#include "TitleBar.h"
#include "easysetup/EasySetupTab.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/dialogs/DeviceProgressDialog.h"
#include "editor/dialogs/MessageBoxes.h"
#include "editor/dialogs/ProgrammerDialog.h"
#include "editor/editing/EditorContext.h"
#include "editor/expinput/ExpInputTab.h"
#include "editor/flows/DeviceFlow.h"
#include "editor/flows/SettingsFlow.h"
#include "editor/history/RecoveryKeeper.h"
#include "editor/history/UnitHistoryKeeper.h"
#include "editor/look/EditorStyle.h"
#include "editor/look/Styles.h"
#include "editor/look/WindowIconEngine.h"
#include "editor/presets/PresetPanel.h"
#include "editor/presets/PresetsTab.h"
#include "editor/widgets/AsciiLineEdit.h"
#include "image/SettingsCodec.h"
#include "link/DeviceLinkFactory.h"
#include "link/HostSystem.h"
#include "link/ProgrammerSettings.h"
#include "model/Identity.h"
#include "model/SettingFields.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kq {

MainWindow::MainWindow(const UiProfile& profile, const Pictures& pictures, QWidget* parent)
    : QWidget(parent), m_context(std::make_unique<EditorContext>()) {
    m_context->profile = profile;
    m_context->pictures = pictures;
    const UiProfile& p = m_context->profile;
    EditorStyle::install(p);

    setObjectName(QStringLiteral("main_window"));
    setWindowTitle(UiProfile::titel());
    setWindowIconFromFile();
    setFixedSize(p.windowSize);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Named before any widget is made, so that each one finds its screen (and so its resolution) at
        // once instead of looking for the screen under the window.
        setScreen(screen);
        move(placementOnScreen(screen->geometry(), screen->availableGeometry(), p.windowSize));
    }
    styles::setColors(this, p.kleur_front, p.kleur_back);
    // Entries, spin boxes, combo boxes and lists take the profile's ordinary font.
    setFont(p.FONT);

    // Only where the editor runs avrdude itself can it compare with the unit, and the user chooses the
    // programmer.
    const bool runsAvrdude = linkKindFor(p.profile, currentHostSystem()) == LinkKind::Direct;
    m_title = new TitleBar(p, m_context->pictures, this);
    m_notebook = new Notebook(*m_context, this);
    m_modelMenu = new ModelMenu(p, this);
    m_controls = new ControlBar(p, m_context->pictures, runsAvrdude, this);
    m_info = new InfoPanel(p, runsAvrdude, this);
    m_info->setFirmwareText(QString::fromStdString(versionPanelText(m_context->doc.FIRMWARE)));
    buttonsTab()->applyModelLayout(m_buttonPosition, false);
    presetsTab()->applyModelLayout(m_buttonPosition);
    m_modelMenu->place(true);
    setAcceptDrops(true);
    buildShortcuts();

    m_settings = new SettingsFlow(*m_context, this, this);
    m_device = new DeviceFlow(*m_context, *m_settings, this, this);
    m_recovery = new RecoveryKeeper(*m_context, this);
    m_unitHistory = new UnitHistoryKeeper(*m_context, *m_settings, this);
    connectParts();
    connectDeviceFlow();
    connect(&m_context->editor, &DocumentEditor::changed, this, &MainWindow::onDocumentChanged);
    connect(&m_context->editor, &DocumentEditor::modifiedChanged, this, &MainWindow::updateTitle);
    connect(&m_context->editor, &DocumentEditor::originChanged, this, &MainWindow::updateTitle);
    updateTitle();
}

MainWindow::~MainWindow() {
    // The tabs, panels and flows work on the context: they go while it is still there (closing the window
    // takes the focus from a box, which stores what was typed into it), and the views hear of no change
    // while they go.
    m_context->editor.blockSignals(true);
    const QObjectList parts = children();
    qDeleteAll(parts);
}

const UiProfile& MainWindow::profile() const {
    return m_context->profile;
}

void MainWindow::connectParts() {
    m_settings->setShowDocument([this](const DecodeResult& decode, bool showButtonsTab) {
        showDecodedDocument(decode, showButtonsTab);
    });
    m_settings->setNameImportView(
        {[this] { return presetsTab()->presetPanel()->nameEntry()->text(); },
         [this](int count, const QString& entryText) { presetsTab()->showImportedNames(count, entryText); }});

    connect(presetsTab(), &PresetsTab::importNamesRequested, m_settings, &SettingsFlow::importNames);
    easySetupTab()->setReplaceCheck([this] { return m_settings->maySettingsBeReplaced(); });
    connect(easySetupTab(), &EasySetupTab::templateChosen, this, [this](const QString& code) {
        // A missing or refused template changes nothing; the user's settings and edits stay.
        m_settings->loadTemplate(m_context->profile.path_templates + code + QStringLiteral(".hex"));
        m_notebook->setCurrentIndex(TabButtons);
    });
    connect(m_notebook, &QTabWidget::currentChanged, this, &MainWindow::on_tab_changed);
    connect(m_modelMenu, &ModelMenu::modelChosen, this, &MainWindow::change_model);

    connect(m_controls, &ControlBar::logoPressed, this, &MainWindow::press_logo);
    connect(m_controls, &ControlBar::loadFromComputer, m_settings, &SettingsFlow::loadFromComputer);
    connect(m_controls, &ControlBar::saveToComputer, m_settings, &SettingsFlow::saveToComputer);
    connect(m_controls, &ControlBar::compareWithKq, m_device, &DeviceFlow::compareWithKq);
    connect(m_controls, &ControlBar::loadFromKq, m_device, &DeviceFlow::readFromKq);
    connect(m_controls, &ControlBar::sendToKq, m_device, &DeviceFlow::sendToKq);
    connect(m_controls, &ControlBar::printSheet, this, &MainWindow::press_print_sheet);
    connect(m_controls, &ControlBar::updateFirmware, m_device, &DeviceFlow::updateFirmware);

    connect(m_info, &InfoPanel::programmerPressed, this, &MainWindow::press_programmer);
    connect(m_info, &InfoPanel::historyPressed, this, &MainWindow::press_history);
    connect(m_info, &InfoPanel::testConnectionPressed, m_device, &DeviceFlow::testConnection);
}

void MainWindow::connectDeviceFlow() {
    connect(m_device, &DeviceFlow::linkMade, this, [this](DeviceLink* link) {
        DeviceProgressDialog* dialog = progressDialog();
        connect(link, &DeviceLink::progress, dialog, &DeviceProgressDialog::setProgress);
        connect(link, &DeviceLink::outputReceived, dialog, &DeviceProgressDialog::appendOutput);
        connect(dialog, &DeviceProgressDialog::cancelRequested, link, &DeviceLink::cancel);
    });
    connect(m_device, &DeviceFlow::progressBegun, this,
            [this](const QString& title, bool canCancel) { progressDialog()->begin(title, canCancel); });
    connect(m_device, &DeviceFlow::progressEnded, this, [this] { progressDialog()->hide(); });
    connect(m_device, &DeviceFlow::operationFinished, m_unitHistory, &UnitHistoryKeeper::keep);
    connect(m_device, &DeviceFlow::firmwareVersionRead, m_info, &InfoPanel::setFirmwareText);
}

void MainWindow::buildShortcuts() {
    QUndoStack& stack = m_context->editor.undoStack();
    m_undo = stack.createUndoAction(this, QStringLiteral("Undo"));
    m_undo->setObjectName(QStringLiteral("action_undo"));
    m_undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    m_redo = stack.createRedoAction(this, QStringLiteral("Redo"));
    m_redo->setObjectName(QStringLiteral("action_redo"));
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(m_undo);
    addAction(m_redo);
    qApp->installEventFilter(this);
    const auto shortcut = [this](const char* name, const QKeySequence& keys, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    shortcut("action_load", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { m_settings->loadFromComputer(); });
    shortcut("action_save", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { m_settings->saveToComputer(); });
    shortcut("action_close", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    shortcut("action_info", QKeySequence(Qt::Key_F1), [this] { press_logo(); });
    shortcut("action_print_sheet", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { press_print_sheet(); });
    shortcut("action_history", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { press_history(); });
}

void MainWindow::updateTitle() {
    // As desktop editors name their document: the file, a "*" while the settings differ from it, then the
    // program. Message boxes keep the program's title alone.
    setWindowTitle(m_context->editor.origin() +
                   (m_context->editor.isModified() ? QStringLiteral("*") : QString()) +
                   QStringLiteral(" \u2014 ") + UiProfile::titel());
}

QPoint MainWindow::placement(const QSize& screen, const QSize& window) {
    const double usableHeight = screen.height() - 80;
    const double x = screen.width() / 2.0 - window.width() / 2.0;
    const double y = usableHeight / 2.0 - window.height() / 2.0;
    return QPoint(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
}

QPoint MainWindow::placementOnScreen(const QRect& screen, const QRect& available, const QSize& window) {
    const QPoint place = screen.topLeft() + placement(screen.size(), window);
    return QPoint(std::max(place.x(), available.left()), std::max(place.y(), available.top()));
}

void MainWindow::setWindowIconFromFile() {
    const QString path =
        m_context->profile.path_bin +
        (m_context->profile.windows ? QStringLiteral("logo.ico") : QStringLiteral("logo.gif"));
    // Only the first image is read now, to tell that the icon can be set; the others, among them the
    // large ones, when the window system first asks for the icon.
    QImageReader reader(path);
    if (reader.read().isNull()) {
        MessageBoxes::error(this,
                            QStringLiteral("GUI\n\n") + reader.errorString() + QStringLiteral(": ") + path);
        return;
    }
    setWindowIcon(QIcon(new WindowIconEngine(path)));
}

ButtonsTab* MainWindow::buttonsTab() const {
    return m_notebook->buttonsTab();
}
PresetsTab* MainWindow::presetsTab() const {
    return m_notebook->presetsTab();
}
ExpInputTab* MainWindow::expInputTab() const {
    return m_notebook->expInputTab();
}
SysexTab* MainWindow::sysexTab() const {
    return m_notebook->sysexTab();
}
GlobalTab* MainWindow::globalTab() const {
    return m_notebook->globalTab();
}
EasySetupTab* MainWindow::easySetupTab() const {
    return m_notebook->easySetupTab();
}
QTabWidget* MainWindow::notebook() const {
    return m_notebook;
}

bool MainWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Once this paint is done the window is on the screen.
        QTimer::singleShot(0, this, &MainWindow::firstPainted);
    }
    return handled;
}

void MainWindow::on_tab_changed(int index) {
    m_modelMenu->place(index != TabEasySetup);
    if (index == TabEasySetup) {
        easySetupTab()->press_easysetup_return(0);
    }
}

void MainWindow::press_logo() {
    m_info->openPanel();
}

void MainWindow::close_info() {
    m_info->closePanel();
}

void MainWindow::change_model(int mdl) {
    const EditorDocument& doc = m_context->doc;
    const bool unchanged = doc.model == mdl && doc.model_byte_kept.empty();
    m_context->editor.edit(QStringLiteral("Choose model"), [mdl](EditorDocument& d) {
        d.model = mdl;
        d.model_byte_kept.clear();
    });
    if (unchanged) {
        applyModelLayout(mdl); // no edit announced it
    }
}

void MainWindow::applyModelLayout(int mdl) {
    // An unknown code keeps the current positions and marks no button.
    const std::optional<GridPositions> positions = gridPositions(mdl, m_context->profile.profile);
    if (positions) {
        m_buttonPosition = *positions;
    }
    m_modelMenu->showModel(positions ? mdl : -1);
    buttonsTab()->applyModelLayout(m_buttonPosition, mdl == 22);
    presetsTab()->applyModelLayout(m_buttonPosition);
}

void MainWindow::onDocumentChanged(const DocumentChange& change) {
    if (change.whole) {
        // The undo or redo of a load, a read or a template: shown as after a decode, on the tab the user is
        // at.
        DecodeResult shown;
        shown.modelApplied = m_context->doc.model_byte_kept.empty();
        shown.platform_marker = platformMarker(m_context->image);
        showDecodedDocument(shown, false);
        return;
    }
    m_context->bindings.refresh();
    buttonsTab()->refresh(change);
    presetsTab()->refresh(change);
    expInputTab()->refresh(change);
    static const int modelSetting = *findSetting("model");
    if ((change.parts.hasSetting(modelSetting) || change.parts.modelByte) &&
        m_context->doc.model_byte_kept.empty()) {
        applyModelLayout(m_context->doc.model);
    }
}

void MainWindow::showDecodedDocument(const DecodeResult& decode, bool showButtonsTab) {
    m_notebook->showDocument();
    if (decode.modelApplied) {
        applyModelLayout(m_context->doc.model);
    }
    m_info->markWebButton(decode.webButtonMarked());
    if (showButtonsTab) {
        m_notebook->setCurrentIndex(TabButtons);
    }
    m_modelMenu->place(true);
}

void MainWindow::offerRecovery() {
    m_recovery->offerRestore(
        [this](const RecoveryCopy& copy) { return m_settings->restoreUnsavedChanges(copy); });
}

void MainWindow::press_history() {
    m_unitHistory->showWindow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return QWidget::eventFilter(watched, event);
    }
    const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
    const bool undo = m_undo->shortcuts().contains(keys);
    const bool redo = m_redo->shortcuts().contains(keys);
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr && qobject_cast<QAbstractSpinBox*>(watched) != nullptr) {
        field = watched->findChild<QLineEdit*>();
    }
    if (field == nullptr || !isAncestorOf(field) || !(undo || redo)) {
        return QWidget::eventFilter(watched, event);
    }
    // The field keeps the keys while it has typing of its own to take back; otherwise they undo or redo
    // the last edit of the settings.
    const bool fieldCan = undo ? field->isUndoAvailable() : field->isRedoAvailable();
    return !fieldCan;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_settings->maySettingsBeReplaced()) {
        m_recovery->closing();
        event->accept();
    } else {
        event->ignore();
    }
}

bool MainWindow::focusNextPrevChild(bool next) {
    // A widget is in sight when its middle lies inside the window and inside every parent, and no other
    // widget covers it there.
    const auto inSight = [this](QWidget* w) {
        const QPoint middle = w->mapTo(this, w->rect().center());
        if (!rect().contains(middle)) {
            return false;
        }
        for (QWidget* p = w->parentWidget(); p != nullptr && p != this; p = p->parentWidget()) {
            if (!p->rect().contains(p->mapFrom(this, middle))) {
                return false;
            }
        }
        QWidget* top = childAt(middle);
        return top != nullptr && (top == w || w->isAncestorOf(top) || top->isAncestorOf(w));
    };
    // Each step moves along the focus chain; a bound keeps a chain of hidden widgets from looping.
    for (int step = 0; step < 2000; ++step) {
        if (!QWidget::focusNextPrevChild(next)) {
            return false;
        }
        QWidget* w = QApplication::focusWidget();
        if (w == nullptr || inSight(w)) {
            return true;
        }
    }
    return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    m_settings->openSettingsFile(urls.front().toLocalFile());
}

DeviceProgressDialog* MainWindow::progressDialog() {
    if (m_progress == nullptr) {
        m_progress = new DeviceProgressDialog(m_context->profile, this);
    }
    return m_progress;
}

void MainWindow::press_programmer() {
    if (m_programmerDialog == nullptr) {
        m_programmerDialog = new ProgrammerDialog(m_context->profile, m_device->linkSettings(), this);
        connect(m_programmerDialog, &QDialog::accepted, this,
                [this] { m_device->applyProgrammerChoice(m_programmerDialog->choice()); });
    } else {
        m_programmerDialog->setChoice(ProgrammerSettings::of(m_device->linkSettings()));
    }
    m_programmerDialog->open();
}

void MainWindow::press_print_sheet() {
    m_settings->printSheet();
}

} // namespace kq

// Compiled here rather than in the library's shared moc file, which then need not see the document.
#include "moc_MainWindow.cpp"
