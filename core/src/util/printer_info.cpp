// The printer's information with the driver's device mode, and the
// device-mode check before a job.
#include "core/printer_info.h"

#include <cstring>
#include <initializer_list>

#include "core/admin_settings.h"
#include "core/devmode_convert.h"
#include "core/dm_defaults.h"
#include "core/printer_data.h"
#include "devmode_convert_internal.h"
#include "win/heap.h"

extern "C" {

PRINTER_INFO_2W* DM_GetPrinterInfoWithDevmode(HANDLE printer, DDD_MODEL* model, void* output, DWORD* size,
                                              BOOL* success) {
  if (success) *success = FALSE;
  if (!printer || !model || !output || !size || !success) return nullptr;
  auto* info = static_cast<PRINTER_INFO_2W*>(UTIL_GetPrinterInfo(printer, 2));
  if (!info) return nullptr;

  dm_convert::WorkBuffers defaults;
  const void* source = info->pDevMode;
  bool ok = true;
  if (!source) {
    ok = dm_convert::FillDefaults(model, defaults.dm(), nullptr, info->pPrinterName);
    source = defaults.dm();
  }
  const int converted = ok ? DM_ConvertDevMode(info->pPrinterName, model, source, output, size, CDM_CONVERT) : 0;
  if (converted != DM_CONVERT_CONVERTED && converted != DM_CONVERT_COPIED && converted != DM_CONVERT_DEFAULTS) {
    GlobalFree(info);
    return nullptr;
  }
  // The enforced records are applied to a full copy: the caller's buffer
  // holds only the short form the conversion wrote.
  dm_convert::WorkBuffers work;
  std::memcpy(work.dm(), output, DM_AREA0_SIZE);
  POL_ApplySpecial1(model->special1, work.dm(), nullptr, SPECIAL1_APPLY_ENFORCED);
  std::memcpy(output, work.dm(), DM_AREA0_SIZE);
  info->pDevMode = static_cast<LPDEVMODEW>(output);
  *success = TRUE;
  return info;
}

int DM_CheckQueryPrintFeatures(const void* devmode) {
  if (!devmode) return 0;
  for (DM_FEATURE_ID id : {DM_FEATURE_ID(2), DM_FEATURE_ID(4), DM_FEATURE_ID(5), DM_FEATURE_ID(257)}) {
    if (!DM_ValidateValue(nullptr, id, devmode, nullptr, DM_OP_CHECK)) return 0;
  }
  return 1;
}

}  // extern "C"
