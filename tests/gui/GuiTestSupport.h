#pragma once

#include "editor/DesktopLauncher.h"
#include "editor/MainWindow.h"
#include "editor/MessageBoxes.h"
#include "editor/UiProfile.h"
#include "link/DeviceLink.h"
#include "link/LinkSettings.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

namespace kq::test {

inline QString sourceDir() {
    return QStringLiteral(KQ_SOURCE_DIR);
}
inline QString dataPath(const QString& name) {
    return QStringLiteral(KQ_TEST_DATA_DIR "/") + name;
}

// A profile whose data folders are the repository's bin/ and templates/.
inline UiProfile testProfile(Profile profile, bool v4 = false) {
    UiProfile p = UiProfile::make(profile, v4);
    p.path_bin = sourceDir() + QStringLiteral("/bin/");
    p.path_templates = sourceDir() + QStringLiteral("/templates/");
    return p;
}

// Records every message box instead of showing it. "Save changes?" is counted apart and answered with
// saveChoice.
class MessageLog {
  public:
    MessageLog() {
        MessageBoxes::setRecorder([this](MessageBoxes::Kind, const QString& text) {
            messages << text;
            return answer;
        });
        MessageBoxes::setSaveChangesRecorder([this] {
            ++saveQuestions;
            return saveChoice;
        });
    }
    ~MessageLog() {
        MessageBoxes::setRecorder({});
        MessageBoxes::setSaveChangesRecorder({});
    }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    QStringList messages;
    bool answer = true;
    int saveQuestions = 0;
    MessageBoxes::SaveChoice saveChoice = MessageBoxes::SaveChoice::Discard;
};

// While it lives, nothing is handed to the system to be shown (the notes of a template).
struct NoDesktopLaunches {
    NoDesktopLaunches() {
        DesktopLauncher::setRecorder([](const QString&, const QString&) {});
    }
    ~NoDesktopLaunches() { DesktopLauncher::setRecorder({}); }
    NoDesktopLaunches(const NoDesktopLaunches&) = delete;
    NoDesktopLaunches& operator=(const NoDesktopLaunches&) = delete;
};

// A window built like the editor builds it at start-up, with the pictures of the repository when present.
inline std::unique_ptr<MainWindow> makeWindow(Profile profile, bool v4 = false, bool loadTemplate = true) {
    const UiProfile p = testProfile(profile, v4);
    Pictures pictures;
    pictures.load(p.path_bin, nullptr);
    auto window = std::make_unique<MainWindow>(p, pictures);
    if (loadTemplate) {
        window->loadDefaultTemplate();
    }
    return window;
}

// Link settings that run the given avrdude with the transfer and backup folders made inside dir.
inline LinkSettings linkSettingsIn(const QString& dir, const std::string& avrdude) {
    LinkSettings settings = LinkSettings::forProfile(Profile::Windows);
    settings.avrdudeProgram = avrdude;
    settings.avrdudeConfig.clear();
    settings.transferFolder = QDir(dir).filePath(QStringLiteral("transfer")).toStdString();
    settings.backupFolder = QDir(dir).filePath(QStringLiteral("backups")).toStdString();
    QDir().mkpath(QString::fromStdString(settings.transferFolder));
    QDir().mkpath(QString::fromStdString(settings.backupFolder));
    return settings;
}

// Points the window's device link at the stand-in avrdude, whose emulated unit lives in dir.
inline void useStandIn(MainWindow& window, const QString& dir, const std::string& standIn) {
    qputenv("FAKE_AVRDUDE_DIR", dir.toLocal8Bit());
    window.setLinkSettings(linkSettingsIn(dir, standIn));
}

// Waits until the window's device link has ended its operation; false when it has not by then.
inline bool waitUntilIdle(MainWindow& window, int timeoutMs = 20000) {
    return QTest::qWaitFor([&] { return !window.deviceLink().isBusy(); }, timeoutMs);
}

} // namespace kq::test
