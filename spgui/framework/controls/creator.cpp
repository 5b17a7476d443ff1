// The control creator: a control for each layout item, the one its
// dialog names it for, else the generic one of the item's layout type.
#include "framework/edit_controls.h"

namespace Qzpf {

namespace {

DialogControlMaker g_dialogControlMaker = nullptr;

}  // namespace

void SetDialogControlMaker(DialogControlMaker maker) { g_dialogControlMaker = maker; }

CCtrlBase* CCtrCreator::CreateControl(const NString& item, HWND dialog, const NString& dialogLayout,
                                      void* dialogData) {
  if (!data_) return nullptr;
  if (g_dialogControlMaker) {
    if (CCtrlBase* control = g_dialogControlMaker(info_, data_, item, dialog, dialogLayout, dialogData)) return control;
  }
  return CreateControlByType(item, dialog, dialogLayout);
}

CCtrlBase* CCtrCreator::CreateControlByType(const NString& item, HWND dialog, const NString& dialogLayout) {
  if (!data_) return nullptr;
  switch (data_->GetLayoutTypeID(item)) {
    case 5: return new CStaticText(info_, data_, dialog, item, 0, dialogLayout);
    case 6: return new CStaticTextTitle(info_, data_, dialog, item, 3, dialogLayout);
    case 7: return new CComboBox(info_, data_, dialog, item, 3);
    case 8: return new CListBox(info_, data_, dialog, item, 3);
    case 9: {
      std::vector<NString> input;
      NString feature;
      data_->GetFeature(item, &feature);
      if (data_->GetFeatureAttribute(feature, "*InputType:", &input) != S_OK || input.empty()) return nullptr;
      if (input[0] == "Text") return new CEditBox(info_, data_, dialog, item, 3);
      if (input[0] == "Integer") return new CEditBox_Value(info_, data_, dialog, item, 3);
      return nullptr;
    }
    case 10: return new CEditComboBox(info_, data_, dialog, item, 3);
    case 16: return new CSpinEditBox(info_, data_, dialog, item, 3);
    case 11: {
      NString feature;
      if (data_->GetFeature(item, &feature) == S_OK && feature == "InvokeBidi")
        return new CButton_PrinterStatus(info_, data_, dialog, item, dialogLayout);
      return new CButton(info_, data_, dialog, item, dialogLayout);
    }
    case 12: return new CRadioButtons(info_, data_, dialog, item, 3);
    case 13: return new CRadioButtons_withGroupBox(info_, data_, dialog, item, 0);
    case 15: return new CCheckBox(info_, data_, dialog, item, 0);
    case 17: return new CBitmapCtrl(info_, data_, dialog, item, 3);
    case 18: {
      NString feature;
      std::vector<NString> action, options;
      data_->GetFeature(item, &feature);
      if (data_->GetFeatureAttribute(feature, "*Action:", &action) == S_OK && action.size() == 2)
        return new CActionBitmap(info_, data_, dialog, item, 3);
      if (data_->GetOptionList(feature, &options, 0) == S_OK && !options.empty())
        return new CSelectOptionBitmap(info_, data_, dialog, item, 3);
      return new CClickBitmap(info_, data_, dialog, item, 3);
    }
    case 19: return new CTimeCtrl(info_, data_, dialog, item, 3);
    case 20: return new CSliderCtrl(info_, data_, dialog, item, 3, 1);
    case 24: return new CTreeView(info_, data_, dialog, item, 3);
    case 27: return new CStaticControl(info_, data_, dialog, item, 3);
    default: return nullptr;
  }
}

}  // namespace Qzpf
