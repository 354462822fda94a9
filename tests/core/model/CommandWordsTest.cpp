/*
 * Pins the text that commandWords builds for a command. A table of chosen commands is compared as
 * whole strings: the type's caption, then whichever values that type shows. A sweep over the codes
 * 1 to 255 then checks only how the text begins, against the catalogue's caption or, where there
 * is none, the word "type" and the number. Both pass the isrz2x flag, because the same command can
 * read differently under it.
 */
#include "model/CommandWords.h"
#include "model/Catalogue.h"
#include "model/CommandTypes.h"

#include <gtest/gtest.h>

using namespace kq;

namespace {

struct WordsCase {
    Cmd cmd;
    // Chooses between two readings of one command: an AFX3 looper with cc 3 and ch 1 reads "Looper
    // 3 ch 1" when this is true and "Looper Once" when it is false.
    bool isrz2x;
    const char* words;
};

TEST(CommandWords, EachValueTheRowShowsFollowsTheCaption) {
    const WordsCase cases[] = {
        {{TYPE_CCONOFF, 64, 1}, false, "CC On/Off 64 ch 1"},
        {{TYPE_PC, 12, 2}, false, "Preset (PC) 12 ch 2"},
        {{TYPE_AFX3_SCENES, 3, 9}, false, "AFX3/FM3 - Scene 3"},
        {{TYPE_NOTEONOFF, 60, 10}, false, "Note On/Off 60 ch 10"},
        {{TYPE_CCVALUE, 7, 100}, false, "CC Value 7 # 100"},
        {{TYPE_SCENE_AB, 2, 5}, false, "Scene/Snapshot A/B A 2 B 5"},
        {{TYPE_AFX3_PRESETS, 300, 2}, false, "AFX3/FM3 - Preset 300"},
        {{TYPE_IAONOFF, 21, 4}, false, "IA On/Off 21"},
        // No value fields: the caption alone.
        {{TYPE_BANKUP, 5, 5}, false, "Bank Up"},
        {{TYPE_KMPR_TUNER, 5, 5}, false, "KMPR - Tuner"},
        // Choosers: the chosen entry's caption.
        {{TYPE_ONCOLOR, 2, 1}, false, "On Color red"},
        {{TYPE_OFFCOLOR, 7, 1}, true, "Off Color white"},
        {{TYPE_AFX3_FXBLOCKS, 58, 1}, false, "AFX3/FM3 - FX Block Amp 1"},
        {{TYPE_AFX3_CHANNELS, 70, 1}, false, "AFX3/FM3 - Channel Delay 1 A-B"},
        {{TYPE_AFX3_CHANNELS, 70, 0}, false, "AFX3/FM3 - Channel Delay 1"},
        {{TYPE_AFX3_BLOCKCHANNEL, 66, 83}, false, "AFX3/FM3 - Block & Ch. Reverb 1 D"},
        {{TYPE_AFX3_BLOCKCHANNEL, 66, 0}, false, "AFX3/FM3 - Block & Ch. Reverb 1"},
        {{TYPE_KMPR_LOOPER, 6, 1}, false, "KMPR - Looper Erase"},
        {{TYPE_QC_LOOPER, 8, 1}, false, "QC - Looper Duplicate"},
        {{TYPE_KMPR_STOMPFX, 24, 1}, false, "KMPR - Stomp & Fx MOD"},
        // An RZ-2x row shows a looper's values in the plain fields.
        {{TYPE_AFX3_LOOPER, 3, 1}, true, "AFX3/FM3 - Looper 3 ch 1"},
        {{TYPE_AFX3_LOOPER, 3, 1}, false, "AFX3/FM3 - Looper Once"},
        // Values no list holds read as numbers, never as the list's first entry.
        {{TYPE_AFX3_FXBLOCKS, 2, 1}, false, "AFX3/FM3 - FX Block block 2"},
        {{TYPE_ONCOLOR, 9, 1}, false, "On Color colour 9"},
        {{TYPE_HX_LOOPER, 7, 1}, false, "HX - Looper action 7"},
        {{TYPE_AFX3_CHANNELS, 58, 5}, false, "AFX3/FM3 - Channel Amp 1 channel 5"},
        // Types no list offers.
        {{TYPE_PAGE_NUMBER, 4, 1}, false, "type 71 4 ch 1"},
        {{TYPE_WAIT, 4, 1}, false, "type 74"},
        {{90, 4, 1}, false, "type 90 4 ch 1"},
        {{TYPE_NONE, 4, 1}, false, "none"},
    };
    for (const WordsCase& c : cases) {
        // The rows have no names of their own, so the command's three numbers identify the one
        // that failed.
        EXPECT_EQ(commandWords(c.cmd, c.isrz2x), c.words) << c.cmd.type << " " << c.cmd.cc << " " << c.cmd.ch;
    }
}

TEST(CommandWords, EveryCodeReadsAsItsCaptionOrItsNumber) {
    for (int type = 1; type < 256; ++type) {
        const auto name = getName(catalogue::commandTypes(), type);
        const auto* caption = std::get_if<std::string>(&name);
        // get_if gives null when the name is not held as a string, and an empty caption counts as
        // none; code 90, for example, must then start with "type 90".
        const std::string start =
            caption != nullptr && !caption->empty() ? *caption : "type " + std::to_string(type);
        for (const bool isrz2x : {false, true}) {
            const std::string words = commandWords(Cmd{type, 1, 1}, isrz2x);
            // rfind with position 0 can match only at the very start, so a result of 0 means
            // "begins with". The values after the caption are left to the table above.
            EXPECT_EQ(words.rfind(start, 0), 0u) << type << ": " << words;
        }
    }
}

} // namespace
