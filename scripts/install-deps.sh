#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# skipping those already there. Needs root (or sudo).
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    dpkg-dev
    qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev libxcb1-dev
    libturbojpeg0-dev
    7zip
    libgtest-dev libbenchmark-dev clang-format zlib1g-dev
    clang libclang-rt-14-dev
    poppler-utils
    fonts-dejavu-core
    xvfb openbox xfwm4 xdotool x11-utils wmctrl
    xdg-utils desktop-file-utils shared-mime-info libglib2.0-bin
    lintian appstream groff-base man-db
    libgnome-desktop-3-dev bubblewrap tumbler dbus evince
    sway grim wtype xwayland gnome-shell mutter python3-gi kwin-wayland breeze
    plasma-wayland-protocols libwayland-dev qt6-wayland tesseract-ocr tesseract-ocr-eng
    qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme
    at-spi2-core python3-pyatspi
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
