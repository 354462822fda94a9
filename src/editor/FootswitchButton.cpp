#include "FootswitchButton.h"

#include <QMouseEvent>

namespace kq {

FootswitchButton::FootswitchButton(int slot, QWidget* parent) : QPushButton(parent), m_slot(slot) {}

int FootswitchButton::modifierState(Qt::KeyboardModifiers modifiers) {
#ifdef Q_OS_MACOS
    // There the toolkit reports the Control key as the meta modifier (Command is "control").
    const Qt::KeyboardModifier control = Qt::MetaModifier;
#else
    const Qt::KeyboardModifier control = Qt::ControlModifier;
#endif
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & control) ? 4 : 0);
}

void FootswitchButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_anchor = event->position().toPoint();
    raise();
    event->accept();
}

void FootswitchButton::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        QPushButton::mouseMoveEvent(event);
        return;
    }
    if (event->buttons() & Qt::RightButton) {
        move(pos() - m_anchor + event->position().toPoint());
    }
    event->accept();
}

void FootswitchButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton || !m_dragging) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    event->accept();
    emit dropped(this, event->modifiers());
}

} // namespace kq
