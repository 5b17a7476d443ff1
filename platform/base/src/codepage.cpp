// Code pages: conversions between the code pages of the original platform
// and UTF-16.
//
// Every code page other than UTF-8 is held as a pair of tables (bytes to
// characters and back), built once per process on first use and never
// changed afterwards, so conversions need no lock and no per-call iconv
// state. 1252, 28591 and 20127 are built in, since the system code page must
// convert even where the host lacks iconv's modules; 932, 437 and 850 come
// from iconv, with the few places where iconv's tables differ from the
// original's patched.
#include <iconv.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "internal.h"
#include "plat/sysroot.h"
#include "text_internal.h"
#include "win/error.h"
#include "win/locale.h"

#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200

namespace plat {
namespace text {
namespace {

constexpr char16_t kNoChar = 0xFFFF;     // a noncharacter: no code page maps to it
constexpr uint16_t kNoBytes = 0xFFFF;    // no byte sequence (0xFF is never a lead byte)

struct CodePageTable {
  UINT codePage = 0;
  bool doubleByte = false;
  bool lead[256] = {};
  char16_t single[256];
  std::vector<char16_t> pairs;     // lead * 256 + trail
  std::vector<uint16_t> reverse;   // character -> byte, or lead << 8 | trail
  char16_t defaultWide = u'?';     // what an undefined byte sequence becomes
};

bool IsTrail932(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The upper half of 1252 from 0x80 to 0x9F; the five bytes the code page
// leaves undefined map to the control characters of the same value, as on
// the original.
const char16_t k1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void ReverseFromForward(CodePageTable& t) {
  t.reverse.assign(0x10000, kNoBytes);
  // Lowest byte first, so that the first byte holding a character wins.
  for (int b = 255; b >= 0; --b) {
    if (t.single[b] != kNoChar) t.reverse[t.single[b]] = static_cast<uint16_t>(b);
  }
}

std::unique_ptr<CodePageTable> BuiltInTable(UINT cp) {
  auto t = std::make_unique<CodePageTable>();
  t->codePage = cp;
  for (int b = 0; b < 256; ++b) {
    if (cp == 20127) {
      t->single[b] = b < 0x80 ? static_cast<char16_t>(b) : kNoChar;
    } else if (cp == 1252 && b >= 0x80 && b < 0xA0) {
      t->single[b] = k1252High[b - 0x80];
    } else {
      t->single[b] = static_cast<char16_t>(b);
    }
  }
  ReverseFromForward(*t);
  return t;
}

// One conversion of a short byte run through iconv; the UTF-16 units made.
bool IconvOne(iconv_t cd, const char* in, size_t inLen, char* out, size_t outSize, size_t* outLen) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inp = const_cast<char*>(in);
  char* outp = out;
  size_t inLeft = inLen;
  size_t outLeft = outSize;
  size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  if (r == static_cast<size_t>(-1) || inLeft != 0) return false;
  // Flush any shift state (none for these code pages).
  iconv(cd, nullptr, nullptr, &outp, &outLeft);
  *outLen = outSize - outLeft;
  return true;
}

// A BMP character from iconv's UTF-16LE output, or kNoChar.
char16_t OneUnit(const char* buf, size_t len) {
  if (len != 2) return kNoChar;
  return static_cast<char16_t>(static_cast<unsigned char>(buf[0]) | (static_cast<unsigned char>(buf[1]) << 8));
}

std::unique_ptr<CodePageTable> IconvTable(UINT cp, const char* name) {
  iconv_t toWide = iconv_open("UTF-16LE", name);
  if (toWide == reinterpret_cast<iconv_t>(-1)) return nullptr;
  iconv_t fromWide = iconv_open(name, "UTF-16LE");
  if (fromWide == reinterpret_cast<iconv_t>(-1)) {
    iconv_close(toWide);
    return nullptr;
  }
  auto t = std::make_unique<CodePageTable>();
  t->codePage = cp;
  t->doubleByte = cp == 932;
  if (t->doubleByte) {
    for (int b = 0x81; b <= 0x9F; ++b) t->lead[b] = true;
    for (int b = 0xE0; b <= 0xFC; ++b) t->lead[b] = true;
    t->pairs.assign(0x10000, kNoChar);
    // The original's default character of 932, the katakana middle dot.
    t->defaultWide = 0x30FB;
  }
  char out[16];
  size_t outLen = 0;
  for (int b = 0; b < 256; ++b) {
    t->single[b] = kNoChar;
    if (t->lead[b]) continue;
    char in = static_cast<char>(b);
    if (IconvOne(toWide, &in, 1, out, sizeof out, &outLen)) t->single[b] = OneUnit(out, outLen);
  }
  if (t->doubleByte) {
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!t->lead[lead]) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrail932(static_cast<unsigned char>(trail))) continue;
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        if (IconvOne(toWide, in, 2, out, sizeof out, &outLen)) t->pairs[lead * 256 + trail] = OneUnit(out, outLen);
      }
    }
  }
  t->reverse.assign(0x10000, kNoBytes);
  for (unsigned u = 0; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    if (u == kNoChar) continue;
    char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    if (!IconvOne(fromWide, in, 2, out, sizeof out, &outLen)) continue;
    if (outLen == 1) {
      t->reverse[u] = static_cast<unsigned char>(out[0]);
    } else if (outLen == 2 && t->doubleByte && t->lead[static_cast<unsigned char>(out[0])]) {
      t->reverse[u] = static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) | static_cast<unsigned char>(out[1]));
    }
  }
  iconv_close(toWide);
  iconv_close(fromWide);
  if (cp == 932) {
    // Single bytes that the original maps and iconv does not.
    const struct {
      unsigned char b;
      char16_t c;
    } extra[] = {{0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};
    for (const auto& e : extra) {
      t->single[e.b] = e.c;
      t->reverse[e.c] = e.b;
    }
  }
  return t;
}

const CodePageTable* Table(UINT cp) {
  static std::mutex lock;
  static std::map<UINT, std::unique_ptr<CodePageTable>>* tables = new std::map<UINT, std::unique_ptr<CodePageTable>>;
  std::lock_guard<std::mutex> g(lock);
  auto it = tables->find(cp);
  if (it != tables->end()) return it->second.get();
  std::unique_ptr<CodePageTable> t;
  switch (cp) {
    case 1252:
    case 28591:
    case 20127:
      t = BuiltInTable(cp);
      break;
    case 932:
      t = IconvTable(cp, "CP932");
      break;
    case 437:
      t = IconvTable(cp, "IBM437");
      break;
    case 850:
      t = IconvTable(cp, "IBM850");
      break;
    default:
      break;
  }
  const CodePageTable* result = t.get();
  (*tables)[cp] = std::move(t);  // a failure is remembered too
  return result;
}

// ---- decoding ----

// False at the first invalid sequence when `strict`; otherwise invalid
// sequences become the code page's default character.
bool DecodeTable(const CodePageTable& t, const unsigned char* p, size_t n, bool strict, std::u16string& out) {
  out.reserve(out.size() + n);
  size_t i = 0;
  while (i < n) {
    unsigned char b = p[i];
    if (t.doubleByte && t.lead[b]) {
      if (i + 1 < n && IsTrail932(p[i + 1])) {
        char16_t c = t.pairs[b * 256 + p[i + 1]];
        if (c == kNoChar) {
          if (strict) return false;
          c = t.defaultWide;
        }
        out += c;
        i += 2;
        continue;
      }
      // A lead byte without its trail byte: the next byte stands alone.
      if (strict) return false;
      out += t.defaultWide;
      ++i;
      continue;
    }
    char16_t c = t.single[b];
    if (c == kNoChar) {
      if (strict) return false;
      c = t.defaultWide;
    }
    out += c;
    ++i;
  }
  return true;
}

// ---- encoding ----

struct EncodeResult {
  bool usedDefault = false;
};

void EncodeTable(const CodePageTable& t, const char16_t* w, size_t n, bool noBestFit, const std::string& defaultBytes,
                 std::string& out, EncodeResult& r) {
  out.reserve(out.size() + n);
  for (size_t i = 0; i < n; ++i) {
    char16_t u = w[i];
    uint16_t code = kNoBytes;
    if (u >= 0xD800 && u <= 0xDFFF) {
      // A character beyond the BMP (or a lone half) is one unmappable character.
      if (u <= 0xDBFF && i + 1 < n && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) ++i;
    } else {
      code = t.reverse[u];
      if (code != kNoBytes && noBestFit) {
        char16_t back = code > 0xFF ? t.pairs[code] : t.single[code];
        if (back != u) code = kNoBytes;
      }
    }
    if (code == kNoBytes) {
      out += defaultBytes;
      r.usedDefault = true;
    } else if (code > 0xFF) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      out += static_cast<char>(code);
    }
  }
}

UINT ReadSettingCodePage(const char* key, UINT fallback) {
  std::string v = MachineSetting(key);
  if (v.empty()) return fallback;
  char* end = nullptr;
  unsigned long n = strtoul(v.c_str(), &end, 10);
  if (end == v.c_str() || *end != 0 || n == 0 || n > 65535) return fallback;
  UINT cp = static_cast<UINT>(n);
  return CanConvert(cp) ? cp : fallback;
}

// A code page setting as last read, with the settings' count it was read
// at (the count above the low 16 bits, the code page in them): one atomic
// word, so that a thread never sees the count of one reading with the code
// page of another. Text conversions ask for the code page on every call.
class KeptCodePage {
 public:
  UINT Get(const char* key, UINT fallback) {
    const unsigned long long generation = internal::MachineSettingsGeneration();
    const unsigned long long held = kept_.load(std::memory_order_acquire);
    if (held >> 16 == generation) return static_cast<UINT>(held & 0xFFFF);
    // Read after the count: a reading newer than the count is only ever
    // kept under an older count, which no later call matches.
    const UINT cp = ReadSettingCodePage(key, fallback);
    kept_.store(generation << 16 | cp, std::memory_order_release);
    return cp;
  }

 private:
  std::atomic<unsigned long long> kept_{0};  // count 0: nothing read yet
};

}  // namespace

bool CanConvert(UINT cp) { return cp == CP_UTF8 || Table(cp) != nullptr; }

UINT ResolveCodePage(UINT cp) {
  switch (cp) {
    case CP_ACP:
    case CP_THREAD_ACP:
      return GetACP();
    case CP_OEMCP:
      return GetOEMCP();
    case CP_MACCP:
      return 10000;  // the locale's Macintosh code page, which this layer does not convert
    default:
      return cp;
  }
}

std::u16string Decode(UINT cp, const char* bytes, size_t count) {
  std::u16string out;
  if (!bytes || count == 0) return out;
  cp = ResolveCodePage(cp);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
  if (cp == CP_UTF8) {
    DecodeUtf8(p, count, false, out);
    return out;
  }
  const CodePageTable* t = Table(cp);
  if (!t) t = Table(1252);
  DecodeTable(*t, p, count, false, out);
  return out;
}

std::string Encode(UINT cp, const std::u16string& wide) {
  std::string out;
  EncodeResult r;
  cp = ResolveCodePage(cp);
  if (cp == CP_UTF8) {
    EncodeUtf8(wide.data(), wide.size(), out);
    return out;
  }
  const CodePageTable* t = Table(cp);
  if (!t) t = Table(1252);
  EncodeTable(*t, wide.data(), wide.size(), false, "?", out, r);
  return out;
}

bool IsLeadByte(UINT cp, unsigned char lead) {
  cp = ResolveCodePage(cp);
  if (cp != 932) return false;
  const CodePageTable* t = Table(cp);
  return t && t->lead[lead];
}

}  // namespace text
}  // namespace plat

using plat::text::CanConvert;
using plat::text::ResolveCodePage;

UINT GetACP(void) {
  static plat::text::KeptCodePage kept;
  return kept.Get("acp", 1252);
}

UINT GetOEMCP(void) {
  static plat::text::KeptCodePage kept;
  return kept.Get("oemcp", 437);
}

BOOL IsValidCodePage(UINT codePage) {
  switch (codePage) {
    case 1200:
    case CP_UTF8:
    case 1252:
    case 28591:
    case 20127:
      return TRUE;
    case 932:
    case 437:
    case 850:
      return CanConvert(codePage) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
  UINT cp = ResolveCodePage(codePage);
  if (cp != CP_UTF8 && !CanConvert(cp)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return plat::text::IsLeadByte(cp, testChar) ? TRUE : FALSE;
}

BOOL IsDBCSLeadByte(BYTE testChar) { return IsDBCSLeadByteEx(CP_ACP, testChar); }

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR mb, int mbBytes, LPWSTR wide, int wideChars) {
  if (!mb || mbBytes == 0 || mbBytes < -1 || wideChars < 0 || (wideChars > 0 && !wide)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT cp = ResolveCodePage(codePage);
  size_t n = mbBytes == -1 ? strlen(mb) + 1 : static_cast<size_t>(mbBytes);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(mb);
  bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  std::u16string out;
  if (cp == CP_UTF8) {
    if (flags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    if (!plat::text::DecodeUtf8(p, n, strict, out)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  } else {
    const DWORD allowed = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
    if ((flags & ~allowed) || ((flags & MB_PRECOMPOSED) && (flags & MB_COMPOSITE))) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    const plat::text::CodePageTable* t = plat::text::Table(cp);
    if (!t) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    if (!plat::text::DecodeTable(*t, p, n, strict, out)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  }
  if (out.size() > static_cast<size_t>(INT_MAX)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  int need = static_cast<int>(out.size());
  if (wideChars == 0) return need;
  if (wideChars < need) {
    memcpy(wide, out.data(), static_cast<size_t>(wideChars) * sizeof(WCHAR));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(wide, out.data(), out.size() * sizeof(WCHAR));
  return need;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideChars, LPSTR mb, int mbBytes,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  if (!wide || wideChars == 0 || wideChars < -1 || mbBytes < 0 || (mbBytes > 0 && !mb)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT cp = ResolveCodePage(codePage);
  size_t n = 0;
  if (wideChars == -1) {
    while (wide[n]) ++n;
    ++n;
  } else {
    n = static_cast<size_t>(wideChars);
  }
  std::string out;
  plat::text::EncodeResult r;
  if (cp == CP_UTF8) {
    if (flags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS)) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    // UTF-8 has no default character.
    if (defaultChar || usedDefaultChar) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    if (!plat::text::EncodeUtf8(wide, n, out) && (flags & WC_ERR_INVALID_CHARS)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  } else {
    const DWORD allowed = WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_NO_BEST_FIT_CHARS;
    if (flags & ~allowed) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    const plat::text::CodePageTable* t = plat::text::Table(cp);
    if (!t) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    std::string def = "?";
    if (defaultChar && defaultChar[0]) {
      def.assign(1, defaultChar[0]);
      if (t->doubleByte && t->lead[static_cast<unsigned char>(defaultChar[0])] && defaultChar[1]) def += defaultChar[1];
    }
    plat::text::EncodeTable(*t, wide, n, (flags & WC_NO_BEST_FIT_CHARS) != 0, def, out, r);
  }
  if (usedDefaultChar) *usedDefaultChar = r.usedDefault ? TRUE : FALSE;
  if (out.size() > static_cast<size_t>(INT_MAX)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  int need = static_cast<int>(out.size());
  if (mbBytes == 0) return need;
  if (mbBytes < need) {
    memcpy(mb, out.data(), static_cast<size_t>(mbBytes));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(mb, out.data(), out.size());
  return need;
}
