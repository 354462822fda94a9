/*
 * Builds three rows of two spin boxes and ties their values to calibration fields of the editor
 * document. The constructor does the whole job: it sets up the panel, creates the binding list,
 * then adds a minimum and a maximum binding per row. After that, values pass between the boxes and
 * the document through that list, which bindings() hands to the owner.
 */
#include "GlobalCalibrationPanel.h"

#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/Styles.h"
#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/SettingWidgets.h"

namespace kq {

GlobalCalibrationPanel::GlobalCalibrationPanel(EditorContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    setObjectName(QStringLiteral("frame_global_calibration"));
    resize(280, 190);
    styles::setColors(this, p.kleur_front, p.kleur_grijs);
    ui::panelPicture(this, m_context.pictures, QStringLiteral("rc280x190.png"), p.kleur_grijs);
    m_bindings = new BindingList(m_context, this);
    using D = EditorDocument;
    // Pointers to members let one loop serve the six fields. The rows must stay in input order and
    // each pair must be minimum first: input 2 reads settings[1], so its left box gets
    // var_global_exp2_min and its right box var_global_exp2_max.
    const std::array<std::array<int D::*, 2>, 3> settings{
        {{&D::var_global_exp1_min, &D::var_global_exp1_max},
         {&D::var_global_exp2_min, &D::var_global_exp2_max},
         {&D::var_global_exp3_min, &D::var_global_exp3_max}}};

    ui::label(this, QStringLiteral("label_global_calib_min"), QStringLiteral("min"), QRect(150, 15, 50, 30),
              p.FONT, p.kleur_front, p.kleur_grijs);
    ui::label(this, QStringLiteral("label_global_calib_max"), QStringLiteral("max"), QRect(215, 15, 50, 30),
              p.FONT, p.kleur_front, p.kleur_grijs);
    for (int input = 1; input <= 3; ++input) {
        // Rows are 40 pixels apart: inputs 1, 2 and 3 land at 45, 85 and 125.
        const int y = 5 + 40 * input;
        const int i = input - 1;
        ui::label(this, QStringLiteral("label_global_exp%1_calib").arg(input),
                  QStringLiteral("Expr. %1 Calib.").arg(input), QRect(10, y, 120, 30), p.FONT, p.kleur_front,
                  p.kleur_grijs);
        const std::array<int D::*, 2>& values = settings[static_cast<std::size_t>(i)];
        m_minimum[i] = ui::spinBox(this, QStringLiteral("spinbox_global_exp%1_min").arg(input),
                                   QRect(150, y, 50, 25), 0, 255);
        m_bindings->add(Binding::spin(m_minimum[i], member(values[0]), OnArrow | OnConfirm | AtSave),
                        QStringLiteral("Change Expr. %1 Calib. min").arg(input));
        m_maximum[i] = ui::spinBox(this, QStringLiteral("spinbox_global_exp%1_max").arg(input),
                                   QRect(215, y, 55, 25), 0, 255);
        m_bindings->add(Binding::spin(m_maximum[i], member(values[1]), OnArrow | OnConfirm | AtSave),
                        QStringLiteral("Change Expr. %1 Calib. max").arg(input));
    }
    // Comes after the loop so that the list already holds the six bindings it is to show.
    m_bindings->show(true);
}

} // namespace kq
