// The account page (device sheet page 5): how jobs name their owner to the
// device's accounting. Two sets of account features, chosen by feature
// 5163, stand behind the same controls; the identification text, its
// default from the user's and the computer's names, the pass code's length
// check, and which controls are enabled, disabled or hidden.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/types.h"

#define ACCT_NO_TEXT_ITEM 36918

// The accounting switch (5203) and the button of the font substitution
// dialog, on both forms of the account page.
#define ACCT_CTRL_ACCOUNTING 3520
#define ACCT_CTRL_FONT_SUB_BUTTON 3519

extern "C" {

// The identification text item of an account mode in a set: 5152 (set 0)
// or 5148 (set 1) for the modes 0 and 7, with sheet flag bit 30 5160 or
// 5161; ACCT_NO_TEXT_ITEM for another mode, and for mode 0 without sheet
// flag bit 24.
uint16_t ACCT_TextItemOf(uint32_t mode, uint32_t set, uint64_t sheetFlags);

// The default identification text: the user's name ("UnknownUser" when it
// breaks the text rules), alone or as "user\computer" ("UnknownHost" for a
// computer name that cannot be read or breaks them). 1 when it fits
// `limitBytes` ANSI bytes and was written to `out` (`capacity` characters),
// else 0.
int ACCT_DefaultUserText(int32_t limitBytes, int userOnly, LPWSTR out, int32_t capacity);
// The same from given names (either may be NULL: unreadable).
int ACCT_MakeUserText(LPCWSTR user, LPCWSTR computer, int32_t limitBytes, int userOnly, LPWSTR out,
                      int32_t capacity);

// The group of page 5 and of its variant page 46, or NULL for another
// number.
const CTRL_GROUP* PAGE_AccountGroup(int32_t number);

}  // extern "C"
