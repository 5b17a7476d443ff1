// Printer events and the driver upgrade: the stored state a printer needs
// before its first sheet or job.
#include "ui/printer_events.h"

#include <cstdint>
#include <cstring>

#include "core/dm_rules.h"
#include "core/fax_attrs.h"
#include "core/forms.h"
#include "core/printer_data.h"
#include "core/settings_bundle.h"
#include "core/user_store.h"
#include "core/util.h"
#include "ui/pages/statmon_link.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/registry.h"
#include "win/winspool.h"

namespace {

#define UI_DEVICE_FLAG_JOB_OWNER_TOOL 43

// Opens `printerName` with `access` (a copy of the name: OpenPrinterW takes
// a writable one). FALSE with the open's last error.
BOOL OpenByName(LPCWSTR printerName, DWORD access, HANDLE* printer) {
  *printer = nullptr;
  if (printerName == nullptr || lstrlenW(printerName) > MAX_PATH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WCHAR name[MAX_PATH + 1] = {};
  lstrcpyW(name, printerName);
  PRINTER_DEFAULTSW defaults = {};
  defaults.DesiredAccess = access;
  return OpenPrinterW(name, printer, access != 0 ? &defaults : nullptr);
}

// The per-printer identifier: made and stored when the printer has none.
void EnsurePrinterId(HANDLE printer) {
  BYTE id[STORE_PRNID_BYTES] = {};
  if (STORE_GetPrnId(printer, id)) return;
  // Another process may store one meanwhile: that one is kept.
  if (STORE_MakePrnId(printer, id)) STORE_SetPrnIdIfAbsent(printer, id);
}

// True when the spooler knows a form of this name.
bool SpoolerHasForm(HANDLE printer, LPCWSTR name) {
  WCHAR copy[MAX_PATH + 1] = {};
  lstrcpynW(copy, name, MAX_PATH + 1);
  DWORD needed = 0;
  SetLastError(ERROR_SUCCESS);
  if (GetFormW(printer, copy, 1, nullptr, 0, &needed)) return true;
  return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

}  // namespace

extern "C" {

BOOL UI_AddModelForm(HANDLE printer, const DDD_RECORD* paper, WORD paperCode, LPCWSTR name) {
  if (printer == nullptr || paper == nullptr || name == nullptr || name[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FORM_INFO_1W form = {};
  form.Flags = FORM_PRINTER;
  WCHAR formName[MAX_PATH + 1] = {};
  lstrcpynW(formName, name, MAX_PATH + 1);
  form.pName = formName;
  if (DM_IsCustomPaperCode(paperCode)) {
    form.Size.cx = UI_FORM_CUSTOM_WIDTH;
    form.Size.cy = UI_FORM_CUSTOM_HEIGHT;
  } else {
    DDD_PAIR size = {};
    if (DDD_PaperGetSizeA(paper, &size) != 0) return FALSE;
    form.Size.cx = static_cast<LONG>(size.cx) * 100;
    form.Size.cy = static_cast<LONG>(size.cy) * 100;
  }
  DDD_PAIR first = {};
  DDD_PAIR second = {};
  if (DDD_PaperGetArea2(paper, &first, &second) != 0) return FALSE;
  form.ImageableArea.left = static_cast<LONG>(first.cx) * 100;
  form.ImageableArea.top = static_cast<LONG>(second.cy) * 100;
  form.ImageableArea.right = form.Size.cx - static_cast<LONG>(second.cx) * 100;
  form.ImageableArea.bottom = form.Size.cy - static_cast<LONG>(first.cy) * 100;
  return AddFormW(printer, 1, reinterpret_cast<LPBYTE>(&form));
}

BOOL UI_RegisterModelForms(HANDLE printer, DDD_MODEL* model) {
  if (printer == nullptr || model == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BOOL result = TRUE;
  for (DWORD position = 1;; ++position) {
    DDD_RECORD* paper = nullptr;
    if (DDD_ReadRecordByIndex(0, model->mainReader, model->linkedReader, DDD_REC_PAPER, position, &paper) != 0 ||
        paper == nullptr) {
      break;
    }
    const WORD code = paper->id;
    if (code != 256 && !DM_IsBuiltinForm(printer, code)) {
      WCHAR name[MAX_PATH + 1] = {};
      bool named = false;
      if (DM_IsCustomPaperCode(code)) {
        named = UTIL_MakeCustomName(DM_CustomPaperSlotOfCode(code), name, MAX_PATH + 1) != FALSE;
      } else if (LPCWSTR recordName = DDD_GetRecordName(paper)) {
        lstrcpynW(name, recordName, MAX_PATH + 1);
        named = name[0] != 0;
      }
      if (named && !SpoolerHasForm(printer, name) && !UI_AddModelForm(printer, paper, code, name)) result = FALSE;
    }
    DDD_FreeRecord(&paper, -1);
  }
  return result;
}

BOOL UI_MigratePrinterSettings(HANDLE printer, DDD_MODEL* model, BOOL full) {
  if (printer == nullptr || model == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (full) {
    // 1. The printer-wide settings in the current layout.
    void* second = GlobalAlloc(GPTR, DM_SECOND_BUFFER_BYTES);
    if (second == nullptr) return FALSE;
    const bool stored =
        DM_GetUpgradedPrinterSettings(printer, second, model) && STORE_InitPrinterSettings(printer, second, model, TRUE);
    GlobalFree(second);
    if (!stored) return FALSE;

    // 2. The printer-data settings bundle saved again in the current format.
    void* fax = nullptr;
    DWORD faxSize = 0;
    void* tmbInfo = nullptr;
    DWORD tmbInfoSize = 0;
    void* specialPages = nullptr;
    DWORD specialPagesSize = 0;
    void* extension = GlobalAlloc(GPTR, BUNDLE_EXTENSION_BYTES);
    if (extension == nullptr) return FALSE;
    bool ok = true;
    if (!STORE_LoadSettingsBundle(printer, model, nullptr, BUNDLE_STORE_PRINTER_DATA, &fax, &faxSize, extension,
                                  &tmbInfo, &tmbInfoSize, &specialPages, &specialPagesSize)) {
      ok = DM_GetDefaultDeviceSettings(printer, extension) != FALSE;
    }
    if (ok) {
      DWORD faxBytes = 0;
      if (fax != nullptr && faxSize >= FAX_HEADER_BYTES) {
        WORD count = 0;
        std::memcpy(&count, static_cast<const BYTE*>(fax) + FAX_COUNT_OFFSET, sizeof(count));
        faxBytes = UI_FAX_LIST_BASE_SIZE + UI_FAX_LIST_ENTRY_SIZE * static_cast<DWORD>(count);
        // A count that claims more entries than were read is not followed
        // past the end of what is there.
        if (faxBytes > faxSize) faxBytes = faxSize;
      }
      ok = STORE_SaveSettingsBundle(printer, model, nullptr, BUNDLE_STORE_PRINTER_DATA, faxBytes ? fax : nullptr,
                                    faxBytes, extension, tmbInfo, tmbInfoSize, specialPages, specialPagesSize) != 0;
    }
    if (fax != nullptr) GlobalFree(fax);
    if (tmbInfo != nullptr) GlobalFree(tmbInfo);
    if (specialPages != nullptr) GlobalFree(specialPages);
    GlobalFree(extension);
    if (!ok) return FALSE;

    // 3. Whether the job-owner tool may be used with this printer.
    DWORD supported = DDD_HasDeviceFlag(model->mainReader, DDD_DEVICE_FLAG(UI_DEVICE_FLAG_JOB_OWNER_TOOL)) ? 1 : 0;
    WCHAR value[] = u"SupportJobOwnerTool";
    if (SetPrinterDataW(printer, value, REG_DWORD, reinterpret_cast<LPBYTE>(&supported), sizeof(supported)) !=
        ERROR_SUCCESS) {
      return FALSE;
    }
  }
  // 4. The font substitution table.
  STORE_InitFontSubTable(printer, model);
  return TRUE;
}

BOOL UI_PrinterEvent(LPCWSTR printerName, int event, DWORD /*flags*/, LPARAM /*param*/) {
  HANDLE printer = nullptr;
  DDD_MODEL* model = nullptr;
  switch (event) {
    case PRINTER_EVENT_ADD_CONNECTION:
      if (OpenByName(printerName, PRINTER_ALL_ACCESS, &printer)) STORE_SetUserModePrinterDriver(printer);
      break;
    case PRINTER_EVENT_DELETE_CONNECTION:
    case PRINTER_EVENT_DELETE:
      if (OpenByName(printerName, 0, &printer) && (model = DDD_OpenModel(printer)) != nullptr) {
        STORE_DeleteUserKey(printer, model);
      }
      break;
    case PRINTER_EVENT_INITIALIZE:
      if (OpenByName(printerName, PRINTER_ALL_ACCESS, &printer) && (model = DDD_OpenModel(printer)) != nullptr) {
        // The status program finds the printer's per-user key by this path.
        WCHAR statusKey[260] = {};
        PAGE_WriteStatmonKeyPath(printer, model, statusKey);
        STORE_SetUserModePrinterDriver(printer);
        EnsurePrinterId(printer);
        UI_MigratePrinterSettings(printer, model, TRUE);
        UI_RegisterModelForms(printer, model);
      }
      break;
    default:
      break;
  }
  if (model != nullptr) DDD_CloseModel(model);
  if (printer != nullptr) ClosePrinter(printer);
  return TRUE;
}

BOOL UI_UpgradePrinter(DWORD level, LPBYTE info) {
  const DRIVER_UPGRADE_INFO_1W* upgrade = reinterpret_cast<const DRIVER_UPGRADE_INFO_1W*>(info);
  if (level != 1 || upgrade == nullptr || upgrade->pPrinterName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HANDLE printer = nullptr;
  if (!OpenByName(upgrade->pPrinterName, PRINTER_ALL_ACCESS, &printer)) {
    const DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED ||
        !UI_OpenPrinterAsDesktopUser(upgrade->pPrinterName, &printer, PRINTER_ALL_ACCESS)) {
      // The failure the caller sees is that of the first open.
      SetLastError(error);
      return FALSE;
    }
  }
  BOOL result = FALSE;
  if (DDD_MODEL* model = DDD_OpenModel(printer)) {
    EnsurePrinterId(printer);
    UI_RegisterModelForms(printer, model);
    result = UI_MigratePrinterSettings(printer, model, TRUE);
    DDD_CloseModel(model);
  }
  const DWORD error = GetLastError();
  ClosePrinter(printer);
  SetLastError(error);
  return result;
}

}  // extern "C"
