/*
 * Splits mouse input in two: the drag button moves the widget itself, while presses of other
 * buttons go on to QPushButton and can click. A drag runs from press through moves to release,
 * with m_dragging and m_anchor carrying its state between the events. Nothing here puts the button
 * back in its cell; that is left to whoever receives dropped().
 */
#include "FootswitchButton.h"

#include "CapsLockState.h"

#include <QMouseEvent>

namespace kq {

FootswitchButton::FootswitchButton(int slot, Qt::MouseButton dragButton, QWidget* parent)
    : QPushButton(parent), m_slot(slot), m_dragButton(dragButton) {}

int FootswitchButton::modifierState(Qt::KeyboardModifiers modifiers, bool capsLock) {
#ifdef Q_OS_MACOS
    // There the toolkit reports the Control key as the meta modifier (Command is "control").
    const Qt::KeyboardModifier control = Qt::MetaModifier;
#else
    const Qt::KeyboardModifier control = Qt::ControlModifier;
#endif
    // Shift and Ctrl together give 1 | 4 = 5.
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | (capsLock ? 2 : 0) | ((modifiers & control) ? 4 : 0);
}

void FootswitchButton::on_drag_start(QMouseEvent* event) {
    m_dragging = true;
    m_anchor = event->position().toPoint();
    raise();
}

void FootswitchButton::on_drag_motion(QMouseEvent* event) {
    // The event position is relative to the button, which moves too. Grabbed at (10, 10) with the
    // pointer now at (15, 12), it shifts by (5, 2), which brings the pointer back to the anchor.
    move(pos() - m_anchor + event->position().toPoint());
}

void FootswitchButton::on_drag_stop(QMouseEvent* event) {
    m_dragging = false;
    emit dropped(this, modifierState(event->modifiers(), CapsLockState::isOn()));
}

void FootswitchButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != m_dragButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    event->accept();
    on_drag_start(event);
}

void FootswitchButton::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        QPushButton::mouseMoveEvent(event);
        return;
    }
    event->accept();
    if (event->buttons() & m_dragButton) {
        on_drag_motion(event);
    }
}

void FootswitchButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != m_dragButton || !m_dragging) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    on_drag_stop(event);
}

} // namespace kq
