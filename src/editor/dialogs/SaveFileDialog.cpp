/*
 * Leaves a name without a double quote to Qt, and resolves a quoted one against the shown folder
 * itself, keeping the result as the path that chosenPath() prefers over Qt's selection.
 */
#include "SaveFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace kq {

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& caption, const QString& proposed,
                               const QString& filter)
    : QFileDialog(parent, caption, proposed, filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

QString SaveFileDialog::chosenPath() const {
    return m_typedPath.isEmpty() ? selectedFiles().value(0) : m_typedPath;
}

void SaveFileDialog::accept() {
    // The name field exists only in Qt's own dialog; a native dialog returns the path it was given.
    const auto* nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = nameField != nullptr ? nameField->text() : QString();
    if (!typed.contains(QLatin1Char('"'))) {
        // A quoted name kept from before must go, or chosenPath() would return it instead of Qt's
        // selection.
        m_typedPath.clear();
        QFileDialog::accept();
        return;
    }
    const QString path = QDir(directory()).absoluteFilePath(typed);
    const QFileInfo info(path);
    if (info.isDir()) {
        setDirectory(path);
        return;
    }
    if (info.exists() &&
        QMessageBox::warning(this, windowTitle(),
                             tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    m_typedPath = path;
    // QFileDialog::accept() is passed over because it would split the name at its quotes; the
    // question above stands in for its own about replacing.
    QDialog::accept();
}

} // namespace kq
