/*
 * Builds the panel that edits the PC and CC rows sent per preset and keeps it in step with the
 * document. Two binding lists split the work: one holds the settings shared by all presets, the
 * other the values of the current preset, so showDocument() and showPreset() can refresh them
 * separately. Each row remembers its fields and their places, and its check box moves them in and
 * out of view. A cover lies over the rows until the function is switched on.
 */
#include "PresetAddPanel.h"

#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/HiddenX.h"
#include "editor/look/Styles.h"
#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/SettingCheckBox.h"
#include "editor/widgets/SettingWidgets.h"

#include <QLabel>
#include <QPushButton>

namespace kq {

namespace {

// The cover is resized rather than hidden: an empty size uncovers the rows.
constexpr QRect kCoverStartUp{10, 60, 250, 380};
constexpr QRect kCoverOff{10, 60, 230, 380};
constexpr QRect kCoverOn{10, 60, 0, 0};

// Rows are 28 pixels apart: row 0 at 85, row 2 at 141. A row 7 would start at 281 and its 25-pixel
// boxes end at 306, just short of the CC captions at 307.
int pcRowY(int nr) {
    return 85 + 28 * nr;
}
int ccRowY(int nr) {
    return 330 + 28 * nr;
}

// The index is not checked here, so doc.preset must name an existing preset; a negative one would
// turn into a huge index.
Preset& currentPreset(EditorDocument& doc) {
    return doc.presets[static_cast<std::size_t>(doc.preset)];
}
const Preset& currentPreset(const EditorDocument& doc) {
    return doc.presets[static_cast<std::size_t>(doc.preset)];
}

bool inUse(const EditorDocument& doc) {
    return doc.var_presets_add_usethis != 0;
}

} // namespace

// Widgets made later lie above earlier ones with the same parent, so the order of creation below
// is also the stacking order.
PresetAddPanel::PresetAddPanel(EditorContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    const EditorDocument& doc = m_context.doc;
    setObjectName(QStringLiteral("frame_presets_add"));
    resize(250, 450);
    styles::setColors(this, p.kleur_front, p.kleur_grijs);
    ui::panelPicture(this, m_context.pictures, QStringLiteral("rc250x450.png"), p.kleur_grijs);
    // Settings of the whole document go into the first list, values that change with the selected
    // preset into the second. A binding must be handed back to the list it was added to.
    m_bindings = new BindingList(m_context, this);
    m_presetBindings = new BindingList(m_context, this);

    // xpresets moves the title: it starts at x 30 in the windows profile and at 60 in the macOS
    // one.
    ui::fitHeight(ui::label(this, QStringLiteral("label_presets_add_title"),
                            QStringLiteral("per preset pc's & cc's"), QRect(30 + p.xpresets, 3, 185, 30),
                            p.FONT_MIDDLE, p.kleur_front, p.kleur_grijs));

    // The value is set before a binding is attached to the box, so filling it in at construction
    // is not taken for a user's change.
    const auto checkBox = [&](const QString& name, const QRect& geometry, int value) {
        auto* box = new SettingCheckBox(this);
        box->setObjectName(name);
        box->setGeometry(geometry);
        box->setValue(value);
        return box;
    };
    // A channel or CC number box: an arrow click or typing confirmed by Enter or Tab stores the shown number
    // into its setting, and a save reads what is typed.
    const auto settingBox = [&](const QString& name, const QRect& geometry, int maximum, IntField setting) {
        // The first value must be read here, because the next statement moves setting away.
        KqSpinBox* box = ui::spinBox(this, name, geometry, 0, maximum, setting.get(doc));
        m_bindings->add(Binding::spin(box, std::move(setting), OnArrow | OnConfirm | AtSave),
                        QStringLiteral("Change ") + name);
        return box;
    };

    m_useThis = checkBox(QStringLiteral("checkbutton_presets_add_usethis"), QRect(65, 35, 20, 20),
                         doc.var_presets_add_usethis);
    m_bindings->add(
        Binding::check(m_useThis, member(&EditorDocument::var_presets_add_usethis)).whenShown([this] {
            // m_cover is made at the very end of the constructor, so this list must not be shown
            // before then.
            m_cover->setGeometry(inUse(m_context.doc) ? kCoverOn : kCoverOff);
        }),
        QStringLiteral("Use per-preset PCs and CCs"));
    ui::label(this, QStringLiteral("label_presets_add_usethis"), QStringLiteral("use this function"),
              QRect(85, 30, 120, 30), p.FONT, p.kleur_front, p.kleur_grijs);

    // Made before the captions and rows, which lie partly within its area and would otherwise be
    // covered by it.
    ui::ridgeFrame(this, QStringLiteral("frame_presets_add_box"), QRect(11, 60, 100, 380), p.kleur_btn_grijs,
                   2);

    // Column captions take the size of their text.
    const auto caption = [&](const char* name, const char* text, int x, int y) {
        QLabel* l = ui::label(this, QString::fromLatin1(name), QString::fromLatin1(text), QRect(x, y, 10, 10),
                              p.FONT, p.kleur_front, p.kleur_grijs);
        // The 10 by 10 size given above is only a placeholder until the text can be measured.
        l->resize(l->sizeHint());
        // Without a filled background the box or picture beneath shows through around the letters.
        l->setAutoFillBackground(false);
        return l;
    };
    caption("label_presets_add_pc", "pc", 15, 62);
    caption("label_presets_add_pc_ch", "ch", 170, 62);
    caption("label_presets_add_onoff", "on/off", 15, 307);
    caption("label_presets_add_cc", "cc", 120, 307);
    caption("label_presets_add_cc_ch", "ch", 170, 307);

    // A row's check box: ticking shows the row's fields; clearing turns the row off (channel 0) and hides
    // them.
    const auto rowBox = [&](Row& r, const QString& name, int y0, IntField onoff,
                            std::array<int, 8> EditorDocument::*pcChannel,
                            std::array<int, 4> EditorDocument::*ccChannel, int nr) {
        // The box is not added to the row's fields, so it stays in place when they are moved away
        // and the row can be ticked again. Callers pass exactly one of the two channel arrays and
        // a null pointer for the other; the choice below relies on that.
        r.box = checkBox(name, QRect(215, y0 + 4, 20, 20), onoff.get(doc));
        const auto k = static_cast<std::size_t>(nr);
        // The address of the binding is kept for checkbutton_presets_add_onoff_changed(), so the
        // list must not move its bindings as it grows.
        r.binding =
            &m_bindings->add(Binding::check(r.box, onoff)
                                 .also([pcChannel, ccChannel, k, get = onoff.get](EditorDocument& d) {
                                     // Only switching off touches the channel. Ticking the row
                                     // again does not bring the old channel back; it stays 0 until
                                     // a new one is entered.
                                     if (get(d) == 0) {
                                         // A row that is off sends nothing: its channel is 0.
                                         (pcChannel != nullptr ? (d.*pcChannel)[k] : (d.*ccChannel)[k]) = 0;
                                     }
                                 })
                                 .whenShown([this, &r] {
                                     // A decode sets the box only: the rows stay as the user left them.
                                     if (!m_showingDecode) {
                                         showRow(r, r.box->value() == 1);
                                     }
                                 }),
                             QStringLiteral("Switch row"));
    };

    for (int nr = 0; nr < kPcRows; ++nr) {
        const int y0 = pcRowY(nr);
        const auto k = static_cast<std::size_t>(nr);
        // The row's callbacks keep a reference to this element, so it must stay where it is for as
        // long as the bindings exist.
        Row& r = m_pcRows[k];
        // Starts with the number of preset 0; showPreset() is what brings in the current one.
        KqSpinBox* number = ui::spinBox(this, QStringLiteral("spinbox_presets_add_pcnr_%1").arg(nr),
                                        QRect(17, y0, 40, 25), 0, 127, doc.presets[0].addpcnr[k]);
        // Both functions look the preset up on each call, so the same binding follows a change of
        // preset without being built again. Only k is captured, as it is fixed for the row.
        const IntField pcNumber{[k](const EditorDocument& d) { return currentPreset(d).addpcnr[k]; },
                                [k](EditorDocument& d, const int& v) { currentPreset(d).addpcnr[k] = v; }};
        // The number is stored each time the arrows change it and when typing is confirmed by Enter or Tab.
        m_pcNumberBindings[k] = &m_presetBindings->add(
            Binding::spin(number, pcNumber, OnArrow | OnConfirm).limited(0, 127).showOnlyIf(inUse),
            QStringLiteral("Change preset PC"));
        m_pcNumber[k] = number;
        addField(r, number);
        QLabel* label = ui::label(this, QStringLiteral("label_presets_add_pc_%1").arg(nr),
                                  QStringLiteral("pc #%1").arg(nr + 1), QRect(65, y0 - 1, 40, 27), p.FONT,
                                  p.kleur_front, p.kleur_grijs);
        label->setAutoFillBackground(false);
        addField(r, label);
        // Channels run from 0 to 16, where 0 is the value of a row that is off.
        m_pcChannel[k] =
            settingBox(QStringLiteral("spinbox_presets_add_pc_ch_%1").arg(nr), QRect(170, y0, 35, 25), 16,
                       element(&EditorDocument::var_presets_add_pc_ch, nr));
        addField(r, m_pcChannel[k]);
        rowBox(r, QStringLiteral("checkbutton_presets_add_pc_onoff_%1").arg(nr), y0,
               element(&EditorDocument::var_presets_add_pc_onoff, nr), &EditorDocument::var_presets_add_pc_ch,
               nullptr, nr);
    }

    for (int nr = 0; nr < kCcRows; ++nr) {
        const int y0 = ccRowY(nr);
        const auto k = static_cast<std::size_t>(nr);
        Row& r = m_ccRows[k];
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("button_presets_add_cc_%1").arg(nr));
        button->setGeometry(17, y0, 20, 20);
        button->setFlat(true);
        // A click on the button leaves the keyboard focus where it is, for instance in a number
        // box being typed in.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, nr] { button_presets_add_pressed(nr); });
        m_ccButton[k] = button;
        addField(r, button);
        QLabel* label = ui::label(this, QStringLiteral("label_presets_add_cc_%1").arg(nr),
                                  QStringLiteral("cc #%1").arg(nr + 1), QRect(65, y0 - 3, 40, 27), p.FONT,
                                  p.kleur_front, p.kleur_grijs);
        m_ccCaption[k] = label;
        addField(r, label);
        // The button and its caption show the current preset's state.
        m_presetBindings->add(Binding::custom(button,
                                              [this, nr](bool) {
                                                  // While the function is off the cover lies over the
                                                  // rows, and the button is left with the look it last
                                                  // had.
                                                  if (inUse(m_context.doc)) {
                                                      paintCcState(nr);
                                                  }
                                              }),
                              QString());
        // The CC number and its channel are shared by all presets; only the on/off state behind
        // the button belongs to the current one.
        m_ccNumber[k] =
            settingBox(QStringLiteral("spinbox_presets_add_cc_cc_%1").arg(nr), QRect(120, y0, 40, 25), 127,
                       element(&EditorDocument::var_presets_add_cc_cc, nr));
        addField(r, m_ccNumber[k]);
        m_ccChannel[k] =
            settingBox(QStringLiteral("spinbox_presets_add_cc_ch_%1").arg(nr), QRect(170, y0, 35, 25), 16,
                       element(&EditorDocument::var_presets_add_cc_ch, nr));
        addField(r, m_ccChannel[k]);
        rowBox(r, QStringLiteral("checkbutton_presets_add_cc_onoff_%1").arg(nr), y0,
               element(&EditorDocument::var_presets_add_cc_onoff, nr), nullptr,
               &EditorDocument::var_presets_add_cc_ch, nr);
        // Gives the button its first look. Nothing has been painted yet, so this call does not
        // take the early return in paintCcState().
        paintCcState(nr);
    }

    // Until the first decode every row is shown, under the cover.
    m_cover = ui::frame(this, QStringLiteral("frame_presets_add_cover"), kCoverStartUp, p.kleur_grijs);
    // On top, the cover also keeps mouse clicks from reaching the rows beneath it.
    m_cover->raise();
}

// Records the field's x as it is now, so a field must be in its final place before it is added.
// The two lists grow together and share their index.
void PresetAddPanel::addField(Row& row, QWidget* field) {
    row.fields.push_back(field);
    row.shownX.push_back(field->x());
}

// Moves the fields sideways instead of hiding them: y is kept, and showing puts each back at its
// recorded x, such as 17 for a PC number box. Calling it twice with the same value changes
// nothing.
void PresetAddPanel::showRow(Row& row, bool shown) {
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        QWidget* field = row.fields[i];
        field->move(shown ? row.shownX[i] : kHiddenX, field->y());
    }
}

void PresetAddPanel::addpcnr_changed(int nr) {
    m_presetBindings->take(*m_pcNumberBindings[static_cast<std::size_t>(nr)]);
}

// Changes the document through the editor under a name that counts rows from 1, so row 0 reads
// "Switch preset CC 1".
void PresetAddPanel::button_presets_add_pressed(int nr) {
    m_context.editor.edit(QStringLiteral("Switch preset CC %1").arg(nr + 1), [nr](EditorDocument& doc) {
        int& state = currentPreset(doc).addcconoff[static_cast<std::size_t>(nr)];
        // Any value other than 1 counts as off and becomes 1.
        state = state == 1 ? 0 : 1;
    });
    // Comes after the edit because it reads the new state from the document.
    paintCcState(nr);
}

void PresetAddPanel::paintCcState(int nr) {
    const UiProfile& p = m_context.profile;
    const bool on = currentPreset(m_context.doc).addcconoff[static_cast<std::size_t>(nr)] == 1;
    QPushButton* button = m_ccButton[static_cast<std::size_t>(nr)];
    // The "on" property holds the state last painted, which saves resetting the palettes when
    // nothing changed. It is unset at first, so the first call paints even a button that is off.
    // Code that recolours the button elsewhere would have to keep this property right.
    if (button->property("on").isValid() && button->property("on").toBool() == on) {
        return;
    }
    styles::setButtonLook(
        button, styles::ButtonLook::flat(p.kleur_btn_front, on ? p.kleur_btn_geel : p.kleur_btn_back));
    button->setProperty("on", on);
    QLabel* caption = m_ccCaption[static_cast<std::size_t>(nr)];
    // On gives black text on the button's yellow, off light text on the panel's grey. setColors()
    // also turns on background filling, so the caption becomes a coloured block beside its button.
    styles::setColors(caption, on ? p.kleur_back : p.kleur_front, on ? p.kleur_btn_geel : p.kleur_grijs);
}

// Both kinds of row have their check box bindings in m_bindings, unlike the PC numbers, which
// belong to m_presetBindings.
void PresetAddPanel::checkbutton_presets_add_onoff_changed(int nr, bool ispc) {
    m_bindings->take(*row(nr, ispc).binding);
}

// Refreshes only what depends on the current preset; channels, CC numbers and check boxes are left
// alone.
void PresetAddPanel::showPreset() {
    m_presetBindings->show(true);
}

void PresetAddPanel::showDocument() {
    // The flag must be up for the whole of show(), since the row check boxes test it in their
    // callbacks. Left set, it would stop later ticks from showing or hiding a row's fields.
    m_showingDecode = true;
    m_bindings->show(true);
    m_showingDecode = false;
}

} // namespace kq
