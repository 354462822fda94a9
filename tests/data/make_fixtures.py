#!/usr/bin/env python3
"""Writes the settings-image fixtures of the core tests into this folder.

The images are built here from the KQ EEPROM memory map alone, without the editor's codec, so the tests
cross-check the C++ decode and encode against an independent encoder. Every run writes the same files.

    python3 tests/data/make_fixtures.py

Files written:
  realistic.hex / .expected       a full image in the 50-preset mode (per-preset PCs and CCs), model KQ-22+
  realistic-100.hex / .expected   a full image in the 100-preset mode, model KQ-12 3x4
  random-unused-<n>.hex           realistic-100 or realistic with random bytes in every byte the editor
                                  never writes
  crlf.hex, lowercase.hex, bad-checksums.hex, extra-lines.hex
                                  realistic.hex with CR LF line ends, lower-case hex, wrong checksums, and
                                  records after the end-of-file record: all must decode like realistic.hex
  marker05.hex, marker12.hex      layout marker 05 (decoded with a message) and 12 (refused)
  short.hex, short-record.hex, non-hex.hex
                                  not a whole image: refused

An .expected file lists what the decode must give, one "key=value" per line; names are quoted with
\\xNN escapes for bytes outside printable ASCII.
"""

import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

# Command type codes used below.
NONE, PC, CCONOFF, CCOFFON, CCONONLY, CCOFFONLY, CCVALUE = 0, 1, 2, 3, 4, 5, 6
EXPR1SWAP, AUTO1SWAP, EXPR2SWAP, AUTO2SWAP, IAONOFF, ALLLEDSOFF, ONCOLOR = 7, 8, 9, 10, 11, 12, 13
SCENES, BANKDOWN, BANKUP, PRESETDOWN, PRESETUP, SCENEDOWN, SCENEUP = 14, 15, 16, 17, 18, 19, 20
PRESETSELECT, BANKSELECT, AFX12_TUNER, PAGE_AB, AFX3_PRESETS, AFX3_SCENES = 21, 22, 23, 24, 25, 26
AFX3_FXBLOCKS, AFX3_LOOPER, AFX3_TUNER, AFX3_TEMPO, AFX3_CHANNELS, AFX3_SCENEAB = 27, 28, 29, 30, 31, 32
AFX12_TEMPO, SAVE, AFX12_PRESETS, FAVORITEPRESET, NOTEONOFF, NOTETRIGGER = 33, 40, 41, 42, 43, 44
OFFCOLOR, PAGE_PRESETS, KMPR_PERFORMANCE, KMPR_RIG, KMPR_STOMPFX, KMPR_ROTSPEED = 45, 46, 51, 52, 53, 54
KMPR_DLYFEEDBACK, KMPR_DLYHOLD, KMPR_TUNER, KMPR_TEMPO, KMPR_LOOPER = 55, 56, 57, 58, 59
SYSEX, SYSEX_TOGGLE, SCENE_AB, BANKNUMBER, TEXT, NUMERICSELECT, CCONONLYLED = 61, 62, 63, 64, 65, 66, 67
CHILD_IAONOFF, CHILD_PAGE_AB, AFX3_BLOCKCHANNEL, PAGE_NUMBER, CC_PLUS, CC_MIN = 68, 69, 70, 71, 72, 73
WAIT, HX_TUNER, HX_TEMPO, QC_TUNER, QC_TEMPO, HX_LOOPER, QC_LOOPER = 74, 75, 76, 77, 78, 79, 80

AXEFX_PRESET_TYPES = (AFX12_PRESETS, AFX3_PRESETS)

# Flags byte: the group and colour fields hold their value with the bit order reversed.
GROUP_BITS = {0: 0x00, 1: 0x10, 2: 0x08, 3: 0x18, 4: 0x04}
COLOUR_BITS = {0: 0x00, 1: 0x80, 2: 0x40, 3: 0xC0, 4: 0x20, 5: 0xA0, 6: 0x60, 7: 0xE0}

CMDSEXP_CODES = {0, 15, 16, 17, 18, 19, 20, 21, 22, 66, 24, 46, 33, 30, 58} | set(range(101, 137))


def addr(line, k):
    return 32 * line + k


def never_written(fifty_presets):
    """EEPROM addresses the editor never writes."""
    out = set()
    for line in range(48, 56):
        out |= {addr(line, k) for k in (19, 20, 21)}
    for line in list(range(43, 50)) + [51, 52, 55]:
        out.add(addr(line, 22))
    for line in range(78, 128):
        out |= {addr(line, k) for k in (11, 12, 27, 28)}
    if fifty_presets:
        for line in range(103, 128):
            out |= {addr(line, k) for k in (12, 13, 14, 15, 28, 29, 30, 31)}
    return out


class Settings:
    """The settings of one KQ unit, as the editor's document holds them after a decode."""

    def __init__(self):
        self.slots = []
        for s in range(84):
            self.slots.append({"name": "ia%d" % (s + 1), "cmd": [(0, 1, 1)] * 6, "glbl": 0, "steps": 0,
                               "color": 0, "group": 0, "holdtype": 0})
        self.presets = [{"name": "Preset %d" % (p + 1), "ison": [0] * 18, "addpcnr": [1] * 8,
                         "addcconoff": [0] * 4} for p in range(100)]
        self.values = {}
        self.sysex = ["00"] * 168
        self.model = 36
        self.platform = "99"
        self.firmware = ("03", "24")


def encode(settings, eeprom):
    """Writes every setting into a 4096-byte EEPROM image (bytes the editor never writes stay)."""
    st = settings
    v = st.values

    def put(line, k, value):
        assert 0 <= value <= 255, (line, k, value)
        eeprom[addr(line, k)] = value

    def put_text(line, first, count, text):
        data = text.encode("latin-1")[:count].ljust(count, b" ")
        for i, b in enumerate(data):
            put(line, first + i, b)

    def put_cmd(line, k, cmd):
        t, cc, ch = cmd
        if t in AXEFX_PRESET_TYPES:
            cc, ch = cc % 128, cc // 128
        put(line, k, t)
        put(line, k + 1, cc)
        put(line, k + 2, ch)

    def put_digits(line, k, text):
        put(line, k, int(text, 16))

    for s in range(72):
        slot = st.slots[s]
        put_text(s, 24, 8, slot["name"])
        for j in range(6):
            put_cmd(s, 3 * j, slot["cmd"][j])
        put(s, 18, slot["glbl"] | slot["steps"] << 1 | GROUP_BITS[slot["group"]] | COLOUR_BITS[slot["color"]])
    for n in range(18):
        put(36 + n, 23, st.slots[18 + n]["holdtype"])
        put(54 + n, 23, st.slots[54 + n]["holdtype"])
    for b in range(4):
        normal, longp = st.slots[76 + b], st.slots[80 + b]
        put_text(56 + 4 * b, 19, 4, normal["name"][:4])
        put_text(57 + 4 * b, 19, 4, normal["name"][4:8])
        put_text(58 + 4 * b, 19, 4, longp["name"][:4])
        put_text(59 + 4 * b, 19, 4, longp["name"][4:8])
        for j in range(6):
            put_cmd(12 * b + j, 19, normal["cmd"][j])
            put_cmd(12 * b + 6 + j, 19, longp["cmd"][j])
    for r in range(4):
        slot = st.slots[72 + r]
        put_text(77, 8 * r, 8, slot["name"])
        t, cc, ch = slot["cmd"][0]
        put(27 + 3 * r, 22, t)
        put(28 + 3 * r, 22, cc)
        put(29 + 3 * r, 22, ch)

    put_digits(53, 22, "11")
    put_digits(10, 23, "%02d" % st.model)
    put_digits(18, 23, st.platform)
    put_digits(51, 22, st.firmware[0])
    put_digits(52, 22, st.firmware[1])

    fifty = v["var_presets_add_usethis"] != 0
    put(19, 23, v["var_presets_add_usethis"])
    for i in range(25 if fifty else 50):
        line = 78 + i
        for half, p in ((0, 2 * i), (16, 2 * i + 1)):
            preset = st.presets[p]
            put_text(line, half, 11, preset["name"])
            bits = preset["ison"]
            put(line, half + 13, sum(bits[k] << (7 - k) for k in range(8)))
            put(line, half + 14, sum(bits[8 + k] << (7 - k) for k in range(8)))
            put(line, half + 15, bits[16] << 7 | bits[17] << 6)
            if fifty:
                for k in range(8):
                    put(103 + i, half + k, preset["addpcnr"][k])
                for k in range(4):
                    put(103 + i, half + 8 + k, preset["addcconoff"][k])
    for k in range(8):
        put(20 + k, 23, v["var_presets_add_pc_ch"][k])
    for k in range(4):
        put(28 + k, 23, v["var_presets_add_cc_cc"][k])
        put(32 + k, 23, v["var_presets_add_cc_ch"][k])

    for line, name in enumerate(["var_exp1_cc", "var_exp1_ch", "var_auto1_cc", "var_auto1_ch", "var_exp2_cc",
                                 "var_exp2_ch", "var_auto2_cc", "var_auto2_ch", "var_exp3_cc", "var_exp3_ch",
                                 "combobox_exp_as_button1", "combobox_exp_as_button2",
                                 "combobox_exp_as_button3", "var_global_exp1_min", "var_global_exp1_max",
                                 "var_global_exp2_min", "var_global_exp2_max", "var_global_exp3_min",
                                 "var_global_exp3_max"]):
        put(line, 22, v[name])
    put(39, 22, v["var_exp1_min_cc"])
    put(40, 22, v["var_exp1_max_cc"])
    put(41, 22, v["combobox_extendclone"])
    put(42, 22, v["var_global_cc_start_value"])
    put(50, 22, v["combobox_tuner"])
    put(54, 22, v["combobox_kleur_scene_ab"])
    for line, name in [(0, "var_global_auto_color"), (1, "var_global_preset_offset"),
                       (2, "var_global_reset_steps"), (3, "var_global_bank_only"), (4, "var_global_long_press"),
                       (5, "combobox_device"), (6, "var_global_midi_channel"), (7, "var_global_show_preset"),
                       (8, "combobox_kleur_page_b"), (9, "var_global_reset_lcd"), (11, "combobox_kleur_page_a"),
                       (12, "var_prefix"), (13, "var_double"), (16, "var_global_ignore_pc"),
                       (17, "var_exp1_resend")]:
        put(line, 23, v[name])
    put(14, 23, v["var_global_start_preset"] % 128)
    put(15, 23, v["var_global_start_preset"] // 128)

    for i in range(160):
        put(72 + i // 32, i % 32, int(st.sysex[i], 16))
    for k in range(8):
        put(19 + k, 22, int(st.sysex[160 + k], 16))


def to_hex_lines(eeprom):
    """The image as avrdude writes it: 128 data records of 32 bytes and the end-of-file record."""
    lines = []
    for line in range(128):
        record = bytes([0x20, (line * 32) >> 8, (line * 32) & 0xFF, 0x00]) + bytes(eeprom[line * 32:line * 32 + 32])
        checksum = (-sum(record)) & 0xFF
        lines.append(":" + record.hex().upper() + "%02X" % checksum)
    lines.append(":00000001FF")
    return lines


def quote(text):
    out = '"'
    for ch in text.encode("latin-1"):
        if ch == 0x22 or ch == 0x5C:
            out += "\\" + chr(ch)
        elif 0x20 <= ch < 0x7F:
            out += chr(ch)
        else:
            out += "\\x%02X" % ch
    return out + '"'


def expected_lines(st):
    """What the decode of the image must give, key by key."""
    v = st.values
    out = []
    for s, slot in enumerate(st.slots):
        out.append("ias.%d.name=%s" % (s, quote(slot["name"])))
        for j, (t, cc, ch) in enumerate(slot["cmd"]):
            if t in AXEFX_PRESET_TYPES and (s < 72 or s >= 76):
                ch = cc // 128
            out.append("ias.%d.cmd.%d=%d %d %d" % (s, j, t, cc, ch))
        for field in ("glbl", "steps", "color", "group", "holdtype"):
            out.append("ias.%d.%s=%d" % (s, field, slot[field]))
    for p, preset in enumerate(st.presets):
        out.append("presets.%d.name=%s" % (p, quote(preset["name"])))
        for field in ("ison", "addpcnr", "addcconoff"):
            out.append("presets.%d.%s=%s" % (p, field, " ".join(str(x) for x in preset[field])))
    for i, text in enumerate(st.sysex):
        out.append("sysex.%d=%s" % (i, text))
    pijl = [v["combobox_exp_as_button%d" % n] == 0 for n in (1, 2, 3)]
    pijl.append(st.slots[72]["cmd"][0][0] == NONE)
    out.append("pijl_exp=%s" % " ".join("1" if f else "0" for f in pijl))
    out.append("model=%d" % st.model)
    out.append("knop=0")
    out.append("knoplp=18")
    derived = dict(v)
    derived["var_presets_add_pc_onoff"] = [1 if c else 0 for c in v["var_presets_add_pc_ch"]]
    derived["var_presets_add_cc_onoff"] = [1 if c else 0 for c in v["var_presets_add_cc_ch"]]
    derived["var_exp1_auto_onoff"] = 1 if v["var_auto1_cc"] else 0
    derived["var_exp2_auto_onoff"] = 1 if v["var_auto2_cc"] else 0
    for name in sorted(derived):
        value = derived[name]
        out.append("%s=%s" % (name, " ".join(str(x) for x in value) if isinstance(value, list) else value))
    return out


# Commands of many kinds, each (type, first value, second value) as the editor holds them.
FIRST_COMMANDS = [
    (PC, 5, 1), (CCONOFF, 64, 1), (CCOFFON, 65, 2), (CCONONLY, 66, 1), (CCONONLYLED, 67, 3),
    (CCOFFONLY, 68, 1), (CCVALUE, 7, 100), (CC_PLUS, 11, 10), (CC_MIN, 11, 10), (NOTEONOFF, 60, 10),
    (NOTETRIGGER, 61, 10), (EXPR1SWAP, 1, 1), (AUTO1SWAP, 2, 1), (EXPR2SWAP, 3, 1), (AUTO2SWAP, 4, 1),
    (IAONOFF, 3, 1), (ALLLEDSOFF, 1, 1), (ONCOLOR, 2, 1), (OFFCOLOR, 5, 1), (BANKDOWN, 1, 1), (BANKUP, 1, 1),
    (BANKNUMBER, 4, 1), (PRESETDOWN, 1, 1), (PRESETUP, 1, 1), (FAVORITEPRESET, 12, 1), (SCENES, 2, 1),
    (SCENEDOWN, 1, 1), (SCENEUP, 1, 1), (SCENE_AB, 1, 2), (PRESETSELECT, 1, 1), (BANKSELECT, 1, 1),
    (NUMERICSELECT, 1, 1), (SAVE, 1, 1), (PAGE_AB, 1, 1), (PAGE_PRESETS, 1, 1), (SYSEX, 3, 0),
    (SYSEX_TOGGLE, 4, 5), (AFX12_PRESETS, 300, 0), (AFX12_TUNER, 1, 1), (AFX12_TEMPO, 1, 1),
    (AFX3_PRESETS, 700, 0), (AFX3_SCENES, 3, 1), (AFX3_SCENEAB, 1, 2), (AFX3_FXBLOCKS, 70, 1),
    (AFX3_CHANNELS, 58, 12), (AFX3_BLOCKCHANNEL, 58, 80), (AFX3_LOOPER, 1, 0), (AFX3_TUNER, 1, 1),
    (AFX3_TEMPO, 1, 1), (KMPR_PERFORMANCE, 3, 1), (KMPR_RIG, 2, 1), (KMPR_STOMPFX, 17, 1),
    (KMPR_ROTSPEED, 1, 1), (KMPR_DLYFEEDBACK, 1, 1), (KMPR_DLYHOLD, 1, 1), (KMPR_LOOPER, 6, 0),
    (KMPR_TUNER, 1, 1), (KMPR_TEMPO, 1, 1), (HX_TUNER, 1, 1), (HX_TEMPO, 1, 1), (HX_LOOPER, 0, 0),
    (QC_TUNER, 1, 1), (QC_TEMPO, 1, 1), (QC_LOOPER, 8, 0), (PAGE_NUMBER, 2, 0), (WAIT, 10, 0),
    (AFX3_PRESETS, 127, 0), (AFX12_PRESETS, 512, 0), (AFX3_PRESETS, 1024, 0),
]
LATER_COMMANDS = [
    (NONE, 1, 1), (CCONOFF, 20, 1), (PC, 0, 16), (TEXT, 1, 0), (CHILD_IAONOFF, 5, 1), (CHILD_PAGE_AB, 1, 1),
    (CCVALUE, 74, 127), (NOTEONOFF, 127, 16), (SYSEX, 19, 0), (IAONOFF, 36, 0), (ONCOLOR, 7, 1),
    (PAGE_AB, 1, 1),
]
SLOT_NAMES = ["Clean", "Crunch", "Lead", "Solo", "Chorus", "Delay", "Reverb", "Wah", "Tap", "Tuner", "Boost",
              "Looper", "Bank -", "Bank +", "Scene 1", "Scene 2", "Mute", "", "Rhythm", "Ambient", "FX Loop",
              "Comp", "Phaser", "Flanger", "Trem", "Rotary", "Octave", "Pitch", "Drive", "Fuzz", "Gate",
              "EQ", "Volume", "Freeze", "Swell", "Hold"]


def realistic(fifty_presets):
    st = Settings()
    rng = random.Random(7 if fifty_presets else 8)
    for s in range(72):
        slot = st.slots[s]
        name = SLOT_NAMES[s % len(SLOT_NAMES)]
        if s >= 36 and 0 < len(name) <= 6:
            name += " B"
        slot["name"] = name
        first = FIRST_COMMANDS[(s * 3 + (0 if fifty_presets else 1)) % len(FIRST_COMMANDS)]
        later = [LATER_COMMANDS[(s + j) % len(LATER_COMMANDS)] for j in range(5)]
        if s % 4 == 3:
            later = [(NONE, 1, 1)] * 5
        slot["cmd"] = [first] + later
        slot["glbl"] = 1 if s % 5 == 0 else 0
        slot["steps"] = 1 if s % 7 == 2 else 0
        slot["color"] = s % 8
        slot["group"] = s % 5
        if s in range(18, 36) or s in range(54, 72):
            slot["holdtype"] = s % 4
    st.slots[17]["name"] = ""
    st.slots[30]["name"] = "8 chars!"
    st.slots[31]["name"] = "A  B"
    st.slots[44]["name"] = "Caf\xe9"  # a name byte above 7F is kept as it is
    # Buttons A to D: names are not trimmed.
    abcd_names = ["AB      ", "Boost   ", " Tap    ", "Dly Time", "Long A  ", "        ", "CLong   ", "12345678"]
    for i, slot in enumerate(st.slots[76:84]):
        slot["name"] = abcd_names[i]
        slot["cmd"] = [FIRST_COMMANDS[(7 * i + j) % len(FIRST_COMMANDS)] for j in range(6)]
    # RZ-2x rows: name and first command only; one value byte each.
    rz = [("RZ Left", (CCONOFF, 80, 1)), ("Hold L", (AFX3_PRESETS, 200, 3)), ("Right", (SCENES, 4, 2)),
          ("Hold R", (QC_LOOPER, 1, 0))]
    for r, (name, cmd) in enumerate(rz):
        st.slots[72 + r]["name"] = name
        st.slots[72 + r]["cmd"] = [cmd] + st.slots[72 + r]["cmd"][1:]
    if not fifty_presets:
        st.slots[72]["cmd"] = [(NONE, 80, 1)] + st.slots[72]["cmd"][1:]

    count = 50 if fifty_presets else 100
    song = ["Intro", "Verse", "Chorus", "Bridge", "Solo", "Outro", "Ballad", "Encore", "Soundcheck", "Jam"]
    for p in range(count):
        preset = st.presets[p]
        preset["name"] = "%s %d" % (song[p % len(song)], p + 1)
        preset["name"] = preset["name"][:11].rstrip()
        preset["ison"] = [rng.randint(0, 1) for _ in range(18)]
        if fifty_presets:
            preset["addpcnr"] = [rng.randint(0, 127) for _ in range(8)]
            preset["addcconoff"] = [rng.randint(0, 1) for _ in range(4)]
    st.presets[0]["ison"] = [1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1]
    st.presets[1]["ison"] = [1] * 18
    st.presets[2]["name"] = "Eleven char"

    st.sysex = ["%02X" % rng.randint(0, 255) for _ in range(160)] + ["F0", "00", "20", "33", "02", "7F", "00", "00"]
    st.model = 22 if fifty_presets else 34
    st.values = {
        "var_presets_add_usethis": 1 if fifty_presets else 0,
        "var_presets_add_pc_ch": [1, 2, 0, 4, 0, 0, 7, 16] if fifty_presets else [0] * 8,
        "var_presets_add_cc_cc": [7, 11, 0, 64],
        "var_presets_add_cc_ch": [1, 0, 3, 16] if fifty_presets else [0] * 4,
        "var_exp1_cc": 7, "var_exp1_ch": 1, "var_auto1_cc": 0, "var_auto1_ch": 1,
        "var_exp2_cc": 11, "var_exp2_ch": 2, "var_auto2_cc": 64, "var_auto2_ch": 2,
        "var_exp3_cc": 4, "var_exp3_ch": 16,
        "combobox_exp_as_button1": 0 if fifty_presets else 101,
        "combobox_exp_as_button2": 33 if fifty_presets else 0,
        "combobox_exp_as_button3": 136 if fifty_presets else 46,
        "var_exp1_min_cc": 10 if fifty_presets else 0, "var_exp1_max_cc": 120 if fifty_presets else 127,
        "var_exp1_resend": 1 if fifty_presets else 0,
        "var_prefix": 5 if fifty_presets else 0, "var_double": 1 if fifty_presets else 0,
        "var_global_auto_color": 1, "var_global_preset_offset": 1 if fifty_presets else 0,
        "var_global_reset_steps": 0, "var_global_bank_only": 1, "var_global_long_press": 1,
        "combobox_device": 10 if fifty_presets else 99, "var_global_midi_channel": 3,
        "var_global_show_preset": 1, "combobox_kleur_page_b": 3, "var_global_reset_lcd": 4,
        "combobox_kleur_page_a": 6, "var_global_start_preset": 300 if fifty_presets else 1,
        "var_global_ignore_pc": 1, "combobox_extendclone": 5 if fifty_presets else 0,
        "var_global_cc_start_value": 64, "combobox_tuner": 2 if fifty_presets else 1,
        "combobox_kleur_scene_ab": 7,
        "var_global_exp1_min": 12, "var_global_exp1_max": 240, "var_global_exp2_min": 10,
        "var_global_exp2_max": 245, "var_global_exp3_min": 0, "var_global_exp3_max": 255,
    }
    for name in ("combobox_exp_as_button1", "combobox_exp_as_button2", "combobox_exp_as_button3"):
        assert st.values[name] in CMDSEXP_CODES
    return st


def image_of(settings, fill, fifty):
    eeprom = bytearray([fill] * 4096)
    encode(settings, eeprom)
    return eeprom


def write(name, lines, end="\n"):
    with open(os.path.join(HERE, name), "w", newline="") as f:
        f.write("".join(line + end for line in lines))


def write_expected(name, settings):
    with open(os.path.join(HERE, name), "w", newline="\n") as f:
        f.write("\n".join(expected_lines(settings)) + "\n")


def replace_byte(lines, line, k, text):
    record = lines[line]
    lines[line] = record[:9 + 2 * k] + text + record[11 + 2 * k:]


def main():
    fifty = realistic(True)
    hundred = realistic(False)
    base = image_of(fifty, 0xFF, True)
    base_lines = to_hex_lines(base)
    write("realistic.hex", base_lines)
    write_expected("realistic.expected", fifty)
    write("realistic-100.hex", to_hex_lines(image_of(hundred, 0x00, False)))
    write_expected("realistic-100.expected", hundred)

    for n, (settings, is_fifty) in enumerate([(fifty, True), (hundred, False), (fifty, True)], start=1):
        rng = random.Random(1000 + n)
        eeprom = image_of(settings, 0xFF, is_fifty)
        for a in sorted(never_written(is_fifty)):
            eeprom[a] = rng.randint(0, 255)
        write("random-unused-%d.hex" % n, to_hex_lines(eeprom))

    write("crlf.hex", base_lines, "\r\n")
    write("lowercase.hex", [line.lower() for line in base_lines])
    wrong = list(base_lines)
    for line in (0, 53, 77, 127):
        wrong[line] = wrong[line][:-2] + ("00" if wrong[line][-2:] != "00" else "01")
    write("bad-checksums.hex", wrong)
    write("extra-lines.hex", base_lines + [":0400000300003800C1", ":00000001FF"])

    for marker in ("05", "12"):
        lines = list(base_lines)
        replace_byte(lines, 53, 22, marker)
        write("marker%s.hex" % marker, to_hex_lines(bytes.fromhex("".join(l[9:73] for l in lines[:128]))))

    write("short.hex", base_lines[:100] + [base_lines[128]])
    short_record = list(base_lines)
    short_record[9] = short_record[9][:40] + short_record[9][44:]
    write("short-record.hex", short_record)
    non_hex = list(base_lines)
    non_hex[40] = non_hex[40][:30] + "G" + non_hex[40][31:]
    write("non-hex.hex", non_hex)


if __name__ == "__main__":
    main()
