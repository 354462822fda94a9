#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace kq {

// The editor's modal message boxes, all titled with the window title. Tests install a recorder so that
// no modal box blocks them and they can check what the user would have been told.
class MessageBoxes {
  public:
    enum class Kind { Information, Error, Question };
    enum class SaveChoice { Save, Discard, Cancel };

    static void information(QWidget* parent, const QString& text);
    // An information box with a long list below the text, shown in a scrolling field of its own (the
    // recorder gets the text, an empty line and the details).
    static void informationWithDetails(QWidget* parent, const QString& text, const QString& details);
    static void error(QWidget* parent, const QString& text);
    // A yes/no question; true for yes.
    static bool question(QWidget* parent, const QString& text);

    // "Save changes?" with the buttons Save, Discard and Cancel, asked before the settings are replaced
    // while they hold unsaved changes or typed text not taken over; `typed` holds a sentence for each
    // typed text, which a save does not write.
    static SaveChoice saveChanges(QWidget* parent, const QStringList& typed = {});
    // The box saveChanges shows, not yet shown.
    static std::unique_ptr<QMessageBox> saveChangesBox(QWidget* parent, const QStringList& typed);

    // Asked before a save over the file the editor last loaded or saved, when another program has changed
    // it since: overwrite it, save under another name (the save dialog opens again), or cancel.
    enum class ChangedFileChoice { Overwrite, SaveElsewhere, Cancel };
    static ChangedFileChoice fileChangedOnDisk(QWidget* parent, const QString& path);

    // A question with the buttons Restore (the default) and Discard, asked about unsaved changes kept
    // from an editor that did not end cleanly; true for Restore. It has no escape: one of the two must be
    // chosen. The recorder answers it as a question: yes is Restore.
    static bool restoreChanges(QWidget* parent, const QString& text);
    // The box restoreChanges shows, not yet shown.
    static std::unique_ptr<QMessageBox> restoreChangesBox(QWidget* parent, const QString& text);

    // While set, every box is passed to the recorder instead of being shown; a question is answered
    // with the recorder's return value.
    using Recorder = std::function<bool(Kind, const QString&)>;
    static void setRecorder(Recorder recorder);
    // While set, "Save changes?" is answered by the recorder instead of being shown.
    using SaveChangesRecorder = std::function<SaveChoice(const QStringList& typed)>;
    static void setSaveChangesRecorder(SaveChangesRecorder recorder);

    // While set, the question about a file changed on disk is answered by the recorder, which gets its text.
    using ChangedFileRecorder = std::function<ChangedFileChoice(const QString&)>;
    static void setChangedFileRecorder(ChangedFileRecorder recorder);

  private:
    static Recorder& recorder();
    static ChangedFileRecorder& changedFileRecorder();
    static SaveChangesRecorder& saveChangesRecorder();
};

} // namespace kq
