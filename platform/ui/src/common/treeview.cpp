// Tree views: items under items, expanded or collapsed, one selected, and
// the TVN_ notifications (changing ones may refuse).
#include <algorithm>
#include <memory>

#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

// An HTREEITEM handed to the program is the address of one of these. The pointers to parent and
// children do not own anything; the lifetime is held by TreeState::owned.
struct PLAT_TREEITEM {
  PLAT_TREEITEM* parent = nullptr;
  std::vector<PLAT_TREEITEM*> children;
  std::u16string text;
  // The text is asked from the parent with TVN_GETDISPINFOW each time it is needed, and the text
  // field stays empty.
  bool textCallback = false;
  int image = 0, selectedImage = 0, cChildren = 0;
  LPARAM param = 0;
  UINT state = 0;
};

namespace plat {
namespace uiwin {

bool DrawImageListEntry(HIMAGELIST list, int index, HDC hdc, int x, int y);

namespace {

struct TreeState {
  // Stands above the top-level items and is never shown. It is a member of the state and not in
  // owned, so it is not counted by TVM_GETCOUNT and cannot be deleted.
  PLAT_TREEITEM root;
  // Owns the items in order of insertion, not in tree order. An item is valid exactly as long as
  // it is in here, which is what Live tests.
  std::vector<std::unique_ptr<PLAT_TREEITEM>> owned;
  PLAT_TREEITEM* selected = nullptr;
  PLAT_TREEITEM* drop = nullptr;
  HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
  int indent = 19;
  int itemHeight = 17;
  int top = 0;
  COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT;
};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }

// Handles come from the program and may be stale, so the pointer is only compared and not
// followed. The search is linear in the number of items.
bool Live(TreeState* s, HTREEITEM item) {
  return std::any_of(s->owned.begin(), s->owned.end(), [item](const auto& p) { return p.get() == item; });
}

// Null and TVI_ROOT both mean the root, and null comes back only for a handle that is not live.
// Callers for which a null handle means no item must test for it before they call.
PLAT_TREEITEM* Item(TreeState* s, HTREEITEM h) {
  if (h == TVI_ROOT || h == nullptr) return &s->root;
  return Live(s, h) ? h : nullptr;
}

// The items a person sees, top to bottom (children of collapsed items are hidden).
void Visible(PLAT_TREEITEM* at, std::vector<std::pair<PLAT_TREEITEM*, int>>* out, int depth) {
  // The root's own state is not consulted, so top-level items are always listed, at depth 0. An
  // item comes before its children, which gives the order on screen.
  for (PLAT_TREEITEM* c : at->children) {
    out->push_back({c, depth});
    if (c->state & TVIS_EXPANDED) Visible(c, out, depth + 1);
  }
}

// Built anew on each call. A row's index in this list is what painting, hit testing, the keyboard
// and PickCommonEntry mean by a position.
std::vector<std::pair<PLAT_TREEITEM*, int>> Shown(TreeState* s) {
  std::vector<std::pair<PLAT_TREEITEM*, int>> v;
  Visible(&s->root, &v, 0);
  return v;
}

void FillItem(const PLAT_TREEITEM* it, TVITEMW* out, HWND h) {
  if (out->mask & TVIF_TEXT) {
    std::u16string t = it->text;
    if (it->textCallback) {
      NMTVDISPINFOW d{};
      WCHAR buf[260] = {};
      d.item.mask = TVIF_TEXT;
      d.item.hItem = const_cast<PLAT_TREEITEM*>(it);
      // The parent may write into this buffer or point pszText at a string of its own, so the text
      // is taken from pszText afterwards and not from buf.
      d.item.pszText = buf;
      d.item.cchTextMax = 260;
      d.item.lParam = it->param;
      NotifyParentNm(h, &d.hdr, TVN_GETDISPINFOW);
      t = d.item.pszText ? d.item.pszText : u"";
    }
    if (out->pszText && out->cchTextMax > 0) {
      // Keeps room for the terminator: with cchTextMax 4, Folder is returned as Fol.
      size_t n = std::min<size_t>(t.size(), static_cast<size_t>(out->cchTextMax - 1));
      t.copy(out->pszText, n);
      out->pszText[n] = 0;
    }
  }
  if (out->mask & TVIF_IMAGE) out->iImage = it->image;
  if (out->mask & TVIF_SELECTEDIMAGE) out->iSelectedImage = it->selectedImage;
  // A stateMask of 0 returns all state bits rather than none.
  if (out->mask & TVIF_STATE) out->state = it->state & (out->stateMask ? out->stateMask : 0xFFFFFFFFu);
  if (out->mask & TVIF_PARAM) out->lParam = it->param;
  // A nonzero count set by the program wins, so an item can claim children before any are
  // inserted. Otherwise the answer is 1 or 0 according to the real children.
  if (out->mask & TVIF_CHILDREN) out->cChildren = it->cChildren ? it->cChildren : (it->children.empty() ? 0 : 1);
}

void Apply(PLAT_TREEITEM* it, const TVITEMW& in) {
  if (in.mask & TVIF_TEXT) {
    // LPSTR_TEXTCALLBACKW is a marker and not the address of a string, so it must be recognised
    // before pszText is read.
    it->textCallback = in.pszText == LPSTR_TEXTCALLBACKW;
    it->text = in.pszText && !it->textCallback ? std::u16string(in.pszText) : std::u16string();
  }
  if (in.mask & TVIF_IMAGE) it->image = in.iImage;
  if (in.mask & TVIF_SELECTEDIMAGE) it->selectedImage = in.iSelectedImage;
  // Only bits named in stateMask change: setting TVIS_BOLD with a mask of TVIS_BOLD leaves
  // TVIS_EXPANDED as it was.
  if (in.mask & TVIF_STATE) it->state = (it->state & ~in.stateMask) | (in.state & in.stateMask);
  if (in.mask & TVIF_PARAM) it->param = in.lParam;
  if (in.mask & TVIF_CHILDREN) it->cChildren = in.cChildren;
}

// Either item may be null, and its half of the structure then stays zero. Callers pass result only
// for notifications that the parent may refuse, where nonzero means no.
void Notify(HWND h, UINT code, PLAT_TREEITEM* oldItem, PLAT_TREEITEM* newItem, UINT action, LRESULT* result) {
  NMTREEVIEWW n{};
  n.action = action;
  if (oldItem) {
    n.itemOld.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    n.itemOld.hItem = oldItem;
    n.itemOld.lParam = oldItem->param;
    n.itemOld.state = oldItem->state;
  }
  if (newItem) {
    n.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    n.itemNew.hItem = newItem;
    n.itemNew.lParam = newItem->param;
    n.itemNew.state = newItem->state;
  }
  LRESULT r = NotifyParentNm(h, &n.hdr, code);
  if (result) *result = r;
}

bool SelectItem(HWND h, TreeState* s, PLAT_TREEITEM* it, UINT action) {
  // Choosing the selected item again succeeds without any notification.
  if (it == s->selected) return true;
  LRESULT refuse = 0;
  Notify(h, TVN_SELCHANGINGW, s->selected, it, action, &refuse);
  // Nothing has been changed yet at this point, so a refusal needs no undoing.
  if (refuse) return false;
  PLAT_TREEITEM* old = s->selected;
  if (old) old->state &= ~TVIS_SELECTED;
  s->selected = it;
  if (it) {
    it->state |= TVIS_SELECTED;
    // A selected item must be visible, so all its ancestors are opened. This sets the flag
    // directly and sends no TVN_ITEMEXPANDING.
    for (PLAT_TREEITEM* p = it->parent; p && p != &s->root; p = p->parent) p->state |= TVIS_EXPANDED;
  }
  Notify(h, TVN_SELCHANGEDW, old, it, action, nullptr);
  InvalidateRect(h, nullptr, TRUE);
  return true;
}

void Remove(HWND h, TreeState* s, PLAT_TREEITEM* it) {
  // Works on a copy, because each recursive call erases its item from it->children. Children go
  // before their parent, so the parent window hears of the deepest items first.
  for (PLAT_TREEITEM* c : std::vector<PLAT_TREEITEM*>(it->children)) Remove(h, s, c);
  // Removing the root empties the tree but keeps the root itself.
  if (it == &s->root) return;
  // Sent while the item still exists, so the parent can use its handle and lParam, for instance to
  // free what lParam points to.
  Notify(h, TVN_DELETEITEMW, it, nullptr, 0, nullptr);
  if (s->selected == it) s->selected = nullptr;
  auto& sib = it->parent->children;
  sib.erase(std::remove(sib.begin(), sib.end(), it), sib.end());
  // This frees the item, so it has to come last: the lines above still read it->parent.
  s->owned.erase(std::remove_if(s->owned.begin(), s->owned.end(), [it](const auto& p) { return p.get() == it; }),
                 s->owned.end());
}

bool Expand(HWND h, TreeState* s, PLAT_TREEITEM* it, UINT code) {
  if (!it || it == &s->root) return false;
  bool open = (it->state & TVIS_EXPANDED) != 0;
  // The low two bits hold the action, and further flags are dropped. What is neither expand nor
  // collapse is taken as a toggle.
  UINT op = code & 3;
  bool want = op == TVE_EXPAND ? true : op == TVE_COLLAPSE ? false : !open;
  // An item already in the wanted state counts as success, and the parent is not asked.
  if (want == open) return true;
  LRESULT refuse = 0;
  // The parent is told the actual direction, never TVE_TOGGLE.
  Notify(h, TVN_ITEMEXPANDINGW, nullptr, it, want ? TVE_EXPAND : TVE_COLLAPSE, &refuse);
  if (refuse) return false;
  // TVIS_EXPANDEDONCE stays set when the item is collapsed later.
  if (want) it->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  else it->state &= ~TVIS_EXPANDED;
  Notify(h, TVN_ITEMEXPANDEDW, nullptr, it, want ? TVE_EXPAND : TVE_COLLAPSE, nullptr);
  InvalidateRect(h, nullptr, TRUE);
  return true;
}

void Draw(HWND h, HDC hdc) {
  TreeState* s = ControlState<TreeState>(h);
  RECT r;
  GetClientRect(h, &r);
  FillSolid(hdc, r, s->bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s->bk);
  HFONT old = UseFont(h, hdc);
  SetBkMode(hdc, TRANSPARENT);
  auto rows = Shown(s);
  bool atRoot = (Style(h) & TVS_LINESATROOT) != 0;
  for (size_t i = static_cast<size_t>(s->top); i < rows.size(); ++i) {
    int y = static_cast<int>(i - static_cast<size_t>(s->top)) * s->itemHeight;
    if (y >= r.bottom) break;
    PLAT_TREEITEM* it = rows[i].first;
    // Text or images start here. At depth 1 with TVS_LINESATROOT and an indent of 19, x is 2 + 2 *
    // 19 = 40. TVM_HITTEST uses the same formula, and the two must stay in step.
    int x = 2 + (rows[i].second + (atRoot ? 1 : 0)) * s->indent;
    bool hasKids = !it->children.empty() || it->cChildren > 0;
    // The button sits in the indent to the left of x. A top-level item has that space only with
    // TVS_LINESATROOT.
    if ((Style(h) & TVS_HASBUTTONS) && hasKids && (rows[i].second > 0 || atRoot)) {
      RECT b{x - s->indent + 5, y + 4, x - s->indent + 14, y + 13};
      FillSolid(hdc, b, GetSysColor(COLOR_WINDOW));
      Draw3dRect(hdc, b, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
      FillSolid(hdc, RECT{b.left + 2, b.top + 4, b.right - 2, b.top + 5}, 0);
      // The horizontal bar is always drawn. The vertical one is added for a collapsed item, which
      // turns the minus into a plus.
      if (!(it->state & TVIS_EXPANDED)) FillSolid(hdc, RECT{b.left + 4, b.top + 2, b.left + 5, b.bottom - 2}, 0);
    }
    if (Style(h) & TVS_CHECKBOXES) {
      RECT box{x, y + 2, x + 13, y + 15};
      // The state image index is kept in bits 12 to 15 of the state. With check boxes, index 2
      // means checked and 1 unchecked.
      DrawCheckMark(hdc, box, ((it->state & TVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 0, true);
      x += 16;
    }
    if (s->images[TVSIL_NORMAL]) {
      DrawImageListEntry(s->images[TVSIL_NORMAL], it == s->selected ? it->selectedImage : it->image, hdc, x, y);
      x += 18;
    }
    TVITEMW ti{};
    // Needs no initial value: FillItem is given a buffer and a length above 0, and then always
    // writes a terminator.
    WCHAR buf[260];
    ti.mask = TVIF_TEXT;
    ti.pszText = buf;
    ti.cchTextMax = 260;
    FillItem(it, &ti, h);
    std::u16string t = buf;
    SIZE ext{0, 0};
    GetTextExtentPoint32W(hdc, t.c_str(), static_cast<int>(t.size()), &ext);
    RECT tr{x, y, x + ext.cx + 4, y + s->itemHeight};
    // Without focus the selection is highlighted only if TVS_SHOWSELALWAYS is set, which is why
    // focus changes repaint the control.
    bool sel = it == s->selected && (GetFocus() == h || (Style(h) & TVS_SHOWSELALWAYS));
    if (sel) FillSolid(hdc, tr, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(hdc, sel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
    tr.left += 2;
    DrawTextW(hdc, t.c_str(), static_cast<int>(t.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(hdc, old);
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  TreeState* s = ControlState<TreeState>(h);
  if (!s) return 0;
  switch (m) {
    case TVM_INSERTITEMW: {
      const TVINSERTSTRUCTW* in = reinterpret_cast<const TVINSERTSTRUCTW*>(l);
      if (!in) return 0;
      // A null hParent inserts at the top level, while a stale handle fails the insertion.
      PLAT_TREEITEM* parent = Item(s, in->hParent);
      if (!parent) return 0;
      auto item = std::make_unique<PLAT_TREEITEM>();
      item->parent = parent;
      Apply(item.get(), in->item);
      auto& sib = parent->children;
      // The default is to append, which also serves TVI_LAST, TVI_ROOT and null as hInsertAfter.
      size_t at = sib.size();
      if (in->hInsertAfter == TVI_FIRST) {
        at = 0;
      } else if (in->hInsertAfter == TVI_SORT) {
        // Finds the place before the first sibling with a greater text, so equal texts keep their
        // order of insertion. This relies on the siblings being sorted already. The comparison is
        // by character code, so Z comes before a.
        at = 0;
        while (at < sib.size() && sib[at]->text <= item->text) ++at;
      } else if (in->hInsertAfter != TVI_LAST && in->hInsertAfter != TVI_ROOT && in->hInsertAfter) {
        auto it = std::find(sib.begin(), sib.end(), in->hInsertAfter);
        // Goes right behind the named sibling: after b in a, b, c is index 2. A handle that is not
        // among these siblings appends.
        at = it == sib.end() ? sib.size() : static_cast<size_t>(it - sib.begin()) + 1;
      }
      // Taken before the move below, which leaves item empty.
      PLAT_TREEITEM* raw = item.get();
      sib.insert(sib.begin() + static_cast<long>(at), raw);
      s->owned.push_back(std::move(item));
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(raw);
    }
    case TVM_DELETEITEM: {
      // A null handle gives the root here, just as TVI_ROOT does, so both delete all items.
      PLAT_TREEITEM* it = Item(s, reinterpret_cast<HTREEITEM>(l));
      if (!it) return FALSE;
      Remove(h, s, it);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(s->owned.size());
    case TVM_EXPAND: return Expand(h, s, Item(s, reinterpret_cast<HTREEITEM>(l)), static_cast<UINT>(w)) ? TRUE : FALSE;
    case TVM_GETNEXTITEM: {
      // Tested for zero first, because Item would turn a null handle into the root.
      PLAT_TREEITEM* it = reinterpret_cast<HTREEITEM>(l) ? Item(s, reinterpret_cast<HTREEITEM>(l)) : nullptr;
      auto sibling = [&](int step) -> PLAT_TREEITEM* {
        if (!it || !it->parent) return nullptr;
        auto& sib = it->parent->children;
        // For the last of three siblings, a step of 1 gives position 3, which is out of range and
        // yields null.
        auto pos = std::find(sib.begin(), sib.end(), it) - sib.begin() + step;
        return pos >= 0 && pos < static_cast<long>(sib.size()) ? sib[static_cast<size_t>(pos)] : nullptr;
      };
      auto rows = Shown(s);
      auto visibleIndex = [&](PLAT_TREEITEM* x) {
        for (size_t i = 0; i < rows.size(); ++i) {
          if (rows[i].first == x) return static_cast<long>(i);
        }
        // Reached for null and for an item under a collapsed ancestor. Neither has a next or
        // previous visible item.
        return -1L;
      };
      PLAT_TREEITEM* out = nullptr;
      switch (w) {
        case TVGN_ROOT: out = s->root.children.empty() ? nullptr : s->root.children.front(); break;
        case TVGN_NEXT: out = sibling(1); break;
        case TVGN_PREVIOUS: out = sibling(-1); break;
        // The parent of a top-level item is reported as null, so the internal root is not handed
        // out.
        case TVGN_PARENT: out = it && it->parent != &s->root ? it->parent : nullptr; break;
        case TVGN_CHILD: {
          PLAT_TREEITEM* p = it ? it : &s->root;
          out = p->children.empty() ? nullptr : p->children.front();
          break;
        }
        case TVGN_CARET: out = s->selected; break;
        case TVGN_DROPHILITE: out = s->drop; break;
        case TVGN_FIRSTVISIBLE: out = static_cast<size_t>(s->top) < rows.size() ? rows[static_cast<size_t>(s->top)].first : nullptr; break;
        case TVGN_NEXTVISIBLE: {
          long i = visibleIndex(it);
          out = i >= 0 && i + 1 < static_cast<long>(rows.size()) ? rows[static_cast<size_t>(i + 1)].first : nullptr;
          break;
        }
        case TVGN_PREVIOUSVISIBLE: {
          long i = visibleIndex(it);
          out = i > 0 ? rows[static_cast<size_t>(i - 1)].first : nullptr;
          break;
        }
        case TVGN_LASTVISIBLE: out = rows.empty() ? nullptr : rows.back().first; break;
        default: break;
      }
      return reinterpret_cast<LRESULT>(out);
    }
    case TVM_SELECTITEM: {
      PLAT_TREEITEM* it = reinterpret_cast<HTREEITEM>(l) ? Item(s, reinterpret_cast<HTREEITEM>(l)) : nullptr;
      // A zero lParam clears the selection or the drop highlight, while a handle that is no longer
      // live is an error.
      if (reinterpret_cast<HTREEITEM>(l) && !it) return FALSE;
      if (w == TVGN_DROPHILITE) {
        s->drop = it;
        return TRUE;
      }
      if (w == TVGN_FIRSTVISIBLE) return TRUE;
      return SelectItem(h, s, it, TVC_UNKNOWN) ? TRUE : FALSE;
    }
    case TVM_GETITEMW: {
      TVITEMW* io = reinterpret_cast<TVITEMW*>(l);
      PLAT_TREEITEM* it = io ? Item(s, io->hItem) : nullptr;
      if (!it || it == &s->root) return FALSE;
      FillItem(it, io, h);
      return TRUE;
    }
    case TVM_SETITEMW: {
      const TVITEMW* in = reinterpret_cast<const TVITEMW*>(l);
      PLAT_TREEITEM* it = in ? Item(s, in->hItem) : nullptr;
      if (!it || it == &s->root) return FALSE;
      Apply(it, *in);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TVM_GETITEMSTATE: {
      PLAT_TREEITEM* it = Item(s, reinterpret_cast<HTREEITEM>(w));
      return it ? static_cast<LRESULT>(it->state & static_cast<UINT>(l)) : 0;
    }
    case TVM_SETIMAGELIST: {
      if (w > 2) return 0;
      HIMAGELIST old = s->images[w];
      s->images[w] = reinterpret_cast<HIMAGELIST>(l);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST: return w <= 2 ? reinterpret_cast<LRESULT>(s->images[w]) : 0;
    case TVM_GETINDENT: return s->indent;
    case TVM_SETINDENT: s->indent = std::max(5, static_cast<int>(w)); return 0;
    case TVM_SETITEMHEIGHT: {
      int old = s->itemHeight;
      // Zero and negative heights are ignored, since TVM_GETVISIBLECOUNT and TVM_HITTEST divide by
      // this value.
      if (static_cast<int>(w) > 0) s->itemHeight = static_cast<int>(w);
      return old;
    }
    case TVM_GETITEMHEIGHT: return s->itemHeight;
    case TVM_GETVISIBLECOUNT: {
      RECT r;
      GetClientRect(h, &r);
      return r.bottom / s->itemHeight;
    }
    case TVM_GETITEMRECT: {
      RECT* io = reinterpret_cast<RECT*>(l);
      if (!io) return FALSE;
      // The sender puts the item's handle in the first bytes of the RECT that receives the answer,
      // so it has to be read before the RECT is written.
      PLAT_TREEITEM* it = Item(s, *reinterpret_cast<HTREEITEM*>(io));
      auto rows = Shown(s);
      for (size_t i = 0; it && i < rows.size(); ++i) {
        if (rows[i].first != it) continue;
        RECT r;
        GetClientRect(h, &r);
        int y = static_cast<int>(i - static_cast<size_t>(s->top)) * s->itemHeight;
        *io = RECT{w ? 2 + rows[i].second * s->indent : 0, y, r.right, y + s->itemHeight};
        return TRUE;
      }
      // The item is not live, or it is hidden under a collapsed ancestor.
      return FALSE;
    }
    case TVM_HITTEST: {
      TVHITTESTINFO* hit = reinterpret_cast<TVHITTESTINFO*>(l);
      if (!hit) return 0;
      auto rows = Shown(s);
      // With rows 17 pixels high and top 0, y = 40 is row 2. A negative y needs the separate test
      // below, because -5 / 17 rounds to row 0.
      long i = hit->pt.y / s->itemHeight + s->top;
      if (hit->pt.y < 0 || i >= static_cast<long>(rows.size())) {
        hit->flags = TVHT_NOWHERE;
        hit->hItem = nullptr;
        return 0;
      }
      int indentX = 2 + (rows[static_cast<size_t>(i)].second + ((Style(h) & TVS_LINESATROOT) ? 1 : 0)) * s->indent;
      hit->hItem = rows[static_cast<size_t>(i)].first;
      // The last indent before the label is the button's column and anything left of that is plain
      // indent. For a top-level item with TVS_LINESATROOT and an indent of 19, x from 2 to 20 is
      // the button. The whole rest of the row to the right counts as label.
      hit->flags = hit->pt.x < indentX ? (hit->pt.x >= indentX - s->indent ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT)
                                       : TVHT_ONITEMLABEL;
      return reinterpret_cast<LRESULT>(hit->hItem);
    }
    case TVM_ENSUREVISIBLE: {
      PLAT_TREEITEM* it = Item(s, reinterpret_cast<HTREEITEM>(l));
      if (!it) return FALSE;
      // Opens the ancestors directly, as SelectItem does, so the parent is not asked and cannot
      // refuse.
      for (PLAT_TREEITEM* p = it->parent; p && p != &s->root; p = p->parent) p->state |= TVIS_EXPANDED;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TVM_SORTCHILDREN: {
      PLAT_TREEITEM* it = Item(s, reinterpret_cast<HTREEITEM>(l));
      if (!it) return FALSE;
      // Sorts only the direct children, by character code, and leaves equal texts in their order.
      std::stable_sort(it->children.begin(), it->children.end(),
                       [](const PLAT_TREEITEM* a, const PLAT_TREEITEM* b) { return a->text < b->text; });
      return TRUE;
    }
    case TVM_SETBKCOLOR: {
      COLORREF old = s->bk;
      s->bk = static_cast<COLORREF>(l);
      return static_cast<LRESULT>(old);
    }
    case TVM_SETTEXTCOLOR: {
      COLORREF old = s->text;
      s->text = static_cast<COLORREF>(l);
      return static_cast<LRESULT>(old);
    }
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
      if (GetFocus() != h) SetFocus(h);
      TVHITTESTINFO hit{POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, 0, nullptr};
      SendMessageW(h, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
      // A click on the button opens or closes the item without selecting it. A click elsewhere
      // selects it, and a double click toggles it as well.
      if (hit.hItem && (hit.flags & TVHT_ONITEMBUTTON)) {
        Expand(h, s, hit.hItem, TVE_TOGGLE);
      } else if (hit.hItem) {
        SelectItem(h, s, hit.hItem, TVC_BYMOUSE);
        if (m == WM_LBUTTONDBLCLK) Expand(h, s, hit.hItem, TVE_TOGGLE);
      }
      NMHDR hdr{};
      // Sent last and also when no item was hit, so a parent that asks for the selection in its
      // NM_CLICK handler gets the new one.
      NotifyParentNm(h, &hdr, m == WM_LBUTTONDOWN ? NM_CLICK : NM_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN: {
      NMTVKEYDOWN k{};
      k.wVKey = static_cast<WORD>(w);
      NotifyParentNm(h, &k.hdr, TVN_KEYDOWN);
      // Read after TVN_KEYDOWN, as the parent may have changed the tree in its handler.
      auto rows = Shown(s);
      // Stays -1 if nothing is selected or the selected item is hidden. VK_DOWN then selects row 0
      // and VK_UP does nothing.
      long at = -1;
      for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].first == s->selected) at = static_cast<long>(i);
      }
      if (w == VK_DOWN && at + 1 < static_cast<long>(rows.size())) SelectItem(h, s, rows[static_cast<size_t>(at + 1)].first, TVC_BYKEYBOARD);
      if (w == VK_UP && at > 0) SelectItem(h, s, rows[static_cast<size_t>(at - 1)].first, TVC_BYKEYBOARD);
      if (w == VK_RIGHT && s->selected) Expand(h, s, s->selected, TVE_EXPAND);
      if (w == VK_LEFT && s->selected) Expand(h, s, s->selected, TVE_COLLAPSE);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: case WM_KILLFOCUS: {
      NMHDR hdr{};
      NotifyParentNm(h, &hdr, m == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_DESTROY:
      // Gives the parent a TVN_DELETEITEMW for each remaining item, the last chance to release
      // what their lParam refers to.
      Remove(h, s, &s->root);
      return 0;
    case WM_PAINT: PaintWith(h, Draw); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

// CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all.
void RegisterTreeViewClass() { RegisterSystemClass(WC_TREEVIEWW, Proc, 0, CS_DBLCLKS, -1); }

bool PickListViewItem(HWND c, int index, UINT keysHeld);

// A person choosing an entry of a common control: a list view's item, a
// tree view's visible item or a tab, by index or by text.
bool PickCommonEntry(HWND c, const ui::Action& a, std::string* effect) {
  std::string id = std::to_string(GetDlgCtrlID(c));
  bool byText = a.kind == ui::ActionKind::kPickText;
  if (IsClass(c, WC_TREEVIEWW)) {
    TreeState* s = ControlState<TreeState>(c);
    auto rows = Shown(s);
    // An index counts visible rows from the top, so it changes when items are opened or closed. In
    // a search by text the last matching row wins, since the loop does not stop at the first.
    long at = byText ? -1 : a.index;
    for (size_t i = 0; byText && i < rows.size(); ++i) {
      if (SameName(rows[i].first->text, a.text)) at = static_cast<long>(i);
    }
    if (at < 0 || at >= static_cast<long>(rows.size())) {
      *effect = "no such item in tree " + id;
      return false;
    }
    if (GetFocus() != c) SetFocus(c);
    SelectItem(c, s, rows[static_cast<size_t>(at)].first, TVC_BYMOUSE);
    *effect = "picked item " + std::to_string(at) + " of tree " + id;
    return true;
  }
  if (IsClass(c, WC_LISTVIEWW)) {
    int at = a.index;
    if (byText) {
      LVFINDINFOW f{LVFI_STRING, a.text.c_str(), 0, POINT{0, 0}, 0};
      // A start of -1 makes the search begin with the first item, and the result is -1 if no text
      // matches.
      at = static_cast<int>(SendMessageW(c, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&f)));
    }
    if (!PickListViewItem(c, at, a.keysHeld)) {
      *effect = "no such item in list view " + id;
      return false;
    }
    const std::string held = (a.keysHeld & MK_CONTROL) && (a.keysHeld & MK_SHIFT) ? " with Ctrl+Shift"
                             : (a.keysHeld & MK_CONTROL)                          ? " with Ctrl"
                             : (a.keysHeld & MK_SHIFT)                            ? " with Shift"
                                                                                  : "";
    *effect = "picked item " + std::to_string(at) + " of list view " + id + held;
    return true;
  }
  if (IsClass(c, WC_TABCONTROLW)) {
    int count = static_cast<int>(SendMessageW(c, TCM_GETITEMCOUNT, 0, 0));
    int at = a.index;
    for (int i = 0; byText && i < count; ++i) {
      WCHAR buf[256] = {};
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = buf;
      item.cchTextMax = 256;
      SendMessageW(c, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      if (SameName(buf, a.text)) at = i;
    }
    RECT r{};
    // The request for the rectangle also checks the index, as it fails for a tab that does not
    // exist.
    if (!SendMessageW(c, TCM_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&r))) {
      *effect = "no such tab in " + id;
      return false;
    }
    // Clicks the middle of the tab instead of setting the selection, so the control reacts as it
    // does to a mouse. The report reads the current tab afterwards, which can differ from the one
    // clicked if the change was refused.
    SendMessageW(c, WM_LBUTTONDOWN, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    *effect = "tab " + std::to_string(at) + " of " + id + " clicked, now " +
              std::to_string(SendMessageW(c, TCM_GETCURSEL, 0, 0));
    return true;
  }
  *effect = "control " + id + " has no entries";
  return false;
}

}  // namespace uiwin
}  // namespace plat
