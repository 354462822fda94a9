#include "CommandShape.h"

#include "CommandTypes.h"

namespace kq {

namespace {

CommandShape valueFields(const char* ccCaption, int ccMax, const char* chCaption, int chMax) {
    CommandShape s;
    s.ccCaption = ccCaption;
    s.ccMax = ccMax;
    s.chCaption = chCaption;
    s.chMax = chMax;
    return s;
}

CommandShape ccOnly(const char* ccCaption, int ccMax) {
    CommandShape s;
    s.ccCaption = ccCaption;
    s.ccMax = ccMax;
    s.ch = ValueShow::Blank;
    return s;
}

CommandShape chooser(ValueChooser kind) {
    CommandShape s;
    s.cc = ValueShow::Hidden;
    s.ch = ValueShow::Hidden;
    s.chooser = kind;
    return s;
}

} // namespace

CommandShape commandShape(int type, bool isrz2x) {
    switch (type) {
    case TYPE_NONE:
    case TYPE_ALLLEDSOFF:
    case TYPE_BANKDOWN:
    case TYPE_BANKUP:
    case TYPE_PRESETDOWN:
    case TYPE_PRESETUP:
    case TYPE_SCENEDOWN:
    case TYPE_SCENEUP:
    case TYPE_PRESETSELECT:
    case TYPE_BANKSELECT:
    case TYPE_PAGE_AB:
    case TYPE_PAGE_PRESETS:
    case TYPE_SAVE:
    case TYPE_AFX12_TUNER:
    case TYPE_AFX12_TEMPO:
    case TYPE_AFX3_TUNER:
    case TYPE_AFX3_TEMPO:
    case TYPE_KMPR_ROTSPEED:
    case TYPE_KMPR_DLYFEEDBACK:
    case TYPE_KMPR_DLYHOLD:
    case TYPE_KMPR_TUNER:
    case TYPE_KMPR_TEMPO:
    case TYPE_NUMERICSELECT:
    case TYPE_CHILD_PAGE_AB:
    case TYPE_WAIT:
    case TYPE_HX_TEMPO:
    case TYPE_HX_TUNER:
    case TYPE_QC_TEMPO:
    case TYPE_QC_TUNER: {
        CommandShape s;
        s.cc = ValueShow::Blank;
        s.ch = ValueShow::Blank;
        return s;
    }
    case TYPE_PC:
    case TYPE_FAVORITEPRESET:
        return valueFields("pc", 127, "ch", 16);
    case TYPE_NOTEONOFF:
    case TYPE_NOTETRIGGER:
        return valueFields("#", 127, "ch", 16);
    case TYPE_CCVALUE:
    case TYPE_CC_MIN:
    case TYPE_CC_PLUS:
        return valueFields("cc", 127, "#", 127);
    case TYPE_IAONOFF:
    case TYPE_CHILD_IAONOFF:
        return ccOnly("#", 36);
    case TYPE_BANKNUMBER:
        return ccOnly("#", 99);
    case TYPE_SCENES:
    case TYPE_AFX3_SCENES:
        return ccOnly("#", 8);
    case TYPE_SCENE_AB:
    case TYPE_AFX3_SCENEAB:
        return valueFields("A", 8, "B", 8);
    case TYPE_TEXT:
        return ccOnly("#", 100);
    case TYPE_AFX12_PRESETS:
        return ccOnly("pc", 512);
    case TYPE_AFX3_PRESETS:
        return ccOnly("pc", 1024);
    case TYPE_KMPR_PERFORMANCE:
        return ccOnly("pc", 125);
    case TYPE_KMPR_RIG:
        return ccOnly("#", 5);
    case TYPE_SYSEX:
    case TYPE_SYSEX_TOGGLE:
        return ccOnly("#", 20);
    case TYPE_ONCOLOR:
    case TYPE_OFFCOLOR: {
        CommandShape s = chooser(ValueChooser::Colour);
        if (isrz2x) {
            s.cc = ValueShow::LabelOnly;
            s.ccCaption = "#";
        }
        return s;
    }
    case TYPE_AFX3_FXBLOCKS:
        return chooser(ValueChooser::Block);
    case TYPE_AFX3_CHANNELS:
        return chooser(ValueChooser::BlockChannel);
    case TYPE_AFX3_BLOCKCHANNEL:
        return chooser(ValueChooser::BlockBlockChannel);
    case TYPE_AFX3_LOOPER:
    case TYPE_KMPR_LOOPER:
    case TYPE_HX_LOOPER:
    case TYPE_QC_LOOPER:
        return isrz2x ? CommandShape{} : chooser(ValueChooser::Looper);
    case TYPE_KMPR_STOMPFX:
        return chooser(ValueChooser::Stomp);
    default:
        return CommandShape{};
    }
}

} // namespace kq
