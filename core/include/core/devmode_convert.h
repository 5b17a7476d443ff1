// Device modes and second settings buffers of other driver versions.
//
// Applications, the spooler, favorites and printer data hand the driver
// buffers written by older versions of the driver, by another model of the
// family or by a foreign driver. A buffer is recognised by its identity
// (the public size fields, the version words 257/258 or 8204/8203/8202, the
// model name or family code) and then copied, converted step by step, or
// replaced by the model's defaults.
//
// Conversion never leaves a half-converted buffer: when a step fails, the
// output holds the model's defaults and the result says so; only a failure
// to produce defaults is reported as a failure. A source is read only
// within the size its own header declares (dmSize + dmDriverExtra, or
// feature 8202 for a second buffer).
#pragma once

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "win/types.h"

// Current identity words.
#define DM_LAYOUT_VERSION_CURRENT 0x5220  // feature 257
#define DM_LAYOUT_VERSION2_CURRENT 8642   // feature 258
// Device modes of versions below this go through the old layout tables.
#define DM_LAYOUT_VERSION_OLD_TABLES 0x5003
// A source with a smaller dmDriverExtra has no identity.
#define DM_IDENTITY_MIN_DRIVER_EXTRA 69
// Characters of the model name compared (case ignored).
#define DM_IDENTITY_NAME_CHARS 32

// Modes of DM_ConvertDevMode (those of the spooler's DrvConvertDevMode).
#define CDM_CONVERT 1
#define CDM_CONVERT351 2
#define CDM_DRIVER_DEFAULT 4

// Results of DM_ConvertDevMode.
#define DM_CONVERT_CONVERTED 1
#define DM_CONVERT_COPIED 2
#define DM_CONVERT_DEFAULTS 3
#define DM_CONVERT_TOO_SMALL (-1)
#define DM_CONVERT_FAILED (-2)

// Results of DM_ConvertInputDevmode, DM_ConvertPrivatePart and
// DM_ConvertTmbInfo.
#define DM_INPUT_CONVERTED 0
#define DM_INPUT_SAME 1
#define DM_INPUT_DEFAULTS 2
#define DM_INPUT_FAILED (-1)

// The identity of a device mode.
struct DM_IDENTITY {
  WORD dmSize;
  WORD dmSpecVersion;
  WORD dmDriverExtra;
  WORD version;   // feature 257
  WORD version2;  // feature 258
  WCHAR modelName[DM_IDENTITY_NAME_CHARS + 1];  // always terminated
};

// The identity of a second settings buffer.
struct DM_TMB_IDENTITY {
  WORD size;     // feature 8202
  WORD layout;   // feature 8203
  WORD version;  // feature 8204
  WORD family;   // feature 5137
};

extern "C" {

// The worker of DrvConvertDevMode. `size` is the output's size in bytes
// (in/out). Mode CDM_CONVERT converts `input` into the output's first 1,604
// bytes; CDM_DRIVER_DEFAULT writes the printer's defaults there. Either
// sets *size to 1,604; a size below that answers DM_CONVERT_TOO_SMALL with
// ERROR_INSUFFICIENT_BUFFER. DM_CONVERT_FAILED without a size (with
// ERROR_INVALID_PARAMETER), without a model or buffer, or for another mode.
int DM_ConvertDevMode(LPCWSTR printerName, DDD_MODEL* model, const void* input, void* output, DWORD* size,
                      DWORD mode);
// Brings `source` into the short form (1,604 bytes) at `output`.
// DM_INPUT_CONVERTED, DM_INPUT_SAME (copied), DM_INPUT_DEFAULTS (foreign or
// failed: the model's defaults under `deviceName`), DM_INPUT_FAILED when
// even defaults cannot be had.
int DM_ConvertInputDevmode(const void* source, void* output, LPCWSTR deviceName, DDD_MODEL* model);
// Reads the source's identity and the current one (from the model's
// defaults). 1 when all fields could be read.
int DM_ReadIdentity(DDD_MODEL* model, const void* source, DM_IDENTITY* sourceIdentity,
                    DM_IDENTITY* currentIdentity);
// Copies the public part (the smaller dmSize) and the private part (the
// smaller dmDriverExtra, each from its own dmSize), keeping the target's
// dmDriverVersion, dmSize, dmDriverExtra, 257 and 258. The bytes copied, or
// -1 for a missing buffer.
LONG DM_CopyAcrossLayouts(const void* source, void* target);
// Converts a source of a version from 0x5003 below the current one into the
// short form at `output`. DM_INPUT_CONVERTED, DM_INPUT_DEFAULTS or
// DM_INPUT_FAILED.
int DM_ConvertPrivatePart(LPCWSTR deviceName, DDD_MODEL* model, const DM_IDENTITY* sourceIdentity,
                          const void* source, const DM_IDENTITY* currentIdentity, void* output);
// Converts a source of a version below 0x5003 into `work` (a full device
// mode) in the 0x5003 layout described by `identity5003`. 1, or 0 on
// failure (work then holds defaults or less).
int DM_ConvertOldLayout(const DM_IDENTITY* sourceIdentity, const void* source, const DM_IDENTITY* identity5003,
                        void* work, DDD_MODEL* model, LPCWSTR deviceName);
// Reads a second buffer's identity and the model's current one. 1 when all
// could be read.
int DM_ReadTmbIdentity(DDD_MODEL* model, const void* source, DM_TMB_IDENTITY* sourceIdentity,
                       DM_TMB_IDENTITY* currentIdentity);
// Brings a stored second buffer into the current layout at `output`
// (5,452 bytes). DM_INPUT_CONVERTED, DM_INPUT_SAME, DM_INPUT_DEFAULTS or
// DM_INPUT_FAILED.
int DM_ConvertTmbInfo(const void* source, void* output, DDD_MODEL* model);
// A device mode stored with a favorite (`storedBytes` long) brought into
// the full device mode `output` (5,872 bytes) for the printer: the result
// of DM_ConvertInputDevmode, or DM_INPUT_FAILED when the printer's name or
// model cannot be had.
int DM_UpgradeFavoriteDevmode(HANDLE printer, const void* stored, DWORD storedBytes, void* output);
// Fills the 984-byte user settings record from the second buffer: version
// 4, flags 7, the three section sizes, every field and the model name. 1,
// or 0 when a field cannot be read (or an argument is missing).
int DM_PackUserSettingInfo(HANDLE printer, DDD_MODEL* model, const void* second, void* record);
// Writes the fields of the sections named in `sections` (USI_SECTION_*)
// back into the second buffer. 1, or 0 at the first failing write.
int DM_ApplyUserSettingInfo(void* second, const void* record, DWORD sections);

}  // extern "C"
