// The services through which the printer's current settings reach the
// settings stores, the model defaults and the trace log.
//
// The built-in set is empty: every store counts as one that holds nothing
// and takes nothing. The stores register here as they come into the core
// library, each with the signature its entry names.
#include "forms_internal.h"

namespace {

const DM_SETTINGS_SERVICES kBuiltinServices = {};

DM_SETTINGS_SERVICES g_services = kBuiltinServices;

}  // namespace

extern "C" {

void DM_SetSettingsServices(const DM_SETTINGS_SERVICES* services) {
  g_services = services ? *services : kBuiltinServices;
}

const DM_SETTINGS_SERVICES* DM_GetSettingsServices(void) { return &g_services; }

}  // extern "C"
