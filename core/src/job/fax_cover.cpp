// Layout of the direct-fax cover sheet's texts.
#include "core/fax_cover.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/util.h"
#include "win/locale.h"
#include "win/module.h"

// Turns a fax header, one destination entry and a cover record into positioned text items for the
// cover sheet. JOB_LayoutFaxCover picks one of two variants of four row tables and passes the rows
// in order to Layout::Place, which drops rows that LeftOut rejects, gets the text from Field,
// splits it with Lines and appends one item per line. Layout carries the input pointers and the
// running item count through these steps, so items come out in table and row order until the
// caller's array is full.
static_assert(sizeof(FAX_COVER_ITEM) == 266, "a cover item is 266 bytes");

namespace {

// A row's kind has a meaning only within its table: 8 is the fax number in kDestination but the
// cover text at 640 in kSender. Field and LeftOut therefore take the table together with the row.
enum Table { kHeader, kDestination, kSender, kBody };

// size is in tenths of a point; x, y and step are in tenths of a millimetre. The tables fill the
// fields by position, so a new field belongs at the end, or every row has to change.
struct Row {
  int kind;
  UINT string;  // kind 1 and destination kind 7: the resource string
  SHORT size;
  SHORT x;
  SHORT y;
  // Read only for rows of two or more lines, because Lines returns a one-line row unbroken; 0 sets
  // no limit.
  int perLine;  // characters (bytes) per line
  int lines;
  SHORT step;
  // When true, x is the right edge, and Place moves the text left by its estimated width.
  bool right;
  int vertical;  // 2: the position is the text's base line
};

// Variant 0 and 1 of the four tables. Every row uses device font 1.
const Row kHeader0[] = {{1, 1774, 100, 1750, 518, 0, 1, 0, true, 0}, {0, 0, 100, 1397, 518, 0, 1, 0, true, 0}};
const Row kHeader1[] = {{1, 1775, 100, 1750, 518, 0, 1, 0, true, 0}, {0, 0, 100, 1715, 518, 0, 1, 0, true, 0}};
const Row kDestination0[] = {
    {1, 1776, 110, 350, 680, 0, 1, 0, false, 0},  {2, 0, 145, 680, 669, 40, 1, 0, false, 0},
    {3, 0, 120, 1708, 676, 0, 1, 0, false, 0},    {4, 0, 90, 680, 762, 40, 2, 40, false, 0},
    {5, 0, 90, 1750, 762, 0, 1, 0, true, 0},      {7, 1778, 90, 350, 870, 0, 1, 0, false, 0},
    {8, 0, 120, 680, 864, 100, 1, 0, false, 0},
};
// This variant has no rows of kind 3 and 5, so the cover record's words at 72 and 74 have no
// effect on it.
const Row kDestination1[] = {
    {1, 1777, 110, 350, 680, 0, 1, 0, false, 0},  {2, 0, 145, 680, 669, 40, 1, 0, false, 0},
    {4, 0, 90, 680, 762, 40, 2, 40, false, 0},    {7, 1779, 90, 350, 870, 0, 1, 0, false, 0},
    {8, 0, 120, 680, 864, 100, 1, 0, false, 0},
};
const Row kSender0[] = {
    {1, 1780, 110, 350, 1021, 0, 1, 0, false, 0}, {2, 0, 145, 680, 1010, 40, 1, 0, false, 0},
    {4, 0, 90, 680, 1101, 40, 5, 40, false, 0},   {1, 1782, 90, 350, 1335, 0, 1, 0, false, 0},
    {6, 0, 140, 680, 1323, 30, 1, 0, false, 0},   {1, 1784, 90, 350, 1418, 0, 1, 0, false, 0},
    {8, 0, 140, 680, 1406, 30, 1, 0, false, 0},
};
const Row kSender1[] = {
    {1, 1781, 110, 350, 1021, 0, 1, 0, false, 0}, {2, 0, 145, 680, 1010, 40, 1, 0, false, 0},
    {4, 0, 90, 680, 1101, 40, 5, 40, false, 0},   {1, 1783, 90, 350, 1335, 0, 1, 0, false, 0},
    {6, 0, 140, 680, 1323, 30, 1, 0, false, 0},   {1, 1785, 90, 350, 1418, 0, 1, 0, false, 0},
    {8, 0, 140, 680, 1406, 30, 1, 0, false, 0},
};
const Row kBody0[] = {
    {1, 1786, 100, 350, 1650, 0, 1, 0, false, 0}, {9, 0, 130, 680, 1640, 40, 1, 0, false, 0},
    {1, 1788, 90, 350, 1744, 0, 1, 0, false, 0},  {10, 0, 110, 680, 1744, 40, 16, 49, false, 0},
};
const Row kBody1[] = {
    {1, 1787, 100, 350, 1650, 0, 1, 0, false, 0}, {9, 0, 130, 680, 1640, 40, 1, 0, false, 0},
    {1, 1789, 90, 350, 1744, 0, 1, 0, false, 0},  {10, 0, 110, 680, 1744, 40, 16, 49, false, 0},
};

// Copies a table into a vector, since tables of different lengths must fit one element type in
// JOB_LayoutFaxCover.
template <size_t N>
std::vector<Row> Rows(const Row (&rows)[N]) {
  return std::vector<Row>(rows, rows + N);
}

// Low byte first and byte by byte, so the offset need not be aligned; both bytes must lie inside
// the block.
WORD Word(const BYTE* p, size_t at) { return static_cast<WORD>(p[at] | (p[at + 1] << 8)); }

// A UTF-16 text of a byte block, read up to its NUL or the field's end.
std::u16string TextAt(const BYTE* p, size_t at, size_t end) {
  std::u16string out;
  // The test on i + 1 leaves an odd last byte unread, and a start at or past the end gives an
  // empty text.
  for (size_t i = at; i + 1 < end; i += 2) {
    const char16_t c = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

std::u16string TextOf(const WCHAR* text, size_t room) {
  std::u16string out;
  for (size_t i = 0; i < room && text[i]; ++i) out.push_back(text[i]);
  return out;
}

std::u16string Resource(UINT id) {
  WCHAR text[50] = {};
  HINSTANCE resources = UTIL_GetResourceInstance();
  // A missing module or string gives an empty text, which makes Place leave out the item instead
  // of failing the whole sheet.
  if (!resources || LoadStringW(resources, id, text, 50) <= 0) return u"";
  return TextOf(text, 49);
}

// The bytes a character takes in the system's ANSI code page (1 or 2).
int AnsiBytes(char16_t c) {
  char out[8];
  // A failed conversion returns 0 and counts as one byte, so no character has zero width.
  const int n = WideCharToMultiByte(CP_ACP, 0, &c, 1, out, sizeof(out), nullptr, nullptr);
  return n >= 2 ? 2 : 1;
}
int AnsiLength(const std::u16string& text) {
  int n = 0;
  for (char16_t c : text) n += AnsiBytes(c);
  return n;
}

// The lines of a text: broken at CR LF and before a character that would
// pass the line's length, at most `lines` of them.
std::vector<std::u16string> Lines(const std::u16string& text, const Row& row) {
  // A one-line row keeps its text whole, including CR LF and characters beyond perLine.
  if (row.lines < 2) return {text};
  std::vector<std::u16string> out;
  std::u16string line;
  int bytes = 0;
  // True once the current line holds a character. A text ending in CR LF thus gets no blank line
  // at its end, while two CR LF in a row do give a blank line between.
  bool open = false;
  for (size_t i = 0; i < text.size() && static_cast<int>(out.size()) < row.lines; ++i) {
    const char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      out.push_back(line);
      line.clear();
      bytes = 0;
      open = false;
      ++i;
      continue;
    }
    const int n = AnsiBytes(c);
    // With 40 bytes per line, a two-byte character after 39 bytes would make 41 and starts the
    // next line. The test for an empty line avoids a blank line before a character wider than the
    // limit.
    if (row.perLine > 0 && bytes + n > row.perLine && !line.empty()) {
      out.push_back(line);
      line.clear();
      bytes = 0;
      if (static_cast<int>(out.size()) >= row.lines) break;
    }
    line.push_back(c);
    bytes += n;
    open = true;
  }
  if (open && static_cast<int>(out.size()) < row.lines) out.push_back(line);
  return out;
}

struct Layout {
  const BYTE* header;
  const BYTE* entry;
  const BYTE* cover;
  DWORD coverBytes;
  const FAX_SENDER* sender;
  FAX_COVER_ITEM* items;
  DWORD count = 0;

  // The cover record's text at `at`, up to the next field or its end.
  std::u16string CoverText(size_t at) const {
    // A text ends where the next listed field starts: the one at 14 stops at 72, before the
    // numeric words there. The one at 640 has no successor and runs to coverBytes.
    static const size_t kStarts[] = {2, 12, 14, 72, 78, 160, 578, 640};
    size_t end = coverBytes;
    for (size_t s : kStarts) {
      if (s > at && s < end) end = s;
    }
    return TextAt(cover, at, end);
  }

  std::u16string FaxNumber() const {
    std::u16string number = TextAt(entry, FAX_ENTRY_NUMBER, FAX_ENTRY_PREFIX);
    // A prefix is added only when this word is 1; then selector 2 takes prefixA, 1 takes prefixB,
    // and other values leave the number bare.
    if (Word(cover, 76) != 1) return number;
    const WORD selector = Word(entry, FAX_ENTRY_PREFIX);
    if (selector == 2) return TextOf(sender->prefixA, 5) + number;
    if (selector == 1) return TextOf(sender->prefixB, 5) + number;
    return number;
  }

  std::u16string Field(Table table, const Row& row) const {
    const bool ownDestination = Word(cover, 12) == 1;
    if (row.kind == 1) return Resource(row.string);
    switch (table) {
      case kHeader:
        return row.kind == 0 ? CoverText(2) : u"";
      case kDestination:
        switch (row.kind) {
          case 2:
            return ownDestination ? CoverText(14) : TextAt(entry, 262, 344);
          case 3:
            return Word(cover, 72) == 1 ? Resource(1770) : Word(cover, 72) == 2 ? Resource(1771) : u"";
          case 5:
            return Word(cover, 74) == 1 ? Resource(1772) : Word(cover, 74) == 2 ? Resource(1773) : u"";
          case 4:
            return TextAt(entry, 344, FAX_ENTRY_MODE);
          case 7:
            return Resource(row.string);
          case 8:
            return FaxNumber();
          default:
            return u"";
        }
      case kSender:
        switch (row.kind) {
          case 2:
            return CoverText(78);
          case 4:
            return CoverText(160);
          case 6:
            return CoverText(578);
          case 8:
            return CoverText(640);
          default:
            return u"";
        }
      case kBody:
        if (row.kind == 9) return TextAt(header, 18, 100);
        if (row.kind == 10) return TextAt(header, 100, FAX_HEADER_BYTES);
        return u"";
    }
    return u"";
  }

  bool LeftOut(Table table, const Row& row) const {
    if (table != kDestination) return false;
    const bool late = row.kind == 7 || row.kind == 8;
    // With word 12 equal to 1 the destination table keeps only its rows of kind 1 and 2, and Field
    // takes the latter from the cover record instead of the entry.
    if (Word(cover, 12) == 1 && (row.kind == 3 || row.kind == 4 || row.kind == 5 || late)) return true;
    return late && Word(entry, FAX_ENTRY_NUMBER_KIND) == 1;
  }

  void Place(Table table, const Row& row) {
    if (LeftOut(table, row)) return;
    const std::u16string text = Field(table, row);
    if (text.empty()) return;
    const double point = row.size / 10.0 * 25.4 / 72.0;  // millimetres per point of this size
    SHORT size = row.size;
    if (row.kind == 8 && table == kDestination) {
      const int length = AnsiLength(text);
      // Counts a byte as half the type size wide and shrinks the number to fit 107 mm: 52 bytes
      // give size 116 instead of 120, 100 bytes give 60.
      if (length >= 52) size = static_cast<SHORT>(107.0 / length * 2 / 0.35277777777777775 * 10);
    }
    const std::vector<std::u16string> lines = Lines(text, row);
    for (size_t n = 0; n < lines.size() && count < FAX_COVER_MAX_ITEMS; ++n) {
      FAX_COVER_ITEM& item = items[count++];
      memset(&item, 0, sizeof(item));
      double x = row.x;
      // Five bytes at size 100 are about 3.53 * 5 * 0.5 * 10 = 88 units wide, so a right edge of
      // 1397 starts the text at 1308.
      if (row.right) x -= point * AnsiLength(lines[n]) * 0.5 * 10;
      double y = row.y + static_cast<double>(row.step) * static_cast<double>(n);
      if (row.vertical == 2) y -= point * 860 / 1000 * 10;
      item.x = static_cast<SHORT>(x);
      item.y = static_cast<SHORT>(y);
      item.size = size;
      item.font = 1;
      // One character is kept back, so the zeroed item always ends its text with a NUL.
      const size_t chars = lines[n].size() < FAX_COVER_TEXT_CHARS - 1 ? lines[n].size() : FAX_COVER_TEXT_CHARS - 1;
      memcpy(item.text, lines[n].data(), chars * sizeof(WCHAR));
    }
  }
};

}  // namespace

extern "C" {

int JOB_LayoutFaxCover(const void* header, const void* entry, const void* cover, DWORD coverBytes,
                       const FAX_SENDER* sender, FAX_COVER_ITEM* items, DWORD* count) {
  if (count) *count = 0;
  // The count is already 0 here, so a refused call reports no items. Only the cover record comes
  // with a length: the header and entry blocks must be full size.
  if (!header || !entry || !cover || !sender || !items || !count || coverBytes < FAX_COVER_RECORD_MIN) return 0;
  Layout layout{static_cast<const BYTE*>(header), static_cast<const BYTE*>(entry), static_cast<const BYTE*>(cover),
                coverBytes, sender, items};
  const bool second = Word(layout.cover, 0) != 0;
  const struct {
    Table table;
    std::vector<Row> rows;
  } tables[] = {
      {kHeader, second ? Rows(kHeader1) : Rows(kHeader0)},
      {kDestination, second ? Rows(kDestination1) : Rows(kDestination0)},
      {kSender, second ? Rows(kSender1) : Rows(kSender0)},
      {kBody, second ? Rows(kBody1) : Rows(kBody0)},
  };
  for (const auto& t : tables) {
    for (const Row& row : t.rows) layout.Place(t.table, row);
  }
  *count = layout.count;
  return 1;
}

}  // extern "C"
