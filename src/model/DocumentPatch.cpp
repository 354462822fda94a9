#include "DocumentPatch.h"

#include "SettingFields.h"

#include <utility>

namespace kq {

DocumentPatch::DocumentPatch(const EditorDocument& doc, DocumentParts parts) : m_parts(std::move(parts)) {
    for (const int s : m_parts.buttonSlots) {
        m_slots.push_back(doc.ias[static_cast<std::size_t>(s)]);
    }
    for (const int p : m_parts.presets) {
        m_presets.push_back(doc.presets[static_cast<std::size_t>(p)]);
    }
    for (const int i : m_parts.sysex) {
        m_sysex.push_back(doc.sysex[static_cast<std::size_t>(i)]);
    }
    const std::vector<SettingField>& fields = settingFields();
    for (const int f : m_parts.settings) {
        m_settings.push_back(fields[static_cast<std::size_t>(f)].get(doc));
    }
    m_arrows = doc.pijl_exp;
    m_modelByte = doc.model_byte_kept;
}

void DocumentPatch::applyTo(EditorDocument& doc) const {
    for (std::size_t k = 0; k < m_slots.size(); ++k) {
        doc.ias[static_cast<std::size_t>(m_parts.buttonSlots[k])] = m_slots[k];
    }
    for (std::size_t k = 0; k < m_presets.size(); ++k) {
        doc.presets[static_cast<std::size_t>(m_parts.presets[k])] = m_presets[k];
    }
    for (std::size_t k = 0; k < m_sysex.size(); ++k) {
        doc.sysex[static_cast<std::size_t>(m_parts.sysex[k])] = m_sysex[k];
    }
    const std::vector<SettingField>& fields = settingFields();
    for (std::size_t k = 0; k < m_settings.size(); ++k) {
        fields[static_cast<std::size_t>(m_parts.settings[k])].ref(doc) = m_settings[k];
    }
    if (m_parts.arrows) {
        doc.pijl_exp = m_arrows;
    }
    if (m_parts.modelByte) {
        doc.model_byte_kept = m_modelByte;
    }
}

} // namespace kq
