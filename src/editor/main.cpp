#include "MainWindow.h"
#include "MessageBoxes.h"
#include "Pictures.h"
#include "UiProfile.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTimer>

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kq-editor"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    const kq::UiProfile profile = kq::UiProfile::make(kq::detectProfile(), KQ_V4_DEFAULT != 0);
    kq::Pictures pictures;
    QString error;
    if (!pictures.load(profile.path_bin, &error)) {
        std::fprintf(stderr, "kq-editor: %s\n", qPrintable(error));
        kq::MessageBoxes::error(nullptr, error);
        return 1;
    }

    kq::MainWindow window(profile, pictures);
    window.loadDefaultTemplate();
    window.show();
    // A settings file named on the command line (as a desktop file association passes it) is opened
    // like "load from computer".
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) {
        window.openSettingsFile(args.at(1));
    }
    // The start-up benchmark: once the window has been painted with the template decoded (or, with
    // KQ_QUIT_AFTER_STARTUP=tabs, once every tab has been built as well), print the monotonic clock in
    // nanoseconds and quit.
    if (qEnvironmentVariableIsSet("KQ_QUIT_AFTER_STARTUP")) {
        const bool allTabs = qgetenv("KQ_QUIT_AFTER_STARTUP") == "tabs";
        QObject::connect(
            &window, allTabs ? &kq::MainWindow::tabsCompleted : &kq::MainWindow::firstPainted, &app, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
    }
    return QApplication::exec();
}
