// Device modes of the versions before 0x5003: their values are taken over
// from the old layouts row by row, then the settings whose meaning changed
// are set from the old bytes.
//
// The old layouts. Two tables of {rows, lowest version}: versions
// 0x100-0x4007 and 0x5000-0x5002. A source of version V gets every list
// whose lowest version is at most V. Public fields sit where the public
// device mode has them; a private feature sits in the old private part
// (which starts at the source's own dmSize) at the distance it has from
// the start of the current private part, except for the features that now
// live in the extension, which the old private part kept at the places
// given below. A row whose bytes lie beyond what the source declares, or
// whose value the current rules refuse, keeps the model's default.
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/devmode_convert.h"
#include "core/forms.h"
#include "core/value_access.h"
#include "devmode_convert_internal.h"
#include "win/winspool.h"

namespace {

using namespace dm_convert;

// Where, in the old private part, the features now in the extension were kept.
constexpr uint32_t kOldTextOf1831 = 1100;     // 50 bytes
constexpr uint32_t kOldWordsOf1834 = 1150;    // 1834-1853, 16-bit each

struct IdSpan {
  DM_FEATURE_ID first;
  DM_FEATURE_ID last;
};

struct OldList {
  uint32_t lowestVersion;
  const IdSpan* spans;
  size_t count;
};

// Versions 0x100-0x4007.
const IdSpan k0100[] = {{1, 25}, {257, 331}};
const IdSpan k4000[] = {{346, 346}, {1831, 1831}, {348, 348}};
const IdSpan k4001[] = {{349, 349}};
const IdSpan k4002[] = {{1302, 1302}, {350, 350}};
const IdSpan k4003[] = {{404, 414}, {1834, 1853}};
const IdSpan k4005[] = {{435, 436}};
const OldList kOldTable1[] = {
    {0x100, k0100, 2}, {0x4000, k4000, 3}, {0x4001, k4001, 1},
    {0x4002, k4002, 2}, {0x4003, k4003, 2}, {0x4005, k4005, 1},
};
// Versions 0x5000-0x5002.
const IdSpan k5000[] = {{1, 25}, {257, 443}, {451, 483}, {1281, 1376}};
const IdSpan k5002[] = {{444, 450}};
const OldList kOldTable2[] = {{0x5000, k5000, 4}, {0x5002, k5002, 1}};

// The old place of a feature, relative to the start of the source; false
// for a feature the old layouts do not hold.
bool OldOffset(DM_FEATURE_ID id, uint32_t sourceSize, uint32_t* offset, uint32_t* bytes) {
  DM_VALUE_TYPE stored = 0;
  uint32_t width = 0;
  uint32_t size = 0;
  uint64_t current = 0;
  DM_AREA area = 0;
  DM_LookupFeature(id, &stored, nullptr, &width, &size, nullptr, nullptr, nullptr, &current, &area);
  if (stored == 0) return false;
  uint32_t valueBytes = 0;
  switch (stored) {
    case DMT_TEXT:
    case DMT_BLOCK:
      valueBytes = size;
      break;
    case DMT_INT16:
    case DMT_UINT16:
      valueBytes = 2;
      break;
    case DMT_UINT8:
      valueBytes = 1;
      break;
    default:
      valueBytes = 4;
      break;
  }
  if (id == 1831) {
    *offset = sourceSize + kOldTextOf1831;
  } else if (id >= 1834 && id <= 1853) {
    *offset = sourceSize + kOldWordsOf1834 + 2u * (id - 1834);
  } else if (area != DM_AREA_DEVMODE) {
    return false;
  } else if (id <= 25) {
    if (current + valueBytes > sourceSize) return false;
    *offset = static_cast<uint32_t>(current);
  } else {
    *offset = static_cast<uint32_t>(sourceSize + (current - DM_PUBLIC_SIZE));
  }
  *bytes = valueBytes;
  return true;
}

// Takes one feature over from its old place into `work`.
void TakeRow(DM_FEATURE_ID id, const BYTE* source, uint32_t sourceSize, uint32_t declared, BYTE* work) {
  uint32_t offset = 0;
  uint32_t bytes = 0;
  if (id <= 25) return;  // the public part is taken whole
  if (!OldOffset(id, sourceSize, &offset, &bytes) || offset + bytes > declared) return;
  DM_VALUE_TYPE stored = 0;
  DM_LookupFeature(id, &stored, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  DM_VALUE_SLOT slot;
  slot.u = 0;
  if (stored == DMT_TEXT) {
    // The old text, ended within its field.
    std::vector<WCHAR> text(bytes / 2 + 1, 0);
    std::memcpy(text.data(), source + offset, (bytes / 2) * sizeof(WCHAR));
    if (bytes / 2 > 0) text[bytes / 2 - 1] = 0;
    size_t chars = 0;
    while (text[chars] != 0) ++chars;
    const WCHAR* p = text.data();
    std::memcpy(&slot, &p, sizeof(p));
    DM_SetValue(id, work, nullptr, DMT_TEXT, static_cast<uint32_t>((chars + 1) * sizeof(WCHAR)), &slot);
    return;
  }
  if (stored == DMT_BLOCK) {
    const BYTE* p = source + offset;
    std::memcpy(&slot, &p, sizeof(p));
    DM_SetValue(id, work, nullptr, DMT_BLOCK, bytes, &slot);
    return;
  }
  uint32_t v = 0;
  for (uint32_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(source[offset + i]) << (8 * i);
  uint32_t mask = 0;
  if (DM_GetFeatureBitMask(id, &mask)) {
    // A switch kept as one bit of its word.
    v = (v & mask) != 0 ? 1 : 0;
    bytes = 4;
  }
  slot.u = v;
  DM_SetValue(id, work, nullptr, stored, bytes, &slot);
}

void TakeList(const OldList* lists, size_t count, uint32_t version, const BYTE* source, uint32_t sourceSize,
              uint32_t declared, BYTE* work) {
  for (size_t i = 0; i < count; ++i) {
    if (lists[i].lowestVersion > version) continue;
    for (size_t s = 0; s < lists[i].count; ++s) {
      for (uint32_t id = lists[i].spans[s].first; id <= lists[i].spans[s].last; ++id) {
        TakeRow(static_cast<DM_FEATURE_ID>(id), source, sourceSize, declared, work);
      }
    }
  }
}

uint32_t RoundToTens(uint32_t raw) {
  const int32_t v = static_cast<int16_t>(raw);
  return static_cast<uint32_t>(static_cast<uint16_t>((v + 5) / 10 * 10));
}

// The rules of versions 0x100-0x4007 over the old bytes. A rule whose old
// bytes lie beyond the source is not applied.
bool FirstRangeRules(DDD_MODEL* model, LPCWSTR deviceName, const DM_IDENTITY& src, const BYTE* s, uint32_t n,
                     BYTE* w) {
  const uint32_t v = src.version;
  bool ok = true;
  uint32_t x = 0;
  if (v == 0x100) {
    if (Load16(s, n, 308, &x)) ok = ok && WriteNumber(295, w, nullptr, x == 0 ? 1 : x <= 2 ? 2 : x <= 6 ? 4 : 1);
    if (Load16(s, n, 342, &x) && x == 2) ok = ok && WriteNumber(270, w, nullptr, 0);
  }
  if (v == 0x2000 && Load16(s, n, 1014, &x)) {
    ok = ok && (x == 0 ? WriteNumber(296, w, nullptr, 0x202) && WriteNumber(321, w, nullptr, 0)
                       : WriteNumber(296, w, nullptr, x) && WriteNumber(321, w, nullptr, 1));
  }
  if (v < 0x3003) {
    if (Load16(s, n, 324, &x)) ok = ok && WriteNumber(268, w, nullptr, RoundToTens(x));
    if (Load16(s, n, 326, &x)) ok = ok && WriteNumber(269, w, nullptr, RoundToTens(x));
    if (v >= 0x3000 && Load16(s, n, 1364, &x)) ok = ok && WriteNumber(324, w, nullptr, RoundToTens(x));
    if (Load32(s, n, 316, &x)) ok = ok && WriteNumber(331, w, nullptr, x != 0 ? 1 : 0);
    ok = ok && WriteNumber(291, w, nullptr, 0);
    if (Load16(s, n, 346, &x)) ok = ok && WriteNumber(390, w, nullptr, x == 3 || x == 5 ? 0 : x);
    if (Load16(s, n, 344, &x) && (x == 1 || x == 8)) ok = ok && WriteNumber(348, w, nullptr, x == 1 ? 150 : 200);
  }
  if (v >= 0x4000 && v < 0x4004 && Load16(s, n, offsetof(DEVMODEW, dmDefaultSource), &x) && x == 263) {
    ok = ok && WriteNumber(13, w, nullptr, 15);
  }
  if (v < 0x4005 && Load32(s, n, 304, &x)) ok = ok && WriteNumber(18, w, nullptr, x != 0 ? 1 : 0);
  if (v >= 0x4000 && v < 0x4003) {
    if (Load16(s, n, 342, &x)) ok = ok && WriteNumber(270, w, nullptr, x == 3 ? 0 : x);
    ok = ok && WriteNumber(1289, w, nullptr, 0);
  }
  if (v < 0x4007 && (v != 0x4004 || src.version2 < 0x180A)) ok = ok && ResetToDefault(model, 1324, w, nullptr);
  if (v < 0x4000 || v == 0x4003) {
    ok = ok && ResetToDefault(model, 13, w, nullptr);
    if (Load16(s, n, 310, &x) && x == 258) ok = ok && ResetToDefault(model, 265, w, nullptr);
  }
  const uint32_t family = ModelFamily(model);
  if (family == 0x10) ok = ok && ResetToDefault(model, 1302, w, nullptr);
  if (family == 0x30 && Load16(s, n, 344, &x) && x == 257) ok = ok && WriteNumber(271, w, nullptr, 1);

  // Two settings that the printer-wide buffer used to keep.
  HANDLE printer = nullptr;
  if (!deviceName || !OpenPrinterW(const_cast<LPWSTR>(deviceName), &printer, nullptr) || !printer) return false;
  WorkBuffers wide;
  bool wideOk = DM_GetUpgradedPrinterSettings(printer, wide.sb(), model) == 1;
  ClosePrinter(printer);
  uint32_t a = 0;
  uint32_t b = 0;
  wideOk = wideOk && ReadNumber(5135, nullptr, wide.sb(), &a) && ReadNumber(5132, nullptr, wide.sb(), &b);
  return ok && wideOk && WriteNumber(440, w, nullptr, a) && WriteNumber(438, w, nullptr, b);
}

// The rules of both ranges; `range` 1 or 2 tells which old offsets apply.
bool BothRangesRules(DDD_MODEL* model, LPCWSTR deviceName, uint32_t v, int range, const BYTE* s, uint32_t n,
                     BYTE* w) {
  bool ok = true;
  uint32_t x = 0;
  if (v < 0x5001) ok = ok && WriteNumber(3, w, nullptr, 0x5003);
  if (v < 0x5002) {
    bool on = false;
    if (range == 1) {
      on = Load32(s, n, 1348, &x) && x != 0;
    } else {
      on = Load32(s, n, 288, &x) && (x & (1u << 9)) != 0;
    }
    ok = ok && WriteNumber(446, w, nullptr, on ? 2 : 0);
    bool have = false;
    if (range == 1) {
      have = Load16(s, n, 1352, &x);
    } else if (1203 < n) {
      x = s[1203];
      have = true;
    }
    if (have) ok = ok && WriteNumber(323, w, nullptr, x > 20 ? 20 : x);
  }
  if (v <= 0x5001 && Load16(s, n, range == 1 ? 312 : 304, &x)) {
    struct Map {
      uint32_t from, to;
    };
    static const Map kMap[] = {{2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 8},  {8, 9},  {9, 10},
                               {10, 11}, {11, 12}, {12, 15}, {13, 16}, {15, 2},  {18, 17}, {19, 1}};
    for (const Map& m : kMap) {
      if (m.from == x) {
        ok = ok && WriteNumber(444, w, nullptr, m.to);
        break;
      }
    }
  }
  return ok && ResaveSettingsBundle(model, deviceName);
}

}  // namespace

extern "C" {

int DM_ConvertOldLayout(const DM_IDENTITY* sourceIdentity, const void* source, const DM_IDENTITY* identity5003,
                        void* work, DDD_MODEL* model, LPCWSTR deviceName) {
  if (!sourceIdentity || !source || !identity5003 || !work || !model) return 0;
  const uint32_t v = sourceIdentity->version;
  int range = 0;
  if (v >= 0x100 && v <= 0x4007) range = 1;
  if (v >= 0x5000 && v <= 0x5002) range = 2;
  if (range == 0) return 0;
  BYTE* w = static_cast<BYTE*>(work);
  if (!FillDefaults(model, w, nullptr, deviceName)) return 0;

  const BYTE* s = static_cast<const BYTE*>(source);
  const uint32_t declared = DeclaredBytes(source);
  const uint32_t sourceSize = sourceIdentity->dmSize;
  // The public part as it stands (its sizes are set below).
  std::memcpy(w, s, sourceSize < DM_PUBLIC_SIZE ? sourceSize : DM_PUBLIC_SIZE);
  if (range == 1) {
    TakeList(kOldTable1, sizeof(kOldTable1) / sizeof(kOldTable1[0]), v, s, sourceSize, declared, w);
  } else {
    TakeList(kOldTable2, sizeof(kOldTable2) / sizeof(kOldTable2[0]), v, s, sourceSize, declared, w);
  }
  // The work buffer is a device mode of the 0x5003 layout from here on.
  std::memcpy(w + offsetof(DEVMODEW, dmSize), &identity5003->dmSize, 2);
  std::memcpy(w + offsetof(DEVMODEW, dmDriverExtra), &identity5003->dmDriverExtra, 2);
  if (!WriteNumber(257, w, nullptr, DM_LAYOUT_VERSION_OLD_TABLES) ||
      !WriteNumber(258, w, nullptr, identity5003->version2)) {
    return 0;
  }
  bool ok = true;
  if (range == 1) ok = FirstRangeRules(model, deviceName, *sourceIdentity, s, declared, w);
  ok = ok && BothRangesRules(model, deviceName, v, range, s, declared, w);
  if (ok && v == 0x5000) {
    uint32_t pair = 0;
    uint32_t word = 0;
    if (Load32(s, declared, 90, &pair) && pair == 300u * 65536 + 300 && 2614 < declared && s[2614] == 0 &&
        Load16(s, declared, 318, &word) && word == 776) {
      ok = WriteNumber(14, w, nullptr, 600u * 65536 + 600);
    }
  }
  return ok ? 1 : 0;
}

}  // extern "C"
