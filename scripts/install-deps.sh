#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need, where they are missing:
# Qt SVG writes the graph as SVG; rsvg-convert renders the icons; poppler's pdftotext and
# pdfinfo read the PDF files that the tests write; the package and installation tests use
# dpkg-shlibdeps and the desktop's validators; xvfb runs the tests that need a real X server,
# xdotool moves the mouse and presses keys there.
set -euo pipefail
packages=(g++ cmake make libgtest-dev libgmock-dev qt6-base-dev qt6-svg-dev libgl-dev zlib1g-dev fonts-liberation
  librsvg2-bin poppler-utils dpkg-dev file desktop-file-utils appstream shared-mime-info groff-base xvfb xauth xdotool "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
