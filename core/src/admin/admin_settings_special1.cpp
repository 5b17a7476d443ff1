// Administrator settings: the Special1 records of the model's section, the
// switches with their built-in records, and how they reach the settings.
#include <new>
#include <string>
#include <vector>

#include "admin_settings_internal.h"
#include "core/trace.h"
#include "core/value_access.h"
#include "ddd_model_internal.h"

namespace {

// ---- tables ----

struct Keyword {
  const char16_t* name;
  WORD featureId;
};

// Keywords of the model's section and the feature each one sets.
constexpr Keyword kKeywords[] = {
    {u"Special1", 5153},
    {u"ColorMode", 270},
    {u"JobType", 334},
    {u"duplex", 16},
    {u"banner", 332},
    {u"BannerSheet", 458},
    {u"staple", 320},
    {u"punch", 341},
    {u"fonttype", 1335},
    {u"font_subst", 292},
    {u"AccountMode", 5163},
    {u"popup_admin", 5164},
    {u"popup_user", 5165},
    {u"Option_HiCapacityTray", 4362},
    {u"Option_SideTray", 4108},
    {u"Option_FoldedPaperTray", 4121},
    {u"Option_BookletTray", 4122},
    {u"Option_Interposer", 4110},
    {u"Punch_Hole", 4363},
    {u"Option_Duplex", 4103},
    {u"Option_OCT", 4098},
    {u"Option_HardDisk", 4099},
    {u"Option_MemorySelect", 4355},
    {u"Option_FaxKit", 4125},
    {u"Paper_Setting", 4356},
    {u"Paper_Switch_8K16K", 4358},
    {u"Option_Glossy", 4127},
    {u"Option_Exit2", 4126},
    {u"Option_PBExp", 4113},
    {u"Option_InTray", 4357},
    {u"Option_Finisher", 4359},
    {u"Option_HCS", 4368},
    {u"Option_FaxCardType", 4369},
    {u"Option_GBCPuncher", 4144},
    {u"Option_TrimmerSquareFold", 4143},
    {u"Option_SIPFax", 4142},
};

struct ValueKeyword {
  const char16_t* name;
  DWORD value;
};

// Value keywords, searched in this order; the first equal name wins.
constexpr ValueKeyword kValueKeywords[] = {
    {u"on", 1},           {u"off", 0},          {u"true", 1},          {u"false", 0},
    {u"auto_color", 0},   {u"gray", 1},         {u"color", 2},         {u"hide", 0},
    {u"dimout", 1},       {u"show", 2},         {u"normal_print", 0},  {u"secure_print", 1},
    {u"sample_print", 2}, {u"box_print", 3},    {u"delay_print", 4},   {u"hole2", 0},
    {u"hole3", 1},        {u"ab13in_series", 0}, {u"ab_series", 1},    {u"ab8k16k_series", 2},
    {u"ab13in14in_series", 3}, {u"inch_series", 4}, {u"trad", 0},      {u"simp", 1},
    {u"option0", 0},      {u"option1", 1},      {u"option2", 2},       {u"option3", 3},
    {u"option4", 4},      {u"option5", 5},      {u"option6", 6},       {u"option7", 7},
    {u"option8", 8},      {u"option9", 9},      {u"LightFinisher", 1}, {u"FinisherA", 10},
    {u"FinisherB", 2},    {u"FinisherC", 3},    {u"FinisherD", 4},     {u"FinisherC_Booklet", 5},
    {u"FinisherD_CZFold", 6}, {u"FinisherSB", 7}, {u"None", 0},        {u"FaxMini", 1},
    {u"PCC", 2},
};

// Built-in record lists of the switches.
constexpr SPECIAL1_RECORD kUseSpecial1[] = {{5153, 1, SPECIAL1_ENFORCED | SPECIAL1_SHOW}};
constexpr SPECIAL1_RECORD kMonocolor[] = {{270, 1, SPECIAL1_ENFORCED | SPECIAL1_DIMOUT}, {4129, 0, SPECIAL1_ENFORCED}};
constexpr SPECIAL1_RECORD kSecure[] = {{334, 1, SPECIAL1_ENFORCED}, {4099, 1, SPECIAL1_ENFORCED}};
constexpr SPECIAL1_RECORD kBanner[] = {{458, 1, SPECIAL1_ENFORCED | SPECIAL1_DIMOUT}};
constexpr SPECIAL1_RECORD kDuplexLong[] = {{16, 1, SPECIAL1_ENFORCED | SPECIAL1_DIMOUT}, {4103, 1, SPECIAL1_DEFAULT}};
constexpr SPECIAL1_RECORD kDuplexShort[] = {{16, 2, SPECIAL1_ENFORCED | SPECIAL1_DIMOUT}, {4103, 1, SPECIAL1_DEFAULT}};

struct Switch {
  const char16_t* name;
  DWORD number;
  const SPECIAL1_RECORD* records;
  DWORD count;
};

constexpr Switch kSwitches[] = {
    {u"USE_SPECIAL1", SPECIAL1_SW_USE_SPECIAL1, kUseSpecial1, 1},
    {u"MONOCOLOR_PRINT", SPECIAL1_SW_MONOCOLOR_PRINT, kMonocolor, 2},
    {u"SECURE_PRINT", SPECIAL1_SW_SECURE_PRINT, kSecure, 2},
    {u"BANNER_PRINT", SPECIAL1_SW_BANNER_PRINT, kBanner, 1},
    {u"DUPLEX_PRINT_LONG", SPECIAL1_SW_DUPLEX_PRINT_LONG, kDuplexLong, 2},
    {u"DUPLEX_PRINT_SHORT", SPECIAL1_SW_DUPLEX_PRINT_SHORT, kDuplexShort, 2},
    {u"LOG", SPECIAL1_SW_LOG, nullptr, 0},  // read, but without records
};

// Keyword values to device-mode values, one row per feature. A row either
// maps each value from 0 to identityMax to itself, or lists its pairs.
struct ValuePair {
  BYTE from;
  BYTE to;
};

constexpr ValuePair kDuplexMap[] = {{0, 1}, {1, 2}, {2, 3}};
constexpr ValuePair kFontSubstMap[] = {{0, 2}, {1, 1}, {2, 0}};
constexpr ValuePair kStapleMap[] = {{0, 0},  {1, 1},  {2, 2},  {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},
                                    {8, 8},  {9, 10}, {10, 9}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}};
constexpr ValuePair kFinisherMap[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {10, 10}};

struct MapRow {
  WORD featureId;
  BYTE identityMax;  // used when pairs is NULL
  const ValuePair* pairs;
  DWORD pairCount;
};

constexpr MapRow kMapRows[] = {
    {16, 0, kDuplexMap, 3},     {292, 0, kFontSubstMap, 3}, {320, 0, kStapleMap, 16}, {4359, 0, kFinisherMap, 9},
    {1335, 1, nullptr, 0},      {4098, 1, nullptr, 0},      {4099, 1, nullptr, 0},    {4103, 1, nullptr, 0},
    {4108, 1, nullptr, 0},      {4110, 1, nullptr, 0},      {4113, 1, nullptr, 0},    {4121, 1, nullptr, 0},
    {4122, 1, nullptr, 0},      {4125, 1, nullptr, 0},      {4126, 1, nullptr, 0},    {4127, 1, nullptr, 0},
    {4129, 1, nullptr, 0},      {4142, 1, nullptr, 0},      {4143, 1, nullptr, 0},    {4144, 1, nullptr, 0},
    {4358, 1, nullptr, 0},      {5153, 1, nullptr, 0},      {5163, 1, nullptr, 0},    {5164, 1, nullptr, 0},
    {5165, 1, nullptr, 0},      {270, 2, nullptr, 0},       {332, 2, nullptr, 0},     {458, 2, nullptr, 0},
    {4369, 2, nullptr, 0},      {4363, 3, nullptr, 0},      {334, 4, nullptr, 0},     {4356, 4, nullptr, 0},
    {341, 5, nullptr, 0},       {4357, 5, nullptr, 0},      {4362, 5, nullptr, 0},    {4368, 5, nullptr, 0},
    {4355, 9, nullptr, 0},
};
static_assert(sizeof(kMapRows) / sizeof(kMapRows[0]) == 37, "one mapping row per feature that Special1 sets");
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == 36, "36 keywords");

bool FitsMode(WORD flags, int mode) {
  if (mode == SPECIAL1_APPLY_ALL) return (flags & (SPECIAL1_DEFAULT | SPECIAL1_ENFORCED)) != 0;
  if (mode == SPECIAL1_APPLY_ENFORCED) return (flags & SPECIAL1_ENFORCED) != 0;
  return false;
}

const Switch* SwitchOf(DWORD number) {
  for (const Switch& s : kSwitches) {
    if (s.number == number) return &s;
  }
  return nullptr;
}

// The value of the first line of the key "<keyword>.<suffix>=" (or
// "<keyword>=" without a suffix); false when there is none or its value is
// no value.
bool FindKeyValue(LPCWSTR section, const char16_t* keyword, const char16_t* suffix, DWORD* value) {
  std::u16string key(keyword);
  if (suffix) key += u"." + std::u16string(suffix);
  key += u"=";
  if (key.size() >= SPECIAL1_KEY_LIMIT) return false;
  LPWSTR text = nullptr;
  if (POL_FindKeyLine(1, FALSE, section, key.c_str(), &text) == 0) return false;
  if (ddd_model::TextLength(text) > SPECIAL1_VALUE_MAX) text[SPECIAL1_VALUE_CUT] = 0;
  const bool ok = POL_ParseValue(text, value) != FALSE;
  ddd_model::Free(text);
  return ok;
}

// ".enforced" gives an enforced value; without one, ".default" a default.
WORD ReadDefaultOrEnforced(LPCWSTR section, const char16_t* keyword, DWORD* value) {
  if (FindKeyValue(section, keyword, u"enforced", value)) return SPECIAL1_ENFORCED;
  if (FindKeyValue(section, keyword, u"default", value)) return SPECIAL1_DEFAULT;
  return 0;
}

WORD ReadDisplay(LPCWSTR section, const char16_t* keyword) {
  DWORD v = 0;
  if (!FindKeyValue(section, keyword, u"display", &v)) return 0;
  switch (v) {
    case 0:
      return SPECIAL1_HIDE;
    case 1:
      return SPECIAL1_DIMOUT;
    case 2:
      return SPECIAL1_SHOW;
    default:
      return 0;
  }
}

SPECIAL1_SET* MakeSpecial1Set(const std::vector<SPECIAL1_RECORD>& records,
                              const std::vector<SPECIAL1_SWITCH_STATE>& switches) {
  auto* set = static_cast<SPECIAL1_SET*>(ddd_model::Alloc(sizeof(SPECIAL1_SET)));
  if (!set) return nullptr;
  if (!records.empty()) {
    set->records = static_cast<SPECIAL1_RECORD*>(ddd_model::Alloc(records.size() * sizeof(SPECIAL1_RECORD)));
    if (!set->records) {
      POL_FreeSpecial1(set);
      return nullptr;
    }
    memcpy(set->records, records.data(), records.size() * sizeof(SPECIAL1_RECORD));
    set->recordCount = static_cast<DWORD>(records.size());
  }
  if (!switches.empty()) {
    set->switches =
        static_cast<SPECIAL1_SWITCH_STATE*>(ddd_model::Alloc(switches.size() * sizeof(SPECIAL1_SWITCH_STATE)));
    if (!set->switches) {
      POL_FreeSpecial1(set);
      return nullptr;
    }
    memcpy(set->switches, switches.data(), switches.size() * sizeof(SPECIAL1_SWITCH_STATE));
    set->switchCount = static_cast<DWORD>(switches.size());
  }
  return set;
}

SPECIAL1_SET* ParseSpecial1Section(LPCWSTR section) {
  try {
    std::vector<SPECIAL1_RECORD> records;
    for (const Keyword& k : kKeywords) {
      DWORD value = 0;
      WORD flags = ReadDefaultOrEnforced(section, k.name, &value);
      flags = static_cast<WORD>(flags | ReadDisplay(section, k.name));
      if (flags) records.push_back({k.featureId, value, flags});
    }
    std::vector<SPECIAL1_SWITCH_STATE> switches;
    for (const Switch& s : kSwitches) {
      DWORD value = 0;
      if (FindKeyValue(section, s.name, nullptr, &value)) switches.push_back({s.number, value});
    }
    return MakeSpecial1Set(records, switches);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The record that decides a feature: the lists of the switches that are on
// come first, in the order of the switch states, then the keyword records.
const SPECIAL1_RECORD* FindSpecial1Record(DWORD featureId, const SPECIAL1_SET* set) {
  if (!set) return nullptr;
  for (DWORD i = 0; i < set->switchCount; ++i) {
    if (set->switches[i].value != 1) continue;
    const Switch* s = SwitchOf(set->switches[i].number);
    if (!s) continue;
    for (DWORD j = 0; j < s->count; ++j) {
      if (s->records[j].featureId == featureId) return &s->records[j];
    }
  }
  for (DWORD i = 0; i < set->recordCount; ++i) {
    if (set->records[i].featureId == featureId) return &set->records[i];
  }
  return nullptr;
}

// Writes a number into the feature's field with the feature's own type and
// width. Text and font features are left alone, and so are features whose
// buffer was not given.
bool SetFeatureNumber(DWORD featureId, DWORD number, void* devmode, void* second) {
  DM_VALUE_TYPE stored = 0;
  uint32_t width = 0;
  DM_AREA area = 0xFFFF;
  const DM_FEATURE_ID id = static_cast<DM_FEATURE_ID>(featureId);
  DM_LookupFeature(id, &stored, nullptr, &width, nullptr, nullptr, nullptr, nullptr, nullptr, &area);
  if (stored == 0 || stored == DMT_TEXT || stored == DMT_BLOCK) return false;
  if (area == DM_AREA_SECOND ? !second : !devmode) return false;
  DM_VALUE_SLOT slot;
  slot.u = number;
  return DM_SetValue(id, devmode, second, stored, width, &slot) == DMR_OK;
}

void ApplyRecord(const SPECIAL1_RECORD& r, void* devmode, void* second, int mode) {
  DWORD mapped = 0;
  if (FitsMode(r.flags, mode) && POL_MapSpecial1Value(r.featureId, r.value, &mapped)) {
    SetFeatureNumber(r.featureId, mapped, devmode, second);
  }
}

}  // namespace

extern "C" {

BOOL POL_ParseValue(LPCWSTR text, DWORD* value) {
  if (!text || !value) return FALSE;
  for (const ValueKeyword& k : kValueKeywords) {
    if (ddd_model::EqualNoCase(text, k.name)) {
      *value = k.value;
      return TRUE;
    }
  }
  if (text[0] < u'0' || text[0] > u'9') return FALSE;
  uint64_t n = 0;
  for (size_t i = 0; text[i] >= u'0' && text[i] <= u'9'; ++i) {
    n = n * 10 + static_cast<uint64_t>(text[i] - u'0');
    if (n > 0xFFFFFFFFu) n = 0xFFFFFFFFu;  // no row maps a number this large
  }
  *value = static_cast<DWORD>(n);
  return TRUE;
}

BOOL POL_MapSpecial1Value(DWORD featureId, DWORD keywordValue, DWORD* value) {
  if (!value) return FALSE;
  for (const MapRow& row : kMapRows) {
    if (row.featureId != featureId) continue;
    if (!row.pairs) {
      if (keywordValue > row.identityMax) return FALSE;
      *value = keywordValue;
      return TRUE;
    }
    for (DWORD i = 0; i < row.pairCount; ++i) {
      if (row.pairs[i].from == keywordValue) {
        *value = row.pairs[i].to;
        return TRUE;
      }
    }
    return FALSE;
  }
  return FALSE;
}

SPECIAL1_SET* POL_LoadSpecial1(LPCWSTR modelName, LPCWSTR file) {
  if (!admin::SettingsFileExists(file)) return nullptr;
  // Loading the administrator's settings is when an administrator's change
  // of the trace switches takes effect too, whatever this file holds.
  UTIL_InitTraceLog();
  const DWORD bytes = admin::SettingsFileBytes(file);
  if (bytes == 0) return nullptr;
  LPWSTR sectionName = POL_GetModelSectionName(file, bytes + 1, modelName);
  if (!sectionName) return nullptr;
  LPWSTR section = admin::ReadSectionText(file, sectionName, bytes);
  ddd_model::Free(sectionName);
  if (!section) return nullptr;
  SPECIAL1_SET* set = ParseSpecial1Section(section);
  ddd_model::Free(section);
  return set;
}

int POL_FreeSpecial1(SPECIAL1_SET* set) {
  if (set) {
    ddd_model::Free(set->records);
    ddd_model::Free(set->switches);
    ddd_model::Free(set);
  }
  return 1;
}

LPWSTR POL_ReadComment(LPCWSTR modelName, LPCWSTR file) { return POL_ReadKeyString(modelName, file, u"COMMENT"); }

int POL_ApplySpecial1(const SPECIAL1_SET* set, void* devmode, void* second, int mode) {
  if (!set) return 0;
  for (DWORD i = 0; i < set->recordCount; ++i) ApplyRecord(set->records[i], devmode, second, mode);
  // Switch records come last, so they decide a feature that a keyword names too.
  for (DWORD i = 0; i < set->switchCount; ++i) {
    if (set->switches[i].value != 1) continue;
    const Switch* s = SwitchOf(set->switches[i].number);
    if (!s) continue;
    for (DWORD j = 0; j < s->count; ++j) ApplyRecord(s->records[j], devmode, second, mode);
  }
  return 1;
}

BOOL POL_GetSpecial1Value(DWORD featureId, const SPECIAL1_SET* set, void* slot, DM_VALUE_TYPE valueType) {
  if (!slot) return FALSE;
  const SPECIAL1_RECORD* r = FindSpecial1Record(featureId, set);
  DWORD mapped = 0;
  if (!r || !FitsMode(r->flags, SPECIAL1_APPLY_ALL) || !POL_MapSpecial1Value(featureId, r->value, &mapped)) {
    return FALSE;
  }
  uint32_t width = 0;
  if (valueType == DMT_TEXT || valueType == DMT_BLOCK || !DM_GetValueWidth(0, valueType, &width)) return FALSE;
  BYTE* out = static_cast<BYTE*>(slot);
  for (uint32_t i = 0; i < width; ++i) out[i] = static_cast<BYTE>(mapped >> (8 * i));
  return TRUE;
}

int POL_FindSpecial1Flags(DWORD featureId, const SPECIAL1_SET* set, WORD* flags) {
  const SPECIAL1_RECORD* r = FindSpecial1Record(featureId, set);
  if (!r) return 0;
  if (flags) *flags = r->flags;
  return 1;
}

BOOL POL_IsSpecial1Enforced(DWORD featureId, const SPECIAL1_SET* set) {
  const SPECIAL1_RECORD* r = FindSpecial1Record(featureId, set);
  return r && (r->flags & SPECIAL1_ENFORCED) ? TRUE : FALSE;
}

}  // extern "C"
