#include "SettingsTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "easysetup/EasySetupTab.h"
#include "editor/dialogs/FileDialogs.h"
#include "editor/widgets/SettingCheckBox.h"
#include "image/HexFile.h"

#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;
using test::widget;
using Choice = MessageBoxes::SaveChoice;

namespace {

QString writeImage(const QTemporaryDir& dir, const QString& name, const std::string& firstName) {
    EditorDocument doc;
    doc.ias[0].name = firstName;
    doc.presets[0].name = firstName;
    return test::writeImage(dir, name, doc);
}

void dropFile(MainWindow& window, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

} // namespace

// Nothing replaces the settings while they hold unsaved changes without asking "Save changes?"; the title
// shows whether they do.
class UnsavedChangesTest : public QObject {
    Q_OBJECT

  private slots:
    void titleShowsUnsavedChanges();
    void everyEntryPointAsks_data();
    void everyEntryPointAsks();
    void noQuestionWithoutChanges_data();
    void noQuestionWithoutChanges();
    void valuesTypedForTheSaveCount();
    void typedTextNotTakenOverIsNamed();
    void changeUndoneByHandClearsTheMark();
    void undoOfALoadComparesWithTheFileBefore();
    void importAsksOnlyOverEditedNames();
    void titleNamesTheFile();
};

void UnsavedChangesTest::titleShowsUnsavedChanges() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    QVERIFY(!test::showsUnsaved(window.get()));
    test::tick(window.get(), QStringLiteral("checkbutton_global_reset_steps"));
    QVERIFY(test::showsUnsaved(window.get()));
    widget<QAction>(window.get(), QStringLiteral("action_undo"))->trigger();
    QVERIFY(!test::showsUnsaved(window.get()));
    widget<QAction>(window.get(), QStringLiteral("action_redo"))->trigger();
    QVERIFY(test::showsUnsaved(window.get()));
    // Typed text that no commit has stored is no change yet.
    test::typeText(widget<QLineEdit>(window.get(), "entry_name_np"), QStringLiteral("Typed"));
    FileDialogs::setNextFileName(dir.filePath(QStringLiteral("saved.hex")));
    QVERIFY(window->settings().saveToComputer());
    QVERIFY(!test::showsUnsaved(window.get()));
    // After a save, undo makes the settings differ from the file again.
    widget<QAction>(window.get(), QStringLiteral("action_undo"))->trigger();
    QVERIFY(test::showsUnsaved(window.get()));
    QVERIFY(window->settings().loadImage(test::imageOf(EditorDocument())));
    QVERIFY(!test::showsUnsaved(window.get()));
}

void UnsavedChangesTest::everyEntryPointAsks_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("saveDialogCancelled");
    for (const char* entry :
         {"close", "load from computer", "drop", "command line", "template", "import names"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, cancel").arg(QLatin1String(entry))))
            << QString::fromLatin1(entry) << int(Choice::Cancel) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, discard").arg(QLatin1String(entry))))
            << QString::fromLatin1(entry) << int(Choice::Discard) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, save").arg(QLatin1String(entry))))
            << QString::fromLatin1(entry) << int(Choice::Save) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, save cancelled").arg(QLatin1String(entry))))
            << QString::fromLatin1(entry) << int(Choice::Save) << true;
    }
    QTest::newRow("load from KQ, cancel") << QStringLiteral("load from KQ") << int(Choice::Cancel) << false;
    QTest::newRow("load from KQ, save cancelled")
        << QStringLiteral("load from KQ") << int(Choice::Save) << true;
}

void UnsavedChangesTest::everyEntryPointAsks() {
    QFETCH(QString, entry);
    QFETCH(int, choice);
    QFETCH(bool, saveDialogCancelled);
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    MainWindow& w = *window;
    const QString other = writeImage(dir, QStringLiteral("other.hex"), "Other");
    // The unsaved edit: a preset name, which an import would replace too.
    QVERIFY(test::openTab(w.notebook(), MainWindow::TabPresets));
    test::typeAndEnter(widget<QLineEdit>(&w, "entry_preset_name"), QStringLiteral("Edited"));
    QVERIFY(w.settings().hasUnsavedChanges());
    const EditorDocument edited = w.context().doc;
    window.log.saveChoice = Choice(choice);
    const QString saved = dir.filePath(QStringLiteral("saved.hex"));
    if (choice == int(Choice::Save)) {
        FileDialogs::setNextFileName(saveDialogCancelled ? QString() : saved);
    }

    bool closed = false;
    if (entry == "close") {
        closed = w.close();
    } else if (entry == "load from computer") {
        FileDialogs::setNextFileName(other);
        test::click(&w, QStringLiteral("button_load_from_computer"));
    } else if (entry == "drop") {
        dropFile(w, other);
    } else if (entry == "command line") {
        w.settings().openSettingsFile(other);
    } else if (entry == "template") {
        QVERIFY(test::openTab(w.notebook(), MainWindow::TabEasySetup));
        test::click(&w, QStringLiteral("button_easysetup1_1836"));
        test::click(&w, QStringLiteral("button_easysetup2_01"));
        test::click(&w, QStringLiteral("button_easysetup3_02"));
    } else if (entry == "import names") {
        FileDialogs::setNextFileName(test::writeFile(dir, QStringLiteral("names.txt"), "Other\n"));
        test::click(&w, QStringLiteral("button_import_names"));
    } else if (entry == "load from KQ") {
        test::click(&w, QStringLiteral("button_load_from_kq"));
    }
    while (FileDialogs::hasNextFileName()) {
        FileDialogs::openFileName(nullptr, {}); // a dialog that was not shown
    }

    QCOMPARE(window.log.saveQuestions, 1);
    const bool goesOn =
        choice == int(Choice::Discard) || (choice == int(Choice::Save) && !saveDialogCancelled);
    if (choice == int(Choice::Save) && !saveDialogCancelled) {
        HexReadResult read = read_hex(saved.toStdString());
        QVERIFY(read.status.ok());
        EditorDocument reread;
        loaddata(read.image, reread);
        QCOMPARE(reread.presets[0].name, std::string("Edited"));
    }
    if (entry == "close") {
        QCOMPARE(closed, goesOn);
        return;
    }
    if (!goesOn) {
        // Cancelled: everything stays as it was.
        QVERIFY(w.context().doc == edited);
        QVERIFY(w.settings().hasUnsavedChanges());
        if (entry == "template") {
            QCOMPARE(w.easySetupTab()->step(), 3);
        }
        return;
    }
    if (entry == "template") {
        QCOMPARE(w.easySetupTab()->step(), 1);
        QVERIFY(w.context().doc.presets[0].name != "Edited");
    } else {
        QCOMPARE(w.context().doc.presets[0].name, std::string("Other"));
    }
}

void UnsavedChangesTest::noQuestionWithoutChanges_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("close") << QStringLiteral("close");
    QTest::newRow("load from computer") << QStringLiteral("load from computer");
    QTest::newRow("drop") << QStringLiteral("drop");
    QTest::newRow("import names") << QStringLiteral("import names");
}

void UnsavedChangesTest::noQuestionWithoutChanges() {
    QFETCH(QString, entry);
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    MainWindow& w = *window;
    const QString other = writeImage(dir, QStringLiteral("other.hex"), "Other");
    // Selecting and looking changes nothing.
    test::click(&w, QStringLiteral("button_knop_4"));
    QVERIFY(test::openTab(w.notebook(), MainWindow::TabGlobal));
    if (entry == "close") {
        QVERIFY(w.close());
    } else if (entry == "load from computer") {
        FileDialogs::setNextFileName(other);
        test::click(&w, QStringLiteral("button_load_from_computer"));
    } else if (entry == "drop") {
        dropFile(w, other);
    } else {
        FileDialogs::setNextFileName(test::writeFile(dir, QStringLiteral("names.txt"), "Other\n"));
        test::click(&w, QStringLiteral("button_import_names"));
    }
    QCOMPARE(window.log.saveQuestions, 0);
    if (entry != "close") {
        QCOMPARE(w.context().doc.presets[0].name, std::string("Other"));
    }
}

void UnsavedChangesTest::valuesTypedForTheSaveCount() {
    test::WindowFixture window(Profile::Windows);
    window.log.saveChoice = Choice::Cancel;
    // A value a save reads from its box is unsaved work from the first key on, before Enter or Tab.
    auto* startPreset = widget<KqSpinBox>(window.get(), "spinbox_global_start_preset");
    const QString stored = QString::number(window->context().doc.var_global_start_preset);
    test::typeText(startPreset, QStringLiteral("77"));
    QVERIFY(test::showsUnsaved(window.get()));
    QVERIFY(!window->close());
    QCOMPARE(window.log.saveQuestions, 1);
    QVERIFY(window.log.typedNotTakenOver.isEmpty());
    // Typing the stored value back: nothing a save would write differs.
    test::typeText(startPreset, stored);
    QVERIFY(!test::showsUnsaved(window.get()));
    QVERIFY(window->close());
    QCOMPARE(window.log.saveQuestions, 1);
}

// Text typed into a field that takes it over on Enter (or at the next selection) and not taken over yet is
// not saved; before anything replaces the settings the question names it, though the settings are saved.
void UnsavedChangesTest::typedTextNotTakenOverIsNamed() {
    test::WindowFixture window(Profile::Windows);
    MainWindow& w = *window;
    window.log.saveChoice = Choice::Cancel;
    test::click(&w, QStringLiteral("button_knop_2"));
    test::typeText(widget<QLineEdit>(&w, "entry_name_np"), QStringLiteral("Typed"));
    test::typeText(widget<KqSpinBox>(&w, "spinbox_cc_7"), QStringLiteral("99"));
    QVERIFY(test::openTab(w.notebook(), MainWindow::TabPresets));
    test::typeText(widget<QLineEdit>(&w, "entry_preset_name"), QStringLiteral("Chorus"));
    QVERIFY(!test::showsUnsaved(&w));
    QVERIFY(!w.settings().hasUnsavedChanges());
    QVERIFY(!w.close());
    QCOMPARE(window.log.saveQuestions, 1);
    QCOMPARE(
        window.log.typedNotTakenOver,
        QStringList({QStringLiteral("The name typed for footswitch 3 is not taken over yet."),
                     QStringLiteral("The value typed in command 2 of footswitch 3's long press is not taken "
                                    "over yet."),
                     QStringLiteral("The name typed for preset 1 is not taken over yet.")}));
    // Taken over with Enter, the name is a change like any other and no longer named.
    test::typeAndEnter(widget<QLineEdit>(&w, "entry_preset_name"), QStringLiteral("Chorus"));
    QVERIFY(w.settings().hasUnsavedChanges());
    QVERIFY(!w.close());
    QCOMPARE(window.log.typedNotTakenOver.size(), 2);
    // Discarding closes.
    window.log.saveChoice = Choice::Discard;
    QVERIFY(w.close());
}

// The mark says whether what a save would write differs from the file: a change undone by hand clears it.
void UnsavedChangesTest::changeUndoneByHandClearsTheMark() {
    test::WindowFixture window(Profile::Windows);
    MainWindow& w = *window;
    test::tick(&w, QStringLiteral("checkbutton_global_preset_offset"));
    QVERIFY(test::showsUnsaved(&w));
    test::tick(&w, QStringLiteral("checkbutton_global_preset_offset"));
    QVERIFY(!test::showsUnsaved(&w));
    QVERIFY(w.close());
    QCOMPARE(window.log.saveQuestions, 0);
}

// Undoing a load brings back the settings before it and what they were compared with: the editor holds the
// first file exactly, so nothing is unsaved.
void UnsavedChangesTest::undoOfALoadComparesWithTheFileBefore() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    MainWindow& w = *window;
    const QString first = writeImage(dir, QStringLiteral("first.hex"), "First");
    const QString second = writeImage(dir, QStringLiteral("second.hex"), "Second");
    QVERIFY(w.settings().openSettingsFile(first));
    QVERIFY(w.settings().openSettingsFile(second));
    widget<QAction>(&w, QStringLiteral("action_undo"))->trigger();
    QCOMPARE(w.context().doc.ias[0].name, std::string("First"));
    QVERIFY(!test::showsUnsaved(&w));
    QCOMPARE(w.context().doc.loaded_filename, first.toStdString());
    // An edit of the first file, then the second file loaded over it (the edit discarded): undoing the load
    // brings back the edit, unsaved.
    test::tick(&w, QStringLiteral("checkbutton_global_preset_offset"));
    QVERIFY(w.settings().openSettingsFile(second));
    QVERIFY(!test::showsUnsaved(&w));
    widget<QAction>(&w, QStringLiteral("action_undo"))->trigger();
    QVERIFY(test::showsUnsaved(&w));
    widget<QAction>(&w, QStringLiteral("action_redo"))->trigger();
    QVERIFY(!test::showsUnsaved(&w));
}

void UnsavedChangesTest::importAsksOnlyOverEditedNames() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    window.log.saveChoice = Choice::Cancel;
    test::tick(window.get(), QStringLiteral("checkbutton_global_reset_steps"));
    FileDialogs::setNextFileName(test::writeFile(dir, QStringLiteral("names.txt"), "Intro\n"));
    test::click(window.get(), QStringLiteral("button_import_names"));
    QCOMPARE(window.log.saveQuestions, 0);
    QCOMPARE(window->context().doc.presets[0].name, std::string("Intro"));
}

// The title names the settings' file as desktop editors do, marked with "*" while the settings differ
// from it, then the program's title.
void UnsavedChangesTest::titleNamesTheFile() {
    QTemporaryDir dir;
    test::WindowFixture window(Profile::Windows);
    MainWindow& w = *window;
    const QString program = QStringLiteral(" \u2014 ") + UiProfile::titel();
    QCOMPARE(w.windowTitle(), QStringLiteral("untitled") + program);
    QVERIFY(w.settings().openSettingsFile(writeImage(dir, QStringLiteral("live set.hex"), "Live")));
    QCOMPARE(w.windowTitle(), QStringLiteral("live set.hex") + program);
    test::tick(&w, QStringLiteral("checkbutton_global_preset_offset"));
    QCOMPARE(w.windowTitle(), QStringLiteral("live set.hex*") + program);
    FileDialogs::setNextFileName(dir.filePath(QStringLiteral("gig.hex")));
    QVERIFY(w.settings().saveToComputer());
    QCOMPARE(w.windowTitle(), QStringLiteral("gig.hex") + program);
    // Undoing the load brings back the settings before it, and their name.
    widget<QAction>(&w, QStringLiteral("action_undo"))->trigger();
    widget<QAction>(&w, QStringLiteral("action_undo"))->trigger();
    QCOMPARE(w.windowTitle(), QStringLiteral("untitled") + program);
    // A template is no file of the user's.
    QVERIFY(test::openTab(w.notebook(), MainWindow::TabEasySetup));
    test::click(&w, QStringLiteral("button_easysetup1_1836"));
    test::click(&w, QStringLiteral("button_easysetup2_01"));
    window.log.saveChoice = Choice::Discard;
    test::click(&w, QStringLiteral("button_easysetup3_02"));
    QCOMPARE(w.windowTitle(), QStringLiteral("untitled") + program);
}

QTEST_MAIN(UnsavedChangesTest)
#include "UnsavedChangesTest.moc"
