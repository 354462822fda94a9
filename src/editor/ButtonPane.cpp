#include "ButtonPane.h"

#include "AsciiLineEdit.h"
#include "ButtonGrid.h"
#include "CommandRow.h"
#include "Styles.h"
#include "model/Catalogue.h"
#include "model/Slots.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kq {

namespace {

constexpr int kHiddenX = -1000;
constexpr int kNameLength = 8;

QRect hiddenPlace(const QRect& place) {
    return QRect(kHiddenX, place.y(), place.width(), place.height());
}

QStringList toStringList(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) {
        list << QString::fromStdString(item);
    }
    return list;
}

} // namespace

ButtonPane::ButtonPane(EditorContext& context, ButtonGrid& grid, bool isnp, QWidget* parent)
    : QWidget(parent), m_context(context), m_grid(grid), m_isnp(isnp),
      m_suffix(isnp ? QStringLiteral("_np") : QStringLiteral("_lp")) {
    const UiProfile& p = context.profile;
    setObjectName(QStringLiteral("frame") + m_suffix);
    styles::setColors(this, p.kleur_front, p.kleur_back);

    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("label_background") + m_suffix);
    background->setPixmap(context.pictures.get(QStringLiteral("rc345x490.png")));
    background->setGeometry(0, 0, 345, 490);

    if (isnp) {
        makeLabel(QStringLiteral("label_title_np"), QStringLiteral("Normal Press"), p.FONT_BIG,
                  QRect(100, 5, 150, 30), Qt::AlignCenter);
    } else {
        makeLabel(QStringLiteral("label_title_lp"), QStringLiteral("Long Press"), p.FONT_BIG,
                  QRect(115, 5, 120, 30), Qt::AlignCenter);
    }
    m_header = makeLabel(QStringLiteral("label_ia") + m_suffix, QStringLiteral("IA"), p.FONT_BIG,
                         QRect(150, 33, 60, 30), Qt::AlignCenter);

    if (!isnp) {
        makeLabel(QStringLiteral("label_holdtype"), QStringLiteral("hold-type"), p.FONT_MIDDLE,
                  QRect(23, 70, 90, 25));
        makeLabel(QStringLiteral("label_trigger_only"), QStringLiteral("trigger-only"), p.FONT,
                  p.windows ? QRect(125, 70, 110, 30) : QRect(125, 68, 110, 30));
        m_comboHoldtype = new QComboBox(this);
        m_comboHoldtype->setObjectName(QStringLiteral("combobox_holdtype"));
        m_comboHoldtype->addItems(toStringList(catalogue::holdtypes()));
        m_comboHoldtype->setCurrentIndex(0);
        styles::setEntryColors(m_comboHoldtype, p);
        m_holdtypePlace = p.windows ? QRect(125, 70, 110, 28) : QRect(125, 65, 110, 28);
        m_comboHoldtype->setGeometry(m_holdtypePlace);
        m_comboHoldtype->raise(); // over the "trigger-only" label
        connect(m_comboHoldtype, &QComboBox::activated, this, [this] { holdtype_changed(); });
    }

    makeLabel(QStringLiteral("label_name") + m_suffix, QStringLiteral("name"), p.FONT,
              QRect(23, 100, 150, 30));
    m_entryName = new AsciiLineEdit(this);
    m_entryName->setObjectName(QStringLiteral("entry_name") + m_suffix);
    m_entryName->setFont(p.FONT);
    styles::setEntryColors(m_entryName, p);
    m_entryName->setGeometry(23, 130, 100, 30);
    connect(m_entryName, &QLineEdit::returnPressed, this, [this] { enter_name(); });

    buildFlags();

    makeLabel(QStringLiteral("label_command") + m_suffix, QStringLiteral("command"), p.FONT,
              QRect(23, 215, 150, 25));
    for (int k = 0; k < 6; ++k) {
        m_rows[static_cast<std::size_t>(k)] =
            new CommandRow(context, this, isnp ? k : 6 + k, false, 240 + 35 * k);
    }

    buildGroupRow();
    buildPictureButtons();
}

QLabel* ButtonPane::makeLabel(const QString& name, const QString& text, const QFont& font, const QRect& place,
                              Qt::Alignment alignment) {
    const UiProfile& p = m_context.profile;
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(alignment);
    styles::setColors(label, p.kleur_front, p.kleur_back);
    label->setGeometry(place);
    return label;
}

void ButtonPane::buildFlags() {
    const UiProfile& p = m_context.profile;
    auto remember = [this](QWidget* widget, const QRect& place) {
        widget->setGeometry(place);
        m_flagWidgets.emplace_back(widget, place);
    };
    auto label = [&](const char* role, const QString& text, const QRect& place) {
        QLabel* l =
            makeLabel(QStringLiteral("label_%1").arg(QLatin1String(role)) + m_suffix, text, p.FONT, place);
        remember(l, place);
    };
    auto checkBox = [&](const char* role, const QRect& place, int type) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("checkbutton_%1").arg(QLatin1String(role)) + m_suffix);
        styles::setIndicatorColors(box, p);
        remember(box, place);
        connect(box, &QCheckBox::clicked, this, [this, type] { checkbutton_changed(type); });
        return box;
    };

    label("glbl", QStringLiteral("global"), QRect(205, 100, 50, 30));
    m_checkGlbl = checkBox("glbl", QRect(210, 135, 19, 16), 1);
    label("steps", QStringLiteral("steps"), QRect(285, 100, 50, 30));
    m_checkSteps = checkBox("steps", QRect(290, 135, 19, 16), 2);

    label("color", QStringLiteral("color"), QRect(23, 160, 100, 30));
    m_comboColor = new QComboBox(this);
    m_comboColor->setObjectName(QStringLiteral("combobox_color") + m_suffix);
    m_comboColor->addItems(toStringList(catalogue::kleuren()));
    m_comboColor->setCurrentIndex(0);
    styles::setEntryColors(m_comboColor, p);
    remember(m_comboColor, QRect(25, 185, 100, 28));
    connect(m_comboColor, &QComboBox::activated, this, [this] { kleur_changed(); });

    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("label_swatch") + m_suffix);
    remember(m_swatch, QRect(145, 187, 40, 25));
    paintSwatch(0);
}

void ButtonPane::buildGroupRow() {
    const UiProfile& p = m_context.profile;
    const int h = p.windows ? 10 : 0;
    const int g = p.windows ? 0 : 2;
    m_frameGroup = new QFrame(this);
    m_frameGroup->setObjectName(QStringLiteral("frame_group") + m_suffix);
    styles::setColors(m_frameGroup, p.kleur_front, p.kleur_back);
    m_flagWidgets.emplace_back(m_frameGroup, QRect(20, 455, 300, 20));
    m_frameGroup->setGeometry(20, 455, 300, 20);

    auto* caption = new QLabel(QStringLiteral("group:"), m_frameGroup);
    caption->setObjectName(QStringLiteral("label_group") + m_suffix);
    caption->setFont(p.FONT);
    styles::setColors(caption, p.kleur_front, p.kleur_back);
    caption->setGeometry(3, g, 50, 20);

    m_groupButtons = new QButtonGroup(this);
    m_groupButtons->setExclusive(true);
    struct Choice {
        int x;
        int labelX;
        int width;
        const char* text;
    };
    const std::array<Choice, 5> choices{{
        {65, 90, 35, "None"},
        {135, 160, 15, "1"},
        {175, 200, 15, "2"},
        {215, 240, 15, "3"},
        {255, 280, 15, "4"},
    }};
    for (int value = 0; value < 5; ++value) {
        const Choice& c = choices[static_cast<std::size_t>(value)];
        auto* radio = new QRadioButton(m_frameGroup);
        radio->setObjectName(QStringLiteral("radiobutton_group%1_%2").arg(m_suffix).arg(value));
        styles::setIndicatorColors(radio, p);
        radio->setGeometry(c.x, 0, 20, 20); // left middle point at (x, 10)
        m_groupButtons->addButton(radio, value);
        connect(radio, &QRadioButton::clicked, this, [this, value] { group_changed(value); });

        auto* text = new QLabel(QString::fromLatin1(c.text), m_frameGroup);
        text->setObjectName(QStringLiteral("label_group%1_%2").arg(m_suffix).arg(value));
        text->setFont(p.FONT);
        styles::setColors(text, p.kleur_front, p.kleur_back);
        text->setGeometry(c.labelX - h, g, c.width, 20);
    }
    m_groupButtons->button(0)->setChecked(true);
}

void ButtonPane::buildPictureButtons() {
    const UiProfile& p = m_context.profile;
    const int y = p.windows ? 10 : 12;
    const std::array<const char*, 3> pictures{"copy", "paste", "clear"};
    for (int i = 0; i < 3; ++i) {
        const QString role = QString::fromLatin1(pictures[static_cast<std::size_t>(i)]);
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("button_") + role + m_suffix);
        button->setIcon(QIcon(m_context.pictures.get(role + QStringLiteral(".png"))));
        button->setIconSize(QSize(20, 20));
        button->setFlat(true);
        button->setToolTip(role);
        button->setStyleSheet(QStringLiteral("#%1 { border: none; background-color: %2; }")
                                  .arg(button->objectName(), styles::rgb(p.kleur_back)));
        button->setGeometry(265 + 25 * i, y, 20, 20);
        const int type = i + 1;
        connect(button, &QPushButton::clicked, this, [this, type] { emit copyPasteClearClicked(type); });
    }
}

int ButtonPane::slot() const {
    return m_isnp ? m_context.doc.knop : m_context.doc.knoplp;
}

int ButtonPane::flagsSlot() const {
    const int knop = m_context.doc.knop;
    if (!isGridSlot(knop)) {
        return -1;
    }
    return m_isnp ? knop : knop + MAX;
}

void ButtonPane::paintSwatch(int color) {
    styles::setColors(m_swatch, m_context.profile.kleur_front, m_context.profile.color(color));
}

void ButtonPane::showFlagWidgets(bool shown) {
    for (const auto& [widget, place] : m_flagWidgets) {
        widget->setGeometry(shown ? place : hiddenPlace(place));
    }
}

void ButtonPane::commitName() {
    const int s = slot();
    IA& ia = m_context.doc.ias[static_cast<std::size_t>(s)];
    ia.name = m_entryName->bytes().substr(0, kNameLength);
    m_grid.showLabel(s);
}

void ButtonPane::showSlot() {
    const int s = slot();
    const bool grid = isGridSlot(m_context.doc.knop);
    const IA& ia = m_context.doc.ias[static_cast<std::size_t>(s)];

    m_header->setText(QString::fromStdString(paneCaption(s)));
    showFlagWidgets(grid);
    if (m_comboHoldtype) {
        m_comboHoldtype->setGeometry(grid ? m_holdtypePlace : hiddenPlace(m_holdtypePlace));
        // A hold type the list lacks shows "block" and stays stored until the user picks another.
        m_comboHoldtype->setCurrentIndex(
            ia.holdtype >= 0 && ia.holdtype < m_comboHoldtype->count() ? ia.holdtype : 0);
    }
    m_entryName->setBytes(ia.name);
    paintSwatch(ia.color);
    m_comboColor->setCurrentIndex(ia.color >= 0 && ia.color < m_comboColor->count() ? ia.color : 0);
    m_checkGlbl->setChecked(ia.glbl);
    m_checkSteps->setChecked(ia.steps);
    if (QAbstractButton* radio = m_groupButtons->button(ia.group)) {
        radio->setChecked(true);
    } else {
        // A group outside 0..4 checks no radio button.
        m_groupButtons->setExclusive(false);
        for (QAbstractButton* b : m_groupButtons->buttons()) {
            b->setChecked(false);
        }
        m_groupButtons->setExclusive(true);
    }
}

void ButtonPane::enter_name() {
    const int s = slot();
    const std::string name = m_entryName->bytes().substr(0, kNameLength);
    m_context.doc.ias[static_cast<std::size_t>(s)].name = name;
    m_entryName->setBytes(name);
    // Page A labels follow at once; page B takes the name at the next selection.
    if (m_context.doc.knop < MAX) {
        m_grid.showLabel(s);
        if (m_isnp) {
            emit footswitchNameChanged(s);
        }
    }
}

void ButtonPane::kleur_changed() {
    const int s = flagsSlot();
    if (s < 0) {
        return;
    }
    const int index = m_comboColor->currentIndex();
    paintSwatch(index);
    m_context.doc.ias[static_cast<std::size_t>(s)].color = index;
    m_grid.paintLabel(s);
}

void ButtonPane::checkbutton_changed(int type) {
    const int s = flagsSlot();
    if (s < 0) {
        return;
    }
    IA& ia = m_context.doc.ias[static_cast<std::size_t>(s)];
    if (type == 1) {
        ia.glbl = m_checkGlbl->isChecked();
    } else if (type == 2) {
        ia.steps = m_checkSteps->isChecked();
    }
}

void ButtonPane::group_changed(int grp) {
    const int s = flagsSlot();
    if (s < 0) {
        return;
    }
    m_context.doc.ias[static_cast<std::size_t>(s)].group = grp;
}

void ButtonPane::holdtype_changed() {
    if (!m_comboHoldtype) {
        return;
    }
    const int s = m_context.doc.knoplp;
    m_context.doc.ias[static_cast<std::size_t>(s)].holdtype = m_comboHoldtype->currentIndex();
    m_grid.showHoldtype(s);
}

} // namespace kq
