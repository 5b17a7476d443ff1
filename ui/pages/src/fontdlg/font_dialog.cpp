// The font dialog: its rows and procedure, the summary of the printed
// texts with the place of the one chosen, the lock for users who may not
// change the printer and the sample fonts of its captions.
#include "ui/pages/font_dialog.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "core/printer_data.h"
#include "core/util.h"
#include "core/value_access.h"
#include "../page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/host_window.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/prsht.h"
#include "win/wingdi.h"
#include "win/winspool.h"
#include "win/winuser.h"


namespace {

using pages::IsActivation;
using pages::NotifyCode;

// Runs the dialog that chooses which texts are printed, where, and in which font. The rows tie
// each control to its features, and most handlers wrap the kind's standard handler: they prepare
// the current index, call RunKind, then show the control disabled if FONTDLG_IsLocked answers 1.
// The summary list leads: its current index says which text the check box and the six position
// buttons act on. That works only while kSummary and kPairs keep the same order. The sample fonts
// belong to the dialog through two window properties, set on activation and released when the page
// is left.
constexpr const WCHAR* kSampleBold = u"FONTDLG_SAMPLE1";
constexpr const WCHAR* kSampleItalic = u"FONTDLG_SAMPLE2";
constexpr uint16_t kLockFeature = 5138;

// Passes the row's own kind data, which is why the wrapping handlers can ignore the pointer they
// receive. A kind without a handler answers 0.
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
  // A negative height asks for the character height without internal leading. Ten points at 96 dpi
  // give 960 / 72, rounded to 13, so -13; at 120 dpi it is -17.
  font.lfHeight = -MulDiv(dpi, 10, 72);
  font.lfWeight = 700;
  // The weight is 700 for both samples, so the italic one is bold as well.
  font.lfItalic = italic ? 1 : 0;
  font.lfCharSet = ANSI_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  const char16_t face[] = u"Times New Roman";
  // sizeof includes the terminator: 16 characters, which fit the 32 of lfFaceName.
  memcpy(font.lfFaceName, face, sizeof face);
  return CreateFontIndirectW(&font);
}

// ---- the rows of group 25 ----
constexpr int32_t kSummaryList = 1578;
// Any of the six button rows would do for finding the position features, as they all share kPairs;
// the first one is used.
constexpr int32_t kFirstPair = 1603;
// The labels of the position buttons, which follow their state.
constexpr int32_t kPairLabels[] = {1609, 1612, 1610, 1611, 1613};

const CTRL_VALUE kFontStore[] = {{357, 3}};
// Entry n here and entry n of kPairs belong to the same text: 1298 is the third text and 353 its
// position. The list, the check box and the buttons exchange only the index, so both arrays must
// change together.
const CTRL_VALUE kSummary[] = {{1296, 3}, {1297, 3}, {1298, 3}, {1299, 3}, {1300, 3}, {1301, 3}};
const CTRL_VALUE kPairs[] = {{351, 3}, {352, 3}, {353, 3}, {354, 3}, {355, 3}, {356, 3}};
const CTRL_VALUE kStyle[] = {{373, 3}};
const CTRL_VALUE kFace[] = {{358, 3}};
const CTRL_VALUE kSize[] = {{359, 3}};
const CTRL_VALUE kBold[] = {{360, 3}};
const CTRL_VALUE kItalic[] = {{361, 3}};

// One entry per printed text: its name, whether it is printed and where.
const LIST_CTRL_DATA kSummaryData = {UI_LIST_STYLE_FEATURES,
                                     UI_LIST_COL_NAME | UI_LIST_COL_VALUE,
                                     70,
                                     UI_LIST_DOUBLE_CLICK_NEXT | UI_LIST_FILL_CALLBACK,
                                     nullptr,
                                     reinterpret_cast<const void*>(&FONTDLG_FillSummaryList),
                                     nullptr};
// The six places of the text chosen in the list: button n for item n.
const int32_t kPairButtons[] = {1603, 1604, 1605, 1606, 1607, 1608};
// The count must match the number of ids in kPairButtons.
const CHECK_GROUP_DATA kPairData = {6, kPairButtons};

// The value count comes from sizeof, so values must be a real array; a pointer would compile and
// give a wrong count.
#define FONT_ROW(id, values, kind, handler, data)                                                          \
  {id, static_cast<int32_t>(sizeof(values) / sizeof(values[0])), values, kind, handler, data, UI_NO_ID, UI_NO_ID, \
   nullptr}

// The first row has no control and carries the handler for the group as a whole. The six button
// rows share values and data, and differ only in their control id.
const CTRL_DESC kRows[] = {
    {UI_NO_ID, 0, nullptr, UI_KIND_NONE, FONTDLG_GroupHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    FONT_ROW(1579, kFontStore, UI_KIND_NONE, nullptr, nullptr),
    FONT_ROW(kSummaryList, kSummary, UI_KIND_LISTBOX, FONTDLG_SummaryListHandler, &kSummaryData),
    FONT_ROW(1369, kSummary, UI_KIND_CHECKBOX, FONTDLG_SummaryCheckHandler, nullptr),
    FONT_ROW(1603, kPairs, UI_KIND_CHECK_GROUP, FONTDLG_PairCheckHandler, &kPairData),
    FONT_ROW(1604, kPairs, UI_KIND_CHECK_GROUP, FONTDLG_PairCheckHandler, &kPairData),
    FONT_ROW(1605, kPairs, UI_KIND_CHECK_GROUP, FONTDLG_PairCheckHandler, &kPairData),
    FONT_ROW(1606, kPairs, UI_KIND_CHECK_GROUP, FONTDLG_PairCheckHandler, &kPairData),
    FONT_ROW(1607, kPairs, UI_KIND_CHECK_GROUP, FONTDLG_PairCheckHandler, &kPairData),
    FONT_ROW(1608, kPairs, UI_KIND_CHECK_GROUP, FONTDLG_PairCheckHandler, &kPairData),
    FONT_ROW(1587, kStyle, UI_KIND_COMBO, FONTDLG_LockableHandler, nullptr),
    FONT_ROW(1581, kFace, UI_KIND_COMBO, FONTDLG_FontComboHandler, nullptr),
    FONT_ROW(1583, kSize, UI_KIND_COMBO, FONTDLG_LockableHandler, nullptr),
    FONT_ROW(1584, kBold, UI_KIND_CHECKBOX, FONTDLG_LockableHandler, nullptr),
    FONT_ROW(1585, kItalic, UI_KIND_CHECKBOX, FONTDLG_LockableHandler, nullptr),
    {1614, 0, nullptr, UI_KIND_GENERIC, FONTDLG_TakeFontHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};
constexpr int32_t kRowCount = static_cast<int32_t>(sizeof(kRows) / sizeof(kRows[0]));

// The text of the present item of value v of the row, empty without one.
std::u16string PresentText(HWND dialog, const CTRL_DESC* row, int32_t v) {
  // The list and the state are both taken at index v, so the text belongs to that value and not to
  // the row's current one.
  return UI_ShownListText(UI_ItemListText(UI_CtrlItemListAt(dialog, row, v), UI_CtrlGetItemState(dialog, row, v)));
}

// Valid list box answers start at 0, while both errors are negative. LB_ERRSPACE needs its own
// test, as it differs from LB_ERR.
bool IsError(LRESULT answer) { return answer == LB_ERR || answer == LB_ERRSPACE; }

}  // namespace

extern "C" {

// Holds no logic of its own: messages reach the handlers through the rows registered for the
// group.
INT_PTR FONTDLG_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, FONTDLG_GROUP, UI_WND_DIALOG);
}

const CTRL_DESC* FONTDLG_Rows(int32_t* count) {
  if (count != nullptr) *count = kRowCount;
  // The rows have static storage, so the caller must not free them. The count is optional.
  return kRows;
}

int FONTDLG_SetSampleFonts(HWND dialog, UI_SHEET_STATE* state, int32_t first, int32_t second) {
  HWND one = dialog != nullptr ? GetDlgItem(dialog, first) : nullptr;
  HWND two = dialog != nullptr ? GetDlgItem(dialog, second) : nullptr;
  if (state == nullptr || one == nullptr || two == nullptr) return 0;
  // Fonts from an earlier activation go first, otherwise the properties set below would overwrite
  // their only handles.
  FONTDLG_FreeSampleFonts(dialog);
  HFONT bold = MakeSample(dialog, false);
  HFONT italic = MakeSample(dialog, true);
  // Both samples or none: if one cannot be created, the other is deleted and the controls keep the
  // dialog's font.
  if (bold == nullptr || italic == nullptr) {
    if (bold != nullptr) DeleteObject(bold);
    if (italic != nullptr) DeleteObject(italic);
    return 0;
  }
  SetPropW(dialog, kSampleBold, bold);
  SetPropW(dialog, kSampleItalic, italic);
  // WM_SETFONT does not hand over the font. The properties keep ownership, and the fonts must live
  // as long as a control shows them.
  SendMessageW(one, WM_SETFONT, reinterpret_cast<WPARAM>(bold), TRUE);
  SendMessageW(two, WM_SETFONT, reinterpret_cast<WPARAM>(italic), TRUE);
  return 1;
}

void FONTDLG_FreeSampleFonts(HWND dialog) {
  if (dialog == nullptr) return;
  for (const WCHAR* name : {kSampleBold, kSampleItalic}) {
    // Removing the property as it is read makes repeated calls harmless, for example on
    // PSN_KILLACTIVE and later on WM_DESTROY.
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

// Answers 1 for locked, 0 for open and -1 when it cannot tell. Callers compare with 1, so an
// unknown state leaves the controls usable.
int FONTDLG_IsLocked(UI_HANDLER_CTX* context) {
  UI_SHEET_STATE* state = context != nullptr ? UI_WndGetState(context->window) : nullptr;
  if (state == nullptr) return -1;
  // Without this flag no lock applies, and neither the printer nor the settings are consulted.
  if ((state->sheetFlags & 1u) == 0) return 0;
  const WORD host = UI_DetectHostWindow(context->window, state->printerName, static_cast<DWORD>(state->sheetFlags));
  if (host != UI_HOST_APPLICATION && state->printerName != nullptr) {
    PRINTER_DEFAULTSW defaults = {};
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    HANDLE printer = nullptr;
    // The open is only a test: a user who gets full access may change the printer, so the handle
    // is closed at once and the lock feature is not read. Inside an application this test is
    // skipped and the feature alone decides.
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
  // Only the value 1 locks; other values count as open.
  return slot.b[0] == 1 ? 1 : 0;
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
    // The bold and italic check boxes show their own captions in the sample fonts. The pair is
    // rebuilt on each activation, matching the release when the page is left.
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
  // The kind's handler runs for every message, locked or not; the lock only changes how the
  // control looks after an activation.
  const int32_t result = RunKind(context, message, wParam, lParam, row);
  if (IsActivation(message, lParam) && FONTDLG_IsLocked(context) == 1) ShowLocked(context->window, row);
  return result;
}

int32_t FONTDLG_FontComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return 0;
  if (message == UI_MSG_AFTER_CHANGE) {
    // Only a change of its own feature concerns it.
    const auto* changed = reinterpret_cast<const uint16_t*>(lParam);
    bool mine = false;
    // The ids end with a 0. For {359, 358, 0} the second one matches the face row and the message
    // goes on; {359, 0} or a null list ends here.
    for (const uint16_t* id = changed; id != nullptr && *id != 0 && !mine; ++id) mine = *id == row->values[0].featureId;
    if (!mine) return 0;
  }
  const int32_t result = FONTDLG_LockableHandler(context, message, wParam, lParam, row, kindData);
  // Only a command that set the result to 1 writes the dependent font features. The ids written
  // are appended to the context's list of changes.
  if (message == WM_COMMAND && context->result == 1) {
    uint16_t* ids = nullptr;
    int32_t count = 0;
    if (FONTDLG_WriteFontFeatures(context, &ids, &count, context->devmode, context->second, 2) != 0 && count > 0) {
      UI_CtxAppendIds(context, ids, count);
    }
    // The id array belongs to this function and is released even when the write failed or the
    // count is 0.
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
    // Unlike the face combo box, this writes on each command whatever the context's result is, and
    // the returned ids are only released, not appended.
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
  // Other messages, selection changes among them, still go through when locked, so the user can
  // look at each text's settings.
  return RunKind(context, message, wParam, lParam, row);
}

// Called through kSummaryData to fill the list. It writes caption, printed state and place,
// separated by tabs, and returns 0 on failure. A text that is disabled or hidden gets no entry.
int32_t FONTDLG_FillSummaryList(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data,
                                int32_t selector) {
  if (context == nullptr || row == nullptr || data == nullptr || selector != 0) return 0;
  HWND dialog = context->window;
  HWND list = GetDlgItem(dialog, row->ctrlId);
  if (list == nullptr) return 0;
  const INT stops[2] = {70, 100};
  if (IsError(SendMessageW(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)))) return 0;
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  const CTRL_DESC* pairs = UI_FindCtrlInRows(kRows, kRowCount, kFirstPair);
  const int32_t current = UI_CtrlGetCurIndex(dialog, row);
  // Kept apart from the value index because skipped texts shift the entries: if values 0 and 1 are
  // left out, value 4 stands at list position 2.
  LRESULT selected = -1;
  int32_t written = 0;
  for (int32_t v = 0; v < row->valueCount; ++v) {
    DDD_ITEMS* items = UI_CtrlItemListAt(dialog, row, v);
    // A text the description does not offer has no entry.
    if (items == nullptr) continue;
    int16_t state = 0;
    if (!UI_GetFeatureState(dialog, row->values[v].featureId, &state, nullptr)) return 0;
    if (state == UI_STATE_DISABLED || state == UI_STATE_HIDDEN) continue;
    const int32_t present = UI_CtrlGetItemState(dialog, row, v);
    const void* slot = UI_ItemListSlot(items, present);
    // The place is filled in only when the item's number is 1; for any other number the third
    // column stays empty, since the text is not printed.
    const bool printed = slot != nullptr && UI_SlotNumber(static_cast<uint16_t>(UI_ItemListType(items)), slot) == 1;
    LPCWSTR caption = UI_ItemListValueSet(items);
    const std::u16string text = std::u16string(caption != nullptr ? caption : u"") + u"\t" +
                                PresentText(dialog, row, v) + u"\t" +
                                (printed && pairs != nullptr ? PresentText(dialog, pairs, v) : std::u16string());
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (IsError(at)) return 0;
    // Needs both v and the list position, which differ once a text was skipped. Lists of kind
    // UI_LIST_RANGE6 get no mark.
    if (UI_ItemListKind(items) != UI_LIST_RANGE6 &&
        !UI_ListSetItemMark(context, row, data, selector, v, present, static_cast<int32_t>(at))) {
      return 0;
    }
    ++written;
    if (v == current) selected = at;
  }
  // With no text to offer the list shows a single explaining line, which gets neither mark nor
  // selection.
  if (written == 0) {
    WCHAR empty[257] = {};
    if (LoadStringW(UTIL_GetResourceModule(), UI_IDS_LIST_EMPTY, empty, 257) <= 0) return 0;
    return IsError(SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(empty))) ? 0 : 1;
  }
  // Stays -1 when the current text has no entry, and then nothing is selected.
  if (selected >= 0 && IsError(SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0))) return 0;
  return 1;
}

int32_t FONTDLG_SummaryCheckHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                    const CTRL_DESC* row, const void*) {
  if (context == nullptr || row == nullptr) return 0;
  const bool refresh = IsActivation(message, lParam);
  // The box says whether the text chosen in the list is printed.
  if (refresh) UI_SyncCtrlFromPartner(context->window, context, row, context->groupIndex, kSummaryList);
  // Runs after the index was taken over from the list, so the kind shows the state of the chosen
  // text rather than of the one shown before.
  const int32_t result = RunKind(context, message, wParam, lParam, row);
  if (refresh && FONTDLG_IsLocked(context) == 1) ShowLocked(context->window, row);
  return result;
}

int32_t FONTDLG_PairCheckHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void*) {
  if (context == nullptr || row == nullptr) return 0;
  HWND dialog = context->window;
  const bool refresh = IsActivation(message, lParam);
  if (refresh) {
    // The buttons show the place of the text chosen in the list: the
    // position feature beside it in the same order.
    const CTRL_DESC* list = UI_FindCtrlInGroup(dialog, context->groupIndex, kSummaryList);
    const int32_t position = list != nullptr ? UI_CtrlGetCurIndex(dialog, list) : -1;
    // The list's index becomes the button row's index: with the third text chosen, position 2
    // selects feature 353. Without a valid index the row keeps its own.
    if (position >= 0 && position < row->valueCount) UI_CtrlSetCurIndex(dialog, row, position);
  }
  // Must follow the change of index, because the kind works on the row's current value.
  const int32_t result = RunKind(context, message, wParam, lParam, row);
  if (!refresh) return result;
  const bool locked = FONTDLG_IsLocked(context) == 1;
  if (context->mayChange != 0) {
    int16_t state = 0;
    UI_UpdateCtrlState(dialog, row, &state);
    // The labels have no rows of their own, so they take the buttons' state here, or the disabled
    // one when locked.
    for (int32_t label : kPairLabels) UI_ApplyCtrlState(GetDlgItem(dialog, label), locked ? UI_STATE_DISABLED : state);
  }
  // Comes last because UI_UpdateCtrlState above works on the same button.
  if (locked) ShowLocked(dialog, row);
  return result;
}

}  // extern "C"
