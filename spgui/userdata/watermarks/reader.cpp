// The wm settings read into one drawable record, texts turned into numbers
// and a time stamp into its text.
#include <clocale>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>

#include "userdata/watermark_painter.h"

namespace Qzpf {
namespace {

// Collects the watermark settings from a device model manager into the record of CWatermarkInfo.
// ReadWatermarkProperties fetches them one after the other, mostly through small helpers that
// return false for an option they can't get or a word their table lacks, and the first false ends
// the read. The text comes from wmText or, for a time stamp, from FormatTimeStamp, which needs no
// record and fills any buffer given to it. A failed read leaves the fields set so far in the
// record, so only a true result means it is complete.
struct Word {
  const char* text;
  int32_t value;
};

const Word kTypes[] = {{"Text", kWatermarkText}, {"Bitmap", kWatermarkBitmap}, {"TimeStamp", kWatermarkTimeStamp}};
// Numbered row by row, so the value is row * 3 + column: RightBottom is 2 * 3 + 2 = 8.
const Word kPositions[] = {{"LeftTop", 0}, {"Top", 1},        {"RightTop", 2}, {"Left", 3},       {"Center", 4},
                           {"Right", 5},   {"LeftBottom", 6}, {"Bottom", 7},   {"RightBottom", 8}};
const Word kBorders[] = {{"Off", kBorderNone}, {"Circle", kBorderCircle}, {"Square", kBorderSquare}};
const Word kRepeat[] = {{"Off", 0}, {"False", 0}, {"On", 1}, {"True", 1}};

// Leaves *value alone when no entry matches, so a caller must test the result before using it.
template <size_t N>
bool Lookup(const Word (&words)[N], const NString& text, int32_t* value) {
  for (const Word& w : words) {
    if (text == w.text) {
      *value = w.value;
      return true;
    }
  }
  return false;
}

template <size_t N>
bool ReadWord(IDeviceModelMgr* m, const char* feature, const Word (&words)[N], int32_t* value) {
  NString text;
  return m->GetOption(feature, &text, 0) == S_OK && Lookup(words, text, value);
}

// A UTF-16 value into a field cleared first; a longer value is cut to the
// field, never written past it.
template <size_t N>
bool ReadWide(IDeviceModelMgr* m, const char* feature, char16_t (&field)[N]) {
  std::memset(field, 0, sizeof field);
  WString text;
  if (m->GetOptionW(feature, &text, 0) != S_OK) return false;
  // copy adds no terminator; stopping at N - 1 keeps the last zero of the cleared field as one.
  text.copy(field, N - 1);
  return true;
}

bool ReadInt(IDeviceModelMgr* m, const char* feature, int32_t* value) {
  return m->GetOptionInt(feature, value, 0) == S_OK;
}

}  // namespace

// size counts UTF-16 units with the terminator. The failure returns all come before the first
// write, so buffer is then unchanged.
bool FormatTimeStamp(IDeviceModelMgr* manager, char16_t* buffer, size_t size) {
  if (!manager || !buffer || size == 0) return false;
  static const struct {
    const char* name;
    const wchar_t* pattern;
  } kFormats[] = {
      {"DateAndTime", L"%x %X"},
      {"Date", L"%x"},
      {"Time", L"%X"},
      {"WeekdayDateAndTime", L"%a %x %X"},
      {"WeekdayAndDate", L"%a %x"},
      {"WeekdayDateTimeAndTimeZone", L"%a %x %X %Z"},
      {"DateTimeAndTimeZone", L"%x %X %Z"},
      {"TimeAndTimeZone", L"%X %Z"},
  };
  NString format;
  if (manager->GetOption("wmTimeFormat", &format, 0) != S_OK) return false;
  const wchar_t* pattern = nullptr;
  for (const auto& f : kFormats)
    if (format == f.name) pattern = f.pattern;
  if (!pattern) return false;
  // %x, %X and %a follow the C locale until the user's own is set here. The setting holds for the
  // whole process.
  std::setlocale(LC_ALL, "");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return false;
  wchar_t wide[65] = {};
  const size_t n = std::wcsftime(wide, 65, pattern, &local);
  // wcsftime gives 0 for a text that does not fit: the stamp stays empty
  // rather than cut in the middle of a field.
  size_t out = 0;
  // out + 1 < size keeps one unit free for the closing zero.
  for (size_t i = 0; i < n && out + 1 < size; ++i) {
    const auto c = static_cast<uint32_t>(wide[i]);
    // A character above the 16-bit range becomes a surrogate pair: 0x1F552 less 0x10000 is 0xF552,
    // which gives 0xD83D and 0xDD52. Both halves and the terminator must fit, or the text ends
    // before the pair.
    if (c >= 0x10000) {
      if (out + 2 >= size) break;
      buffer[out++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      buffer[out++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      buffer[out++] = static_cast<char16_t>(c);
    }
  }
  buffer[out] = 0;
  return true;
}

bool CWatermarkInfo::ReadWatermarkProperties() {
  IDeviceModelMgr* m = manager_;
  if (!m) return false;
  WatermarkRecord& r = record_;
  if (!ReadWord(m, "wmType", kTypes, &r.type)) return false;
  if (r.type == kWatermarkTimeStamp) {
    std::memset(r.text, 0, sizeof r.text);
    if (!FormatTimeStamp(m, r.text, 65)) return false;
  } else if (!ReadWide(m, "wmText", r.text)) {
    return false;
  }
  if (!ReadWide(m, "wmBitmap", r.bitmap)) return false;
  uint32_t size = sizeof(LOGFONTW);
  LOGFONTW font{};
  // size goes in as the capacity and comes back as the length; a font of another length is refused
  // before r.font is touched.
  if (m->GetOptionBinary("wmLogfont", &font, &size) != S_OK || size != sizeof(LOGFONTW)) return false;
  r.font = font;
  // The face name comes from raw bytes that may lack a terminator, so one is forced.
  r.font.lfFaceName[LF_FACESIZE - 1] = 0;
  int32_t v = 0;
  if (!ReadInt(m, "wmColor", &v)) return false;
  r.color = static_cast<COLORREF>(v);
  if (!ReadInt(m, "wmAngle", &v)) return false;
  // Keeps the low 16 bits as a signed number: -45 stays -45, while 70000 would become 4464. Scale
  // and density are narrowed the same way.
  r.angle = static_cast<int16_t>(v & 0xFFFF);
  if (!ReadInt(m, "wmScale", &v)) return false;
  r.scale = static_cast<int16_t>(v & 0xFFFF);
  if (!ReadInt(m, "wmDensity", &v)) return false;
  r.density = static_cast<int16_t>(v & 0xFFFF);
  if (!ReadWord(m, "wmPosition", kPositions, &r.position)) return false;
  if (!ReadInt(m, "wmHorizontal", &r.horizontal) || !ReadInt(m, "wmVertical", &r.vertical)) return false;
  if (!ReadWord(m, "wmBorder", kBorders, &r.border)) return false;
  int32_t repeat = 0;
  if (!ReadWord(m, "wmRepeatOnWholePage", kRepeat, &repeat)) return false;
  r.repeat = repeat != 0;
  return true;
}

}  // namespace Qzpf
