#!/usr/bin/env bash
# The main job: installs what is needed, builds the system and runs it.
# Installs the shipped sample printer into a fresh system root
# (build/main-root), prints the sample document on it into a job file, and
# lists that job with the stream inspector.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh normal
export PCLDRV_ROOT="$PWD/build/main-root"
rm -rf "$PCLDRV_ROOT"
build/bin/pclinstall
# The text pages use the machine's TrueType fonts: the system root's font
# folder gets the Liberation and DejaVu faces that tools/setup.sh installs.
fonts="$PCLDRV_ROOT/drives/c/Windows/Fonts"
mkdir -p "$fonts"
ln -sf /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf \
  /usr/share/fonts/truetype/dejavu/DejaVuSerif*.ttf "$fonts"/
report=$(build/bin/pclprint samples/documents/shapes.pdoc)
echo "$report"
job=$(sed -n 's/^job file: //p' <<<"$report")
build/bin/pclxlinspect "$job"
