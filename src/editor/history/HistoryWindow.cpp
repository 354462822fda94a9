/*
 * Lists the stored states of the unit, compares the chosen one with the editor's settings and can
 * load it into the editor. The constructor fills the list at once with times and reasons, while
 * models and changes follow in small batches from the event loop. Choosing a row reads its file
 * and shows the differences; loading goes through SettingsFlow, and the window closes only when
 * that succeeds. List rows and m_entries share one order, which ties a row to its entry
 * throughout.
 */
#include "HistoryWindow.h"

#include "editor/editing/EditorContext.h"
#include "editor/flows/SettingsFlow.h"
#include "editor/look/UiProfile.h"
#include "link/DeviceRead.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kq {

namespace {

// The order must match the header labels and the texts given to a new item in fill.
enum Column { ColumnTime, ColumnReason, ColumnModel, ColumnChange };

QString timeText(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// Members are initialised in the order of their declaration, so m_entries has to be declared
// before m_describer, which is built from it.
HistoryWindow::HistoryWindow(const EditorContext& context, SettingsFlow& settings, const UnitHistory& history,
                             QWidget* window)
    : QDialog(window), m_context(context), m_settings(settings), m_entries(history.entries()),
      m_describer(m_entries), m_folder(history.folder()) {
    const UiProfile& profile = context.profile;
    setObjectName(QStringLiteral("dialog_history"));
    setWindowTitle(QStringLiteral("History \u2014 ") + UiProfile::titel());
    setModal(true);
    setFont(profile.FONT);

    auto* intro = new QLabel(QStringLiteral("Every state the KQ was read in, newest first. Load one into the "
                                            "editor and send it to put the KQ back as it was."),
                             this);
    intro->setWordWrap(true);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list_history"));
    m_list->setRootIsDecorated(false);
    // Lets the view skip measuring every row, which holds as long as the rows have the same
    // height.
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Read"), QStringLiteral("What read it"), QStringLiteral("Model"),
                             QStringLiteral("What changed")});
    m_list->header()->setStretchLastSection(true);
    m_list->setMinimumSize(900, 260);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("label_history_comparison"));
    m_heading->setWordWrap(true);
    m_comparison = new QPlainTextEdit(this);
    m_comparison->setObjectName(QStringLiteral("text_history_comparison"));
    m_comparison->setReadOnly(true);
    m_comparison->setMinimumHeight(160);

    auto* buttons = new QDialogButtonBox(this);
    m_load = buttons->addButton(QStringLiteral("Load into the editor"), QDialogButtonBox::AcceptRole);
    m_load->setObjectName(QStringLiteral("button_history_load"));
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("button_history_close"));
    // The Load button is connected directly and the box's accepted signal is left alone, so a load
    // that is cancelled or fails does not close the window.
    connect(m_load, &QPushButton::clicked, this, &HistoryWindow::loadChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &HistoryWindow::reject);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &HistoryWindow::showChosen);
    connect(m_list, &QTreeWidget::itemActivated, this, &HistoryWindow::loadChosen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_list, 2);
    layout->addWidget(m_heading);
    layout->addWidget(m_comparison, 1);
    layout->addWidget(buttons);

    fill();
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
    // Needed for an empty history: no item becomes current then, so no signal would bring up the
    // explanation or disable the Load button.
    showChosen();
}

// Adds one row per entry in the order of m_entries. chosen and describeSome use the row number as
// the entry's index, so sorting or filtering the list would break both.
void HistoryWindow::fill() {
    for (const UnitHistoryEntry& entry : m_entries) {
        auto* item = new QTreeWidgetItem({timeText(entry.time), UnitHistory::reasonWords(entry.reason)});
        item->setToolTip(ColumnTime, QDir::toNativeSeparators(entry.path));
        m_list->addTopLevelItem(item);
    }
    for (int column : {ColumnTime, ColumnReason}) {
        m_list->resizeColumnToContents(column);
    }
    // The model cells are still empty here, so the width comes from a sample text plus 12 pixels
    // instead of from the contents.
    m_list->setColumnWidth(ColumnModel,
                           m_list->fontMetrics().horizontalAdvance(QStringLiteral("KQ-12 2x6 ")) + 12);
    describeSome();
}

// Each entry is read and compared with the one before it a few at a time, newest first, so that the window
// answers at once however long the history is.
void HistoryWindow::describeSome() {
    // With 10 entries, fill describes the first 4 before the window appears, and two later turns
    // do 4 and 2.
    constexpr int kPerTurn = 4;
    for (int n = 0; n < kPerTurn && !m_describer.done(); ++n) {
        // Moves on once for each next() call, which keeps the row in step with the entry being
        // described.
        const int row = m_described++;
        const UnitHistoryDescription description = m_describer.next();
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        item->setText(ColumnModel, description.model);
        item->setText(ColumnChange, description.change);
        item->setToolTip(ColumnChange, description.change);
    }
    if (!m_describer.done()) {
        // A zero delay lets pending events run before the next batch. With the window as context
        // object, Qt drops the call if the window is gone by then.
        QTimer::singleShot(0, this, &HistoryWindow::describeSome);
    }
}

// Null when no row is current, since the index is then -1. The pointer leads into m_entries and is
// not the caller's to delete.
const UnitHistoryEntry* HistoryWindow::chosen() const {
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    return row >= 0 && static_cast<std::size_t>(row) < m_entries.size()
               ? &m_entries[static_cast<std::size_t>(row)]
               : nullptr;
}

// Updates the heading, the comparison and the Load button for the current row. It leaves early
// when there is no entry or its file cannot be read, and clears the comparison in both cases so
// that no text from the previous row remains.
void HistoryWindow::showChosen() {
    const UnitHistoryEntry* entry = chosen();
    m_load->setEnabled(entry != nullptr);
    if (entry == nullptr) {
        m_heading->setText(
            m_entries.empty()
                ? QStringLiteral("No state of the KQ has been read yet. Every load from KQ, send, "
                                 "compare and firmware update keeps the one it reads, in %1.")
                      .arg(QDir::toNativeSeparators(m_folder))
                : QString());
        m_comparison->clear();
        return;
    }
    const HexReadResult read = read_hex(entry->path.toStdString());
    if (!read.status.ok()) {
        m_heading->setText(QStringLiteral("This entry cannot be read: ") +
                           QString::fromStdString(read.status.message()));
        m_comparison->clear();
        m_load->setEnabled(false);
        return;
    }
    const EditorContext& context = m_context;
    // The stored state goes first and the editor second, which the heading relies on when it
    // explains \"in the KQ then -> in the editor\".
    const LinkResult compared =
        compareWithUnit(read.image, context.image, context.doc, context.profile.profile);
    QStringList lines;
    for (const std::string& line : compared.differences) {
        lines << QString::fromStdString(line);
    }
    // A failed comparison is checked first; otherwise its empty list of differences would be
    // reported as equal settings.
    if (!compared.succeeded()) {
        m_heading->setText(QString::fromStdString(compared.message));
    } else if (lines.isEmpty()) {
        m_heading->setText(QStringLiteral("The KQ as read %1 holds the same settings as the editor.")
                               .arg(timeText(entry->time)));
    } else {
        m_heading->setText(
            (lines.size() == 1 ? QStringLiteral("1 setting differs")
                               : QStringLiteral("%1 settings differ").arg(lines.size())) +
            QStringLiteral(" between the KQ as read %1 and the editor (as \"what: in the KQ then -> in "
                           "the editor\"):")
                .arg(timeText(entry->time)));
    }
    m_comparison->setPlainText(lines.join(QLatin1Char('\n')));
}

// Reached from the Load button and from activating a row, which does not depend on the button
// being enabled; hence the check for an entry.
void HistoryWindow::loadChosen() {
    const UnitHistoryEntry* entry = chosen();
    if (entry == nullptr) {
        return;
    }
    // The text becomes the name of the undo step. On false the window stays open and another entry
    // can be chosen.
    if (m_settings.loadHistoryEntry(entry->path,
                                    QStringLiteral("the KQ as read %1").arg(timeText(entry->time)))) {
        accept();
    }
}

} // namespace kq
