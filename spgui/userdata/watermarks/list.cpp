// The one list of watermarks of the process: the description's own
// first, then the user's, read once at the first use.
#include <memory>

#include "framework/ui_commands.h"
#include "userdata/watermarks.h"

namespace Qzpf {
namespace {

// Holds the two stores and the list that joins them, built together by the first GetInstance.
// Lookups, counts and names combine both stores, while saving and deleting touch the user's store
// alone. The list is declared last because members are destroyed in reverse order, and it works
// through plain pointers to the stores.
struct Stores {
  std::unique_ptr<CWaterMarkPreDef> predefined;
  std::unique_ptr<CWaterMarkUserDef> user;
  std::unique_ptr<CWaterMarkList> list;
};

// Destroyed at process exit, after the stores' last users.
Stores& TheStores() {
  static Stores stores;
  return stores;
}

}  // namespace

// data matters only for the call that builds the stores; later calls return the same list whatever
// they pass.
CWaterMarkList* CWaterMarkList::GetInstance(IDataMgr* data) {
  Stores& stores = TheStores();
  if (!stores.list) {
    stores.predefined = std::make_unique<CWaterMarkPreDef>(data);
    stores.user = std::make_unique<CWaterMarkUserDef>(data);
    stores.list = std::make_unique<CWaterMarkList>(stores.predefined.get(), stores.user.get());
  }
  return stores.list.get();
}

void CWaterMarkList::Release() {
  Stores& stores = TheStores();
  // The list goes before the stores it points to. Pointers from earlier GetInstance calls are
  // invalid afterwards, and the next call builds new stores.
  stores.list.reset();
  stores.user.reset();
  stores.predefined.reset();
}

bool CWaterMarkList::IsPreDefined(const WString& name) { return predefined_->Contains(name); }
bool CWaterMarkList::IsUserDefined(const WString& name) { return user_->Contains(name); }
bool CWaterMarkList::Exists(const WString& name) { return IsUserDefined(name) || IsPreDefined(name); }

bool CWaterMarkList::IsModified(IDataMgr* data) {
  WString name;
  data->GetOptionW("wmName", &name);
  return IsUserDefined(name) && user_->IsModified(data);
}

HRESULT CWaterMarkList::SaveOrLoadCurrent(IDataMgr* data, bool load) {
  WString name;
  data->GetOptionW("wmName", &name);
  return IsUserDefined(name) ? user_->SaveOrLoad(data, load) : E_FAIL;
}

// The defaults come first, so an empty name means no watermark and a failed load leaves the
// defaults in place. The description's store is tried before the user's.
HRESULT CWaterMarkList::Select(IDataMgr* data, const WString& name) {
  SetDefaults(data);
  if (name.empty()) return S_OK;
  if (predefined_->Apply(data, name) == S_OK) return S_OK;
  return user_->Load(data, name) == S_OK ? S_OK : E_FAIL;
}

HRESULT CWaterMarkList::Delete(IDataMgr* data, const WString& name) {
  if (name.empty() || !IsUserDefined(name)) return E_FAIL;
  if (user_->Remove(name) != S_OK) return E_FAIL;
  // The current settings return to the defaults whichever name was deleted.
  Select(data, WString());
  return S_OK;
}

HRESULT CWaterMarkList::DeleteAll(IDataMgr* data) {
  if (user_->RemoveAll() != S_OK) return E_FAIL;
  Select(data, WString());
  return S_OK;
}

HRESULT CWaterMarkList::SaveAs(IDataMgr* data, const WString& name) {
  // Refusing the description's names keeps a user entry from being hidden behind one, since Select
  // tries those first.
  if (name.empty() || IsPreDefined(name)) return E_FAIL;
  return user_->Save(data, name);
}

uint32_t CWaterMarkList::GetMaxCount(IDataMgr* data) {
  return predefined_->GetMaxCount(data) + user_->GetMaxCount(data);
}
uint32_t CWaterMarkList::GetMaxUserCount(IDataMgr* data) { return user_->GetMaxCount(data); }
uint32_t CWaterMarkList::GetCount() { return predefined_->GetCount() + user_->GetCount(); }

void CWaterMarkList::GetNames(WatermarkNames* names) {
  names->clear();
  predefined_->GetNames(names);
  user_->GetNames(names);
}

void CWaterMarkList::SetDefaults(IDataMgr* data) {
  CUICmd_DefaultWM command(data, 1, "DLG_D026_EditWatermark");
  command.Execute();
}

}  // namespace Qzpf
