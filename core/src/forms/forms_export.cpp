// GetUpgradedPrinterData: the printer-wide settings for other components,
// size first. The user-interface library exports this name; it sits in an
// object of its own so that a library which does not reference it (the
// graphics library) neither pulls it in nor exports it.
#include "core/util.h"
#include "forms_internal.h"

namespace {

const char16_t kTraceName[] = u"GetUpgradedPrinterData";
const char16_t kTraceResult[] = u"GetUpgradedPrinterData RetValue = %d";

}  // namespace

extern "C" {

PCL_EXPORT BOOL GetUpgradedPrinterData(HANDLE hPrinter, LPBYTE pBuffer, LPDWORD pcbSize) {
  const DM_SETTINGS_SERVICES& s = *DM_GetSettingsServices();
  if (s.traceIn) s.traceIn(kTraceName);
  UTIL_EnterResourceModule();

  BOOL result = FALSE;
  if (pcbSize) {
    if (pBuffer && *pcbSize >= DM_SECOND_BUFFER_BYTES) {
      forms::ScopedModel m(hPrinter);
      if (m.model) result = DM_GetUpgradedPrinterSettings(hPrinter, pBuffer, m.model) ? TRUE : FALSE;
    } else if (!pBuffer && *pcbSize == 0) {
      *pcbSize = DM_SECOND_BUFFER_BYTES;
      result = TRUE;
    }
  }

  UTIL_LeaveResourceModule();
  if (s.traceOut) s.traceOut(kTraceResult, static_cast<int>(result));
  return result;
}

}  // extern "C"
