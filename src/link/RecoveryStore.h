#pragma once

#include "RecoveryCopy.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <vector>

class QLockFile;

namespace kq {

// The recovery copies of the running editors, in one folder of the user's cache place. Each editor keeps
// its own copy, "ID.kqrecovery", beside "ID.lock", a lock it holds while it runs: two editors never write
// or take each other's copy, and a copy whose lock nobody holds is left by an editor that did not end
// cleanly (a crash, a power cut, a kill).
//
// Copies are written through the save helper on a worker thread, so that an edit never waits for the disk;
// a newer copy replaces one still waiting to be written, and a removal waits for the writes before it.
class RecoveryStore : public QObject {
    Q_OBJECT

  public:
    // "recovery" in the user's cache place (QStandardPaths::CacheLocation).
    static QString defaultFolder();

    explicit RecoveryStore(QString folder, QObject* parent = nullptr);
    // Waits for the writes under way; the copy stays (removeCopy() removes it).
    ~RecoveryStore() override;

    const QString& folder() const { return m_folder; }
    // This editor's copy file; empty until it first writes one or adopts a copy.
    const QString& copyPath() const { return m_copyPath; }

    // Replaces this editor's copy, on the worker thread. A failure is reported by writeFailed().
    void write(const RecoveryCopy& copy);
    // Removes this editor's copy once the writes before have ended (the lock stays held).
    void removeCopy();
    // Blocks until the worker has done everything asked so far.
    void waitForWrites();

    // A copy left by an editor that no longer runs, locked for this one while the object lives.
    struct Orphan {
        QString path;
        RecoveryCopyRead read; // the copy, or why it cannot be read
        std::shared_ptr<QLockFile> lock;
    };
    // The copies no running editor owns, newest first.
    std::vector<Orphan> takeOrphans();
    // The orphan becomes this editor's own copy (its changes were restored): the next write replaces it.
    void adopt(Orphan orphan);
    // Removes the orphan's copy and its lock.
    static void discard(Orphan orphan);
    // Moves an unreadable copy aside ("ID.kqrecovery.damaged"), so that it is kept but not offered again;
    // the path it now has, or an empty text when it could not be moved.
    static QString setAside(Orphan orphan);

  signals:
    // A copy could not be written: the reason, as the save helper gives it.
    void writeFailed(const QString& reason);
    // A copy is on the disk whole.
    void written();

  private:
    // Takes this editor's lock, making the folder when missing; an error says why it cannot.
    Status claimOwnCopy();

    QString m_folder;
    QString m_copyPath;
    std::shared_ptr<QLockFile> m_lock;
    QThreadPool m_worker;
    // The number of the latest request: a write still waiting when a newer request came is skipped.
    std::shared_ptr<std::atomic<quint64>> m_latest = std::make_shared<std::atomic<quint64>>(0);
};

} // namespace kq
