// The feature entry table: the 13 default groups with their entries in
// walking order, and the entries' handlers.
//
// Each group is written as runs of consecutive feature IDs; the entry lists
// are expanded from the runs by the compiler, so the table is constant data
// and a run that does not add up to the group's count fails the build.
#include <array>
#include <cstddef>

#include "dm_defaults_internal.h"

namespace {

using namespace dm_defaults;

// ---- handlers ----

constexpr DM_FIXED_DEFAULT kSecondSizeDefault{DM_FIXED_PRESENT, DMT_UINT16, -1, DM_SECOND_SIZE};
// A fixed byte 0 that the model's default overrides: its record is not
// marked as giving the default.
constexpr DM_FIXED_DEFAULT kUnusedByteDefault{0, DMT_UINT8, -1, 0};

// Flags of the handlers whose default comes from the model but whose check
// is their own; the 16 marks that operation 16 is theirs too (the flags
// byte keeps only 1, 2, 4 and 8 as meaning).
constexpr BYTE kCheckOnly = DM_HF_CHECK | 16;

constexpr DM_FEATURE_HANDLER kDeviceName{nullptr, CbDeviceName, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kSpecVersion{nullptr, CbSpecVersion, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kVersionWord{nullptr, CbVersionWord, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kLayoutWord{nullptr, CbLayoutWord, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kSize{nullptr, CbSize, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kDriverExtra{nullptr, CbDriverExtra, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kFields{nullptr, CbFields, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kOrientation{nullptr, CbOrientation, kCheckOnly};
constexpr DM_FEATURE_HANDLER kPaperSize{nullptr, CbPaperSize, DM_HF_KIND | DM_HF_ITEMS};
constexpr DM_FEATURE_HANDLER kPaperDimension{nullptr, CbPaperDimension, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kScale{nullptr, CbScale, kCheckOnly};
constexpr DM_FEATURE_HANDLER kCopies{nullptr, CbCopies, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kDefaultSource{nullptr, CbDefaultSource, kCheckOnly};
constexpr DM_FEATURE_HANDLER kColor{nullptr, CbColor, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kDuplex{nullptr, CbDuplex, 16};
constexpr DM_FEATURE_HANDLER kTrueType{nullptr, CbTrueType, kCheckOnly};
constexpr DM_FEATURE_HANDLER kCollate{nullptr, CbCollate, kCheckOnly};
constexpr DM_FEATURE_HANDLER kFormName{nullptr, CbFormName, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kIcmMethod{nullptr, CbIcm, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kIcmIntent{nullptr, CbIcm, kCheckOnly};
constexpr DM_FEATURE_HANDLER kMediaDither{nullptr, CbMediaDither, 0};
constexpr DM_FEATURE_HANDLER kModelName{nullptr, CbModelName, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kStampText{nullptr, CbStampText, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kFaceName{nullptr, CbFaceName, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kStampFont{nullptr, CbStampFont, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kModelByte{&kUnusedByteDefault, CbModelOnly, 0};
constexpr DM_FEATURE_HANDLER kCustomWidth{nullptr, CbCustomWidth, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kCustomLength{nullptr, CbCustomLength, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kCustomName{nullptr, CbCustomName, DM_HF_ALL};
constexpr DM_FEATURE_HANDLER kSecondSize{&kSecondSizeDefault, nullptr, DM_HF_ALL};

// The handler of a feature, or none.
constexpr const DM_FEATURE_HANDLER* HandlerOf(DM_FEATURE_ID id) {
  switch (id) {
    case 1: return &kDeviceName;
    case 2: return &kSpecVersion;
    case 3: case 257: case 1793: case 8204: return &kVersionWord;
    case 258: case 8203: return &kLayoutWord;
    case 4: return &kSize;
    case 5: return &kDriverExtra;
    case 6: return &kFields;
    case 7: return &kOrientation;
    case 8: return &kPaperSize;
    case 9: case 10: return &kPaperDimension;
    case 11: return &kScale;
    case 12: return &kCopies;
    case 13: return &kDefaultSource;
    case 15: return &kColor;
    case 16: return &kDuplex;
    case 17: return &kTrueType;
    case 18: return &kCollate;
    case 19: return &kFormName;
    case 22: return &kIcmMethod;
    case 23: return &kIcmIntent;
    case 24: case 25: return &kMediaDither;
    case 259: return &kModelName;
    case 298: return &kStampText;
    case 305: case 358: return &kFaceName;
    case 357: return &kStampFont;
    case 439: case 463: return &kModelByte;
    case 8202: return &kSecondSize;
    default: break;
  }
  if (id >= kCustomWidthFirst && id < kCustomWidthFirst + kCustomSlots) return &kCustomWidth;
  if (id >= kCustomLengthFirst && id < kCustomLengthFirst + kCustomSlots) return &kCustomLength;
  if (id >= kCustomNameFirst && id < kCustomNameFirst + kCustomSlots) return &kCustomName;
  return nullptr;
}

// ---- entries ----

struct Run {
  DM_FEATURE_ID first;
  DM_FEATURE_ID last;
};

template <size_t RunCount>
constexpr size_t CountIds(const Run (&runs)[RunCount]) {
  size_t n = 0;
  for (const Run& r : runs) n += static_cast<size_t>(r.last - r.first) + 1;
  return n;
}

template <size_t Count, size_t RunCount>
constexpr std::array<DM_FEATURE_ENTRY, Count> Expand(const Run (&runs)[RunCount]) {
  std::array<DM_FEATURE_ENTRY, Count> entries{};
  size_t n = 0;
  for (const Run& r : runs) {
    for (uint32_t id = r.first; id <= r.last; ++id) {
      entries[n].id = static_cast<DM_FEATURE_ID>(id);
      entries[n].handler = HandlerOf(static_cast<DM_FEATURE_ID>(id));
      ++n;
    }
  }
  return entries;
}

#define DM_DEFAULT_GROUP_ENTRIES(name, count, ...)                                   \
  constexpr Run name##Runs[] = {__VA_ARGS__};                                        \
  static_assert(CountIds(name##Runs) == (count), "entry count of " #name);           \
  constexpr std::array<DM_FEATURE_ENTRY, (count)> name = Expand<(count)>(name##Runs);

// Second buffer.
DM_DEFAULT_GROUP_ENTRIES(kGroup0, 83, {4097, 4160}, {4353, 4371})
DM_DEFAULT_GROUP_ENTRIES(kGroup1, 32, {4609, 4640})
DM_DEFAULT_GROUP_ENTRIES(kGroup2, 77, {5121, 5121}, {5123, 5123}, {5126, 5127}, {5129, 5132}, {5134, 5138},
                         {5141, 5150}, {5152, 5153}, {5155, 5157}, {5159, 5207})
// The tray settings walk tray by tray: the papers of the trays before their
// other settings, the custom slots last but one.
DM_DEFAULT_GROUP_ENTRIES(kGroup3, 215, {8201, 8207}, {6145, 6159}, {6220, 6234}, {6160, 6174}, {6235, 6249},
                         {6175, 6189}, {6250, 6264}, {6295, 6324}, {6401, 6420}, {5889, 5948}, {8208, 8215})
// Device mode: the public fields (the two halves of the resolution pair 14
// have no entries of their own), then the private part.
DM_DEFAULT_GROUP_ENTRIES(kGroup4, 23, {1, 19}, {22, 25})
DM_DEFAULT_GROUP_ENTRIES(kGroup5, 45, {257, 288}, {291, 303})
DM_DEFAULT_GROUP_ENTRIES(kGroup6, 34, {305, 308}, {311, 311}, {320, 328}, {330, 336}, {338, 346}, {348, 351})
DM_DEFAULT_GROUP_ENTRIES(kGroup7, 36, {352, 361}, {373, 377}, {379, 399})
DM_DEFAULT_GROUP_ENTRIES(kGroup8, 27, {400, 414}, {435, 441}, {443, 447})
DM_DEFAULT_GROUP_ENTRIES(kGroup9, 36, {448, 483})
DM_DEFAULT_GROUP_ENTRIES(kGroup10, 95, {1281, 1294}, {1296, 1376})
// Extension.
DM_DEFAULT_GROUP_ENTRIES(kGroup11, 86, {1793, 1878})
DM_DEFAULT_GROUP_ENTRIES(kGroup12, 256, {2305, 2560})

#undef DM_DEFAULT_GROUP_ENTRIES

}  // namespace

const DM_DEFAULT_GROUP g_dmDefaultGroups[DM_DEFAULT_GROUP_COUNT] = {
    {DM_AREA_SECOND, 4097, 4371, kGroup0.data(), kGroup0.size()},
    {DM_AREA_SECOND, 4609, 4640, kGroup1.data(), kGroup1.size()},
    {DM_AREA_SECOND, 5121, 5207, kGroup2.data(), kGroup2.size()},
    {DM_AREA_SECOND, 5633, 8215, kGroup3.data(), kGroup3.size()},
    {DM_AREA_DEVMODE, 1, 25, kGroup4.data(), kGroup4.size()},
    {DM_AREA_DEVMODE, 257, 303, kGroup5.data(), kGroup5.size()},
    {DM_AREA_DEVMODE, 304, 351, kGroup6.data(), kGroup6.size()},
    {DM_AREA_DEVMODE, 352, 399, kGroup7.data(), kGroup7.size()},
    {DM_AREA_DEVMODE, 400, 447, kGroup8.data(), kGroup8.size()},
    {DM_AREA_DEVMODE, 448, 483, kGroup9.data(), kGroup9.size()},
    {DM_AREA_DEVMODE, 1281, 1376, kGroup10.data(), kGroup10.size()},
    {DM_AREA_EXTENSION, 1793, 1879, kGroup11.data(), kGroup11.size()},
    {DM_AREA_EXTENSION, 2305, 2560, kGroup12.data(), kGroup12.size()},
};
