// Job preparation at document start: the rule of the pre-built header
// option, the job-type check, the document-monitor registration and the
// pre-built PJL job headers handed to the graphics library.
#include "ui/job_prep.h"

#include <cstring>

#include "core/admin_settings.h"
#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/docmon.h"
#include "core/dm_rules.h"
#include "core/fax_attrs.h"
#include "core/job_header.h"
#include "core/ui_services.h"
#include "core/util.h"
#include "job_prep_internal.h"
#include "ui/docevent.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/window.h"
#include "win/winuser.h"

using uiprep::IsOn;
using uiprep::Number;

namespace {

// Features read here.
constexpr DM_FEATURE_ID kPrebuiltHeaders = 1333;
constexpr DM_FEATURE_ID kJobType = 334;
constexpr DM_FEATURE_ID kPassCode = 5129;
constexpr DM_FEATURE_ID kDocMonJob = 8201;
constexpr DM_FEATURE_ID kDocMonRegister = 1321;
constexpr DM_FEATURE_ID kFaxDataFile = 1799;
constexpr DM_FEATURE_ID kAllDestinationsInOne = 379;
constexpr DM_FEATURE_ID kDestinationCount = 380;
constexpr DM_FEATURE_ID kStampText = 299;
constexpr DM_FEATURE_ID kStampImage = 1857;
constexpr DM_FEATURE_ID kUserPrompt = 5146;

constexpr LONG kJobTypeFax = 5;

// Resource strings of the job-type boxes.
constexpr UINT kIdsCaption = 265;
constexpr UINT kIdsNoPassCode = 9328;
constexpr UINT kIdsPassCodeEnforced = 9391;
constexpr UINT kIdsPassCodeShort = 9390;

// Device flag: the pass code is kept scrambled.
constexpr DWORD kScrambledPassCode = 0x40000000;

BYTE g_faxLines[UI_FAX_LINE_BYTES];

bool Enforced(DDD_MODEL* model, DWORD feature) {
  return model != nullptr && POL_IsSpecial1Enforced(feature, model->special1);
}

bool TextEmpty(const void* devmode, const void* second, DM_FEATURE_ID id) {
  const WCHAR* text = uiprep::Text(devmode, second, id);
  return text == nullptr || text[0] == 0;
}

// How many headers (and registrations) a job has: on devices of accounting
// kind 2 one per fax destination, or one for all of them when feature 379
// asks so; otherwise one. A job has at least one header: a destination
// count of 0 still sends the job once.
DWORD HeaderCount(const DOCEVENT_STATE* state, bool accountingKind2) {
  if (!accountingKind2 || Number(state->devmode, state->settings, kAllDestinationsInOne) != 0) return 1;
  const int64_t n = Number(state->devmode, state->settings, kDestinationCount);
  if (n < 1) return 1;
  return n > 0xFFFF ? 0xFFFF : static_cast<DWORD>(n);
}

// The ".cw" file beside the fax data file: the two fax lines for the
// document monitor's registration, which reads it once and deletes it.
bool WriteFaxLinesFile(const DOCEVENT_STATE* state, const BYTE* faxLines) {
  const WCHAR* data = uiprep::Text(state->devmode, state->settings, kFaxDataFile);
  if (data == nullptr || data[0] == 0 || faxLines == nullptr) return false;
  WCHAR path[MAX_PATH + 8] = {};
  size_t n = 0;
  while (data[n] != 0 && n < MAX_PATH) {
    path[n] = data[n];
    ++n;
  }
  if (data[n] != 0) return false;
  const char16_t suffix[] = u".cw";
  std::memcpy(path + n, suffix, sizeof suffix);
  return uiprep::WriteFreshTempFile(path, faxLines, UI_FAX_LINE_BYTES,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_SYSTEM);
}

}  // namespace

BYTE* UI_FaxLineBuffer(void) { return g_faxLines; }
void UI_ClearFaxLineBuffer(void) { std::memset(g_faxLines, 0, sizeof(g_faxLines)); }

DWORD UI_JobHeaderSetWireSize(const JOB_HEADER_SET* set) {
  return set == nullptr ? 0 : JOB_HeaderSetWireSize(set->count, set->slotSize);
}

int UI_CheckPrebuiltHeaderOption(DDD_MODEL* model, void* devmode, void* second) {
  if (!IsOn(devmode, second, kPrebuiltHeaders)) return 1;
  // Jobs whose header the device builds differently from a pre-built one.
  const bool off = Number(devmode, second, kJobType) != 0 || IsOn(devmode, second, 5203) ||
                   Number(devmode, second, 406) == 1 || Number(devmode, second, 286) == 2 ||
                   Number(devmode, second, 1332) == 1 || Number(devmode, second, 336) != 0 ||
                   Number(devmode, second, 339) != 0;
  if (!off) {
    if (Number(devmode, second, kUserPrompt) == 1 && !Enforced(model, kUserPrompt)) {
      uiprep::SetNumber(devmode, second, kUserPrompt, 0);
    }
    if (IsOn(devmode, second, kDocMonJob) && IsOn(devmode, second, kDocMonRegister)) {
      uiprep::SetNumber(devmode, second, kDocMonRegister, 0);
    }
    if (TextEmpty(devmode, second, kStampText) && !TextEmpty(devmode, second, kStampImage)) {
      uiprep::SetText(devmode, second, kStampImage, u"");
    }
  }
  if (!Enforced(model, kPrebuiltHeaders)) uiprep::SetNumber(devmode, second, kPrebuiltHeaders, off ? 0 : 1);
  return 1;
}

int UI_CheckJobTypeAtPrint(void* devmode, void* second, DDD_MODEL* model) {
  const int64_t jobType = Number(devmode, second, kJobType);
  if ((jobType == 1 || jobType == 2) && TextEmpty(devmode, second, kPassCode)) {
    uiprep::ResourceBox(GetActiveWindow(), kIdsNoPassCode, kIdsCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    return 0;
  }
  if (jobType != 1) return 1;
  const BOOL scrambled =
      model != nullptr && DDD_HasDeviceFlag(model->mainReader, kScrambledPassCode) ? TRUE : FALSE;
  DWORD maximum = 0;
  DWORD minimum = 0;
  if (DM_CheckPasscodeLength(devmode, second, scrambled, &maximum, &minimum)) return 1;
  if (Enforced(model, kJobType)) {
    uiprep::ResourceBox(GetActiveWindow(), kIdsPassCodeEnforced, kIdsCaption, MB_OK | MB_ICONWARNING);
    return 0;
  }
  const int answer =
      uiprep::ResourceBox(GetActiveWindow(), kIdsPassCodeShort, kIdsCaption, MB_OKCANCEL | MB_ICONWARNING);
  if (answer != IDOK) return 0;
  // The user chose to print the job as a normal print.
  return uiprep::SetNumber(devmode, second, kJobType, 0) ? 1 : 0;
}

int UI_DocEventRegisterJob(DOCEVENT_STATE* state, const BYTE* faxLines) {
  if (state == nullptr) return 1;
  if (!IsOn(state->devmode, state->settings, kDocMonJob) || !IsOn(state->devmode, state->settings, kDocMonRegister) ||
      !JOB_IsDocMonAvailable()) {
    return 1;
  }
  const bool fax = Number(state->devmode, state->settings, kJobType) == kJobTypeFax;
  if (fax) WriteFaxLinesFile(state, faxLines);
  if (!IsOn(state->devmode, state->settings, kPrebuiltHeaders)) return 1;
  DDD_MODEL* model = DDD_OpenModel(state->printer);
  if (model == nullptr) return 1;

  const bool accountingKind2 = state->accountingKind2 != 0;
  const DWORD count = HeaderCount(state, accountingKind2);
  BYTE* block = static_cast<BYTE*>(GlobalAlloc(GPTR, 2 + static_cast<SIZE_T>(count) * UI_DOCMON_ID_SIZE));
  if (block == nullptr) {
    DDD_CloseModel(model);
    return -1;
  }
  // One registration for all of a fax job's destinations stands for each
  // of them; one per destination stands for one.
  const bool allInOne = accountingKind2 && Number(state->devmode, state->settings, kAllDestinationsInOne) != 0;
  const int64_t destinations = Number(state->devmode, state->settings, kDestinationCount);
  const WORD number = allInOne ? static_cast<WORD>(destinations < 0 ? 0 : destinations > 0xFFFF ? 0xFFFF : destinations) : 1;
  void* faxList = accountingKind2 ? JOB_GetFaxSendList(state->printer, 0, nullptr, nullptr) : nullptr;
  int result = 1;
  for (DWORD i = 0; i < count; ++i) {
    // The registration reads the fax lines file once and deletes it: each
    // further registration of a fax job gets the file again.
    if (fax && i > 0) WriteFaxLinesFile(state, faxLines);
    DOCMON_CONTEXT context{};
    context.resourceModule = UTIL_GetResourceModule();
    context.printer = state->printer;
    context.model = model;
    context.devmode = state->devmode;
    context.second = state->settings;
    context.userName = state->userName[0] != 0 ? state->userName : nullptr;
    context.documentName = state->documentName;
    context.registrationIndex = i;
    context.registrationNumber = number;
    context.faxSendList = faxList;
    char* id = reinterpret_cast<char*>(block + 2 + static_cast<SIZE_T>(i) * UI_DOCMON_ID_SIZE);
    HANDLE client = JOB_RegisterWithDocMon(&context, id);
    if (client == nullptr || JOB_ExecDocMon(client) != 1) {
      result = -1;
      break;
    }
    // Identifiers are kept as texts: the last byte of a slot stays 0.
    id[UI_DOCMON_ID_SIZE - 1] = 0;
  }
  if (faxList != nullptr) JOB_FreeFaxSendList(faxList);
  DDD_CloseModel(model);
  if (result != 1) {
    GlobalFree(block);
    return -1;
  }
  const WORD stored = static_cast<WORD>(count);
  std::memcpy(block, &stored, sizeof stored);
  if (state->docmonIds != nullptr) GlobalFree(state->docmonIds);
  state->docmonIds = block;
  return 1;
}

int UI_PrebuildJobHeaders(DOCEVENT_STATE* state, HDC dc) {
  if (state == nullptr || !IsOn(state->devmode, state->settings, kPrebuiltHeaders)) return 1;
  DWORD kind2 = 0;
  if (UI_SendEscape(dc, DRVESC_GET_ACCOUNTING_FLAG, 0, nullptr, sizeof kind2, &kind2) <= 0) return 1;
  const bool accountingKind2 = kind2 != 0;
  DDD_MODEL* model = DDD_OpenModel(state->printer);
  if (model == nullptr) return 1;

  const DWORD count = HeaderCount(state, accountingKind2);
  void* faxList = accountingKind2 ? JOB_GetFaxSendList(state->printer, 0, nullptr, nullptr) : nullptr;
  auto finish = [&](int result) {
    if (faxList != nullptr) JOB_FreeFaxSendList(faxList);
    DDD_CloseModel(model);
    return result;
  };

  const LONG bound = JOB_GetPjlHeaderSize(state->printer, state->devmode, state->settings, model,
                                          static_cast<const BYTE*>(state->specialPages), state->specialPagesSize);
  if (bound < 0) return finish(1);
  // A slot holds the header's 32-bit length and then the header: sized so
  // that a header as long as the builder's bound still fits.
  const uint64_t slotSize = static_cast<uint64_t>(bound) + 4;
  const uint64_t bytes = static_cast<uint64_t>(count) * (slotSize + 8) + JOB_HEADER_SET_HEAD;
  if (slotSize > 0x7FFFFFFF || bytes > 0x7FFFFFFF) return finish(-1);
  BYTE* set = static_cast<BYTE*>(GlobalAlloc(GPTR, static_cast<SIZE_T>(bytes)));
  if (set == nullptr) return finish(-1);
  JOB_HEADER_SET* head = reinterpret_cast<JOB_HEADER_SET*>(set);
  head->count = count;
  head->slotSize = static_cast<DWORD>(slotSize);
  head->firstSlot = JOB_HEADER_SET_HEAD;
  head->tableOffset = static_cast<DWORD>(JOB_HEADER_SET_HEAD + slotSize * count);

  const WORD ids = state->docmonIds != nullptr ? *reinterpret_cast<const WORD*>(state->docmonIds) : 0;
  const BOOL docMonAvailable = ids != 0 ? JOB_IsDocMonAvailable() : FALSE;
  const WORD destinations = static_cast<WORD>(Number(state->devmode, state->settings, kDestinationCount));
  BYTE devmode[UI_DEVMODE_SIZE];
  for (DWORD i = 0; i < count; ++i) {
    // Every header is written from the job's settings as they stand: the
    // builder empties one-time texts in the device mode it is given.
    std::memcpy(devmode, state->devmode, sizeof devmode);
    JOB_FAX_RANGE range{};
    JOB_HEADER_REQUEST request{};
    request.devmode = devmode;
    request.second = state->settings;
    request.documentName = state->documentName;
    request.jobControl = 1;
    request.printer = state->printer;
    if (accountingKind2) {
      if (Number(state->devmode, state->settings, kAllDestinationsInOne) != 0) {
        range.first = 0;
        range.last = destinations > 0 ? static_cast<WORD>(destinations - 1) : 0;
      } else {
        range.first = range.last = static_cast<WORD>(i);
      }
      range.list = static_cast<const FAX_SEND_LIST*>(faxList);
      request.faxRange = &range;
    }
    if (i < ids) {
      request.docMonitorFlag = docMonAvailable ? 1 : 0;
      const char* id = reinterpret_cast<const char*>(state->docmonIds + 2 + static_cast<SIZE_T>(i) * UI_DOCMON_ID_SIZE);
      const size_t n = strnlen(id, sizeof(request.docMonitorJobId) - 1);
      std::memcpy(request.docMonitorJobId, id, n);
    }
    BYTE* slot = set + JOB_HEADER_SET_HEAD + slotSize * i;
    const LONG written = JOB_WritePjlHeader(model, &request, static_cast<const BYTE*>(state->specialPages),
                                            state->specialPagesSize, slot + 4, static_cast<DWORD>(slotSize - 4));
    if (written < 0) {
      GlobalFree(set);
      return finish(-1);
    }
    const DWORD length = static_cast<DWORD>(written);
    std::memcpy(slot, &length, sizeof length);
    std::memcpy(set + head->tableOffset + 4 * i, &request.bookletOffset, sizeof(DWORD));
  }
  if (state->headerSet != nullptr) GlobalFree(state->headerSet);
  state->headerSet = head;
  return finish(1);
}
