#include "ui/ui_dialog.h"

#include "win/module.h"
#include "win/window.h"
#include "win/winuser.h"

namespace devprobe {

INT_PTR CUiDialog::DoModal(const CUiTools* tools, HWND owner) {
  tools_ = tools;
  templateMissing_ = !tools || !tools->FindResourceByLanguage(id_, RT_DIALOG);
  if (templateMissing_) {
    if (tools) tools->MessageBoxById(owner, 4003, 4002, MB_OK | MB_ICONERROR);
    return -1;
  }
  // The template in the language FindResourceByLanguage settles on.
  const LANGID before = GetThreadUILanguage();
  SetThreadUILanguage(tools->DialogLanguage(id_));
  const INT_PTR result = DialogBoxParamW(tools->module(), MAKEINTRESOURCEW(id_), owner, &CUiDialog::DialogProc,
                                         reinterpret_cast<LPARAM>(this));
  SetThreadUILanguage(before);
  return result;
}

INT_PTR CUiDialog::OnMessage(UINT, WPARAM, LPARAM) { return 0; }

INT_PTR CUiDialog::OnCommand(int id, HWND, int) {
  if (id != IDOK && id != IDCANCEL) return 0;
  EndDialog(window_, id);
  return 1;
}

INT_PTR CALLBACK CUiDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CUiDialog* self = nullptr;
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<CUiDialog*>(lParam);
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    if (self) self->window_ = window;
  } else {
    self = reinterpret_cast<CUiDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  }
  if (!self) return 0;
  if (INT_PTR answer = self->OnMessage(message, wParam, lParam)) return answer;
  switch (message) {
    case WM_INITDIALOG: return self->OnInitDialog();
    case WM_COMMAND:
      return self->OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case WM_NOTIFY: return self->OnNotify(static_cast<int>(wParam), reinterpret_cast<void*>(lParam));
    case WM_DESTROY: {
      const INT_PTR answer = self->OnDestroy();
      self->window_ = nullptr;
      return answer;
    }
    default: return 0;
  }
}

}  // namespace devprobe
