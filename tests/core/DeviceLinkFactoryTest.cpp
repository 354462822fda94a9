#include "link/DeviceLinkFactory.h"

#include <gtest/gtest.h>

using namespace kq;

TEST(DeviceLinkFactory, BridgesOnlyWhereTheProfileMeetsItsOwnSystem) {
    EXPECT_EQ(linkKindFor(Profile::MacOS, HostSystem::MacOS), LinkKind::MacTerminal);
    EXPECT_EQ(linkKindFor(Profile::Windows, HostSystem::Windows), LinkKind::WindowsBatch);
    EXPECT_EQ(linkKindFor(Profile::Windows, HostSystem::Other), LinkKind::Direct);
    EXPECT_EQ(linkKindFor(Profile::MacOS, HostSystem::Other), LinkKind::Direct);
    EXPECT_EQ(linkKindFor(Profile::Windows, HostSystem::MacOS), LinkKind::Direct);
    EXPECT_EQ(linkKindFor(Profile::MacOS, HostSystem::Windows), LinkKind::Direct);
}
