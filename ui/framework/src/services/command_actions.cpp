// The command actions of generic rows.
#include "ui/framework/command_actions.h"

#include "ui/framework/file_actions.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/help.h"
#include "ui/framework/page_defaults.h"
#include "ui/framework/page_helpers.h"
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
      UI_DialogOk(window, context, action);
      break;
    case UI_ACTION_CANCEL:
      UI_DialogCancel(window, context, action);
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
    case UI_ACTION_OPEN_FILE:
    case UI_ACTION_SAVE_FILE: {
      const CTRL_DESC* descs = nullptr;
      int32_t count = 0;
      if (!UI_GetCtrlGroup(window, context->groupIndex, &descs, &count) || descs == nullptr) break;
      const int answer = UI_RunFileDialog(window, context, row, action);
      UI_CtxSetMode(context, static_cast<uint32_t>(answer));
      const auto* data = static_cast<const FILE_ACTION_DATA*>(action->data);
      if (answer == 1 && data != nullptr) {
        uint16_t ids[2] = {};
        int32_t n = 0;
        if (data->folderFeature != 0) ids[n++] = data->folderFeature;
        if (data->fileNameFeature != 0) ids[n++] = data->fileNameFeature;
        UI_CtxAppendIds(context, ids, n);
        // The change is reported for the group as a whole: its first row
        // stands as the control that caused it.
        UI_CtxSetResult(context, 1, UI_CtxGetIdList(context), &descs[0]);
      }
      if (row->ctrlId != UI_NO_ID) SetFocus(GetDlgItem(window, row->ctrlId));
      break;
    }
    default:
      break;
  }
  UI_CtxSetActionKind(context, 0);
  return 0;
}

}  // extern "C"
