#pragma once

#include <QFrame>

#include <array>

class QPushButton;

namespace kq {

struct UiProfile;

// The row of model buttons above the notebook's right end; the current model's button is yellow.
class ModelMenu : public QFrame {
    Q_OBJECT

  public:
    ModelMenu(const UiProfile& profile, QWidget* window);

    // Marks the button of the model code (none for an unknown code).
    void showModel(int code);
    // At its place above the notebook, or out of sight (the Easy Setup tab has no model).
    void place(bool shown);

  signals:
    void modelChosen(int code);

  private:
    // A model button as the current model's (yellow) or as any other.
    void showButton(QPushButton* button, bool selected);

    const UiProfile& m_profile;
    std::array<QPushButton*, 7> m_buttons{};
};

} // namespace kq
