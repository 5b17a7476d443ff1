#include "ui/export_frame.h"

#include "core/trace.h"
#include "core/util.h"
#include "win/error.h"
#include "win/locale.h"

namespace {

// Restores the last error when the frame's own calls (file opens of the
// trace log, the module load) have changed it.
class LastErrorKeeper {
 public:
  LastErrorKeeper() : error_(GetLastError()) {}
  ~LastErrorKeeper() { SetLastError(error_); }
  LastErrorKeeper(const LastErrorKeeper&) = delete;
  LastErrorKeeper& operator=(const LastErrorKeeper&) = delete;

 private:
  DWORD error_;
};

}  // namespace

extern "C" {

void UI_ExportEnter(LPCWSTR name) {
  LastErrorKeeper keep;
  if (name != nullptr) UTIL_TraceIn(name);
  UTIL_EnterResourceModule();
}

void UI_ExportLeaveV(LPCWSTR format, va_list args) {
  LastErrorKeeper keep;
  UTIL_LeaveResourceModule();
  if (format == nullptr || !UTIL_TraceIsOn()) return;
  // wvsprintfW writes at most 1024 characters; a longer message than the
  // trace takes is dropped by the trace itself.
  WCHAR message[1024];
  message[0] = 0;
  const int n = wvsprintfW(message, format, args);
  if (n < 0) return;
  UTIL_TraceOut(u"%s", message);
}

void UI_ExportLeave(LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  UI_ExportLeaveV(format, args);
  va_end(args);
}

}  // extern "C"

UI_ExportFrame::UI_ExportFrame(LPCWSTR name) : name_(name) { UI_ExportEnter(name); }

UI_ExportFrame::~UI_ExportFrame() {
  if (left_) return;
  left_ = true;
  if (name_ == nullptr) {
    UI_ExportLeave(nullptr);
  } else {
    UI_ExportLeave(u"%s RetValue = (none)", name_);
  }
}

void UI_ExportFrame::LeaveVoid(LPCWSTR text) {
  MarkLeft();
  if (text == nullptr) {
    UI_ExportLeave(nullptr);
  } else {
    UI_ExportLeave(u"%s", text);
  }
}
