#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# install_test.sh BUILD_DIR APP_ID
#
# Installs the build with `cmake --install` into a temporary DESTDIR under the
# prefix /usr and checks what a Linux desktop needs of it: the program folder
# with the files the programs read beside themselves, the links in bin/, the
# desktop entry (desktop-file-validate), the AppStream metainfo (appstreamcli
# validate --no-net), the icons, the manual pages (groff warnings), and the MIME
# type of tape files, queried with xdg-mime against a MIME database and a
# desktop database built in a temporary data folder. Exits 77 (skipped) when one
# of those tools is missing; scripts/packages.sh lists their packages.
set -euo pipefail

build=$1
app_id=$2

missing=()
for tool in desktop-file-validate appstreamcli update-mime-database update-desktop-database \
            xdg-mime mimetype groff; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
  echo "skipped: missing ${missing[*]} (see TEST_PACKAGES in scripts/packages.sh)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
usr="$root/usr"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_file() {
  [[ -f "$1" ]] || fail "missing ${1#"$root"}"
}

echo "== cmake --install into DESTDIR (prefix /usr)"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; exit 1; }

echo "== the program folder and the links in bin/"
for file in numarill numarill-cli convert.dat help/index.html help/tape.html \
            help/conversions.html help/clipboard.html help/help.css; do
  expect_file "$usr/lib/numarill/$file"
done
for program in numarill numarill-cli; do
  link="$usr/bin/$program"
  if [[ ! -L "$link" ]]; then
    fail "bin/$program is not a symbolic link"
  elif [[ "$(readlink "$link")" != "../lib/numarill/$program" ]]; then
    fail "bin/$program points to $(readlink "$link")"
  elif [[ ! -x "$link" ]]; then
    fail "bin/$program does not lead to an executable"
  fi
done
# Through its link the program finds the conversion data beside its real file.
units=$("$usr/bin/numarill-cli" -e ':units' 2>&1) || fail "numarill-cli :units failed: $units"
grep -q '^length: ' <<<"$units" || fail "numarill-cli found no conversion data: $units"
about=$("$usr/bin/numarill-cli" --about 2>&1) || fail "numarill-cli --about failed"
grep -qx 'Numarill - version [0-9.]*' <<<"$about" || fail "no version line in: $about"

echo "== desktop entry"
desktop="$usr/share/applications/$app_id.desktop"
expect_file "$desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=numarill %f' "$desktop" || fail "the desktop entry does not open a file"
grep -qx 'Categories=Utility;Calculator;' "$desktop" || fail "categories"

echo "== AppStream metainfo"
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
expect_file "$metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not name the desktop entry"

echo "== icons"
for size in 16 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
  expect_file "$icon"
  if [[ -f "$icon" ]]; then
    # The PNG header's width and height, big-endian at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [[ "$dims" == "${size}x$size" ]] || fail "icon ${size}x$size is $dims"
  fi
done
expect_file "$usr/share/icons/hicolor/scalable/apps/$app_id.svg"

echo "== manual pages"
for page in numarill numarill-cli; do
  man="$usr/share/man/man1/$page.1"
  expect_file "$man"
  [[ -f "$man" ]] || continue
  warnings=$(groff -man -ww -z "$man" 2>&1) || fail "groff failed on $page.1"
  [[ -z "$warnings" ]] || fail "groff warnings in $page.1: $warnings"
  if grep -q '@PROJECT_VERSION@' "$man"; then fail "$page.1 was not configured"; fi
done

echo "== MIME type of tape files"
data="$work/data"
mkdir -p "$data/mime/packages" "$data/applications" "$work/config"
cp "$usr/share/mime/packages/$app_id.xml" "$data/mime/packages/"
update-mime-database "$data/mime" >/dev/null 2>&1 || fail "update-mime-database"
cp "$desktop" "$data/applications/"
update-desktop-database "$data/applications" || fail "update-desktop-database"
files="$work/files"
mkdir -p "$files"
printf 'tape\052\001\015\002' >"$files/sample.tape"     # "tape", 42, then 1 + 2
printf 'tape\052\001\015\002' >"$files/saved-without-extension"
printf 'tape\053\001' >"$files/other-version"
printf 'hello\n' >"$files/notes.txt"
# xdg-mime outside any desktop environment asks the shared MIME database.
query() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    -u XDG_SESSION_DESKTOP XDG_DATA_HOME="$data" XDG_DATA_DIRS=/usr/share \
    XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/config" xdg-mime query "$@"
}
check_type() {
  local got
  got=$(query filetype "$files/$1") || true
  [[ "$got" == "$2" ]] || fail "xdg-mime: $1 is '$got', expected '$2'"
}
check_type sample.tape application/x-numarill-tape
check_type saved-without-extension application/x-numarill-tape
check_type other-version application/octet-stream
check_type notes.txt text/plain
default=$(query default application/x-numarill-tape) || true
[[ "$default" == "$app_id.desktop" ]] || fail "tape files open with '$default'"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all install checks passed"
