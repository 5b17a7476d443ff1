// Device-mode services that the defaults and merge code share with the item
// lists: the field set the model allows, the field synchronisations, the
// administrator's enforced colour mode and media type, the application
// profile, the copy of the private part, and whether a spooler form is
// usable for the model.
#include <cstring>

#include "core/admin_settings.h"
#include "core/dm_rules.h"
#include "core/forms.h"
#include "core/item_lists.h"
#include "core/system_info.h"
#include "item_lists_internal.h"

// Works on a device mode through numbered features: most functions read a value with
// items::ReadNumber, derive a new one and store it with items::WriteNumber, and the int and BOOL
// results tell success or a match from failure. The table drives DM_GetSupportedFields, which
// picks one mask column by Windows class and gathers the field bits of the rows that pass, up to
// the closing row whose field is 0. The enforcement functions count "nothing enforced" as success
// and then write nothing. The form functions share the model's paper lookup by name, so a form
// counts by name only if the model has a paper called the same.
const DM_FIELD_SUPPORT g_dmFieldSupport[DM_FIELD_SUPPORT_ROWS + 1] = {
    {DM_ORIENTATION, 7, {3, 3, 3, 3}},
    {DM_PAPERSIZE, 8, {3, 3, 3, 3}},
    {DM_SCALE, 11, {3, 3, 3, 3}},
    {DM_COPIES, 12, {3, 3, 3, 3}},
    {DM_DEFAULTSOURCE, 13, {3, 3, 3, 3}},
    {DM_PRINTQUALITY, 20, {3, 3, 3, 3}},
    {DM_COLOR, 15, {3, 3, 3, 3}},
    {DM_DUPLEX, 16, {3, 3, 3, 3}},
    {DM_YRESOLUTION, 21, {3, 3, 3, 3}},
    {DM_TTOPTION, 17, {3, 3, 3, 3}},
    {DM_COLLATE, 18, {3, 3, 3, 3}},
    {DM_FORMNAME, 19, {0, 0, 3, 3}},
    {DM_ICMMETHOD, 22, {7, 7, 7, 7}},
    {DM_ICMINTENT, 23, {7, 7, 7, 7}},
    {DM_MEDIATYPE, 24, {7, 7, 7, 7}},
    {DM_DITHERTYPE, 25, {7, 7, 7, 7}},
    {0, 0, {0, 0, 0, 0}},
};

namespace {

const DM_FEATURE_ID kFields = 6;
const DM_FEATURE_ID kColor = 15;
const DM_FEATURE_ID kMediaType = 24;
const DM_FEATURE_ID kColorMode = 270;
const DM_FEATURE_ID kPrivateStamp = 258;

// Sets or clears `bits` of dmFields; false when it cannot be read or written.
bool SetFieldBits(void* devmode, DWORD bits, bool on) {
  // A read, change and write of the whole number, so bits outside the given ones keep their state.
  DWORD fields = 0;
  if (!items::ReadNumber(kFields, devmode, nullptr, &fields)) return false;
  fields = on ? (fields | bits) : (fields & ~bits);
  return items::WriteNumber(kFields, devmode, nullptr, fields);
}

// Whether a model paper of feature 8 has the name (ignoring case).
bool ModelHasPaperNamed(DDD_MODEL* model, LPCWSTR name) {
  // An empty name is refused here, so a key without a name never matches a paper.
  if (!model || !name || !*name) return false;
  PAPER_MATCH key{};
  key.name = const_cast<LPWSTR>(name);
  PAPER_MATCH match{};
  const BOOL found = DDD_FindPaper(model, 8, DDD_FIND_BY_NAME, &key, &match, nullptr);
  // The match is released whether or not a paper was found; only the yes or no leaves this
  // function.
  DDD_FreePaperMatch(&match);
  return found != FALSE;
}

// Whether `name` begins with `prefix` (ignoring case).
bool BeginsWithNoCase(LPCWSTR name, LPCWSTR prefix) {
  if (!name || !prefix) return false;
  // A name shorter than the prefix fails at its terminator, before anything past its end is read.
  // An empty prefix would match every name, so the caller tests for that first.
  for (; *prefix; ++prefix, ++name)
    if (!*name || items::FoldCase(*name) != items::FoldCase(*prefix)) return false;
  return true;
}

void TakeForm(const FORM_INFO_1W& form, DWORD position, DM_PAPER_KEY* result) {
  // Form codes count from 1 while positions count from 0, so the form at position 8 gets code 9.
  // DM_MatchFormCandidate relies on the same offset when it compares codes.
  result->paperCode = static_cast<WORD>(position + 1);
  // Spooler forms are measured in thousandths of a millimetre and keys in tenths: a width of
  // 210000 becomes 2100.
  result->width = static_cast<WORD>(DM_ThousandthMmToTenthMm(form.Size.cx));
  result->length = static_cast<WORD>(DM_ThousandthMmToTenthMm(form.Size.cy));
  items::CopyBounded(result->name, DM_PAPER_KEY_NAME_CHARS + 1, form.pName);
}

}  // namespace

extern "C" {

// Returns 1 with the field bits in *fields, or 0 with *fields untouched when the Windows class is
// unknown. A row counts when its mask shares a bit with useMask: mask 3 passes for useMask 1 or 2
// but not for 4, and useMask 0 gives an empty set that is still a success.
int DM_GetSupportedFields(DDD_MODEL* model, DWORD* fields, DWORD useMask) {
  if (!fields) return 0;
  DWORD osClass = 0;
  if (UTIL_GetOsClass(&osClass) != 1) return 0;
  int column = -1;
  switch (osClass) {
    case UTIL_OS_WIN95:
      column = 0;
      break;
    case UTIL_OS_WIN98:
      column = 1;
      break;
    case UTIL_OS_NT4:
      column = 2;
      break;
    case UTIL_OS_WIN2000:
      column = 3;
      break;
    default:
      return 0;
  }
  // The colour matching and media fields need a model that carries them,
  // on a system that knows them.
  const LONG field7 = model ? DDD_GetHeaderField7(model) : -1;
  const bool extendedFields = field7 != -1 && field7 != 0 && field7 != 0xFFFF && UTIL_IsModernWindows(nullptr) == 1;
  DWORD set = 0;
  for (const DM_FIELD_SUPPORT* row = g_dmFieldSupport; row->field; ++row) {
    const BYTE mask = row->masks[column];
    if (!(mask & useMask)) continue;
    if ((mask & DM_FIELDS_NEED_HEADER7) && !extendedFields) continue;
    set |= row->field;
  }
  *fields = set;
  return 1;
}

// Brings the DM_COLLATE bit in line with what DM_GetCollateSupport answers for these settings and
// device flags. An answer other than the three handled ones leaves the bit as it was, and the
// fields are written back unchanged.
int DM_UpdateCollateField(void* devmode, void* second, DDD_MODEL* model) {
  DWORD fields = 0;
  if (!items::ReadNumber(kFields, devmode, nullptr, &fields)) return 0;
  DDD_DEVICE_FLAGS flags{};
  DDD_GetDeviceFlags(model ? model->mainReader : nullptr, &flags);
  switch (DM_GetCollateSupport(devmode, second, &flags)) {
    case DM_COLLATE_BY_SETTINGS:
    case DM_COLLATE_BY_DEVICE:
      fields |= DM_COLLATE;
      break;
    case DM_COLLATE_NONE:
      fields &= ~static_cast<DWORD>(DM_COLLATE);
      break;
    default:
      break;
  }
  return items::WriteNumber(kFields, devmode, nullptr, fields) ? 1 : 0;
}

// Only the value 1 of feature 1324 sets DM_SCALE; every other value, such as 0 or 2, clears it.
int DM_SyncScaleField(void* devmode) {
  DWORD scale = 0;
  if (!items::ReadNumber(1324, devmode, nullptr, &scale)) return 0;
  return SetFieldBits(devmode, DM_SCALE, scale == 1) ? 1 : 0;
}

// Length and width are set or cleared together, so one is never left marked without the other by
// this call.
int DM_SyncPaperDimFields(void* devmode) {
  DWORD dims = 0;
  if (!items::ReadNumber(1331, devmode, nullptr, &dims)) return 0;
  return SetFieldBits(devmode, DM_PAPERLENGTH | DM_PAPERWIDTH, dims == 1) ? 1 : 0;
}

// Derives the colour mode from the colour setting and the enforced mode. A colour other than 2
// gives 1; colour 2 gives 0 when the enforced mode is 2, and 2 for any other enforced mode. TRUE
// also covers the case that no mode is enforced.
BOOL DM_ApplyEnforcedColorMode(DDD_MODEL* model, void* devmode, void* second) {
  if (!model || !devmode) return FALSE;
  SHORT mode = 0;
  if (!model->enforcement || POL_GetModeValue(model->enforcement, DME_ITEM_COLOR, &mode) != DME_OK || mode == 0)
    return TRUE;
  DWORD color = 0;
  if (!items::ReadNumber(kColor, devmode, second, &color)) return FALSE;
  DWORD colorMode = 1;
  // Only the low 16 bits of the colour count, as the device mode keeps it as a short.
  if (static_cast<SHORT>(color) == 2) colorMode = mode == 2 ? 0 : 2;
  return items::WriteNumber(kColorMode, devmode, second, colorMode) ? TRUE : FALSE;
}

// When a media merge value is enforced, copies the low 16 bits of the current media type to
// features 388 and 453. The second write is tried only after the first has succeeded.
BOOL DM_ApplyEnforcedMediaType(DDD_MODEL* model, void* devmode, void* second) {
  if (!model || !devmode) return FALSE;
  SHORT merge = 0;
  if (!model->enforcement || POL_GetMergeValue(model->enforcement, DME_ITEM_MEDIA, &merge) != DME_OK || merge == 0)
    return TRUE;
  DWORD media = 0;
  if (!items::ReadNumber(kMediaType, devmode, second, &media)) return FALSE;
  const DWORD value = media & 0xFFFF;
  return items::WriteNumber(388, devmode, second, value) && items::WriteNumber(453, devmode, second, value) ? TRUE
                                                                                                            : FALSE;
}

// Applies the profile's entries to the device mode once. A zero in feature 1356 turns this off,
// and a nonzero value in feature 466 says it has been done; both cases return 1 at once, without
// the special settings at the end.
int DM_ApplyApplicationProfile(DDD_MODEL* model, void* devmode, void* second) {
  (void)second;
  if (!model || !model->mainReader || !devmode) return 0;
  DWORD enabled = 0, applied = 0;
  if (!items::ReadNumber(1356, devmode, nullptr, &enabled)) return 0;
  if (enabled == 0) return 1;
  if (!items::ReadNumber(466, devmode, nullptr, &applied)) return 0;
  if (applied != 0) return 1;

  const DWORD position = DM_FindApplicationProfile(model->mainReader, model->linkedReader);
  // Position 0 means that no profile was found, which is no failure: the entries and the mark are
  // skipped and the special settings still follow.
  if (position != 0) {
    items::ScopedRecord profile;
    if (DDD_ReadRecordByIndex(DDD_MODE_FULL, model->mainReader, model->linkedReader, DDD_REC_PROFILE, position,
                              &profile.r) != DDD_OK)
      return 0;
    const DWORD entries = DDD_ProfileGetCount(profile.r);
    // Entries are numbered from 1, so the last one is the count itself. The first entry that
    // cannot be read or set ends the call with 0, leaving the earlier ones applied.
    for (DWORD n = 1; n <= entries; ++n) {
      WORD featureId = 0, size = 0;
      BYTE type = 0;
      const void* value = nullptr;
      if (DDD_ProfileGetEntry(profile.r, n, &featureId, &size, &type, &value) != DDD_OK || !value) return 0;
      DM_VALUE_SLOT slot{};
      uint32_t length = size;
      if (type == DMT_TEXT) {
        slot.p = value;
      } else {
        // Numbers are kept in the entry in the width of their type (a truth
        // value as 32 bits), whatever the stored size was.
        if (!DM_GetValueWidth(featureId, type, &length) || length > sizeof slot) return 0;
        std::memcpy(slot.b, value, length);
      }
      // Only the device mode: an entry for a setting of the second buffer fails.
      if (DM_SetValue(featureId, devmode, nullptr, type, length, &slot) != DMR_OK) return 0;
    }
    // Written after all entries have been set, so a failed run does not reach this mark.
    if (!items::WriteNumber(466, devmode, nullptr, position & 0xFF)) return 0;
  }
  if (model->special1) POL_ApplySpecial1(model->special1, devmode, nullptr, SPECIAL1_APPLY_ENFORCED);
  return 1;
}

// Both stamps are read before the copy, since the target's own value is needed afterwards. Both
// buffers must reach DM_PRIVATE_PART_END bytes.
int DM_CopyPrivatePart(void* target, const void* source) {
  if (!target || !source) return 0;
  DWORD sourceStamp = 0, targetStamp = 0;
  if (!items::ReadNumber(kPrivateStamp, source, nullptr, &sourceStamp) ||
      !items::ReadNumber(kPrivateStamp, target, nullptr, &targetStamp))
    return 0;
  // memmove allows the two buffers to overlap or be the same.
  std::memmove(static_cast<BYTE*>(target) + DM_PRIVATE_PART_OFFSET,
               static_cast<const BYTE*>(source) + DM_PRIVATE_PART_OFFSET, DM_PRIVATE_PART_END - DM_PRIVATE_PART_OFFSET);
  // The target keeps its own stamp; with equal stamps there is nothing to put back.
  if (sourceStamp != targetStamp && !items::WriteNumber(kPrivateStamp, target, nullptr, targetStamp)) return 0;
  return 1;
}

// Tries the cheapest proof first: a built-in code, then the name, then the size. The key is
// changed only when the size decides.
int DM_IsFormUsable(DDD_MODEL* model, const void* devmode, const void* second, HANDLE printer, DM_PAPER_KEY* key) {
  if (!key) return 0;
  if (DM_IsBuiltinForm(printer, key->paperCode)) return 1;
  if (!model) return 0;
  if (ModelHasPaperNamed(model, key->name)) return 1;

  PAPER_MATCH bySize{};
  bySize.paperCode = key->paperCode;
  bySize.width = key->width;
  bySize.length = key->length;
  PAPER_MATCH paper{};
  if (!DDD_FindPaper(model, 8, DDD_FIND_BY_SIZE, &bySize, &paper, nullptr)) {
    DDD_FreePaperMatch(&paper);
    return 0;
  }
  // The form stands for a paper of the model of its size: the key takes the
  // paper's name, and the spooler's form of that name when there is one.
  items::CopyBounded(key->name, DM_PAPER_KEY_NAME_CHARS + 1, paper.name);
  // Released only after the name has been copied out of the match.
  DDD_FreePaperMatch(&paper);
  DM_PAPER_KEY found{};
  // The result goes to a separate key, so when no form is found the caller's key keeps its code
  // and size with the paper's name.
  if (DM_FindForm(model, devmode, second, printer, DM_MATCH_BY_NAME, key, &found)) *key = found;
  return 1;
}

// Picks the first fitting candidate, where candidates are positions in forms. Any method other
// than name or code returns 0, and result is filled only on success.
int DM_MatchFormCandidate(DDD_MODEL* model, const void* devmode, const void* second, const FORM_INFO_1W* forms,
                          DWORD formCount, const DWORD* candidates, DWORD candidateCount, int method,
                          const DM_PAPER_KEY* key, DM_PAPER_KEY* result) {
  (void)devmode;
  if (!model || !forms || !candidates || !key || !result) return 0;
  if (method == DM_MATCH_BY_NAME) {
    // A key named after a custom slot is a custom paper, not a spooler form.
    for (DM_FEATURE_ID id = DM_CUSTOM_NAME_FIRST; id < DM_CUSTOM_NAME_FIRST + DM_CUSTOM_PAPER_SLOTS; ++id) {
      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      DM_VALUE_SLOT slot{};
      if (DM_GetValue(id, nullptr, second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT) continue;
      LPCWSTR slotName = static_cast<LPCWSTR>(slot.p);
      // A prefix is enough: with a slot named "Custom 1", the key "custom 1 wide" is refused as
      // well.
      if (slotName && *slotName && BeginsWithNoCase(key->name, slotName)) return 0;
    }
    for (DWORD i = 0; i < candidateCount; ++i) {
      const DWORD c = candidates[i];
      if (c >= formCount || !items::EqualNoCase(forms[c].pName, key->name)) continue;
      // Here the search goes on, as another candidate may carry the same name.
      if (!ModelHasPaperNamed(model, forms[c].pName)) continue;
      TakeForm(forms[c], c, result);
      return 1;
    }
    return 0;
  }
  if (method == DM_MATCH_BY_CODE) {
    for (DWORD i = 0; i < candidateCount; ++i) {
      const DWORD c = candidates[i];
      if (c >= formCount || c + 1 != key->paperCode) continue;
      // Here it ends, since a code belongs to one position only: code 9 can only be position 8.
      if (!ModelHasPaperNamed(model, forms[c].pName)) return 0;
      TakeForm(forms[c], c, result);
      return 1;
    }
  }
  return 0;
}

}  // extern "C"
