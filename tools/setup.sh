#!/usr/bin/env bash
# Installs every Debian package that building and testing need. Packages that
# are installed already are skipped; nothing is fetched from anywhere else.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  g++-multilib            # the 32-bit build of the data access library
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev  # fuzz targets (libFuzzer)
  libjpeg62-turbo-dev     # JPEG image bands (the 6b interface)
  liblcms2-dev            # independent check of the colour transforms in tests
  libfreetype-dev         # TrueType file access for downloaded fonts
  libmd-dev               # MD5 of the per-printer identifier
  libxml2-dev             # XPath over the job ticket
  libsnmp-dev snmpsim snmp  # the status library stand-in (net-snmp) and its test agents
  libpng-dev              # snapshots of windows as PNG pictures
  iproute2                # network namespaces of the device probe's broadcast search test
  fonts-liberation fonts-dejavu-core  # the sample document's faces
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
