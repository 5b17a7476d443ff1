// The core library's settings services as the graphics library's copy of
// the core uses them: an entry the core's built-in set leaves empty is
// filled with the core operation the graphics library carries, so that a
// printer without stored settings still gets the model's defaults.
#include "core/dm_defaults.h"
#include "core/forms.h"
#include "render/driver.h"

void GFX_InitCoreServices(void) {
  DM_SETTINGS_SERVICES services = *DM_GetSettingsServices();
  bool changed = false;
  if (services.fillDefaults == nullptr) {
    services.fillDefaults = &DM_FillDefaults;
    changed = true;
  }
  if (changed) DM_SetSettingsServices(&services);
}
