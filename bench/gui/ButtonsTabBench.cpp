// How long selecting a footswitch takes: the commit of both panes and showing the new pair of slots with
// their twelve command rows. Run: QT_QPA_PLATFORM=offscreen bench_ButtonsTabBench [-iterations N]
#include "gui/GuiTestSupport.h"

#include "editor/ButtonsTab.h"
#include "model/CommandTypes.h"

#include <QtTest>

using namespace kq;

class ButtonsTabBench : public QObject {
    Q_OBJECT

  private slots:
    void pressButton_data();
    void pressButton();
};

void ButtonsTabBench::pressButton_data() {
    QTest::addColumn<bool>("varied");
    QTest::newRow("no commands") << false;
    QTest::newRow("every row a different shape") << true;
}

void ButtonsTabBench::pressButton() {
    QFETCH(bool, varied);
    test::MessageLog log;
    auto window = test::makeWindow(Profile::Windows);
    window->show();
    EditorDocument& doc = window->context().doc;
    if (varied) {
        // Commands that make every row change its shape and refill its option combo between the two slots.
        const int a[6] = {TYPE_AFX3_CHANNELS, TYPE_PC,       TYPE_ONCOLOR,
                          TYPE_KMPR_STOMPFX,  TYPE_SCENE_AB, TYPE_TEXT};
        const int b[6] = {TYPE_QC_LOOPER,         TYPE_NONE,    TYPE_SYSEX,
                          TYPE_AFX3_BLOCKCHANNEL, TYPE_CCVALUE, TYPE_IAONOFF};
        for (int k = 0; k < 6; ++k) {
            doc.ias[0].cmd[k] = Cmd{a[k], 2, 3};
            doc.ias[18].cmd[k] = Cmd{b[k], 2, 3};
            doc.ias[1].cmd[k] = Cmd{b[k], 4, 5};
            doc.ias[19].cmd[k] = Cmd{a[k], 4, 5};
        }
    }
    ButtonsTab* tab = window->buttonsTab();
    int next = 1;
    QBENCHMARK {
        tab->press_button(next);
        next = 1 - next;
    }
}

QTEST_MAIN(ButtonsTabBench)
#include "ButtonsTabBench.moc"
