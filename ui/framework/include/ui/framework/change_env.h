// The change-check surroundings of a window's sheet, filled the same way
// wherever the framework checks a change: one place, so that every check
// sees the same window, printer, settings and display options.
#pragma once

#include <cstdint>

#include "ui/framework/handler_context.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/change_check.h"

namespace uifw {

// The surroundings of a check of a change on the context's window, with no
// range rule of an edit control (the caller sets one where it has it).
inline UI_CHANGE_ENV ChangeEnvOf(const UI_HANDLER_CTX* context, UI_SHEET_STATE* state) {
  UI_CHANGE_ENV env = {};
  env.window = context->window;
  env.printer = state->printer;
  env.ctx = EVAL_CTX{state->model, context->devmode, context->second, nullptr};
  int32_t options[2] = {};
  UI_GetSheetOptions(state, options);
  env.options = UI_TEXT_OPTIONS{options[0], options[1]};
  env.rangeCtrlFlags = UI_CHK_FLAG_NO_RANGE;
  return env;
}

}  // namespace uifw
