#pragma once

#include "Binding.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kq {

class DocumentEditor;
struct EditorContext;

// The bindings of one panel: each widget with its document field and when it is read. It connects every
// widget that is read at once, on Enter or on an arrow click to an edit of the document, and walks the
// bindings to show the document, to store the typed values read at a commit or at save time, and to find
// typed values the document does not hold yet.
class BindingList : public QObject {
    Q_OBJECT

  public:
    // A list of the window's: the context's registry walks it too.
    BindingList(EditorContext& context, QObject* parent = nullptr);

    // Adds a binding; `what` names the undo step of an edit made through the widget.
    Binding& add(Binding binding, const QString& what);

    // What the widget of `binding` holds becomes the document's value, as one user action; `merging`
    // makes it one step with the edits through the same widget just before it (arrow clicks).
    void take(Binding& binding, bool merging = false);

    // Shows the document in every widget; see Binding::show.
    void show(bool force);
    // Stores the typed values read at `when` (AtCommit, AtSave) into doc, inside an edit, and shows the
    // stored values.
    void storeTyped(unsigned when, EditorDocument& doc);
    // Shows again the widgets read at `when`.
    void showTyped(unsigned when);
    // The words of the values typed into widgets read at `when` (and not at a save) that the document does
    // not hold yet, added to `words` once each.
    void pendingWords(unsigned when, QStringList& words) const;

  private:
    struct Entry {
        std::unique_ptr<Binding> binding;
        QString what;
        int mergeKey = 0;
    };
    void connectTriggers(Binding& binding);
    const Entry& entryOf(const Binding& binding) const;

    DocumentEditor& m_editor;
    const EditorDocument& m_document;
    std::vector<Entry> m_entries;
};

} // namespace kq
