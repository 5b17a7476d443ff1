// Controls of the page layout, the booklet creation dialog, the secure
// print fields and the smaller controls of the main tab: each carries a
// rule across several features, mostly through a constraint handler of
// its own over the dialog's handler.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "framework/controls.h"
#include "framework/edit_controls.h"
#include "controls/units_controls.h"

namespace Qzpf {

// Reads one setting; a feature that cannot be read answers false.
using OptionReader = bool (*)(void* context, const char* feature, NString* option);

// ---- the handler controls own ----

// Binds a control to its layout item's feature through a handler the
// control keeps: made once, at the control's first initialisation.
template <class Handler>
class OwnHandler {
 public:
  dmgr::ICstHandler* Make(IDataMgr* data) {
    if (!handler_) handler_ = std::make_unique<Handler>(data);
    return handler_.get();
  }
  Handler* Get() { return handler_.get(); }

 private:
  std::unique_ptr<Handler> handler_;
};

// ---- main tab ----

// The vertical distance, in dialog units, by which the main tab's lower
// controls move up on a printer without a finisher (string 352501); false
// and (0, 0) when a finisher is installed or "Finisher" cannot be read.
bool GetFinisherOffset(IDataMgr* data, POINT* offset);

// Whether the outside accounting tool's in-process class can be made.
bool IsAccountingToolInstalled();

// Moves a control (and its caption) up by the finisher offset, then hides
// it when the layout leaves it out: the first steps of most main-tab
// controls' initialisation.
bool MoveByFinisherOffset(CCtrlBase* control, bool withTitle);

class CComboBox_OutputColor : public CComboBox {
 public:
  using CComboBox::CComboBox;
  bool Initialize(CToolTip* tooltip) override;
};

class CComboBox_OutputMethod : public CComboBox {
 public:
  using CComboBox::CComboBox;
  bool Initialize(CToolTip* tooltip) override;
};

class CBitmapCtrl_OutputColor : public CSelectOptionBitmap {
 public:
  using CSelectOptionBitmap::CSelectOptionBitmap;
  bool Initialize(CToolTip* tooltip) override;
};

class CBitmapCtrl_Favorites : public CBitmapCtrl {
 public:
  using CBitmapCtrl::CBitmapCtrl;
  bool Initialize(CToolTip* tooltip) override;
};

class CStaticText_Favorites : public CStaticTextTitle {
 public:
  using CStaticTextTitle::CStaticTextTitle;
  bool Initialize(CToolTip* tooltip) override;
};

class CButton_OpenSaveSetting : public CButton {
 public:
  using CButton::CButton;
  bool Initialize(CToolTip* tooltip) override;
};

class CButton_OpenEditSetting : public CButton {
 public:
  using CButton::CButton;
  bool Initialize(CToolTip* tooltip) override;
};

// The load button is dimmed while no favorite is stored for the printer.
class CCstHandler_OpenLoadSetting : public CCstHandler_ControlRule {
 public:
  using CCstHandler_ControlRule::CCstHandler_ControlRule;
  uint32_t GetFeatureAction(const NString& feature) override;
};

class CButton_OpenLoadSetting : public CButton {
 public:
  using CButton::CButton;
  bool Initialize(CToolTip* tooltip) override;

 private:
  OwnHandler<CCstHandler_OpenLoadSetting> handler_;
};

// Restores the page's defaults; in PCL mode the favorite the settings
// came from is forgotten first.
class CButton_DefaultPaperOutput : public CButton {
 public:
  using CButton::CButton;
  int RunDefaultCommand() override;
};

// ---- booklet creation and secure print ----

// A booklet folded and stapled in custom subsets of more sheets than the
// device staples; `change` is a (feature, option) assumed set.
bool IsBookletOverLimit(IDataMgr* data, const char* changedFeature = nullptr, const char* changedOption = nullptr);

// Choosing custom subsets (or fold and staple) over the limit lowers the
// sheets per subset to the device's maximum without a message.
class CCstHandler_SubsetLimit : public CCstHandler_ControlRule {
 public:
  CCstHandler_SubsetLimit(IDataMgr* data, const char* feature, const char* option)
      : CCstHandler_ControlRule(data), feature_(feature), option_(option) {}
  bool CheckOptionChange(const void* d, uint32_t n, const NString& f, const NString& o,
                         dmgr::CWhyCstInfo* info) override;
  bool FindFinalSolutions(const void* d, uint32_t n, const NString& f, const NString& o,
                          dmgr::CFinalSolutionsInfo* info) override;

 private:
  bool Applies(const NString& feature, const NString& option);
  const char* feature_;
  const char* option_;
};
class CCstHandler_Divide : public CCstHandler_SubsetLimit {
 public:
  explicit CCstHandler_Divide(IDataMgr* data) : CCstHandler_SubsetLimit(data, "Divide", "CustomSubsets") {}
};
class CCstHandler_BookletFinishing : public CCstHandler_SubsetLimit {
 public:
  explicit CCstHandler_BookletFinishing(IDataMgr* data)
      : CCstHandler_SubsetLimit(data, "BookletFinishing", "FoldAndStaple") {}
};

// Radio buttons whose every change and state question goes through a
// handler of their own.
template <class Base, class Handler>
class CHandledRadioButtons : public Base {
 public:
  using Base::Base;
  bool Initialize(CToolTip* tooltip) override {
    if (this->HasDspInfo()) return true;
    if (!Base::Initialize(tooltip)) return false;
    NString feature;
    IDataMgr* data = this->GetDataMgr();
    if (data->GetFeature(this->GetName(), &feature) != S_OK) feature.clear();
    this->SetDspInfo(CDspInfo::Create(data, feature, handler_.Make(data)));
    return true;
  }

 private:
  OwnHandler<Handler> handler_;
};

using CRadioButtons_BookletCreationUnits = CHandledRadioButtons<CRadioButtons_Units, CCstHandler_BookletCreationUnits>;
using CRadioButtons_Divide = CHandledRadioButtons<CRadioButtons, CCstHandler_Divide>;
using CRadioButtons_BookletFinishing = CHandledRadioButtons<CRadioButtons, CCstHandler_BookletFinishing>;

class CStaticText_BookletCreationUnits : public CStaticText_Units {
 public:
  using CStaticText_Units::CStaticText_Units;
  bool Initialize(CToolTip* tooltip) override;

 private:
  OwnHandler<CCstHandler_BookletCreationUnitsText> handler_;
};

// Typing more sheets per subset than the device staples turns booklet
// finishing and folding off; the typed number stays.
class CEditBox_SheetsPerSubsets : public CEditBox_Value {
 public:
  using CEditBox_Value::CEditBox_Value;
  LRESULT OnKillFocus(CMsgInfo* message) override;
};

// The secure print's user ID: a text of blanks only is refused; emptying
// it empties the pass code too.
class CEditBox_SecurePrintUserID : public CEditBoxMBCS {
 public:
  using CEditBoxMBCS::CEditBoxMBCS;
  bool CanClose() override;
  LRESULT OnTextChanged(CMsgInfo* message) override;
};

// ---- page layout ----

// The image order's texts: for two pages per sheet the regular and the
// converse horizontal orders read "left to right" and "right to left".
class CDspInfo_ImageOrder : public CDspInfo_Select {
 public:
  CDspInfo_ImageOrder(IDataMgr* data, const WString& leftToRight, const WString& rightToLeft)
      : CDspInfo_Select(data, nullptr), leftToRight_(leftToRight), rightToLeft_(rightToLeft) {}
  const WString& GetOptionText(uint32_t index) override;

 private:
  WString leftToRight_;
  WString rightToLeft_;
};

class CComboBox_ImageOrder : public CComboBox {
 public:
  using CComboBox::CComboBox;
  bool Initialize(CToolTip* tooltip) override;
};

// Every page layout but "Booklet", which the booklet setting turns on:
// while it is on, the layout written is "Booklet" whatever is chosen.
class CDspInfo_PageLayout : public CDspInfo_Select {
 public:
  explicit CDspInfo_PageLayout(IDataMgr* data) : CDspInfo_Select(data, nullptr) {}
  bool SetFeature(const NString& feature) override;
  bool UpdateCurrent() override;
  bool Commit() override;
};

class CRadioButtons_PageLayout : public CRadioButtons {
 public:
  using CRadioButtons::CRadioButtons;
  bool Initialize(CToolTip* tooltip) override;
  LRESULT OnCommand(CMsgInfo* message) override;
  // The layout is written as the page is applied: the booklet setting
  // decides it then.
  bool CanClose() override;
};

// The picture maps: key text to the layout module's bitmap id.
using PictureMap = std::map<NString, uint32_t>;
// The N-up and booklet keys (680), and the poster keys (80).
PictureMap MakeNupBookletMap();
PictureMap MakePosterMap();
// The id a map holds for the key, 0 for none.
uint32_t LookUpPicture(const PictureMap& map, const NString& key);

// The bitmap that shows how the pages land on the sheet for the settings
// the reader gives; 0 for none.
uint32_t NupBookletPictureId(OptionReader read, void* context, const PictureMap& nupBooklet,
                             const PictureMap& poster);

class CBitmapCtrl_NupBooklet : public CBitmapCtrl {
 public:
  CBitmapCtrl_NupBooklet(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId);
  ~CBitmapCtrl_NupBooklet() override;
  bool OnPaint() override;
  // The picture follows many features besides its own.
  bool NeedsRedraw(uint8_t, bool) override { return true; }
  uint32_t ComputeBitmapId();
  // The id the last paint chose (0 before any).
  uint32_t PaintedId() const { return paintedId_; }

 private:
  PictureMap nupBooklet_;
  PictureMap poster_;
  uint32_t paintedId_ = 0;
};

// The controls of the layout page, the booklet and secure print dialogs
// and the main tab's smaller controls, or null for a name they do not
// know.
CCtrlBase* CreateLayoutControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                               const NString& dialogLayout);

}  // namespace Qzpf
