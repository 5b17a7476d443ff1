// Dumps of device modes and single feature values into the trace log.
//
// Values are read through the library's own value access (DM_GetValue,
// which in the graphics library reads through the data access library), so
// a dump shows what the driver itself would read. Pass codes and scrambled
// texts are shown masked.
#include <cstdarg>
#include <cstddef>
#include <cstring>

#include "core/trace.h"
#include "core/value_access.h"
#include "trace_internal.h"
#include "win/locale.h"

namespace {

// UTIL_TraceWrite refuses lines of UTIL_TRACE_LINE_LIMIT characters or more. The buffer is larger
// than that because the formatter fills it before any length check takes place.
constexpr int kLineChars = UTIL_TRACE_LINE_LIMIT + 512;  // room for the formatter's longest answer
constexpr const WCHAR* kRule = u"---------------------------------------------------------------------";
// The 70 counts the terminating zero along with the hyphens.
static_assert(sizeof(u"---------------------------------------------------------------------") / sizeof(WCHAR) == 70,
              "the rule is 69 hyphens");

// Holds the trace file open for a dump and gives the use back after it.
class DumpScope {
 public:
  // Counts as one use of the file, so the lines written inside the scope find it open and do not
  // open and close it one by one. The result is ignored: with no file open, each line tries to
  // open it for itself.
  DumpScope() { UTIL_OpenTraceFile(); }
  ~DumpScope() { UTIL_CloseTraceFile(); }
  // A copy would give the same use back twice and could close the file while an outer dump still
  // writes to it.
  DumpScope(const DumpScope&) = delete;
  DumpScope& operator=(const DumpScope&) = delete;
};

// The text of a value slot of type 6: at most `length` bytes, always ended.
void CopyText(const DM_VALUE_SLOT& slot, uint32_t length, WCHAR* out, size_t outChars) {
  // Set before the null check, so that a slot without a text gives an empty string.
  out[0] = 0;
  const WCHAR* text = static_cast<const WCHAR*>(slot.p);
  if (!text) return;
  // The length is in bytes and an odd last byte is dropped: 7 bytes give 3 characters. outChars
  // must be at least 1, as one place is kept for the terminating zero.
  size_t chars = length / sizeof(WCHAR);
  if (chars > outChars - 1) chars = outChars - 1;
  size_t i = 0;
  for (; i < chars; ++i) {
    WCHAR c = 0;
    // Copied bytewise, so the text may start at an address that is not aligned for WCHAR.
    std::memcpy(&c, reinterpret_cast<const BYTE*>(text) + i * sizeof(WCHAR), sizeof(c));
    if (c == 0) break;
    out[i] = c;
  }
  out[i] = 0;
}

// Clears the slot before the call, so the callers never look at uninitialized bits. The type and
// length mean something only when this returns true.
bool ReadValue(DM_FEATURE_ID id, const void* devmode, const void* second, DM_VALUE_TYPE* type, uint32_t* length,
               DM_VALUE_SLOT* slot) {
  slot->u = 0;
  return DM_GetValue(id, devmode, second, type, length, slot) == DMR_OK;
}

// Reads a field at a byte offset through memcpy, so the block needs no particular alignment.
// Nothing is checked here: the block must reach at least offset + sizeof(T) bytes.
template <typename T>
T Field(const void* devmode, size_t offset) {
  T value{};
  std::memcpy(&value, static_cast<const BYTE*>(devmode) + offset, sizeof(T));
  return value;
}

// Formats one line and writes it. The arguments must match the format, as nothing checks them. A
// result that is too long is not cut: UTIL_TraceWrite drops the whole line and returns 0.
int Line(LPCWSTR format, ...) {
  WCHAR line[kLineChars];
  line[0] = 0;
  va_list args;
  va_start(args, format);
  wvsprintfW(line, format, args);
  va_end(args);
  return UTIL_TraceWrite(line);
}

// Title, or the default title when none is given.
void Title(LPCWSTR title, LPCWSTR fallback) { UTIL_TraceWrite(title ? title : fallback); }

// The device-name and form-name fields, ended even when the field is full.
void PublicText(const void* devmode, size_t offset, WCHAR* out) {
  // One loop serves both fields because the device name and the form name are 32 characters each.
  // The output needs room for 33.
  for (size_t i = 0; i < CCHDEVICENAME; ++i) out[i] = Field<WCHAR>(devmode, offset + i * sizeof(WCHAR));
  out[CCHDEVICENAME] = 0;
}

}  // namespace

extern "C" {

// Writes one value as a line. It returns 0 only when the value cannot be read, which is tested
// even with tracing off; a line that could not be written still gives 1.
int UTIL_TraceValue(DM_FEATURE_ID id, const void* devmode, const void* second) {
  core_trace::LastErrorKeeper keepLastError;
  if (id == 0) return 1;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  if (!ReadValue(id, devmode, second, &type, &length, &slot)) return 0;
  if (!UTIL_TraceIsOn()) return 1;
  // Decided by ID before the type is looked at, so no branch of the switch below can print a
  // masked value.
  if (core_trace::IsMaskedFeature(id)) {
    Line(u"[0x%04x] = [%s]", id, UTIL_TRACE_MASK);
    return 1;
  }
  switch (type) {
    case DMT_INT32:
    case DMT_INT32_B:
      Line(u"[0x%04x] = [%d]", id, static_cast<int32_t>(slot.u));
      break;
    case DMT_INT16:
      // Narrowing to 16 bits first restores the sign: 0xFFFF prints as -1, where the plain slot
      // value would print as 65535.
      Line(u"[0x%04x] = [%d]", id, static_cast<int>(static_cast<int16_t>(slot.u)));
      break;
    case DMT_UINT16:
      Line(u"[0x%04x] = [0x%02x]", id, static_cast<unsigned>(static_cast<uint16_t>(slot.u)));
      break;
    case DMT_SINT32:
      Line(u"[0x%04x] = [%ld]", id, static_cast<int32_t>(slot.u));
      break;
    case DMT_UINT32:
      // The 4 is a minimum width, not a limit: 0x5 prints as 0x0005 and 0x12345 keeps its five
      // digits.
      Line(u"[0x%04x] = [0x%04x]", id, static_cast<uint32_t>(slot.u));
      break;
    case DMT_TEXT: {
      WCHAR text[UTIL_TRACE_LINE_LIMIT];
      CopyText(slot, length, text, UTIL_TRACE_LINE_LIMIT);
      Line(u"[0x%04x] = [%s]", id, text);
      break;
    }
    case DMT_UINT8:
      Line(u"[0x%04x] = [0x%x]", id, static_cast<unsigned>(static_cast<uint8_t>(slot.u)));
      break;
    default:
      UTIL_TraceWrite(u"???");
      break;
  }
  return 1;
}

// Dumps a device mode as a block between two rules. Every test that can refuse the dump comes
// before the scope, so a refused dump neither opens nor creates the trace file.
int UTIL_TraceDevmode(DWORD kind, LPCWSTR title, const void* devmode, const void* second) {
  core_trace::LastErrorKeeper keepLastError;
  if (!devmode && !second) return 1;
  if (!UTIL_TraceIsOn()) return 1;
  const DWORD flags = UTIL_GetTraceFlags();
  const DWORD idCount = UTIL_GetTraceIdList(nullptr, 0);
  // There must be something to list: one of the two ID ranges or at least one ID from the settings
  // file.
  if (!(flags & (UTIL_TRACE_PUBLIC_IDS | UTIL_TRACE_PRIVATE_IDS)) && idCount == 0) return 1;
  // Without kind bits in the settings every kind passes. With some set, the caller's kind must
  // share at least one of them.
  if ((flags & UTIL_TRACE_KIND_MASK) && !(flags & UTIL_TRACE_KIND_MASK & kind)) return 1;

  DumpScope scope;
  if (title) UTIL_TraceWrite(title);
  UTIL_TraceWrite(kRule);
  if (flags & UTIL_TRACE_PUBLIC_IDS) {
    // IDs that cannot be read leave no line, so gaps in the listing are normal. The results are
    // ignored for the same reason.
    for (DM_FEATURE_ID id = 1; id <= 25; ++id) UTIL_TraceValue(id, devmode, second);
  }
  if (flags & UTIL_TRACE_PRIVATE_IDS) {
    for (DM_FEATURE_ID id = 257; id <= 483; ++id) UTIL_TraceValue(id, devmode, second);
  }
  DM_FEATURE_ID ids[UTIL_TRACE_MAX_IDS];
  // The return value is the length of the whole list, not the number copied, hence the second
  // bound in the loop. An ID that also lies in a range dumped above appears twice.
  const DWORD count = UTIL_GetTraceIdList(ids, UTIL_TRACE_MAX_IDS);
  for (DWORD i = 0; i < count && i < UTIL_TRACE_MAX_IDS; ++i) UTIL_TraceValue(ids[i], devmode, second);
  UTIL_TraceWrite(kRule);
  return 1;
}

// Returns 0 for a null device mode whether or not tracing is on. Otherwise the block must hold a
// complete DEVMODEW, because the fields are read by offset without regard to dmSize.
int UTIL_TraceDevmodePublic(LPCWSTR title, const void* devmode) {
  core_trace::LastErrorKeeper keepLastError;
  const bool asked = UTIL_TraceIsOn() && (UTIL_GetTraceFlags() & UTIL_TRACE_DEVMODE);
  if (!devmode) {
    if (asked) UTIL_TraceWrite(u"lpdevmode = NULL");
    return 0;
  }
  if (!asked) return 1;
  DumpScope scope;
  // The line feed at the start of the default title puts an empty line before the dump; a caller's
  // title is written as it is.
  Title(title, u"\n<PublicDevmode>");
  WCHAR name[CCHDEVICENAME + 1];
  PublicText(devmode, offsetof(DEVMODEW, dmDeviceName), name);
  Line(u"dmDeviceName       =%s", name);
  Line(u"dmSpecVersion      =%d", Field<WORD>(devmode, offsetof(DEVMODEW, dmSpecVersion)));
  Line(u"dmDriverVersion    =%d", Field<WORD>(devmode, offsetof(DEVMODEW, dmDriverVersion)));
  Line(u"dmSize             =%d", Field<WORD>(devmode, offsetof(DEVMODEW, dmSize)));
  Line(u"dmDriverExtra      =%d", Field<WORD>(devmode, offsetof(DEVMODEW, dmDriverExtra)));
  Line(u"dmFields           =%X", Field<DWORD>(devmode, offsetof(DEVMODEW, dmFields)));
  // Holds no field width: the loop that walks a table decides how many bytes are read, so a row
  // must stand in the table that fits its field.
  struct ShortField {
    const WCHAR* format;
    size_t offset;
  };
  static const ShortField kShorts[] = {
      {u"dmOrientation      =%d", offsetof(DEVMODEW, dmOrientation)},
      {u"dmPaperSize        =%d", offsetof(DEVMODEW, dmPaperSize)},
      {u"dmPaperLength      =%d", offsetof(DEVMODEW, dmPaperLength)},
      {u"dmPaperWidth       =%d", offsetof(DEVMODEW, dmPaperWidth)},
      {u"dmScale            =%d", offsetof(DEVMODEW, dmScale)},
      {u"dmCopies           =%d", offsetof(DEVMODEW, dmCopies)},
      {u"dmDefaultSource    =%d", offsetof(DEVMODEW, dmDefaultSource)},
      {u"dmPrintQuality     =%d", offsetof(DEVMODEW, dmPrintQuality)},
      {u"dmColor            =%d", offsetof(DEVMODEW, dmColor)},
      {u"dmDuplex           =%d", offsetof(DEVMODEW, dmDuplex)},
      {u"dmYResolution      =%d", offsetof(DEVMODEW, dmYResolution)},
      {u"dmTTOption         =%d", offsetof(DEVMODEW, dmTTOption)},
      {u"dmCollate          =%d", offsetof(DEVMODEW, dmCollate)},
  };
  // Read as signed, since dmPrintQuality holds negative codes for the device-independent
  // qualities: 0xFFFC prints as -4.
  for (const ShortField& f : kShorts) Line(f.format, static_cast<int>(Field<SHORT>(devmode, f.offset)));
  PublicText(devmode, offsetof(DEVMODEW, dmFormName), name);
  Line(u"dmFormName         =%s", name);
  Line(u"dmLogPixels        =%d", Field<WORD>(devmode, offsetof(DEVMODEW, dmLogPixels)));
  // The dmDisplayFlags row uses the offset of dmNup because the two share storage in DEVMODEW.
  static const ShortField kDwords[] = {
      {u"dmBitsPerPel       =%d", offsetof(DEVMODEW, dmBitsPerPel)},
      {u"dmPelsWidth        =%d", offsetof(DEVMODEW, dmPelsWidth)},
      {u"dmPelsHeight       =%d", offsetof(DEVMODEW, dmPelsHeight)},
      {u"dmDisplayFlags     =%d", offsetof(DEVMODEW, dmNup)},
      {u"dmDisplayFrequency =%d", offsetof(DEVMODEW, dmDisplayFrequency)},
      {u"dmICMMethod        =%d", offsetof(DEVMODEW, dmICMMethod)},
      {u"dmICMIntent        =%d", offsetof(DEVMODEW, dmICMIntent)},
      {u"dmMediaType        =%d", offsetof(DEVMODEW, dmMediaType)},
      {u"dmDitherType       =%d", offsetof(DEVMODEW, dmDitherType)},
      {u"dmReserved1        =%d", offsetof(DEVMODEW, dmReserved1)},
      {u"dmReserved2        =%d", offsetof(DEVMODEW, dmReserved2)},
      {u"dmPanningWidth     =%d", offsetof(DEVMODEW, dmPanningWidth)},
      {u"dmPanningHeight    =%d", offsetof(DEVMODEW, dmPanningHeight)},
  };
  for (const ShortField& f : kDwords) Line(f.format, Field<DWORD>(devmode, f.offset));
  return 1;
}

// Reads the value even when no dump is asked for, so the result tells in either case whether the
// feature can be read. No second buffer is passed.
int UTIL_TraceFeature(LPCWSTR title, const void* devmode, DM_FEATURE_ID id) {
  core_trace::LastErrorKeeper keepLastError;
  const bool asked = UTIL_TraceIsOn() && (UTIL_GetTraceFlags() & UTIL_TRACE_DEVMODE);
  if (!devmode) {
    if (asked) UTIL_TraceWrite(u"lpdevmode = NULL");
    return 0;
  }
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  const bool read = ReadValue(id, devmode, nullptr, &type, &length, &slot);
  if (!asked) return read ? 1 : 0;
  DumpScope scope;
  Title(title, u"\n<PrivateDevmode>");
  // The title is already written here, so a title with no line below it marks a feature that could
  // not be read.
  if (!read) return 0;
  if (core_trace::IsMaskedFeature(id)) {
    Line(u"FunctionID:%d(0x%X)       = %s", id, id, UTIL_TRACE_MASK);
  } else if (type == DMT_TEXT) {
    WCHAR text[UTIL_TRACE_LINE_LIMIT];
    CopyText(slot, length, text, UTIL_TRACE_LINE_LIMIT);
    Line(u"FunctionID:%d(0x%X)       = %s", id, id, text);
  } else {
    // Narrow types are cut to their own width first: 0xFFFE gives -2 as DMT_INT16 but 65534 as
    // DMT_UINT16. Everything else prints as a signed 32-bit number, so a DMT_UINT32 of 0xFFFFFFFF
    // shows as -1 here, while UTIL_TraceValue shows it in hexadecimal.
    int32_t number = 0;
    switch (type) {
      case DMT_INT16:
        number = static_cast<int16_t>(slot.u);
        break;
      case DMT_UINT16:
        number = static_cast<uint16_t>(slot.u);
        break;
      case DMT_UINT8:
        number = static_cast<uint8_t>(slot.u);
        break;
      default:
        number = static_cast<int32_t>(slot.u);
        break;
    }
    Line(u"FunctionID:%d(0x%X)       = %d", id, id, number);
  }
  return 1;
}

int UTIL_TraceDmFields(LPCWSTR title, const void* devmode) {
  core_trace::LastErrorKeeper keepLastError;
  const bool asked = UTIL_TraceIsOn() && (UTIL_GetTraceFlags() & UTIL_TRACE_DMFIELDS);
  if (!devmode) {
    if (asked) UTIL_TraceWrite(u"lpDevmode = NULL");
    return 0;
  }
  if (!asked) return 1;
  struct Bit {
    DWORD bit;
    const WCHAR* name;
  };
  // Bit 0x80 and the bits above 0x10000000 have no row, so they are not reported even when set.
  static const Bit kBits[] = {
      {0x1, u"dmOrientation"},       {0x2, u"dmPaperSize"},         {0x4, u"dmPaperLength"},
      {0x8, u"dmPaperWidth"},        {0x10, u"dmScale"},            {0x20, u"dmPosition"},
      {0x40, u"dmNup"},              {0x100, u"dmCopies"},          {0x200, u"dmDefaultSource"},
      {0x400, u"dmPrintQuality"},    {0x800, u"dmColor"},           {0x1000, u"dmDuplex"},
      {0x2000, u"dmYResolution"},    {0x4000, u"dmTTOption"},       {0x8000, u"dmCollate"},
      {0x10000, u"dmFormName"},      {0x20000, u"dmLogPixels"},     {0x40000, u"dmBitsPerPel"},
      {0x80000, u"dmPelsWidth"},     {0x100000, u"dmPelsheight"},   {0x200000, u"dmDisplayFlags"},
      {0x400000, u"dmDisplayFrequen"}, {0x800000, u"dmICMMetHod"},  {0x1000000, u"dmICMintent"},
      {0x2000000, u"dmMediaType"},   {0x4000000, u"dmDitherType"},  {0x8000000, u"dmPanningWidth"},
      {0x10000000, u"dmPanningHeight"},
  };
  // Adding or removing a row means changing this count too.
  static_assert(sizeof(kBits) / sizeof(kBits[0]) == 28, "28 dmFields rows");
  DumpScope scope;
  Title(title, u"\n<dmFields>");
  const DWORD fields = Field<DWORD>(devmode, offsetof(DEVMODEW, dmFields));
  // Each row gets a line, set or not. With fields at 0x103, dmOrientation, dmPaperSize and
  // dmCopies are ON and the other 25 are OFF.
  for (const Bit& b : kBits) Line(u"%s = %s", b.name, (fields & b.bit) ? u"ON" : u"OFF");
  return 1;
}

}  // extern "C"
