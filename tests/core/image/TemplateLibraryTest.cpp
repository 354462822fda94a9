// Checks every template of the Easy Setup library against its caption: the image loads, names the right
// model and device, and each caption line is backed by the commands it names, on the right page, on the
// footswitches the model has; and nothing else is assigned.

#include "easysetup/core/CaptionParser.h"
#include "easysetup/core/CaptionTable.h"
#include "image/SettingsLoader.h"
#include "model/Catalogue.h"
#include "model/CommandTypes.h"
#include "model/EditorDocument.h"
#include "model/Models.h"
#include "model/Slots.h"
#include "model/WholeMatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace kq;
using namespace kq::easysetup;

namespace {

// Ends in a slash because file names are appended directly. KQ_SOURCE_DIR has to be defined by the
// build.
const std::string kFolder = std::string(KQ_SOURCE_DIR) + "/templates/";

// Groups the device tiles by the command types their templates may use. The external device code
// can't serve for this: tiles 1 and 13 both store 99, yet one is Midi and the other Headrush, with
// a looper of its own.
enum class Family { Midi, AxeFx12, AxeFx3, Kemper, KemperPlayer, HxStomp, QuadCortex, Headrush };

struct Tile {
    int externalDevice; // "External Device" code the template must store
    Family family;
};

// Device tiles 1..14 of the wizard.
const Tile kTiles[14] = {
    {99, Family::Midi},     {0, Family::AxeFx12},       {1, Family::AxeFx12},     {3, Family::AxeFx12},
    {6, Family::AxeFx12},   {7, Family::AxeFx12},       {10, Family::AxeFx3},     {20, Family::Kemper},
    {21, Family::HxStomp},  {11, Family::AxeFx3},       {22, Family::QuadCortex}, {12, Family::AxeFx3},
    {99, Family::Headrush}, {23, Family::KemperPlayer},
};

using Match = std::function<bool(const Cmd&)>;

// The set is captured by value, so the returned function stays valid after the argument is gone.
Match ofType(std::set<int> types) {
    return [types](const Cmd& c) { return types.count(c.type) > 0; };
}

// For a channel command the cc field holds the block and ch the channel. Only the block is matched
// here; expectValuesInRange checks the channel.
Match channelOf(int block) {
    return [block](const Cmd& c) { return c.type == TYPE_AFX3_CHANNELS && c.cc == block; };
}

// Tempo and tuner are matched by the types of the families together, so these captions need no
// lookup by family.
std::set<int> tempoTypes() {
    return {TYPE_AFX12_TEMPO, TYPE_AFX3_TEMPO, TYPE_KMPR_TEMPO, TYPE_HX_TEMPO, TYPE_QC_TEMPO};
}
std::set<int> tunerTypes() {
    return {TYPE_AFX12_TUNER, TYPE_AFX3_TUNER, TYPE_KMPR_TUNER, TYPE_HX_TUNER, TYPE_QC_TUNER};
}

// The commands that may stand for a counted kind in a family; nothing when the family has no such kind.
std::optional<Match> targetMatch(CaptionKind kind, Family f) {
    // The same caption word can stand for different commands. Rigs are TYPE_KMPR_RIG for Kemper
    // but TYPE_KMPR_PERFORMANCE for KemperPlayer, and Snapshots of HxStomp are stored as
    // TYPE_SCENES. Kinds that fall to the default are handled one by one in the second pass of
    // checkItems.
    switch (kind) {
    case CaptionKind::Presets:
        if (f == Family::AxeFx12) {
            return ofType({TYPE_AFX12_PRESETS});
        }
        if (f == Family::AxeFx3) {
            return ofType({TYPE_AFX3_PRESETS});
        }
        if (f == Family::Midi || f == Family::Headrush || f == Family::HxStomp || f == Family::QuadCortex) {
            return ofType({TYPE_PC});
        }
        return std::nullopt;
    case CaptionKind::Scenes:
        if (f == Family::AxeFx3) {
            return ofType({TYPE_AFX3_SCENES});
        }
        if (f == Family::AxeFx12 || f == Family::QuadCortex) {
            return ofType({TYPE_SCENES});
        }
        return std::nullopt;
    case CaptionKind::Snapshots:
        // The optional is spelled out because a Match and std::nullopt have no common type for the
        // conditional operator.
        return f == Family::HxStomp ? std::optional<Match>(ofType({TYPE_SCENES})) : std::nullopt;
    case CaptionKind::Fx:
        if (f == Family::AxeFx3) {
            return ofType({TYPE_AFX3_FXBLOCKS});
        }
        if (f == Family::AxeFx12 || f == Family::Midi || f == Family::Headrush) {
            return ofType({TYPE_CCONOFF});
        }
        return std::nullopt;
    case CaptionKind::Rigs:
        if (f == Family::Kemper) {
            return ofType({TYPE_KMPR_RIG});
        }
        return f == Family::KemperPlayer ? std::optional<Match>(ofType({TYPE_KMPR_PERFORMANCE}))
                                         : std::nullopt;
    case CaptionKind::Performances:
        return f == Family::Kemper ? std::optional<Match>(ofType({TYPE_KMPR_PERFORMANCE})) : std::nullopt;
    case CaptionKind::Stomps:
        return f == Family::Kemper || f == Family::KemperPlayer
                   ? std::optional<Match>(ofType({TYPE_KMPR_STOMPFX}))
                   : std::nullopt;
    case CaptionKind::AmpChannels:
        return f == Family::AxeFx3 ? std::optional<Match>(channelOf(58)) : std::nullopt;
    case CaptionKind::AmpCab:
        return f == Family::AxeFx3 ? std::optional<Match>(channelOf(1)) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Headrush has no looper type of its own and uses plain CC On Only commands. A family without an
// entry makes a Looper caption fail in checkItems.
std::optional<Match> looperMatch(Family f) {
    switch (f) {
    case Family::AxeFx3:
        return ofType({TYPE_AFX3_LOOPER});
    case Family::Kemper:
        return ofType({TYPE_KMPR_LOOPER});
    case Family::HxStomp:
        return ofType({TYPE_HX_LOOPER});
    case Family::QuadCortex:
        return ofType({TYPE_QC_LOOPER});
    case Family::Headrush:
        return ofType({TYPE_CCONONLY});
    default:
        return std::nullopt;
    }
}

bool offers(const ChoiceList& list, int code) {
    for (const Choice& c : list) {
        if (c.code == code) {
            return true;
        }
    }
    return false;
}

// The value fields of the command types the library uses lie in the ranges the editor gives them.
void expectValuesInRange(const Cmd& c, const std::string& where) {
    // What cc and ch mean depends on the type: cc is a MIDI number, a scene, a preset or a code
    // from a catalogue list. MIDI channels run from 1 to 16. Types that aren't listed pass without
    // a check.
    switch (c.type) {
    case TYPE_PC:
    case TYPE_CCONOFF:
    case TYPE_CCONONLY:
    case TYPE_FAVORITEPRESET:
        EXPECT_TRUE(c.cc >= 0 && c.cc <= 127 && c.ch >= 1 && c.ch <= 16) << where;
        break;
    case TYPE_SCENES:
    case TYPE_AFX3_SCENES:
        EXPECT_TRUE(c.cc >= 1 && c.cc <= 8) << where;
        break;
    case TYPE_AFX12_PRESETS:
        EXPECT_TRUE(c.cc >= 0 && c.cc <= 512) << where;
        break;
    case TYPE_AFX3_PRESETS:
        EXPECT_TRUE(c.cc >= 0 && c.cc <= 1024) << where;
        break;
    case TYPE_KMPR_PERFORMANCE:
        EXPECT_TRUE(c.cc >= 0 && c.cc <= 125) << where;
        break;
    case TYPE_KMPR_RIG:
        EXPECT_TRUE(c.cc >= 1 && c.cc <= 5) << where;
        break;
    case TYPE_KMPR_STOMPFX:
        EXPECT_TRUE(offers(catalogue::stomps(), c.cc)) << where;
        break;
    case TYPE_AFX3_FXBLOCKS:
        // Code 0 is refused on its own, so being in the list isn't enough for it.
        EXPECT_TRUE(offers(catalogue::afx(), c.cc) && c.cc != 0) << where;
        break;
    case TYPE_AFX3_CHANNELS:
        // Here ch isn't a MIDI channel but one of the four channel codes 80 to 83.
        EXPECT_TRUE(offers(catalogue::afx(), c.cc) && c.cc != 0 && c.ch >= 80 && c.ch <= 83) << where;
        break;
    case TYPE_AFX3_LOOPER:
    case TYPE_KMPR_LOOPER:
    case TYPE_HX_LOOPER:
    case TYPE_QC_LOOPER:
        EXPECT_TRUE(offers(*catalogue::looperList(c.type), c.cc)) << where;
        break;
    default:
        break;
    }
}

// Checks one template against its caption. The check methods claim the slots that the caption
// accounts for in m_claimed, and checkEverySlot then treats an unclaimed command as an error. The
// claims add up over the run, so each template needs its own object.
class TemplateCheck {
  public:
    // The wizard model's modelCode must be one that findModel knows, since the result is
    // dereferenced at once. The model is kept by reference and has to outlive this object.
    TemplateCheck(const WizardModel& model, int tile, int number, const std::string& caption)
        : m_model(model), m_tile(tile), m_caption(caption), m_code(templateCode(model.code, tile, number)),
          m_info(*findModel(model.modelCode)) {}

    // The order matters: the image fills m_doc, the caption checks fill m_claimed, and the last
    // two checks read both. An ASSERT leaves just the function it stands in, so a template that
    // fails to load ends its own run and the caller goes on with the next, while a failed ASSERT
    // inside checkItems still lets checkEverySlot and checkNotes run.
    void run() {
        SCOPED_TRACE(m_code + " \"" + m_caption + "\"");
        HexImage image;
        const LoadOutcome outcome = loadSettingsFile(kFolder + m_code + ".hex", image, m_doc);
        ASSERT_TRUE(outcome.status.ok()) << outcome.status.message();
        EXPECT_TRUE(outcome.decode.messages.empty());
        EXPECT_EQ(outcome.decode.layout_marker, "11");
        EXPECT_EQ(m_doc.model, m_model.modelCode);
        EXPECT_EQ(m_doc.combobox_device, kTiles[m_tile - 1].externalDevice);
        EXPECT_EQ(m_doc.var_global_midi_channel, 1);

        const auto parsed = parseCaption(m_caption);
        ASSERT_TRUE(parsed.has_value());
        // The first item decides the kind of check. A blank or named-device caption carries no
        // counts to compare.
        const CaptionItem& first = parsed->items.front();
        if (first.kind == CaptionKind::Blank) {
            checkBlank();
            // A blank template ends here: it has no claimed slots, and its notes aren't checked.
            return;
        }
        if (first.kind == CaptionKind::NamedDevice) {
            checkNamedDevice();
        } else {
            checkItems(*parsed);
        }
        checkEverySlot();
        checkNotes();
    }

  private:
    // The slots of footswitches the model has: page A with the A-D buttons of the KQ-22+, or page B.
    std::vector<int> pageSlots(bool pageB) const {
        // Lists each press slot followed by its long press. A model with 5 footswitches gives 0,
        // 18, 1, 19 up to 4, 22 on page A, and 36, 54 up to 40, 58 on page B. The A-D slots count
        // with page A alone, so that a button isn't counted twice. The RZ-2x slots are in neither
        // list, so a command there can't be claimed and fails in checkEverySlot.
        std::vector<int> out;
        const int base = pageB ? MAX2 : 0;
        for (int p = 0; p < m_info.footswitches; ++p) {
            out.push_back(base + p);
            out.push_back(base + p + MAX);
        }
        if (m_info.abcd && !pageB) {
            for (int s = kFirstAbcdSlot; s < MAX4; ++s) {
                out.push_back(s);
            }
        }
        return out;
    }

    // Looking at the first command is enough because checkEverySlot requires the other five to be
    // empty.
    const Cmd& first(int slot) const { return m_doc.ias[slot].cmd[0]; }

    // Takes exactly `count` not yet claimed slots of the page whose first command matches.
    std::vector<int> claim(const Match& match, int count, bool pageB, const std::string& what) {
        std::vector<int> found;
        for (int s : pageSlots(pageB)) {
            // Gathers the matches without stopping at count, so a surplus is reported as well as a
            // shortage. If 5 slots match where 4 are expected, the count fails once and all 5 are
            // still claimed, which spares a second report from checkEverySlot.
            if (m_claimed.count(s) == 0 && first(s).type != TYPE_NONE && match(first(s))) {
                found.push_back(s);
            }
        }
        EXPECT_EQ(static_cast<int>(found.size()), count) << what << " on page " << (pageB ? "B" : "A");
        m_claimed.insert(found.begin(), found.end());
        return found;
    }

    // Gives the long press of a press slot: 76 (button A) leads to 80, slot 2 to 20. The argument
    // must be a press slot.
    static int partner(int slot) { return isAbcdSlot(slot) ? slot + 4 : slot + MAX; }

    void checkBlank() {
        // Covers every slot with its whole command list, also the slots of footswitches this model
        // lacks.
        for (int s = 0; s < MAX4; ++s) {
            for (const Cmd& c : m_doc.ias[s].cmd) {
                EXPECT_EQ(c.type, TYPE_NONE) << "slot " << s;
            }
        }
        // The first and last slot stand for the names; a blank template still carries default
        // names.
        EXPECT_EQ(m_doc.ias[0].name, "IA 1");
        EXPECT_EQ(m_doc.ias[83].name, "Btn D LP");
    }

    // The caption gives just a device name, so there is no number of commands to compare. Instead
    // the commands must be of the generic MIDI types and at least four in number. Page A alone is
    // searched, so a command on page B stays unclaimed and fails later.
    void checkNamedDevice() {
        EXPECT_EQ(kTiles[m_tile - 1].family, Family::Midi);
        const auto generic = ofType({TYPE_PC, TYPE_CCONOFF, TYPE_CCONONLY, TYPE_BANKUP, TYPE_BANKDOWN});
        int commands = 0;
        for (int s : pageSlots(false)) {
            if (first(s).type != TYPE_NONE) {
                EXPECT_TRUE(generic(first(s))) << "slot " << s << " type " << first(s).type;
                // Bank Up and Bank Down are left out of the channel check.
                if (first(s).type == TYPE_PC || first(s).type == TYPE_CCONOFF ||
                    first(s).type == TYPE_CCONONLY) {
                    EXPECT_EQ(first(s).ch, 1) << "slot " << s;
                }
                m_claimed.insert(s);
                ++commands;
            }
        }
        EXPECT_GE(commands, 4);
    }

    void checkItems(const ParsedCaption& parsed) {
        const Family f = kTiles[m_tile - 1].family;
        bool anyPageB = false;
        bool anyPageP = false;
        // Counted kinds first, summed per page, so two lines of one kind are checked together.
        std::map<std::pair<CaptionKind, bool>, int> counts;
        for (const CaptionItem& item : parsed.items) {
            anyPageB = anyPageB || item.page == CaptionPage::B;
            anyPageP = anyPageP || item.page == CaptionPage::P;
            if (item.page != CaptionPage::P && targetMatch(item.kind, f)) {
                // Counts are added up because claim takes every match at once. With 4 presets on
                // one line and 2 on another, a claim for 4 would find 6 and fail, and the claim
                // for 2 would find none; a single claim for 6 passes. Page A and page B are kept
                // apart by the key.
                counts[{item.kind, item.page == CaptionPage::B}] += item.count;
            } else if (item.page != CaptionPage::P && item.count > 0) {
                // A caption that counts something its device family has no command for is an
                // error. Items of page P are exempt; for them the switch to that page is required
                // further down.
                ADD_FAILURE() << "the family has no " << static_cast<int>(item.kind);
            }
        }
        for (const auto& [key, count] : counts) {
            claim(*targetMatch(key.first, f), count, key.second,
                  "count of kind " + std::to_string(int(key.first)));
        }

        // The second pass takes the kinds with a fixed number of slots. Kinds counted above fall
        // through to the default.
        for (const CaptionItem& item : parsed.items) {
            const bool b = item.page == CaptionPage::B;
            switch (item.kind) {
            case CaptionKind::DriveDelayChannels:
                // Two slots for each of the two blocks, so one caption line accounts for four
                // slots.
                claim(channelOf(118), 2, b, "drive channels");
                claim(channelOf(70), 2, b, "delay channels");
                break;
            case CaptionKind::BankUpDown:
                claim(ofType({TYPE_BANKDOWN}), 1, b, "Bank Down");
                claim(ofType({TYPE_BANKUP}), 1, b, "Bank Up");
                break;
            // The three captions differ in wording but are backed by the same pair of commands.
            case CaptionKind::PresetUpDown:
            case CaptionKind::PerfUpDown:
            case CaptionKind::RigUpDown:
                claim(ofType({TYPE_PRESETDOWN}), 1, b, "Preset Down");
                claim(ofType({TYPE_PRESETUP}), 1, b, "Preset Up");
                break;
            case CaptionKind::SceneUpDown:
                claim(ofType({TYPE_SCENEDOWN}), 1, b, "Scene Down");
                claim(ofType({TYPE_SCENEUP}), 1, b, "Scene Up");
                break;
            case CaptionKind::Fs4Fs5:
                EXPECT_EQ(f, Family::HxStomp);
                // FS4 and FS5 are told apart by their CC numbers, so both must be present, once
                // each.
                claim([](const Cmd& c) { return c.type == TYPE_CCONOFF && c.cc == 52; }, 1, b, "FS4");
                claim([](const Cmd& c) { return c.type == TYPE_CCONOFF && c.cc == 53; }, 1, b, "FS5");
                break;
            case CaptionKind::FavPreset:
            case CaptionKind::FavPerf:
                claim(ofType({TYPE_FAVORITEPRESET}), 1, b, "favourite");
                break;
            case CaptionKind::NumPreset:
                claim(ofType({TYPE_NUMERICSELECT}), 1, b, "numeric select");
                break;
            case CaptionKind::Tempo:
                claim(ofType(tempoTypes()), 1, b, "Tempo");
                break;
            case CaptionKind::Tuner:
                claim(ofType(tunerTypes()), 1, b, "Tuner");
                break;
            case CaptionKind::TempoTuner: {
                // One footswitch: tempo on the press, tuner on its long press.
                std::vector<int> tempo;
                for (int s : pageSlots(b)) {
                    // Long-press slots are ruled out first, because partner() is meaningful for
                    // press slots only.
                    if (m_claimed.count(s) == 0 && ofType(tempoTypes())(first(s)) && !isLongSlot(s) &&
                        ofType(tunerTypes())(first(partner(s)))) {
                        tempo.push_back(s);
                    }
                }
                // Must stop here when no pair was found, since front() on an empty vector is
                // undefined.
                ASSERT_FALSE(tempo.empty()) << "Tempo/Tuner on one footswitch";
                // One pair is claimed. A second pair would stay unclaimed and be reported by
                // checkEverySlot.
                m_claimed.insert(tempo.front());
                m_claimed.insert(partner(tempo.front()));
                break;
            }
            case CaptionKind::Looper: {
                const auto match = looperMatch(f);
                ASSERT_TRUE(match.has_value());
                // Matching slots are all claimed, but the set counts different actions. Slots with
                // cc 1, 2 and 2 give two actions and fail; 1, 2 and 3 pass.
                std::set<int> actions;
                for (int s : pageSlots(b)) {
                    if (m_claimed.count(s) == 0 && first(s).type != TYPE_NONE && (*match)(first(s))) {
                        actions.insert(first(s).cc);
                        m_claimed.insert(s);
                    }
                }
                EXPECT_GE(actions.size(), 3u) << "looper actions";
                break;
            }
            default:
                break;
            }
        }
        if (anyPageB) {
            // A page switch reachable on both pages.
            claim(ofType({TYPE_PAGE_AB}), 1, false, "page switch");
            // The way back may be a page switch on page B itself or, on a model with A-D buttons,
            // one of those, as they work on both pages. Two switches on page B fail, even with a
            // button present.
            int onB = 0;
            for (int s : pageSlots(true)) {
                if (first(s).type == TYPE_PAGE_AB) {
                    ++onB;
                    m_claimed.insert(s);
                }
            }
            bool onAbcd = false;
            for (int s = kFirstAbcdSlot; s < MAX4; ++s) {
                onAbcd = onAbcd || (m_info.abcd && first(s).type == TYPE_PAGE_AB);
            }
            EXPECT_TRUE(onB == 1 || (onB == 0 && onAbcd)) << "the way back from page B";
        }
        if (anyPageP) {
            // One command that opens the presets page is enough for any number of page P items.
            claim(ofType({TYPE_PAGE_PRESETS}), 1, false, "Page Presets");
        }
    }

    // Long presses fill three blocks: 18-35 for page A, 54-71 for page B, and 80 up for the A-D
    // buttons. The RZ-2x slots 72-75 belong to none of them.
    static bool isLongSlot(int s) {
        return (s >= MAX && s < MAX2) || (s >= MAX2 + MAX && s < MAX3) || s >= kFirstAbcdLongSlot;
    }

    // Nothing is assigned beyond what the caption names; what is assigned is well formed.
    void checkEverySlot() {
        // Runs over all slots, not just those of the model, so a command left on a footswitch the
        // model lacks is found too.
        for (int s = 0; s < MAX4; ++s) {
            const IA& ia = m_doc.ias[s];
            const std::string where = "slot " + std::to_string(s);
            // Templates use one command per slot, so commands 2 to 6 must be empty. This holds for
            // slots without a first command as well, hence the check before the continue.
            for (int j = 1; j < 6; ++j) {
                EXPECT_EQ(ia.cmd[j].type, TYPE_NONE) << where << " command " << j + 1;
            }
            if (ia.cmd[0].type == TYPE_NONE) {
                continue;
            }
            EXPECT_TRUE(m_claimed.count(s) > 0)
                << where << " holds a command the caption does not name: type " << ia.cmd[0].type;
            // The editor offers different command lists for a press and a long press, so the slot
            // decides which list applies.
            EXPECT_TRUE(offers(isLongSlot(s) ? catalogue::cmds1lp() : catalogue::cmds1np(), ia.cmd[0].type))
                << where << ": type " << ia.cmd[0].type << " is not offered there";
            EXPECT_FALSE(ia.name.empty()) << where;
            EXPECT_LE(ia.name.size(), 8u) << where;
            // A colour is required on grid slots only; the A-D buttons and RZ-2x rows aren't held
            // to it.
            if (isGridSlot(s)) {
                EXPECT_TRUE(ia.color >= 1 && ia.color <= 7) << where;
            }
            expectValuesInRange(ia.cmd[0], where);
        }
    }

    void checkNotes() {
        std::ifstream in(kFolder + m_code + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        // If the file can't be opened the text stays empty, and the searches below fail instead of
        // passing unnoticed.
        const std::string notes = text.str();
        EXPECT_NE(notes.find(m_code), std::string::npos);
        EXPECT_NE(notes.find("MIDI channel: 1"), std::string::npos);
        for (int s : m_claimed) {
            // A-D names decode with their padding.
            std::string name = m_doc.ias[s].name;
            // Cuts trailing spaces: for a name of 5 letters padded to 8, the last letter is at
            // index 4 and erasing starts at 5. For a name of spaces alone, find_last_not_of gives
            // npos, and npos + 1 wraps to 0, which empties it.
            name.erase(name.find_last_not_of(' ') + 1);
            EXPECT_NE(notes.find("\"" + name + "\""), std::string::npos)
                << "the notes do not tell what slot " << s << " does";
        }
    }

    const WizardModel& m_model;
    int m_tile;
    std::string m_caption;
    std::string m_code;
    const ModelInfo& m_info;
    EditorDocument m_doc;
    // Slots the caption has accounted for so far. Filled by claim and the special cases, and read
    // to avoid counting a slot twice.
    std::set<int> m_claimed;
};

} // namespace

// The editor reads this image at start-up: a KQ-18 for a MIDI device with no command anywhere.
TEST(TemplateLibrary, DefaultTemplateIsABlankKq18ForAMidiDevice) {
    HexImage image;
    EditorDocument doc;
    // The name splits into wizard model 1836, device tile 01 and template 01.
    const LoadOutcome outcome = loadSettingsFile(kFolder + "18360101.hex", image, doc);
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
    // Slot 71 is the last long press of page B, so default names run through the whole grid.
    EXPECT_EQ(doc.ias[71].name, "IA 72");
}

TEST(TemplateLibrary, EveryTemplateDoesWhatItsCaptionSays) {
    int checked = 0;
    for (const WizardModel& model : kWizardModels) {
        for (int tile = 1; tile <= kWizardDeviceCount; ++tile) {
            for (int number = 1; number <= kTemplatesPerDevice; ++number) {
                const std::string& caption = templateCaption(model.code, tile, number);
                // An empty caption means that this combination offers no template.
                if (!caption.empty()) {
                    TemplateCheck(model, tile, number, caption).run();
                    ++checked;
                }
            }
        }
    }
    // Guards the loops: lost captions would otherwise just mean fewer checks and a pass. Adding or
    // removing a template means changing this number.
    EXPECT_EQ(checked, 687);
}

TEST(TemplateLibrary, EveryCaptionHasItsFilesAndEveryFileItsCaption) {
    for (const WizardModel& model : kWizardModels) {
        for (int tile = 1; tile <= kWizardDeviceCount; ++tile) {
            for (int number = 1; number <= kTemplatesPerDevice; ++number) {
                const std::string code = templateCode(model.code, tile, number);
                const bool offered = !templateCaption(model.code, tile, number).empty();
                // Comparing with offered works both ways: a missing file fails, and so does a file
                // for a combination without a caption.
                EXPECT_EQ(std::filesystem::exists(kFolder + code + ".hex"), offered) << code << ".hex";
                EXPECT_EQ(std::filesystem::exists(kFolder + code + ".txt"), offered) << code << ".txt";
            }
        }
    }
    // Splits a name such as 18360101.hex into the model code 1836, tile 01, number 01 and the
    // extension. The whole name must match, so 18360101.hex.bak is refused.
    const WholeMatch name(R"((\d{4})(\d{2})(\d{2})\.(hex|txt))");
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        const std::string file = entry.path().filename().string();
        const auto m = name.groups(file);
        // Must hold before the groups are read. It ends the test at the first stray entry, a
        // subfolder included. After it std::stoi can't fail, as the groups are two digits each.
        ASSERT_TRUE(m.has_value()) << file << " is no template file";
        const int tile = std::stoi((*m)[2]);
        const int number = std::stoi((*m)[3]);
        const bool known = findWizardModel((*m)[1]) != nullptr && tile >= 1 && tile <= kWizardDeviceCount &&
                           number >= 1 && number <= kTemplatesPerDevice;
        // The caption is looked up only once the model, tile and number are known to be in range,
        // since the right side of && is skipped otherwise.
        EXPECT_TRUE(known && !templateCaption((*m)[1], tile, number).empty()) << file << " has no caption";
    }
}
