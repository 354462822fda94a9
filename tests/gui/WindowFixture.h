#pragma once

#include "GuiTestSupport.h"

#include "editor/dialogs/FileDialogs.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace kq::test {

// How a test's window is built.
struct WindowOptions {
    // The layout of the v4 firmware.
    bool v4 = false;
    // Opens the default template, as the editor does at start-up.
    bool loadTemplate = true;
    // Templates come from an empty folder of the test's own (templatesFolder()) instead of the repository's.
    bool scratchTemplates = false;
};

// One editor window for one test, built on the profile asked for like the editor builds it at start-up,
// with the window's seams to the user and the system installed while it lives:
// - every message box and "Save changes?" goes to `log`, which also answers them;
// - the file dialogs return the names queued with FileDialogs::setNextFileName (names left over are
//   dropped at the end, so they cannot answer the next test's dialogs);
// - what the window hands to the system to be shown is recorded in `launches`;
// - print previews are recorded in `previews` (and painted into a PDF file where it names one);
// - useStandIn() points the device link at the stand-in avrdude.
// It is used like a pointer to the window: window->device().sendToKq(), window.get(), *window.
class WindowFixture {
  public:
    explicit WindowFixture(Profile profile = Profile::Windows, WindowOptions options = {}) {
        UiProfile p = testProfile(profile, options.v4);
        if (options.scratchTemplates) {
            m_templates = std::make_unique<QTemporaryDir>();
            if (!m_templates->isValid()) {
                throw std::runtime_error("cannot make a templates folder");
            }
            p.path_templates = m_templates->path() + QLatin1Char('/');
        }
        m_window = makeWindow(p, options.loadTemplate);
    }
    ~WindowFixture() {
        m_window.reset();
        while (FileDialogs::hasNextFileName()) {
            FileDialogs::openFileName(nullptr, {});
        }
        if (m_standIn) {
            qunsetenv("FAKE_AVRDUDE_DIR");
        }
    }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    MainWindow* operator->() const { return m_window.get(); }
    MainWindow& operator*() const { return *m_window; }
    MainWindow* get() const { return m_window.get(); }

    // Shows the window and waits until it is the active one, as the user's keys reach it; false when it is
    // not by then.
    [[nodiscard]] bool showActive() const {
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get());
    }

    // The scratch templates folder (with scratchTemplates).
    QString templatesFolder() const { return m_templates ? m_templates->path() : QString(); }

    // Points the window's device link at the stand-in avrdude, whose emulated unit lives in dir.
    void useStandIn(const QString& dir, const std::string& standIn) {
        m_standIn = true;
        test::useStandIn(*m_window, dir, standIn);
    }

    MessageLog log;
    LaunchLog launches;
    PreviewLog previews;

  private:
    std::unique_ptr<QTemporaryDir> m_templates;
    std::unique_ptr<MainWindow> m_window;
    bool m_standIn = false;
};

// The data rows of a test that runs once in each profile: column "profile", rows "windows" and "macos".
inline void addProfileRows() {
    QTest::addColumn<Profile>("profile");
    QTest::newRow("windows") << Profile::Windows;
    QTest::newRow("macos") << Profile::MacOS;
}

} // namespace kq::test
