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
report=$(build/bin/pclprint samples/documents/shapes.pdoc)
echo "$report"
job=$(sed -n 's/^job file: //p' <<<"$report")
build/bin/pclxlinspect "$job"
