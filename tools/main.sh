#!/usr/bin/env bash
# The main job: installs what is needed, builds the system and runs it.
# Until the print path exists this lists the driver's feature table.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh normal
build/bin/pclfeat
