// Typed access to single feature values through the descriptor table.
//
// The buffers are plain little-endian byte arrays owned by the caller: every
// value is reached through its descriptor, copied byte by byte, never through
// a typed pointer into the buffer (fields need not be aligned). A write
// checks everything before it touches the buffer, so a refused write leaves
// the feature as it was; the side effects (mirrors, derived finishing codes)
// follow the write.
#include <cstdarg>
#include <cstring>

#include "core/finishing_pairs.h"
#include "core/value_access.h"
#include "value_access_internal.h"

namespace {

// Fixed places of the shared-storage features (area-0 byte offsets).
constexpr uint64_t kYResolutionOffset = 96;  // dmYResolution, low half of 14
constexpr uint64_t kMirrorOf311 = 600;       // 311 is kept at 596 and here
constexpr uint64_t kMirrorOf364 = 828;       // 364 is kept at 824 and here

constexpr DM_FEATURE_ID kResolutionPair = 14;
constexpr DM_FEATURE_ID kPrintQuality = 20;
constexpr DM_FEATURE_ID kInvertedBit = 1284;
constexpr DM_FEATURE_ID kFirstSplitWord = 392;  // 392-403: byte fields of four words
constexpr DM_FEATURE_ID kLastSplitWord = 403;
constexpr DM_FEATURE_ID kOrientation = 7;
constexpr DM_FEATURE_ID kPagesPerSheet = 295;
constexpr DM_FEATURE_ID kFinishingPosition = 267;
constexpr DM_FEATURE_ID kFinishingBase = 325;
constexpr DM_FEATURE_ID kStapleSelection = 320;
constexpr DM_FEATURE_ID kStapleCode = 326;
constexpr DM_FEATURE_ID kPunchSelection = 341;
constexpr DM_FEATURE_ID kPunchCode = 344;

uint32_t TypeWidth(DM_VALUE_TYPE type) {
  switch (type) {
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_UINT32:
    case DMT_INT32_B:
      return 4;
    case DMT_INT16:
    case DMT_UINT16:
      return 2;
    case DMT_TEXT:
    case DMT_BLOCK:
      return 8;
    case DMT_UINT8:
      return 1;
    default:
      return 0;
  }
}

uint32_t AreaSize(DM_AREA area) {
  switch (area) {
    case DM_AREA_DEVMODE:
      return DM_AREA0_SIZE;
    case DM_AREA_EXTENSION:
      return DM_AREA1_SIZE;
    case DM_AREA_SECOND:
      return DM_SECOND_SIZE;
    default:
      return 0;
  }
}

uint32_t Load32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void Store32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void Store16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// `width` little-endian bytes as an unsigned number.
uint64_t LoadLE(const uint8_t* p, uint32_t width) {
  uint64_t v = 0;
  for (uint32_t i = width; i > 0; --i) v = v << 8 | p[i - 1];
  return v;
}

void StoreLE(uint8_t* p, uint64_t v, uint32_t width) {
  for (uint32_t i = 0; i < width; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void StoreSlotAddress(void* slot, const void* address) {
  uint8_t bytes[8] = {};
  std::memcpy(bytes, &address, sizeof(address));
  std::memcpy(slot, bytes, sizeof(bytes));
}

// A slot's number by its type: signed types are sign-extended.
int64_t SlotNumber(DM_VALUE_TYPE type, const uint8_t* slot) {
  switch (type) {
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_INT32_B:
      return static_cast<int32_t>(Load32(slot));
    case DMT_INT16:
      return static_cast<int16_t>(Load16(slot));
    case DMT_UINT16:
      return Load16(slot);
    case DMT_UINT32:
      return Load32(slot);
    case DMT_UINT8:
      return slot[0];
    default:
      return static_cast<int64_t>(LoadLE(slot, 8));
  }
}

bool BitOf(DM_FEATURE_ID id, uint32_t* mask) {
  for (const DM_BIT_BLOCK& block : g_dmBitBlocks) {
    if (id >= block.first && id <= block.last) {
      *mask = uint32_t{1} << ((id - block.first) % 32);
      return true;
    }
  }
  return false;
}

bool IsSplitWord(DM_FEATURE_ID id) { return id >= kFirstSplitWord && id <= kLastSplitWord; }

// Byte 0, 1 or 2 of the word a split-word feature stands for.
uint32_t SplitWordMask(DM_FEATURE_ID id) { return uint32_t{0xFF} << (8 * ((id - kFirstSplitWord) % 3)); }

// A feature found in the table, with the place of its value.
struct Located {
  bool inRange = false;
  DM_AREA area = 0;
  const DM_FEATURE_DESC* desc = nullptr;
  uint32_t width = 0;            // of the stored type
  const uint8_t* start = nullptr;  // the area's start
  const uint8_t* address = nullptr;
};

DMRESULT Locate(DM_FEATURE_ID id, const void* devmode, const void* second, Located* loc) {
  const DM_FEATURE_RANGE* range = dmitems::FindRange(id);
  if (range == nullptr) return DMR_NO_RANGE;
  loc->inRange = true;
  loc->area = range->area;
  loc->desc = dmitems::FindDescriptor(range, id);
  if (loc->desc == nullptr) return DMR_FAILED;
  loc->width = TypeWidth(loc->desc->type);
  loc->start = dmitems::AreaStart(range->area, devmode, second);
  if (loc->start == nullptr || loc->width == 0) return DMR_FAILED;
  // The table is constant, but a row that reached past its area would turn
  // every access into a write outside the caller's buffer: refuse it.
  const uint32_t areaSize = AreaSize(range->area);
  const bool byAddress = loc->desc->type == DMT_TEXT || loc->desc->type == DMT_BLOCK;
  const uint64_t extent = byAddress ? loc->desc->size : loc->width;
  if (loc->desc->offset > areaSize || extent > areaSize - loc->desc->offset) return DMR_FAILED;
  loc->address = loc->start + loc->desc->offset;
  return DMR_OK;
}

// Length of the text in a field: its bytes with the terminator, or the field
// size when the field holds no terminator (so that copying `length` bytes
// never leaves the field).
uint32_t FieldTextLength(const uint8_t* field, uint32_t size) {
  bool terminated = false;
  const size_t units = dmitems::CountTextUnits(field, size / 2, &terminated);
  return terminated ? static_cast<uint32_t>(2 * units + 2) : size;
}

// Reads a feature as a number, for the settings a write or an effective
// value depends on.
DMRESULT ReadNumber(DM_FEATURE_ID id, const void* devmode, const void* second, int64_t* value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint8_t slot[8] = {};
  DMRESULT r = DM_GetValue(id, devmode, second, &type, &length, slot);
  if (r != DMR_OK) return r;
  *value = SlotNumber(type, slot);
  return DMR_OK;
}

DMRESULT WriteDerived(DM_FEATURE_ID id, void* devmode, void* second, uint16_t value) {
  uint8_t slot[8] = {};
  Store16(slot, value);
  return dma_SetValue(id, devmode, second, DMT_UINT16, 2, slot);
}

// Keeps the device code of a staple or punch selection in step with it.
DMRESULT DeriveDeviceCode(DM_FEATURE_ID id, void* devmode, void* second, uint16_t selection) {
  int64_t orientation = 0;
  DMRESULT r = ReadNumber(kOrientation, devmode, second, &orientation);
  if (r != DMR_OK) return r;
  int64_t pagesPerSheet = 0;
  if (ReadNumber(kPagesPerSheet, devmode, second, &pagesPerSheet) != DMR_OK) return DMR_FAILED;
  DM_FINISHING_STATE state = {};
  state.orientation = static_cast<uint16_t>(orientation);
  state.pagesPerSheet = static_cast<uint16_t>(pagesPerSheet);
  state.selection = selection;
  uint16_t code = 0;
  if (DM_MapSelectionToDeviceCode(id, &state, &code) != 0) return DMR_FAILED;
  return WriteDerived(id == kStapleSelection ? kStapleCode : kPunchCode, devmode, second, code);
}

// ---- effective values of the colour output options ----

enum class Governing : uint8_t {
  kMatching,           // 293 is 2 or 4
  kColourAndMatching,  // 270 is not 1 and 293 is 2 or 4
  kColour,             // 270 is not 1
  kMonochrome,         // 270 is 1
  kTextMode8,          // 271 is 8
};

constexpr DM_FEATURE_ID kColourMode = 270;
constexpr DM_FEATURE_ID kColourMatching = 293;
constexpr DM_FEATURE_ID kTextMode = 271;
constexpr DM_FEATURE_ID kHalftoneOption = 346;
constexpr DM_FEATURE_ID kPdlOption = 8205;
constexpr DM_FEATURE_ID kPdlSwitch = 336;
constexpr uint32_t kPdlOptionForced = 0x1010802;
constexpr int64_t kHalftoneResolution = 600;

constexpr char16_t kEmptyText[] = u"";  // what an ineffective text option reads

struct OutputOption {
  DM_FEATURE_ID first;
  DM_FEATURE_ID last;
  Governing governing;
  uint32_t zeroWidth;  // bytes of 0 read when ineffective; 0: an empty text
};

constexpr OutputOption kOutputOptions[] = {
    {273, 273, Governing::kMatching, 4},
    {274, 277, Governing::kMatching, 2},
    {278, 281, Governing::kColourAndMatching, 2},
    {282, 288, Governing::kMatching, 2},
    {291, 291, Governing::kColourAndMatching, 2},
    {392, 400, Governing::kColour, 4},
    {454, 454, Governing::kMonochrome, 1},
    {1303, 1304, Governing::kMatching, 4},
    {1307, 1307, Governing::kTextMode8, 4},
    {1308, 1308, Governing::kMonochrome, 4},
    {1311, 1311, Governing::kMonochrome, 4},
    {1317, 1317, Governing::kColour, 4},
    {1318, 1318, Governing::kMonochrome, 4},
    {1832, 1833, Governing::kMatching, 0},
};

const OutputOption* OutputOptionOf(DM_FEATURE_ID id) {
  for (const OutputOption& option : kOutputOptions) {
    if (id >= option.first && id <= option.last) return &option;
  }
  return nullptr;
}

// Whether the option is in effect; false with *failed set when a governing
// setting cannot be read.
bool InEffect(const OutputOption& option, const void* devmode, const void* second, bool* failed) {
  int64_t value = 0;
  auto read = [&](DM_FEATURE_ID id) {
    if (ReadNumber(id, devmode, second, &value) != DMR_OK) {
      *failed = true;
      return false;
    }
    return true;
  };
  switch (option.governing) {
    case Governing::kMatching:
      return read(kColourMatching) && (value == 2 || value == 4);
    case Governing::kColourAndMatching:
      if (!read(kColourMode) || value == 1) return false;
      return read(kColourMatching) && (value == 2 || value == 4);
    case Governing::kColour:
      return read(kColourMode) && value != 1;
    case Governing::kMonochrome:
      return read(kColourMode) && value == 1;
    case Governing::kTextMode8:
      return read(kTextMode) && value == 8;
  }
  return false;
}

}  // namespace

namespace dmitems {

const DM_FEATURE_RANGE* FindRange(DM_FEATURE_ID id) {
  for (const DM_FEATURE_RANGE* range = g_dmFeatureRanges; range->descs != nullptr; ++range) {
    if (id >= range->first && id <= range->last) return range;
  }
  return nullptr;
}

const DM_FEATURE_DESC* FindDescriptor(const DM_FEATURE_RANGE* range, DM_FEATURE_ID id) {
  if (range == nullptr || id == 0) return nullptr;
  for (const DM_FEATURE_DESC* desc = range->descs; desc->id != 0; ++desc) {
    if (desc->id == id) return desc;
  }
  return nullptr;
}

size_t CountTextUnits(const uint8_t* text, size_t maxUnits, bool* terminated) {
  *terminated = false;
  for (size_t i = 0; i < maxUnits; ++i) {
    if (text[2 * i] == 0 && text[2 * i + 1] == 0) {
      *terminated = true;
      return i;
    }
  }
  return maxUnits;
}

const void* SlotAddress(const void* slot) {
  const void* address = nullptr;
  std::memcpy(&address, slot, sizeof(address));
  return address;
}

const uint8_t* AreaStart(DM_AREA area, const void* devmode, const void* second) {
  switch (area) {
    case DM_AREA_DEVMODE:
      return static_cast<const uint8_t*>(devmode);
    case DM_AREA_EXTENSION:
      return devmode == nullptr ? nullptr : static_cast<const uint8_t*>(devmode) + DM_AREA0_SIZE;
    case DM_AREA_SECOND:
      return static_cast<const uint8_t*>(second);
    default:
      return nullptr;
  }
}

int CompareSlots(DM_VALUE_TYPE type, const void* first, const void* second, size_t maxTextUnits) {
  constexpr int kIncomparable = 2;
  if (first == nullptr || second == nullptr) return kIncomparable;
  auto order = [](auto a, auto b) { return a == b ? 0 : (a > b ? 1 : -1); };
  const uint8_t* a = static_cast<const uint8_t*>(first);
  const uint8_t* b = static_cast<const uint8_t*>(second);
  switch (type) {
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_INT32_B:
      return order(static_cast<int32_t>(Load32(a)), static_cast<int32_t>(Load32(b)));
    case DMT_INT16:
      return order(static_cast<int16_t>(Load16(a)), static_cast<int16_t>(Load16(b)));
    case DMT_UINT16:
      return order(Load16(a), Load16(b));
    case DMT_UINT32:
      return order(Load32(a), Load32(b));
    case DMT_UINT8:
      return order(a[0], b[0]);
    case DMT_TEXT: {
      const uint8_t* ta = static_cast<const uint8_t*>(SlotAddress(first));
      const uint8_t* tb = static_cast<const uint8_t*>(SlotAddress(second));
      if (ta == nullptr || tb == nullptr) return kIncomparable;
      for (size_t i = 0; i < maxTextUnits; ++i) {
        const uint16_t ua = Load16(ta + 2 * i);
        const uint16_t ub = Load16(tb + 2 * i);
        if (ua != ub) return ua > ub ? 1 : -1;
        if (ua == 0) break;
      }
      return 0;
    }
    default:
      return kIncomparable;
  }
}

}  // namespace dmitems

extern "C" {

DMRESULT DM_LookupFeature(DM_FEATURE_ID id, DM_VALUE_TYPE* storedType, DM_VALUE_TYPE* reportedType,
                          uint32_t* width, uint32_t* size, const void* devmode, const void* second,
                          const uint8_t** address, uint64_t* offset, DM_AREA* area) {
  Located loc;
  const DMRESULT r = Locate(id, devmode, second, &loc);
  if (loc.inRange && area != nullptr) *area = loc.area;
  if (loc.desc != nullptr) {
    if (storedType != nullptr) *storedType = loc.desc->type;
    if (reportedType != nullptr) *reportedType = loc.desc->reportedType;
    if (size != nullptr) *size = loc.desc->size;
    if (offset != nullptr) *offset = loc.desc->offset;
    if (width != nullptr) *width = loc.width;
  }
  if (r == DMR_OK && address != nullptr) *address = loc.address;
  return r;
}

int DM_GetValueWidth(DM_FEATURE_ID /*id*/, DM_VALUE_TYPE type, uint32_t* width) {
  const uint32_t w = TypeWidth(type);
  if (w == 0 || width == nullptr) return 0;
  *width = w;
  return 1;
}

int DM_GetFeatureBitMask(DM_FEATURE_ID id, uint32_t* mask) {
  uint32_t bit = 0;
  if (!BitOf(id, &bit)) return 0;
  if (mask != nullptr) *mask = bit;
  return 1;
}

uint32_t DM_GetSecondBufferBitMask(DM_FEATURE_ID id) {
  if (id < 4097 || id > 4160) return 0;
  uint32_t bit = 0;
  return BitOf(id, &bit) ? bit : 0;
}

DMRESULT dma_GetValue(DM_FEATURE_ID id, const void* devmode, const void* second, DM_VALUE_TYPE* type,
                      uint32_t* length, void* slot, DM_AREA* area) {
  if (type == nullptr || length == nullptr || slot == nullptr || area == nullptr) return DMR_FAILED;
  Located loc;
  const DMRESULT r = Locate(id, devmode, second, &loc);
  if (loc.inRange) *area = loc.area;
  if (r != DMR_OK) return r;
  const DM_FEATURE_DESC& desc = *loc.desc;

  if (id == 311 && std::memcmp(loc.address, loc.start + kMirrorOf311, 4) != 0) return DMR_FAILED;

  uint8_t value[8] = {};
  uint32_t storedWidth = loc.width;
  uint32_t mask = 0;
  if ((id == kResolutionPair || IsSplitWord(id)) && loc.width != 4) return DMR_FAILED;
  if (id == kResolutionPair) {
    const int32_t quality = static_cast<int16_t>(Load16(loc.address));
    const int32_t yResolution = static_cast<int16_t>(Load16(loc.start + kYResolutionOffset));
    Store32(value, static_cast<uint32_t>(quality * 65536 + yResolution));
    storedWidth = 4;
  } else if (IsSplitWord(id)) {
    Store32(value, Load32(loc.address) & SplitWordMask(id));
    storedWidth = 4;
  } else if (BitOf(id, &mask)) {
    const bool set = (Load32(loc.address) & mask) != 0;
    Store32(value, (id == kInvertedBit ? !set : set) ? 1 : 0);
    storedWidth = 4;
  } else if (desc.type == DMT_TEXT || desc.type == DMT_BLOCK) {
    StoreLE(value, desc.offset, 8);
    storedWidth = 8;
  } else {
    std::memcpy(value, loc.address, storedWidth);
  }

  const DM_VALUE_TYPE outType = desc.reportedType != 0 ? desc.reportedType : desc.type;
  const uint32_t outWidth = TypeWidth(outType);
  if (outWidth == 0) return DMR_FAILED;
  std::memset(slot, 0, outWidth);
  std::memcpy(slot, value, storedWidth);
  *type = outType;
  if (outType == DMT_TEXT) {
    *length = FieldTextLength(loc.address, desc.size);
  } else if (outType == DMT_BLOCK) {
    *length = desc.size;
  } else {
    *length = outWidth;
  }
  return DMR_OK;
}

DMRESULT dma_SetValue(DM_FEATURE_ID id, void* devmode, void* second, DM_VALUE_TYPE type, uint32_t length,
                      const void* slot) {
  if (slot == nullptr) return DMR_FAILED;
  Located loc;
  const DMRESULT r = Locate(id, devmode, second, &loc);
  if (r != DMR_OK) return r;
  const DM_FEATURE_DESC& desc = *loc.desc;
  uint8_t* const start = const_cast<uint8_t*>(loc.start);  // the caller's writable buffer
  uint8_t* const address = const_cast<uint8_t*>(loc.address);

  uint32_t mask = 0;
  const bool isBit = BitOf(id, &mask);
  const uint32_t expected = isBit && desc.reportedType == 0 ? 4 : length;

  // The given type: the stored one, or the one the feature is handed out as.
  uint32_t givenWidth = 0;
  if (type == desc.type) {
    givenWidth = loc.width;
  } else if (desc.reportedType != 0 && type == desc.reportedType) {
    givenWidth = TypeWidth(desc.reportedType);
  } else {
    return DMR_BAD_TYPE;
  }
  if (givenWidth == 0) return DMR_FAILED;

  // All checks come before the first byte is written.
  const uint8_t* source = nullptr;
  uint32_t textBytes = 0;
  uint8_t given[8] = {};
  if (type == DMT_TEXT || type == DMT_BLOCK) {
    if (desc.type != type) return DMR_FAILED;
    source = static_cast<const uint8_t*>(dmitems::SlotAddress(slot));
    if (source == nullptr) return DMR_FAILED;
    if (expected > desc.size) return DMR_TOO_LONG;
    if (type == DMT_TEXT) {
      // Count no further than both the field and the caller's length allow:
      // a text that fits has its terminator within both.
      bool terminated = false;
      const size_t units = dmitems::CountTextUnits(source, expected / 2, &terminated);
      if (!terminated) return DMR_TOO_LONG;
      textBytes = static_cast<uint32_t>(2 * units + 2);
    }
  } else {
    if (expected != givenWidth) return DMR_BAD_LENGTH;
    // A switch only looks at the lowest byte of what it is given.
    std::memcpy(given, slot, isBit ? 1 : givenWidth);
  }

  if ((id == kResolutionPair || IsSplitWord(id)) && loc.width != 4) return DMR_FAILED;
  if (id == kResolutionPair) {
    const uint32_t pair = Load32(given);
    Store16(address, static_cast<uint16_t>(pair >> 16));
    Store16(start + kYResolutionOffset, static_cast<uint16_t>(pair));
  } else if (IsSplitWord(id)) {
    const uint32_t byteMask = SplitWordMask(id);
    Store32(address, (Load32(address) & ~byteMask) | (Load32(given) & byteMask));
  } else if (isBit) {
    const bool set = id == kInvertedBit ? (given[0] & 1) == 0 : given[0] != 0;
    const uint32_t word = Load32(address);
    Store32(address, set ? word | mask : word & ~mask);
  } else if (type == DMT_TEXT) {
    std::memcpy(address, source, textBytes);
  } else if (type == DMT_BLOCK) {
    std::memcpy(address, source, desc.size);
  } else {
    std::memcpy(address, given, loc.width);
  }

  if (id == 311) std::memcpy(start + kMirrorOf311, address, 4);
  if (id == 364) std::memcpy(start + kMirrorOf364, address, 4);

  if (id == kFinishingPosition) {
    uint16_t base = 0;
    if (DM_PositionToBaseValue(static_cast<uint16_t>(LoadLE(address, loc.width)), &base) != 0) return DMR_FAILED;
    return WriteDerived(kFinishingBase, devmode, second, base);
  }
  if (id == kStapleSelection || id == kPunchSelection) {
    return DeriveDeviceCode(id, devmode, second, static_cast<uint16_t>(LoadLE(address, loc.width)));
  }
  return DMR_OK;
}

uint64_t DM_GetValueOfType(const void* devmode, const void* second, DM_FEATURE_ID id, DM_VALUE_TYPE expectedType) {
  if (devmode == nullptr) return 0;
  uint32_t expectedWidth = 0;
  switch (expectedType) {
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_UINT32:
      expectedWidth = 4;
      break;
    case DMT_INT16:
    case DMT_UINT16:
      expectedWidth = 2;
      break;
    case DMT_UINT8:
      expectedWidth = 1;
      break;
    case DMT_TEXT:
      break;
    default:
      return 0;
  }
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint8_t slot[8] = {};
  if (DM_GetValue(id, devmode, second, &type, &length, slot) != DMR_OK) return 0;
  if (expectedType != DMT_TEXT && length != expectedWidth) return 0;
  return LoadLE(slot, 8);
}

int32_t DM_SetValueVa(void* devmode, void* second, DM_FEATURE_ID id, DM_VALUE_TYPE type, uint32_t length, ...) {
  if (devmode == nullptr) return -1;
  uint8_t slot[8] = {};
  va_list args;
  va_start(args, length);
  switch (type) {
    case DMT_TEXT:
    case DMT_BLOCK:
      StoreSlotAddress(slot, va_arg(args, const void*));
      break;
    case DMT_INT32:
    case DMT_INT16:
    case DMT_UINT16:
    case DMT_SINT32:
    case DMT_UINT32:
    case DMT_UINT8:
    case DMT_INT32_B:
      // 8- and 16-bit values arrive promoted to int.
      Store32(slot, static_cast<uint32_t>(va_arg(args, int)));
      break;
    default:
      break;  // nothing to take; the write refuses the type
  }
  va_end(args);
  return DM_SetValue(id, devmode, second, type, length, slot);
}

// The type is taken as unsigned int: the last named argument before the
// variable ones must not be of a type that is promoted.
DMRESULT DM_SetValueTyped(void* devmode, void* second, DM_FEATURE_ID id, unsigned int type, ...) {
  constexpr uint32_t kBlockSize = 92;
  if (type > 0xFFFF) type = 0;  // no value type; the write refuses it
  uint8_t slot[8] = {};
  uint32_t length = 0;
  va_list args;
  va_start(args, type);
  switch (type) {
    case DMT_TEXT: {
      const void* text = va_arg(args, const void*);
      StoreSlotAddress(slot, text);
      if (text == nullptr) break;  // the write refuses a missing text
      // Count within the field: a text without a terminator there is given
      // a length that the write refuses as too long.
      const DM_FEATURE_DESC* desc = dmitems::FindDescriptor(dmitems::FindRange(id), id);
      const uint32_t fieldSize = desc != nullptr ? desc->size : 0;
      bool terminated = false;
      const size_t units = dmitems::CountTextUnits(static_cast<const uint8_t*>(text), fieldSize / 2, &terminated);
      length = terminated ? static_cast<uint32_t>(2 * units + 2) : fieldSize + 2;
      break;
    }
    case DMT_BLOCK:
      StoreSlotAddress(slot, va_arg(args, const void*));
      length = kBlockSize;
      break;
    case DMT_INT32:
    case DMT_INT16:
    case DMT_UINT16:
    case DMT_SINT32:
    case DMT_UINT32:
    case DMT_UINT8:
    case DMT_INT32_B:
      Store32(slot, static_cast<uint32_t>(va_arg(args, int)));
      length = TypeWidth(type);
      break;
    default:
      break;
  }
  va_end(args);
  return DM_SetValue(id, devmode, second, type, length, slot);
}

DMRESULT DM_GetEffectiveValue(DM_FEATURE_ID id, const void* devmode, const void* second, DM_VALUE_TYPE* type,
                              uint32_t* length, void* slot) {
  if (DM_GetValue(id, devmode, second, type, length, slot) != DMR_OK) return DMR_UNREADABLE;
  uint8_t* out = static_cast<uint8_t*>(slot);

  if (id == kHalftoneOption) {
    int64_t quality = 0;
    if (ReadNumber(kPrintQuality, devmode, second, &quality) != DMR_OK) return DMR_UNREADABLE;
    if (quality != kHalftoneResolution) std::memset(out, 0, TypeWidth(*type));
    return DMR_OK;
  }
  if (id == kPdlOption) {
    int64_t pdlSwitch = 0;
    if (ReadNumber(kPdlSwitch, devmode, second, &pdlSwitch) != DMR_OK) return DMR_UNREADABLE;
    if (pdlSwitch == 1) Store32(out, kPdlOptionForced);
    return DMR_OK;
  }
  const OutputOption* option = OutputOptionOf(id);
  if (option == nullptr) return DMR_OK;
  bool failed = false;
  const bool effective = InEffect(*option, devmode, second, &failed);
  if (failed) return DMR_UNREADABLE;
  if (effective) return DMR_OK;
  if (option->zeroWidth == 0) {
    StoreSlotAddress(slot, kEmptyText);
    *length = 2;
  } else {
    std::memset(out, 0, option->zeroWidth);
  }
  return DMR_OK;
}

int64_t DM_GetIntValue(const void* devmode, const void* second, DM_FEATURE_ID id, DM_VALUE_TYPE /*type*/) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint8_t slot[8] = {};
  if (DM_GetEffectiveValue(id, devmode, second, &type, &length, slot) != DMR_OK) return DM_INT_VALUE_UNREADABLE;
  return static_cast<int64_t>(LoadLE(slot, 8));
}

int DM_CompareValues(DM_VALUE_TYPE type, const void* first, const void* second) {
  return dmitems::CompareSlots(type, first, second, SIZE_MAX);
}

int DM_IsStampFeature(DM_FEATURE_ID id) { return (id >= 297 && id <= 319) || (id >= 1286 && id <= 1288); }

}  // extern "C"
