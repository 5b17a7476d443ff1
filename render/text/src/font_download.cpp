// TrueType tables, PCL XL font headers and character data.
#include "text/font_download.h"

#include <cstring>

#include "render/pdev.h"
#include "text/font_download_list.h"
#include "xl/operators.h"

namespace {

// Turns the tables of a TrueType file, or glyph bitmaps, into PCL XL font headers and character
// data, and sends headers and outline characters to the printer. The table directory filled at the
// start holds pointers into the file's bytes and copies nothing, so those bytes must stay in place
// while it is used. For a run, FONT_EnsureFontHeader comes first and leaves the font at the head
// of the downloaded-font list; FONT_DownloadTrueTypeRun then takes codes from that head font and
// sends what is new. The builders report failure by an empty vector, which the sending functions
// turn into -1.
constexpr DWORD Tag(const char (&t)[5]) {
  return static_cast<DWORD>(static_cast<BYTE>(t[0])) << 24 | static_cast<DWORD>(static_cast<BYTE>(t[1])) << 16 |
         static_cast<DWORD>(static_cast<BYTE>(t[2])) << 8 | static_cast<DWORD>(static_cast<BYTE>(t[3]));
}

// The tables a downloaded font can use, in no particular order: each is
// taken once, in the order of the font's own directory.
const DWORD kKnownTables[TT_MAX_TABLES] = {
    Tag("cmap"), Tag("cvt "), Tag("fpgm"), Tag("glyf"), Tag("GSUB"), Tag("head"), Tag("hhea"), Tag("hmtx"), Tag("loca"),
    Tag("maxp"), Tag("mort"), Tag("name"), Tag("OS/2"), Tag("PCLT"), Tag("post"), Tag("prep"), Tag("vhea"), Tag("vmtx"),
};
// The tables of the font header, by the class of its characters.
const DWORD kClassOneHeader[] = {Tag("cvt "), Tag("fpgm"), Tag("gdir"), Tag("head"), Tag("maxp"), Tag("prep")};
// Class 0 characters carry no metrics of their own, so their font needs "hhea" and "hmtx" in the
// header; class 1 characters bring advance and bearing with them. Both lists stand in ascending
// tag order, the order a TrueType directory uses, and their lengths are repeated as 6 and 8 in
// FONT_BuildTrueTypeHeader.
const DWORD kClassZeroHeader[] = {Tag("cvt "), Tag("fpgm"), Tag("gdir"), Tag("head"),
                                  Tag("hhea"), Tag("hmtx"), Tag("maxp"), Tag("prep")};

WORD Be16(const BYTE* p) { return static_cast<WORD>(p[0] << 8 | p[1]); }
// Each byte is widened to DWORD before the shift, since a BYTE promotes to a signed int and a
// first byte of 0x80 or more would reach the sign bit.
DWORD Be32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) << 24 | static_cast<DWORD>(p[1]) << 16 | static_cast<DWORD>(p[2]) << 8 | p[3];
}
// Writes big-endian into bytes that exist already: the vector is not grown, so callers size it
// first.
void Put16(std::vector<BYTE>* b, size_t at, WORD v) {
  (*b)[at] = static_cast<BYTE>(v >> 8);
  (*b)[at + 1] = static_cast<BYTE>(v);
}
void Put32(std::vector<BYTE>* b, size_t at, DWORD v) {
  Put16(b, at, static_cast<WORD>(v >> 16));
  Put16(b, at + 2, static_cast<WORD>(v));
}

// [offset, offset + length) lies inside a file of `size` bytes.
bool Inside(DWORD size, unsigned long long offset, unsigned long long length) {
  // Compares with what is left after the offset instead of adding, so a huge offset or length
  // can't wrap around. With size 100, offset 90 takes length 10 but not 11; offset 100 is accepted
  // with length 0 only.
  return offset <= size && length <= size - offset;
}

bool IsKnown(DWORD tag) {
  for (DWORD k : kKnownTables) {
    if (k == tag) return true;
  }
  return false;
}

// The full name (name ID 4, platform 3) of each font of a collection
// compared with the face name; the offset table of the first match, or 0.
bool FaceMatches(const BYTE* file, DWORD size, DWORD offsetTable, LPCWSTR face) {
  // The offset comes from the collection's own list, so even the 12 fixed bytes of the offset
  // table are checked before the table count is read from them.
  if (!Inside(size, offsetTable, 12)) return false;
  const WORD count = Be16(file + offsetTable + 4);
  if (!Inside(size, offsetTable + 12ull, 16ull * count)) return false;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* entry = file + offsetTable + 12 + 16 * i;
    if (Be32(entry) != Tag("name")) continue;
    const DWORD at = Be32(entry + 8);
    const DWORD length = Be32(entry + 12);
    // A damaged "name" table makes this face a non-match, and the caller goes on to the next face
    // of the collection.
    if (!Inside(size, at, length) || length < 6) return false;
    const BYTE* name = file + at;
    const WORD records = Be16(name + 2);
    const WORD strings = Be16(name + 4);
    // String offsets count from the start of the string area, which itself counts from the start
    // of the table; both the record array and that start must lie inside the table.
    if (6ull + 12ull * records > length || strings > length) return false;
    for (WORD r = 0; r < records; ++r) {
      const BYTE* rec = name + 6 + 12 * r;
      // The language of the record isn't looked at, so a full name in whichever language can
      // match.
      if (Be16(rec) != 3 || Be16(rec + 6) != 4) continue;
      const DWORD bytes = Be16(rec + 8);
      const DWORD offset = strings + static_cast<DWORD>(Be16(rec + 10));
      // One bad record is passed over while the rest are still tried, unlike a bad table, which
      // ends the search in this face.
      if (!Inside(length, offset, bytes)) continue;
      // At most 67 characters take part, as the comparison holds them.
      WCHAR text[68] = {0};
      // The text is two bytes per character, so an odd last byte is dropped. Stopping at 67 keeps
      // text[67] as the terminating zero that the comparison below relies on.
      DWORD chars = bytes / 2 > 67 ? 67 : bytes / 2;
      for (DWORD c = 0; c < chars; ++c) text[c] = Be16(name + offset + 2 * c);
      const WCHAR* f = face;
      DWORD n = 0;
      while (f[n] != 0 && n < 67 && f[n] == text[n]) ++n;
      // Both texts must end together, so "Arial" doesn't match "Arial Bold". The exception is a
      // face name that agrees for 67 characters: it matches even if it goes on.
      if (text[n] == 0 && (f[n] == 0 || n == 67)) return true;
    }
    // The first "name" entry decides; later entries with the same tag aren't tried.
    return false;
  }
  return false;
}

}  // namespace

int FONT_ReadTrueTypeFile(const BYTE* file, DWORD size, LPCWSTR faceName, TT_TABLE_DIRECTORY* dir) {
  if (file == nullptr || dir == nullptr || size < 12) return -1;
  // After the clearing every entry has null data, which FONT_FindTable passes over, so a directory
  // left by an early failure yields no tables.
  std::memset(dir, 0, sizeof(*dir));
  DWORD offsetTable = 0;
  // For a collection this stays "ttcf" and is not replaced by the version of the chosen face;
  // FONT_BuildTrueTypeHeader copies it into the header as it is.
  dir->version = Be32(file);
  if (dir->version == TT_TAG_COLLECTION) {
    if (faceName == nullptr || size < 16) return -1;
    const WCHAR* face = faceName[0] == u'@' ? faceName + 1 : faceName;
    const DWORD fonts = Be32(file + 8);
    if (!Inside(size, 12, 4ull * fonts)) return -1;
    bool found = false;
    // The loop stops as soon as a face matches, which leaves offsetTable at that face for the code
    // below. In a file that is no collection it stays 0, the start of the file.
    for (DWORD i = 0; i < fonts && !found; ++i) {
      offsetTable = Be32(file + 12 + 4 * i);
      found = FaceMatches(file, size, offsetTable, face);
    }
    if (!found) return -1;
  }
  if (!Inside(size, offsetTable, 12)) return -1;
  dir->offsetTable = file + offsetTable;
  const WORD count = Be16(file + offsetTable + 4);
  // Table offsets in the entries count from the start of the file even inside a collection,
  // whereas the entries themselves follow the face's offset table.
  if (!Inside(size, offsetTable + 12ull, 16ull * count)) return -1;
  DWORD n = 0;
  for (WORD i = 0; i < count && n < TT_MAX_TABLES; ++i) {
    const BYTE* entry = file + offsetTable + 12 + 16 * i;
    const DWORD tag = Be32(entry);
    if (!IsKnown(tag)) continue;
    bool seen = false;
    for (DWORD k = 0; k < n; ++k) seen = seen || dir->tables[k].tag == tag;
    // The first entry of a tag wins. As known tags are taken once, at most 18 entries are filled,
    // and the extra array place is left for the end mark.
    if (seen) continue;
    const DWORD at = Be32(entry + 8);
    const DWORD length = Be32(entry + 12);
    if (!Inside(size, at, length)) return -1;  // a table outside the file
    dir->tables[n++] = TT_TABLE_ENTRY{tag, file + at, length};
  }
  // The end mark has to be set before the lookups below, as FONT_FindTable stops at it.
  dir->tables[n].tag = TT_TAG_END;
  const BYTE* t = nullptr;
  DWORD length = 0;
  // The minimum lengths reach just past the field read: numGlyphs at bytes 4-5 needs 6,
  // numberOfHMetrics at 34-35 needs 36, indexToLocFormat at 50-51 needs 52.
  if (FONT_FindTable(dir, Tag("maxp"), &t, &length) != 0 || length < 6) return -1;
  dir->numGlyphs = Be16(t + 4);
  if (FONT_FindTable(dir, Tag("hhea"), &t, &length) != 0 || length < 36) return -1;
  dir->numberOfHMetrics = Be16(t + 34);
  if (FONT_FindTable(dir, Tag("head"), &t, &length) != 0 || length < 52) return -1;
  dir->indexToLocFormat = Be16(t + 50);
  return 0;
}

int FONT_ReadTrueTypeTables(PDEV* /*pdev*/, FONTOBJ* pfo, LPCWSTR faceName, TT_TABLE_DIRECTORY* dir) {
  ULONG size = 0;
  const BYTE* file = static_cast<const BYTE*>(FONTOBJ_pvTrueTypeFontFile(pfo, &size));
  if (file == nullptr) return -1;
  return FONT_ReadTrueTypeFile(file, size, faceName, dir);
}

// Either output may be null when the caller needs only the other, as when the header builder adds
// up lengths. On -1 both outputs keep their old values.
int FONT_FindTable(const TT_TABLE_DIRECTORY* dir, DWORD tag, const BYTE** data, DWORD* length) {
  if (dir == nullptr) return -1;
  for (DWORD i = 0; i < TT_MAX_TABLES && dir->tables[i].tag != TT_TAG_END; ++i) {
    if (dir->tables[i].tag == tag && dir->tables[i].data != nullptr) {
      if (data != nullptr) *data = dir->tables[i].data;
      if (length != nullptr) *length = dir->tables[i].length;
      return 0;
    }
  }
  return -1;
}

// Rounds up to a multiple of 4: 5 becomes 8, while 8 stays 8.
DWORD FONT_TablePaddedLength(DWORD length) { return (length + 3) & ~3u; }

DWORD FONT_TableChecksum(const BYTE* data, DWORD length) {
  DWORD sum = 0;
  if (data == nullptr) return 0;
  DWORD i = 0;
  for (; i + 4 <= length; i += 4) sum += Be32(data + i);
  // The 1 to 3 bytes left over are copied into a zeroed word, so nothing past the table is read. A
  // single last byte 0x80 adds 0x80000000; the sum wraps at 32 bits.
  if (i < length) {
    BYTE last[4] = {0, 0, 0, 0};
    std::memcpy(last, data + i, length - i);
    sum += Be32(last);
  }
  return sum;
}

std::vector<BYTE> FONT_BuildTrueTypeHeader(const TT_TABLE_DIRECTORY* dir, WORD chars, BOOL classOne) {
  if (dir == nullptr) return {};
  const DWORD* list = classOne ? kClassOneHeader : kClassZeroHeader;
  const DWORD n = classOne ? 6 : 8;
  unsigned long long tables = 0;
  for (DWORD i = 0; i < n; ++i) {
    DWORD length = 0;
    // "gdir" isn't a table of the font file, so it is never looked up and adds no data; a table
    // the font lacks adds nothing either.
    if (list[i] != Tag("gdir") && FONT_FindTable(dir, list[i], nullptr, &length) == 0) {
      tables += FONT_TablePaddedLength(length);
    }
  }
  // The segment is a small TrueType file: 12 bytes of offset table, 16 per directory slot, then
  // the padded tables. Without table data that is 108 bytes for class 1 and 140 for class 0. The
  // sum is kept in 64 bits so that the limit test sees its true value.
  const unsigned long long segment = 12ull + 16ull * n + tables;
  if (segment > 0xFFFFFFF0ull) return {};
  // 14 bytes come before the segment: 8 of font header, the two letters "GT" and a 4-byte size.
  // The 6 after it are the closing null segment. Zero filling also supplies the padding between
  // tables.
  std::vector<BYTE> h(static_cast<size_t>(14 + segment + 6), 0);
  h[0] = 0;  // format
  h[1] = 0;  // orientation
  // The same value as TEXT_SYMBOL_SET_TRUETYPE in text_out.h.
  Put16(&h, 2, 590);
  h[4] = 1;  // TrueType
  h[5] = 0;
  Put16(&h, 6, chars);
  h[8] = 'G';
  h[9] = 'T';
  Put32(&h, 10, static_cast<DWORD>(segment));
  Put32(&h, 14, dir->version);
  Put16(&h, 18, static_cast<WORD>(n));
  DWORD power = 1, log2 = 0;
  // Finds the largest power of two not above the table count, for the search fields of the offset
  // table. Six tables give power 4 and log2 2, so 64, 2 and 32 are written; eight give 128, 3 and
  // 0.
  while (power * 2 <= n) {
    power *= 2;
    ++log2;
  }
  Put16(&h, 20, static_cast<WORD>(16 * power));
  Put16(&h, 22, static_cast<WORD>(log2));
  Put16(&h, 24, static_cast<WORD>(16 * n - 16 * power));
  // Directory slots in the order of the list; the data follows them, its
  // offsets counted from the version field.
  DWORD slot = 0;
  DWORD offset = 12 + 16 * n;
  for (DWORD i = 0; i < n; ++i) {
    const size_t at = 26 + 16 * slot;
    if (list[i] == Tag("gdir")) {
      // Only the tag is written; checksum, offset and length stay 0, because the glyphs arrive
      // later as separate characters.
      Put32(&h, at, list[i]);
      ++slot;
      continue;
    }
    const BYTE* data = nullptr;
    DWORD length = 0;
    // Later tables move up one slot, so unused slots stay zero at the end of the directory. The
    // data still starts after all n slots, since offset was set from n.
    if (FONT_FindTable(dir, list[i], &data, &length) != 0) continue;  // no slot
    Put32(&h, at, list[i]);
    // The length written is the unpadded one; only the step to the next table uses the padded
    // length.
    Put32(&h, at + 4, FONT_TableChecksum(data, length));
    Put32(&h, at + 8, offset);
    Put32(&h, at + 12, length);
    std::memcpy(&h[14 + offset], data, length);
    offset += FONT_TablePaddedLength(length);
    ++slot;
  }
  // The loop above has advanced by the same padded lengths as the first pass added up, so the
  // table data ends exactly here.
  const size_t end = 14 + static_cast<size_t>(segment);
  h[end] = 0xFF;
  h[end + 1] = 0xFF;  // null segment, size 0
  return h;
}

std::vector<BYTE> FONT_BuildBitmapHeader(WORD chars, WORD xResolution, WORD yResolution) {
  std::vector<BYTE> h(24, 0);
  Put16(&h, 2, 309);
  h[4] = 254;
  Put16(&h, 6, chars);
  h[8] = 'B';
  h[9] = 'R';
  // The segment size counts just the two resolutions at bytes 14 to 17. The null segment follows
  // at 18, its 4-byte size left at 0, which makes up the 24 bytes.
  Put32(&h, 10, 4);
  Put16(&h, 14, xResolution);
  Put16(&h, 16, yResolution);
  h[18] = 0xFF;
  h[19] = 0xFF;
  return h;
}

int FONT_WriteFontHeader(PDEV* pdev, const char* fontName, const std::vector<BYTE>& header) {
  if (pdev == nullptr || fontName == nullptr || header.empty()) return -1;
  const auto* name = reinterpret_cast<const BYTE*>(fontName);
  if (XL_BeginFontHeader(pdev, static_cast<DWORD>(std::strlen(fontName)), name) != 0) return -1;
  // A header of 70,000 bytes goes out as 65,535 and then 4,465. The pieces are cut by size alone
  // and may split a table.
  for (size_t at = 0; at < header.size(); at += FONT_HEADER_PIECE) {
    const size_t piece = header.size() - at < FONT_HEADER_PIECE ? header.size() - at : FONT_HEADER_PIECE;
    if (XL_ReadFontHeader(pdev, static_cast<DWORD>(piece), header.data() + at) != 0) return -1;
  }
  // Charged once after all pieces are written. The charge only lowers the budget; fonts are
  // dropped at the next FONT_RenewSpentFonts, not in the middle of this header.
  FONT_ChargeFontBytes(pdev, static_cast<DWORD>(header.size()));
  return XL_EndFontHeader(pdev);
}

int FONT_GetGlyphData(const TT_TABLE_DIRECTORY* dir, WORD glyphId, const BYTE** data, DWORD* length) {
  const BYTE* loca = nullptr;
  const BYTE* glyf = nullptr;
  DWORD locaLength = 0, glyfLength = 0;
  if (dir == nullptr || data == nullptr || length == nullptr || glyphId >= dir->numGlyphs ||
      FONT_FindTable(dir, Tag("loca"), &loca, &locaLength) != 0 ||
      FONT_FindTable(dir, Tag("glyf"), &glyf, &glyfLength) != 0) {
    return -1;
  }
  DWORD start, end;
  if (dir->indexToLocFormat == 0) {
    // A glyph's end is the next glyph's start, so two entries must be present. Glyph 3 reads bytes
    // 6 to 9 here and needs a table of 10 bytes; in the long format it reads 12 to 19 and needs
    // 20.
    if (2ull * glyphId + 4 > locaLength) return -1;
    // The short format stores half the offset, so a stored 50 means byte 100 of "glyf".
    start = 2u * Be16(loca + 2 * glyphId);
    end = 2u * Be16(loca + 2 * glyphId + 2);
  } else {
    if (4ull * glyphId + 8 > locaLength) return -1;
    start = Be32(loca + 4 * glyphId);
    end = Be32(loca + 4 * glyphId + 4);
  }
  // Equal offsets pass and mean a glyph without outline, such as a space; falling offsets are
  // refused, since the length would wrap.
  if (end < start || end > glyfLength) return -1;
  *data = glyf + start;
  *length = end - start;
  return 0;
}

int FONT_GetHMetrics(const TT_TABLE_DIRECTORY* dir, WORD glyphId, WORD* advance, SHORT* lsb) {
  const BYTE* hmtx = nullptr;
  DWORD length = 0;
  if (dir == nullptr || advance == nullptr || lsb == nullptr || FONT_FindTable(dir, Tag("hmtx"), &hmtx, &length) != 0) {
    return -1;
  }
  const DWORD m = dir->numberOfHMetrics;
  DWORD advanceAt, lsbAt;
  if (m == 0) {
    // With no metrics counted, the first record is used for every glyph; the length check below
    // still applies.
    advanceAt = 0;
    lsbAt = 2;
  } else if (glyphId < m || m == dir->numGlyphs) {
    // When every glyph has a full record there is no list of bare bearings after them, so a glyph
    // ID past the end takes the last record.
    const DWORD g = glyphId < m ? glyphId : m - 1;
    advanceAt = 4 * g;
    lsbAt = 4 * g + 2;
  } else {
    // Glyphs past the last full record share its advance and have only a bearing, stored after the
    // records. With m = 3, glyph 5 takes its advance at 8 and its bearing at 16, which is 12 bytes
    // of records plus 2 * (5 - 3).
    advanceAt = 4 * (m - 1);
    lsbAt = 2 * (m + glyphId);
  }
  if (advanceAt + 2 > length || lsbAt + 2 > length) return -1;
  *advance = Be16(hmtx + advanceAt);
  *lsb = static_cast<SHORT>(Be16(hmtx + lsbAt));
  return 0;
}

std::vector<BYTE> FONT_BuildTrueTypeChar(const TT_TABLE_DIRECTORY* dir, WORD glyphId, BOOL classOne) {
  const BYTE* glyph = nullptr;
  DWORD length = 0;
  if (FONT_GetGlyphData(dir, glyphId, &glyph, &length) != 0) return {};
  const DWORD head = classOne ? 10 : 6;
  // Keeps the whole character within 65,535 bytes, so its size fits the 16-bit field below.
  if (length > 0xFFFFu - head) return {};
  std::vector<BYTE> c(head + length, 0);
  c[0] = 1;
  c[1] = classOne ? 1 : 0;
  // The size field leaves out the format and class bytes: 100 bytes of glyph data give 108 for
  // class 1 and 104 for class 0.
  Put16(&c, 2, static_cast<WORD>(c.size() - 2));
  if (classOne) {
    WORD advance = 0;
    SHORT lsb = 0;
    // A glyph without readable metrics can't be a class 1 character and fails; class 0 doesn't
    // look at "hmtx" here.
    if (FONT_GetHMetrics(dir, glyphId, &advance, &lsb) != 0) return {};
    Put16(&c, 4, static_cast<WORD>(lsb));
    Put16(&c, 6, advance);
    Put16(&c, 8, glyphId);
  } else {
    Put16(&c, 4, glyphId);
  }
  // An empty glyph still makes a valid character of the fixed fields alone. The test is needed
  // because c[head] would then lie past the end of the vector.
  if (length != 0) std::memcpy(&c[head], glyph, length);
  return c;
}

// ---- downloading into the printer ----

namespace {

// Components of a composite glyph: nested deeper than this a font is taken
// as broken (a component that names itself would never end).
constexpr int kMaxComponentDepth = 8;

int DownloadGlyph(PDEV* pdev, WORD glyphId, WORD code, const TT_TABLE_DIRECTORY* dir, BOOL classOne, int depth) {
  // The glyph of the run is depth 0, so eight levels of components below it are allowed.
  if (depth > kMaxComponentDepth) return -1;
  const std::vector<BYTE> c = FONT_BuildTrueTypeChar(dir, glyphId, classOne);
  if (c.empty()) return -1;
  if (XL_ReadChar(pdev, code, static_cast<DWORD>(c.size()), c.data()) != 0) return -1;
  FONT_ChargeFontBytes(pdev, static_cast<DWORD>(c.size()));
  const BYTE* glyph = nullptr;
  DWORD length = 0;
  if (FONT_GetGlyphData(dir, glyphId, &glyph, &length) != 0) return -1;
  // The top bit of the first byte is the sign of the contour count; a negative count marks a
  // composite glyph.
  if (length == 0 || (glyph[0] & 0x80) == 0) return 0;  // not composite
  // The component records follow the contour count and the four bounding-box values, 10 bytes
  // together.
  DWORD at = 10;
  for (;;) {
    if (at + 4 > length) return -1;
    const WORD flags = Be16(glyph + at);
    const WORD component = Be16(glyph + at + 2);
    // Flags and glyph ID take 4 bytes, then two arguments as words (flag 0x1) or bytes. A
    // transform may follow: one scale (0x8), separate x and y scales (0x40) or a 2x2 matrix
    // (0x80). Word arguments with one scale make 4 + 4 + 2 = 10 bytes. The values aren't used,
    // only stepped over to reach the next record.
    DWORD record = 4 + ((flags & 0x1) ? 4 : 2);
    if (flags & 0x8) {
      record += 2;
    } else if (flags & 0x40) {
      record += 4;
    } else if (flags & 0x80) {
      record += 8;
    }
    if (at + record > length) return -1;
    // The composite refers to its parts by glyph ID, which the character data carries, so a part
    // gets no code of its own and no entry in the font's code map.
    if (DownloadGlyph(pdev, component, 0xFFFF, dir, classOne, depth + 1) != 0) return -1;
    // Flag 0x20 says that another component follows.
    if ((flags & 0x20) == 0) break;
    at += record;
  }
  return 0;
}

}  // namespace

int FONT_EnsureFontHeader(PDEV* pdev, DWORD runGlyphs, int mode, const char* fontName, const TT_TABLE_DIRECTORY* dir,
                          BOOL classOne, WORD xResolution, WORD yResolution) {
  if (pdev == nullptr || fontName == nullptr || runGlyphs == 0 || (mode == TEXT_MODE_TRUETYPE && dir == nullptr)) {
    return -1;
  }
  // A document that has sent its budget of font data starts again with
  // every font.
  if (FONT_RenewSpentFonts(pdev) != 0) return -1;
  // Asked after the renewal above, which may just have removed this very font. The test counts the
  // run's glyphs without regard to repeats or known ones: 1,000 used codes and a run of 24 make
  // 1,024, above 1,023, so the font is made again.
  bool full = FONT_IsFontFull(pdev, fontName, runGlyphs) != 0;
  if (!full && mode == TEXT_MODE_BITMAP) {
    // A bitmap font with a map of its own has room for the glyphs of the run
    // that made it; a later run that may bring more new glyphs than are left
    // makes it anew rather than fail on the full map. (An outline font's map
    // holds every glyph of the face.)
    const DOWNLOADED_FONT_LIST* list = FONT_DownloadedFonts(pdev);
    for (const DOWNLOADED_FONT* f = list != nullptr ? list->head : nullptr; f != nullptr; f = f->next) {
      if (std::strcmp(f->name, fontName) != 0) continue;
      full = f->glyphMap != 0 && static_cast<DWORD>(f->usedCodes) + runGlyphs > f->capacity;
      break;
    }
  }
  if (full) {
    if (FONT_RemoveFontByName(pdev, fontName) != 0) return -1;
    // The new font has the same name as the removed one, so the state cache could take it for
    // already selected and leave the selection out.
    FONT_ForgetCurrentFont(pdev);
  }
  DWORD glyphMap = 0;
  DWORD capacity = DOWNLOADED_FONT_INLINE_CODES;
  if (runGlyphs >= DOWNLOADED_FONT_INLINE_CODES) {
    glyphMap = 1;
    // The capacity is also the character count written into the header. It is cut to 65,535
    // because both the map and that field hold 16 bits.
    capacity = mode == TEXT_MODE_TRUETYPE ? dir->numGlyphs : runGlyphs;
    if (capacity > 0xFFFF) capacity = 0xFFFF;
  }
  int existed = 0;
  // Called even for a font that is already there, since it moves the font to the head, where
  // FONT_AssignCharCode requires it. The map and capacity asked for matter only when the font is
  // created.
  if (FONT_FindDownloadedFont(pdev, mode, glyphMap, static_cast<WORD>(capacity), fontName, &existed) != 0) return -1;
  if (existed) return 0;
  const std::vector<BYTE> header = mode == TEXT_MODE_TRUETYPE
                                       ? FONT_BuildTrueTypeHeader(dir, static_cast<WORD>(capacity), classOne)
                                       : FONT_BuildBitmapHeader(static_cast<WORD>(capacity), xResolution, yResolution);
  return FONT_WriteFontHeader(pdev, fontName, header);
}

int FONT_DownloadTrueTypeGlyph(PDEV* pdev, WORD glyphId, WORD code, const TT_TABLE_DIRECTORY* dir, BOOL classOne) {
  if (pdev == nullptr || dir == nullptr) return -1;
  return DownloadGlyph(pdev, glyphId, code, dir, classOne, 0);
}

int FONT_DownloadTrueTypeRun(PDEV* pdev, const char* fontName, WORD* glyphs, DWORD count,
                             const TT_TABLE_DIRECTORY* dir, BOOL classOne) {
  if (pdev == nullptr || fontName == nullptr || glyphs == nullptr || dir == nullptr) return -1;
  // BeginChar waits for the first new glyph, so a run whose glyphs are all in the printer writes
  // nothing here.
  bool begun = false;
  for (DWORD i = 0; i < count; ++i) {
    WORD code = 0;
    int known = 0;
    // The code is taken before the download, so a glyph repeated in the run is known the second
    // time. In an empty font the glyphs 36, 37, 36 become 0, 1, 0 with two downloads.
    if (FONT_AssignCharCode(pdev, glyphs[i], &code, fontName, &known) != 0) return -1;
    if (!known) {
      if (!begun) {
        if (XL_BeginChar(pdev, static_cast<DWORD>(std::strlen(fontName)), reinterpret_cast<const BYTE*>(fontName)) !=
            0) {
          return -1;
        }
        begun = true;
      }
      if (FONT_DownloadTrueTypeGlyph(pdev, glyphs[i], code, dir, classOne) != 0) return -1;
    }
    glyphs[i] = code;
  }
  return begun ? XL_EndChar(pdev) : 0;
}

// ---- bitmap characters ----

void FONT_BoldMargins(LONG charSize, LONG resolution, BOOL newerSystem, LONG margins[4]) {
  margins[0] = margins[1] = margins[2] = margins[3] = 0;
  if (resolution == 0) resolution = 72;
  // 100 pixels at 600 dpi give 1,200, which is 12 points. The product is taken in 64 bits so that
  // a large character size can't overflow.
  const long long s = static_cast<long long>(charSize) * 7200 / resolution;  // hundredths of a point
  if (newerSystem || s < 650) return;
  LONG left, top, right, bottom;
  if (s < 1500) {
    left = 0, top = 1, right = 1, bottom = 0;
  } else if (s < 2100) {
    left = top = right = bottom = 1;
  } else if (s < 2500) {
    left = 1, top = 2, right = 2, bottom = 1;
  } else if (s < 2900) {
    left = top = right = bottom = 2;
  } else {
    // The total growth per axis starts at 5 pixels from 29 points and rises by 1 for every 6
    // points. At 36 points t is 6, which gives 3 on each side; an odd 5 gives 2 at left and
    // bottom, 3 at top and right.
    long long t = (s - 2900) / 600 + 5;
    if (t > 64) t = 64;  // a glyph is never grown by more than this
    left = bottom = static_cast<LONG>(t / 2);
    top = right = static_cast<LONG>(t - t / 2);
  }
  margins[0] = left;
  margins[1] = top;
  margins[2] = right;
  margins[3] = bottom;
}

std::vector<BYTE> FONT_BuildBitmapChar(const GLYPHBITS* glyph, BOOL bold, LONG charSize, LONG resolution,
                                       BOOL newerSystem) {
  if (glyph == nullptr || glyph->sizlBitmap.cx < 0 || glyph->sizlBitmap.cy < 0) return {};
  LONG m[4] = {0, 0, 0, 0};
  if (bold) FONT_BoldMargins(charSize, resolution, newerSystem, m);
  const LONG left = m[0], top = m[1], right = m[2], bottom = m[3];
  const LONG w = glyph->sizlBitmap.cx, h = glyph->sizlBitmap.cy;
  const long long outW = static_cast<long long>(w) + left + right;
  const long long outH = static_cast<long long>(h) + top + bottom;
  // Width and height go into 16-bit fields, margins included.
  if (outW > 0xFFFF || outH > 0xFFFF) return {};
  const size_t inRow = static_cast<size_t>((w + 7) / 8);
  // Input and output rows are padded to whole bytes separately, as the margins can add a byte: 8
  // pixels take 1 byte, but with a margin of 1 on each side 10 pixels take 2.
  const size_t outRow = static_cast<size_t>((outW + 7) / 8);
  if (outRow * static_cast<size_t>(outH) > 0xFFFFFFu) return {};
  std::vector<BYTE> c(10 + outRow * static_cast<size_t>(outH), 0);
  c[0] = 0;  // format
  c[1] = 0;  // class
  // The offsets move with the margins so that the glyph itself keeps its place. The y sign is
  // turned: an origin of (2, -20) with left 1 and top 2 is written as 1 and 22.
  Put16(&c, 2, static_cast<WORD>(glyph->ptlOrigin.x - left));
  Put16(&c, 4, static_cast<WORD>(top - glyph->ptlOrigin.y));
  Put16(&c, 6, static_cast<WORD>(outW));
  Put16(&c, 8, static_cast<WORD>(outH));
  BYTE* rows = c.data() + 10;
  // ORs the glyph in at offset (x, y) from its own place.
  auto stamp = [&](LONG x, LONG y) {
    for (LONG r = 0; r < h; ++r) {
      const BYTE* src = glyph->aj + static_cast<size_t>(r) * inRow;
      BYTE* dst = rows + static_cast<size_t>(top + y + r) * outRow;
      for (LONG col = 0; col < w; ++col) {
        // Goes bit by bit, as the margins shift the glyph off its byte boundaries. Padding bits
        // past the width are never read, so they can't show up as ink in the margin.
        if ((src[col / 8] & (0x80 >> (col % 8))) == 0) continue;
        // The left and top margins are added to the shift, so a shift between -left and right
        // keeps every pixel inside the enlarged row, and likewise for the rows.
        const LONG at = left + x + col;
        dst[at / 8] |= static_cast<BYTE>(0x80 >> (at % 8));
      }
    }
  };
  if (left == 0 && top == 0 && right == 0 && bottom == 0) {
    stamp(0, 0);
    return c;
  }
  // Once for every point of the outline of the margin rectangle, then once
  // in place.
  for (LONG x = -left; x <= right - 1; ++x) stamp(x, -top);
  for (LONG y = -top; y <= bottom - 1; ++y) stamp(-left, y);
  for (LONG x = right; x >= -left + 1; --x) stamp(x, bottom);
  for (LONG y = bottom; y >= -top + 1; --y) stamp(right, y);
  stamp(0, 0);
  return c;
}
