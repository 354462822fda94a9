#pragma once

#include "link/RecoveryStore.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace kq {

struct EditorContext;

// Keeps the editor's unsaved changes where a crash or a power cut cannot take them: while the settings
// differ from what was last loaded, saved, read or sent, a recovery copy (what a save would write, the
// settings' name and file) is written a moment after an edit, off the GUI thread. A save, an undo
// back to the saved settings, or the end of the editor (a discard at closing, a clean exit) removes it.
// A copy that cannot be written never stops the editing: the user is told once that recovery is off.
class RecoveryKeeper : public QObject {
    Q_OBJECT

  public:
    // How long after an edit the copy is written.
    static constexpr int kDelayMs = 2000;

    // `window`: the parent of the messages.
    RecoveryKeeper(EditorContext& context, QWidget* window, QString folder = RecoveryStore::defaultFolder());
    // A clean exit: the copy is removed.
    ~RecoveryKeeper() override;

    RecoveryStore& store() { return m_store; }
    void setDelay(int ms) { m_timer.setInterval(ms); }

    // At start-up: for a copy left by an editor that no longer runs, asks "KQ Editor was closed without
    // saving the changes to NAME (TIME). Restore them?". Restore hands the copy to `restore` (which loads
    // it as unsaved changes, and says false when it could not) and the copy becomes this editor's own;
    // Discard removes it. Copies of other editors that ended so are asked about in turn, newest first, until
    // one is restored; the rest stay for the next start.
    void offerRestore(const std::function<bool(const RecoveryCopy&)>& restore);

    // The window closes and its unsaved changes were saved or discarded: the copy goes.
    void closing();

  private:
    void onEdited();
    void onModifiedChanged(bool modified);
    void writeCopy();
    void onWriteFailed(const QString& reason);

    EditorContext& m_context;
    QWidget* m_window;
    RecoveryStore m_store;
    QTimer m_timer;
    bool m_told = false;
};

} // namespace kq
