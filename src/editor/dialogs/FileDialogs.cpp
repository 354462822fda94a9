/*
 * Answers requests for a file name from a queue of prepared names if there is one, and otherwise
 * from a real dialog. What each request offered is recorded first, so it can be read back in both
 * cases.
 */
#include "FileDialogs.h"

#include "SaveFileDialog.h"

#include <QFileDialog>
#include <QQueue>

namespace kq {

namespace {

// One queue serves open and save dialogs alike: with "a" and then "b" queued, the next two
// requests get them in that order.
QQueue<QString>& queued() {
    static QQueue<QString> names;
    return names;
}

QString& proposed() {
    static QString name;
    return name;
}

QStringList& filtersShown() {
    static QStringList filters;
    return filters;
}

const QString kTitle = QStringLiteral("Select file");

} // namespace

void FileDialogs::setNextFileName(const QString& fileName) {
    queued().enqueue(fileName);
}

bool FileDialogs::hasNextFileName() {
    return !queued().isEmpty();
}

QString FileDialogs::lastProposedName() {
    return proposed();
}

QStringList FileDialogs::lastFilters() {
    return filtersShown();
}

// Precondition: the queue is not empty; callers check hasNextFileName first.
QString FileDialogs::takeNext() {
    return queued().dequeue();
}

QString FileDialogs::openFileName(QWidget* parent, const QStringList& filters) {
    filtersShown() = filters;
    if (hasNextFileName()) {
        return takeNext();
    }
    return QFileDialog::getOpenFileName(parent, kTitle, QString(), filters.join(QStringLiteral(";;")));
}

QString FileDialogs::saveFileName(QWidget* parent, const QStringList& filters, const QString& proposedName) {
    // Stays unchanged by openFileName, so it survives open dialogs that come in between.
    proposed() = proposedName;
    filtersShown() = filters;
    if (hasNextFileName()) {
        return takeNext();
    }
    SaveFileDialog dialog(parent, kTitle, proposedName, filters.join(QStringLiteral(";;")));
    return dialog.exec() == QDialog::Accepted ? dialog.chosenPath() : QString();
}

} // namespace kq
