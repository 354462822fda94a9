#pragma once

#include "editor/editing/DocumentChange.h"

#include <QWidget>

#include <array>

class QPushButton;

namespace kq {

class ExpButtonPanel;
class ExpPedalPanel;
class ExpRz2xPanel;
struct EditorContext;

// The Exp. Input tab: the RZ-2x, "Act as Expr. Pedal" and "Act as Button" panels side by side, and the
// arrows that move an input from one panel to another. Each input shows exactly one of its frames;
// doc.pijl_exp remembers where: flag n - 1 is true while input n is on the pedal panel (while input 1 is
// on the RZ-2x panel it keeps the side input 1 came from), flag 3 is false while the RZ-2x rows are shown.
class ExpInputTab : public QWidget {
    Q_OBJECT

  public:
    ExpInputTab(EditorContext& context, QWidget* parent = nullptr);

    // Shows the document after a decode: the RZ-2x rows, the values, the as-button functions, and which
    // frame of each input shows (the flags the load rule set).
    void showDocument();
    // Shows what an edit changed beyond the bound widgets: which frame of each input shows.
    void refresh(const DocumentChange& change);

    // Arrow n (0..3) pressed: arrows 0..2 move input n + 1 between the pedal and button panels, arrow 3
    // moves input 1 to or from the RZ-2x panel.
    void press_exppijl(int n);

    ExpRz2xPanel* rz2xPanel() const { return m_rz2x; }
    ExpPedalPanel* pedalPanel() const { return m_pedal; }
    ExpButtonPanel* buttonPanel() const { return m_button; }

  private:
    // Shows each input's frame as the flags say.
    void placeFrames();

    EditorContext& m_context;
    ExpRz2xPanel* m_rz2x = nullptr;
    ExpPedalPanel* m_pedal = nullptr;
    ExpButtonPanel* m_button = nullptr;
    std::array<QPushButton*, 4> m_arrows{};
};

} // namespace kq
