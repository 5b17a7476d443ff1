// Rows of the layout item table for the layout page, the booklet creation
// dialogs, the secure print fields and the main tab's smaller controls.
#include "controls/layout_controls.h"

namespace Qzpf {

namespace {

using Maker = CCtrlBase* (*)(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item,
                             const NString& layout);

template <typename T>
CCtrlBase* Suffixed(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString&) {
  return new T(info, data, dialog, item, 3);
}
template <typename T>
CCtrlBase* Text(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, 0, layout);
}
template <typename T>
CCtrlBase* Title(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, 3, layout);
}
template <typename T>
CCtrlBase* Button(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, layout);
}

struct Row {
  const char* item;
  Maker make;
};

const Row kRows[] = {
    // The main tab.
    {"CMB_T003_OutputColor", &Suffixed<CComboBox_OutputColor>},
    {"CMB_T003_OutputMethod", &Suffixed<CComboBox_OutputMethod>},
    {"BMP_T003_OutputColor", &Suffixed<CBitmapCtrl_OutputColor>},
    {"BMP_T003_Favorites", &Suffixed<CBitmapCtrl_Favorites>},
    {"TXT_T003_Favorites", &Title<CStaticText_Favorites>},
    {"BTN_T003_SaveSetting", &Button<CButton_OpenSaveSetting>},
    {"BTN_T003_EditSetting", &Button<CButton_OpenEditSetting>},
    {"BTN_T003_LoadSetting", &Button<CButton_OpenLoadSetting>},
    {"BTN_PaperOutputDefaults", &Button<CButton_DefaultPaperOutput>},
    // The booklet creation dialogs.
    {"RBN_D016_Units", &Suffixed<CRadioButtons_BookletCreationUnits>},
    {"TXT_D016_CenterMarginsUnit", &Text<CStaticText_BookletCreationUnits>},
    {"RBN_D016_Divide", &Suffixed<CRadioButtons_Divide>},
    {"RBN_D025_Divide", &Suffixed<CRadioButtons_Divide>},
    {"RBN_D016_BookletFinishing", &Suffixed<CRadioButtons_BookletFinishing>},
    {"RBN_D025_BookletFinishing", &Suffixed<CRadioButtons_BookletFinishing>},
    {"EDT_D016_SheetsPerSubsets", &Suffixed<CEditBox_SheetsPerSubsets>},
    {"EDT_D025_SheetsPerSubsets", &Suffixed<CEditBox_SheetsPerSubsets>},
    // The secure print.
    {"EDT_D002_SecurePrintUserID", &Suffixed<CEditBox_SecurePrintUserID>},
    {"EDT_D003_SecurePrintUserID", &Suffixed<CEditBox_SecurePrintUserID>},
    // The layout page and the pictures of the pages on the sheet.
    {"CMB_T006_ImageOrder", &Suffixed<CComboBox_ImageOrder>},
    {"RBN_T006_PageLayout", &Suffixed<CRadioButtons_PageLayout>},
    {"BMP_T006_BookletFinishingBitmap", &Suffixed<CBitmapCtrl_NupBooklet>},
    {"BMP_D016_BookletFinishingBitmap", &Suffixed<CBitmapCtrl_NupBooklet>},
    {"BMP_D025_BookletFinishingBitmap", &Suffixed<CBitmapCtrl_NupBooklet>},
};

}  // namespace

CCtrlBase* CreateLayoutControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                               const NString& dialogLayout) {
  for (const Row& row : kRows)
    if (item == row.item) return row.make(info, data, dialog, item, dialogLayout);
  return nullptr;
}

}  // namespace Qzpf
