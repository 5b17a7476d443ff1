// Window classes: the program's own (per module instance) and the system's
// (controls and the dialog class), found by name without regard to case.
#include <mutex>

#include "core/internal.h"
#include "win/error.h"

namespace plat {
namespace uiwin {

// Each control file registers its class through this table (controls/,
// common/, dialog/); EnsureSystemClasses runs them once.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterDialogClass();
void RegisterCommonClasses();

// Looks for the best match in three steps: a class registered by this very instance wins at once,
// then the first system or CS_GLOBALCLASS class of that name, then any class of that name. A null
// instance accepts every match in the second step. Returns null if nothing fits.
std::shared_ptr<ClassRec> FindClass(const std::u16string& name, HINSTANCE instance) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  std::shared_ptr<ClassRec> global;
  for (auto& c : S().classes) {
    // Lets callers pass an atom in place of a name: both sides go through NameOf and compare as
    // text.
    bool named = SameName(c->name, name) || (c->atom && name == NameOf(MAKEINTATOM(c->atom)));
    if (!named) continue;
    if (!c->system && c->instance == instance) return c;
    if (!global && (c->system || (c->style & CS_GLOBALCLASS) || instance == nullptr)) global = c;
  }
  if (!global) {
    for (auto& c : S().classes) {
      if (SameName(c->name, name)) return c;  // a class of another module of the process
    }
  }
  return global;
}

// Adds a class that FindClass gives to every instance. No duplicate check is made, so each name
// should come here once. A negative backgroundColor means no background brush.
void RegisterSystemClass(const char16_t* name, WNDPROC proc, int wndExtra, UINT style, int backgroundColor) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  auto c = std::make_shared<ClassRec>();
  c->name = name;
  c->proc = proc;
  c->wndExtra = wndExtra;
  c->style = style | CS_GLOBALCLASS;
  c->system = true;
  c->background = backgroundColor >= 0 ? GetSysColorBrush(backgroundColor) : nullptr;
  c->atom = S().nextAtom++;
  S().classes.push_back(c);
}

void EnsureSystemClasses() {
  static std::once_flag once;
  // Threads that arrive during the first call wait until all the classes are in the list. A
  // registration function run from here must not call EnsureSystemClasses again, since re-entering
  // the same once_flag deadlocks.
  std::call_once(once, [] {
    RegisterDialogClass();
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterCommonClasses();
  });
}

}  // namespace uiwin
}  // namespace plat

using plat::uiwin::S;

namespace {

ATOM Register(const WNDCLASSEXW& wc) {
  // The system classes must be listed first, or a program could take a name such as "Static"
  // before the check below knows of it.
  plat::uiwin::EnsureSystemClasses();
  if (!wc.lpfnWndProc || !wc.lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string name = plat::uiwin::NameOf(wc.lpszClassName);
  std::lock_guard<std::recursive_mutex> g(S().lock);
  for (auto& c : S().classes) {
    // Names are unique per module: two modules may each register "Main", but one module cannot do
    // so twice. A system class blocks its name for everyone.
    if (plat::uiwin::SameName(c->name, name) && (c->system || c->instance == wc.hInstance)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto c = std::make_shared<plat::uiwin::ClassRec>();
  c->name = name;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->clsExtra = wc.cbClsExtra;
  c->wndExtra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  if (wc.lpszMenuName) c->menuName = plat::uiwin::NameOf(wc.lpszMenuName);
  // Taken under the lock, so two threads cannot be given the same atom.
  c->atom = S().nextAtom++;
  S().classes.push_back(c);
  return c->atom;
}

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Register(*wc);
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Both registration calls end in Register, so they share its checks. The trailing null is the
  // small icon, which WNDCLASSW does not have.
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                 wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return Register(ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  std::u16string name = plat::uiwin::NameOf(className);
  std::lock_guard<std::recursive_mutex> g(S().lock);
  auto& list = S().classes;
  for (auto it = list.begin(); it != list.end(); ++it) {
    // System classes are skipped, so trying to remove one ends in ERROR_CLASS_DOES_NOT_EXIST.
    if ((*it)->system || (*it)->instance != instance || !plat::uiwin::SameName((*it)->name, name)) continue;
    // The class has to stay listed while windows of it exist.
    if ((*it)->windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    // The erase invalidates the iterator, so the loop must be left at once. Anyone still holding
    // the shared_ptr keeps the record alive.
    list.erase(it);
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* wc) {
  plat::uiwin::EnsureSystemClasses();
  if (!wc) return FALSE;
  auto c = plat::uiwin::FindClass(plat::uiwin::NameOf(className), instance);
  // FindClass may fall back to a class of another module. For a caller that names an instance this
  // counts as not found.
  if (!c || (!c->system && instance && c->instance != instance)) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  wc->cbSize = sizeof(WNDCLASSEXW);
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->instance;
  wc->hIcon = c->icon;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  wc->lpszMenuName = nullptr;
  // This is the caller's own pointer, so it stays valid only as long as the caller's string does.
  wc->lpszClassName = className;
  wc->hIconSm = nullptr;
  // The atom serves as the TRUE value.
  return c->atom;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc) {
  WNDCLASSEXW ex;
  // ex is filled only on success, so it must not be read after a failure.
  if (!wc || !GetClassInfoExW(instance, className, &ex)) return FALSE;
  *wc = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance,
                  ex.hIcon, ex.hCursor, ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
  return TRUE;
}
