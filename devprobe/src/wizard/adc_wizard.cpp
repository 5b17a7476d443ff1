#include "wizard/adc_wizard.h"

#include <cstring>
#include <new>

#include "adc_device.h"
#include "win/locale.h"
#include "win/winuser.h"

namespace devprobe {
namespace {

constexpr UINT kMethodPage = 3002;
constexpr UINT kBroadcastPage = 3003;
constexpr UINT kAddressPage = 3004;
constexpr int kTitle = 2103;
constexpr int kTitlePoints = 9;
constexpr int kPrinterList = 3401;
constexpr char kAnyAddress[] = "255.255.255.255";
constexpr char kAnyIpx[] = "00000000:FFFFFFFFFFFF";

bool Clicked(int code) { return code == BN_CLICKED; }

void SetChecked(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The code of a page notification (0 for none).
UINT NotifyCode(void* header) { return header ? static_cast<const NMHDR*>(header)->code : 0; }

// Text `wide` in the system's ANSI code page.
std::string Narrow(const std::u16string& wide) {
  if (wide.empty()) return std::string();
  char text[1024] = {0};
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), text,
                                    static_cast<int>(sizeof(text) - 1), nullptr, nullptr);
  std::string out(text, n > 0 ? static_cast<size_t>(n) : 0);
  std::memset(text, 0, sizeof(text));
  return out;
}

}  // namespace

// ---- search details ----

CBroadcastDetailDialog::CBroadcastDetailDialog(CAdcWizardUI* wizard)
    : CUiDialog(3101), wizard_(wizard), protocol_(wizard->ipv4() ? 1 : wizard->ipv6() ? 5 : 2) {}

INT_PTR CBroadcastDetailDialog::OnInitDialog() {
  const bool ip = protocol_ == 1 || protocol_ == 5;
  SetChecked(window_, 3204, ip);
  SetChecked(window_, 3205, !ip);
  SetChecked(window_, 3206, ownAddress_);
  address_.Init(window_, broadcast_);
  if (!wizard_->ipv4() && !wizard_->ipv6()) {
    Enable(window_, 3204, false);
    SetChecked(window_, 3204, false);
  }
  if (!wizard_->ipx()) {
    Enable(window_, 3205, false);
    SetChecked(window_, 3205, false);
  }
  if (wizard_->ipv6() && !wizard_->ipv4()) {
    SetChecked(window_, 3206, false);
    Enable(window_, 3206, false);
    address_.Disable();
  }
  UpdateEnabling();
  return 1;
}

void CBroadcastDetailDialog::UpdateEnabling() {
  if (IsChecked(window_, 3204)) {
    if (!wizard_->ipv4()) return;
    Enable(window_, 3206, true);
    address_.Enable(IsChecked(window_, 3206));
  } else {
    Enable(window_, 3206, false);
    address_.Disable();
  }
}

void CBroadcastDetailDialog::Save() {
  protocol_ = IsChecked(window_, 3204) ? 1 : 2;
  std::string text;
  if (address_.GetText(&text)) broadcast_ = text.substr(0, 31);
  ownAddress_ = IsChecked(window_, 3206);
}

INT_PTR CBroadcastDetailDialog::OnCommand(int id, HWND control, int code) {
  switch (id) {
    case 3204:
    case 3205:
    case 3206:
      if (Clicked(code)) UpdateEnabling();
      return 1;
    case 3301:
    case 3302:
    case 3303:
    case 3304:
      address_.OnCommand(id, control, code);
      return 1;
    case IDOK:
      Save();
      EndDialog(window_, IDOK);
      return 1;
    case IDCANCEL:
      EndDialog(window_, IDCANCEL);
      return 1;
    default: return 0;
  }
}

void CBroadcastDetailDialog::GetSearchAddress(std::string* address, int32_t* protocol) const {
  if (protocol_ == 2) *address = kAnyIpx;
  else *address = ownAddress_ ? broadcast_ : kAnyAddress;
  *protocol = protocol_;
}

// ---- the method page ----

CSelectMethodPage::CSelectMethodPage(CAdcWizardUI* wizard)
    : CUiWizPage(wizard, kMethodPage, 0, kBroadcastPage, kFirst), owner_(wizard), details_(wizard) {
  SetTitle(kTitle, kTitlePoints);
}

INT_PTR CSelectMethodPage::OnInitDialog() {
  CAdcDevice* device = owner_->device();
  communityShown_ = device->communityGiven();
  community_.Init(window_, device->community(), communityShown_);
  SetChecked(window_, 3202, true);
  SetChecked(window_, 3203, false);
  return 1;
}

INT_PTR CSelectMethodPage::OnCommand(int id, HWND control, int code) {
  switch (id) {
    case 3202:
      if (Clicked(code)) set_next(kBroadcastPage);
      return 1;
    case 3203:
      if (Clicked(code)) set_next(kAddressPage);
      return 1;
    case 3201:
      if (Clicked(code)) details_.DoModal(tools_, window_);
      return 1;
    case 3309:
      community_.OnCommand(id, control, code);
      return 1;
    default: return 0;
  }
}

INT_PTR CSelectMethodPage::OnNotify(int id, void* header) {
  if (NotifyCode(header) == PSN_WIZNEXT && communityShown_) {
    CAdcDevice* device = owner_->device();
    if (!community_.Validate()) {
      device->ShowWarning(window_, 4106);
      SetFocus(GetDlgItem(window_, 3309));
      Answer(-1);
      return 1;
    }
    std::u16string typed;
    community_.GetTextWide(&typed);
    device->set_community(Narrow(typed));
    typed.assign(typed.size(), u'\0');
  }
  return CUiWizPage::OnNotify(id, header);
}

// ---- the broadcast page ----

CBroadcastPage::CBroadcastPage(CAdcWizardUI* wizard)
    : CUiWizPage(wizard, kBroadcastPage, kMethodPage, 0, kLast), owner_(wizard) {
  SetTitle(kTitle, kTitlePoints);
}

bool CBroadcastPage::Search() {
  HWND list = GetDlgItem(window_, kPrinterList);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  INT tab = 60;
  SendMessageW(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  const CBroadcastDetailDialog* details = owner_->details();
  std::string address = kAnyAddress;
  if (details) details->GetSearchAddress(&address, &protocol_);
  CAdcDevice* device = owner_->device();
  auto* finder = new (std::nothrow) CDeviceFinder(device, address, protocol_, nullptr);
  if (!finder) {
    device->ShowError(window_, 4004);
    return false;
  }
  const bool found = finder->RunOnPage(window_);
  device->RetainWorker(finder);
  if (found) SendMessageW(list, LB_SETCURSEL, 0, 0);
  return found;
}

bool CBroadcastPage::Finish() {
  HWND list = GetDlgItem(window_, kPrinterList);
  CAdcDevice* device = owner_->device();
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  const LRESULT version = at == LB_ERR ? LB_ERR : SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  if (at == LB_ERR || version == -1) {
    device->ShowWarning(window_, 4105);
    return false;
  }
  device->FixVersion(static_cast<int32_t>(version));
  char16_t entry[512] = {0};
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0);
  if (length >= 0 && length < 512) SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(entry));
  std::u16string text = entry;
  text = text.substr(0, text.find(u'\t'));
  return device->Probe(window_, Narrow(text).c_str(), protocol_, 4101);
}

INT_PTR CBroadcastPage::OnNotify(int id, void* header) {
  switch (NotifyCode(header)) {
    case PSN_SETACTIVE:
      CUiWizPage::OnNotify(id, header);
      // A search that finds nothing goes back to the method page.
      if (Search()) Answer(0);
      else wizard()->SetPageResult(window_, kMethodPage);
      return 1;
    case PSN_WIZFINISH:
      Answer(Finish() ? 0 : 1);
      return 1;
    default: return CUiWizPage::OnNotify(id, header);
  }
}

// ---- the address page ----

CInputAddressPage::CInputAddressPage(CAdcWizardUI* wizard)
    : CUiWizPage(wizard, kAddressPage, kMethodPage, 0, kLast), owner_(wizard),
      protocol_(wizard->ipv4() || wizard->ipv6() ? 1 : 2) {
  SetTitle(kTitle, kTitlePoints);
}

INT_PTR CInputAddressPage::OnInitDialog() {
  address_.Init(window_, "");
  ipx_.Init(window_, "");
  if (!owner_->ipv4() && !owner_->ipv6()) {
    Enable(window_, 3204, false);
    address_.Disable();
  }
  if (!owner_->ipx()) {
    Enable(window_, 3205, false);
    ipx_.Disable();
  }
  ApplyProtocol();
  return 1;
}

void CInputAddressPage::ApplyProtocol() {
  const bool address = protocol_ == 1;
  SetChecked(window_, 3204, address);
  SetChecked(window_, 3205, !address);
  address_.Enable(address);
  ipx_.Enable(!address);
}

INT_PTR CInputAddressPage::OnCommand(int id, HWND control, int code) {
  switch (id) {
    case 3204:
    case 3205:
      if (Clicked(code)) {
        protocol_ = id == 3204 ? 1 : 2;
        ApplyProtocol();
      }
      return 1;
    case 3350:
      address_.OnCommand(id, control, code);
      return 1;
    case 3305:
    case 3306:
      ipx_.OnCommand(id, control, code);
      return 1;
    default: return 0;
  }
}

bool CInputAddressPage::Finish() {
  CAdcDevice* device = owner_->device();
  std::string text;
  const bool typed = protocol_ == 1 ? address_.GetText(&text) : ipx_.GetText(&text);
  if (!typed) {
    device->ShowWarning(window_, 4104);
    return false;
  }
  return device->Probe(window_, text.c_str(), protocol_, 4102);
}

INT_PTR CInputAddressPage::OnNotify(int id, void* header) {
  if (NotifyCode(header) != PSN_WIZFINISH) return CUiWizPage::OnNotify(id, header);
  if (Finish()) {
    Answer(0);
    return 1;
  }
  Answer(1);
  // The focus leaves the button for the page's fields again.
  PostMessageW(sheet(), WM_KEYDOWN, VK_TAB, 0);
  PostMessageW(sheet(), WM_KEYUP, VK_TAB, 0);
  return 1;
}

// ---- the wizard ----

CAdcWizardUI::CAdcWizardUI(CAdcDevice* device) : CUiWizard(&device->tools()), device_(device) {}

const CBroadcastDetailDialog* CAdcWizardUI::details() const {
  const auto* page = dynamic_cast<const CSelectMethodPage*>(FindPage(kMethodPage));
  return page ? &page->details() : nullptr;
}

INT_PTR CAdcWizardUI::DoModal(HWND owner, UINT start) {
  COrreryDll& status = device_->statusLibrary();
  ipv4_ = status.TransportAvailable(1);
  ipv6_ = status.TransportAvailable(5);
  ipx_ = device_->mode() != 2 && status.TransportAvailable(2);
  built_ = AddPage(new (std::nothrow) CSelectMethodPage(this)) &&
           AddPage(new (std::nothrow) CBroadcastPage(this)) && AddPage(new (std::nothrow) CInputAddressPage(this));
  if (!built_) {
    device_->ShowError(nullptr, 4004);
    return -1;
  }
  SetIcon(2001);
  return CUiWizard::DoModal(owner, start);
}

}  // namespace devprobe
