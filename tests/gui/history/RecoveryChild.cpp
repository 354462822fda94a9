// The editor a recovery test kills: it opens the window as the editor does, types a footswitch name as a
// user does, writes the image a save would write to the file named by its argument, says "edited" and
// runs on until it is killed. Its recovery copy goes to the cache place of its environment.

#include "GuiTestSupport.h"
#include "UserActions.h"
#include "editor/editing/EditorContext.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: recovery_child EXPECTED.hex NAME\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kq-editor"));
    auto window = kq::test::makeWindow(kq::test::testProfile(kq::Profile::Windows));
    window->show();
    kq::test::typeAndEnter(kq::test::widget<QLineEdit>(window.get(), QStringLiteral("entry_name_np")),
                           QString::fromLocal8Bit(argv[2]));
    QFile expected(QString::fromLocal8Bit(argv[1]));
    if (!expected.open(QIODevice::WriteOnly) ||
        expected.write(QByteArray::fromStdString(window->context().editor.saveImage().toChecksummedText())) <
            0) {
        return 1;
    }
    expected.close();
    std::printf("edited\n");
    std::fflush(stdout);
    return QApplication::exec();
}
