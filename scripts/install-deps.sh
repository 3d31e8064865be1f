#!/usr/bin/env bash
# Installs the Debian packages folioscan needs to build, run and test, and
# nothing that is already there. Run as root (or with sudo at hand).
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  libtesseract-dev libleptonica-dev tesseract-ocr-eng tesseract-ocr-rus tesseract-ocr-osd
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libheif-dev
  libgtest-dev nlohmann-json3-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
