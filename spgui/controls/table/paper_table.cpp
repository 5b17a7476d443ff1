// The paper rows of the layout item table: the paper page's summary, the
// mixed-size dialog's controls, the add dialogs' select-paper buttons and
// the entries of the paper menus.
#include "controls/sp_paper_menus.h"
#include "specialpages/sp_dialogs.h"

namespace Qzpf {

namespace {

template <typename T>
CCtrlBase* Make(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString&) {
  return new T(info, data, dialog, item, 3);
}
template <typename T>
CCtrlBase* Text(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, 0, layout);
}

const struct {
  const char* item;
  CCtrlBase* (*make)(CSystemUIInfo*, IDataMgr*, HWND, const NString&, const NString&);
} kPaperRows[] = {
    {"EDT_T003_PaperSummary", &Make<CEditBox_PaperSummary>},
    {"EDT_D007_PaperSummary", &Make<CEditBox_PaperSummary>},
    {"EDT_D009_PaperSummary", &Make<CEditBox_PaperSummary>},
    {"TXT_D010_MixPageSize", &Text<CStaticText_MixPageSize>},
    {"TXT_D010_MixSizeInfo", &Text<CStaticText_MixPageInfo>},
    {"BMP_D010_MixBitmap", &Make<CBitmapCtrl_MixBitmap>},
    {"BMP_D037_ExceptionDuplex", &Make<CSelectOptionBitmap_NoChange>},
};

}  // namespace

CCtrlBase* CreatePaperControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                              const NString& dialogLayout) {
  for (const auto& row : kPaperRows)
    if (item == row.item) return row.make(info, data, dialog, item, dialogLayout);
  return CreateSPPaperControl(info, data, item, dialog, dialogLayout);
}

CMenuEntry* CreatePaperMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                 uint16_t firstId) {
  if (name == "MI_PaperInDevice") return new CMenuItems_PaperInDevice(info, data, dialog, name, firstId);
  if (name == "MN_CoverSelectPaper" || name == "MN_BackCoverSelectPaper" || name == "MN_InsertSelectPaper" ||
      name == "MN_ExceptionSelectPaper")
    return new CMenu_SPSelectPaper(info, data, dialog, name, firstId);
  return CreateSPPaperMenuEntry(info, data, dialog, name, firstId);
}

CDspDlg* CreatePaperDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  if (layoutName == "DLG_D010_MixedSizeSettings") return new CDlgMixedSizeSettings(info, data, layoutName, editable);
  return nullptr;
}

}  // namespace Qzpf
