// The single rules that keep public device-mode fields and their private
// features in step: output option summary, TrueType, colour matching,
// colour, paper source and tray.
#include "core/dm_merge.h"
#include "dm_rules_access.h"

using dm_settings::GetNumber;
using dm_settings::PutNumber;

namespace {

// The value under this ID is the device mode's dmFields mask. AddFields sets bits such as DM_COLOR
// in it, and programs that read a device mode use those bits to tell which public fields count.
constexpr DM_FEATURE_ID kFields = 6;
constexpr DM_FEATURE_ID kDefaultSource = 13;
constexpr DM_FEATURE_ID kColor = 15;
constexpr DM_FEATURE_ID kTrueType = 17;
constexpr DM_FEATURE_ID kIcmMethod = 22;
constexpr DM_FEATURE_ID kTray = 265;
constexpr DM_FEATURE_ID kColorMode = 270;
constexpr DM_FEATURE_ID kOutputSummary = 273;
constexpr DM_FEATURE_ID kFontSubstitution = 292;
constexpr DM_FEATURE_ID kColorMatching = 293;
constexpr DM_FEATURE_ID kColorSwitch = 345;
constexpr DM_FEATURE_ID kTrayLink = 457;
constexpr DM_FEATURE_ID kTripleSwitch = 1314;
constexpr DM_FEATURE_ID kForceMono = 5202;

// The tray value that means "the paper source decides".
constexpr DWORD kTrayFromSource = 258;

// The return value tells only whether the reads worked; the answer is in *set. The loop does not
// stop at the first non-zero value, so a failed read of a later ID still fails the call.
bool AnySet(const DM_FEATURE_ID (&ids)[3], const void* devmode, const void* second, bool* set) {
  *set = false;
  for (DM_FEATURE_ID id : ids) {
    int64_t v = 0;
    if (!GetNumber(id, devmode, second, &v)) return false;
    if (v != 0) *set = true;
  }
  return true;
}

// Reads the mask before writing it, so bits that are already set survive. The second block is
// passed as null because the mask is a public field.
bool AddFields(void* devmode, DWORD bits) {
  int64_t fields = 0;
  return GetNumber(kFields, devmode, nullptr, &fields) &&
         PutNumber(kFields, devmode, nullptr, static_cast<DWORD>(fields) | bits);
}

// A value narrowed to the width of its type.
DWORD Narrow(DM_VALUE_TYPE type, DWORD value) {
  // A 16-bit signed value is kept without its sign, so 0xFFFF stays 65535. Bits above the type's
  // width must not affect a comparison: 0x0101 read as DMT_UINT8 becomes 1.
  switch (type) {
    case DMT_UINT8:
      return value & 0xFF;
    case DMT_INT16:
    case DMT_UINT16:
      return value & 0xFFFF;
    default:
      return value;
  }
}

}  // namespace

namespace dm_settings {

// Text longer than the field is cut and one character is kept for the terminator. With two-byte
// characters, a 64-byte field takes at most 31.
bool PutTextCut(DM_FEATURE_ID id, void* devmode, void* second, LPCWSTR text) {
  uint32_t size = 0;
  // A size below one character would make the subtraction in the next line wrap around to a huge
  // count.
  if (!TextFieldSize(id, &size) || size < sizeof(WCHAR)) return false;
  const size_t chars = size / sizeof(WCHAR) - 1;
  WCHAR field[DM_AREA1_SIZE / sizeof(WCHAR)] = {};
  // The local buffer must hold the text plus at least one closing zero, so larger fields are
  // refused.
  if (chars >= sizeof(field) / sizeof(field[0])) return false;
  const size_t n = WideLength(text, chars);
  for (size_t i = 0; i < n; ++i) field[i] = text[i];
  // The whole field is written, so no old characters stay behind.
  DM_VALUE_SLOT slot{};
  slot.p = field;
  return DM_SetValue(id, devmode, second, DMT_TEXT, size, &slot) == DMR_OK;
}

}  // namespace dm_settings

extern "C" {

// A return of 0 means either that a read or write failed or that the summary is zero; 1 means a
// non-zero summary was stored.
int DM_SummarizeTripleFlags(void* devmode, void* second) {
  int64_t switchOn = 0;
  if (!GetNumber(kTripleSwitch, devmode, second, &switchOn)) return 0;
  DWORD summary = 0;
  bool set = false;
  if (switchOn) {
    // Each table supplies one bit, and any of its three IDs can set it. If only 279 and 285 are
    // non-zero, the summary is 1 | 4 = 5.
    static const DM_FEATURE_ID kFirst[3] = {275, 279, 283};
    static const DM_FEATURE_ID kSecond[3] = {276, 280, 284};
    static const DM_FEATURE_ID kThird[3] = {277, 281, 285};
    if (!AnySet(kFirst, devmode, second, &set)) return 0;
    if (set) summary |= 1;
    if (!AnySet(kSecond, devmode, second, &set)) return 0;
    if (set) summary |= 2;
    if (!AnySet(kThird, devmode, second, &set)) return 0;
    if (set) summary |= 4;
  } else {
    // With the switch off there is one flag per group, and a single set flag stands for all three
    // bits, hence 7.
    static const DM_FEATURE_ID kSingle[3] = {274, 278, 282};
    if (!AnySet(kSingle, devmode, second, &set)) return 0;
    summary = set ? 7 : 0;
  }
  // A zero summary is written too, so a value from an earlier call does not stay behind.
  if (!dm_settings::PutTyped(kOutputSummary, devmode, second, DMT_UINT32, summary)) return 0;
  return summary != 0 ? 1 : 0;
}

int DM_SyncTrueTypeOption(void* devmode, void* second, int direction) {
  int64_t option = 0, substitution = 0;
  if (!GetNumber(kTrueType, devmode, second, &option) ||
      !GetNumber(kFontSubstitution, devmode, second, &substitution)) {
    return 0;
  }
  if (direction == DM_TT_FROM_PUBLIC) {
    // Option 1 wins over the private value. Otherwise a non-zero substitution becomes 2 and zero
    // stays 0, so option 3 with substitution 1 gives 2.
    const int64_t value = option == 1 ? 1 : substitution != 0 ? 2 : 0;
    return PutNumber(kFontSubstitution, devmode, second, value) ? 1 : 0;
  }
  // Every direction other than DM_TT_FROM_PUBLIC lands here, and the public field receives only 1
  // or 3.
  return PutNumber(kTrueType, devmode, second, substitution == 1 ? 1 : 3) ? 1 : 0;
}

int DM_SyncIcmMethodField(void* devmode, void* second) {
  int64_t matching = 0;
  if (!GetNumber(kColorMatching, devmode, second, &matching)) return 0;
  // Only matching value 3, which feature_rules.cpp names kColorMethodSystem, becomes method 2; the
  // rest become 1.
  if (!PutNumber(kIcmMethod, devmode, second, matching == 3 ? 2 : 1)) return 0;
  return AddFields(devmode, DM_ICMMETHOD) ? 1 : 0;
}

// The result is 1 (monochrome in dmColor) only if both values are 1 after narrowing. Mode 1 with
// switch 0 gives 2, which is colour.
int DM_ColorFromMode(DM_VALUE_TYPE type345, DM_VALUE_TYPE type270, DWORD value345, DWORD value270, WORD* color) {
  if (!color) return 0;
  *color = Narrow(type270, value270) == 1 && Narrow(type345, value345) == 1 ? 1 : 2;
  return 1;
}

int DM_SyncColorField(void* devmode, void* second) {
  int64_t forceMono = 0, mode = 0, colorSwitch = 0;
  DM_VALUE_TYPE modeType = 0, switchType = 0;
  if (!GetNumber(kForceMono, devmode, second, &forceMono) || !GetNumber(kColorMode, devmode, second, &mode, &modeType)) {
    return 0;
  }
  // The corrected mode is stored before the colour is worked out, so the private mode and the
  // public field come from the same value.
  if (forceMono == 1 && mode != 1) {
    if (!PutNumber(kColorMode, devmode, second, 1)) return 0;
    mode = 1;
  }
  if (!GetNumber(kColorSwitch, devmode, second, &colorSwitch, &switchType)) return 0;
  WORD color = 2;
  DM_ColorFromMode(switchType, modeType, static_cast<DWORD>(colorSwitch), static_cast<DWORD>(mode), &color);
  if (!PutNumber(kColor, devmode, second, color)) return 0;
  return AddFields(devmode, DM_COLOR) ? 1 : 0;
}

int DM_CopyTrayValue(void* devmode, void* second, DWORD value, DM_FEATURE_ID source, DM_FEATURE_ID target) {
  int64_t link = 0;
  if (!GetNumber(kTrayLink, devmode, second, &link)) return 0;
  // Link values 0 and 2 mean that nothing is copied, and this counts as success.
  if (link == 0 || link == 2) return 1;
  int64_t a = 0;
  if (!GetNumber(source, devmode, second, &a)) return 0;
  // A source equal to the given value has nothing of its own to pass on, so the target keeps what
  // it holds.
  if (static_cast<DWORD>(a) == value) return 1;
  return PutNumber(target, devmode, second, a) ? 1 : 0;
}

int DM_SyncDefaultSource(void* devmode, void* second) {
  // Tray 258 leaves the public source alone; another tray number is copied unchanged when the link
  // permits it.
  return DM_CopyTrayValue(devmode, second, kTrayFromSource, kTray, kDefaultSource);
}

}  // extern "C"
