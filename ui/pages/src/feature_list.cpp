// The feature list page (see ui/pages/feature_list.h).
#include "ui/pages/feature_list.h"

#include <initializer_list>
#include <string>

#include "core/util.h"
#include "page_support.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/list_ctrl.h"

namespace {

using pages::IsActivation;
using pages::Next;

// The feature selected in the list drives the page. On activation the value handler points its
// combo box at that feature, and the list handler updates the controls that belong to single
// features: the zoom with 1324, a button with 1321 and the shift values with 474. The user code
// edit stands apart from the selection and can refuse to let the page go.
constexpr uint16_t kDocMonFeature = 1321;
constexpr uint16_t kWideValueFeature = 469;
constexpr uint16_t kZoomSwitch = 1324;
constexpr uint16_t kScale = 11;
constexpr uint16_t kShiftMode = 474;
constexpr uint16_t kShiftFirst = 475;
constexpr uint16_t kShiftSecond = 477;
constexpr uint16_t kAskUserCode = 5146;
constexpr uint16_t kUserCode = 5147;
constexpr uint16_t kNoSelection = 36918;
constexpr int32_t kCaption = 265;
// Set by the change mark button: the next leave skips the user code check.
constexpr const char16_t* kPassOnce = u"PAGE13_PASS_ONCE";
constexpr int32_t kIdsRange = 700;
constexpr int32_t kIdsUserCodeMissing = 739;
// The order matters: 742 is passed after the label of 5146 and 740 after the label of 5147 when
// the warning is formatted.
constexpr int32_t kIdsUserCodeLines[2] = {742, 740};

// The label of a feature's value set, empty when the window has none.
std::u16string ValueSetLabel(const UI_HANDLER_CTX* context, uint16_t featureId) {
  LPCWSTR label = nullptr;
  return UI_CtxGetFeatureValueSet(context, featureId, &label) && label != nullptr ? std::u16string(label) : u"";
}

std::u16string ResourceText(int32_t id) {
  WCHAR text[128] = {};
  if (LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(id), text, 128) <= 0) return std::u16string();
  return text;
}

void ApplyState(HWND window, int32_t ctrlId, int16_t state) {
  HWND control = GetDlgItem(window, ctrlId);
  if (control != nullptr) UI_ApplyCtrlState(control, state);
}

bool ReadOnly(const UI_HANDLER_CTX* context) { return context->mayChange == 0; }

// After the kind handler of an activation, a read-only sheet shows the row
// by its own display state again.
void ReapplyOnReadOnly(UI_HANDLER_CTX* context, int32_t message, LPARAM lParam, const CTRL_DESC* row) {
  if (IsActivation(message, lParam) && ReadOnly(context)) UI_UpdateCtrlState(context->window, row, nullptr);
}

}  // namespace

extern "C" {

// 11, 475 and 477 have no entry, as they appear together with 1324 and 474 when those are
// selected. The array size is the declared count, so a new entry needs the count raised too; a
// count above the 45 entries would leave zero pairs at the end.
const CTRL_VALUE PAGE13_FEATURES[PAGE13_FEATURE_COUNT] = {
    {457, 3},  {1332, 3}, {1324, 3}, {474, 3},  {1355, 3}, {1333, 3}, {440, 3},  {1321, 3}, {1331, 3},
    {1336, 3}, {1341, 3}, {1350, 3}, {469, 3},  {1359, 3}, {1854, 3}, {1318, 3}, {1307, 3}, {1310, 3},
    {1316, 3}, {455, 3},  {454, 3},  {1293, 3}, {1294, 3}, {1284, 3}, {1302, 3}, {330, 3},  {1319, 3},
    {443, 3},  {345, 3},  {1325, 3}, {386, 3},  {1342, 3}, {464, 3},  {1343, 3}, {1861, 3}, {1344, 3},
    {1345, 3}, {1862, 3}, {1351, 3}, {467, 3},  {1356, 3}, {1358, 3}, {471, 3},  {476, 3},  {36918, 3},
};

// featureId is written only when the answer is 1. An id of 0 counts as no selection, so callers
// must test the answer before they use the variable.
int PAGE13_GetSelectedFeature(UI_HANDLER_CTX* context, uint16_t* featureId) {
  if (context == nullptr || featureId == nullptr) return 0;
  const CTRL_DESC* list = UI_FindCtrlInGroup(context->window, context->groupIndex, PAGE13_CTRL_LIST);
  if (list == nullptr) return 0;
  const uint32_t id = UI_CtrlGetCurValueId(context->window, list);
  if (id == 0) return 0;
  *featureId = static_cast<uint16_t>(id);
  return 1;
}

// 1854 is shown through the entry 36918, every other feature through its own id: 469 stays 469.
uint16_t PAGE13_ShownValue(uint16_t selected) { return selected == 1854 ? 36918 : selected; }

int32_t PAGE13_FeatureListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  // On a read-only sheet a double click ends here, so Next does not get to act on it.
  if (message == WM_COMMAND && HIWORD(wParam) == LBN_DBLCLK && context->mayChange == 0) return 0;
  if (message == WM_INITDIALOG || pages::IsSetActive(message, lParam)) {
    // Names and values in two columns at the list's tab stop.
    const auto* list = static_cast<const LIST_CTRL_DATA*>(kindData);
    int stop = list != nullptr ? list->tabStop : 0;
    // With a count of 1 the list box repeats this distance for all its tabs, in dialog units. The
    // message reads an array of int, hence the address of the local copy.
    if (stop > 0) SendDlgItemMessageW(context->window, row->ctrlId, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  }
  if (IsActivation(message, lParam)) {
    UI_SHEET_STATE* state = pages::State(context);
    // Hidden before Next, so that the kind handler already finds this state when it handles the
    // activation.
    if (state != nullptr && state->docmonFlag == 0) UI_SetFeatureState(context->window, kDocMonFeature, UI_STATE_HIDDEN);
  }
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  // Runs after Next because it reads the list's current entry, which has to be settled first.
  if (IsActivation(message, lParam)) PAGE13_UpdateDependentCtrls(context);
  return answer;
}

// Works out the dependent controls anew from the selected feature, so those of the previous
// selection do not stay visible. Without a selection it answers 0 and leaves the states alone.
int PAGE13_UpdateDependentCtrls(UI_HANDLER_CTX* context) {
  uint16_t selected = 0;
  if (context == nullptr || context->window == nullptr || !PAGE13_GetSelectedFeature(context, &selected)) return 0;
  HWND window = context->window;
  // The zoom belongs to the zoom switch: shown with it, editable while it is on.
  int16_t zoom = UI_STATE_HIDDEN;
  if (selected == kZoomSwitch) {
    // Both tests belong to the condition: a switch at 0 or a read-only sheet gives disabled, while
    // a switch at 1 on a changeable sheet gives normal.
    zoom = pages::FeatureOr(context, kZoomSwitch, 0) == 0 || ReadOnly(context) ? UI_STATE_DISABLED : UI_STATE_NORMAL;
  }
  UI_SetFeatureState(window, kScale, zoom);
  for (int32_t id : {3305, 1185}) ApplyState(window, id, zoom);
  ApplyState(window, 3302, selected == kDocMonFeature ? UI_STATE_NORMAL : UI_STATE_HIDDEN);
  ApplyState(window, 3309, selected == 1854 ? UI_STATE_HIDDEN : UI_STATE_NORMAL);
  // The two shift values follow the shift mode: 2 the first, 1 the second.
  int16_t first = UI_STATE_HIDDEN, second = UI_STATE_HIDDEN;
  const int64_t mode = pages::FeatureOr(context, kShiftMode, 0);
  // Mode 0 leaves both shift values hidden even while 474 is selected.
  if (selected == kShiftMode && mode != 0) {
    int16_t modeState = UI_STATE_NORMAL;
    int32_t modeValue = 0;
    UI_GetFeatureState(window, kShiftMode, &modeState, &modeValue);
    // When the mode itself is shown disabled, the value that goes with it is visible but disabled
    // too.
    const int16_t shown = modeState == UI_STATE_SHOWN_DISABLED ? UI_STATE_DISABLED : UI_STATE_NORMAL;
    if (mode == 2) {
      first = shown;
    } else if (mode == 1) {
      second = shown;
    } else if (modeState != UI_STATE_SHOWN_DISABLED) {
      // Another nonzero mode, such as 3, offers both values, but only while the mode is not shown
      // disabled; otherwise both stay hidden.
      first = second = UI_STATE_NORMAL;
    }
  }
  UI_SetFeatureState(window, kShiftFirst, first);
  UI_SetFeatureState(window, kShiftSecond, second);
  ApplyState(window, 3314, first);
  ApplyState(window, 3316, second);
  // These edits are given no state directly but are updated through their rows. That has to follow
  // the calls above, which set the states of 475 and 477.
  for (int32_t id : {3315, 3317}) {
    const CTRL_DESC* edit = UI_FindCtrlInGroup(window, context->groupIndex, id);
    if (edit != nullptr) UI_UpdateCtrlState(window, edit, nullptr);
  }
  return 1;
}

// A missing or disabled edit counts as given, since the user could not type into it; only an
// enabled, empty edit answers 0. Both the leave check and the button check rely on this.
int PAGE13_UserCodeGiven(UI_HANDLER_CTX* context) {
  HWND edit = context != nullptr ? GetDlgItem(context->window, 3294) : nullptr;
  if (edit == nullptr || !IsWindowEnabled(edit)) return 1;
  return pages::ControlText(context->window, 3294, 128).empty() ? 0 : 1;
}

int PAGE13_WarnUserCodeMissing(UI_HANDLER_CTX* context) {
  if (context == nullptr) return 1;
  const std::u16string ask = ValueSetLabel(context, kAskUserCode), code = ValueSetLabel(context, kUserCode);
  const std::u16string first = ResourceText(kIdsUserCodeLines[0]), second = ResourceText(kIdsUserCodeLines[1]);
  LPWSTR text = nullptr;
  // The formatted text belongs to this function and is freed once the box is closed. When
  // formatting fails no box appears, but the callers still stop as if the warning had been shown.
  if (UI_FormatResourceString(nullptr, &text, 1024, kIdsUserCodeMissing, ask.c_str(), first.c_str(), code.c_str(),
                              second.c_str()) &&
      text != nullptr) {
    UI_ResourceMessageBox(context->window, kCaption, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, text);
    GlobalFree(text);
  }
  return 1;
}

// The order of the steps is fixed. The leave check comes first, since it can return 1 and keep the
// page open before the hook sees the message. The enabling comes last, so that a state set by the
// hook does not override it.
int32_t PAGE13_UserCodeEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  HWND edit = GetDlgItem(context->window, row->ctrlId);
  if (pages::IsKillActive(message, lParam) && edit != nullptr && IsWindowEnabled(edit)) {
    // A button that opens a dialog of its own lets the page go once. (The
    // sheet's own changed flag is no sign of it: every applied change
    // sets that flag.)
    if (RemovePropW(context->window, kPassOnce) != nullptr) {
      // The change mark button set this flag to 1 together with the property. Both are taken back
      // here, and the leave then goes on to the hook below.
      UI_StateSetChangedFlag(pages::State(context), 0);
    } else if (PAGE13_UserCodeGiven(context) == 0) {
      PAGE13_WarnUserCodeMissing(context);
      UI_DropCtrlSavedText(context, row);
      SetFocus(edit);
      return 1;
    }
  }
  UI_CTRL_HANDLER hook = UI_CtxGetHook(context);
  const int32_t answer = hook != nullptr ? hook(context, message, wParam, lParam, row, kindData) : 1;
  ReapplyOnReadOnly(context, message, lParam, row);
  // The code is typed only while the switch asks for it (and the sheet and
  // the code's own state let it be changed).
  if (IsActivation(message, lParam) && edit != nullptr) {
    int16_t state = UI_STATE_NORMAL;
    int32_t value = 0;
    UI_GetFeatureState(context->window, kUserCode, &state, &value);
    // All three conditions must hold: with 5146 at 1 on a changeable sheet, a code whose own state
    // is not normal still leaves the edit disabled. A disabled edit in turn passes the leave
    // check.
    const bool enable = pages::FeatureOr(context, kAskUserCode, 0) != 0 && !ReadOnly(context) &&
                        state == UI_STATE_NORMAL;
    for (int32_t id : {row->ctrlId, 3293}) {
      HWND control = GetDlgItem(context->window, id);
      if (control != nullptr) EnableWindow(control, enable ? TRUE : FALSE);
    }
  }
  return answer;
}

// While box 3292 is checked and the code is empty, the command is answered with 0 and does not
// reach Next, so the button's action does not run. The focus goes to the code edit instead.
int32_t PAGE13_CodeCheckedButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                        const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && message == WM_COMMAND &&
      IsDlgButtonChecked(context->window, 3292) == BST_CHECKED && PAGE13_UserCodeGiven(context) == 0) {
    PAGE13_WarnUserCodeMissing(context);
    SetFocus(GetDlgItem(context->window, 3294));
    return 0;
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

// Lets a click on this button leave the page even with an empty code. The mark stays on the window
// until the next leave check in PAGE13_UserCodeEditHandler removes it, and it is set before Next
// because handling the command may start that leave. A command that arrives while the focus is
// elsewhere gets no pass.
int32_t PAGE13_ChangeMarkButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                       const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && message == WM_COMMAND &&
      GetFocus() == GetDlgItem(context->window, row->ctrlId)) {
    UI_StateSetChangedFlag(pages::State(context), 1);
    // A non-null handle is all that is needed, as the reader only compares the result of
    // RemovePropW with null.
    SetPropW(context->window, kPassOnce, reinterpret_cast<HANDLE>(1));
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

// Answers 0 when the text is a number equal to the stored feature value and 1 for everything else,
// failures included. value is passed to the parser before the comparison, so it may have changed
// even when the answer is 1.
int PAGE13_ReadEditNumber(HWND dialog, const CTRL_DESC* row, const EDIT_DESC* edit, int32_t* value) {
  if (dialog == nullptr || row == nullptr || value == nullptr) return 1;
  // The buffer has room for one character beyond the limit plus the terminator, so that a text
  // that is too long is noticed and not silently cut. With maxLength 3 it holds 5 characters: 1234
  // is read with length 4 and rejected.
  const int32_t limit = edit != nullptr && edit->maxLength > 0 ? edit->maxLength : 10;
  std::u16string text(static_cast<size_t>(limit) + 2, u'\0');
  const int length = GetDlgItemTextW(dialog, row->ctrlId, &text[0], limit + 2);
  if (length <= 0 || length > limit) return 1;
  text.resize(static_cast<size_t>(length));
  char* ansi = nullptr;
  int32_t bytes = 0;
  if (!UI_WideToAnsiStrict(text.c_str(), &ansi, &bytes) || ansi == nullptr) return 1;
  const int parsed = UI_ParseInt32A(ansi, value);
  // Freed straight after parsing, so the exits below have nothing to release.
  GlobalFree(ansi);
  if (!parsed) return 1;
  const ITEM_REC* item = UI_CtrlCurItemRec(dialog, row);
  void* devmode = nullptr;
  void* second = nullptr;
  if (item == nullptr || !UI_WndGetDevmodes(dialog, &devmode, &second)) return 1;
  DM_VALUE_TYPE type = 0;
  uint32_t size = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(item->featureId, devmode, second, &type, &size, &slot) != DMR_OK) return 1;
  int32_t current = 0;
  // The slot is narrowed by its stored type before the comparison: low bits of 0xFFFF mean -1 as
  // DMT_INT16 but 65535 as DMT_UINT16.
  switch (type) {
    case DMT_INT16: current = static_cast<int16_t>(slot.u & 0xFFFF); break;
    case DMT_UINT16: current = static_cast<uint16_t>(slot.u & 0xFFFF); break;
    case DMT_UINT8: current = slot.b[0]; break;
    default: current = static_cast<int32_t>(slot.u & 0xFFFFFFFFu); break;
  }
  return current == *value ? 0 : 1;
}

// A number out of range is caught in two steps. Leaving the page with the focus in the edit only
// moves the focus to 1185 and refuses the leave. Losing the focus makes the edit send
// EN_KILLFOCUS, and the branch for that message shows the allowed range and puts the focus back.
int32_t PAGE13_ZoomEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  HWND edit = GetDlgItem(window, row->ctrlId);
  const EDIT_DESC* desc = UI_EditDescOf(row, 0);
  // True only if the typed number is already the stored value, a range is known and the number
  // lies outside it. The limits themselves are allowed: with a range of 25 to 400, 400 is accepted
  // and 401 is not.
  auto storedOutOfRange = [&](int32_t* value, int32_t* low, int32_t* high) {
    return PAGE13_ReadEditNumber(window, row, desc, value) == 0 && UI_CtrlGetRange(context, row, low, high) &&
           (*value < *low || *value > *high);
  };
  int32_t value = 0, low = 0, high = 0;
  if (pages::IsKillActive(message, lParam) && edit != nullptr && GetFocus() == edit &&
      storedOutOfRange(&value, &low, &high)) {
    SetFocus(GetDlgItem(window, 1185));
    return 1;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
    const EDIT_SAVED_TEXT* saved = UI_EditSavedText(window, row->ctrlId);
    if (saved != nullptr && saved->busy == 0 && storedOutOfRange(&value, &low, &high)) {
      WCHAR lowText[16], highText[16];
      wsprintfW(lowText, u"%ld", static_cast<long>(low));
      wsprintfW(highText, u"%ld", static_cast<long>(high));
      const std::u16string text =
          pages::FormatTexts(kIdsRange, ValueSetLabel(context, kScale).c_str(), lowText, highText);
      pages::WarnText(window, kCaption, text);
      SetFocus(edit);
      return 1;
    }
  }
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  ReapplyOnReadOnly(context, message, lParam, row);
  return answer;
}

// One combo box serves whichever feature is selected. The row's current entry is switched before
// Next, so the kind handler works on that feature during the same activation.
int32_t PAGE13_FeatureValueHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  bool shownDisabled = false;
  if (IsActivation(message, lParam)) {
    uint16_t selected = 0;
    if (PAGE13_GetSelectedFeature(context, &selected)) {
      const uint16_t shown = PAGE13_ShownValue(selected);
      (void)kNoSelection;
      int32_t index = 0;
      const bool found = UI_CtrlFindValueIndex(row, shown, &index) != 0;
      const bool made = found && UI_CtrlSetCurIndex(window, row, index) != 0;
      // A wide value list (469) gets a wider combo box.
      HWND combo = GetDlgItem(window, row->ctrlId);
      if (combo != nullptr) {
        // The rectangle starts at 0, 0, so after the conversion right and bottom are the width and
        // height in pixels. The size is set on each activation with a selection, which brings the
        // combo box back to 125 units after 469 was shown.
        RECT size = {0, 0, selected == kWideValueFeature ? 225 : 125, 83};
        MapDialogRect(window, &size);
        RECT place = {};
        GetWindowRect(combo, &place);
        // GetWindowRect answers in screen coordinates, while MoveWindow places a child relative to
        // its parent's client area.
        POINT origin = {place.left, place.top};
        ScreenToClient(window, &origin);
        MoveWindow(combo, origin.x, origin.y, size.right, size.bottom, TRUE);
      }
      // Disabled when the row could not be switched to the feature, or when the sheet is
      // read-only. The entry 36918 is exempt from the second test only: on a read-only sheet 469
      // is disabled, while 1854 is not, provided its entry was found and set.
      shownDisabled = !made || (context->mayChange == 0 && shown != 36918);
    }
  }
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  // Applied after Next, so that a state set by the kind handler does not replace it.
  if (shownDisabled) {
    for (int32_t id : {row->ctrlId, 3304}) {
      HWND control = GetDlgItem(window, id);
      if (control != nullptr) UI_ApplyCtrlState(control, UI_STATE_DISABLED);
    }
  }
  return answer;
}

INT_PTR PAGE13_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 13, UI_WND_PAGE);
}

}  // extern "C"
