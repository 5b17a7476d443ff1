// The dialog-specific half of the control creator: the layout item names
// that particular dialogs give their own control classes, and the dialog
// classes of the special-pages dialogs. Installed into the framework's
// creator and dialog factory once, when the library is loaded; a name
// the table does not know falls back to the generic control of its
// layout kind.
#pragma once

#include "framework/controls.h"
#include "framework/dialog_factory.h"

namespace Qzpf {

// The control of the item named in the table, owned by the caller, or
// null for a name the table does not know.
CCtrlBase* CreateDialogControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                               const NString& dialogLayout, void* dialogData);

// The item names the table knows, in table order.
std::vector<NString> DialogControlNames();

// Hands the table and the dialog classes to the framework.
void InstallFeatureControls();

}  // namespace Qzpf
