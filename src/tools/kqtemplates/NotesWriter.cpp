#include "NotesWriter.h"

#include "model/Catalogue.h"
#include "model/Models.h"
#include "model/Slots.h"

#include <sstream>

namespace kq::templates {

namespace {

std::string modelName(int code) {
    const ModelInfo* info = findModel(code);
    return info != nullptr ? std::string(info->caption) : std::to_string(code);
}

std::string externalDeviceName(int code) {
    for (const Choice& c : catalogue::devices()) {
        if (c.code == code) {
            return c.caption;
        }
    }
    return std::to_string(code);
}

std::string oneLine(const std::string& caption) {
    std::string out;
    std::string line;
    std::istringstream in(caption);
    while (std::getline(in, line)) {
        if (line.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        out += out.empty() ? "" : " / ";
        out += line.substr(line.find_first_not_of(' '));
    }
    return out;
}

std::string press(const Action& a, bool withColour) {
    std::string s = "\"" + a.name + "\": " + a.text;
    if (withColour && a.color > 0) {
        s += " (" + catalogue::kleuren()[a.color] + ")";
    }
    return s;
}

// The presses of one footswitch, or nothing when both are free.
void writeSwitch(std::ostream& out, const std::string& label, const std::map<int, Action>& slots, int normal,
                 int longPress, bool withColour) {
    const auto n = slots.find(normal);
    const auto l = slots.find(longPress);
    if (n == slots.end() && l == slots.end()) {
        return;
    }
    std::string pad(label.size() < 7 ? 7 - label.size() : 1, ' ');
    out << "  " << label << pad << "press: " << (n != slots.end() ? press(n->second, withColour) : "-")
        << "\n";
    out << "  " << std::string(label.size() + pad.size(), ' ')
        << "long:  " << (l != slots.end() ? press(l->second, withColour) : "-") << "\n";
}

} // namespace

std::string NotesWriter::write(const std::map<int, Action>& slots) const {
    const ModelInfo* model = findModel(m_spec.model->modelCode);
    const int footswitches = model != nullptr ? model->footswitches : MAX;
    std::ostringstream out;

    out << "KQ template " << m_spec.code() << ": " << modelName(m_spec.model->modelCode) << ", "
        << m_spec.device->caption << ", template " << easysetup::twoDigits(m_spec.number) << "\n";
    out << "Caption: " << oneLine(m_spec.caption) << "\n\n";
    out << "Loading this template sets the KQ model to " << modelName(m_spec.model->modelCode)
        << " and, on the Global tab, \"External Device\" to \""
        << externalDeviceName(m_spec.device->externalDevice) << "\"";
    out << " with \"Midi Channel\" " << m_spec.device->midiChannel << ".\n";
    for (const std::string& r : m_remarks) {
        out << r << "\n";
    }

    bool pageB = false;
    for (const auto& [slot, action] : slots) {
        pageB = pageB || (slot >= MAX2 && slot < MAX3);
    }
    bool abcd = false;
    for (const auto& [slot, action] : slots) {
        abcd = abcd || isAbcdSlot(slot);
    }

    if (slots.empty()) {
        out << "\nNo footswitch sends a command: every press is free for your own settings.\n";
    } else {
        out << "\nPage A\n";
        for (int p = 0; p < footswitches; ++p) {
            writeSwitch(out, "FS " + std::to_string(p + 1), slots, p, p + MAX, true);
        }
        if (abcd) {
            out << "\nButtons A to D (both pages)\n";
            for (int b = 0; b < 4; ++b) {
                writeSwitch(out, std::string("Btn ") + static_cast<char>('A' + b), slots, kFirstAbcdSlot + b,
                            kFirstAbcdLongSlot + b, false);
            }
        }
        if (pageB) {
            // Numbered as the grid numbers page B: 37 on.
            out << "\nPage B\n";
            for (int p = 0; p < footswitches; ++p) {
                writeSwitch(out, "FS " + std::to_string(MAX2 + p + 1), slots, MAX2 + p, MAX2 + p + MAX, true);
            }
        }
        out << "\nFootswitches not listed are free. A long press is a press held for a moment.\n";
        out << "LED colours: blue = presets, performances; purple = scenes, snapshots, rigs; green = "
               "effects, "
               "stomps; red = channels; yellow = bank and preset up and down; turquoise = tempo, looper; "
               "white = tuner, pages.\n";
    }

    const std::string device = !m_namedDevice.empty() ? m_namedDevice
                               : m_spec.device->family == DeviceFamily::Midi
                                   ? "MIDI device"
                                   : std::string(m_spec.device->caption);
    out << "\nOn the " << device << ":\n";
    out << "- Connect the KQ's MIDI output to the MIDI input of the " << device << ".\n";
    out << "- MIDI channel: " << m_spec.device->midiChannel << " (the " << device
        << " must receive on it).\n";
    if (m_namedDevice.empty()) {
        for (const std::string& s : m_spec.device->setup) {
            out << "- " << s << "\n";
        }
    }
    for (const std::string& s : m_setup) {
        out << "- " << s << "\n";
    }
    return out.str();
}

} // namespace kq::templates
