// The reference for the start-up benchmark: a bare Qt window with a six-tab notebook.
#include <QApplication>
#include <QLabel>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QTabWidget notebook;
    notebook.setFixedSize(1230, 700);
    for (const char* caption : {" Buttons  ", " Presets  ", " Exp. Input  ", " SysEx  ", " Global  ", " Easy Setup  "}) {
        notebook.addTab(new QLabel(QString::fromLatin1(caption)), QString::fromLatin1(caption));
    }
    notebook.show();
    if (qEnvironmentVariableIsSet("KQ_QUIT_AFTER_STARTUP")) {
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return QApplication::exec();
}
