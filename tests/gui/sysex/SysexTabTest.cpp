/*
 * Checks the sysex tab in both directions: from typed text to the document and the hex image, and
 * from a loaded image back to the widgets. Entries 0 to 159 hold the string in two blocks of 80,
 * and entries 160 to 167 hold the prefix, of which only the first few are in view. Typing reaches
 * the document through Enter, while encodeDocument() writes the document into the image and
 * loadImage() refreshes the widgets from an image. Tests that need a known start build an
 * EditorDocument, turn it into an image and load that.
 */
#include "SettingsTestSupport.h"
#include "WindowFixture.h"

#include "editor/sysex/SysexTab.h"
#include "editor/widgets/SettingCheckBox.h"

#include <QLabel>
#include <QTest>

using namespace kq;
using test::widget;

class SysexTabTest : public QObject {
    Q_OBJECT

  private slots:
    void isHex_data();
    void isHex();
    void enterSysex_data();
    void enterSysex();
    void layoutFollowsProfile_data();
    void layoutFollowsProfile();
    void prefixArrowsShowPrefixEntries();
    void doubleRelabelsRightBlock();
    void decodeShowsBytesAsTheyStand();
    void endToEnd();
    void prefixCountTypedText_data();
    void prefixCountTypedText();
};

// Exactly one or two hex digits count as hex. The blank and sign rows matter because general
// number parsers accept such text, which would let it through as a byte.
void SysexTabTest::isHex_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hex");
    QTest::newRow("two digits") << "7f" << true;
    QTest::newRow("one digit") << "A" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("three digits") << "abc" << false;
    QTest::newRow("not hex") << "G1" << false;
    QTest::newRow("blank") << " 5" << false;
    QTest::newRow("sign") << "+F" << false;
}

void SysexTabTest::isHex() {
    QFETCH(QString, text);
    QFETCH(bool, hex);
    QCOMPARE(SysexTab::is_hex(text), hex);
}

// The text is cut to two characters before it is checked, so "abc" becomes "AB" rather than being
// refused. Letters are made upper case, a single digit is not padded, and whatever is not hex
// turns into "00".
void SysexTabTest::enterSysex_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("accepted");
    QTest::newRow("lower case") << "7f"
                                << "7F";
    QTest::newRow("cut to two") << "abc"
                                << "AB";
    QTest::newRow("not hex") << "G1"
                             << "00";
    QTest::newRow("one digit kept as typed") << "5"
                                             << "5";
    QTest::newRow("leading blank") << " 5"
                                   << "00";
    QTest::newRow("minus") << "-1"
                           << "00";
    QTest::newRow("plus") << "+F"
                          << "00";
    QTest::newRow("empty") << ""
                           << "00";
    // The literal is split because a hex escape takes in all hex digits that follow it; written in
    // one piece, the 1 would become part of the escape.
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("\xc3\xa9"
                                                           "1")
                                      << "00";
    // A ligature whose upper case would read as "FF".
    QTest::newRow("ligature") << QString::fromUtf8("\xef\xac\x80") << "00";
}

void SysexTabTest::enterSysex() {
    QFETCH(QString, typed);
    QFETCH(QString, accepted);
    test::WindowFixture window(Profile::Windows);
    // One entry from the left block, one from the right block and the last prefix entry, so the
    // same rule is shown to hold for all three groups.
    for (const int position : {0, 93, 167}) {
        auto* entry = widget<QLineEdit>(window.get(), QStringLiteral("entry_sysex_%1").arg(position));
        test::typeAndEnter(entry, typed);
        QCOMPARE(entry->text(), accepted);
        QCOMPARE(QString::fromStdString(window->context().doc.sysex[position]), accepted);
    }
}

void SysexTabTest::layoutFollowsProfile_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("panelX");
    QTest::newRow("windows") << int(Profile::Windows) << 295;
    QTest::newRow("macos") << int(Profile::MacOS) << 325;
}

// Only the frame's x depends on the profile; the places inside the frame are the same for both
// rows.
void SysexTabTest::layoutFollowsProfile() {
    QFETCH(int, profile);
    QFETCH(int, panelX);
    test::WindowFixture window{Profile(profile)};
    QCOMPARE(widget<QFrame>(window.get(), "frame_sysex")->geometry(), QRect(panelX, 50, 600, 400));
    // Entries stand 30 pixels apart, eight to a row and ten rows to a block. Entry 79 is thus at x
    // 50 + 7 * 30 = 260 and y 80 + 9 * 30 = 350, and the right block repeats this from x 340.
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_0")->geometry(), QRect(50, 80, 25, 20));
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_79")->geometry(), QRect(260, 350, 25, 20));
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_80")->geometry(), QRect(340, 80, 25, 20));
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_159")->geometry(), QRect(550, 350, 25, 20));
    QCOMPARE(widget<QLabel>(window.get(), "label_sysex_10")->geometry(), QRect(310, 75, 25, 30));
    QCOMPARE(widget<QLabel>(window.get(), "label_sysex_hint")->text(),
             QStringLiteral("Press enter when changing values!"));
}

void SysexTabTest::prefixArrowsShowPrefixEntries() {
    test::WindowFixture window(Profile::Windows);
    auto* prefix = widget<KqSpinBox>(window.get(), "spinbox_prefix");
    // How many prefix entries are shown; -1 when they are not the first ones or stand elsewhere.
    const auto shownCount = [&] {
        int shown = 0;
        for (int i = 0; i < 8; ++i) {
            const QRect place =
                widget<QLineEdit>(window.get(), QStringLiteral("entry_sysex_%1").arg(160 + i))->geometry();
            // An entry counts only while all before it were in view. With entries 0, 1 and 3 in
            // view, shown is 2 when i is 3, so the entry fails this test, is not at the hidden
            // place either, and the result is -1.
            if (place == QRect(50 + 30 * i, 40, 25, 20) && shown == i) {
                ++shown;
            } else if (place != QRect(50 + 30 * i, -1400, 25, 20)) {
                return -1;
            }
        }
        return shown;
    };
    prefix->setNumber(2);
    prefix->stepBy(1);
    QCOMPARE(shownCount(), 3);
    QCOMPARE(window->context().doc.var_prefix, 3);
    // Stepping down from 0 must stay at 0 and show no entries, rather than wrap round or go
    // negative.
    prefix->setNumber(0);
    prefix->stepBy(-1);
    QCOMPARE(shownCount(), 0);
    prefix->setNumber(8);
    prefix->stepBy(1); // the arrows stay within 0..8
    QCOMPARE(prefix->text(), QStringLiteral("8"));
    QCOMPARE(shownCount(), 8);

    // A count typed without the arrows changes the shown entries only at the next arrow click or decode.
    test::typeText(prefix, QStringLiteral("1"));
    QCOMPARE(shownCount(), 8);

    // An image whose count is 9 or more shows all eight.
    EditorDocument doc;
    doc.var_prefix = 9;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    QCOMPARE(shownCount(), 8);
    // The number keeps the loaded value; it is not cut to the eight entries there are.
    QCOMPARE(prefix->text(), QStringLiteral("9"));
}

void SysexTabTest::doubleRelabelsRightBlock() {
    test::WindowFixture window(Profile::Windows);
    auto* box = widget<SettingCheckBox>(window.get(), "checkbutton_double");
    const auto labels = [&] {
        QStringList texts;
        // There is one label for each row of eight entries: 0 to 9 belong to the left block and 10
        // to 19 to the right one.
        for (int i = 0; i < 20; ++i) {
            texts << widget<QLabel>(window.get(), QStringLiteral("label_sysex_%1").arg(i))->text();
        }
        return texts.join(QLatin1Char(' '));
    };
    // The handler is called directly after setValue so that the labels are sure to match an
    // unticked box before the first tick.
    box->setValue(0);
    window->sysexTab()->checkbutton_double_changed();
    QCOMPARE(labels(), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"));
    test::tick(window.get(), box->objectName());
    QCOMPARE(window->context().doc.var_double, 1);
    QCOMPARE(labels(), QStringLiteral("1 2 3 4 5 6 7 8 9 10 + + + + + + + + + +"));
    test::tick(window.get(), box->objectName());
    QCOMPARE(window->context().doc.var_double, 0);
    QCOMPARE(labels(), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"));
}

// Loading keeps the letter case found in the image, whereas encoding writes upper case. The text
// shown after a load can therefore differ from the bytes written next, though the values are
// equal.
void SysexTabTest::decodeShowsBytesAsTheyStand() {
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    HexImage image = test::imageOf(doc);
    image.writeChars(72, HexImage::byteStart(5), "7f");  // string byte 5, lower case in the file
    image.writeChars(20, HexImage::byteStart(22), "a0"); // prefix byte 2
    QVERIFY(window->settings().loadImage(image));
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_5")->text(), QStringLiteral("7f"));
    // The prefix bytes are counted from one in the note above, so byte 2 is entry 161.
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_161")->text(), QStringLiteral("a0"));
    window->settings().encodeDocument();
    QCOMPARE(window->context().image.byteText(72, 5), std::string("7F"));
    QCOMPARE(window->context().image.byteText(20, 22), std::string("A0"));
}

void SysexTabTest::endToEnd() {
    test::WindowFixture window(Profile::MacOS);
    EditorDocument doc;
    // The filler differs from everything typed below, so a byte that was not taken over can be
    // recognised by its 11.
    for (int i = 0; i < kSysexCount; ++i) {
        doc.sysex[i] = "11";
    }
    doc.sysex[0] = "F0";
    doc.sysex[159] = "F7";
    doc.var_prefix = 2;
    doc.var_double = 1;
    QVERIFY(window->settings().loadImage(test::imageOf(doc, Profile::MacOS)));

    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_0")->text(), QStringLiteral("F0"));
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_159")->text(), QStringLiteral("F7"));
    QCOMPARE(widget<KqSpinBox>(window.get(), "spinbox_prefix")->text(), QStringLiteral("2"));
    // With a prefix count of 2, entries 160 and 161 are in view and 162 is the first one moved out
    // of it.
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_161")->y(), 40);
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_162")->y(), -1400);
    QVERIFY(widget<SettingCheckBox>(window.get(), "checkbutton_double")->isChecked());
    QCOMPARE(widget<QLabel>(window.get(), "label_sysex_19")->text(), QStringLiteral("+"));

    // Entered bytes are written; a byte typed without Enter is not, and stays in its entry.
    auto* first = widget<QLineEdit>(window.get(), "entry_sysex_1");
    test::typeAndEnter(first, QStringLiteral("5"));
    auto* pending = widget<QLineEdit>(window.get(), "entry_sysex_2");
    test::typeText(pending, QStringLiteral("12"));
    auto* hiddenPrefix = widget<QLineEdit>(window.get(), "entry_sysex_167");
    test::typeAndEnter(hiddenPrefix, QStringLiteral("4c"));
    test::tick(window.get(), QStringLiteral("checkbutton_double"));
    test::typeText(widget<KqSpinBox>(window.get(), "spinbox_prefix"), QStringLiteral("5"));

    window->settings().encodeDocument();
    const HexImage& image = window->context().image;
    QCOMPARE(image.byteText(72, 0), std::string("F0"));
    // The document holds the single digit as typed; the image needs two characters for each byte,
    // so encoding pads it to "05".
    QCOMPARE(image.byteText(72, 1), std::string("05"));
    QCOMPARE(image.byteText(72, 2), std::string("11"));
    // The string runs on over records of 32 bytes from record 72: byte 159 is in record 72 + 159 /
    // 32 = 76, at position 159 % 32 = 31.
    QCOMPARE(image.byteText(76, 31), std::string("F7"));
    QCOMPARE(image.byteText(26, 22), std::string("4C")); // hidden prefix bytes are written too
    // Unlike the byte entries, the prefix count is taken from the spin box when encoding, so the 5
    // typed without Enter is stored.
    QCOMPARE(test::byteOf(*window, 12, 23), 5);
    QCOMPARE(test::byteOf(*window, 13, 23), 0);
    QCOMPARE(pending->text(), QStringLiteral("12"));

    // The next load shows the image's bytes again.
    QVERIFY(window->settings().loadImage(image));
    QCOMPARE(pending->text(), QStringLiteral("11"));
    QCOMPARE(widget<QLineEdit>(window.get(), "entry_sysex_1")->text(), QStringLiteral("05"));
}

// Saving limits the count to what a byte holds, 0 to 255, not to the arrows' 0 to 8: 12 is kept,
// 300 becomes 255 and -3 becomes 0. Text that is no number falls back to the 3 that the test loads
// first.
void SysexTabTest::prefixCountTypedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shownAfterSave");
    QTest::newRow("number") << "6" << 6 << "6";
    QTest::newRow("above the arrows' range") << "12" << 12 << "12";
    QTest::newRow("above a byte") << "300" << 255 << "255";
    QTest::newRow("negative") << "-3" << 0 << "0";
    QTest::newRow("not a number: last value kept") << "x2" << 3 << "3";
    QTest::newRow("empty: last value kept") << "" << 3 << "3";
}

void SysexTabTest::prefixCountTypedText() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shownAfterSave);
    test::WindowFixture window(Profile::Windows);
    EditorDocument doc;
    doc.var_prefix = 3;
    QVERIFY(window->settings().loadImage(test::imageOf(doc)));
    // Record 12, byte 23 is where the prefix count is stored, the same place that endToEnd reads.
    test::checkTypedAtSave(*window, QStringLiteral("spinbox_prefix"), typed, 12, 23, stored, shownAfterSave);
}

QTEST_MAIN(SysexTabTest)
#include "SysexTabTest.moc"
