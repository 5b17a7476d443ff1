#include "ui/ui_wizard.h"

#include <map>
#include <mutex>

#include "win/locale.h"
#include "win/module.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace devprobe {
namespace {

// One bold title font per size, made once and kept while the process runs:
// every page made later uses it again.
HFONT TitleFont(int points) {
  static std::mutex lock;
  static std::map<int, HFONT>* fonts = new std::map<int, HFONT>;
  std::lock_guard<std::mutex> hold(lock);
  auto it = fonts->find(points);
  if (it != fonts->end()) return it->second;
  int dpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    if (int d = GetDeviceCaps(screen, LOGPIXELSY)) dpi = d;
    ReleaseDC(nullptr, screen);
  }
  LOGFONTW font{};
  font.lfHeight = -(dpi * points / 72);
  font.lfWeight = FW_BOLD;
  const char16_t face[] = u"MS Shell Dlg";
  for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i) font.lfFaceName[i] = face[i];
  HFONT made = CreateFontIndirectW(&font);
  if (made) (*fonts)[points] = made;
  return made;
}

}  // namespace

CUiWizPage::CUiWizPage(CUiWizard* wizard, UINT id, UINT previous, UINT next, Kind kind)
    : CUiDialog(id), wizard_(wizard), previous_(previous), next_(next), kind_(kind),
      titlePoints_(kind == kMiddle ? 9 : 12) {
  tools_ = wizard ? wizard->tools() : nullptr;
  if (tools_) template_ = tools_->CopyDialogTemplate(id);
}

HPROPSHEETPAGE CUiWizPage::CreatePage() {
  if (template_.empty() || !tools_) return nullptr;
  PROPSHEETPAGEA page{};
  page.dwSize = sizeof(page);
  page.dwFlags = PSP_DEFAULT;
  page.hInstance = tools_->module();
  page.pszTemplate = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(id_));
  page.pfnDlgProc = &CUiWizPage::PageProc;
  page.lParam = reinterpret_cast<LPARAM>(this);
  return CreatePropertySheetPageA(&page);
}

HWND CUiWizPage::sheet() const { return window_ ? GetParent(window_) : nullptr; }

void CUiWizPage::Answer(LONG_PTR value) const {
  if (window_) SetWindowLongPtrW(window_, DWLP_MSGRESULT, value);
}

INT_PTR CUiWizPage::OnNotify(int, void* header) {
  const auto* notice = static_cast<const NMHDR*>(header);
  if (!notice) return 0;
  switch (notice->code) {
    case PSN_WIZNEXT:
      if (wizard_) wizard_->SetPageResult(window_, next_);
      return 1;
    case PSN_WIZBACK:
      if (wizard_) wizard_->SetPageResult(window_, previous_);
      return 1;
    case PSN_SETACTIVE: {
      const LPARAM buttons = kind_ == kFirst    ? PSWIZB_NEXT
                             : kind_ == kMiddle ? (PSWIZB_BACK | PSWIZB_NEXT)
                                                : (PSWIZB_BACK | PSWIZB_FINISH);
      PostMessageW(sheet(), PSM_SETWIZBUTTONS, 0, buttons);
      return 1;
    }
    default: return 0;
  }
}

void CUiWizPage::ApplyTitleFont() {
  if (!titleControl_ || !window_) return;
  HWND title = GetDlgItem(window_, titleControl_);
  if (!title) return;
  if (HFONT font = TitleFont(titlePoints_)) SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

INT_PTR CALLBACK CUiWizPage::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return DialogProc(window, message, wParam, lParam);
  // The sheet hands the page its own copy of the page description.
  const auto* description = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
  auto* self = description ? reinterpret_cast<CUiWizPage*>(description->lParam) : nullptr;
  if (!self) return 0;
  SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
  self->window_ = window;
  self->ApplyTitleFont();
  if (INT_PTR answer = self->OnMessage(message, wParam, lParam)) return answer;
  return self->OnInitDialog();
}

CUiWizard::~CUiWizard() {
  for (HPROPSHEETPAGE handle : handles_) DestroyPropertySheetPage(handle);
  for (CUiWizPage* page : pages_) delete page;
}

bool CUiWizard::AddPage(CUiWizPage* page) {
  if (!page) return false;
  HPROPSHEETPAGE handle = pages_.size() < kMaxPages ? page->CreatePage() : nullptr;
  if (!handle) {
    delete page;
    return false;
  }
  pages_.push_back(page);
  handles_.push_back(handle);
  return true;
}

INT_PTR CUiWizard::DoModal(HWND owner, UINT start) {
  if (handles_.empty() || !tools_) return -1;
  PROPSHEETHEADERA header{};
  header.dwSize = sizeof(header);
  header.dwFlags = PSH_WIZARD;
  header.hwndParent = owner;
  header.hInstance = tools_->module();
  if (icon_) {
    header.dwFlags |= PSH_USEICONID;
    header.pszIcon = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(icon_));
  }
  header.nPages = static_cast<UINT>(handles_.size());
  header.nStartPage = start;
  header.phpage = handles_.data();
  // The sheet loads the pages' templates in the thread's language: the one
  // whose copies the pages hold.
  const LANGID before = GetThreadUILanguage();
  SetThreadUILanguage(tools_->DialogLanguage(pages_.front()->id()));
  const INT_PTR result = PropertySheetA(&header);
  SetThreadUILanguage(before);
  // The sheet took the handles and freed them with its pages.
  handles_.clear();
  return result;
}

void CUiWizard::SetPageResult(HWND window, UINT id) {
  if (!window || !FindPage(id)) return;
  SetWindowLongPtrW(window, DWLP_MSGRESULT, static_cast<LONG_PTR>(id));
}

CUiWizPage* CUiWizard::FindPage(UINT id) const {
  for (CUiWizPage* page : pages_)
    if (page->id() == id) return page;
  return nullptr;
}

}  // namespace devprobe
