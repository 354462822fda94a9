#pragma once

// Drives widgets the way a user does: choices through a combo's list, arrow keys on spin boxes, typing.

#include "editor/KqSpinBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace kq::test {

// Opens the combo's list, moves to the entry with this caption and presses Enter. False when the list
// has no such entry.
[[nodiscard]] inline bool choose(QComboBox* combo, const QString& caption) {
    const int index = combo->findText(caption, Qt::MatchExactly);
    if (index < 0) {
        return false;
    }
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    return !view->isVisible() && combo->currentIndex() == index;
}

// Replaces the text of an entry or spin box as typed by the user (no Enter).
inline void typeText(QWidget* entry, const QString& text) {
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, text);
}

// Clicks the up (steps > 0) or down arrow of a spin box |steps| times.
inline void clickArrow(KqSpinBox* spin, int steps) {
    for (int i = 0; i < std::abs(steps); ++i) {
        QTest::keyClick(spin, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
}

} // namespace kq::test
