// Rows of the layout item table for the layout page, the booklet creation
// dialogs, the secure print fields and the main tab's smaller controls.
#include "controls/layout_controls.h"
#include "row_makers.h"

namespace Qzpf {

namespace {

const table::ItemRow kRows[] = {
    // The main tab.
    {"CMB_T003_OutputColor", &table::Make<CComboBox_OutputColor>},
    {"CMB_T003_OutputMethod", &table::Make<CComboBox_OutputMethod>},
    {"BMP_T003_OutputColor", &table::Make<CBitmapCtrl_OutputColor>},
    {"BMP_T003_Favorites", &table::Make<CBitmapCtrl_Favorites>},
    {"TXT_T003_Favorites", &table::Title<CStaticText_Favorites>},
    {"BTN_T003_SaveSetting", &table::Button<CButton_OpenSaveSetting>},
    {"BTN_T003_EditSetting", &table::Button<CButton_OpenEditSetting>},
    {"BTN_T003_LoadSetting", &table::Button<CButton_OpenLoadSetting>},
    {"BTN_PaperOutputDefaults", &table::Button<CButton_DefaultPaperOutput>},
    // The booklet creation dialogs.
    {"RBN_D016_Units", &table::Make<CRadioButtons_BookletCreationUnits>},
    {"TXT_D016_CenterMarginsUnit", &table::Text<CStaticText_BookletCreationUnits>},
    {"RBN_D016_Divide", &table::Make<CRadioButtons_Divide>},
    {"RBN_D025_Divide", &table::Make<CRadioButtons_Divide>},
    {"RBN_D016_BookletFinishing", &table::Make<CRadioButtons_BookletFinishing>},
    {"RBN_D025_BookletFinishing", &table::Make<CRadioButtons_BookletFinishing>},
    {"EDT_D016_SheetsPerSubsets", &table::Make<CEditBox_SheetsPerSubsets>},
    {"EDT_D025_SheetsPerSubsets", &table::Make<CEditBox_SheetsPerSubsets>},
    // The secure print.
    {"EDT_D002_SecurePrintUserID", &table::Make<CEditBox_SecurePrintUserID>},
    {"EDT_D003_SecurePrintUserID", &table::Make<CEditBox_SecurePrintUserID>},
    // The layout page and the pictures of the pages on the sheet.
    {"CMB_T006_ImageOrder", &table::Make<CComboBox_ImageOrder>},
    {"RBN_T006_PageLayout", &table::Make<CRadioButtons_PageLayout>},
    {"BMP_T006_BookletFinishingBitmap", &table::Make<CBitmapCtrl_NupBooklet>},
    {"BMP_D016_BookletFinishingBitmap", &table::Make<CBitmapCtrl_NupBooklet>},
    {"BMP_D025_BookletFinishingBitmap", &table::Make<CBitmapCtrl_NupBooklet>},
};

}  // namespace

CCtrlBase* CreateLayoutControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                               const NString& dialogLayout) {
  return table::MakeFromRows(kRows, info, data, item, dialog, dialogLayout);
}

}  // namespace Qzpf
