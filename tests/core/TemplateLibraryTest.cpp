#include "image/SettingsLoader.h"
#include "model/Slots.h"

#include <gtest/gtest.h>

#include <string>

using namespace kq;

namespace {

std::string templatePath(const std::string& code) { return std::string(KQ_SOURCE_DIR) + "/templates/" + code + ".hex"; }

} // namespace

// The editor reads this image at start-up: a KQ-18 for a MIDI device with no command anywhere.
TEST(TemplateLibrary, DefaultTemplateIsABlankKq18ForAMidiDevice) {
    HexImage image;
    EditorDocument doc;
    const LoadOutcome outcome = loadSettingsFile(templatePath("18360101"), image, doc);
    ASSERT_TRUE(outcome.status.ok()) << outcome.status.message();
    EXPECT_TRUE(outcome.decode.messages.empty());
    EXPECT_EQ(outcome.decode.layout_marker, "11");
    EXPECT_EQ(outcome.decode.platform_marker, "99");
    EXPECT_EQ(doc.model, 36);
    EXPECT_EQ(doc.combobox_device, 99);
    for (int s = 0; s < MAX4; ++s) {
        for (const Cmd& c : doc.ias[s].cmd) {
            EXPECT_EQ(c.type, 0) << "slot " << s;
        }
    }
    EXPECT_EQ(doc.ias[0].name, "IA 1");
    EXPECT_EQ(doc.ias[71].name, "IA 72");
}
