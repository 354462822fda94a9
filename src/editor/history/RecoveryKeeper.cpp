/*
 * Keeps one recovery copy in step with the editor's modified state and offers copies left by
 * earlier runs. Editor signals lead to onEdited, which starts a single-shot timer; its timeout
 * runs writeCopy, which hands a snapshot to the store. When the settings stop being modified, the
 * timer is stopped and the copy removed. At start-up offerRestore goes through the orphaned
 * copies, and a restored one is adopted and rewritten through the same writeCopy.
 */
#include "RecoveryKeeper.h"

#include "editor/dialogs/MessageBoxes.h"
#include "editor/editing/EditorContext.h"

#include <QDir>
#include <QWidget>

namespace kq {

RecoveryKeeper::RecoveryKeeper(EditorContext& context, QWidget* window, QString folder)
    : QObject(window), m_context(context), m_window(window), m_store(std::move(folder)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::writeCopy);
    DocumentEditor& editor = m_context.editor;
    connect(&editor, &DocumentEditor::changed, this, &RecoveryKeeper::onEdited);
    // The copy records the origin too, so a change of name alone also has to refresh it; onEdited
    // ignores it while nothing is modified.
    connect(&editor, &DocumentEditor::originChanged, this, &RecoveryKeeper::onEdited);
    connect(&editor, &DocumentEditor::modifiedChanged, this, &RecoveryKeeper::onModifiedChanged);
    connect(&m_store, &RecoveryStore::writeFailed, this, &RecoveryKeeper::onWriteFailed);
}

RecoveryKeeper::~RecoveryKeeper() {
    closing();
}

// Runs again from the destructor, while m_store still exists. The timer stops first, so that no
// later timeout writes a new copy after the removal.
void RecoveryKeeper::closing() {
    m_timer.stop();
    m_store.removeCopy();
    m_store.waitForWrites();
}

// The copy is written a moment after the first edit since the last copy, and holds every edit made until
// then: a user who never pauses still has a copy at most that moment old.
void RecoveryKeeper::onEdited() {
    if (m_context.editor.isModified() && !m_timer.isActive()) {
        m_timer.start();
    }
}

void RecoveryKeeper::onModifiedChanged(bool modified) {
    if (modified) {
        onEdited();
        return;
    }
    m_timer.stop();
    m_store.removeCopy();
}

void RecoveryKeeper::writeCopy() {
    // offerRestore calls this directly, without the check in onEdited, so the state is tested here
    // as well.
    if (!m_context.editor.isModified()) {
        return;
    }
    m_store.write(RecoveryCopy{m_context.editor.saveImage(), m_context.editor.origin(),
                               QString::fromStdString(m_context.doc.loaded_filename),
                               QDateTime::currentDateTime()});
}

void RecoveryKeeper::onWriteFailed(const QString& reason) {
    if (m_told) {
        return;
    }
    m_told = true;
    MessageBoxes::information(
        m_window, QStringLiteral("Unsaved changes cannot be kept for recovery after a crash (%1). "
                                 "Recovery is off: save your changes to keep them.")
                      .arg(reason));
}

void RecoveryKeeper::offerRestore(const std::function<bool(const RecoveryCopy&)>& restore) {
    for (RecoveryStore::Orphan& orphan : m_store.takeOrphans()) {
        if (!orphan.read.status.ok()) {
            // Taken out before setAside, because the orphan is moved from there.
            const std::string why = orphan.read.status.message();
            const QString aside = RecoveryStore::setAside(std::move(orphan));
            MessageBoxes::information(
                m_window,
                QStringLiteral("Unsaved changes kept from an earlier run cannot be read (%1).")
                        .arg(QString::fromStdString(why)) +
                    (aside.isEmpty()
                         ? QString()
                         : QStringLiteral(" The copy was kept as %1.").arg(QDir::toNativeSeparators(aside))));
            continue;
        }
        // A reference into the orphan: it must not be used once the orphan was moved into discard
        // or adopt.
        const RecoveryCopy& copy = orphan.read.copy;
        const QString question =
            QStringLiteral("KQ Editor was closed without saving the changes to %1 (%2). Restore them?")
                .arg(copy.origin, copy.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        if (!MessageBoxes::restoreChanges(m_window, question)) {
            RecoveryStore::discard(std::move(orphan));
            continue;
        }
        // When the restore fails, the orphan is neither adopted nor discarded here, and the next
        // one is offered.
        if (restore(copy)) {
            m_store.adopt(std::move(orphan));
            // The restored changes are this editor's now: kept at once, in case it ends as the last one did.
            writeCopy();
            return;
        }
    }
}

} // namespace kq
