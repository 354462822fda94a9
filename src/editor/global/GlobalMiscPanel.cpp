/*
 * Builds one tall panel of mixed settings: check boxes, number boxes, combos and a pair of radio
 * buttons, placed by fixed coordinates from top to bottom. Each input widget gets a binding to one
 * integer field of the editor document, and the binding list carries values between the two. One
 * binding does more: the extend / clone choice can also change the setting behind another check
 * box. Its address is kept so that extendclone_changed can run the same path as a choice in the
 * combo.
 */
#include "GlobalMiscPanel.h"

#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/Styles.h"
#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/SettingCheckBox.h"
#include "editor/widgets/SettingWidgets.h"
#include "model/Catalogue.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace kq {

namespace {

// Left edges of the caption column and the widget column. Most rows use them, but the second radio
// button and the Reset LCD hint sit further right, at 210.
constexpr int kCaptionX = 10;
constexpr int kWidgetX = 150;

} // namespace

// The binding list has to exist before the first addCheckBox or addColourCombo call, since both
// add to it.
GlobalMiscPanel::GlobalMiscPanel(EditorContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    setObjectName(QStringLiteral("frame_global_misc"));
    resize(280, 450);
    styles::setColors(this, p.kleur_front, p.kleur_grijs);
    ui::panelPicture(this, m_context.pictures, QStringLiteral("rc280x450.png"), p.kleur_grijs);
    m_bindings = new BindingList(m_context, this);
    using D = EditorDocument;

    // Returns the label so that twoLineCaption can go on to size it.
    const auto caption = [&](const char* name, const QString& text, int x, int y, int width, int height) {
        return ui::label(this, QString::fromLatin1(name), text, QRect(x, y, width, height), p.FONT,
                         p.kleur_front, p.kleur_grijs);
    };
    // Two-line captions take their own width.
    const auto twoLineCaption = [&](const char* name, const QString& text, int y, int height) {
        // The width of 10 is only a placeholder: the next line replaces it with the width the text
        // asks for, which depends on the font. fitHeight comes last because it works on the label
        // with its final width. Off Windows the caption starts at 5 instead of 10.
        QLabel* l = caption(name, text, p.windows ? kCaptionX : 5, y, 10, height);
        l->resize(l->sizeHint().width(), height);
        return ui::fitHeight(l);
    };

    caption("label_global_preset_offset", QStringLiteral("Preset Offset (-1)"), kCaptionX, 10, 130, 30);
    // The number passed is the top of the box, not of the caption. It is 5 below a one-line
    // caption's top and 10 below a two-line one's, as with 10 and 15 here and 50 and 60 for Bank
    // Only, so move both together.
    m_presetOffset = addCheckBox(QStringLiteral("checkbutton_global_preset_offset"), 15,
                                 &D::var_global_preset_offset, QStringLiteral("Preset offset"));
    twoLineCaption("label_global_bank_only", QStringLiteral("Bank Only on Midi\nChannel Ext. Device"), 50,
                   30);
    m_bankOnly = addCheckBox(QStringLiteral("checkbutton_global_bank_only"), 60, &D::var_global_bank_only,
                             QStringLiteral("Bank only"));
    twoLineCaption("label_global_ignore_pc", QStringLiteral("Don't send CC\nValues on PC"), 90, 30);
    m_ignorePc = addCheckBox(QStringLiteral("checkbutton_global_ignore_pc"), 100, &D::var_global_ignore_pc,
                             QStringLiteral("Don't send CC values on PC"));
    caption("label_global_reset_steps", QStringLiteral("Reset Steps"), kCaptionX, 130, 120, 30);
    m_resetSteps = addCheckBox(QStringLiteral("checkbutton_global_reset_steps"), 135,
                               &D::var_global_reset_steps, QStringLiteral("Reset steps"));
    caption("label_global_auto_color", QStringLiteral("Auto Color Steps"), kCaptionX, 160, 120, 30);
    m_autoColor = addCheckBox(QStringLiteral("checkbutton_global_auto_color"), 165, &D::var_global_auto_color,
                              QStringLiteral("Auto color steps"));

    caption("label_global_cc_start_value", QStringLiteral("CC +/- start value"), kCaptionX, 195, 120, 30);
    m_ccStartValue = ui::spinBox(this, QStringLiteral("spinbox_global_cc_start_value"),
                                 QRect(kWidgetX, 195, 60, 25), 0, 127);
    m_bindings->add(
        Binding::spin(m_ccStartValue, member(&D::var_global_cc_start_value), OnArrow | OnConfirm | AtSave),
        QStringLiteral("Change CC +/- start value"));

    twoLineCaption("label_global_extendclone", QStringLiteral("Extend / Clone /\nSync / Merge"), 230, 35);
    m_extendClone = ui::comboBox(this, QStringLiteral("combobox_extendclone"), QRect(kWidgetX, 235, 120, 28),
                                 ui::toQStringList(catalogue::extendCloneEntries()));
    // Any entry but "none" switches "Don't send CC Values on PC" on.
    m_extendCloneBinding = &m_bindings->add(
        Binding::comboIndex(m_extendClone, member(&D::combobox_extendclone)).also([](EditorDocument& d) {
            // Works in one direction only. Choosing entry 2 sets the flag to 1, and going back to
            // entry 0 leaves it at 1, so the user's own choice for that check box is not cleared
            // here.
            if (d.combobox_extendclone > 0) {
                d.var_global_ignore_pc = 1;
            }
        }),
        QStringLiteral("Choose extend / clone"));

    caption("label_global_long_press", QStringLiteral("Long Press"), kCaptionX, 275, 120, 30);
    m_longPress = new QButtonGroup(this);
    m_short = new QRadioButton(QStringLiteral("short"), this);
    m_short->setObjectName(QStringLiteral("radiobutton_global_long_press_short"));
    m_long = new QRadioButton(QStringLiteral("long"), this);
    m_long->setObjectName(QStringLiteral("radiobutton_global_long_press_long"));
    // Placed by their left edge and vertical middle.
    m_short->setGeometry(kWidgetX, 290 - 12, 60, 25);
    // Both buttons have their middle at 290, the same as the caption beside them, which runs from
    // 275 to 305.
    m_long->setGeometry(210, 290 - 12, 60, 25);
    // These are plain Qt buttons, so font and colours are set here by hand. Without a filled
    // background the panel's picture shows through behind them.
    for (QRadioButton* radio : {m_short, m_long}) {
        radio->setFont(p.FONT);
        styles::setColors(radio, p.kleur_front, p.kleur_grijs);
        radio->setAutoFillBackground(false);
    }
    // The ids are the values stored in var_global_long_press: 0 for short and 1 for long. Swapping
    // them would turn the meaning of existing settings round.
    m_longPress->addButton(m_short, 0);
    m_longPress->addButton(m_long, 1);
    // A value other than 0 and 1 ticks neither radio button; the encode keeps it.
    m_bindings->add(Binding::radio(m_longPress, member(&D::var_global_long_press)),
                    QStringLiteral("Long press"));

    caption("label_global_reset_lcd", QStringLiteral("Reset LCD"), kCaptionX, 315, 120, 30);
    m_resetLcd =
        ui::spinBox(this, QStringLiteral("spinbox_global_reset_lcd"), QRect(kWidgetX, 315, 50, 25), 0, 10);
    // Zero is a valid value here and means off, as the hint beside the box tells the user.
    m_bindings->add(Binding::spin(m_resetLcd, member(&D::var_global_reset_lcd), OnArrow | OnConfirm | AtSave),
                    QStringLiteral("Change Reset LCD"));
    ui::label(this, QStringLiteral("label_global_reset_lcd_hint"), QStringLiteral("(0=off)"),
              QRect(210, 315, 50, 30), p.FONT_KNOP_ITALIC, p.kleur_front, p.kleur_grijs);

    caption("label_global_kleur_page_a", QStringLiteral("Page A Off Color"), kCaptionX, 350, 120, 30);
    m_pageA = addColourCombo(QStringLiteral("combobox_kleur_page_a"), 350, &D::combobox_kleur_page_a,
                             QStringLiteral("Page A off colour"));
    caption("label_global_kleur_page_b", QStringLiteral("Page B Off Color"), kCaptionX, 380, 120, 30);
    m_pageB = addColourCombo(QStringLiteral("combobox_kleur_page_b"), 380, &D::combobox_kleur_page_b,
                             QStringLiteral("Page B off colour"));
    caption("label_global_kleur_scene_ab", QStringLiteral("Scene A/B Off Color"), kCaptionX, 410, 130, 30);
    m_sceneAb = addColourCombo(QStringLiteral("combobox_kleur_scene_ab"), 410, &D::combobox_kleur_scene_ab,
                               QStringLiteral("Scene A/B off colour"));
    m_bindings->show(true);
}

// Creates a check box in the widget column and binds it to the given field. The caption is made
// separately by the caller, and `what` is the text passed along with the binding.
SettingCheckBox* GlobalMiscPanel::addCheckBox(const QString& name, int y, int EditorDocument::*setting,
                                              const QString& what) {
    auto* box = new SettingCheckBox(this);
    box->setObjectName(name);
    box->setGeometry(kWidgetX, y, 19, 16);
    m_bindings->add(Binding::check(box, member(setting)), what);
    return box;
}

// Creates a colour combo bound by index, so the stored number is the position in kleuren();
// reordering that list would change what existing settings mean. The -1 given to the binding is
// Qt's index for no selection: a stored 9, for example, leaves the combo blank instead of picking
// a wrong colour.
QComboBox* GlobalMiscPanel::addColourCombo(const QString& name, int y, int EditorDocument::*setting,
                                           const QString& what) {
    QComboBox* combo =
        ui::comboBox(this, name, QRect(kWidgetX, y, 80, 28), ui::toQStringList(catalogue::kleuren()));
    // A colour byte above 7 names no colour: the combo shows none and the encode keeps the byte.
    m_bindings->add(Binding::comboIndex(combo, member(setting), -1), what);
    return combo;
}

// Puts the index into the combo first, because take is given only the binding and not the index.
// Going through the binding also runs its extra step on the document. The pointer was stored
// before further bindings were added, so the list must keep its bindings at fixed addresses.
void GlobalMiscPanel::extendclone_changed(int index) {
    m_extendClone->setCurrentIndex(index);
    m_bindings->take(*m_extendCloneBinding);
}

} // namespace kq
