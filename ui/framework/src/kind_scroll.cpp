// Scroll bars (kind 8) and trackbars (kind 12) over a numeric feature with
// a range: the position shows the value, moving it applies the new value.
#include "kind_apply.h"
#include "ui/framework/kinds.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/units.h"
#include "win/commctrl.h"

namespace {

// In these two states the show functions return before setting the position, so the thumb stays
// where it last stood. Other states, the read-only one among them, still get a position.
bool LeavesPosition(int16_t state) { return state == UI_STATE_DISABLED || state == UI_STATE_HIDDEN; }

// Serves both ways: bounds go from stored to shown, and a trackbar position comes back from shown
// to stored. The result starts as the value itself, so a conversion that writes nothing leaves the
// number unchanged.
int32_t ShownNumber(UI_HANDLER_CTX* context, uint16_t featureId, int32_t direction, int32_t value) {
  int32_t out = value;
  UI_ConvertItemValue(context->devmode, context->second, context->model, nullptr, direction, featureId, 4, &value,
                      &out);
  return out;
}

// ---- scroll bar ----

// A scroll bar works from 0: a range below 0 is moved up as a whole.
int32_t ScrollOffset(int32_t lower) { return lower < 0 ? lower : 0; }

// The number is read before the state is updated, so a row without one returns with its control
// untouched. For a range of -50 to 50 the offset is -50, and a value of 10 is shown at position
// 60.
void ShowScrollPosition(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  int32_t value = 0, lower = 0, upper = 0;
  if (!UI_GetCtrlNumber(context->window, row, 0, &value)) return;
  int16_t state = 0;
  UI_UpdateCtrlState(context->window, row, &state);
  if (LeavesPosition(state) || !UI_CtrlGetRange(context, row, &lower, &upper)) return;
  SetScrollPos(GetDlgItem(context->window, row->ctrlId), SB_CTL, value - ScrollOffset(lower), TRUE);
}

// The value a scroll code asks for, or false for a code that moves nothing.
bool ScrollTarget(const SCROLL_CTRL_DATA* data, WPARAM wParam, int32_t current, int32_t lower, int32_t upper,
                  int32_t* out) {
  // Without kind data, down raises the value and a page is one step. A direction of 0 swaps both
  // the ends and the sign, so SB_BOTTOM then asks for the lower bound.
  const bool downIsMore = data == nullptr || data->direction != 0;
  const int32_t page = data != nullptr ? data->pageStep : 1;
  const int32_t sign = downIsMore ? 1 : -1;
  switch (LOWORD(wParam)) {
    case SB_BOTTOM: *out = downIsMore ? upper : lower; break;
    case SB_TOP: *out = downIsMore ? lower : upper; break;
    case SB_LINEDOWN: *out = current + sign; break;
    case SB_LINEUP: *out = current - sign; break;
    case SB_PAGEDOWN: *out = current + sign * page; break;
    case SB_PAGEUP: *out = current - sign * page; break;
    // The thumb position comes as 16 bits, read as signed. Adding the offset undoes the shift made
    // in ShowScrollPosition: with a range of -50 to 50, position 60 gives 60 - 50 = 10. The
    // direction plays no part here.
    case SB_THUMBPOSITION: case SB_THUMBTRACK:
      *out = static_cast<int16_t>(HIWORD(wParam)) + ScrollOffset(lower);
      break;
    default:
      return false;
  }
  // Steps may run past a bound: with an upper bound of 100, a page of 10 from 95 asks for 105 and
  // ends at 100.
  if (*out > upper) *out = upper;
  if (*out < lower) *out = lower;
  return true;
}

// ---- trackbar ----

void ShowTrackPosition(UI_HANDLER_CTX* context, const CTRL_DESC* row, const TRACKBAR_CTRL_DATA* data) {
  int32_t value = 0;
  if (!UI_GetCtrlNumber(context->window, row, data != nullptr && data->modelConversion == 1, &value)) return;
  int16_t state = 0;
  UI_UpdateCtrlState(context->window, row, &state);
  if (!LeavesPosition(state)) SendDlgItemMessageW(context->window, row->ctrlId, TBM_SETPOS, TRUE, value);
}

// The bounds are sent in the same unit that ShowTrackPosition uses, shown values when
// modelConversion is 1. TBM_SETRANGE takes both in one LPARAM, so each must fit in 16 bits.
void SetTrackRange(UI_HANDLER_CTX* context, const CTRL_DESC* row, const TRACKBAR_CTRL_DATA* data) {
  int32_t lower = 0, upper = 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr || !UI_CtrlGetRange(context, row, &lower, &upper)) return;
  if (data != nullptr && data->modelConversion == 1) {
    lower = ShownNumber(context, item->featureId, UI_STORED_TO_SHOWN, lower);
    upper = ShownNumber(context, item->featureId, UI_STORED_TO_SHOWN, upper);
  }
  HWND window = context->window;
  SendDlgItemMessageW(window, row->ctrlId, TBM_SETRANGE, TRUE, MAKELONG(static_cast<WORD>(lower), static_cast<WORD>(upper)));
  if (data != nullptr) {
    SendDlgItemMessageW(window, row->ctrlId, TBM_SETPAGESIZE, 0, data->pageSize);
    if (data->tickFrequency != 0) SendDlgItemMessageW(window, row->ctrlId, TBM_SETTICFREQ, data->tickFrequency, 0);
  }
}

}  // namespace

extern "C" {

int32_t UI_ScrollBarCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return 0;
  const auto* data = static_cast<const SCROLL_CTRL_DATA*>(kindData);
  // The range goes in before the position because SetScrollPos works within the current range. A
  // range of -50 to 50 is set as 0 to 100, without a redraw, as the position call asks for one.
  if (uifw::IsSetActive(message, lParam)) {
    int32_t lower = 0, upper = 0;
    if (UI_CtrlGetRange(context, row, &lower, &upper)) {
      SetScrollRange(GetDlgItem(context->window, row->ctrlId), SB_CTL, lower - ScrollOffset(lower),
                     upper - ScrollOffset(lower), FALSE);
    }
    ShowScrollPosition(context, row);
    return 0;
  }
  if (message == UI_MSG_AFTER_CHANGE) {
    ShowScrollPosition(context, row);
    return 0;
  }
  if (message != WM_HSCROLL && message != WM_VSCROLL) return 0;
  int32_t current = 0, lower = 0, upper = 0, next = 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr || !UI_GetCtrlNumber(context->window, row, 0, &current) ||
      !UI_CtrlGetRange(context, row, &lower, &upper) || !ScrollTarget(data, wParam, current, lower, upper, &next)) {
    return 1;
  }
  if (item->featureId == 0xFFFF) return 1;
  // A scroll bar does not move its thumb by itself. An answer of 2 shows the value again at once;
  // otherwise the thumb is next set on UI_MSG_AFTER_CHANGE or when the page becomes active.
  if (uifw::ApplyNumber(context, row, next) == 2) ShowScrollPosition(context, row);
  return 0;
}

int32_t UI_SliderCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return 0;
  const auto* data = static_cast<const TRACKBAR_CTRL_DATA*>(kindData);
  if (uifw::IsSetActive(message, lParam)) {
    // Range first, since the trackbar keeps a position within the range it has at that moment.
    SetTrackRange(context, row, data);
    ShowTrackPosition(context, row, data);
    return 0;
  }
  if (message == UI_MSG_AFTER_CHANGE) {
    ShowTrackPosition(context, row, data);
    return 0;
  }
  if (message != WM_HSCROLL && message != WM_VSCROLL) return 0;
  switch (LOWORD(wParam)) {
    case TB_LINEUP: case TB_LINEDOWN: case TB_THUMBPOSITION: case TB_THUMBTRACK: case TB_ENDTRACK:
      break;
    default:
      // Page and end keys move the thumb; the TB_ENDTRACK after them
      // applies where it stopped.
      return 1;
  }
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr) return 0;
  // A trackbar moves its own thumb before it notifies, and only the thumb codes carry a position
  // in wParam. Asking the control therefore works for each code let through above.
  int32_t position = static_cast<int32_t>(SendDlgItemMessageW(context->window, row->ctrlId, TBM_GETPOS, 0, 0));
  // The thumb stands on shown values here, while ApplyNumber is given the stored one; this
  // reverses the conversion made in SetTrackRange.
  if (data != nullptr && data->modelConversion == 1) {
    position = ShownNumber(context, item->featureId, UI_SHOWN_TO_STORED, position);
  }
  if (uifw::ApplyNumber(context, row, position) == 2) ShowTrackPosition(context, row, data);
  return 0;
}

}  // extern "C"
