#pragma once

#include <QPoint>
#include <QPushButton>

namespace kq {

// A footswitch button of the grid. The left mouse button clicks it (clicked()); the drag button (the right
// one) drags it within its page above the other buttons, the grabbed point following the pointer, and
// releasing reports the drop.
class FootswitchButton : public QPushButton {
    Q_OBJECT

  public:
    // The button's size, and the cell of the grid it stands in.
    static constexpr int kSize = 42;
    static constexpr int kCellWidth = 75;
    static constexpr int kCellHeight = 95;

    FootswitchButton(int slot, Qt::MouseButton dragButton, QWidget* parent);

    // The normal-press slot the button selects.
    int slot() const { return m_slot; }

    // A mouse event's modifiers as the bit masks the profile's keyctrl and keyshift test: 1 Shift,
    // 2 Caps Lock, 4 Ctrl.
    static int modifierState(Qt::KeyboardModifiers modifiers, bool capsLock);

    // The drag button was pressed, moved, released.
    void on_drag_start(QMouseEvent* event);
    void on_drag_motion(QMouseEvent* event);
    void on_drag_stop(QMouseEvent* event);

  signals:
    // The drag button was released after a drag; `state` is the modifier state at the release.
    void dropped(kq::FootswitchButton* button, int state);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int m_slot;
    Qt::MouseButton m_dragButton;
    bool m_dragging = false;
    QPoint m_anchor; // where the pointer grabbed the button, relative to the button
};

} // namespace kq
