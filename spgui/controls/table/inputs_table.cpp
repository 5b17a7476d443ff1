// The rows of the layout item table for the units, folding and tab margin
// shift dialogs, the form, font size, mailbox, e-mail and colour
// correction inputs, the paper size box with its zoom, the installable
// options list and the printer communication controls.
#include "controls/input_boxes.h"
#include "controls/info_controls.h"
#include "controls/option_list.h"
#include "controls/paper_size_box.h"
#include "row_makers.h"

namespace Qzpf {

namespace {

using namespace table;

CCtrlBase* OneDecimal(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString&) {
  return new CSpinEditBox_TabMarginShiftValue(info, data, dialog, item, 3, 1);
}

const ItemRow kInputRows[] = {
    {"RBN_D024_Units", &Make<CRadioButtons_PrintPositionUnits>},
    {"TXT_D024_LeftRightShift", &Text<CStaticText_PrintPositionUnits>},
    {"TXT_D024_UpDownShift", &Text<CStaticText_PrintPositionUnits>},
    {"RBN_D025_Units", &Make<CRadioButtons_BookletFinishingUnits>},
    {"TXT_D025_CenterMarginsUnit", &Text<CStaticText_BookletFinishingUnits>},
    {"CMB_D046_TabMarginShift", &Make<CComboBox_TabMarginShift>},
    {"RBN_D046_Units", &Make<CRadioButtons_TabMarginShiftUnits>},
    {"SPN_D046_TabMarginShiftValue", &OneDecimal},
    {"TXT_D046_TabMarginShiftUnit", &Text<CStaticText_TabMarginShiftUnitsText>},
    {"RBN_D014_FoldingType", &Make<CRadioButtons_FoldingType>},
    {"TXT_D014_BIFOLDSINGLETITLE", &Text<CStaticTextTitle_FoldingType>},
    {"TXT_D014_BIFOLDMULTIPLETITLE", &Text<CStaticTextTitle_FoldingType>},
    {"TXT_D014_CTRIFOLDSINGLETITLE", &Text<CStaticTextTitle_FoldingType>},
    {"TXT_D014_ZTRIFOLDSINGLETITLE", &Text<CStaticTextTitle_FoldingType>},
    {"EDT_D047_FormName", &Make<CEditBox_Form>},
    {"EDT_D047_Folder", &Make<CEditBox_Form>},
    {"EDT_D053_FormOverlayName", &Make<CEditBox_Form>},
    {"EDT_D053_Folder", &Make<CEditBox_Form>},
    {"BTN_D047_Browse", &Button<CButton_BrowseForm>},
    {"BTN_D053_Browse", &Button<CButton_BrowseForm>},
    {"CMB_D054_FontSetupNotAppFontSize", &Make<CEditComboBox_FontSize>},
    {"EDT_D005_MailboxNumber", &Make<CEditBox_MailBoxNumber>},
    {"EDT_D027_EMailAddress", &Make<CEditBox_EmailAddress>},
    {"BTN_D027_OK", &Button<CButton_EmailAddressOk>},
    {"CMB_D022_RGBColorCorrection", &Make<CComboBox_RGBColorCorrection>},
    {"CMB_D022_CMYKColorCorrection", &Make<CComboBox_RGBColorCorrection>},
    {"CMB_D007_PaperSize", &Make<CComboBox_PaperSize>},
    {"TXT_D007_ZoomInfo", &Text<CStaticText_ZoomInfo_AdvancePaperSelection>},
    {"TXT_D034_UNITCUSTOMPAGEWIDTH", &Text<CStaticText_Units>},
    {"TXT_D034_UNITCUSTOMPAGELENGTH", &Text<CStaticText_Units>},
    {"LST_D032_InstallableOptionList", &Make<CListBox_OptionList>},
    {"CMB_D032_SettingsToChange", &Make<CComboBox_SettingsToChange>},
    {"BTN_D032_OptionsDefault", &Button<CButton_DefaultOptions>},
    {"BTN_D038_GetPrinterInfomation", &Button<CButton_GetprinterInfomation>},
    {"RBN_D038_BiDirectionalCommunication", &Make<CRadioButtons_BiDirectionalCommunication>},
    {"RBN_D038_GetTrayInfomation", &Make<CRadioButtons_GetTrayInfomation>},
};

}  // namespace

CCtrlBase* CreateInputControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                              const NString& dialogLayout) {
  return MakeFromRows(kInputRows, info, data, item, dialog, dialogLayout);
}

}  // namespace Qzpf
