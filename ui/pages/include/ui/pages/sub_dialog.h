// Sub-dialogs of a page that run over a copy of the page's settings: the
// copy becomes the page's settings only when the dialog ends with OK, so
// that Cancel leaves the page as it was.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/types.h"

extern "C" {

// Opens dialog template `templateId` of the resource module, owned by
// `window` (a page or dialog with a window record), with `proc` and a new
// window record over a copy of the window's current settings (its saved
// set is that copy too). On IDOK the copy becomes the window's current
// settings. The dialog's answer, or -1 when the record or the dialog cannot
// be made (nothing changed then).
INT_PTR PAGE_RunSubDialog(HWND window, int32_t templateId, UI_DLGPROC proc);

// The OK button of a sub-dialog: the validation pass (UI_MSG_QUERY to every
// row of the dialog's group with action kind 1, which also takes typed
// texts), then EndDialog(IDOK) when no row refused. 1 when a row kept the
// dialog open, else 0.
int32_t PAGE_RunDialogOk(UI_HANDLER_CTX* context);

}  // extern "C"
