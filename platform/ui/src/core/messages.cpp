// Messages: sending (directly on the window's thread, through the target
// thread's queue from another one), posting, the per-thread queues, timers
// on the user interface's clock, and the message loops' pump.
#include <algorithm>
#include <atomic>
#include <chrono>

#include "core/internal.h"
#include "plat/threads.h"
#include "plat/ui_script.h"
#include "script/player.h"
#include "win/error.h"
#include "win/sync.h"
#include "win/time.h"

namespace plat {
namespace uiwin {

using ui::UiTime;

namespace {

typedef std::unique_lock<std::recursive_mutex> Lock;

std::atomic<ULONGLONG> g_timeLetPass{0};

// Where each subclass chain call stands, so that DefSubclassProc calls on
// the right next one.
struct ChainAt {
  HWND window;
  size_t index;
};
thread_local std::vector<ChainAt> t_chain;
thread_local std::vector<HWND> t_modal;
thread_local DWORD t_messageTime = 0;
thread_local bool t_inForeignSend = false;

LRESULT CallDirect(HWND h, UINT m, WPARAM w, LPARAM l) {
  WNDPROC proc;
  std::vector<SubclassEntry> chain;
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    Wnd* rec = Find(h);
    if (!rec) return 0;
    proc = rec->proc;
    chain = rec->subclasses;
  }
  if (!chain.empty()) {
    t_chain.push_back(ChainAt{h, 0});
    LRESULT r = chain[0].proc(h, m, w, l, chain[0].id, chain[0].data);
    t_chain.pop_back();
    return r;
  }
  return proc ? proc(h, m, w, l) : 0;
}

}  // namespace

std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId, bool create) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  auto it = S().queues.find(threadId);
  if (it != S().queues.end()) return it->second;
  if (!create) return nullptr;
  auto q = std::make_shared<ThreadQueue>();
  q->threadId = threadId;
  S().queues[threadId] = q;
  return q;
}

void HandleIncomingSent() {
  auto q = QueueOf(GetCurrentThreadId(), true);
  for (;;) {
    std::shared_ptr<SentMessage> m;
    {
      std::lock_guard<std::recursive_mutex> g(S().lock);
      if (q->sent.empty()) return;
      m = q->sent.front();
      q->sent.pop_front();
    }
    bool saved = t_inForeignSend;
    t_inForeignSend = true;
    LRESULT r = CallDirect(m->window, m->message, m->wParam, m->lParam);
    t_inForeignSend = saved;
    std::lock_guard<std::recursive_mutex> g(S().lock);
    m->result = r;
    m->done = true;
    if (auto sender = QueueOf(m->senderThread, false)) sender->wake.notify_all();
    S().anyWake.notify_all();
  }
}

namespace {

// Sends across threads; waits (handling what is sent to this thread
// meanwhile) until the result is there or `timeoutMs` (0: forever) passed.
bool SendAcross(DWORD target, const std::shared_ptr<SentMessage>& m, UINT timeoutMs) {
  auto q = QueueOf(target, true);
  auto me = QueueOf(GetCurrentThreadId(), true);
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    q->sent.push_back(m);
    q->wake.notify_all();
    S().anyWake.notify_all();
  }
  if (m->notify) return true;
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    HandleIncomingSent();
    Lock lk(S().lock);
    if (m->done) return true;
    if (timeoutMs && std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs)) {
      auto& list = q->sent;
      list.erase(std::remove(list.begin(), list.end(), m), list.end());
      return false;
    }
    // A target that went away (its windows were destroyed) answers 0.
    if (!Find(m->window, false)) return true;
    S().anyWake.wait_for(lk, std::chrono::milliseconds(5));
  }
}

MSG MakeMsg(HWND h, UINT m, WPARAM w, LPARAM l) {
  MSG msg{h, m, w, l, static_cast<DWORD>(UiTime()), POINT{0, 0}};
  GetCursorPos(&msg.pt);
  return msg;
}

bool InFilter(const MSG& m, HWND window, UINT lo, UINT hi) {
  if (window && m.hwnd != window && !IsChild(window, m.hwnd)) return false;
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

// The next message of the calling thread, without waiting.
bool TakeNext(MSG* out, HWND window, UINT lo, UINT hi, bool remove) {
  HandleIncomingSent();
  DWORD me = GetCurrentThreadId();
  auto q = QueueOf(me, true);
  std::lock_guard<std::recursive_mutex> g(S().lock);
  for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
    if (!InFilter(*it, window, lo, hi)) continue;
    *out = *it;
    if (remove) q->posted.erase(it);
    return true;
  }
  if (q->quit && ((lo == 0 && hi == 0) || (WM_QUIT >= lo && WM_QUIT <= hi))) {
    *out = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(q->quitCode), 0);
    if (remove) q->quit = false;
    return true;
  }
  if ((lo == 0 && hi == 0) || (WM_PAINT >= lo && WM_PAINT <= hi)) {
    for (auto& kv : S().windows) {
      Wnd* w = kv.second.get();
      if (!w || !w->needsPaint || w->threadId != me || w->destroying) continue;
      if (window && w->handle != window && !IsChild(window, w->handle)) continue;
      if (!IsWindowVisible(w->handle)) continue;
      *out = MakeMsg(w->handle, WM_PAINT, 0, 0);
      return true;
    }
  }
  if ((lo == 0 && hi == 0) || (WM_TIMER >= lo && WM_TIMER <= hi)) {
    ULONGLONG now = UiTime();
    for (auto& t : S().timers) {
      if (t.threadId != me || t.due > now) continue;
      if (window && t.window != window && !IsChild(window, t.window)) continue;
      *out = MakeMsg(t.window, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
      if (remove) t.due = now + std::max<UINT>(t.elapse, 1);
      return true;
    }
  }
  return false;
}

// The next time a timer of this thread is due (0: none).
ULONGLONG NextTimerDue() {
  DWORD me = GetCurrentThreadId();
  std::lock_guard<std::recursive_mutex> g(S().lock);
  ULONGLONG best = 0;
  for (auto& t : S().timers) {
    if (t.threadId == me && (best == 0 || t.due < best)) best = t.due;
  }
  return best;
}

// Whether another thread could still post to this one: it has windows, or
// it is a thread of the layer that has not returned yet (a windowless
// worker posts its answers to the thread that gave it work).
bool OthersAlive() {
  if (plat::OtherThreadsRunning()) return true;
  DWORD me = GetCurrentThreadId();
  std::lock_guard<std::recursive_mutex> g(S().lock);
  for (auto& kv : S().windows) {
    if (kv.second && kv.second->threadId != me) return true;
  }
  return false;
}

}  // namespace

bool PumpPending(HWND dialog, const std::function<bool()>& stop) {
  for (int guard = 0; guard < 100000; ++guard) {
    if (stop && stop()) return false;
    MSG msg;
    if (!TakeNext(&msg, nullptr, 0, 0, true)) return false;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return true;
    }
    if (msg.message == WM_PAINT) {
      DispatchMessageW(&msg);
      std::lock_guard<std::recursive_mutex> g(S().lock);
      if (Wnd* w = Find(msg.hwnd, false)) w->needsPaint = false;  // a procedure that never validates
      continue;
    }
    if (dialog && IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return false;
}

HWND ModalTop() { return t_modal.empty() ? nullptr : t_modal.back(); }
void PushModal(HWND window) { t_modal.push_back(window); }
void PopModal(HWND window) {
  auto it = std::find(t_modal.rbegin(), t_modal.rend(), window);
  if (it != t_modal.rend()) t_modal.erase(std::next(it).base());
}

}  // namespace uiwin

namespace ui {

// The host's monotonic clock, also on a system root whose tick counter is
// fixed: a fixed tick count keeps job bytes the same from run to run, while
// timers still have to come.
ULONGLONG UiTime() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
         uiwin::g_timeLetPass.load();
}

void AdvanceTime(DWORD ms) {
  uiwin::g_timeLetPass += ms;
  std::lock_guard<std::recursive_mutex> g(uiwin::S().lock);
  for (auto& kv : uiwin::S().queues) kv.second->wake.notify_all();
  uiwin::S().anyWake.notify_all();
}

void ResetTimeLetPass() { uiwin::g_timeLetPass = 0; }

}  // namespace ui
}  // namespace plat

using plat::ui::UiTime;
using plat::uiwin::Find;
using plat::uiwin::S;

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD target;
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    plat::uiwin::Wnd* w = Find(window);
    if (!w) return 0;
    target = w->threadId;
  }
  if (target == GetCurrentThreadId()) return plat::uiwin::CallDirect(window, message, wParam, lParam);
  auto m = std::make_shared<plat::uiwin::SentMessage>();
  *m = plat::uiwin::SentMessage{window, message, wParam, lParam, 0, false, false, GetCurrentThreadId()};
  plat::uiwin::SendAcross(target, m, 0);
  return m->result;
}

BOOL SendNotifyMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD target;
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    plat::uiwin::Wnd* w = Find(window);
    if (!w) return FALSE;
    target = w->threadId;
  }
  if (target == GetCurrentThreadId()) {
    plat::uiwin::CallDirect(window, message, wParam, lParam);
    return TRUE;
  }
  auto m = std::make_shared<plat::uiwin::SentMessage>();
  *m = plat::uiwin::SentMessage{window, message, wParam, lParam, 0, false, true, GetCurrentThreadId()};
  plat::uiwin::SendAcross(target, m, 0);
  return TRUE;
}

LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                            DWORD_PTR* result) {
  DWORD target;
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    plat::uiwin::Wnd* w = Find(window);
    if (!w) return 0;
    target = w->threadId;
  }
  LRESULT r;
  if (target == GetCurrentThreadId()) {
    r = plat::uiwin::CallDirect(window, message, wParam, lParam);
  } else {
    auto m = std::make_shared<plat::uiwin::SentMessage>();
    *m = plat::uiwin::SentMessage{window, message, wParam, lParam, 0, false, false, GetCurrentThreadId()};
    if (!plat::uiwin::SendAcross(target, m, timeout ? timeout : 1)) {
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
    r = m->result;
  }
  if (result) *result = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD target = GetCurrentThreadId();
  if (window) {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    plat::uiwin::Wnd* w = Find(window);
    if (!w) return FALSE;
    target = w->threadId;
  }
  auto q = plat::uiwin::QueueOf(target, true);
  std::lock_guard<std::recursive_mutex> g(S().lock);
  q->posted.push_back(plat::uiwin::MakeMsg(window, message, wParam, lParam));
  q->wake.notify_all();
  S().anyWake.notify_all();
  return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto q = plat::uiwin::QueueOf(threadId, threadId == GetCurrentThreadId());
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  std::lock_guard<std::recursive_mutex> g(S().lock);
  q->posted.push_back(plat::uiwin::MakeMsg(nullptr, message, wParam, lParam));
  q->wake.notify_all();
  S().anyWake.notify_all();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  auto q = plat::uiwin::QueueOf(GetCurrentThreadId(), true);
  std::lock_guard<std::recursive_mutex> g(S().lock);
  q->quit = true;
  q->quitCode = exitCode;
}

BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  MSG m;
  if (!plat::uiwin::TakeNext(&m, window, filterMin, filterMax, (remove & PM_REMOVE) != 0)) return FALSE;
  if (msg) *msg = m;
  plat::uiwin::t_messageTime = m.time;
  return TRUE;
}

BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  for (;;) {
    if (plat::uiwin::TakeNext(msg, window, filterMin, filterMax, true)) {
      plat::uiwin::t_messageTime = msg->time;
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    // Nothing there: the scripted user acts on the active window; with none,
    // only time passes (the other actions wait for the window they are for).
    HWND target = GetActiveWindow();
    if (target && plat::uiscript::PlayNext(target)) continue;
    plat::ui::Action wait;
    if (!target && plat::uiscript::TakeAnswer({plat::ui::ActionKind::kTimePasses}, &wait)) {
      plat::ui::AdvanceTime(wait.ms);
      plat::uiscript::Record(wait, nullptr, true, std::to_string(wait.ms) + " ms passed");
      continue;
    }
    ULONGLONG due = plat::uiwin::NextTimerDue();
    if (due == 0 && !plat::uiwin::OthersAlive()) {
      plat::uiscript::RecordLoopEnd(target, "message loop: script empty, nothing left to wait for; WM_QUIT");
      *msg = plat::uiwin::MakeMsg(nullptr, WM_QUIT, 0, 0);
      return FALSE;
    }
    auto q = plat::uiwin::QueueOf(GetCurrentThreadId(), true);
    std::unique_lock<std::recursive_mutex> lk(S().lock);
    if (!q->posted.empty() || !q->sent.empty() || q->quit) continue;
    ULONGLONG now = UiTime();
    ULONGLONG waitMs = due == 0 ? 50 : (due > now ? std::min<ULONGLONG>(due - now, 50) : 0);
    if (waitMs) S().anyWake.wait_for(lk, std::chrono::milliseconds(waitMs));
  }
}

BOOL WaitMessage(void) {
  MSG m;
  for (int i = 0; i < 200; ++i) {
    if (plat::uiwin::TakeNext(&m, nullptr, 0, 0, false)) return TRUE;
    std::unique_lock<std::recursive_mutex> lk(S().lock);
    S().anyWake.wait_for(lk, std::chrono::milliseconds(5));
  }
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(UiTime()));
    return 0;
  }
  if (!msg->hwnd) return 0;
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG*) { return FALSE; }
BOOL InSendMessage(void) { return plat::uiwin::t_inForeignSend ? TRUE : FALSE; }
BOOL ReplyMessage(LRESULT) { return plat::uiwin::t_inForeignSend ? TRUE : FALSE; }
DWORD GetMessageTime(void) { return plat::uiwin::t_messageTime; }
LONG GetMessagePos(void) {
  POINT p;
  GetCursorPos(&p);
  return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string key(name);
  for (auto& c : key) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
  std::lock_guard<std::recursive_mutex> g(S().lock);
  auto& map = S().registeredMessages;
  auto it = map.find(key);
  if (it != map.end()) return it->second;
  UINT id = 0xC000 + static_cast<UINT>(map.size());
  map[key] = id;
  return id;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

// ---- subclassing with a reference ----

BOOL SetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  plat::uiwin::Wnd* w = Find(window);
  if (!w || !proc) return FALSE;
  for (auto& e : w->subclasses) {
    if (e.proc == proc && e.id == id) {
      e.data = data;
      return TRUE;
    }
  }
  w->subclasses.insert(w->subclasses.begin(), plat::uiwin::SubclassEntry{proc, id, data});
  return TRUE;
}

BOOL GetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR* data) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  plat::uiwin::Wnd* w = Find(window);
  if (!w) return FALSE;
  for (auto& e : w->subclasses) {
    if (e.proc == proc && e.id == id) {
      if (data) *data = e.data;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL RemoveWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  plat::uiwin::Wnd* w = Find(window);
  if (!w) return FALSE;
  for (auto it = w->subclasses.begin(); it != w->subclasses.end(); ++it) {
    if (it->proc == proc && it->id == id) {
      w->subclasses.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT DefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& chain = plat::uiwin::t_chain;
  size_t at = 0;
  bool found = false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it->window == window) {
      at = it->index + 1;
      found = true;
      break;
    }
  }
  std::vector<plat::uiwin::SubclassEntry> list;
  WNDPROC proc;
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    plat::uiwin::Wnd* w = Find(window);
    if (!w) return 0;
    list = w->subclasses;
    proc = w->proc;
  }
  if (found && at < list.size()) {
    chain.push_back(plat::uiwin::ChainAt{window, at});
    LRESULT r = list[at].proc(window, message, wParam, lParam, list[at].id, list[at].data);
    chain.pop_back();
    return r;
  }
  return proc ? proc(window, message, wParam, lParam) : 0;
}

// ---- timers ----

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  DWORD thread = GetCurrentThreadId();
  if (window) {
    plat::uiwin::Wnd* w = Find(window);
    if (!w) return 0;
    thread = w->threadId;
  }
  elapse = std::max<UINT>(elapse, 10);
  auto& timers = S().timers;
  if (window) {
    for (auto& t : timers) {
      if (t.window == window && t.id == id) {
        t.elapse = elapse;
        t.proc = proc;
        t.due = UiTime() + elapse;
        return id;
      }
    }
  } else {
    id = S().nextTimerId++;
  }
  timers.push_back(plat::uiwin::Timer{window, id, elapse, proc, UiTime() + elapse, thread});
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  auto& timers = S().timers;
  for (auto it = timers.begin(); it != timers.end(); ++it) {
    if (it->window == window && it->id == id) {
      timers.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}
