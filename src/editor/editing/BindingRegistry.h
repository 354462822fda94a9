#pragma once

#include <QPointer>
#include <QStringList>

#include <vector>

namespace kq {

class BindingList;
struct EditorDocument;

// Every binding list of the window, so that one place walks them all: to show what an edit changed, to
// store the values read at save time, and to find values typed for the next save.
class BindingRegistry {
  public:
    void add(BindingList* list);

    // Shows what changed in the document in every list; typed text stays where its value did not change.
    void refresh();
    // The typed values read at `when`, stored into doc inside the caller's edit; then shown as stored.
    void storeTyped(unsigned when, EditorDocument& doc);
    void showTyped(unsigned when);
    // The words of every value typed and not taken over yet: text that a save does not write (see
    // BindingList::pendingWords).
    QStringList notTakenOver() const;

  private:
    // Lists go with their panels; a list gone is skipped.
    std::vector<QPointer<BindingList>> m_lists;
};

} // namespace kq
