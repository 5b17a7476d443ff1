// The watermark edit dialog and its own controls.
#include <cstring>
#include <memory>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"
#include "framework/edit_controls.h"
#include "framework/ui_commands.h"
#include "userdata/watermark_dialog.h"
#include "win/window.h"

namespace Qzpf {
namespace {

// Edits one watermark through the wm options and saves it to the shared list. OnInitDialog
// prepares the options for a new or an existing watermark, the controls change them while the
// dialog is open, and OnOK checks them, clears what the chosen type does not use and calls SaveAs.
// IsNewWatermark, set by the menu entries before the dialog opens, decides between the two cases
// at both ends. MakeEditWatermarkControl creates the controls for this layout.
constexpr int kNameBox = 41002;
constexpr int kBitmapButton = 41011;
constexpr UINT kNewWatermarkName = 21089;

WString Modules(IDataMgr* data) {
  WString modules;
  if (data) data->GetResourceDllName("String", &modules);
  return modules;
}

WString Wide(IDataMgr* data, const char* feature) {
  WString value;
  if (data) data->GetOptionW(feature, &value);
  return value;
}

NString Narrow(IDataMgr* data, const char* feature) {
  NString value;
  if (data) data->GetOption(feature, &value);
  return value;
}

// Does nothing when the layout has no such item.
void FocusItem(HWND dialog, int id) {
  if (HWND item = GetDlgItem(dialog, id)) SetFocus(item);
}

// The 92 bytes of the description's default font (written there as
// hexadecimal digits); false when it gives none of that size.
bool DefaultLogFont(IDataMgr* data, LOGFONTW* font) {
  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  if (!data || data->GetFeatureAttributeRaw("wmLogfont", "DefaultOption", &type, &value, &size) != S_OK || !value)
    return false;
  const auto* text = static_cast<const char*>(value);
  // Takes the text with or without a terminator, but never reads past size.
  const NString digits(text, strnlen(text, size));
  uint32_t count = sizeof(LOGFONTW);
  LOGFONTW decoded{};
  // 92 bytes need exactly 184 digits. Decoding goes to a local first, so a failure leaves *font
  // untouched.
  if (digits.size() != 2 * sizeof(LOGFONTW) || DecodeHexBytes(digits, &decoded, &count) != S_OK ||
      count != sizeof(LOGFONTW))
    return false;
  *font = decoded;
  return true;
}

}  // namespace

// ---- the dialog ----

CDlgEditWatermark::CDlgEditWatermark(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
    : CDspDlg(info, data, layoutName, editable), list_(CWaterMarkList::GetInstance(data)) {
  // The flag follows the life of the object: "True" from here until the destructor sets it back.
  if (data) data->SetOption("IsOpenWatermarkDialog", "True");
}

CDlgEditWatermark::~CDlgEditWatermark() {
  if (GetDataMgr()) GetDataMgr()->SetOption("IsOpenWatermarkDialog", "False");
}

LRESULT CDlgEditWatermark::OnInitDialog(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  if (data && list_) {
    if (Narrow(data, "IsNewWatermark") == "True") {
      // An empty name applies the defaults. The suggested name is written after that, so that the
      // reset cannot replace it.
      list_->Select(data, WString());
      WString name;
      data->LoadString(Modules(data), kNewWatermarkName, &name);
      data->SetOptionW("wmName", name);
    } else {
      // OnOK compares against this name to tell saving in place from saving under another name.
      startName_ = Wide(data, "wmName");
    }
    // The preview starts from the described default colour mode and the current paper size and
    // orientation, held in options of its own. All of this comes before the base class initialises
    // the dialog.
    std::vector<NString> colour;
    if (data->GetFeatureAttribute("wmPreviewInColor", "*DefaultOption:", &colour) == S_OK && !colour.empty())
      data->SetOption("wmPreviewInColor", colour[0]);
    NString option;
    if (data->GetOption("PaperSize", &option) == S_OK) data->SetOption("wmPreviewPaperSize", option);
    if (data->GetOption("Orientation", &option) == S_OK) data->SetOption("wmPreviewOrientation", option);
  }
  return CDspDlg::OnInitDialog(message);
}

// The number shown is the limit for the user's own watermarks, not the total that OnOK tests
// against.
int CDlgEditWatermark::Show29() {
  CFacadeMessageHost host(GetDataMgr());
  return CCstMessage_29(&host, Modules(GetDataMgr()), GetWindow(), "Watermark",
                        static_cast<int32_t>(list_->GetMaxUserCount(GetDataMgr())))
      .Show();
}

// Resets what the chosen type does not use, so that a saved text watermark carries no picture path
// and a picture no text, angle or border. Another wmType value changes nothing.
void CDlgEditWatermark::ClearUnusedSettings() {
  IDataMgr* data = GetDataMgr();
  const NString type = Narrow(data, "wmType");
  if (type == "Text" || type == "TimeStamp") {
    data->SetOptionW("wmBitmap", WString());
    data->SetOptionInt("wmScale", 100);
    if (type == "Text") data->SetOption("wmTimeFormat", "DateAndTime");
    if (type == "TimeStamp") data->SetOptionW("wmText", WString());
  } else if (type == "Bitmap") {
    data->SetOptionW("wmText", WString());
    data->SetOption("wmBorder", "Off");
    data->SetOptionInt("wmAngle", 0);
    data->SetOption("wmTimeFormat", "DateAndTime");
    data->SetOptionInt("wmColor", 0);
    LOGFONTW font{};
    // Without a usable default font in the description, the current one stays.
    if (DefaultLogFont(data, &font)) data->SetOptionBinary("wmLogfont", &font, sizeof(font));
  }
}

// The checks run from name to list size, overwriting and picture, and the first that fails returns
// 0, which leaves the dialog open. EndDialog is reached only after SaveAs has succeeded.
LRESULT CDlgEditWatermark::OnOK(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  if (!data || !list_) return CDspDlg::OnOK(message);
  // Comes before the options are read, and a refusal here ends the attempt.
  if (!Apply(message)) return 0;
  const WString name = Wide(data, "wmName");
  CFacadeMessageHost host(data);
  const WString modules = Modules(data);
  if (list_->IsPreDefined(name)) {
    CCstMessage_81(&host, modules, GetWindow()).Show();
    return 0;
  }
  // Both counts include the description's own watermarks: with limits of 5 and 50, the list is
  // full at 55.
  const bool full = list_->GetCount() >= list_->GetMaxCount(data);
  bool askOverwrite = true;
  if (Narrow(data, "IsNewWatermark") == "False") {
    // In a full list an existing user name may still be saved, as it replaces an entry; a further
    // name would add one. An empty name passes here and is refused by SaveAs.
    if (full && !list_->IsUserDefined(name) && !name.empty()) {
      Show29();
      FocusItem(GetWindow(), kNameBox);
      return 0;
    }
    // Saving "A" opened as "A" asks nothing; changing the name to an existing "B" asks before
    // replacing it.
    askOverwrite = name != startName_;
  } else if (full) {
    Show29();
    return 0;
  }
  if (askOverwrite && list_->IsUserDefined(name)) {
    if (CCstMessage_30(&host, modules, GetWindow(), "Watermark", name).Show() != IDOK) {
      FocusItem(GetWindow(), kNameBox);
      return 0;
    }
  }
  if (Narrow(data, "wmType") == "Bitmap" && Wide(data, "wmBitmap").empty()) {
    CCstMessage_80(&host, modules, GetWindow()).Show();
    FocusItem(GetWindow(), kBitmapButton);
    return 0;
  }
  // Left until the last question is answered, so that going back to the dialog from the checks
  // above keeps the settings of the other types.
  ClearUnusedSettings();
  // A watermark the store refuses is not taken for saved: the dialog stays
  // open with the reason, as for a full list.
  if (list_->SaveAs(data, name) != S_OK) {
    Show29();
    FocusItem(GetWindow(), kNameBox);
    return 0;
  }
  // A picture does not keep "Transparency": the option changes to "Background" once the save has
  // worked.
  if (Narrow(data, "WatermarkOptions") == "Transparency" && Narrow(data, "wmType") == "Bitmap")
    data->SetOption("WatermarkOptions", "Background");
  return EndDialog(GetWindow(), IDOK);
}

// ---- name and text ----

bool CEditBox_WmName::IsValidName(const WString& text) { return text.find_first_not_of(u' ') != WString::npos; }

// accepted_ starts as the stored value, so RestoreText has a text to return to before the first
// successful CanClose.
bool CEditBox_WmName::Initialize(CToolTip* tooltip) {
  const bool ok = CEditBox::Initialize(tooltip);
  accepted_ = Wide(data_, GetFeatureName().c_str());
  return ok;
}

void CEditBox_WmName::ShowRefusal() {
  CFacadeMessageHost host(data_);
  CCstMessage_96(&host, Modules(data_), dialog_).ShowWithArgs(GetFeatureName());
  if (window_) SetFocus(window_);
}

// Text with something other than spaces goes to the display info, and a refresh is posted only if
// Commit reports true. Blank text is replaced by the info's text and refused.
LRESULT CEditBox_WmName::OnKillFocus(CMsgInfo* message) {
  const WString text = GetEditText();
  CDspInfo* info = GetDspInfo();
  if (!info) return 0;
  if (IsValidName(text)) {
    info->SetText(text);
    if (info->Commit()) message->PostRefresh();
    return 0;
  }
  if (window_) SetWindowTextW(window_, info->GetText().c_str());
  ShowRefusal();
  return 0;
}

// A hidden or disabled box must not block closing with its blank text, so it passes unchecked.
// Otherwise blank text is put back to the last accepted one and the user is told.
bool CEditBox_WmName::CanClose() {
  const DisplayState state = GetDisplayState();
  if (state == kStateHidden || state == kStateDisabled) return true;
  const WString text = GetEditText();
  if (IsValidName(text)) {
    accepted_ = text;
    return true;
  }
  RestoreText();
  ShowRefusal();
  return false;
}

// Sets the window and the option together, so that the two do not disagree after a refusal.
void CEditBox_WmName::RestoreText() {
  if (window_) SetWindowTextW(window_, accepted_.c_str());
  if (data_) data_->SetOptionW(GetFeatureName(), accepted_);
}

// ---- anchor and defaults ----

LRESULT CRadioButtons_WmPosition::OnCommand(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (info) {
    for (uint32_t i = 0; i < buttons_.size() && i < info->GetOptionCount(); ++i) {
      if (IsDlgButtonChecked(dialog_, buttons_[i].id) != BST_CHECKED) continue;
      // Has to run before the base class handles the click, while GetCurrentIndex still gives the
      // old position. A new position zeroes both offsets; clicking the current one keeps them.
      if (info->VisibleToIndex(info->CountVisibleOptions(i)) != info->GetCurrentIndex()) {
        data_->SetOptionInt("wmHorizontal", 0);
        data_->SetOptionInt("wmVertical", 0);
      }
      break;
    }
  }
  return CRadioButtons::OnCommand(message);
}

// A watermark of the description returns to its described values. For another name the general
// defaults apply, and the name, read before the reset, is written back.
int CButton_DefaultWatermark::RunDefaultCommand() {
  if (!data_ || !list_) return 0;
  const WString name = Wide(data_, "wmName");
  if (list_->IsPreDefined(name)) {
    list_->Select(data_, name);
  } else {
    list_->Select(data_, WString());
    data_->SetOptionW("wmName", name);
  }
  NString option;
  if (data_->GetOption("PaperSize", &option) == S_OK) data_->SetOption("wmPreviewPaperSize", option);
  if (data_->GetOption("Orientation", &option) == S_OK) data_->SetOption("wmPreviewOrientation", option);
  return 1;
}

// ---- the creator of the dialog's items ----

namespace {

// An offset of the watermark, kept in tenths of a millimetre and shown in
// whole units of the current unit, whose name follows the caption.
class CSpinEditBox_WmOffset : public CSpinEditBox_Decimal {
 public:
  CSpinEditBox_WmOffset(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name)
      : CSpinEditBox_Decimal(info, data, dialog, name, 0, 0) {}
  WString GetDisplayText() override {
    static const char* const kUnitNames[] = {"Units_Millimeter", "Units_Inches", "Units_Points"};
    NString current;
    int unit = 0;
    // "Inches" selects entry 1 and "Point" entry 2; another or unreadable value means millimetres.
    // With a unit named "mm", the caption "Horizontal" becomes "Horizontal (mm):".
    if (data_ && data_->GetOption("Units", &current) == S_OK) unit = current == "Inches" ? 1 : current == "Point" ? 2 : 0;
    WString name;
    if (!data_ || !data_->GetFeatureDisplayName(kUnitNames[unit], &name) || name.empty()) return CCtrlBase::GetDisplayText();
    text_ = CCtrlBase::GetDisplayText() + u" (" + name + u"):";
    return text_;
  }
};

}  // namespace

CCtrlBase* MakeEditWatermarkControl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item) {
  // Name and text share a class, so a blank text is refused just as a blank name is.
  if (item == "EDT_D026_wmName" || item == "EDT_D026_wmText") return new CEditBox_WmName(info, data, dialog, item, 3);
  if (item == "RBN_D026_wmPosition") return new CRadioButtons_WmPosition(info, data, dialog, item, 3);
  if (item == "SPN_D026_wmHorizontal" || item == "SPN_D026_wmVertical")
    return new CSpinEditBox_WmOffset(info, data, dialog, item);
  if (item == "BMP_D026_wmPreviewBitmap") return new CBitmapCtrl_WatermarkPreview(info, data, dialog, item, 3);
  if (item == "BTN_D026_wmOpenStampColor") return new CButton_OpenStampColor(info, data, dialog, item);
  if (item == "BTN_D026_wmOpenStampFont") return new CButton_OpenStampFont(info, data, dialog, item);
  if (item == "BTN_D026_wmOpenSelectBitmap") return new CButton_OpenSelectBitmap(info, data, dialog, item);
  if (item == "BTN_D026_Defaults")
    return new CButton_DefaultWatermark(info, data, dialog, item, "DLG_D026_EditWatermark",
                                        CWaterMarkList::GetInstance(data));
  return nullptr;
}

}  // namespace Qzpf
