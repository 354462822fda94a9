#pragma once

#include <QCheckBox>

namespace kq {

// A check box that shows a one-byte on/off setting: 0 cleared, 1 ticked, and any other value read from an
// image as the third state, which the encode writes back unchanged. A click makes the value 0 or 1.
class SettingCheckBox : public QCheckBox {
    Q_OBJECT

  public:
    explicit SettingCheckBox(QWidget* parent = nullptr);

    void setValue(int value);
    int value() const { return m_value; }
    bool isOn() const { return m_value == 1; }

  signals:
    // The user clicked the box; value is the new 0 or 1.
    void valueChosen(int value);

  protected:
    void nextCheckState() override;

  private:
    int m_value = 0;
};

} // namespace kq
