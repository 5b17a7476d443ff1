// What property sheets and the scripted user need of the dialog manager.
#pragma once

#include "dialog/template.h"
#include "win/winuser.h"


namespace plat {
namespace uiwin {

// Makes a dialog of a parsed template (see CreateDialogParamW); `forceChild`
// makes it a child window (property sheet pages), `extraStyle` is added.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                              bool forceChild, DWORD extraStyle);
// The template `name` of the module; false (last error set) when it is
// missing or damaged.
bool LoadDialogTemplate(HINSTANCE instance, LPCWSTR name, DialogTemplate* t);
bool DialogEnded(HWND dlg);
INT_PTR DialogResult(HWND dlg);
// As a person pressing Cancel (or closing the window) would.
void PressCancel(HWND dlg);
HFONT DialogFont(const std::u16string& face, int points, int weight, bool italic);

}  // namespace uiwin
}  // namespace plat
