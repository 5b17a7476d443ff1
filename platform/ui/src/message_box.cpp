// Message boxes: scripted answers, default buttons, the record of calls.
#include <deque>
#include <mutex>

#include "plat/ui_script.h"
#include "win/error.h"
#include "win/locale.h"
#include "win/winuser.h"

namespace {

struct MessageBoxScript {
  std::mutex lock;
  std::deque<int> answers;
  std::vector<plat::ui::MessageBoxCall> calls;
};

MessageBoxScript& Script() {
  static MessageBoxScript* s = new MessageBoxScript;  // boxes may come from exit handlers
  return *s;
}

// The buttons of a style from left to right; empty for an unknown set.
std::vector<int> Buttons(UINT type) {
  std::vector<int> b;
  switch (type & MB_TYPEMASK) {
    case MB_OK: b = {IDOK}; break;
    case MB_OKCANCEL: b = {IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: b = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: b = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: b = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: b = {IDRETRY, IDCANCEL}; break;
    case MB_CANCELTRYCONTINUE: b = {IDCANCEL, IDTRYAGAIN, IDCONTINUE}; break;
    default: return b;
  }
  if (type & MB_HELP) b.push_back(IDHELP);
  return b;
}

}  // namespace

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  plat::ui::MessageBoxCall call;
  call.owner = hWnd;
  call.text = lpText ? lpText : u"";
  call.caption = lpCaption ? lpCaption : u"Error";
  call.type = uType;
  const std::vector<int> buttons = Buttons(uType);
  MessageBoxScript& s = Script();
  std::lock_guard<std::mutex> g(s.lock);
  if (buttons.empty()) {
    call.answer = 0;
    s.calls.push_back(call);
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  if (!s.answers.empty()) {
    call.answer = s.answers.front();
    call.scripted = true;
    s.answers.pop_front();
  } else {
    size_t def = (uType & MB_DEFMASK) >> 8;
    call.answer = buttons[def < buttons.size() ? def : 0];
  }
  s.calls.push_back(call);
  return call.answer;
}

namespace plat {
namespace ui {

void PushMessageBoxAnswer(int answer) {
  MessageBoxScript& s = Script();
  std::lock_guard<std::mutex> g(s.lock);
  s.answers.push_back(answer);
}

size_t PendingMessageBoxAnswers() {
  MessageBoxScript& s = Script();
  std::lock_guard<std::mutex> g(s.lock);
  return s.answers.size();
}

std::vector<MessageBoxCall> MessageBoxCalls() {
  MessageBoxScript& s = Script();
  std::lock_guard<std::mutex> g(s.lock);
  return s.calls;
}

void ClearMessageBoxes() {
  MessageBoxScript& s = Script();
  std::lock_guard<std::mutex> g(s.lock);
  s.answers.clear();
  s.calls.clear();
}

void ResetScript() { ClearMessageBoxes(); }

}  // namespace ui
}  // namespace plat

namespace {

std::u16string FromAnsi(LPCSTR text) {
  std::u16string out;
  if (!text) return out;
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 0) return out;
  out.resize(static_cast<size_t>(n));
  MultiByteToWideChar(CP_ACP, 0, text, -1, &out[0], n);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

}  // namespace

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  const std::u16string text = FromAnsi(lpText);
  const std::u16string caption = FromAnsi(lpCaption);
  return MessageBoxW(hWnd, lpText ? text.c_str() : nullptr, lpCaption ? caption.c_str() : nullptr, uType);
}
