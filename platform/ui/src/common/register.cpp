// The common controls' classes.
#include "core/internal.h"

namespace plat {
namespace uiwin {

// These must match the definitions' signatures and stay inside plat::uiwin, or the calls below
// will not link.
void RegisterTrackbarClass();
void RegisterUpDownClass();
void RegisterTooltipClass();
void RegisterTabClass();
void RegisterListViewClass();
void RegisterHeaderClass();
void RegisterTreeViewClass();
void RegisterProgressClass();
void RegisterDateTimeClass();

void RegisterCommonClasses() {
  RegisterTrackbarClass();
  RegisterUpDownClass();
  RegisterTooltipClass();
  RegisterTabClass();
  RegisterListViewClass();
  RegisterHeaderClass();
  RegisterTreeViewClass();
  RegisterProgressClass();
  RegisterDateTimeClass();
}

}  // namespace uiwin
}  // namespace plat

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  // The pointer is tested before the size is read through it. The set of classes asked for is not
  // looked at, so a valid request has the same effect whichever it names.
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  plat::uiwin::EnsureSystemClasses();
  return TRUE;
}

void InitCommonControls(void) { plat::uiwin::EnsureSystemClasses(); }
