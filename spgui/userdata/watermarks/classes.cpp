// The watermark classes the library's creators make by layout name.
#include "framework/named_classes.h"
#include "userdata/favorite_select.h"
#include "userdata/watermark_dialog.h"
#include "userdata/watermark_ui.h"

namespace Qzpf {
namespace {

// Maps layout names to the watermark controls, menu entries and dialog, and registers the three
// makers as one set. A null result means that the name is none of these. The two items tested
// first are made in whatever dialog holds them; other items are looked up only for the edit
// dialog's layout.
CCtrlBase* MakeControl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item,
                       const NString& dialogLayout) {
  if (item == "EDT_T006_Watermark") return new CEditBox_WatermarkSummary(info, data, dialog, item, 3);
  if (item == "CMB_T003_SelectFavoriteName") return new CComboBox_SelectFavoriteName(info, data, dialog, item);
  if (dialogLayout == "DLG_D026_EditWatermark") return MakeEditWatermarkControl(info, data, dialog, item);
  return nullptr;
}

// New and delete are handed the shared list, which GetInstance builds if this is its first use.
CMenuEntry* MakeMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint16_t firstId) {
  if (name == "MI_Watermark") return new CMenuItems_Watermark(info, data, dialog, name, firstId);
  if (name == "MI_NewWatermark")
    return new CMenuAction_NewWM(info, data, dialog, name, firstId, CWaterMarkList::GetInstance(data));
  if (name == "MI_EditWatermark") return new CMenuAction_EditWM(info, data, dialog, name, firstId);
  if (name == "MI_DeleteWatermark")
    return new CMenuAction_DelWM(info, data, dialog, name, firstId, CWaterMarkList::GetInstance(data));
  return nullptr;
}

CDspDlg* MakeDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  if (layoutName == "DLG_D026_EditWatermark") return new CDlgEditWatermark(info, data, layoutName, editable);
  return nullptr;
}

const NamedClassMaker kWatermarkClasses{&MakeControl, &MakeMenuEntry, &MakeDialog};

}  // namespace

// Registration passes a pointer, which stays good because the table has static storage.
void InstallWatermarkClasses() { RegisterNamedClasses(&kWatermarkClasses); }

}  // namespace Qzpf
