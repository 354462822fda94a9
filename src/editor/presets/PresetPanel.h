#pragma once

#include "editor/editing/DocumentChange.h"
#include "model/GridLayouts.h"
#include "model/Preset.h"
#include "model/Slots.h"

#include <QFrame>

#include <array>

class QLabel;
class QPushButton;

namespace kq {

class AsciiLineEdit;
class Binding;
class BindingList;
class KqSpinBox;
struct EditorContext;

// The preset panel of the Presets tab: the preset number, the name entry and one cell per footswitch of
// page A, laid out as on the button grid, whose buttons switch the footswitch on for the current preset.
class PresetPanel : public QFrame {
    Q_OBJECT

  public:
    PresetPanel(EditorContext& context, QWidget* parent);

    // Enter in the name entry: its first 12 characters become the current preset's name.
    void enter_preset_name();
    // Shows what an edit changed: footswitch names and colours, the current preset's states.
    void refresh(const DocumentChange& change);
    // Footswitch button i: toggles the footswitch for the current preset when its first command is
    // CC On/Off or CC Off/On; does nothing for any other command.
    void press_onoff(int i);

    // Colours every cell's name label by the current preset's on/off states.
    void paintCells();
    // Shows the current name and colour of footswitch slot (0..17).
    void showFootswitch(int slot);
    // Places cell p at the grid position plus the Presets offset.
    void applyModelLayout(const GridPositions& positions);

    // The preset number box: shows preset + 1, with the largest number it steps to.
    void showPresetNumber(int preset);
    void setHighestPreset(int highest);
    // The preset number the box holds (its arrows keep it in range); nothing for typed text that is none.
    std::optional<int> presetNumber() const;
    // Shows the current preset's name, replacing what was typed.
    void showName();

    KqSpinBox* presetBox() const { return m_presetBox; }
    AsciiLineEdit* nameEntry() const { return m_nameEntry; }
    QFrame* cell(int i) const { return m_cells[static_cast<std::size_t>(i)]; }
    QLabel* nameLabel(int i) const { return m_names[static_cast<std::size_t>(i)]; }
    QPushButton* onoffButton(int i) const { return m_buttons[static_cast<std::size_t>(i)]; }

    static constexpr int kNameLength = kPresetNameLength;

  signals:
    // The arrows of the preset number box were used.
    void presetNumberStepped();

  private:
    void buildCell(int i);
    void paintCell(int i);

    EditorContext& m_context;
    KqSpinBox* m_presetBox = nullptr;
    AsciiLineEdit* m_nameEntry = nullptr;
    std::array<QFrame*, MAX> m_cells{};
    std::array<QLabel*, MAX> m_names{};
    std::array<QPushButton*, MAX> m_buttons{};
    BindingList* m_bindings = nullptr;
    Binding* m_nameBinding = nullptr;
};

} // namespace kq
