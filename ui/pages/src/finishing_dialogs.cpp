// The finishing and fold position dialogs of page 1 (see
// ui/pages/finishing_dialogs.h).
#include "ui/pages/finishing_dialogs.h"

#include "page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/label_text.h"
#include "ui/framework/shared_handlers.h"
#include "ui/framework/text_helpers.h"
#include "ui/framework/units.h"
#include "ui/pages/basic_handlers.h"
#include "ui/pages/paper_dialog.h"
#include "ui/pages/paper_handlers.h"
#include "ui/pages/pictures.h"
#include "ui/pages/setting_pictures.h"

namespace {

// Rows tie controls to features, and actions tie buttons to dialogs: a button's row names an
// action, the action a sub-dialog record, and that record the template, procedure and group to
// run. The handlers add what rows cannot express: they close the gap a hidden punch leaves, hide
// the booklet controls for other layouts, copy the cover tray's number and set captions and
// ranges.
constexpr uint16_t kPunchFeature = 341;
constexpr uint16_t kPageLayout = 321;
constexpr int64_t kBookletLayout = 2;
// Used in both directions: compared with the state that UI_GetFeatureState reports and applied to
// controls that have to disappear.
constexpr int16_t kHidden = 6;
constexpr int32_t kPunchLabel = 2831;
// The distance from the punch label to this control is the gap to close, so it has to be one of
// the controls that move.
constexpr int32_t kFirstMoved = 1003;
// Below the punch, in the order they move.
constexpr int32_t kMovedWithoutPunch[] = {1003, 3772, 1189, 1020, 1765, 1766, 1767, 1768};

// These arrays carry no length with them. Each row states its count by hand, so a pair added here
// needs the count raised in the rows that use the array.
const CTRL_VALUE kStaple[] = {{320, 3}};
const CTRL_VALUE kPunch[] = {{kPunchFeature, 3}};
const CTRL_VALUE kFold[] = {{448, 3}};
const CTRL_VALUE kFoldPosition[] = {{478, 3}};
const CTRL_VALUE kBookletCover[] = {{1363, 3}};
const CTRL_VALUE kBookletBackCover[] = {{1292, 3}};
const CTRL_VALUE kBookletCreep[] = {{1291, 3}};
const CTRL_VALUE kCoverTraySource[] = {{480, 3}};
// The tray's edit follows where the cover comes from.
const CTRL_VALUE kCoverTrayValue[] = {{481, 3}, {480, 3}};

constexpr uint16_t kCoverTraySelect = 480;
constexpr uint16_t kCoverTray = 481;
// PAGE_ShiftEditHandler copies one of these two into 481: 4370 when 480 is 0, 4371 when it is 1.
constexpr uint16_t kCoverTrayFirst = 4370;
constexpr uint16_t kCoverTraySecond = 4371;
// The booklet's controls of the layout dialog, hidden while the page
// layout is not the booklet.
constexpr int32_t kBookletOnly[] = {3981, 3988, 1504, 1512, 3990, 3621, 3982, 3991, 3622, 3989, 3985};
// The pseudo-feature whose description names the paper feed button.
const CTRL_VALUE kPaperFeedLabel[] = {{36868, 3}};

// The pictures of the three lists' current items; a click picks the next.
const BITMAP_TABLE_DESC kStaplePicture = {PAGE_Picture11, 0, nullptr, 1018, 1, BMP_BACK_PARENT, 1};
const BITMAP_TABLE_DESC kPunchPicture = {PAGE_Picture12, 0, nullptr, 1019, 1, BMP_BACK_PARENT, 1};
const BITMAP_TABLE_DESC kFoldPicture = {PAGE_Picture8, 0, nullptr, PAGE_CTRL_FOLD_KIND, 1, BMP_BACK_PARENT, 1};

// The fold position is shown from the leading edge (the model's
// conversion), in the sheet's unit. Its up-down works on the stored value
// and turns its arrows round, so that up moves the fold away from the edge.
const EDIT_NUMBER_FORMAT kPositionFormat = {1, 0, 1};
const EDIT_DESC kPositionEdit = {UI_EDIT_NUMBER | UI_EDIT_FIXED_POINT | UI_EDIT_UNIT, 6, nullptr, &kPositionFormat,
                                 0xFF, nullptr};
// Shared by the edits of the fold position dialog and the booklet form, so a change to the format
// shows in both.
const UI_EDIT_KIND_DATA kPositionData = {&kPositionEdit};
const SPIN_CTRL_DATA kPositionSpin = {0};
// The cover tray: a tray number.
const EDIT_DESC kCoverTrayEdit = {UI_EDIT_NUMBER, 2, nullptr, nullptr, 0xFF, nullptr};
const UI_EDIT_KIND_DATA kCoverTrayData = {&kCoverTrayEdit};

// Template, procedure and group belong together: the group named here has to be the one the
// procedure passes to UI_RunProcedure.
const PAGE_INFO kFoldPositionInfo = {PAGE_TEMPLATE_FOLD_POSITION, PAGE_FoldPositionDialogProc,
                                     PAGE_GROUP_FOLD_POSITION, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kFoldPositionDialog = {&kFoldPositionInfo, 0, 0};
const PAGE_INFO kFinishingInfo = {PAGE_TEMPLATE_FINISHING, PAGE_FinishingDialogProc, PAGE_GROUP_FINISHING, UI_NO_ID,
                                  0, nullptr, 0};
const SUB_DIALOG_DATA kFinishingDialog = {&kFinishingInfo, 0, 0};
const PAGE_INFO kBookletFormInfo = {PAGE_TEMPLATE_BOOKLET_FORM, PAGE_BookletFormProc, PAGE_GROUP_BOOKLET_FORM,
                                     UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kBookletFormDialog = {&kBookletFormInfo, 0, 0};
const PAGE_INFO kPaperFeedInfo = {PAGE_TEMPLATE_DIALOG20, PAGE_Dialog20Proc, 20, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kPaperFeedDialog = {&kPaperFeedInfo, 0, 0};

}  // namespace

// The actions stand between the dialog records and the rows because they take the addresses of the
// records, and the rows below take theirs.
const UI_COMMAND_ACTION PAGE_OPEN_FINISHING_DIALOG = {UI_ACTION_SUB_DIALOG, &kFinishingDialog};
const UI_COMMAND_ACTION PAGE_OPEN_FOLD_POSITION_DIALOG = {UI_ACTION_SUB_DIALOG, &kFoldPositionDialog};
const UI_COMMAND_ACTION PAGE_OPEN_PAPER_FEED_DIALOG = {UI_ACTION_SUB_DIALOG, &kPaperFeedDialog};
const UI_COMMAND_ACTION PAGE_OPEN_BOOKLET_FORM = {UI_ACTION_SUB_DIALOG, &kBookletFormDialog};

namespace {

// Each list shares its value array with its picture row, so both follow the same feature: 1018 and
// 3850 both use 320. The first row is bound to no control; it is there to run
// PAGE_ShiftPaperControls when the dialog becomes active.
const CTRL_DESC kFinishingRows[] = {
    {UI_NO_ID, 0, nullptr, UI_KIND_NONE, PAGE_ShiftPaperControls, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1018, 1, kStaple, UI_KIND_COMBO, PAGE_ListEvaluateHandler, nullptr, 2830, UI_NO_ID, nullptr},
    {1019, 1, kPunch, UI_KIND_COMBO, PAGE_ListEvaluateHandler, nullptr, kPunchLabel, UI_NO_ID, nullptr},
    {PAGE_CTRL_FOLD_KIND, 1, kFold, UI_KIND_COMBO, PAGE_ListEvaluateHandler, nullptr, 1189, UI_NO_ID, nullptr},
    {3850, 1, kStaple, UI_KIND_BITMAP_TABLE, nullptr, &kStaplePicture, UI_NO_ID, UI_NO_ID, nullptr},
    {3851, 1, kPunch, UI_KIND_BITMAP_TABLE, nullptr, &kPunchPicture, UI_NO_ID, UI_NO_ID, nullptr},
    {3772, 1, kFold, UI_KIND_BITMAP_TABLE, nullptr, &kFoldPicture, UI_NO_ID, UI_NO_ID, nullptr},
    {kFirstMoved, 1, kPaperFeedLabel, UI_KIND_GENERIC, PAGE_ModelLabelButtonHandler, &PAGE_OPEN_PAPER_FEED_DIALOG,
     UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_FOLD_POSITION_BUTTON, 1, kFoldPosition, UI_KIND_GENERIC, PAGE_ModelLabelInitHandler,
     &PAGE_OPEN_FOLD_POSITION_DIALOG, UI_NO_ID, UI_NO_ID, nullptr},
};

// The fold position's edit, its up-down and the range caption above them
// (written by its own row, so the edit takes no label).
#define FOLD_POSITION_ROWS(edit, spin, caption)                                                                 \
  {edit, 1, kFoldPosition, UI_KIND_EDIT, nullptr, &kPositionData, UI_NO_ID, UI_NO_ID, nullptr},                 \
      {spin, 1, kFoldPosition, UI_KIND_SPIN, PAGE_SpinRangeHandler, &kPositionSpin, UI_NO_ID, UI_NO_ID, nullptr}, \
      {caption, 1, kFoldPosition, UI_KIND_NONE, UI_RangeCaptionHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},

// The macro expands to three complete rows and brings its own trailing comma, so this array has 3
// rows and nothing may be added between the macro call and the closing brace but further rows.
const CTRL_DESC kFoldPositionRows[] = {
    FOLD_POSITION_ROWS(PAGE_CTRL_FOLD_POSITION, PAGE_CTRL_FOLD_POSITION_SPIN, PAGE_CTRL_FOLD_POSITION_RANGE)};

// The booklet form: the booklet's extras shown by the page layout, its
// cover, back cover and creep, the front cover's tray and its fold
// position.
const CTRL_DESC kBookletFormRows[] = {
    {UI_NO_ID, 0, nullptr, UI_KIND_NONE, PAGE_LayoutShowByPageLayout, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_BOOKLET_COVER, 1, kBookletCover, UI_KIND_CHECKBOX, PAGE_LayoutCheckHandler, nullptr, UI_NO_ID,
     UI_NO_ID, nullptr},
    {PAGE_CTRL_BOOKLET_BACK_COVER, 1, kBookletBackCover, UI_KIND_CHECKBOX, PAGE_LayoutCheckHandler, nullptr,
     UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_BOOKLET_CREEP, 1, kBookletCreep, UI_KIND_CHECKBOX, PAGE_LayoutCheckHandler, nullptr, UI_NO_ID,
     UI_NO_ID, nullptr},
    {PAGE_CTRL_BOOKLET_COVER_FROM, 1, kCoverTraySource, UI_KIND_COMBO, nullptr, nullptr, 1521, UI_NO_ID, nullptr},
    {PAGE_CTRL_BOOKLET_COVER_TRAY, 2, kCoverTrayValue, UI_KIND_EDIT, PAGE_ShiftEditHandler, &kCoverTrayData, 1520,
     UI_NO_ID, nullptr},
    FOLD_POSITION_ROWS(PAGE_CTRL_BOOKLET_FOLD_POSITION, PAGE_CTRL_BOOKLET_FOLD_SPIN, PAGE_CTRL_BOOKLET_FOLD_RANGE)};

// Gives the control's top relative to the dialog's client area, so that positions can be compared
// wherever the dialog stands on the screen. top is written only on success; callers must not use
// it after false.
bool ClientTop(HWND window, int32_t id, int32_t* top) {
  HWND control = GetDlgItem(window, id);
  RECT rect = {};
  if (control == nullptr || !GetWindowRect(control, &rect)) return false;
  POINT origin = {rect.left, rect.top};
  ScreenToClient(window, &origin);
  *top = origin.y;
  return true;
}

}  // namespace

extern "C" {

const CTRL_DESC* PAGE_FinishingRows(void) { return kFinishingRows; }
int32_t PAGE_FinishingRowCount(void) {
  // Taken from the array itself, so rows added above are counted without a change here.
  return static_cast<int32_t>(sizeof(kFinishingRows) / sizeof(kFinishingRows[0]));
}
const CTRL_DESC* PAGE_FoldPositionRows(void) { return kFoldPositionRows; }
int32_t PAGE_FoldPositionRowCount(void) {
  return static_cast<int32_t>(sizeof(kFoldPositionRows) / sizeof(kFoldPositionRows[0]));
}

const CTRL_DESC* PAGE_BookletFormRows(void) { return kBookletFormRows; }
int32_t PAGE_BookletFormRowCount(void) {
  return static_cast<int32_t>(sizeof(kBookletFormRows) / sizeof(kBookletFormRows[0]));
}

// The button is enabled only while 321 is 2; another value, or none at all, disables it. This is
// decided on activation, before Next handles the message.
int32_t PAGE_BookletFormButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                      const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && pages::IsActivation(message, lParam)) {
    HWND button = GetDlgItem(context->window, row->ctrlId);
    const bool booklet = pages::FeatureOr(context, kPageLayout, 0) == kBookletLayout;
    if (button != nullptr) EnableWindow(button, booklet ? TRUE : FALSE);
  }
  return pages::Next(context, message, wParam, lParam, row, kindData);
}

// Hides the booklet's controls after Next has handled a paint, so that states set before it do not
// leave them visible. It does not show them again: with the booklet layout it returns early and
// leaves their states as they are.
int32_t PAGE_LayoutCheckHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = pages::Next(context, message, wParam, lParam, row, kindData);
  if (context == nullptr || context->window == nullptr || message != WM_PAINT) return answer;
  // A layout that cannot be read counts as 0, which is not the booklet, so the controls are hidden
  // in that case too.
  if (pages::FeatureOr(context, kPageLayout, 0) == kBookletLayout) return answer;
  for (int32_t id : kBookletOnly) {
    HWND control = GetDlgItem(context->window, id);
    if (control != nullptr) UI_ApplyCtrlState(control, kHidden);
  }
  return answer;
}

// Keeps 481 equal to the tray that 480 chooses. This happens after Next, on activation and after a
// change, and needs a devmode to work on. A failed read or write ends early, with the edit's text
// left as Next made it. The answer is Next's own on each path.
int32_t PAGE_ShiftEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = pages::Next(context, message, wParam, lParam, row, kindData);
  if (context == nullptr || row == nullptr || context->devmode == nullptr) return answer;
  if (!pages::IsSetActive(message, lParam) && message != UI_MSG_AFTER_CHANGE) return answer;
  int64_t select = 0;
  if (!pages::Feature(context, kCoverTraySelect, &select)) return answer;
  uint16_t source = 0;
  // Only the low byte counts: 0 and 1 choose a source, while a low byte of 2 or more leaves the
  // tray unchanged.
  switch (static_cast<uint8_t>(select)) {
    case 0: source = kCoverTrayFirst; break;
    case 1: source = kCoverTraySecond; break;
    default: return answer;
  }
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  // Type and length come from the read and are passed on as they are, so the copy keeps the
  // source's stored form. When the read fails the write is not tried.
  if (DM_GetValue(source, context->devmode, context->second, &type, &length, &slot) != 0 ||
      DM_SetValue(kCoverTray, context->devmode, context->second, type, length, &slot) != 0) {
    return answer;
  }
  // The window's item records still hold the old value: the text is made
  // from the value copied.
  const EDIT_DESC* edit = UI_EditDescOf(row, static_cast<uint16_t>(type));
  // A tray number: no unit to convert.
  const int32_t shown = UI_SlotNumber(static_cast<uint16_t>(type), &slot);
  LPWSTR text = nullptr;
  // The number counts as signed only if the edit's description says so; without a description it
  // is treated as unsigned. The text is freed once the control has been given it.
  if (UI_FormatNumberText(&text, 0, edit != nullptr && (edit->flags & UI_EDIT_SIGNED) != 0, DMT_INT32, &shown)) {
    SetDlgItemTextW(context->window, row->ctrlId, text);
    GlobalFree(text);
  }
  // On a read-only sheet the control's state is left as it is after Next.
  if (context->mayChange) {
    int16_t state = 0;
    UI_UpdateCtrlState(context->window, row, &state);
  }
  return answer;
}

// Closes the gap that a hidden punch leaves. With the punch label at 60 and control 1003 at 84 the
// distance is 24, and the listed controls move up by 24. The label itself does not move, so on the
// next activation both tops are 60, the distance is 0 and nothing is shifted twice.
int32_t PAGE_ShiftPaperControls(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  (void)wParam;
  (void)row;
  (void)kindData;
  if (context == nullptr || context->window == nullptr || !pages::IsSetActive(message, lParam)) return 0;
  HWND window = context->window;
  int16_t state = 0;
  int32_t value = 0;
  // With another state, or when the state cannot be read, the controls stay where they are.
  if (!UI_GetFeatureState(window, kPunchFeature, &state, &value) || state != kHidden) return 0;
  int32_t labelTop = 0, firstTop = 0;
  if (!ClientTop(window, kPunchLabel, &labelTop) || !ClientTop(window, kFirstMoved, &firstTop)) return 0;
  const int32_t distance = firstTop - labelTop;
  if (distance == 0) return 0;
  for (int32_t id : kMovedWithoutPunch) pages::MoveCtrlBy(window, id, -distance, FALSE);
  return 0;
}

// Takes the caption from the label of the row's first feature and writes it before Next runs, both
// at creation and on each activation. A row without values goes straight to Next, and when no
// label can be made the control keeps the text it has.
int32_t PAGE_ModelLabelInitHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && row->valueCount > 0 && row->values != nullptr &&
      (message == WM_INITDIALOG || pages::IsSetActive(message, lParam))) {
    WCHAR caption[UI_LABEL_CHARS] = {};
    if (UI_ModelItemLabel(context->window, caption, UI_LABEL_CHARS, row->values[0].featureId,
                          PAGE_IDS_FOLD_POSITION_KEY, PAGE_IDS_MODEL_LABEL_SUFFIX, nullptr)) {
      SetDlgItemTextW(context->window, row->ctrlId, caption);
    }
  }
  return pages::Next(context, message, wParam, lParam, row, kindData);
}

// Sets the range after Next, so that it replaces one set there. The range is one step wider than
// the feature's at each end: limits of 10 and 50 give the up-down 9 to 51. If the feature has no
// range, the control is left as it is.
int32_t PAGE_SpinRangeHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = pages::Next(context, message, wParam, lParam, row, kindData);
  int32_t minimum = 0, maximum = 0;
  if (context != nullptr && row != nullptr && pages::IsSetActive(message, lParam) &&
      UI_CtrlGetRange(context, row, &minimum, &maximum)) {
    // UDM_SETRANGE expects the upper limit in the low word and the lower limit in the high word.
    // Both are read as signed 16-bit numbers, so the widened limits have to fit into that range.
    SendDlgItemMessageW(context->window, row->ctrlId, UDM_SETRANGE, 0,
                        MAKELONG(static_cast<WORD>(maximum + 1), static_cast<WORD>(minimum - 1)));
  }
  return answer;
}

// Pairs with kFinishingInfo, which names the same group; the two procedures below pair with
// kBookletFormInfo and kFoldPositionInfo in the same way. A change of group has to be made in both
// places.
INT_PTR PAGE_FinishingDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_FINISHING, UI_WND_DIALOG);
}

INT_PTR PAGE_BookletFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_BOOKLET_FORM, UI_WND_DIALOG);
}

INT_PTR PAGE_FoldPositionDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_FOLD_POSITION, UI_WND_DIALOG);
}

}  // extern "C"
