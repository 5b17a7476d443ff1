// The current item's value a picture is chosen by (see choice_source.h).
#include "choice_source.h"

#include "core/item_lists.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"

namespace pages {

// Walks from the window to its group, on to the control's row and the current item's record, and
// reads that item's slot as 16 bits; a failure at any step returns false with both outputs
// untouched.
bool SourceItemValue(HWND window, int32_t sourceCtrl, uint16_t* value, uint16_t* feature) {
  if (window == nullptr || value == nullptr) return false;
  // Starts as no group, so a window that does not answer the message counts as having none.
  int32_t group = UI_GROUP_NONE;
  SendMessageW(window, UI_MSG_GET_GROUP, 0, reinterpret_cast<LPARAM>(&group));
  if (group == UI_GROUP_NONE) return false;
  const CTRL_DESC* row = UI_FindCtrlInGroup(window, group, sourceCtrl);
  const ITEM_REC* item = row != nullptr ? UI_CtrlCurItemRec(window, row) : nullptr;
  uint16_t id = 0;
  uint16_t type = 0;
  const void* slot = nullptr;
  if (item == nullptr || UI_ItemRecGet(item, &id, &type, nullptr, &slot) == 0 || slot == nullptr) return false;
  *value = DM_ReadValue16(static_cast<SHORT>(type), slot);
  if (feature != nullptr) *feature = id;
  return true;
}

}  // namespace pages
