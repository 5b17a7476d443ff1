// The layout page's controls: the image order list, the page layout
// buttons and the picture of the pages on the sheet.
#include "controls/feature_controls.h"
#include "controls/layout_controls.h"

namespace Qzpf {

namespace {

// The framework binds an installed display information to the item's
// feature at the control's first refresh.
bool FinishInitialize(CCtrlBase* control, CToolTip* tooltip) {
  // Last step of both Initialize methods, run once the display information is installed. The
  // tooltip needs a window to attach to. A control outside the layout gets its display state
  // updated here and reports false.
  if (tooltip && control->GetWindow()) tooltip->AddTool(control->GetWindow());
  if (control->IsVisibleInLayout()) return true;
  control->UpdateDisplayState();
  return false;
}

// Adapter that lets the picture code read options without knowing IDataMgr. The context must be
// the IDataMgr pointer itself, as ComputeBitmapId passes it, because the cast back from void*
// isn't checked.
bool ReadSetting(void* context, const char* feature, NString* option) {
  return static_cast<IDataMgr*>(context)->GetOption(feature, option) == S_OK;
}

}  // namespace

// ---- image order ----

const WString& CDspInfo_ImageOrder::GetOptionText(uint32_t index) {
  // With two pages per sheet the horizontal orders get the plain left-to-right and right-to-left
  // wording. The result is a reference, so the two texts are members and not locals.
  NString up;
  if (data_ && data_->GetOption("MultipleUp", &up) == S_OK && up == "2Up") {
    const NString& option = GetOptionName(index);
    if (option == "Regular_Horz") return leftToRight_;
    if (option == "Converse_Horz") return rightToLeft_;
  }
  return CDspInfo_Select::GetOptionText(index);
}

bool CComboBox_ImageOrder::Initialize(CToolTip* tooltip) {
  // A repeated call leaves the installed display information in place.
  if (HasDspInfo()) return true;
  WString modules, leftToRight, rightToLeft;
  // If the string modules can't be found, both texts stay empty and the display information is
  // installed all the same.
  if (data_->GetResourceModules("String", &modules)) {
    data_->LoadString(modules, 13423, &leftToRight);
    data_->LoadString(modules, 13424, &rightToLeft);
  }
  SetDspInfo(new CDspInfo_ImageOrder(data_, leftToRight, rightToLeft));
  return FinishInitialize(this, tooltip);
}

// ---- page layout ----

bool CDspInfo_PageLayout::SetFeature(const NString& feature) {
  // Rebuilds the option list from scratch, so binding a feature again leaves no stale entries.
  if (!CDspInfo::SetFeature(feature)) return false;
  ClearOptions();
  std::vector<NString> names;
  if (data_ && data_->GetOptionList(feature, &names, 0) == S_OK) {
    for (const NString& name : names) {
      // "Booklet" isn't offered as a choice; Commit writes it when booklet layout is on. Skipping
      // it also closes the gap in the numbering, so indexes refer to options_ and not to the data
      // manager's list.
      if (name == "Booklet") continue;
      OptionItem item;
      item.name = name;
      data_->GetOptionDisplayName(feature, name, &item.text);
      options_.push_back(std::move(item));
    }
  }
  return true;
}

// Returns true when the selection moved. A current value that isn't in the list, such as
// "Booklet", selects entry 0.
bool CDspInfo_PageLayout::UpdateCurrent() {
  NString current;
  uint32_t index = 0;
  if (data_ && data_->GetOption(feature_, &current) == S_OK) {
    for (uint32_t i = 0; i < options_.size(); ++i)
      if (options_[i].name == current) index = i;
  }
  if (index == current_) return false;
  current_ = index;
  return true;
}

// Booklet layout overrides the selected button: while it is on, the feature is set to "Booklet"
// whatever current_ says, and the result is true even if nothing had to be written. Otherwise the
// selected option is written, and false means there was nothing to change.
bool CDspInfo_PageLayout::Commit() {
  if (!data_) return false;
  NString booklet, current;
  data_->GetOption("BookletLayout", &booklet);
  data_->GetOption(feature_, &current);
  if (booklet != "On") {
    // The bounds test also covers an empty option list, where current_ may still be 0.
    if (current_ >= options_.size() || options_[current_].name == current) return false;
    data_->SetOption(feature_, options_[current_].name);
    return true;
  }
  if (current != "Booklet") data_->SetOption(feature_, "Booklet");
  return true;
}

bool CRadioButtons_PageLayout::Initialize(CToolTip* tooltip) {
  if (HasDspInfo()) return true;
  SetDspInfo(new CDspInfo_PageLayout(data_));
  return FinishInitialize(this, tooltip);
}

LRESULT CRadioButtons_PageLayout::OnCommand(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  // The button ids must be known before they can be tested. Button i stands for option i of the
  // display information.
  BuildButtons();
  for (uint32_t i = 0; info && i < buttons_.size(); ++i) {
    if (IsDlgButtonChecked(dialog_, buttons_[i].id) != BST_CHECKED) continue;
    // In PCL mode an "On" layout takes the place of the watermark.
    NString kind;
    WString watermark;
    if (data_->GetOption("PDLKind", &kind) == S_OK && kind == "PCL" && info->GetOptionName(i) == "On" &&
        data_->GetOptionW("wmName", &watermark) == S_OK && !watermark.empty())
      data_->SetOptionW("wmName", WString());
    // Just the first checked button matters. The base class then handles the message, after the
    // watermark has been cleared.
    break;
  }
  return CRadioButtons::OnCommand(message);
}

bool CRadioButtons_PageLayout::CanClose() {
  // The result of Commit is ignored: "nothing to write" is no reason to keep the dialog open.
  if (CDspInfo* info = GetDspInfo()) info->Commit();
  return true;
}

// ---- the picture ----

CBitmapCtrl_NupBooklet::CBitmapCtrl_NupBooklet(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                               uint32_t suffixId)
    : CBitmapCtrl(info, data, dialog, name, suffixId), nupBooklet_(MakeNupBookletMap()), poster_(MakePosterMap()) {}

CBitmapCtrl_NupBooklet::~CBitmapCtrl_NupBooklet() {
  poster_.clear();
  nupBooklet_.clear();
}

// The two maps are built once in the constructor and the settings are read anew on each call. 0
// stands for no picture.
uint32_t CBitmapCtrl_NupBooklet::ComputeBitmapId() {
  return data_ ? NupBookletPictureId(&ReadSetting, data_, nupBooklet_, poster_) : 0;
}

bool CBitmapCtrl_NupBooklet::OnPaint() {
  if (!data_) return false;
  // The id is recomputed at each paint, so the picture follows the current settings, and
  // paintedId_ records what was last drawn.
  paintedId_ = ComputeBitmapId();
  return PaintLayoutBitmap(this, data_, paintedId_);
}

}  // namespace Qzpf
