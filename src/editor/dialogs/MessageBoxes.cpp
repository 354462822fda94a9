/*
 * Shows the editor's modal boxes and turns the button pressed into a bool or an enum value. Before
 * showing anything, each asking or telling method looks for its recorder and, if one is set,
 * passes the request there instead. There are three recorders, because the two three-way questions
 * need richer answers than the bool the general one returns. Two boxes are built by functions of
 * their own, so they can be examined without being run.
 */
#include "MessageBoxes.h"

#include "editor/look/UiProfile.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace kq {

// The function-local static is created on first use and shared by the whole process. An empty
// function, its initial state, means that real boxes are shown.
MessageBoxes::Recorder& MessageBoxes::recorder() {
    static Recorder current;
    return current;
}

void MessageBoxes::setRecorder(Recorder recorder) {
    // The class name is needed because the parameter hides the function of the same name.
    MessageBoxes::recorder() = std::move(recorder);
}

MessageBoxes::SaveChangesRecorder& MessageBoxes::saveChangesRecorder() {
    static SaveChangesRecorder current;
    return current;
}

void MessageBoxes::setSaveChangesRecorder(SaveChangesRecorder recorder) {
    saveChangesRecorder() = std::move(recorder);
}

std::unique_ptr<QMessageBox> MessageBoxes::saveChangesBox(QWidget* parent, const QStringList& typed) {
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Question, UiProfile::titel(), QStringLiteral("Save changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // With nothing typed the box stays a plain question.
    if (!typed.isEmpty()) {
        box->setInformativeText(typed.join(QLatin1Char('\n')) +
                                QStringLiteral("\nA save does not include it: to keep it, choose Cancel and "
                                               "press Enter in its field."));
    }
    // Standard captions can differ by platform and translation; fixed ones match the text above,
    // which tells the user to choose Cancel.
    box->button(QMessageBox::Save)->setText(QStringLiteral("Save"));
    box->button(QMessageBox::Discard)->setText(QStringLiteral("Discard"));
    box->button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

MessageBoxes::SaveChoice MessageBoxes::saveChanges(QWidget* parent, const QStringList& typed) {
    if (saveChangesRecorder()) {
        return saveChangesRecorder()(typed);
    }
    const std::unique_ptr<QMessageBox> box = saveChangesBox(parent, typed);
    switch (box->exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Escape and the window's close button arrive here through the escape button, so dismissing
    // the box neither saves nor discards.
    default:
        return SaveChoice::Cancel;
    }
}

MessageBoxes::ChangedFileRecorder& MessageBoxes::changedFileRecorder() {
    static ChangedFileRecorder current;
    return current;
}

void MessageBoxes::setChangedFileRecorder(ChangedFileRecorder recorder) {
    changedFileRecorder() = std::move(recorder);
}

MessageBoxes::ChangedFileChoice MessageBoxes::fileChangedOnDisk(QWidget* parent, const QString& path) {
    // Built before the recorder is asked, so that it receives the same words the user would see.
    const QString text =
        QStringLiteral("%1 was changed by another program since the editor loaded or saved it.\n\nOverwrite "
                       "it with the editor's settings, save them under another name, or cancel?")
            .arg(QDir::toNativeSeparators(path));
    if (changedFileRecorder()) {
        return changedFileRecorder()(text);
    }
    QMessageBox box(QMessageBox::Warning, UiProfile::titel(), text, QMessageBox::NoButton, parent);
    QPushButton* overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::DestructiveRole);
    QPushButton* elsewhere =
        box.addButton(QStringLiteral("Save under another name"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(elsewhere);
    box.setEscapeButton(cancel);
    box.exec();
    // These buttons are not standard ones, so the result of exec does not identify them and the
    // clicked pointer is compared. The box owns the buttons and lives until the return.
    if (box.clickedButton() == overwrite) {
        return ChangedFileChoice::Overwrite;
    }
    // Whatever is neither of the two other buttons counts as Cancel, which leaves the file alone.
    return box.clickedButton() == elsewhere ? ChangedFileChoice::SaveElsewhere : ChangedFileChoice::Cancel;
}

// Discard has the destructive role and Restore the accept role. With no reject or no button among
// them Qt finds no escape button, so Escape does not close the box; adding a Cancel button would
// change that.
std::unique_ptr<QMessageBox> MessageBoxes::restoreChangesBox(QWidget* parent, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, UiProfile::titel(), text,
                                             QMessageBox::Discard, parent);
    QAbstractButton* restore = box->addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    box->button(QMessageBox::Discard)->setText(QStringLiteral("Discard"));
    box->setDefaultButton(qobject_cast<QPushButton*>(restore));
    return box;
}

bool MessageBoxes::restoreChanges(QWidget* parent, const QString& text) {
    if (recorder()) {
        return recorder()(Kind::Question, text);
    }
    const std::unique_ptr<QMessageBox> box = restoreChangesBox(parent, text);
    box->exec();
    // Compared with Discard rather than Restore, so the kept changes are given up only on an
    // explicit click.
    return box->clickedButton() != box->button(QMessageBox::Discard);
}

void MessageBoxes::information(QWidget* parent, const QString& text) {
    if (recorder()) {
        // The recorder's return value has no meaning for a box that asks nothing.
        recorder()(Kind::Information, text);
        return;
    }
    QMessageBox::information(parent, UiProfile::titel(), text);
}

void MessageBoxes::informationWithDetails(QWidget* parent, const QString& text, const QString& details) {
    if (recorder()) {
        // The recorder gets the full details whatever their length, so the choice of layout below
        // does not affect it.
        recorder()(Kind::Information, text + QStringLiteral("\n\n") + details);
        return;
    }
    QMessageBox box(QMessageBox::Information, UiProfile::titel(), text, QMessageBox::Ok, parent);
    // A short list is shown whole; a long one in the box's scrolling details field.
    if (details.count(QLatin1Char('\n')) < 20) {
        // The test counts line breaks: 20 lines without a trailing break contain 19 and are shown
        // whole, while 21 lines contain 20 and go to the details field.
        box.setText(text + QStringLiteral("\n\n") + details);
    } else {
        box.setInformativeText(QStringLiteral("Show Details... lists them all."));
        box.setDetailedText(details);
    }
    box.exec();
}

void MessageBoxes::error(QWidget* parent, const QString& text) {
    if (recorder()) {
        recorder()(Kind::Error, text);
        return;
    }
    QMessageBox::critical(parent, UiProfile::titel(), text);
}

bool MessageBoxes::question(QWidget* parent, const QString& text) {
    if (recorder()) {
        return recorder()(Kind::Question, text);
    }
    // No is the default button and, as the only one with the no role, also what Escape selects, so
    // an unconsidered key press never confirms.
    return QMessageBox::question(parent, UiProfile::titel(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace kq
