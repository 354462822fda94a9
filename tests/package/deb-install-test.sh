#!/usr/bin/env bash
# Makes the Debian packages as a Debian user does (dpkg-buildpackage -us -uc -b), from a copy of the
# source tree inside the build folder, and checks them: lintian; the packages' fields and files; no path
# of the build machine in them; the hardening of the programs. Then it unpacks them into a scratch root as
# dpkg would install them and tries them as a user's desktop does: the installed editor starts from the
# home folder (which holds a stray bin/ folder, as ~/bin is), opens a file named on its command line, says
# what a firmware file is, and stops with the folder it looked in when its data package is missing; the
# man pages' examples work as printed; the desktop file, metainfo and icons are valid; and a MIME
# database built from the package's file type tells a settings image from a firmware file and from any
# other text named .hex, as GLib (GNOME) and Qt (KDE) read it.
#
#   deb-install-test.sh BUILD_DIR SOURCE_DIR MIME_TYPE_OF
#
# MIME_TYPE_OF prints the type Qt's MIME database gives each file named. Everything is written into
# BUILD_DIR/package-test, which is removed when every check passed.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
mime_type_of=$3
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
check() { # what, command...
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
project_version=$(sed -n 's/^project(KqEditor VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
[[ "$version" == "$project_version" ]] && pass "debian/changelog names version $version" ||
    fail "debian/changelog names $version, CMakeLists.txt $project_version"

# A fixed folder, so that ccache serves a second run; dpkg-buildpackage writes the packages beside the copy.
work="$build/package-test"
copy="$work/kq-editor-$version"
scratch="$work/scratch"
rm -rf "$work"
mkdir -p "$copy" "$scratch"

# The source as it stands, uncommitted changes included, without build folders.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -C "$copy" -xf -
else
    tar -C "$source" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$copy" -xf -
fi

# The package, as README.md tells a Debian user to make it, without its checks (the tests run apart).
launcher=()
if command -v ccache >/dev/null; then
    launcher=(CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$copy" CCACHE_NOHASHDIR=true
        CCACHE_SLOPPINESS=pch_defines,time_macros)
fi
started=$SECONDS
if ! (cd "$copy" && env DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" "${launcher[@]}" \
    dpkg-buildpackage -us -uc -b) >"$work/dpkg-buildpackage.log" 2>&1; then
    tail -n 40 "$work/dpkg-buildpackage.log" >&2
    echo "FAIL: dpkg-buildpackage (the whole log: $work/dpkg-buildpackage.log)" >&2
    exit 1
fi
pass "dpkg-buildpackage -us -uc -b made the packages in $((SECONDS - started)) s"

arch=$(dpkg --print-architecture)
deb_of() { echo "$work/${1}_${version}_${2:-$arch}.deb"; }
for pkg in kq-editor kqtool; do
    check "$pkg and its debug symbols" test -f "$(deb_of $pkg)" -a -f "$work/${pkg}-dbgsym_${version}_${arch}.deb"
done
check "kq-editor-data for every architecture" test -f "$(deb_of kq-editor-data all)"

# lintian: no error, no warning and no information tag that is not explained in debian/.
changes=$(ls "$work"/kq-editor_"${version}"_*.changes)
lintian --display-info --fail-on none "$changes" >"$work/lintian.log" 2>&1 || true
if grep -E '^[EWI]: ' "$work/lintian.log" >&2; then
    fail "lintian has the tags above"
else
    pass "lintian: no error, warning or information"
fi

# The packages' fields.
field() { dpkg-deb --field "$(deb_of "$1" "${3:-}")" "$2"; }
editor_depends=$(field kq-editor Depends)
for wanted in avrdude "kq-editor-data (= $version)" fonts-urw-base35 libqt6widgets6 libqt6gui6; do
    [[ "$editor_depends" == *"$wanted"* ]] && pass "kq-editor depends on $wanted" ||
        fail "kq-editor's Depends lacks $wanted: $editor_depends"
done
[[ $(field kq-editor Recommends) == *xdg-utils* ]] && pass "kq-editor recommends xdg-utils" ||
    fail "kq-editor does not recommend xdg-utils"
tool_depends=$(field kqtool Depends)
[[ "$tool_depends" == *libqt6core6* && "$tool_depends" != *libqt6gui* && "$tool_depends" != *libqt6widgets* ]] &&
    pass "kqtool needs QtCore only" || fail "kqtool's Depends: $tool_depends"
[[ $(field kq-editor-data Architecture all) == all ]] && pass "kq-editor-data is Architecture: all" ||
    fail "kq-editor-data is not Architecture: all"

# Into the scratch root, as dpkg installs them.
root="$scratch/root"
for pkg in kq-editor kqtool; do dpkg-deb --extract "$(deb_of $pkg)" "$root"; done
dpkg-deb --extract "$(deb_of kq-editor-data all)" "$root"
share="$root/usr/share"
for file in usr/bin/kq-editor usr/bin/kqtool usr/share/kq-editor/bin/titel.png usr/share/kq-editor/bin/titel@2x.png \
    usr/share/kq-editor/templates/18360101.hex usr/share/applications/nl.plimo.kqeditor.desktop \
    usr/share/mime/packages/kq-editor.xml usr/share/metainfo/nl.plimo.kqeditor.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/kq-editor.png usr/share/icons/hicolor/256x256/apps/kq-editor.png \
    usr/share/icons/hicolor/scalable/apps/kq-editor.svg \
    usr/share/icons/hicolor/48x48/mimetypes/application-x-kq-settings.png \
    usr/share/icons/hicolor/scalable/mimetypes/application-x-kq-settings.svg \
    usr/share/man/man1/kq-editor.1.gz usr/share/man/man1/kqtool.1.gz \
    usr/share/doc/kq-editor/user-guide.md usr/share/doc/kq-editor/copyright \
    usr/share/doc/kq-editor-data/copyright usr/share/doc/kqtool/copyright; do
    [[ -s "$root/$file" ]] || fail "missing /$file"
done
pass "files in place"
if find "$root" -name '*.bat' | grep -q .; then fail "Windows batch scripts are packaged"; else pass "no batch scripts"; fi
[[ ! -e "$share/doc/kq-editor/README.md" ]] && pass "the developers' README is not installed" ||
    fail "README.md is installed"
missing_pictures=$(grep -o '](screenshots/[^)]*)' "$share/doc/kq-editor/user-guide.md" | sed 's/^](//; s/)$//' |
    while read -r picture; do [[ -f "$share/doc/kq-editor/$picture" ]] || echo "$picture"; done)
[[ -z "$missing_pictures" ]] && pass "the installed user guide has its pictures" ||
    fail "the user guide's pictures are missing: $missing_pictures"
grep -q 'GPL-3+' "$share/doc/kqtool/copyright" && pass "copyright names the licence" ||
    fail "copyright does not name GPL-3+"

# No path of the build machine in what was installed, and hardened programs.
if grep -rlF -e "$copy" -e "$source" -e "$build" "$root" >"$scratch/paths.log"; then
    fail "the build machine's folders are named in: $(tr '\n' ' ' <"$scratch/paths.log")"
else
    pass "no build path in the packages"
fi
for program in kq-editor kqtool; do
    binary="$root/usr/bin/$program"
    headers=$(readelf -lW "$binary")
    dynamic=$(readelf -dW "$binary")
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q GNU_RELRO <<<"$headers" && grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$dynamic" &&
        pass "$program: full RELRO" || fail "$program lacks full RELRO"
    grep -q __stack_chk_fail <<<"$symbols" && pass "$program: stack protector" ||
        fail "$program has no stack protector"
    grep -Eq '__[a-z_]+_chk(@| |$)' <<<"$symbols" && pass "$program: fortified functions" ||
        fail "$program calls no fortified function"
    if [[ $program == kqtool ]] && grep -q 'libQt6\(Gui\|Widgets\)' <<<"$dynamic"; then
        fail "kqtool links GUI libraries"
    fi
done

# The installed editor, started from the user's home folder as a menu launch does.
home="$scratch/home"
mkdir -p "$home/bin"
run_editor() { # program, arguments...
    local program=$1
    shift
    (cd "$home" && env -u KQ_DATA_DIR -u KQ_PROFILE -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" \
        XDG_CACHE_HOME="$home/.cache" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
        KQ_QUIT_AFTER_STARTUP=1 timeout 60 "$program" "$@")
}
expect_start() { # what, expected model, arguments...
    local what=$1 model=$2
    shift 2
    local err
    if ! err=$(run_editor "$root/usr/bin/kq-editor" "$@" 2>&1 >/dev/null); then
        fail "$what: the editor did not start: $err"
    elif grep -q 'message:' <<<"$err"; then
        fail "$what: the editor showed a message: $err"
    elif ! grep -qF "shown: data folder $share/kq-editor/, model $model" <<<"$err"; then
        fail "$what: unexpected start: $err"
    else
        pass "$what"
    fi
}
expect_start "starts from the home folder with the default template" 36
expect_start "opens a .hex file given by the file manager" 33 "$share/kq-editor/templates/09330101.hex"

help=$(cd "$home" && env -u DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/kq-editor" --help) || fail "--help failed"
[[ "$help" == "Usage: kq-editor"* ]] && pass "--help" || fail "--help printed: $help"
for program in kq-editor kqtool; do
    version_text=$("$root/usr/bin/$program" --version) || fail "$program --version failed"
    [[ "$version_text" == "$program v $version "* && "$version_text" == *GPL-3.0-or-later* ]] &&
        pass "$program --version names $version and the licence" || fail "$program --version printed: $version_text"
done
for page in kq-editor kqtool; do
    zcat "$share/man/man1/$page.1.gz" | sed -n 1p | grep -qF "\"KQ Editor $version\"" &&
        pass "$page.1 names version $version" || fail "$page.1 does not name version $version"
done
grep -qF "<release version=\"$version\"" "$share/metainfo/nl.plimo.kqeditor.metainfo.xml" &&
    pass "metainfo names version $version" || fail "metainfo does not name version $version"
"$root/usr/bin/kqtool" check "$share/kq-editor/templates/18360101.hex" >/dev/null &&
    pass "kqtool checks a template" || fail "kqtool check failed"

# A firmware file, and a text file named .hex, passed to the editor as a file manager would.
record() { # the bytes of one Intel HEX record without checksum, as hex digits
    local hex=$1 sum=0 i
    for ((i = 0; i < ${#hex}; i += 2)); do sum=$(((sum + 16#${hex:i:2}) & 255)); done
    printf ':%s%02X\n' "$hex" $(((256 - sum) & 255))
}
files="$scratch/files"
mkdir -p "$files"
{
    for address in 0000 0010 0020 0030; do record "10${address}00$(printf '0C94%.0s' 1 2 3 4 5 6 7 8)"; done
    echo ':00000001FF'
} >"$files/firmware.hex"
printf 'hello\n' >"$files/hello.hex"
{
    head -n 1 "$share/kq-editor/templates/18360101.hex"
    printf 'a text that starts as a settings image does\n'
} >"$files/first-record-only.hex"
cp "$share/kq-editor/templates/18360101.hex" "$files/live set.hex"
cp "$share/kq-editor/templates/18360101.hex" "$files/backup.dat"
sed 's/$/\r/' "$share/kq-editor/templates/18360101.hex" >"$files/saved on windows.hex"

err=$(run_editor "$root/usr/bin/kq-editor" "$files/firmware.hex" 2>&1 >/dev/null) || true
[[ "$err" == *"message: $files/firmware.hex is not a KQ settings image: it looks like firmware"*'"update firmware"'* ]] &&
    pass "a firmware file is named firmware, with the way to flash it" || fail "firmware file: $err"

# The editor without its data package stops and says where it looked.
broken="$scratch/broken"
for pkg in kq-editor kqtool; do dpkg-deb --extract "$(deb_of $pkg)" "$broken"; done
if err=$(run_editor "$broken/usr/bin/kq-editor" 2>&1 >/dev/null); then
    fail "the editor started without its data: $err"
elif [[ "$err" == *"Missing or unreadable picture: $broken/usr/share/kq-editor/bin/"*"looked for in:"$'\n'"$broken/usr/share/kq-editor/"* ]]; then
    pass "without its data package the editor names the folder it looked in"
else
    fail "without its data package: $err"
fi

# The man pages as printed: the examples work when typed in, JSON stays JSON.
if command -v man >/dev/null; then
    page=$(MANWIDTH=80 man -l "$share/man/man1/kqtool.1.gz" 2>/dev/null)
    tr -s ' \n' ' ' <<<"$page" | grep -qF '{"type": "CC On/Off"} is {"type": 2}' &&
        pass "kqtool(1) prints the JSON of a command type as typed" || fail "kqtool(1) mangles the JSON"
    example=$(sed -n '/^EXAMPLES/,/^[A-Z]/p' <<<"$page" | sed -n '/kqtool dump/,/kqtool diff/p')
    mkdir -p "$scratch/example"
    cp "$share/kq-editor/templates/18360101.hex" "$scratch/example/live.hex"
    out=$(cd "$scratch/example" && PATH="$root/usr/bin:$PATH" bash -c "$example" 2>&1) || true
    [[ "$out" == *"Footswitch 3 name: "*" -> Lead"* ]] && pass "kqtool(1)'s example works as printed" ||
        fail "kqtool(1)'s example, typed in: $out"
    editor_page=$(MANWIDTH=80 man -l "$share/man/man1/kq-editor.1.gz" 2>/dev/null)
    [[ "$editor_page" == *"~/.config/kq-editor/kq-editor.conf"* && "$editor_page" == *GPL-3.0-or-later* ]] &&
        pass "kq-editor(1) names the programmer settings and the licence" ||
        fail "kq-editor(1) lacks the settings file or the licence"
fi

# The desktop files, as the desktop's own tools read them.
desktop="$share/applications/nl.plimo.kqeditor.desktop"
grep -qF '<launchable type="desktop-id">nl.plimo.kqeditor.desktop</launchable>' \
    "$share/metainfo/nl.plimo.kqeditor.metainfo.xml" && grep -qF '<id>nl.plimo.kqeditor</id>' \
    "$share/metainfo/nl.plimo.kqeditor.metainfo.xml" && pass "the desktop file is named after the metainfo id" ||
    fail "the metainfo id and the desktop file's name differ"
grep -q '^StartupNotify=true$' "$desktop" && pass "StartupNotify" || fail "no StartupNotify=true"
grep -q '^MimeType=application/x-kq-settings;$' "$desktop" && pass "the desktop file names the settings type" ||
    fail "the desktop file does not name the settings file type"
if command -v desktop-file-validate >/dev/null; then
    check "desktop file valid" desktop-file-validate "$desktop"
    update-desktop-database "$share/applications"
    grep -q '^application/x-kq-settings=nl.plimo.kqeditor.desktop;' "$share/applications/mimeinfo.cache" &&
        pass "the editor is offered for settings images" || fail "mimeinfo.cache lacks the editor"
fi
metainfo="$share/metainfo/nl.plimo.kqeditor.metainfo.xml"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$metainfo" >"$scratch/as.log" 2>&1 || true
    if grep -qi 'validation was successful' "$scratch/as.log" && ! grep -Eq '^[EWIP]: ' "$scratch/as.log"; then
        pass "appstreamcli validate --pedantic: clean"
    else
        cat "$scratch/as.log" >&2
        fail "appstreamcli validate --pedantic"
    fi
fi
if command -v appstream-util >/dev/null; then
    appstream-util validate --nonet "$metainfo" >"$scratch/asu.log" 2>&1 && pass "appstream-util validate" ||
        { cat "$scratch/asu.log" >&2; fail "appstream-util validate"; }
fi
for tag in project_license url developer_name screenshot; do
    grep -q "<$tag" "$metainfo" || fail "the metainfo has no <$tag>"
done
grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "metainfo licence"

# The file type, by content. One MIME database of the system's types alone and one with the package's;
# a file that is no settings image keeps the type it has without the package.
mime_db() { # folder, package files...
    local dir=$1
    shift
    mkdir -p "$dir/mime/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml "$@" "$dir/mime/packages/"
    update-mime-database "$dir/mime" 2>>"$scratch/mime.log"
}
if command -v update-mime-database >/dev/null && [[ -f /usr/share/mime/packages/freedesktop.org.xml ]]; then
    mime_db "$scratch/without"
    mime_db "$scratch/with" "$share/mime/packages/kq-editor.xml"
    mkdir -p "$scratch/empty"
    glib_type() { # data folder, file
        env XDG_DATA_HOME="$scratch/empty" XDG_DATA_DIRS="$1" gio info -a standard::content-type "$2" |
            sed -n 's/^ *standard::content-type: //p'
    }
    qt_type() { env XDG_DATA_HOME="$scratch/empty" XDG_DATA_DIRS="$1" "$mime_type_of" "$2"; }
    for reader in glib qt; do
        [[ $reader == glib ]] && ! command -v gio >/dev/null && continue
        for file in "live set.hex" backup.dat "saved on windows.hex"; do
            type=$(${reader}_type "$scratch/with" "$files/$file") || type="nothing: $reader failed"
            [[ "$type" == application/x-kq-settings ]] && pass "$reader: $file is a KQ settings image" ||
                fail "$reader: $file is taken for $type"
        done
        for file in firmware.hex hello.hex first-record-only.hex; do
            type=$(${reader}_type "$scratch/with" "$files/$file") || type="nothing: $reader failed"
            own=$(${reader}_type "$scratch/without" "$files/$file") || own="nothing: $reader failed"
            [[ "$type" == "$own" && "$type" != application/x-kq-settings ]] &&
                pass "$reader: $file keeps its own type ($own)" || fail "$reader: $file is $type, without the package $own"
        done
    done
    if command -v gio >/dev/null; then
        # The desktop file's TryExec finds the editor on the PATH.
        desktop_env=(env PATH="$root/usr/bin:$PATH" XDG_DATA_HOME="$scratch/empty" XDG_DATA_DIRS="$scratch/with:$share")
        handlers=$("${desktop_env[@]}" gio mime application/x-kq-settings)
        [[ "${handlers%%$'\n'*}" == "Default application"*"nl.plimo.kqeditor.desktop" ]] &&
            pass "the editor opens settings images" ||
            fail "the editor is not the default for settings images: $handlers"
        plain=$("${desktop_env[@]}" gio mime text/plain)
        [[ "$plain" != *nl.plimo.kqeditor* ]] && pass "the editor is not offered for other text" ||
            fail "the editor is offered for text/plain: $plain"
    fi
else
    fail "update-mime-database or the system's MIME types are missing (shared-mime-info)"
fi

if ((failures > 0)); then
    echo "$failures check(s) failed; the packages and logs are in $work" >&2
    exit 1
fi
rm -rf "$work"
echo "package checks passed"
