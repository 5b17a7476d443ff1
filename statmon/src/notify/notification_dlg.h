// The popup that tells the user one of their jobs has finished: document,
// final status, completion time and printer, with buttons that bring up
// the status window or its help. A modeless top-level window of the
// job-notification thread.
#pragma once

#include <string>
#include <vector>

#include "mfc/window.h"
#include "settings/param_block.h"

namespace statmon {

class CBDNotificationDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 151;
  enum : int {
    kDocumentLabel = 1031, kStatusLabel = 1032, kTimeLabel = 1033, kPrinterLabel = 1034,
    kDocument = 1036, kStatus = 1037, kTime = 1038, kPrinter = 1039,
    kClose = 1040, kHelp = 1041, kShowStatus = 1042, kPicture = 1043,
  };

  CBDNotificationDialog(int32_t number, const STATMON_PARAM_BLOCK* block)
      : CDialog(kTemplate), number_(number), block_(block) {}

  // The job's completed-job row (8 texts) and the printer; an empty row
  // changes nothing.
  void SetJob(const std::vector<std::string>& row, const std::string& printer);
  int32_t number() const { return number_; }
  // The window is gone (closed by the user or destroyed at exit).
  bool closed() const { return m_hWnd == nullptr; }

 protected:
  BOOL OnInitDialog() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void LoadCaptionFromResource();
  void BringUpStatusWindow();
  void OnPaint();

  int32_t number_;
  const STATMON_PARAM_BLOCK* block_;
};

}  // namespace statmon
