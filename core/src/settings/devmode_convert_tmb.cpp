// Second settings buffers of other versions: copied, converted through the
// versions, or replaced by the model's defaults.
#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/devmode_convert.h"
#include "core/forms.h"
#include "core/value_access.h"
#include "ddd_model_internal.h"
#include "devmode_convert_internal.h"

namespace {

using namespace dm_convert;

// Buffers below 0x5000 take two hops: ConvertOldTmb rebuilds them in a work buffer stamped 0x5000,
// then ConvertVersions brings that buffer up to the current version. Buffers from 0x5000 on take
// just the second hop. DM_ConvertTmbInfo picks the route, and a conversion that fails part way
// ends in the model's defaults, so a half-converted buffer is not reported as converted.
constexpr uint32_t kVersionOfOldWork = 0x5000;  // very old buffers go through this version
constexpr uint32_t kOldBufferHead = 1608;       // bytes of a very old buffer taken as they are
// Each record holds the width at +0, the length at +2 and the name at +4. Slot 0 starts at 1608
// and slot 9 at 1608 + 9 * 34 = 1914, so a full table ends at byte 1948.
constexpr uint32_t kOldSlotRecords = 1608;      // ten custom paper slots of 34 bytes each
constexpr uint32_t kOldSlotRecordBytes = 34;
constexpr uint32_t kOldSlotNameBytes = 30;

// The fallback of 0 makes a feature without a readable number count as off.
bool On(DM_FEATURE_ID id, const void* second) { return NumberOr(id, nullptr, second, 0) != 0; }

// All four numbers are read before the first one is stored, so a failed read leaves *id as it was.
bool IdentityOf(const void* second, DM_TMB_IDENTITY* id) {
  uint32_t size = 0, layout = 0, version = 0, family = 0;
  if (!ReadNumber(8202, nullptr, second, &size) || !ReadNumber(8203, nullptr, second, &layout) ||
      !ReadNumber(8204, nullptr, second, &version) || !ReadNumber(5137, nullptr, second, &family)) {
    return false;
  }
  id->size = static_cast<WORD>(size);
  id->layout = static_cast<WORD>(layout);
  id->version = static_cast<WORD>(version);
  id->family = static_cast<WORD>(family);
  return true;
}

bool DefaultsInto(DDD_MODEL* model, void* output) {
  return FillDefaults(model, nullptr, output, DM_DEFAULTS_DEVICE_NAME);
}

// Tells a caller who asked for a conversion that defaults were written instead; DM_INPUT_FAILED
// means that even these could not be produced.
int DefaultsResult(DDD_MODEL* model, void* output) {
  return DefaultsInto(model, output) ? DM_INPUT_DEFAULTS : DM_INPUT_FAILED;
}

// Value of option n (1-based) of a feature of the model; 0 when it cannot
// be read.
uint32_t OptionValue(DDD_MODEL* model, DM_FEATURE_ID id, DWORD n) {
  DDD_OPTION_COPY* copy = nullptr;
  if (!DDD_GetOption(model, id, n, &copy, nullptr)) return 0;
  const DDD_VALUE* value = nullptr;
  DWORD number = 0;
  if (!DDD_GetOptionFields(copy, &value, nullptr, nullptr, nullptr) || !value ||
      !ddd_model::ValueNumber(*value, false, &number)) {
    number = 0;
  }
  // The number has been taken out by now, so the option copy can go on the failing path as well as
  // on the good one.
  DDD_FreeOption(&copy);
  return number;
}

// Writes a text of at most `bytes` bytes (not necessarily ended) into a text
// feature.
bool WriteOldText(DM_FEATURE_ID id, void* second, const BYTE* text, uint32_t bytes) {
  // One extra zero character ends a text that fills its field: a 30-byte name gives 15 characters
  // and the terminator. Copying also means that the text need not be aligned in the source.
  std::vector<WCHAR> copy(bytes / 2 + 1, 0);
  std::memcpy(copy.data(), text, (bytes / 2) * sizeof(WCHAR));
  size_t chars = 0;
  while (chars < bytes / 2 && copy[chars] != 0) ++chars;
  copy[chars] = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  const WCHAR* p = copy.data();
  std::memcpy(&slot, &p, sizeof(p));
  // The length is in bytes and counts the terminator, so a two-character name is passed as 6. The
  // local copy stays alive until the call is over.
  return DM_SetValue(id, nullptr, second, DMT_TEXT, static_cast<uint32_t>((chars + 1) * sizeof(WCHAR)), &slot) ==
         DMR_OK;
}

// Fix-ups of buffers from 0x5000 on, by the source's version W.
bool FixUp(DDD_MODEL* model, uint32_t w, BYTE* out) {
  const uint32_t family = ModelFamily(model);
  bool ok = true;
  // The fallback of 1 keeps an unreadable 4364 from being taken for a stored zero; a real 0 is
  // what triggers the reset.
  if (w == 0x5002 && NumberOr(4364, nullptr, out, 1) == 0) ok = ok && ResetToDefault(model, 4364, nullptr, out);
  if (w < 0x5011 && On(4101, out)) {
    uint32_t v = 0;
    if (family == 0x20) {
      v = 4;
    } else if (family == 0x30 || family == 0x40 || family == 0xA0 || family == 0x110) {
      v = 1;
    } else if (family == 0x190) {
      v = 2;
    } else {
      // There is no value of 4359 for other families, so the whole conversion is given up and the
      // caller falls back to defaults.
      return false;
    }
    ok = ok && WriteNumber(4359, nullptr, out, v);
  }
  // ConvertVersions has already written the current family code into 5137, so this is the code of
  // the current model and not the one the source carried.
  const uint32_t code = NumberOr(5137, nullptr, out, 0);
  if (w < 0x5005) {
    // Counts up to a 1-based option number. With 4104 and 4117 both on and a code other than 0x37,
    // n is 3 and 4355 gets the number of the third option; with code 0x37 the same switches give
    // option 2.
    DWORD n = 1;
    if (On(4104, out) && code != 0x37) ++n;
    if (On(4117, out)) ++n;
    ok = ok && WriteNumber(4355, nullptr, out, OptionValue(model, 4355, n));
  }
  if (w <= 0x500F && family == 0x30) {
    uint32_t v = 0;
    if (code == 0x37) {
      // Code 0x37 decides before the switches are looked at. Otherwise the first one found on wins
      // in the order 4107, 4106, 4105, so 4107 and 4105 both on give 3, and none on gives 0.
      v = 2;
    } else if (On(4107, out)) {
      v = 3;
    } else if (On(4106, out)) {
      v = 2;
    } else if (On(4105, out)) {
      v = 1;
    }
    ok = ok && WriteNumber(4357, nullptr, out, v);
  }
  if (w < 0x5010) {
    // The old mode is read once, before 5127 is rewritten. Mode 5 sets 5163 to 1, returns 5127 to
    // its default and puts 7 into 5178; mode 6 sets 5163 to 1 and keeps 5127; mode 1 sets 5163 to
    // 0 and turns 5127 into 7.
    const uint32_t mode = NumberOr(5127, nullptr, out, 0);
    ok = ok && WriteNumber(5163, nullptr, out, mode == 5 || mode == 6 ? 1 : 0);
    if (mode == 1) {
      ok = ok && WriteNumber(5127, nullptr, out, 7);
    } else if (mode == 5) {
      ok = ok && ResetToDefault(model, 5127, nullptr, out) && WriteNumber(5178, nullptr, out, 7);
    }
  }
  // These two resets have no version test: whatever the source held in 5153 and 4129 is dropped on
  // each conversion.
  ok = ok && ResetToDefault(model, 5153, nullptr, out) && ResetToDefault(model, 4129, nullptr, out);
  if (w < 0x5040) ok = ok && WriteNumber(4362, nullptr, out, On(4097, out) ? 1 : 0);
  if (w < 0x5120 && DDD_HasDeviceFlag(model->mainReader, 0x2000000)) ok = ok && WriteNumber(5204, nullptr, out, 2);
  if (w == 0x5120 && family == 0x410) {
    ok = ok && CopyValue(4623, 4624, nullptr, out) && WriteNumber(4623, nullptr, out, 0);
  }
  if (w < 0x5140) ok = ok && CopyValue(8209, 8213, nullptr, out);
  if (w == 0x5140 && family == 0x540) ok = ok && ResetToDefault(model, 4365, nullptr, out);
  if (w < 0x5220) {
    for (DM_FEATURE_ID id : {6222, 6223, 6252, 6253, 6237, 6238, 6312, 6313}) {
      ok = ok && ResetToDefault(model, id, nullptr, out);
    }
  }
  return ok;
}

// Buffers from 0x5000 to below the current version.
int ConvertVersions(const void* source, const DM_TMB_IDENTITY& src, const DM_TMB_IDENTITY& cur, void* output,
                    DDD_MODEL* model) {
  if (!DefaultsInto(model, output)) return DM_INPUT_FAILED;
  const uint32_t bytes = src.size < cur.size ? src.size : cur.size;
  // A source larger than the current buffer would lose its tail, so it is answered with the
  // defaults already in output. A smaller one is laid over them, and the bytes it does not reach
  // keep their default values.
  if (bytes > DM_SECOND_SIZE || bytes < src.size) return DM_INPUT_DEFAULTS;
  std::memmove(output, source, bytes);
  BYTE* out = static_cast<BYTE*>(output);
  // The copy brought the source's own identity along, so layout, version, size and family are
  // stamped again before the fix-ups read or write other features.
  const bool stamped = WriteNumber(8203, nullptr, out, cur.layout) && WriteNumber(8204, nullptr, out, cur.version) &&
                       WriteNumber(8202, nullptr, out, cur.size) && WriteNumber(5137, nullptr, out, cur.family);
  // By now output mixes source and default bytes, so the defaults are filled in anew.
  if (!stamped || !FixUp(model, src.version, out)) return DefaultsResult(model, output);
  return DM_INPUT_CONVERTED;
}

// Buffers below 0x5000 into `work` in the 0x5000 layout.
bool ConvertOldTmb(const BYTE* source, const DM_TMB_IDENTITY& src, const DM_TMB_IDENTITY& cur, BYTE* work,
                   DDD_MODEL* model) {
  // Whatever the old buffer does not supply keeps the default written here.
  if (!DefaultsInto(model, work)) return false;
  const uint32_t w = src.version;
  const uint32_t declared = src.size < DM_SECOND_SIZE ? src.size : static_cast<uint32_t>(DM_SECOND_SIZE);
  if (w < 0x4006) {
    std::memcpy(work, source, declared);
  } else {
    // From 0x4006 on, just the head is copied byte for byte. The paper slots behind it are carried
    // over through their features, because they have a different place in the 0x5000 layout.
    std::memcpy(work, source, declared < kOldBufferHead ? declared : kOldBufferHead);
    for (DM_FEATURE_ID n = 0; n < 10; ++n) {
      const uint32_t at = kOldSlotRecords + n * kOldSlotRecordBytes;
      uint32_t width = 0, length = 0;
      // The first record that does not fit whole ends the loop, and later slots keep their
      // defaults. A source of 1676 bytes holds exactly slots 0 and 1, since slot 2 would start at
      // 1676.
      if (!Load16(source, src.size, at, &width) || !Load16(source, src.size, at + 2, &length) ||
          at + kOldSlotRecordBytes > src.size) {
        break;
      }
      if (!WriteNumber(5889 + n, nullptr, work, width) || !WriteNumber(5909 + n, nullptr, work, length) ||
          !WriteOldText(5929 + n, work, source + at + 4, kOldSlotNameBytes)) {
        return false;
      }
    }
  }
  // The size becomes the current one because the work buffer was filled out with defaults.
  // ConvertVersions later takes that size as the source's.
  bool ok = WriteNumber(8202, nullptr, work, cur.size) && WriteNumber(8204, nullptr, work, kVersionOfOldWork);
  if (w == 0x100 && DDD_TestFeatureMask(model->mainReader, model->linkedReader, 4103) == 0) {
    ok = ok && WriteNumber(4103, nullptr, work, 1);
  }
  if (w == 0x4001 || w == 0x4002 || (w == 0x4005 && cur.family == 0x73)) {
    ok = ok && WriteNumber(5137, nullptr, work, cur.family);
  }
  if (w <= 0x3000 && ModelFamily(model) == 0x10) {
    // The choice depends on 4365 as copied from the old buffer, so it has to come after the copy
    // above.
    ok = ok && WriteNumber(8205, nullptr, work, NumberOr(4365, nullptr, work, 0) == 0 ? 0x01010501 : 0x01010702);
  }
  if (w < 0x4005) ok = ok && ResetToDefault(model, 8206, nullptr, work);
  if (w < 0x4006) {
    for (DM_FEATURE_ID n = 0; n < 5; ++n) {
      uint32_t width = 0, length = 0;
      // Before 0x4006 there are five slots, kept as three parallel arrays: widths from 896,
      // lengths from 906, names from 916. Slot 2 thus has its width at 900, its length at 910 and
      // its name at 976.
      const uint32_t name = 916 + 30u * n;
      if (!Load16(source, src.size, 896 + 2u * n, &width) || !Load16(source, src.size, 906 + 2u * n, &length) ||
          name + kOldSlotNameBytes > src.size) {
        continue;
      }
      ok = ok && WriteNumber(5889 + n, nullptr, work, width) && WriteNumber(5909 + n, nullptr, work, length) &&
           WriteOldText(5929 + n, work, source + name, kOldSlotNameBytes);
    }
  }
  return ok;
}

}  // namespace

extern "C" {

// The current identity is not stored anywhere: it is read back from a scratch buffer freshly
// filled with the model's defaults. A result of 0 means that one of the two identities could not
// be read.
int DM_ReadTmbIdentity(DDD_MODEL* model, const void* source, DM_TMB_IDENTITY* sourceIdentity,
                       DM_TMB_IDENTITY* currentIdentity) {
  if (!model || !source || !sourceIdentity || !currentIdentity) return 0;
  WorkBuffers work;
  if (!DefaultsInto(model, work.sb()) || !IdentityOf(work.sb(), currentIdentity)) return 0;
  if (!IdentityOf(source, sourceIdentity)) return 0;
  // Versions that kept another code for the same family.
  const uint32_t w = sourceIdentity->version;
  // The family is replaced in the returned identity and not in the source buffer. For versions
  // below 0x4003 this happens whatever the code was, so the family comparison in DM_ConvertTmbInfo
  // cannot turn them away.
  if ((w == 0x4005 && currentIdentity->family == 0x73) ||
      (w == 0x5100 && (currentIdentity->family & ~0xFu) == 0x350) || w < 0x4003) {
    sourceIdentity->family = currentIdentity->family;
  }
  return 1;
}

// A missing or unreadable source, another family and a version newer than the current one all end
// in defaults. An equal version is copied whole, and an older one is converted.
int DM_ConvertTmbInfo(const void* source, void* output, DDD_MODEL* model) {
  if (!output || !model) return DM_INPUT_FAILED;
  if (!source) return DefaultsResult(model, output);
  DM_TMB_IDENTITY src;
  DM_TMB_IDENTITY cur;
  if (!DM_ReadTmbIdentity(model, source, &src, &cur)) return DefaultsResult(model, output);
  if (src.family != cur.family || src.version > cur.version) return DefaultsResult(model, output);
  if (src.version == cur.version) {
    // Equal versions must also have the full size, as the copy below takes DM_SECOND_SIZE bytes
    // from the source.
    if (src.size != DM_SECOND_SIZE) return DefaultsResult(model, output);
    std::memmove(output, source, DM_SECOND_SIZE);
    if (src.layout != cur.layout && !WriteNumber(8203, nullptr, output, cur.layout)) {
      return DefaultsResult(model, output);
    }
    return DM_INPUT_SAME;
  }
  int result = DM_INPUT_FAILED;
  if (src.version >= kVersionOfOldWork) {
    result = ConvertVersions(source, src, cur, output, model);
  } else {
    WorkBuffers work;
    if (ConvertOldTmb(static_cast<const BYTE*>(source), src, cur, work.sb(), model)) {
      // The work buffer carries the current size and version 0x5000, so its identity starts from
      // cur. With w at 0x5000, the fix-ups for "below some version" all apply, while those tied to
      // exactly 0x5002, 0x5120 or 0x5140 do not.
      DM_TMB_IDENTITY at5000 = cur;
      at5000.version = kVersionOfOldWork;
      at5000.family = static_cast<WORD>(NumberOr(5137, nullptr, work.sb(), cur.family));
      result = ConvertVersions(work.sb(), at5000, cur, output, model);
    }
  }
  if (result == DM_INPUT_CONVERTED || result == DM_INPUT_DEFAULTS) return result;
  return DefaultsResult(model, output);
}

}  // extern "C"
