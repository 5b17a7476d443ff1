// Device capabilities of bins and resolutions: the trays that the settings
// allow (through the constraint resolution and the administrator's changed
// pairs), and the resolution pairs of the model.
#include <cstring>
#include <vector>

#include "capabilities_internal.h"
#include "core/admin_settings.h"
#include "core/constraints.h"
#include "core/form_table.h"
#include "core/util.h"
#include "item_lists_internal.h"

namespace {

// Answers which bins a model can offer under the current settings and which resolution pairs it
// has. CAPS_GetBinList reads the options of features 13 and 265, tries each option of feature 13
// through the constraint resolution, keeps those without a conflict and then applies the
// administrator's changed pairs. Bins copies that list into the caller's buffer, as numbers or as
// fixed-width names. CAPS_GetResolutions reads the model alone, without the settings, and
// EnumResolutions passes its answer on. Both capability entry points answer just the count when
// the output pointer is null.
const LONG kFailed = CAPS_FAILED;
const DWORD kSourceFeature = 13;  // dmDefaultSource
const DWORD kTrayFeature = 265;   // the driver's own tray setting
const DWORD kResolutionFeature = 14;

// The options of a bin feature; freed at the end of its scope.
struct BinOptions {
  // Each name here is a heap block that this list owns, so an option must not be added with
  // borrowed text.
  std::vector<CAPS_BIN_OPTION> options;
  BinOptions() = default;
  // A copy would hold the same name pointers, and the two destructors would free them twice.
  BinOptions(const BinOptions&) = delete;
  BinOptions& operator=(const BinOptions&) = delete;
  ~BinOptions() {
    for (CAPS_BIN_OPTION& o : options) items::Free(o.name);
  }
};

// An option's name up to its first carriage return; a separator character
// right before the carriage return goes too.
void CutBinName(WCHAR* name, WCHAR separator) {
  // With ':' as separator, "Tray 1:" followed by a carriage return and more text becomes "Tray 1".
  // A name without a carriage return stays whole, even when it ends in the separator.
  for (WCHAR* c = name; *c; ++c) {
    if (*c != u'\r') continue;
    *c = 0;
    // The test c > name keeps c[-1] inside the text when the carriage return is the first
    // character; a separator of 0 switches this step off.
    if (c > name && separator && items::FoldCase(c[-1]) == items::FoldCase(separator)) c[-1] = 0;
    return;
  }
}

// Reads the options of a bin feature. A feature the model does not have
// gives an empty list when `optional`.
bool ReadBinOptions(DDD_MODEL* model, DWORD featureId, WCHAR separator, bool optional, BinOptions* out) {
  DWORD count = 0;
  DDD_RECORD* record = nullptr;
  DDD_MODEL_STATUS status = DDD_MODEL_OK;
  const BOOL ok = DDD_GetFeatureInfo(model, featureId, nullptr, &count, nullptr, &record, &status);
  DDD_FreeFeatureInfo(&record);
  // Only a missing feature is excused, and only when optional; any other status fails even for an
  // optional one.
  if (!ok) return optional && status == DDD_MODEL_MISSING;
  // Options are numbered from 1, so the last one is count itself.
  for (DWORD n = 1; n <= count; ++n) {
    LPWSTR name = nullptr;
    DDD_VALUE value{};
    if (DDD_GetOptionNameAndValue(model->mainReader, model->linkedReader, featureId, n, &name, &value) != DDD_OK) {
      items::Free(name);
      DDD_FreeValue(&value);
      return false;
    }
    DWORD number = 0;
    // The number is the low 16 bits, first byte lowest: the bytes 01 01 give 257. A one-byte value
    // is taken as it is, and a value without data counts as 0.
    if (value.data && value.size >= 2) {
      BYTE bytes[4] = {0, 0, 0, 0};
      std::memcpy(bytes, value.data, value.size < 4 ? value.size : 4);
      number = bytes[0] | (bytes[1] << 8);
    } else if (value.data && value.size == 1) {
      number = *static_cast<const BYTE*>(value.data);
    }
    DDD_FreeValue(&value);
    // An option without a name gets an allocated empty text, so CutBinName and the destructor meet
    // the same kind of block in every entry.
    if (!name) name = items::CopyText(u"");
    if (!name) return false;
    CutBinName(name, separator);
    // Until push_back succeeds the list does not own the name, so a throw has to free it here.
    // Names added earlier go with the BinOptions.
    try {
      out->options.push_back({name, static_cast<WORD>(number), 0});
    } catch (...) {
      items::Free(name);
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" {

int CAPS_GetBinList(HANDLE printer, DDD_MODEL* model, void* devmode, void* second, DWORD* count,
                    CAPS_BIN_ENTRY** bins) {
  // Cleared before the first check, so that each failure below leaves the caller with a count of 0
  // and no list.
  if (count) *count = 0;
  if (bins) *bins = nullptr;
  if (!model || !count || !bins) return 0;
  WCHAR separator = 0;
  if (HMODULE resources = UTIL_GetResourceModule()) {
    items::ScopedBlock<WCHAR> text(items::LoadText(resources, CAPS_IDS_SEPARATOR));
    if (text.p) separator = text.p[0];
  }
  BinOptions sources, trays;
  // Feature 13 must be readable, while a model without feature 265 simply has no trays to match.
  if (!ReadBinOptions(model, kSourceFeature, separator, false, &sources) ||
      !ReadBinOptions(model, kTrayFeature, separator, true, &trays))
    return 0;
  // The mark decides below which of the two features the bin is tried under.
  for (CAPS_BIN_OPTION& s : sources.options)
    for (const CAPS_BIN_OPTION& t : trays.options)
      if (s.value == t.value) s.flags |= CAPS_BIN_ALSO_265;

  // A bin is offered when choosing it raises no conflict with the settings.
  VALUE_SET* set = CST_ValueSetCreate();
  if (!set) return 0;
  for (CAPS_BIN_OPTION& s : sources.options) {
    const bool tray = (s.flags & CAPS_BIN_ALSO_265) != 0;
    const DWORD value = s.value;
    // A value found in both features is tried as a change of feature 265 with an unsigned type,
    // any other as a change of feature 13 with a signed one. The same set receives the result of
    // each trial, so its code must be read before the next one.
    const CST_STATUS status = CST_ResolveFeatureChange(CST_MODE_ALL, printer, model, devmode, second, nullptr,
                                                       static_cast<DM_FEATURE_ID>(tray ? kTrayFeature : kSourceFeature),
                                                       tray ? DMT_UINT16 : DMT_INT16, &value, set, nullptr, 0);
    // One failed resolution gives up the whole list instead of leaving out a single bin.
    if (status != CST_OK) {
      CST_ValueSetDestroy(set);
      return 0;
    }
    if (set->code != 1 && set->code != 6) s.flags |= CAPS_BIN_ALLOWED;
  }
  CST_ValueSetDestroy(set);

  std::vector<CAPS_BIN_ENTRY> offered;
  try {
    for (const CAPS_BIN_OPTION& s : sources.options) {
      if (!(s.flags & CAPS_BIN_ALLOWED)) continue;
      CAPS_BIN_ENTRY e{};
      e.value = s.value;
      items::CopyBounded(e.name, CAPS_BIN_NAME_CHARS + 1, s.name);
      offered.push_back(e);
    }

    // The administrator may have the bins offered under other values.
    DWORD formDbMode = 0;
    if (model->enforcement && items::ReadNumber(5201, nullptr, second, &formDbMode) && formDbMode != 0) {
      DWORD pairCount = 0;
      DWORD* pairs = nullptr;
      // The pairs lie flat: pairs[2 * i] is the value whose name is taken and pairs[2 * i + 1] the
      // value it is offered under.
      if (POL_GetChangedPairs(model->enforcement, DME_ITEM_BIN, &pairCount, &pairs) == DME_OK && pairCount) {
        items::ScopedBlock<DWORD> held(pairs);
        std::vector<CAPS_BIN_ENTRY> remapped;
        auto isSource = [&](WORD value) {
          for (DWORD i = 0; i < pairCount; ++i)
            if (static_cast<WORD>(pairs[2 * i + 1]) == value) return true;
          return false;
        };
        // A bin whose value is the second half of a pair is dropped here, because the loop below
        // adds that value again. With bins 1, 2, 3 and the pair (1, 3), bins 1 and 2 stay and a
        // new 3 follows with the name of bin 1.
        for (const CAPS_BIN_ENTRY& e : offered)
          if (!isSource(e.value)) remapped.push_back(e);
        for (DWORD i = 0; i < pairCount; ++i) {
          CAPS_BIN_ENTRY e{};
          e.value = static_cast<WORD>(pairs[2 * i + 1]);
          // Names are looked up in the unchanged list, so one pair does not affect the next.
          // Without a match the name stays empty.
          for (const CAPS_BIN_ENTRY& b : offered)
            if (b.value == static_cast<WORD>(pairs[2 * i])) {
              std::memcpy(e.name, b.name, sizeof e.name);
              break;
            }
          remapped.push_back(e);
        }
        offered.swap(remapped);
      }
    }
  } catch (...) {
    return 0;
  }

  // The result moves from the vector to a block of its own, which the caller must release, as Bins
  // does through its ScopedBlock.
  CAPS_BIN_ENTRY* list = static_cast<CAPS_BIN_ENTRY*>(items::Alloc(offered.size() * sizeof(CAPS_BIN_ENTRY)));
  if (!list) return 0;
  if (!offered.empty()) std::memcpy(list, offered.data(), offered.size() * sizeof(CAPS_BIN_ENTRY));
  *count = static_cast<DWORD>(offered.size());
  *bins = list;
  return 1;
}

LONG CAPS_GetResolutions(DDD_MODEL* model, LONG* pairs) {
  if (!model) return kFailed;
  DWORD count = 0;
  DDD_RECORD* record = nullptr;
  const BOOL ok = DDD_GetFeatureInfo(model, kResolutionFeature, nullptr, &count, nullptr, &record, nullptr);
  DDD_FreeFeatureInfo(&record);
  if (!ok || count == 0) return kFailed;
  // Callers ask with null first; the buffer of the second call must hold two LONGs for each
  // counted option.
  if (!pairs) return static_cast<LONG>(count);
  for (DWORD n = 1; n <= count; ++n) {
    DDD_VALUE value{};
    if (DDD_GetOptionNameAndValue(model->mainReader, model->linkedReader, kResolutionFeature, n, nullptr, &value) !=
            DDD_OK ||
        !value.data || value.size < 4) {
      DDD_FreeValue(&value);
      return kFailed;
    }
    DWORD v = 0;
    std::memcpy(&v, value.data, 4);
    DDD_FreeValue(&value);
    // The low word comes first, the high word second: 0x04B00258 gives 600 and 1200.
    pairs[2 * (n - 1)] = static_cast<LONG>(v & 0xFFFF);
    pairs[2 * (n - 1) + 1] = static_cast<LONG>(v >> 16);
  }
  return static_cast<LONG>(count);
}

}  // extern "C"

namespace caps {

LONG Bins(HANDLE printer, WORD capability, void* output, WORD, void* devmode, void* second, DDD_MODEL* model) {
  DWORD count = 0;
  CAPS_BIN_ENTRY* bins = nullptr;
  if (!CAPS_GetBinList(printer, model, devmode, second, &count, &bins)) return kFailed;
  items::ScopedBlock<CAPS_BIN_ENTRY> held(bins);
  // The list is built even for a mere count, since the number of bins depends on the conflicts and
  // the pairs.
  if (output) {
    for (DWORD i = 0; i < count; ++i) {
      if (capability == DC_BINS) {
        static_cast<WORD*>(output)[i] = bins[i].value;
      } else {
        // Each name has a cell of CAPS_BIN_NAME_CHARS characters with its terminator inside, one
        // character less than the entry itself can hold.
        WCHAR* name = static_cast<WCHAR*>(output) + static_cast<size_t>(i) * CAPS_BIN_NAME_CHARS;
        items::CopyBounded(name, CAPS_BIN_NAME_CHARS, bins[i].name);
      }
    }
  }
  return static_cast<LONG>(count);
}

LONG EnumResolutions(HANDLE, WORD, void* output, WORD, void*, void*, DDD_MODEL* model) {
  return CAPS_GetResolutions(model, static_cast<LONG*>(output));
}

}  // namespace caps
