#include "MainWindow.h"

#include "RecoveryKeeper.h"
#include "UnitHistoryKeeper.h"
#include "easysetup/EasySetupTab.h"
#include "editor/buttons/ButtonGrid.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/dialogs/DesktopLauncher.h"
#include "editor/dialogs/DeviceProgressDialog.h"
#include "editor/dialogs/FileDialogs.h"
#include "editor/dialogs/MessageBoxes.h"
#include "editor/dialogs/ProgrammerDialog.h"
#include "editor/editing/BindingList.h"
#include "editor/expinput/ExpInputTab.h"
#include "editor/global/GlobalTab.h"
#include "editor/look/EditorStyle.h"
#include "editor/look/NotebookStyle.h"
#include "editor/look/Styles.h"
#include "editor/look/WindowIconEngine.h"
#include "editor/presets/PresetPanel.h"
#include "editor/presets/PresetsTab.h"
#include "editor/sheet/PrintPreview.h"
#include "editor/sheet/StageSheetPainter.h"
#include "editor/sysex/SysexTab.h"
#include "editor/widgets/AsciiLineEdit.h"
#include "editor/widgets/PictureView.h"
#include "image/HexFile.h"
#include "image/SettingsCodec.h"
#include "image/StageSheet.h"
#include "link/ComputerFiles.h"
#include "link/DeviceLinkFactory.h"
#include "link/NameImport.h"
#include "link/ProgrammerSettings.h"
#include "model/CommandTypes.h"
#include "model/Identity.h"
#include "model/Models.h"
#include "model/SettingFields.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

constexpr int kInfoHiddenX = -1250;
constexpr int kInfoY = 220;

// What the window title names as the settings' origin when they come from no file of the user's.
const QString kUntitled = QStringLiteral("untitled");
const QString kReadFromKq = QStringLiteral("read from the KQ");

} // namespace

MainWindow::MainWindow(const UiProfile& profile, const Pictures& pictures, QWidget* parent)
    : QWidget(parent) {
    m_context.profile = profile;
    m_context.pictures = pictures;
    const UiProfile& p = m_context.profile;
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

    buildTitle();
    buildNotebook();
    buildModelMenu();
    buildControlBar();
    buildInfoPanel();
    m_buttonsTab->applyModelLayout(m_buttonPosition, false);
    m_presetsTab->applyModelLayout(m_buttonPosition);
    placeModelMenu();
    setAcceptDrops(true);
    buildShortcuts();
    connect(&m_context.editor, &DocumentEditor::changed, this, &MainWindow::onDocumentChanged);
    connect(&m_context.editor, &DocumentEditor::modifiedChanged, this, &MainWindow::updateTitle);
    connect(&m_context.editor, &DocumentEditor::originChanged, this, &MainWindow::updateTitle);
    // What a save would write now: the document with the values typed into the boxes a save reads, encoded
    // over the image. The settings count as changed while it differs from what was last loaded or saved.
    m_context.editor.setSaveImage([this] {
        EditorDocument doc = m_context.doc;
        m_context.bindings.storeTyped(AtSave, doc);
        HexImage image = m_context.image;
        updatedata(doc, image, m_context.profile.profile);
        return image;
    });
    m_context.editor.markClean(kUntitled);
    m_recovery = new RecoveryKeeper(m_context, this);
    m_unitHistory = new UnitHistoryKeeper(this);
}

void MainWindow::buildShortcuts() {
    QUndoStack& stack = m_context.editor.undoStack();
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
    shortcut("action_load", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { press_load_from_computer(); });
    shortcut("action_save", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { press_save_to_computer(); });
    shortcut("action_close", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    shortcut("action_info", QKeySequence(Qt::Key_F1), [this] { press_logo(); });
    shortcut("action_print_sheet", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { press_print_sheet(); });
    shortcut("action_history", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { press_history(); });
}

void MainWindow::updateTitle() {
    // As desktop editors name their document: the file, a "*" while the settings differ from it, then the
    // program. Message boxes keep the program's title alone.
    setWindowTitle(m_context.editor.origin() +
                   (m_context.editor.isModified() ? QStringLiteral("*") : QString()) +
                   QStringLiteral(" \u2014 ") + UiProfile::titel());
}

MainWindow::~MainWindow() = default;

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
        m_context.profile.path_bin +
        (m_context.profile.windows ? QStringLiteral("logo.ico") : QStringLiteral("logo.gif"));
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

void MainWindow::buildTitle() {
    const UiProfile& p = m_context.profile;
    auto* title = new PictureView(m_context.pictures, QStringLiteral("titel.png"), this);
    title->setObjectName(QStringLiteral("label_titel"));
    title->setGeometry((p.windowSize.width() - 501) / 2, 3, 501, 55);
    styles::setColors(title, p.kleur_front, p.kleur_back);

    auto* link = new QPushButton(this);
    link->setObjectName(QStringLiteral("button_midi_cc"));
    const QSize linkSize = m_context.pictures.size(QStringLiteral("midi-cc.png"));
    link->setIcon(m_context.pictures.icon(QStringLiteral("midi-cc.png")));
    link->setIconSize(linkSize);
    link->setFlat(true);
    styles::setButtonLook(link, styles::ButtonLook::flat(p.kleur_front, p.kleur_back));
    link->setGeometry(QRect(QPoint(p.windows ? 1175 : 1240, p.windows ? 8 : 15), linkSize));
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QPushButton::clicked, this,
            [this] { youtube(QString::fromLatin1(kMakerSiteUrl) + QStringLiteral("/midi-cc")); });
}

void MainWindow::buildNotebook() {
    const UiProfile& p = m_context.profile;
    m_notebook = new QTabWidget(this);
    m_notebook->setObjectName(QStringLiteral("notebook_tabs"));
    m_notebook->setGeometry(p.windows ? QRect(10, 63, 1210, 540) : QRect(15, 77, 1270, 550));
    NotebookStyle::apply(m_notebook, p);
    m_notebook->setDocumentMode(false);
    m_notebook->setUsesScrollButtons(false);

    const std::array<const char*, 6> captions{" Buttons  ", " Presets  ", " Exp. Input  ",
                                              " SysEx  ",   " Global  ",  " Easy Setup  "};
    const std::array<const char*, 6> names{"tab_buttons", "tab_presets", "tab_exp_input",
                                           "tab_sysex",   "tab_global",  "tab_easy_setup"};
    // Each tab is built inside the notebook, so its widgets take the window's font and colours as they
    // are made instead of having them passed down a finished tree.
    const auto build = [&]<typename TabWidget>(TabWidget*& tab, Tab index) {
        const auto i = static_cast<std::size_t>(index);
        tab = new TabWidget(m_context, m_notebook);
        tab->setObjectName(QString::fromLatin1(names[i]));
        styles::setColors(tab, p.kleur_front, p.kleur_back);
        m_notebook->addTab(tab, QString::fromLatin1(captions[i]));
    };
    build(m_buttonsTab, TabButtons);
    build(m_presetsTab, TabPresets);
    build(m_expInputTab, TabExpInput);
    build(m_sysexTab, TabSysex);
    build(m_globalTab, TabGlobal);
    build(m_easySetupTab, TabEasySetup);

    connect(m_presetsTab, &PresetsTab::importNamesRequested, this, &MainWindow::importnames);
    m_easySetupTab->setReplaceCheck([this] { return maySettingsBeReplaced(); });
    connect(m_easySetupTab, &EasySetupTab::templateChosen, this, [this](const QString& code) {
        // A missing or refused template changes nothing; the user's settings and edits stay.
        loadImageFile(m_context.profile.path_templates + code + QStringLiteral(".hex"));
        m_notebook->setCurrentIndex(TabButtons);
    });
    connect(m_notebook, &QTabWidget::currentChanged, this, &MainWindow::on_tab_changed);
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

QRect MainWindow::modelMenuPlace() const {
    const UiProfile& p = m_context.profile;
    if (!p.v4) {
        return p.windows ? QRect(745, 58, 480, 26) : QRect(810, 70, 480, 26);
    }
    return p.windows ? QRect(660, 58, 560, 26) : QRect(725, 70, 570, 26);
}

void MainWindow::buildModelMenu() {
    const UiProfile& p = m_context.profile;
    m_frameMenu = new QFrame(this);
    m_frameMenu->setObjectName(QStringLiteral("frame_menu"));
    styles::setColors(m_frameMenu, p.kleur_front, p.kleur_back);
    m_frameMenu->setFrameShape(QFrame::NoFrame);
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        auto* button = new QPushButton(
            QString::fromLatin1(kModels[i].caption.data(), qsizetype(kModels[i].caption.size())),
            m_frameMenu);
        button->setObjectName(QStringLiteral("button_model_%1").arg(kModels[i].code));
        button->setGeometry(static_cast<int>(i) * 80, 0, 75, 25);
        showModelButton(button, false);
        const int code = kModels[i].code;
        connect(button, &QPushButton::clicked, this, [this, code] { change_model(code); });
        m_modelButtons[i] = button;
    }
    m_frameMenu->raise();
}

void MainWindow::placeModelMenu() {
    m_frameMenu->setGeometry(modelMenuPlace());
}

void MainWindow::on_tab_changed(int index) {
    if (index == TabEasySetup) {
        m_frameMenu->setGeometry(-1745, 55, 480, 26);
        m_easySetupTab->press_easysetup_return(0);
    } else {
        placeModelMenu();
    }
}

void MainWindow::buildControlBar() {
    const UiProfile& p = m_context.profile;
    m_frameControls = new QFrame(this);
    m_frameControls->setObjectName(QStringLiteral("frame_controls"));
    m_frameControls->setGeometry(p.windows ? QRect(10, 608, 1210, 85) : QRect(16, 635, 1270, 85));
    styles::setRidge(m_frameControls, p.kleur_back, 2);
    QWidget* controls = styles::insideBorder(m_frameControls);

    auto* logo = new QPushButton(controls);
    logo->setObjectName(QStringLiteral("button_logo"));
    const QSize logoSize = m_context.pictures.size(QStringLiteral("logo.png"));
    logo->setIcon(m_context.pictures.icon(QStringLiteral("logo.png")));
    logo->setIconSize(logoSize);
    logo->setFlat(true);
    styles::setButtonLook(logo, styles::ButtonLook::flat(p.kleur_front, p.kleur_back));
    logo->setGeometry(QRect(QPoint(1, 2), logoSize));
    connect(logo, &QPushButton::clicked, this, &MainWindow::press_logo);

    struct ControlButton {
        int x;
        const char* caption;
        const char* name;
        std::function<void(MainWindow*)> handler;
    };
    const ControlButton buttons[] = {
        {170, "load from\n computer", "button_load_from_computer", &MainWindow::press_load_from_computer},
        {300, "save to\n computer", "button_save_to_computer",
         [](MainWindow* w) { w->press_save_to_computer(); }},
        {435, "compare\n with KQ", "button_compare_with_kq", &MainWindow::press_compare_with_kq},
        {570, "load from\n KQ", "button_load_from_kq", &MainWindow::press_load_from_kq},
        {700, "send to\n KQ", "button_save_to_kq", &MainWindow::press_save_to_kq},
        {830, "print\n sheet", "button_print_sheet", &MainWindow::press_print_sheet},
        {p.windows ? 1050 : 1130, "update\n firmware", "button_update_firmware",
         &MainWindow::press_update_firmware},
    };
    for (const ControlButton& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), controls);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(b.x, 15, 110, 50);
        button->setFont(p.FONT_KNOP_MENU);
        // On macOS the buttons are light with dark text; black on black would hide the caption.
        const QColor background = p.windows ? p.kleur_back : p.kleur_btn_back;
        styles::setButtonLook(button, styles::ButtonLook::flat(p.kleur_btn_front, background)
                                          .ridge(3)
                                          .whenHovered(p.kleur_btn_back)
                                          .whenPressed(p.kleur_geel));
        connect(button, &QPushButton::clicked, this, [this, handler = b.handler] { handler(this); });
    }
    // Only the link that runs avrdude itself can compare; elsewhere the button is hidden.
    if (linkKindFor(p.profile, currentHostSystem()) != LinkKind::Direct) {
        m_frameControls->findChild<QPushButton*>(QStringLiteral("button_compare_with_kq"))->move(-1250, 15);
    }
}

void MainWindow::buildInfoPanel() {
    const UiProfile& p = m_context.profile;
    m_frameInfo = new QFrame(this);
    m_frameInfo->setObjectName(QStringLiteral("frame_info"));
    m_frameInfo->setGeometry(kInfoHiddenX, kInfoY, 400, 280);
    styles::setRidge(m_frameInfo, p.kleur_grijs, 2);
    QWidget* info = styles::insideBorder(m_frameInfo);

    m_labelFirmware = new QLabel(info);
    m_labelFirmware->setObjectName(QStringLiteral("label_firmware"));
    m_labelFirmware->setGeometry(0, 10, 395, 120);
    m_labelFirmware->setFont(p.FONT);
    m_labelFirmware->setAlignment(Qt::AlignCenter);
    styles::setColors(m_labelFirmware, p.kleur_front, p.kleur_grijs);
    m_labelFirmware->setText(QString::fromStdString(versionPanelText(m_context.doc.FIRMWARE)));

    m_webButton = new QPushButton(QString::fromLatin1(kMakerSiteCaption), info);
    m_webButton->setObjectName(QStringLiteral("button_web"));
    m_webButton->setGeometry(155, 130, 90, 30);
    markWebButton(false);
    connect(m_webButton, &QPushButton::clicked, this,
            [this] { youtube(QString::fromLatin1(kMakerSiteUrl) + QStringLiteral("/downloads")); });

    auto* close = new QPushButton(QStringLiteral("Close this window"), info);
    close->setObjectName(QStringLiteral("button_close_info"));
    close->setGeometry(125, 200, 150, 40);
    close->setFont(p.FONT);
    styles::setButtonLook(close, styles::ButtonLook::lined(p.kleur_back, p.kleur_front));
    connect(close, &QPushButton::clicked, this, &MainWindow::close_info);

    // The programmer avrdude drives is the user's to choose where the editor runs avrdude itself.
    if (linkKindFor(p.profile, currentHostSystem()) == LinkKind::Direct) {
        auto* programmer = new QPushButton(QStringLiteral("Programmer"), info);
        programmer->setObjectName(QStringLiteral("button_programmer"));
        programmer->setGeometry(40, 166, 150, 26);
        programmer->setFont(p.FONT);
        // Light text, as on the test button: dark text cannot be read on the grey.
        styles::setButtonLook(programmer, styles::ButtonLook::lined(p.kleur_front, p.kleur_btn_grijs));
        connect(programmer, &QPushButton::clicked, this, &MainWindow::press_programmer);
    }
    // The unit's history, beside "Programmer" where it is shown, in its look.
    auto* history = new QPushButton(QStringLiteral("History"), info);
    history->setObjectName(QStringLiteral("button_history"));
    history->setGeometry(info->findChild<QPushButton*>(QStringLiteral("button_programmer")) != nullptr ? 206
                                                                                                       : 125,
                         166, 150, 26);
    history->setFont(p.FONT);
    styles::setButtonLook(history, styles::ButtonLook::lined(p.kleur_front, p.kleur_btn_grijs));
    connect(history, &QPushButton::clicked, this, &MainWindow::press_history);
    if (!p.windows) {
        auto* test = new QPushButton(QStringLiteral("Test Connection"), info);
        test->setObjectName(QStringLiteral("button_test_connection"));
        test->setGeometry(125, 250, 150, 20);
        test->setFont(p.FONT);
        // Light text: the dark text of the other info buttons cannot be read on the grey.
        styles::setButtonLook(test, styles::ButtonLook::lined(p.kleur_front, p.kleur_btn_grijs));
        connect(test, &QPushButton::clicked, this, &MainWindow::test_connection);
    }
    m_frameInfo->raise();
}

void MainWindow::markWebButton(bool marked) {
    const UiProfile& p = m_context.profile;
    m_webButton->setProperty("marked", marked);
    styles::setButtonLook(m_webButton,
                          styles::ButtonLook::lined(p.kleur_back, marked ? p.kleur_geel : p.kleur_front));
}

void MainWindow::showModelButton(QPushButton* button, bool selected) {
    const UiProfile& p = m_context.profile;
    button->setFont(selected ? p.FONT_MODEL_SELECTED : p.FONT_MODEL);
    if (selected) {
        styles::setButtonLook(
            button,
            styles::ButtonLook::lined(p.windows ? p.kleur_btn_back : p.kleur_btn_front, p.kleur_btn_geel));
    } else {
        styles::setButtonLook(button, styles::ButtonLook::lined(p.kleur_btn_front, p.kleur_btn_back));
    }
    button->setProperty("selected", selected);
}

void MainWindow::press_logo() {
    m_frameInfo->move(m_context.profile.windows ? 415 : 450, kInfoY);
}

void MainWindow::close_info() {
    m_frameInfo->move(kInfoHiddenX, kInfoY);
}

void MainWindow::youtube(const QString& url) {
    DesktopLauncher::openUrl(url);
}

void MainWindow::change_model(int mdl) {
    const EditorDocument& doc = m_context.doc;
    const bool unchanged = doc.model == mdl && doc.model_byte_kept.empty();
    m_context.editor.edit(QStringLiteral("Choose model"), [mdl](EditorDocument& d) {
        d.model = mdl;
        d.model_byte_kept.clear();
    });
    if (unchanged) {
        applyModelLayout(mdl); // no edit announced it
    }
}

void MainWindow::applyModelLayout(int mdl) {
    const UiProfile& p = m_context.profile;
    for (QPushButton* button : m_modelButtons) {
        showModelButton(button, false);
    }
    // An unknown code keeps the current positions and marks no button.
    if (const std::optional<GridPositions> positions = gridPositions(mdl, p.profile)) {
        m_buttonPosition = *positions;
        for (std::size_t i = 0; i < kModels.size(); ++i) {
            if (kModels[i].code == mdl) {
                showModelButton(m_modelButtons[i], true);
            }
        }
    }
    m_buttonsTab->applyModelLayout(m_buttonPosition, mdl == 22);
    m_presetsTab->applyModelLayout(m_buttonPosition);
}

void MainWindow::onDocumentChanged(const DocumentChange& change) {
    if (change.whole) {
        // The undo or redo of a load, a read or a template: shown as after a decode, on the tab the user is
        // at.
        DecodeResult shown;
        shown.modelApplied = m_context.doc.model_byte_kept.empty();
        shown.platform_marker = platformMarker(m_context.image);
        showDecodedDocument(shown, false);
        return;
    }
    m_context.bindings.refresh();
    m_buttonsTab->refresh(change);
    m_presetsTab->refresh(change);
    m_expInputTab->refresh(change);
    static const int modelSetting = *findSetting("model");
    if ((change.parts.hasSetting(modelSetting) || change.parts.modelByte) &&
        m_context.doc.model_byte_kept.empty()) {
        applyModelLayout(m_context.doc.model);
    }
}

void MainWindow::showMessages(const DecodeResult& decode) {
    for (const std::string& message : decode.messages) {
        MessageBoxes::information(this, QString::fromStdString(message));
    }
}

void MainWindow::showDecodedDocument(const DecodeResult& decode, bool showButtonsTab) {
    m_buttonsTab->showDocument();
    m_expInputTab->showDocument();
    m_presetsTab->showDocument();
    m_sysexTab->showDocument();
    m_globalTab->showDocument();
    if (decode.modelApplied) {
        applyModelLayout(m_context.doc.model);
    }
    markWebButton(decode.webButtonMarked());
    if (showButtonsTab) {
        m_notebook->setCurrentIndex(TabButtons);
    }
    placeModelMenu();
}

bool MainWindow::applyLoadOutcome(const LoadOutcome& outcome) {
    if (!outcome.status.ok()) {
        // A refused 6x6 image says so in the decode's words.
        showMessages(outcome.decode);
        if (!outcome.decode.refused) {
            MessageBoxes::information(this, QString::fromStdString(outcome.status.message()));
        }
        return false;
    }
    // What the file held otherwise than the editor reads it, and what the decode says, in one box.
    if (const std::string message = outcome.message(); !message.empty()) {
        MessageBoxes::information(this, QString::fromStdString(message));
    }
    showDecodedDocument(outcome.decode);
    return true;
}

bool MainWindow::replaceSettings(const QString& what, const std::function<LoadOutcome()>& load,
                                 const QString& origin, bool undoable) {
    DocumentEditor::State before = m_context.editor.state();
    if (!applyLoadOutcome(load())) {
        return false;
    }
    m_context.editor.markClean(origin);
    if (undoable) {
        m_context.editor.recordReplacement(what, std::move(before));
    }
    return true;
}

bool MainWindow::loadImage(HexImage image) {
    return replaceSettings(
        QStringLiteral("Load"),
        [&] { return loadSettingsImage(std::move(image), m_context.image, m_context.doc); }, kUntitled);
}

bool MainWindow::loadImageFile(const QString& path) {
    return replaceSettings(
        QStringLiteral("Load template"),
        [&] { return loadSettingsFile(path.toStdString(), m_context.image, m_context.doc); }, kUntitled);
}

bool MainWindow::loadFromComputerFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    std::string digest;
    const bool loaded = replaceSettings(
        QStringLiteral("Load %1").arg(name),
        [&] {
            LoadOutcome outcome = loadFromComputer(path.toStdString(), m_context.profile.profile,
                                                   m_context.image, m_context.doc);
            digest = outcome.digest;
            return outcome;
        },
        name);
    if (loaded) {
        m_diskFile = FileStamp::read(path.toStdString(), std::move(digest));
    }
    return loaded;
}

bool MainWindow::loadHistoryEntry(const QString& path, const QString& origin) {
    if (!maySettingsBeReplaced()) {
        return false;
    }
    return replaceSettings(
        QStringLiteral("Load from the history"),
        [&] { return loadSettingsFile(path.toStdString(), m_context.image, m_context.doc); }, origin);
}

bool MainWindow::restoreUnsavedChanges(const RecoveryCopy& copy) {
    DocumentEditor::State before = m_context.editor.state();
    if (!applyLoadOutcome(loadSettingsImage(copy.image, m_context.image, m_context.doc))) {
        return false;
    }
    m_context.doc.loaded_filename = copy.savePath.toStdString();
    m_context.editor.setOrigin(copy.origin);
    m_context.editor.recordReplacement(QStringLiteral("Restore unsaved changes"), std::move(before));
    return true;
}

void MainWindow::offerRecovery() {
    m_recovery->offerRestore([this](const RecoveryCopy& copy) { return restoreUnsavedChanges(copy); });
}

void MainWindow::press_history() {
    m_unitHistory->showWindow();
}

bool MainWindow::openSettingsFile(const QString& path) {
    if (!maySettingsBeReplaced()) {
        return false;
    }
    return loadFromComputerFile(path);
}

bool MainWindow::hasUnsavedChanges() {
    m_context.editor.refreshModified();
    return m_context.editor.isModified();
}

QStringList MainWindow::notTakenOver() const {
    QStringList sentences;
    for (const QString& words : m_context.bindings.notTakenOver()) {
        sentences << words.left(1).toUpper() + words.mid(1) + QStringLiteral(" is not taken over yet.");
    }
    return sentences;
}

bool MainWindow::maySettingsBeReplaced() {
    const QStringList typed = notTakenOver();
    if (!hasUnsavedChanges() && typed.isEmpty()) {
        return true;
    }
    switch (MessageBoxes::saveChanges(this, typed)) {
    case MessageBoxes::SaveChoice::Save:
        return press_save_to_computer();
    case MessageBoxes::SaveChoice::Discard:
        return true;
    case MessageBoxes::SaveChoice::Cancel:
        break;
    }
    return false;
}

bool MainWindow::presetNamesEdited() const {
    const EditorDocument& clean = m_context.editor.cleanDocument();
    for (std::size_t p = 0; p < m_context.doc.presets.size(); ++p) {
        if (m_context.doc.presets[p].name != clean.presets[p].name) {
            return true;
        }
    }
    return false;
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
    if (maySettingsBeReplaced()) {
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
    openSettingsFile(urls.front().toLocalFile());
}

void MainWindow::loadDefaultTemplate() {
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
        doc.pijl_exp[static_cast<std::size_t>(input - 1)] = doc.expAsButton(input) == 0;
    }
    doc.pijl_exp[3] = doc.ias[kFirstRz2xSlot].cmd[0].type == TYPE_NONE;
    doc.var_exp1_auto_onoff = doc.var_auto1_cc != 0 ? 1 : 0;
    doc.var_exp2_auto_onoff = doc.var_auto2_cc != 0 ? 1 : 0;
    DecodeResult nothingDecoded;
    nothingDecoded.modelApplied = true;
    doc.knop = 0;
    doc.knoplp = MAX;
    showDecodedDocument(nothingDecoded);
    m_context.editor.markClean(kUntitled);
}

void MainWindow::storeTypedValues() {
    // The values read at save time, as one edit. The panes of the Buttons tab are not committed: a save
    // encodes the slots as they stand, so text typed into a pane and not yet committed is not saved.
    m_context.editor.edit(QStringLiteral("Store typed values"),
                          [this](EditorDocument& doc) { m_context.bindings.storeTyped(AtSave, doc); });
    m_context.bindings.showTyped(AtSave);
}

void MainWindow::encodeDocument() {
    storeTypedValues();
    updatedata(m_context.doc, m_context.image, m_context.profile.profile);
}

namespace {
const QStringList kHexFilters{QStringLiteral("hex files (*.hex)"), QStringLiteral("all files (*.*)")};
}

void MainWindow::press_load_from_computer() {
    if (!maySettingsBeReplaced()) {
        return;
    }
    const QString path = FileDialogs::openFileName(this, kHexFilters);
    if (path.isEmpty()) {
        return;
    }
    loadFromComputerFile(path);
}

bool MainWindow::press_save_to_computer() {
    // The settings are encoded before the dialog opens, and stay encoded when the user cancels.
    encodeDocument();
    const QString chosen = confirmSaveName(
        FileDialogs::saveFileName(this, kHexFilters, QString::fromStdString(m_context.doc.loaded_filename)));
    if (chosen.isEmpty()) {
        return false;
    }
    const SaveOutcome outcome = saveToComputer(chosen.toStdString(), m_context.image, m_context.doc);
    if (!outcome.status.ok()) {
        MessageBoxes::information(this, QString::fromStdString(outcome.status.message()));
        return false;
    }
    m_diskFile = outcome.stamp;
    m_context.editor.markClean(QFileInfo(chosen).fileName());
    MessageBoxes::information(this, QString::fromLatin1(kSavedToComputer));
    return true;
}

QString MainWindow::confirmSaveName(QString chosen) {
    while (!chosen.isEmpty()) {
        const std::string path = hexSaveName(chosen.toStdString());
        if (!m_diskFile.isFor(path) || !m_diskFile.changedOnDisk()) {
            return chosen;
        }
        switch (MessageBoxes::fileChangedOnDisk(this, QString::fromStdString(path))) {
        case MessageBoxes::ChangedFileChoice::Overwrite:
            return chosen;
        case MessageBoxes::ChangedFileChoice::SaveElsewhere:
            chosen = FileDialogs::saveFileName(this, kHexFilters, chosen);
            break;
        case MessageBoxes::ChangedFileChoice::Cancel:
            return {};
        }
    }
    return chosen;
}

void MainWindow::importnames() {
    // Names edited since the last save would be replaced.
    if (presetNamesEdited() && !maySettingsBeReplaced()) {
        return;
    }
    const QString path = FileDialogs::openFileName(
        this, {QStringLiteral("csv files (*.csv)"), QStringLiteral("txt files (*.txt)")});
    if (path.isEmpty()) {
        return;
    }
    const NameImportResult result = importNames(path.toStdString());
    if (!result.status.ok()) {
        // Nothing was read: the names, the list and the number box stay as they were.
        MessageBoxes::information(this, QString::fromStdString(result.status.message()));
        return;
    }
    const QString entryText = presetsTab()->presetPanel()->nameEntry()->text();
    m_context.editor.edit(QStringLiteral("Import names"),
                          [&result](EditorDocument& doc) { applyImportedNames(result, doc); });
    presetsTab()->showImportedNames(static_cast<int>(result.names.size()), entryText);
    if (const std::string notice = result.notice(); !notice.empty()) {
        MessageBoxes::information(this, QString::fromStdString(notice));
    }
}

DeviceProgressDialog* MainWindow::progressDialog() {
    if (m_progress == nullptr) {
        m_progress = new DeviceProgressDialog(m_context.profile, this);
    }
    return m_progress;
}

LinkSettings MainWindow::linkSettings() const {
    if (m_linkSettings) {
        return *m_linkSettings;
    }
    LinkSettings settings = LinkSettings::forProfile(m_context.profile.profile);
    ProgrammerSettings::load(*ProgrammerSettings::openStore()).applyTo(settings);
    return settings;
}

DeviceLink& MainWindow::deviceLink() {
    if (!m_link) {
        const Profile profile = m_context.profile.profile;
        m_link = createDeviceLink(profile, m_context.doc, m_context.image, linkSettings());
        DeviceProgressDialog* dialog = progressDialog();
        connect(m_link.get(), &DeviceLink::progress, dialog, &DeviceProgressDialog::setProgress);
        connect(m_link.get(), &DeviceLink::outputReceived, dialog, &DeviceProgressDialog::appendOutput);
        connect(m_link.get(), &DeviceLink::finished, this, &MainWindow::onDeviceFinished);
        connect(dialog, &DeviceProgressDialog::cancelRequested, m_link.get(), &DeviceLink::cancel);
    }
    return *m_link;
}

void MainWindow::setLinkSettings(const LinkSettings& settings) {
    // A link at work keeps its settings to the end of its operation.
    if (m_link && m_link->isBusy()) {
        connect(
            m_link.get(), &DeviceLink::finished, this, [this, settings] { setLinkSettings(settings); },
            Qt::SingleShotConnection);
        return;
    }
    m_linkSettings = settings;
    m_link.reset();
}

void MainWindow::press_programmer() {
    if (m_programmerDialog == nullptr) {
        m_programmerDialog = new ProgrammerDialog(m_context.profile, linkSettings(), this);
        connect(m_programmerDialog, &QDialog::accepted, this, &MainWindow::applyProgrammerChoice);
    } else {
        m_programmerDialog->setChoice(ProgrammerSettings::of(linkSettings()));
    }
    m_programmerDialog->open();
}

void MainWindow::applyProgrammerChoice() {
    const ProgrammerSettings choice = m_programmerDialog->choice();
    LinkSettings settings = linkSettings();
    choice.applyTo(settings);
    const std::unique_ptr<QSettings> store = ProgrammerSettings::openStore();
    choice.save(*store);
    setLinkSettings(settings);
    if (store->status() != QSettings::NoError) {
        MessageBoxes::information(this,
                                  QStringLiteral("The programmer settings are used now, but they could not "
                                                 "be saved for the next start (%1).")
                                      .arg(QDir::toNativeSeparators(store->fileName())));
    }
}

void MainWindow::startDeviceOperation(DeviceOperation operation, const QString& title,
                                      const std::function<bool(DeviceLink&)>& start) {
    DeviceLink& link = deviceLink();
    // One operation at a time in the whole program (the Programmer dialog's connection test included).
    if (DeviceLink::anyBusy()) {
        MessageBoxes::information(this, QString::fromStdString(DeviceLink::busyMessage()));
        return;
    }
    if (link.reportsCompletion(operation)) {
        progressDialog()->begin(title, link.canCancel());
    }
    if (!start(link)) {
        progressDialog()->hide();
        MessageBoxes::information(this, QString::fromStdString(DeviceLink::busyMessage()));
    }
}

void MainWindow::onDeviceFinished(const LinkResult& result) {
    m_unitHistory->keep(result);
    progressDialog()->hide();
    const QString message = QString::fromStdString(result.message);
    switch (result.outcome) {
    case LinkOutcome::Succeeded:
        if (result.operation == DeviceOperation::Compare && !result.differences.empty()) {
            QStringList lines;
            for (const std::string& line : result.differences) {
                lines << QString::fromStdString(line);
            }
            MessageBoxes::informationWithDetails(this, message, lines.join(QLatin1Char('\n')));
            break;
        }
        if (result.imageChanged()) {
            for (const std::string& text : result.messages) {
                MessageBoxes::information(this, QString::fromStdString(text));
            }
            showDecodedDocument(result.decode);
            m_labelFirmware->setText(QString::fromStdString(result.versionText));
            m_context.editor.markClean(kReadFromKq);
            if (m_beforeRead) {
                m_context.editor.recordReplacement(QStringLiteral("Read from the KQ"),
                                                   std::move(*m_beforeRead));
                m_beforeRead.reset();
            }
            m_readTime = QDateTime::currentDateTime();
        } else if (result.operation == DeviceOperation::Send &&
                   m_indexAtSend == m_context.editor.undoStack().index()) {
            // The unit holds the settings now: it was written and read back.
            m_context.editor.markClean();
        }
        if (!result.imageChanged() && !message.isEmpty()) {
            MessageBoxes::information(this, message);
        }
        break;
    case LinkOutcome::Launched:
        break;
    case LinkOutcome::Failed:
    case LinkOutcome::Cancelled:
        MessageBoxes::information(this, message);
        // A 6x6 image is refused, but the unit's firmware version was still read.
        for (const std::string& text : result.messages) {
            MessageBoxes::information(this, QString::fromStdString(text));
        }
        if (!result.versionText.empty()) {
            m_labelFirmware->setText(QString::fromStdString(result.versionText));
        }
        break;
    case LinkOutcome::NeedsConfirmation:
        if (MessageBoxes::question(this, message)) {
            startDeviceOperation(DeviceOperation::UpdateFirmware, QStringLiteral("Updating the firmware"),
                                 [](DeviceLink& link) { return link.continueFirmwareUpdateWithoutBackup(); });
        }
        break;
    }
}

void MainWindow::press_load_from_kq() {
    if (!maySettingsBeReplaced()) {
        return;
    }
    m_beforeRead = m_context.editor.state();
    startDeviceOperation(DeviceOperation::Read, QStringLiteral("Reading the settings from the KQ"),
                         [](DeviceLink& link) { return link.startRead(); });
}

void MainWindow::press_save_to_kq() {
    // The link encodes the document; the values read at save time must reach it first.
    storeTypedValues();
    m_indexAtSend = m_context.editor.undoStack().index();
    startDeviceOperation(DeviceOperation::Send, QStringLiteral("Sending the settings to the KQ"),
                         [](DeviceLink& link) { return link.startSend(); });
}

void MainWindow::press_compare_with_kq() {
    // What a send would write: the values read at save time count.
    storeTypedValues();
    startDeviceOperation(DeviceOperation::Compare, QStringLiteral("Comparing the settings with the KQ"),
                         [](DeviceLink& link) { return link.startCompare(); });
}

QString MainWindow::settingsSource() {
    const QString& origin = m_context.editor.origin();
    const QString source = origin == kReadFromKq ? QStringLiteral("settings read from the KQ, ") +
                                                       m_readTime.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                                 : origin;
    return hasUnsavedChanges() ? source + QStringLiteral(", with changes not saved") : source;
}

void MainWindow::press_print_sheet() {
    // The sheet shows what a save would write: the values typed into boxes that a save reads count.
    storeTypedValues();
    const StageSheet sheet =
        StageSheet::of(m_context.doc, settingsSource().toStdString(), QDateTime::currentDateTime());
    const StageSheetPainter painter(sheet, m_context.profile.profile);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("KQ stage sheet"));
    painter.prepare(printer);
    PrintPreview::open(this, printer, [this, &painter](QPrinter* target) {
        if (!painter.paint(*target)) {
            MessageBoxes::information(this,
                                      QStringLiteral("The stage sheet could not be printed: the printer "
                                                     "did not accept it."));
        }
    });
}

void MainWindow::press_update_firmware() {
    const QString path = FileDialogs::openFileName(this, kHexFilters);
    if (path.isEmpty()) {
        return;
    }
    startDeviceOperation(DeviceOperation::UpdateFirmware, QStringLiteral("Updating the firmware"),
                         [path](DeviceLink& link) { return link.startUpdateFirmware(path.toStdString()); });
}

void MainWindow::test_connection() {
    startDeviceOperation(DeviceOperation::TestConnection, QStringLiteral("Testing the connection"),
                         [](DeviceLink& link) { return link.startTestConnection(); });
}

} // namespace kq

// Compiled here rather than in the library's shared moc file, which then need not see the document.
#include "moc_MainWindow.cpp"
