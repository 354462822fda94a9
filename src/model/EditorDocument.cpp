#include "EditorDocument.h"

namespace kq {

EditorDocument::EditorDocument() {
    for (int s = 0; s < MAX4; ++s) {
        IA& ia = ias[s];
        ia.name = "ia" + std::to_string(s + 1);
        ia.cmd.fill(Cmd{0, 1, 1});
    }
    for (int p = 0; p < kPresetCount; ++p) {
        Preset& pr = presets[p];
        pr.name = "Preset " + std::to_string(p + 1);
        pr.ison.fill(0);
        pr.addpcnr.fill(1);
        pr.addcconoff.fill(0);
    }
    sysex.fill("00");
}

int& EditorDocument::expAsButton(int input) {
    return input == 1   ? combobox_exp_as_button1
           : input == 2 ? combobox_exp_as_button2
                        : combobox_exp_as_button3;
}

int EditorDocument::expAsButton(int input) const {
    return input == 1   ? combobox_exp_as_button1
           : input == 2 ? combobox_exp_as_button2
                        : combobox_exp_as_button3;
}

} // namespace kq
