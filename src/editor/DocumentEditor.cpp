#include "DocumentEditor.h"

#include "EditCommand.h"
#include "ReplaceCommand.h"
#include "model/DocumentPatch.h"

#include <utility>

namespace kq {

DocumentEditor::DocumentEditor(EditorDocument& document, HexImage& image)
    : m_document(document), m_image(image), m_clean(document) {
    m_stack.setUndoLimit(kUndoSteps);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &DocumentEditor::cleanChanged);
}

void DocumentEditor::edit(const QString& text, const std::function<void(EditorDocument&)>& change,
                          EditOptions options) {
    if (m_editing) {
        change(m_document);
        return;
    }
    const EditorDocument before = m_document;
    m_editing = true;
    change(m_document);
    m_editing = false;
    DocumentChange announced;
    announced.parts = differences(before, m_document);
    if (announced.parts.empty()) {
        return;
    }
    announced.gridNamesWait = options.gridNamesWait;
    if (announced.parts.touchesSettings()) {
        m_stack.push(new EditCommand(*this, text, DocumentPatch(before, announced.parts),
                                     DocumentPatch(m_document, announced.parts), options.mergeKey));
    }
    emit changed(announced);
}

void DocumentEditor::recordReplacement(const QString& text, State before) {
    m_stack.push(new ReplaceCommand(*this, text, std::move(before), state()));
}

void DocumentEditor::markClean() {
    m_stack.setClean();
    m_clean = m_document;
}

void DocumentEditor::applyPatch(const DocumentPatch& patch) {
    patch.applyTo(m_document);
    DocumentChange announced;
    announced.parts = patch.parts();
    emit changed(announced);
}

void DocumentEditor::applyState(const State& state) {
    // What belongs to the editor rather than to the settings stays: the firmware last read from the unit
    // and the copy source.
    EditorDocument doc = state.doc;
    doc.FIRMWARE = m_document.FIRMWARE;
    doc.knopcopypaste = m_document.knopcopypaste;
    m_document = std::move(doc);
    m_image = state.image;
    DocumentChange announced;
    announced.whole = true;
    emit changed(announced);
}

} // namespace kq

// Compiled here rather than in the library's shared moc file, which then need not see the document.
#include "moc_DocumentEditor.cpp"
