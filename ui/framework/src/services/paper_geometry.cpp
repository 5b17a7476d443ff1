// Paper geometry, the fit zoom and the paper summary.
#include "ui/framework/paper_geometry.h"

#include <algorithm>
#include <string>

#include "core/ddd_reader.h"
#include "core/dm_merge.h"
#include "core/form_table.h"
#include "core/item_lists.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/text_helpers.h"
#include "ui/framework/tooltips.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/commctrl.h"
#include "win/heap.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

// Works out paper sizes and the zoom that fits a source page onto its output paper, and shows both
// as one line of text with a matching tooltip. UI_PaperSummaryHandler asks
// UI_BuildPaperSummaryText for the line, which asks UI_CtxGetPaperSizeValue for the percentage,
// which in turn calls UI_GetPaperGeometry for the source and then for the output paper. Settings
// are read by numeric feature id from the devmode pair at the moment of each call; nothing is
// cached here. The summary text is a global memory buffer that the caller must free.
constexpr uint16_t kFirstFormCode = 512;

// Clears *ok on failure but never sets it, so a caller starts with true, does several reads and
// checks once. The 0 returned on failure can't be told from a real 0 without *ok.
int64_t Read(const void* devmode, const void* second, uint16_t id, bool* ok) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0) {
    *ok = false;
    return 0;
  }
  return DM_ReadValueInt(static_cast<SHORT>(type), &slot);
}

UI_PAPER_SIZE Pair(const DDD_PAIR& pair) {
  return UI_PAPER_SIZE{static_cast<int16_t>(pair.cx), static_cast<int16_t>(pair.cy)};
}

// Lets callers of UI_GetPaperGeometry pass null for each result they don't need.
void Put(UI_PAPER_SIZE* out, UI_PAPER_SIZE value) {
  if (out != nullptr) *out = value;
}

// The lower bound is applied last, so it wins if the bounds are ever reversed.
int16_t Clamp(int32_t value, int32_t low, int32_t high) {
  return static_cast<int16_t>(std::max(low, std::min(high, value)));
}

// Works on a copy, because the suffix is cut in place and the list's own text must stay whole. A
// missing text and an empty one both come back as an empty string.
std::u16string ItemText(const UI_HANDLER_CTX* context, uint16_t featureId, bool strip) {
  LPCWSTR text = nullptr;
  if (!UI_CtxGetItemListData(context, featureId, &text) || text == nullptr) return std::u16string();
  std::u16string copy = text;
  if (strip && !copy.empty()) {
    UI_StripItemTextSuffix(&copy[0], UI_SUFFIX_CUT_SEP);
    // The cut only writes a terminator into the buffer; the string still has its old length.
    // Resizing to the first terminator drops the tail, which would otherwise end up in the middle
    // of the joined summary.
    copy.resize(std::u16string(copy.c_str()).size());
  }
  return copy;
}

// The buffer starts zeroed, so a string that can't be loaded yields an empty text and not an
// error.
std::u16string Load(UINT id) {
  WCHAR text[128] = {};
  LoadStringW(UTIL_GetResourceModule(), id, text, 128);
  return text;
}

}  // namespace

extern "C" {

// The four results are written only on the paths that return TRUE, so after FALSE the caller's
// variables are as they were. A code is resolved from the form table, from the user's own size or
// custom slot, or from the paper record.
BOOL UI_GetPaperGeometry(DDD_MODEL* model, const void* devmode, const void* second, uint16_t paperCode, int32_t variant,
                         UI_PAPER_SIZE* size, UI_PAPER_SIZE* printable, UI_PAPER_SIZE* margins1,
                         UI_PAPER_SIZE* margins2) {
  (void)variant;
  if (model == nullptr || devmode == nullptr) return FALSE;
  bool ok = true;
  UI_PAPER_SIZE userSize = {};
  if (paperCode == UI_PAPER_USER_SIZE) {
    // The user's own size lives in features 1863 (width) and 1864 (length). Both must read, or
    // there is no size to work with.
    userSize.width = static_cast<int16_t>(Read(devmode, second, 1863, &ok));
    userSize.length = static_cast<int16_t>(Read(devmode, second, 1864, &ok));
    if (!ok) return FALSE;
  }
  // Codes from 512 up belong to the form table only when the model has one; without it they go on
  // to the paper record below.
  if (model->formTable != nullptr && paperCode >= kFirstFormCode) {
    SIZEL s = {}, p = {}, m1 = {}, m2 = {};
    if (POL_GetFormGeometry(model, paperCode, &s, &p, &m1, &m2) != POL_OK) return FALSE;
    Put(size, UI_PAPER_SIZE{static_cast<int16_t>(s.cx), static_cast<int16_t>(s.cy)});
    Put(printable, UI_PAPER_SIZE{static_cast<int16_t>(p.cx), static_cast<int16_t>(p.cy)});
    Put(margins1, UI_PAPER_SIZE{static_cast<int16_t>(m1.cx), static_cast<int16_t>(m1.cy)});
    Put(margins2, UI_PAPER_SIZE{static_cast<int16_t>(m2.cx), static_cast<int16_t>(m2.cy)});
    return TRUE;
  }
  DDD_RECORD* record = nullptr;
  if (DDD_ReadRecord(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, DDD_REC_PAPER, paperCode, 0, &record) !=
          0 ||
      record == nullptr) {
    return FALSE;
  }
  const auto* paper = reinterpret_cast<const DDD_PAPER_RECORD*>(record);
  // The pairs are copied out by value here, which is what allows the record to be freed before the
  // results are stored.
  const UI_PAPER_SIZE m1 = Pair(paper->slot2.first);
  const UI_PAPER_SIZE m2 = Pair(paper->slot2.second);
  UI_PAPER_SIZE s = Pair(paper->slot1.first);
  // Custom covers the user size and the custom paper slots. For both the record still supplies the
  // margins, while the size comes from the settings.
  const bool custom = paperCode == UI_PAPER_USER_SIZE ||
                      DM_FindCustomPaperSlot(paperCode, 3, nullptr, nullptr, nullptr, nullptr, 0) != 0;
  if (paperCode == UI_PAPER_USER_SIZE) {
    s = userSize;
  } else if (custom) {
    DM_CUSTOM_PAPER slot = {};
    if (!DM_GetCustomPaperSize(devmode, second, paperCode, 3, &slot, nullptr, 0)) {
      // The record is held at this point, so this early exit has to release it too.
      DDD_FreeRecord(&record, -1);
      return FALSE;
    }
    s = UI_PAPER_SIZE{static_cast<int16_t>(slot.width), static_cast<int16_t>(slot.length)};
  }
  // For a fixed paper the first pair of slot3 is the printable area itself. For a custom one the
  // same pair is the lower bound and the second pair the upper bound.
  UI_PAPER_SIZE p = Pair(paper->slot3.first);
  if (custom) {
    // A size of the user's own: what its margins leave, kept within the
    // printable range of the record.
    p.width = Clamp(s.width - m1.width - m2.width, paper->slot3.first.cx, paper->slot3.second.cx);
    // With a length of 3000 and margins of 50 and 50, 2900 is left; if the record's range is 1000
    // to 2800, the result is 2800.
    p.length = Clamp(s.length - m1.length - m2.length, paper->slot3.first.cy, paper->slot3.second.cy);
  }
  DDD_FreeRecord(&record, -1);
  Put(size, s);
  Put(printable, p);
  Put(margins1, m1);
  Put(margins2, m2);
  return TRUE;
}

// Gives the zoom in percent, either the one set by hand or the one computed from the two papers.
// *percent is meaningful only when TRUE is returned.
BOOL UI_CtxGetPaperSizeValue(const UI_HANDLER_CTX* context, int32_t* percent) {
  if (context == nullptr || percent == nullptr || context->devmode == nullptr) return FALSE;
  const void* dev = context->devmode;
  const void* sec = context->second;
  bool ok = true;
  // A non-zero 1281 means that 263 holds the percentage, so no geometry is needed. If 1281 can't
  // be read, ok stays false and the check after the next reads returns FALSE.
  if (Read(dev, sec, 1281, &ok) != 0 && ok) {
    *percent = static_cast<int32_t>(Read(dev, sec, 263, &ok));
    return ok ? TRUE : FALSE;
  }
  const uint16_t source = static_cast<uint16_t>(Read(dev, sec, 8, &ok));
  uint16_t output = static_cast<uint16_t>(Read(dev, sec, 262, &ok));
  const bool wholeSheet = Read(dev, sec, 383, &ok) == 1;
  if (!ok) return FALSE;
  // The marker has no geometry of its own and must be replaced by the source code before the
  // lookup.
  if (output == UI_PAPER_SAME_AS_DOCUMENT) output = source;
  UI_PAPER_SIZE sourceSize = {}, sourcePrintable = {}, outSize = {}, outPrintable = {}, m1 = {}, m2 = {};
  if (!UI_GetPaperGeometry(context->model, dev, sec, source, 0, &sourceSize, &sourcePrintable, nullptr, nullptr) ||
      !UI_GetPaperGeometry(context->model, dev, sec, output, 0, &outSize, &outPrintable, &m1, &m2)) {
    return FALSE;
  }
  // Both sides must be measured alike: full sheet against full sheet when 383 is 1, otherwise
  // printable area against printable area.
  const UI_PAPER_SIZE from = wholeSheet ? sourceSize : sourcePrintable;
  int32_t width = wholeSheet ? outSize.width : outPrintable.width;
  int32_t length = wholeSheet ? outSize.length : outPrintable.length;
  // An image shift larger than the margin on its side takes room away.
  const int64_t direction = Read(dev, sec, 267, &ok);
  if (Read(dev, sec, 1283, &ok) != 0 && ok && direction >= 1 && direction <= 8) {
    const int32_t amount = static_cast<int32_t>(Read(dev, sec, 268, &ok));
    // Directions 1, 2, 3 and 7 act on the width; 4, 5, 6 and 8 act on the length.
    const bool across = direction <= 3 || direction == 7;
    const int32_t margin = wholeSheet ? 0 : across ? m1.width : m1.length;
    if (ok && amount > margin) (across ? width : length) -= amount;
  }
  if (Read(dev, sec, 321, &ok) == 1 && ok) {
    const int64_t tiles = Read(dev, sec, 296, &ok);
    // The two low bytes of 296 are multipliers: 0x0203 makes the target 2 times as wide and 3
    // times as long.
    width *= static_cast<int32_t>((tiles >> 8) & 0xFF);
    length *= static_cast<int32_t>(tiles & 0xFF);
  }
  // Catches a failure in the later reads and keeps zero out of the divisions below.
  if (!ok || from.width <= 0 || from.length <= 0) return FALSE;
  // Computes tenths of a percent and rounds: 2100 onto 2970 gives 707, then 712 / 10 = 71. The
  // smaller of the two percentages is returned, so that the page fits both ways.
  const int32_t across = (width * 1000 / from.width + 5) / 10;
  const int32_t down = (length * 1000 / from.length + 5) / 10;
  *percent = std::min(across, down);
  return TRUE;
}

// Joins the source paper, the output paper if it differs, and the zoom. On TRUE the caller owns
// *out and releases it with GlobalFree; on FALSE *out is null, provided out itself was valid.
BOOL UI_BuildPaperSummaryText(const UI_HANDLER_CTX* context, LPWSTR* out) {
  if (context == nullptr || out == nullptr) return FALSE;
  *out = nullptr;
  // Bracketed suffixes are cut from the names only when the model has no form table.
  const bool strip = context->model == nullptr || context->model->formTable == nullptr;
  std::u16string text = ItemText(context, 8, strip);
  if (text.empty()) return FALSE;
  int64_t output = 0, pages = 0, layout = 0;
  if (!UI_CtxGetFeature(context, 262, &output) || !UI_CtxGetFeature(context, 295, &pages) ||
      !UI_CtxGetFeature(context, 321, &layout)) {
    return FALSE;
  }
  if (output != UI_PAPER_SAME_AS_DOCUMENT) text += Load(UI_IDS_SUMMARY_ONTO) + ItemText(context, 262, strip);
  // One percentage is shown only for a single page per sheet with a layout other than 2; the other
  // cases get a fixed text.
  if (pages != 1 || layout == 2) {
    text += Load(UI_IDS_SUMMARY_NO_ZOOM);
  } else {
    int32_t percent = 0;
    LPWSTR zoom = nullptr;
    if (!UI_CtxGetPaperSizeValue(context, &percent) ||
        !UI_FormatResourceString(nullptr, &zoom, 0, UI_IDS_SUMMARY_ZOOM, percent)) {
      return FALSE;
    }
    text += zoom;
    GlobalFree(zoom);
  }
  *out = UI_CopyText(text.c_str());
  return *out != nullptr ? TRUE : FALSE;
}

// The hook runs first and its result is what the handler returns once the window has a state.
// Failures in the summary work don't change that result.
int32_t UI_PaperSummaryHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return 0;
  UI_CTRL_HANDLER hook = UI_CtxGetHook(context);
  const int32_t result = hook != nullptr ? hook(context, message, wParam, lParam, row, kindData) : 0;
  HWND window = context->window;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  if (state == nullptr) return result;
  HWND control = GetDlgItem(window, row->ctrlId);
  const bool accounting = context->model != nullptr && DDD_AccountingHasOptions(context->model->mainReader);
  if (message == WM_INITDIALOG) {
    if (accounting) {
      ShowWindow(control, SW_HIDE);
      return result;
    }
    // One tooltip window serves a whole window kind, so it is created only if no other handler has
    // done so.
    HWND tooltip = UI_StateGetTooltipWnd(state, context->windowKind);
    if (tooltip == nullptr) {
      tooltip = UI_CreateTooltipWnd(window, UI_TIP_MAX_WIDTH);
      UI_StateSetTooltipWnd(state, context->windowKind, tooltip);
    }
    // Added without text or rectangle; the refresh below supplies both under the same tool id.
    UI_TooltipAddTool(window, tooltip, static_cast<UINT_PTR>(row->ctrlId), TTF_SUBCLASS, u"");
    return result;
  }
  const bool refresh = message == UI_MSG_AFTER_CHANGE ||
                       (message == WM_NOTIFY && lParam != 0 &&
                        reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE);
  if (!refresh || accounting) return result;
  LPWSTR summary = nullptr;
  // When no summary can be built, the control keeps the text it had.
  if (!UI_BuildPaperSummaryText(context, &summary)) return result;
  SetWindowTextW(control, summary);
  HWND tooltip = UI_StateGetTooltipWnd(state, context->windowKind);
  RECT place = {};
  if (tooltip != nullptr && GetWindowRect(control, &place)) {
    // The tool belongs to the parent window, so its rectangle must be in that window's client
    // coordinates. The count of 2 converts both corners.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    UI_TooltipSetRect(window, tooltip, static_cast<UINT_PTR>(row->ctrlId), TTF_SUBCLASS, &place);
    UI_TooltipUpdateText(window, tooltip, static_cast<UINT_PTR>(row->ctrlId), TTF_SUBCLASS, summary);
  }
  GlobalFree(summary);
  return result;
}

}  // extern "C"
