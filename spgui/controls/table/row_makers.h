// The makers of the layout item table's rows: a control of the row's
// class with the arguments its kind takes.
#pragma once

#include "framework/controls.h"

namespace Qzpf {
namespace rows {

using Maker = CCtrlBase* (*)(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item,
                             const NString& layout);

// Controls with the suffix of their value (3).
template <typename T>
CCtrlBase* Make(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString&) {
  return new T(info, data, dialog, item, 3);
}
// Static texts, which also keep their layout's name.
template <typename T>
CCtrlBase* Text(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, 0, layout);
}
// Buttons, which know the dialog or page they sit on.
template <typename T>
CCtrlBase* Button(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item, const NString& layout) {
  return new T(info, data, dialog, item, layout);
}

}  // namespace rows
}  // namespace Qzpf
