#include "ExpButtonPanel.h"

#include "ExpInputWidgets.h"
#include "SettingWidgets.h"
#include "Styles.h"
#include "model/Catalogue.h"
#include "model/ChoiceList.h"

#include <QComboBox>

namespace kq {

ExpButtonPanel::ExpButtonPanel(EditorContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    expinput::buildPanel(this, m_context, QStringLiteral("frame_exp_button"), QStringLiteral("rc280x450.png"),
                         QSize(280, 450), QStringLiteral("Act as Button"),
                         p.windows ? QRect(70, 5, 200, 30) : QRect(60, 5, 200, 30));

    QStringList captions;
    for (const Choice& c : catalogue::cmdsexp()) {
        captions << QString::fromStdString(c.caption);
    }
    const std::array<QRect, 3> frames{QRect(expinput::kShownX, 40, 260, 200),
                                      QRect(expinput::kShownX, 250, 260, 100),
                                      QRect(expinput::kShownX, 360, 260, 80)};
    for (int input = 1; input <= 3; ++input) {
        const auto i = static_cast<std::size_t>(input - 1);
        const QString n = QString::number(input);
        const expinput::InputFrame f =
            expinput::inputFrame(this, m_context, QStringLiteral("frame_act_as_btn") + n, frames[i]);
        m_frames[i] = f.frame;
        const int y = input == 1 ? 20 : 10;
        expinput::frameLabel(f.area, m_context, QStringLiteral("label_exp%1_as_button").arg(n),
                             QStringLiteral("Expr %1 as Button").arg(n), QRect(10, y, 180, 30));
        QComboBox* combo = ui::comboBox(f.area, QStringLiteral("combobox_exp_as_button") + n,
                                        QRect(10, y + 30, 210, 28), captions);
        combo->setMaxVisibleItems(20);
        styles::setEntryColors(combo, p);
        connect(combo, &QComboBox::activated, this,
                [this, input](int index) { chooseFunction(input, index); });
        m_combos[i] = combo;
    }
}

void ExpButtonPanel::chooseFunction(int input, int index) {
    const ChoiceList& list = catalogue::cmdsexp();
    if (index >= 0 && index < static_cast<int>(list.size())) {
        m_context.doc.expAsButton(input) = list[static_cast<std::size_t>(index)].code;
    }
}

void ExpButtonPanel::resetFunction(int input) {
    combo(input)->setCurrentIndex(0);
    chooseFunction(input, 0);
}

void ExpButtonPanel::showDocument() {
    const ChoiceList& list = catalogue::cmdsexp();
    for (int input = 1; input <= 3; ++input) {
        const int index = getIndex(list, m_context.doc.expAsButton(input));
        combo(input)->setCurrentIndex(index);
        // What the combo shows is what the next save writes.
        m_context.doc.expAsButton(input) = list[static_cast<std::size_t>(index)].code;
    }
}

void ExpButtonPanel::showInput(int input, bool shown) {
    expinput::showAt(m_frames[static_cast<std::size_t>(input - 1)], shown);
}

bool ExpButtonPanel::isInputShown(int input) const {
    return m_frames[static_cast<std::size_t>(input - 1)]->x() >= 0;
}

} // namespace kq
