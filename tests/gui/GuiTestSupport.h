#pragma once

#include "editor/app/MainWindow.h"
#include "editor/dialogs/DesktopLauncher.h"
#include "editor/dialogs/MessageBoxes.h"
#include "editor/flows/DeviceFlow.h"
#include "editor/flows/SettingsFlow.h"
#include "editor/look/NameColours.h"
#include "editor/look/Pictures.h"
#include "editor/look/UiProfile.h"
#include "editor/sheet/PrintPreview.h"
#include "link/DeviceLink.h"
#include "link/LinkSettings.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>
#include <stdexcept>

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

// Gives a seam to the newest living recorder of one kind; when that one ends, the one before it (two
// windows in one test) takes the seam back. Recorder::install(nullptr) releases the seam.
template <class Recorder> class RecorderChain {
  public:
    explicit RecorderChain(Recorder* recorder) : m_previous(current()) { take(recorder); }
    ~RecorderChain() { take(m_previous); }
    RecorderChain(const RecorderChain&) = delete;
    RecorderChain& operator=(const RecorderChain&) = delete;

  private:
    static Recorder*& current() {
        static Recorder* recorder = nullptr;
        return recorder;
    }
    static void take(Recorder* recorder) {
        current() = recorder;
        Recorder::install(recorder);
    }

    Recorder* m_previous;
};

// The message recorder: records every message box instead of showing it and answers questions with
// `answer`. "Save changes?" is counted apart, with the typed text it names, and answered with saveChoice;
// the question about a file changed on disk is kept apart in changedFileQuestions and answered with
// changedFileChoice.
class MessageLog {
  public:
    QStringList messages;
    bool answer = true;
    int saveQuestions = 0;
    // What the last "Save changes?" named as typed and not taken over.
    QStringList typedNotTakenOver;
    MessageBoxes::SaveChoice saveChoice = MessageBoxes::SaveChoice::Discard;
    QStringList changedFileQuestions;
    MessageBoxes::ChangedFileChoice changedFileChoice = MessageBoxes::ChangedFileChoice::Cancel;

  private:
    friend class RecorderChain<MessageLog>;
    static void install(MessageLog* log) {
        if (log == nullptr) {
            MessageBoxes::setRecorder({});
            MessageBoxes::setSaveChangesRecorder({});
            MessageBoxes::setChangedFileRecorder({});
            return;
        }
        MessageBoxes::setRecorder([log](MessageBoxes::Kind, const QString& text) {
            log->messages << text;
            return log->answer;
        });
        MessageBoxes::setSaveChangesRecorder([log](const QStringList& typed) {
            ++log->saveQuestions;
            log->typedNotTakenOver = typed;
            return log->saveChoice;
        });
        MessageBoxes::setChangedFileRecorder([log](const QString& text) {
            log->changedFileQuestions << text;
            return log->changedFileChoice;
        });
    }

    // Last, so that the seam is handed back before the fields above end.
    RecorderChain<MessageLog> m_chain{this};
};

// Records what the window hands to the system to be shown ("file:<path>", "url:<address>") instead of
// handing it on.
class LaunchLog {
  public:
    QStringList opened;

  private:
    friend class RecorderChain<LaunchLog>;
    static void install(LaunchLog* log) {
        if (log == nullptr) {
            DesktopLauncher::setRecorder({});
            return;
        }
        DesktopLauncher::setRecorder(
            [log](const QString& kind, const QString& target) { log->opened << kind + ':' + target; });
    }

    RecorderChain<LaunchLog> m_chain{this};
};

// Records every print preview the window opens instead of showing it: how many, the page layout its
// printer was set up with, and, while pdfPath is set, the pages painted into that PDF file as the preview's
// print to file would.
class PreviewLog {
  public:
    int opened = 0;
    QPageLayout layout;
    QString pdfPath;

  private:
    friend class RecorderChain<PreviewLog>;
    static void install(PreviewLog* log) {
        if (log == nullptr) {
            PrintPreview::setRecorder({});
            return;
        }
        PrintPreview::setRecorder([log](QPrinter& printer, const PrintPreview::Paint& paint) {
            ++log->opened;
            log->layout = printer.pageLayout();
            if (!log->pdfPath.isEmpty()) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(log->pdfPath);
                paint(&printer);
            }
        });
    }

    RecorderChain<PreviewLog> m_chain{this};
};

// A window built like the editor builds it at start-up, on the given profile.
inline std::unique_ptr<MainWindow> makeWindow(const UiProfile& p, bool loadTemplate = true) {
    Pictures pictures;
    pictures.load(p.path_bin, nullptr);
    auto window = std::make_unique<MainWindow>(p, pictures);
    if (loadTemplate) {
        window->settings().loadDefaultTemplate();
    }
    return window;
}

// Whether the window's title marks unsaved changes: "name* — title".
inline bool showsUnsaved(const QWidget* window) {
    return window->windowTitle().contains(QStringLiteral("* \u2014 "));
}

// The colour a footswitch name in LED colour `index` is drawn in on the window's black.
inline QColor nameColour(const UiProfile& p, int index) {
    return NameColours::onBackground(p, index, p.kleur_back);
}

// A widget of the window by object name; throws when it is missing so a test cannot pass on nothing.
template <class T> T* widget(QWidget* window, const QString& name) {
    T* w = window->findChild<T*>(name);
    if (w == nullptr) {
        throw std::runtime_error("no widget " + name.toStdString());
    }
    return w;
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
    window.device().setLinkSettings(linkSettingsIn(dir, standIn));
}

// Waits until the window's device link has ended its operation; false when it has not by then.
inline bool waitUntilIdle(MainWindow& window, int timeoutMs = 20000) {
    return QTest::qWaitFor([&] { return !window.device().deviceLink().isBusy(); }, timeoutMs);
}

} // namespace kq::test
