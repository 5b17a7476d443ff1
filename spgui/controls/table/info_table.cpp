// The rows of the printer's own information: the items and menu entries
// whose classes talk to the printer or show what it reports, made by
// their layout names.
#include "controls/info_controls.h"
#include "framework/named_classes.h"

namespace Qzpf {
namespace {

CCtrlBase* MakeControl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item,
                       const NString& dialogLayout) {
  if (item == "BTN_T003_InvokeEWS") return new CButton_PrinterWebPage(info, data, dialog, item, dialogLayout);
  if (item == "BMP_T003_BidiLink") return new CActionBitmap_BidiLink(info, data, dialog, item, 3);
  if (item == "BTN_D038_GetPrinterInfomation")
    return new CButton_GetprinterInfomation(info, data, dialog, item, dialogLayout);
  if (item == "BTN_T003_SelectPaper") return new CButton_SelectPaper(info, data, dialog, item, "TAB_T003_PaperOutput");
  return nullptr;
}

CMenuEntry* MakeMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint16_t firstId) {
  if (name == "MI_PaperSize") return new CMenuItems_PaperSize(info, data, dialog, name, firstId);
  if (name == "MI_InputBin") return new CMenuItems_InputBin(info, data, dialog, name, firstId);
  if (name == "MI_TransparencySeparators")
    return new CMenuAction_TransparencySeparators(info, data, dialog, name, firstId);
  if (name == "MI_MixedSizeSettings") return new CMenuAction_MixedSizeSettings(info, data, dialog, name, firstId);
  if (name == "MI_SeparatorsCovers") return new CMenuAction_SeparatorsCovers(info, data, dialog, name, firstId);
  return nullptr;
}

const NamedClassMaker kPrinterInfoClasses{&MakeControl, &MakeMenuEntry, nullptr};

}  // namespace

void InstallPrinterInfoClasses() { RegisterNamedClasses(&kPrinterInfoClasses); }

}  // namespace Qzpf
