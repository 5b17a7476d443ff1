// Common controls of the application framework over their window
// messages: list, header, tab and spin controls, image lists.
#pragma once

#include "mfc/window.h"
#include "win/commctrl.h"

class CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
  RECT GetItemRect(int index) const;
};

class CListCtrl : public CWnd {
 public:
  int InsertColumn(int index, const CString& heading, int width) const;
  BOOL DeleteColumn(int index) const { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, index)); }
  int GetColumnCount() const;
  int GetColumnWidth(int index) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, index)); }
  BOOL SetColumnWidth(int index, int width) const {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, index, MAKELPARAM(width, 0)));
  }
  BOOL DeleteAllItems() const { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  int InsertItem(int index, const CString& text) const;
  BOOL SetItemText(int item, int subItem, const CString& text) const;
  CString GetItemText(int item, int subItem) const;
  UINT GetItemState(int item, UINT mask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, item, mask));
  }
  BOOL SetItemState(int item, UINT state, UINT mask) const;
  DWORD SetExtendedStyle(DWORD style) const {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
  }
  int GetItemHeight() const;
  HWND GetHeaderCtrl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }
};

class CTabCtrl : public CWnd {
 public:
  int InsertItem(int index, const CString& text) const;
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  int SetCurSel(int index) const { return static_cast<int>(SendMessage(TCM_SETCURSEL, index)); }
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  CString GetItemText(int index) const;
};

class CSpinButtonCtrl : public CWnd {
 public:
  void SetBuddy(HWND buddy) const { SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy)); }
  void SetRange(int low, int high) const { SendMessage(UDM_SETRANGE32, low, high); }
  void SetBase(int base) const { SendMessage(UDM_SETBASE, base); }
};

class CImageList {
 public:
  CImageList() = default;
  ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  bool Create(int cx, int cy, UINT flags, int initial, int grow);
  int Add(PLAT_HBITMAP bitmap, DWORD mask) const;
  int GetImageCount() const { return list_ ? ImageList_GetImageCount(list_) : 0; }
  void DeleteImageList();
  HIMAGELIST GetSafeHandle() const { return list_; }

 private:
  HIMAGELIST list_ = nullptr;
};
