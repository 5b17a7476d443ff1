// The passes that bring a whole page up to date with the settings: every
// feature's state and every item's state evaluated against the
// description's rules, and the labels of the controls composed and shown
// as their controls are.
#pragma once

#include <cstdint>

#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"

extern "C" {

// The evaluation pass: for every value whose pass mask has `passBit`
// (UI_PASS_ACTIVATE: every item of its list; UI_PASS_CHANGE: only its
// matched item, against the changed features `changed`), the feature's and
// items' value sets resolved again. 1, or 0 at the first failure.
int UI_EvaluateGroupItems(UI_HANDLER_CTX* context, const CTRL_DESC* descs, int32_t count, uint16_t passBit,
                          const uint16_t* changed);

// The label pass: each row's label control gets its composed text (at
// most UI_LABEL_CHARS with the terminator) and is shown, hidden, enabled
// or disabled as the row's feature state says. With `changedOnly`, a row
// of one value is redone only when its feature changed. 1, or 0.
int UI_RefreshLabels(UI_HANDLER_CTX* context, const CTRL_DESC* descs, int32_t count, int changedOnly,
                     const uint16_t* changed);

}  // extern "C"
