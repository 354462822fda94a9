#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kq {

// The editor's modal file dialogs, all titled "Select file". Tests queue the names the next dialogs
// return (an empty name cancels), so no modal dialog blocks them.
class FileDialogs {
  public:
    // filters like "hex files (*.hex)"; returns the chosen path or an empty string when cancelled.
    static QString openFileName(QWidget* parent, const QStringList& filters);
    // The filters of a settings or firmware file: .hex files, or any file.
    static QStringList hexFilters() {
        return {QStringLiteral("hex files (*.hex)"), QStringLiteral("all files (*.*)")};
    }
    static QString saveFileName(QWidget* parent, const QStringList& filters, const QString& proposedName);

    static void setNextFileName(const QString& fileName);
    static bool hasNextFileName();
    // The name proposed by the last save dialog (for tests).
    static QString lastProposedName();
    // The file types offered by the last dialog (for tests).
    static QStringList lastFilters();

  private:
    static QString takeNext();
};

} // namespace kq
