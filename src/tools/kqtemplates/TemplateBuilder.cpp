#include "TemplateBuilder.h"

#include "NotesWriter.h"
#include "model/Slots.h"

#include <stdexcept>

namespace kq::templates {

namespace {

bool isBlank(const std::string& caption) {
    return caption == "BLANK" || caption.rfind("== No LCD ==\nBLANK", 0) == 0;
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
    BuiltTemplate out;
    if (!isBlank(m_spec.caption)) {
        throw std::runtime_error("template " + m_spec.code() + ": only BLANK templates can be made yet");
    }
    out.document = baseDocument(m_spec, true);
    NotesWriter notes(m_spec);
    notes.addRemark("Every footswitch is named after its IA number, as the button editor shows it, and sends "
                    "nothing: a clean start for your own settings.");
    out.notes = notes.write(out.slots);
    return out;
}

} // namespace kq::templates
