#include "EditCommand.h"

#include "DocumentEditor.h"

#include <utility>

namespace kq {

EditCommand::EditCommand(DocumentEditor& editor, const QString& text, DocumentPatch before,
                         DocumentPatch after, int mergeKey)
    : QUndoCommand(text), m_editor(editor), m_before(std::move(before)), m_after(std::move(after)),
      m_mergeKey(mergeKey) {}

void EditCommand::undo() {
    m_editor.applyPatch(m_before);
    m_done = false;
}

void EditCommand::redo() {
    if (m_done) {
        return;
    }
    m_editor.applyPatch(m_after);
    m_done = true;
}

bool EditCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const EditCommand*>(other);
    if (next->m_after.parts() != m_after.parts()) {
        return false;
    }
    m_after = next->m_after;
    // Clicks that lead back to where they started leave no step.
    setObsolete(m_after == m_before);
    return true;
}

} // namespace kq
