// The stamps answers of the built-in feature rules from the user's stamps
// store, as both driver libraries install them at load.
#include "core/feature_rules.h"
#include "core/margins_stamps.h"

namespace {

WORD CountStoredStamps(HANDLE printer, DDD_MODEL* model, DWORD* count) {
  return static_cast<WORD>(STORE_CountStamps(printer, count, model));
}

WORD StoredStampHasImage(HANDLE printer, DDD_MODEL* model, LPCWSTR name, BOOL* hasImage) {
  STAMP_RECORD record{};
  const int rc = STORE_GetStamp(printer, name, &record, FALSE, model);
  if (rc == STAMP_OK && hasImage != nullptr) *hasImage = record.image[0] != 0 ? TRUE : FALSE;
  return static_cast<WORD>(rc);
}

WORD StoredStampExists(HANDLE printer, DDD_MODEL* model, LPCWSTR name) {
  return static_cast<WORD>(STORE_StampExists(printer, name, model));
}

}  // namespace

extern "C" void CST_UseStampStore(void) {
  // The document monitor and the component keep their built-in tests.
  const CST_RULE_SERVICES services{CountStoredStamps, StoredStampHasImage, StoredStampExists, nullptr, nullptr};
  CST_SetRuleServices(&services);
}
