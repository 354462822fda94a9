/*
 * Passes each request to the lists in the order they were added. Qt clears a QPointer when its
 * list is destroyed, so every walk tests the pointer first; the empty entry stays in the vector.
 */
#include "BindingRegistry.h"

#include "Binding.h"
#include "BindingList.h"

namespace kq {

void BindingRegistry::add(BindingList* list) {
    m_lists.emplace_back(list);
}

void BindingRegistry::refresh() {
    for (const QPointer<BindingList>& list : m_lists) {
        if (list) {
            list->show(false);
        }
    }
}

void BindingRegistry::storeTyped(unsigned when, EditorDocument& doc) {
    for (const QPointer<BindingList>& list : m_lists) {
        if (list) {
            list->storeTyped(when, doc);
        }
    }
}

void BindingRegistry::showTyped(unsigned when) {
    for (const QPointer<BindingList>& list : m_lists) {
        if (list) {
            list->showTyped(when);
        }
    }
}

QStringList BindingRegistry::notTakenOver() const {
    QStringList words;
    for (const QPointer<BindingList>& list : m_lists) {
        if (list) {
            // One `words` list goes through every call, so a word already found by an earlier list
            // is not added again.
            list->pendingWords(OnEnter | AtCommit, words);
        }
    }
    return words;
}

} // namespace kq
