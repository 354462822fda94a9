#pragma once

#include "DocumentChange.h"
#include "image/HexImage.h"
#include "model/EditorDocument.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

namespace kq {

class DocumentPatch;

// The one way the editor changes its settings. Every user action runs through edit(): what it changed
// becomes one undoable step and is announced by changed(), from which every view refreshes. Loads, reads
// and templates replace the settings and the image whole and are recorded as one step each.
// The stack's clean state says whether the settings equal what was last loaded, saved, read or sent.
class DocumentEditor : public QObject {
    Q_OBJECT

  public:
    // The settings and the image they are encoded into.
    struct State {
        EditorDocument doc;
        HexImage image;
    };

    // The steps kept for undo; the oldest go first. A step holds what it changed, a load the whole settings
    // and image (about 80 KB).
    static constexpr int kUndoSteps = 1000;

    DocumentEditor(EditorDocument& document, HexImage& image);

    // Runs `change` on the document as one user action named `text`. What it changed becomes one undo step
    // and is announced; an action that changes nothing is neither. An edit run from inside another edit is
    // part of that one. A change of the Exp. Input panels alone is announced but is no step: it changes
    // nothing a save writes.
    void edit(const QString& text, const std::function<void(EditorDocument&)>& change,
              EditOptions options = {});

    State state() const { return State{m_document, m_image}; }
    // After the settings and the image were replaced whole (the views already show them): records the step,
    // whose undo brings `before` back.
    void recordReplacement(const QString& text, State before);

    QUndoStack& undoStack() { return m_stack; }
    bool isClean() const { return m_stack.isClean(); }
    // The settings now equal a file or the unit: loaded, saved, read or sent.
    void markClean();
    // The document as it was when last marked clean.
    const EditorDocument& cleanDocument() const { return m_clean; }

    // Used by the undo steps.
    void applyPatch(const DocumentPatch& patch);
    void applyState(const State& state);

  signals:
    void changed(const kq::DocumentChange& change);
    void cleanChanged(bool clean);

  private:
    EditorDocument& m_document;
    HexImage& m_image;
    QUndoStack m_stack;
    EditorDocument m_clean;
    bool m_editing = false;
};

} // namespace kq
