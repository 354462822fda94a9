#pragma once

#include "model/DocumentPatch.h"

#include <QUndoCommand>

#include <memory>

namespace kq {

class DocumentEditor;
struct HexImage;

// One user edit: the values of the parts it changed, before and after, and the image a save had left when
// it was made.
class EditCommand : public QUndoCommand {
  public:
    EditCommand(DocumentEditor& editor, const QString& text, DocumentPatch before, DocumentPatch after,
                std::shared_ptr<const HexImage> image, int mergeKey);

    void undo() override;
    void redo() override;
    int id() const override { return m_mergeKey != 0 ? m_mergeKey : -1; }
    bool mergeWith(const QUndoCommand* other) override;

  private:
    DocumentEditor& m_editor;
    DocumentPatch m_before;
    DocumentPatch m_after;
    std::shared_ptr<const HexImage> m_image;
    int m_mergeKey;
    bool m_done = true; // the edit has been made already when the step is pushed
};

} // namespace kq
