# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034
# The Debian packages Numarill needs, in one place. Sourced by scripts/run and
# scripts/test; not meant to be run by itself.
#
#   BUILD_PACKAGES  what configuring and building every target needs (compiler,
#                   CMake, Ninja, and the test and benchmark libraries that the
#                   default configuration finds)
#   GUI_PACKAGES    what the desktop program needs to run: the Qt platform
#                   plugins (xcb for a desktop, offscreen for the widget tests,
#                   wayland for a Wayland desktop without XWayland)
#                   and the fonts it asks for (Liberation Sans, metric-compatible
#                   with Arial, for the display and the keys; DejaVu Sans for the
#                   arrow and root symbols)
#   TEST_PACKAGES   what running the test suite needs on top of that: the GUI
#                   packages for the widget tests, clang-format for the format
#                   check, GNU units for the check of the
#                   conversion data, poppler-utils (pdftotext, pdftoppm and pdfinfo
#                   read the printed PDF back), and for the installation test
#                   the validators of the desktop entry (desktop-file-utils) and
#                   of the AppStream metainfo (appstream), the MIME and desktop
#                   databases (shared-mime-info, desktop-file-utils), xdg-mime
#                   (xdg-utils) with the MIME lookup it uses outside a desktop
#                   (libfile-mimeinfo-perl), groff for the manual pages, and for
#                   the checks of the real program on a desktop (tests/desktop/)
#                   an X server (xvfb), a window manager (openbox), a Wayland
#                   compositor (weston), xdotool, xwininfo and xprop (x11-utils),
#                   a D-Bus session bus (dbus), screenshots (imagemagick) and
#                   python3; LibreOffice Calc without a GUI (libreoffice-calc-nogui)
#                   reads the CSV export back as a spreadsheet
#   PACKAGING_PACKAGES  what scripts/package needs on top of the build packages
#                   to build and check the Debian packages: dpkg-buildpackage
#                   (dpkg-dev), debhelper, lintian, and devscripts
#                   (hardening-check, dch for new changelog entries)
#
# debian/control's Build-Depends names only packages of these lists (the
# package test checks it).
#
# ensure_packages PKG... installs those of the named packages that are not
# installed yet (apt-get update first), as root or through sudo.

BUILD_PACKAGES=(
  build-essential
  cmake
  ninja-build
  pkg-config
  binutils
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  qt6-base-dev
  qt6-base-dev-tools
  libgl-dev
  libintelrdfpmath-dev
)

GUI_PACKAGES=(
  qt6-qpa-plugins
  qt6-wayland
  fontconfig
  fonts-liberation2
  fonts-dejavu-core
)

TEST_PACKAGES=(
  "${GUI_PACKAGES[@]}"
  clang-format
  units
  poppler-utils
  desktop-file-utils
  appstream
  shared-mime-info
  xdg-utils
  libfile-mimeinfo-perl
  groff-base
  xvfb
  openbox
  weston
  xdotool
  x11-utils
  dbus
  imagemagick
  python3
  libreoffice-calc-nogui
)

PACKAGING_PACKAGES=(
  dpkg-dev
  debhelper
  devscripts
  lintian
)

# Prints the packages among the arguments that dpkg does not report as installed.
missing_packages() {
  local pkg status
  for pkg in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
      printf '%s\n' "$pkg"
    fi
  done
}

ensure_packages() {
  if (($# == 0)); then
    return 0
  fi
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "note: no dpkg/apt on this system; not checking for: $*" >&2
    return 0
  fi

  local -a missing
  mapfile -t missing < <(missing_packages "$@")
  if ((${#missing[@]} == 0)); then
    return 0
  fi

  local -a sudo=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "error: missing Debian packages and not root (and no sudo): ${missing[*]}" >&2
      echo "       install them with: apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi

  echo "==> Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"

  mapfile -t missing < <(missing_packages "$@")
  if ((${#missing[@]} != 0)); then
    echo "error: still not installed: ${missing[*]}" >&2
    return 1
  fi
}

# cmake_configure BUILD_DIR ARG...: configures BUILD_DIR with Ninja, or with the
# generator an existing cache in it already uses.
cmake_configure() {
  local dir=$1
  shift
  local -a generator=(-G Ninja)
  if [[ -f "$dir/CMakeCache.txt" ]]; then
    generator=()
  fi
  cmake -S "$NUMARILL_ROOT" -B "$dir" "${generator[@]}" "$@"
}

# Root of the source tree (the folder holding scripts/).
NUMARILL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
