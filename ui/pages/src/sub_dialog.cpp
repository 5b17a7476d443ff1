// Sub-dialogs over a copy of the page's settings.
#include "ui/pages/sub_dialog.h"

#include "core/util.h"
#include "ui/framework/kinds.h"
#include "ui/framework/window_record.h"
#include "win/winuser.h"

extern "C" {

INT_PTR PAGE_RunSubDialog(HWND window, int32_t templateId, UI_DLGPROC proc) {
  UI_SHEET* parent = UI_WndGetData(window);
  if (parent == nullptr || proc == nullptr) return -1;
  UI_SHEET* record = UI_CreateWindowRecord(window, parent->state, &parent->current, nullptr);
  if (record == nullptr) return -1;
  const INT_PTR answer =
      DialogBoxParamW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(templateId), window, reinterpret_cast<DLGPROC>(proc),
                      reinterpret_cast<LPARAM>(record));
  if (answer == IDOK && !UI_SettingsCopy(&parent->current, &record->current)) {
    UI_DestroyWindowRecord(&record);
    return -1;
  }
  UI_DestroyWindowRecord(&record);
  return answer;
}

int32_t PAGE_RunDialogOk(UI_HANDLER_CTX* context) {
  if (context == nullptr) return 0;
  const CTRL_DESC* descs = nullptr;
  int32_t count = 0;
  UI_CtxSetActionKind(context, UI_ACTION_OK);
  if (UI_GetCtrlGroup(context->window, context->groupIndex, &descs, &count) && descs != nullptr &&
      UI_GroupBroadcast(context, UI_MSG_QUERY, 0, 0, descs, count, 0) != 0) {
    return 1;
  }
  EndDialog(context->window, IDOK);
  return 0;
}

}  // extern "C"
