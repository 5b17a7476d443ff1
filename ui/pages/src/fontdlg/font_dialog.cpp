// The font dialog: its rows and procedure, the lock for users who may not
// change the printer, the sample fonts of its captions, and the writer of
// the two font sets.
#include "ui/pages/font_dialog.h"

#include <cstring>
#include <initializer_list>

#include "core/printer_data.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/prsht.h"
#include "win/wingdi.h"
#include "win/winspool.h"
#include "win/winuser.h"

// The sheet's host kind, from the entry points' host detection, when the
// library has them (a framework without them counts as an application's
// sheet).
extern "C" WORD UI_DetectHostWindow(HWND window, LPCWSTR printerName, DWORD sheetFlags) __attribute__((weak));

namespace {

constexpr const WCHAR* kSampleBold = u"FONTDLG_SAMPLE1";
constexpr const WCHAR* kSampleItalic = u"FONTDLG_SAMPLE2";
constexpr uint16_t kLockFeature = 5138;
constexpr uint16_t kHostApplication = 1;

// The features of the two sets, in writing order.
constexpr uint16_t kSet1[9] = {305, 312, 313, 314, 315, 316, 317, 318, 319};
constexpr uint16_t kSet2[9] = {358, 365, 366, 367, 368, 369, 370, 371, 372};

int NotifyCode(int32_t message, LPARAM lParam) {
  if (message != WM_NOTIFY || lParam == 0) return 0;
  return static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code);
}

bool IsRefresh(int32_t message, LPARAM lParam) {
  return NotifyCode(message, lParam) == static_cast<int>(PSN_SETACTIVE) || message == UI_MSG_AFTER_CHANGE;
}

int32_t RunKind(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row) {
  UI_CTRL_HANDLER kind = UI_GetKindHandler(row->kind);
  return kind != nullptr ? kind(context, message, wParam, lParam, row, row->kindData) : 0;
}

// Shows the row's control disabled (combo boxes their own way).
void ShowLocked(HWND dialog, const CTRL_DESC* row) {
  HWND control = GetDlgItem(dialog, row->ctrlId);
  if (control == nullptr) return;
  if (row->kind == UI_KIND_COMBO) {
    UI_ApplyComboState(control, 1);
  } else {
    UI_ApplyCtrlState(control, 1);
  }
}

HFONT MakeSample(HWND dialog, bool italic) {
  HDC dc = GetDC(dialog);
  const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc != nullptr) ReleaseDC(dialog, dc);
  LOGFONTW font = {};
  font.lfHeight = -MulDiv(dpi, 10, 72);
  font.lfWeight = 700;
  font.lfItalic = italic ? 1 : 0;
  font.lfCharSet = ANSI_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  const char16_t face[] = u"Times New Roman";
  memcpy(font.lfFaceName, face, sizeof face);
  return CreateFontIndirectW(&font);
}

// The face of the set's face feature, the attributes from the set's own
// values: the font as the settings hold it (kind 1).
bool CurrentFont(const void* devmode, const void* second, const uint16_t* set, FONTDLG_FONT* out) {
  *out = FONTDLG_FONT{};
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot = {};
  if (DM_GetValue(set[0], devmode, second, &type, &length, &slot) != DMR_OK || slot.p == nullptr) return false;
  const auto* face = static_cast<const WCHAR*>(slot.p);
  size_t n = 0;
  while (n + 1 < LF_FACESIZE && face[n] != 0) {
    out->font.lfFaceName[n] = face[n];
    ++n;
  }
  if (n == 0) return false;
  BYTE* bytes[7] = {&out->font.lfUnderline,     &out->font.lfStrikeOut, &out->font.lfCharSet,
                    &out->font.lfOutPrecision,  &out->font.lfClipPrecision, &out->font.lfQuality,
                    &out->font.lfPitchAndFamily};
  for (int i = 0; i < 7; ++i) {
    slot = DM_VALUE_SLOT{};
    if (DM_GetValue(set[1 + i], devmode, second, &type, &length, &slot) == DMR_OK) *bytes[i] = slot.b[0];
  }
  slot = DM_VALUE_SLOT{};
  if (DM_GetValue(set[8], devmode, second, &type, &length, &slot) == DMR_OK) {
    out->font.lfWidth = static_cast<LONG>(slot.u & 0xFFFFFFFF);
  }
  out->kind = 1;
  out->charSet = out->font.lfCharSet;
  out->pitchAndFamily = out->font.lfPitchAndFamily;
  return true;
}

// ---- the rows of group 25 ----
const CTRL_VALUE kFontStore[] = {{357, 3}};
const CTRL_VALUE kSummary[] = {{1296, 3}, {1297, 3}, {1298, 3}, {1299, 3}, {1300, 3}, {1301, 3}};
const CTRL_VALUE kPairs[] = {{351, 3}, {352, 3}, {353, 3}, {354, 3}, {355, 3}, {356, 3}};
const CTRL_VALUE kStyle[] = {{373, 3}};
const CTRL_VALUE kFace[] = {{358, 3}};
const CTRL_VALUE kSize[] = {{359, 3}};
const CTRL_VALUE kBold[] = {{360, 3}};
const CTRL_VALUE kItalic[] = {{361, 3}};

#define FONT_ROW(id, values, kind, handler) \
  {id, static_cast<int32_t>(sizeof(values) / sizeof(values[0])), values, kind, handler, nullptr, UI_NO_ID, UI_NO_ID, nullptr}

const CTRL_DESC kRows[] = {
    {UI_NO_ID, 0, nullptr, UI_KIND_NONE, FONTDLG_GroupHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    FONT_ROW(1579, kFontStore, UI_KIND_NONE, nullptr),
    FONT_ROW(1578, kSummary, UI_KIND_LISTBOX, FONTDLG_SummaryListHandler),
    FONT_ROW(1369, kSummary, UI_KIND_CHECKBOX, nullptr),
    FONT_ROW(1603, kPairs, UI_KIND_CHECK_GROUP, nullptr),
    FONT_ROW(1587, kStyle, UI_KIND_COMBO, FONTDLG_LockableHandler),
    FONT_ROW(1581, kFace, UI_KIND_COMBO, FONTDLG_FontComboHandler),
    FONT_ROW(1583, kSize, UI_KIND_COMBO, FONTDLG_LockableHandler),
    FONT_ROW(1584, kBold, UI_KIND_CHECKBOX, FONTDLG_LockableHandler),
    FONT_ROW(1585, kItalic, UI_KIND_CHECKBOX, FONTDLG_LockableHandler),
    {1614, 0, nullptr, UI_KIND_GENERIC, FONTDLG_TakeFontHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

}  // namespace

extern "C" {

INT_PTR FONTDLG_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, FONTDLG_GROUP, UI_WND_DIALOG);
}

const CTRL_DESC* FONTDLG_Rows(int32_t* count) {
  if (count != nullptr) *count = static_cast<int32_t>(sizeof(kRows) / sizeof(kRows[0]));
  return kRows;
}

int FONTDLG_SetSampleFonts(HWND dialog, UI_SHEET_STATE* state, int32_t first, int32_t second) {
  HWND one = dialog != nullptr ? GetDlgItem(dialog, first) : nullptr;
  HWND two = dialog != nullptr ? GetDlgItem(dialog, second) : nullptr;
  if (state == nullptr || one == nullptr || two == nullptr) return 0;
  FONTDLG_FreeSampleFonts(dialog);
  HFONT bold = MakeSample(dialog, false);
  HFONT italic = MakeSample(dialog, true);
  if (bold == nullptr || italic == nullptr) {
    if (bold != nullptr) DeleteObject(bold);
    if (italic != nullptr) DeleteObject(italic);
    return 0;
  }
  SetPropW(dialog, kSampleBold, bold);
  SetPropW(dialog, kSampleItalic, italic);
  SendMessageW(one, WM_SETFONT, reinterpret_cast<WPARAM>(bold), TRUE);
  SendMessageW(two, WM_SETFONT, reinterpret_cast<WPARAM>(italic), TRUE);
  return 1;
}

void FONTDLG_FreeSampleFonts(HWND dialog) {
  if (dialog == nullptr) return;
  for (const WCHAR* name : {kSampleBold, kSampleItalic}) {
    auto font = static_cast<HFONT>(RemovePropW(dialog, name));
    if (font == nullptr) continue;
    // The controls that show it go back to the dialog's font first.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)) == font) {
        SendMessageW(child, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
      }
    }
    DeleteObject(font);
  }
}

int FONTDLG_WriteFontSet(void* devmode, void* second, int set, const FONTDLG_FONT* font, uint16_t** ids,
                         int32_t* count) {
  if (ids != nullptr) *ids = nullptr;
  if (count != nullptr) *count = 0;
  if (devmode == nullptr || font == nullptr || ids == nullptr || count == nullptr || (set != 1 && set != 2)) return 0;
  const uint16_t* features = set == 1 ? kSet1 : kSet2;
  LOGFONTW f = font->font;
  const bool replaced = font->kind == 3 || font->kind == 4;
  if (replaced) {
    f.lfCharSet = font->charSet;
    f.lfPitchAndFamily = font->pitchAndFamily;
  }
  auto* written = static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(uint16_t) * 10));
  if (written == nullptr) return 0;
  int32_t n = 0;
  const BYTE bytes[7] = {f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                         f.lfQuality, f.lfPitchAndFamily};
  for (int i = 0; i < 9; ++i) {
    DMRESULT result = DMR_OK;
    if (i == 0) {
      if (replaced) continue;  // the name the user sees stays
      WCHAR face[LF_FACESIZE + 1] = {};
      memcpy(face, f.lfFaceName, sizeof f.lfFaceName);
      result = DM_SetValueTyped(devmode, second, features[i], 6, face);
    } else if (i < 8) {
      result = DM_SetValueTyped(devmode, second, features[i], 8, static_cast<int>(bytes[i - 1]));
    } else {
      result = DM_SetValueTyped(devmode, second, features[i], 10, static_cast<int>(f.lfWidth));
    }
    if (result != DMR_OK) {
      GlobalFree(written);
      return 0;
    }
    written[n++] = features[i];
  }
  *ids = written;
  *count = n;
  return 1;
}

int FONTDLG_WriteFontFeatures(UI_HANDLER_CTX* context, uint16_t** ids, int32_t* count, void* devmode,
                              void* second, int set) {
  if (ids != nullptr) *ids = nullptr;
  if (count != nullptr) *count = 0;
  if (context == nullptr || ids == nullptr || count == nullptr || devmode == nullptr || (set != 1 && set != 2)) {
    return 0;
  }
  FONTDLG_FONT font;
  if (!CurrentFont(devmode, second, set == 1 ? kSet1 : kSet2, &font)) {
    // No face to take: nothing to write.
    *ids = static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(uint16_t)));
    return *ids != nullptr ? 1 : 0;
  }
  return FONTDLG_WriteFontSet(devmode, second, set, &font, ids, count);
}

int FONTDLG_IsLocked(UI_HANDLER_CTX* context) {
  UI_SHEET_STATE* state = context != nullptr ? UI_WndGetState(context->window) : nullptr;
  if (state == nullptr) return -1;
  if ((state->sheetFlags & 1u) == 0) return 0;
  const WORD host = UI_DetectHostWindow != nullptr
                        ? UI_DetectHostWindow(context->window, state->printerName, static_cast<DWORD>(state->sheetFlags))
                        : kHostApplication;
  if (host != kHostApplication && state->printerName != nullptr) {
    PRINTER_DEFAULTSW defaults = {};
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    HANDLE printer = nullptr;
    if (OpenPrinterW(state->printerName, &printer, &defaults)) {
      ClosePrinter(printer);
      return 0;
    }
  }
  void* devmode = nullptr;
  void* second = nullptr;
  if (UI_WndGetDevmodes(context->window, &devmode, &second) == 0) return -1;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot = {};
  if (DM_GetValue(kLockFeature, devmode, second, &type, &length, &slot) != DMR_OK) return -1;
  return slot.b[0] == 1 ? 1 : 0;
}

int FONTDLG_CheckFont(UI_HANDLER_CTX* context, HWND dialog, HINSTANCE, UI_SHEET_STATE* state) {
  if (context == nullptr || dialog == nullptr || state == nullptr || context->devmode == nullptr) return 0;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot = {};
  if (DM_GetValue(358, context->devmode, context->second, &type, &length, &slot) != DMR_OK) return 0;
  const auto* face = static_cast<const WCHAR*>(slot.p);
  const CTRL_DESC* row = UI_FindCtrlInRows(kRows, static_cast<int32_t>(sizeof(kRows) / sizeof(kRows[0])), 1581);
  DDD_ITEMS* list = UI_CtrlCurItemList(dialog, row);
  const int32_t items = UI_ItemListCount(list);
  for (int32_t n = 0; face != nullptr && n < items; ++n) {
    LPCWSTR text = UI_ItemListText(list, n);
    if (text == nullptr || text[0] == 0) continue;
    size_t i = 0;
    while (text[i] != 0 && face[i] == text[i]) ++i;
    if (text[i] == 0) return 1;  // the face begins with an item's text: kept
  }
  uint16_t* ids = nullptr;
  int32_t count = 0;
  const int done = FONTDLG_WriteFontFeatures(context, &ids, &count, context->devmode, context->second, 2);
  if (ids != nullptr) GlobalFree(ids);
  return done;
}

int32_t FONTDLG_GroupHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM lParam, const CTRL_DESC*,
                             const void*) {
  if (context == nullptr || context->window == nullptr) return 0;
  HWND dialog = context->window;
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  const int code = NotifyCode(message, lParam);
  if (message == WM_INITDIALOG) {
    FONTDLG_CheckFont(context, dialog, UTIL_GetResourceInstance(), state);
  } else if (code == static_cast<int>(PSN_SETACTIVE)) {
    FONTDLG_SetSampleFonts(dialog, state, 1584, 1585);
  } else if (code == static_cast<int>(PSN_KILLACTIVE) || code == static_cast<int>(PSN_APPLY) ||
             code == static_cast<int>(PSN_RESET) || message == WM_DESTROY) {
    FONTDLG_FreeSampleFonts(dialog);
  }
  return 0;
}

int32_t FONTDLG_LockableHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void*) {
  if (context == nullptr || row == nullptr) return 0;
  const int32_t result = RunKind(context, message, wParam, lParam, row);
  if (IsRefresh(message, lParam) && FONTDLG_IsLocked(context) == 1) ShowLocked(context->window, row);
  return result;
}

int32_t FONTDLG_FontComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return 0;
  if (message == UI_MSG_AFTER_CHANGE) {
    // Only a change of its own feature concerns it.
    const auto* changed = reinterpret_cast<const uint16_t*>(lParam);
    bool mine = false;
    for (const uint16_t* id = changed; id != nullptr && *id != 0 && !mine; ++id) mine = *id == row->values[0].featureId;
    if (!mine) return 0;
  }
  const int32_t result = FONTDLG_LockableHandler(context, message, wParam, lParam, row, kindData);
  if (message == WM_COMMAND && context->result == 1) {
    uint16_t* ids = nullptr;
    int32_t count = 0;
    if (FONTDLG_WriteFontFeatures(context, &ids, &count, context->devmode, context->second, 2) != 0 && count > 0) {
      UI_CtxAppendIds(context, ids, count);
    }
    if (ids != nullptr) GlobalFree(ids);
  }
  return result;
}

int32_t FONTDLG_TakeFontHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return 0;
  const int32_t result = FONTDLG_LockableHandler(context, message, wParam, lParam, row, kindData);
  if (message == WM_COMMAND) {
    uint16_t* ids = nullptr;
    int32_t count = 0;
    FONTDLG_WriteFontFeatures(context, &ids, &count, context->devmode, context->second, 2);
    if (ids != nullptr) GlobalFree(ids);
  }
  return result;
}

int32_t FONTDLG_SummaryListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void*) {
  if (context == nullptr || row == nullptr) return 0;
  // A locked dialog's list cannot step its entries by double-click.
  if (message == WM_COMMAND && HIWORD(wParam) == LBN_DBLCLK && FONTDLG_IsLocked(context) == 1) return 0;
  return RunKind(context, message, wParam, lParam, row);
}

}  // extern "C"
