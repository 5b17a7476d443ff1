// The probe's dialog base: one shared dialog procedure that hands each
// message to the object the dialog was opened for.
#pragma once

#include "ui_tools.h"
#include "win/types.h"

namespace devprobe {

class CUiDialog {
 public:
  explicit CUiDialog(UINT id) : id_(id) {}
  virtual ~CUiDialog() = default;
  CUiDialog(const CUiDialog&) = delete;
  CUiDialog& operator=(const CUiDialog&) = delete;

  // Shows the dialog modally over `owner` in the tools' language and
  // answers its result. A template missing in the probe's resources is an
  // internal error: message 4003 (caption 4002) and -1.
  virtual INT_PTR DoModal(const CUiTools* tools, HWND owner);
  // Every message passes here first; nonzero: handled, that is the answer.
  virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual INT_PTR OnInitDialog() { return 0; }
  virtual INT_PTR OnDestroy() { return 0; }
  // Ends the dialog with OK (1) or Cancel (2) and answers true for them.
  virtual INT_PTR OnCommand(int id, HWND control, int code);
  virtual INT_PTR OnNotify(int /*id*/, void* /*header*/) { return 0; }

  UINT id() const { return id_; }
  // Whether the last DoModal found no template.
  bool templateMissing() const { return templateMissing_; }
  HWND window() const { return window_; }
  const CUiTools* tools() const { return tools_; }

 protected:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  UINT id_;
  const CUiTools* tools_ = nullptr;
  HWND window_ = nullptr;
  bool templateMissing_ = false;
};

}  // namespace devprobe
