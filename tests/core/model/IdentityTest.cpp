/*
 * Pins the window title and version panel texts letter by letter, so a new version changes them
 * here.
 */
#include "model/Identity.h"

#include <gtest/gtest.h>

using namespace kq;

TEST(Identity, TitleAndVersionText) {
    EXPECT_EQ(titel(), "Plimo KQ Editor v 3.24 - build 240306");
    EXPECT_EQ(versionPanelText("unknown"),
              "Editor: v 3.24\n(Build: 240306)\n\nFirmware: unknown\n\nLatest software and firmware on");
}
