// Job annotations: the texts built at the start of the document and handed
// to the graphics library, and their drawing at the end of a sheet. Items
// that share a position print as one line joined by " : ".
#include <cstring>
#include <string>

#include "core/util.h"
#include "core/value_access.h"
#include "ui/stamps.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/sysinfo.h"
#include "win/time.h"
#include "win/winspool.h"
#include "docevent_internal.h"

namespace {

constexpr DM_FEATURE_ID kResolution = 20;
constexpr DM_FEATURE_ID kAnnotationLayout = 295;
constexpr DM_FEATURE_ID kPageLayout = 321;
constexpr DM_FEATURE_ID kFirstPosition = 351;  // 351-356: items 0-5
constexpr DM_FEATURE_ID kFont = 357;
constexpr DM_FEATURE_ID kColour = 373;
constexpr DM_FEATURE_ID kFirstSwitch = 1296;  // 1296-1301: items 0-5

// HasFlag tests this one in both builders: when set, the text of item 1 stays the bare user name,
// otherwise UserAtHost joins user and computer.
constexpr DWORD kFlagPlainUser = 0x2000000;  // the user name stands alone, no host
constexpr DWORD kFlagSheetArea = 0xFFFF0035;  // device flag 53

constexpr UINT kSetNumberFormat = 5145;
constexpr UINT kTimeFormat = 5178;
// Indexed by the locale's date order digit, so the entries must stay in the order 0, 1, 2.
constexpr UINT kDateFormats[3] = {5179, 5180, 5181};  // month first, day first, year first

// These widths serve both as copy limits for the builders and as read limits for Field, so each
// must match the array it stands for in JOB_ANNOTATION_TEXTS; a larger value would write past the
// field.
constexpr size_t kUserChars = 64;  // 63 and the terminator
constexpr size_t kHostChars = 32;
constexpr size_t kDocumentChars = 261;
constexpr size_t kDateChars = 11;
constexpr size_t kTimeChars = 7;
constexpr int kTimeFormatChars = 11;  // a format of at most 10 characters
constexpr size_t kLineChars = 600;    // every item of one position joined
constexpr DWORD kUserNameChars = 257;

// A setting as a number, 0 when it cannot be read.
uint64_t Number(const void* devmode, const void* second, DM_FEATURE_ID id) {
  uint64_t value = 0;
  return UI_ReadNumber(id, devmode, second, &value) ? value : 0;
}

// The slot carries the address of the text and nothing is copied here, so use or copy the result
// before the settings buffers it was read from are released. A failed read, a value of another
// type and a null address all give an empty string, never NULL.
LPCWSTR Text(const void* devmode, const void* second, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT || slot == 0) {
    return u"";
  }
  return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(slot));
}

// Only the value 1 counts as on; an unreadable switch reads as 0 through Number and is therefore
// off.
bool Switch(const void* devmode, const void* second, int item) {
  return Number(devmode, second, static_cast<DM_FEATURE_ID>(kFirstSwitch + item)) == 1;
}

// The setting keeps red in the high byte while a COLORREF keeps it in the low one, so the bytes
// are swapped: 0xFF8000 becomes RGB(255, 128, 0), which is 0x000080FF.
COLORREF ColourOf(uint64_t rrggbb) {
  return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

// Copies at most chars - 1 characters and terminates (chars > 0).
void CopyText(LPWSTR out, size_t chars, LPCWSTR in) {
  // A null input skips the loop and still leaves a terminated empty string.
  size_t i = 0;
  for (; in != nullptr && i + 1 < chars && in[i] != 0; ++i) out[i] = in[i];
  out[i] = 0;
}

// The text as the printer's code page holds it: converted to the ANSI code
// page, cut to `bytes` bytes there (a double-byte character is never split)
// and converted back, into `out` of bytes + 1 characters.
void CutThroughAnsi(LPCWSTR text, int bytes, LPWSTR out) {
  out[0] = 0;
  if (text == nullptr || text[0] == 0) return;
  const UINT codePage = UTIL_ValidCodePage(0);
  LPSTR narrow = UTIL_WideToMultiByteAlloc(codePage, text);
  // When either conversion fails the text is still delivered, cut by characters instead of by ANSI
  // bytes, so the item does not vanish from the page.
  if (narrow == nullptr) {
    CopyText(out, static_cast<size_t>(bytes) + 1, text);
    return;
  }
  if (static_cast<int>(std::strlen(narrow)) > bytes) narrow[bytes] = 0;
  int chars = 0;
  LPWSTR back = UTIL_MultiByteToWideAlloc(codePage, narrow, &chars);
  UTIL_Free(narrow);
  if (back == nullptr) {
    CopyText(out, static_cast<size_t>(bytes) + 1, text);
    return;
  }
  CopyText(out, static_cast<size_t>(bytes) + 1, back);
  UTIL_Free(back);
}

bool LoadText(UINT id, LPWSTR out, int chars) {
  // Emptied first so that a caller never sees stale characters. A missing resource and an empty
  // one both come back as false.
  out[0] = 0;
  return LoadStringW(UTIL_GetResourceInstance(), id, out, chars) > 0;
}

// Pads 0 to 9 with a zero: 7 gives "07", 12 gives "12". The copy is bounded at 16 characters, so
// `out` must have room for that many.
void TwoDigits(int value, LPWSTR out) {
  WCHAR digits[16];
  UTIL_FormatPositional(digits, 16, value < 10 && value >= 0 ? u"0%d" : u"%d", value);
  CopyText(out, 16, digits);
}

// Without a model or its main reader each flag counts as off, so a model that failed to open leads
// to the user and computer form and to rectangle B.
bool HasFlag(DDD_MODEL* model, DWORD flag) {
  return model != nullptr && model->mainReader != nullptr && DDD_HasDeviceFlag(model->mainReader, flag) != FALSE;
}

// "<user>\<computer>", the host text of a machine whose printers know
// users by their machine.
std::u16string UserAtHost(LPCWSTR user, LPCWSTR machine) {
  // A string cannot be built from a null pointer, hence the substitute; the job record may carry
  // no user name.
  std::u16string text = user != nullptr ? user : u"";
  text += u"\\";
  text += machine != nullptr && machine[0] != 0 ? machine : u"UnkownHost";
  return text;
}

// Closes the model on each way out of UI_DrawAnnotations, early returns included. Do not copy a
// holder: both copies would close the same model.
struct ModelHolder {
  DDD_MODEL* model = nullptr;
  ~ModelHolder() {
    if (model != nullptr) DDD_CloseModel(model);
  }
};

// The spooler's record of the job behind the DC (level 1); NULL when it
// cannot be had. The caller frees it with GlobalFree.
JOB_INFO_1W* JobRecord(HANDLE printer, HDC dc) {
  DWORD jobId = 0;
  // A job ID of 0 is treated like a refused escape, since there is then no job to ask the spooler
  // for.
  if (UI_SendEscape(dc, DRVESC_GET_JOB_ID, 0, nullptr, sizeof(jobId), &jobId) <= 0 || jobId == 0) return nullptr;
  DWORD needed = 0;
  // The first call has no buffer and only fetches the size. That size covers the structure and the
  // strings its pointers refer to, which lie in the same block, so the strings are gone once the
  // block is freed.
  GetJobW(printer, jobId, 1, nullptr, 0, &needed);
  if (needed < sizeof(JOB_INFO_1W)) return nullptr;
  auto* job = static_cast<JOB_INFO_1W*>(GlobalAlloc(GPTR, needed));
  if (job == nullptr) return nullptr;
  if (!GetJobW(printer, jobId, 1, reinterpret_cast<LPBYTE>(job), needed, &needed)) {
    GlobalFree(job);
    return nullptr;
  }
  return job;
}

// The texts built here when the graphics library kept none: from the
// spooler's record of the job, with the positions of the job's settings.
void BuildFromJob(HANDLE printer, HDC dc, const BYTE* devmode, DDD_MODEL* model, JOB_ANNOTATION_TEXTS* texts) {
  std::memset(texts, 0, sizeof(*texts));
  // Items that are switched off keep this mark and the drawing loop skips them. It is set before
  // the job is looked up, so a failed lookup returns a record with nothing placed and `present` 0,
  // and the caller then draws nothing.
  for (WORD& position : texts->positions) position = JOB_ANNOTATION_NOT_PRINTED;
  JOB_INFO_1W* job = JobRecord(printer, dc);
  if (job == nullptr) return;
  BYTE* second = static_cast<BYTE*>(GlobalAlloc(GPTR, UI_SETTINGS_SIZE));
  // A refused escape may leave the buffer partly written, so it is cleared again and the settings
  // read from it as zeros.
  if (second != nullptr && UI_SendEscape(dc, DRVESC_GET_SETTINGS, 0, nullptr, UI_SETTINGS_SIZE, second) <= 0) {
    std::memset(second, 0, UI_SETTINGS_SIZE);
  }
  auto position = [&](int item) {
    return static_cast<WORD>(Number(devmode, second, static_cast<DM_FEATURE_ID>(kFirstPosition + item)));
  };
  bool any = false;
  if (Switch(devmode, second, 0)) {
    CopyText(texts->userName, kUserChars, job->pUserName);
    texts->positions[0] = position(0);
    any = true;
  }
  if (Switch(devmode, second, 1)) {
    const bool plainUser = HasFlag(model, kFlagPlainUser);
    const auto word = [&](DM_FEATURE_ID id) { return static_cast<WORD>(Number(devmode, second, id)); };
    // Without the settings buffer the rule is not consulted at all, and the item falls back to the
    // job's own user and machine.
    const DM_FEATURE_ID source =
        second == nullptr ? 0
                          : UI_AnnotationIdentitySource(plainUser, word(5163), word(5164), word(5165), word(5127),
                                                        word(5178));
    LPCWSTR chosen = source != 0 ? Text(devmode, second, source) : u"";
    std::u16string host = chosen;
    // Taken when no replacing feature applies and also when the chosen one holds an empty text.
    if (host.empty()) host = plainUser ? std::u16string(job->pUserName ? job->pUserName : u"")
                                       : UserAtHost(job->pUserName, job->pMachineName);
    CopyText(texts->hostText, kHostChars, host.c_str());
    texts->positions[1] = position(1);
    any = true;
  }
  if (Switch(devmode, second, 2)) {
    CopyText(texts->documentName, kDocumentChars, job->pDocument);
    texts->positions[2] = position(2);
    any = true;
  }
  if (Switch(devmode, second, 3)) {
    DWORD number = 0;
    // If the number cannot be had it stays 0, yet the item is still placed and prints as 0.
    if (UI_SendEscape(dc, DRVESC_GET_SET_NUMBER, 0, nullptr, sizeof(number), &number) > 0) {
      texts->annotationNumber = static_cast<WORD>(number);
    }
    texts->positions[3] = position(3);
    any = true;
  }
  if (Switch(devmode, second, 4) || Switch(devmode, second, 5)) {
    // The spooler keeps the submission time in universal time.
    SYSTEMTIME local = job->Submitted;
    FILETIME utc, localFile;
    // If either conversion fails, `local` keeps the submission time as the spooler gave it, so the
    // item is still printed, in universal time.
    if (SystemTimeToFileTime(&job->Submitted, &utc) && FileTimeToLocalFileTime(&utc, &localFile)) {
      FileTimeToSystemTime(&localFile, &local);
    }
    if (Switch(devmode, second, 4)) {
      UI_FormatAnnotationDate(&local, texts->date, static_cast<int>(kDateChars));
      texts->positions[4] = position(4);
      any = true;
    }
    if (Switch(devmode, second, 5)) {
      UI_FormatAnnotationTime(&local, texts->time, static_cast<int>(kTimeChars));
      texts->positions[5] = position(5);
      any = true;
    }
  }
  texts->present = any ? 1 : 0;
  // Freed only here, after the last switch and position were read; the `position` lambda reads
  // through this pointer too.
  if (second != nullptr) GlobalFree(second);
  GlobalFree(job);
}

// A text field of the record, up to its terminator or the field's end
// (a record read back may fill a field to its last character).
std::u16string Field(const WCHAR* field, size_t chars) {
  size_t n = 0;
  while (n < chars && field[n] != 0) ++n;
  return std::u16string(field, n);
}

// The text of item `item` as it prints; item 3 is the set number.
std::u16string ItemText(const JOB_ANNOTATION_TEXTS& texts, int item, LPCWSTR numberFormat) {
  switch (item) {
    case 0: return Field(texts.userName, kUserChars);
    case 1: return Field(texts.hostText, kHostChars);
    case 2: return Field(texts.documentName, kDocumentChars);
    case 3: {
      WCHAR number[32];
      // Formatted even when the number is 0, so this item always has text, unlike the fields,
      // which may be empty.
      UTIL_FormatPositional(number, 32, numberFormat, static_cast<int>(texts.annotationNumber));
      return number;
    }
    case 4: return Field(texts.date, kDateChars);
    default: return Field(texts.time, kTimeChars);
  }
}

}  // namespace

extern "C" {

// With the device flag, 5163 chooses whether 5165 or 5164 is looked at, and a 1 there wins with
// 5174 before the tests for 7. Without it, 5163 must be exactly 0 or 1. For example 5163 = 2, 5165
// = 0 and 5178 = 7 give 5150 with the flag and 0 without it.
DM_FEATURE_ID UI_AnnotationIdentitySource(BOOL deviceFlag, WORD f5163, WORD f5164, WORD f5165, WORD f5127,
                                          WORD f5178) {
  if (!deviceFlag) {
    if (f5163 == 0 && f5127 == 7) return 5121;
    if (f5163 == 1 && f5178 == 7) return 5150;
    return 0;
  }
  if (f5163 != 0) {
    if (f5165 == 1) return 5174;
    return f5178 == 7 ? 5150 : 0;
  }
  if (f5164 == 1) return 5174;
  return f5127 == 7 ? 5121 : 0;
}

int UI_FormatAnnotationDate(const SYSTEMTIME* time, LPWSTR out, int chars) {
  if (out == nullptr || chars <= 0) return 0;
  out[0] = 0;
  if (time == nullptr) return 0;
  WCHAR order[8] = {};
  // Year first is the fallback when the locale's answer is missing, longer than one digit or
  // outside 0 to 2; the range test also keeps the index inside kDateFormats.
  DWORD dateOrder = 2;
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDATE, order, 8) > 0 && order[1] == 0 && order[0] >= u'0' &&
      order[0] <= u'2') {
    dateOrder = static_cast<DWORD>(order[0] - u'0');
  }
  WCHAR format[kDateChars + 1];
  if (!LoadText(kDateFormats[dateOrder], format, static_cast<int>(kDateChars + 1))) return 0;
  WCHAR year[16], month[16], day[16];
  UTIL_FormatPositional(year, 16, u"%d", static_cast<int>(time->wYear));
  TwoDigits(time->wMonth, month);
  TwoDigits(time->wDay, day);
  // Year, month and day are passed in this order for all three formats, so the format string alone
  // decides the printed order. Month and day are padded to two digits, the year is not.
  UTIL_FormatPositional(out, static_cast<DWORD>(chars), format, year, month, day);
  return 1;
}

int UI_FormatAnnotationTime(const SYSTEMTIME* time, LPWSTR out, int chars) {
  if (out == nullptr || chars <= 0) return 0;
  out[0] = 0;
  if (time == nullptr) return 0;
  // A format longer than 10 characters is cut by the load, not refused.
  WCHAR format[kTimeFormatChars];
  if (!LoadText(kTimeFormat, format, kTimeFormatChars)) return 0;
  WCHAR hour[16], minute[16];
  TwoDigits(time->wHour, hour);
  TwoDigits(time->wMinute, minute);
  UTIL_FormatPositional(out, static_cast<DWORD>(chars), format, hour, minute);
  return 1;
}

// Called for the start of the document, so it takes user, computer and clock from the running
// session, where BuildFromJob takes them from the spooler's job. The record is zeroed before the
// device mode is checked, so a missing device mode yields a record with `present` 0.
int UI_BuildAnnotationTexts(JOB_ANNOTATION_TEXTS* texts, HANDLE /*printer*/, HDC /*dc*/, const BYTE* devmode,
                            const BYTE* settings, LPCWSTR documentName, DDD_MODEL* model) {
  if (texts == nullptr) return 1;
  std::memset(texts, 0, sizeof(*texts));
  if (devmode == nullptr) return 1;
  bool any = false;
  WCHAR user[kUserNameChars];
  // This condition must cover each later use of `user`, which is otherwise uninitialised.
  if (Switch(devmode, settings, 0) || Switch(devmode, settings, 1)) UTIL_GetUserName(user, kUserNameChars);
  if (Switch(devmode, settings, 0)) {
    CutThroughAnsi(user, static_cast<int>(kUserChars - 1), texts->userName);
    any = true;
  }
  if (Switch(devmode, settings, 1)) {
    std::u16string host = user;
    if (!HasFlag(model, kFlagPlainUser)) {
      WCHAR computer[MAX_COMPUTERNAME_LENGTH + 1];
      DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
      host = UserAtHost(user, GetComputerNameW(computer, &size) ? computer : nullptr);
    }
    CutThroughAnsi(host.c_str(), static_cast<int>(kHostChars - 1), texts->hostText);
    any = true;
  }
  if (Switch(devmode, settings, 2)) {
    CopyText(texts->documentName, kDocumentChars, documentName);
    any = true;
  }
  if (Switch(devmode, settings, 4) || Switch(devmode, settings, 5)) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (Switch(devmode, settings, 4)) UI_FormatAnnotationDate(&now, texts->date, static_cast<int>(kDateChars));
    if (Switch(devmode, settings, 5)) UI_FormatAnnotationTime(&now, texts->time, static_cast<int>(kTimeChars));
    any = true;
  }
  // The set number is not filled in here, but its switch alone must still mark the record as
  // present, or a job printing only that item would draw nothing.
  texts->present = any || Switch(devmode, settings, 3) ? 1 : 0;
  return 1;
}

// Gets the texts, from the graphics library or else from BuildFromJob, and returns before opening
// the section when none are present. Once the section is open, leave the loop with `break` and not
// `return`: the closing escape after it must run in failure cases too.
int UI_DrawAnnotations(HANDLE printer, HDC dc, const BYTE* devmode, const PAGE_EVENT_INFO* info,
                       DWORD endOfDocument) {
  if (dc == nullptr || devmode == nullptr || info == nullptr) return -1;
  ModelHolder model;
  model.model = DDD_OpenModel(printer);

  JOB_ANNOTATION_TEXTS texts;
  std::memset(&texts, 0, sizeof(texts));
  if (UI_SendEscape(dc, DRVESC_GET_ANNOTATIONS, 0, nullptr, sizeof(texts), &texts) <= 0) {
    BuildFromJob(printer, dc, devmode, model.model, &texts);
  }
  if (texts.present == 0) return 1;
  if (UI_SendEscapeValue(dc, DRVESC_ANNOTATION_SECTION, 1) <= 0) return -1;

  const int resolution = static_cast<SHORT>(Number(devmode, nullptr, kResolution));
  const COLORREF colour = ColourOf(Number(devmode, nullptr, kColour));
  LOGFONTW font{};
  bool haveFont = false;
  {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    // The length test keeps the copy from reading past a shorter stored font. Without a font the
    // first line due to be drawn fails with -1; a record with no placed item still succeeds.
    if (DM_GetValue(kFont, devmode, nullptr, &type, &length, &slot) == DMR_OK && slot != 0 &&
        length >= sizeof(LOGFONTW)) {
      std::memcpy(&font, reinterpret_cast<const void*>(static_cast<uintptr_t>(slot)), sizeof(font));
      haveFont = true;
    }
  }
  WCHAR numberFormat[64];
  if (!LoadText(kSetNumberFormat, numberFormat, 64)) CopyText(numberFormat, 64, u"%d");
  const uint64_t pageLayout = Number(devmode, nullptr, kPageLayout);
  const uint64_t annotationLayout = Number(devmode, nullptr, kAnnotationLayout);
  // Rectangle A needs all three conditions; any other combination draws in rectangle B.
  const BOOL useRectA = HasFlag(model.model, kFlagSheetArea) && pageLayout == 2 && annotationLayout == 1;

  // Worked on as a copy, because the loop marks the positions it has joined as done.
  WORD positions[JOB_ANNOTATION_ITEMS];
  std::memcpy(positions, texts.positions, sizeof(positions));
  int result = 1;
  for (int i = 0; i < JOB_ANNOTATION_ITEMS; ++i) {
    if (positions[i] == JOB_ANNOTATION_NOT_PRINTED) continue;
    std::u16string line = ItemText(texts, i, numberFormat);
    // Gathers the later items at the same position. With positions 5, none, 5, 7, 5, none, the
    // first pass joins items 0, 2 and 4 and marks 2 and 4 as not printed; item 3 then prints
    // alone. Unprinted items never match, since the outer loop has already skipped that value.
    for (int j = i + 1; j < JOB_ANNOTATION_ITEMS; ++j) {
      if (positions[j] != positions[i]) continue;
      const std::u16string more = ItemText(texts, j, numberFormat);
      // An empty host text is left out together with its separator; the other items are joined
      // even when empty.
      if (j != 1 || !more.empty()) line += u" : " + more;
      positions[j] = JOB_ANNOTATION_NOT_PRINTED;
    }
    // A guard only: six full fields and five separators come to at most 64 + 32 + 261 + 31 + 11 +
    // 7 + 15 = 421 characters.
    if (line.size() >= kLineChars) line.resize(kLineChars - 1);
    PAGE_EVENT_INFO page = *info;
    // In this layout the rectangles are asked for again before each line, replacing the copy of
    // the caller's; otherwise the caller's rectangles are used as they came.
    if (pageLayout == 2 && annotationLayout != 1 &&
        UI_SendEscapeValue(dc, DRVESC_PAGE_EVENT_INFO, endOfDocument, sizeof(page), &page) <= 0) {
      break;
    }
    if (!haveFont ||
        UI_DrawTextStamp(dc, &page, resolution, positions[i], &font, line.c_str(), colour, STAMP_FRAME_NONE,
                         useRectA) != 1) {
      result = -1;
      break;
    }
  }
  UI_SendEscapeValue(dc, DRVESC_ANNOTATION_SECTION, 0);
  return result;
}

}  // extern "C"
