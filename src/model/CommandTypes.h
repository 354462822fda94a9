#pragma once

namespace kq {

// Command type codes stored in a command's type byte.
inline constexpr int TYPE_NONE = 0;
inline constexpr int TYPE_PC = 1;
inline constexpr int TYPE_CCONOFF = 2;
inline constexpr int TYPE_CCOFFON = 3;
inline constexpr int TYPE_CCONONLY = 4;
inline constexpr int TYPE_CCOFFONLY = 5;
inline constexpr int TYPE_CCVALUE = 6;
inline constexpr int TYPE_EXPR1SWAP = 7;
inline constexpr int TYPE_AUTO1SWAP = 8;
inline constexpr int TYPE_EXPR2SWAP = 9;
inline constexpr int TYPE_AUTO2SWAP = 10;
inline constexpr int TYPE_IAONOFF = 11;
inline constexpr int TYPE_ALLLEDSOFF = 12;
inline constexpr int TYPE_ONCOLOR = 13;
inline constexpr int TYPE_SCENES = 14;
inline constexpr int TYPE_BANKDOWN = 15;
inline constexpr int TYPE_BANKUP = 16;
inline constexpr int TYPE_PRESETDOWN = 17;
inline constexpr int TYPE_PRESETUP = 18;
inline constexpr int TYPE_SCENEDOWN = 19;
inline constexpr int TYPE_SCENEUP = 20;
inline constexpr int TYPE_PRESETSELECT = 21;
inline constexpr int TYPE_BANKSELECT = 22;
inline constexpr int TYPE_AFX12_TUNER = 23;
inline constexpr int TYPE_PAGE_AB = 24;
inline constexpr int TYPE_AFX3_PRESETS = 25;
inline constexpr int TYPE_AFX3_SCENES = 26;
inline constexpr int TYPE_AFX3_FXBLOCKS = 27;
inline constexpr int TYPE_AFX3_LOOPER = 28;
inline constexpr int TYPE_AFX3_TUNER = 29;
inline constexpr int TYPE_AFX3_TEMPO = 30;
inline constexpr int TYPE_AFX3_CHANNELS = 31;
inline constexpr int TYPE_AFX3_SCENEAB = 32;
inline constexpr int TYPE_AFX12_TEMPO = 33;
inline constexpr int TYPE_SAVE = 40;
inline constexpr int TYPE_AFX12_PRESETS = 41;
inline constexpr int TYPE_FAVORITEPRESET = 42;
inline constexpr int TYPE_NOTEONOFF = 43;
inline constexpr int TYPE_NOTETRIGGER = 44;
inline constexpr int TYPE_OFFCOLOR = 45;
inline constexpr int TYPE_PAGE_PRESETS = 46;
inline constexpr int TYPE_KMPR_PERFORMANCE = 51;
inline constexpr int TYPE_KMPR_RIG = 52;
inline constexpr int TYPE_KMPR_STOMPFX = 53;
inline constexpr int TYPE_KMPR_ROTSPEED = 54;
inline constexpr int TYPE_KMPR_DLYFEEDBACK = 55;
inline constexpr int TYPE_KMPR_DLYHOLD = 56;
inline constexpr int TYPE_KMPR_TUNER = 57;
inline constexpr int TYPE_KMPR_TEMPO = 58;
inline constexpr int TYPE_KMPR_LOOPER = 59;
inline constexpr int TYPE_SYSEX = 61;
inline constexpr int TYPE_SYSEX_TOGGLE = 62;
inline constexpr int TYPE_SCENE_AB = 63;
inline constexpr int TYPE_BANKNUMBER = 64;
inline constexpr int TYPE_TEXT = 65;
inline constexpr int TYPE_NUMERICSELECT = 66;
inline constexpr int TYPE_CCONONLYLED = 67;
inline constexpr int TYPE_CHILD_IAONOFF = 68;
inline constexpr int TYPE_CHILD_PAGE_AB = 69;
inline constexpr int TYPE_AFX3_BLOCKCHANNEL = 70;
inline constexpr int TYPE_PAGE_NUMBER = 71;
inline constexpr int TYPE_CC_PLUS = 72;
inline constexpr int TYPE_CC_MIN = 73;
inline constexpr int TYPE_WAIT = 74;
inline constexpr int TYPE_HX_TUNER = 75;
inline constexpr int TYPE_HX_TEMPO = 76;
inline constexpr int TYPE_QC_TUNER = 77;
inline constexpr int TYPE_QC_TEMPO = 78;
inline constexpr int TYPE_HX_LOOPER = 79;
inline constexpr int TYPE_QC_LOOPER = 80;
inline constexpr int TYPE_MAX = 80;

// The two types whose first value spans a bank byte and a preset byte in the image.
constexpr bool isAxeFxPresetType(int type) {
    return type == TYPE_AFX12_PRESETS || type == TYPE_AFX3_PRESETS;
}

} // namespace kq
