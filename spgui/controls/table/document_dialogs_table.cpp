// The rows of the layout item table for the header and footer dialog, the
// image tab, the image settings dialog, the toner density dialog and the
// margin shift dialog, and the header and footer dialog's class.
#include "controls/document_controls.h"
#include "row_makers.h"

namespace Qzpf {

namespace {

using table::Make;

CCtrlBase* ImageTypePreview(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString&) {
  auto* preview = new CBitmapCtrl_ImageTypePreview(info, data, dialog, item, 3);
  preview->BuildOptionBits();
  NString kind;
  preview->BuildBitmapMap(data && data->GetOption("PDLKind", &kind) == S_OK && kind == "PS");
  return preview;
}

// The print position's amounts are lengths: shown in the unit of "Units"
// with one decimal in millimetres.
CCtrlBase* Length(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString&) {
  return new CSpinEditBox_Decimal(info, data, dialog, item, 3, 1);
}

template <bool Portrait>
CCtrlBase* MarginShift(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString&) {
  return new CBitmapCtrl_MarginShiftImage(info, data, dialog, item, 3, Portrait);
}

const table::ItemRow kRows[] = {
    {"LST_D056_HFPrintedItems", &Make<CListBox_HFPrintedItems>},
    {"CMB_D056_HFFont", &Make<CComboBox_HFFont>},
    {"CMB_D056_HFFontSize", &Make<CEditComboBox_HFFontSize>},
    {"CHK_D056_HFFontBold", &Make<CCheckBox_HFFontBoldItalic>},
    {"CHK_D056_HFFontItalic", &Make<CCheckBox_HFFontBoldItalic>},
    {"CMB_D056_HFFontColor", &Make<CComboBox_HFFontColor>},
    {"EDT_T005_ImageShiftSummary", &Make<CEditBox_ImageShiftSummary>},
    {"SPN_T005_LeftRightShift", &Length},
    {"SPN_T005_UpDownShift", &Length},
    {"BMP_T009_ImageTypePreview", &ImageTypePreview},
    {"BMP_T011_ImageTypePreview", &ImageTypePreview},
    {"LST_T009_RGBColorCorrection", &Make<CListBox_GraphicsMode>},
    {"LST_T009_CMYKColorCorrection", &Make<CListBox_GraphicsMode>},
    {"BMP_D049_ImageSettingsPreview", &Make<CBitmapCtrl_ImageSettingsPreview>},
    {"BMP_D023_INDICATOR", &Make<CBitmapCtrl_Indicator>},
    {"SPN_D023_LowDensity", &Make<CSpinEditBox_Density>},
    {"SPN_D023_MiddleDensity", &Make<CSpinEditBox_Density>},
    {"SPN_D023_HighDensity", &Make<CSpinEditBox_Density>},
    {"SPN_T005_Brightness", &Make<CSpinEditBox_Density>},
    {"SPN_D049_Lightness", &Make<CSpinEditBox_Density>},
    {"SPN_D049_Contrast", &Make<CSpinEditBox_Density>},
    {"SPN_D049_Saturation", &Make<CSpinEditBox_Density>},
    {"BMP_D028_MarginShiftImage_Portrait", &MarginShift<true>},
    {"BMP_D028_MarginShiftImage_Landscape", &MarginShift<false>},
};

}  // namespace

CCtrlBase* CreateDocumentDialogControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                                       const NString& layout) {
  return table::MakeFromRows(kRows, info, data, item, dialog, layout);
}

CDspDlg* CreateDocumentDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  if (layoutName == "DLG_D056_HeaderFooterSetup") return new CDlgHeaderFooterSetup(info, data, layoutName, editable);
  return nullptr;
}

}  // namespace Qzpf
