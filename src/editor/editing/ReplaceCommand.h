#pragma once

#include "DocumentEditor.h"

#include <QUndoCommand>

namespace kq {

// A step that replaced the settings and the image whole: a load, a read from the unit, a template.
class ReplaceCommand : public QUndoCommand {
  public:
    ReplaceCommand(DocumentEditor& editor, const QString& text, DocumentEditor::State before,
                   DocumentEditor::State after);

    void undo() override;
    void redo() override;

  private:
    DocumentEditor& m_editor;
    DocumentEditor::State m_before;
    DocumentEditor::State m_after;
    bool m_done = true; // the replacement has been made already when the step is pushed
};

} // namespace kq
