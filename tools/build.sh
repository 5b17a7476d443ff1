#!/usr/bin/env bash
# Configures and builds one build tree.
#   tools/build.sh normal   build/          the whole system
#   tools/build.sh asan     build-asan/     the same with ASan and UBSan
#   tools/build.sh m32      build-m32/      the libraries for 32-bit callers (dmaccess32, drvupd32)
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-normal}
jobs=$(nproc)
case "$kind" in
  normal) dir=build; args=() ;;
  asan)   dir=build-asan; args=(-DPCLDRV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
  m32)    dir=build-m32; args=(-DPCLDRV_DMACCESS_ONLY=ON -DCMAKE_C_FLAGS=-m32 -DCMAKE_CXX_FLAGS=-m32
                                -DCMAKE_EXE_LINKER_FLAGS=-m32 -DCMAKE_SHARED_LINKER_FLAGS=-m32) ;;
  *) echo "usage: $0 normal|asan|m32" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
