#pragma once

#include "model/GridLayouts.h"
#include "model/Slots.h"

#include <QTabWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace kq {

class FootswitchButton;
struct EditorContext;

// The left half of the Buttons tab: the page notebook (pages A and B) with one cell per footswitch showing
// its number, the names of its normal and long press and the long press's hold-type mark, the footswitch
// buttons that select a footswitch, and on page A the A-D frame of the KQ-22+ and the drag hint.
// Widgets are indexed by slot number: cells, numbers and buttons by normal-press slot (0-17, 36-53), name
// labels by every grid slot 0-71, hold-type marks by long-press slot (18-35, 54-71).
class ButtonGrid : public QTabWidget {
    Q_OBJECT

  public:
    explicit ButtonGrid(EditorContext& context, QWidget* parent = nullptr);

    // Places the cells and buttons of both pages at the positions; shows the A-D frame when asked.
    void applyModelLayout(const GridPositions& positions, bool showAbcd);
    const GridPositions& button_position() const { return m_positions; }

    // The grid label rule for one grid slot: name text and colour (showLabel), colour only (paintLabel),
    // the hold-type mark of a long-press slot (showHoldtype). Slots outside 0..71 are ignored.
    void showLabel(int slot);
    void paintLabel(int slot);
    void showHoldtype(int slot);
    // Every label and mark, from the document.
    void refreshAll();

    // Highlights the two name labels of the footswitch of normal-press slot `slot` and takes the highlight
    // off the previous one; a slot outside the grid highlights nothing.
    void setSelected(int slot);
    int selected() const { return m_selected; }

    // Puts a grid button back at its place in the current layout.
    void placeButton(int slot);
    // The footswitch a dragged grid button lies on: the first other button of its page, in slot order,
    // whose rectangle overlaps the dragged one by at least a pixel; -1 when there is none. Buttons of
    // footswitches the model lacks stand out of sight and are never hit.
    int dropTarget(int slot) const;

    FootswitchButton* button(int slot) const { return m_buttons[static_cast<std::size_t>(slot)]; }
    QFrame* cell(int slot) const { return m_cells[static_cast<std::size_t>(slot)]; }
    QLabel* nameLabel(int slot) const { return m_names[static_cast<std::size_t>(slot)]; }
    QLabel* holdtypeLabel(int slot) const { return m_holdtypes[static_cast<std::size_t>(slot)]; }
    QFrame* abcdFrame() const { return m_frameAbcd; }
    QWidget* page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }

    // The grid position of a normal-press slot (0-17 on page A, 36-53 on page B).
    static int positionOf(int slot) { return slot < MAX2 ? slot : slot - MAX2; }

  signals:
    // A footswitch button (grid or A-D) was clicked with the left mouse button.
    void buttonPressed(int slot);
    // A grid button was dragged and released; `state` holds the modifier bits at the release.
    void buttonDropped(kq::FootswitchButton* button, int state);

  private:
    void buildPage(int page);
    // Puts a cell and its button at the slot's place in the current layout.
    void placeCell(int slot);
    void buildCell(QWidget* page, int slot);
    void buildAbcdFrame(QWidget* page);
    void paint(int slot);

    EditorContext& m_context;
    GridPositions m_positions = initialGridPositions();
    int m_selected = -1;
    std::array<QWidget*, 2> m_pages{};
    std::array<QFrame*, MAX3> m_cells{};
    std::array<QLabel*, MAX3> m_numbers{};
    std::array<QLabel*, MAX3> m_names{};
    std::array<QLabel*, MAX3> m_holdtypes{};
    std::array<FootswitchButton*, MAX3> m_buttons{};
    QFrame* m_frameAbcd = nullptr;
    std::array<QPushButton*, 4> m_abcdButtons{};
};

} // namespace kq
