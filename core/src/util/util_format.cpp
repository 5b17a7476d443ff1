// Formatting of resource texts with positional placeholders.
//
// Translated texts may need their arguments in another order than the
// English one ("%2s - %1s"), so a placeholder can name the argument it
// takes. The arguments are always passed in position order.

#include <cstdint>

#include "core/util.h"
#include "win/locale.h"

namespace {

constexpr int kMaxPieces = 19;

enum class PieceKind { Literal, Percent, Text, Number };

struct Piece {
  PieceKind kind = PieceKind::Literal;
  const WCHAR* start = nullptr;  // the piece's own characters in the format
  int length = 0;
  int position = 0;     // placeholders: the argument's position
  bool hidden = false;  // %S / %D: the argument is consumed, nothing written
  const WCHAR* text = nullptr;
  int32_t number = 0;
};

bool IsPlaceholderLetter(WCHAR c) { return c == u's' || c == u'S' || c == u'd' || c == u'D'; }

// Whether a placeholder starts at p: "%s", "%d", "%S", "%D" or the same with
// a position digit 1-9 after the percent sign. Its length, or 0.
int PlaceholderLength(const WCHAR* p) {
  if (p[0] != u'%') return 0;
  if (IsPlaceholderLetter(p[1])) return 2;
  if (p[1] >= u'1' && p[1] <= u'9' && IsPlaceholderLetter(p[2])) return 3;
  return 0;
}

bool StartsSequence(const WCHAR* p) { return (p[0] == u'%' && p[1] == u'%') || PlaceholderLength(p) != 0; }

// Splits the format into at most kMaxPieces pieces; returns the count. Any
// percent sign that starts no sequence is literal text.
int SplitFormat(const WCHAR* format, Piece* pieces) {
  int count = 0;
  bool named[10] = {};  // positions named so far; a bare placeholder takes the lowest free one
  const WCHAR* p = format;
  while (*p && count < kMaxPieces) {
    Piece piece;
    piece.start = p;
    const int placeholder = PlaceholderLength(p);
    if (p[0] == u'%' && p[1] == u'%') {
      piece.kind = PieceKind::Percent;
      piece.length = 2;
    } else if (placeholder != 0) {
      const WCHAR letter = p[placeholder - 1];
      piece.kind = (letter == u's' || letter == u'S') ? PieceKind::Text : PieceKind::Number;
      piece.hidden = letter == u'S' || letter == u'D';
      piece.length = placeholder;
      if (placeholder == 3) {
        piece.position = p[1] - u'1';
      } else {
        while (piece.position < 9 && named[piece.position]) ++piece.position;
      }
      named[piece.position] = true;
    } else {
      const WCHAR* q = p + 1;
      while (*q && !StartsSequence(q)) ++q;
      piece.kind = PieceKind::Literal;
      piece.length = static_cast<int>(q - p);
    }
    pieces[count++] = piece;
    p += piece.length;
  }
  return count;
}

}  // namespace

extern "C" {

int UTIL_FormatPositionalV(LPWSTR buffer, DWORD bufferChars, LPCWSTR format, va_list args) {
  if (!buffer || bufferChars == 0) return 0;
  buffer[0] = 0;
  if (!format) return 0;

  Piece pieces[kMaxPieces];
  const int count = SplitFormat(format, pieces);
  int placeholders = 0;
  for (int i = 0; i < count; ++i) {
    if (pieces[i].kind == PieceKind::Text || pieces[i].kind == PieceKind::Number) ++placeholders;
  }

  // Arguments come in position order, one for every placeholder that names
  // the position; a position beyond the placeholder count takes none.
  for (int position = 0; position < placeholders; ++position) {
    for (int i = 0; i < count; ++i) {
      Piece& piece = pieces[i];
      if (piece.position != position) continue;
      if (piece.kind == PieceKind::Text) {
        piece.text = va_arg(args, const WCHAR*);
      } else if (piece.kind == PieceKind::Number) {
        piece.number = va_arg(args, int32_t);
      }
    }
  }

  DWORD used = 0;
  for (int i = 0; i < count; ++i) {
    const Piece& piece = pieces[i];
    WCHAR digits[16];
    const WCHAR* out = piece.start;
    int length = piece.length;
    const bool inRange = piece.position < placeholders;
    switch (piece.kind) {
      case PieceKind::Literal:
        break;
      case PieceKind::Percent:
        out = u"%";
        length = 1;
        break;
      case PieceKind::Text:
        if (!inRange) break;
        out = piece.text;
        length = piece.hidden || !out ? 0 : lstrlenW(out);
        break;
      case PieceKind::Number: {
        if (!inRange) break;
        if (piece.hidden) {
          length = 0;
          break;
        }
        // Decimal text of a signed 32-bit number, written backwards.
        int64_t v = piece.number;
        const bool negative = v < 0;
        if (negative) v = -v;
        int n = 0;
        WCHAR reversed[16];
        do {
          reversed[n++] = static_cast<WCHAR>(u'0' + v % 10);
          v /= 10;
        } while (v != 0);
        int k = 0;
        if (negative) digits[k++] = u'-';
        while (n > 0) digits[k++] = reversed[--n];
        out = digits;
        length = k;
        break;
      }
    }
    if (length == 0) continue;
    if (used + static_cast<DWORD>(length) + 1 > bufferChars) continue;  // left out; the next may fit
    for (int c = 0; c < length; ++c) buffer[used + c] = out[c];
    used += static_cast<DWORD>(length);
    buffer[used] = 0;
  }
  return static_cast<int>(used);
}

int UTIL_FormatPositional(LPWSTR buffer, DWORD bufferChars, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  const int length = UTIL_FormatPositionalV(buffer, bufferChars, format, args);
  va_end(args);
  return length;
}

}  // extern "C"
