// The version dialog (see ui/pages/version_dialog.h).
#include "ui/pages/version_dialog.h"

#include <string>

#include "core/admin_settings.h"
#include "core/ddd_reader.h"
#include "core/util.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/host_window.h"
#include "ui/framework/kinds.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

// Fills the version dialog from two sources: strings of the resource module and header fields of
// the sheet's printer description. PAGE_VersionDlgProc lets the framework initialise the window,
// then ShowComment fills or hides the comment control. Paint makes the two fonts held in globals,
// sets the title and asks VersionText for the body, which in turn relies on
// PAGE_FormatVersionNumber. The number's layout is itself a resource string, so
// PAGE_VersionFormatMatches vets it before wsprintfW sees it. WM_DESTROY releases the fonts, and a
// later opening makes new ones.
constexpr int32_t kVersionFormat = 490;
constexpr int32_t kCommentHeading = 491;
constexpr int32_t kCharacterSet = 1790;
constexpr int32_t kDriverLine = 1815;
constexpr int32_t kLanguage = 5146;
constexpr int32_t kTitleFace = 5182;
constexpr int32_t kTitleHeight = 5183;
constexpr int32_t kTextFace = 5185;
constexpr int32_t kTextHeight = 5186;
constexpr DWORD kTitleField = 38;
constexpr DWORD kNameField = 31;
constexpr DWORD kNoticeField = 32;
constexpr WCHAR kBuildCode[] = u"02070301";

// The dialog's fonts, made at its first paint; one dialog at a time.
HFONT g_titleFont = nullptr;
HFONT g_textFont = nullptr;

// chars leaves out the terminator, hence the extra unit: 31 gives a 32-unit buffer, the size of
// lfFaceName. LoadStringW cuts longer strings, and a missing one comes back empty, which callers
// take as "not set".
std::u16string Resource(int32_t id, int32_t chars) {
  std::u16string text(static_cast<size_t>(chars) + 1, u'\0');
  const int n = LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(id), &text[0], chars + 1);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

// A null model, a failed read and a null text all end as an empty string, so callers test only for
// empty. The text read is owned here and freed once copied.
std::u16string HeaderText(DDD_MODEL* model, DWORD field) {
  LPWSTR text = nullptr;
  if (model == nullptr || DDD_ReadHeaderFieldText(model->mainReader, field, 0, &text) != DDD_OK || text == nullptr) {
    return std::u16string();
  }
  std::u16string out(text);
  GlobalFree(text);
  return out;
}

// The overrides of the resource module: face, height in points and
// character set (128 keeps the default's).
void ApplyFontStrings(LOGFONTW* font, int32_t faceId, int32_t heightId, int pixelsPerInch) {
  const std::u16string face = Resource(faceId, 31);
  if (!face.empty()) lstrcpynW(font->lfFaceName, face.c_str(), 32);
  DWORD value = 0;
  const std::u16string height = Resource(heightId, 15);
  // Zero, numbers from 1000 up and text that does not parse leave the height MakeFont computed.
  if (!height.empty() && UTIL_ParseNumber(height.c_str(), &value) && value > 0 && value < 1000) {
    font->lfHeight = -MulDiv(static_cast<int>(value), pixelsPerInch, 72);
  }
  const std::u16string set = Resource(kCharacterSet, 15);
  if (!set.empty() && UTIL_ParseNumber(set.c_str(), &value) && value != 128 && value < 256) {
    font->lfCharSet = static_cast<BYTE>(value);
  }
}

HFONT MakeFont(HDC dc, int points, int weight, int32_t faceId, int32_t heightId) {
  LOGFONTW font{};
  font.lfHeight = 12;
  font.lfWeight = 400;
  lstrcpynW(font.lfFaceName, u"Arial", 32);
  const int pixels = GetDeviceCaps(dc, LOGPIXELSY);
  // A negative lfHeight asks for character height rather than cell height. 18 points at 96 pixels
  // per inch give -24, and 9 points give -12.
  font.lfHeight = -MulDiv(points, pixels, 72);
  font.lfWeight = weight;
  // Comes last so that the strings win over the built-in face and size; the weight stays as
  // passed.
  ApplyFontStrings(&font, faceId, heightId, pixels);
  return CreateFontIndirectW(&font);
}

DWORD DescriptionVersion(DDD_MODEL* model) {
  DDD_RECORD* record = nullptr;
  if (model == nullptr || DDD_ReadHeader(model->mainReader, &record) != DDD_OK || record == nullptr) return 0;
  const auto* header = reinterpret_cast<const DDD_HEADER_RECORD*>(record);
  // header points into record, so the value has to be taken before the record is freed. 0 stands
  // for a description that could not be read.
  const DWORD value = DDD_PackVersion(header->major, header->minor, header->build);
  DDD_FreeRecord(&record, 0);
  return value;
}

// On false, out is untouched and Paint leaves the control's text alone. The product name and a
// formatted number are required; an empty driver line or notice only leaves its place in the
// layout blank.
bool VersionText(HWND dialog, std::u16string* out) {
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  if (state == nullptr || state->model == nullptr) return false;
  const std::u16string name = HeaderText(state->model, kNameField);
  if (name.empty()) return false;
  const WORD host = UI_DetectHostWindow(dialog, state->printerName, static_cast<DWORD>(state->sheetFlags));
  WCHAR number[1025] = {};
  if (!PAGE_FormatVersionNumber(DescriptionVersion(state->model), host, number, 1025)) return false;
  *out = name + u" " + number + u"\n" + Resource(kDriverLine, 127) + u"\n\n" + HeaderText(state->model, kNoticeField);
  return true;
}

void ShowComment(HWND dialog) {
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  HWND control = GetDlgItem(dialog, VERSION_CTRL_COMMENT);
  if (state == nullptr || state->model == nullptr || control == nullptr) return;
  const std::u16string heading = Resource(kCommentHeading, 128);
  std::u16string comment;
  LPWSTR model = DDD_GetModelName(state->model, nullptr);
  LPWSTR file = POL_GetSettingsFilePath(state->model);
  // The comment is looked up by model name and settings file together, so both are needed. Either
  // may be null on its own, which is why they are freed separately below.
  if (model != nullptr && file != nullptr) {
    if (LPWSTR text = POL_ReadComment(model, file)) {
      comment = text;
      GlobalFree(text);
    }
  }
  if (model != nullptr) GlobalFree(model);
  if (file != nullptr) GlobalFree(file);
  if (heading.empty() && comment.empty()) {
    ShowWindow(control, SW_HIDE);
    return;
  }
  // The line break goes in only between two non-empty parts; a heading or a comment alone gets no
  // blank line.
  std::u16string shown = heading + (!heading.empty() && !comment.empty() ? u"\r\n" : u"") + comment;
  if (shown.size() > VERSION_COMMENT_CHARS) shown.resize(VERSION_COMMENT_CHARS);
  SetWindowTextW(control, shown.c_str());
}

void Paint(HWND dialog) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(dialog, &paint);
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  if (g_titleFont == nullptr) g_titleFont = MakeFont(dc, 18, 700, kTitleFace, kTitleHeight);
  const std::u16string title = state != nullptr ? HeaderText(state->model, kTitleField) : std::u16string();
  if (g_titleFont != nullptr && !title.empty()) {
    SendDlgItemMessageW(dialog, VERSION_CTRL_TITLE, WM_SETFONT, reinterpret_cast<WPARAM>(g_titleFont), TRUE);
    SetDlgItemTextW(dialog, VERSION_CTRL_TITLE, title.c_str());
  }
  if (g_textFont == nullptr) g_textFont = MakeFont(dc, 9, 400, kTextFace, kTextHeight);
  std::u16string text;
  // VersionText runs only once the font exists, and both the font and the text are set again at
  // each paint.
  if (g_textFont != nullptr && VersionText(dialog, &text)) {
    SendDlgItemMessageW(dialog, VERSION_CTRL_TEXT, WM_SETFONT, reinterpret_cast<WPARAM>(g_textFont), TRUE);
    SetDlgItemTextW(dialog, VERSION_CTRL_TEXT, text.c_str());
  }
  EndPaint(dialog, &paint);
}

// What a conversion takes.
enum class Takes { kNumber, kText, kOther };

// Anything not listed, such as %c or %p, becomes kOther and makes the whole format unusable.
Takes ConversionKind(WCHAR type) {
  switch (type) {
    case u'd': case u'i': case u'u': case u'x': case u'X': return Takes::kNumber;
    case u's': return Takes::kText;
    default: return Takes::kOther;
  }
}

}  // namespace

const PAGE_INFO kVersionInfo = {VERSION_TEMPLATE, PAGE_VersionDlgProc, VERSION_GROUP, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kVersionDialog = {&kVersionInfo, 0, 0};
// The three constants are chained by address: the action points to the sub-dialog data, which
// points to the page info naming the template and procedure. They need static lifetime for that.
const UI_COMMAND_ACTION VERSION_OPEN_DIALOG = {UI_ACTION_SUB_DIALOG, &kVersionDialog};

extern "C" {

// Checks each conversion against the argument in the same position. "%d.%d" passes, as trailing
// arguments may go unused; "%s" alone fails, since the first argument is a number.
int PAGE_VersionFormatMatches(LPCWSTR format) {
  if (format == nullptr) return 0;
  static const Takes kArguments[8] = {Takes::kNumber, Takes::kNumber, Takes::kNumber, Takes::kNumber,
                                      Takes::kNumber, Takes::kText,   Takes::kNumber, Takes::kText};
  int used = 0;
  for (const WCHAR* p = format; *p != 0; ++p) {
    if (*p != u'%') continue;
    ++p;
    if (*p == u'%') continue;
    // Flags, width and precision as numbers only.
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') ++p;
    while (*p >= u'0' && *p <= u'9') ++p;
    if (*p == u'.') {
      ++p;
      while (*p >= u'0' && *p <= u'9') ++p;
    }
    // One length letter is skipped, so "%ld" counts as d. In "%lld" the second l is taken for the
    // type and refused.
    if (*p == u'l' || *p == u'h') ++p;
    if (*p == 0 || used >= 8) return 0;
    const Takes kind = ConversionKind(*p);
    // A "*" width also ends here as kOther; it would consume an argument of its own and shift
    // those after it.
    if (kind == Takes::kOther || kind != kArguments[used]) return 0;
    ++used;
  }
  return 1;
}

int PAGE_FormatVersionNumber(DWORD descriptionVersion, int32_t hostKind, LPWSTR out, int32_t chars) {
  if (out == nullptr || chars <= 0) return 0;
  out[0] = 0;
  const std::u16string format = Resource(kVersionFormat, 128);
  if (format.empty() || !PAGE_VersionFormatMatches(format.c_str())) return 0;
  DWORD version = descriptionVersion;
  // The top byte is the major version and the next the minor. 0x02070301 matches 2.7 and shrinks
  // to 0x0301, shown as 769 by %d; 0x01050002 is passed whole.
  if ((version >> 24) == 0x02 && ((version >> 16) & 0xFF) == 0x07) version &= 0xFFFF;
  const std::u16string language = Resource(kLanguage, 128);
  WCHAR text[1025] = {};
  wsprintfW(text, format.c_str(), 2, 7, 2, 1, version, language.c_str(), hostKind, kBuildCode);
  std::u16string result(text);
  if (hostKind == 0) result += u".";
  // The full stop is already counted here. A buffer of 8 takes at most 7 characters; a longer
  // result is refused rather than cut, leaving out empty.
  if (result.size() + 1 > static_cast<size_t>(chars)) return 0;
  result.copy(out, result.size());
  out[result.size()] = 0;
  return 1;
}

INT_PTR PAGE_VersionDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const INT_PTR answer = UI_RunProcedure(window, message, wParam, lParam, VERSION_GROUP, UI_WND_DIALOG);
      // Runs after the framework's own initialisation, because ShowComment gives up when the
      // window has no sheet state.
      ShowComment(window);
      return answer;
    }
    case WM_PAINT:
      Paint(window);
      return 1;
    case WM_DESTROY:
      if (g_titleFont != nullptr) DeleteObject(g_titleFont);
      if (g_textFont != nullptr) DeleteObject(g_textFont);
      g_titleFont = g_textFont = nullptr;
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        // The button's id becomes the dialog's result; other commands go on to the framework.
        EndDialog(window, LOWORD(wParam));
        return 1;
      }
      break;
    default:
      break;
  }
  return UI_RunProcedure(window, message, wParam, lParam, VERSION_GROUP, UI_WND_DIALOG);
}

}  // extern "C"
