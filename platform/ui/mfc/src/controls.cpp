#include "mfc/controls.h"

#include <vector>

RECT CHeaderCtrl::GetItemRect(int index) const {
  RECT r{0, 0, 0, 0};
  SendMessage(HDM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  return r;
}

int CListCtrl::InsertColumn(int index, const CString& heading, int width) const {
  LVCOLUMNW c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  c.fmt = LVCFMT_LEFT;
  c.cx = width;
  std::u16string text = heading.str();
  c.pszText = &text[0];
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&c)));
}

int CListCtrl::GetColumnCount() const {
  HWND header = GetHeaderCtrl();
  return header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int CListCtrl::InsertItem(int index, const CString& text) const {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  std::u16string t = text.str();
  item.pszText = &t[0];
  return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int index, int subItem, const CString& text) const {
  LVITEMW item{};
  item.iSubItem = subItem;
  std::u16string t = text.str();
  item.pszText = &t[0];
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const {
  std::vector<WCHAR> buffer(1024, 0);
  LVITEMW item{};
  item.iSubItem = subItem;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  const LRESULT n = SendMessage(LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
  return CString(std::u16string(buffer.data(), n > 0 ? static_cast<size_t>(n) : 0));
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) const {
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::GetItemHeight() const {
  RECT r{0, 0, 0, 0};
  r.left = LVIR_BOUNDS;
  if (!SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r))) return 0;
  return r.bottom - r.top;
}

int CTabCtrl::InsertItem(int index, const CString& text) const {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  std::u16string t = text.str();
  item.pszText = &t[0];
  return static_cast<int>(SendMessage(TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item)));
}

CString CTabCtrl::GetItemText(int index) const {
  std::vector<WCHAR> buffer(513, 0);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer.data();
  item.cchTextMax = 512;
  if (!SendMessage(TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item))) return CString();
  return CString(buffer.data());
}

bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  DeleteImageList();
  list_ = ImageList_Create(cx, cy, flags, initial, grow);
  return list_ != nullptr;
}

int CImageList::Add(PLAT_HBITMAP bitmap, DWORD mask) const {
  return list_ ? ImageList_AddMasked(list_, bitmap, mask) : -1;
}

void CImageList::DeleteImageList() {
  if (list_) ImageList_Destroy(list_);
  list_ = nullptr;
}
