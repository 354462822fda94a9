#include "EditCommand.h"

#include "DocumentEditor.h"
#include "image/HexImage.h"

#include <utility>

namespace kq {

EditCommand::EditCommand(DocumentEditor& editor, const QString& text, DocumentPatch before,
                         DocumentPatch after, std::shared_ptr<const HexImage> image, int mergeKey)
    : QUndoCommand(text), m_editor(editor), m_before(std::move(before)), m_after(std::move(after)),
      m_image(std::move(image)), m_mergeKey(mergeKey) {}

void EditCommand::undo() {
    m_editor.applyPatch(m_before, m_image);
    m_done = false;
}

void EditCommand::redo() {
    if (m_done) {
        return;
    }
    m_editor.applyPatch(m_after, m_image);
    m_done = true;
}

bool EditCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const EditCommand*>(other);
    // Edits on either side of a save stay apart: each goes back to the image its own save left.
    if (next->m_after.parts() != m_after.parts() || next->m_image != m_image) {
        return false;
    }
    m_after = next->m_after;
    // Clicks that lead back to where they started leave no step.
    setObsolete(m_after == m_before);
    return true;
}

} // namespace kq
