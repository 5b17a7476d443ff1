// The special-pages library. Its parts are linked in whole; the exported
// entry points join them here as they are built.

#include "controls/control_table.h"
#include "framework/data_mgr_wiring.h"
#include "framework/settings_session.h"
#include "userdata/page_watermark.h"
#include "userdata/watermark_ui.h"
#include "userdata/custom_forms.h"

namespace {

// From the moment the library is loaded, the features' condition macros
// and the facade's conflict messages are the constraint engine's.
const bool kConstraintEngineInstalled = (Qzpf::InstallConstraintEngine(), true);
// The dialogs of the special pages and the controls their items name.
const bool kFeatureControlsInstalled = (Qzpf::InstallFeatureControls(), true);
// The watermark's summary box, menu entries and edit dialog by name.
const bool kWatermarkClassesInstalled = (Qzpf::InstallWatermarkClasses(), true);
// The dialogs of the user's data are made by their own part.
const bool kUserDataDialogsInstalled = (Qzpf::InstallUserDataDialogs(), true);

}  // namespace

// The special-pages dialog over the host's settings: TRUE when the user
// ended it with OK. The host's callback block is borrowed for the call.
PCL_EXPORT BOOL OpenSpecialPagesDialog(HWND owner, HANDLE printer, const SpecialPagesHostCallbacks* host) {
  return Qzpf::RunSpecialPagesDialog(owner, printer, host);
}

// The watermark of the user's document settings on the page the printing
// program is ending: the driver's page event calls it with the page's area
// in device pixels.
PCL_EXPORT BOOL DrawSpecialPagesWatermark(HANDLE printer, HDC dc, const RECT* area) {
  return Qzpf::DrawWatermarkOnPage(printer, dc, area);
}
