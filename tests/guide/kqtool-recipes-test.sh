#!/usr/bin/env bash
# Runs the kqtool recipes of docs/user-guide.md as a user would type them, with the built kqtool.
#   kqtool-recipes-test.sh KQTOOL SOURCE_DIR
set -euo pipefail
kqtool_bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
kqtool() { "$kqtool_bin" "$@"; }
changes() { "$kqtool_bin" diff --paths "$1" "$2" || [[ $? -eq 1 ]]; } # diff exits with 1 when images differ
cp "$source/templates/18360803.hex" live.hex

# Rename footswitches from a spreadsheet (saved with Windows line ends, a quoted name).
printf 'footswitch,name\r\n1,Clean\r\n2,Crunch\r\n3,"Lead"\r\n13,Solo Dly\r\n' >names.csv
awk -F, 'NR > 1 { gsub(/\r|"/, ""); printf "%s{\"index\": %d, \"name\": \"%s\"}", (n++ ? ", " : "{\"ias\": ["), $1 - 1, $2 } END { print "]}" }' names.csv \
    | kqtool encode --base live.hex - -o named.hex
diff <(changes live.hex named.hex) - <<'OUT'
ias[0].name: "Perf 1" -> "Clean"
ias[1].name: "Perf 2" -> "Crunch"
ias[2].name: "Perf 3" -> "Lead"
ias[12].name: "Tempo" -> "Solo Dly"
OUT
echo "ok: footswitch names from a CSV file"

# Set a command by its name.
echo '{"ias": [{"index": 2, "cmd": [{"index": 0, "type": "CC On/Off", "cc": 64, "ch": 1}]}]}' \
    | kqtool encode --base live.hex - -o new.hex
grep -qx 'ias\[2\].cmd\[0\].type: 51 -> 2' <(changes live.hex new.hex)
echo "ok: a command type by its name"

# Copy the presets from one image to another (where jq is installed).
if command -v jq >/dev/null; then
    cp "$source/templates/18360102.hex" to.hex
    kqtool dump live.hex | jq '{presets} + with_entries(select(.key | startswith("var_presets_")))' \
        | kqtool encode --base to.hex - -o to-with-presets.hex
    grep -qx 'presets\[99\].name: "Preset 100" -> "Perform 100"' <(changes to.hex to-with-presets.hex)
    kqtool dump live.hex | jq '{presets: .presets[0:10]}' | kqtool encode --base to.hex - -o out.hex
    [[ $(changes to.hex out.hex | grep -c '^presets\[') -eq 10 ]]
    echo "ok: presets copied between images"
fi
echo "recipes work"
