#pragma once

#include "UserActions.h"
#include "WindowFixture.h"

#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

// Renders the settings tabs of both profiles into the build folder (tab-pictures/) for a look by eye, and
// checks that no caption of these tabs is cut off by its label.
namespace kq::test {

inline void addSettingsTabRows() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("tab");
    const std::pair<Profile, const char*> profiles[] = {{Profile::Windows, "windows"},
                                                        {Profile::MacOS, "macos"}};
    const std::pair<int, const char*> tabs[] = {{MainWindow::TabPresets, "presets"},
                                                {MainWindow::TabExpInput, "expinput"},
                                                {MainWindow::TabSysex, "sysex"},
                                                {MainWindow::TabGlobal, "global"}};
    for (const auto& [profile, profileName] : profiles) {
        for (const auto& [tab, tabName] : tabs) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(profileName), QLatin1String(tabName))))
                << int(profile) << tab;
        }
    }
}

// The labels of a page whose text does not fit them. A font's line box has blank room above the capitals
// and below the descenders, so a few pixels of height may be missing before anything shows cut.
inline QStringList clippedCaptions(QWidget* page) {
    constexpr int kHeightSlack = 4;
    QStringList clipped;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(page) ||
            label->mapTo(page, QPoint(0, 0)).x() < 0) {
            continue;
        }
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000),
                                                               int(label->alignment()), label->text());
        const QRect room = label->contentsRect();
        if (needed.width() > room.width() || needed.height() > room.height() + kHeightSlack) {
            clipped << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                           .arg(label->objectName(), label->text())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height());
        }
    }
    return clipped;
}

inline void renderAndCheckCaptions() {
    QFETCH(int, profile);
    QFETCH(int, tab);
    WindowFixture window{Profile(profile)};
    QVERIFY(openTab(window->notebook(), tab));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const QString folder = QStringLiteral(KQ_BINARY_DIR "/tab-pictures");
    QDir().mkpath(folder);
    const QString file =
        folder + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png");
    QVERIFY(window->grab().save(file));

    const QStringList clipped = clippedCaptions(window->notebook()->widget(tab));
    if (!clipped.isEmpty()) {
        QFAIL(qPrintable(clipped.join(QLatin1Char('\n'))));
    }
}

} // namespace kq::test
