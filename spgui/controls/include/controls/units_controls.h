// Controls whose state follows another feature's value: the units of the
// print position and of the booklet's centre margin, the tab margin
// shift's units, amount and unit text, and the folding buttons with their
// group titles. Each control carries its rule in a constraint handler of
// its own, so the framework's state and option logic sees it.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/cst_forwarding.h"
#include "framework/edit_controls.h"

namespace Qzpf {

// Hidden while the print position is not adjusted.
class CCstHandler_PrintPositionUnits : public CCstHandler_ControlRule {
 public:
  using CCstHandler_ControlRule::CCstHandler_ControlRule;
  uint32_t GetFeatureAction(const NString& feature) override;
};

// The units of the booklet's centre margin are dimmed outside booklet
// layout; their text is dimmed while there is no centre margin.
class CCstHandler_BookletCreationUnits : public CCstHandler_ControlRule {
 public:
  using CCstHandler_ControlRule::CCstHandler_ControlRule;
  uint32_t GetFeatureAction(const NString& feature) override;
};
class CCstHandler_BookletCreationUnitsText : public CCstHandler_ControlRule {
 public:
  using CCstHandler_ControlRule::CCstHandler_ControlRule;
  uint32_t GetFeatureAction(const NString& feature) override;
};

// The second booklet layout's centre margin units follow the same rules.
class CCstHandler_BookletFinishingUnits : public CCstHandler_BookletCreationUnits {
 public:
  using CCstHandler_BookletCreationUnits::CCstHandler_BookletCreationUnits;
};
class CCstHandler_BookletFinishingUnitsText : public CCstHandler_BookletCreationUnitsText {
 public:
  using CCstHandler_BookletCreationUnitsText::CCstHandler_BookletCreationUnitsText;
};

// Usable only for a custom tab margin shift.
class CCstHandler_TabMarginShift : public CCstHandler_ControlRule {
 public:
  using CCstHandler_ControlRule::CCstHandler_ControlRule;
  uint32_t GetFeatureAction(const NString& feature) override;
};

// Half fold and staple in subsets lowers the sheets per subset to what
// the device staples, silently; a group title is dimmed exactly when its
// whole group of folding choices is.
class CCstHandler_FoldingType : public CCstHandler_ControlRule {
 public:
  using CCstHandler_ControlRule::CCstHandler_ControlRule;
  bool CheckOptionChange(const void* d, uint32_t n, const NString& f, const NString& o,
                         dmgr::CWhyCstInfo* info) override;
  bool FindFinalSolutions(const void* d, uint32_t n, const NString& f, const NString& o,
                          dmgr::CFinalSolutionsInfo* info) override;
  uint32_t GetFeatureAction(const NString& feature) override;

 private:
  bool SubsetLimitHolds(const NString& feature, const NString& option);
};

// The device's most sheets per stapled subset: the number after the last
// underscore of "MaxBookletNumber"'s option (the whole keyword without
// one); 0 when it cannot be read or has no digits.
uint32_t GetMaxBookletNumber(IDataMgr* data);

// Makes the control's display information over its own rule: `Base` runs
// its own Initialize first, then the display information is made anew for
// the item's feature with the handler, which the control owns.
template <typename Base, typename Handler>
class CRuleControl : public Base {
 public:
  using Base::Base;
  bool Initialize(CToolTip* tooltip) override {
    if (this->HasDspInfo()) return true;
    if (!Base::Initialize(tooltip)) return false;
    handler_ = std::make_unique<Handler>(this->data_);
    NString feature;
    if (!this->data_ || this->data_->GetFeature(this->name_, &feature) != S_OK) feature.clear();
    this->SetDspInfo(CDspInfo::Create(this->data_, feature, handler_.get()));
    return true;
  }
  ~CRuleControl() override { this->SetDspInfo(nullptr); }

 private:
  std::unique_ptr<Handler> handler_;
};

// The name of the current unit of "Units", written at every refresh.
class CStaticText_Units : public CStaticText {
 public:
  using CStaticText::CStaticText;
  LRESULT Refresh(CMsgInfo* message) override;
  void ShowValue() override;
};

using CRadioButtons_PrintPositionUnits = CRuleControl<CRadioButtons_Units, CCstHandler_PrintPositionUnits>;
using CStaticText_PrintPositionUnits = CRuleControl<CStaticText_Units, CCstHandler_PrintPositionUnits>;
using CRadioButtons_BookletFinishingUnits = CRuleControl<CRadioButtons_Units, CCstHandler_BookletFinishingUnits>;
using CStaticText_BookletFinishingUnits = CRuleControl<CStaticText_Units, CCstHandler_BookletFinishingUnitsText>;
using CSpinEditBox_TabMarginShiftValue = CRuleControl<CSpinEditBox_Decimal, CCstHandler_TabMarginShift>;
using CStaticText_TabMarginShiftUnitsText = CRuleControl<CStaticText_Units, CCstHandler_TabMarginShift>;
using CRadioButtons_FoldingType = CRuleControl<CRadioButtons, CCstHandler_FoldingType>;
using CStaticTextTitle_FoldingType = CRuleControl<CStaticTextTitle, CCstHandler_FoldingType>;

// The tab margin shift: a template sets the amount to half an inch, no
// shift to 0.
class CComboBox_TabMarginShift : public CComboBox {
 public:
  using CComboBox::CComboBox;
  LRESULT OnSelectionChanged(CMsgInfo* message) override;
};

// A letter template shows the amount in inches, an A4 template in
// millimetres; the buttons are redrawn on every refresh.
class CRadioButtons_TabMarginShiftUnits
    : public CRuleControl<CRadioButtons_Units, CCstHandler_TabMarginShift> {
 public:
  using CRuleControl::CRuleControl;
  uint8_t GetUpdateFlags() override;
};

}  // namespace Qzpf
