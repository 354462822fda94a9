#pragma once

#include "editor/editing/DocumentChange.h"
#include "model/GridLayouts.h"

#include <QWidget>

namespace kq {

class ButtonGrid;
class ButtonPane;
class FootswitchButton;
struct EditorContext;

// The Buttons tab: the button grid on the left, the Normal Press and Long Press panes on the right.
// press_button is the one way the selection moves: it commits what the panes show into the previously
// shown slots (unless doc.blocksavecurrentsettings is set), then shows the new footswitch.
class ButtonsTab : public QWidget {
    Q_OBJECT

  public:
    ButtonsTab(EditorContext& context, QWidget* parent = nullptr);

    // Shows the document after a decode: every grid label and hold-type mark, then footswitch 1 without
    // committing what the panes showed before.
    void showDocument();
    // Shows what an edit changed in the grid: the labels and marks of the changed slots. (The panes' widgets
    // follow through their bindings.)
    void refresh(const DocumentChange& change);
    // Commits the panes (unless blocksavecurrentsettings is set) and selects slot x: 0-17, 36-53 or 76-79.
    void press_button(int x);
    // Places the cells of pages A and B; shows the A-D frame for the KQ-22+.
    void applyModelLayout(const GridPositions& positions, bool showAbcd);

    // A dragged grid button was released with the modifier bits `state`: on another footswitch of its page a
    // plain drop swaps the two footswitches, with the profile's Shift mask it copies the colours, with Ctrl
    // everything. The target is then shown without committing the panes (what they held uncommitted is
    // dropped); the dragged button goes back to its place in any case.
    void on_drag_stop(FootswitchButton* button, int state);
    // The copy (type 1), paste (2) and clear (3) buttons of the Normal Press (isNormalPress) or Long Press
    // pane, acting on the slot that pane shows. A paste replaces what the panes show without committing it;
    // a clear commits first, so that the other press keeps its typed edits.
    void copypasteclear_button(int type, bool isNormalPress);

    ButtonGrid* grid() const { return m_grid; }
    ButtonPane* pane(bool isnp) const { return isnp ? m_paneNp : m_paneLp; }

  private:
    // The commit of both panes, as one edit.
    void commitPanes();
    // Shows footswitch x without committing the panes (their contents were committed or replaced).
    void showWithoutCommit(int x);

    EditorContext& m_context;
    ButtonGrid* m_grid = nullptr;
    ButtonPane* m_paneNp = nullptr;
    ButtonPane* m_paneLp = nullptr;
};

} // namespace kq
