// Rows of the layout item table for the layout page, the booklet creation
// dialogs, the secure print fields and the main tab's smaller controls.
#include "controls/layout_controls.h"
#include "row_makers.h"

namespace Qzpf {

namespace {

const TableRow kRows[] = {
    // The main tab.
    {"CMB_T003_OutputColor", &MakeSuffixed<CComboBox_OutputColor>},
    {"CMB_T003_OutputMethod", &MakeSuffixed<CComboBox_OutputMethod>},
    {"BMP_T003_OutputColor", &MakeSuffixed<CBitmapCtrl_OutputColor>},
    {"BMP_T003_Favorites", &MakeSuffixed<CBitmapCtrl_Favorites>},
    {"TXT_T003_Favorites", &MakeTitle<CStaticText_Favorites>},
    {"BTN_T003_SaveSetting", &MakeButton<CButton_OpenSaveSetting>},
    {"BTN_T003_EditSetting", &MakeButton<CButton_OpenEditSetting>},
    {"BTN_T003_LoadSetting", &MakeButton<CButton_OpenLoadSetting>},
    {"BTN_PaperOutputDefaults", &MakeButton<CButton_DefaultPaperOutput>},
    // The booklet creation dialogs.
    {"RBN_D016_Units", &MakeSuffixed<CRadioButtons_BookletCreationUnits>},
    {"TXT_D016_CenterMarginsUnit", &MakeText<CStaticText_BookletCreationUnits>},
    {"RBN_D016_Divide", &MakeSuffixed<CRadioButtons_Divide>},
    {"RBN_D025_Divide", &MakeSuffixed<CRadioButtons_Divide>},
    {"RBN_D016_BookletFinishing", &MakeSuffixed<CRadioButtons_BookletFinishing>},
    {"RBN_D025_BookletFinishing", &MakeSuffixed<CRadioButtons_BookletFinishing>},
    {"EDT_D016_SheetsPerSubsets", &MakeSuffixed<CEditBox_SheetsPerSubsets>},
    {"EDT_D025_SheetsPerSubsets", &MakeSuffixed<CEditBox_SheetsPerSubsets>},
    // The secure print.
    {"EDT_D002_SecurePrintUserID", &MakeSuffixed<CEditBox_SecurePrintUserID>},
    {"EDT_D003_SecurePrintUserID", &MakeSuffixed<CEditBox_SecurePrintUserID>},
    // The layout page and the pictures of the pages on the sheet.
    {"CMB_T006_ImageOrder", &MakeSuffixed<CComboBox_ImageOrder>},
    {"RBN_T006_PageLayout", &MakeSuffixed<CRadioButtons_PageLayout>},
    {"BMP_T006_BookletFinishingBitmap", &MakeSuffixed<CBitmapCtrl_NupBooklet>},
    {"BMP_D016_BookletFinishingBitmap", &MakeSuffixed<CBitmapCtrl_NupBooklet>},
    {"BMP_D025_BookletFinishingBitmap", &MakeSuffixed<CBitmapCtrl_NupBooklet>},
};

}  // namespace

CCtrlBase* CreateLayoutControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                               const NString& dialogLayout) {
  return MakeFromRows(kRows, info, data, item, dialog, dialogLayout);
}

}  // namespace Qzpf
