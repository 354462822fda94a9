#include "DocumentEditor.h"

#include "EditCommand.h"
#include "ReplaceCommand.h"
#include "model/DocumentPatch.h"

#include <utility>

namespace kq {

DocumentEditor::DocumentEditor(EditorDocument& document, HexImage& image)
    : m_document(document), m_image(image), m_clean{document, image, QString()} {
    m_stack.setUndoLimit(kUndoSteps);
}

std::shared_ptr<const HexImage> DocumentEditor::imageSnapshot() {
    if (!m_snapshot || m_snapshot->newLines != m_image.newLines) {
        m_snapshot = std::make_shared<const HexImage>(m_image);
    }
    return m_snapshot;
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
                                     DocumentPatch(m_document, announced.parts), imageSnapshot(),
                                     options.mergeKey));
    }
    emit changed(announced);
    refreshModified();
}

void DocumentEditor::recordReplacement(const QString& text, State before) {
    m_stack.push(new ReplaceCommand(*this, text, std::move(before), state()));
}

void DocumentEditor::setSaveImage(std::function<HexImage()> saveImage) {
    m_saveImage = std::move(saveImage);
    markClean();
}

HexImage DocumentEditor::saveImage() const {
    return m_saveImage ? m_saveImage() : m_image;
}

void DocumentEditor::refreshModified() {
    const bool modified =
        m_saveImage ? saveImage().newLines != m_clean.image.newLines : !(m_document == m_clean.doc);
    if (modified != m_modified) {
        m_modified = modified;
        emit modifiedChanged(modified);
    }
}

void DocumentEditor::markClean() {
    markClean(m_clean.origin);
}

void DocumentEditor::markClean(const QString& origin) {
    m_clean = Baseline{m_document, saveImage(), origin};
    refreshModified();
    emit originChanged();
}

void DocumentEditor::setOrigin(const QString& origin) {
    m_clean.origin = origin;
    refreshModified();
    emit originChanged();
}

void DocumentEditor::applyPatch(const DocumentPatch& patch, const std::shared_ptr<const HexImage>& image) {
    patch.applyTo(m_document);
    // A save in between may have encoded the step's values into bytes that the document does not hold
    // (those of the other preset layout): the image goes back to what it was when the step was made.
    if (image && image->newLines != m_image.newLines) {
        m_image = *image;
    }
    DocumentChange announced;
    announced.parts = patch.parts();
    emit changed(announced);
    refreshModified();
}

void DocumentEditor::applyState(const State& state) {
    // What belongs to the editor rather than to the settings stays: the firmware last read from the unit
    // and the copy source.
    EditorDocument doc = state.doc;
    doc.FIRMWARE = m_document.FIRMWARE;
    doc.knopcopypaste = m_document.knopcopypaste;
    m_document = std::move(doc);
    m_image = state.image;
    m_clean = state.clean;
    emit originChanged();
    DocumentChange announced;
    announced.whole = true;
    emit changed(announced);
    refreshModified();
}

} // namespace kq

// Compiled here rather than in the library's shared moc file, which then need not see the document.
#include "moc_DocumentEditor.cpp"
