// The frame around every entry point the user-interface library exports.
//
// An export is called by the spooler, the printers folder or an application
// with nothing of the library set up for it: the frame writes the trace
// entry line with the export's name, takes one use of the driver's resource
// module for the length of the call (so that every text, dialog and icon the
// call loads comes from one loaded module, and the module is freed again
// when the last caller leaves), and on the way out gives the use back and
// writes the exit line "<name> RetValue = <result>" in the export's own
// number format.
//
// Use:
//   PCL_EXPORT int DrvDeviceCapabilities(...) {
//     UI_ExportFrame frame(u"DrvDeviceCapabilities");
//     const int result = UI_DeviceCapabilities(...);
//     return frame.Leave(u"DrvDeviceCapabilities RetValue = %d", result);
//   }
//
// The frame keeps the last error across its own trace and module work: what
// the worker set is what the caller sees. Tracing never fails the call.
#pragma once

#include <cstdarg>

#include "win/types.h"

extern "C" {

// The entry half: "IN <<" + name (when entry/exit tracing is on), then one
// use of the resource module (UTIL_EnterResourceModule; a module that cannot
// be loaded takes no use and the call goes on without it). The last error is
// kept. A NULL name writes no line but still enters the module.
void UI_ExportEnter(LPCWSTR name);

// The exit half: gives the use taken by UI_ExportEnter back
// (UTIL_LeaveResourceModule), then writes "OUT>>" + the message formatted
// from `format` (wvsprintfW rules: "%d" 32-bit signed, "%u", "%ld", "%08X"
// ...). The last error is kept. A NULL format leaves the module and writes
// nothing. Every UI_ExportEnter is matched by exactly one UI_ExportLeave.
void UI_ExportLeave(LPCWSTR format, ...);
void UI_ExportLeaveV(LPCWSTR format, va_list args);

}  // extern "C"

// The same as a scope object: the constructor enters, Leave() leaves with
// the exit line and hands the result back; a frame left by an early return
// or an exception without Leave() still gives the module use back (with the
// exit line "<name> RetValue = (none)").
class UI_ExportFrame {
 public:
  explicit UI_ExportFrame(LPCWSTR name);
  ~UI_ExportFrame();
  UI_ExportFrame(const UI_ExportFrame&) = delete;
  UI_ExportFrame& operator=(const UI_ExportFrame&) = delete;

  // Writes the exit line with the one value and returns it. The value is
  // passed to the format as its own type (after the usual promotions), so
  // the format must match it: "%d"/"%u"/"%X" for 32-bit values, "%ld" for
  // LONG, "%lld" for 64-bit ones; a pointer is passed as its low 32 bits
  // ("0x%08X").
  template <typename T>
  T Leave(LPCWSTR format, T value) {
    MarkLeft();
    UI_ExportLeave(format, Pass(value));
    return value;
  }
  // An export without a result: the exit line is the plain text.
  void LeaveVoid(LPCWSTR text);

  bool left() const { return left_; }

 private:
  template <typename T>
  static unsigned int Pass(T* p) {
    return static_cast<unsigned int>(reinterpret_cast<unsigned long long>(p));
  }
  template <typename T>
  static T Pass(T v) {
    return v;
  }
  void MarkLeft() { left_ = true; }

  LPCWSTR name_;
  bool left_ = false;
};
