#include "PresetsTab.h"

#include "PresetAddPanel.h"
#include "PresetList.h"
#include "PresetPanel.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/Styles.h"
#include "editor/widgets/AsciiLineEdit.h"
#include "model/SettingFields.h"

#include <QPushButton>

#include <algorithm>

namespace kq {

PresetsTab::PresetsTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    const int x = p.xpresets;

    m_importButton = new QPushButton(QStringLiteral("import names"), this);
    m_importButton->setObjectName(QStringLiteral("button_import_names"));
    m_importButton->setGeometry(125 + x, 20, 90, 20);
    m_importButton->setFont(p.FONT);
    // On macOS the grey buttons are light with dark text; dark text on dark grey would hide the caption.
    const QColor background = p.windows ? p.kleur_btn_grijs : p.kleur_btn_back;
    styles::setButtonLook(m_importButton,
                          styles::ButtonLook::lined(p.kleur_btn_front, background).whenPressed(p.kleur_geel));
    connect(m_importButton, &QPushButton::clicked, this, &PresetsTab::importNamesRequested);

    m_list = new PresetList(m_context, this);
    m_list->move(125 + x, 40);
    m_list->fill(m_context.doc.presetCount());
    connect(m_list, &PresetList::rowSelected, this, &PresetsTab::select_preset);

    m_panel = new PresetPanel(m_context, this);
    m_panel->move(315 + x, 40);
    connect(m_panel, &PresetPanel::presetNumberStepped, this, &PresetsTab::preset_changed);

    m_addPanel = new PresetAddPanel(m_context, this);
    m_addPanel->move(820 + x, 40);
}

void PresetsTab::select_preset(int row) {
    EditorDocument& doc = m_context.doc;
    if (row < 0 || row >= static_cast<int>(doc.presets.size())) {
        return;
    }
    doc.preset = row;
    m_panel->showName();
    m_panel->showPresetNumber(row);
    preset_changing();
}

void PresetsTab::preset_changed() {
    EditorDocument& doc = m_context.doc;
    // The number is kept within the presets the mode has; typed text that is no number keeps the preset.
    const int number = m_panel->presetNumber().value_or(doc.preset + 1);
    doc.preset = std::clamp(number, 1, doc.presetCount()) - 1;
    m_panel->showPresetNumber(doc.preset);
    m_panel->showName();
    preset_changing();
}

void PresetsTab::preset_changing() {
    m_panel->paintCells();
    m_addPanel->showPreset();
}

void PresetsTab::checkbutton_presets_add_usethis_changed() {
    const int count = m_context.doc.presetCount();
    m_list->fill(count);
    m_panel->setHighestPreset(count);
    // The rows now in view show the current preset's values rather than whatever they held before.
    m_addPanel->showPreset();
}

void PresetsTab::showDocument() {
    for (int slot = 0; slot < MAX; ++slot) {
        m_panel->showFootswitch(slot);
    }
    m_addPanel->showDocument();
    checkbutton_presets_add_usethis_changed();
    // The decode keeps the current preset within the presets the image holds.
    m_panel->showPresetNumber(m_context.doc.preset);
    m_panel->showName();
    preset_changing();
}

void PresetsTab::refresh(const DocumentChange& change) {
    for (const int preset : change.parts.presets) {
        m_list->showName(preset);
    }
    m_panel->refresh(change);
    static const int useThis = *findSetting("var_presets_add_usethis");
    if (change.parts.hasSetting(useThis)) {
        checkbutton_presets_add_usethis_changed();
    }
}

void PresetsTab::applyModelLayout(const GridPositions& positions) {
    m_panel->applyModelLayout(positions);
}

void PresetsTab::showImportedNames(int count, const QString& entryText) {
    const int listed = std::clamp(count, 1, static_cast<int>(m_context.doc.presets.size()));
    m_list->fill(listed);
    m_panel->setHighestPreset(listed);
    // The import touches the stored names only; the entry keeps what it showed (or what was typed).
    m_panel->nameEntry()->setText(entryText);
}

} // namespace kq
