#include "mfc/window.h"

#include <vector>

#include "win/module.h"

namespace {
HINSTANCE g_resources = nullptr;
}

HINSTANCE AfxGetResourceHandle() { return g_resources ? g_resources : GetModuleHandleW(nullptr); }
void AfxSetResourceHandle(HINSTANCE module) { g_resources = module; }

BOOL CWnd::ShowItem(int id, bool shown) const {
  HWND item = GetDlgItem(id);
  return item ? ::ShowWindow(item, shown ? SW_SHOW : SW_HIDE) : FALSE;
}

BOOL CWnd::EnableItem(int id, bool enabled) const {
  HWND item = GetDlgItem(id);
  return item ? ::EnableWindow(item, enabled ? TRUE : FALSE) : FALSE;
}

void CWnd::SetWindowText(const CString& text) const {
  if (m_hWnd) SetWindowTextW(m_hWnd, text);
}

CString CWnd::GetWindowText() const {
  if (!m_hWnd) return CString();
  std::vector<WCHAR> buffer(static_cast<size_t>(GetWindowTextLengthW(m_hWnd)) + 1, 0);
  const int n = GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
  return CString(std::u16string(buffer.data(), n > 0 ? static_cast<size_t>(n) : 0));
}

void CWnd::SetItemText(int id, const CString& text) const {
  if (HWND item = GetDlgItem(id)) SetWindowTextW(item, text);
}

CString CWnd::GetItemText(int id) const {
  HWND item = GetDlgItem(id);
  if (!item) return CString();
  std::vector<WCHAR> buffer(static_cast<size_t>(GetWindowTextLengthW(item)) + 1, 0);
  const int n = GetWindowTextW(item, buffer.data(), static_cast<int>(buffer.size()));
  return CString(std::u16string(buffer.data(), n > 0 ? static_cast<size_t>(n) : 0));
}

RECT CWnd::ChildRect(HWND child) const {
  RECT r{0, 0, 0, 0};
  if (!child || !m_hWnd) return r;
  GetWindowRect(child, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(m_hWnd, &a);
  ScreenToClient(m_hWnd, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

void CWnd::MoveWindow(const RECT& r, bool repaint) const {
  if (m_hWnd) ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint ? TRUE : FALSE);
}

CDialog::~CDialog() {
  if (modeless_ && m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

INT_PTR CDialog::DoModal() {
  HWND owner = parent_ ? parent_->m_hWnd : nullptr;
  const INT_PTR r = DialogBoxParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(templateId_), owner, Proc,
                                    reinterpret_cast<LPARAM>(this));
  m_hWnd = nullptr;
  return r;
}

bool CDialog::Create(CWnd* parent) {
  if (parent) parent_ = parent;
  modeless_ = true;
  HWND h = CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(templateId_), parent_ ? parent_->m_hWnd : nullptr,
                              Proc, reinterpret_cast<LPARAM>(this));
  return h != nullptr;
}

void CDialog::EndDialog(INT_PTR result) const {
  if (m_hWnd) ::EndDialog(m_hWnd, result);
}

INT_PTR CALLBACK CDialog::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CDialog* self;
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<CDialog*>(lParam);
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    self->m_hWnd = dialog;
    return self->OnInitDialog();
  }
  self = reinterpret_cast<CDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!self) return FALSE;
  LRESULT result = 0;
  if (!self->OnMessage(message, wParam, lParam, &result)) return FALSE;
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}
