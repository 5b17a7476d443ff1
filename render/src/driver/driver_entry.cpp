// Driver-level workers: enabling and disabling the driver, the driver
// information query.
#include <cstring>

#include "render/device_fonts.h"
#include "render/driver.h"
#include "driver_internal.h"
#include "win/error.h"
#include "win/sync.h"

namespace {
// Handles what the driver needs once for all devices: it gives the engine the function table,
// answers the user-mode query and keeps the description lock. Enabling makes that lock and the
// glyph set cache, and disabling removes both. The flag records whether the lock exists, so
// repeated enabling does not initialize it twice.
CRITICAL_SECTION g_descriptionLock;
bool g_descriptionLockMade = false;
}  // namespace

void GFX_EnterDescriptionLock(void) {
  // Before enabling and after disabling this does nothing and excludes nobody.
  if (g_descriptionLockMade) EnterCriticalSection(&g_descriptionLock);
}

void GFX_LeaveDescriptionLock(void) {
  if (g_descriptionLockMade) LeaveCriticalSection(&g_descriptionLock);
}

BOOL GFX_EnableDriver(ULONG engineVersion, ULONG cj, DRVENABLEDATA* data, DRVFN* table, ULONG count) {
  if (engineVersion < GFX_MIN_ENGINE_VERSION || cj < sizeof(DRVENABLEDATA)) {
    SetLastError(ERROR_BAD_DRIVER_LEVEL);
    return FALSE;
  }
  if (data == nullptr || table == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  data->iDriverVersion = GFX_DRIVER_VERSION;
  data->c = count;
  // The table is passed on by pointer, so it must outlive this call.
  data->pdrvfn = table;
  if (!g_descriptionLockMade) {
    InitializeCriticalSection(&g_descriptionLock);
    g_descriptionLockMade = true;
  }
  return FONT_InitGlyphSetCache();
}

void GFX_DisableDriver(void) {
  if (g_descriptionLockMade) {
    // No thread may still hold or await the lock here.
    DeleteCriticalSection(&g_descriptionLock);
    g_descriptionLockMade = false;
  }
  FONT_FreeGlyphSetCache();
}

BOOL GFX_QueryDriverInfo(DWORD mode, PVOID buffer, DWORD bufferBytes, PDWORD needed) {
  if (mode != DRVQUERY_USERMODE || needed == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *needed = sizeof(DWORD);
  // The size is already stored, so a call without a buffer fails but learns it.
  if (buffer == nullptr || bufferBytes < sizeof(DWORD)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  const DWORD userMode = 1;
  std::memcpy(buffer, &userMode, sizeof(userMode));
  return TRUE;
}
