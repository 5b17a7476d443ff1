// The version dialog of page 13: the title, the version text and the
// administrator's comment. Its two fonts live from the first paint to the
// dialog's end; one such dialog is open at a time.
#include "ui/pages/version_dialog.h"

#include <cstring>

#include "core/admin_settings.h"
#include "core/ddd_reader.h"
#include "core/util.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/host_window.h"
#include "ui/framework/kinds.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/winuser.h"

namespace {

// The driver's version and build code, as the job header's comment names
// them.
constexpr int kVersion[4] = {2, 7, 2, 1};
constexpr const WCHAR* kBuildCode = u"02070301";

constexpr DWORD kTitleField = 38;
constexpr DWORD kProductField = 31;
constexpr DWORD kNoticeField = 32;
// Counts the heading, the line break and the comment together, without the terminator.
constexpr int kCommentChars = 392;

// The dialog's one button ends it; the close box too.
const UI_COMMAND_ACTION kOk = {UI_ACTION_OK, nullptr};
const UI_COMMAND_ACTION kCancel = {UI_ACTION_CANCEL, nullptr};
const CTRL_DESC kRows8[] = {
    {1092, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOk, UI_NO_ID, UI_NO_ID, nullptr},
    {IDCANCEL, 0, nullptr, UI_KIND_GENERIC, nullptr, &kCancel, UI_NO_ID, UI_NO_ID, nullptr},
};
const int32_t kNoHelp[] = {0};
// The row count is taken from the array, so a row added to kRows8 is counted without a change
// here.
const CTRL_GROUP kGroup8 = {kRows8, static_cast<int32_t>(sizeof(kRows8) / sizeof(kRows8[0])), 9999, kNoHelp,
                            nullptr, 0};

HFONT g_titleFont = nullptr;
HFONT g_textFont = nullptr;

// The struct starts zeroed, so fields not set here stay 0. The copied face includes its
// terminator, as sizeof covers the whole array.
LOGFONTW DefaultFont() {
  LOGFONTW font = {};
  font.lfHeight = 12;
  font.lfWeight = FW_NORMAL;
  const char16_t face[] = u"Arial";
  std::memcpy(font.lfFaceName, face, sizeof face);
  return font;
}

// Falls back to 96 when there is no device context or it reports nothing usable, so point sizes
// never scale to zero for want of a resolution.
int PixelsPerInch(HWND dialog) {
  HDC dc = GetDC(dialog);
  const int pixels = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc != nullptr) ReleaseDC(dialog, dc);
  return pixels > 0 ? pixels : 96;
}

// The caller owns the font. Defaults go in first and the resource strings may replace them: 18
// points at 120 pixels per inch start as -30, unless the height string says otherwise.
HFONT MakeFont(HWND dialog, int points, LONG weight, UINT faceString, UINT heightString) {
  const int pixels = PixelsPerInch(dialog);
  LOGFONTW font = DefaultFont();
  font.lfHeight = -MulDiv(points, pixels, 72);
  font.lfWeight = weight;
  PAGE_ApplyFontStrings(dialog, &font, faceString, heightString, pixels);
  return CreateFontIndirectW(&font);
}

// A header text of the description as a new text, or null.
LPWSTR HeaderText(DDD_MODEL* model, DWORD field) {
  LPWSTR text = nullptr;
  if (model == nullptr || DDD_ReadHeaderFieldText(model->mainReader, field, 0, &text) != DDD_OK) return nullptr;
  // The caller owns the text and releases it with GlobalFree.
  return text;
}

LPWSTR CopyOf(const WCHAR* text) {
  const int length = lstrlenW(text);
  // GPTR zeroes the block, so the spare last unit is already the terminator and only the
  // characters are copied. Null when memory runs out.
  auto* copy = static_cast<LPWSTR>(GlobalAlloc(GPTR, sizeof(WCHAR) * (length + 1)));
  if (copy != nullptr) std::memcpy(copy, text, sizeof(WCHAR) * length);
  return copy;
}

// A decimal number of a string, or false when it is none.
bool StringNumber(LPCWSTR text, long* value) {
  // The sign is stripped by hand and put back afterwards: "-12" is parsed as 12 and returned as
  // -12. An empty string has no sign and goes to the parser as it is.
  bool negative = text[0] == u'-';
  DWORD number = 0;
  if (!UTIL_ParseNumber(text + (negative ? 1 : 0), &number)) return false;
  *value = negative ? -static_cast<long>(number) : static_cast<long>(number);
  return true;
}

void SetFontAndText(HWND dialog, int control, HFONT font, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, control);
  if (item == nullptr) return;
  // The control keeps the handle, not a copy of the font, so the font must outlive its use there.
  // That is why the fonts sit in globals instead of being freed after painting.
  SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SetWindowTextW(item, text);
}

}  // namespace

extern "C" {

const CTRL_GROUP* PAGE_VersionGroup(void) { return &kGroup8; }

// Expects a font already filled in: a string that is missing or does not parse leaves its field as
// the caller set it.
void PAGE_ApplyFontStrings(HWND, LOGFONTW* font, UINT faceString, UINT heightString, int pixelsPerInch) {
  if (font == nullptr) return;
  HMODULE module = UTIL_GetResourceModule();
  WCHAR text[LF_FACESIZE + 1] = {};
  if (LoadStringW(module, faceString, text, LF_FACESIZE) > 0) {
    // Clearing first wipes the rest of a longer old name and supplies the terminator, as
    // LoadStringW returns at most 31 characters here.
    std::memset(font->lfFaceName, 0, sizeof font->lfFaceName);
    std::memcpy(font->lfFaceName, text, sizeof(WCHAR) * lstrlenW(text));
  }
  WCHAR number[16] = {};
  long value = 0;
  if (LoadStringW(module, heightString, number, 16) > 0 && StringNumber(number, &value)) {
    // The sign matters: at 96 pixels per inch "12" gives -16, a character height, while "-12"
    // gives 16, which Windows reads as a cell height.
    font->lfHeight = -MulDiv(static_cast<int>(value), pixelsPerInch, 72);
  }
  if (LoadStringW(module, 1790, number, 16) > 0 && StringNumber(number, &value) && value != 128) {
    font->lfCharSet = static_cast<BYTE>(value);
  }
}

namespace {

enum class Takes { kNumber, kText, kOther };

Takes ConversionKind(WCHAR type) {
  switch (type) {
    case u'd': case u'i': case u'u': case u'x': case u'X': return Takes::kNumber;
    case u's': return Takes::kText;
    default: return Takes::kOther;
  }
}

}  // namespace

int PAGE_VersionFormatMatches(LPCWSTR format) {
  if (format == nullptr) return 0;
  // Mirrors the arguments of the wsprintfW call in PAGE_FormatVersionNumber, in order: the four
  // version parts, the description's version, the language, the host kind and the build code.
  // Change both together, or a %s could be handed a number and read it as an address.
  static const Takes kArguments[8] = {Takes::kNumber, Takes::kNumber, Takes::kNumber, Takes::kNumber,
                                      Takes::kNumber, Takes::kText,   Takes::kNumber, Takes::kText};
  int used = 0;
  for (const WCHAR* p = format; *p != 0; ++p) {
    if (*p != u'%') continue;
    ++p;
    // "%%" prints a percent sign and takes no argument, so used stays as it is.
    if (*p == u'%') continue;
    // Flags, width and precision as numbers only.
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') ++p;
    while (*p >= u'0' && *p <= u'9') ++p;
    if (*p == u'.') {
      ++p;
      while (*p >= u'0' && *p <= u'9') ++p;
    }
    if (*p == u'l' || *p == u'h') ++p;
    // Refuses a string that ends inside a conversion, and a ninth conversion, for which there is
    // no argument.
    if (*p == 0 || used >= 8) return 0;
    const Takes kind = ConversionKind(*p);
    if (kind == Takes::kOther || kind != kArguments[used]) return 0;
    ++used;
  }
  return 1;
}

// On success the caller frees *text with GlobalFree; on failure it is null. A missing format
// string fails the call, while a missing language string only prints as nothing.
int PAGE_FormatVersionNumber(DDD_MODEL* model, LPWSTR* text, WORD hostKind) {
  if (text == nullptr) return 0;
  *text = nullptr;
  HMODULE module = UTIL_GetResourceModule();
  WCHAR format[129] = {};
  WCHAR language[129] = {};
  // The string is a translator's: it is formatted only when its
  // conversions take the arguments as they are passed.
  if (LoadStringW(module, 490, format, 128) <= 0 || !PAGE_VersionFormatMatches(format)) return 0;
  LoadStringW(module, 5146, language, 128);
  // Without a model or reader the version is 0 and the number is still formatted.
  DWORD version = model != nullptr && model->mainReader != nullptr ? model->mainReader->packedVersion : 0;
  // A description of this driver's own version line gives only its build.
  if ((version >> 24) == 0x02 && ((version >> 16) & 0xFF) == 0x07) version &= 0xFFFF;
  WCHAR number[1025] = {};
  wsprintfW(number, format, kVersion[0], kVersion[1], kVersion[2], kVersion[3], version, language,
            static_cast<int>(hostKind), kBuildCode);
  *text = CopyOf(number);
  return *text != nullptr ? 1 : 0;
}

int PAGE_BuildVersionText(HWND dialog, DDD_MODEL* model, LPWSTR* text) {
  if (text == nullptr) return 0;
  *text = nullptr;
  LPWSTR product = HeaderText(model, kProductField);
  // The product name is the one header text that must exist; a missing notice is printed as an
  // empty string.
  if (product == nullptr) return 0;
  WORD host = UI_HOST_APPLICATION;
  UI_SHEET* record = UI_WndGetData(dialog);
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  if (record != nullptr && state != nullptr) {
    // Detection starts from the owner window in the sheet record. If the record or the state is
    // missing, host keeps UI_HOST_APPLICATION.
    host = UI_DetectHostWindow(record->owner, state->printerName, static_cast<DWORD>(state->sheetFlags));
  }
  LPWSTR number = nullptr;
  if (!PAGE_FormatVersionNumber(model, &number, host)) {
    // product is already owned at this point, so this early return has to release it.
    GlobalFree(product);
    return 0;
  }
  WCHAR notice[128] = {};
  LoadStringW(UTIL_GetResourceModule(), 1815, notice, 127);
  LPWSTR second = HeaderText(model, kNoticeField);
  WCHAR joined[1025] = {};
  // The full stop follows the number only for an unknown host. The result reads "product number",
  // the notice string on the next line, then a blank line and the description's own notice.
  wsprintfW(joined, u"%s %s%s\n%s\n\n%s", product, number, host == UI_HOST_UNKNOWN ? u"." : u"", notice,
            second != nullptr ? second : u"");
  GlobalFree(product);
  GlobalFree(number);
  if (second != nullptr) GlobalFree(second);
  *text = CopyOf(joined);
  return *text != nullptr ? 1 : 0;
}

// Returns 0 only when the dialog lacks the control; hiding it for want of anything to show counts
// as success.
int PAGE_ShowPolicyComment(UI_HANDLER_CTX*, HWND dialog, DDD_MODEL* model) {
  HWND control = GetDlgItem(dialog, PAGE_CTRL_VERSION_COMMENT);
  if (control == nullptr) return 0;
  WCHAR heading[129] = {};
  const bool hasHeading = LoadStringW(UTIL_GetResourceModule(), 491, heading, 128) > 0;
  LPWSTR comment = nullptr;
  if (model != nullptr) {
    LPWSTR modelName = DDD_GetModelName(model, nullptr);
    LPWSTR file = POL_GetSettingsFilePath(model);
    if (modelName != nullptr && file != nullptr) comment = POL_ReadComment(modelName, file);
    if (modelName != nullptr) GlobalFree(modelName);
    if (file != nullptr) GlobalFree(file);
  }
  // An empty comment counts as none, yet its buffer still has to be freed on both paths below.
  const bool hasComment = comment != nullptr && comment[0] != 0;
  if (!hasHeading && !hasComment) {
    if (comment != nullptr) GlobalFree(comment);
    ShowWindow(control, SW_HIDE);
    return 1;
  }
  WCHAR shown[kCommentChars + 1] = {};
  int at = 0;
  // The calls share at, so the limit covers all parts together: a heading of 12 and the line break
  // leave 378 characters for the comment. The zeroed array has one unit more than the limit, which
  // keeps the text terminated.
  auto append = [&](const WCHAR* part) {
    for (int n = 0; part[n] != 0 && at < kCommentChars; ++n) shown[at++] = part[n];
  };
  if (hasHeading) append(heading);
  if (hasHeading && hasComment) append(u"\r\n");
  if (hasComment) append(comment);
  if (comment != nullptr) GlobalFree(comment);
  SetWindowTextW(control, shown);
  return 1;
}

INT_PTR PAGE_VersionInit(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                         UI_DISPATCH_REC* dispatch) {
  // The framework's handler goes first and its answer is returned unchanged; the comment has no
  // say in it.
  const INT_PTR answer = UI_SlotInitDialog(window, message, wParam, lParam, groupIndex, dispatch);
  DDD_MODEL* model = UI_WndGetModel(window);
  if (model != nullptr) PAGE_ShowPolicyComment(dispatch != nullptr ? dispatch->context : nullptr, window, model);
  return answer;
}

INT_PTR PAGE_VersionPaint(HWND window, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*) {
  PAINTSTRUCT paint = {};
  // The returned device context is not needed, as MakeFont gets its own. The call still has to be
  // made, because it validates the update region; without it Windows would keep sending WM_PAINT.
  BeginPaint(window, &paint);
  DDD_MODEL* model = UI_WndGetModel(window);
  if (g_titleFont == nullptr) {
    g_titleFont = MakeFont(window, 18, FW_BOLD, 5182, 5183);
  } else if (LPWSTR title = HeaderText(model, kTitleField)) {
    SetFontAndText(window, PAGE_CTRL_VERSION_TITLE, g_titleFont, title);
    GlobalFree(title);
  }
  if (g_textFont == nullptr) g_textFont = MakeFont(window, 9, FW_NORMAL, 5185, 5186);
  if (g_textFont == nullptr) {
    // Each BeginPaint needs its EndPaint, on this early way out too.
    EndPaint(window, &paint);
    return 1;
  }
  LPWSTR text = nullptr;
  if (PAGE_BuildVersionText(window, model, &text)) {
    SetFontAndText(window, PAGE_CTRL_VERSION_TEXT, g_textFont, text);
    GlobalFree(text);
  }
  EndPaint(window, &paint);
  return 1;
}

INT_PTR PAGE_VersionDestroy(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*) {
  if (g_titleFont != nullptr) DeleteObject(g_titleFont);
  if (g_textFont != nullptr) DeleteObject(g_textFont);
  // Cleared so that the next dialog's paint makes fresh fonts instead of using deleted handles.
  g_titleFont = nullptr;
  g_textFont = nullptr;
  return 1;
}

INT_PTR PAGE_VersionDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UI_SLOT_HANDLER handler = nullptr;
  int32_t slot = -1;
  // A message without a slot returns 0, which leaves it to the dialog manager's default handling.
  if (!UI_FindMsgSlot(message, wParam, lParam, UI_WND_DIALOG, &handler, &slot)) return 0;
  // Each call offers one handler for one slot number: 1 for initialising, 18 for painting, 20 for
  // destroying. They must come before the dispatch, which is given whatever handler holds by then.
  UI_PickSlot(PAGE_VersionInit, slot, &handler, 1);
  UI_PickSlot(PAGE_VersionPaint, slot, &handler, 18);
  UI_PickSlot(PAGE_VersionDestroy, slot, &handler, 20);
  return UI_DispatchToSlot(window, message, wParam, lParam, PAGE_GROUP_VERSION, UI_WND_DIALOG, handler);
}

}  // extern "C"
