#pragma once

#include <QFrame>

#include <array>

namespace kq {

class Binding;
class BindingList;
class KqSpinBox;
class SettingCheckBox;
struct EditorContext;

// The "Act as Expr. Pedal" panel of the Exp. Input tab: one frame per input with its pedal CC and channel;
// inputs 1 and 2 also with their auto-on CC and channel, input 1 with its CC value range and resend box.
// The spin boxes have no handlers: they are read at save time.
class ExpPedalPanel : public QFrame {
    Q_OBJECT

  public:
    ExpPedalPanel(EditorContext& context, QWidget* parent);

    // Shows the document; without `force` only the values that changed.
    void show(bool force);

    // Shows or hides the frame of input 1..3.
    void showInput(int input, bool shown);
    bool isInputShown(int input) const;

    // A click on the auto-on box of input 1 or 2: cleared hides the auto-on fields and sets the auto-on CC
    // to 0, set shows them again with the values they hold.
    void checkbutton_autoexp(int input);

  private:
    // The settings of one input's pedal frame; the auto-on ones are null for input 3.
    struct Input {
        QFrame* frame = nullptr;
        QWidget* area = nullptr; // inside the frame's border
        KqSpinBox* cc = nullptr;
        KqSpinBox* ch = nullptr;
        SettingCheckBox* autoOn = nullptr;
        KqSpinBox* autoCc = nullptr;
        KqSpinBox* autoCh = nullptr;
        Binding* autoBinding = nullptr;
    };

    void buildInput(int input, int y, int height);
    void showAutoFields(const Input& in, bool shown);

    EditorContext& m_context;
    std::array<Input, 3> m_inputs;
    KqSpinBox* m_minimum = nullptr;
    KqSpinBox* m_maximum = nullptr;
    SettingCheckBox* m_resend = nullptr;
    BindingList* m_bindings = nullptr;
};

} // namespace kq
