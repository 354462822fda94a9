#include "RecoveryStore.h"

#include "image/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>

namespace kq {

namespace {

const QString kCopySuffix = QStringLiteral(".kqrecovery");

QString lockPathOf(const QString& copyPath) {
    return copyPath.left(copyPath.size() - kCopySuffix.size()) + QStringLiteral(".lock");
}

std::shared_ptr<QLockFile> makeLock(const QString& copyPath) {
    auto lock = std::make_shared<QLockFile>(lockPathOf(copyPath));
    // Only an owner that no longer runs makes a lock stale, however long an editor stays open.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString RecoveryStore::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("recovery"));
}

RecoveryStore::RecoveryStore(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder)) {
    // One thread: the requests are done in the order they were made.
    m_worker.setMaxThreadCount(1);
}

RecoveryStore::~RecoveryStore() {
    waitForWrites();
}

Status RecoveryStore::claimOwnCopy() {
    if (m_lock) {
        return Status::success();
    }
    if (!QDir().mkpath(m_folder)) {
        return Status::error("the folder " + QDir::toNativeSeparators(m_folder).toStdString() +
                             " cannot be made");
    }
    // The process number tells the copies of the editors apart; the random part keeps a later editor
    // that is given the same number from writing over a copy not yet offered back.
    const QString id = QStringLiteral("%1-%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString path = QDir(m_folder).filePath(id + kCopySuffix);
    std::shared_ptr<QLockFile> lock = makeLock(path);
    if (!lock->tryLock(0)) {
        return Status::error("the lock " + QDir::toNativeSeparators(lockPathOf(path)).toStdString() +
                             " cannot be made");
    }
    m_lock = std::move(lock);
    m_copyPath = path;
    return Status::success();
}

void RecoveryStore::write(const RecoveryCopy& copy) {
    const Status claimed = claimOwnCopy();
    if (!claimed.ok()) {
        emit writeFailed(QString::fromStdString(claimed.message()));
        return;
    }
    const quint64 request = ++*m_latest;
    m_worker.start([this, latest = m_latest, request, path = m_copyPath, text = copy.toText()] {
        if (latest->load() != request) {
            return;
        }
        const Status saved =
            SaveFile::write(path.toStdString(), std::string_view(text.constData(), text.size()));
        // Queued to the thread the store lives in; the store waits for its worker before it goes.
        if (saved.ok()) {
            QMetaObject::invokeMethod(this, &RecoveryStore::written, Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(
                this, [this, reason = QString::fromStdString(saved.message())] { emit writeFailed(reason); },
                Qt::QueuedConnection);
        }
    });
}

void RecoveryStore::removeCopy() {
    if (m_copyPath.isEmpty()) {
        return;
    }
    ++*m_latest;
    m_worker.start([path = m_copyPath] { QFile::remove(path); });
}

void RecoveryStore::waitForWrites() {
    m_worker.waitForDone();
}

std::vector<RecoveryStore::Orphan> RecoveryStore::takeOrphans() {
    std::vector<Orphan> orphans;
    const QDir dir(m_folder);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files)) {
        if (info.filePath() == m_copyPath) {
            continue;
        }
        std::shared_ptr<QLockFile> lock = makeLock(info.filePath());
        if (!lock->tryLock(0)) {
            continue; // its editor runs
        }
        QFile file(info.filePath());
        Orphan orphan{info.filePath(), {}, std::move(lock)};
        // A copy is a few kilobytes; anything much larger is not one of ours.
        constexpr qint64 kLargestCopy = 1024 * 1024;
        if (info.size() > kLargestCopy) {
            orphan.read.status = Status::error("it is too large to be a recovery copy");
        } else if (!file.open(QIODevice::ReadOnly)) {
            orphan.read.status = Status::error(file.errorString().toStdString());
        } else {
            orphan.read = RecoveryCopy::fromText(file.readAll());
        }
        orphans.push_back(std::move(orphan));
    }
    std::sort(orphans.begin(), orphans.end(),
              [](const Orphan& a, const Orphan& b) { return a.read.copy.time > b.read.copy.time; });
    return orphans;
}

void RecoveryStore::adopt(Orphan orphan) {
    waitForWrites();
    if (!m_copyPath.isEmpty()) {
        QFile::remove(m_copyPath);
    }
    m_lock = std::move(orphan.lock);
    m_copyPath = orphan.path;
}

void RecoveryStore::discard(Orphan orphan) {
    QFile::remove(orphan.path);
    orphan.lock->unlock();
}

QString RecoveryStore::setAside(Orphan orphan) {
    const QString aside = orphan.path + QStringLiteral(".damaged");
    QFile::remove(aside);
    const bool moved = QFile::rename(orphan.path, aside);
    orphan.lock->unlock();
    return moved ? aside : QString();
}

} // namespace kq
