/*
 * Builds a pedal frame for each input and binds its boxes to the document. settingsOf() picks the
 * document members of an input, buildInput() makes and binds the widgets that follow one pattern,
 * and the constructor adds the min, max and resend settings of input 1. From then on values travel
 * through the binding list, while showInput() and showAutoFields() only move widgets, so a setting
 * stays bound while it is out of view.
 */
#include "ExpPedalPanel.h"

#include "ExpInputWidgets.h"
#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/SettingCheckBox.h"
#include "editor/widgets/SettingWidgets.h"

#include <QLabel>

namespace kq {

namespace {

// Shared by captions and boxes; showAutoFields() needs the same values to put the auto-on boxes
// back where buildInput() created them.
constexpr int kCcX = 140;
constexpr int kChX = 200;
constexpr int kAutoY = 60;

// The settings of one input's pedal frame; input 3 has no auto-on.
struct InputSettings {
    // Members are named by pointer, not by reference, so one set works on whichever document an
    // accessor or an edit passes.
    int EditorDocument::*cc;
    int EditorDocument::*ch;
    // The three auto-on pointers are null together; buildInput() tests autoCc alone before it uses
    // the others.
    int EditorDocument::*autoOnoff;
    int EditorDocument::*autoCc;
    int EditorDocument::*autoCh;
};

InputSettings settingsOf(int input) {
    using D = EditorDocument;
    switch (input) {
    case 1:
        return {&D::var_exp1_cc, &D::var_exp1_ch, &D::var_exp1_auto_onoff, &D::var_auto1_cc,
                &D::var_auto1_ch};
    case 2:
        return {&D::var_exp2_cc, &D::var_exp2_ch, &D::var_exp2_auto_onoff, &D::var_auto2_cc,
                &D::var_auto2_ch};
    // Any number besides 1 and 2 gets the fields of input 3, so callers must keep to 1..3.
    default:
        return {&D::var_exp3_cc, &D::var_exp3_ch, nullptr, nullptr, nullptr};
    }
}

} // namespace

ExpPedalPanel::ExpPedalPanel(EditorContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    expinput::buildPanel(this, m_context, QStringLiteral("frame_exp_pedal"), QStringLiteral("rc280x450.png"),
                         QSize(280, 450), QStringLiteral("Act as Expr. Pedal"),
                         p.windows ? QRect(45, 5, 220, 30) : QRect(35, 5, 220, 30));
    // Has to exist before buildInput() runs, which adds its bindings to it.
    m_bindings = new BindingList(m_context, this);
    // The frames cover y 40 to 240, 250 to 350 and 360 to 440, with gaps of 10. ExpButtonPanel
    // uses the same rows, so an input keeps its height when it moves across; change both together.
    buildInput(1, 40, 200);
    buildInput(2, 250, 100);
    buildInput(3, 360, 80);

    // Input 1 has the tallest frame, 200 high, and these extra rows from y 95 down fill its lower
    // half. buildInput(1, ...) must have set the area by now.
    QWidget* frame = m_inputs[0].area;
    expinput::frameLabel(frame, m_context, QStringLiteral("label_exp1_min"), QStringLiteral("min"),
                         QRect(kCcX, 95, 25, 25));
    expinput::frameLabel(frame, m_context, QStringLiteral("label_exp1_max"), QStringLiteral("max"),
                         QRect(kChX, 95, 30, 25));
    expinput::frameLabel(frame, m_context, QStringLiteral("label_exp1_min_max"),
                         QStringLiteral("Min/Max CC value"), QRect(5, 120, 180, 30));
    m_minimum = ui::spinBox(frame, QStringLiteral("spinbox_exp1_min_cc"), QRect(kCcX, 120, 50, 25), 0, 127);
    // AtSave in the mask puts the box in the walk of storeTyped(AtSave, ...), so a number typed
    // but not yet taken over still reaches a save.
    m_bindings->add(
        Binding::spin(m_minimum, member(&EditorDocument::var_exp1_min_cc), OnArrow | OnConfirm | AtSave),
        QStringLiteral("Change Expr 1 min CC value"));
    m_maximum = ui::spinBox(frame, QStringLiteral("spinbox_exp1_max_cc"), QRect(kChX, 120, 50, 25), 0, 127);
    m_bindings->add(
        Binding::spin(m_maximum, member(&EditorDocument::var_exp1_max_cc), OnArrow | OnConfirm | AtSave),
        QStringLiteral("Change Expr 1 max CC value"));
    QLabel* resend = expinput::frameLabel(frame, m_context, QStringLiteral("label_exp1_resend"),
                                          QStringLiteral("Resend current value on\nScene or Pogram Change"),
                                          QRect(p.windows ? 5 : 0, 150, 10, 10));
    resend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The 10 by 10 given above is only a starting size; the size hint makes room for both lines of
    // text in the profile's font.
    resend->resize(resend->sizeHint());
    m_resend = new SettingCheckBox(frame);
    m_resend->setObjectName(QStringLiteral("checkbutton_exp1_resend"));
    m_resend->setGeometry(kChX, 160, 19, 16);
    m_bindings->add(Binding::check(m_resend, member(&EditorDocument::var_exp1_resend)),
                    QStringLiteral("Resend on scene or program change"));
    // Comes after the last add(), so that every widget starts from the document's value and not
    // from the one it was constructed with.
    m_bindings->show(true);
}

void ExpPedalPanel::buildInput(int input, int y, int height) {
    const InputSettings settings = settingsOf(input);
    Input& in = m_inputs[static_cast<std::size_t>(input - 1)];
    const QString n = QString::number(input);
    const expinput::InputFrame f = expinput::inputFrame(
        this, m_context, QStringLiteral("frame_act_as_exp") + n, QRect(expinput::kShownX, y, 260, height));
    in.frame = f.frame;
    in.area = f.area;

    expinput::frameLabel(in.area, m_context, QStringLiteral("label_exp%1_pedal").arg(n),
                         QStringLiteral("Expr %1 Pedal").arg(n), QRect(5, 30, input == 2 ? 100 : 180, 30));
    expinput::frameLabel(in.area, m_context, QStringLiteral("label_exp%1_cc").arg(n), QStringLiteral("cc"),
                         QRect(input == 3 ? 135 : kCcX, 5, 20, 25));
    expinput::frameLabel(in.area, m_context, QStringLiteral("label_exp%1_ch").arg(n), QStringLiteral("ch"),
                         QRect(kChX, 5, 20, 25));
    // The ranges are those of MIDI: controller numbers run from 0 to 127, channels are counted
    // from 1 to 16.
    in.cc = ui::spinBox(in.area, QStringLiteral("spinbox_exp%1_cc").arg(n), QRect(kCcX, 30, 50, 25), 0, 127);
    m_bindings->add(Binding::spin(in.cc, member(settings.cc), OnArrow | OnConfirm | AtSave),
                    QStringLiteral("Change Expr %1 cc").arg(n));
    in.ch = ui::spinBox(in.area, QStringLiteral("spinbox_exp%1_ch").arg(n), QRect(kChX, 30, 50, 25), 1, 16);
    m_bindings->add(Binding::spin(in.ch, member(settings.ch), OnArrow | OnConfirm | AtSave),
                    QStringLiteral("Change Expr %1 ch").arg(n));
    // Input 3 ends here, so its auto-on widgets and autoBinding are never assigned. Code that uses
    // them must keep to inputs 1 and 2.
    if (settings.autoCc == nullptr) {
        return;
    }
    expinput::frameLabel(in.area, m_context, QStringLiteral("label_exp%1_auto").arg(n),
                         QStringLiteral("Expr %1 Auto On").arg(n), QRect(5, kAutoY, 180, 30));
    in.autoOn = new SettingCheckBox(in.area);
    in.autoOn->setObjectName(QStringLiteral("checkbutton_exp%1_auto_onoff").arg(n));
    in.autoOn->setGeometry(110, 65, 19, 16);
    in.autoCc =
        ui::spinBox(in.area, QStringLiteral("spinbox_auto%1_cc").arg(n), QRect(kCcX, kAutoY, 50, 25), 0, 127);
    in.autoCh =
        ui::spinBox(in.area, QStringLiteral("spinbox_auto%1_ch").arg(n), QRect(kChX, kAutoY, 50, 25), 1, 16);
    // The box only shows or hides the auto-on fields: auto-on has no flag of its own in the image, and
    // clearing the box sets the auto-on CC to 0.
    in.autoBinding = &m_bindings->add(Binding::check(in.autoOn, member(settings.autoOnoff))
                                          .also([settings](EditorDocument& d) {
                                              // This works one way only. With an auto-on CC of 64,
                                              // clearing the box stores 0; ticking it again leaves
                                              // the 0 until another number is entered.
                                              if (d.*settings.autoOnoff == 0) {
                                                  d.*settings.autoCc = 0;
                                              }
                                          })
                                          .whenShown([this, input] {
                                              const Input& shown =
                                                  m_inputs[static_cast<std::size_t>(input - 1)];
                                              // Reads the box and not the document, so the fields
                                              // agree with the tick the user sees.
                                              showAutoFields(shown, shown.autoOn->value() != 0);
                                          }),
                                      QStringLiteral("Expr %1 auto on").arg(n));
    // Both boxes stay bound while the auto-on box is clear, since hiding them only moves them;
    // their values still follow the document.
    m_bindings->add(Binding::spin(in.autoCc, member(settings.autoCc), OnArrow | OnConfirm | AtSave),
                    QStringLiteral("Change Expr %1 auto-on cc").arg(n));
    m_bindings->add(Binding::spin(in.autoCh, member(settings.autoCh), OnArrow | OnConfirm | AtSave),
                    QStringLiteral("Change Expr %1 auto-on ch").arg(n));
}

void ExpPedalPanel::showAutoFields(const Input& in, bool shown) {
    // move() sets both coordinates, so the row has to be given again even though only x changes.
    in.autoCc->move(shown ? kCcX : kHiddenX, kAutoY);
    in.autoCh->move(shown ? kChX : kHiddenX, kAutoY);
}

void ExpPedalPanel::checkbutton_autoexp(int input) {
    // Stores what the box holds now, as one user action. The pointer stays valid while the list
    // grows because each Binding sits behind its own unique_ptr. Input must be 1 or 2.
    m_bindings->take(*m_inputs[static_cast<std::size_t>(input - 1)].autoBinding);
}

void ExpPedalPanel::showInput(int input, bool shown) {
    // Moving the outer frame takes the area and all its widgets along, so none of them needs
    // placing again.
    expinput::showAt(m_inputs[static_cast<std::size_t>(input - 1)].frame, shown);
}

bool ExpPedalPanel::isInputShown(int input) const {
    // Holds for a frame at kShownX, 10, and fails at kHiddenX, which therefore has to be negative.
    return m_inputs[static_cast<std::size_t>(input - 1)].frame->x() >= 0;
}

void ExpPedalPanel::show(bool force) {
    m_bindings->show(force);
}

} // namespace kq
