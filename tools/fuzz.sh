#!/usr/bin/env bash
# Builds the fuzz targets of the parsers of outside input with clang's
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/
# and runs each for a bounded time: the device description reader on a seed
# corpus that the description compiler makes from core/fuzz/ddd_seed.pds,
# the administrator settings file reader on the sample printer's file, the
# stream inspector, the resource module reader of the platform layer on
# modules that the resource compiler makes from the repository's resource
# scripts, the version resource reader of driver files, the registry's
# hive file reader on a hive that the registry
# writes itself (the target writes it before it reads its corpus), the
# graphics library's ICC profile reader, and its reader of the image pass
# blocks that applications send through escape 4210.
#
#   tools/fuzz.sh [SECONDS]      (default 60, for each target)
#
# Needs the Debian packages clang and libclang-rt-14-dev. Fails when the
# fuzzer finds a crash, a leak or undefined behaviour; the input that shows
# it is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
cxx=${CXX_FUZZ:-clang++}
mkdir -p "$out/corpus" "$out/seeds" "$out/root"

flags=(-std=c++17 -g -O1 -fno-omit-frame-pointer -Wall -Wextra
       -Icore/include -Iplatform/base/include -Iplatform/base/src)

echo "fuzz: building the description compiler"
"$cxx" -std=c++17 -O1 -Itools/ddc/include -Icore/include -Iplatform/base/include \
  tools/ddc/src/writer.cpp tools/ddc/src/compiler.cpp tools/ddc/src/lexer.cpp tools/ddc/src/main.cpp \
  -o "$out/pclddc"

echo "fuzz: building the fuzz target"
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  core/fuzz/ddd_reader_fuzz.cpp core/src/ddd_reader*.cpp platform/base/src/*.cpp \
  -ldl -lpthread -o "$out/ddd_reader_fuzz"

# A seed is the main file's size (32 bits, little-endian), the main file and
# the linked file.
le32() {
  local n=$1
  printf "\\x$(printf %02x $((n & 255)))\\x$(printf %02x $(((n >> 8) & 255)))"
  printf "\\x$(printf %02x $(((n >> 16) & 255)))\\x$(printf %02x $(((n >> 24) & 255)))"
}
seed() {  # seed NAME MAIN [LINKED]
  local size
  size=$(stat -c %s "$2")
  {
    le32 "$size"
    cat "$2"
    if [ -n "${3:-}" ]; then cat "$3"; fi
  } > "$out/seeds/$1"
}
"$out/pclddc" core/fuzz/ddd_seed.pds -o "$out/seed.DDD"
seed whole "$out/seed.DDD" "$out/FZ1.DDL"
seed main-only "$out/seed.DDD"

echo "fuzz: building the settings file fuzz target"
# The settings reader sits on the whole core library and the platform layer,
# less the stamp font list (it needs the device contexts, which it never reaches).
core_sources=()
for f in core/src/*.cpp; do
  [ "$f" = core/src/margins_stamps_fonts.cpp ] || core_sources+=("$f")
done
"$cxx" "${flags[@]}" -Iplatform/registry/include -Iplatform/spooler/include -Iplatform/ui/include \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  core/fuzz/admin_settings_fuzz.cpp "${core_sources[@]}" core/src/items/*.cpp \
  platform/base/src/*.cpp platform/registry/src/*.cpp platform/spooler/src/*.cpp platform/ui/src/*.cpp \
  $(pkg-config --libs libmd) -ldl -lpthread -o "$out/admin_settings_fuzz"

echo "fuzz: building the stream inspector fuzz target"
"$cxx" "${flags[@]}" -Itools/xlinspect/include -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  tools/xlinspect/fuzz/xlinspect_fuzz.cpp tools/xlinspect/src/{parser,format,query,tables}.cpp \
  -o "$out/xlinspect_fuzz"
mkdir -p "$out/settings-corpus" "$out/settings-seeds" "$out/inspect-corpus"
cp samples/printer/*.cfg "$out/settings-seeds/"

echo "fuzz: building the resource compiler"
"$cxx" -std=c++17 -O1 -Itools/rsc/include tools/rsc/src/writer.cpp tools/rsc/src/script.cpp tools/rsc/src/main.cpp \
  -o "$out/pclrsc"

echo "fuzz: building the resource module fuzz target"
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  platform/base/fuzz/resource_fuzz.cpp platform/base/src/*.cpp -ldl -lpthread -o "$out/resource_fuzz"
mkdir -p "$out/resource-corpus" "$out/resource-seeds"
"$out/pclrsc" tools/rsc/tests/data/golden.rsc "$out/resource-seeds/golden.res"
"$out/pclrsc" platform/base/tests/data/restest.rsc "$out/resource-seeds/restest.res"
"$out/pclrsc" core/res/pclres.rsc "$out/resource-seeds/pclres.res"

echo "fuzz: building the version block fuzz target"
# The version resource of driver files, as the driver update reads it.
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  platform/base/fuzz/version_block_fuzz.cpp platform/base/src/*.cpp -ldl -lpthread -o "$out/version_block_fuzz"
mkdir -p "$out/version-corpus"

echo "fuzz: building the hive file fuzz target"
"$cxx" "${flags[@]}" -Iplatform/registry/include -Iplatform/registry/src \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  platform/registry/fuzz/hive_fuzz.cpp platform/registry/src/*.cpp platform/base/src/*.cpp \
  -ldl -lpthread -o "$out/hive_fuzz"
mkdir -p "$out/hive-corpus" "$out/hive-seeds"

echo "fuzz: building the ICC profile fuzz target"
# The profile reader of the graphics library's colour engine, on profiles
# that a small program writes with the colour tests' profile builder.
"$cxx" "${flags[@]}" -Irender/colour/include -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  render/fuzz/icc_fuzz.cpp render/colour/src/profile_xform.cpp platform/base/src/*.cpp \
  -ldl -lpthread -o "$out/icc_fuzz"
"$cxx" -std=c++17 -O1 render/fuzz/icc_seeds.cpp -o "$out/icc_seeds"
mkdir -p "$out/icc-corpus" "$out/icc-seeds"
"$out/icc_seeds" "$out/icc-seeds"

echo "fuzz: building the escape input fuzz target"
# The escape input readers stand alone: they take no PDEV.
"$cxx" "${flags[@]}" -Irender/include -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  render/fuzz/escape_fuzz.cpp render/src/escape_parse.cpp -o "$out/escape_fuzz"
mkdir -p "$out/escape-corpus"

echo "fuzz: building the special-pages description fuzz targets"
# The description reader and the compiled-table reader of the special-pages
# library, over its model sources, the core's scramble and the platform
# layer; seeds are the sample printer's description files and a table that
# the description reader target compiles from them.
spgui_sources=(spgui/model/text/*.cpp spgui/model/files/*.cpp spgui/model/description/*.cpp
               core/src/items/*.cpp platform/base/src/*.cpp platform/registry/src/*.cpp platform/spooler/src/*.cpp)
for target in description_reader table_reader; do
  "$cxx" "${flags[@]}" -Ispgui/model/include -Iplatform/registry/include -Iplatform/spooler/include \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "spgui/model/fuzz/${target}_fuzz.cpp" "${spgui_sources[@]}" $(pkg-config --libs libmd) -ldl -lpthread \
    -o "$out/spgui_${target}_fuzz"
done
mkdir -p "$out/pml-corpus" "$out/pml-seeds" "$out/pmlb-corpus" "$out/pmlb-seeds"
cp samples/printer/OCC45SP*.pml? "$out/pml-seeds/"
unhex() {  # unhex HEX: writes the bytes of a hexadecimal text
  local hex=$1 i
  for ((i = 0; i < ${#hex}; i += 2)); do printf "\\x${hex:i:2}"; done
}
# An empty table and one of a feature with an option block.
unhex 0000000042504d4c000000000100280038000000020001000000000028000000340000003800000000000000020000000000000001000000 > "$out/pmlb-seeds/empty.pmlb"
unhex 0000000042504d4c000000000100280071000000050005001700000028000000460000005a00000000000000050001000300030000000000000002000400000000000000000005000000000000000a00000013000000150000002a466561747572653a002a4f7074696f6e3a0041007800 \
  > "$out/pmlb-seeds/small.pmlb"

echo "fuzz: building the constraint statements fuzz target"
# Descriptions with constraint arrays and macros, loaded into a constraint
# handler over the tests' settings fake; seeds are the sample printer's
# constraints file.
"$cxx" "${flags[@]}" -Ispgui/model/include -Ispgui/ticket/include -Ispgui/constraints/include \
  -Ispgui/constraints/tests -Ispgui/model/tests -Iplatform/registry/include -Iplatform/spooler/include \
  -Iplatform/ui/include -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  spgui/constraints/fuzz/constraints_fuzz.cpp spgui/constraints/engine/*.cpp spgui/constraints/tests/settings_fake.cpp \
  spgui/model/tests/description_test_util.cpp "${spgui_sources[@]}" $(pkg-config --libs libmd) -ldl -lpthread \
  -o "$out/spgui_constraints_fuzz"
mkdir -p "$out/cst-corpus" "$out/cst-seeds"
cp samples/printer/OCC45SP_constraints.pmli "$out/cst-seeds/"

echo "fuzz: running each target for ${seconds}s"
cd "$out"
PCLDRV_ROOT="$PWD/root" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./admin_settings_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
  settings-corpus settings-seeds
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./xlinspect_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 inspect-corpus
PCLDRV_ROOT="$PWD/root" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./ddd_reader_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 corpus seeds
PCLDRV_ROOT="$PWD/root" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./resource_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
  resource-corpus resource-seeds
PCLDRV_ROOT="$PWD/root" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./version_block_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 version-corpus
# The hive target has a root of its own: it writes its seed with the
# registry before fuzzing, which must start from no hive at all.
rm -rf hive-root && mkdir -p hive-root
PCLDRV_ROOT="$PWD/hive-root" HIVE_FUZZ_SEED_DIR="$PWD/hive-seeds" ASAN_OPTIONS=detect_leaks=1 \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ./hive_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=1 hive-corpus hive-seeds
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./icc_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 icc-corpus icc-seeds
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./escape_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 escape-corpus
PCLDRV_ROOT="$PWD/root" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./spgui_description_reader_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
  pml-corpus pml-seeds
PCLDRV_ROOT="$PWD/root" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./spgui_table_reader_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
  pmlb-corpus pmlb-seeds
PCLDRV_ROOT="$PWD/root" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./spgui_constraints_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
  cst-corpus cst-seeds
