// The reference for the start-up benchmark: a bare Qt window with a six-tab notebook.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class QuitOnFirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_posted) {
            m_posted = true;
            // Once this paint is done: the monotonic clock in nanoseconds, as the editor prints it.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool m_posted = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QTabWidget notebook;
    notebook.setFixedSize(1230, 700);
    for (const char* caption :
         {" Buttons  ", " Presets  ", " Exp. Input  ", " SysEx  ", " Global  ", " Easy Setup  "}) {
        notebook.addTab(new QLabel(QString::fromLatin1(caption)), QString::fromLatin1(caption));
    }
    // Quits once the notebook has been painted, as the editor does for the benchmark.
    QuitOnFirstPaint quitter;
    if (qEnvironmentVariableIsSet("KQ_QUIT_AFTER_STARTUP")) {
        notebook.installEventFilter(&quitter);
    }
    notebook.show();
    return QApplication::exec();
}
