// The scripted user: the queue of actions, playing one on a window, the
// modal loops that play them, and the record of what happened.
#include <algorithm>
#include <deque>
#include <mutex>

#include "core/internal.h"
#include "plat/sysroot.h"
#include "script/player.h"
#include "win/prsht.h"

namespace plat {
namespace ui {

namespace {

// Plays a queue of user actions on windows and keeps a record of what came of each. Actions are
// built by small makers, queued under one lock, and taken from the front either by PlayNext, which
// acts on a window, or by TakeAnswer, for a caller that waits for a certain kind. RunModal drives
// a modal window by alternating between pending messages and the next action, and cancels the
// window once the script runs dry. The lock guards the queue and the records only; it is not held
// while an action plays, because playing can open another modal loop that needs it.
struct Script {
  std::mutex lock;
  std::deque<Action> actions;
  std::vector<PlayedAction> played;
  std::vector<ShellCall> shell;
  std::deque<INT_PTR> shellAnswers;
  std::vector<HelpCall> help;
  std::vector<DialogCall> dialogs;
};

// Made on first use and never deleted, so it can still be used by code that runs while statics are
// destroyed at exit.
Script& Sc() {
  static Script* s = new Script;
  return *s;
}

Action Make(ActionKind k) {
  Action a;
  a.kind = k;
  return a;
}

}  // namespace

Action Click(int id) {
  Action a = Make(ActionKind::kClick);
  a.id = id;
  return a;
}
// The wanted state travels in `index`.
Action Check(int id, int state) {
  Action a = Make(ActionKind::kCheck);
  a.id = id;
  a.index = state;
  return a;
}
Action Type(int id, const std::u16string& text) {
  Action a = Make(ActionKind::kType);
  a.id = id;
  a.text = text;
  return a;
}
Action PickIndex(int id, int index, UINT keysHeld) {
  Action a = Make(ActionKind::kPickIndex);
  a.id = id;
  a.index = index;
  a.keysHeld = keysHeld;
  return a;
}
Action PickText(int id, const std::u16string& text, UINT keysHeld) {
  Action a = Make(ActionKind::kPickText);
  a.id = id;
  a.text = text;
  a.keysHeld = keysHeld;
  return a;
}
Action ChooseTab(int index) {
  Action a = Make(ActionKind::kChooseTab);
  a.index = index;
  return a;
}
// Same kind as ChooseTab; a text that is not empty is what makes PlayOn look the tab up by its
// title.
Action ChooseTabTitled(const std::u16string& title) {
  Action a = Make(ActionKind::kChooseTab);
  a.text = title;
  return a;
}
Action Key(UINT key) {
  Action a = Make(ActionKind::kKey);
  a.key = key;
  return a;
}
Action MenuCommand(int id) {
  Action a = Make(ActionKind::kMenuCommand);
  a.id = id;
  return a;
}
// Same kind as MenuCommand, with a text in place of the ID.
Action MenuText(const std::u16string& text) {
  Action a = Make(ActionKind::kMenuCommand);
  a.text = text;
  return a;
}
// An empty path is a cancel.
Action FileAnswer(const std::u16string& path) {
  Action a = Make(ActionKind::kFileAnswer);
  a.text = path;
  a.cancel = path.empty();
  return a;
}
Action ColorAnswer(DWORD color) {
  Action a = Make(ActionKind::kColorAnswer);
  a.color = color;
  return a;
}
Action FontAnswer(const std::u16string& face, int points, int weight, bool italic) {
  Action a = Make(ActionKind::kFontAnswer);
  a.text = face;
  a.points = points;
  a.weight = weight;
  a.italic = italic;
  return a;
}
// A cancel is a file answer with the flag set. That is why the colour and font dialogs accept file
// answers besides their own kind.
Action CancelAnswer() {
  Action a = Make(ActionKind::kFileAnswer);
  a.cancel = true;
  return a;
}
Action TimePasses(DWORD ms) {
  Action a = Make(ActionKind::kTimePasses);
  a.ms = ms;
  return a;
}
Action DoubleClick(int id, int index) {
  Action a = Make(ActionKind::kDoubleClick);
  a.id = id;
  a.index = index;
  return a;
}
Action Scroll(int id, int position) {
  Action a = Make(ActionKind::kScroll);
  a.id = id;
  a.index = position;
  return a;
}
Action Drag(int id, POINT from, POINT to) {
  Action a = Make(ActionKind::kDrag);
  a.id = id;
  a.from = from;
  a.to = to;
  return a;
}
Action Snapshot(const std::u16string& path) {
  Action a = Make(ActionKind::kSnapshot);
  a.text = path;
  return a;
}

Action SystemCommand(int command) {
  Action a = Make(ActionKind::kSystemCommand);
  a.id = command;
  return a;
}

Action Look(const std::function<void(HWND)>& look) {
  Action a = Make(ActionKind::kLook);
  a.look = look;
  return a;
}

void PushAction(const Action& action) {
  std::lock_guard<std::mutex> g(Sc().lock);
  Sc().actions.push_back(action);
}

// Inserted under a single lock, so actions queued by another thread cannot land between these.
void PushActions(const std::vector<Action>& actions) {
  std::lock_guard<std::mutex> g(Sc().lock);
  Sc().actions.insert(Sc().actions.end(), actions.begin(), actions.end());
}

size_t PendingActions() {
  std::lock_guard<std::mutex> g(Sc().lock);
  return Sc().actions.size();
}

// This and the other record readers return a copy made under the lock, so the caller can walk it
// while actions go on playing.
std::vector<PlayedAction> PlayedActions() {
  std::lock_guard<std::mutex> g(Sc().lock);
  return Sc().played;
}

std::vector<ShellCall> ShellCalls() {
  std::lock_guard<std::mutex> g(Sc().lock);
  return Sc().shell;
}

void PushShellAnswer(INT_PTR answer) {
  std::lock_guard<std::mutex> g(Sc().lock);
  Sc().shellAnswers.push_back(answer);
}

std::vector<HelpCall> HelpCalls() {
  std::lock_guard<std::mutex> g(Sc().lock);
  return Sc().help;
}

std::vector<DialogCall> DialogCalls() {
  std::lock_guard<std::mutex> g(Sc().lock);
  return Sc().dialogs;
}

void ResetTimeLetPass();

// Empties the queue, the records and the shell answers in one locked step. The two neighbouring
// resets are called outside that block: the mutex is not recursive, so a call that came back to it
// from inside would block on itself.
void ResetScript() {
  ClearMessageBoxes();
  {
    std::lock_guard<std::mutex> g(Sc().lock);
    Sc().actions.clear();
    Sc().played.clear();
    Sc().shell.clear();
    Sc().shellAnswers.clear();
    Sc().help.clear();
    Sc().dialogs.clear();
  }
  ResetTimeLetPass();
}

}  // namespace ui

namespace uiscript {

using ui::Action;
using ui::ActionKind;
using ui::Sc;

namespace {

std::string Utf8(const std::u16string& s) { return plat::WideToUtf8(s); }

bool TakeFront(Action* out) {
  std::lock_guard<std::mutex> g(Sc().lock);
  if (Sc().actions.empty()) return false;
  *out = Sc().actions.front();
  Sc().actions.pop_front();
  return true;
}

// A control with `id` below `root`: a visible one first (the current page
// of a sheet), else any.
HWND FindControl(HWND root, int id) {
  // Kept as second best: returning a hidden control lets PlayOn say that it is hidden, not that
  // there is none.
  HWND any = nullptr;
  std::vector<HWND> stack{root};
  std::vector<HWND> order;
  // Walks the tree depth first without recursion. The window lock is held only while one window's
  // children are copied, and a window that has gone by the time its turn comes is skipped.
  while (!stack.empty()) {
    HWND h = stack.back();
    stack.pop_back();
    std::vector<HWND> kids;
    {
      std::lock_guard<std::recursive_mutex> g(uiwin::S().lock);
      uiwin::Wnd* w = uiwin::Find(h, false);
      if (!w) continue;
      kids = w->children;
    }
    // Pushed in reverse so that the first child is popped first, which keeps `order` in the
    // windows' own order and makes the first match win.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    if (h != root) order.push_back(h);
  }
  for (HWND h : order) {
    if (GetDlgCtrlID(h) != id) continue;
    if (IsWindowVisible(h)) return h;
    if (!any) any = h;
  }
  return any;
}

std::string Num(long v) { return std::to_string(v); }

// The tab control a "choose tab" means: the sheet's, else the first one.
HWND TabControlFor(HWND target) {
  // Starts at the target and goes up, so a page inside a property sheet finds the sheet's tabs
  // before any tab control of its own.
  for (HWND h = target; h; h = GetAncestor(h, GA_PARENT)) {
    if (HWND tab = reinterpret_cast<HWND>(SendMessageW(h, PSM_GETTABCONTROL, 0, 0))) {
      // A window that is no property sheet may give that message number a meaning of its own, so
      // the answer counts only if it really is a tab control.
      if (IsWindow(tab) && uiwin::IsClass(tab, WC_TABCONTROLW)) return tab;
    }
  }
  std::vector<HWND> found;
  EnumChildWindows(
      target,
      [](HWND h, LPARAM l) -> BOOL {
        if (uiwin::IsClass(h, WC_TABCONTROLW)) {
          reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
          // Stops the enumeration at the first match, so `found` holds one window at most.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.empty() ? nullptr : found.front();
}

// A person clicking tab `index`.
bool ClickTab(HWND tab, int index, std::string* effect) {
  int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
  if (index < 0 || index >= count) {
    *effect = "no tab " + Num(index);
    return false;
  }
  // Choosing the current tab succeeds without any notification, so the parent sees no change.
  if (SendMessageW(tab, TCM_GETCURSEL, 0, 0) == index) {
    *effect = "tab " + Num(index) + " already chosen";
    return true;
  }
  NMHDR hdr{};
  // TCM_SETCURSEL does not send the selection notifications itself, so they are sent by hand
  // around it. The parent must be asked before the change: a non-zero answer keeps the old tab.
  if (uiwin::NotifyParentNm(tab, &hdr, TCN_SELCHANGING)) {
    *effect = "tab change refused";
    return false;
  }
  SendMessageW(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  NMHDR hdr2{};
  uiwin::NotifyParentNm(tab, &hdr2, TCN_SELCHANGE);
  *effect = "tab " + Num(index) + " chosen";
  return true;
}

int TabByTitle(HWND tab, const std::u16string& title) {
  int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    WCHAR buf[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buf;
    item.cchTextMax = 256;
    SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    std::u16string t(buf);
    // Ampersands are dropped on both sides, so "&General" on the tab matches "General" in the
    // script.
    t.erase(std::remove(t.begin(), t.end(), u'&'), t.end());
    std::u16string want = title;
    want.erase(std::remove(want.begin(), want.end(), u'&'), want.end());
    if (uiwin::SameName(t, want)) return i;
  }
  return -1;
}

void SendKey(HWND dialog, HWND to, UINT vk) {
  MSG m{to, WM_KEYDOWN, vk, 1, 0, POINT{0, 0}};
  // The dialog gets the key first, as in a normal message loop, so it can handle keys such as Tab
  // and Enter; only a key it does not take goes straight to the window.
  if (!dialog || !IsDialogMessageW(dialog, &m)) DispatchMessageW(&m);
  // The codes from VK_PRIOR to VK_DELETE are also those of punctuation characters. Without the
  // exception the Down key, 0x28, would type a '(' as well. The window is tested again because the
  // key press may have destroyed it.
  if (IsWindow(to) && vk >= 0x20 && vk < 0x7F && vk != VK_SPACE && !(vk >= VK_PRIOR && vk <= VK_DELETE)) {
    MSG c{to, WM_CHAR, vk, 1, 0, POINT{0, 0}};
    DispatchMessageW(&c);
  }
  if (IsWindow(to)) {
    MSG u{to, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u), 0, POINT{0, 0}};
    DispatchMessageW(&u);
  }
}

// Kinds that name no control are handled and returned inside the switch; the rest fall through to
// the search by ID below. `effect` gets the text for the record, and the result says whether the
// action was done.
bool PlayOn(HWND target, const Action& a, std::string* effect) {
  switch (a.kind) {
    case ActionKind::kTimePasses:
      ui::AdvanceTime(a.ms);
      *effect = Num(static_cast<long>(a.ms)) + " ms passed";
      return true;
    case ActionKind::kSnapshot: {
      std::string error;
      if (!ui::SnapshotWindow(target, plat::ToHostPath(a.text), &error)) {
        *effect = "snapshot failed: " + error;
        return false;
      }
      *effect = "snapshot written";
      return true;
    }
    case ActionKind::kLook:
      if (a.look) a.look(target);
      *effect = "looked";
      return true;
    case ActionKind::kSystemCommand: {
      // The system menu and the caption buttons belong to the top-level
      // window, which must have them.
      HWND top = GetAncestor(target, GA_ROOT);
      // Falls back to the target itself when no root window is found.
      if (!top) top = target;
      const DWORD style = static_cast<DWORD>(GetWindowLongW(top, GWL_STYLE));
      if (!(style & WS_SYSMENU)) {
        *effect = "no system menu";
        return false;
      }
      SendMessageW(top, WM_SYSCOMMAND, static_cast<WPARAM>(a.id), 0);
      *effect = "system command " + Num(a.id);
      return true;
    }
    case ActionKind::kChooseTab: {
      HWND tab = TabControlFor(target);
      if (!tab) {
        *effect = "no tabs";
        return false;
      }
      // Either way a negative index ends below, before anything is sent to the tab control.
      int index = a.text.empty() ? a.index : TabByTitle(tab, a.text);
      if (index < 0) {
        *effect = "no tab titled '" + Utf8(a.text) + "'";
        return false;
      }
      return ClickTab(tab, index, effect);
    }
    case ActionKind::kKey: {
      HWND focus = GetFocus();
      // Focus in some other window does not count: the key then goes to the target itself.
      if (!focus || (focus != target && !IsChild(target, focus))) focus = target;
      HWND dialog = target;
      // The walk does not stop at the first dialog it meets, so the outermost one above the focus
      // wins. For a dialog nested in another, the outer one handles the key.
      for (HWND h = focus; h; h = GetAncestor(h, GA_PARENT)) {
        std::lock_guard<std::recursive_mutex> g(uiwin::S().lock);
        if (uiwin::DialogOf(h)) dialog = h;
      }
      SendKey(dialog, focus, a.key);
      *effect = "key " + Num(static_cast<long>(a.key));
      return true;
    }
    case ActionKind::kMenuCommand: case ActionKind::kFileAnswer: case ActionKind::kColorAnswer:
    case ActionKind::kFontAnswer:
      *effect = "not for this window (no menu or common dialog open)";
      return false;
    default:
      break;
  }
  HWND c = FindControl(target, a.id);
  if (!c) {
    *effect = "no control " + Num(a.id);
    return false;
  }
  // A person cannot use a hidden or disabled control, so the action fails here before anything
  // reaches the control.
  if (!IsWindowVisible(c) || !IsWindowEnabled(c)) {
    *effect = "control " + Num(a.id) + (IsWindowVisible(c) ? " is disabled" : " is hidden");
    return false;
  }
  return uiwin::PlayOnControl(c, a, effect);
}

}  // namespace

// Looking and taking happen under one lock, so the action judged is the action removed. On a
// mismatch the queue is left as it was.
bool TakeAnswer(std::initializer_list<ActionKind> kinds, Action* out) {
  std::lock_guard<std::mutex> g(Sc().lock);
  if (Sc().actions.empty()) return false;
  const Action& a = Sc().actions.front();
  if (std::find(kinds.begin(), kinds.end(), a.kind) == kinds.end()) return false;
  *out = a;
  Sc().actions.pop_front();
  return true;
}

void Record(const Action& action, HWND window, bool done, const std::string& effect) {
  ui::PlayedAction p;
  p.action = action;
  p.window = window;
  // The title is read now because the window may be gone when the record is looked at. It is also
  // read before the lock is taken.
  if (IsWindow(window)) p.windowTitle = uiwin::WindowText(window);
  p.done = done;
  p.effect = effect;
  std::lock_guard<std::mutex> g(Sc().lock);
  Sc().played.push_back(p);
}

void RecordLoopEnd(HWND window, const std::string& effect) {
  ui::PlayedAction p;
  // Marks an entry that no script action caused.
  p.fromScript = false;
  p.window = window;
  if (IsWindow(window)) p.windowTitle = uiwin::WindowText(window);
  p.done = true;
  p.effect = effect;
  std::lock_guard<std::mutex> g(Sc().lock);
  Sc().played.push_back(p);
}

bool PlayNext(HWND target) {
  Action a;
  if (!TakeFront(&a)) return false;
  // The record is made before the action plays, so that what a nested loop
  // plays meanwhile (a dialog the action opened) comes after it.
  size_t at;
  {
    ui::PlayedAction p;
    p.action = a;
    p.window = target;
    if (IsWindow(target)) p.windowTitle = uiwin::WindowText(target);
    std::lock_guard<std::mutex> g(Sc().lock);
    // An index is kept, not a reference, because nested loops may add records and make the vector
    // move. If a click is entry 3 and its dialog plays entries 4 and 5, entry 3 is still filled in
    // afterwards.
    at = Sc().played.size();
    Sc().played.push_back(p);
  }
  std::string effect;
  bool done = false;
  if (target && IsWindow(target)) {
    done = PlayOn(target, a, &effect);
  } else if (a.kind == ActionKind::kTimePasses) {
    ui::AdvanceTime(a.ms);
    done = true;
    effect = Num(static_cast<long>(a.ms)) + " ms passed";
  } else {
    effect = "no window to act on";
  }
  std::lock_guard<std::mutex> g(Sc().lock);
  // The records may have been cleared while the action played, so the index is checked before use.
  if (at < Sc().played.size()) {
    Sc().played[at].done = done;
    Sc().played[at].effect = effect;
  }
  // True means that an action was taken, not that it worked.
  return true;
}

}  // namespace uiscript

namespace ui {
bool PlayNextOn(HWND window) { return uiscript::PlayNext(window); }
}  // namespace ui

namespace uiscript {

// The next action names a control that `window` does not have: while
// `window` is held open for another thread's answer (a progress dialog),
// a user would wait for it to go, not click into it.
bool NextIsForAnotherWindow(HWND window) {
  Action a;
  {
    std::lock_guard<std::mutex> g(Sc().lock);
    if (Sc().actions.empty()) return false;
    // Copied so that the lock can be released before FindControl goes through the windows.
    a = Sc().actions.front();
  }
  switch (a.kind) {
    case ActionKind::kClick:
    case ActionKind::kCheck:
    case ActionKind::kType:
    case ActionKind::kPickIndex:
    case ActionKind::kPickText:
    case ActionKind::kScroll:
    case ActionKind::kDoubleClick:
    case ActionKind::kDrag:
      // An ID of 0 is never taken as pointing to another window. A control that is hidden still
      // counts as present.
      return a.id != 0 && FindControl(window, a.id) == nullptr;
    default:
      return false;
  }
}

// The order of the tests in a turn matters: end of the window first, then busy, then held, then
// the script. With an empty script and no hold, one turn calls `cancel`, and the next ends the
// loop whether or not the window obeyed.
void RunModal(HWND window, const std::function<bool()>& ended, const std::function<void()>& cancel) {
  uiwin::PushModal(window);
  bool cancelled = false;
  // A bound, so that a window which never ends cannot keep the loop going for good. Turns spent
  // waiting count too.
  for (int turns = 0; turns < 1000000; ++turns) {
    if (uiwin::PumpPending(window, ended)) {
      // WM_QUIT while a modal loop runs: the loop ends as Cancel, the quit stays.
      if (!ended() && IsWindow(window)) cancel();
      break;
    }
    if (ended() || !IsWindow(window)) break;
    // While the window is busy no action is taken at all, not even one meant for it.
    if (WaitWhileBusy(window)) continue;
    // The action stays queued while the hold lasts. Once the hold is gone this test fails, and the
    // action is played on this window after all.
    if (NextIsForAnotherWindow(window) && WaitWhileHeld(window)) continue;
    if (PlayNext(window)) continue;
    // An empty script does not cancel a held window, since another thread is still expected to end
    // it.
    if (!cancelled && WaitWhileHeld(window)) continue;
    if (cancelled) break;
    cancelled = true;
    RecordLoopEnd(window, "script empty: ended as Cancel");
    cancel();
  }
  // Handles what the last action or the cancel left pending, while the window is still on the
  // modal stack.
  uiwin::PumpPending(window, ended);
  uiwin::PopModal(window);
}

void RecordDialogCall(const ui::DialogCall& call) {
  std::lock_guard<std::mutex> g(Sc().lock);
  Sc().dialogs.push_back(call);
}

void RecordHelpCall(const ui::HelpCall& call) {
  std::lock_guard<std::mutex> g(Sc().lock);
  Sc().help.push_back(call);
}

void RecordShellCall(const ui::ShellCall& call) {
  std::lock_guard<std::mutex> g(Sc().lock);
  Sc().shell.push_back(call);
}

// Answers are used up in the order they were pushed. When there is none `answer` is left alone, so
// the default set by ShellExecuteW stands.
bool TakeShellAnswer(INT_PTR* answer) {
  std::lock_guard<std::mutex> g(Sc().lock);
  if (Sc().shellAnswers.empty()) return false;
  *answer = Sc().shellAnswers.front();
  Sc().shellAnswers.pop_front();
  return true;
}

}  // namespace uiscript
}  // namespace plat
