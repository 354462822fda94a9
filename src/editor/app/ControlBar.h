#pragma once

#include <QFrame>

namespace kq {

class Pictures;
struct UiProfile;

// The bar below the notebook: the logo (which opens the info panel) and the buttons of the settings'
// ways to and from the computer and the unit.
class ControlBar : public QFrame {
    Q_OBJECT

  public:
    // `canCompare`: whether the link can compare with the unit; without it "compare with KQ" is hidden.
    ControlBar(const UiProfile& profile, const Pictures& pictures, bool canCompare, QWidget* window);

  signals:
    void logoPressed();
    void loadFromComputer();
    void saveToComputer();
    void compareWithKq();
    void loadFromKq();
    void sendToKq();
    void printSheet();
    void updateFirmware();
};

} // namespace kq
