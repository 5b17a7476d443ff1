// printf-style formatting into wide and narrow text, and the bounded string
// functions with the original's result codes.
//
// WCHAR is char16_t here, so nothing goes through the host's wchar_t printf:
// one formatter, written for both character types, does the work. Size
// prefixes follow the original's data model: "l" is 32 bits (LONG, DWORD),
// "ll" and "I64" are 64 bits, "I", "z" and "t" pointer-sized.
#include <limits.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "text_internal.h"
#include "win/locale.h"

// Formats printf-style text, and copies, joins and measures bounded strings, for wide and narrow
// characters alike. The public formatting functions check their pointers and sizes and then run
// one template that walks the format, reads the arguments in order and writes into a sink with a
// fixed limit. When the sink refuses a character it sets a flag that ends the loops early, and
// each public function turns that flag into its own kind of result. The copy and length functions
// share the size limit defined here but do not pass through the formatter.
#define STRSAFE_MAX_CCH 2147483647

namespace {

// The original's wsprintf keeps at most 1024 characters with the terminator.
constexpr size_t kWsprintfLimit = 1024;

enum class Flavor {
  Wsprintf,  // the window manager's formatter: no floating point
  Crt,       // the runtime's formatter: floating point too
};

// Collects output up to a limit that leaves out the terminator. The flag cut means that a
// character was refused, not merely that the text is full: output of exactly limit characters
// still counts as fitting.
template <typename C>
struct Sink {
  std::basic_string<C> text;
  size_t limit;  // characters kept at most
  bool cut = false;

  explicit Sink(size_t l) : limit(l) {}
  void Put(C c) {
    if (text.size() < limit) {
      text += c;
    } else {
      cut = true;
    }
  }
  void Put(const C* p, size_t n) {
    for (size_t i = 0; i < n && !cut; ++i) Put(p[i]);
  }
  void Pad(C c, size_t n) {
    // Stopping at cut matters for padding, since a width can be as large as INT_MAX while the sink
    // takes at most limit characters.
    for (size_t i = 0; i < n && !cut; ++i) Put(c);
  }
};

// The unnamed last parameter only selects the overload for the output's character type. Callers
// pass a null pointer and its value is not read.
std::u16string ToOut(const std::u16string& s, char16_t*) { return s; }
std::string ToOut(const std::u16string& s, char*) { return plat::text::Encode(CP_ACP, s); }
std::u16string NarrowToOut(const char* p, size_t n, char16_t*) { return plat::text::Decode(CP_ACP, p, n); }
std::string NarrowToOut(const char* p, size_t n, char*) { return std::string(p, n); }

// Default and Long32 both read 32 bits. Long32 stays a size of its own because the host's long may
// be 64 bits wide.
enum class Size { Default, Char, Short, Long32, Long64, Pointer };

// One parsed conversion. hasPrecision is kept apart from precision because an explicit precision
// of 0 differs from none: it suppresses the digit of a zero value. The prefix flags steer strings
// and characters, while size steers integers.
struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  size_t width = 0;
  bool hasPrecision = false;
  size_t precision = 0;
  Size size = Size::Default;
  bool narrowPrefix = false;  // h
  bool widePrefix = false;    // l, w
};

template <typename C>
void PutPadded(Sink<C>& out, const Spec& spec, const C* body, size_t n, bool zeroPad) {
  // n counts output characters after any conversion, so the width is measured on what is really
  // written. A body longer than the width is written whole.
  size_t pad = spec.width > n ? spec.width - n : 0;
  if (!spec.left) out.Pad(zeroPad ? C('0') : C(' '), pad);
  out.Put(body, n);
  if (spec.left) out.Pad(C(' '), pad);
}

// Builds sign or base prefix, leading zeros and digits in that order, and works out the padding
// before it writes anything. "%+06d" with 42 has a prefix of 1 and 2 digits, so the 3 characters
// of padding become zeros and the result is "+00042".
template <typename C>
void PutInteger(Sink<C>& out, const Spec& spec, uint64_t magnitude, bool negative, bool isSigned, unsigned base,
                bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char buf[72];
  size_t n = 0;
  // Digits come out lowest first and are written in reverse below. Zero yields none at all; the
  // minimum of one digit then supplies the "0", whereas "%.0d" prints nothing. Even a 64-bit octal
  // value needs just 22 places.
  for (uint64_t v = magnitude; v; v /= base) buf[n++] = digits[v % base];
  std::basic_string<C> prefix;
  if (isSigned) {
    if (negative) {
      prefix += C('-');
    } else if (spec.plus) {
      prefix += C('+');
    } else if (spec.space) {
      prefix += C(' ');
    }
  }
  if (spec.alt && base == 16 && magnitude) {
    prefix += C('0');
    prefix += upper ? C('X') : C('x');
  }
  size_t minDigits = spec.hasPrecision ? spec.precision : 1;
  // For octal the "#" flag raises the digit count by one instead of adding a prefix: 8 gives
  // "010". Zero is left at a single "0", since its minimum already exceeds n.
  if (spec.alt && base == 8 && minDigits <= n) minDigits = n + 1;
  size_t zeros = minDigits > n ? minDigits - n : 0;
  size_t total = prefix.size() + zeros + n;
  size_t pad = spec.width > total ? spec.width - total : 0;
  // The zero flag pads between the sign and the digits, unless a precision is given.
  if (spec.zero && !spec.left && !spec.hasPrecision) {
    zeros += pad;
    pad = 0;
  }
  if (!spec.left) out.Pad(C(' '), pad);
  out.Put(prefix.data(), prefix.size());
  out.Pad(C('0'), zeros);
  for (size_t i = n; i > 0 && !out.cut; --i) out.Put(C(buf[i - 1]));
  if (spec.left) out.Pad(C(' '), pad);
}

// Floating point through the host's runtime, always with the "C" locale's
// decimal point.
template <typename C>
void PutFloat(Sink<C>& out, const Spec& spec, char conv, long double value, bool isLong) {
  // Created once on first use and kept for the life of the process. Should creation fail, the
  // calls below run in the locale that is current.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  std::string f = "%";
  if (spec.left) f += '-';
  if (spec.plus) f += '+';
  if (spec.space) f += ' ';
  if (spec.alt) f += '#';
  if (spec.zero) f += '0';
  // A field of limit + 1 characters already overflows the sink, so a larger width would merely
  // make the host build text that is thrown away.
  size_t width = spec.width < out.limit + 1 ? spec.width : out.limit + 1;
  if (width) f += std::to_string(width);
  if (spec.hasPrecision) f += "." + std::to_string(spec.precision < 1024 ? spec.precision : 1024);
  if (isLong) f += 'L';
  f += conv;
  // uselocale changes the calling thread alone. The old locale has to be put back after the last
  // snprintf, or the caller would go on in the "C" locale.
  locale_t old = cLocale ? uselocale(cLocale) : static_cast<locale_t>(0);
  // The first pass measures and the second one writes. The argument's type must agree with the "L"
  // in the built format, hence the two forms of each call. A negative result leaves the output
  // empty.
  int need = isLong ? snprintf(nullptr, 0, f.c_str(), value) : snprintf(nullptr, 0, f.c_str(), static_cast<double>(value));
  std::vector<char> buf(need > 0 ? static_cast<size_t>(need) + 1 : 1, 0);
  if (need > 0) {
    if (isLong) {
      snprintf(buf.data(), buf.size(), f.c_str(), value);
    } else {
      snprintf(buf.data(), buf.size(), f.c_str(), static_cast<double>(value));
    }
  }
  if (cLocale) uselocale(old);
  for (int i = 0; i < need && !out.cut; ++i) out.Put(C(static_cast<unsigned char>(buf[static_cast<size_t>(i)])));
}

// Takes the va_list by pointer so that each read also advances the caller's list. Small types
// arrive promoted to int and are narrowed afterwards: "%hhd" with 255 gives -1.
int64_t ReadSigned(va_list* ap, Size size) {
  switch (size) {
    case Size::Char:
      return static_cast<signed char>(va_arg(*ap, int));
    case Size::Short:
      return static_cast<short>(va_arg(*ap, int));
    case Size::Long64:
      return va_arg(*ap, long long);
    case Size::Pointer:
      return va_arg(*ap, intptr_t);
    case Size::Long32:
    case Size::Default:
    default:
      return va_arg(*ap, int);
  }
}

uint64_t ReadUnsigned(va_list* ap, Size size) {
  switch (size) {
    case Size::Char:
      // Narrowing to an unsigned type drops the sign bits that promotion may have added, so "%hhu"
      // with -1 gives 255.
      return static_cast<unsigned char>(va_arg(*ap, unsigned));
    case Size::Short:
      return static_cast<unsigned short>(va_arg(*ap, unsigned));
    case Size::Long64:
      return va_arg(*ap, unsigned long long);
    case Size::Pointer:
      return va_arg(*ap, uintptr_t);
    case Size::Long32:
    case Size::Default:
    default:
      return va_arg(*ap, unsigned);
  }
}

// Tests the bound before it reads, so a string limited by a precision needs no terminator: "%.3s"
// looks at three characters at most.
size_t BoundedLen(const char* s, size_t max) {
  size_t n = 0;
  while (n < max && s[n]) ++n;
  return n;
}

size_t BoundedLen(const char16_t* s, size_t max) {
  size_t n = 0;
  while (n < max && s[n]) ++n;
  return n;
}

template <typename C>
size_t ReadNumber(const C*& f) {
  size_t v = 0;
  while (*f >= C('0') && *f <= C('9')) {
    // Once the value reaches 100000000 further digits are consumed but not added, so it cannot
    // overflow and the parser still ends up behind the number. No digits give 0, which makes "%.d"
    // a precision of 0.
    if (v < 100000000) v = v * 10 + static_cast<size_t>(*f - C('0'));
    ++f;
  }
  return v;
}

// Handles one conversion per round, in the fixed order flags, width, precision, size prefix,
// letter. Arguments are taken in that order too, so a "*" width is read before a "*" precision and
// both before the value.
template <typename C>
void Format(Sink<C>& out, const C* f, va_list* ap, Flavor flavor) {
  const bool narrowOut = sizeof(C) == 1;
  while (*f && !out.cut) {
    if (*f != C('%')) {
      out.Put(*f++);
      continue;
    }
    ++f;
    // A lone "%" at the end of the format prints nothing.
    if (!*f) break;
    if (*f == C('%')) {
      out.Put(*f++);
      continue;
    }
    Spec spec;
    // Flags may come in any order and may repeat. Because "0" is taken here, a width begins with
    // the first digit that is not zero.
    for (;; ++f) {
      if (*f == C('-')) {
        spec.left = true;
      } else if (*f == C('+')) {
        spec.plus = true;
      } else if (*f == C(' ')) {
        spec.space = true;
      } else if (*f == C('#')) {
        spec.alt = true;
      } else if (*f == C('0')) {
        spec.zero = true;
      } else {
        break;
      }
    }
    if (*f == C('*')) {
      int w = va_arg(*ap, int);
      // A negative width argument means left alignment with the positive width. INT_MIN has no
      // positive counterpart in an int and is therefore replaced by INT_MAX.
      if (w < 0) {
        spec.left = true;
        w = w == INT_MIN ? INT_MAX : -w;
      }
      spec.width = static_cast<size_t>(w);
      ++f;
    } else {
      spec.width = ReadNumber(f);
    }
    if (*f == C('.')) {
      ++f;
      spec.hasPrecision = true;
      if (*f == C('*')) {
        int p = va_arg(*ap, int);
        // A negative precision argument counts as none given, which also lets the zero flag work
        // again.
        if (p < 0) {
          spec.hasPrecision = false;
        } else {
          spec.precision = static_cast<size_t>(p);
        }
        ++f;
      } else {
        spec.precision = ReadNumber(f);
      }
    }
    bool longDouble = false;
    if (*f == C('h')) {
      ++f;
      spec.narrowPrefix = true;
      spec.size = Size::Short;
      if (*f == C('h')) {
        ++f;
        spec.size = Size::Char;
      }
    } else if (*f == C('l')) {
      ++f;
      spec.widePrefix = true;
      spec.size = Size::Long32;
      if (*f == C('l')) {
        ++f;
        spec.size = Size::Long64;
      }
    } else if (*f == C('w')) {
      // "w" affects strings and characters; an integer after it is still read at the default size.
      ++f;
      spec.widePrefix = true;
    } else if (*f == C('L')) {
      ++f;
      // One prefix serves two purposes: long double for the floating-point letters and 64 bits for
      // the integer ones.
      longDouble = true;
      spec.size = Size::Long64;
    } else if (*f == C('I')) {
      // f[2] is read only after f[1] has matched, so the look ahead cannot pass the terminator. A
      // plain "I" falls through to pointer size.
      if (f[1] == C('6') && f[2] == C('4')) {
        f += 3;
        spec.size = Size::Long64;
      } else if (f[1] == C('3') && f[2] == C('2')) {
        f += 3;
        spec.size = Size::Long32;
      } else {
        ++f;
        spec.size = Size::Pointer;
      }
    } else if (*f == C('z') || *f == C('t')) {
      ++f;
      spec.size = Size::Pointer;
    } else if (*f == C('j')) {
      ++f;
      spec.size = Size::Long64;
    }
    C conv = *f;
    if (!conv) break;
    ++f;
    switch (conv) {
      case C('s'):
      case C('S'): {
        // %s is the output's own width, %S the other one; h and l decide.
        bool wideArg = conv == C('s') ? !narrowOut : narrowOut;
        // A prefix overrides the letter in either kind of output: "%hs" reads narrow text, "%ls"
        // and "%ws" wide text. The parser sets at most one of the two flags.
        if (spec.narrowPrefix) wideArg = false;
        if (spec.widePrefix) wideArg = true;
        // The precision limits how much of the argument is read, before conversion, while the
        // width applies to the converted text.
        size_t max = spec.hasPrecision ? spec.precision : static_cast<size_t>(-1);
        std::basic_string<C> body;
        if (wideArg) {
          const char16_t* s = va_arg(*ap, const char16_t*);
          if (!s) s = u"(null)";
          body = ToOut(std::u16string(s, BoundedLen(s, max)), static_cast<C*>(nullptr));
        } else {
          const char* s = va_arg(*ap, const char*);
          if (!s) s = "(null)";
          body = NarrowToOut(s, BoundedLen(s, max), static_cast<C*>(nullptr));
        }
        PutPadded(out, spec, body.data(), body.size(), spec.zero && !spec.left);
        break;
      }
      case C('c'):
      case C('C'): {
        bool wideArg = conv == C('c') ? !narrowOut : narrowOut;
        if (spec.narrowPrefix) wideArg = false;
        if (spec.widePrefix) wideArg = true;
        int v = va_arg(*ap, int);
        std::basic_string<C> body;
        if (wideArg) {
          body = ToOut(std::u16string(1, static_cast<char16_t>(v)), static_cast<C*>(nullptr));
        } else {
          char ch = static_cast<char>(v);
          body = NarrowToOut(&ch, 1, static_cast<C*>(nullptr));
        }
        PutPadded(out, spec, body.data(), body.size(), spec.zero && !spec.left);
        break;
      }
      case C('d'):
      case C('i'): {
        int64_t v = ReadSigned(ap, spec.size);
        // Negates in unsigned arithmetic, because the lowest 64-bit value has no positive
        // counterpart. It comes out as the magnitude 2^63.
        uint64_t mag = v < 0 ? static_cast<uint64_t>(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        PutInteger(out, spec, mag, v < 0, true, 10, false);
        break;
      }
      case C('u'):
        PutInteger(out, spec, ReadUnsigned(ap, spec.size), false, false, 10, false);
        break;
      case C('x'):
      case C('X'):
        PutInteger(out, spec, ReadUnsigned(ap, spec.size), false, false, 16, conv == C('X'));
        break;
      case C('o'):
        PutInteger(out, spec, ReadUnsigned(ap, spec.size), false, false, 8, false);
        break;
      case C('p'): {
        uintptr_t v = reinterpret_cast<uintptr_t>(va_arg(*ap, void*));
        // Starts from a fresh Spec so that only width and alignment carry over. The precision
        // fixes the digits at two per pointer byte: with 8-byte pointers, 0x1234 prints as
        // 0000000000001234.
        Spec p;
        p.width = spec.width;
        p.left = spec.left;
        p.hasPrecision = true;
        p.precision = sizeof(void*) * 2;
        PutInteger(out, p, v, false, false, 16, true);
        break;
      }
      // The pointer is still taken from the list, so the conversions after it find their own
      // arguments.
      case C('n'):
        // Writing the count through a pointer is refused: formats may come from outside.
        (void)va_arg(*ap, void*);
        break;
      case C('f'):
      case C('F'):
      case C('e'):
      case C('E'):
      case C('g'):
      case C('G'):
      case C('a'):
      case C('A'):
        // The Wsprintf flavor prints the letter itself and takes no argument from the list.
        if (flavor == Flavor::Crt) {
          long double v = longDouble ? va_arg(*ap, long double) : va_arg(*ap, double);
          PutFloat(out, spec, static_cast<char>(conv), v, longDouble);
        } else {
          out.Put(conv);
        }
        break;
      default:
        // Not a conversion: the character stands for itself.
        out.Put(conv);
        break;
    }
  }
}

// Formats into `dst` of `cch` characters (cch > 0): true when it all fit.
template <typename C>
bool FormatInto(C* dst, size_t cch, const C* format, va_list args, Flavor flavor, size_t* written) {
  // Keeps one character back for the terminator. With cch at 0 the subtraction would wrap, so
  // callers have to rule that out first.
  Sink<C> out(cch - 1);
  va_list ap;
  // A va_list parameter may have decayed to a pointer, so its address would have the wrong type
  // for Format. The local copy avoids that and leaves the caller's list where it was.
  va_copy(ap, args);
  Format(out, format, &ap, flavor);
  va_end(ap);
  // The destination is first written here, after formatting has ended, so an argument that points
  // into it was still read unchanged.
  memcpy(dst, out.text.data(), out.text.size() * sizeof(C));
  dst[out.text.size()] = 0;
  if (written) *written = out.text.size();
  return !out.cut;
}

template <typename C>
size_t Length(const C* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// A null source counts as empty text, but a null destination or a size outside 1 to
// STRSAFE_MAX_CCH is refused with nothing written.
template <typename C>
HRESULT CopyBounded(C* dst, size_t cch, const C* src, size_t srcMax) {
  if (!dst || cch == 0 || cch > STRSAFE_MAX_CCH || srcMax > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  size_t i = 0;
  if (src) {
    for (; i < srcMax && src[i]; ++i) {
      // Reached only while another source character is waiting, so text that fits exactly
      // succeeds. With cch 4, "abc" returns S_OK, while "abcd" leaves "abc" and reports the short
      // buffer.
      if (i == cch - 1) {
        dst[i] = 0;
        return STRSAFE_E_INSUFFICIENT_BUFFER;
      }
      dst[i] = src[i];
    }
  }
  dst[i] = 0;
  return S_OK;
}

template <typename C>
HRESULT PrintfBounded(C* dst, size_t cch, const C* format, va_list args) {
  if (!dst || cch == 0 || cch > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  if (!format) {
    // Leaves an empty string behind, so a caller that ignores the error still finds terminated
    // text.
    dst[0] = 0;
    return STRSAFE_E_INVALID_PARAMETER;
  }
  return FormatInto(dst, cch, format, args, Flavor::Crt, nullptr) ? S_OK : STRSAFE_E_INSUFFICIENT_BUFFER;
}

}  // namespace

// No size is passed in, so out must have room for kWsprintfLimit characters. Longer text is cut,
// and the result is the length that was kept, at most 1023.
int wvsprintfW(LPWSTR out, LPCWSTR format, va_list args) {
  if (!out) return 0;
  if (!format) {
    out[0] = 0;
    return 0;
  }
  size_t n = 0;
  FormatInto(out, kWsprintfLimit, format, args, Flavor::Wsprintf, &n);
  return static_cast<int>(n);
}

int wsprintfW(LPWSTR out, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  int r = wvsprintfW(out, format, args);
  va_end(args);
  return r;
}

int wsprintfA(LPSTR out, LPCSTR format, ...) {
  if (!out) return 0;
  if (!format) {
    out[0] = 0;
    return 0;
  }
  va_list args;
  va_start(args, format);
  size_t n = 0;
  FormatInto(out, kWsprintfLimit, format, args, Flavor::Wsprintf, &n);
  va_end(args);
  return static_cast<int>(n);
}

// Returns the length without the terminator, or -1 when the text was cut; in that case out still
// holds the terminated beginning. A null format gives an empty string and 0.
int FormatWideV(LPWSTR out, size_t count, LPCWSTR format, va_list args) {
  if (!out || count == 0) return -1;
  if (!format) {
    out[0] = 0;
    return 0;
  }
  size_t n = 0;
  bool fit = FormatInto(out, count, format, args, Flavor::Crt, &n);
  return fit && n <= static_cast<size_t>(INT_MAX) ? static_cast<int>(n) : -1;
}

int FormatWide(LPWSTR out, size_t count, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  int r = FormatWideV(out, count, format, args);
  va_end(args);
  return r;
}

HRESULT StringCchCopyW(LPWSTR dst, size_t cch, LPCWSTR src) {
  return CopyBounded(dst, cch, src, STRSAFE_MAX_CCH);
}

HRESULT StringCchCopyNW(LPWSTR dst, size_t cch, LPCWSTR src, size_t srcMax) {
  return CopyBounded(dst, cch, src, srcMax);
}

HRESULT StringCchCopyA(LPSTR dst, size_t cch, LPCSTR src) { return CopyBounded(dst, cch, src, STRSAFE_MAX_CCH); }

HRESULT StringCchCatW(LPWSTR dst, size_t cch, LPCWSTR src) {
  if (!dst || cch == 0 || cch > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  size_t used = BoundedLen(dst, cch);
  // A destination that holds no terminator within its size is refused.
  if (used == cch) return STRSAFE_E_INVALID_PARAMETER;
  // The remaining size includes the cell of the old terminator, which the first new character
  // overwrites. With cch 8 and "abc" present, 5 cells remain: four characters and a terminator.
  return CopyBounded(dst + used, cch - used, src, STRSAFE_MAX_CCH);
}

HRESULT StringCchLengthW(LPCWSTR s, size_t cchMax, size_t* length) {
  HRESULT hr = S_OK;
  size_t n = 0;
  if (!s || cchMax == 0 || cchMax > STRSAFE_MAX_CCH) {
    hr = STRSAFE_E_INVALID_PARAMETER;
  } else {
    n = BoundedLen(s, cchMax);
    // Reaching the bound means that no terminator was found in cchMax characters, so the longest
    // accepted text has cchMax - 1.
    if (n == cchMax) {
      hr = STRSAFE_E_INVALID_PARAMETER;
      n = 0;
    }
  }
  // The optional length is written on failure too, as 0, so it does not keep an old value.
  if (length) *length = n;
  return hr;
}

HRESULT StringCchVPrintfW(LPWSTR dst, size_t cch, LPCWSTR format, va_list args) {
  return PrintfBounded(dst, cch, format, args);
}

HRESULT StringCchPrintfW(LPWSTR dst, size_t cch, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  HRESULT hr = PrintfBounded(dst, cch, format, args);
  va_end(args);
  return hr;
}

HRESULT StringCchPrintfA(LPSTR dst, size_t cch, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  HRESULT hr = PrintfBounded(dst, cch, format, args);
  va_end(args);
  return hr;
}
