#pragma once

// Drives widgets the way a user does: choices through a combo's open list, typing with key events and
// Enter where the user presses it, clicks on buttons and boxes, arrow keys on spin boxes.

#include "GuiTestSupport.h"

#include "editor/widgets/KqSpinBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>

namespace kq::test {

// Opens the combo's list, moves to the entry at index and presses Enter. False when there is no such
// entry or the list did not take the choice (a disabled entry, a disabled combo).
[[nodiscard]] inline bool choose(QComboBox* combo, int index) {
    if (index < 0 || index >= combo->count() || !combo->isEnabled()) {
        return false;
    }
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    return !view->isVisible() && combo->currentIndex() == index;
}

// The same for the entry with this caption.
[[nodiscard]] inline bool choose(QComboBox* combo, const QString& caption) {
    return choose(combo, combo->findText(caption, Qt::MatchExactly));
}

// Clicks the caption of the tab at index in the tab widget's bar. False when there is no such tab or it
// did not open (a disabled or hidden tab). A tab widget places its bar only once it is shown; before that
// the bar is given the size it is shown at, so that the click lands on the caption as the user's would.
[[nodiscard]] inline bool openTab(QTabWidget* tabs, int index) {
    if (index < 0 || index >= tabs->count()) {
        return false;
    }
    QTabBar* bar = tabs->tabBar();
    if (!tabs->isVisible()) {
        bar->adjustSize();
    }
    const QRect caption = bar->tabRect(index);
    if (caption.isEmpty() || !bar->rect().contains(caption.center())) {
        return false;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, caption.center());
    return tabs->currentIndex() == index;
}

// Replaces the text of an entry or spin box as typed by the user: select all, delete, type (no Enter).
// Characters without a key of their own on a plain keyboard (letters with accents, ligatures) arrive as
// key events that carry only their text, as an input method sends them.
inline void typeText(QWidget* entry, const QString& text) {
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(entry, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, entry, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, entry, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Typing text into an entry (replacing what it held) and pressing Enter.
inline void typeAndEnter(QWidget* entry, const QString& text) {
    typeText(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
}

// A key pressed while the widget has the focus.
inline void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    target->setFocus();
    QTest::keyClick(target, key, modifiers);
}

// Clicks the up (steps > 0) or down arrow of a spin box |steps| times.
inline void clickArrow(KqSpinBox* spin, int steps) {
    for (int i = 0; i < std::abs(steps); ++i) {
        QTest::keyClick(spin, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
}

// A click on a push button of the window, by name.
inline void click(QWidget* window, const QString& name) {
    QTest::mouseClick(widget<QAbstractButton>(window, name), Qt::LeftButton);
}

// A click on a check box or radio button of the window, on its box.
inline void tick(QWidget* window, const QString& name) {
    auto* box = widget<QAbstractButton>(window, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace kq::test
