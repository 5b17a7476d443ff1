/*
 * Supplies a base device model whose operations do nothing, and a container that owns at most one
 * model per kind. GPD and PPD models compete for the single core slot, so the create calls leave
 * an occupied slot alone. Attach calls are passed to the model already in its slot; for the core
 * and public kinds a missing model is created from the attached pointer instead. The plug-in model
 * also needs a description, so it has to come from CreatePlugInModel or SetModel before
 * AttachDevmode has an effect.
 */
#include "model/device_model.h"

#include "model/core_models.h"
#include "model/plugin_model.h"

// ---- the base: a model that knows nothing ----

HRESULT CDeviceModel::EnumFeatures(const char* const**, uint32_t*) { return S_OK; }
// S_OK here means ignored, not answered: the output pointers are left as they were, so a caller
// should set them beforehand and not rely on the code alone.
HRESULT CDeviceModel::EnumOptions(const char*, const char* const**, uint32_t*) { return S_OK; }
HRESULT CDeviceModel::GetFontSubstitution(const WCHAR*, const WCHAR**) { return S_OK; }
HRESULT CDeviceModel::GetOptionBinary(const char*, uint8_t*, uint32_t*) { return S_OK; }
HRESULT CDeviceModel::GetOption(const char*, const char**) { return S_OK; }
HRESULT CDeviceModel::GetOptionFromDevmode(const void*, uint32_t, const char*, const char**) { return S_OK; }
HRESULT CDeviceModel::SetFontSubstitution(const WCHAR*, const WCHAR*) { return S_OK; }
HRESULT CDeviceModel::SetOptionBinary(const char*, const uint8_t*, uint32_t) { return S_OK; }
HRESULT CDeviceModel::SetOption(const PRINT_FEATURE_OPTION&, DWORD*) { return S_OK; }
HRESULT CDeviceModel::SetOptionInDevmode(void*, uint32_t, const PRINT_FEATURE_OPTION&, DWORD*) { return S_OK; }
HRESULT CDeviceModel::SetOptions(void*, uint32_t, bool, const PRINT_FEATURE_OPTION*, uint32_t, uint32_t*, DWORD*) {
  return S_OK;
}
HRESULT CDeviceModel::GetFeatureAttribute(const char*, const char*, uint32_t*, const void**, uint32_t*) {
  return S_OK;
}
HRESULT CDeviceModel::GetGlobalAttribute(const char*, uint32_t*, const void**, uint32_t*) { return S_OK; }
HRESULT CDeviceModel::GetOptionAttribute(const char*, const char*, const char*, uint32_t*, const void**, uint32_t*) {
  return S_OK;
}
// The keyword queries fail instead, so a caller does not go on to use a CDDAttribute that was
// never attached.
HRESULT CDeviceModel::GetGlobalKeyword(const char*, Qzpf::CDDAttribute*) { return E_FAIL; }
HRESULT CDeviceModel::GetFeatureKeyword(const char*, const char*, Qzpf::CDDAttribute*) { return E_FAIL; }
HRESULT CDeviceModel::GetOptionKeyword(const char*, const char*, const char*, Qzpf::CDDAttribute*) { return E_FAIL; }
void CDeviceModel::SaveSettings(void*, int) {}
void CDeviceModel::LoadSettings(void*, int) {}
void CDeviceModel::AttachPublicDevmode(void*) {}
void CDeviceModel::AttachDevmode(void*) {}
void CDeviceModel::AttachPpdHelper(IPrintCoreHelperPS*) {}
void CDeviceModel::AttachGpdHelper(IPrintCoreHelperUni*) {}
void CDeviceModel::SaveToPrinterKey(HANDLE, const Qzpf::WString&, DWORD) {}
void CDeviceModel::LoadFromPrinterKey(HANDLE, const Qzpf::WString&, DWORD) {}
HRESULT CDeviceModel::EnumDeviceFonts(const char* const**, uint32_t*) { return E_FAIL; }
HRESULT CDeviceModel::GetDeviceFontAttribute(const char*, const char*, uint32_t*, const void**, uint32_t*) {
  return E_FAIL;
}
HRESULT CDeviceModel::GetDeviceFontKeyword(const char*, const char*, Qzpf::CDDAttribute*) { return E_FAIL; }

// ---- the container ----

void CDeviceModelContainer::CreateGpdModel(IPrintCoreHelperUni* helper) {
  // The test covers both core kinds: after CreatePpdModel this returns early and coreIsGpd_ stays
  // false.
  if (models_.count(kModelCore)) return;
  models_[kModelCore] = std::make_unique<CDeviceModel_Gpd>(helper);
  coreIsGpd_ = true;
}

void CDeviceModelContainer::CreatePpdModel(IPrintCoreHelperPS* helper) {
  if (models_.count(kModelCore)) return;
  models_[kModelCore] = std::make_unique<CDeviceModel_Ppd>(helper);
  coreIsGpd_ = false;
}

HRESULT CDeviceModelContainer::CreatePlugInModel(Qzpf::CDeviceDescription_PlugIn* description, void* devmode) {
  if (!models_.count(kModelPlugIn)) {
    models_[kModelPlugIn] = std::make_unique<CDeviceModel_PlugIn>(description, devmode);
  }
  // Runs for a new model too; for an existing one it is the whole effect, since description is
  // then ignored and the first one stays in use.
  models_[kModelPlugIn]->AttachDevmode(devmode);
  return S_OK;
}

void CDeviceModelContainer::CreatePublicModel(void* devmode) {
  if (!models_.count(kModelPublic)) models_[kModelPublic] = std::make_unique<CDeviceModel_public>(devmode);
}

// The pointer is borrowed: the container still owns the model. Null means the slot is empty.
CDeviceModel* CDeviceModelContainer::GetModel(int kind) const {
  const auto it = models_.find(kind);
  return it == models_.end() ? nullptr : it->second.get();
}

bool CDeviceModelContainer::SetModel(int kind, std::unique_ptr<CDeviceModel>& model) {
  // The parameter is a reference so that a refusal leaves the model with the caller; ownership
  // moves only on true.
  if (!model || models_.count(kind)) return false;
  models_[kind] = std::move(model);
  return true;
}

void CDeviceModelContainer::AttachPublicDevmode(void* devmode) {
  if (CDeviceModel* m = GetModel(kModelPublic)) {
    m->AttachPublicDevmode(devmode);
  } else {
    CreatePublicModel(devmode);
  }
}

void CDeviceModelContainer::AttachDevmode(void* devmode) {
  if (CDeviceModel* m = GetModel(kModelPlugIn)) m->AttachDevmode(devmode);
}

void CDeviceModelContainer::AttachPpdHelper(IPrintCoreHelperPS* helper) {
  if (CDeviceModel* m = GetModel(kModelCore)) {
    m->AttachPpdHelper(helper);
  } else {
    CreatePpdModel(helper);
  }
}

void CDeviceModelContainer::AttachGpdHelper(IPrintCoreHelperUni* helper) {
  if (CDeviceModel* m = GetModel(kModelCore)) {
    m->AttachGpdHelper(helper);
  } else {
    CreateGpdModel(helper);
  }
}
