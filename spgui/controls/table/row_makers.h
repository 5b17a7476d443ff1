// The makers the rows of the layout item table name: each makes the
// control class of its row for one item of one dialog.
#pragma once

#include <cstddef>

#include "framework/controls.h"

namespace Qzpf {
namespace table {

using RowMaker = CCtrlBase* (*)(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item,
                                const NString& layout);

struct ItemRow {
  const char* item;
  RowMaker make;
};

// A control with the title suffix text 3.
template <typename T>
CCtrlBase* Make(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString&) {
  return new T(info, data, dialog, item, 3);
}
// A static text, given its dialog's layout name.
template <typename T>
CCtrlBase* Text(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, 0, layout);
}
// A static text with the title suffix text 3, given its dialog's layout name.
template <typename T>
CCtrlBase* Title(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, 3, layout);
}
// A push button, given its dialog's layout name.
template <typename T>
CCtrlBase* Button(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, layout);
}

// The control of the item in the rows, or null.
template <size_t N>
CCtrlBase* MakeFromRows(const ItemRow (&rows)[N], CSystemUIInfo* info, IDataMgr* data, const NString& item,
                        HWND dialog, const NString& layout) {
  for (const ItemRow& row : rows)
    if (item == row.item) return row.make(info, data, dialog, item, layout);
  return nullptr;
}

}  // namespace table
}  // namespace Qzpf
