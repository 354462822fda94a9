/*
 * Applies the minimum width just before opening; zero leaves the view's width alone.
 */
#include "ListComboBox.h"

#include <QAbstractItemView>

namespace kq {

void ListComboBox::showPopup() {
    if (m_popupMinimumWidth > 0) {
        view()->setMinimumWidth(m_popupMinimumWidth);
    }
    QComboBox::showPopup();
}

} // namespace kq
