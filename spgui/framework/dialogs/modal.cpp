// Modal dialogs, property pages and property sheets: how each opens, what
// its WM_INITDIALOG does, and how OK, Cancel and the page notifications
// reach the settings.
#include <exception>

#include "dialogs/dispatch.h"
#include "framework/dialog_factory.h"
#include "framework/dialogs.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// Opens modal dialogs and property sheets from templates found by layout name, and turns their
// Windows messages into calls on C++ objects. An object's address travels in the creation
// parameter; DspPropPageProc takes it from there at WM_INITDIALOG and afterwards looks for it in
// DWLP_USER. Dialogs apply or undo on OK and Cancel, while pages do so when the sheet notifies
// them. A sheet needs AddPages before SetStartPage and Open last, because AddPages resets the
// start index and Open reads both the pages and that index.
HINSTANCE TemplateModule(IDataMgr* data, const NString& layoutName) {
  if (!data) return nullptr;
  WString modules;
  uint32_t id = 0;
  data->GetResource(layoutName, "Resource", &modules, &id);
  return data->FindResourceModule(modules, id, RT_DIALOG, 0);
}

}  // namespace

// For a page, WM_INITDIALOG brings the PROPSHEETPAGEW record in lParam, and the record's own
// lParam holds the object that FillPageRecord put there. A message that comes earlier, such as
// WM_SETFONT, finds DWLP_USER still 0 and is answered with 0, which leaves it to the default
// handling.
INT_PTR DspPropPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* page = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    auto* object = page ? reinterpret_cast<CDspBasic*>(page->lParam) : nullptr;
    if (!object) return 0;
    return DispatchGuarded(object, window, message, wParam, lParam, true);
  }
  auto* object = reinterpret_cast<CDspBasic*>(GetWindowLongPtrW(window, DWLP_USER));
  if (!object) return 0;
  return DispatchGuarded(object, window, message, wParam, lParam, false);
}

// ---- CDspDlg ----

INT_PTR CDspDlg::Open() {
  HINSTANCE module = TemplateModule(GetDataMgr(), GetLayoutName());
  return DialogBoxParamW(module, MAKEINTRESOURCEW(GetTemplateId()), GetOwner(), &DspDialogProc,
                         reinterpret_cast<LPARAM>(static_cast<CDspBasic*>(this)));
}

LRESULT CDspDlg::OnMessage(CMsgInfo* message) {
  if (message->message == WM_INITDIALOG) return OnInitDialog(message);
  return CDspBasic::OnMessage(message);
}

LRESULT CDspDlg::OnInitDialog(CMsgInfo* message) {
  SetWindowTextW(GetWindow(), GetTitle().c_str());
  CreateControls();
  if (GetDataMgr()) GetDataMgr()->UpdateConstrainedFeatures();
  return UpdateControls(message);
}

LRESULT CDspDlg::OnCommand(CMsgInfo* message) {
  // IDCANCEL also comes from Esc and the close box, so these ways out undo the changes too.
  switch (LOWORD(message->wParam)) {
    case IDOK: return OnOK(message);
    case IDCANCEL: return OnCancel(message);
    default: return CDspBasic::OnCommand(message);
  }
}

LRESULT CDspDlg::OnOK(CMsgInfo* message) {
  // A failed Apply keeps the dialog open; otherwise the code given to EndDialog becomes the result
  // of Open.
  if (!Apply(message)) return 0;
  return EndDialog(GetWindow(), IDOK);
}

LRESULT CDspDlg::OnCancel(CMsgInfo* message) {
  Undo(message);
  return EndDialog(GetWindow(), IDCANCEL);
}

// ---- CDspTab ----

void CDspTab::FillPageRecord(PROPSHEETPAGEW* page) {
  *page = PROPSHEETPAGEW{};
  page->dwSize = PROPSHEETPAGEW_V4_SIZE;
  // Without PSP_USETITLE the sheet ignores pszTitle and labels the tab with the template's
  // caption.
  page->dwFlags = PSP_USETITLE;
  page->hInstance = TemplateModule(GetDataMgr(), GetLayoutName());
  page->pszTemplate = MAKEINTRESOURCEW(GetTemplateId());
  page->pszTitle = GetTitle().c_str();
  page->pfnDlgProc = &DspPropPageProc;
  // The cast to CDspBasic comes before the one to LPARAM because DspPropPageProc casts back to
  // exactly that type, and a base part may lie at another address than the whole object.
  page->lParam = reinterpret_cast<LPARAM>(static_cast<CDspBasic*>(this));
}

HPROPSHEETPAGE CDspTab::CreatePage() {
  // The page is not handed to a sheet here; the record is what a sheet
  // would take. This layer has no activation contexts to add.
  PROPSHEETPAGEW page;
  FillPageRecord(&page);
  SetUserData(0);
  return nullptr;
}

LRESULT CDspTab::OnMessage(CMsgInfo* message) {
  if (message->message == WM_NOTIFY && message->lParam) {
    switch (reinterpret_cast<const NMHDR*>(message->lParam)->code) {
      case PSN_SETACTIVE: return OnSetActive(message);
      case PSN_KILLACTIVE: return OnKillActive(message);
      case PSN_APPLY: return OnApply(message);
      case PSN_RESET: return OnReset(message);
      case PSN_QUERYCANCEL: return OnQueryCancel(message);
      default: break;
    }
  }
  if (message->message == WM_INITDIALOG) return OnInitDialog(message);
  if (message->message == RefreshMessage) return OnRefreshMessage(message);
  return CDspBasic::OnMessage(message);
}

LRESULT CDspTab::OnInitDialog(CMsgInfo*) {
  // Passing true makes OnSessionStart skip its work when the data is already modified, so a page
  // first shown later does not reload the settings over edits made on another page. The controls
  // get their values in OnSetActive, which the sheet triggers after this message.
  OnSessionStart(true, GetWindow());
  CreateControls();
  return 1;
}

LRESULT CDspTab::OnRefreshMessage(CMsgInfo* message) {
  SendMessageW(GetParent(GetWindow()), PSM_CHANGED, reinterpret_cast<WPARAM>(GetWindow()), 0);
  return CDspBasic::OnMessage(message);
}

LRESULT CDspTab::OnSetActive(CMsgInfo* message) {
  if (GetDataMgr()) GetDataMgr()->UpdateConstrainedFeatures();
  return UpdateControls(message);
}

// The sheet reads the page's answer from DWLP_MSGRESULT: no error when
// the page agrees, PSNRET_INVALID (the sheet shows this page) when not.
LRESULT CDspTab::OnApply(CMsgInfo* message) {
  if (!Apply(message)) {
    SetWindowLongPtrW(GetWindow(), DWLP_MSGRESULT, PSNRET_INVALID);
    return 2;
  }
  SetWindowLongPtrW(GetWindow(), DWLP_MSGRESULT, PSNRET_NOERROR);
  return 0;
}

// Leaving a page applies it, and TRUE in DWLP_MSGRESULT keeps the user on it when that fails. On
// OK the sheet sends PSN_KILLACTIVE to the active page and then PSN_APPLY, so Apply has to bear
// being called twice in a row.
LRESULT CDspTab::OnKillActive(CMsgInfo* message) {
  if (Apply(message)) {
    SetWindowLongPtrW(GetWindow(), DWLP_MSGRESULT, FALSE);
    return 0;
  }
  SetWindowLongPtrW(GetWindow(), DWLP_MSGRESULT, TRUE);
  return 1;
}

LRESULT CDspTab::OnQueryCancel(CMsgInfo* message) {
  Undo(message);
  return 0;
}

// ---- CDspPropPage ----

bool CDspPropPage::FillPropSheetPage(PROPSHEETPAGEW* page) {
  FillPageRecord(page);
  return true;
}

// ---- CDspPropSheet ----

CDspPropSheet::~CDspPropSheet() = default;

void CDspPropSheet::PageNames(std::list<NString>* names) {
  if (GetDataMgr()) GetDataMgr()->EnumLayoutTree(GetLayoutName(), names, true);
}

void CDspPropSheet::AddPages() {
  startPage_ = 0;
  pages_.clear();
  std::list<NString> names;
  PageNames(&names);
  const bool editable = GetSystemUIInfo() && GetSystemUIInfo()->hasPrinter != 0;
  for (const NString& name : names) {
    std::unique_ptr<CDspTab> page;
    // A page that throws or comes back null is left out, and the remaining pages are still
    // created.
    try {
      page = CreatePageByLayoutName(GetSystemUIInfo(), GetDataMgr(), editable, name);
    } catch (const std::exception&) {
      page.reset();
    }
    if (page) pages_.push_back(std::move(page));
  }
}

// The index is the name's position in the list from PageNames: the third name gives 2.
void CDspPropSheet::SetStartPage(const NString& name) {
  std::list<NString> names;
  PageNames(&names);
  uint32_t index = 0;
  for (const NString& entry : names) {
    if (entry == name) break;
    ++index;
  }
  startPage_ = index;
}

INT_PTR CDspPropSheet::Open() {
  std::vector<PROPSHEETPAGEW> records(pages_.size(), PROPSHEETPAGEW{});
  for (size_t i = 0; i < pages_.size(); ++i) {
    auto* page = dynamic_cast<CDspPropPage*>(pages_[i].get());
    if (page) page->FillPropSheetPage(&records[i]);
  }
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof header;
  // PSH_PROPSHEETPAGE makes the sheet read the records in ppsp instead of page handles. The call
  // is modal, so the local vector outlives its use.
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
  header.hwndParent = GetOwner();
  header.hInstance = TemplateModule(GetDataMgr(), GetLayoutName());
  header.pszCaption = GetTitle().c_str();
  header.nPages = static_cast<UINT>(records.size());
  header.nStartPage = startPage_;
  header.ppsp = records.empty() ? nullptr : records.data();
  // The result is positive when changes were saved, 0 when they were not and -1 on an error.
  const INT_PTR result = PropertySheetW(&header);
  // A sheet that could not be made was never accepted by the user.
  return result > 0 ? IDOK : IDCANCEL;
}

}  // namespace Qzpf
