// The rows of the layout item table for the trimmer, separators,
// accounting, user-details and colour-profile items, and the dialog and
// page classes of those dialogs.
#include <new>

#include "controls/document_dialogs.h"
#include "row_makers.h"

namespace Qzpf {

namespace {

using table::Button;
using table::Make;
using table::Text;

struct Row {
  const char* item;
  table::RowMaker make;
};

const Row kRows[] = {
    // The trimmer and square-fold dialog.
    {"CHK_D059_BookletTrim", &Make<CCheckBox_TrimWidth>},
    {"SPN_D059_TrimWidth", &Make<CSpinEditBox_TrimWidth>},
    {"TXT_D059_DisplayTrimWidth", &Text<CStaticText_DisplayTrimWidth>},
    {"TXT_D059_UnitTrimWidth", &Text<CStaticText_Units>},
    {"RBN_D059_Units", &Make<CRadioButtons_Units>},
    // The separators and covers dialog.
    {"EDT_D008_SeparatorLocations", &Make<CEditBox_SeparatorLocations>},
    // The accounting dialog.
    {"CMB_D001_AccountingSystem", &Make<CComboBox_AccountingSystem>},
    {"CMB_D001_SpecifyJobOwnerName", &Make<CComboBox_SpecifyJobOwnerName>},
    {"EDT_D001_JobOwnerName", &Make<CEditBox_JobOwnerName_Init>},
    {"EDT_D001_JobOwnerNamePassword", &Make<CEditBox_JobOwnerNamePassword>},
    {"EDT_D001_BillingID", &Make<CEditBox_BillingID>},
    {"EDT_D001_BillingIDPassword", &Make<CEditBox_BillingIDPassword>},
    // The enter user details dialog.
    {"EDT_D030_AccountID_Popup", &Make<CEditBox_AccountID_Popup>},
    {"EDT_D030_JobOwnerName_Popup", &Make<CEditBox_JobOwnerName_Popup>},
    {"EDT_D030_BillingID_Popup", &Make<CEditBox_BillingID_Popup>},
    {"EDT_D030_JobOwnerNamePassword_Popup", &Make<CEditBox_JobOwnerNamePassword>},
    {"EDT_D030_BillingIDPassword_Popup", &Make<CEditBox_BillingIDPassword>},
    {"BTN_D030_OK", &Button<CButton_EnterUserDetailsOk>},
    // The colour-profile page and the image-type page's defaults.
    {"RBN_C002_ProFileSettings", &Make<CRadioButtons_ProFileSettings>},
    {"CMB_C002_PRO_MONITOR", &Make<CComboBox_ProFile>},
    {"CMB_C002_PRO_INPUTIMAGE", &Make<CComboBox_ProFile>},
    {"BTN_C002_Pro_BrowseMonitor", &Button<CButton_BrowseProFile>},
    {"BTN_C002_InputImage", &Button<CButton_BrowseProFile>},
    {"BTN_C002_Defaults", &Button<CButton_DefaultProFile>},
    {"BTN_T011_Defaults", &Button<CButton_DefaultColor>},
};

}  // namespace

CCtrlBase* CreateDocumentInputControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                                       const NString& dialogLayout) {
  for (const Row& row : kRows)
    if (item == row.item) return row.make(info, data, dialog, item, dialogLayout);
  return nullptr;
}

CDspDlg* CreateDocumentInputDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  if (layoutName == "DLG_D059_TrimmerSquareFold")
    return new (std::nothrow) CDlgTrimmerSquareFold(info, data, layoutName, editable);
  if (layoutName == "DLG_D008_SeparatorsCovers")
    return new (std::nothrow) CDlgSeparatorsCovers(info, data, layoutName, editable);
  if (layoutName == "DLG_D030_EnterUserDetails")
    return new (std::nothrow) CDlgEnterUserDetails(info, data, layoutName, editable);
  return nullptr;
}

std::unique_ptr<CDspTab> CreateDocumentInputPage(CSystemUIInfo* info, IDataMgr* data, bool editable,
                                            const NString& layoutName) {
  // The sample names its colour-profile page so that it comes last.
  if (layoutName != "CTAB_C002_ProFileSettings" && layoutName != "TAB_T902_ProFileSettings") return nullptr;
  return std::unique_ptr<CDspTab>(new (std::nothrow) CDlgProFileSettings(info, data, layoutName, editable));
}

}  // namespace Qzpf
