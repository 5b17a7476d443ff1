// The paper margin page (see ui/pages/paper_margins.h): the page's copy of
// the listed papers' margins lives on the page window from its start until
// apply or cancel. The four margin features (1825-1828) are the edits'
// working values: the page writes the current paper's margin into them and
// the edit kind shows them in the sheet's unit.
#include "ui/pages/paper_margins.h"

#include <cstring>
#include <vector>

#include "core/util.h"
#include "page_support.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/host_window.h"
#include "ui/framework/kinds.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/shared_handlers.h"
#include "ui/framework/units.h"
#include "ui/itemlogic/item_texts.h"
#include "ui/itemlogic/margin_repair.h"
#include "win/commctrl.h"
#include "win/heap.h"

namespace {

using pages::Feature;
using pages::Next;
using pages::NotifyCode;
using pages::State;

// Window property that holds the MARGIN_PAGE_DATA pointer. MARGIN_Init sets it, PageData reads it
// and FreePageData removes it, so the handlers need no global and each page window has its own
// data.
constexpr char16_t kDataProperty[] = u"PclMarginPageData";
constexpr uint16_t kOrientation = 7;
constexpr uint16_t kPaperSize = 8;
constexpr uint16_t kPaperList = 1824;
// Counts as on only with the value 1 (see CustomMarginsOn); other values leave the edits read-only
// and the up-downs disabled.
constexpr uint16_t kCustomMargins = 387;
constexpr uint16_t kZeroMargins = 383;
constexpr uint16_t kMarginMode = 463;
constexpr int32_t kCoveredText = 727;
constexpr int32_t kRangeText = 700;
constexpr int32_t kDecimalSeparator = 9241;
constexpr int32_t kCaption = 265;

// NULL means that MARGIN_Init has not succeeded for this window or that the data is already freed.
// Callers must test for it.
MARGIN_PAGE_DATA* PageData(HWND window) {
  return window != nullptr ? static_cast<MARGIN_PAGE_DATA*>(GetPropW(window, kDataProperty)) : nullptr;
}

// May run several times for one window, for example on PSN_APPLY and again on WM_DESTROY: the
// property goes first, so a later call finds nothing and returns.
void FreePageData(HWND window) {
  MARGIN_PAGE_DATA* data = PageData(window);
  if (data == nullptr) return;
  RemovePropW(window, kDataProperty);
  MARGIN_FreeData(data);
  delete data;
}

// The four sides: the edit, its up-down control and icon, the feature and
// the slot of a margin.
struct MarginSide {
  int32_t editId;
  int32_t spinId;
  int32_t iconId;
  uint16_t feature;
  // Index into MARGIN_PAPER::slot and into the page's minimum, maximum and zero arrays.
  int32_t slot;
};
// Feature order and slot order differ: the features run left, right, top, bottom, the slots left,
// top, right, bottom. Feature 1826 (right) therefore belongs to slot 2 and 1827 (top) to slot 1.
// Go through this table rather than computing a slot from a feature number.
const MarginSide kSides[] = {
    {1666, 1667, 1661, 1825, 0}, {1681, 1682, 1662, 1826, 2}, {1676, 1677, 1663, 1827, 1}, {1686, 1687, 1664, 1828, 3}};
const int32_t kUnitCaptions[] = {1668, 1678, 1683, 1688, 0};

const MarginSide* SideOfFeature(uint16_t feature) {
  for (const MarginSide& side : kSides) {
    if (side.feature == feature) return &side;
  }
  return nullptr;
}

// The edit and its up-down lead to the same side, so both handlers work on one feature and slot.
// Icon ids are not matched, and a row of no side gives NULL.
const MarginSide* SideOfRow(const CTRL_DESC* row) {
  if (row == nullptr) return nullptr;
  for (const MarginSide& side : kSides) {
    if (side.editId == row->ctrlId || side.spinId == row->ctrlId) return &side;
  }
  return nullptr;
}

// The return value tells whether the feature could be read, `*on` whether it is 1. On failure
// `*on` keeps the caller's value, which is why callers start it at false.
bool CustomMarginsOn(const UI_HANDLER_CTX* context, bool* on) {
  int64_t value = 0;
  if (!Feature(context, kCustomMargins, &value)) return false;
  *on = value == 1;
  return true;
}

// The entry of the paper the page works on (the value of 1824) among the
// listed papers or the device's, NULL without one.
MARGIN_PAPER* FindPaper(const UI_HANDLER_CTX* context, bool listed, MARGIN_PAGE_DATA* data) {
  // The result points into the page data itself: writing through it changes the page's copy, and
  // it must not be kept beyond FreePageData.
  int32_t index = 0;
  if (!MARGIN_FindPaper(const_cast<UI_HANDLER_CTX*>(context), listed ? 1 : 0, data, &index)) return nullptr;
  return listed ? &data->listed[index] : &data->device[index];
}

// A margin in slot order as the fit check takes it.
PAPER_MARGIN SlotMargin(const MARGIN_PAPER& paper) {
  // A copy, so that a new value can be tried against the paper's four margins while the entry
  // keeps its old ones until the value is accepted.
  PAPER_MARGIN margin = {};
  std::memcpy(margin.value, paper.slot, sizeof(margin.value));
  return margin;
}

const EDIT_DESC* EditDesc(const UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  // A row without a current item is looked up with value type 0.
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  return UI_EditDescOf(row, item != nullptr ? item->valueType : 0);
}

const CTRL_DESC* Partner(UI_HANDLER_CTX* context, const CTRL_DESC* row, int16_t kind) {
  return UI_FindPartnerCtrl(context, context->window, row, kind);
}

uint16_t SheetUnit(const UI_HANDLER_CTX* context) {
  const UI_SHEET_STATE* state = State(context);
  return state != nullptr ? state->unit : 0;
}

// A stored value in the sheet's unit.
int32_t Shown(UI_HANDLER_CTX* context, const CTRL_DESC* row, uint16_t feature, int32_t stored) {
  // Preset to the stored value, because the result of the conversion is not checked here.
  int32_t shown = stored;
  UI_ConvertDisplayUnits(context, row, context->window, UI_STORED_TO_SHOWN, feature, 4, &stored, &shown, nullptr);
  return shown;
}

// While a message box of the edit is up the edit loses its focus: it is not
// checked again meanwhile.
struct BusyEdit {
  EDIT_SAVED_TEXT* record;
  int32_t was;
  // The former value is kept rather than assuming 0, since guards nest: MARGIN_SpinHandler marks
  // the edit busy and MARGIN_SpinStep marks it again for the warning. The inner guard puts back 1,
  // and only the outer one puts back what was there before. Without a record for the edit the
  // guard does nothing.
  BusyEdit(HWND window, int32_t ctrlId) : record(UI_EditSavedText(window, ctrlId)), was(record ? record->busy : 0) {
    if (record != nullptr) record->busy = 1;
  }
  ~BusyEdit() {
    if (record != nullptr) record->busy = was;
  }
};

// The formatted text is allocated for the caller and is released with GlobalFree after the box
// closes. If the text can't be loaded no box appears, but the caller's refusal stands.
void WarnCovered(HWND window) {
  LPWSTR text = nullptr;
  if (UI_FormatResourceString(nullptr, &text, 512, kCoveredText) && text != nullptr) {
    UI_ResourceMessageBox(window, kCaption, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, text);
    GlobalFree(text);
  }
}

// Takes the typed margin of the edit into the current listed paper: 1
// taken, 0 nothing done, -1 the paper would be covered, -2 out of range
// (both refused: the stored value is shown again with a message).
int32_t CommitEdit(UI_HANDLER_CTX* context, const CTRL_DESC* row, const MarginSide& side, MARGIN_PAGE_DATA* data) {
  HWND window = context->window;
  HWND edit = GetDlgItem(window, row->ctrlId);
  if (edit == nullptr) return 0;
  // A disabled edit counts as taken without being read, so it can't keep the user from leaving the
  // page.
  if (!IsWindowEnabled(edit)) return 1;
  const EDIT_DESC* desc = EditDesc(context, row);
  int32_t typed = 0;
  std::vector<WCHAR> text(1024, 0);
  // Three outcomes matter: -1 ends the call with nothing done, 0 goes on with the typed number,
  // and any other answer is treated below like a value out of range.
  const int read = UI_EditReadValue(context, row, &typed, text.data(), desc, 1);
  if (read == -1) return 0;
  int32_t value = typed;
  if (!UI_ConvertDisplayUnits(context, row, window, UI_SHOWN_TO_STORED, side.feature, 4, &typed, &value, nullptr)) {
    return 0;
  }
  MARGIN_PAPER* paper = FindPaper(context, true, data);
  if (paper == nullptr) return 0;
  int32_t answer = 1;
  // Both sides of the comparison are in the stored unit, since the typed value was converted
  // above. The bounds themselves are allowed values.
  if (read != 0 || value < data->minimum[side.slot] || value > data->maximum[side.slot]) {
    answer = -2;
  } else {
    const PAPER_MARGIN margin = SlotMargin(*paper);
    // Tried only for a value within the range. The paper's other three margins go along, as the
    // answer depends on the whole margin and not on this side alone.
    if (UI_SetPaperMarginValue(context, &margin, paper->paperCode, side.slot, value, 0) == -1) answer = -1;
  }
  if (answer == 1) {
    // The page's copy changes first, because MARGIN_WriteFeatures takes the feature's new value
    // from this slot.
    paper->slot[side.slot] = value;
    if (!MARGIN_WriteFeatures(context, side.slot, paper->slot)) return 0;
    pages::RefreshRow(context, row);
    return 1;
  }
  // After a refusal neither the slot nor the feature has been changed, so this replaces the typed
  // text with the last accepted value.
  UI_EditShowValue(context, row, desc);
  {
    // The guard spans the message box and the SetFocus below. Showing the box takes the focus from
    // the edit, and without the mark the EN_KILLFOCUS would bring MARGIN_EditHandler back here to
    // check again.
    BusyEdit busy(window, row->ctrlId);
    if (answer == -1) {
      WarnCovered(window);
    } else {
      const uint16_t unit = SheetUnit(context);
      int32_t lower = data->minimum[side.slot];
      int32_t upper = data->maximum[side.slot];
      // Only for unit 1 are the bounds converted for the message; otherwise the stored numbers are
      // used as they are.
      if (unit == 1) {
        lower = Shown(context, row, side.feature, lower);
        upper = Shown(context, row, side.feature, upper);
      }
      int32_t decimals = 0;
      UI_GetValueDecimals(side.feature, unit, &decimals);
      // The divisor follows the decimals: 0 gives 1, 1 gives 10, 2 or more give 100.
      MARGIN_RangeMessage(context, side.feature, decimals <= 0 ? 1 : decimals == 1 ? 10 : 100, decimals, lower, upper);
    }
    SetFocus(edit);
  }
  // Copies the feature back into the listed paper, so that slot and feature agree again after the
  // refusal.
  MARGIN_StoreFeature(context, side.feature, data);
  return answer;
}

// The icon of a side for the sheet's orientation, 0 for none.
int32_t SideIcon(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  int64_t orientation = 0;
  if (row == nullptr || !Feature(context, kOrientation, &orientation)) return 0;
  DDD_ITEMS* list = UI_CtxFindItemList(context, kOrientation);
  const UI_SHEET_STATE* state = State(context);
  // The context's model has precedence, then the sheet's; with neither, NULL is passed on.
  DDD_MODEL* model = context->model != nullptr ? context->model : state != nullptr ? state->model : nullptr;
  // A list is acquired only when the context doesn't already have one for the orientation.
  if (list == nullptr &&
      UI_AcquireItemList(context->window, UTIL_GetResourceModule(), model, kOrientation, 0, nullptr, &list) != 0) {
    return 0;
  }
  int32_t icon = 0;
  const int32_t items = list != nullptr ? UI_ItemListCount(list) : 0;
  // MARGIN_IconId answers 0 for success; any other answer becomes "no icon".
  return MARGIN_IconId(static_cast<int32_t>(orientation), items, row->ctrlId, &icon) == 0 ? icon : 0;
}

}  // namespace

extern "C" {

// Looks up the value of 1824, cut to 16 bits, and takes the first entry with that paper code.
// `*index` is written only on a match, so it must not be used after a 0 answer.
int MARGIN_FindPaper(UI_HANDLER_CTX* context, int32_t listed, MARGIN_PAGE_DATA* data, int32_t* index) {
  int64_t code = 0;
  if (data == nullptr || index == nullptr || !Feature(context, kPaperList, &code)) return 0;
  const MARGIN_PAPER* entries = listed ? data->listed : data->device;
  const int32_t count = listed ? data->listedCount : data->deviceCount;
  for (int32_t n = 0; n < count; ++n) {
    if (entries[n].paperCode == static_cast<uint16_t>(code)) {
      *index = n;
      return 1;
    }
  }
  return 0;
}

// Slot 0 to 3 writes one side, 4 writes all four. `margin` is the full array in slot order either
// way: slot 2 writes margin[2] into feature 1826. With 4, a failing write ends the loop and the
// sides already written keep their new values.
int MARGIN_WriteFeatures(UI_HANDLER_CTX* context, int32_t slot, const int32_t margin[4]) {
  if (margin == nullptr || slot < 0 || slot > 4) return 0;
  for (const MarginSide& side : kSides) {
    if (slot != 4 && side.slot != slot) continue;
    if (!pages::SetNumber(context, side.feature, static_cast<uint32_t>(margin[side.slot]))) return 0;
  }
  return 1;
}

// Copies one side from the page data into its feature: from the listed papers, which the user
// edits, or from the device's, which are only shown. Answers 0 and writes nothing when the feature
// is no side, there is no page data or the current paper has no entry.
int MARGIN_ShowPaperMargin(UI_HANDLER_CTX* context, int32_t listed, uint16_t feature, MARGIN_PAGE_DATA* data) {
  const MarginSide* side = SideOfFeature(feature);
  MARGIN_PAPER* paper = data != nullptr ? FindPaper(context, listed != 0, data) : nullptr;
  return side != nullptr && paper != nullptr && MARGIN_WriteFeatures(context, side->slot, paper->slot);
}

// The way back from MARGIN_WriteFeatures: the feature's value goes into the current listed paper.
// The device's entries are never written here.
int MARGIN_StoreFeature(UI_HANDLER_CTX* context, uint16_t feature, MARGIN_PAGE_DATA* data) {
  const MarginSide* side = SideOfFeature(feature);
  MARGIN_PAPER* paper = data != nullptr ? FindPaper(context, true, data) : nullptr;
  int64_t value = 0;
  if (side == nullptr || paper == nullptr || !Feature(context, feature, &value)) return 0;
  paper->slot[side->slot] = static_cast<int32_t>(value);
  return 1;
}

int MARGIN_Init(UI_HANDLER_CTX* context, HWND dialog) {
  // MARGIN_GroupHandler calls this on WM_INITDIALOG and on every PSN_SETACTIVE. Existing data must
  // stay, or the margins edited so far would be replaced by a fresh load when the user returns to
  // the page.
  if (PageData(dialog) != nullptr) return 1;
  UI_SHEET_STATE* state = State(context);
  int64_t orientation = 0;
  if (state == nullptr || state->model == nullptr || !Feature(context, kOrientation, &orientation)) return 0;
  const DDD_ITEMS* list = UI_CtxFindItemList(context, kPaperList);
  // A missing list is a failure, while a list with no entries passes with a count of 0.
  const int32_t count = list != nullptr ? UI_ItemListCount(list) : -1;
  if (count < 0) return 0;
  std::vector<uint16_t> codes;
  for (int32_t n = 0; n < count; ++n) {
    codes.push_back(static_cast<uint16_t>(UI_SlotNumber(UI_ItemListType(list), UI_ItemListSlot(list, n))));
  }
  // The left edit's range serves all four sides; it is copied into each slot's minimum and maximum
  // below.
  const CTRL_DESC* range = UI_FindCtrlInGroup(dialog, context->groupIndex, kSides[0].editId);
  int32_t minimum = 0, maximum = 0;
  if (range == nullptr || !UI_CtrlGetRange(context, range, &minimum, &maximum)) return 0;
  // Margins are read from where the settings last put them (463: per user).
  const int64_t perUser = pages::FeatureOr(context, kMarginMode, 0) != 0 ? 1 : 0;
  // Zero-initialized, so that MARGIN_FreeData meets no indeterminate fields when a step below
  // fails halfway.
  auto* data = new MARGIN_PAGE_DATA{};
  LPWSTR key = DDD_GetHeaderFieldText(state->model->mainReader, 30, 0);
  bool ok = MARGIN_LoadPapers(state->printer, state->model, key, static_cast<int32_t>(perUser),
                              static_cast<int32_t>(orientation), codes.data(), count, data) == 1;
  // Kept for MARGIN_Apply, which resets and stores the margins under the same key.
  data->keyText = key;
  // Not tried once the listed papers have failed to load.
  ok = ok && MARGIN_ReadDevicePapers(state->model, static_cast<int32_t>(orientation), &data->deviceCount,
                                     &data->device) == 1;
  for (int32_t n = 0; n < 4; ++n) {
    data->minimum[n] = minimum;
    data->maximum[n] = maximum;
  }
  // The property is set last, so handlers find either complete page data or none. On failure
  // nothing else refers to the data, so it is freed here, and the next activation can try again.
  if (!ok || !SetPropW(dialog, kDataProperty, data)) {
    MARGIN_FreeData(data);
    delete data;
    return 0;
  }
  return 1;
}

// Runs at each activation and after a unit change, so the captions beside the edits follow the
// sheet's current unit.
int MARGIN_ShowUnitCaptions(UI_HANDLER_CTX* context) {
  return context != nullptr && UI_SetUnitCaptions(context->window, SheetUnit(context), kUnitCaptions) ? 1 : 0;
}

// Shows the allowed range under the feature's own name. `lower` and `upper` must already be in the
// unit to be shown; nothing is converted here. Answers 0 without a box when one of the texts can't
// be built.
int MARGIN_RangeMessage(UI_HANDLER_CTX* context, uint16_t feature, int32_t divisor, int32_t decimals, int32_t lower,
                        int32_t upper) {
  UI_SHEET_STATE* state = State(context);
  if (state == nullptr) return 0;
  (void)divisor;  // the bounds are written with `decimals` decimals
  // Room for one character and the terminating zero.
  WCHAR separator[2] = {};
  if (LoadStringW(UTIL_GetResourceModule(), kDecimalSeparator, separator, 2) <= 0) return 0;
  int32_t options[2] = {};
  UI_GetSheetOptions(state, options);
  const UI_TEXT_OPTIONS textOptions = {options[0], options[1]};
  const EVAL_CTX ctx{context->model != nullptr ? context->model : state->model, context->devmode, context->second,
                     nullptr};
  WCHAR name[UI_VALUE_TEXT_CHARS] = {};
  if (!UI_BuildValueText(0, nullptr, &ctx, name, feature, nullptr, &textOptions)) return 0;
  const std::u16string low = MARGIN_FormatBound(lower, decimals, separator);
  const std::u16string high = MARGIN_FormatBound(upper, decimals, separator);
  const std::u16string text = pages::FormatTexts(kRangeText, name, low.c_str(), high.c_str());
  if (text.empty()) return 0;
  pages::WarnText(context->window, kCaption, text);
  return 1;
}

INT_PTR MARGIN_Apply(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                     UI_DISPATCH_REC* dispatch) {
  // Other messages are answered with 1 and change nothing.
  if (!pages::IsNotify(static_cast<int32_t>(message), lParam, PSN_APPLY)) return 1;
  UI_HANDLER_CTX* context = dispatch != nullptr ? dispatch->context : nullptr;
  UI_SHEET_STATE* state = State(context);
  MARGIN_PAGE_DATA* data = PageData(window);
  // A failure keeps the page open, as the framework's own apply does.
  auto fail = [window]() -> INT_PTR {
    // A dialog procedure passes a notification's result through DWLP_MSGRESULT and returns nonzero
    // to have it used. PSNRET_INVALID makes the property sheet stay on this page.
    SetWindowLongPtrW(window, DWLP_MSGRESULT, PSNRET_INVALID);
    return 1;
  };
  if (context == nullptr || dispatch->descs == nullptr || state == nullptr || data == nullptr) return fail();
  // A margin was refused as this click took the focus from it.
  if (UI_TakeFocusRefusal(window)) return fail();
  // Margins stay the user's own unless the sheet is the printers folder's
  // with a title no list knows (then they are the printer's).
  const int32_t perUser =
      UI_DetectHostWindow(window, state->printerName, static_cast<DWORD>(state->sheetFlags)) != UI_HOST_UNKNOWN ? 1
                                                                                                                 : 0;
  // The reset comes before the store, so that the margins written below are not undone by it. It
  // runs even when custom margins are off.
  if (data->resetFlag &&
      STORE_ResetPaperMargins(state->printer, state->model, perUser ? TRUE : FALSE, data->keyText) != MARGIN_OK) {
    return fail();
  }
  bool on = false;
  if (!CustomMarginsOn(context, &on)) return fail();
  // With custom margins off the page's copy is not stored and feature 463 keeps its value. With
  // them on, 463 records where the margins went, for MARGIN_Init to read them from there next
  // time.
  if (on) {
    int64_t orientation = 0;
    if (!Feature(context, kOrientation, &orientation) ||
        MARGIN_StorePapers(state->printer, state->model, data->keyText, perUser, static_cast<int32_t>(orientation),
                           data) != 1 ||
        !pages::SetNumber(context, kMarginMode, static_cast<uint64_t>(perUser))) {
      return fail();
    }
  }
  // Last on purpose: MARGIN_GroupHandler frees the page data on PSN_APPLY, so all use of `data`
  // has to be over before the notification is passed on.
  return UI_SlotApply(window, message, wParam, lParam, groupIndex, dispatch);
}

int32_t MARGIN_GroupHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM lParam, const CTRL_DESC*,
                            const void*) {
  if (context == nullptr || context->window == nullptr) return 1;
  const int32_t code = NotifyCode(message, lParam);
  // Activation also repeats the setup because an apply frees the data: a page that is shown again
  // afterwards loads it anew. The answer is 0 only if both the data and the captions are in place.
  if (message == WM_INITDIALOG || code == static_cast<int32_t>(PSN_SETACTIVE)) {
    const int made = MARGIN_Init(context, context->window);
    return made && MARGIN_ShowUnitCaptions(context) ? 0 : 1;
  }
  // Whichever of these comes first frees the data. After PSN_RESET the edited copy is dropped
  // without having been stored.
  if (code == static_cast<int32_t>(PSN_APPLY) || code == static_cast<int32_t>(PSN_RESET) || message == WM_DESTROY) {
    FreePageData(context->window);
  }
  return 0;
}

int32_t MARGIN_PaperListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr) return 1;
  if (pages::IsSetActive(message, lParam)) {
    // The page opens on the sheet's paper when it is one of the list's,
    // else on the list's first paper.
    int64_t paper = 0;
    // The sheet's paper is written into 1824 first, because MARGIN_FindPaper searches for whatever
    // 1824 holds. If no listed entry has that code, the first listed paper's code overwrites it;
    // with an empty list or no page data the sheet's paper stays.
    if (Feature(context, kPaperSize, &paper) && pages::SetNumber(context, kPaperList, static_cast<uint16_t>(paper))) {
      MARGIN_PAGE_DATA* data = PageData(context->window);
      int32_t index = 0;
      if (data != nullptr && data->listedCount > 0 && !MARGIN_FindPaper(context, 1, data, &index)) {
        pages::SetNumber(context, kPaperList, data->listed[0].paperCode);
      }
      if (row != nullptr && UI_ReadCtrlValues(context, row, 1) != 0) UI_InitGroupSelection(context, row, 1);
    }
  }
  // Runs for activation as well, so the framework's own handling sees the paper chosen above.
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t MARGIN_UnitHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  // The framework's handler goes first: the captions are taken from the sheet's unit, which has to
  // be the new one by then.
  const int32_t answer = UI_UnitRadioHandler(context, message, wParam, lParam, row, kindData);
  if ((message == WM_COMMAND || message == UI_MSG_AFTER_CHANGE) && !MARGIN_ShowUnitCaptions(context)) return 1;
  return answer;
}

// Has two jobs: on activation it fills the edit and sets whether it may be typed in; on leaving
// the field, leaving the page or a query it commits the typed text. Other messages go straight on.
// An answer of 1 reports a failure or a refused value.
int32_t MARGIN_EditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr) return 1;
  const MarginSide* side = SideOfRow(row);
  if (side == nullptr) return 1;
  MARGIN_PAGE_DATA* data = PageData(context->window);
  HWND window = context->window;
  const bool show = pages::IsActivation(message, lParam);
  const bool leftField = message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS;
  const bool killActive = pages::IsKillActive(message, lParam);
  const bool check = killActive || leftField || message == UI_MSG_QUERY;
  if (!show && !check) return Next(context, message, wParam, lParam, row, kindData);
  bool on = false;
  if (data == nullptr || !CustomMarginsOn(context, &on)) return 1;
  if (show) {
    // Custom margins: the listed paper's own, to be edited. Otherwise what
    // the printer keeps free on the paper (nothing for edge to edge),
    // shown only.
    if (on) {
      MARGIN_ShowPaperMargin(context, 1, side->feature, data);
    } else if (pages::FeatureOr(context, kZeroMargins, 0) == 1) {
      // Edge to edge: the side's value is taken from the page data's `zero` margin instead of a
      // paper entry.
      MARGIN_WriteFeatures(context, side->slot, data->zero);
    } else {
      MARGIN_ShowPaperMargin(context, 0, side->feature, data);
    }
    // The up-down shares the feature with the edit, so it is refreshed along with it, or its next
    // step would start from an old position.
    const CTRL_DESC* spin = Partner(context, row, UI_KIND_SPIN);
    if (!pages::RefreshRow(context, row) || (spin != nullptr && !pages::RefreshRow(context, spin))) return 1;
    Next(context, message, wParam, lParam, row, kindData);
    HWND edit = GetDlgItem(window, row->ctrlId);
    // The edit stays enabled even when it may not be changed. Read-only text can still be focused,
    // selected and copied, unlike that of a disabled edit.
    EnableWindow(edit, TRUE);
    SendMessageW(edit, EM_SETREADONLY, on && context->mayChange != 0 ? FALSE : TRUE, 0);
    return 0;
  }
  int32_t answer = 0;
  // Leaving by Cancel takes nothing typed.
  if (on && context->actionKind != UI_ACTION_CANCEL) {
    const EDIT_SAVED_TEXT* record = UI_EditSavedText(window, row->ctrlId);
    // A busy edit is skipped, as its loss of focus comes from a message box or a step of the
    // up-down. UI_MSG_QUERY is the exception and is checked in any case.
    if (message == UI_MSG_QUERY || record == nullptr || record->busy == 0) {
      const int32_t committed = CommitEdit(context, row, *side, data);
      if (committed == 1) {
        UI_CtxSetResult(context, UI_RESULT_CHANGED, nullptr, row);
      } else {
        answer = 1;
        // Refused as the focus left it: the sheet's OK of the same click
        // must not apply the page.
        if (leftField && committed < 0) UI_NoteFocusRefusal(window);
      }
    }
  }
  // Done on leaving the page whatever the check answered.
  if (killActive) UI_DropCtrlSavedText(context, row);
  return answer;
}

// Answers 1 for a step taken, 0 for none, and -1 when the step was refused with the "covered"
// warning.
int32_t MARGIN_SpinStep(HWND dialog, UI_HANDLER_CTX* context, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                        const void* kindData) {
  const MarginSide* side = SideOfRow(row);
  MARGIN_PAGE_DATA* data = PageData(dialog);
  if (side == nullptr || data == nullptr) return 0;
  const auto* spinData = static_cast<const SPIN_CTRL_DATA*>(kindData);
  int32_t present = 0, next = 0;
  // The present number is read before the step, as it is needed to put the up-down back if the new
  // one is refused.
  if (!UI_GetCtrlNumber(dialog, row, 0, &present) ||
      UI_SpinComputeValue(dialog, context, wParam, lParam, row, spinData, 1, &next) == 0) {
    return 0;
  }
  MARGIN_PAPER* paper = FindPaper(context, true, data);
  if (paper == nullptr) return 0;
  const PAPER_MARGIN margin = SlotMargin(*paper);
  // The new value is tried before the framework takes the step, so a refused one reaches neither
  // the feature nor the paper.
  const int answer = UI_SetPaperMarginValue(context, &margin, paper->paperCode, side->slot, next, 0);
  if (answer == 1) {
    // The order matters: the framework's handler takes the step, and MARGIN_StoreFeature then
    // copies the feature's value into the listed paper.
    Next(context, WM_VSCROLL, wParam, lParam, row, kindData);
    MARGIN_StoreFeature(context, side->feature, data);
    return 1;
  }
  // Moves the control back to the number it had. UDM_SETPOS takes the position in the low word.
  SendDlgItemMessageW(dialog, row->ctrlId, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(present), 0));
  if (answer != -1) return 0;
  BusyEdit busy(dialog, side->editId);
  WarnCovered(dialog);
  return -1;
}

int32_t MARGIN_SpinHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr) return 1;
  const MarginSide* side = SideOfRow(row);
  if (side == nullptr) return 1;
  if (message == WM_VSCROLL) {
    bool on = false;
    if (!CustomMarginsOn(context, &on)) return 1;
    // With custom margins off the scroll message ends here as handled, without a step.
    if (!on) return 0;
    // Keeps a loss of focus during the step from committing the edit's text at the same time.
    BusyEdit busy(context->window, side->editId);
    // A refused step (-1) has already been reported to the user and counts as handled; only 0 is
    // passed on as a failure.
    return MARGIN_SpinStep(context->window, context, wParam, lParam, row, kindData) == 0 ? 1 : 0;
  }
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (pages::IsActivation(message, lParam)) {
    bool on = false;
    // If the feature can't be read, `on` stays false and the up-down ends up disabled.
    CustomMarginsOn(context, &on);
    EnableWindow(GetDlgItem(context->window, row->ctrlId), on && context->mayChange != 0 ? TRUE : FALSE);
  }
  return answer;
}

int32_t MARGIN_IconHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void*) {
  if (message == WM_DESTROY) {
    // A static does not own its icon: the last one set goes with the page.
    if (context == nullptr || row == nullptr) return 0;
    // STM_SETICON returns the icon it replaces; setting none takes the last one out of the control
    // before it is destroyed.
    HICON icon = reinterpret_cast<HICON>(SendDlgItemMessageW(context->window, row->ctrlId, STM_SETICON, 0, 0));
    if (icon != nullptr) DestroyIcon(icon);
    return 0;
  }
  return UI_IconStaticHandler(context, message, wParam, lParam, row, SideIcon);
}

int32_t MARGIN_DefaultButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                    const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (message != WM_COMMAND) return answer;
  MARGIN_PAGE_DATA* data = context != nullptr ? PageData(context->window) : nullptr;
  if (data == nullptr) return 1;
  // Changes the page's copy only. Nothing is stored until MARGIN_Apply, so Cancel still drops the
  // defaults.
  MARGIN_SetDefaults(data);
  // The edits show the default margins at once.
  UI_CtxSetResult(context, UI_RESULT_CHANGED, nullptr, row);
  return answer;
}

// The page keeps ownership: the pointer is NULL before MARGIN_Init succeeds and invalid once
// apply, cancel or destruction has freed the data.
MARGIN_PAGE_DATA* MARGIN_GetPageData(HWND dialog) { return PageData(dialog); }

INT_PTR MARGIN_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UI_SLOT_HANDLER handler = nullptr;
  int32_t slot = -1;
  // A message without a slot gets 0, which leaves it to the default dialog handling.
  if (!UI_FindMsgSlot(message, wParam, lParam, UI_WND_NESTED_PAGE, &handler, &slot)) return 0;
  // Lets MARGIN_Apply take the place of the framework's apply, which it calls itself at the end
  // through UI_SlotApply.
  UI_PickSlot(MARGIN_Apply, slot, &handler, 5);
  return UI_DispatchToSlot(window, message, wParam, lParam, 28, UI_WND_NESTED_PAGE, handler);
}

}  // extern "C"

namespace {

const CTRL_VALUE kCustom[] = {{kCustomMargins, 3}};
const CTRL_VALUE kPapers[] = {{kPaperList, 3}};
// An edit and its up-down control share their value, so that each finds
// the other.
const CTRL_VALUE kLeft[] = {{1825, 3}};
const CTRL_VALUE kRight[] = {{1826, 3}};
const CTRL_VALUE kTop[] = {{1827, 3}};
const CTRL_VALUE kBottom[] = {{1828, 3}};
// Both unit buttons use this one list, so each row knows the whole group.
const int32_t kUnitButtons[] = {1674, 1690};
const CHECK_GROUP_DATA kUnitRadio = {2, kUnitButtons};
// Margins in tenths of a millimetre, typed in the sheet's unit: at most
// four characters ("99.0", "3.90").
const EDIT_NUMBER_FORMAT kMarginFormat = {1, 0, 0};
// The three check flags correspond to the cases in which MARGIN_EditHandler commits: leaving the
// page, losing the focus and a query.
const EDIT_DESC kMarginEdit = {UI_EDIT_NUMBER | UI_EDIT_UNSIGNED | UI_EDIT_FIXED_POINT | UI_EDIT_UNIT,
                               4,
                               nullptr,
                               &kMarginFormat,
                               UI_EDIT_CHECK_LEAVE_PAGE | UI_EDIT_CHECK_FOCUS | UI_EDIT_CHECK_QUERY,
                               nullptr};
const UI_EDIT_KIND_DATA kMarginEditData = {&kMarginEdit};
const SPIN_CTRL_DATA kMarginSpin = {0};
const VALUE_TEXT_DATA kStateOnly = {UI_VALUE_TEXT_STATE, 0};

// The id and the value list must name the same side as kSides. An id that is missing there makes
// SideOfRow answer NULL, and the edit and up-down handlers then fail with 1.
#define MARGIN_EDIT_ROW(id, values) \
  {id, 1, values, UI_KIND_EDIT, MARGIN_EditHandler, &kMarginEditData, UI_NO_ID, UI_NO_ID, nullptr}
#define MARGIN_SPIN_ROW(id, values) \
  {id, 1, values, UI_KIND_SPIN, MARGIN_SpinHandler, &kMarginSpin, UI_NO_ID, UI_NO_ID, nullptr}
#define MARGIN_ICON_ROW(id) {id, 0, nullptr, UI_KIND_NONE, MARGIN_IconHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr}
#define MARGIN_RANGE_ROW(id, values, key) \
  {id, 1, values, UI_KIND_VALUE_TEXT, UI_RangeCaptionHandler, &kStateOnly, UI_NO_ID, key, nullptr}

// The group row makes the page data that the paper list, edit, up-down and default button handlers
// look up. A new side control needs its row here and its id in kSides.
const CTRL_DESC kRows[] = {
    {UI_NO_ID, 0, nullptr, UI_KIND_NONE, MARGIN_GroupHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1658, 1, kCustom, UI_KIND_CHECKBOX, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1361, 1, kPapers, UI_KIND_LISTBOX, MARGIN_PaperListHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1674, 0, nullptr, UI_KIND_CHECK_GROUP, MARGIN_UnitHandler, &kUnitRadio, UI_NO_ID, UI_NO_ID, nullptr},
    {1690, 0, nullptr, UI_KIND_CHECK_GROUP, MARGIN_UnitHandler, &kUnitRadio, UI_NO_ID, UI_NO_ID, nullptr},
    MARGIN_EDIT_ROW(1666, kLeft),
    MARGIN_EDIT_ROW(1681, kRight),
    MARGIN_EDIT_ROW(1676, kTop),
    MARGIN_EDIT_ROW(1686, kBottom),
    MARGIN_SPIN_ROW(1667, kLeft),
    MARGIN_SPIN_ROW(1682, kRight),
    MARGIN_SPIN_ROW(1677, kTop),
    MARGIN_SPIN_ROW(1687, kBottom),
    MARGIN_ICON_ROW(1661),
    MARGIN_ICON_ROW(1662),
    MARGIN_ICON_ROW(1663),
    MARGIN_ICON_ROW(1664),
    MARGIN_RANGE_ROW(1665, kLeft, 9040),
    MARGIN_RANGE_ROW(1680, kRight, 9041),
    MARGIN_RANGE_ROW(1675, kTop, 9042),
    MARGIN_RANGE_ROW(1685, kBottom, 9043),
    {1090, 0, nullptr, UI_KIND_GENERIC, MARGIN_DefaultButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};
const PAGE_INFO kPage = {MARGIN_TEMPLATE, MARGIN_DialogProc, 28, UI_NO_ID, 0, nullptr, 0};
const NESTED_SHEET_DATA kSheet = {&kPage, 1, UI_NO_ID, MARGIN_TEMPLATE, 0};

}  // namespace

const UI_COMMAND_ACTION MARGIN_OPEN_PAGE = {UI_ACTION_NESTED_SHEET, &kSheet};

extern "C" {

const CTRL_DESC* MARGIN_Rows(void) { return kRows; }
// Computed from the table, so adding or removing a row needs no change here.
int32_t MARGIN_RowCount(void) { return static_cast<int32_t>(sizeof(kRows) / sizeof(kRows[0])); }

}  // extern "C"
