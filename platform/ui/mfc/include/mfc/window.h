// Windows and dialogs of the application framework: thin objects over
// window handles; a dialog's messages reach its virtual OnMessage.
#pragma once

#include "mfc/text.h"
#include "win/types.h"
#include "win/winuser.h"

// The module whose resources the framework's dialogs and strings come
// from (the program's own by default).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }
  HWND GetDlgItem(int id) const { return m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr; }
  BOOL ShowWindow(int command) const { return m_hWnd ? ::ShowWindow(m_hWnd, command) : FALSE; }
  BOOL ShowItem(int id, bool shown) const;
  BOOL EnableItem(int id, bool enabled) const;
  BOOL EnableWindow(bool enabled) const { return m_hWnd ? ::EnableWindow(m_hWnd, enabled ? TRUE : FALSE) : FALSE; }
  void SetWindowText(const CString& text) const;
  CString GetWindowText() const;
  void SetItemText(int id, const CString& text) const;
  CString GetItemText(int id) const;
  // The rectangle of a child in this window's client coordinates.
  RECT ChildRect(HWND child) const;
  void MoveWindow(const RECT& rect, bool repaint = true) const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse) const { return m_hWnd ? ::SetTimer(m_hWnd, id, elapse, nullptr) : 0; }
  BOOL KillTimer(UINT_PTR id) const { return m_hWnd ? ::KillTimer(m_hWnd, id) : FALSE; }
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return m_hWnd ? ::SendMessageW(m_hWnd, message, wParam, lParam) : 0;
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return m_hWnd ? ::PostMessageW(m_hWnd, message, wParam, lParam) : FALSE;
  }

  HWND m_hWnd = nullptr;
};

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : templateId_(templateId), parent_(parent) {}
  ~CDialog() override;

  // Runs the dialog modally; the value given to EndDialog, -1 when it
  // cannot be made.
  INT_PTR DoModal();
  // Creates the dialog modeless as a child of `parent` (or of the parent
  // given at construction).
  bool Create(CWnd* parent = nullptr);
  void EndDialog(INT_PTR result) const;
  CWnd* GetParent() const { return parent_; }

 protected:
  virtual BOOL OnInitDialog() { return TRUE; }
  // The message map: true when handled, with the answer in *result.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (void)message;
    (void)wParam;
    (void)lParam;
    (void)result;
    return false;
  }

 private:
  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  UINT templateId_;
  CWnd* parent_;
  bool modeless_ = false;
};
