// Loaded settings made valid again, and the text of what was corrected.
#include "ui/itemlogic/loaded_settings.h"

#include <cstring>

#include "core/admin_settings.h"
#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/dm_rules.h"
#include "core/form_table.h"
#include "core/forms.h"
#include "core/item_lists.h"
#include "core/value_access.h"
#include "ui/itemlogic/related_rules.h"
#include "win/heap.h"
#include "win/locale.h"

// Makes loaded settings fit the model again and words a text naming what was corrected.
// UI_CheckLoadedSettings runs the steps in order on the caller's settings: the paper, the rules of
// the device options and then of the document features, the job type 334, and the output tray. The
// steps up to the job type add the features they set to one shared list, which becomes the text,
// and the administrator's enforced values are applied last. Paper comes first because the rule
// checks read the settings as they then stand.
const UI_FEATURE_RANGE UI_DEVICE_OPTION_RANGES[] = {{36905, 36905}, {4097, 4371}, {5121, 5207}, {0, 0}};
// Rows hold the first and last feature, both included, and a first of 0 ends the table. Rows are
// worked through in order on the same settings, so a later feature is checked against what earlier
// rules have set.
const UI_FEATURE_RANGE UI_DOCUMENT_FEATURE_RANGES[] = {
    {8, 8},     {16, 16},   {13, 13},   {7, 7},   {12, 12},     {262, 262},   {265, 265},
    {14, 14},   {18, 18},   {1354, 1354}, {1321, 1321}, {0, 0},
};

namespace {

constexpr uint16_t kPaper = 8;
// The Windows paper code DMPAPER_USER: the size comes from the length and width fields, not from a
// listed form.
constexpr uint16_t kUserSize = 256;
constexpr DWORD kLengthAndWidth = 0x4 | 0x8;  // DM_PAPERLENGTH | DM_PAPERWIDTH

// A growing changed list with its inside room.
struct Changed {
  // As in the change check, ids may point into the object itself, so it must not be copied.
  WORD room[CST_ROOM_ACTIONS] = {};
  WORD* ids = room;
  WORD count = 0;
  ~Changed() {
    if (ids != room) GlobalFree(ids);
  }
};

// Keeps the unreadable marker from being taken for a value; *out is untouched on failure.
bool Read(const EVAL_CTX* ctx, uint16_t id, int64_t* out) {
  const int64_t value = DM_GetIntValue(ctx->devmode, ctx->second, id, 0);
  if (value == DM_INT_VALUE_UNREADABLE) return false;
  *out = value;
  return true;
}

bool Flag(const EVAL_CTX* ctx, DWORD selector) {
  return ctx->model != nullptr && DDD_HasDeviceFlag(ctx->model->mainReader, selector) != FALSE;
}

bool SetPaper(const EVAL_CTX* ctx, int64_t code) {
  return DM_SetValueTyped(ctx->devmode, ctx->second, kPaper, 2u, static_cast<unsigned>(code)) == 0;
}

// The user size given by the public fields, with the custom size on.
bool OwnUserSize(const EVAL_CTX* ctx) {
  // Feature 6 is read as the field bits. Both must be set: 0xC passes, 0x4 alone does not.
  int64_t fields = 0, custom = 0;
  return Read(ctx, 6, &fields) && (fields & kLengthAndWidth) == kLengthAndWidth && Read(ctx, 5200, &custom) &&
         custom != 0;
}

bool KnownPaper(const EVAL_CTX* ctx, int64_t code) {
  // A model with a form table is judged by that table alone; the option records are asked only
  // without one.
  if (POL_HasFormTable(ctx->model)) {
    const DWORD key = static_cast<DWORD>(code);
    WORD found = 0;
    return POL_FindForm(ctx->model, POL_KEY_PAPER_CODE, &key, POL_RESULT_PAPER_CODE, &found) == POL_OK;
  }
  // The option's key is passed as a 16-bit number, so the code is narrowed before its address is
  // taken.
  const int16_t value = static_cast<int16_t>(code);
  DWORD type = 0;
  DDD_RECORD* record = nullptr;
  const bool known = DDD_ReadFeatureRecord(DDD_MODE_FULL, ctx->model->mainReader, ctx->model->linkedReader, kPaper,
                                           &value, &type, &record) == DDD_OK;
  if (record != nullptr) DDD_FreeRecord(&record, -1);
  return known;
}

// The document's secure-print job type (334) without what it needs: no
// pass code, or one too short for a plain pass code job.
bool JobTypeUnusable(const EVAL_CTX* ctx, int64_t jobType, bool* unusable) {
  *unusable = false;
  // Other job types need no pass code, so they are never unusable. The return value tells only
  // whether the check could be made; the verdict is in *unusable.
  if (jobType != 1 && jobType != 2) return true;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(5129, ctx->devmode, ctx->second, &type, &length, &slot) != 0 || type != 6) return false;
  // For a text value the slot holds the string's address, not a number.
  const auto* text = reinterpret_cast<LPCWSTR>(slot);
  if (text == nullptr || text[0] == 0) {
    *unusable = true;
    return true;
  }
  // Type 2 needs only a pass code that is not empty; the length is checked for type 1 alone.
  if (jobType == 1) {
    const BOOL scrambled = Flag(ctx, 0x40000000) ? TRUE : FALSE;
    *unusable = DM_CheckPasscodeLength(ctx->devmode, ctx->second, scrambled, nullptr, nullptr) == FALSE;
  }
  return true;
}

}  // namespace

extern "C" {

// The result is a heap text that the caller frees. Null means that no line could be made or the
// allocation failed.
LPWSTR UI_BuildFeatureListText(HMODULE module, const EVAL_CTX* ctx, const uint16_t* ids, int32_t count,
                               int32_t stringId, const UI_TEXT_OPTIONS* options) {
  if (ctx == nullptr || ids == nullptr) return nullptr;
  UI_LINE_LIST lines = {};
  if (UI_AppendFeatureLines(&lines, module, ctx, ids, count, options) <= 0 || lines.text[0] == 0) return nullptr;
  if (stringId != UI_LIST_TEXT_PLAIN) {
    LPWSTR text = nullptr;
    UI_FormatResourceAlloc(module, &text, UI_MESSAGE_CHARS, stringId, lines.text);
    return text;
  }
  // This branch always allocates the full UI_LIST_TEXT_PLAIN_CHARS, whatever the length of the
  // text.
  auto* text = static_cast<LPWSTR>(GlobalAlloc(GPTR, sizeof(WCHAR) * UI_LIST_TEXT_PLAIN_CHARS));
  if (text != nullptr) std::memcpy(text, lines.text, sizeof(WCHAR) * (lstrlenW(lines.text) + 1));
  return text;
}

// Turns a form number in the paper feature into the model's paper code. 0 means done or nothing to
// do, 2 that no paper matches the form, 1 another failure.
int32_t UI_SelectFormByName(HANDLE printer, const EVAL_CTX* ctx) {
  if (ctx == nullptr || ctx->model == nullptr || ctx->devmode == nullptr) return 1;
  int64_t form = 0;
  if (!Read(ctx, kPaper, &form)) return 1;
  // Goes through 16 bits without sign, so a stored -1 becomes form 65535 and not 4294967295.
  const DWORD number = static_cast<DWORD>(static_cast<uint16_t>(form));
  if (DM_IsBuiltinForm(printer, number) && DM_IsModelPaperCode(printer, number)) return 0;
  if (number == kUserSize && OwnUserSize(ctx)) return 0;
  if (POL_HasFormTable(ctx->model)) {
    WORD code = 0;
    if (POL_FindForm(ctx->model, POL_KEY_FORM_NUMBER, &number, POL_RESULT_PAPER_CODE, &code) != POL_OK) return 2;
    return SetPaper(ctx, code) ? 0 : 1;
  }
  WORD code = 0;
  const WORD found = DM_FormToPaperCode(printer, ctx->devmode, ctx->second, number, &code);
  if (found == 2) return 2;
  if (found != 1) return 1;
  return SetPaper(ctx, code) ? 0 : 1;
}

// Only a paper replaced by the default is added to the list; a form number translated to its paper
// code is not reported as a correction.
int32_t UI_CheckPaperSelection(int selectForm, HANDLE printer, const EVAL_CTX* ctx, WORD** list, WORD* count) {
  if (ctx == nullptr || ctx->model == nullptr || list == nullptr || count == nullptr) return 1;
  int64_t paper = 0;
  if (!Read(ctx, kPaper, &paper)) return 1;
  bool lookUp = selectForm != 0;
  if (paper == kUserSize) {
    int64_t fields = 0;
    if (!Read(ctx, 6, &fields)) return 1;
    if ((fields & kLengthAndWidth) == kLengthAndWidth) {
      // A size given by length and width has no form to look up, even when the caller asked for
      // it.
      lookUp = false;
      int64_t custom = 0;
      if (Read(ctx, 5200, &custom) && custom != 0 && !DM_SyncCustomSize(1, ctx->devmode, ctx->second)) return 1;
    }
  }
  bool found = true;
  if (lookUp) {
    found = UI_SelectFormByName(printer, ctx) == 0;
    // The lookup may have written another code, so the paper is read again before it is judged.
    if (found && !Read(ctx, kPaper, &paper)) return 1;
  }
  if (found && KnownPaper(ctx, paper)) return 0;
  // Unknown to the model: the description's default paper.
  DDD_VALUE value = {};
  if (DDD_ReadFeatureDefault(ctx->model->mainReader, ctx->model->linkedReader, kPaper, &value) != DDD_OK ||
      value.data == nullptr || value.size < 2) {
    DDD_FreeValue(&value);
    return 1;
  }
  // Read before the value is freed; a default shorter than four bytes is taken as unsigned 16-bit.
  const int64_t fallback = DM_ReadValueInt(value.size >= 4 ? 4 : 3, value.data);
  DDD_FreeValue(&value);
  if (!SetPaper(ctx, fallback)) return 1;
  return CST_ListAdd(kPaper, CST_ROOM_ACTIONS, list, count) == CST_OK ? 0 : 1;
}

int32_t UI_RecheckFeatureRanges(HANDLE printer, const EVAL_CTX* ctx, WORD** list, WORD* count,
                                const UI_FEATURE_RANGE* ranges) {
  if (ctx == nullptr || ctx->model == nullptr || ranges == nullptr || list == nullptr || count == nullptr) return 1;
  const CST_CONTEXT context{ctx->model, ctx->devmode, ctx->second};
  int32_t failure = 0;
  for (const UI_FEATURE_RANGE* range = ranges; range->first != 0; ++range) {
    // Counts in 32 bits, so a range ending at 65535 would still end; a 16-bit counter would wrap
    // to 0.
    for (uint32_t id = range->first; id <= range->last; ++id) {
      const auto feature = static_cast<uint16_t>(id);
      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      uint64_t slot = 0;
      if (DM_GetValue(feature, ctx->devmode, ctx->second, &type, &length, &slot) != 0) {
        // An unreadable feature does not stop the others; the failure is only returned at the end.
        if (failure == 0) failure = 1;
        continue;
      }
      if (type == 6 || type == 9) continue;  // only number choices carry rules
      // The orientation's rules fire on a change to it: evaluated as if
      // coming from the other one, which is put back afterwards.
      int64_t orientation = 0;
      const bool turned = feature == 7 && Read(ctx, 7, &orientation);
      // 2 becomes 1 and everything else becomes 2. `slot` was read before this, so it still holds
      // the real orientation as the value being changed to.
      if (turned) DM_SetValueTyped(ctx->devmode, ctx->second, 7, 2u, orientation == 2 ? 1u : 2u);
      DWORD recordType = 0;
      DDD_RECORD* record = nullptr;
      // Feature 12 is looked up without a key, which gives the feature's own record instead of one
      // for the particular number.
      const DDD_STATUS read = DDD_ReadFeatureRecord(DDD_MODE_FULL, ctx->model->mainReader, ctx->model->linkedReader,
                                                    feature, feature == 12 ? nullptr : &slot, &recordType, &record);
      bool ok = true;
      if (read == DDD_OK) {
        VALUE_SET* set = CST_ValueSetCreate();
        const CST_CHANGE withValue{feature, type, &slot}, cleared{feature, type, nullptr};
        // Pass 0 evaluates the feature with its value, pass 1 with the value cleared.
        for (int which = 0; ok && which < 2; ++which) {
          WORD room[CST_ROOM_ACTIONS] = {};
          WORD* fired = room;
          WORD fires = 0;
          ok = set != nullptr && CST_CheckFeature(CST_MODE_ALL, 0, which, printer, &context,
                                                  which == 0 ? &withValue : &cleared, set, record, &fired,
                                                  &fires) == CST_OK;
          for (WORD n = 0; ok && n < fires; ++n) ok = CST_ListAdd(fired[n], CST_ROOM_ACTIONS, list, count) == CST_OK;
          if (fired != room) GlobalFree(fired);
        }
        CST_ValueSetDestroy(set);
        DDD_FreeRecord(&record, -1);
      }
      // Put back before the error return below; otherwise a failed check would leave the sheet
      // turned.
      if (turned) DM_SetValueTyped(ctx->devmode, ctx->second, 7, 2u, static_cast<unsigned>(orientation));
      if (!ok) return 1;
    }
  }
  // Feature 7 passes the filter of UI_DerivePaperDims, and the null value makes it use the
  // orientation and pages per sheet found in the settings.
  const FEATURE_VALUE sheet{7, 2, nullptr};
  if (UI_DerivePaperDims(&context, &sheet, list, count) != 0) return 1;
  return failure;
}

// Returns 1 when the paper or the document features could not be checked, 0 when a later step
// failed, 4 with a text of the corrections, and 3 without a text.
int32_t UI_CheckLoadedSettings(int selectForm, HMODULE module, HANDLE printer, const EVAL_CTX* ctx, LPWSTR* text,
                               int32_t stringId, const UI_TEXT_OPTIONS* options) {
  if (text != nullptr) *text = nullptr;
  if (ctx == nullptr || ctx->model == nullptr || ctx->devmode == nullptr || text == nullptr) return 1;
  Changed changed;
  if (UI_CheckPaperSelection(selectForm, printer, ctx, &changed.ids, &changed.count) != 0) return 1;
  // The result is dropped on purpose of order: device options that cannot be read do not end the
  // check, whereas a failure among the document features does.
  UI_RecheckFeatureRanges(printer, ctx, &changed.ids, &changed.count, UI_DEVICE_OPTION_RANGES);
  if (UI_RecheckFeatureRanges(printer, ctx, &changed.ids, &changed.count, UI_DOCUMENT_FEATURE_RANGES) == 1) return 1;
  const SPECIAL1_SET* enforced = ctx->model->special1;
  if (!Flag(ctx, DDD_DEVICE_FLAG(46))) {
    int64_t jobType = 0;
    bool unusable = false;
    if (!Read(ctx, 334, &jobType) || !JobTypeUnusable(ctx, jobType, &unusable)) return 0;
    // An enforced job type is left alone, since clearing it would work against the administrator's
    // setting.
    if (unusable && (enforced == nullptr || !POL_IsSpecial1Enforced(334, enforced))) {
      if (DM_SetValueTyped(ctx->devmode, ctx->second, 334, 8u, 0u) != 0 ||
          CST_ListAdd(334, CST_ROOM_ACTIONS, &changed.ids, &changed.count) != CST_OK) {
        return 0;
      }
    }
  }
  if (!UI_DeriveAndCheckOutputTray(ctx->model, ctx->devmode, ctx->second)) return 0;
  int32_t answer = 3;
  if (changed.count > 0) {
    // The list may name a feature twice: the text lists it once.
    *text = UI_BuildFeatureListText(module, ctx, changed.ids, changed.count, stringId, options);
    // Also 3 when corrections were made but no text could be built, so 3 does not prove that
    // nothing changed.
    answer = *text != nullptr ? 4 : 3;
  }
  // No correction may override what the administrator enforces.
  if (enforced != nullptr) POL_ApplySpecial1(enforced, ctx->devmode, ctx->second, SPECIAL1_APPLY_ENFORCED);
  return answer;
}

}  // extern "C"
