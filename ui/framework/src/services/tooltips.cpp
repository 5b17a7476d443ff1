// Tooltip windows, their tools and the summary tips of the illustration.
#include "ui/framework/tooltips.h"

#include <cstring>
#include <initializer_list>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/util.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/option_maps.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/pages/illustration.h"
#include "win/commctrl.h"
#include "win/heap.h"
#include "win/winuser.h"

namespace {

// Keeps two sets of tooltip tools over the page pictures: one tip for each option the device
// description lists, and a fixed grid of summary tips. Tools are added empty and get their
// rectangles and texts from the update calls, which must follow each change of settings. For the
// option tips, UI_CreateTooltipRec has to come before UI_AddPageTooltips, while
// UI_AddFixedTooltips sets up its own buffer. The sheet state holds the buffers and the tooltip
// windows; the two free calls release the buffers. A tool is identified by window and id, so
// adding and updating must pass the same pair.
TOOLINFOW Tool(HWND window, UINT_PTR toolId, UINT flags, LPCWSTR text) {
  TOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = flags;
  info.hwnd = window;
  info.uId = toolId;
  info.hinst = UTIL_GetResourceModule();
  info.lpszText = const_cast<LPWSTR>(text);
  return info;
}

// One summary line: a name, the separator and a value, after the line
// break when the tip has a line already.
void AppendLine(UI_FIXED_TIP* tip, LPCWSTR name, LPCWSTR value, bool* any) {
  WCHAR separator[16] = {};
  WCHAR lineBreak[16] = {};
  HMODULE module = UTIL_GetResourceModule();
  LoadStringW(module, UI_IDS_TIP_NAME_VALUE, separator, 16);
  LoadStringW(module, UI_IDS_TIP_LINE_BREAK, lineBreak, 16);
  // The break goes before a further line and not after each one, so a tip never ends with an empty
  // line.
  if (*any) UI_AppendText(tip->text, lineBreak, UI_FIXED_TIP_CHARS);
  UI_AppendText(tip->text, name, UI_FIXED_TIP_CHARS);
  UI_AppendText(tip->text, separator, UI_FIXED_TIP_CHARS);
  UI_AppendText(tip->text, value, UI_FIXED_TIP_CHARS);
  *any = true;
}

// A line of resource strings: the name's and the value's (the value may
// be given as a text instead). False when a string is missing.
bool AppendStringLine(UI_FIXED_TIP* tip, UINT nameId, UINT valueId, LPCWSTR value, bool* any) {
  WCHAR name[UI_FIXED_TIP_CHARS] = {};
  WCHAR text[UI_FIXED_TIP_CHARS] = {};
  HMODULE module = UTIL_GetResourceModule();
  // Both strings are loaded before anything is appended, so a missing one can't leave half a line
  // in the tip.
  if (LoadStringW(module, nameId, name, UI_FIXED_TIP_CHARS) <= 0) return false;
  if (value == nullptr) {
    if (LoadStringW(module, valueId, text, UI_FIXED_TIP_CHARS) <= 0) return false;
    value = text;
  }
  AppendLine(tip, name, value, any);
  return true;
}

// One summary line of a feature: its name and its present option's text
// (cut at its last carriage return). False when the feature has no name or
// no present option.
bool AppendFeatureLine(const UI_HANDLER_CTX* context, uint16_t featureId, UI_FIXED_TIP* tip, bool* any) {
  LPCWSTR name = nullptr;
  LPCWSTR value = nullptr;
  if (!UI_CtxGetFeatureValueSet(context, featureId, &name) || name == nullptr ||
      !UI_CtxGetItemListData(context, featureId, &value) || value == nullptr) {
    return false;
  }
  LPWSTR cut = nullptr;
  // The cut text is a separate buffer, freed once it has been appended. If there is none, the
  // whole value is used.
  UI_CutAtLastCr(value, &cut);
  AppendLine(tip, name, cut != nullptr ? cut : value, any);
  if (cut != nullptr) GlobalFree(cut);
  return true;
}

// *read separates a feature that holds 0 from one that could not be read.
int64_t Feature(const UI_HANDLER_CTX* context, uint16_t featureId, bool* read) {
  int64_t value = 0;
  *read = UI_CtxGetFeature(context, featureId, &value) != 0;
  return value;
}

// A line only when the feature reads and `when` holds for its value.
template <typename When>
void LineWhen(const UI_HANDLER_CTX* context, uint16_t featureId, When when, UI_FIXED_TIP* tip, bool* any) {
  bool read = false;
  const int64_t value = Feature(context, featureId, &read);
  // A value that could not be read is never passed to the test, as its 0 could satisfy it.
  if (read && when(value)) AppendFeatureLine(context, featureId, tip, any);
}

}  // namespace

// The first column is the tool id and the second its mask bit. The position of a row also selects
// its buffer in UI_PAGE_TIPS, so the table, UI_OPTION_TIP_ROWS and that array must agree in size.
const UI_OPTION_TIP_ROW UI_OPTION_TIP_TABLE[UI_OPTION_TIP_ROWS] = {
    {1, 0x1, 4609, 4609},       {3, 0x2, 4610, 4610},       {2, 0x4, 4611, 4611},     {257, 0x8, 4612, 4612},
    {261, 0x10, 4614, 4614},    {262, 0x20, 4615, 4615},    {11, 0x40, 4616, 4097},   {265, 0x80, 4617, 4617},
    {266, 0x100, 4618, 4618},   {267, 0x200, 4619, 4619},   {4, 0x800, 4613, 4613},   {272, 0x1000, 4621, 4621},
    {271, 0x2000, 4622, 4621},
};

namespace {

// The bit each tray option type sets (no type sets 0x1000 or 0x2000).
struct TypeBit {
  uint16_t type;
  uint32_t bit;
};
// The bits must stay equal to those of the same numbers in UI_OPTION_TIP_TABLE; they are the only
// link between a listed type and its row.
const TypeBit kTypeBits[] = {{1, 0x1},    {2, 0x4},     {3, 0x2},     {4, 0x800},   {11, 0x40},  {257, 0x8},
                             {261, 0x10}, {262, 0x20},  {265, 0x80},  {266, 0x100}, {267, 0x200}};

constexpr uint16_t kTrayFeature = 265;
constexpr uint16_t kBypassTool = 4;

// The tool's rectangle from the description: the place (a size pair
// record) of the option whose value the feature holds. Empty when the
// description gives none.
RECT OptionPlace(const UI_HANDLER_CTX* context, const UI_OPTION_TIP_ROW& row, POINT base, int64_t value) {
  RECT rect = {};
  DDD_MODEL* model = context->model;
  DWORD recordId = 0;
  const DWORD type = DDD_RecordTypeOfFeature(row.recordId, nullptr, &recordId);
  // Only the two feature record types are searched for options; for other types the rectangle
  // stays empty.
  if (model == nullptr || (type != DDD_REC_FEATURE2 && type != DDD_REC_FEATURE)) return rect;
  // Options are numbered from 1. The search ends at the first match, at the first record that
  // can't be read, or after 63.
  for (DWORD option = 1; option < 64; ++option) {
    DDD_RECORD* record = nullptr;
    if (DDD_ReadRecord(DDD_MODE_FULL, model->mainReader, model->linkedReader, type, row.recordId, option, &record) !=
            0 ||
        record == nullptr) {
      break;
    }
    const auto* entry = reinterpret_cast<const DDD_OPTION_RECORD*>(record);
    // Size and data are tested first, because the comparison reads the number through the data
    // pointer.
    const bool match = entry->value.size != 0 && entry->value.data != nullptr &&
                       UI_SlotNumber(static_cast<uint16_t>(entry->value.type), entry->value.data) == value;
    // Taken out before the record is freed. The record is released on each pass, match or not.
    const WORD place = entry->sizeRange;
    DDD_FreeRecord(&record, -1);
    if (!match) continue;
    DDD_PAIR first = {}, second = {};
    if (place != 0 && DDD_ReadSizeRef(model->mainReader, model->linkedReader, place, &first, &second) == 0) {
      // The pairs are the two corners relative to the picture. With a base of (100, 50), first
      // (10, 5) and second (42, 37), the rectangle is (110, 55, 142, 87).
      rect = RECT{base.x + first.cx, base.y + first.cy, base.x + second.cx, base.y + second.cy};
    }
    break;
  }
  return rect;
}

// The tip of an option: the texts of the present values of the first two
// features the option map names for its type, joined.
void OptionText(const UI_HANDLER_CTX* context, uint16_t toolId, LPWSTR out) {
  // Texts are appended below, so the old tip must go first. It also leaves the tip empty when no
  // text is found.
  out[0] = 0;
  if (toolId == kBypassTool) {
    // The bypass tray is named by the tray feature's item of its value.
    DDD_ITEMS* list = UI_CtxFindItemList(context, kTrayFeature);
    if (list == nullptr) {
      LPCWSTR caption = nullptr;
      // The caption is not used. The call is made for the list, which is looked up once more after
      // it.
      UI_CtxGetFeatureValueSet(context, kTrayFeature, &caption);
      list = UI_CtxFindItemList(context, kTrayFeature);
    }
    const uint16_t bypass = kBypassTool;
    const int32_t n = UI_ItemListFindValue(list, &bypass, static_cast<uint16_t>(UI_ItemListType(list)));
    LPCWSTR text = n >= 0 ? UI_ItemListText(list, n) : nullptr;
    if (text != nullptr) UI_AppendText(out, text, UI_OPTION_TIP_CHARS);
    return;
  }
  uint16_t ids[6] = {};
  if (!UI_FeatureToStringIds(toolId, ids)) return;
  LPCWSTR first = nullptr;
  LPCWSTR second = nullptr;
  UI_CtxGetItemListData(context, ids[0], &first);
  UI_CtxGetItemListData(context, ids[1], &second);
  LPWSTR joined = nullptr;
  // Both texts are joined if possible. If the second is missing or the join fails, the first
  // stands alone; without a first text the tip stays empty.
  if (first != nullptr && second != nullptr && UI_JoinItemTexts(first, second, 0, &joined)) {
    UI_AppendText(out, joined, UI_OPTION_TIP_CHARS);
    GlobalFree(joined);
  } else if (first != nullptr) {
    UI_AppendText(out, first, UI_OPTION_TIP_CHARS);
  }
}

}  // namespace

extern "C" {

// Collects one bit for each listed record whose id is in kTypeBits: records 1 and 3 give 0x1 | 0x2
// = 0x3. Unknown ids add nothing and repeated ones change nothing. A result of 0 means there are
// no option tips to make.
uint32_t UI_OptionTipMask(const DDD_MODEL* model) {
  if (model == nullptr || model->mainReader == nullptr) return 0;
  uint32_t mask = 0;
  const DWORD count = DDD_GetRecordCount(model->mainReader, DDD_REC_LIST5);
  // Record indexes start at 1, so the last one equals the count.
  for (DWORD n = 1; n <= count; ++n) {
    DDD_RECORD* record = nullptr;
    if (DDD_ReadRecordByIndex(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, DDD_REC_LIST5, n, &record) !=
        0) {
      // One unreadable record costs only its own bit.
      continue;
    }
    for (const TypeBit& entry : kTypeBits) {
      if (entry.type == record->id) mask |= entry.bit;
    }
    DDD_FreeRecord(&record, -1);
  }
  return mask;
}

// May be called again: an existing record is kept and reported as success. The mask is computed
// here once, and the add and update steps follow it.
int UI_CreateTooltipRec(HWND window) {
  UI_SHEET_STATE* state = UI_WndGetState(window);
  if (state == nullptr) return 0;
  if (UI_StateGetPageTooltips(state) != nullptr) return 1;
  const uint32_t mask = UI_OptionTipMask(state->model);
  // Tested before anything is created, so a device without such options gets neither window nor
  // buffer.
  if (mask == 0) return 0;
  HWND tooltip = UI_StateGetTooltipWnd(state, UI_WND_PAGE);
  if (tooltip == nullptr) {
    tooltip = UI_CreateTooltipWnd(window, UI_TIP_MAX_WIDTH);
    if (tooltip == nullptr) return 0;
    // Stored at once, so if the allocation below fails the window is found and used by the next
    // attempt.
    UI_StateSetTooltipWnd(state, UI_WND_PAGE, tooltip);
  }
  // GPTR zeroes the memory, so each text starts as an empty string.
  auto* tips = static_cast<UI_PAGE_TIPS*>(GlobalAlloc(GPTR, sizeof(UI_PAGE_TIPS)));
  if (tips == nullptr) return 0;
  tips->tooltip = tooltip;
  tips->mask = mask;
  UI_StateSetPageTooltips(state, tips);
  return 1;
}

// Needs the record from UI_CreateTooltipRec and returns 0 without it. The tools have neither text
// nor area until UI_UpdatePageTooltips has run.
int UI_AddPageTooltips(HWND window) {
  auto* tips = static_cast<UI_PAGE_TIPS*>(UI_StateGetPageTooltips(UI_WndGetState(window)));
  if (tips == nullptr) return 0;
  for (const UI_OPTION_TIP_ROW& row : UI_OPTION_TIP_TABLE) {
    if ((tips->mask & row.maskBit) == 0) continue;
    if (!UI_TooltipAddTool(window, tips->tooltip, row.toolId, TTF_SUBCLASS, u"")) return 0;
  }
  return 1;
}

// Gives each masked row the place and the text of its present option. It works only with the
// option picture on the window, as the places are relative to it.
int UI_UpdatePageTooltips(UI_HANDLER_CTX* context, HWND window) {
  if (context == nullptr || context->devmode == nullptr || context->model == nullptr) return 0;
  auto* tips = static_cast<UI_PAGE_TIPS*>(UI_StateGetPageTooltips(UI_WndGetState(window)));
  HWND picture = GetDlgItem(window, UI_OPTION_PICTURE_CTRL);
  RECT place = {};
  if (tips == nullptr || picture == nullptr || !GetWindowRect(picture, &place)) return 0;
  POINT base = {place.left, place.top};
  // GetWindowRect answers in screen coordinates, while tool rectangles are relative to the client
  // area of their window.
  ScreenToClient(window, &base);
  for (int n = 0; n < UI_OPTION_TIP_ROWS; ++n) {
    const UI_OPTION_TIP_ROW& row = UI_OPTION_TIP_TABLE[n];
    if ((tips->mask & row.maskBit) == 0) continue;
    int64_t value = 0;
    // One unreadable feature ends the update with 0; the rows before it already have their new
    // tips.
    if (!UI_CtxGetFeature(context, row.featureId, &value)) return 0;
    RECT rect = {};
    if (value != 0) {
      rect = OptionPlace(context, row, base, value);
      OptionText(context, row.toolId, tips->texts[n]);
    } else {
      // A value of 0 leaves both text and rectangle empty, so the tip shown for an earlier choice
      // disappears.
      tips->texts[n][0] = 0;
    }
    UI_TooltipSetRect(window, tips->tooltip, row.toolId, TTF_SUBCLASS, &rect);
    UI_TooltipUpdateText(window, tips->tooltip, row.toolId, TTF_SUBCLASS, tips->texts[n]);
  }
  return 1;
}

void UI_FreePageTooltips(UI_SHEET_STATE* state) {
  void* tips = UI_StateGetPageTooltips(state);
  if (tips == nullptr) return;
  GlobalFree(tips);
  // Clearing the pointer lets this be called twice and lets UI_CreateTooltipRec build a new
  // record. The tooltip window itself stays.
  UI_StateSetPageTooltips(state, nullptr);
}

// The window is owned by owner, so the system destroys it together with that window. Returns null
// if it can't be created.
HWND UI_CreateTooltipWnd(HWND owner, int32_t maxWidth) {
  HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, UTIL_GetResourceModule(), nullptr);
  // Without a maximum width a tooltip ignores line breaks, and the summary tips would run together
  // on one line.
  if (tooltip != nullptr && maxWidth != 0) SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, maxWidth);
  return tooltip;
}

int UI_TooltipAddTool(HWND window, HWND tooltip, UINT_PTR toolId, UINT flags, LPCWSTR text) {
  if (text == nullptr || tooltip == nullptr) return 0;
  TOOLINFOW info = Tool(window, toolId, flags, text);
  // The control takes its own copy of the text, so the caller's buffer need not outlive the call.
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  return 1;
}

int UI_TooltipUpdateText(HWND window, HWND tooltip, UINT_PTR toolId, UINT flags, LPCWSTR text) {
  if (text == nullptr || tooltip == nullptr) return 0;
  TOOLINFOW info = Tool(window, toolId, flags, text);
  // The message has no answer of its own: sent is done.
  SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  return 1;
}

int UI_TooltipSetRect(HWND window, HWND tooltip, UINT_PTR toolId, UINT flags, const RECT* rect) {
  if (tooltip == nullptr || rect == nullptr) return 0;
  // No text is needed: the message uses the window, the id and the rectangle only.
  TOOLINFOW info = Tool(window, toolId, flags, nullptr);
  info.rect = *rect;
  SendMessageW(tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
  return 1;
}

// Fills all the summary tips anew from the present settings. An entry is marked as shown only if
// at least one line was added to it.
int UI_ReadSummaryTexts(const UI_HANDLER_CTX* context, UI_FIXED_TIPS* tips) {
  if (context == nullptr || tips == nullptr) return 0;
  // Lines are appended, so without this the tips would grow with each refresh.
  std::memset(tips, 0, sizeof(*tips));
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  const auto set = [](int64_t v) { return v != 0; };
  const auto one = [](int64_t v) { return v == 1; };
  // Each flag serves twice: it tells AppendLine whether a line break is due, and it becomes the
  // shown mark at the end.
  bool lines[UI_FIXED_TIP_COUNT] = {};
  // The settings the illustration is drawn from; where they cannot be
  // read their defaults stand.
  PREVIEW_SETTINGS preview;
  // Any result but 0 means that the settings were not read.
  if (PAGE_ReadPreviewSettings(context->devmode, context->window, &preview) != 0) {
    PAGE_DefaultPreviewSettings(&preview);
  }
  // 0: orientation, and the binding edge when the feed sets one.
  AppendFeatureLine(context, 7, &tips->entries[0], &lines[0]);
  if (preview.feature445 != 0) AppendFeatureLine(context, 437, &tips->entries[0], &lines[0]);
  // 1: collation, which accounting takes over when it is active.
  const bool accounting = context->model != nullptr &&
                          DM_IsAccountingActive(context->model->mainReader, context->devmode) != FALSE;
  if (!accounting) AppendFeatureLine(context, 18, &tips->entries[1], &lines[1]);
  // 2: the finishing of the sheet.
  if (UI_TestSheetFlag(state, 0x8000000)) {
    LineWhen(context, 1313, set, &tips->entries[2], &lines[2]);
    // With this sheet flag, 404, 405 and 406 are tested in place of 332; 1313 and 458 count in
    // both cases.
    for (uint16_t id : {404, 405, 406, 458}) LineWhen(context, id, one, &tips->entries[2], &lines[2]);
  } else {
    LineWhen(context, 1313, set, &tips->entries[2], &lines[2]);
    LineWhen(context, 332, set, &tips->entries[2], &lines[2]);
    LineWhen(context, 458, one, &tips->entries[2], &lines[2]);
  }
  // 3: what is printed on the pages: the stamp by its name, the job
  // information texts when any is on, the job file.
  const auto* stamp = static_cast<LPCWSTR>(preview.feature297);
  if (stamp != nullptr && stamp[0] != 0) {
    // The value is given as text, so the value id of 0 is never loaded.
    AppendStringLine(&tips->entries[3], UI_IDS_TIP_STAMP, 0, stamp, &lines[3]);
  }
  if (preview.feature1296 != 0) {
    // Here the value comes from its string id, because no text is passed.
    AppendStringLine(&tips->entries[3], UI_IDS_TIP_JOB_TEXTS, UI_IDS_TIP_PRINTED, nullptr, &lines[3]);
  }
  LineWhen(context, 339, one, &tips->entries[3], &lines[3]);
  // 4: stapling, punching and folding.
  LineWhen(context, 320, [](int64_t v) { return v == 9 || v == 10; }, &tips->entries[4], &lines[4]);
  // Each of these features has its own test: 320 adds a line for 9 or 10, 341 for 5 alone, 1330
  // for anything but 0.
  LineWhen(context, 341, [](int64_t v) { return v == 5; }, &tips->entries[4], &lines[4]);
  LineWhen(context, 1330, set, &tips->entries[4], &lines[4]);
  // 5: the output.
  LineWhen(context, 448, set, &tips->entries[5], &lines[5]);
  for (int n = 0; n < UI_FIXED_TIP_COUNT; ++n) {
    tips->entries[n].shown = lines[n] ? 1 : 0;
    if (!lines[n]) tips->entries[n].text[0] = 0;
  }
  return 1;
}

// Creates the text buffer and the tooltip window only if the state has none, then adds one tool
// for each entry. The texts may still be empty here; UI_UpdateFixedTooltips brings them up to
// date.
int UI_AddFixedTooltips(UI_HANDLER_CTX* context) {
  if (context == nullptr) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  if (state == nullptr) return 0;
  auto* tips = static_cast<UI_FIXED_TIPS*>(UI_StateGetFixedTooltips(state));
  if (tips == nullptr) {
    tips = static_cast<UI_FIXED_TIPS*>(GlobalAlloc(GPTR, sizeof(UI_FIXED_TIPS)));
    if (tips == nullptr) return 0;
    UI_StateSetFixedTooltips(state, tips);
  }
  HWND tooltip = UI_StateGetTooltipWnd(state, context->windowKind);
  if (tooltip == nullptr) {
    tooltip = UI_CreateTooltipWnd(context->window, UI_TIP_MAX_WIDTH);
    if (tooltip == nullptr) return 0;
    // Filed under the window kind of the context, so other handlers of that kind share this
    // window.
    UI_StateSetTooltipWnd(state, context->windowKind, tooltip);
  }
  for (int n = 0; n < UI_FIXED_TIP_COUNT; ++n) {
    // Tool ids run on from UI_FIXED_TIP_FIRST_ID by index; the update relies on the same
    // numbering.
    if (!UI_TooltipAddTool(context->window, tooltip, UI_FIXED_TIP_FIRST_ID + n, TTF_SUBCLASS, tips->entries[n].text)) {
      return 0;
    }
  }
  return 1;
}

// Lays the tips over the control named by ctrlId. It needs the buffer and window made by
// UI_AddFixedTooltips and returns 0 without them.
int UI_UpdateFixedTooltips(UI_HANDLER_CTX* context, int32_t ctrlId) {
  if (context == nullptr) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  auto* tips = static_cast<UI_FIXED_TIPS*>(UI_StateGetFixedTooltips(state));
  HWND tooltip = UI_StateGetTooltipWnd(state, context->windowKind);
  if (tips == nullptr || tooltip == nullptr || !UI_ReadSummaryTexts(context, tips)) return 0;
  RECT place = {};
  HWND control = GetDlgItem(context->window, ctrlId);
  if (control == nullptr || !GetWindowRect(control, &place)) return 0;
  POINT corner = {place.left, place.top};
  ScreenToClient(context->window, &corner);
  int ok = 1;
  for (int n = 0; n < UI_FIXED_TIP_COUNT; ++n) {
    RECT rect = {};
    if (tips->entries[n].shown) {
      // The cells fill downwards, four to a column, each 32 by 32. Entry 5 is in column 1, row 1:
      // left is 34 + 2 = 36 and top 32 from the control's corner.
      rect.left = corner.x + (n / 4) * 34 + 2;
      rect.top = corner.y + (n % 4) * 32;
      rect.right = rect.left + 32;
      rect.bottom = rect.top + 32;
    }
    // Sent for entries without lines as well: their empty rectangle takes away the area of an
    // earlier tip.
    UI_TooltipSetRect(context->window, tooltip, UI_FIXED_TIP_FIRST_ID + n, TTF_SUBCLASS, &rect);
    if (!UI_TooltipUpdateText(context->window, tooltip, UI_FIXED_TIP_FIRST_ID + n, TTF_SUBCLASS,
                              tips->entries[n].text)) {
      // A failure is remembered, but the remaining tips are still updated.
      ok = 0;
    }
  }
  return ok;
}

void UI_FreeFixedTooltips(UI_SHEET_STATE* state) {
  void* tips = UI_StateGetFixedTooltips(state);
  if (tips == nullptr) return;
  GlobalFree(tips);
  // Cleared so that a later UI_AddFixedTooltips allocates again and does not use freed memory.
  UI_StateSetFixedTooltips(state, nullptr);
}

}  // extern "C"
