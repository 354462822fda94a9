/*
 * Builds the preset number box, the name entry and one cell per footswitch, and shows the
 * document's current preset in them. One index i stands for the same footswitch in the three cell
 * arrays, in doc.ias and in a preset's ison. User input leaves by separate routes: the number box
 * only emits presetNumberStepped and leaves doc.preset to the receiver, the name goes through its
 * binding, and a footswitch button goes through the editor as an edit. Changes come back through
 * refresh, which repaints from the document.
 */
#include "PresetPanel.h"

#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/NameColours.h"
#include "editor/look/Styles.h"
#include "editor/widgets/AsciiLineEdit.h"
#include "editor/widgets/FootswitchButton.h"
#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/NameLabel.h"
#include "editor/widgets/SettingWidgets.h"
#include "model/CommandTypes.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace kq {

PresetPanel::PresetPanel(EditorContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    setObjectName(QStringLiteral("frame_preset"));
    resize(495, 450);
    styles::setColors(this, p.kleur_front, p.kleur_grijs);
    ui::panelPicture(this, m_context.pictures, QStringLiteral("rc495x450.png"), p.kleur_grijs);

    ui::label(this, QStringLiteral("label_preset_name"), QStringLiteral("name (press enter)"),
              QRect(74, 10, 150, 30), p.FONT, p.kleur_front, p.kleur_grijs);

    m_presetBox =
        ui::spinBox(this, QStringLiteral("spinbox_preset"), QRect(20, 40, 50, 25), 1, kPresetCount, 1);
    connect(m_presetBox, &KqSpinBox::arrowClicked, this, &PresetPanel::presetNumberStepped);
    // A number typed and confirmed (Enter, Tab) chooses that preset as the arrows do.
    connect(m_presetBox, &QAbstractSpinBox::editingFinished, this, [this] {
        // Qt also emits editingFinished when the box merely loses focus, so the number is passed
        // on only if the box reports typed text.
        if (m_presetBox->isTyped()) {
            emit presetNumberStepped();
        }
    });

    m_nameEntry = new AsciiLineEdit(this);
    m_nameEntry->setObjectName(QStringLiteral("entry_preset_name"));
    m_nameEntry->setGeometry(75, 38, 230, 30);
    m_nameEntry->setFont(p.FONT_MIDDLE);
    styles::setColors(m_nameEntry, p.kleur_front, p.kleur_back);
    styles::fitWhenShown(m_nameEntry, [entry = m_nameEntry] {
        styles::fitEntryFont(entry, kNameLength, styles::nameCharacters());
    });
    m_nameEntry->setText(QStringLiteral("Preset Name"));

    m_bindings = new BindingList(m_context, this);
    // Both functions look up d.preset on each call, so this one binding serves whichever preset is
    // current.
    const TextField name{
        [](const EditorDocument& d) { return d.presets[static_cast<std::size_t>(d.preset)].name; },
        [](EditorDocument& d, const std::string& v) {
            d.presets[static_cast<std::size_t>(d.preset)].name = v;
        }};
    m_nameBinding = &m_bindings->add(
        Binding::text(m_nameEntry, name, OnEnter,
                      [](const QString& text) { return AsciiLineEdit::toBytes(text.left(kNameLength)); })
            .typedWords([](const EditorDocument& d) {
                return QStringLiteral("the name typed for preset %1").arg(d.preset + 1);
            }),
        QStringLiteral("Rename preset"));

    for (int i = 0; i < MAX; ++i) {
        buildCell(i);
    }
}

// The cell starts at kHiddenCell and gets its real place from applyModelLayout. The closing
// showFootswitch call writes to m_names[i], so the label must be stored before it; it touches no
// other cell, so later cells may still be null.
void PresetPanel::buildCell(int i) {
    const UiProfile& p = m_context.profile;
    auto* cell = new QFrame(this);
    cell->setObjectName(QStringLiteral("frame_preset_knop_%1").arg(i));
    cell->setGeometry(kHiddenCell.x, kHiddenCell.y, FootswitchButton::kCellWidth,
                      FootswitchButton::kCellHeight);
    styles::setRidge(cell, p.kleur_back, 2);
    m_cells[static_cast<std::size_t>(i)] = cell;
    QWidget* inside = styles::insideBorder(cell);

    ui::label(inside, QStringLiteral("label_preset_knop_nr_%1").arg(i), QString::number(i + 1),
              QRect(0, 35, 20, 20), p.FONT_KNOP_NR, p.kleur_front, p.kleur_back, Qt::AlignCenter);

    auto* name = new NameLabel(inside);
    name->setObjectName(QStringLiteral("label_preset_knop_name_%1").arg(i));
    name->setFont(p.FONT_KNOP);
    styles::setColors(name, p.kleur_btn_front, p.kleur_btn_back);
    name->setGeometry(0, 0, 70, 20);
    name->setContentsMargins(2, 0, 2, 0);
    m_names[static_cast<std::size_t>(i)] = name;

    auto* button = new QPushButton(inside);
    button->setObjectName(QStringLiteral("button_preset_onoff_%1").arg(i));
    button->setIcon(m_context.pictures.icon(QStringLiteral("button.png")));
    button->setIconSize(QSize(FootswitchButton::kSize, FootswitchButton::kSize));
    button->setFlat(true);
    styles::setButtonLook(button, styles::ButtonLook::flat(p.kleur_front, p.kleur_back));
    // Without focus of its own, a clicked button leaves the keyboard focus where it was, for
    // example in a half-typed name.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(17, 45, FootswitchButton::kSize, FootswitchButton::kSize);
    connect(button, &QPushButton::clicked, this, [this, i] { press_onoff(i); });
    m_buttons[static_cast<std::size_t>(i)] = button;
    showFootswitch(i);
}

void PresetPanel::enter_preset_name() {
    m_bindings->take(*m_nameBinding);
}

void PresetPanel::refresh(const DocumentChange& change) {
    for (const int slot : change.parts.buttonSlots) {
        showFootswitch(slot);
    }
    // A button slot repaints only its own cell, but a changed current preset may have switched
    // several footswitches, so every cell is painted. A change to another preset is not visible
    // here and paints nothing.
    if (change.parts.hasPreset(m_context.doc.preset)) {
        paintCells();
    }
}

void PresetPanel::press_onoff(int i) {
    const int type = m_context.doc.ias[static_cast<std::size_t>(i)].cmd[0].type;
    if (type != TYPE_CCONOFF && type != TYPE_CCOFFON) {
        return;
    }
    m_context.editor.edit(
        QStringLiteral("Switch footswitch %1 for the preset").arg(i + 1), [i](EditorDocument& doc) {
            // The preset is looked up when the edit runs. A state of 1 becomes 0 and anything else
            // becomes 1, matching paintCell, which takes only 1 as on.
            int& on = doc.presets[static_cast<std::size_t>(doc.preset)].ison[static_cast<std::size_t>(i)];
            on = on == 1 ? 0 : 1;
        });
}

void PresetPanel::paintCell(int i) {
    const UiProfile& p = m_context.profile;
    const EditorDocument& doc = m_context.doc;
    const bool on = doc.presets[static_cast<std::size_t>(doc.preset)].ison[static_cast<std::size_t>(i)] == 1;
    if (on) {
        // The LED colour as the background, the name in black or white, whichever reads on it.
        const QColor led = p.color(doc.ias[static_cast<std::size_t>(i)].color);
        styles::setColors(m_names[static_cast<std::size_t>(i)], NameColours::onLed(led), led);
    } else {
        // Both colours are set again here, or a footswitch just switched off would keep its LED
        // background.
        styles::setColors(m_names[static_cast<std::size_t>(i)], p.kleur_btn_front, p.kleur_btn_back);
    }
}

void PresetPanel::paintCells() {
    for (int i = 0; i < MAX; ++i) {
        paintCell(i);
    }
}

void PresetPanel::showFootswitch(int slot) {
    // refresh passes on each slot an edit names, so a slot without a cell on this panel has to be
    // skipped before the arrays are indexed.
    if (slot < 0 || slot >= MAX) {
        return;
    }
    const std::string& name = m_context.doc.ias[static_cast<std::size_t>(slot)].name;
    m_names[static_cast<std::size_t>(slot)]->setText(
        QString::fromLatin1(name.data(), qsizetype(name.size())));
    // The LED colour may have changed along with the name, and it shows only while the footswitch
    // is on.
    paintCell(slot);
}

// Moves the cells without changing their size: a grid point at x 100 with an offset of 20 puts the
// cell at x 120 within the panel.
void PresetPanel::applyModelLayout(const GridPositions& positions) {
    const GridPoint offset = m_context.profile.presetsOffset();
    for (int i = 0; i < MAX; ++i) {
        const GridPoint at = positions[static_cast<std::size_t>(i)];
        m_cells[static_cast<std::size_t>(i)]->setGeometry(
            at.x + offset.x, at.y + offset.y, FootswitchButton::kCellWidth, FootswitchButton::kCellHeight);
    }
}

// The document counts presets from 0 and the box from 1, so preset 4 shows as 5. presetNumber
// returns the box's own count, and its caller has to subtract 1 again.
void PresetPanel::showPresetNumber(int preset) {
    m_presetBox->setNumber(preset + 1);
}

void PresetPanel::setHighestPreset(int highest) {
    m_presetBox->setRange(1, highest);
}

std::optional<int> PresetPanel::presetNumber() const {
    return m_presetBox->number();
}

void PresetPanel::showName() {
    // The binding reads the name of doc.preset at this moment, so the current preset must be set
    // before this call.
    m_nameBinding->show(m_context.doc, true);
}

} // namespace kq
