#pragma once

#include "DocumentParts.h"
#include "EditorDocument.h"

#include <array>
#include <string>
#include <vector>

namespace kq {

// The values some parts of a document held, to be put back later: what an undoable edit keeps of the
// document before and after it, instead of the whole document.
class DocumentPatch {
  public:
    DocumentPatch() = default;
    // The values that `parts` name, as `doc` holds them.
    DocumentPatch(const EditorDocument& doc, DocumentParts parts);

    // Writes the kept values into doc; every other part of it stays as it is.
    void applyTo(EditorDocument& doc) const;

    const DocumentParts& parts() const { return m_parts; }

    friend bool operator==(const DocumentPatch&, const DocumentPatch&) = default;

  private:
    DocumentParts m_parts;
    std::vector<IA> m_slots;
    std::vector<Preset> m_presets;
    std::vector<std::string> m_sysex;
    std::vector<int> m_settings;
    std::array<bool, 4> m_arrows{};
    std::string m_modelByte;
};

} // namespace kq
