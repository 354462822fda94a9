#pragma once

#include <QComboBox>

namespace kq {

// A combo box whose open list can be wider than the box. The list's view is made when the list first
// opens, not when the box is built, which keeps start-up quick.
class ListComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit ListComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

    void setPopupMinimumWidth(int width) { m_popupMinimumWidth = width; }
    int popupMinimumWidth() const { return m_popupMinimumWidth; }

    void showPopup() override;

  private:
    int m_popupMinimumWidth = 0;
};

} // namespace kq
