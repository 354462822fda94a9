#pragma once

#include "link/UnitHistory.h"
#include "link/UnitHistoryDescriber.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace kq {

struct EditorContext;
class SettingsFlow;

// The "History" window: every state the unit was read in, newest first, with the date and time, what read
// it, the model and what differed from the state before. Choosing one shows how its settings differ from
// the editor's; "Load into the editor" loads it as one undoable step (asking first about unsaved changes),
// after which "send to KQ" puts the unit back as it was.
class HistoryWindow : public QDialog {
    Q_OBJECT

  public:
    // `settings` loads the chosen entry; `window`: the dialog's parent.
    HistoryWindow(const EditorContext& context, SettingsFlow& settings, const UnitHistory& history,
                  QWidget* window);

    QTreeWidget* list() const { return m_list; }
    QPlainTextEdit* comparison() const { return m_comparison; }
    QPushButton* loadButton() const { return m_load; }
    const std::vector<UnitHistoryEntry>& entries() const { return m_entries; }
    // Whether every entry's model and change are shown (they are filled in a few at a time).
    bool described() const { return m_describer.done(); }

    // Loads the chosen entry into the editor; closes the window when it was loaded.
    void loadChosen();

  private:
    void fill();
    void describeSome();
    void showChosen();
    const UnitHistoryEntry* chosen() const;

    const EditorContext& m_context;
    SettingsFlow& m_settings;
    std::vector<UnitHistoryEntry> m_entries;
    UnitHistoryDescriber m_describer;
    int m_described = 0;
    QString m_folder;
    QTreeWidget* m_list = nullptr;
    QLabel* m_heading = nullptr;
    QPlainTextEdit* m_comparison = nullptr;
    QPushButton* m_load = nullptr;
};

} // namespace kq
