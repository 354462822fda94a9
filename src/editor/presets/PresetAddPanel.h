#pragma once

#include <QFrame>

#include <array>

class QLabel;
class QPushButton;

namespace kq {

class Binding;
class BindingList;
class KqSpinBox;
class SettingCheckBox;
struct EditorContext;

// The "per preset pc's & cc's" panel of the Presets tab: eight PC rows and four CC rows whose channels
// (and CC numbers) hold for all presets, while each preset keeps its own PC numbers and CC on/off states.
// A cover hides the rows while the function is not in use. Two binding lists: the panel-wide values, and
// the current preset's PC numbers and CC states.
class PresetAddPanel : public QFrame {
    Q_OBJECT

  public:
    PresetAddPanel(EditorContext& context, QWidget* parent);

    // Arrows of PC row nr's number box: the current preset's PC number.
    void addpcnr_changed(int nr);
    // On/off button of CC row nr: toggles the current preset's CC state.
    void button_presets_add_pressed(int nr);
    // Check box of PC row nr (ispc) or CC row nr: ticking shows the row's fields; clearing turns the row
    // off (channel 0) and hides them.
    void checkbutton_presets_add_onoff_changed(int nr, bool ispc);
    // The current preset's PC numbers and CC states, while the function is in use.
    void showPreset();
    // The panel-wide values as a decode gives them: each row's box ticked exactly when the row is in use, the
    // cover by the function. The rows' fields stay shown or hidden as they were: only the user's ticking and
    // clearing of a box (and its undo) shows or hides them.
    void showDocument();

    KqSpinBox* pcNumberBox(int nr) const { return m_pcNumber[static_cast<std::size_t>(nr)]; }
    KqSpinBox* pcChannelBox(int nr) const { return m_pcChannel[static_cast<std::size_t>(nr)]; }
    KqSpinBox* ccNumberBox(int nr) const { return m_ccNumber[static_cast<std::size_t>(nr)]; }
    KqSpinBox* ccChannelBox(int nr) const { return m_ccChannel[static_cast<std::size_t>(nr)]; }
    QFrame* cover() const { return m_cover; }

    static constexpr int kPcRows = 8;
    static constexpr int kCcRows = 4;

  private:
    struct Row {
        std::vector<QWidget*> fields; // shown and hidden together with the check box
        std::vector<int> shownX;
        SettingCheckBox* box = nullptr;
        Binding* binding = nullptr;
    };

    void addField(Row& row, QWidget* field);
    void showRow(Row& row, bool shown);
    void paintCcState(int nr);
    Row& row(int nr, bool ispc) {
        return ispc ? m_pcRows[static_cast<std::size_t>(nr)] : m_ccRows[static_cast<std::size_t>(nr)];
    }

    EditorContext& m_context;
    SettingCheckBox* m_useThis = nullptr;
    QFrame* m_cover = nullptr;
    std::array<Row, kPcRows> m_pcRows;
    std::array<Row, kCcRows> m_ccRows;
    std::array<KqSpinBox*, kPcRows> m_pcNumber{};
    std::array<KqSpinBox*, kPcRows> m_pcChannel{};
    std::array<QPushButton*, kCcRows> m_ccButton{};
    std::array<QLabel*, kCcRows> m_ccCaption{};
    std::array<KqSpinBox*, kCcRows> m_ccNumber{};
    std::array<KqSpinBox*, kCcRows> m_ccChannel{};
    BindingList* m_bindings = nullptr;       // panel-wide values
    BindingList* m_presetBindings = nullptr; // the current preset's values
    std::array<Binding*, kPcRows> m_pcNumberBindings{};
    bool m_showingDecode = false;
};

} // namespace kq
