// The makers of the layout item table's rows: each builds one control
// class with the constructor arguments its kind takes.
#pragma once

#include "framework/controls.h"

namespace Qzpf {

using RowMaker = CCtrlBase* (*)(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item,
                                const NString& layout);

struct TableRow {
  const char* item;
  RowMaker make;
};

// Controls that append the suffix text to their value.
template <typename T>
CCtrlBase* MakeSuffixed(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString&) {
  return new T(info, data, dialog, item, 3);
}
// Static texts, without and with the suffix, keeping their dialog's name.
template <typename T>
CCtrlBase* MakeText(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, 0, layout);
}
template <typename T>
CCtrlBase* MakeTitle(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, 3, layout);
}
// Buttons, which keep their dialog's name.
template <typename T>
CCtrlBase* MakeButton(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, layout);
}

// The control of the row named `item`, or null.
template <size_t N>
CCtrlBase* MakeFromRows(const TableRow (&rows)[N], CSystemUIInfo* info, IDataMgr* data, const NString& item,
                        HWND dialog, const NString& layout) {
  for (const TableRow& row : rows)
    if (item == row.item) return row.make(info, data, dialog, item, layout);
  return nullptr;
}

}  // namespace Qzpf
