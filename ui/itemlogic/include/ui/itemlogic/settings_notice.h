// The whole-settings check of a sheet's start-up and of favorites applied
// or imported: the loaded settings made valid, custom papers whose margins
// no longer fit reset, the poster tile fit noticed; up to two texts that
// tell the user what was corrected.
#pragma once

#include <cstdint>

#include "ui/framework/ui_util.h"
#include "ui/itemlogic/item_texts.h"
#include "win/types.h"

// What the check looks at.
#define UI_ITEMS_LOADED 0x1  // the loaded settings check
#define UI_ITEMS_TILES 0x2   // the tile fit notice

extern "C" {

// Runs the checks that `flags` ask for on the settings of `ctx` (which
// they correct). With `marginCheck` the custom papers' margins are
// checked too, kept per user when `perUser` says so (-1: as feature 463
// says, and only when it is 1). 1 with *pair the texts (NULL when there is
// nothing to tell; UI_TextPairFree), 0 on a failure (*pair NULL).
int UI_BuildItemTexts(HMODULE module, HANDLE printer, const EVAL_CTX* ctx, uint32_t flags, int32_t marginCheck,
                      int32_t perUser, int32_t stringId, const UI_TEXT_OPTIONS* options, UI_TEXT_PAIR** pair);

}  // extern "C"
