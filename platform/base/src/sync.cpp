// Critical sections, interlocked operations, events and threads over the
// C++ standard library's primitives.
#include "win/sync.h"

#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "internal.h"
#include "plat/threads.h"
#include "win/error.h"

using plat::internal::HandleKind;
using plat::internal::HandleObject;

namespace {

constexpr DWORD kStillActive = 259;

// Threads of CreateThread that have not returned yet, and whether the
// calling thread is one of them: a message loop asks whether anybody else
// could still post to it.
std::atomic<int> g_runningThreads{0};
thread_local bool t_layerThread = false;

struct EventObject : HandleObject {
  EventObject() : HandleObject(HandleKind::Event) {}
  std::mutex lock;
  std::condition_variable cv;
  bool manualReset = false;
  bool signaled = false;
};

struct ThreadObject : HandleObject {
  ThreadObject() : HandleObject(HandleKind::Thread) {}
  std::mutex lock;
  std::condition_variable cv;
  DWORD id = 0;
  bool started = false;
  bool done = false;
  DWORD exitCode = kStillActive;
};

std::recursive_mutex* LockOf(LPCRITICAL_SECTION cs) {
  // A section that was never initialised (a zeroed static) gets its lock on first use.
  void* impl = __atomic_load_n(&cs->impl, __ATOMIC_ACQUIRE);
  if (impl) return static_cast<std::recursive_mutex*>(impl);
  auto* fresh = new std::recursive_mutex;
  void* expected = nullptr;
  if (__atomic_compare_exchange_n(&cs->impl, &expected, fresh, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    return fresh;
  }
  delete fresh;
  return static_cast<std::recursive_mutex*>(expected);
}

// Waits on `cv` until `ready` holds or the time runs out.
template <class Ready>
DWORD WaitFor(std::unique_lock<std::mutex>& l, std::condition_variable& cv, DWORD ms, Ready ready) {
  if (ms == INFINITE) {
    cv.wait(l, ready);
    return WAIT_OBJECT_0;
  }
  return cv.wait_for(l, std::chrono::milliseconds(ms), ready) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs) cs->impl = new std::recursive_mutex;
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD /*spinCount*/) {
  if (!cs) return FALSE;
  InitializeCriticalSection(cs);
  return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs) LockOf(cs)->lock();
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return cs && LockOf(cs)->try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs && cs->impl) static_cast<std::recursive_mutex*>(cs->impl)->unlock();
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs) return;
  delete static_cast<std::recursive_mutex*>(cs->impl);
  cs->impl = nullptr;
}

LONG InterlockedIncrement(LONG volatile* value) { return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST); }

LONG InterlockedDecrement(LONG volatile* value) { return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST); }

LONG InterlockedExchange(LONG volatile* target, LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand) {
  LONG expected = comparand;
  __atomic_compare_exchange_n(target, &expected, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return expected;  // the value found, as the original returns it
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES /*sa*/, BOOL manualReset, BOOL initialState, LPCWSTR /*name*/) {
  auto ev = std::make_shared<EventObject>();
  ev->manualReset = manualReset != FALSE;
  ev->signaled = initialState != FALSE;
  SetLastError(ERROR_SUCCESS);
  return plat::internal::AddHandle(ev);
}

BOOL SetEvent(HANDLE event) {
  auto ev = plat::internal::Lookup<EventObject>(event, HandleKind::Event);
  if (!ev) return FALSE;
  {
    std::lock_guard<std::mutex> l(ev->lock);
    ev->signaled = true;
  }
  if (ev->manualReset) {
    ev->cv.notify_all();
  } else {
    ev->cv.notify_one();
  }
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  auto ev = plat::internal::Lookup<EventObject>(event, HandleKind::Event);
  if (!ev) return FALSE;
  std::lock_guard<std::mutex> l(ev->lock);
  ev->signaled = false;
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  if (auto ev = plat::internal::Lookup<EventObject>(object, HandleKind::Event)) {
    std::unique_lock<std::mutex> l(ev->lock);
    DWORD r = WaitFor(l, ev->cv, milliseconds, [&] { return ev->signaled; });
    if (r == WAIT_OBJECT_0 && !ev->manualReset) ev->signaled = false;  // one waiter takes it
    return r;
  }
  if (auto th = plat::internal::Lookup<ThreadObject>(object, HandleKind::Thread)) {
    std::unique_lock<std::mutex> l(th->lock);
    return WaitFor(l, th->cv, milliseconds, [&] { return th->done; });
  }
  DWORD childResult = WAIT_FAILED;
  if (plat::internal::WaitChildProcess(object, milliseconds, &childResult)) return childResult;
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES /*sa*/, SIZE_T /*stackSize*/, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD /*flags*/, LPDWORD threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto th = std::make_shared<ThreadObject>();
  try {
    // The thread holds its object, so closing the handle early is harmless.
    g_runningThreads.fetch_add(1);
    std::thread t([th, start, parameter] {
      t_layerThread = true;
      {
        std::lock_guard<std::mutex> l(th->lock);
        th->id = GetCurrentThreadId();
        th->started = true;
      }
      th->cv.notify_all();
      DWORD code = start(parameter);
      {
        std::lock_guard<std::mutex> l(th->lock);
        th->exitCode = code;
        th->done = true;
      }
      g_runningThreads.fetch_sub(1);
      th->cv.notify_all();
    });
    t.detach();
  } catch (...) {
    g_runningThreads.fetch_sub(1);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  DWORD id;
  {
    std::unique_lock<std::mutex> l(th->lock);
    th->cv.wait(l, [&] { return th->started; });
    id = th->id;
  }
  if (threadId) *threadId = id;
  return plat::internal::AddHandle(th);
}

BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target, DWORD /*access*/,
                     BOOL /*inherit*/, DWORD /*options*/) {
  if (!target || sourceProcess != GetCurrentProcess() || targetProcess != GetCurrentProcess()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (HandleKind kind : {HandleKind::Thread, HandleKind::Event}) {
    if (auto object = plat::internal::LookupHandle(source, kind)) {
      *target = plat::internal::AddHandle(object);
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

HANDLE GetCurrentProcess(void) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  auto th = plat::internal::Lookup<ThreadObject>(thread, HandleKind::Thread);
  if (!th) return FALSE;
  if (!exitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> l(th->lock);
  *exitCode = th->exitCode;
  return TRUE;
}

DWORD GetCurrentThreadId(void) { return static_cast<DWORD>(syscall(SYS_gettid)); }

DWORD GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  if (milliseconds == INFINITE) {
    for (;;) pause();
  }
  struct timespec ts = {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

namespace plat {
bool OtherThreadsRunning() { return g_runningThreads.load() > (t_layerThread ? 1 : 0); }
}  // namespace plat
