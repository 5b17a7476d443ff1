// The main tab's rows of the layout item table: the items that get a
// control bound to their particular features.
#include "controls/feature_controls.h"
#include "row_makers.h"

namespace Qzpf {

namespace {

struct MainTabRow {
  const char* item;
  rows::Maker make;
};

using rows::Button;
using rows::Make;
using rows::Text;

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
