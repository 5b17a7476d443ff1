// The special-pages library. Its parts are linked in whole; the exported
// entry points join them here as they are built.

#include "framework/data_mgr_wiring.h"
#include "framework/settings_session.h"
#include "userdata/custom_forms.h"

namespace {

// From the moment the library is loaded, the features' condition macros
// and the facade's conflict messages are the constraint engine's.
const bool kConstraintEngineInstalled = (Qzpf::InstallConstraintEngine(), true);
// and the dialogs of the user's data are made by their own part.
const bool kUserDataDialogsInstalled = (Qzpf::InstallUserDataDialogs(), true);

}  // namespace

// The special-pages dialog over the host's settings: TRUE when the user
// ended it with OK. The host's callback block is borrowed for the call.
PCL_EXPORT BOOL OpenSpecialPagesDialog(HWND owner, HANDLE printer, const SpecialPagesHostCallbacks* host) {
  return Qzpf::RunSpecialPagesDialog(owner, printer, host);
}
