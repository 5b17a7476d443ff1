#include "notify/notification_dlg.h"

#include "mfc/text.h"

namespace statmon {

namespace {

CString Res(UINT id) {
  CString s;
  s.LoadString(AfxGetResourceHandle(), id);
  return s;
}

}  // namespace

BOOL CBDNotificationDialog::OnInitDialog() {
  SetWindowText(Res(186));
  LoadCaptionFromResource();
  return TRUE;
}

void CBDNotificationDialog::LoadCaptionFromResource() {
  SetItemText(kDocumentLabel, Res(181));
  SetItemText(kStatusLabel, Res(182));
  SetItemText(kTimeLabel, Res(183));
  SetItemText(kPrinterLabel, Res(184));
  SetItemText(kShowStatus, Res(195));
  SetItemText(kClose, Res(124));
  SetItemText(kHelp, Res(125));
}

void CBDNotificationDialog::SetJob(const std::vector<std::string>& row, const std::string& printer) {
  if (row.size() < 8) return;
  SetItemText(kDocument, CString::FromNarrow(row[3]));
  SetItemText(kStatus, CString::FromNarrow(row[5]));
  SetItemText(kTime, CString::FromNarrow(row[7]));
  SetItemText(kPrinter, CString::FromNarrow(printer));
}

void CBDNotificationDialog::BringUpStatusWindow() {
  if (block_ && block_->dialog) ::ShowWindow(block_->dialog, SW_SHOW);
}

bool CBDNotificationDialog::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kShowStatus:
        case kClose:
          BringUpStatusWindow();
          EndDialog(IDOK);
          DestroyWindow(m_hWnd);
          return true;
        case kHelp:
          // The status window's own Help; the popup stays.
          if (block_ && block_->dialog) ::PostMessageW(block_->dialog, WM_COMMAND, MAKEWPARAM(1015, BN_CLICKED), 0);
          return true;
        case IDCANCEL:
          EndDialog(IDCANCEL);
          DestroyWindow(m_hWnd);
          return true;
        default:
          return false;
      }
    case WM_CLOSE:
      EndDialog(IDCANCEL);
      DestroyWindow(m_hWnd);
      return true;
    case WM_NCDESTROY:
      m_hWnd = nullptr;
      return false;
    default:
      return false;
  }
}

}  // namespace statmon
