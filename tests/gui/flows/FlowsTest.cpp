#include "GuiTestSupport.h"

#include "editor/dialogs/FileDialogs.h"
#include "editor/editing/EditorContext.h"
#include "image/HexFile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kq;

namespace {

// The settings and device flows on a context of their own, with no window and no widget: what they show
// goes to the hooks and signals a window would connect, what they ask goes to the message recorder.
struct Flows {
    EditorContext context;
    SettingsFlow settings{context, nullptr};
    DeviceFlow device{context, settings, nullptr};
    test::MessageLog log;
    int shown = 0;

    Flows() {
        context.profile = test::testProfile(Profile::Windows);
        settings.setShowDocument([this](const DecodeResult&, bool) { ++shown; });
    }
};

} // namespace

class FlowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // A settings file is loaded, edited and saved with no window: the bytes on disk are the editor's image,
    // and the settings count as saved.
    void settingsAreLoadedAndSavedWithoutAWindow() {
        Flows f;
        QVERIFY(f.settings.openSettingsFile(test::dataPath(QStringLiteral("realistic.hex"))));
        QCOMPARE(f.shown, 1);
        QCOMPARE(f.context.editor.origin(), QStringLiteral("realistic.hex"));
        QVERIFY(!f.settings.hasUnsavedChanges());

        f.context.editor.edit(QStringLiteral("Change tuner"), [](EditorDocument& doc) {
            doc.combobox_tuner = doc.combobox_tuner == 0 ? 1 : 0;
        });
        QVERIFY(f.settings.hasUnsavedChanges());

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString saved = dir.filePath(QStringLiteral("saved.hex"));
        FileDialogs::setNextFileName(saved);
        QVERIFY(f.settings.saveToComputer());
        QVERIFY(!f.settings.hasUnsavedChanges());
        QCOMPARE(f.context.editor.origin(), QStringLiteral("saved.hex"));
        const HexReadResult read = read_hex(saved.toStdString());
        QVERIFY(read.status.ok());
        QCOMPARE(read.image.toChecksummedText(), f.context.image.toChecksummedText());
        QCOMPARE(f.log.messages.size(), 1); // "saved"
    }

    // Unsaved changes and a cancelled "Save changes?": nothing is loaded, nothing is shown anew, and the
    // changed settings stay.
    void cancelledQuestionKeepsTheSettings() {
        Flows f;
        QVERIFY(f.settings.openSettingsFile(test::dataPath(QStringLiteral("realistic.hex"))));
        f.context.editor.edit(QStringLiteral("Change tuner"), [](EditorDocument& doc) {
            doc.combobox_tuner = doc.combobox_tuner == 0 ? 1 : 0;
        });
        const int tuner = f.context.doc.combobox_tuner;
        f.log.saveChoice = MessageBoxes::SaveChoice::Cancel;

        QVERIFY(!f.settings.openSettingsFile(test::dataPath(QStringLiteral("realistic-100.hex"))));
        QCOMPARE(f.log.saveQuestions, 1);
        QCOMPARE(f.shown, 1);
        QCOMPARE(f.context.doc.combobox_tuner, tuner);
        QCOMPARE(f.context.editor.origin(), QStringLiteral("realistic.hex"));
    }

    // A device operation that cannot start (no avrdude where the settings point) is told through the
    // flow's signals: its progress begins and ends, the outcome is announced, and the user is told why.
    void deviceOutcomeIsAnnouncedWithoutAWindow() {
        Flows f;
        QVERIFY(f.settings.openSettingsFile(test::dataPath(QStringLiteral("realistic.hex"))));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        LinkSettings settings = f.device.linkSettings();
        settings.avrdudeProgram = dir.filePath(QStringLiteral("no-avrdude-here")).toStdString();
        f.device.setLinkSettings(settings);
        QSignalSpy begun(&f.device, &DeviceFlow::progressBegun);
        QSignalSpy ended(&f.device, &DeviceFlow::progressEnded);
        QSignalSpy finished(&f.device, &DeviceFlow::operationFinished);

        f.device.compareWithKq();
        QVERIFY(QTest::qWaitFor([&] { return finished.size() == 1; }, 20000));
        QCOMPARE(begun.size(), 1);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(f.log.messages.size(), 1);
        QVERIFY2(f.log.messages.front().contains(QStringLiteral("avrdude")),
                 qPrintable(f.log.messages.front()));
    }
};

QTEST_MAIN(FlowsTest)
#include "FlowsTest.moc"
