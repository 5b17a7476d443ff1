// The whole-settings check and its texts.
#include "ui/itemlogic/settings_notice.h"

#include <cstring>

#include "core/value_access.h"
#include "ui/itemlogic/loaded_settings.h"
#include "ui/itemlogic/margin_repair.h"
#include "ui/itemlogic/related_rules.h"
#include "win/heap.h"
#include "win/locale.h"

namespace {

// A text of the plain-list room (so that lines can still be appended).
LPWSTR Roomy(LPWSTR text) {
  // Takes over the text: the caller goes on with the returned pointer alone. The old block is
  // released even when the new one cannot be allocated, and the result is then null.
  if (text == nullptr) return nullptr;
  const int length = lstrlenW(text);
  // A text this long would not fit the room with its terminator, so it is kept in its own block.
  if (length >= UI_MARGIN_TEXT_PLAIN_CHARS) return text;
  auto* copy = static_cast<LPWSTR>(GlobalAlloc(GPTR, sizeof(WCHAR) * UI_MARGIN_TEXT_PLAIN_CHARS));
  if (copy != nullptr) std::memcpy(copy, text, sizeof(WCHAR) * (length + 1));
  GlobalFree(text);
  return copy;
}

}  // namespace

extern "C" {

// Answers 1 with a null pair when there is nothing to tell, and 0 on failure. The loaded-settings
// text is made first, the margin text is appended to it, and the tile notice takes the first free
// slot.
int UI_BuildItemTexts(HMODULE module, HANDLE printer, const EVAL_CTX* ctx, uint32_t flags, int32_t marginCheck,
                      int32_t perUser, int32_t stringId, const UI_TEXT_OPTIONS* options, UI_TEXT_PAIR** pair) {
  if (pair == nullptr) return 0;
  *pair = nullptr;
  if (ctx == nullptr || ctx->model == nullptr || ctx->devmode == nullptr) return 0;
  auto* made = static_cast<UI_TEXT_PAIR*>(GlobalAlloc(GPTR, sizeof(UI_TEXT_PAIR)));
  if (made == nullptr) return 0;
  auto fail = [&]() {
    UI_TextPairFree(&made);
    return 0;
  };
  if (flags & UI_ITEMS_LOADED) {
    LPWSTR text = nullptr;
    const int32_t loaded = UI_CheckLoadedSettings(1, module, printer, ctx, &text, stringId, options);
    // Only answer 4 makes the text part of the pair; with any other answer it is released here.
    if (loaded == 4) made->text[0] = Roomy(text);
    else if (text != nullptr) GlobalFree(text);
  }
  // Read even when no margin check is asked for, so an unreadable 463 fails the whole call.
  const int64_t mode = DM_GetIntValue(ctx->devmode, ctx->second, 463, 8);
  if (mode == DM_INT_VALUE_UNREADABLE) return fail();
  if (marginCheck && (perUser >= 0 || mode == 1)) {
    // A perUser of 0 or more decides by itself. With perUser -1 and mode 1 the store is 1; with
    // perUser -1 and mode 8 the check is skipped.
    const int32_t store = perUser >= 0 ? perUser : static_cast<int32_t>(mode);
    uint16_t codes[UI_MARGIN_PAPERS];
    const int listed = UI_ListPapersWithBadMargins(printer, ctx, store, codes);
    if (listed == 0) return fail();
    if (listed == -1) {
      // The margins are reset before the text is built, so the reset has already happened if the
      // text then fails.
      if (!UI_ResetPaperMargins(printer, ctx, store, codes)) return fail();
      const bool append = made->text[0] != nullptr;
      if (!UI_BuildBadMarginText(module, ctx, UI_MARGIN_TEXT_PLAIN, codes, &made->text[0], append ? 1 : 0)) {
        return fail();
      }
    }
  }
  if (flags & UI_ITEMS_TILES) {
    LPWSTR notice = nullptr;
    if (UI_TileFitNotice(module, ctx, options, &notice) == 11) made->text[made->text[0] == nullptr ? 0 : 1] = notice;
  }
  // The pointer goes by address because it is stored in *pair next, which relies on it being null
  // after the release.
  if (made->text[0] == nullptr && made->text[1] == nullptr) UI_TextPairFree(&made);
  *pair = made;
  return 1;
}

}  // extern "C"
