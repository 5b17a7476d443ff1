// Page handlers of the paper page, the paper dialog of page 1, the layout
// dialog and the binding page (see ui/pages/paper_handlers.h).
#include "ui/pages/paper_handlers.h"

#include <cwchar>

#include "core/util.h"
#include "page_support.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

using pages::Feature;
using pages::IsActivation;
using pages::IsSetActive;
using pages::Next;

// Gives single controls of the paper, layout and binding pages extra behaviour around their
// ordinary handling. A handler looks at the message, does its own work on activation, after a
// change or on a click, and usually passes the message on through Next, so the order of the two
// decides what the later one sees. The tray buttons share one confirmation routine that writes the
// setting, moves the combo selection and refreshes the row. Nothing is remembered here between
// calls: settings, item lists, permission to change and the list of changed features are reached
// through the handler context and its window.
constexpr uint16_t kPaperSize = 8;
// This is a value of feature 8, not a feature id; it equals DMPAPER_USER of the Windows print
// settings.
constexpr uint16_t kUserDefinedSize = 256;
constexpr uint16_t kTray = 265;
constexpr uint16_t kPageLayout = 321;
constexpr uint16_t kBindingMode = 459;
// Sheet flag 45 decides which of these two ids a booklet control stands for: 465 when it is set,
// 1328 when it is not.
constexpr uint16_t kBookletA = 1328;
constexpr uint16_t kBookletB = 465;
constexpr uint16_t kSheetCount = 4364;
constexpr uint16_t kPictureValue = 382;
constexpr uint16_t kPictureSide = 437;

// A string resource id for message box captions. It has the same number as the tray feature but
// belongs to another number space, so the two must not be merged.
constexpr int32_t kCaption = 265;

// Rebuilds the feature's cached item list from the model with the same
// use count: every use is released, then taken again as often.
bool RebuildItemList(HWND window, uint16_t featureId) {
  // The use count is copied before any release, so both loops run equally often whatever the
  // releases do to the entry. With a count of 3 there are three releases and then three
  // acquisitions. Interleaving them would keep a use outstanding, and the old list could stay
  // cached.
  const auto* entry =
      static_cast<const ITEM_CACHE_ENTRY*>(UI_KeyListFind(UI_WndItemListCache(window), featureId, UI_KEY_ANY));
  UI_SHEET_STATE* state = UI_WndGetState(window);
  if (entry == nullptr || state == nullptr) return false;
  const int32_t uses = entry->useCount;
  for (int32_t n = 0; n < uses; ++n) UI_ReleaseItemList(window, featureId);
  for (int32_t n = 0; n < uses; ++n) {
    DDD_ITEMS* list = nullptr;
    if (UI_AcquireItemList(window, UTIL_GetResourceModule(), state->model, featureId, 0, nullptr, &list) != 0) {
      return false;
    }
  }
  return true;
}

// Shows and enables, or disables and hides, a fixed set of controls by
// whether feature `id` has the value `shownWhen`: on 2524 only when the
// change concerned the feature, else on activation only.
void ShowByValue(UI_HANDLER_CTX* context, int32_t message, LPARAM lParam, uint16_t id, int64_t shownWhen,
                 const int32_t* controls, size_t count) {
  // The two cases exclude each other: a context that lists the feature acts on the after-change
  // message alone, and one that does not list it acts on activation alone. Other changes therefore
  // leave the controls untouched.
  const bool listed = UI_CtxHasId(context, id) != 0;
  if (listed ? message != UI_MSG_AFTER_CHANGE : !IsSetActive(message, lParam)) return;
  int64_t value = 0;
  // A feature that cannot be read counts as not matching, so the controls are hidden.
  const bool show = Feature(context, id, &value) && value == shownWhen;
  for (size_t n = 0; n < count; ++n) pages::ShowCtrl(context->window, controls[n], show);
}

// Position `n` among the shown items (those not hidden) of the feature's
// item list, -1 when the item is hidden itself.
int32_t ShownIndex(HWND window, uint16_t featureId, int32_t n) {
  // Translates a position in the full item list into one in a list without hidden items. With item
  // 1 of three hidden, position 2 gives 1, position 0 gives 0 and position 1 gives -1. An item
  // whose state cannot be read counts as shown, and a negative position gives -1 because the loop
  // never runs.
  int32_t shown = 0;
  for (int32_t i = 0; i <= n; ++i) {
    int16_t state = 0;
    const bool hidden = UI_GetItemValueState(window, featureId, i, &state, nullptr) && state == UI_STATE_HIDDEN;
    if (i == n) return hidden ? -1 : shown;
    if (!hidden) ++shown;
  }
  return -1;
}

// The picture table: d (the position of 382's value) by column.
struct PictureRow {
  int32_t plain1645, bound1645, plain1646, bound1646;
};
// The row is chosen by position 0 to 4, the column by control and by whether feature 437 asks for
// the bound picture. PAGE_PictureIdForValue limits its search to these five rows, so the limit
// there must follow any change in length.
const PictureRow kPictures[5] = {
    {893, 1003, 891, 892}, {875, 1001, 897, 898}, {896, 1004, 894, 895}, {890, 1002, 888, 889}, {887, 1005, 885, 886},
};

}  // namespace

extern "C" {

// Works in three stages: activation rebuilds the cached items, a change to the user-defined size
// posts a message to the window, and that message later runs the custom size button as if it had
// been clicked. Only the last stage, or a failed rebuild, ends without Next.
int32_t PAGE_PaperListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  if (IsSetActive(message, lParam)) {
    const uint16_t feature = static_cast<uint16_t>(UI_CtrlGetCurValueId(window, row));
    // The rebuild has to precede Next, so that the control's further handling finds the new item
    // list.
    if (feature != 0 && !RebuildItemList(window, feature)) return 0;
  } else if (message == UI_MSG_AFTER_CHANGE) {
    int64_t paper = 0;
    // Both tests matter: the row must be the paper size list itself, and the paper size must be
    // among the changed features. Otherwise a change elsewhere would open the dialog again while
    // 256 is still selected.
    if (row->ctrlId == PAGE_CTRL_PAPER_SIZE && UI_CtxHasId(context, kPaperSize) &&
        Feature(context, kPaperSize, &paper) && paper == kUserDefinedSize) {
      // After the selection was applied: the custom size dialog opens once.
      PostMessageW(window, UI_MSG_CTRL_3, static_cast<WPARAM>(row->ctrlId), 0);
    }
  } else if (message == UI_MSG_CTRL_3) {
    const CTRL_DESC* button = UI_FindCtrlInGroup(window, context->groupIndex, PAGE_CTRL_CUSTOM_SIZE_BUTTON);
    if (button != nullptr) {
      // The button runs on a copy of the context, because it needs its own kind handler as the
      // hook while the paper list's hook must stay in place for the caller.
      UI_HANDLER_CTX inner = *context;
      inner.hook = UI_GetKindHandler(button->kind);
      // A page handler on the button's row takes precedence over the kind handler. The paper
      // dialog's button row has none, so there the kind handler gets the click together with the
      // sub-dialog action in kindData.
      UI_CTRL_HANDLER handler = button->pageHandler != nullptr ? button->pageHandler : inner.hook;
      if (handler != nullptr) {
        handler(&inner, WM_COMMAND, MAKEWPARAM(PAGE_CTRL_CUSTOM_SIZE_BUTTON, BN_CLICKED), 0, button,
                button->kindData);
      }
      // The inner run may have reported a change; the context owns its list.
      context->result = inner.result;
      // Without copying these fields back, a change made in the dialog would be lost with the
      // local copy.
      context->changedIds = inner.changedIds;
      context->resultCtrl = inner.resultCtrl;
    }
    return 0;
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_TrayListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData) {
  if (message == UI_MSG_AFTER_CHANGE && context != nullptr && row != nullptr) {
    // The item states follow the new settings before the list is filled.
    pages::RefreshRow(context, row);
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

// Refreshes like the tray list handler, but then calls the combo handler directly instead of Next,
// so it suits combo rows only.
int32_t PAGE_ListEvaluateHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  if (message == UI_MSG_AFTER_CHANGE && context != nullptr && row != nullptr) pages::RefreshRow(context, row);
  return UI_ComboCtrlHandler(context, message, wParam, lParam, row, kindData);
}

// Offers to switch the feature to `value` and, on Yes, updates setting, combo and dependent states
// in that order. A result of 1 also covers the cases where nothing was changed: no permission,
// item not in state 0, value already set, message not formatted, or the user declined. It is 0
// when the value is not in the list, its state cannot be read, or the write or refresh fails.
int PAGE_ConfirmTrayValue(UI_HANDLER_CTX* context, const CTRL_DESC* row, uint16_t featureId, int32_t comboId,
                          int32_t value, int32_t messageId) {
  if (context == nullptr || context->mayChange == 0) return 1;
  HWND window = context->window;
  DDD_ITEMS* list = UI_CtxFindItemList(context, featureId);
  const int32_t count = UI_ItemListCount(list);
  int32_t found = -1;
  for (int32_t n = 0; n < count && found < 0; ++n) {
    // Items are compared by their stored number, since the position in the list need not equal the
    // value.
    if (UI_SlotNumber(static_cast<uint16_t>(UI_ItemListType(list)), UI_ItemListSlot(list, n)) == value) found = n;
  }
  if (found < 0) return 0;
  int16_t state = 0;
  if (!UI_GetItemValueState(window, featureId, found, &state, nullptr)) return 0;
  // Only an item in state 0 is offered; for any other state the question is skipped and the
  // setting stays.
  if (state != 0) return 1;
  int64_t current = 0;
  if (Feature(context, featureId, &current) && current == value) return 1;
  LPCWSTR caption = UI_ItemListValueSet(list);
  LPCWSTR item = UI_ItemListText(list, found);
  LPWSTR text = nullptr;
  if (!UI_FormatResourceString(nullptr, &text, 512, messageId, caption != nullptr ? caption : u"",
                               item != nullptr ? item : u"", item != nullptr ? item : u"")) {
    return 1;
  }
  const int answer = UI_ResourceMessageBox(window, kCaption, nullptr, MB_YESNO | MB_ICONINFORMATION, UI_NO_ID, text);
  GlobalFree(text);
  if (answer != IDYES) return 1;
  if (!pages::SetNumber(context, featureId, static_cast<uint64_t>(value))) return 0;
  // `found` counts hidden items too, so it must be converted before it can select a combo entry.
  // CB_SETCURSEL sends no CBN_SELCHANGE, which is why the setting is written separately above.
  const int32_t shown = ShownIndex(window, featureId, found);
  HWND combo = GetDlgItem(window, comboId);
  if (combo != nullptr && shown >= 0) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(shown), 0);
  // `row` is the button that was clicked; the refresh prefers the row of the combo whose value
  // changed and falls back to the button.
  const CTRL_DESC* trayRow = UI_FindCtrlInGroup(window, context->groupIndex, comboId);
  return pages::RefreshRow(context, trayRow != nullptr ? trayRow : row) ? 1 : 0;
}

int32_t PAGE_TrayValueFourButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                        const CTRL_DESC* row, const void* kindData) {
  // The answer is ignored: the click goes on to Next even when the user says No.
  if (message == WM_COMMAND) PAGE_ConfirmTrayValue(context, row, kTray, PAGE_CTRL_TRAY, 4, 5189);
  return Next(context, message, wParam, lParam, row, kindData);
}

// Sheet flag 59 selects between two questions. Without it the button offers tray value 7, and the
// click goes on whatever the answer; with it, a question appears only while tray value 4 is set,
// and Cancel stops the click.
int32_t PAGE_TrayValueSevenButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                         const CTRL_DESC* row, const void* kindData) {
  if (message == WM_COMMAND && context != nullptr) {
    if (pages::SheetFlag(context, 46)) UI_StateSetChangedFlag(pages::State(context), 1);
    if (!pages::SheetFlag(context, 59)) {
      PAGE_ConfirmTrayValue(context, row, kTray, PAGE_CTRL_TRAY, 7, pages::SheetFlag(context, 54) ? 5193 : 5190);
    } else if (context->mayChange != 0 && pages::FeatureOr(context, kTray, -1) == 4) {
      // The bypass tray is chosen: the dialog opens only when the user
      // agrees to leave it.
      DDD_ITEMS* list = UI_CtxFindItemList(context, kTray);
      int32_t bypass = -1;
      for (int32_t n = 0; n < UI_ItemListCount(list) && bypass < 0; ++n) {
        if (UI_SlotNumber(static_cast<uint16_t>(UI_ItemListType(list)), UI_ItemListSlot(list, n)) == 4) bypass = n;
      }
      int16_t state = 1;
      if (bypass >= 0 && UI_GetItemValueState(context->window, kTray, bypass, &state, nullptr) && state == 0) {
        LPCWSTR name = UI_ItemListValueSet(list);
        if (name == nullptr) name = u"";
        LPWSTR first = nullptr, second = nullptr;
        UI_FormatResourceString(nullptr, &first, 512, 9394, name);
        UI_FormatResourceString(nullptr, &second, 512, 9395, name);
        WCHAR text[1030] = {};
        // Each half is optional, so a text that could not be formatted just shortens the message.
        if (first != nullptr) UI_AppendText(text, first, 1030);
        if (second != nullptr) UI_AppendText(text, second, 1030);
        if (first != nullptr) GlobalFree(first);
        if (second != nullptr) GlobalFree(second);
        const int answer =
            UI_ResourceMessageBox(context->window, kCaption, nullptr, MB_OKCANCEL | MB_ICONINFORMATION, UI_NO_ID, text);
        // Returning without Next is what keeps the dialog closed. OK only lets the click through;
        // the tray setting is not altered here.
        if (answer == IDCANCEL) return 0;
      }
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

// Chooses a row by the sheet's tristate, using 0 when that cannot be read. With two rows, tristate
// 1 gives the second row and tristate 2 falls back to the first. A missing or empty table gives
// null.
const CTRL_DESC* PAGE_PickAlternativeRow(const UI_SHEET_STATE* state, const void* kindData) {
  const auto* alternatives = static_cast<const PAGE_ALT_ROWS*>(kindData);
  if (alternatives == nullptr || alternatives->rows == nullptr || alternatives->count <= 0) return nullptr;
  int32_t tristate = 0;
  if (!UI_GetSheetTristate(state, &tristate)) tristate = 0;
  // Only rows the table has: an unexpected tristate takes the first.
  if (tristate < 0 || tristate >= alternatives->count) tristate = 0;
  return &alternatives->rows[tristate];
}

int32_t PAGE_AlternativeDialogHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                      const CTRL_DESC* row, const void* kindData) {
  const CTRL_DESC* chosen = PAGE_PickAlternativeRow(pages::State(context), kindData);
  if (context == nullptr || chosen == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  if (message == WM_COMMAND && pages::SheetFlag(context, 46)) UI_StateSetChangedFlag(pages::State(context), 1);
  // The chosen row stands in for the button's own for each message, not just the click, and brings
  // its own kindData. Its kind handler is called directly, so a page handler in that row would not
  // run.
  UI_CTRL_HANDLER handler = UI_GetKindHandler(chosen->kind);
  return handler != nullptr ? handler(context, message, wParam, lParam, chosen, chosen->kindData) : 0;
}

int32_t PAGE_LayoutShowByPageLayout(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                    const CTRL_DESC* row, const void* kindData) {
  (void)wParam;
  (void)row;
  (void)kindData;
  static const int32_t kExtras[] = {1498, 1504, 1531, 1508, 1503};
  // The last argument must equal the length of kExtras, as ShowByValue cannot check it. The
  // controls appear for value 2.
  if (context != nullptr) ShowByValue(context, message, lParam, kPageLayout, 2, kExtras, 5);
  return 0;
}

int32_t PAGE_BindingShowByMode(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData) {
  (void)wParam;
  (void)row;
  (void)kindData;
  static const int32_t kExtras[] = {2781, 2782, 2785, 2784, 2771, 2772};
  if (context != nullptr) ShowByValue(context, message, lParam, kBindingMode, 1, kExtras, 6);
  return 0;
}

// Next has to run first: hiding the edit before it would let the kind handler show it again. This
// code only ever hides, and an unreadable binding mode counts as 0 and hides too.
int32_t PAGE_FoldLengthHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  // The kind handler shows the edit by its feature's state; the fold
  // distances count only for a single fold.
  if (context != nullptr && row != nullptr && IsActivation(message, lParam) &&
      pages::FeatureOr(context, kBindingMode, 0) != 1) {
    pages::ShowCtrl(context->window, row->ctrlId, false);
  }
  return answer;
}

int32_t PAGE_BookletStateHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && IsActivation(message, lParam)) {
    int32_t index = 0;
    // The row's current value is switched before Next, so the kind handler works with the right
    // feature. A row that does not contain the id keeps its current index.
    if (UI_CtrlFindValueIndex(row, pages::SheetFlag(context, 45) ? kBookletB : kBookletA, &index)) {
      UI_CtrlSetCurIndex(context->window, row, index);
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_BookletLimitText(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  int64_t sheets = 0;
  if (context != nullptr && row != nullptr && IsActivation(message, lParam) && Feature(context, kSheetCount, &sheets)) {
    const unsigned count = static_cast<uint16_t>(sheets);
    LPWSTR text = nullptr;
    // The text receives the sheet count and four times that number, for example 15 and 60. The
    // count is cut to 16 bits first, so the product is at most 262140 and fits an int.
    if (UI_FormatResourceString(nullptr, &text, 128, 2015, static_cast<int>(count), static_cast<int>(count * 4u))) {
      SetDlgItemTextW(context->window, row->ctrlId, text);
      GlobalFree(text);
    }
  }
  // Runs in either case, so the value switch and the ordinary handling do not depend on the text.
  return PAGE_BookletStateHandler(context, message, wParam, lParam, row, kindData);
}

// Returns 0 and sets the icon id, or returns 1 and leaves it alone. Value 1 of three items with
// 437 at 3 gives 1001 for control 1645 and 898 for 1646; with 437 at 2 the second becomes 897.
// Value 3 of three items is refused, although the table has a row for it.
int PAGE_PictureIdForValue(int32_t value382, int32_t itemCount, int32_t value437, int32_t ctrlId, int32_t* iconId) {
  if (iconId == nullptr) return 1;
  const int32_t limit = itemCount < 5 ? itemCount : 5;
  int32_t d = -1;
  for (int32_t n = 0; n < limit && d < 0; ++n) {
    if (value382 == n) d = n;
  }
  if (d < 0) return 1;
  if (ctrlId == 1645) {
    *iconId = value437 == 2 || value437 == 3 ? kPictures[d].bound1645 : kPictures[d].plain1645;
  } else if (ctrlId == 1646) {
    *iconId = value437 == 1 || value437 == 3 ? kPictures[d].bound1646 : kPictures[d].plain1646;
  } else {
    return 1;
  }
  return 0;
}

// Acts on activation only and never calls Next. The results differ by cause: 3 when a setting
// cannot be read, 6 when the item list or a matching picture is absent.
int32_t PAGE_PictureHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData) {
  (void)wParam;
  (void)kindData;
  if (context == nullptr || row == nullptr || !IsActivation(message, lParam)) return 0;
  int64_t value = 0, side = 0;
  if (!Feature(context, kPictureValue, &value) || !Feature(context, kPictureSide, &side)) return 3;
  DDD_ITEMS* list = UI_CtxFindItemList(context, kPictureValue);
  if (list == nullptr) return 6;
  int32_t icon = 0;
  if (PAGE_PictureIdForValue(static_cast<int32_t>(value), UI_ItemListCount(list), static_cast<int32_t>(side),
                             row->ctrlId, &icon) != 0) {
    return 6;
  }
  // LoadIconW returns a shared icon, so it must not be destroyed here. If loading fails, the
  // control keeps the picture it has.
  HICON handle = LoadIconW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(icon));
  if (handle != nullptr) SendDlgItemMessageW(context->window, row->ctrlId, STM_SETICON, reinterpret_cast<WPARAM>(handle), 0);
  return 0;
}

// This runs group 16 as a dialog, whereas the binding procedure below runs group 29 as a page
// nested in another window.
INT_PTR PAGE_LayoutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 16, UI_WND_DIALOG);
}

INT_PTR PAGE_BindingPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 29, UI_WND_NESTED_PAGE);
}

}  // extern "C"
