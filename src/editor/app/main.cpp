#include "CommandLine.h"
#include "MainWindow.h"
#include "StartupHeap.h"
#include "editor/dialogs/MessageBoxes.h"
#include "editor/editing/EditorContext.h"
#include "editor/flows/SettingsFlow.h"
#include "editor/look/DataPaths.h"
#include "editor/look/Pictures.h"
#include "editor/look/UiProfile.h"
#include "editor/sheet/SheetCommand.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleFactory>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    kq::prepareStartupHeap();
    // Read before the window system is reached, so that these answer in any terminal.
    const kq::StartOptions options = kq::CommandLine::parse(argumentsOf(argc, argv));
    switch (options.action) {
    case kq::StartOptions::Action::ShowHelp:
        std::fputs(qPrintable(kq::CommandLine::helpText()), stdout);
        return 0;
    case kq::StartOptions::Action::ShowVersion:
        std::fputs(qPrintable(kq::CommandLine::versionText()), stdout);
        return 0;
    case kq::StartOptions::Action::Refuse:
        std::fprintf(stderr, "kq-editor: %s\n%s", qPrintable(options.error),
                     qPrintable(kq::CommandLine::hint()));
        return 2;
    case kq::StartOptions::Action::PrintSheet: {
        // For scripts: no window is opened, so no display is needed.
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
#endif
        // Standard error carries the command's own lines; the toolkit's notes on its setup are left out.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) {
                std::fprintf(stderr, "kq-editor: %s\n", qPrintable(message));
            }
        });
        QGuiApplication app(argc, argv);
        return kq::SheetCommand::run(options.file, options.sheet,
                                     options.profile.value_or(kq::detectProfile()), stderr);
    }
    case kq::StartOptions::Action::Start:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kq-editor"));
    QGuiApplication::setDesktopFileName(
        QStringLiteral("nl.plimo.kqeditor")); // ties the window to its menu entry
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The start-up hook of the benchmark and the installation test: a message box would wait for a
    // click, so each one is printed instead.
    const bool quitAfterStartup = qEnvironmentVariableIsSet("KQ_QUIT_AFTER_STARTUP");
    if (quitAfterStartup) {
        kq::MessageBoxes::setRecorder([](kq::MessageBoxes::Kind, const QString& text) {
            std::fprintf(stderr, "kq-editor: message: %s\n", qPrintable(text));
            return false;
        });
    }

    const kq::DataPaths paths = kq::DataPaths::locate();
    const kq::UiProfile profile =
        kq::UiProfile::make(options.profile.value_or(kq::detectProfile()), KQ_V4_DEFAULT != 0, paths);
    kq::Pictures pictures;
    QString error;
    if (!pictures.load(profile.path_bin, &error)) {
        if (!paths.found()) {
            error += QStringLiteral(
                         "\n\nThe editor's data folder (with bin/ and templates/) was looked for in:\n") +
                     paths.searched().join(QLatin1Char('\n')) +
                     QStringLiteral("\nName it with the KQ_DATA_DIR variable if it lies elsewhere.");
        }
        std::fprintf(stderr, "kq-editor: %s\n", qPrintable(error));
        kq::MessageBoxes::error(nullptr, error);
        return 1;
    }

    kq::MainWindow window(profile, pictures);
    window.settings().loadDefaultTemplate();
    window.show();
    // Unsaved changes of an editor that did not end cleanly are offered back before anything else loads;
    // not in the start-up hook's runs, which answer no question and must not discard them.
    if (!quitAfterStartup) {
        window.offerRecovery();
    }
    // A settings file named on the command line (as a desktop file association passes it) is opened
    // like "load from computer".
    if (!options.file.isEmpty()) {
        window.settings().openSettingsFile(options.file);
    }
    // The start-up hook: once the window, with every tab built, has been painted with the template
    // decoded, print the monotonic clock in nanoseconds, and on standard error the data folder and the
    // model shown, and quit.
    if (quitAfterStartup) {
        QObject::connect(&window, &kq::MainWindow::firstPainted, &app, [&window, &paths] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
            std::fflush(stdout);
            std::fprintf(stderr, "kq-editor: shown: data folder %s, model %d\n", qPrintable(paths.root()),
                         window.context().doc.model);
            QCoreApplication::exit(0);
        });
    }
    return QApplication::exec();
}
