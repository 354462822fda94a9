#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace kq {

struct UiProfile;

// The info panel the logo opens over the notebook: the firmware version, the maker's download page, the
// Programmer, History and Test Connection buttons, and "Close this window".
class InfoPanel : public QFrame {
    Q_OBJECT

  public:
    // `choosesProgrammer`: whether the user chooses the programmer here (where the editor runs avrdude).
    InfoPanel(const UiProfile& profile, bool choosesProgrammer, QWidget* window);

    // In the middle of the window, or out of sight.
    void openPanel();
    void closePanel();

    void setFirmwareText(const QString& text);
    // The web button yellow, when the settings came from a unit whose firmware has a newer release.
    void markWebButton(bool marked);

  signals:
    void programmerPressed();
    void historyPressed();
    void testConnectionPressed();

  private:
    const UiProfile& m_profile;
    QLabel* m_labelFirmware = nullptr;
    QPushButton* m_webButton = nullptr;
};

} // namespace kq
