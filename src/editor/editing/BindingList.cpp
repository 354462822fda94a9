/*
 * Turns user actions on bound widgets into named edits of the document, and runs whole groups of
 * bindings for a refresh, a commit or a save. add() connects a widget to the signals its kind and
 * read moments call for, and these lead to take(), which stores the value through the editor and
 * then shows the result. storeTyped() and showTyped() instead serve every binding read at a given
 * moment, without starting an edit themselves.
 */
#include "BindingList.h"

#include "DocumentEditor.h"
#include "EditorContext.h"
#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/SettingCheckBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace kq {

namespace {

// Keys that tell the arrow clicks of one spin box apart from every other edit, so that they merge.
int nextMergeKey() {
    static int key = 1000;
    return ++key;
}

} // namespace

BindingList::BindingList(EditorContext& context, QObject* parent)
    : QObject(parent), m_editor(context.editor), m_document(context.doc) {
    context.bindings.add(this);
}

Binding& BindingList::add(Binding binding, const QString& what) {
    Entry entry;
    // Held on the heap because the connections and the caller keep its address, which must survive
    // the vector growing.
    entry.binding = std::make_unique<Binding>(std::move(binding));
    entry.what = what;
    entry.mergeKey = entry.binding->readsAt(OnArrow) ? nextMergeKey() : 0;
    m_entries.push_back(std::move(entry));
    Binding& b = *m_entries.back().binding;
    // Kind and read moments are looked at now, but setters chained onto the returned reference
    // still count, as they are consulted when the user acts.
    connectTriggers(b);
    return b;
}

const BindingList::Entry& BindingList::entryOf(const Binding& binding) const {
    for (const Entry& e : m_entries) {
        if (e.binding.get() == &binding) {
            return e;
        }
    }
    return m_entries.front(); // every binding comes from add()
}

void BindingList::take(Binding& binding, bool merging) {
    const Entry& entry = entryOf(binding);
    // Must come before the edit, whose refresh would otherwise overwrite the widget.
    binding.expectStored(m_document);
    EditOptions options = binding.options();
    // A key from the binding's own options wins; a confirmed number gets none here, so only arrow
    // clicks share the entry's key.
    if (options.mergeKey == 0 && merging) {
        options.mergeKey = entry.mergeKey;
    }
    m_editor.edit(
        entry.what, [&binding](EditorDocument& doc) { binding.store(doc); }, options);
    // The widget shows what was stored: a name cut to its length, a byte made valid, a limited number.
    binding.showTaken(m_document);
}

void BindingList::connectTriggers(Binding& binding) {
    Binding* b = &binding;
    const auto take = [this, b] { this->take(*b); };
    switch (binding.kind()) {
    case Binding::Kind::Spin: {
        auto* box = static_cast<KqSpinBox*>(binding.widget());
        if (binding.readsAt(OnArrow)) {
            // The clicks on one box in a row are one step.
            connect(box, &KqSpinBox::arrowClicked, this, [this, b] { this->take(*b, true); });
        }
        if (binding.readsAt(OnConfirm)) {
            connect(box, &QAbstractSpinBox::editingFinished, this, take);
        }
        if (binding.readsAt(AtSave)) {
            // Typed text a save would read changes what a save writes.
            connect(box, &KqSpinBox::textTyped, this, [this] { m_editor.refreshModified(); });
        }
        break;
    }
    case Binding::Kind::Check:
        connect(static_cast<SettingCheckBox*>(binding.widget()), &SettingCheckBox::valueChosen, this, take);
        break;
    case Binding::Kind::Flag:
        // This signal, like activated and idClicked below, comes from the user's action and not
        // from setChecked(), so showing a value starts no edit.
        connect(static_cast<QCheckBox*>(binding.widget()), &QCheckBox::clicked, this, take);
        break;
    case Binding::Kind::ComboIndex:
    case Binding::Kind::ComboCode:
        connect(static_cast<QComboBox*>(binding.widget()), &QComboBox::activated, this, take);
        break;
    case Binding::Kind::Radio:
        connect(binding.group(), &QButtonGroup::idClicked, this, take);
        break;
    case Binding::Kind::Text:
        if (binding.readsAt(OnEnter)) {
            connect(static_cast<QLineEdit*>(binding.widget()), &QLineEdit::returnPressed, this, take);
        }
        break;
    case Binding::Kind::Custom:
        break;
    }
}

void BindingList::show(bool force) {
    for (const Entry& e : m_entries) {
        e.binding->show(m_document, force);
    }
}

// Writes into the document it is given, and the widgets keep their typed text until showTyped() is
// called.
void BindingList::storeTyped(unsigned when, EditorDocument& doc) {
    for (const Entry& e : m_entries) {
        if (e.binding->readsAt(when)) {
            e.binding->store(doc);
        }
    }
}

void BindingList::showTyped(unsigned when) {
    for (const Entry& e : m_entries) {
        if (e.binding->readsAt(when)) {
            // Forced, since typed text would otherwise stay wherever the document's value had not
            // changed.
            e.binding->show(m_document, true);
        }
    }
}

void BindingList::pendingWords(unsigned when, QStringList& words) const {
    for (const Entry& e : m_entries) {
        // Text also read at a save is left out, as storeTyped() takes it over then.
        if (e.binding->readsAt(when) && !e.binding->readsAt(AtSave) && e.binding->pending(m_document)) {
            const QString w = e.binding->pendingWords(m_document);
            // Bindings that share the same words are named once.
            if (!w.isEmpty() && !words.contains(w)) {
                words << w;
            }
        }
    }
}

} // namespace kq
