/*
 * Checks two choices that follow from the profile and the host system: the kind of link to the
 * device and the folder of the transfer file. Both values are passed in, so the pairings can be
 * tested on any machine.
 */
#include "link/DeviceLinkFactory.h"
#include "link/LinkSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kq;

// Covers all six pairings; a profile on the other system, or on neither, gets the direct link.
TEST(DeviceLinkFactory, BridgesOnlyWhereTheProfileMeetsItsOwnSystem) {
    EXPECT_EQ(linkKindFor(Profile::MacOS, HostSystem::MacOS), LinkKind::MacTerminal);
    EXPECT_EQ(linkKindFor(Profile::Windows, HostSystem::Windows), LinkKind::WindowsBatch);
    EXPECT_EQ(linkKindFor(Profile::Windows, HostSystem::Other), LinkKind::Direct);
    EXPECT_EQ(linkKindFor(Profile::MacOS, HostSystem::Other), LinkKind::Direct);
    EXPECT_EQ(linkKindFor(Profile::Windows, HostSystem::MacOS), LinkKind::Direct);
    EXPECT_EQ(linkKindFor(Profile::MacOS, HostSystem::Windows), LinkKind::Direct);
}

TEST(DeviceLinkFactory, TransferFileLiesInTheCacheFolderOnSystemsWithoutBatchScriptsOrTerminalBridge) {
    // Has to come before the paths are asked for: it moves the cache location, so the folder made
    // here stays out of the user's own cache.
    QStandardPaths::setTestModeEnabled(true);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const HostSystem host : {HostSystem::Other, HostSystem::MacOS}) {
        const std::string folder = LinkSettings::transferFolderFor(Profile::Windows, host);
        EXPECT_EQ(folder, cache.toStdString());
        EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir()) << "made when missing";
    }
    EXPECT_EQ(LinkSettings::transferFolderFor(Profile::Windows, HostSystem::Windows),
              QDir::currentPath().toStdString());
    // With the MacOS profile the host makes no difference.
    for (const HostSystem host : {HostSystem::Other, HostSystem::MacOS, HostSystem::Windows}) {
        EXPECT_EQ(LinkSettings::transferFolderFor(Profile::MacOS, host), documents.toStdString());
    }
    // The mode holds for the whole process, so later tests would otherwise see the test paths.
    QStandardPaths::setTestModeEnabled(false);
}
