// Poster tiles against the paper: a poster of so many sheets across and
// down, scaled by its percent, must cover the pages' printable area on
// the output paper; the user is told when it does not or leaves room.
#include <cstring>

#include "core/item_lists.h"
#include "core/util.h"
#include "core/paper_constraints.h"
#include "core/value_access.h"
#include "ui/itemlogic/related_rules.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/winuser.h"

namespace {

// The features a tile fit message names, in this order.
const uint16_t kTileFeatures[] = {8, 262, 296, 1281, 263};

// Output paper 267 is "the same paper as the input".
constexpr int64_t kSamePaper = 267;
// As 0x0102 the number holds the sheets across in its high byte and those down in its low byte.
constexpr int64_t kPortraitTiles = 258;  // one across, two down

int Length(LPCWSTR text) { return text != nullptr ? lstrlenW(text) : 0; }

}  // namespace

extern "C" {

// Answers with the value as it would be after the change: a pending value of the wanted feature
// goes before the stored one. A change without a value falls through to the stored setting.
int UI_ReadPendingValue(const EVAL_CTX* ctx, const FEATURE_VALUE* change, uint16_t wanted, int64_t* out) {
  if (ctx == nullptr || out == nullptr) return 0;
  if (change != nullptr && change->featureId == wanted && change->value != nullptr) {
    // A pending value that is not a number fails here and is not replaced by the stored one.
    if (change->valueType == 6 || change->valueType == 9) return 0;
    *out = DM_ReadValueInt(static_cast<SHORT>(change->valueType), change->value);
    return 1;
  }
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  // The number lies in the slot itself, so the slot's address is passed on to be read.
  if (DM_GetValue(wanted, ctx->devmode, ctx->second, &type, &length, &slot) != 0 || type == 6 || type == 9) return 0;
  *out = DM_ReadValueInt(static_cast<SHORT>(type), &slot);
  return 1;
}

// Answers a UI_TILES_ code, or 1 when a value or paper area cannot be read or memory runs out.
// `ids` is set only for a poster that does not fit or leaves room, and the caller then frees it
// with GlobalFree.
int32_t UI_CheckTileFit(const EVAL_CTX* ctx, const FEATURE_VALUE* change, uint16_t** ids) {
  if (ids != nullptr) *ids = nullptr;
  if (ctx == nullptr || ids == nullptr || ctx->devmode == nullptr) return 1;
  int64_t tiles = 0, layout = 0, scaling = 0, paper = 0, output = 0, percent = 0;
  if (!UI_ReadPendingValue(ctx, change, 296, &tiles) || !UI_ReadPendingValue(ctx, change, 321, &layout)) return 1;
  if (layout != 1) return UI_TILES_NOTHING;
  // The features 1281 and 263 are read without the change, so their stored values count.
  if (!UI_ReadPendingValue(ctx, nullptr, 1281, &scaling)) return 1;
  if (scaling == 0) return UI_TILES_NOTHING;
  if (!UI_ReadPendingValue(ctx, change, 8, &paper) || !UI_ReadPendingValue(ctx, change, 262, &output) ||
      !UI_ReadPendingValue(ctx, nullptr, 263, &percent)) {
    return 1;
  }
  const CST_CONTEXT context{ctx->model, ctx->devmode, ctx->second};
  LONG wa = 0, ha = 0;
  if (CST_GetPrintableArea(&context, static_cast<WORD>(paper), &wa, &ha) != 0) return 1;
  // The input paper's area is the starting value, so the same paper needs no second lookup.
  LONG wb = wa, hb = ha;
  if (output != kSamePaper && output != paper &&
      CST_GetPrintableArea(&context, static_cast<WORD>(output), &wb, &hb) != 0) {
    return 1;
  }
  // A value of 514 is 0x0202, two sheets across and two down.
  const int64_t across = (tiles >> 8) & 0xFF, down = tiles & 0xFF;
  const bool turned = tiles == kPortraitTiles;
  // Both sides are scaled by 100, so the percent needs no division. With both widths 2000, two
  // sheets across and 150 percent, x is 400000 - 300000 = 100000 and the poster is covered; at 250
  // percent it is -100000. For the one-by-two poster the output sheet lies turned, so its height
  // counts across.
  const int64_t x = (turned ? hb : wb) * across * 100 - wa * percent;
  const int64_t y = (turned ? wb : hb) * down * 100 - ha * percent;
  int32_t answer = UI_TILES_NOTHING;
  if (x < 0 || y < 0) {
    // Not fitting is final: room on one side does not make up for it.
    answer = UI_TILES_DO_NOT_FIT;
  } else if (turned ? y > static_cast<int64_t>(wb) * 100 : x >= static_cast<int64_t>(wb) * 100 &&
                                                               y >= static_cast<int64_t>(hb) * 100) {
    // Room is left when at least one whole sheet stays unused, in both directions at once. For the
    // turned poster only the downward direction counts, where a sheet measures wb. With the widths
    // above, 100 percent gives x = 200000, exactly one sheet.
    answer = UI_TILES_ROOM_LEFT;
  }
  if (answer == UI_TILES_NOTHING) return answer;
  // Room for all the features and a closing 0, which the zero-filled memory supplies.
  auto* list = static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(kTileFeatures) + sizeof(uint16_t)));
  if (list == nullptr) return 1;
  int n = 0;
  for (uint16_t id : kTileFeatures) {
    // The changed feature is left out because messages about a change name it and its new value
    // separately.
    if (change == nullptr || id != change->featureId) list[n++] = id;
  }
  *ids = list;
  return answer;
}

// Gives a new text for the caller to free, or null for an unknown kind, missing input, an empty
// feature list or a failed format.
LPWSTR UI_BuildTileFitMessage(HMODULE module, const EVAL_CTX* ctx, int32_t kind, const FEATURE_VALUE* change,
                              const uint16_t* ids, const UI_TEXT_OPTIONS* options) {
  int32_t stringId = 0;
  switch (kind) {
    case UI_TILE_MSG_UNAVAILABLE: stringId = 716; break;
    case UI_TILE_MSG_NO_FIT: stringId = 715; break;
    case UI_TILE_MSG_REDUCED: stringId = 714; break;
    case UI_TILE_MSG_PAGES_NO_FIT: stringId = 713; break;
    default: return nullptr;
  }
  if (ctx == nullptr || ids == nullptr) return nullptr;
  UI_LINE_LIST lines = {};
  UI_AppendFeatureLines(&lines, module, ctx, ids, 0, options);
  if (lines.text[0] == 0) return nullptr;
  LPWSTR text = nullptr;
  // Kinds with this bit take just the feature lines. UI_TileFitNotice passes no change, so its
  // kinds depend on this branch; the others need the changed feature and its value.
  if ((kind & 0x2) != 0) {
    UI_FormatResourceAlloc(module, &text, UI_MESSAGE_CHARS, stringId, lines.text);
    return text;
  }
  if (change == nullptr || change->value == nullptr) return nullptr;
  WCHAR name[UI_VALUE_TEXT_CHARS], value[UI_VALUE_TEXT_CHARS];
  // UI_BuildValueText wants the characters of a text, while the change holds the address of the
  // pointer to them.
  const void* shown = change->valueType == 6 ? *static_cast<LPCWSTR const*>(change->value) : change->value;
  // The null value asks for the caption of the feature, the second call for the text of its new
  // value.
  if (!UI_BuildValueText(0, module, ctx, name, change->featureId, nullptr, options) ||
      !UI_BuildValueText(0, module, ctx, value, change->featureId, shown, options)) {
    return nullptr;
  }
  UI_FormatResourceAlloc(module, &text, UI_MESSAGE_CHARS, stringId, name, value, lines.text);
  return text;
}

// Answers 0 only when the message was shown and closed with OK; a message that could not be built
// gives 1.
int UI_ShowTileFitMessage(HWND owner, HMODULE module, const EVAL_CTX* ctx, int32_t kind,
                          const FEATURE_VALUE* change, const uint16_t* ids, const UI_TEXT_OPTIONS* options) {
  LPWSTR text = UI_BuildTileFitMessage(module, ctx, kind, change, ids, options);
  if (text == nullptr) return 1;
  WCHAR caption[UI_VALUE_TEXT_CHARS];
  if (LoadStringW(module != nullptr ? module : UTIL_GetResourceModule(), UI_IDS_ITEM_CAPTION, caption,
                  UI_VALUE_TEXT_CHARS) <= 0) {
    // A missing caption does not hold the message back; it is shown with an empty title.
    caption[0] = 0;
  }
  const int answer = MessageBoxW(owner, text, caption, MB_OK | MB_ICONWARNING);
  GlobalFree(text);
  return answer == IDOK ? 0 : 1;
}

// Answers 9 when there is nothing to tell or the user pressed OK, 3 when the message was not
// confirmed or could not be built, and 1 when the check itself failed.
int32_t UI_ConfirmPaperSizeChange(HWND owner, HMODULE module, const EVAL_CTX* ctx, const FEATURE_VALUE* change,
                                  const UI_TEXT_OPTIONS* options) {
  uint16_t* ids = nullptr;
  const int32_t fit = UI_CheckTileFit(ctx, change, &ids);
  int32_t answer = 1;
  if (fit == UI_TILES_NOTHING) {
    answer = 9;
  } else if (fit == UI_TILES_DO_NOT_FIT || fit == UI_TILES_ROOM_LEFT) {
    const int32_t kind = fit == UI_TILES_DO_NOT_FIT ? UI_TILE_MSG_NO_FIT : UI_TILE_MSG_UNAVAILABLE;
    answer = UI_ShowTileFitMessage(owner, module, ctx, kind, change, ids, options) == 0 ? 9 : 3;
  }
  // One release for all paths, as the message functions read the list but do not free it.
  if (ids != nullptr) GlobalFree(ids);
  return answer;
}

// Answers 11 with a text that the caller frees, 12 when there is nothing to tell, and 1 on
// failure. With no pending change the check works on the stored settings.
int32_t UI_TileFitNotice(HMODULE module, const EVAL_CTX* ctx, const UI_TEXT_OPTIONS* options, LPWSTR* text) {
  if (text == nullptr) return 1;
  *text = nullptr;
  uint16_t* ids = nullptr;
  const int32_t fit = UI_CheckTileFit(ctx, nullptr, &ids);
  if (fit == UI_TILES_NOTHING) return 12;
  // Returning without a release is right here and just above, because the check hands out a list
  // only with the two answers that go on.
  if (fit != UI_TILES_DO_NOT_FIT && fit != UI_TILES_ROOM_LEFT) return 1;
  const int32_t kind = fit == UI_TILES_DO_NOT_FIT ? UI_TILE_MSG_PAGES_NO_FIT : UI_TILE_MSG_REDUCED;
  LPWSTR made = UI_BuildTileFitMessage(module, ctx, kind, nullptr, ids, options);
  GlobalFree(ids);
  if (made == nullptr) return 1;
  // The caller's copy has the room of a whole message.
  auto* copy = static_cast<LPWSTR>(GlobalAlloc(GPTR, sizeof(WCHAR) * UI_MESSAGE_CHARS));
  if (copy != nullptr) {
    const int length = Length(made) < UI_MESSAGE_CHARS ? Length(made) : UI_MESSAGE_CHARS - 1;
    std::memcpy(copy, made, sizeof(WCHAR) * length);
    copy[length] = 0;
  }
  // Released before the copy is tested, so a failed allocation leaves nothing behind.
  GlobalFree(made);
  if (copy == nullptr) return 1;
  *text = copy;
  return 11;
}

}  // extern "C"
