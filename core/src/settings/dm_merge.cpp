// The merge of a caller's device mode into the driver's: the public fields
// that the caller marks and the model accepts, then the private features
// brought in step, then the administrator's enforced records.
#include <cstring>

#include "core/admin_settings.h"
#include "core/dm_defaults.h"
#include "core/dm_merge.h"
#include "core/item_lists.h"
#include "dm_rules_access.h"

using dm_settings::GetNumber;
using dm_settings::PutNumber;

namespace {

constexpr DM_FEATURE_ID kSize = 4;
constexpr DM_FEATURE_ID kFields = 6;
constexpr DM_FEATURE_ID kDefaultSource = 13;
constexpr DM_FEATURE_ID kCollate = 18;
constexpr DM_FEATURE_ID kTray = 265;
constexpr DM_FEATURE_ID kScaleSwitch = 1324;
constexpr DM_FEATURE_ID kFormDbMode = 5201;

// Where dmSize and dmDriverExtra sit, and the bytes needed to read both.
constexpr DWORD kSizeOffset = 68;
constexpr DWORD kExtraOffset = 70;
constexpr DWORD kSizeFieldsEnd = 72;

// Paper source values of a device mode without one.
constexpr DWORD kTrayFromSource = 258;
constexpr int64_t kSourceAutomatic = 7;
constexpr int64_t kSourceFormSource = 15;

struct Mergeable {
  DWORD bit;
  DM_FEATURE_ID feature;
};
constexpr Mergeable kMergeable[] = {
    {DM_ORIENTATION, 7},   {DM_SCALE, 11},     {DM_COPIES, 12},       {DM_DEFAULTSOURCE, 13}, {DM_DUPLEX, 16},
    {DM_TTOPTION, 17},     {DM_COLLATE, 18},   {DM_ICMINTENT, 23},    {DM_MEDIATYPE, 24},     {DM_DITHERTYPE, 25},
};

// A caller's device mode copied into a zero-filled buffer of the driver's
// full size, so that every read by feature stays inside it. The copy holds
// only the bytes that the input both claims (dmSize + dmDriverExtra) and
// really has (`bytes`); an input whose claims exceed what was passed is
// refused.
struct BoundedSource {
  void* copy = nullptr;
  BoundedSource() = default;
  BoundedSource(const BoundedSource&) = delete;
  BoundedSource& operator=(const BoundedSource&) = delete;
  ~BoundedSource() {
    if (copy) GlobalFree(copy);
  }
  bool Take(const void* source, DWORD bytes) {
    if (bytes < kSizeFieldsEnd) return false;
    const BYTE* in = static_cast<const BYTE*>(source);
    WORD size = 0, extra = 0;
    memcpy(&size, in + kSizeOffset, sizeof(size));
    memcpy(&extra, in + kExtraOffset, sizeof(extra));
    // Overflow-safe: size <= bytes first, then extra against what is left.
    if (size > bytes || extra > bytes - size) return false;
    DWORD claimed = static_cast<DWORD>(size) + extra;
    if (claimed > DM_FULL_SIZE) claimed = DM_FULL_SIZE;
    copy = GlobalAlloc(GPTR, DM_FULL_SIZE);
    if (!copy) return false;
    memcpy(copy, source, claimed);
    return true;
  }
};

// The enforcement item values that turn operation 16 on for the resolution.
bool ResolutionAsInput(DDD_MODEL* model) {
  if (!model || !model->enforcement) return false;
  SHORT merge = 0, mode = 0;
  return POL_GetMergeValue(model->enforcement, DME_ITEM_RESOLUTION, &merge) == DME_OK &&
         POL_GetModeValue(model->enforcement, DME_ITEM_RESOLUTION, &mode) == DME_OK && merge == 1 && mode == 1;
}

// Copies one public field from the source to the target, in the target's
// own type.
bool CopyField(DM_FEATURE_ID id, void* target, const void* source, void* second) {
  int64_t value = 0;
  return GetNumber(id, source, second, &value) && PutNumber(id, target, second, value);
}

// The steps after the fields were taken over; false at the first that fails.
bool SyncAfterMerge(DDD_MODEL* model, void* target, const void* source, void* second, HANDLE printer,
                    int operation, BOOL enforcement, DWORD taken, DWORD paperFields) {
  int64_t source13 = 0, tray = 0;
  if (!GetNumber(kDefaultSource, target, second, &source13)) return false;
  if (source13 < 1) {
    if (!GetNumber(kTray, target, second, &tray)) return false;
    if (!PutNumber(kDefaultSource, target, second, tray == kTrayFromSource ? kSourceAutomatic : kSourceFormSource)) {
      return false;
    }
  }
  if ((paperFields & DM_PAPER_FIELDS) && !DM_SyncPaperFromInput(model, target, source, second, printer, paperFields)) {
    return false;
  }
  if ((taken & (DM_PRINTQUALITY | DM_YRESOLUTION)) &&
      !DM_SyncResolution(model, target, source, second, ResolutionAsInput(model) ? DM_OP_CHECK_INPUT : operation)) {
    return false;
  }
  if (!DM_SyncTrueTypeOption(target, second, DM_TT_FROM_PUBLIC)) return false;
  if (enforcement && !DM_ApplyEnforcedColorMode(model, target, second)) return false;
  if (!DM_SyncColorField(target, second)) return false;
  if (!DM_SyncScaleField(target) || !DM_UpdateCollateField(target, second, model)) return false;
  if (!DM_CopyTrayValue(target, second, kSourceFormSource, kDefaultSource, kTray)) return false;
  if (!DM_SyncIcmMethodField(target, second)) return false;
  if (enforcement && (taken & DM_MEDIATYPE) && !DM_ApplyEnforcedMediaType(model, target, second)) return false;
  return true;
}

int MergeFields(DDD_MODEL* model, void* target, const void* source, void* second, HANDLE printer, int operation,
                BOOL enforcement) {
  int64_t size = 0;
  if (!GetNumber(kSize, source, nullptr, &size)) return 0;
  if (size < DM_MERGE_MIN_SIZE) return 1;
  const bool own = DM_ValidateIdentity(model, source, second) != 0;
  if (own && !DM_CopyPrivatePart(target, source)) return 0;
  int64_t sourceFields = 0, targetFields = 0;
  if (!GetNumber(kFields, source, nullptr, &sourceFields) || !GetNumber(kFields, target, nullptr, &targetFields)) {
    return 0;
  }
  DWORD take = static_cast<DWORD>(sourceFields);
  if (enforcement && model && model->enforcement) {
    int64_t collate = 0;
    if (!GetNumber(kCollate, source, nullptr, &collate)) return 0;
    DWORD reduced = take;
    if (POL_MergeFieldsMask(model->enforcement, take, static_cast<DWORD>(collate), &reduced) != DME_OK) return 0;
    take = reduced;
  }
  DWORD allowed = 0;
  if (!DM_GetSupportedFields(model, &allowed, DM_FIELDS_FOR_MERGE)) return 0;
  // The paper match also takes the size fields, which the model's field set
  // has no rows for.
  const DWORD paperFields = take & (allowed | DM_PAPERLENGTH | DM_PAPERWIDTH);
  take &= allowed;
  if (own) {
    int64_t scale = 0;
    if (!GetNumber(kScaleSwitch, source, nullptr, &scale)) return 0;
    if (scale == 0) take &= ~static_cast<DWORD>(DM_SCALE);
  }
  DWORD fields = static_cast<DWORD>(targetFields);
  for (const Mergeable& m : kMergeable) {
    if (!(take & m.bit) || !DM_CheckInputField(model, source, second, m.feature, operation)) continue;
    if (!CopyField(m.feature, target, source, second)) return 0;
    fields |= m.bit;
  }
  if (!PutNumber(kFields, target, nullptr, fields)) return 0;
  return SyncAfterMerge(model, target, source, second, printer, operation, enforcement, take, paperFields) ? 1 : 0;
}

}  // namespace

extern "C" {

int DM_CheckInputField(DDD_MODEL* model, const void* source, const void* second, DM_FEATURE_ID featureId,
                       int operation) {
  if (featureId >= 22 && featureId <= 25) {
    int64_t size = 0;
    if (!GetNumber(kSize, source, nullptr, &size) || size <= DM_MERGE_NO_ICM_MAX_SIZE) return 0;
  }
  switch (featureId) {
    case 7: case 11: case 12: case 13: case 16: case 17: case 18: case 22: case 23:
      return DM_ValidateValue(model, featureId, source, second, operation);
    case 24: case 25:
      return 1;
    default:
      return 0;
  }
}

int DM_MergePublicFields(DDD_MODEL* model, void* target, const void* source, DWORD sourceBytes, void* second,
                         HANDLE printer, int operation, BOOL enforcement) {
  if (!target || !second) return 0;
  if (!source) return 1;
  BoundedSource input;
  int result = input.Take(source, sourceBytes)
                   ? MergeFields(model, target, input.copy, second, printer, operation, enforcement)
                   : 0;
  if (model && model->special1) POL_ApplySpecial1(model->special1, target, second, SPECIAL1_APPLY_ENFORCED);
  return result;
}

int DM_MergeDevmode(DDD_MODEL* model, void* target, const void* source, DWORD sourceBytes, void* second,
                    HANDLE printer, int operation) {
  return DM_MergePublicFields(model, target, source, sourceBytes, second, printer, operation, FALSE);
}

int DM_MergeDevmodeTraced(DDD_MODEL* model, void* target, const void* source, DWORD sourceBytes, void* second,
                          HANDLE printer, int operation) {
  int64_t formDb = 0;
  const BOOL enforcement = model && model->enforcement && POL_GetEnforcementCount(model->enforcement) &&
                                   GetNumber(kFormDbMode, target, second, &formDb) && formDb != 0
                               ? TRUE
                               : FALSE;
  return DM_MergePublicFields(model, target, source, sourceBytes, second, printer, operation, enforcement);
}

}  // extern "C"
