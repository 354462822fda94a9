// How long selecting a footswitch takes: the commit of both panes and showing the new pair of slots with
// their twelve command rows; and how long an edit and its undo take, each with the refresh of every view.
// Run: QT_QPA_PLATFORM=offscreen bench_ButtonsTabBench [-iterations N] [-median N]
#include "gui/WindowFixture.h"

#include "editor/buttons/ButtonPane.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/editing/EditorContext.h"
#include "gui/UserActions.h"
#include "model/CommandTypes.h"

#include <QComboBox>
#include <QLineEdit>

#include <QTest>

using namespace kq;

class ButtonsTabBench : public QObject {
    Q_OBJECT

  private slots:
    void pressButton_data();
    void pressButton();
    void editAndUndo_data();
    void editAndUndo();
};

void ButtonsTabBench::pressButton_data() {
    QTest::addColumn<bool>("varied");
    QTest::newRow("no commands") << false;
    QTest::newRow("every row a different shape") << true;
}

void ButtonsTabBench::pressButton() {
    QFETCH(bool, varied);
    test::WindowFixture window(Profile::Windows);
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

void ButtonsTabBench::editAndUndo_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("colour choice") << QStringLiteral("colour");
    QTest::newRow("name on Enter") << QStringLiteral("name");
    QTest::newRow("committed pane") << QStringLiteral("commit");
}

void ButtonsTabBench::editAndUndo() {
    QFETCH(QString, edit);
    test::WindowFixture window(Profile::Windows);
    window->show();
    ButtonsTab* tab = window->buttonsTab();
    auto* colour = window->findChild<QComboBox*>(QStringLiteral("combobox_color_np"));
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("entry_name_np"));
    QUndoStack& stack = window->context().editor.undoStack();
    int round = 0;
    QBENCHMARK {
        ++round;
        if (edit == QLatin1String("colour")) {
            colour->setCurrentIndex(1 + round % 7);
            tab->pane(true)->kleur_changed();
        } else if (edit == QLatin1String("name")) {
            name->setText(QStringLiteral("Name%1").arg(round % 1000));
            tab->pane(true)->enter_name();
        } else {
            name->setText(QStringLiteral("Name%1").arg(round % 1000));
            tab->press_button(round % 2);
        }
        stack.undo();
    }
}

QTEST_MAIN(ButtonsTabBench)
#include "ButtonsTabBench.moc"
