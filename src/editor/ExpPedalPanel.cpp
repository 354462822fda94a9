#include "ExpPedalPanel.h"

#include "ExpInputWidgets.h"
#include "KqSpinBox.h"
#include "SettingCheckBox.h"
#include "SettingWidgets.h"

#include <QLabel>

namespace kq {

namespace {

constexpr int kCcX = 140;
constexpr int kChX = 200;
constexpr int kAutoY = 60;

} // namespace

ExpPedalPanel::ExpPedalPanel(EditorContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    EditorDocument& doc = m_context.doc;
    expinput::buildPanel(this, m_context, QStringLiteral("frame_exp_pedal"), QStringLiteral("rc280x450.png"),
                         QSize(280, 450), QStringLiteral("Act as Expr. Pedal"),
                         p.windows ? QRect(45, 5, 220, 30) : QRect(35, 5, 220, 30));

    const auto settings = [this](int input, int& cc, int& ch, int* autoOnoff, int* autoCc, int* autoCh) {
        Input& in = m_inputs[static_cast<std::size_t>(input - 1)];
        in.var_cc = &cc;
        in.var_ch = &ch;
        in.var_auto_onoff = autoOnoff;
        in.var_auto_cc = autoCc;
        in.var_auto_ch = autoCh;
    };
    settings(1, doc.var_exp1_cc, doc.var_exp1_ch, &doc.var_exp1_auto_onoff, &doc.var_auto1_cc,
             &doc.var_auto1_ch);
    settings(2, doc.var_exp2_cc, doc.var_exp2_ch, &doc.var_exp2_auto_onoff, &doc.var_auto2_cc,
             &doc.var_auto2_ch);
    settings(3, doc.var_exp3_cc, doc.var_exp3_ch, nullptr, nullptr, nullptr);
    buildInput(1, 40, 200);
    buildInput(2, 250, 100);
    buildInput(3, 360, 80);

    QWidget* frame = m_inputs[0].area;
    expinput::frameLabel(frame, m_context, QStringLiteral("label_exp1_min"), QStringLiteral("min"),
                         QRect(kCcX, 95, 25, 25));
    expinput::frameLabel(frame, m_context, QStringLiteral("label_exp1_max"), QStringLiteral("max"),
                         QRect(kChX, 95, 30, 25));
    expinput::frameLabel(frame, m_context, QStringLiteral("label_exp1_min_max"),
                         QStringLiteral("Min/Max CC value"), QRect(5, 120, 180, 30));
    m_minimum = ui::spinBox(frame, QStringLiteral("spinbox_exp1_min_cc"), QRect(kCcX, 120, 50, 25), 0, 127,
                            doc.var_exp1_min_cc);
    m_maximum = ui::spinBox(frame, QStringLiteral("spinbox_exp1_max_cc"), QRect(kChX, 120, 50, 25), 0, 127,
                            doc.var_exp1_max_cc);
    QLabel* resend = expinput::frameLabel(frame, m_context, QStringLiteral("label_exp1_resend"),
                                          QStringLiteral("Resend current value on\nScene or Pogram Change"),
                                          QRect(p.windows ? 5 : 0, 150, 10, 10));
    resend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resend->resize(resend->sizeHint());
    m_resend = new SettingCheckBox(frame);
    m_resend->setObjectName(QStringLiteral("checkbutton_exp1_resend"));
    m_resend->setGeometry(kChX, 160, 19, 16);
    m_resend->setValue(doc.var_exp1_resend);
    connect(m_resend, &SettingCheckBox::valueChosen, this,
            [this](int value) { m_context.doc.var_exp1_resend = value; });
}

void ExpPedalPanel::buildInput(int input, int y, int height) {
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
    in.cc = ui::spinBox(in.area, QStringLiteral("spinbox_exp%1_cc").arg(n), QRect(kCcX, 30, 50, 25), 0, 127,
                        *in.var_cc);
    in.ch = ui::spinBox(in.area, QStringLiteral("spinbox_exp%1_ch").arg(n), QRect(kChX, 30, 50, 25), 1, 16,
                        *in.var_ch);
    if (in.var_auto_cc == nullptr) {
        return;
    }
    expinput::frameLabel(in.area, m_context, QStringLiteral("label_exp%1_auto").arg(n),
                         QStringLiteral("Expr %1 Auto On").arg(n), QRect(5, kAutoY, 180, 30));
    in.autoOn = new SettingCheckBox(in.area);
    in.autoOn->setObjectName(QStringLiteral("checkbutton_exp%1_auto_onoff").arg(n));
    in.autoOn->setGeometry(110, 65, 19, 16);
    in.autoOn->setValue(*in.var_auto_onoff);
    connect(in.autoOn, &SettingCheckBox::valueChosen, this, [this, input] { checkbutton_autoexp(input); });
    in.autoCc = ui::spinBox(in.area, QStringLiteral("spinbox_auto%1_cc").arg(n), QRect(kCcX, kAutoY, 50, 25),
                            0, 127, *in.var_auto_cc);
    in.autoCh = ui::spinBox(in.area, QStringLiteral("spinbox_auto%1_ch").arg(n), QRect(kChX, kAutoY, 50, 25),
                            1, 16, *in.var_auto_ch);
    showAutoFields(in, *in.var_auto_onoff != 0);
}

void ExpPedalPanel::showAutoFields(const Input& in, bool shown) {
    in.autoCc->move(shown ? kCcX : expinput::kHiddenX, kAutoY);
    in.autoCh->move(shown ? kChX : expinput::kHiddenX, kAutoY);
}

void ExpPedalPanel::checkbutton_autoexp(int input) {
    const Input& in = m_inputs[static_cast<std::size_t>(input - 1)];
    const int on = in.autoOn->value();
    *in.var_auto_onoff = on;
    if (on == 0) {
        // Auto-on has no flag of its own in the image: a CC of 0 switches it off.
        *in.var_auto_cc = 0;
        in.autoCc->setNumber(0);
    }
    showAutoFields(in, on != 0);
}

void ExpPedalPanel::showInput(int input, bool shown) {
    expinput::showAt(m_inputs[static_cast<std::size_t>(input - 1)].frame, shown);
}

bool ExpPedalPanel::isInputShown(int input) const {
    return m_inputs[static_cast<std::size_t>(input - 1)].frame->x() >= 0;
}

void ExpPedalPanel::showDocument() {
    EditorDocument& doc = m_context.doc;
    for (const Input& in : m_inputs) {
        in.cc->setNumber(*in.var_cc);
        in.ch->setNumber(*in.var_ch);
        if (in.autoOn != nullptr) {
            in.autoCc->setNumber(*in.var_auto_cc);
            in.autoCh->setNumber(*in.var_auto_ch);
            // The box follows the auto-on CC: 0 means auto-on is off.
            *in.var_auto_onoff = *in.var_auto_cc != 0 ? 1 : 0;
            in.autoOn->setValue(*in.var_auto_onoff);
            showAutoFields(in, *in.var_auto_onoff != 0);
        }
    }
    m_minimum->setNumber(doc.var_exp1_min_cc);
    m_maximum->setNumber(doc.var_exp1_max_cc);
    m_resend->setValue(doc.var_exp1_resend);
}

void ExpPedalPanel::storeTypedValues() {
    for (const Input& in : m_inputs) {
        ui::storeTypedNumber(in.cc, *in.var_cc);
        ui::storeTypedNumber(in.ch, *in.var_ch);
        if (in.autoOn != nullptr) {
            ui::storeTypedNumber(in.autoCc, *in.var_auto_cc);
            ui::storeTypedNumber(in.autoCh, *in.var_auto_ch);
        }
    }
    ui::storeTypedNumber(m_minimum, m_context.doc.var_exp1_min_cc);
    ui::storeTypedNumber(m_maximum, m_context.doc.var_exp1_max_cc);
}

} // namespace kq
