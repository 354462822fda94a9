#pragma once

#include "editor/look/HiddenX.h"

#include <QRect>
#include <QString>

#include <QFrame>

class QLabel;
class QWidget;

namespace kq {
struct EditorContext;
}

namespace kq::expinput {

// Shown input frames stand at this x in their panel.
inline constexpr int kShownX = 10;

// Makes panel one of the tab's three panels: a frame covered by its background picture, with its title.
void buildPanel(QFrame* panel, const EditorContext& context, const QString& name, const QString& picture,
                const QSize& size, const QString& title, const QRect& titlePlace);

// A frame for one input inside a panel, with a ridge border, and the area inside that border on which the
// frame's widgets are placed: their places count from the inner edge of the border.
struct InputFrame {
    QFrame* frame = nullptr;
    QWidget* area = nullptr;
};
InputFrame inputFrame(QWidget* panel, const EditorContext& context, const QString& name, const QRect& place);

// A caption inside an input frame.
QLabel* frameLabel(QWidget* frame, const EditorContext& context, const QString& name, const QString& text,
                   const QRect& place);

// Moves a frame to its shown x or out of sight, keeping its y.
void showAt(QWidget* frame, bool shown);

} // namespace kq::expinput
