/*
 * Shared building blocks of the Exp. Input panels, which give their frames and captions the same
 * look. The profile supplies colours and fonts, and showAt() is the one way an input frame enters
 * or leaves view.
 */
#include "ExpInputWidgets.h"

#include "editor/editing/EditorContext.h"
#include "editor/look/Styles.h"
#include "editor/widgets/SettingWidgets.h"

#include <QFrame>
#include <QLabel>

namespace kq::expinput {

void buildPanel(QFrame* panel, const EditorContext& context, const QString& name, const QString& picture,
                const QSize& size, const QString& title, const QRect& titlePlace) {
    const UiProfile& p = context.profile;
    panel->setObjectName(name);
    panel->resize(size);
    styles::setColors(panel, p.kleur_front, p.kleur_geel);
    ui::panelPicture(panel, context.pictures, picture, p.kleur_grijs);
    ui::fitHeight(ui::label(panel, name + QStringLiteral("_title"), title, titlePlace, p.FONT_BIG,
                            p.kleur_front, p.kleur_grijs));
}

InputFrame inputFrame(QWidget* panel, const EditorContext& context, const QString& name, const QRect& place) {
    constexpr int kBorder = 2;
    InputFrame f;
    f.frame = ui::ridgeFrame(panel, name, place, context.profile.kleur_back, kBorder);
    // Both pointers are returned because they serve different ends: widgets are placed on the
    // area, while the frame is what gets moved.
    f.area = styles::insideBorder(f.frame);
    return f;
}

QLabel* frameLabel(QWidget* frame, const EditorContext& context, const QString& name, const QString& text,
                   const QRect& place) {
    const UiProfile& p = context.profile;
    return ui::label(frame, name, text, place, p.FONT, p.kleur_front, p.kleur_back);
}

void showAt(QWidget* frame, bool shown) {
    // The frame is moved and not hidden with setVisible(), so its x is the state that
    // isInputShown() reads in the panels.
    frame->move(shown ? kShownX : kHiddenX, frame->y());
}

} // namespace kq::expinput
