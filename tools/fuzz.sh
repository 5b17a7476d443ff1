#!/usr/bin/env bash
# Builds the fuzz targets of the parsers of outside input with clang's
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/
# and runs each for a bounded time: the device description reader on a seed
# corpus that the description compiler makes from core/fuzz/ddd_seed.pds,
# the administrator settings file reader on the sample printer's file, the
# stream inspector, the resource module reader of the platform layer on
# modules that the resource compiler makes from the repository's resource
# scripts, the version resource reader of driver files, the reader that
# finds a shared library's resources in its file, the registry's
# hive file reader on a hive that the registry
# writes itself (the target writes it before it reads its corpus), the
# graphics library's ICC profile reader, its reader of the image pass
# blocks that applications send through escape 4210, the status data file
# reader of the status-information library on the sample printer's file,
# the reader of the sample documents that pclprint prints, the reader of
# the device modes that applications keep in files, and the
# special-pages settings reader with the ticket writer over it, the special
# pages list loading and writing that blob, the page lists of its Add
# dialogs, the custom tray sizes of its paper texts, the device
# probe's credential file, the address library's port names, what a device
# reports of its trays, the tray records the special-pages library reads
# through the device probe, and the
# special-pages constraint statements, the packed bitmaps of the
# settings pictures, the BMP reader of the special-pages library's
# drawing layer, the favorites export file, the picture files of image
# stamps, the export file of one favorite of the special-pages library,
# the sample picture of its image settings preview, and the separator
# pages typed and the ICC profile headers read by its document dialogs.
#
#   tools/fuzz.sh [SECONDS]      (default 60, for each target)
#
# The targets are built and run side by side, as many at once as the
# machine has processors (PCLDRV_FUZZ_JOBS sets another number); each run's
# output is kept in build-fuzz/logs/ and shown when the run fails.
#
# Needs the Debian packages clang and libclang-rt-14-dev. Fails when the
# fuzzer finds a crash, a leak or undefined behaviour; the input that shows
# it is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
cxx=${CXX_FUZZ:-clang++}
jobs=${PCLDRV_FUZZ_JOBS:-$(nproc)}
mkdir -p "$out/corpus" "$out/seeds" "$out/root" "$out/logs"

flags=(-std=c++17 -g -O1 -fno-omit-frame-pointer -Wall -Wextra
       -Icore/include -Icore/src -Iplatform/base/include -Iplatform/base/src)
fuzz=(-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

# Background work, at most $jobs at a time; finish checks every step.
pids=() names=()
start() {  # start NAME COMMAND...: runs COMMAND in the background, output in logs/NAME
  local name=$1
  shift
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  "$@" > "$out/logs/$name.log" 2>&1 &
  pids+=($!) names+=("$name")
}
finish() {  # waits for every started step; fails, showing its output, when one failed
  local i failed=0
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "fuzz: ${names[$i]} failed:" >&2
      tail -n 60 "$out/logs/${names[$i]}.log" >&2
      failed=1
    fi
  done
  pids=() names=()
  [ "$failed" -eq 0 ]
}

echo "fuzz: building the tools that make seeds"
start pclddc "$cxx" -std=c++17 -O1 -Itools/ddc/include -Icore/include -Iplatform/base/include \
  tools/ddc/src/writer.cpp tools/ddc/src/compiler.cpp tools/ddc/src/lexer.cpp tools/ddc/src/main.cpp \
  -o "$out/pclddc"
start pclrsc "$cxx" -std=c++17 -O1 -Itools/rsc/include tools/rsc/src/writer.cpp tools/rsc/src/script.cpp \
  tools/rsc/src/main.cpp tools/rsc/src/dialog_script.cpp tools/rsc/src/style_names.cpp tools/rsc/src/version_block.cpp \
  -o "$out/pclrsc"
# The profile reader's seeds come from a small program that writes them
# with the colour tests' profile builder.
start icc_seeds "$cxx" -std=c++17 -O1 render/fuzz/icc_seeds.cpp -o "$out/icc_seeds"
finish

echo "fuzz: building the fuzz targets"
start ui_favorites_file_fuzz "$cxx" "${flags[@]}" -Iui/pages/include "${fuzz[@]}" \
  ui/pages/fuzz/favorites_file_fuzz.cpp ui/pages/src/favorites/favorites_file_read.cpp platform/base/src/*.cpp \
  -ldl -lpthread -o "$out/ui_favorites_file_fuzz"
start ui_dib_file_fuzz "$cxx" "${flags[@]}" -Iui/pages/include -Iplatform/gdi/include "${fuzz[@]}" \
  ui/pages/fuzz/dib_file_fuzz.cpp ui/pages/src/pictures/dib_file.cpp platform/base/src/*.cpp \
  -ldl -lpthread -o "$out/ui_dib_file_fuzz"
start ddd_reader_fuzz "$cxx" "${flags[@]}" "${fuzz[@]}" \
  core/fuzz/ddd_reader_fuzz.cpp core/src/description/ddd_reader*.cpp platform/base/src/*.cpp \
  -ldl -lpthread -o "$out/ddd_reader_fuzz"

# The settings reader sits on the whole core library and the platform layer,
# less the stamp font list and the fax texts' window check (they need the
# device contexts and the window system, which it never reaches); of the
# user interface it takes the message boxes only.
core_sources=()
for f in core/src/*/*.cpp; do
  case "$f" in
    core/src/items/* | core/src/stores/margins_stamps_fonts.cpp | core/src/job/fax_temp_files.cpp) ;;
    *) core_sources+=("$f") ;;
  esac
done
start admin_settings_fuzz "$cxx" "${flags[@]}" -Iplatform/registry/include -Iplatform/spooler/include \
  -Iplatform/ui/include "${fuzz[@]}" \
  core/fuzz/admin_settings_fuzz.cpp "${core_sources[@]}" core/src/items/*.cpp \
  platform/base/src/*.cpp platform/registry/src/*.cpp platform/spooler/src/*.cpp platform/ui/src/message_box.cpp \
  $(pkg-config --libs libmd) -ldl -lpthread -o "$out/admin_settings_fuzz"

start xlinspect_fuzz "$cxx" "${flags[@]}" -Itools/xlinspect/include "${fuzz[@]}" \
  tools/xlinspect/fuzz/xlinspect_fuzz.cpp tools/xlinspect/src/{parser,format,query,tables,ticket,placement}.cpp \
  -o "$out/xlinspect_fuzz"

start resource_fuzz "$cxx" "${flags[@]}" "${fuzz[@]}" \
  platform/base/fuzz/resource_fuzz.cpp platform/base/src/*.cpp -ldl -lpthread -o "$out/resource_fuzz"

# The version resource of driver files, as the driver update reads it.
start version_block_fuzz "$cxx" "${flags[@]}" "${fuzz[@]}" \
  platform/base/fuzz/version_block_fuzz.cpp platform/base/src/*.cpp -ldl -lpthread -o "$out/version_block_fuzz"

# A shared library's resources found in its file, as a data load reads them.
start elf_resources_fuzz "$cxx" "${flags[@]}" "${fuzz[@]}" \
  platform/base/fuzz/elf_resources_fuzz.cpp platform/base/src/*.cpp -ldl -lpthread -o "$out/elf_resources_fuzz"

start hive_fuzz "$cxx" "${flags[@]}" -Iplatform/registry/include -Iplatform/registry/src "${fuzz[@]}" \
  platform/registry/fuzz/hive_fuzz.cpp platform/registry/src/*.cpp platform/base/src/*.cpp \
  -ldl -lpthread -o "$out/hive_fuzz"

# The profile reader of the graphics library's colour engine.
start icc_fuzz "$cxx" "${flags[@]}" -Irender/colour/include "${fuzz[@]}" \
  render/fuzz/icc_fuzz.cpp render/colour/src/profile_xform.cpp platform/base/src/*.cpp \
  -ldl -lpthread -o "$out/icc_fuzz"

# The colour page's header check of a profile file the user picks.
start icc_header_fuzz "$cxx" "${flags[@]}" -Iui/pages/include -Iplatform/base/include "${fuzz[@]}" \
  ui/pages/fuzz/icc_header_fuzz.cpp ui/pages/src/icc_header.cpp -o "$out/icc_header_fuzz"

# The escape input readers stand alone: they take no PDEV.
start escape_fuzz "$cxx" "${flags[@]}" -Irender/include "${fuzz[@]}" \
  render/fuzz/escape_fuzz.cpp render/src/escape/escape_parse.cpp -o "$out/escape_fuzz"

# The description reader and the compiled-table reader of the special-pages
# library, over its model sources, the core's scramble and the platform
# layer; seeds are the sample printer's description files and small tables.
spgui_sources=(spgui/model/text/*.cpp spgui/model/files/*.cpp spgui/model/description/*.cpp
               core/src/items/*.cpp platform/base/src/*.cpp platform/registry/src/*.cpp platform/spooler/src/*.cpp)
for target in description_reader table_reader; do
  start "spgui_${target}_fuzz" "$cxx" "${flags[@]}" -Ispgui/model/include -Iplatform/registry/include \
    -Iplatform/spooler/include "${fuzz[@]}" \
    "spgui/model/fuzz/${target}_fuzz.cpp" "${spgui_sources[@]}" spgui/model/userreg/feature_cache.cpp \
    $(pkg-config --libs libmd) -ldl -lpthread \
    -o "$out/spgui_${target}_fuzz"
done
# The special-pages settings reader with the ticket writer over it.
start spgui_setting_list_fuzz "$cxx" "${flags[@]}" -Ispgui/model/include -Ispgui/ticket/include \
  -Iplatform/registry/include -Iplatform/spooler/include "${fuzz[@]}" \
  spgui/ticket/fuzz/setting_list_fuzz.cpp spgui/ticket/settings/*.cpp spgui/ticket/xml/*.cpp \
  spgui/ticket/manager/*.cpp spgui/ticket/convert/*.cpp spgui/ticket/model/*.cpp spgui/ticket/features/*.cpp \
  spgui/model/features/*.cpp \
  spgui/ticket/locale/*.cpp spgui/model/devicemodel/*.cpp spgui/model/stores/*.cpp \
  spgui/model/userreg/*.cpp "${spgui_sources[@]}" $(pkg-config --cflags --libs libxml-2.0 libmd) -ldl -lpthread \
  -o "$out/spgui_setting_list_fuzz"
# The special pages list loading a stored blob and writing it again (its
# elements and editing without the dialogs' texts and reading of the
# settings).
sp_editing=($(ls spgui/specialpages/elements/*.cpp spgui/specialpages/editing/*.cpp |
  grep -v -e sp_list_settings.cpp -e sp_element_texts.cpp))
start spgui_sp_blob_fuzz "$cxx" "${flags[@]}" -Ispgui/model/include -Ispgui/ticket/include \
  -Ispgui/specialpages/include -Iplatform/registry/include -Iplatform/spooler/include "${fuzz[@]}" \
  spgui/specialpages/fuzz/blob_fuzz.cpp spgui/specialpages/list/*.cpp "${sp_editing[@]}" \
  spgui/ticket/settings/*.cpp $(pkg-config --cflags libxml-2.0) -o "$out/spgui_sp_blob_fuzz"
# The page lists of the special pages Add dialogs, placed into a list.
start spgui_sp_page_ranges_fuzz "$cxx" "${flags[@]}" -Ispgui/model/include -Ispgui/ticket/include \
  -Ispgui/specialpages/include -Iplatform/registry/include -Iplatform/spooler/include "${fuzz[@]}" \
  spgui/specialpages/fuzz/page_ranges_fuzz.cpp spgui/specialpages/list/*.cpp \
  "${sp_editing[@]}" spgui/ticket/settings/*.cpp $(pkg-config --cflags libxml-2.0) \
  -o "$out/spgui_sp_page_ranges_fuzz"
start spgui_tray_size_fuzz "$cxx" "${flags[@]}" -Ispgui/controls/include "${fuzz[@]}" \
  spgui/controls/fuzz/tray_size_fuzz.cpp spgui/controls/paper/tray_size.cpp -o "$out/spgui_tray_size_fuzz"
# The separator pages typed and the ICC profile headers read by the
# document dialogs.
start spgui_document_inputs_fuzz "$cxx" "${flags[@]}" -Ispgui/model/include -Ispgui/controls/include \
  -Iplatform/base/include "${fuzz[@]}" spgui/controls/fuzz/document_inputs_fuzz.cpp \
  spgui/controls/separators/separator_list.cpp spgui/controls/profiles/icc_header.cpp \
  -o "$out/spgui_document_inputs_fuzz"
# Descriptions with constraint arrays and macros, loaded into a constraint
# handler over the tests' settings fake; seeds are the sample printer's
# constraints file.
start spgui_constraints_fuzz "$cxx" "${flags[@]}" -Ispgui/model/include -Ispgui/ticket/include \
  -Ispgui/constraints/include -Ispgui/constraints/tests -Ispgui/model/tests -Iplatform/registry/include \
  -Iplatform/spooler/include -Iplatform/ui/include "${fuzz[@]}" \
  spgui/constraints/fuzz/constraints_fuzz.cpp spgui/constraints/engine/*.cpp spgui/constraints/tests/settings_fake.cpp \
  spgui/model/tests/description_test_util.cpp "${spgui_sources[@]}" spgui/model/userreg/feature_cache.cpp \
  $(pkg-config --libs libmd) -ldl -lpthread -o "$out/spgui_constraints_fuzz"
# The stored-value texts of the special-pages settings stores.
start spgui_stored_value_fuzz "$cxx" "${flags[@]}" -Ispgui/model/include -Ispgui/ticket/include "${fuzz[@]}" \
  spgui/model/fuzz/stored_value_fuzz.cpp spgui/model/stores/feature_on_devmode.cpp \
  spgui/ticket/locale/*.cpp spgui/model/text/*.cpp core/src/items/*.cpp platform/base/src/*.cpp \
  platform/registry/src/*.cpp -Iplatform/registry/include -ldl -lpthread \
  -o "$out/spgui_stored_value_fuzz"

# A favorite's export file of the special-pages library, as its import reads it.
start spgui_favorite_file_fuzz "$cxx" "${flags[@]}" -Ispgui/userdata/include "${fuzz[@]}" \
  spgui/userdata/fuzz/favorite_file_fuzz.cpp spgui/userdata/favorites/favorite_file_read.cpp platform/base/src/*.cpp \
  -ldl -lpthread -o "$out/spgui_favorite_file_fuzz"
# The BMP files of the special-pages library's drawing layer.
start spgui_bmp_fuzz "$cxx" "${flags[@]}" -Ispgui/framework/include -Ispgui/model/include \
  -Iplatform/base/include -Iplatform/gdi/include "${fuzz[@]}" spgui/framework/fuzz/bmp_reader_fuzz.cpp spgui/framework/gdi/bmp_reader.cpp \
  -o "$out/spgui_bmp_fuzz"
# The image settings preview's sample picture and its adjusted colour table.
start spgui_preview_colours_fuzz "$cxx" "${flags[@]}" -Ispgui/controls/include "${fuzz[@]}" \
  spgui/controls/fuzz/preview_colours_fuzz.cpp spgui/controls/image/preview_colours.cpp \
  -o "$out/spgui_preview_colours_fuzz"

# The window system's readers of dialog templates, menus and icon files.
start template_fuzz "$cxx" "${flags[@]}" -Iplatform/ui/src -Iplatform/ui/include "${fuzz[@]}" \
  platform/ui/fuzz/template_fuzz.cpp platform/ui/src/dialog/template.cpp \
  platform/ui/src/paint/icons.cpp platform/base/src/*.cpp -ldl -lpthread -o "$out/template_fuzz"

# The reader of the documents pclprint prints stands alone: it draws nothing.
start document_fuzz "$cxx" "${flags[@]}" -Ihost/print/include -Iplatform/gdi/include "${fuzz[@]}" \
  host/print/fuzz/document_fuzz.cpp host/print/src/document.cpp host/print/src/settings_text.cpp \
  host/print/src/special_pages.cpp \
  platform/base/src/*.cpp -ldl -lpthread -o "$out/document_fuzz"

# The reader of the device modes applications keep in files (pclprint
# --devmode, pclprefs --devmode).
start devmode_file_fuzz "$cxx" "${flags[@]}" -Ihost/install/include "${fuzz[@]}" \
  host/install/fuzz/devmode_file_fuzz.cpp host/install/src/devmode_file.cpp \
  platform/base/src/*.cpp -ldl -lpthread -o "$out/devmode_file_fuzz"

# The packed bitmaps that the settings pictures are made from (device
# description layers, resource bitmaps), through the GDI of the platform.
start ui_dib_fuzz "$cxx" "${flags[@]}" -Iui/pages/include -Iui/framework/include -Iui/itemlogic/include \
  -Iplatform/gdi/include -Iplatform/ui/include -Iplatform/ddi/include -Iplatform/spooler/include \
  -Iplatform/registry/include $(pkg-config --cflags freetype2) "${fuzz[@]}" \
  ui/pages/fuzz/dib_fuzz.cpp ui/pages/src/pictures/dib_convert.cpp ui/pages/src/pictures/bmp_palette.cpp \
  ui/pages/src/pictures/bmp_bits.cpp platform/gdi/src/*.cpp platform/ddi/src/*.cpp platform/spooler/src/*.cpp \
  platform/registry/src/*.cpp platform/base/src/*.cpp $(pkg-config --libs freetype2) -ldl -lpthread \
  -o "$out/ui_dib_fuzz"

# The device probe's reader of its per-user credential file, and the
# address library's reader of port names.
start devprobe_credential_fuzz "$cxx" "${flags[@]}" -Idevprobe/src -Istatinfo/include "${fuzz[@]}" \
  devprobe/fuzz/credential_fuzz.cpp devprobe/src/credential.cpp \
  platform/base/src/*.cpp -ldl -lpthread -o "$out/devprobe_credential_fuzz"
start addreso_port_name_fuzz "$cxx" "${flags[@]}" -Ihost/addreso/src "${fuzz[@]}" \
  host/addreso/fuzz/port_name_fuzz.cpp host/addreso/src/port_name.cpp -o "$out/addreso_port_name_fuzz"
# The user-interface library's check of a device address before a web page
# is opened for it.
start ui_device_address_fuzz "$cxx" "${flags[@]}" -Iui/framework/include "${fuzz[@]}" \
  ui/framework/fuzz/device_address_fuzz.cpp ui/framework/src/services/device_address.cpp -o "$out/ui_device_address_fuzz"

# The special-pages library's reading of a tray record the device probe
# hands through.
start spgui_tray_record_fuzz "$cxx" "${flags[@]}" -Ispgui/controls/include -Istatinfo/include "${fuzz[@]}" \
  spgui/controls/fuzz/tray_record_fuzz.cpp spgui/controls/info/tray_record.cpp -o "$out/spgui_tray_record_fuzz"
# The device options page's reading of what a device reports of its trays.
start ui_tray_answer_fuzz "$cxx" "${flags[@]}" -Iui/pages/include -Iui/framework/include "${fuzz[@]}" \
  ui/pages/fuzz/tray_answer_fuzz.cpp ui/pages/src/query/tray_match.cpp -o "$out/ui_tray_answer_fuzz"

# The status-information library's data file reader with its own string
# table (the section names and the bracket and separator texts), which a
# program finds through its exported symbols.
"$out/pclrsc" --cpp statinfo/res/statinfo.rsc "$out/statinfo_resources.cpp"
start statinfo_datafile_fuzz "$cxx" "${flags[@]}" -Istatinfo/include -Istatinfo/src -Istatinfo/src/datafile \
  -rdynamic "${fuzz[@]}" \
  statinfo/fuzz/datafile_fuzz.cpp statinfo/src/datafile/*.cpp statinfo/src/stat_strings.cpp \
  "$out/statinfo_resources.cpp" platform/base/src/*.cpp -ldl -lpthread -o "$out/statinfo_datafile_fuzz"

echo "fuzz: making the seeds"
# A description seed is the main file's size (32 bits, little-endian), the
# main file and the linked file.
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

mkdir -p "$out/settings-corpus" "$out/settings-seeds" "$out/inspect-corpus"
cp samples/printer/*.cfg "$out/settings-seeds/"

mkdir -p "$out/resource-corpus" "$out/resource-seeds"
"$out/pclrsc" tools/rsc/tests/data/golden.rsc "$out/resource-seeds/golden.res"
"$out/pclrsc" platform/base/tests/data/restest.rsc "$out/resource-seeds/restest.res"
"$out/pclrsc" core/res/pclres.rsc "$out/resource-seeds/pclres.res"

mkdir -p "$out/version-corpus" "$out/elf-corpus" "$out/hive-corpus" "$out/hive-seeds" "$out/escape-corpus"
mkdir -p "$out/icc-corpus" "$out/icc-seeds" "$out/icc-header-corpus"
"$out/icc_seeds" "$out/icc-seeds"

mkdir -p "$out/pml-corpus" "$out/pml-seeds" "$out/pmlb-corpus" "$out/pmlb-seeds" "$out/stored-value-corpus"
cp samples/printer/OCC45SP*.pml? "$out/pml-seeds/"
unhex() {  # unhex HEX: writes the bytes of a hexadecimal text
  local hex=$1 i
  for ((i = 0; i < ${#hex}; i += 2)); do printf "\\x${hex:i:2}"; done
}
# An empty table and one of a feature with an option block.
unhex 0000000042504d4c000000000100280038000000020001000000000028000000340000003800000000000000020000000000000001000000 > "$out/pmlb-seeds/empty.pmlb"
unhex 0000000042504d4c000000000100280071000000050005001700000028000000460000005a00000000000000050001000300030000000000000002000400000000000000000005000000000000000a00000013000000150000002a466561747572653a002a4f7074696f6e3a0041007800 \
  > "$out/pmlb-seeds/small.pmlb"
# Tables the reader refuses: lists shared by several blocks (30 levels whose
# every path would be expanded), blocks nested past the limit, cut short.
cp spgui/model/fuzz/table_seeds/*.pmlb "$out/pmlb-seeds/"

mkdir -p "$out/sp-corpus" "$out/sp-seeds" "$out/sp-blob-corpus" "$out/sp-page-ranges-corpus" "$out/tray-size-corpus"
mkdir -p "$out/document-inputs-corpus"
# A front cover, an insert and an exception page, with header and end byte.
printf '\0\0\0\0\1\16\1\11\0\0\0\1\0\0\0\0\0\0\3\21\0\11\0\0\0\0\0\1\0\2\0\0\0\0\0\4\20\11\0\0\0\1\0\3\0\4\0\0\0\0\0\0' \
  >"$out/sp-seeds/three-records"
mkdir -p "$out/credential-corpus" "$out/port-name-corpus"
mkdir -p "$out/device-address-corpus" "$out/tray-answer-corpus" "$out/devmode-file-corpus" "$out/tray-record-corpus"
mkdir -p "$out/cst-corpus" "$out/cst-seeds"
cp samples/printer/OCC45SP_constraints.pmli "$out/cst-seeds/"
mkdir -p "$out/template-corpus" "$out/document-corpus" "$out/document-seeds" "$out/statinfo-corpus" "$out/statinfo-seeds"
cp samples/documents/*.pdoc "$out/document-seeds/"
cp samples/printer/OCC45.sts "$out/statinfo-seeds/"
# The sample printer's layer pictures and two of the resource bitmaps
# (after their 14-byte file header): 4 and 8 bits per pixel.
mkdir -p "$out/dib-corpus" "$out/dib-seeds"
cp samples/printer/pictures/*.dib "$out/dib-seeds/"
for id in 373 5410; do tail -c +15 "core/res/pages/ui-pictures/b$id.bmp" > "$out/dib-seeds/b$id.dib"; done
# Whole BMP files of 4 and 8 bits per pixel for the drawing layer's reader.
mkdir -p "$out/bmp-corpus" "$out/bmp-seeds" "$out/dib-file-corpus"
cp samples/printer/pictures/*.bmp core/res/pages/ui-pictures/b373.bmp core/res/pages/ui-pictures/b5410.bmp "$out/bmp-seeds/"
# A favorite of the special-pages library with a comment and two settings.
mkdir -p "$out/sp-favorite-corpus" "$out/sp-favorite-seeds"
printf '[Header]\r\nModel Name=M\r\nDRVVersion=1\r\nLang=1033\r\nSel Name=N\r\n[Sel Comment]\r\nString1=a\r\nString2=\r\n[CollateSets]\r\nKeyword=On\r\n[SheetsPerSide]\r\nKeyword=Two\r\n' \
  > "$out/sp-favorite-seeds/favorite.kvj"
# A favorite's file with a text setting, a margin and a block.
mkdir -p "$out/favorites-file-corpus" "$out/favorites-file-seeds"
printf '[Header]\r\nModel Name=M\r\nDRVVersion=1\r\nDDMVersion=2\r\nSel Name=N\r\n[Sel Comment]\r\nSize=4\r\nString1=a\r\nString2=\r\nNum=2\r\n[7]\r\nSize=2\r\nString1=x\r\nNum=1\r\n[4]\r\nData=-5\r\n[Paper Margin]\r\n9=L1,R2,T3,B4\r\n[BinarySize]\r\nSPInfo=19\r\n[Binary]\r\n\7\0\0\0\1\16\2\11\0\1\1\1\0\3\0\0\0\0\0' \
  > "$out/favorites-file-seeds/favorite.fav"

finish

echo "fuzz: running each target for ${seconds}s"
cd "$out"
out=.
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
run() {  # run TARGET MAX_LEN CORPUS...: a bounded run with a root of its own
  local target=$1 len=$2
  shift 2
  rm -rf "root-$target" && mkdir -p "root-$target"
  start "run-$target" env PCLDRV_ROOT="$PWD/root-$target" \
    "./$target" -max_total_time="$seconds" -max_len="$len" -timeout=10 -print_final_stats=1 "$@"
}
run admin_settings_fuzz 16384 settings-corpus settings-seeds
run xlinspect_fuzz 65536 inspect-corpus
run ddd_reader_fuzz 65536 corpus seeds
run resource_fuzz 16384 resource-corpus resource-seeds
run version_block_fuzz 4096 version-corpus
run elf_resources_fuzz 16384 elf-corpus
# The hive target writes its seed with the registry before fuzzing, which
# must start from no hive at all: its root is fresh like every other.
HIVE_FUZZ_SEED_DIR="$PWD/hive-seeds" run hive_fuzz 16384 hive-corpus hive-seeds
run icc_fuzz 65536 icc-corpus icc-seeds
run spgui_bmp_fuzz 65536 bmp-corpus bmp-seeds
run icc_header_fuzz 1024 icc-header-corpus icc-seeds
run escape_fuzz 4096 escape-corpus
run spgui_description_reader_fuzz 16384 pml-corpus pml-seeds
run spgui_table_reader_fuzz 16384 pmlb-corpus pmlb-seeds
run spgui_stored_value_fuzz 4096 stored-value-corpus
run spgui_setting_list_fuzz 1024 sp-corpus sp-seeds
run spgui_sp_blob_fuzz 8283 sp-blob-corpus sp-seeds
run spgui_sp_page_ranges_fuzz 256 sp-page-ranges-corpus
run spgui_tray_size_fuzz 128 tray-size-corpus
run spgui_document_inputs_fuzz 512 document-inputs-corpus
run spgui_constraints_fuzz 16384 cst-corpus cst-seeds
run devprobe_credential_fuzz 4096 credential-corpus
run addreso_port_name_fuzz 512 port-name-corpus
run ui_device_address_fuzz 512 device-address-corpus
run ui_tray_answer_fuzz 512 tray-answer-corpus
run spgui_tray_record_fuzz 640 tray-record-corpus
run statinfo_datafile_fuzz 65536 statinfo-corpus statinfo-seeds
run template_fuzz 16384 template-corpus
run document_fuzz 65536 document-corpus document-seeds
run devmode_file_fuzz 8192 devmode-file-corpus
run ui_dib_fuzz 16384 dib-corpus dib-seeds
run ui_favorites_file_fuzz 16384 favorites-file-corpus favorites-file-seeds
run ui_dib_file_fuzz 65536 dib-file-corpus bmp-seeds dib-seeds
run spgui_favorite_file_fuzz 16384 sp-favorite-corpus sp-favorite-seeds
finish
