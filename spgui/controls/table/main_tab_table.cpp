// The main tab's rows of the layout item table: the items that get a
// control bound to their particular features.
#include "controls/feature_controls.h"

namespace Qzpf {

namespace {

struct MainTabRow {
  const char* item;
  CCtrlBase* (*make)(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout);
};

template <typename T>
CCtrlBase* Make(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString&) {
  return new T(info, data, dialog, item, 3);
}
template <typename T>
CCtrlBase* Text(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, 0, layout);
}
template <typename T>
CCtrlBase* Button(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, layout);
}

const MainTabRow kMainTabRows[] = {
    {"EDT_T003_FinishingSummary", &Make<CEditBox_FinishingSummary>},
    {"BMP_T003_SelectFinishingA", &Make<CBitmapCtrl_FinisherSummaryA>},
    {"BMP_T003_SelectFinishingB", &Make<CBitmapCtrl_FinisherSummaryB>},
    {"BMP_T003_Corporation", &Make<CActionBitmap_Corporation>},
    {"TXT_D029_AboutModelName", &Text<CStaticText_VersionInfo>},
    {"TXT_D029_VersionInfo", &Text<CStaticText_VersionInfo>},
    {"BTN_D029_ExecuteWebSite", &Button<CButton_ExecuteWebSite>},
};

}  // namespace

CCtrlBase* CreateMainTabControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                                const NString& dialogLayout) {
  for (const MainTabRow& row : kMainTabRows)
    if (item == row.item) return row.make(info, data, dialog, item, dialogLayout);
  return nullptr;
}

}  // namespace Qzpf
