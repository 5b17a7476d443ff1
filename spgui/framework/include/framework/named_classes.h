// The classes of particular layout items, menu entries and dialogs that
// other areas of the library make by name (the watermarks' summary box,
// menu entries and edit dialog among them). An area registers its makers
// once; the control creator, the menu creator and the dialog factory ask
// them first and fall back on the generic class of the item's type.
#pragma once

#include <cstdint>

#include "model/data_mgr.h"
#include "win/types.h"

namespace Qzpf {

class CCtrlBase;
class CMenuEntry;
class CDspDlg;
class CSystemUIInfo;

struct NamedClassMaker {
  // Each answers null for a name it does not make.
  CCtrlBase* (*control)(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item,
                        const NString& dialogLayout);
  CMenuEntry* (*menuEntry)(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint16_t firstId);
  CDspDlg* (*dialog)(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);
};

// Adds the makers (kept, not copied); a maker given again is not added twice.
void RegisterNamedClasses(const NamedClassMaker* maker);

CCtrlBase* MakeNamedControl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item,
                            const NString& dialogLayout);
CMenuEntry* MakeNamedMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                               uint16_t firstId);
CDspDlg* MakeNamedDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);

}  // namespace Qzpf
