/*
 * Passes what device operations read from the unit to the history, and opens the window that lists
 * it. A failed add shows one message for the life of this object, since m_told is not reset, even
 * by setFolder.
 */
#include "UnitHistoryKeeper.h"

#include "HistoryWindow.h"
#include "editor/dialogs/MessageBoxes.h"

namespace kq {

UnitHistoryKeeper::UnitHistoryKeeper(const EditorContext& context, SettingsFlow& settings, QWidget* window,
                                     QString folder)
    : QObject(window), m_context(context), m_settings(settings), m_window(window),
      m_history(std::move(folder)) {}

void UnitHistoryKeeper::setFolder(const QString& folder, UnitHistory::Bounds bounds) {
    m_history = UnitHistory(folder, bounds);
}

void UnitHistoryKeeper::keep(const LinkResult& result) {
    // An operation that read no unit image leaves the history untouched and shows nothing.
    if (!result.unitImage) {
        return;
    }
    const UnitHistory::Added added =
        m_history.add(*result.unitImage, UnitHistory::reasonOf(result.operation));
    if (added.status.ok() || m_told) {
        return;
    }
    m_told = true;
    MessageBoxes::information(m_window,
                              QStringLiteral("The settings read from the KQ could not be kept in the history "
                                             "(%1). Save them to a file to keep them.")
                                  .arg(QString::fromStdString(added.status.message())));
}

void UnitHistoryKeeper::showWindow() {
    auto* dialog = new HistoryWindow(m_context, m_settings, m_history, m_window);
    // Nobody keeps the pointer: open() returns at once and the dialog deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace kq
