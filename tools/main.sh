#!/usr/bin/env bash
# The main job: installs what is needed, builds the system and runs it.
# Until the print path exists it installs the shipped sample printer into a
# fresh system root (build/main-root) and lists the driver's feature table.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh normal
export PCLDRV_ROOT="$PWD/build/main-root"
rm -rf "$PCLDRV_ROOT"
build/bin/pclinstall
build/bin/pclfeat
