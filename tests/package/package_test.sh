#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# package_test.sh OUT_DIR
#
# Checks the Debian packages that scripts/package built into OUT_DIR:
# - debian/changelog carries the project's version, and debian/control's
#   Build-Depends names only packages that scripts/packages.sh installs;
# - lintian on the .changes file (and so on every package it lists) reports no
#   error and no warning;
# - the file lists: numarill-cli holds its program, the link in /usr/bin, the
#   conversion data and its manual page; numarill holds the desktop program, its
#   link, the help, the desktop entry, the MIME type, the metainfo, the icons and
#   its manual page; each has its copyright, changelog and README; nothing lies
#   outside /usr and no path is in both;
# - the dependencies: numarill-cli needs no Qt, numarill needs numarill-cli of
#   the same version and the fonts and platform plugins it uses;
# - hardening-check passes on both programs (PIE, stack protector, fortify,
#   RELRO, bind now);
# - unpacked together, numarill-cli computes and finds its conversion data, and
#   numarill answers --version without a display and writes the PDF of a tape
#   on the offscreen platform.
set -euo pipefail

out=$1
root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
app_id=org.kestrin.Numarill
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== version and build dependencies"
version=$(dpkg-parsechangelog -l "$root_dir/debian/changelog" -S Version)
project_version=$(sed -nE 's/^project\(Numarill VERSION ([0-9.]+).*/\1/p' "$root_dir/CMakeLists.txt")
[[ "$version" == "$project_version" ]] ||
  fail "debian/changelog has version $version, CMakeLists.txt $project_version"
# shellcheck source-path=SCRIPTDIR source=../../scripts/packages.sh
source "$root_dir/scripts/packages.sh"
known=" ${BUILD_PACKAGES[*]} ${TEST_PACKAGES[*]} ${PACKAGING_PACKAGES[*]} debhelper-compat "
build_depends=$(sed -n '/^Build-Depends:/,/^[^ ]/{/^ /p}' "$root_dir/debian/control" |
  sed -E 's/^ *([a-z0-9.+-]+).*/\1/')
for package in $build_depends; do
  [[ "$known" == *" $package "* ]] ||
    fail "Build-Depends names $package, which scripts/packages.sh does not install"
done

arch=$(dpkg-architecture -q DEB_HOST_ARCH)
changes=$out/numarill_${version}_$arch.changes
gui_deb=$out/numarill_${version}_$arch.deb
cli_deb=$out/numarill-cli_${version}_$arch.deb
for file in "$changes" "$gui_deb" "$cli_deb"; do
  [[ -f "$file" ]] || { fail "missing $file"; exit 1; }
done

echo "== lintian $(basename "$changes")"
if lintian --fail-on error,warning --display-info "$changes" >"$work/lintian.txt" 2>&1; then
  if [[ -s "$work/lintian.txt" ]]; then cat "$work/lintian.txt"; else echo "(no tags)"; fi
else
  cat "$work/lintian.txt"
  fail "lintian reports errors or warnings"
fi

echo "== file lists"
# Paths without the leading "." and links as "path -> target".
list() {
  dpkg-deb --fsys-tarfile "$1" | tar -tvf - |
    awk '{ path = $6; for (i = 7; i <= NF; i++) path = path " " $i; print substr(path, 2) }'
}
list "$gui_deb" >"$work/gui.txt"
list "$cli_deb" >"$work/cli.txt"
expect() {
  local listing=$1 entry=$2
  grep -qxF -- "$entry" "$work/$listing.txt" || fail "$listing package lacks $entry"
}
expect cli "/usr/bin/numarill-cli -> ../lib/numarill/numarill-cli"
expect cli /usr/lib/numarill/numarill-cli
expect cli /usr/lib/numarill/convert.dat
expect cli /usr/share/man/man1/numarill-cli.1.gz
expect gui "/usr/bin/numarill -> ../lib/numarill/numarill"
expect gui /usr/lib/numarill/numarill
for page in index tape conversions clipboard; do
  expect gui "/usr/lib/numarill/help/$page.html"
done
expect gui /usr/lib/numarill/help/help.css
expect gui "/usr/share/applications/$app_id.desktop"
expect gui "/usr/share/mime/packages/$app_id.xml"
expect gui "/usr/share/metainfo/$app_id.metainfo.xml"
for size in 16 32 48 64 128 256; do
  expect gui "/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
done
expect gui "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
expect gui /usr/share/man/man1/numarill.1.gz
for pair in gui:numarill cli:numarill-cli; do
  listing=${pair%%:*}
  doc=/usr/share/doc/${pair#*:}
  for file in copyright changelog.gz README.md.gz; do
    expect "$listing" "$doc/$file"
  done
  outside=$(grep -vE '^/(usr(/.*)?)?$' "$work/$listing.txt" || true)
  [[ -z "$outside" ]] || fail "$listing package has files outside /usr: $outside"
done
# A folder may be in both packages, a file or link in one only.
both=$(comm -12 <(grep -v '/$' "$work/gui.txt" | sort) <(grep -v '/$' "$work/cli.txt" | sort))
[[ -z "$both" ]] || fail "in both packages: $both"

echo "== dependencies"
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
gui_depends=$(dpkg-deb -f "$gui_deb" Depends)
echo "numarill-cli: $cli_depends"
echo "numarill: $gui_depends"
# The package names of a Depends field, one a line.
names() {
  tr ',' '\n' <<<"$1" | sed -E 's/^ *//; s/[ (|].*//'
}
if names "$cli_depends" | grep -q qt; then fail "numarill-cli depends on Qt"; fi
[[ ", $gui_depends," == *", numarill-cli (= $version),"* ]] ||
  fail "numarill does not depend on numarill-cli (= $version)"
for package in fonts-liberation2 fonts-dejavu-core qt6-wayland libqt6widgets6 libqt6printsupport6; do
  names "$gui_depends" | grep -qxF "$package" || fail "numarill does not depend on $package"
done

echo "== unpacked programs"
root=$work/root
dpkg-deb -x "$cli_deb" "$root"
dpkg-deb -x "$gui_deb" "$root"
# Control-flow protection (-fcf-protection) is not among the flags that Debian
# 12's dpkg-buildflags gives; everything else must be there.
hardening-check --nocfprotection "$root/usr/lib/numarill/numarill" \
  "$root/usr/lib/numarill/numarill-cli" || fail "hardening-check"
sum=$("$root/usr/bin/numarill-cli" -e 1+2= -e :display 2>&1) || fail "numarill-cli failed: $sum"
[[ "$(tail -n1 <<<"$sum")" == 3 ]] || fail "numarill-cli -e 1+2= -e :display printed: $sum"
units=$("$root/usr/bin/numarill-cli" -e :units 2>&1) || fail "numarill-cli :units failed: $units"
grep -q '^length: ' <<<"$units" || fail "numarill-cli found no conversion data: $units"
version_text=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/numarill" --version 2>&1) ||
  fail "numarill --version failed: $version_text"
[[ "$(head -n1 <<<"$version_text")" == "numarill $version" ]] ||
  fail "numarill --version printed: $version_text"
grep -q '^License GPL-3.0-or-later' <<<"$version_text" ||
  fail "numarill --version names no license: $version_text"
printf 'tape\052\001\015\002' >"$work/sample.tape" # "tape", 42, then 1 + 2
pdf=$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
  XDG_STATE_HOME="$work/home/state" XDG_CACHE_HOME="$work/home/cache" \
  "$root/usr/bin/numarill" --export-pdf "$work/sample.tape" "$work/sample.pdf" 2>&1) ||
  fail "numarill --export-pdf failed: $pdf"
[[ "$(head -c 5 "$work/sample.pdf" 2>/dev/null)" == "%PDF-" ]] ||
  fail "numarill --export-pdf wrote no PDF"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all package checks passed"
