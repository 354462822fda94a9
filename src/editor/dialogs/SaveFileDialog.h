#pragma once

#include <QFileDialog>
#include <QString>

namespace kq {

// The save dialog. Qt's own file dialog reads a name typed between double quotes as a list of names
// ("a" "b"), so a file whose name holds a double quote would be saved under another name; in a save
// dialog, which chooses one file, the text in the name field is taken as that one name.
class SaveFileDialog : public QFileDialog {
    Q_OBJECT

  public:
    SaveFileDialog(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter);

    // The chosen file after the dialog was accepted.
    QString chosenPath() const;

    void accept() override;

  private:
    QString m_typedPath; // set when the name field held a double quote
};

} // namespace kq
