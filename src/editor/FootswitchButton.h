#pragma once

#include <QPoint>
#include <QPushButton>

namespace kq {

// A footswitch button of the grid. The left mouse button clicks it (clicked()); the right mouse button drags
// it within its page, the grabbed point following the pointer, and releasing reports the drop.
class FootswitchButton : public QPushButton {
    Q_OBJECT

public:
    FootswitchButton(int slot, QWidget* parent);

    // The normal-press slot the button selects.
    int slot() const { return m_slot; }
    bool isDragged() const { return m_dragging; }

    // A mouse event's modifiers as the bit masks the profile's keyctrl and keyshift test: 1 Shift, 4 Ctrl.
    // (Caps Lock, bit 2, is not reported by the toolkit.)
    static int modifierState(Qt::KeyboardModifiers modifiers);

signals:
    // The right mouse button was released after a drag; modifiers as held at the release.
    void dropped(kq::FootswitchButton* button, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_slot;
    bool m_dragging = false;
    QPoint m_anchor; // where the pointer grabbed the button, relative to the button
};

} // namespace kq
