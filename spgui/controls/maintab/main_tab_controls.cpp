// The main tab's smaller controls: the output colour and method lists and
// the colour picture, the favorites group and the paper-and-output
// defaults button. On a printer without a finisher most of them move up
// by the distance a text of the string module gives, closing the gap the
// finishing controls leave.
#include <cstdlib>

#include "controls/layout_controls.h"
#include "model/favorite_names.h"
#include "win/com.h"

namespace Qzpf {

bool GetFinisherOffset(IDataMgr* data, POINT* offset) {
  if (!offset) return false;
  *offset = POINT{0, 0};
  NString finisher;
  if (!data || data->GetOption("Finisher", &finisher) != S_OK || finisher != "None") return false;
  WString modules, text;
  if (data->GetResourceModules("String", &modules)) data->LoadString(modules, 352501, &text);
  // As a C conversion: leading blanks, a sign, the digits up to the first
  // other character; none gives 0. Far too many digits saturate.
  const NString narrow = WideToUtf8(text);
  const long value = std::strtol(narrow.c_str(), nullptr, 10);
  offset->y = value > 100000 ? 100000 : value < -100000 ? -100000 : static_cast<LONG>(value);
  return true;
}

bool IsAccountingToolInstalled() {
  static const CLSID kTool = {0xF2A5AEC9, 0x686E, 0x4C95, {0xBD, 0x6D, 0xDD, 0x58, 0xDD, 0x40, 0xE3, 0xA7}};
  static const IID kInterface = {0xF8CEAD2F, 0xBF3E, 0x4DA0, {0xA9, 0x61, 0x29, 0x74, 0x14, 0xCF, 0xCA, 0x4C}};
  if (FAILED(CoInitialize(nullptr))) return false;
  void* object = nullptr;
  const HRESULT made = CoCreateInstance(kTool, nullptr, CLSCTX_INPROC_SERVER, kInterface, &object);
  const bool installed = SUCCEEDED(made) && object != nullptr;
  if (installed) {
    struct Unknown {
      virtual HRESULT QueryInterface(REFIID, void**) = 0;
      virtual ULONG AddRef() = 0;
      virtual ULONG Release() = 0;
    };
    static_cast<Unknown*>(object)->Release();
  }
  CoUninitialize();
  return installed;
}

bool MoveByFinisherOffset(CCtrlBase* control, bool withTitle) {
  POINT offset{};
  if (GetFinisherOffset(control->GetDataMgr(), &offset)) {
    if (HWND window = control->GetWindow()) control->ShiftWindow(offset.x, offset.y, window);
    if (withTitle && control->GetTitleId() != 0) {
      HWND title = control->GetTitleWindow();
      if (title && title != control->GetWindow()) control->ShiftWindow(offset.x, offset.y, title);
    }
  }
  if (control->IsVisibleInLayout()) return true;
  control->SetDisplayState(kStateHidden, nullptr);
  return false;
}

bool CComboBox_OutputColor::Initialize(CToolTip* tooltip) {
  return MoveByFinisherOffset(this, true) && CComboBox::Initialize(tooltip);
}

bool CComboBox_OutputMethod::Initialize(CToolTip* tooltip) {
  return MoveByFinisherOffset(this, true) && CComboBox::Initialize(tooltip);
}

bool CBitmapCtrl_OutputColor::Initialize(CToolTip* tooltip) {
  MoveByFinisherOffset(this, false);
  return CSelectOptionBitmap::Initialize(tooltip);
}

bool CBitmapCtrl_Favorites::Initialize(CToolTip* tooltip) {
  return MoveByFinisherOffset(this, false) && CBitmapCtrl::Initialize(tooltip);
}

bool CStaticText_Favorites::Initialize(CToolTip* tooltip) {
  return MoveByFinisherOffset(this, false) && CStaticTextTitle::Initialize(tooltip);
}

bool CButton_OpenSaveSetting::Initialize(CToolTip* tooltip) {
  return MoveByFinisherOffset(this, false) && CButton::Initialize(tooltip);
}

bool CButton_OpenEditSetting::Initialize(CToolTip* tooltip) {
  return MoveByFinisherOffset(this, false) && CButton::Initialize(tooltip);
}

uint32_t CCstHandler_OpenLoadSetting::GetFeatureAction(const NString& feature) {
  const uint32_t action = CCstHandler_ControlRule::GetFeatureAction(feature);
  HANDLE printer = data_ ? static_cast<HANDLE>(data_->GetOwner()) : nullptr;
  if (!printer) return action;
  // Nothing stored, or a list that cannot be read: nothing to load.
  return CFavoriteRegInfo(printer).GetCount() == 0 ? dmgr::kCstDimOut : action;
}

bool CButton_OpenLoadSetting::Initialize(CToolTip* tooltip) {
  if (HasDspInfo()) return true;
  NString feature;
  if (data_->GetFeature(GetName(), &feature) != S_OK) feature.clear();
  SetDspInfo(CDspInfo::Create(data_, feature, handler_.Make(data_)));
  if (tooltip && GetWindow()) tooltip->AddTool(GetWindow());
  return MoveByFinisherOffset(this, false);
}

int CButton_DefaultPaperOutput::RunDefaultCommand() {
  NString kind;
  if (data_->GetOption("PDLKind", &kind) == S_OK && kind == "PCL") data_->SetOption("FavoriteCurrentSelName", "");
  return CButton::RunDefaultCommand();
}

}  // namespace Qzpf
