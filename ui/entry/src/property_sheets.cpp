// The document and device property sheets over the common property-sheet
// UI: the sheet made, its pages handed over, the result written back.
#include "ui/property_sheets.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "core/ddd_model.h"
#include "core/devmode_buffers.h"
#include "core/devmode_convert.h"
#include "core/docmon.h"
#include "core/dm_defaults.h"
#include "core/dm_merge.h"
#include "core/form_table.h"
#include "core/driver_temp.h"
#include "core/fax_temp_files.h"
#include "core/forms.h"
#include "core/printer_data.h"
#include "core/printer_info.h"
#include "core/settings_bundle.h"
#include "core/user_store.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/caps.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/page_lists.h"
#include "ui/framework/tooltips.h"
#include "ui/framework/ui_util.h"
#include "ui/host_window.h"
#include "ui/pages/statmon_link.h"
#include "ui/printer_events.h"
#include "plat/registry_admin.h"
#include "plat/sysroot.h"
#include "win/com.h"
#include "win/error.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/prsht.h"
#include "win/winspool.h"

#ifndef DM_NOPERMISSION
#define DM_NOPERMISSION 0x20
#endif
#ifndef DM_ADVANCED
#define DM_ADVANCED 0x10
#endif

namespace {

constexpr DM_FEATURE_ID kBundleFile = 374;     // the settings-bundle file of an application's sheet
constexpr DM_FEATURE_ID kBundleKind = 439;     // where the bundle was stored last
constexpr DM_FEATURE_ID kDocmonDefault = 8201; // the document monitor is wanted
constexpr DM_FEATURE_ID kConfigStamp = 8204;   // the printer-wide configuration's age


void FreeText(LPWSTR& text) {
  if (text != nullptr) GlobalFree(text);
  text = nullptr;
}

int64_t ReadNumber(const void* devmode, const void* second, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0) return 0;
  return UI_SlotNumber(static_cast<uint16_t>(type), &slot);
}

// The text of a text feature, or NULL (the pointer is into the buffers).
LPCWSTR ReadText(const void* devmode, const void* second, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0 || type != 6) return nullptr;
  return reinterpret_cast<LPCWSTR>(slot);
}

bool WriteNumber(void* devmode, void* second, DM_FEATURE_ID id, uint32_t value) {
  // The value is written in the type the feature is read in.
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0) return false;
  return DM_SetValueTyped(devmode, second, id, type, value) == 0;
}

bool LoadUserPaperSlots(HANDLE printer, void* devmode, void* second) {
  for (int n = 0; n < UI_USER_PAPER_SLOTS; ++n) {
    WCHAR name[64];
    uint32_t width = 2100, height = 2970;
    DWORD needed = 0;
    if (UTIL_MakeCustomName(n, name, 64)) GetFormW(printer, name, 1, nullptr, 0, &needed);
    if (needed >= sizeof(FORM_INFO_1W)) {
      auto* form = static_cast<FORM_INFO_1W*>(GlobalAlloc(GPTR, needed));
      if (form != nullptr && GetFormW(printer, name, 1, reinterpret_cast<LPBYTE>(form), needed, &needed)) {
        width = static_cast<uint32_t>(form->Size.cx / 100);
        height = static_cast<uint32_t>(form->Size.cy / 100);
      }
      if (form != nullptr) GlobalFree(form);
    }
    if (!WriteNumber(devmode, second, static_cast<DM_FEATURE_ID>(UI_USER_PAPER_WIDTH_BASE + n), width) ||
        !WriteNumber(devmode, second, static_cast<DM_FEATURE_ID>(UI_USER_PAPER_HEIGHT_BASE + n), height)) {
      return false;
    }
  }
  return true;
}

// The stored settings bundle into the extension, the second buffer and
// the special-pages block; the fax data the bundle carries is kept in the
// state's extra block for the way back.
void LoadBundle(UI_SHEET_STATE* state, DDD_MODEL* model, SETTINGS_SET* set) {
  BYTE* extension = static_cast<BYTE*>(set->devmode) + DM_AREA0_SIZE;
  void* fax = nullptr;
  DWORD faxSize = 0;
  void* tmb = nullptr;
  DWORD tmbSize = 0;
  void* sp = nullptr;
  DWORD spSize = 0;
  LPCWSTR file = ReadText(set->devmode, set->second, kBundleFile);
  int loaded = 0;
  if (file != nullptr && file[0] != 0) {
    // Only files the driver made in its own folder are read back.
    if (STORE_IsDriverTempFile(file)) {
      loaded = STORE_LoadSettingsBundle(state->printer, model, file, 1, &fax, &faxSize, extension, &tmb, &tmbSize, &sp,
                                        &spSize);
    }
    if (!loaded) DM_SetValueTyped(set->devmode, set->second, kBundleFile, 6, u"");
  }
  if (!loaded) {
    const DWORD kind = ReadNumber(set->devmode, set->second, kBundleKind) == 1 ? 3 : 2;
    loaded = STORE_LoadSettingsBundle(state->printer, model, nullptr, kind, &fax, &faxSize, extension, &tmb, &tmbSize,
                                      &sp, &spSize);
  }
  if (!loaded) {
    DM_GetDefaultDeviceSettings(state->printer, extension);
    return;
  }
  if (tmb != nullptr) {
    std::memcpy(set->second, tmb, tmbSize < DM_SECOND_SIZE ? tmbSize : DM_SECOND_SIZE);
    GlobalFree(tmb);
  }
  if (sp != nullptr) {
    set->blockB = sp;
    set->blockBSize = spSize;
  }
  if (fax != nullptr) {
    state->extra = fax;
    state->extraSize = faxSize;
  }
}

void FreeState(UI_SHEET_STATE* state) {
  if (state == nullptr) return;
  FreeText(state->printerName);
  FreeText(state->userBasePath);
  UI_StateFreePortName(state);
  UI_StateFreeTitleList(state);
  UI_StateFreeExtra(state);
  UI_FreeFixedTooltips(state);
  UI_FreePageTooltips(state);
  UI_DestroyGroupTable(state->groups);
  state->groups = nullptr;
  if (state->pageHandles != nullptr) GlobalFree(state->pageHandles);
  if (state->model != nullptr) {
    POL_FreeFormTable(state->model);
    DDD_CloseModel(state->model);
  }
  GlobalFree(state);
}

UINT PageCallback(HWND, UINT, PROPSHEETPAGEW*) { return 1; }

UI_SHEET* SheetOf(const PROPSHEETUI_INFO* info) {
  return info != nullptr ? reinterpret_cast<UI_SHEET*>(info->UserData) : nullptr;
}

// The pages of the sheet handed to the common UI.
LONG AddPages(PROPSHEETUI_INFO* info, UI_SHEET* sheet, int kind) {
  UI_SHEET_STATE* state = sheet->state;
  const SETTINGS_SET& set = sheet->current;
  const int32_t accountFlag = state->model != nullptr && DDD_AccountingHasOptions(state->model->mainReader) ? 1 : 0;
  const int32_t sheetMode = state->accountingKind;
  int32_t count = 0;
  const PAGE_DESC** descs =
      UI_AllocSheetPageDescs(set.devmode, set.second, kind, state, &count, accountFlag, sheetMode);
  if (descs == nullptr) return -1;
  if (!UI_CollectSheetPageDescs(set.devmode, set.second, kind, state, descs, accountFlag, sheetMode)) {
    GlobalFree(descs);
    return -1;
  }
  state->groups = UI_CreateGroupTable(descs, count);
  int32_t pageCount = 0;
  PROPSHEETPAGEW* pages = state->groups != nullptr ? UI_BuildPropSheetPages(descs, count, state, &pageCount) : nullptr;
  GlobalFree(descs);
  if (pages == nullptr) return -1;
  state->pageHandles = static_cast<HANDLE*>(GlobalAlloc(GPTR, sizeof(HANDLE) * (pageCount + 1)));
  LONG result = state->pageHandles != nullptr ? 1 : -1;
  for (int32_t n = 0; result == 1 && n < pageCount; ++n) {
    PROPSHEETPAGEW& page = pages[n];
    page.dwFlags |= PSP_USECALLBACK;
    page.hInstance = reinterpret_cast<HINSTANCE>(UTIL_GetResourceModule());
    page.lParam = reinterpret_cast<LPARAM>(sheet);
    page.pfnCallback = PageCallback;
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(&page);
    const LONG_PTR added = handle != nullptr ? info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_HPROPSHEETPAGE,
                                                                    reinterpret_cast<LPARAM>(handle), 0)
                                             : 0;
    if (added == 0) {
      if (handle != nullptr) DestroyPropertySheetPage(handle);
      result = -1;
      break;
    }
    state->pageHandles[state->pageHandleCount++] = reinterpret_cast<HANDLE>(added);
  }
  GlobalFree(pages);
  return result;
}

LONG SheetInit(int kind, PROPSHEETUI_INFO* info) {
  HANDLE printer = nullptr;
  const DEVMODEW* input = nullptr;
  DWORD inputBytes = 0;
  DWORD fMode = 0;
  WORD deviceFlags = 0;
  if (kind == UI_SHEET_DOCUMENT) {
    auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(info->lParamInit);
    if (header == nullptr) return -1;
    printer = header->hPrinter;
    input = header->pdmIn;
    fMode = header->fMode;
    if (input != nullptr) inputBytes = static_cast<DWORD>(input->dmSize) + input->dmDriverExtra;
  } else {
    auto* header = reinterpret_cast<DEVICEPROPERTYHEADER*>(info->lParamInit);
    if (header == nullptr) return -1;
    printer = header->hPrinter;
    deviceFlags = header->Flags;
  }
  UI_SHEET* sheet = UI_CreateSheet(printer, kind == UI_SHEET_DOCUMENT ? input : nullptr, inputBytes);
  if (sheet == nullptr) return -1;
  // The sheet's texts, dialogs and icons come from one loaded module for
  // as long as it is open.
  UTIL_EnterResourceModule();
  // From here a failure is cleaned up by the destroy step, which finds the
  // sheet here.
  info->UserData = reinterpret_cast<ULONG_PTR>(sheet);
  UI_SHEET_STATE* state = sheet->state;
  if (state->model == nullptr) state->model = DDD_OpenModel(printer);
  state->compstuiCallback = reinterpret_cast<void*>(info->pfnComPropSheet);
  state->compstuiHandle = info->hComPropSheet;
  state->sheetKind = kind;
  if (kind == UI_SHEET_DOCUMENT) {
    const bool defaults = (fMode & DM_USER_DEFAULT) != 0;
    state->sheetFlags = defaults ? UI_SHEETFLAGS_DEFAULT_DOCUMENT : UI_SHEETFLAGS_APP_DOCUMENT;
    state->mayChange = (fMode & DM_NOPERMISSION) ? 0 : 1;
    // The papers the pages offer, in the form database mode from one table.
    if (POL_BuildFormTable(printer, state->model, sheet->current.second) != POL_OK) return -1;
  } else {
    state->sheetFlags = UI_SHEETFLAGS_DEVICE;
    state->mayChange = (deviceFlags & DPS_NOPERMISSION) ? 0 : 1;
  }
  UI_StateLoadDeviceFlags(state, state->model);
  UI_StateLoadHelpFile(state);
  UI_StateLoadPortName(state);
  UI_StateLoadDisplayOption(state);
  UI_StateUseDisplayUnit(state);
  UI_StateTestComComponent(state, state->model);
  const HRESULT com = CoInitialize(nullptr);
  state->comInitResult = com >= 0 ? 1 : 0;
  state->accountingKind =
      state->model != nullptr ? static_cast<int32_t>(DDD_GetAccountingKind(state->model->mainReader)) : 0;
  state->statmonCounted = PAGE_StatmonSheetStart(state, sheet->current.devmode, sheet->current.second);
  if (AddPages(info, sheet, kind) != 1) return -1;
  info->Result = 0;
  return 1;
}

LONG SheetDestroy(PROPSHEETUI_INFO* info) {
  UI_SHEET* sheet = SheetOf(info);
  if (sheet == nullptr) return 1;
  const bool com = sheet->state != nullptr && sheet->state->comInitResult;
  if (UI_SHEET_STATE* state = sheet->state) {
    // What the sheet holds at its end: the last accepted settings.
    SETTINGS_SET& set = UI_SettingsValid(&sheet->applied) ? sheet->applied : sheet->current;
    if (state->statmonCounted) PAGE_StatmonSheetEnd(state);
    PAGE_SheetEndSave(state, set.devmode, set.second, set.blockB, set.blockBSize,
                      state->sheetKind == UI_SHEET_DOCUMENT && state->resultFlag);
  }
  UI_FreeSheet(sheet);
  info->UserData = 0;
  if (com) CoUninitialize();
  UTIL_LeaveResourceModule();
  return 1;
}

HANDLE OpenByName(LPCWSTR name, bool full) {
  HANDLE printer = nullptr;
  PRINTER_DEFAULTSW defaults = {};
  defaults.DesiredAccess = full ? PRINTER_ALL_ACCESS : PRINTER_ACCESS_USE;
  if (!OpenPrinterW(const_cast<LPWSTR>(name), &printer, &defaults)) return nullptr;
  return printer;
}

// A new bundle file in the driver's own temporary folder. It carries the
// second settings buffer with the job type's pass codes: only its owner may
// read it, so the name the folder gave is made again as the owner's alone.
bool MakeBundleFile(WCHAR* path, DWORD chars) {
  WCHAR folder[MAX_PATH];
  if (STORE_GetDriverTempFolder(folder, MAX_PATH) == 0) return false;
  CreateDirectoryW(folder, nullptr);
  if (chars < MAX_PATH || GetTempFileNameW(folder, u"QZF", 0, path) == 0) return false;
  int ownerOnly = 0;
  SECURITY_ATTRIBUTES sa{sizeof(SECURITY_ATTRIBUTES), &ownerOnly, FALSE};
  if (!DeleteFileW(path)) return false;
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, &sa, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Set by a sheet's apply whose settings did not reach their store, until
// the sheet's caller has answered: the application hears of the failure
// (the sheet's export answers -1), not that its settings were taken.
thread_local bool t_applyFailed = false;

// The cause of the last failed write in words.
std::u16string CauseOf(DWORD code) {
  switch (code) {
    case ERROR_DISK_FULL: return u"the disk is full";
    case ERROR_ACCESS_DENIED: return u"access is denied";
    case ERROR_CANTWRITE: return u"the registry file cannot be written (is its disk full?)";
    default: {
      std::u16string text = u"error ";
      std::u16string digits;
      for (DWORD v = code; v != 0 || digits.empty(); v /= 10) digits.insert(digits.begin(), char16_t(u'0' + v % 10));
      return text + digits;
    }
  }
}

// Tells the user that OK did not save the settings: where they were to go,
// why not, and that the settings from before are kept.
void ReportNotSaved(LPCWSTR printerName, const std::u16string& where, DWORD code) {
  const std::u16string text = u"The settings could not be saved to " + where + u": " + CauseOf(code) +
                              u".\nThe settings from before are kept; free some space and try again.";
  MessageBoxW(GetActiveWindow(), text.c_str(), printerName, MB_OK | MB_ICONERROR);
  t_applyFailed = true;
}

bool StoreUserSettings(HANDLE printer, DDD_MODEL* model, const void* second, DWORD kind) {
  auto* record = static_cast<BYTE*>(GlobalAlloc(GPTR, USI_BYTES));
  if (record == nullptr) return false;
  const bool ok = DM_PackUserSettingInfo(printer, model, second, record) &&
                  STORE_SaveUserSettingInfo(printer, model, record, kind);
  GlobalFree(record);
  return ok;
}

}  // namespace

extern "C" {

LONG UI_RunCommonSheet(HWND window, PFNPROPSHEETUI callback, LPARAM parameter, DWORD* result) {
  HMODULE library = LoadLibraryW(UI_COMMON_UI_LIBRARY);
  if (library == nullptr) return -1;
  auto entry = reinterpret_cast<PFN_CommonPropertySheetUIW>(GetProcAddress(library, UI_COMMON_UI_ENTRY));
  const LONG answer = entry != nullptr ? entry(window, callback, parameter, result) : -1;
  FreeLibrary(library);
  return answer;
}

UI_SHEET* UI_CreateSheet(HANDLE printer, const void* appDevmode, DWORD appBytes) {
  DDD_MODEL* model = DDD_OpenModel(printer);
  if (model == nullptr) return nullptr;
  SETTINGS_SET set = {};
  UI_SHEET_STATE* state = nullptr;
  UI_SHEET* sheet = nullptr;
  bool ok = UI_SettingsInit(&set) != 0;
  PRINTER_INFO_2W* info = nullptr;
  if (ok) {
    DWORD size = DM_GetDevmodeSize(DM_KIND_SHORT);
    BOOL got = FALSE;
    info = DM_GetPrinterInfoWithDevmode(printer, model, set.devmode, &size, &got);
    ok = info != nullptr && got;
  }
  ok = ok && DM_GetUpgradedPrinterSettings(printer, set.second, model);
  // An application's device mode counts only when it is one of this
  // driver's (its size fields check out).
  if (ok && appDevmode != nullptr && appBytes > 0 &&
      DM_ValidateValue(model, DM_FEATURE_ID(4), appDevmode, nullptr, DM_OP_CHECK) != 0) {
    ok = DM_MergeDevmode(model, set.devmode, appDevmode, appBytes, set.second, printer, DM_OP_CHECK) != 0;
  }
  if (ok) {
    UI_RegisterModelForms(printer, model);
    ok = LoadUserPaperSlots(printer, set.devmode, set.second);
  }
  ULONG_PTR docmon = 0;
  DWORD docmonType = 0;
  DDD_MODEL_STATUS status = 0;
  if (ok && DDD_GetFeatureDefault(model, kDocmonDefault, &docmon, &docmonType, &status)) {
    DDD_FreeFeatureDefault(docmon, docmonType);
    if (docmonType != 1) docmon = 0;
  }
  LPWSTR basePath = nullptr;
  if (ok) ok = DDD_GetPathText(model->mainReader, DDD_PATH_USER_KEY, &basePath) == 0 && basePath != nullptr;
  if (ok) {
    state = static_cast<UI_SHEET_STATE*>(GlobalAlloc(GPTR, sizeof(UI_SHEET_STATE)));
    ok = state != nullptr;
  }
  if (ok) {
    state->printer = printer;
    state->docmonFlag = JOB_IsDocMonAvailable() && docmon != 0 ? 1 : 0;
    state->printerName = UI_CopyText(info->pPrinterName);
    state->userBasePath = basePath;
    basePath = nullptr;
    state->activeGroup = -1;
    ok = state->printerName != nullptr;
  }
  if (ok) {
    STORE_CleanupTempFileList(model, nullptr, nullptr);
    LoadBundle(state, model, &set);
    sheet = UI_CreateWindowRecord(nullptr, state, &set, nullptr);
    ok = sheet != nullptr;
  }
  if (info != nullptr) GlobalFree(info);
  if (basePath != nullptr) GlobalFree(basePath);
  UI_SettingsFree(&set);
  if (!ok) {
    if (state != nullptr) {
      state->model = nullptr;
      FreeState(state);
    }
    DDD_CloseModel(model);
    return nullptr;
  }
  // The model is opened again for the sheet's life.
  DDD_CloseModel(model);
  return sheet;
}

void UI_FreeSheet(UI_SHEET* sheet) {
  if (sheet == nullptr) return;
  UI_SHEET_STATE* state = sheet->state;
  UI_DestroyWindowRecord(&sheet);
  FreeState(state);
}

LONG UI_BuildPropertySheet(int kind, PROPSHEETUI_INFO* info, LPARAM lParam) {
  if (info == nullptr) return -1;
  switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT:
      if (SheetInit(kind, info) == 1) return 1;
      SheetDestroy(info);
      return -1;
    case PROPSHEETUI_REASON_GET_INFO_HEADER: {
      auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam);
      UI_SHEET* sheet = SheetOf(info);
      if (header == nullptr) return -1;
      header->Flags = PSUIHDRF_PROPTITLE | PSUIHDRF_EXACTTITLE;
      header->hInst = reinterpret_cast<HINSTANCE>(UTIL_GetResourceModule());
      header->IconID = UI_SHEET_ICON_ID;
      header->pTitle = sheet != nullptr ? sheet->state->printerName : nullptr;
      return 1;
    }
    case PROPSHEETUI_REASON_DESTROY:
      return SheetDestroy(info);
    case PROPSHEETUI_REASON_SET_RESULT:
      return 0;
    default:
      return -1;
  }
}

LONG UI_ApplyDocumentSheet(PROPSHEETUI_INFO* info, const SETRESULT_INFO* result) {
  UI_SHEET* sheet = SheetOf(info);
  auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(info->lParamInit);
  if (result == nullptr) return 1;
  if (sheet == nullptr || header == nullptr || result->Result != CPSUI_OK ||
      (header->fMode & (DM_UPDATE | DM_COPY)) == 0) {
    info->Result = static_cast<ULONG_PTR>(result->Result);
    return 1;
  }
  UI_SHEET_STATE* state = sheet->state;
  SETTINGS_SET& set = sheet->current;
  const DWORD shortSize = DM_GetDevmodeSize(DM_KIND_SHORT);
  if (header->pdmOut != nullptr) std::memcpy(header->pdmOut, set.devmode, shortSize);
  WCHAR file[MAX_PATH] = {};
  DWORD bundleKind;
  DWORD userKind = 2;
  const WORD host = UI_DetectHostWindow(sheet->owner, state->printerName, static_cast<DWORD>(state->sheetFlags));
  // The bundle file the settings named before, given back when a new one
  // cannot be written.
  std::u16string named;
  bool madeFile = false;
  if (LPCWSTR text = ReadText(set.devmode, set.second, kBundleFile)) named = text;
  if (host == UI_HOST_APPLICATION) {
    if (!named.empty() && STORE_IsDriverTempFile(named.c_str())) {
      size_t n = 0;
      for (; named[n] != 0 && n + 1 < MAX_PATH; ++n) file[n] = named[n];
    } else if (MakeBundleFile(file, MAX_PATH)) {
      madeFile = true;
      DM_SetValueTyped(set.devmode, set.second, kBundleFile, 6, file);
    }
    bundleKind = 1;
  } else if (host == UI_HOST_UNKNOWN) {
    bundleKind = 2;
    userKind = 258;
  } else {
    bundleKind = 3;
  }
  WriteNumber(set.devmode, set.second, kBundleKind, bundleKind & 1);
  HANDLE printer = OpenByName(state->printerName, bundleKind == 2);
  if (printer == nullptr) {
    info->Result = static_cast<ULONG_PTR>(-1);
    return -1;
  }
  DDD_MODEL* model = state->model;
  const bool toFile = bundleKind == 1 && file[0] != 0;
  BYTE* extension = static_cast<BYTE*>(set.devmode) + DM_AREA0_SIZE;
  SetLastError(0);
  const bool bundled = STORE_SaveSettingsBundle(printer, model, toFile ? file : nullptr, toFile ? 0 : bundleKind,
                                                state->extra, state->extraSize, extension, set.second, DM_SECOND_SIZE,
                                                set.blockB, set.blockBSize) != 0;
  // Settings not saved leave no bundle of their own behind: the old one
  // stays as it was, a file made for these goes, and no setting names it.
  const auto dropNewBundle = [&] {
    if (!madeFile) return;
    DeleteFileW(file);
    DM_SetValueTyped(set.devmode, set.second, kBundleFile, 6, named.c_str());
  };
  if (!bundled) {
    const DWORD code = GetLastError();
    dropNewBundle();
    ClosePrinter(printer);
    ReportNotSaved(state->printerName, toFile ? std::u16string(file) : std::u16string(u"the printer's settings"),
                   code != 0 ? code : ERROR_WRITE_FAULT);
    info->Result = static_cast<ULONG_PTR>(-1);
    return -1;
  }
  SetLastError(0);
  const bool stored = StoreUserSettings(printer, model, set.second, userKind);
  const DWORD storeCode = GetLastError();
  if (stored && toFile) STORE_RegisterTempFile(model, sheet->owner, file);
  ClosePrinter(printer);
  if (!stored) {
    // Settings only half saved are not saved: the new bundle goes too.
    dropNewBundle();
    // The registry knows which of its files it could not write, and why.
    std::string hive;
    int cause = 0;
    if (plat::reg::LastWriteFailure(&hive, &cause)) {
      ReportNotSaved(state->printerName, u"your settings record in the registry file " + plat::Utf8ToWide(hive),
                     cause == ENOSPC || cause == EDQUOT ? ERROR_DISK_FULL : ERROR_CANTWRITE);
    } else {
      ReportNotSaved(state->printerName, u"your settings record in the registry",
                     storeCode != 0 ? storeCode : ERROR_CANTWRITE);
    }
    info->Result = static_cast<ULONG_PTR>(-1);
    return -1;
  }
  if (header->pdmOut != nullptr) std::memcpy(header->pdmOut, set.devmode, shortSize);
  info->Result = static_cast<ULONG_PTR>(result->Result);
  return 1;
}

BOOL UI_ApplyDeviceSheet(PROPSHEETUI_INFO* info) {
  UI_SHEET* sheet = SheetOf(info);
  if (sheet == nullptr) return TRUE;
  UI_SHEET_STATE* state = sheet->state;
  HANDLE opened = OpenByName(state->printerName, true);
  HANDLE printer = opened != nullptr ? opened : state->printer;
  void* stored = nullptr;
  DWORD storedSize = 0;
  bool newer = false;
  if (STORE_ReadPrinterDataChunks(printer, &stored, &storedSize, u"PrinterData", u"PrinterDataSize")) {
    if (storedSize >= DM_SECOND_SIZE) {
      newer = ReadNumber(nullptr, stored, kConfigStamp) > ReadNumber(nullptr, sheet->current.second, kConfigStamp);
    }
    GlobalFree(stored);
  }
  if (!newer) {
    // A store that fails is told, not passed over: the sheet's caller
    // hears that the settings were not taken.
    SetLastError(0);
    bool saved = StoreUserSettings(printer, state->model, sheet->current.second, 1);
    const char16_t* what = u"your settings record in the registry";
    if (saved && state->mayChange) {
      saved = STORE_WritePrinterDataChunks(printer, sheet->current.second, DM_SECOND_SIZE, u"PrinterData",
                                           u"PrinterDataSize") != 0;
      what = u"the printer's settings in the registry";
    }
    if (saved) {
      UI_PublishDsProperties(printer, sheet->current.second);
    } else {
      std::string hive;
      int cause = 0;
      const bool known = plat::reg::LastWriteFailure(&hive, &cause);
      ReportNotSaved(state->printerName,
                     known ? std::u16string(what) + u" (the file " + plat::Utf8ToWide(hive) + u")" : what,
                     known && (cause == ENOSPC || cause == EDQUOT) ? ERROR_DISK_FULL : ERROR_CANTWRITE);
    }
  }
  if (opened != nullptr) ClosePrinter(opened);
  return TRUE;
}

LONG UI_DocumentSheetCallback(PROPSHEETUI_INFO* info, LPARAM lParam) {
  return UI_DocumentPropertySheets(info, lParam);
}

LONG UI_DeviceSheetCallback(PROPSHEETUI_INFO* info, LPARAM lParam) { return UI_DevicePropertySheets(info, lParam); }

LONG UI_DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) {
  if (info == nullptr) return UI_DocumentPropertiesNoSheet(reinterpret_cast<DOCUMENTPROPERTYHEADER*>(lParam));
  const LONG result = UI_BuildPropertySheet(UI_SHEET_DOCUMENT, info, lParam);
  if (info->Reason == PROPSHEETUI_REASON_SET_RESULT) {
    return UI_ApplyDocumentSheet(info, reinterpret_cast<const SETRESULT_INFO*>(lParam));
  }
  return result;
}

LONG UI_DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) {
  if (info == nullptr || info->lParamInit == 0) return -1;
  const LONG result = UI_BuildPropertySheet(UI_SHEET_DEVICE, info, lParam);
  if (info->Reason == PROPSHEETUI_REASON_SET_RESULT) {
    const auto* set = reinterpret_cast<const SETRESULT_INFO*>(lParam);
    if (set != nullptr && set->Result == CPSUI_OK) UI_ApplyDeviceSheet(info);
    info->Result = set != nullptr ? static_cast<ULONG_PTR>(set->Result) : 0;
    return 1;
  }
  return result;
}

BOOL UI_PrinterProperties(HWND window, HANDLE printer) {
  // Whether this user may change the printer: a write to its data tells.
  const DWORD one = 1;
  const bool mayWrite = SetPrinterDataW(printer, const_cast<LPWSTR>(u"Permission"), REG_DWORD,
                                        reinterpret_cast<LPBYTE>(const_cast<DWORD*>(&one)), sizeof(one)) == 0;
  DEVICEPROPERTYHEADER header = {};
  header.cbSize = sizeof(header);
  header.hPrinter = printer;
  header.Flags = mayWrite ? 0 : DPS_NOPERMISSION;
  DWORD result = 0;
  t_applyFailed = false;
  const LONG ran = UI_RunCommonSheet(window, UI_DeviceSheetCallback, reinterpret_cast<LPARAM>(&header), &result);
  // Settings the sheet could not save are no settings taken; the cause
  // tells the caller it was no cancel.
  if (t_applyFailed) {
    t_applyFailed = false;
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  if (ran < 0) return FALSE;
  return result != 0 ? TRUE : FALSE;
}

LONG UI_DocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName, PDEVMODEW output, PDEVMODEW input,
                           DWORD mode) {
  if (mode == 0 || output == nullptr) return static_cast<LONG>(DM_GetDevmodeSize(DM_KIND_SHORT));
  DOCUMENTPROPERTYHEADER header = {};
  header.cbSize = sizeof(header);
  header.hPrinter = printer;
  header.pszPrinterName = deviceName;
  header.pdmIn = input;
  header.pdmOut = output;
  header.cbOut = DM_GetDevmodeSize(DM_KIND_SHORT);
  header.fMode = mode;
  LONG answer;
  if (mode & DM_PROMPT) {
    DWORD result = 0;
    t_applyFailed = false;
    answer = UI_RunCommonSheet(window, UI_DocumentSheetCallback, reinterpret_cast<LPARAM>(&header), &result);
    if (answer >= 0) answer = static_cast<LONG>(result);
    if (t_applyFailed) answer = -1;
    t_applyFailed = false;
  } else {
    answer = UI_DocumentPropertiesNoSheet(&header);
  }
  if (answer > 0) return IDOK;
  if (answer == 0) return IDCANCEL;
  return answer;
}

LONG UI_AdvancedDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName, PDEVMODEW output,
                                   PDEVMODEW input) {
  if (output == nullptr) return UI_DocumentProperties(window, printer, deviceName, output, input, 0);
  return UI_DocumentProperties(window, printer, deviceName, output, input, DM_COPY | DM_PROMPT | DM_ADVANCED) > 0
             ? TRUE
             : FALSE;
}

}  // extern "C"
