#pragma once

#include "link/LinkResult.h"
#include "link/UnitHistory.h"

#include <QObject>

class QWidget;

namespace kq {

struct EditorContext;
class SettingsFlow;

// The window's side of the unit's history: every state a device operation read the unit in is kept, and
// the History window lists them. A state that cannot be kept never stops the operation: the user is told
// once.
class UnitHistoryKeeper : public QObject {
    Q_OBJECT

  public:
    // `settings` loads an entry the user chooses; `window`: the parent of the messages and the History
    // window.
    UnitHistoryKeeper(const EditorContext& context, SettingsFlow& settings, QWidget* window,
                      QString folder = UnitHistory::defaultFolder());

    UnitHistory& history() { return m_history; }
    void setFolder(const QString& folder, UnitHistory::Bounds bounds = {});

    // Keeps what the operation read from the unit, if it read anything.
    void keep(const LinkResult& result);

    // Opens the History window (without waiting for it).
    void showWindow();

  private:
    const EditorContext& m_context;
    SettingsFlow& m_settings;
    QWidget* m_window;
    UnitHistory m_history;
    bool m_told = false;
};

} // namespace kq
