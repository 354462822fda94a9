#!/usr/bin/env bash
# Makes the Debian package from a build, unpacks it into a scratch root as dpkg would install it, and
# checks it as a user's desktop sees it: the installed editor starts from another folder (one holding a
# stray bin/ folder, as ~/bin is) with the default template decoded, opens a file named on its command
# line, answers --help; the desktop file, file type, metainfo, icons and man pages are valid.
#
#   deb-install-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# The package.
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack could not make the package" >&2
    exit 1
}
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single .deb made" >&2; exit 1; }
deb=${debs[0]}
pass "made $(basename "$deb")"

depends=$(dpkg-deb --field "$deb" Depends)
for wanted in avrdude libqt6widgets6 libqt6gui6 libqt6core6; do
    [[ "$depends" == *"$wanted"* ]] && pass "depends on $wanted" || fail "Depends lacks $wanted: $depends"
done
[[ $(dpkg-deb --field "$deb" Architecture) == "$(dpkg --print-architecture)" ]] || fail "wrong architecture"

contents=$(dpkg-deb --contents "$deb")
if grep -qi '\.bat$' <<<"$contents"; then fail "Windows batch scripts are packaged"; else pass "no batch scripts"; fi
root="$scratch/root"
dpkg-deb --extract "$deb" "$root"
share="$root/usr/share"
for file in usr/bin/kq-editor usr/bin/kqtool usr/share/kq-editor/bin/titel.png usr/share/kq-editor/bin/titel@2x.png \
    usr/share/kq-editor/templates/18360101.hex usr/share/applications/kq-editor.desktop \
    usr/share/mime/packages/kq-editor.xml usr/share/metainfo/org.kqeditor.KqEditor.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/kq-editor.png usr/share/icons/hicolor/48x48/apps/kq-editor.png \
    usr/share/icons/hicolor/256x256/apps/kq-editor.png usr/share/icons/hicolor/scalable/apps/kq-editor.svg \
    usr/share/man/man1/kq-editor.1.gz usr/share/man/man1/kqtool.1.gz; do
    [[ -s "$root/$file" ]] || fail "missing /$file"
done
pass "files in place"

# The installed editor, started from the user's home folder as a menu launch does.
home="$scratch/home"
mkdir -p "$home/bin"
run_editor() {
    (cd "$home" && env -u KQ_DATA_DIR -u KQ_PROFILE -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" \
        XDG_CACHE_HOME="$home/.cache" QT_QPA_PLATFORM=offscreen KQ_QUIT_AFTER_STARTUP=1 \
        timeout 60 "$root/usr/bin/kq-editor" "$@")
}
expect_start() { # what, expected model, arguments...
    local what=$1 model=$2
    shift 2
    local err
    if ! err=$(run_editor "$@" 2>&1 >/dev/null); then
        fail "$what: the editor did not start: $err"
        return
    fi
    if grep -q 'message:' <<<"$err"; then
        fail "$what: the editor showed a message: $err"
    elif ! grep -qF "shown: data folder $share/kq-editor/, model $model" <<<"$err"; then
        fail "$what: unexpected start: $err"
    else
        pass "$what"
    fi
}
expect_start "starts from the home folder with the default template" 36
expect_start "opens a .hex file given by the file manager" 33 "$share/kq-editor/templates/09330101.hex"

help=$(cd "$home" && env -u DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/kq-editor" --help) ||
    fail "--help failed"
[[ "$help" == "Usage: kq-editor"* ]] && pass "--help" || fail "--help printed: $help"
version=$("$root/usr/bin/kq-editor" --version) || fail "--version failed"
[[ "$version" == "kq-editor v "* ]] && pass "--version" || fail "--version printed: $version"
# The man pages and the software centre's page name the version the editor reports.
number=$(sed -n 's/^kq-editor v \([0-9.]*\) .*/\1/p' <<<"$version")
for page in kq-editor kqtool; do
    zcat "$root/usr/share/man/man1/$page.1.gz" | sed -n 1p | grep -qF "\"KQ Editor $number\"" &&
        pass "$page.1 names version $number" || fail "$page.1 does not name version $number"
done
grep -qF "<release version=\"$number\"" "$share/metainfo/org.kqeditor.KqEditor.metainfo.xml" &&
    pass "metainfo names version $number" || fail "metainfo does not name version $number"
"$root/usr/bin/kqtool" check "$share/kq-editor/templates/18360101.hex" >/dev/null &&
    pass "kqtool checks a template" || fail "kqtool check failed"

# The desktop files, as the desktop's own tools read them.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$share/applications/kq-editor.desktop" && pass "desktop file valid" ||
        fail "desktop-file-validate"
    grep -q '^MimeType=application/x-kq-settings;$' "$share/applications/kq-editor.desktop" ||
        fail "the desktop file does not name the settings file type"
    if command -v update-desktop-database >/dev/null; then
        update-desktop-database "$share/applications"
        grep -q '^application/x-kq-settings=kq-editor.desktop;' "$share/applications/mimeinfo.cache" &&
            pass "the editor is offered for settings images" || fail "mimeinfo.cache lacks the editor"
    fi
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$share/metainfo/org.kqeditor.KqEditor.metainfo.xml" >"$scratch/as.log" 2>&1 &&
        pass "metainfo valid" || { cat "$scratch/as.log" >&2; fail "appstreamcli validate"; }
fi
if command -v update-mime-database >/dev/null; then
    if update-mime-database "$share/mime" 2>"$scratch/mime.log"; then
        grep -q ':application/x-kq-settings:\*\.hex$' "$share/mime/globs2" && pass "*.hex glob" ||
            fail "globs2 lacks *.hex"
        grep -aq ':20000000' "$share/mime/magic" && pass "magic :20000000" || fail "magic lacks :20000000"
    else
        cat "$scratch/mime.log" >&2
        fail "update-mime-database refused the file type"
    fi
fi
# What a file manager offers for a settings image, as GLib's desktop code sees the installed files.
if command -v gio >/dev/null && [[ -f "$share/mime/mime.cache" ]]; then
    desktop_env=(env PATH="$root/usr/bin:$PATH" XDG_DATA_HOME="$home/.local/share" XDG_DATA_DIRS="$share/:/usr/share/")
    cp "$source/templates/18360101.hex" "$home/live set.hex"
    cp "$source/templates/18360101.hex" "$home/backup.dat"
    for file in "live set.hex" backup.dat; do
        type=$("${desktop_env[@]}" gio info -a standard::content-type "$home/$file" | sed -n 's/^ *standard::content-type: //p')
        [[ "$type" == application/x-kq-settings ]] && pass "$file is a KQ settings image" ||
            fail "$file is taken for $type"
    done
    handlers=$("${desktop_env[@]}" gio mime application/x-kq-settings)
    [[ "${handlers%%$'\n'*}" == "Default application"*"kq-editor.desktop" ]] &&
        pass "the editor opens settings images" || fail "the editor is not the default for settings images: $handlers"
fi
for page in kq-editor kqtool; do
    zcat "$share/man/man1/$page.1.gz" | grep -q '^\.TH' && pass "man page $page" || fail "man page $page"
done

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
