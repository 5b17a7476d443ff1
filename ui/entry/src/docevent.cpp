// The document events: the context device mode, the event dispatch and the
// workers of the document start, the pages and the document-start check.
#include <cstring>

#include "core/account_prompt.h"
#include "core/admin_settings.h"
#include "core/devmode_buffers.h"
#include "core/dm_merge.h"
#include "core/dm_rules.h"
#include "core/fax_temp_files.h"
#include "core/form_table.h"
#include "core/forms.h"
#include "core/margins_stamps.h"
#include "core/printer_data.h"
#include "core/printer_info.h"
#include "core/settings_bundle.h"
#include "core/trace.h"
#include "core/user_store.h"
#include "core/util.h"
#include "core/value_access.h"
#include "core/dm_defaults.h"
#include "docevent_internal.h"
#include "ui/docevent.h"
#include "ui/job_prep.h"
#include "ui/pages/account_prompt.h"
#include "ui/stamps.h"
#include "plat/registry_admin.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/sysinfo.h"
#include "win/winspool.h"
#include "win/window.h"
#include "win/winuser.h"

namespace {

// The spooler's change count of the printer; false when it gives none.
bool PrinterChangeId(HANDLE printer, DWORD* id) {
  DWORD type = 0, needed = 0;
  *id = 0;
  WCHAR name[] = u"ChangeId";
  return GetPrinterDataW(printer, name, &type, reinterpret_cast<LPBYTE>(id), sizeof(*id), &needed) ==
             ERROR_SUCCESS &&
         type == REG_DWORD && needed == sizeof(*id);
}

constexpr DM_FEATURE_ID kDeviceName = 1;
constexpr DM_FEATURE_ID kPaperSize = 8;
constexpr DM_FEATURE_ID kColourMode = 266;
constexpr DM_FEATURE_ID kColourModeEnforced = 270;
constexpr DM_FEATURE_ID kColourModeChanged = 331;
constexpr DM_FEATURE_ID kShareWarning = 336;
constexpr DM_FEATURE_ID kBundleFile = 374;
constexpr DM_FEATURE_ID kPaperMargins = 387;
constexpr DM_FEATURE_ID kBundleInUserKey = 439;
constexpr DM_FEATURE_ID kPerUserMargins = 463;
constexpr DM_FEATURE_ID kKeepColourMode = 1359;

constexpr UINT kShareWarningText = 3;
constexpr WORD kTailSize = UI_CONTEXT_TAIL_SIZE;

bool IsPipeName(LPCWSTR name) {
  static const char16_t kPipe[] = u"\\\\.\\pipe\\";
  for (size_t i = 0; kPipe[i] != 0; ++i) {
    char16_t c = name[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kPipe[i]) return false;
  }
  return true;
}

void CopyText(WCHAR* to, size_t capacity, LPCWSTR from, size_t maxChars) {
  size_t n = 0;
  if (from != nullptr) {
    for (; n < maxChars && n + 1 < capacity && from[n] != 0; ++n) to[n] = from[n];
  }
  to[n] = 0;
}

// UI_GetPaperMargins with the printer's model open.
int PaperMarginsOfModel(HANDLE printer, DDD_MODEL* model, DWORD paperCode, BOOL perUser, WORD margins[4]) {
  if (margins == nullptr) return -1;
  for (int i = 0; i < 4; ++i) margins[i] = UI_DEFAULT_MARGIN;
  if (model == nullptr) return -1;
  PAPER_MARGIN stored{};
  bool found = false;
  if (perUser) {
    LPWSTR base = nullptr;
    if (DDD_GetPathText(model->mainReader, DDD_PATH_USER_KEY, &base) == 0 && base != nullptr) {
      found = STORE_ReadUserPaperMargin(printer, model, base, paperCode, &stored) == MARGIN_OK;
      GlobalFree(base);
    }
  }
  if (!found) {
    PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(printer);
    if (array != nullptr) {
      found = STORE_FindPaperMargin(array, static_cast<WORD>(paperCode), &stored) == MARGIN_OK;
      STORE_FreePaperMarginArray(array);
    }
    if (!found) found = STORE_GetDefaultMargin(&stored) == MARGIN_OK;
  }
  if (!found) return -1;
  margins[0] = static_cast<WORD>(stored.value[2]);
  margins[1] = static_cast<WORD>(stored.value[3]);
  margins[2] = static_cast<WORD>(stored.value[0]);
  margins[3] = static_cast<WORD>(stored.value[1]);
  return 0;
}

// The margins of the page's paper for 0x5010 and the context tail: the
// paper code of feature 8 and its margins; FALSE when the paper has no
// code or no margins can be had. `model` is the printer's, open.
bool PaperMarginsOf(HANDLE printer, DDD_MODEL* model, const void* devmode, const void* second, WORD* code,
                    WORD margins[4]) {
  uint64_t paper = 0;
  if (!UI_ReadNumber(kPaperSize, devmode, second, &paper)) return false;
  WORD paperCode = 0;
  if (DM_IsCustomPaperCode(static_cast<DWORD>(paper))) {
    // A custom size slot is its own paper: its margins are kept by its code.
    paperCode = static_cast<WORD>(paper);
  } else if (DM_FormToPaperCodeOfModel(printer, model, devmode, second, static_cast<DWORD>(paper), &paperCode) != 1) {
    return false;
  }
  uint64_t perUser = 0;
  UI_ReadNumber(kPerUserMargins, devmode, second, &perUser);
  if (PaperMarginsOfModel(printer, model, paperCode, perUser != 0, margins) != 0) return false;
  *code = paperCode;
  return true;
}

// The colour-mode rule of a merged application device mode: an
// application that asks for plain colour or grey (1, 2..11 or 23) does
// not override a special mode (2..11) that the printer keeps.
void RestoreKeptColourMode(void* devmode, void* second, uint64_t kept) {
  uint64_t now = 0;
  if (!UI_ReadNumber(kColourMode, devmode, second, &now) || now == kept) return;
  if (kept < 2 || kept > 11) return;
  if (!(now == 1 || (now >= 2 && now <= 11) || now == 23)) return;
  UI_WriteNumber(kColourMode, devmode, second, kept);
  UI_WriteNumber(kColourModeChanged, devmode, second, 0);
}

struct ModelHolder {
  DDD_MODEL* model = nullptr;
  ~ModelHolder() {
    if (model != nullptr) DDD_CloseModel(model);
  }
};

// The model of a record, opened once and kept until DELETEDC.
DDD_MODEL* RecordModel(DOCEVENT_STATE* state) {
  if (state->model == nullptr) state->model = DDD_OpenModel(state->printer);
  return state->model;
}

}  // namespace

bool UI_ReadNumber(DM_FEATURE_ID id, const void* devmode, const void* second, uint64_t* value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0) return false;
  switch (length) {
    case 1: *value = slot & 0xFF; break;
    case 2: *value = slot & 0xFFFF; break;
    case 4: *value = slot & 0xFFFFFFFFu; break;
    case 8: *value = slot; break;
    default: return false;
  }
  return true;
}

bool UI_WriteNumber(DM_FEATURE_ID id, void* devmode, void* second, uint64_t value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0) return false;
  if (length != 1 && length != 2 && length != 4 && length != 8) return false;
  slot = value;
  return DM_SetValue(id, devmode, second, type, length, &slot) == 0;
}

LPCWSTR UI_ReadText(DM_FEATURE_ID id, const void* devmode, const void* second) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0 || type != 6 || slot == 0) return nullptr;
  return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(slot));
}

extern "C" {

BOOL UI_IsContextDevmode(const DEVMODEW* devmode) {
  if (devmode == nullptr) return FALSE;
  const DWORD total = static_cast<DWORD>(devmode->dmSize) + devmode->dmDriverExtra;
  if (total != UI_CONTEXT_DEVMODE_SIZE) return FALSE;
  WORD size = 0;
  std::memcpy(&size, reinterpret_cast<const BYTE*>(devmode) + UI_CONTEXT_TAIL_OFFSET, sizeof(size));
  return size == kTailSize ? TRUE : FALSE;
}

void UI_DocEventFreeDevmode(DEVMODEW* devmode) {
  if (devmode != nullptr) GlobalFree(devmode);
}

int UI_GetPaperMargins(HANDLE printer, DWORD paperCode, BOOL perUser, WORD margins[4]) {
  if (margins == nullptr) return -1;
  for (int i = 0; i < 4; ++i) margins[i] = UI_DEFAULT_MARGIN;
  ModelHolder model;
  model.model = DDD_OpenModel(printer);
  return PaperMarginsOfModel(printer, model.model, paperCode, perUser, margins);
}

int UI_DocEventCopyDevmode(HANDLE printer, const DEVMODEW* input, DEVMODEW** output) {
  if (output == nullptr) return -1;
  *output = nullptr;
  if (UI_IsContextDevmode(input)) return 1;

  ModelHolder model;
  model.model = DDD_OpenModel(printer);
  if (model.model == nullptr) return -1;
  BYTE* second = static_cast<BYTE*>(GlobalAlloc(GPTR, UI_SETTINGS_SIZE));
  BYTE* block = static_cast<BYTE*>(GlobalAlloc(GPTR, UI_CONTEXT_DEVMODE_SIZE));
  auto fail = [&]() {
    if (second != nullptr) GlobalFree(second);
    if (block != nullptr) GlobalFree(block);
    return -1;
  };
  if (second == nullptr || block == nullptr) return fail();
  if (DM_GetUpgradedPrinterSettings(printer, second, model.model) != 1) return fail();

  // The printer's current device mode: its public and private part over
  // the model's defaults for the extension.
  BYTE current[DM_FULL_SIZE] = {};
  DWORD currentSize = sizeof(current);
  BOOL got = FALSE;
  PRINTER_INFO_2W* info = DM_GetPrinterInfoWithDevmode(printer, model.model, current, &currentSize, &got);
  if (info == nullptr || !got) {
    if (info != nullptr) GlobalFree(info);
    return fail();
  }
  const int filled = DM_FillDefaults(model.model, block, second, info->pPrinterName);
  GlobalFree(info);
  if (filled != 1) return fail();
  std::memcpy(block, current, currentSize < DM_FULL_SIZE ? currentSize : DM_FULL_SIZE);

  bool keep = false;
  uint64_t kept = 0;
  if (input != nullptr) {
    uint64_t keepFlag = 0;
    if (UI_ReadNumber(kKeepColourMode, block, second, &keepFlag) && keepFlag == 1) {
      keep = UI_ReadNumber(kColourMode, block, second, &kept);
    }
    const DWORD inputBytes = static_cast<DWORD>(input->dmSize) + input->dmDriverExtra;
    if (DM_MergeDevmode(model.model, block, input, inputBytes, second, printer, 2) == 0) return fail();
  }

  if (DM_LimitResolutionForPaper(block)) {
    UI_CheckPrebuiltHeaderOption(model.model, block, second);
    if (keep) RestoreKeptColourMode(block, second, kept);
    UTIL_TraceDevmode(UTIL_TRACE_KIND_DOCUMENT_EVENT, u"<INPUT  DEVMODE>", input, nullptr);
    UTIL_TraceDevmode(UTIL_TRACE_KIND_DOCUMENT_EVENT, u"<OUTPUT DEVMODE>", block, second);
  }

  PDEV_SETUP_TRAILER tail{};
  tail.size = kTailSize;
  uint64_t marginsOn = 0;
  WORD code = 0;
  WORD margins[4] = {};
  if (UI_ReadNumber(kPaperMargins, block, second, &marginsOn) && marginsOn != 0 &&
      PaperMarginsOf(printer, model.model, block, second, &code, margins)) {
    uint64_t paper = 0;
    UI_ReadNumber(kPaperSize, block, second, &paper);
    tail.paperCode = static_cast<SHORT>(paper);
    tail.marginPaperCode = code;
    std::memcpy(tail.margins, margins, sizeof(tail.margins));
  }
  tail.formListFirst = POL_GetFormDbMode(model.model, second);
  tail.refuse4211 = POL_IsSpecial1Enforced(kColourModeEnforced, model.model->special1) ? 1 : 0;
  std::memcpy(block + UI_CONTEXT_TAIL_OFFSET, &tail, sizeof(tail));

  DEVMODEW head;
  std::memcpy(&head, block, sizeof(head));
  head.dmSize = DM_PUBLIC_SIZE;
  head.dmDriverExtra = UI_CONTEXT_DRIVER_EXTRA;
  std::memcpy(block, &head, sizeof(head));

  GlobalFree(second);
  *output = reinterpret_cast<DEVMODEW*>(block);
  return 1;
}

int UI_DocEventStartDoc(HANDLE printer, HDC dc, const DOCINFOW* docInfo) {
  if (dc == nullptr) return -1;
  DOCEVENT_STATE* state = UI_DocEventFindState(printer);
  if (state == nullptr) return -1;
  DDD_MODEL* model = RecordModel(state);
  if (model == nullptr) return -1;

  UI_DocEventFreeJobData(state);
  UI_DocEventResetJobData(state);
  state->docStarted = 1;
  if (UI_SendEscapeValue(dc, DRVESC_DOC_STARTED, state->docStarted) <= 0) return -1;
  if (UI_SendEscape(dc, DRVESC_GET_DEVMODE, 0, nullptr, UI_DEVMODE_SIZE, state->devmode) <= 0) return -1;

  std::memset(state->documentName, 0, sizeof(state->documentName));
  if (docInfo != nullptr) {
    CopyText(state->documentName, UI_DOCEVENT_NAME_CHARS, docInfo->lpszDocName, 260);
    DWORD chars = 261;
    if (!GetComputerNameW(state->names.computer, &chars)) return -1;
    CopyText(state->names.document, 277, docInfo->lpszDocName, 260);
    UTIL_GetUserName(state->names.user, 257);
    auto* level1 = static_cast<PRINTER_INFO_1W*>(UTIL_GetPrinterInfo(printer, 1));
    if (level1 == nullptr) return -1;
    CopyText(state->names.printer, 261, level1->pName, 260);
    GlobalFree(level1);
  }

  if (UTIL_IsIEProtectedMode()) STORE_DeleteUserSettingInfo(printer, model);

  DWORD changeId = 0;
  const bool counted = PrinterChangeId(printer, &changeId);
  const unsigned long long userTree = plat::reg::HiveGeneration(HKEY_CURRENT_USER);
  if (DM_GetUpgradedPrinterSettings(printer, state->settings, model) != 1) return -1;
  std::memcpy(state->pageSettings, state->settings, sizeof(state->pageSettings));
  state->pageSettingsChangeId = changeId;
  state->pageSettingsUserTree = userTree;
  state->pageSettingsValid = counted && userTree != 0 ? 1 : 0;
  UTIL_GetUserName(state->userName, UI_DOCEVENT_USER_CHARS);
  if (UI_SendEscape(dc, DRVESC_GET_APP_ESCAPE_STATE, 0, nullptr, sizeof(state->appEscapes), &state->appEscapes) <= 0) {
    return -1;
  }

  STORE_CleanupTempFileList(model, nullptr, nullptr);

  BYTE* extension = state->devmode + (DM_FULL_SIZE - BUNDLE_EXTENSION_BYTES);
  bool loaded = false;
  LPCWSTR file = UI_ReadText(kBundleFile, state->devmode, state->settings);
  if (file != nullptr && file[0] != 0 && !IsPipeName(file)) {
    loaded = STORE_LoadSettingsBundle(printer, model, file, 0, nullptr, nullptr, extension, nullptr, nullptr,
                                      &state->specialPages, &state->specialPagesSize) != 0;
  }
  if (!loaded) {
    uint64_t inUserKey = 0;
    UI_ReadNumber(kBundleInUserKey, state->devmode, state->settings, &inUserKey);
    const DWORD kind = inUserKey == 1 ? BUNDLE_STORE_USER_KEY : BUNDLE_STORE_PRINTER_DATA;
    loaded = STORE_LoadSettingsBundle(printer, model, nullptr, kind, nullptr, nullptr, extension, nullptr, nullptr,
                                      &state->specialPages, &state->specialPagesSize) != 0;
  }
  if (!loaded) DM_GetDefaultDeviceSettings(printer, extension);

  DWORD kind2 = 0;
  if (UI_SendEscape(dc, DRVESC_GET_ACCOUNTING_FLAG, 0, nullptr, sizeof(kind2), &kind2) <= 0) return -1;
  state->accountingKind2 = kind2;

  int result = UI_FaxStartDoc(dc, state, docInfo, UI_FaxLineBuffer(), model) == 1 ? 1 : -1;
  if (result == 1 && UI_CheckJobTypeAtPrint(state->devmode, state->settings, model) == 0) result = -1;
  // The account dialog of this library answers the core's prompt.
  ACCT_InstallPrompt();
  if (result == 1 && ACCT_PromptAtPrint(printer, state->devmode, state->settings, model, 1) == 0) result = -1;

  UI_CheckPrebuiltHeaderOption(model, state->devmode, state->settings);
  const int sent = UI_SendEscape(dc, DRVESC_SET_DEVMODE, UI_DEVMODE_SIZE, state->devmode, 0, nullptr);
  const int built = UI_BuildAnnotationTexts(&state->annotations, printer, dc, state->devmode, state->settings,
                                            state->documentName, model);
  if (sent <= 0 || built != 1) return -1;
  return result;
}

int UI_DocEventStartPage(HANDLE printer, HDC dc) {
  if (dc == nullptr) return -1;
  BYTE devmode[UI_DEVMODE_SIZE];
  if (UI_SendEscape(dc, DRVESC_GET_DEVMODE, 0, nullptr, sizeof(devmode), devmode) <= 0) return -1;
  // The job's record keeps the model from the document's start on: a page
  // does not open it again. Without a record it is opened for the page.
  DOCEVENT_STATE* state = UI_DocEventFindState(printer);
  // What the page's paper is worked out of lives in the two hives and the
  // device mode: their numbers are taken before it is worked out, so that a
  // change made meanwhile makes the next page work it out again.
  const unsigned long long machineTree = plat::reg::HiveGeneration(HKEY_LOCAL_MACHINE);
  const unsigned long long userTree = plat::reg::HiveGeneration(HKEY_CURRENT_USER);
  if (state != nullptr && state->pagePaperValid && machineTree == state->pagePaperMachineTree &&
      userTree == state->pagePaperUserTree && std::memcmp(devmode, state->pagePaperDevmode, sizeof(devmode)) == 0) {
    PAGE_PAPER_INFO paper = state->pagePaper;
    return UI_SendEscape(dc, DRVESC_PAGE_PAPER, sizeof(paper), &paper, 0, nullptr) > 0 ? 1 : -1;
  }
  ModelHolder opened;
  DDD_MODEL* model = state != nullptr ? RecordModel(state) : (opened.model = DDD_OpenModel(printer));
  if (model == nullptr) return -1;
  BYTE* second = static_cast<BYTE*>(GlobalAlloc(GPTR, UI_SETTINGS_SIZE));
  if (second == nullptr) return -1;
  DWORD changeId = 0;
  const bool counted = PrinterChangeId(printer, &changeId);
  if (state != nullptr && state->pageSettingsValid && counted && changeId == state->pageSettingsChangeId &&
      userTree == state->pageSettingsUserTree) {
    std::memcpy(second, state->pageSettings, UI_SETTINGS_SIZE);
  } else if (DM_GetUpgradedPrinterSettings(printer, second, model) != 1) {
    GlobalFree(second);
    return -1;
  } else if (state != nullptr) {
    std::memcpy(state->pageSettings, second, UI_SETTINGS_SIZE);
    state->pageSettingsChangeId = changeId;
    state->pageSettingsUserTree = userTree;
    state->pageSettingsValid = counted && userTree != 0 ? 1 : 0;
  }
  PAGE_PAPER_INFO paper{};
  WORD code = 0;
  WORD margins[4];
  if (PaperMarginsOf(printer, model, devmode, second, &code, margins)) {
    paper.paperCode = code;
    std::memcpy(paper.margins, margins, sizeof(paper.margins));
  } else {
    paper.paperCode = UI_PAPER_NO_CODE;
    for (WORD& m : paper.margins) m = UI_DEFAULT_MARGIN;
  }
  GlobalFree(second);
  // The paper is kept while neither hive changed, which also keeps the
  // printer's change count (a hive that cannot be numbered keeps nothing).
  if (state != nullptr && counted && machineTree != 0 && userTree != 0) {
    std::memcpy(state->pagePaperDevmode, devmode, sizeof(devmode));
    state->pagePaper = paper;
    state->pagePaperMachineTree = machineTree;
    state->pagePaperUserTree = userTree;
    state->pagePaperValid = 1;
  }
  return UI_SendEscape(dc, DRVESC_PAGE_PAPER, sizeof(paper), &paper, 0, nullptr) > 0 ? 1 : -1;
}

int UI_DocEventEndPage(HANDLE printer, HDC dc, DWORD endOfDocument) {
  if (dc == nullptr) return -1;
  PAGE_EVENT_INFO info{};
  if (UI_SendEscapeValue(dc, DRVESC_PAGE_EVENT_INFO, endOfDocument, sizeof(info), &info) <= 0) return 1;
  // The watermark goes on every page of the document, below the stamps.
  if (!endOfDocument) {
    DOCEVENT_STATE* state = UI_DocEventFindState(printer);
    ModelHolder opened;
    // The settings do not change within a document: once they choose no
    // watermark, its other pages do not ask the special-pages library.
    if (state == nullptr || !state->noWatermark) {
      DDD_MODEL* model = state != nullptr ? RecordModel(state) : (opened.model = DDD_OpenModel(printer));
      if (model != nullptr && UI_DrawSpecialPagesWatermark(printer, dc, model, &info) == 2 && state != nullptr) {
        state->noWatermark = 1;
      }
    }
  }
  if (info.sheetStamp == 0 && info.pageStamp == 0 && info.annotations == 0) return 1;
  BYTE devmode[UI_DEVMODE_SIZE];
  if (UI_SendEscape(dc, DRVESC_GET_DEVMODE, 0, nullptr, sizeof(devmode), devmode) <= 0) return 1;

  int result = 1;
  bool extraOpen = false;
  // The stamps of a finished sheet and the annotations at the end of the
  // document go on a page of their own, opened here.
  auto openExtra = [&]() {
    if (extraOpen || !endOfDocument) return true;
    const bool started = StartPage(dc) > 0;
    if (started && UI_SendEscapeValue(dc, DRVESC_EXTRA_PAGE, 1) > 0) {
      extraOpen = true;
      return true;
    }
    if (started) EndPage(dc);
    UI_SendEscapeValue(dc, DRVESC_EXTRA_PAGE, 0);
    return false;
  };
  if (info.pageStamp != 0) result = UI_DrawStamps(dc, devmode, &info);
  if (info.sheetStamp != 0) {
    if (!openExtra()) return result;
    result = UI_DrawStamps(dc, devmode, &info);
  }
  if (info.annotations != 0) {
    if (!openExtra()) return result;
    result = UI_DrawAnnotations(printer, dc, devmode, &info, endOfDocument);
  }
  if (extraOpen) {
    EndPage(dc);
    UI_SendEscapeValue(dc, DRVESC_EXTRA_PAGE, 0);
  }
  return result;
}

int UI_DocEventStartDocPost(HANDLE printer, HDC dc) {
  DOCEVENT_STATE* state = UI_DocEventFindState(printer);
  if (state == nullptr || state->docStarted == 0) return -1;
  DWORD unprepared = 0;
  if (UI_SendEscape(dc, DRVESC_GET_UNPREPARED, 0, nullptr, sizeof(unprepared), &unprepared) <= 0) return -1;
  state->unprepared = unprepared;
  uint64_t warn = 0;
  if (unprepared == 0 || !UI_ReadNumber(kShareWarning, state->devmode, state->settings, &warn) || warn != 1) return 1;
  auto* level5 = static_cast<PRINTER_INFO_5W*>(UTIL_GetPrinterInfo(printer, 5));
  if (level5 == nullptr) return 1;
  const DWORD both = PRINTER_ATTRIBUTE_SHARED | PRINTER_ATTRIBUTE_NETWORK;
  const bool shared = (level5->Attributes & both) == both;
  GlobalFree(level5);
  if (!shared) return 1;
  WCHAR text[1024] = {};
  LoadStringW(UTIL_GetResourceModule(), kShareWarningText, text, 1024);
  WCHAR caption[64] = {};
  CopyText(caption, 64, UI_ReadText(kDeviceName, state->devmode, state->settings), 63);
  const int answer = MessageBoxW(GetActiveWindow(), text, caption, MB_OKCANCEL | MB_ICONWARNING);
  state->shareConfirmed = 1;
  return answer == IDCANCEL ? -1 : 1;
}

int UI_DocEventDispatch(HANDLE printer, HDC dc, int event, ULONG inputSize, PVOID input, ULONG outputSize,
                        PVOID output) {
  if (printer == nullptr) return -1;
  // Inputs and outputs that carry a pointer are read only when the block
  // can hold one.
  auto pointerIn = [&]() -> void* {
    if (input == nullptr || inputSize < sizeof(void*)) return nullptr;
    void* p = nullptr;
    std::memcpy(&p, input, sizeof(p));
    return p;
  };
  DEVMODEW** devmodeOut = output != nullptr && outputSize >= sizeof(DEVMODEW*) ? static_cast<DEVMODEW**>(output)
                                                                                : nullptr;
  switch (event) {
    case DOCUMENTEVENT_CREATEDCPRE: {
      if (input == nullptr || inputSize < sizeof(DOCEVENT_CREATEDCPRE) || devmodeOut == nullptr) return -1;
      const auto* pre = static_cast<const DOCEVENT_CREATEDCPRE*>(input);
      const int copied = UI_DocEventCopyDevmode(printer, pre->pdm, devmodeOut);
      if (copied == -1) return -1;
      return UI_DocEventCreateState(printer) == nullptr ? -1 : copied;
    }
    case DOCUMENTEVENT_CREATEDCPOST:
      UI_DocEventFreeDevmode(static_cast<DEVMODEW*>(pointerIn()));
      return 1;
    case DOCUMENTEVENT_RESETDCPRE:
      if (devmodeOut == nullptr) return -1;
      return UI_DocEventCopyDevmode(printer, static_cast<const DEVMODEW*>(pointerIn()), devmodeOut);
    case DOCUMENTEVENT_RESETDCPOST:
      UI_DocEventFreeDevmode(static_cast<DEVMODEW*>(pointerIn()));
      return UI_DocEventSendSettings(printer, dc);
    case DOCUMENTEVENT_STARTDOC:
      UI_ClearFaxLineBuffer();
      return UI_DocEventStartDoc(printer, dc, static_cast<const DOCINFOW*>(pointerIn()));
    case DOCUMENTEVENT_STARTPAGE:
      return UI_DocEventStartPage(printer, dc);
    case DOCUMENTEVENT_ENDPAGE:
      if (dc == nullptr) return -1;
      return UI_DocEventEndPage(printer, dc, 0);
    case DOCUMENTEVENT_ENDDOC: {
      if (dc == nullptr) return -1;
      const int drawn = UI_DocEventEndPage(printer, dc, 1);
      return UI_DocEventEndDoc(dc, UI_DocEventFindState(printer)) == 0 ? -1 : drawn;
    }
    case DOCUMENTEVENT_DELETEDC:
      UI_DocEventDeleteState(printer);
      return 1;
    case DOCUMENTEVENT_STARTDOCPOST: {
      if (dc == nullptr) return -1;
      if (UI_DocEventStartDocPost(printer, dc) != 1) return -1;
      UI_DocEventRegisterJob(UI_DocEventFindState(printer), UI_FaxLineBuffer());
      return UI_DocEventSendSettings(printer, dc);
    }
    default:
      return 0;
  }
}

}  // extern "C"
