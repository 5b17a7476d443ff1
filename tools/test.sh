#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: the normal build, the
# build with AddressSanitizer and UndefinedBehaviorSanitizer, and the 32-bit
# data access library; then the fuzz targets run for a bounded time. With
# --quick only the normal build runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
kinds=(normal asan m32)
[ "${1:-}" = "--quick" ] && kinds=(normal)
for kind in "${kinds[@]}"; do
  echo "== build: $kind"
  bash tools/build.sh "$kind"
  case "$kind" in normal) dir=build ;; asan) dir=build-asan ;; m32) dir=build-m32 ;; esac
  echo "== tests: $kind"
  # The driver libraries are loaded and freed again within a process, as
  # the printing system does; the leak checker's tracking of their
  # thread-local blocks reads freed blocks and crashes at exit, so it is
  # left to the plain thread-local scan.
  ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
done
bash tools/check-exports.sh
if [ "${1:-}" != "--quick" ]; then
  echo "== fuzz"
  bash tools/fuzz.sh "${PCLDRV_FUZZ_SECONDS:-40}"
fi
