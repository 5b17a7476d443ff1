// Custom papers whose margins no longer fit, their reset and their texts.
#include "ui/itemlogic/margin_repair.h"

#include <cstdio>
#include <cstring>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/dm_rules.h"
#include "core/paper_constraints.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/item_messages.h"
#include "ui/itemlogic/margin_checks.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"

namespace {

// Tests whether margins fit custom papers, lists the papers where they do not, puts those back to
// the default margin and builds the text that names them. UI_ListPapersWithBadMargins fills a
// table of paper codes which UI_ResetPaperMargins and UI_BuildBadMarginText take, both skipping
// zero entries. UI_CheckMarginFit decides each fit and answers 1 for yes, -1 for no and 0 when it
// cannot tell. Setting 463 names the store in use: per-user margins when nonzero, printer-wide
// ones when zero.
constexpr uint16_t kMarginMode = 463;
constexpr uint16_t kUserSize = 256;

// The printer-wide margins, loaded for the call.
struct Array {
  PAPER_MARGIN_ARRAY* p = nullptr;
  // Frees on each way out, so the functions below can return early. The struct must not be copied,
  // or both copies would free one array.
  ~Array() {
    if (p != nullptr) STORE_FreePaperMarginArray(p);
  }
};

// Where the description keeps the per-user margins (may be none).
struct MachinePath {
  LPWSTR text = nullptr;
  explicit MachinePath(DDD_MODEL* model) {
    if (model != nullptr) text = DDD_GetHeaderFieldText(model->mainReader, 30, 0);
  }
  ~MachinePath() {
    if (text != nullptr) GlobalFree(text);
  }
};

bool Load(HMODULE module, int32_t id, LPWSTR out, int chars) {
  out[0] = 0;
  return LoadStringW(module != nullptr ? module : UTIL_GetResourceModule(), static_cast<UINT>(id), out, chars) > 0;
}

// Copies `text` into `out` of `chars` when it fits whole.
bool Put(LPCWSTR text, LPWSTR out, int chars) {
  const int length = lstrlenW(text);
  // The terminator needs a place too: 9 characters fit in 10, but 10 do not.
  if (length >= chars) return false;
  std::memcpy(out, text, sizeof(WCHAR) * (length + 1));
  return true;
}

// "%s %s" of two texts into `out`.
bool Join(LPCWSTR a, LPCWSTR b, LPWSTR out, int chars) {
  const int la = lstrlenW(a), lb = lstrlenW(b);
  // Counts both texts, the space and the terminator: 4 and 5 characters need 11 places. Nothing is
  // written on refusal.
  if (la + 1 + lb >= chars) return false;
  std::memcpy(out, a, sizeof(WCHAR) * la);
  out[la] = u' ';
  std::memcpy(out + la + 1, b, sizeof(WCHAR) * (lb + 1));
  return true;
}

// Cuts the text where the buffer ends, while Put and Join refuse it. `at` moves to the new end, so
// that calls can follow each other.
void Append(LPCWSTR ascii, WCHAR* out, int* at, int chars) {
  for (const WCHAR* c = ascii; *c != 0 && *at + 1 < chars; ++c) out[(*at)++] = *c;
  out[*at] = 0;
}

void AppendNumber(uint32_t value, WCHAR* out, int* at, int chars) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%u", value);
  for (const char* c = digits; *c != 0 && *at + 1 < chars; ++c) out[(*at)++] = static_cast<WCHAR>(*c);
  out[*at] = 0;
}

}  // namespace

extern "C" {

// Answers whether a change would fit and stores nothing. With sizeFlag, value is a new paper
// dimension along axis index, held against the stored margins. Without it, value is a new margin,
// put into a copy of current and held against the size of the paper.
int UI_SetPaperMarginValue(UI_HANDLER_CTX* context, const PAPER_MARGIN* current, uint16_t paperCode, int32_t index,
                           int32_t value, int32_t sizeFlag) {
  if (context == nullptr || context->devmode == nullptr) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  DDD_MODEL* model = context->model != nullptr ? context->model : state != nullptr ? state->model : nullptr;
  HANDLE printer = state != nullptr ? state->printer : nullptr;
  const EVAL_CTX ctx{model, context->devmode, context->second, nullptr};
  if (sizeFlag) {
    if (index != 0 && index != 1) return 0;
    const int64_t mode = DM_GetIntValue(context->devmode, context->second, kMarginMode, 0);
    if (mode == DM_INT_VALUE_UNREADABLE) return 0;
    Array array;
    if (mode == 0) array.p = STORE_LoadPaperMarginArray(printer);
    return UI_CheckMarginFit(printer, &ctx, paperCode, index, nullptr, value, array.p, mode != 0 ? 1 : 0, 1);
  }
  if (current == nullptr || index < 0 || index > 4) return 0;
  PAPER_MARGIN proposed = *current;
  for (int32_t n = 0; n < 4; ++n) {
    if (index == 4 || index == n) proposed.value[n] = value;
  }
  // The axes the change touches: its own, or both.
  int answer = 1;
  for (int32_t axis = 0; axis < 2 && answer == 1; ++axis) {
    // Values 0 and 2 belong to axis 0, values 1 and 3 to axis 1. Index 3 therefore tests axis 1
    // alone, while index 4 sets all four values and tests both axes.
    if (index != 4 && index % 2 != axis) continue;
    answer = UI_CheckMarginFit(printer, &ctx, paperCode, axis, &proposed, 0, nullptr, 0, 0);
  }
  return answer;
}

// Returns -1 when a paper is listed, 1 when all fit and 0 on failure, when codes may hold part of
// the result.
int UI_ListPapersWithBadMargins(HANDLE printer, const EVAL_CTX* ctx, int32_t perUser, uint16_t* codes) {
  if (ctx == nullptr || ctx->model == nullptr || codes == nullptr) return 0;
  std::memset(codes, 0, sizeof(uint16_t) * UI_MARGIN_PAPERS);
  uint16_t papers[UI_MARGIN_PAPERS] = {};
  int found = 0;
  const DWORD records = DDD_GetRecordCount(ctx->model->mainReader, DDD_REC_PAPER);
  // Record positions count from 1, so the last one equals the record count.
  for (DWORD position = 1; position <= records && found < UI_MARGIN_PAPERS; ++position) {
    DDD_RECORD* record = nullptr;
    if (DDD_ReadRecordByIndex(DDD_MODE_FULL, ctx->model->mainReader, ctx->model->linkedReader, DDD_REC_PAPER,
                              position, &record) != DDD_OK) {
      return 0;
    }
    const WORD code = record->id;
    DDD_FreeRecord(&record, -1);
    if (DM_IsUserPaperCode(code)) papers[found++] = code;
  }
  Array array;
  array.p = STORE_LoadPaperMarginArray(printer);
  if (array.p == nullptr) return 0;
  const CST_CONTEXT context{ctx->model, ctx->devmode, ctx->second};
  bool any = false;
  for (int n = 0; n < found; ++n) {
    LONG width = 0, length = 0;
    if (!CST_GetPaperSize(&context, papers[n], &width, &length)) return 0;
    bool bad = false;
    for (int32_t axis = 0; axis < 2 && !bad; ++axis) {
      // The pair must add up to less than the dimension: margins of 60 and 40 fit a width of 101
      // but not one of 100.
      const int fit = UI_CheckMarginFit(printer, ctx, papers[n], axis, nullptr, axis == 0 ? width : length, array.p,
                                        perUser, 1);
      if (fit == 0) return 0;
      bad = fit == -1;
    }
    if (bad) {
      // A bad paper keeps its position, so zeros can lie between two codes. Readers must go
      // through the whole table and not stop at the first zero.
      codes[n] = papers[n];
      any = true;
    }
  }
  return any ? -1 : 1;
}

int UI_ResetPaperMargins(HANDLE printer, const EVAL_CTX* ctx, int32_t perUser, const uint16_t* codes) {
  if (ctx == nullptr || ctx->model == nullptr || codes == nullptr) return 0;
  const int64_t orientation = DM_GetIntValue(ctx->devmode, ctx->second, 7, 2);
  if (orientation == DM_INT_VALUE_UNREADABLE) return 0;
  PAPER_MARGIN margin = {};
  if (STORE_GetDefaultMarginAs(&margin, 1) != MARGIN_OK) return 0;
  MachinePath machine(ctx->model);
  if (perUser) {
    for (int n = 0; n < UI_MARGIN_PAPERS; ++n) {
      if (codes[n] == 0) continue;
      // Papers are written one by one, so a failure leaves the earlier ones already reset.
      if (STORE_WriteUserPaperMargin(printer, ctx->model, machine.text, codes[n], &margin, 1) != MARGIN_OK) return 0;
    }
  } else {
    Array array;
    array.p = STORE_LoadPaperMarginArray(printer);
    if (array.p != nullptr) {
      bool any = false;
      for (int n = 0; n < UI_MARGIN_PAPERS; ++n) {
        if (codes[n] == 0) continue;
        // Changes go into the loaded array and are saved once after the loop. A failure here
        // returns before that save.
        if (STORE_SetPaperMargin(array.p, codes[n], &margin, 1) != MARGIN_OK) return 0;
        any = true;
      }
      if (any && STORE_SavePaperMarginArray(printer, array.p) != MARGIN_OK) return 0;
    }
  }
  return DM_SetValueTyped(ctx->devmode, ctx->second, kMarginMode, 8u, perUser ? 1u : 0u) == 0 ? 1 : 0;
}

int UI_FormatDefaultMarginText(HMODULE module, LPWSTR out) {
  if (out == nullptr) return 0;
  out[0] = 0;
  PAPER_MARGIN margin = {};
  if (STORE_GetDefaultMarginAs(&margin, 1) != MARGIN_OK) return 0;
  LPWSTR number = nullptr;
  if (!UI_FormatDecimal(&number, 1, 1, UI_DEC_FIXED_POINT, margin.value[3]) || number == nullptr) return 0;
  WCHAR unit[UI_VALUE_TEXT_CHARS];
  // The outcome is kept so that number is freed on failure too. out then stays empty, because Join
  // writes nothing unless all of it fits.
  const bool made = Load(module, 460, unit, UI_VALUE_TEXT_CHARS) && Join(number, unit, out, UI_VALUE_TEXT_CHARS);
  GlobalFree(number);
  return made ? 1 : 0;
}

// The user-size paper takes its name from its record, a custom one from the settings with its size
// in brackets. out needs UI_VALUE_TEXT_CHARS places.
int UI_PaperNameWithSize(HMODULE module, const EVAL_CTX* ctx, uint16_t paperCode, LPWSTR out) {
  if (out == nullptr) return 0;
  out[0] = 0;
  if (ctx == nullptr || ctx->model == nullptr) return 0;
  WCHAR paper[UI_VALUE_TEXT_CHARS] = {};
  if (paperCode == kUserSize) {
    LPWSTR name = nullptr;
    if (DDD_ReadRecordNameById(ctx->model->mainReader, ctx->model->linkedReader, DDD_REC_PAPER, kUserSize, 0, &name) !=
            DDD_OK ||
        name == nullptr) {
      return 0;
    }
    const bool fits = Put(name, paper, UI_VALUE_TEXT_CHARS);
    GlobalFree(name);
    if (!fits) return 0;
  } else {
    const WORD slot = DM_CustomPaperSlotOfCode(paperCode);
    if (slot >= 20) return 0;
    // Widths, lengths and names each take 20 ids in a row. Slot 3 reads 5892, 5912 and 5932; slot
    // 20 would take the first length for a width, hence the limit above.
    const int64_t width = DM_GetIntValue(ctx->devmode, ctx->second, 5889 + slot, 0);
    const int64_t length = DM_GetIntValue(ctx->devmode, ctx->second, 5909 + slot, 0);
    const int64_t name = DM_GetIntValue(ctx->devmode, ctx->second, 5929 + slot, 6);
    WCHAR times[UI_VALUE_TEXT_CHARS], unit[UI_VALUE_TEXT_CHARS];
    if (width == DM_INT_VALUE_UNREADABLE || length == DM_INT_VALUE_UNREADABLE || name == DM_INT_VALUE_UNREADABLE ||
        name == 0 || !Load(module, 736, times, UI_VALUE_TEXT_CHARS) || !Load(module, 460, unit, UI_VALUE_TEXT_CHARS)) {
      return 0;
    }
    int at = 0;
    if (!Put(reinterpret_cast<LPCWSTR>(name), paper, UI_VALUE_TEXT_CHARS)) return 0;
    at = lstrlenW(paper);
    Append(u" (", paper, &at, UI_VALUE_TEXT_CHARS);
    // The division drops the remainder: 2105 is shown as 210.
    AppendNumber(static_cast<uint32_t>(width / 10), paper, &at, UI_VALUE_TEXT_CHARS);
    Append(times, paper, &at, UI_VALUE_TEXT_CHARS);
    AppendNumber(static_cast<uint32_t>(length / 10), paper, &at, UI_VALUE_TEXT_CHARS);
    Append(unit, paper, &at, UI_VALUE_TEXT_CHARS);
    Append(u")", paper, &at, UI_VALUE_TEXT_CHARS);
  }
  WCHAR note[UI_VALUE_TEXT_CHARS];
  if (!Load(module, 729, note, UI_VALUE_TEXT_CHARS)) return 0;
  return Join(paper, note, out, UI_VALUE_TEXT_CHARS) ? 1 : 0;
}

// With no code set it returns 1 and gives no text: *text is null, or unchanged when appending. A
// newly made text is the caller's to free.
int UI_BuildBadMarginText(HMODULE module, const EVAL_CTX* ctx, int32_t stringId, const uint16_t* codes, LPWSTR* text,
                          int32_t append) {
  if (codes == nullptr || text == nullptr || (append && *text == nullptr)) return 0;
  if (!append) *text = nullptr;
  WCHAR margin[UI_VALUE_TEXT_CHARS];
  bool any = false;
  for (int n = 0; n < UI_MARGIN_PAPERS; ++n) any = any || codes[n] != 0;
  if (!any) return 1;
  if (!UI_FormatDefaultMarginText(module, margin)) return 0;
  // The lines, whole ones only.
  WCHAR lines[UI_MARGIN_TEXT_PLAIN_CHARS] = {};
  int at = 0;
  for (int n = 0; n < UI_MARGIN_PAPERS; ++n) {
    if (codes[n] == 0) continue;
    WCHAR paper[UI_VALUE_TEXT_CHARS];
    LPWSTR line = nullptr;
    if (!UI_PaperNameWithSize(module, ctx, codes[n], paper) ||
        !UI_FormatResourceAlloc(module, &line, UI_LINE_LIST_CHARS, 706, paper, margin) || line == nullptr) {
      return 0;
    }
    const int length = lstrlenW(line);
    // A line that does not fit is passed over, and a later, shorter one may still get in. With 90
    // of 100 places used, 9 characters fit and 10 do not.
    if (at + length < UI_MARGIN_TEXT_PLAIN_CHARS) {
      std::memcpy(lines + at, line, sizeof(WCHAR) * (length + 1));
      at += length;
    }
    GlobalFree(line);
  }
  if (append) {
    const int have = lstrlenW(*text);
    // *text must have UI_MARGIN_TEXT_PLAIN_CHARS places, as the plain branch below allocates. The
    // new lines go in together or not at all.
    if (have + at < UI_MARGIN_TEXT_PLAIN_CHARS) std::memcpy(*text + have, lines, sizeof(WCHAR) * (at + 1));
    return 1;
  }
  if (stringId == UI_MARGIN_TEXT_PLAIN) {
    auto* copy = static_cast<LPWSTR>(GlobalAlloc(GPTR, sizeof(WCHAR) * UI_MARGIN_TEXT_PLAIN_CHARS));
    if (copy == nullptr) return 0;
    std::memcpy(copy, lines, sizeof(WCHAR) * (at + 1));
    *text = copy;
    return 1;
  }
  return UI_FormatResourceAlloc(module, text, UI_MESSAGE_CHARS, stringId, lines) && *text != nullptr ? 1 : 0;
}

}  // extern "C"
