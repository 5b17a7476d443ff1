/*
 * Fills the popup's texts from string resources and one completed-job row, paints its picture and
 * turns its buttons into messages for the status window. SetJob writes into child controls, so it
 * has to come after the dialog is created. Messages go to the window handle in the parameter block
 * and are posted, so the popup does not wait for an answer; without a block or handle nothing is
 * posted.
 */
#include "notify/notification_dlg.h"

#include "mfc/text.h"
#include "threads/thread_messages.h"
#include "win/commctrl.h"
#include "win/wingdi.h"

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

// Indexes 3, 5 and 7 hold document, final status and completion time. A row of fewer than 8 texts
// is refused before the first label changes, so the popup keeps what it shows.
void CBDNotificationDialog::SetJob(const std::vector<std::string>& row, const std::string& printer) {
  if (row.size() < 8) return;
  SetItemText(kDocument, CString::FromNarrow(row[3]));
  SetItemText(kStatus, CString::FromNarrow(row[5]));
  SetItemText(kTime, CString::FromNarrow(row[7]));
  SetItemText(kPrinter, CString::FromNarrow(printer));
}

void CBDNotificationDialog::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  // The status window's communicating picture is borrowed (black is its
  // transparent colour); without one the program's own picture is loaded
  // for this paint alone (magenta transparent).
  PLAT_HBITMAP picture = block_ ? static_cast<PLAT_HBITMAP>(block_->communicatingPicture) : nullptr;
  COLORREF transparent = RGB(0, 0, 0);
  PLAT_HBITMAP loaded = nullptr;
  if (!picture) {
    loaded = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(142));
    picture = loaded;
    transparent = RGB(255, 0, 255);
  }
  HWND place = GetDlgItem(kPicture);
  if (dc && picture && place) {
    RECT r{};
    ::GetWindowRect(place, &r);
    // The rectangle is in screen coordinates but the paint context draws in client ones: with the
    // client area at (100, 50), a control at (110, 70) is drawn at (10, 20).
    POINT corner{r.left, r.top};
    MapWindowPoints(nullptr, m_hWnd, &corner, 1);
    if (HIMAGELIST list = ImageList_Create(70, 70, ILC_COLOR24 | ILC_MASK, 1, 0)) {
      if (ImageList_AddMasked(list, picture, transparent) >= 0) {
        ImageList_Draw(list, 0, dc, corner.x, corner.y, ILD_TRANSPARENT);
      }
      ImageList_Destroy(list);
    }
  }
  // The image list held its own copy. Only a picture loaded here is deleted; a borrowed one stays
  // usable through the block.
  if (loaded) DeleteObject(loaded);
  EndPaint(m_hWnd, &paint);
}

void CBDNotificationDialog::BringUpStatusWindow() {
  if (block_ && block_->dialog) ::PostMessageW(block_->dialog, kShowStatusWindow, 0, 0);
}

bool CBDNotificationDialog::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kShowStatus:
        case kClose:
          BringUpStatusWindow();
          EndDialog(IDOK);
          // EndDialog does not destroy a modeless dialog, so DestroyWindow must follow.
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
    case WM_PAINT:
      OnPaint();
      return true;
    case kShowPopup:
      ShowWindow(SW_SHOWNOACTIVATE);
      return true;
    // Clearing the handle makes closed() true, which lets the registry's Sweep drop the object
    // later; nothing is freed here.
    case WM_NCDESTROY:
      m_hWnd = nullptr;
      return false;
    default:
      return false;
  }
}

}  // namespace statmon
