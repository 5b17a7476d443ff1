// Description model: opening a model from its description file, closing
// it, and the numbers and texts of the fixed header that the model answers.
#include <atomic>

#include "core/admin_settings.h"
#include "core/form_table.h"
#include "ddd_model_internal.h"

using namespace ddd_model;

namespace {

std::atomic<uint64_t> g_modelsOpened{0};

constexpr DWORD kFieldMaxCopies = 4;
constexpr DWORD kFieldColor = 5;
constexpr DWORD kFieldSeven = 7;
constexpr BYTE kColorDevice = 2;
constexpr WORD kColorNotStated = 0xFFFF;

void FreeModel(DDD_MODEL* model) {
  if (!model) return;
  Free(model->linkedReader);
  Free(model->mainReader);
  Free(model);
}

// The administrator's records: both may come out as none without failing
// the open.
void LoadAdministratorRecords(DDD_MODEL* model) {
  LPWSTR file = POL_GetSettingsFilePath(model);
  if (!file) return;
  LPWSTR name = DDD_GetModelName(model, nullptr);
  if (name) model->special1 = POL_LoadSpecial1(name, file);
  model->enforcement = POL_LoadEnforcement(file, DME_SECTION_NUMBER);
  Free(name);
  Free(file);
}

bool ReadByte(DDD_MODEL* model, DWORD field, BYTE* out) {
  return ModelUsable(model) && DDD_ReadHeaderField(model->mainReader, field, 1, 0, out) == DDD_OK;
}

}  // namespace

extern "C" {

DDD_MODEL* DDD_OpenModelFromPath(LPCWSTR dataFilePath) {
  if (!dataFilePath) return nullptr;
  g_modelsOpened.fetch_add(1, std::memory_order_relaxed);
  auto* model = static_cast<DDD_MODEL*>(Alloc(sizeof(DDD_MODEL)));
  if (!model) return nullptr;
  model->mainReader = static_cast<DDD_READER*>(Alloc(sizeof(DDD_READER)));
  model->linkedReader = static_cast<DDD_READER*>(Alloc(sizeof(DDD_READER)));
  if (!model->mainReader || !model->linkedReader ||
      DDD_LoadFiles(dataFilePath, model->mainReader, model->linkedReader) != DDD_OK) {
    FreeModel(model);
    return nullptr;
  }
  LoadAdministratorRecords(model);
  return model;
}

uint64_t DDD_ModelsOpened(void) { return g_modelsOpened.load(std::memory_order_relaxed); }

BOOL DDD_CloseModel(DDD_MODEL* model) {
  if (!model) return FALSE;
  if (model->mainReader) DDD_ReleaseFiles(model->mainReader, model->linkedReader);
  POL_FreeSpecial1(model->special1);
  if (model->enforcement) POL_FreeEnforcement(model->enforcement);
  POL_FreeFormTable(model);  // a table still held goes with its model
  model->special1 = nullptr;
  model->enforcement = nullptr;
  FreeModel(model);
  return TRUE;
}

LPWSTR DDD_GetModelName(DDD_MODEL* model, DDD_MODEL_STATUS* status) {
  if (!ModelUsable(model)) {
    SetStatus(status, DDD_MODEL_ERROR);
    return nullptr;
  }
  RecordHolder header;
  DDD_STATUS s = DDD_ReadHeader(model->mainReader, header.out());
  LPWSTR name = nullptr;
  if (s == DDD_OK) {
    name = CopyText(header.as<DDD_HEADER_RECORD>()->model);
    if (!name) s = DDD_ERR_MEMORY;
  }
  Answer(s, status);
  return name;
}

WORD DDD_GetColorCapability(DDD_MODEL* model) {
  BYTE color = 0;
  if (!ReadByte(model, kFieldColor, &color) || color == 0) return kColorNotStated;
  return color == kColorDevice ? 2 : 1;
}

LONG DDD_GetHeaderField7(DDD_MODEL* model) {
  BYTE value = 0;
  return ReadByte(model, kFieldSeven, &value) ? value : -1;
}

DWORD DDD_GetMaxCopies(DDD_MODEL* model) {
  if (!ModelUsable(model)) return 0;
  BYTE copies[2] = {0, 0};
  if (DDD_ReadHeaderField(model->mainReader, kFieldMaxCopies, 2, 0, copies) != DDD_OK) return 0;
  return static_cast<DWORD>(copies[0] | (copies[1] << 8));
}

}  // extern "C"
