/*
 * Undo and redo each hand a complete stored state to the editor.
 */
#include "ReplaceCommand.h"

#include <utility>

namespace kq {

ReplaceCommand::ReplaceCommand(DocumentEditor& editor, const QString& text, DocumentEditor::State before,
                               DocumentEditor::State after)
    : QUndoCommand(text), m_editor(editor), m_before(std::move(before)), m_after(std::move(after)) {}

void ReplaceCommand::undo() {
    m_editor.applyState(m_before);
    m_done = false;
}

void ReplaceCommand::redo() {
    // QUndoStack::push() calls redo() at once; m_done makes that first call do nothing, and undo()
    // clears it for later ones.
    if (m_done) {
        return;
    }
    m_editor.applyState(m_after);
    m_done = true;
}

} // namespace kq
