#pragma once

#include "editor/editing/DocumentChange.h"
#include "model/GridLayouts.h"

#include <QWidget>

class QPushButton;

namespace kq {

class PresetList;
class PresetPanel;
class PresetAddPanel;
struct EditorContext;

// The Presets tab: the preset list with the "import names" button, the preset panel (number, name and the
// footswitches switched on by the preset) and the per-preset PC/CC panel. The current preset is
// doc.preset; the list, the number box and the PC/CC function decide how many presets are offered.
class PresetsTab : public QWidget {
    Q_OBJECT

  public:
    PresetsTab(EditorContext& context, QWidget* parent = nullptr);

    // Shows the document after a decode.
    void showDocument();
    // Shows what an edit changed beyond the bound widgets: the list rows, the footswitch cells, and the
    // presets offered when "use this function" was switched.
    void refresh(const DocumentChange& change);
    // Places the 18 footswitch cells (the grid positions plus the Presets offset).
    void applyModelLayout(const GridPositions& positions);
    // After names were imported for presets 1..count: lists those presets and limits the number box to
    // them. The name entry shows entryText, what it showed before the import.
    void showImportedNames(int count, const QString& entryText);

    // A list row was chosen: that preset becomes the current one.
    void select_preset(int row);
    // The number box's arrows were used: the preset it shows becomes the current one.
    void preset_changed();
    // Shows the current preset's on/off states and, while the function is in use, its PCs and CCs.
    void preset_changing();
    // "use this function" was switched: 50 presets while it is on, 100 while it is off; the current preset
    // stays.
    void checkbutton_presets_add_usethis_changed();

    PresetList* presetList() const { return m_list; }
    PresetPanel* presetPanel() const { return m_panel; }
    PresetAddPanel* addPanel() const { return m_addPanel; }

  signals:
    void importNamesRequested();

  private:
    EditorContext& m_context;
    QPushButton* m_importButton = nullptr;
    PresetList* m_list = nullptr;
    PresetPanel* m_panel = nullptr;
    PresetAddPanel* m_addPanel = nullptr;
};

} // namespace kq
