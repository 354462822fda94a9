/*
 * Builds a three-page wizard whose pages are sibling frames created once at construction; moving
 * between steps only changes their positions. Button clicks carry a code fragment into the press
 * handlers, which build up m_easysetup from a model code and then a device code. The template code
 * is added in a local string when the last button is pressed. That full code names the notes file
 * to open and is emitted to the listener, after which the wizard starts again at step 1. The
 * template captions depend on the model and device, so they are filled in on each move to step 3
 * through a device button.
 */
#include "EasySetupTab.h"

#include "easysetup/core/CaptionTable.h"
#include "editor/dialogs/DesktopLauncher.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/HiddenX.h"
#include "editor/look/Styles.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace kq {

namespace {

constexpr int kFrameWidth = 1196;
constexpr int kFrameHeight = 495;
const QPoint kHidden(kHiddenX, kHiddenX);

struct ModelPlace {
    QPoint button;
    QRect caption;
};

// Places of the model buttons and captions of step 1, without and with the KQ-22+.
constexpr std::array<std::array<int, 6>, 7> kModelPlacesV4Off{{
    {210, 120, 255, 225, 100, 30},
    {490, 120, 540, 225, 100, 30},
    {760, 120, 815, 225, 100, 30},
    {210, 300, 245, 405, 120, 60},
    {490, 300, 530, 405, 120, 60},
    {760, 290, 805, 405, 120, 60},
    {0, 0, 0, 0, 0, 0},
}};
// Each row holds the button x and y, then the caption x, y, width and height. Row i belongs to
// entry i of kWizardModels, so rows and models must keep the same order in both tables.
constexpr std::array<std::array<int, 6>, 7> kModelPlacesV4On{{
    {230, 120, 275, 225, 100, 30},
    {495, 120, 545, 225, 100, 30},
    {755, 120, 800, 225, 100, 30},
    {110, 300, 145, 405, 120, 60},
    {370, 300, 410, 405, 120, 60},
    {625, 300, 665, 405, 120, 60},
    {880, 300, 925, 405, 120, 60},
}};

// Left edges of the five tile columns, 200 apart; with tiles 160 wide this leaves gaps of 40.
// makeTile adds EASYPOSX.
constexpr std::array<int, 5> kTileX{120, 320, 520, 720, 920};

QString fromView(std::string_view text) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

EasySetupTab::EasySetupTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    buildStep1();
    buildStep2();
    buildStep3();
    // Must come after the three build calls, since showStep moves every frame through m_frames,
    // whose entries are null until then.
    showStep(1);
}

QFrame* EasySetupTab::makeFrame(const QString& name, const QString& title) {
    const UiProfile& p = m_context.profile;
    auto* frame = new QFrame(this);
    frame->setObjectName(name);
    frame->resize(kFrameWidth, kFrameHeight);
    // Each frame starts at the hidden position, so no page shows until showStep moves it into
    // view.
    frame->move(kHidden);
    styles::setColors(frame, p.kleur_front, p.kleur_back);
    auto* label = new QLabel(title, frame);
    label->setObjectName(name + QStringLiteral("_title"));
    label->setGeometry(350 + p.EASYPOSX, 0, 500, 110);
    label->setFont(p.FONT_BIG);
    label->setAlignment(Qt::AlignCenter);
    styles::setColors(label, p.kleur_geel, p.kleur_back);
    return frame;
}

QColor EasySetupTab::greyButtonText() const {
    const UiProfile& p = m_context.profile;
    // The macOS profile's button text is black, which cannot be read on the grey.
    return p.windows ? p.kleur_btn_front : p.kleur_front;
}

// x is given without EASYPOSX, which is added here. The tile is owned by its parent, like the
// other widgets built here.
QFrame* EasySetupTab::makeTile(QWidget* parent, int x, int y) {
    const UiProfile& p = m_context.profile;
    auto* tile = new QFrame(parent);
    tile->setGeometry(x + p.EASYPOSX, y, 160, 100);
    tile->setFrameShape(QFrame::Box);
    tile->setLineWidth(1);
    styles::setColors(tile, p.kleur_back, p.kleur_btn_wit);
    return tile;
}

QPushButton* EasySetupTab::makeBackButton(QWidget* parent, const QString& name, const QString& caption) {
    const UiProfile& p = m_context.profile;
    auto* back = new QPushButton(caption, parent);
    back->setObjectName(name);
    // Centred under the title: 510 + 90 and 350 + 250 both give 600. The bottom edge at 490 stays
    // inside the frame height of 495.
    back->setGeometry(510 + p.EASYPOSX, 460, 180, 30);
    back->setFont(p.FONT_MIDDLE);
    styles::setButtonLook(back, styles::ButtonLook::lined(greyButtonText(), p.kleur_btn_grijs));
    return back;
}

void EasySetupTab::buildStep1() {
    const UiProfile& p = m_context.profile;
    m_frames[0] = makeFrame(QStringLiteral("frame_easysetup1"),
                            QStringLiteral("EASY SETUP\n\nSTEP 1 OF 3\nwhich KQ device do you use?"));
    const auto& places = p.v4 ? kModelPlacesV4On : kModelPlacesV4Off;
    for (std::size_t i = 0; i < easysetup::kWizardModels.size(); ++i) {
        const easysetup::WizardModel& model = easysetup::kWizardModels[i];
        // Skipping leaves i tied to the model's own row, so the models after a skipped one still
        // get their own places.
        if (model.v4Only && !p.v4) {
            continue;
        }
        const auto& place = places[i];
        const QString code = fromView(model.code);
        auto* button = new QPushButton(m_frames[0]);
        button->setObjectName(QStringLiteral("button_easysetup1_") + code);
        button->setGeometry(place[0] + p.EASYPOSX, place[1], 200, 100);
        button->setIcon(m_context.pictures.icon(fromView(model.picture)));
        button->setIconSize(QSize(200, 100));
        button->setFlat(true);
        styles::setButtonLook(button, styles::ButtonLook::flat(p.kleur_front, p.kleur_back));
        // The code is captured by value because the loop's string is gone by the time the button
        // is clicked.
        connect(button, &QPushButton::clicked, this, [this, code] { press_easysetup1(code); });

        auto* caption = new QLabel(fromView(model.caption), m_frames[0]);
        caption->setObjectName(QStringLiteral("label_easysetup1_") + code);
        caption->setGeometry(place[2] + p.EASYPOSX, place[3], place[4], place[5]);
        caption->setFont(p.FONT_BIG);
        caption->setAlignment(Qt::AlignCenter);
        styles::setColors(caption, p.kleur_geel, p.kleur_back);
    }
}

void EasySetupTab::buildStep2() {
    const UiProfile& p = m_context.profile;
    m_frames[1] =
        makeFrame(QStringLiteral("frame_easysetup2"),
                  QStringLiteral("EASY SETUP\n\nSTEP 2 OF 3\nwhich device do you want to control?"));
    constexpr std::array<int, 3> rowsY{125, 235, 345};
    for (int n = 1; n <= easysetup::kWizardDeviceCount; ++n) {
        const int index = n - 1;
        // Tiles fill row by row, five to a row: n = 7 gives index 6, so column 1 and row 1, at x
        // 320 and y 235. Three rows hold at most 15 devices; more would need another entry in
        // rowsY.
        QFrame* tile = makeTile(m_frames[1], kTileX[index % 5], rowsY[index / 5]);
        const QString code = QString::fromStdString(easysetup::twoDigits(n));
        tile->setObjectName(QStringLiteral("frame_easysetup2_") + code);
        auto* button = new QPushButton(tile);
        button->setObjectName(QStringLiteral("button_easysetup2_") + code);
        button->setGeometry(0, 0, 157, 78);
        // Picture names count from 0 while device codes count from 1, so device 1 uses 0.png.
        button->setIcon(m_context.pictures.icon(QString::number(index) + QStringLiteral(".png")));
        button->setIconSize(QSize(157, 78));
        button->setFlat(true);
        styles::setButtonLook(button, styles::ButtonLook::lined(p.kleur_front, p.kleur_btn_grijs));
        connect(button, &QPushButton::clicked, this, [this, code] { press_easysetup2(code); });
        auto* caption = new QLabel(fromView(easysetup::txt_easysetup2[index]), tile);
        // Overlaps the lowest 8 pixels of the button, which ends at 78. Being created after the
        // button, the caption is drawn on top of it.
        caption->setGeometry(0, 70, 157, 28);
        caption->setFont(p.FONT);
        caption->setAlignment(Qt::AlignCenter);
        styles::setColors(caption, p.kleur_front, p.kleur_grijs);
        // A click on the caption chooses the tile too.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QPushButton* back =
        makeBackButton(m_frames[1], QStringLiteral("button_back_step1"), QStringLiteral("back to step 1"));
    connect(back, &QPushButton::clicked, this, [this] { press_easysetup_return(0); });
}

void EasySetupTab::buildStep3() {
    const UiProfile& p = m_context.profile;
    m_frames[2] = makeFrame(QStringLiteral("frame_easysetup3"),
                            QStringLiteral("EASY SETUP\n\nSTEP 3 OF 3\nchoose a template"));
    auto* legend = new QLabel(QStringLiteral("(* = page B    ** = page P)"), m_frames[2]);
    legend->setObjectName(QStringLiteral("label_easysetup3_legend"));
    legend->setGeometry(350 + p.EASYPOSX, 80, 500, 30);
    legend->setFont(p.FONT_KNOP_ITALIC);
    legend->setAlignment(Qt::AlignCenter);
    styles::setColors(legend, p.kleur_btn_wit, p.kleur_back);
    for (int t = 1; t <= easysetup::kTemplatesPerDevice; ++t) {
        const int index = t - 1;
        // Templates 1 to 5 form the upper row and the rest the lower one: t = 6 gives index 5, so
        // column 0 at y 275.
        QFrame* tile = makeTile(m_frames[2], kTileX[index % 5], index < 5 ? 145 : 275);
        const QString code = QString::fromStdString(easysetup::twoDigits(t));
        tile->setObjectName(QStringLiteral("frame_easysetup3_") + code);
        auto* button = new QPushButton(tile);
        button->setObjectName(QStringLiteral("button_easysetup3_") + code);
        button->setGeometry(0, 0, 157, 98);
        button->setFont(p.FONT_TMPL);
        styles::setButtonLook(button, styles::ButtonLook::lined(greyButtonText(), p.kleur_btn_grijs));
        connect(button, &QPushButton::clicked, this, [this, code] { press_easysetup3(code); });
        // Kept so that showTemplateCaptions can set the text later; the buttons have none yet. The
        // array has 10 places, so kTemplatesPerDevice must not exceed that.
        m_templateButtons[index] = button;
    }
    QPushButton* back =
        makeBackButton(m_frames[2], QStringLiteral("button_back_step2"), QStringLiteral("back to step 2"));
    connect(back, &QPushButton::clicked, this, [this] { press_easysetup_return(1); });
}

void EasySetupTab::showTemplateCaptions(const QStringList& captions) {
    // Shown as they stand, one line per caption line, all in one size: the largest of the template font at
    // which every line of every caption fits whole inside its border, so no caption looks smaller than its
    // neighbours.
    QFont font = m_context.profile.FONT_TMPL;
    for (int t = 0; t < easysetup::kTemplatesPerDevice; ++t) {
        QPushButton* button = m_templateButtons[t];
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // Each fit starts from the smallest font found so far, so the size can only go down from
        // button to button. value(t) yields an empty string when the list is too short, where
        // indexing would be out of range.
        const QFont fitted =
            styles::fittedFont(font, room.size(), Qt::AlignCenter, styles::literal(captions.value(t)));
        if (fitted.pointSizeF() < font.pointSizeF()) {
            font = fitted;
        }
    }
    // A second pass is needed because the common size is known only once all captions have been
    // measured.
    for (int t = 0; t < easysetup::kTemplatesPerDevice; ++t) {
        m_templateButtons[t]->setFont(font);
        m_templateButtons[t]->setText(styles::literal(captions.value(t)));
    }
}

void EasySetupTab::showStep(int step) {
    m_step = step;
    for (int i = 0; i < 3; ++i) {
        // Steps count from 1 and frames from 0: step 2 places m_frames[1] in view and sends the
        // other two to the hidden position.
        m_frames[i]->move(i + 1 == step ? QPoint(5 + m_context.profile.EASYPOSX, 5) : kHidden);
    }
}

void EasySetupTab::press_easysetup1(const QString& modelCode) {
    // Assigns instead of appending, so a choice of model discards whatever code was there before.
    m_easysetup = modelCode;
    showStep(2);
}

void EasySetupTab::press_easysetup2(const QString& deviceCode) {
    // The table is looked up by the bare model code, so this must be read before the device code
    // is appended below.
    const std::string model = m_easysetup.toStdString();
    const easysetup::CaptionSubTable& table = easysetup::text_easysetup3(model);
    // Device "03" becomes row 2. Text that is not a number converts to 0 and gives row -1, which
    // the range check turns into "-" on every button.
    const int row = deviceCode.toInt() - 1;
    QStringList captions;
    for (int t = 0; t < easysetup::kTemplatesPerDevice; ++t) {
        captions << QString::fromStdString(
            row >= 0 && row < easysetup::kWizardDeviceCount ? table[row][t] : std::string("-"));
    }
    showTemplateCaptions(captions);
    m_easysetup = m_easysetup + deviceCode;
    showStep(3);
}

void EasySetupTab::press_easysetup3(const QString& templateCode) {
    // With no check installed the choice goes ahead. A refusal returns before anything has
    // changed, so the same or another template can still be pressed.
    if (m_replaceCheck && !m_replaceCheck()) {
        return;
    }
    const QString code = m_easysetup + templateCode;
    read_txt(m_context.profile.path_templates + code + QStringLiteral(".txt"));
    // A directly connected slot runs here, before the reset below, so easysetup() and step() still
    // give the state of step 3 to it.
    emit templateChosen(code);
    m_easysetup.clear();
    showStep(1);
}

void EasySetupTab::press_easysetup_return(int target) {
    if (target == 0) {
        m_easysetup.clear();
        showStep(1);
    } else {
        // Cuts the device code off again, which relies on model codes being four characters long:
        // "abcd03" becomes "abcd". Without the cut, the next device choice would look up and
        // extend a code that already holds a device.
        m_easysetup = m_easysetup.left(4);
        showStep(2);
    }
}

void EasySetupTab::read_txt(const QString& path) {
    // A missing file or a directory is passed over silently, so a template without notes can still
    // be chosen.
    if (QFileInfo(path).isFile()) {
        DesktopLauncher::openTextFile(path, m_context.profile.profile);
    }
}

} // namespace kq
