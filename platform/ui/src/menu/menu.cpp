// Menus: objects in memory with their items; popup menus answered by the
// scripted user; menus of a module's RT_MENU resources.
#include <algorithm>
#include <mutex>
#include <set>

#include "core/internal.h"
#include "dialog/template.h"
#include "plat/sysroot.h"
#include "script/player.h"
#include "win/error.h"

// Keeps menus as heap records whose address serves as the HMENU, and lets a script pick from popup
// menus. A handle is valid only while its record is in the live set, which Rec checks. The mutex
// in M() guards that set and the records and is not recursive: Rec, ItemOf, Pick and Free expect
// it to be held, while Make and FromTemplate must be called without it. Items live in vectors, so
// a pointer from ItemOf is good only until the menu changes or the lock is released.
struct PLAT_MENU_ITEM {
  UINT flags = 0;  // MF_ type and state bits
  UINT_PTR id = 0;
  // Belongs to the menu holding the item: Free destroys it along with that menu.
  HMENU submenu = nullptr;
  std::u16string text;
  // A value of the application, stored and handed back without being interpreted.
  ULONG_PTR data = 0;
};

namespace {

struct MenuRec {
  bool popup = false;
  std::vector<PLAT_MENU_ITEM> items;
  UINT defaultItem = static_cast<UINT>(-1);
};

struct Menus {
  std::mutex lock;
  std::set<MenuRec*> live;
};

Menus& M() {
  // Allocated once and never deleted, so menus stay usable while other static objects are being
  // destroyed.
  static Menus* m = new Menus;
  return *m;
}

// The address is looked up in the live set before it is followed, so a destroyed or foreign handle
// is refused without touching its memory. Null is the failure result, and ItemOf and Pick accept
// it.
MenuRec* Rec(HMENU menu) {
  auto* r = static_cast<MenuRec*>(menu);
  if (!r || !M().live.count(r)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  return r;
}

HMENU Make(bool popup) {
  auto* r = new MenuRec;
  r->popup = popup;
  // Takes the lock itself, so calling this with the lock held would deadlock.
  std::lock_guard<std::mutex> g(M().lock);
  M().live.insert(r);
  return r;
}

// The item at `item` by command (searching submenus) or by position; the
// menu that holds it in *owner.
PLAT_MENU_ITEM* ItemOf(MenuRec* m, UINT item, UINT flags, MenuRec** owner, int depth = 0) {
  if (!m || depth > 16) return nullptr;
  if (flags & MF_BYPOSITION) {
    // A position counts within this menu only; submenus are searched just for command IDs.
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    return &m->items[item];
  }
  // The menu's own commands are tried before any submenu, so they win when an ID occurs twice.
  // Separators and popup items are not found by ID.
  for (auto& it : m->items) {
    if (!(it.flags & MF_POPUP) && it.id == item && !(it.flags & MF_SEPARATOR)) {
      if (owner) *owner = m;
      return &it;
    }
  }
  for (auto& it : m->items) {
    if (it.flags & MF_POPUP) {
      // A submenu that has been destroyed gives null from Rec and is passed over. The depth limit
      // ends the search if menus contain each other.
      if (PLAT_MENU_ITEM* found = ItemOf(Rec(it.submenu), item, flags, owner, depth + 1)) return found;
    }
  }
  return nullptr;
}

PLAT_MENU_ITEM MakeItem(UINT flags, UINT_PTR idOrMenu, LPCWSTR text) {
  PLAT_MENU_ITEM it;
  // MF_BYPOSITION and the other bits removed here steer the call and are not properties of the
  // item.
  it.flags = flags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
  if (flags & MF_POPUP) {
    // The same argument carries either a submenu or a command ID, so a popup item keeps ID 0.
    it.submenu = reinterpret_cast<HMENU>(idOrMenu);
  } else {
    it.id = idOrMenu;
  }
  // For these kinds the text argument need not point to a string, so it must not be read as one.
  // For owner-drawn items its value is kept as data.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
  if ((flags & MF_OWNERDRAW)) it.data = reinterpret_cast<ULONG_PTR>(text);
  return it;
}

void Free(MenuRec* m, int depth) {
  if (!m || depth > 16) return;
  for (auto& it : m->items) {
    // A submenu may have been destroyed on its own earlier. The set is asked directly, not through
    // Rec, so that this ordinary case does not set the last error.
    if ((it.flags & MF_POPUP) && M().live.count(static_cast<MenuRec*>(it.submenu))) {
      Free(static_cast<MenuRec*>(it.submenu), depth + 1);
    }
  }
  M().live.erase(m);
  delete m;
}

// Reduces a label to what a person reads, without mnemonic marks and shortcut: "&Close\tAlt+F4"
// becomes "Close", and "A && B" becomes "A & B".
std::u16string Plain(const std::u16string& t) {
  std::u16string out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'\t') break;
    if (t[i] == u'&' && i + 1 < t.size() && t[i + 1] != u'&') continue;
    out += t[i];
  }
  return out;
}

// The enabled command item the user picks, by ID or by its text.
bool Pick(MenuRec* m, const plat::ui::Action& a, PLAT_MENU_ITEM* chosen, int depth = 0) {
  if (!m || depth > 16) return false;
  for (auto& it : m->items) {
    if (it.flags & (MF_SEPARATOR)) continue;
    if (it.flags & MF_POPUP) {
      if (Pick(Rec(it.submenu), a, chosen, depth + 1)) return true;
      continue;
    }
    if (it.flags & (MF_GRAYED | MF_DISABLED)) continue;
    // An action without text picks by ID. Otherwise both labels are reduced by Plain, so the
    // script may write the text with or without its mnemonic.
    bool match = a.text.empty() ? static_cast<int>(it.id) == a.id
                                : plat::uiwin::SameName(Plain(it.text), Plain(a.text));
    if (match) {
      *chosen = it;
      return true;
    }
  }
  return false;
}

HMENU FromTemplate(const std::vector<plat::uiwin::MenuTemplateItem>& items, bool popup) {
  HMENU m = Make(popup);
  for (const auto& it : items) {
    if (it.flags & MF_POPUP) {
      // The submenu is complete before it is attached. The recursion needs no limit here, as
      // ParseMenuTemplate has bounded the nesting.
      AppendMenuW(m, (it.flags & ~MF_POPUP) | MF_POPUP, reinterpret_cast<UINT_PTR>(FromTemplate(it.popup, true)),
                  it.text.c_str());
    } else {
      AppendMenuW(m, it.flags, it.id, it.text.c_str());
    }
  }
  return m;
}

}  // namespace

HMENU CreateMenu(void) { return Make(false); }
HMENU CreatePopupMenu(void) { return Make(true); }

BOOL DestroyMenu(HMENU menu) {
  std::lock_guard<std::mutex> g(M().lock);
  MenuRec* m = Rec(menu);
  if (!m) return FALSE;
  // Submenus go with it, so their handles become invalid too.
  Free(m, 0);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard<std::mutex> g(M().lock);
  // Does not use Rec, so merely asking leaves the last error unchanged.
  return M().live.count(static_cast<MenuRec*>(menu)) ? TRUE : FALSE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCWSTR text) {
  std::lock_guard<std::mutex> g(M().lock);
  MenuRec* m = Rec(menu);
  if (!m) return FALSE;
  // Starts at the end, so an unknown command ID, a position of -1 or one past the end all append.
  // With three items, position 7 gives index 3.
  size_t at = m->items.size();
  if (flags & MF_BYPOSITION) {
    if (position != static_cast<UINT>(-1)) at = std::min<size_t>(position, m->items.size());
  } else {
    // Only this menu's own items are compared, not those of submenus.
    for (size_t i = 0; i < m->items.size(); ++i) {
      if (m->items[i].id == position && !(m->items[i].flags & MF_POPUP)) at = i;
    }
  }
  m->items.insert(m->items.begin() + static_cast<long>(at), MakeItem(flags, idOrMenu, text));
  return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCWSTR text) {
  return InsertMenuW(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idOrMenu, text);
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCWSTR text) {
  std::lock_guard<std::mutex> g(M().lock);
  PLAT_MENU_ITEM* it = ItemOf(Rec(menu), position, flags, nullptr);
  if (!it) return FALSE;
  *it = MakeItem(flags, idOrMenu, text);
  return TRUE;
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  if (!info) return FALSE;
  UINT flags = (byPosition ? MF_BYPOSITION : 0) | ((info->fMask & (MIIM_FTYPE | MIIM_TYPE)) ? info->fType : 0) |
               ((info->fMask & MIIM_STATE) ? info->fState : 0);
  UINT_PTR idOrMenu = (info->fMask & MIIM_ID) ? info->wID : 0;
  // A submenu takes the place of the ID, so an ID given along with it is not stored.
  if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu) {
    flags |= MF_POPUP;
    idOrMenu = reinterpret_cast<UINT_PTR>(info->hSubMenu);
  }
  LPCWSTR text = (info->fMask & (MIIM_STRING | MIIM_TYPE)) ? info->dwTypeData : nullptr;
  // InsertMenuW takes the lock itself, so the data is stored afterwards under a lock of its own.
  if (!InsertMenuW(menu, item, flags, idOrMenu, text)) return FALSE;
  if (info->fMask & MIIM_DATA) {
    std::lock_guard<std::mutex> g(M().lock);
    MenuRec* m = Rec(menu);
    PLAT_MENU_ITEM* it = ItemOf(m, byPosition ? item : static_cast<UINT>(idOrMenu), byPosition ? MF_BYPOSITION : 0, nullptr);
    if (it) it->data = info->dwItemData;
  }
  return TRUE;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info) {
  std::lock_guard<std::mutex> g(M().lock);
  PLAT_MENU_ITEM* it = ItemOf(Rec(menu), item, byPosition ? MF_BYPOSITION : 0, nullptr);
  if (!it || !info) return FALSE;
  // Type and state share one flags field; each query gets only its own bits.
  if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) info->fType = it->flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW);
  if (info->fMask & MIIM_STATE) info->fState = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_HILITE);
  if (info->fMask & MIIM_ID) info->wID = static_cast<UINT>(it->id);
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it->submenu;
  if (info->fMask & MIIM_DATA) info->dwItemData = it->data;
  if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
    // On entry cch is the buffer size with terminator, on return the full text length without it,
    // even if the copy was cut. "Close" with cch 4 gives "Clo" and 5; a null buffer just asks for
    // the length.
    if (info->dwTypeData && info->cch > 0) {
      size_t n = std::min<size_t>(it->text.size(), info->cch - 1);
      it->text.copy(info->dwTypeData, n);
      info->dwTypeData[n] = 0;
    }
    info->cch = static_cast<UINT>(it->text.size());
  }
  return TRUE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  std::lock_guard<std::mutex> g(M().lock);
  PLAT_MENU_ITEM* it = ItemOf(Rec(menu), item, byPosition ? MF_BYPOSITION : 0, nullptr);
  if (!it || !info) return FALSE;
  if (info->fMask & MIIM_STATE) {
    // The new state replaces these bits and is not merged, so an fState of 0 enables and unchecks
    // the item.
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT)) | info->fState;
  }
  if (info->fMask & MIIM_ID) it->id = info->wID;
  if (info->fMask & MIIM_DATA) it->data = info->dwItemData;
  if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) && info->dwTypeData) it->text = info->dwTypeData;
  if (info->fMask & MIIM_SUBMENU) {
    it->submenu = info->hSubMenu;
    if (info->hSubMenu) it->flags |= MF_POPUP;
  }
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  std::lock_guard<std::mutex> g(M().lock);
  MenuRec* owner = nullptr;
  PLAT_MENU_ITEM* it = ItemOf(Rec(menu), position, flags, &owner);
  if (!it) return FALSE;
  // The item may sit in a submenu, so it is erased from the menu that holds it. A submenu attached
  // to the item stays alive and is the caller's to destroy.
  owner->items.erase(owner->items.begin() + (it - owner->items.data()));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  // The submenu handle is saved first, because the item is gone after RemoveMenu. Both calls below
  // take the lock themselves, so it must be released by then.
  HMENU sub = nullptr;
  {
    std::lock_guard<std::mutex> g(M().lock);
    PLAT_MENU_ITEM* it = ItemOf(Rec(menu), position, flags, nullptr);
    if (!it) return FALSE;
    if (it->flags & MF_POPUP) sub = it->submenu;
  }
  if (!RemoveMenu(menu, position, flags)) return FALSE;
  if (sub) DestroyMenu(sub);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard<std::mutex> g(M().lock);
  MenuRec* m = Rec(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard<std::mutex> g(M().lock);
  MenuRec* m = Rec(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
  const PLAT_MENU_ITEM& it = m->items[static_cast<size_t>(position)];
  // A popup item has no command ID and answers -1, like a bad position.
  return (it.flags & MF_POPUP) ? static_cast<UINT>(-1) : static_cast<UINT>(it.id);
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard<std::mutex> g(M().lock);
  MenuRec* m = Rec(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  const PLAT_MENU_ITEM& it = m->items[static_cast<size_t>(position)];
  return (it.flags & MF_POPUP) ? it.submenu : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> g(M().lock);
  PLAT_MENU_ITEM* it = ItemOf(Rec(menu), item, flags, nullptr);
  if (!it) return static_cast<UINT>(-1);
  UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_HILITE | MF_DEFAULT);
  if (it->flags & MF_POPUP) {
    MenuRec* sub = Rec(it->submenu);
    // For a popup the item count is placed above the low byte: three items give 0x310.
    state |= MF_POPUP | (sub ? static_cast<UINT>(sub->items.size()) << 8 : 0);
  }
  return state;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int bufferMax, UINT flags) {
  std::lock_guard<std::mutex> g(M().lock);
  PLAT_MENU_ITEM* it = ItemOf(Rec(menu), item, flags, nullptr);
  if (!it) return 0;
  // Without a buffer the full length is returned, so a caller can size one. Otherwise the result
  // is the number of characters copied, without the terminator.
  if (!buffer || bufferMax <= 0) return static_cast<int>(it->text.size());
  size_t n = std::min<size_t>(it->text.size(), static_cast<size_t>(bufferMax - 1));
  it->text.copy(buffer, n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  std::lock_guard<std::mutex> g(M().lock);
  // `check` does two jobs: MF_BYPOSITION decides how the item is found, MF_CHECKED is the new
  // state. The previous state is returned.
  PLAT_MENU_ITEM* it = ItemOf(Rec(menu), item, check, nullptr);
  if (!it) return static_cast<DWORD>(-1);
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::lock_guard<std::mutex> g(M().lock);
  PLAT_MENU_ITEM* it = ItemOf(Rec(menu), item, enable, nullptr);
  if (!it) return -1;
  BOOL old = static_cast<BOOL>(it->flags & (MF_GRAYED | MF_DISABLED));
  // MF_ENABLED is 0, so an item is enabled by passing neither of the two bits.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  bool found = false;
  for (UINT i = first; i <= last; ++i) {
    std::lock_guard<std::mutex> g(M().lock);
    PLAT_MENU_ITEM* it = ItemOf(Rec(menu), i, flags, nullptr);
    // Gaps in the range are skipped; the call succeeds if at least one item was found.
    if (!it) continue;
    found = true;
    it->flags = (it->flags & ~MF_CHECKED) | (i == check ? MF_CHECKED : 0);
  }
  return found ? TRUE : FALSE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  std::lock_guard<std::mutex> g(M().lock);
  MenuRec* m = Rec(menu);
  if (!m) return FALSE;
  m->defaultItem = byPosition ? item : item;
  return TRUE;
}

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  HRSRC res = FindResourceW(instance, name, RT_MENU);
  if (!res) return nullptr;
  HGLOBAL data = LoadResource(instance, res);
  const void* bytes = data ? LockResource(data) : nullptr;
  std::vector<plat::uiwin::MenuTemplateItem> items;
  // The whole resource is parsed before the first menu is made, so damaged data leaves no partial
  // menus.
  if (!bytes || !plat::uiwin::ParseMenuTemplate(static_cast<const uint8_t*>(bytes), SizeofResource(instance, res), &items)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return FromTemplate(items, false);
}

HMENU GetMenu(HWND window) {
  std::lock_guard<std::recursive_mutex> g(plat::uiwin::S().lock);
  plat::uiwin::Wnd* w = plat::uiwin::Find(window);
  // A child window has no menu, so the answer for it is null.
  return w && !w->parent ? w->menu : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu) {
  std::lock_guard<std::recursive_mutex> g(plat::uiwin::S().lock);
  plat::uiwin::Wnd* w = plat::uiwin::Find(window);
  if (!w || w->parent) return FALSE;
  // Only the handle is stored. The previous menu is not destroyed and stays with the caller.
  w->menu = menu;
  return TRUE;
}

HMENU GetSystemMenu(HWND window, BOOL) {
  // Built on the first call and shared by all windows, so a change made through one window shows
  // in the others.
  static HMENU system = [] {
    HMENU m = CreatePopupMenu();
    AppendMenuW(m, MF_STRING, SC_CLOSE, u"&Close\tAlt+F4");
    return m;
  }();
  return IsWindow(window) ? system : nullptr;
}

BOOL DrawMenuBar(HWND window) { return IsWindow(window); }

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void*) {
  return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int, int, int, HWND owner, const RECT*) {
  if (!IsMenu(menu) || !IsWindow(owner)) {
    SetLastError(IsMenu(menu) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  // The owner gets its chance to enable, grey or change items before the pick. No menu lock is
  // held here, because its handlers call the menu functions above.
  if (!(flags & TPM_NONOTIFY)) {
    SendMessageW(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  }
  plat::ui::Action a;
  PLAT_MENU_ITEM chosen;
  bool picked = false;
  bool took = plat::uiscript::TakeAnswer({plat::ui::ActionKind::kMenuCommand}, &a);
  if (took) {
    std::lock_guard<std::mutex> g(M().lock);
    // The handle is checked again because the owner's handlers may have destroyed the menu. The
    // chosen item is copied, so it can be used after the lock is released.
    picked = Pick(Rec(menu), a, &chosen);
  }
  plat::ui::DialogCall call;
  call.kind = "menu";
  call.owner = owner;
  call.accepted = picked;
  if (picked) {
    call.title = chosen.text;
    std::string id = std::to_string(chosen.id);
    call.answer = std::u16string(id.begin(), id.end());
  }
  // The call is recorded whether or not something was picked, so a dismissed menu shows up as
  // well.
  plat::uiscript::RecordDialogCall(call);
  if (took) {
    plat::uiscript::Record(a, owner, picked, picked ? "menu command " + std::to_string(chosen.id) : "no such enabled menu item; menu dismissed");
  } else {
    // Reached when TakeAnswer had no menu command to give; the menu then counts as dismissed.
    plat::uiscript::RecordLoopEnd(owner, "menu: script has no menu pick; dismissed");
  }
  // With TPM_RETURNCMD the command ID is the result, 0 if nothing was picked, and no WM_COMMAND
  // follows.
  if (flags & TPM_RETURNCMD) return picked ? static_cast<BOOL>(chosen.id) : 0;
  // Posted, not sent, so the command is handled after this call has returned.
  if (picked) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen.id, 0), 0);
  return picked ? TRUE : FALSE;
}

BOOL EndMenu(void) { return TRUE; }

HACCEL LoadAcceleratorsW(HINSTANCE, LPCWSTR) { return nullptr; }
// 0 tells a message loop that the key was not translated, so it goes on to dispatch it.
int TranslateAcceleratorW(HWND, HACCEL, LPMSG) { return 0; }
