// The DEVPROBE_ exports: argument checks, then the device object.
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <new>

#include "adc_device.h"
#include "devprobe/devprobe_api.h"
#include "module_state.h"
#include "win/file.h"
#include "win/sync.h"

using devprobe::CAdcDevice;

namespace {

CAdcDevice* Device(DEVPROBE_HANDLE handle) { return static_cast<CAdcDevice*>(handle); }

struct Closing {
  CAdcDevice* device;
  HMODULE self;
};

// The close threads still running. Never destroyed: a thread that outlives
// the wait at exit still finds it.
struct RunningCloses {
  std::mutex lock;
  std::condition_variable done;
  int count = 0;
};

RunningCloses& Closes() {
  static RunningCloses* closes = new RunningCloses;
  return *closes;
}

// At the process's exit, the devices being closed are let finish before
// the libraries they call tear down their statics: a close thread deleting
// a device (its status library's session, its libraries freed) while the
// exit frees the same tables frees memory twice. Exit handlers run last
// registered first, so the wait is registered when a close starts, after
// the device loaded its libraries; a bound on the registrations keeps a
// long-running program's list short. The wait has a bound too, so that a
// device that never closes cannot hold the exit.
constexpr int kMostExitWaits = 64;

void WaitForCloses() {
  RunningCloses& c = Closes();
  std::unique_lock<std::mutex> hold(c.lock);
  c.done.wait_for(hold, std::chrono::seconds(10), [&] { return c.count == 0; });
}

// A close begins; called with the lock held.
void CloseBegins(RunningCloses& c) {
  static int registered = 0;
  if (c.count++ == 0 && registered < kMostExitWaits && atexit(WaitForCloses) == 0) ++registered;
}

void CloseEnded() {
  RunningCloses& c = Closes();
  std::lock_guard<std::mutex> hold(c.lock);
  if (--c.count == 0) c.done.notify_all();
}

// Deletes the device object and then drops devprobe's extra reference.
// devprobe is linked to stay mapped once loaded, so this thread may go on
// running its own code after the last reference is gone.
DWORD WINAPI CloseThread(LPVOID parameter) {
  auto* c = static_cast<Closing*>(parameter);
  delete c->device;
  HMODULE self = c->self;
  delete c;
  if (self) FreeLibrary(self);
  CloseEnded();
  return 0;
}

}  // namespace

PCL_EXPORT DEVPROBE_HANDLE WINAPI DEVPROBE_OpenDevice(const char* addressLibrary, const char* statusLibrary) {
  if (!addressLibrary || !statusLibrary) return nullptr;
  CAdcDevice* device = new (std::nothrow) CAdcDevice(addressLibrary, statusLibrary);
  if (!device) return nullptr;
  // Callers load and free devprobe around every call; this reference keeps
  // it (and the device object) until the close.
  LoadLibraryW(devprobe::ModulePath().c_str());
  return device;
}

PCL_EXPORT int32_t WINAPI DEVPROBE_CloseDevice(DEVPROBE_HANDLE device) {
  if (!device) return DEVPROBE_NULL_ARGUMENT;
  auto* closing = new (std::nothrow) Closing{Device(device), GetModuleHandleW(devprobe::ModulePath().c_str())};
  if (closing) {
    std::lock_guard<std::mutex> hold(Closes().lock);
    CloseBegins(Closes());
  }
  HANDLE thread = closing ? CreateThread(nullptr, 0, &CloseThread, closing, 0, nullptr) : nullptr;
  if (thread) {
    CloseHandle(thread);
  } else if (closing) {
    CloseThread(closing);
  } else {
    delete Device(device);
  }
  return DEVPROBE_OK;
}

PCL_EXPORT int32_t WINAPI DEVPROBE_SelectDevice(DEVPROBE_HANDLE device, HWND owner, const char* portName,
                                                const char* displayName, const char* modelFilter) {
  if (!device || !displayName || !modelFilter) return DEVPROBE_NULL_ARGUMENT;
  return Device(device)->SelectDevice(owner, portName, displayName, modelFilter);
}

PCL_EXPORT int32_t WINAPI DEVPROBE_SetAttribute(DEVPROBE_HANDLE device, const char* name, const void* value) {
  if (!device || !name || !value) return DEVPROBE_NULL_ARGUMENT;
  return Device(device)->SetAttribute(name, value);
}

PCL_EXPORT int32_t WINAPI DEVPROBE_GetValueBoolean(DEVPROBE_HANDLE device, const char* name, uint32_t index,
                                                   BOOL* value) {
  if (!device || !name || !value) return DEVPROBE_NULL_ARGUMENT;
  return Device(device)->GetBoolean(name, static_cast<uint16_t>(index), value);
}

PCL_EXPORT int32_t WINAPI DEVPROBE_GetValueInteger(DEVPROBE_HANDLE device, const char* name, uint32_t index,
                                                   int32_t* value) {
  if (!device || !name || !value) return DEVPROBE_NULL_ARGUMENT;
  return Device(device)->GetInteger(name, static_cast<uint16_t>(index), value);
}

PCL_EXPORT int32_t WINAPI DEVPROBE_GetValueUInteger(DEVPROBE_HANDLE device, const char* name, uint32_t index,
                                                    uint32_t* value) {
  if (!device || !name || !value) return DEVPROBE_NULL_ARGUMENT;
  return Device(device)->GetUInteger(name, static_cast<uint16_t>(index), value);
}

PCL_EXPORT int32_t WINAPI DEVPROBE_GetValueString(DEVPROBE_HANDLE device, const char* name, uint32_t index,
                                                  char* value) {
  if (!device || !name || !value) return DEVPROBE_NULL_ARGUMENT;
  return Device(device)->GetString(name, static_cast<uint16_t>(index), value);
}

PCL_EXPORT int32_t WINAPI DEVPROBE_GetNumberOfInputTrayInfo(DEVPROBE_HANDLE device, uint32_t* count) {
  if (!device || !count) return DEVPROBE_NULL_ARGUMENT;
  return Device(device)->GetTrayCount(count);
}

PCL_EXPORT int32_t WINAPI DEVPROBE_GetInputTrayInfo(DEVPROBE_HANDLE device, uint32_t index, STAT_TRAY_RECORD* record) {
  if (!device || !record) return DEVPROBE_NULL_ARGUMENT;
  return Device(device)->GetTray(index, record);
}
