#pragma once

#include <QFrame>

#include <array>

class QComboBox;

namespace kq {

class BindingList;
struct EditorContext;
struct EditorDocument;

// The "Act as Button" panel of the Exp. Input tab: one frame per input with the function it runs, chosen
// from cmdsexp. A choice is stored at once as the entry's code; a separator row stores 0, no function.
// Which frames show is the tab's business.
class ExpButtonPanel : public QFrame {
    Q_OBJECT

  public:
    ExpButtonPanel(EditorContext& context, QWidget* parent);

    // Selects each input's entry: the first with its code, entry 0 when no entry has it. Without `force`
    // only where the code changed.
    void show(bool force);

    // Shows or hides the frame of input 1..3.
    void showInput(int input, bool shown);
    bool isInputShown(int input) const;

    // Input 1..3 back to entry 0 (no button function), inside the caller's edit.
    static void resetFunction(EditorDocument& doc, int input);

    QComboBox* combo(int input) const { return m_combos[static_cast<std::size_t>(input - 1)]; }

  private:
    EditorContext& m_context;
    BindingList* m_bindings = nullptr;
    std::array<QFrame*, 3> m_frames{};
    std::array<QComboBox*, 3> m_combos{};
};

} // namespace kq
