#include "editor/editing/DocumentEditor.h"

#include <QTest>

using namespace kq;

// The undo history keeps the latest steps only, so a long session does not grow without end.
class DocumentEditorTest : public QObject {
    Q_OBJECT

  private slots:
    void undoKeepsTheLatestSteps();
};

void DocumentEditorTest::undoKeepsTheLatestSteps() {
    EditorDocument document;
    HexImage image;
    DocumentEditor editor(document, image);
    editor.markClean();
    const int extra = 5;
    for (int i = 1; i <= DocumentEditor::kUndoSteps + extra; ++i) {
        editor.edit(QStringLiteral("name"),
                    [i](EditorDocument& doc) { doc.ias[0].name = std::to_string(i); });
    }
    QUndoStack& stack = editor.undoStack();
    QCOMPARE(stack.count(), DocumentEditor::kUndoSteps);
    while (stack.canUndo()) {
        stack.undo();
    }
    // The oldest steps are gone: undo stops at the settings after them, which differ from the saved ones.
    QCOMPARE(document.ias[0].name, std::to_string(extra));
    QVERIFY(editor.isModified());
    while (stack.canRedo()) {
        stack.redo();
    }
    QCOMPARE(document.ias[0].name, std::to_string(DocumentEditor::kUndoSteps + extra));
}

QTEST_MAIN(DocumentEditorTest)
#include "DocumentEditorTest.moc"
