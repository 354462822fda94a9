// The window's device buttons with the real avrdude and an emulated STK500v1 programmer and KQ on a
// pseudo-terminal: read the unit, edit like a user, send, read back.

#include "GuiTestSupport.h"
#include "SettingsTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"
#include "core/Stk500Emulator.h"

#include "editor/dialogs/DeviceProgressDialog.h"
#include "editor/history/HistoryWindow.h"
#include "editor/history/UnitHistoryKeeper.h"
#include "image/HexFile.h"
#include "link/LinkSettings.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace kq;

namespace {

// The unit's settings at the start: a known footswitch name and MIDI channel, this editor's firmware.
QByteArray unitSettings() {
    EditorDocument doc;
    doc.ias[0].name = "OnStage";
    doc.var_global_midi_channel = 9;
    doc.var_global_start_preset = 20;
    HexImage image = test::imageOf(doc);
    // The two firmware bytes are written as hex digits straight into the image, after the document
    // has been encoded. The read test expects them to come back as "v 3.24".
    image.writeChars(51, HexImage::byteStart(22), "03");
    image.writeChars(52, HexImage::byteStart(22), "24");
    return test::eepromOf(image);
}

// The settings the unit's EEPROM bytes decode to.
EditorDocument decodeUnit(const QByteArray& bytes) {
    HexImage image = HexImage::erased();
    for (int i = 0; i < bytes.size(); ++i) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed, and the
        // padding gives two digits to each byte, so 5 becomes "05". Byte i belongs on line i /
        // kBytesPerLine, at position i % kBytesPerLine.
        const QByteArray hex =
            QByteArray::number(static_cast<unsigned char>(bytes[i]), 16).rightJustified(2, '0');
        image.writeChars(i / HexImage::kBytesPerLine, HexImage::byteStart(i % HexImage::kBytesPerLine),
                         hex.toUpper().toStdString());
    }
    EditorDocument doc;
    loaddata(image, doc);
    return doc;
}

// Finds a byte by image line and position in that line; the EEPROM holds the lines one after
// another without gaps.
int unitByte(const QByteArray& bytes, int line, int k) {
    return static_cast<unsigned char>(bytes[line * HexImage::kBytesPerLine + k]);
}

} // namespace

// Each test gets a fresh folder and emulator from init, then calls connect once its window exists.
// The tests act through the window's device functions and judge the result twice: by what the
// window shows and by the bytes the emulator holds.
class RealAvrdudeGuiTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void readEditSendReadBack();
    void everyStateTheUnitHadCanBeSentBack();
    void failureLeavesTheSettingsAsTheyWere_data();
    void failureLeavesTheSettingsAsTheyWere();

  private:
    // Starts the emulated unit and points the window's device link at it through the real avrdude.
    bool connect(MainWindow& window, const QStringList& emulatorOptions = {});

    // Members are destroyed in reverse order, so at the end the emulator goes before the folder it
    // was given.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<test::Stk500Emulator> m_unit;
};

// Qt Test calls this before each test and each data row, so no row sees what another one wrote
// into the unit. A skip here skips the test that would follow.
void RealAvrdudeGuiTest::init() {
#ifndef KQ_STK500_EMULATOR
    QSKIP("the emulated programmer needs POSIX pseudo-terminals");
#else
    if (test::Stk500Emulator::avrdude().isEmpty()) {
        QSKIP("avrdude is not installed (scripts/install-deps.sh installs it)");
    }
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_unit = std::make_unique<test::Stk500Emulator>(QStringLiteral(KQ_STK500_EMULATOR), m_dir->path());
    // The EEPROM is filled before connect starts the emulator.
    QVERIFY(m_unit->setEeprom(unitSettings()));
#endif
}

// Returns false when the emulator does not start, after printing its error; callers wrap the call
// in QVERIFY, as nothing after it makes sense without a unit.
bool RealAvrdudeGuiTest::connect(MainWindow& window, const QStringList& emulatorOptions) {
    if (!m_unit->start(emulatorOptions)) {
        qWarning() << "emulator:" << m_unit->error();
        return false;
    }
    LinkSettings settings =
        test::linkSettingsIn(m_dir->path(), test::Stk500Emulator::avrdude().toStdString());
    settings.programmer = "stk500v1";
    // The port is asked for only once the emulator has started.
    settings.port = m_unit->port().toStdString();
    // These are passed on to avrdude, where -b sets the baud rate.
    settings.programmerOptions = {"-b", "115200"};
    window.device().setLinkSettings(settings);
    return true;
}

void RealAvrdudeGuiTest::readEditSendReadBack() {
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    QVERIFY(connect(*window));
    auto* channel = test::widget<KqSpinBox>(w, QStringLiteral("spinbox_global_midi_channel"));
    auto* startPreset = test::widget<KqSpinBox>(w, QStringLiteral("spinbox_global_start_preset"));
    auto* name = test::widget<QLineEdit>(w, QStringLiteral("entry_name_np"));

    // Read: the window shows the unit's settings, with no message.
    window.log.messages.clear();
    window->device().readFromKq();
    // The read runs on after the call returns, so the dialog is already up here and the results
    // may be checked only after the wait, which gives up after 60 seconds.
    QVERIFY(window->progressDialog()->isVisible());
    QVERIFY(test::waitUntilIdle(*window, 60000));
    QVERIFY(!window->progressDialog()->isVisible());
    QVERIFY2(window.log.messages.isEmpty(), qPrintable(window.log.messages.join("\n---\n")));
    QCOMPARE(name->text(), QStringLiteral("OnStage"));
    QCOMPARE(channel->text(), QStringLiteral("9"));
    QCOMPARE(startPreset->text(), QStringLiteral("20"));
    QCOMPARE(window->context().doc.FIRMWARE, std::string("v 3.24"));

    // Edit like a user: a footswitch name with Enter, an arrow click, a typed value.
    test::typeText(name, QStringLiteral("Sent"));
    QTest::keyClick(name, Qt::Key_Return);
    test::clickArrow(channel, 1);
    // No Enter follows this number, unlike the name, yet the send must carry it.
    test::typeText(startPreset, QStringLiteral("300"));

    // Send: the unit holds the edits, and the window says so once.
    window->device().sendToKq();
    QVERIFY(test::waitUntilIdle(*window, 60000));
    QCOMPARE(window.log.messages.size(), 1);
    // The number of changed bytes depends on the encoding, so the pattern accepts any count.
    QVERIFY2(
        QRegularExpression(
            QStringLiteral(R"(^The settings were written into the KQ and checked \(\d+ bytes? changed\)\.$)"))
            .match(window.log.messages.front())
            .hasMatch(),
        qPrintable(window.log.messages.front()));
    const QByteArray unit = m_unit->eeprom();
    QCOMPARE(decodeUnit(unit).ias[0].name, std::string("Sent"));
    // The unit started at channel 9 and one arrow click raised it to 10.
    QCOMPARE(unitByte(unit, 6, 23), 10);         // MIDI channel
    QCOMPARE(unitByte(unit, 14, 23), 300 % 128); // start preset
    QCOMPARE(unitByte(unit, 15, 23), 300 / 128);
    // Beyond the edited values, the whole unit must match the window's image byte for byte.
    for (int line = 0; line < HexImage::kDataLines; ++line) {
        for (int k = 0; k < HexImage::kBytesPerLine; ++k) {
            QCOMPARE(unitByte(unit, line, k), test::byteOf(*window, line, k));
        }
    }

    // Edits made after the send are replaced by what the unit holds when it is read again.
    test::clickArrow(channel, 3);
    test::typeText(name, QStringLiteral("Later"));
    QTest::keyClick(name, Qt::Key_Return);
    window.log.messages.clear();
    window->device().readFromKq();
    QVERIFY(test::waitUntilIdle(*window, 60000));
    QVERIFY2(window.log.messages.isEmpty(), qPrintable(window.log.messages.join("\n---\n")));
    // The three clicks had taken the channel to 13; the read brings back the 10 that was sent.
    QCOMPARE(channel->text(), QStringLiteral("10"));
    QCOMPARE(name->text(), QStringLiteral("Sent"));
    QCOMPARE(window->context().doc.ias[0].name, std::string("Sent"));
    // Reading must leave the unit's bytes as they were.
    QCOMPARE(m_unit->eeprom(), unit);
}

void RealAvrdudeGuiTest::everyStateTheUnitHadCanBeSentBack() {
    test::WindowFixture window(Profile::Windows);
    QVERIFY(connect(*window));
    const QString folder = m_dir->filePath(QStringLiteral("history"));
    // The history is cut to three entries so that a fourth shows the dropping, while the limit on
    // bytes keeps its default.
    window->unitHistory().setFolder(folder, UnitHistory::Bounds{3, UnitHistory::Bounds{}.bytes});
    const UnitHistory& history = window->unitHistory().history();
    auto* name = test::widget<QLineEdit>(window.get(), QStringLiteral("entry_name_np"));
    // Entry 0 is the newest. A file that cannot be read gives an empty array, which then fails the
    // comparison with the unit's bytes.
    const auto entryBytes = [&history](std::size_t i) {
        const HexReadResult read = read_hex(history.entries().at(i).path.toStdString());
        return read.status.ok() ? test::eepromOf(read.image) : QByteArray();
    };

    // Three sends with different edits: each keeps what its read found the unit holding.
    std::vector<QByteArray> heldBefore;
    for (const QString& take : {QStringLiteral("Take1"), QStringLiteral("Take2"), QStringLiteral("Take3")}) {
        // Taken before the send, so the list holds the unit's states from oldest to newest:
        // OnStage, Take1, Take2.
        heldBefore.push_back(m_unit->eeprom());
        test::typeAndEnter(name, take);
        window->device().sendToKq();
        QVERIFY(test::waitUntilIdle(*window, 60000));
    }
    QCOMPARE(history.entries().size(), std::size_t{3});
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(history.entries()[i].reason, UnitReadReason::BeforeSend);
        // The two lists run in opposite directions: entry 0, the newest, is what the unit held
        // before Take3 and matches heldBefore[2].
        QCOMPARE(entryBytes(i), heldBefore[2 - i]);
    }

    // Two reads of the same unit are one entry; a fourth entry drops the oldest.
    const QByteArray now = m_unit->eeprom();
    window->device().compareWithKq();
    QVERIFY(test::waitUntilIdle(*window, 60000));
    window->device().compareWithKq();
    QVERIFY(test::waitUntilIdle(*window, 60000));
    QCOMPARE(history.entries().size(), std::size_t{3});
    QCOMPARE(history.entries()[0].reason, UnitReadReason::Compare);
    QCOMPARE(entryBytes(0), now);
    // The compare put the Take3 state in front and pushed out the OnStage one, so the last entry
    // is now the Take1 state.
    QCOMPARE(entryBytes(2), heldBefore[1]);

    // The History window lists them, and loads the one the unit held before "Take2" was sent.
    window.log.messages.clear();
    window->press_history();
    auto* dialog = window->findChild<HistoryWindow*>();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->list()->topLevelItemCount(), 3);
    // The descriptions are not ready as soon as the window opens, so the texts in the list can be
    // checked only after this wait.
    QVERIFY(QTest::qWaitFor([dialog] { return dialog->described(); }, 10000));
    QCOMPARE(dialog->list()->topLevelItem(0)->text(1), QStringLiteral("compare with KQ"));
    // The newest entry is described by what changed since the entry below it.
    QCOMPARE(dialog->list()->topLevelItem(0)->text(3), QStringLiteral("Footswitch 1 name: Take2 -> Take3"));
    // Item 2 is the oldest entry kept, the Take1 state.
    dialog->list()->setCurrentItem(dialog->list()->topLevelItem(2));
    QVERIFY2(
        dialog->comparison()->toPlainText().contains(QStringLiteral("Footswitch 1 name: Take1 -> Take3")),
        qPrintable(dialog->comparison()->toPlainText()));
    QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
    QCOMPARE(name->text(), QStringLiteral("Take1"));
    window->device().sendToKq();
    QVERIFY(test::waitUntilIdle(*window, 60000));
    // All bytes must be back as they were before Take2 was sent, not only the name.
    QCOMPARE(m_unit->eeprom(), heldBefore[1]);
}

// The first column goes to the emulator as options, the second is the part of avrdude's output
// that the message to the user must contain.
void RealAvrdudeGuiTest::failureLeavesTheSettingsAsTheyWere_data() {
    QTest::addColumn<QStringList>("emulator");
    QTest::addColumn<QString>("avrdudeLine");
    QTest::newRow("chip does not answer")
        << QStringList{QStringLiteral("--fail"), QStringLiteral("no-target")}
        << QStringLiteral("avrdude error: initialization failed");
    // The emulator answers, but with a signature avrdude does not expect for this chip.
    QTest::newRow("another chip") << QStringList{QStringLiteral("--signature"), QStringLiteral("1E9706")}
                                  << QStringLiteral("expected signature for ATmega1284P");
}

void RealAvrdudeGuiTest::failureLeavesTheSettingsAsTheyWere() {
    QFETCH(QStringList, emulator);
    QFETCH(QString, avrdudeLine);
    test::WindowFixture window(Profile::Windows);
    QWidget* w = window.get();
    QVERIFY(connect(*window, emulator));
    auto* channel = test::widget<KqSpinBox>(w, QStringLiteral("spinbox_global_midi_channel"));
    // An edit that was never sent: a failed read that still changed the editor would lose it.
    test::clickArrow(channel, 2);
    const QString edited = channel->text();
    const std::vector<std::string> imageBefore = window->context().image.newLines;
    const QByteArray unitBefore = m_unit->eeprom();

    window.log.messages.clear();
    window->device().readFromKq();
    QVERIFY(test::waitUntilIdle(*window, 60000));
    QCOMPARE(window.log.messages.size(), 1);
    QVERIFY2(window.log.messages.front().startsWith(
                 "Reading from the KQ failed. Nothing was changed in the editor."),
             qPrintable(window.log.messages.front()));
    QVERIFY2(window.log.messages.front().contains(avrdudeLine), qPrintable(window.log.messages.front()));
    QCOMPARE(channel->text(), edited);
    QVERIFY(window->context().image.newLines == imageBefore);
    // The firmware becomes known only through a read that succeeds, so it is still unknown here.
    QCOMPARE(window->context().doc.FIRMWARE, std::string("unknown"));

    window.log.messages.clear();
    window->device().sendToKq();
    QVERIFY(test::waitUntilIdle(*window, 60000));
    QCOMPARE(window.log.messages.size(), 1);
    QVERIFY2(
        window.log.messages.front().startsWith("Sending to the KQ failed. Nothing was written into the KQ."),
        qPrintable(window.log.messages.front()));
    QCOMPARE(channel->text(), edited);
    // The message says nothing was written, and the emulator's own bytes must confirm it.
    QCOMPARE(m_unit->eeprom(), unitBefore);
}

QTEST_MAIN(RealAvrdudeGuiTest)
#include "RealAvrdudeGuiTest.moc"
