// The command actions of generic rows.
#include "ui/framework/command_actions.h"

#include "ui/framework/handler_context.h"
#include "ui/framework/help.h"
#include "ui/framework/page_defaults.h"
#include "ui/framework/passes.h"
#include "win/prsht.h"
#include "win/winuser.h"

extern "C" {

int32_t UI_CommandAction(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                         const UI_COMMAND_ACTION* action) {
  (void)message;
  (void)wParam;
  (void)lParam;
  if (action == nullptr || context == nullptr) return 0;
  if (row == nullptr) return 1;
  UI_CtxSetActionKind(context, action->action);
  HWND window = context->window;
  switch (action->action) {
    case UI_ACTION_OK:
      // A sub-dialog's OK keeps its copy of the settings for its caller.
      if (context->windowKind == UI_WND_DIALOG) EndDialog(window, IDOK);
      break;
    case UI_ACTION_CANCEL:
      if (context->windowKind == UI_WND_DIALOG) {
        UI_ResetPage(context, window, UI_MSG_BEFORE_RESET, 0, 0, nullptr, 0, context->windowKind);
        EndDialog(window, IDCANCEL);
      }
      break;
    case UI_ACTION_FOCUS_DEFAULTS:
      if (row->ctrlId != UI_NO_ID) SetFocus(GetDlgItem(window, row->ctrlId));
      UI_RestorePageDefaults(context, row);
      break;
    case UI_ACTION_PAGE_HELP: {
      NMHDR header = {};
      header.hwndFrom = window;
      header.code = static_cast<UINT>(PSN_HELP);
      UI_ShowContextHelp(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header), context->groupIndex);
      break;
    }
    default:
      break;
  }
  UI_CtxSetActionKind(context, 0);
  return 0;
}

}  // extern "C"
