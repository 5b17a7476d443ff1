// Administrator settings: the enforcement section "DME,1": rewrites and
// filters of public device-mode fields, and the form database mode.
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "admin_settings_internal.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ddd_model_internal.h"
#include "win/locale.h"

namespace {

struct NamedValue {
  const char16_t* name;
  DWORD value;
};

// dmFields flags that the "fields" keys name.
constexpr NamedValue kFieldFlags[] = {
    {u"ORIENTATION", 1},        {u"PAPERSIZE", 2},          {u"PAPERLENGTH", 4},     {u"PAPERWIDTH", 8},
    {u"SCALE", 16},             {u"COPIES", 256},           {u"DEFAULTSOURCE", 512}, {u"PRINTQUALITY", 1024},
    {u"COLOR", 2048},           {u"DUPLEX", 4096},          {u"YRESOLUTION", 8192},  {u"TTOPTION", 16384},
    {u"COLLATE", 32768},        {u"FORMNAME", 65536},       {u"ICMMETHOD", 8388608}, {u"ICMINTENT", 16777216},
    {u"MEDIATYPE", 33554432},   {u"DITHERTYPE", 67108864},
};

// Targets of the collate value names.
constexpr NamedValue kCollateNames[] = {{u"COLLATE_TRUE", 1}, {u"COLLATE_FALSE", 0}};

constexpr NamedValue kBinNames[] = {
    {u"AUTO", 7},           {u"TRAY1", 1},           {u"TRAY2", 3},           {u"TRAY3", 2},
    {u"TRAY4", 257},        {u"PRINTER", 259},       {u"MANUAL", 4},          {u"MANUAL_CONFIRM", 260},
    {u"LARGECAPACITY", 11}, {u"LARGECAPACITY2", 268}, {u"TRAY3_LARGE", 261},  {u"TRAY4_LARGE", 262},
    {u"INTERPORSER", 264},  {u"TRAY2-1", 265},       {u"TRAY2-2", 266},       {u"TRAY2-3", 267},
    {u"TRAY1_LCASSETTE", 269}, {u"TRAY2_LCASSETTE", 270}, {u"TRAY1_LARGE", 272}, {u"TRAY2_LARGE", 271},
};

constexpr NamedValue kMediaNames[] = {
    {u"PAPER_NORMAL", 0},   {u"PAPER_THICK", 1},    {u"PAPER_SUPERTHICK", 2}, {u"PAPER_OHP", 3},
    {u"PAPER_DEFINE1", 13}, {u"PAPER_DEFINE2", 14}, {u"PAPER_DEFINE3", 15},   {u"PAPER_DEFINE4", 16},
    {u"PAPER_DEFINE5", 17},
};

// (target, source) pairs that replace an item's pairs when its
// WindowsValue key is 1.
struct PairSpec {
  DWORD target;
  DWORD source;
};

constexpr PairSpec kBinWindowsValues[] = {
    {7, 7},     {1, 14},    {1, 8},     {1, 9},     {3, 3},     {2, 2},     {257, 257}, {259, 259}, {4, 4},
    {4, 5},     {4, 6},     {4, 11},    {4, 10},    {260, 260}, {11, 11},   {268, 268}, {261, 261}, {262, 262},
    {264, 264}, {265, 265}, {266, 266}, {267, 267}, {269, 269}, {270, 270}, {272, 272}, {271, 271},
};

constexpr PairSpec kMediaWindowsValues[] = {
    {0, 1}, {1, 3}, {2, 2}, {3, 2}, {13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17},
};

template <class T, size_t N>
constexpr DWORD CountOf(const T (&)[N]) {
  return static_cast<DWORD>(N);
}

enum InitialPairs { kNoPairs, kFlagPairs, kCollatePairs, kSelfPairs };

struct ItemSpec {
  WORD featureId;
  const char16_t* keyName;
  bool hasMerge, hasMode, hasDefault, hasWindowsValue;
  SHORT merge, defaultValue, mode, windowsValue;
  InitialPairs initial;
  const NamedValue* names;  // value names of the item
  DWORD nameCount;
  const PairSpec* windowsPairs;
  DWORD windowsPairCount;
};

const ItemSpec kItems[DME_ITEM_COUNT] = {
    {6, u"fields", false, false, false, false, -1, -1, -1, -1, kFlagPairs, kFieldFlags, CountOf(kFieldFlags),
     nullptr, 0},
    {18, u"collate", true, false, true, false, 1, 0, -1, -1, kCollatePairs, kCollateNames, CountOf(kCollateNames),
     nullptr, 0},
    {14, u"resolution", true, true, true, false, 1, 0, 0, -1, kNoPairs, nullptr, 0, nullptr, 0},
    {13, u"bin", true, false, true, true, 1, 0, -1, 0, kSelfPairs, kBinNames, CountOf(kBinNames), kBinWindowsValues,
     CountOf(kBinWindowsValues)},
    {24, u"media", true, false, true, true, 0, 0, -1, 0, kSelfPairs, kMediaNames, CountOf(kMediaNames),
     kMediaWindowsValues, CountOf(kMediaWindowsValues)},
    {15, u"color", false, true, false, false, -1, -1, 0, -1, kNoPairs, nullptr, 0, nullptr, 0},
};

// dmFields bits of the merge rules.
constexpr DWORD kCollateBit = 0x8000;
constexpr DWORD kResolutionBits = 0x2400;  // DM_PRINTQUALITY | DM_YRESOLUTION
constexpr DWORD kBinBit = 0x200;           // DM_DEFAULTSOURCE
constexpr DWORD kMediaBit = 0x2000000;     // DM_MEDIATYPE

DME_PAIR MakePair(DWORD target, DWORD source) {
  DME_PAIR p;
  p.target = target;
  p.source = source;
  p.changed = target != source ? 1 : 0;
  return p;
}

std::vector<DME_PAIR> InitialPairsOf(const ItemSpec& spec) {
  std::vector<DME_PAIR> pairs;
  switch (spec.initial) {
    case kFlagPairs:
      for (DWORD i = 0; i < spec.nameCount; ++i) pairs.push_back(MakePair(spec.names[i].value, 0));
      break;
    case kCollatePairs:
      pairs.push_back(MakePair(0, 0));
      pairs.push_back(MakePair(1, 1));
      break;
    case kSelfPairs:
      for (DWORD i = 0; i < spec.nameCount; ++i) pairs.push_back(MakePair(spec.names[i].value, spec.names[i].value));
      break;
    case kNoPairs:
      break;
  }
  return pairs;
}

// Replaces an item's pairs by a global-heap copy of `pairs`.
bool StorePairs(DME_ITEM* item, const std::vector<DME_PAIR>& pairs) {
  DME_PAIR* copy = nullptr;
  if (!pairs.empty()) {
    copy = static_cast<DME_PAIR*>(ddd_model::Alloc(pairs.size() * sizeof(DME_PAIR)));
    if (!copy) return false;
    memcpy(copy, pairs.data(), pairs.size() * sizeof(DME_PAIR));
  }
  ddd_model::Free(item->pairs);
  item->pairs = copy;
  item->pairCount = static_cast<DWORD>(pairs.size());
  return true;
}

bool InitEnforcementItem(int index, DME_ITEM* item) {
  const ItemSpec& spec = kItems[index];
  memset(item, 0, sizeof(*item));
  item->featureId = spec.featureId;
  item->merge = spec.merge;
  item->defaultValue = spec.defaultValue;
  item->mode = spec.mode;
  item->windowsValue = spec.windowsValue;
  return StorePairs(item, InitialPairsOf(spec));
}

std::u16string MakeItemKey(const ItemSpec& spec, const char16_t* name) {
  return std::u16string(spec.keyName) + u"." + name + u"=";
}

// The number of the last line of the key that holds a number.
bool LastNumber(LPCWSTR section, const std::u16string& key, DWORD* value) {
  bool found = false;
  admin::ForEachKeyLine(section, key.c_str(), [&](LPCWSTR text) {
    DWORD n = 0;
    if (UTIL_ParseNumber(text, &n)) {
      *value = n;
      found = true;
    }
    return true;
  });
  return found;
}

// "merge", "mode", "default" and "WindowsValue", as far as the item has them.
bool ReadItemKeys(LPCWSTR section, const ItemSpec& spec, DME_ITEM* item) {
  struct Key {
    bool allowed;
    const char16_t* name;
    SHORT* field;
  };
  const Key keys[] = {{spec.hasMerge, u"merge", &item->merge},
                      {spec.hasMode, u"mode", &item->mode},
                      {spec.hasDefault, u"default", &item->defaultValue},
                      {spec.hasWindowsValue, u"WindowsValue", &item->windowsValue}};
  bool any = false;
  for (const Key& k : keys) {
    DWORD n = 0;
    if (k.allowed && LastNumber(section, MakeItemKey(spec, k.name), &n)) {
      *k.field = static_cast<SHORT>(n);
      any = true;
    }
  }
  return any;
}

// The first pair whose source is `source` gets `target`; without one a
// pair (target, source) is appended.
void SetPair(std::vector<DME_PAIR>* pairs, std::unordered_map<DWORD, size_t>* firstBySource, DWORD target,
             DWORD source) {
  auto it = firstBySource->find(source);
  if (it != firstBySource->end()) {
    (*pairs)[it->second] = MakePair(target, source);
    return;
  }
  firstBySource->emplace(source, pairs->size());
  pairs->push_back(MakePair(target, source));
}

bool ReadValueNameKeys(LPCWSTR section, int index, const ItemSpec& spec, std::vector<DME_PAIR>* pairs) {
  bool any = false;
  if (index == DME_ITEM_FIELDS || index == DME_ITEM_COLLATE) {
    // The last line of each name sets the source of the name's pair.
    for (DWORD i = 0; i < spec.nameCount; ++i) {
      DWORD n = 0;
      if (!LastNumber(section, MakeItemKey(spec, spec.names[i].name), &n)) continue;
      any = true;
      for (DME_PAIR& p : *pairs) {
        if (p.target == spec.names[i].value) {
          p = MakePair(p.target, n);
          break;
        }
      }
    }
    return any;
  }
  // Bins and media: every line of each name, in file order.
  std::unordered_map<DWORD, size_t> firstBySource;
  for (size_t i = pairs->size(); i-- > 0;) firstBySource[(*pairs)[i].source] = i;
  for (DWORD i = 0; i < spec.nameCount; ++i) {
    const DWORD target = spec.names[i].value;
    admin::ForEachKeyLine(section, MakeItemKey(spec, spec.names[i].name).c_str(), [&](LPCWSTR text) {
      DWORD n = 0;
      if (UTIL_ParseNumber(text, &n)) {
        SetPair(pairs, &firstBySource, target, n);
        any = true;
      }
      return true;
    });
  }
  return any;
}

bool ReadItem(LPCWSTR section, int index, DME_ITEM* item) {
  const ItemSpec& spec = kItems[index];
  bool changed = ReadItemKeys(section, spec, item);
  std::vector<DME_PAIR> pairs(item->pairs, item->pairs + item->pairCount);
  if (item->windowsValue == 1 && spec.windowsPairs) {
    pairs.clear();
    for (DWORD i = 0; i < spec.windowsPairCount; ++i) {
      pairs.push_back(MakePair(spec.windowsPairs[i].target, spec.windowsPairs[i].source));
    }
  }
  if (ReadValueNameKeys(section, index, spec, &pairs)) changed = true;
  if (changed) item->changed = 1;
  return StorePairs(item, pairs);
}

bool ReadEnforcementSection(LPCWSTR section, DME_SET* set) {
  try {
    for (int i = 0; i < DME_ITEM_COUNT; ++i) {
      if (!ReadItem(section, i, &set->items[i])) return false;
    }
    DWORD mode = 0;
    if (LastNumber(section, u"formdb.mode=", &mode)) set->formDbMode = static_cast<BYTE>(mode);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// A device-mode number as read with its length.
DWORD NumberOfSlot(const DM_VALUE_SLOT& slot, uint32_t length) {
  uint64_t v = slot.u;
  if (length > 0 && length < 8) v &= (uint64_t{1} << (8 * length)) - 1;
  return static_cast<DWORD>(v);
}

}  // namespace

extern "C" {

int POL_CreateEnforcement(DME_SET** set) {
  if (!set) return DME_ERR_ARGUMENT;
  *set = nullptr;
  auto* s = static_cast<DME_SET*>(ddd_model::Alloc(sizeof(DME_SET)));
  if (!s) return DME_ERR_MEMORY;
  try {
    for (int i = 0; i < DME_ITEM_COUNT; ++i) {
      if (!InitEnforcementItem(i, &s->items[i])) {
        POL_FreeEnforcement(s);
        return DME_ERR_MEMORY;
      }
    }
  } catch (const std::bad_alloc&) {
    POL_FreeEnforcement(s);
    return DME_ERR_MEMORY;
  }
  *set = s;
  return DME_OK;
}

int POL_FreeEnforcement(DME_SET* set) {
  if (!set) return DME_ERR_ARGUMENT;
  for (DME_ITEM& item : set->items) ddd_model::Free(item.pairs);
  ddd_model::Free(set);
  return DME_OK;
}

DME_SET* POL_LoadEnforcement(LPCWSTR file, int sectionNumber) {
  if (!admin::SettingsFileExists(file)) return nullptr;
  DME_SET* set = nullptr;
  if (POL_CreateEnforcement(&set) != DME_OK) return nullptr;
  WCHAR name[32];
  FormatWide(name, 32, u"%s,%d", DME_SECTION_BASE, sectionNumber);
  set->present = POL_HasSection(file, name) ? 1 : 0;
  if (set->present) {
    LPWSTR section = POL_ReadSection(file, name);
    const bool ok = !section || ReadEnforcementSection(section, set);
    ddd_model::Free(section);
    if (!ok) {
      POL_FreeEnforcement(set);
      return nullptr;
    }
  }
  return set;
}

int POL_GetEnforcementCount(const DME_SET* set) { return set && set->present ? 1 : 0; }

BOOL POL_IsFormDbModeOn(const DME_SET* set) { return set && set->formDbMode == 1 ? TRUE : FALSE; }

int POL_GetMergeValue(const DME_SET* set, int item, SHORT* merge) {
  if (!set || !merge) return DME_ERR_ARGUMENT;
  if (item < DME_ITEM_COLLATE || item > DME_ITEM_MEDIA) return DME_ERR_ITEM;
  *merge = set->items[item].merge;
  return DME_OK;
}

int POL_GetModeValue(const DME_SET* set, int item, SHORT* mode) {
  if (!set || !mode) return DME_ERR_ARGUMENT;
  if (item != DME_ITEM_RESOLUTION && item != DME_ITEM_COLOR) return DME_ERR_ITEM;
  *mode = set->items[item].mode;
  return DME_OK;
}

int POL_GetChangedPairs(const DME_SET* set, int item, DWORD* count, DWORD** pairs) {
  if (count) *count = 0;
  if (pairs) *pairs = nullptr;
  if (!set || !count || !pairs) return DME_ERR_ARGUMENT;
  if (item != DME_ITEM_COLLATE && item != DME_ITEM_BIN && item != DME_ITEM_MEDIA) return DME_ERR_ITEM;
  const DME_ITEM& it = set->items[item];
  DWORD n = 0;
  for (DWORD i = 0; i < it.pairCount; ++i) n += it.pairs[i].changed ? 1 : 0;
  if (n == 0) return DME_OK;
  auto* out = static_cast<DWORD*>(ddd_model::Alloc(static_cast<size_t>(n) * 2 * sizeof(DWORD)));
  if (!out) return DME_ERR_MEMORY;
  DWORD k = 0;
  for (DWORD i = 0; i < it.pairCount; ++i) {
    if (!it.pairs[i].changed) continue;
    out[k++] = it.pairs[i].target;
    out[k++] = it.pairs[i].source;
  }
  *count = n;
  *pairs = out;
  return DME_OK;
}

int POL_MapEnforcedValue(const DME_ITEM* item, DWORD value, DWORD* mapped) {
  if (!item || !mapped) return DME_ERR_ARGUMENT;
  for (DWORD i = 0; i < item->pairCount; ++i) {
    if (item->pairs[i].changed && item->pairs[i].source == value) {
      *mapped = item->pairs[i].target;
      return DME_OK;
    }
  }
  for (DWORD i = 0; i < item->pairCount; ++i) {
    if (item->pairs[i].source == value) {
      *mapped = item->pairs[i].target;
      return DME_OK;
    }
  }
  *mapped = item->defaultValue != 0 ? static_cast<DWORD>(static_cast<LONG>(item->defaultValue)) : value;
  return DME_OK;
}

int POL_ApplyEnforcedValues(const DME_SET* set, void* devmode) {
  if (!set || !devmode) return DME_ERR_ARGUMENT;
  const int items[] = {DME_ITEM_COLLATE, DME_ITEM_BIN, DME_ITEM_MEDIA};
  for (int index : items) {
    const DME_ITEM& item = set->items[index];
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot;
    slot.u = 0;
    if (DM_GetValue(item.featureId, devmode, nullptr, &type, &length, &slot) != DMR_OK) return DME_ERR_VALUE;
    const DWORD value = NumberOfSlot(slot, length);
    DWORD mapped = value;
    POL_MapEnforcedValue(&item, value, &mapped);
    if (mapped == value) continue;
    slot.u = mapped;
    if (DM_SetValue(item.featureId, devmode, nullptr, type, length, &slot) != DMR_OK) return DME_ERR_VALUE;
  }
  return DME_OK;
}

int POL_ApplyFieldsKeys(const DME_SET* set, DWORD fields, DWORD* result) {
  if (!set || !result) return DME_ERR_ARGUMENT;
  const DME_ITEM& item = set->items[DME_ITEM_FIELDS];
  for (DWORD i = 0; i < item.pairCount; ++i) {
    if (item.pairs[i].source == 1) fields &= ~item.pairs[i].target;
    if (item.pairs[i].source == 2) fields |= item.pairs[i].target;
  }
  *result = fields;
  return DME_OK;
}

int POL_MergeFieldsMask(const DME_SET* set, DWORD fields, DWORD collate, DWORD* result) {
  if (!set || !result) return DME_ERR_ARGUMENT;
  DWORD f = 0;
  POL_ApplyFieldsKeys(set, fields, &f);
  DWORD mapped = collate;
  POL_MapEnforcedValue(&set->items[DME_ITEM_COLLATE], collate, &mapped);
  switch (set->items[DME_ITEM_COLLATE].merge) {
    case 1:
      f |= kCollateBit;
      break;
    case 2:
      f = mapped == 0 ? (f | kCollateBit) : (f & ~kCollateBit);
      break;
    case 0:
      f &= ~kCollateBit;
      break;
    default:
      break;
  }
  const struct {
    int item;
    DWORD bits;
  } merges[] = {{DME_ITEM_RESOLUTION, kResolutionBits}, {DME_ITEM_BIN, kBinBit}, {DME_ITEM_MEDIA, kMediaBit}};
  for (const auto& m : merges) f = set->items[m.item].merge == 1 ? (f | m.bits) : (f & ~m.bits);
  *result = f;
  return DME_OK;
}

}  // extern "C"
