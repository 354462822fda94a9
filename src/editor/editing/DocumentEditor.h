#pragma once

#include "DocumentChange.h"
#include "image/HexImage.h"
#include "model/EditorDocument.h"

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace kq {

class DocumentPatch;

// The one way the editor changes its settings. Every user action runs through edit(): what it changed
// becomes one undoable step and is announced by changed(), from which every view refreshes. Loads, reads
// and templates replace the settings and the image whole and are recorded as one step each.
// The settings count as modified while the image a save would write differs from the one a save would have
// written when they were last loaded, saved, read or sent: going back by hand or by undo clears the mark.
class DocumentEditor : public QObject {
    Q_OBJECT

  public:
    // What the settings were last loaded, saved, read or sent as.
    struct Baseline {
        EditorDocument doc;
        HexImage image; // what a save wrote, or would have written, then
        QString origin; // where they came from, as the window title names it: a file name, "untitled" ...
    };
    // The settings, the image they are encoded into, and the baseline they are compared with.
    struct State {
        EditorDocument doc;
        HexImage image;
        Baseline clean;
    };

    // The steps kept for undo; the oldest go first. A step holds what it changed and the image a save had
    // left (shared between steps until the next save), a load the whole settings and image (about 80 KB).
    static constexpr int kUndoSteps = 1000;

    DocumentEditor(EditorDocument& document, HexImage& image);

    // Runs `change` on the document as one user action named `text`. What it changed becomes one undo step
    // and is announced; an action that changes nothing is neither. An edit run from inside another edit is
    // part of that one. A change of the Exp. Input panels alone is announced but is no step: it changes
    // nothing a save writes.
    void edit(const QString& text, const std::function<void(EditorDocument&)>& change,
              EditOptions options = {});

    State state() const { return State{m_document, m_image, m_clean}; }
    // After the settings and the image were replaced whole and marked clean (the views already show them):
    // records the step, whose undo brings `before` back, its baseline included.
    void recordReplacement(const QString& text, State before);

    QUndoStack& undoStack() { return m_stack; }

    // How the image a save would write now is made (the window's: the values a save reads from their
    // boxes, then the encode); the settings as they stand become the baseline. Without it, the document
    // itself is compared with the baseline.
    void setSaveImage(std::function<HexImage()> saveImage);
    // The image a save would write now; without setSaveImage, the image as it stands.
    HexImage saveImage() const;
    // Whether the settings differ from the baseline; see refreshModified().
    bool isModified() const { return m_modified; }
    // Compares again (after typing that a save would read); the edits and undo steps do it themselves.
    void refreshModified();
    // The settings now equal a file or the unit: loaded, saved, read or sent; from `origin` where given.
    void markClean();
    void markClean(const QString& origin);
    // Names the settings anew without changing what they are compared with (unsaved changes brought back
    // keep their file's name).
    void setOrigin(const QString& origin);
    // Where the settings were last loaded from or saved to.
    const QString& origin() const { return m_clean.origin; }
    // The document as it was when last marked clean.
    const EditorDocument& cleanDocument() const { return m_clean.doc; }

    // Used by the undo steps: puts back the values of `patch` and the image a save had left when the step
    // was made.
    void applyPatch(const DocumentPatch& patch, const std::shared_ptr<const HexImage>& image);
    void applyState(const State& state);

  signals:
    void changed(const kq::DocumentChange& change);
    void modifiedChanged(bool modified);
    // The origin may have changed (a load, a save, an undo of a load).
    void originChanged();

  private:
    // The image as it stands, shared with the steps made since it last changed.
    std::shared_ptr<const HexImage> imageSnapshot();

    EditorDocument& m_document;
    HexImage& m_image;
    QUndoStack m_stack;
    Baseline m_clean;
    std::function<HexImage()> m_saveImage;
    std::shared_ptr<const HexImage> m_snapshot;
    bool m_modified = false;
    bool m_editing = false;
};

} // namespace kq
