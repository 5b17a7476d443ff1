#!/usr/bin/env bash
# Checks the names the deliverable libraries export: their callers (the
# graphics engine, outside tools, the other libraries) find their calls by
# plain C name, so each dynamic symbol table must hold exactly the expected
# functions, none missing, none extra, and no C++ (mangled) name.
#
#   tools/check-exports.sh [library ...]
#
# Without arguments it checks build/bin/dmaccess.so, build/bin/pclgfx.so,
# build/bin/pclui.so, build/bin/drvupd.so, build/bin/spgui.so (when built) and,
# when that tree exists, build-m32/bin/dmaccess32.so and
# build-m32/bin/drvupd32.so. A library's list is chosen by its file name
# (dmaccess32.so has the list of dmaccess, drvupd32.so that of drvupd).
set -euo pipefail
cd "$(dirname "$0")/.."

# The exported functions of each library, one per line. Add a name here when
# a call is added.
EXPECTED_dmaccess="
DMA_AccessibleData
DMA_ApplyData
DMA_DeleteData
DMA_EnumDMAID_ByTargetInfo
DMA_ExtractDocProp
DMA_ExtractDocPropEx
DMA_ExtractOneTime
DMA_ExtractOneTimeEx
DMA_GetFaxAddressNum
DMA_GetLogFontData
DMA_GetNameFromInfo
DMA_GetStringData
DMA_GetStringData_StrLength
DMA_GetUserSettingInfo
DMA_GetValue
DMA_QueryStructSize
DMA_ReplaceDocProp
DMA_SetFaxAddressNum
DMA_SetLogFontData
DMA_SetStringData
DMA_SetStringData_StrLength
DMA_SetUserSettingInfo
DMA_SetValue
DllMain
dma_GetValue
dma_SetValue
"
EXPECTED_pclgfx="
DllMain
DrvBitBlt
DrvCompletePDEV
DrvCopyBits
DrvDisableDriver
DrvDisablePDEV
DrvDisableSurface
DrvEnableDriver
DrvEnablePDEV
DrvEnableSurface
DrvEndDoc
DrvEscape
DrvFillPath
DrvGetGlyphMode
DrvQueryAdvanceWidths
DrvQueryDriverInfo
DrvQueryFont
DrvQueryFontData
DrvQueryFontTree
DrvRealizeBrush
DrvResetPDEV
DrvSendPage
DrvStartDoc
DrvStartPage
DrvStretchBlt
DrvStretchBltROP
DrvStrokeAndFillPath
DrvStrokePath
DrvTextOut
"
EXPECTED_statinfo="
CreateDeviceStatusInfoManager
"
# The status program exports no function, only its resource table.
EXPECTED_statmon="
"
EXPECTED_devprobe="
DEVPROBE_CloseDevice
DEVPROBE_GetInputTrayInfo
DEVPROBE_GetNumberOfInputTrayInfo
DEVPROBE_GetValueBoolean
DEVPROBE_GetValueInteger
DEVPROBE_GetValueString
DEVPROBE_GetValueUInteger
DEVPROBE_OpenDevice
DEVPROBE_SelectDevice
DEVPROBE_SetAttribute
"
EXPECTED_drvupd="
DllMain
QzVerup
"
EXPECTED_spgui="
DrawSpecialPagesWatermark
OpenSpecialPagesDialog
TAVIMaker_GetTavi
TAVIMaker_Initialize
TAVIMaker_SetSPSetting
TAVIMaker_finalize
"
EXPECTED_pclui="
DevQueryPrintEx
DllInitialize
DrvConvertDevMode
DrvDeviceCapabilities
DrvDocumentEvent
DrvPrinterEvent
DrvQueryColorProfile
DrvUpgradePrinter
GetUpgradedPrinterData
DrvDocumentPropertySheets
DrvDevicePropertySheets
PrinterProperties
DrvDocumentProperties
DrvAdvancedDocumentProperties
"

# Exported data allowed besides: the library's resource tables.
ALLOWED_DATA_PATTERN='^pcl_module_resources'

# The standard library's own instances (namespace std), allowed in programs.
STD_PATTERN='^_Z[NZ]*K?St'
# Names the linker itself defines in every shared library (older binutils
# export these; they are no functions of ours).
TOOLCHAIN_PATTERN='^(_init|_fini|_edata|_end|__bss_start|_start|__data_start|data_start|_IO_stdin_used)$'

if ! command -v nm >/dev/null 2>&1; then
  echo "check-exports: nm not found (binutils)" >&2
  exit 2
fi

libraries=("$@")
if [ ${#libraries[@]} -eq 0 ]; then
  libraries=(build/bin/dmaccess.so build/bin/pclgfx.so build/bin/pclui.so build/bin/drvupd.so build/bin/statinfo.so)
  [ -f build/bin/spgui.so ] && libraries+=(build/bin/spgui.so)
  [ -f build/bin/devprobe.so ] && libraries+=(build/bin/devprobe.so)
  [ -f build/bin/statmon ] && libraries+=(build/bin/statmon)
  [ -d build-m32 ] && libraries+=(build-m32/bin/dmaccess32.so build-m32/bin/drvupd32.so)
fi

status=0

for lib in "${libraries[@]}"; do
  if [ ! -f "$lib" ]; then
    echo "check-exports: $lib: missing (build it first)" >&2
    status=1
    continue
  fi
  base=$(basename "$lib" .so)
  case "$base" in
    dmaccess|dmaccess32) list=$EXPECTED_dmaccess ;;
    pclgfx) list=$EXPECTED_pclgfx ;;
    pclui) list=$EXPECTED_pclui ;;
    drvupd|drvupd32) list=$EXPECTED_drvupd ;;
    spgui) list=$EXPECTED_spgui ;;
    statinfo) list=$EXPECTED_statinfo ;;
    devprobe) list=$EXPECTED_devprobe ;;
    statmon) list=$EXPECTED_statmon ;;
    *) echo "check-exports: $lib: no list of exports for this library" >&2; status=1; continue ;;
  esac
  expected=$(printf '%s\n' $list | sort -u)
  # "<value> <type> <name>" of every defined dynamic symbol; versioned names
  # ("name@@VER") are taken without their version.
  symbols=$(nm -D --defined-only "$lib" | awk 'NF >= 3 { sub(/@.*/, "", $3); print $2, $3 }')

  functions=$(printf '%s\n' "$symbols" | awk '$1 ~ /^[TtWi]$/ { print $2 }' | sort -u)
  data=$(printf '%s\n' "$symbols" | awk '$1 !~ /^[TtWi]$/ { print $2 }' | sort -u)

  problems=()
  missing=$(comm -23 <(printf '%s\n' "$expected") <(printf '%s\n' "$functions"))
  [ -n "$missing" ] && problems+=("missing exports: $(echo $missing)")

  extra=$(comm -13 <(printf '%s\n' "$expected") <(printf '%s\n' "$functions") | grep -Ev "$TOOLCHAIN_PATTERN" || true)
  if [ "$base" = statmon ]; then
    # A program keeps the standard library's template instances that the
    # platform's libraries also use visible to them; none of its own.
    extra=$(printf '%s\n' "$extra" | grep -Ev "$STD_PATTERN" || true)
    # The C library's streams the program writes to are copied into it.
    data=$(printf '%s\n' "$data" | grep -Ev "$STD_PATTERN" | grep -Ev '^(stdin|stdout|stderr)$' || true)
  fi
  mangled=$(printf '%s\n' "$extra" | grep -E '^_Z' || true)
  unmangled=$(printf '%s\n' "$extra" | grep -Ev '^_Z' | sed '/^$/d' || true)
  [ -n "$mangled" ] && problems+=("C++ (mangled) functions exported: $(echo $mangled)")
  [ -n "$unmangled" ] && problems+=("unexpected functions exported: $(echo $unmangled)")

  baddata=$(printf '%s\n' "$data" | sed '/^$/d' | grep -Ev "$ALLOWED_DATA_PATTERN" | grep -Ev "$TOOLCHAIN_PATTERN" || true)
  [ -n "$baddata" ] && problems+=("unexpected data exported: $(echo $baddata)")

  if [ ${#problems[@]} -eq 0 ]; then
    echo "check-exports: $lib: $(printf '%s\n' "$expected" | sed '/^$/d' | wc -l) exports as expected"
  else
    for p in "${problems[@]}"; do echo "check-exports: $lib: $p" >&2; done
    status=1
  fi
done

exit $status
