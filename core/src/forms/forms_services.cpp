// The services through which the printer's current settings reach the
// settings stores, the model defaults and the trace log.
//
// The built-in set has the model defaults; every store not built in yet
// counts as one that holds nothing and takes nothing. The stores register
// here as they come into the core library, each with the signature its
// entry names.
#include "core/devmode_convert.h"
#include "core/dm_defaults.h"
#include "core/printer_data.h"
#include "core/user_store.h"
#include "core/trace.h"
#include "forms_internal.h"

namespace {

DM_SETTINGS_SERVICES BuiltinServices() {
  DM_SETTINGS_SERVICES s = {};
  s.fillDefaults = DM_FillDefaults;
  s.readChunksByKind = STORE_ReadChunksByKind;
  s.writeChunksByKind = STORE_WriteChunksByKind;
  s.getPrnId = STORE_GetPrnId;
  s.makePrnId = STORE_MakePrnId;
  s.setPrnIdIfAbsent = STORE_SetPrnIdIfAbsent;
  s.hasUserSettingInfo = STORE_HasUserSettingInfo;
  s.loadUserSettingInfo = STORE_LoadUserSettingInfo;
  s.saveUserSettingInfo = STORE_SaveUserSettingInfo;
  s.defaultUserSettingInfo = DM_DefaultUserSettingInfo;
  s.packUserSettingInfo = DM_PackUserSettingInfo;
  s.applyUserSettingInfo = DM_ApplyUserSettingInfo;
  s.convertTmbInfo = DM_ConvertTmbInfo;
  s.traceIn = UTIL_TraceIn;
  s.traceOut = UTIL_TraceOut;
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
