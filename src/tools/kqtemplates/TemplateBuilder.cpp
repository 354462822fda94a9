#include "TemplateBuilder.h"

#include "FamilyRules.h"
#include "FootswitchAllocator.h"
#include "NamedDeviceTemplate.h"
#include "NotesWriter.h"
#include "easysetup/core/CaptionParser.h"
#include "easysetup/core/CaptionTable.h"
#include "model/CommandTypes.h"
#include "model/Models.h"
#include "model/Slots.h"

#include <stdexcept>

namespace kq::templates {

namespace {

using easysetup::CaptionItem;
using easysetup::CaptionKind;
using easysetup::CaptionPage;
using Position = FootswitchAllocator::Position;

std::vector<Position> pagePositions(int footswitches, int firstSlot) {
    std::vector<Position> out;
    for (int p = 0; p < footswitches; ++p) {
        out.push_back(Position{firstSlot + p, firstSlot + p + MAX});
    }
    return out;
}

std::vector<Position> abcdPositions() {
    std::vector<Position> out;
    for (int b = 0; b < 4; ++b) {
        out.push_back(Position{kFirstAbcdSlot + b, kFirstAbcdLongSlot + b});
    }
    return out;
}

std::string pagePRemark(const CaptionItem& item, bool kemper) {
    std::string what = kemper ? "performances" : "presets";
    if (item.count > 0) {
        what = std::to_string(item.count) + " " + what;
    }
    return "Page P is the KQ's preset page: there the footswitches call " + what + " directly. The \"" +
           std::string(kemper ? "Perform." : "Presets") + "\" footswitch shows it.";
}

EditorDocument baseDocument(const TemplateSpec& spec, bool plainNames) {
    EditorDocument doc;
    doc.model = spec.model->modelCode;
    doc.combobox_device = spec.device->externalDevice;
    doc.var_global_midi_channel = spec.device->midiChannel;
    for (int s = 0; s < MAX4; ++s) {
        doc.ias[s].name = plainNames ? plainName(s) : std::string();
    }
    for (int p = 0; p < kPresetCount; ++p) {
        doc.presets[p].name = presetName(spec.device->family, p);
    }
    return doc;
}

} // namespace

std::string plainName(int slot) {
    if (isGridSlot(slot)) {
        return "IA " + std::to_string(slot + 1);
    }
    if (slot < kFirstAbcdSlot) {
        static const char* const rz[] = {"RZ L", "RZ L LP", "RZ R", "RZ R LP"};
        return rz[slot - kFirstRz2xSlot];
    }
    const char letter = static_cast<char>('A' + (slot - kFirstAbcdSlot) % 4);
    return std::string("Btn ") + letter + (slot >= kFirstAbcdLongSlot ? " LP" : "");
}

BuiltTemplate TemplateBuilder::build() const {
    std::string error;
    const auto parsed = easysetup::parseCaption(m_spec.caption, &error);
    if (!parsed) {
        throw std::runtime_error("template " + m_spec.code() + ": " + error);
    }
    const ModelInfo* model = findModel(m_spec.model->modelCode);
    if (model == nullptr) {
        throw std::runtime_error("template " + m_spec.code() + ": no model " +
                                 std::to_string(m_spec.model->modelCode));
    }

    BuiltTemplate out;
    NotesWriter notes(m_spec);
    if (parsed->noLcd) {
        notes.addRemark("Made for a KQ-6 without display: the LED colours tell what each footswitch does.");
    }
    const CaptionItem& first = parsed->items.front();
    if (first.kind == CaptionKind::Blank) {
        out.document = baseDocument(m_spec, true);
        notes.addRemark(
            "Every footswitch is named after its IA number, as the button editor shows it, and sends "
            "nothing: a clean start for your own settings.");
        out.notes = notes.write(out.slots);
        return out;
    }

    // A caption that repeats an earlier one of its row gets the other long-press layout.
    bool repeated = false;
    for (int n = 1; n < m_spec.number; ++n) {
        repeated = repeated ||
                   easysetup::templateCaption(m_spec.model->code, m_spec.device->tile, n) == m_spec.caption;
    }
    const auto longPresses =
        repeated ? FootswitchAllocator::LongPresses::Outer : FootswitchAllocator::LongPresses::FromTheRight;
    const std::vector<Position> shared = model->abcd ? abcdPositions() : std::vector<Position>{};
    const FootswitchAllocator pageA(pagePositions(model->footswitches, 0), shared, longPresses);
    const FootswitchAllocator pageB(pagePositions(model->footswitches, MAX2), {}, longPresses);

    try {
        if (first.kind == CaptionKind::NamedDevice) {
            const NamedDeviceTemplate t = NamedDeviceTemplate::make(first.device, model->footswitches);
            pageA.place(t.plan, out.slots);
            notes.addRemark(t.remark);
            notes.setNamedDevice(first.device);
            for (const std::string& line : t.setup) {
                notes.addSetup(line);
            }
        } else {
            FamilyRules rules(*m_spec.device);
            PagePlan a;
            PagePlan b;
            const CaptionItem* presetPage = nullptr;
            for (const CaptionItem& item : parsed->items) {
                if (item.page == CaptionPage::P) {
                    presetPage = &item;
                } else {
                    rules.add(item, item.page == CaptionPage::B ? b : a);
                }
            }
            if (presetPage != nullptr) {
                a.controls.push_back(Control{{rules.pagePresets()}, 0, false, false});
                const bool kemper = m_spec.device->family == DeviceFamily::Kemper ||
                                    m_spec.device->family == DeviceFamily::KemperPlayer;
                notes.addRemark(pagePRemark(*presetPage, kemper));
            }
            if (!b.empty()) {
                a.controls.push_back(Control{{FamilyRules::pageSwitch(true)}, 0, false, false});
            }
            pageA.place(a, out.slots);
            if (!b.empty()) {
                // The page switch stands on the same footswitch of both pages (the A-D buttons show on both).
                for (const auto& [slot, action] : out.slots) {
                    if (action.cmd.type == TYPE_PAGE_AB && isGridSlot(slot)) {
                        out.slots[slot + MAX2] = FamilyRules::pageSwitch(false);
                        break;
                    }
                }
                pageB.place(b, out.slots);
            }
        }
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("template " + m_spec.code() + " (" + model->caption.data() +
                                 "): " + e.what());
    }

    out.document = baseDocument(m_spec, false);
    for (const auto& [slot, action] : out.slots) {
        IA& ia = out.document.ias[slot];
        ia.name = action.name;
        ia.color = action.color;
        ia.cmd[0] = action.cmd;
    }
    out.notes = notes.write(out.slots);
    return out;
}

} // namespace kq::templates
