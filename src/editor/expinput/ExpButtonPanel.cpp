/*
 * Builds one frame per input and binds its combo box to that input's button code in the document.
 * The constructor fills the boxes from the catalogue and then shows the document once; later calls
 * to show() go straight to the binding list. Moving a frame in or out of view is separate and
 * touches no value. Inputs count from 1 in the interface and from 0 in the arrays.
 */
#include "ExpButtonPanel.h"

#include "ExpInputWidgets.h"
#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/Styles.h"
#include "editor/widgets/SettingWidgets.h"
#include "model/Catalogue.h"
#include "model/ChoiceList.h"

#include <QComboBox>

namespace kq {

ExpButtonPanel::ExpButtonPanel(EditorContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    expinput::buildPanel(this, m_context, QStringLiteral("frame_exp_button"), QStringLiteral("rc280x450.png"),
                         QSize(280, 450), QStringLiteral("Act as Button"),
                         p.windows ? QRect(70, 5, 200, 30) : QRect(60, 5, 200, 30));

    m_bindings = new BindingList(m_context, this);
    // Row k of the box must be entry k of cmdsexp(), since the binding below gets the same
    // catalogue to match codes with rows; sorting or filtering the captions alone would break
    // that.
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
        // expAsButton() is a function, so member() cannot wrap it. `input` is captured by value
        // because the accessors outlive the loop.
        const IntField function{[input](const EditorDocument& d) { return d.expAsButton(input); },
                                [input](EditorDocument& d, const int& v) { d.expAsButton(input) = v; }};
        m_bindings->add(Binding::comboCode(combo, function, catalogue::cmdsexp()),
                        QStringLiteral("Choose the function of Expr %1").arg(input));
        m_combos[i] = combo;
    }
    m_bindings->show(true);
}

void ExpButtonPanel::resetFunction(EditorDocument& doc, int input) {
    // Changes the document only, so it can run inside a larger edit; the box follows when its
    // binding is next shown. cmdsexp() must not be empty.
    doc.expAsButton(input) = catalogue::cmdsexp().front().code;
}

void ExpButtonPanel::show(bool force) {
    m_bindings->show(force);
}

void ExpButtonPanel::showInput(int input, bool shown) {
    expinput::showAt(m_frames[static_cast<std::size_t>(input - 1)], shown);
}

bool ExpButtonPanel::isInputShown(int input) const {
    // Position is the only record of being shown: kShownX is 10, and the test relies on kHiddenX
    // being negative.
    return m_frames[static_cast<std::size_t>(input - 1)]->x() >= 0;
}

} // namespace kq
