// The services through which the printer's current settings reach the
// settings stores, the model defaults and the trace log.
//
// The built-in set has the model defaults; every store not built in yet
// counts as one that holds nothing and takes nothing. The stores register
// here as they come into the core library, each with the signature its
// entry names.
#include "core/dm_defaults.h"
#include "forms_internal.h"

namespace {

DM_SETTINGS_SERVICES BuiltinServices() {
  DM_SETTINGS_SERVICES s = {};
  s.fillDefaults = DM_FillDefaults;
  return s;
}

const DM_SETTINGS_SERVICES kBuiltinServices = BuiltinServices();

DM_SETTINGS_SERVICES g_services = kBuiltinServices;

}  // namespace

extern "C" {

void DM_SetSettingsServices(const DM_SETTINGS_SERVICES* services) {
  g_services = services ? *services : kBuiltinServices;
}

const DM_SETTINGS_SERVICES* DM_GetSettingsServices(void) { return &g_services; }

}  // extern "C"
