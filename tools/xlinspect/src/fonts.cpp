// Font headers and character data of downloaded fonts (all numbers in them
// big-endian, whatever the stream's byte order).
#include "xlinspect/fonts.h"

#include <string>
#include <utility>

namespace xlinspect {

namespace {

// Two bytes, high one first: 0x12 0x34 gives 0x1234. No length check here or in Be32, so callers
// test the size first.
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t Be32(const uint8_t* p) {
  // Each byte is widened before its shift, since a promoted int would run into its sign bit at <<
  // 24.
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

// Returning false lets a caller report and leave in one statement. A null error drops the message
// but not the failure.
bool Fail(Error* error, size_t offset, const std::string& message) {
  if (error != nullptr) {
    error->offset = offset;
    error->message = message;
  }
  return false;
}

// Expects a 12-byte head, then 16 bytes per table. A failure can leave some slots filled in;
// DecodeFontHeader then drops the whole local header.
bool DecodeTrueTypeSegment(FontSegment* s, Error* error) {
  const std::vector<uint8_t>& d = s->data;
  // The segment's offset points at its code; 2 bytes of code and 4 of size come before the data.
  const size_t base = s->offset + 6;
  if (d.size() < 12) return Fail(error, base, "GT segment shorter than its directory head");
  s->version = Be32(&d[0]);
  s->num_tables = Be16(&d[4]);
  s->search_range = Be16(&d[6]);
  s->entry_selector = Be16(&d[8]);
  s->range_shift = Be16(&d[10]);
  // With 3 tables the segment needs at least 12 + 48 = 60 bytes. This check keeps the entry reads
  // below inside the data.
  if (d.size() < 12 + 16 * static_cast<size_t>(s->num_tables)) {
    return Fail(error, base + 12, "GT directory runs past its segment");
  }
  for (uint16_t i = 0; i < s->num_tables; ++i) {
    const uint8_t* e = &d[12 + 16 * static_cast<size_t>(i)];
    TrueTypeSlot slot;
    // An entry counts as zero only if all 16 bytes are 0. It gets no tag, passes as correct and
    // has no table data looked up.
    slot.zero = true;
    for (int b = 0; b < 16; ++b) slot.zero = slot.zero && e[b] == 0;
    if (!slot.zero) slot.tag.assign(reinterpret_cast<const char*>(e), 4);
    slot.checksum = Be32(e + 4);
    slot.offset = Be32(e + 8);
    slot.length = Be32(e + 12);
    if (slot.zero) {
      slot.checksum_ok = true;
    } else if (slot.length == 0) {
      // An empty table has nothing to sum, so its checksum must be 0. Its offset is not
      // range-checked, because nothing is read there.
      slot.checksum_ok = slot.checksum == 0;
    } else {
      // Table offsets count from the start of the segment's data. The sum is taken in 64 bits:
      // offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32 bits and pass.
      if (static_cast<uint64_t>(slot.offset) + slot.length > d.size()) {
        return Fail(error, base + 12 + 16 * static_cast<size_t>(i), "table " + slot.tag + " runs past its segment");
      }
      // A wrong checksum is only recorded in the slot; decoding goes on.
      slot.checksum_ok = TableChecksum(&d[slot.offset], slot.length) == slot.checksum;
    }
    s->slots.push_back(slot);
  }
  return true;
}

}  // namespace

// Adds big-endian 32-bit words modulo 2^32, with a short last word padded by zeros: 01 02 03 04 05
// gives 0x01020304 + 0x05000000 = 0x06020304. Length 0 gives 0.
uint32_t TableChecksum(const uint8_t* data, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i < length; i += 4) {
    uint8_t word[4] = {0, 0, 0, 0};
    for (size_t b = 0; b < 4 && i + b < length; ++b) word[b] = data[i + b];
    sum += Be32(word);
  }
  return sum;
}

// Returns the first segment of that name, or null. The pointer refers into segments and is valid
// only while that vector is unchanged.
const FontSegment* FontHeader::Segment(const std::string& name) const {
  for (const FontSegment& s : segments) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Anything outside the bitmap, and every pixel of a character that is not a bitmap, reads as
// unset.
bool CharData::Pixel(int x, int y) const {
  if (format != 0 || x < 0 || y < 0 || x >= width || y >= height) return false;
  // Rows are padded to whole bytes, the leftmost pixel in the high bit. At width 10 a row takes 2
  // bytes, so pixel (9, 1) is in byte 1 * 2 + 1 = 3 under mask 0x40.
  const size_t row = (static_cast<size_t>(width) + 7) / 8;
  const size_t at = static_cast<size_t>(y) * row + static_cast<size_t>(x) / 8;
  return at < rows.size() && (rows[at] & (0x80 >> (x % 8))) != 0;
}

// Decodes into a local header and hands it over only at the end, so a failure leaves *header as it
// was. Error offsets count from the start of these bytes, not of the job.
bool DecodeFontHeader(const std::vector<uint8_t>& bytes, FontHeader* header, Error* error) {
  FontHeader h;
  if (bytes.size() < 8) return Fail(error, 0, "font header shorter than its 8 fixed bytes");
  h.format = bytes[0];
  h.orientation = bytes[1];
  h.symbol_set = Be16(&bytes[2]);
  h.technology = bytes[4];
  h.variety = bytes[5];
  h.characters = Be16(&bytes[6]);
  h.size = bytes.size();
  size_t at = 8;
  bool ended = false;
  while (at < bytes.size()) {
    // Tested before the next head is read, so the null segment must be the very last thing in the
    // header.
    if (ended) return Fail(error, at, "bytes after the null segment");
    if (bytes.size() - at < 6) return Fail(error, at, "truncated segment head");
    FontSegment s;
    s.offset = at;
    s.code = Be16(&bytes[at]);
    const uint32_t size = Be32(&bytes[at + 2]);
    // Compared by subtraction: at least 6 bytes are known to be left, so the right side cannot
    // drop below zero, and a huge size cannot wrap a sum.
    if (size > bytes.size() - at - 6) return Fail(error, at, "segment runs past the header");
    s.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 6),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + 6 + size));
    if (s.code == 0xFFFF) {
      s.name = "null";
      if (size != 0) return Fail(error, at, "null segment with data");
      ended = true;
    } else {
      // The code is two characters, high byte first: 0x4754 becomes "GT".
      s.name.push_back(static_cast<char>(s.code >> 8));
      s.name.push_back(static_cast<char>(s.code & 0xFF));
    }
    if (s.name == "GT" && !DecodeTrueTypeSegment(&s, error)) return false;
    if (s.name == "BR") {
      if (s.data.size() != 4) return Fail(error, at, "BR segment is not 4 bytes");
      s.x_resolution = Be16(&s.data[0]);
      s.y_resolution = Be16(&s.data[2]);
    }
    at += 6 + size;
    h.segments.push_back(std::move(s));
  }
  if (!ended) return Fail(error, bytes.size(), "font header without its null segment");
  if (header != nullptr) *header = std::move(h);
  return true;
}

// Format 0 is a bitmap and format 1 TrueType; others are refused. *data is written only on
// success, and error offsets count within this one character.
bool DecodeChar(const std::vector<uint8_t>& bytes, CharData* data, Error* error) {
  CharData c;
  if (bytes.size() < 2) return Fail(error, 0, "character shorter than its format and class");
  c.format = bytes[0];
  c.char_class = bytes[1];
  if (c.format == 0) {
    if (c.char_class != 0) return Fail(error, 1, "bitmap character of class " + std::to_string(c.char_class));
    if (bytes.size() < 10) return Fail(error, 2, "bitmap character shorter than its 10-byte head");
    // The offsets are signed: 0xFFFE becomes -2.
    c.left = static_cast<int16_t>(Be16(&bytes[2]));
    c.top = static_cast<int16_t>(Be16(&bytes[4]));
    c.width = Be16(&bytes[6]);
    c.height = Be16(&bytes[8]);
    // The row bytes must match exactly: width 10 and height 3 need 2 * 3 = 6. This is the row
    // layout that Pixel relies on.
    const size_t expected = (static_cast<size_t>(c.width) + 7) / 8 * c.height;
    if (bytes.size() - 10 != expected) {
      return Fail(error, 10, "bitmap rows hold " + std::to_string(bytes.size() - 10) + " bytes, not " +
                                 std::to_string(expected));
    }
    c.rows.assign(bytes.begin() + 10, bytes.end());
  } else if (c.format == 1) {
    if (c.char_class != 0 && c.char_class != 1) {
      return Fail(error, 1, "TrueType character of class " + std::to_string(c.char_class));
    }
    // Class 1 has 4 more bytes, side bearing and advance, between the data size and the glyph id.
    const size_t head = c.char_class == 1 ? 10 : 6;
    if (bytes.size() < head) return Fail(error, 2, "TrueType character shorter than its head");
    c.data_size = Be16(&bytes[2]);
    // The data size counts itself but not the format and class bytes before it, so a 20-byte
    // character must say 18.
    if (static_cast<size_t>(c.data_size) + 2 != bytes.size()) {
      return Fail(error, 2, "data size " + std::to_string(c.data_size) + " for " + std::to_string(bytes.size()) +
                                " bytes");
    }
    if (c.char_class == 1) {
      c.left_side_bearing = static_cast<int16_t>(Be16(&bytes[4]));
      c.advance = Be16(&bytes[6]);
      c.glyph_id = Be16(&bytes[8]);
    } else {
      c.glyph_id = Be16(&bytes[4]);
    }
    c.glyph.assign(bytes.begin() + static_cast<std::ptrdiff_t>(head), bytes.end());
  } else {
    return Fail(error, 0, "character format " + std::to_string(c.format));
  }
  if (data != nullptr) *data = std::move(c);
  return true;
}

// Joins the data between begin and end and decodes it once the end is seen. Headers completed
// before a failure stay in *headers; with null headers the items are only checked.
bool FontHeaders(const std::vector<Item>& items, std::vector<FontHeader>* headers, Error* error) {
  if (headers != nullptr) headers->clear();
  bool open = false;
  std::string name;
  std::vector<uint8_t> bytes;
  size_t pieces = 0;
  size_t begun = 0;
  for (const Item& item : items) {
    if (item.kind != ItemKind::kOperator) continue;
    if (item.name == "BeginFontHeader") {
      if (open) return Fail(error, item.offset, "BeginFontHeader inside a font header");
      open = true;
      name = item.TextAttr("FontName").value_or("");
      bytes.clear();
      pieces = 0;
      begun = item.offset;
    } else if (item.name == "ReadFontHeader") {
      if (!open) return Fail(error, item.offset, "ReadFontHeader outside a font header");
      // Pieces may be cut at any byte, even inside a segment, so none is decoded by itself.
      bytes.insert(bytes.end(), item.data.bytes.begin(), item.data.bytes.end());
      ++pieces;
    } else if (item.name == "EndFontHeader") {
      if (!open) return Fail(error, item.offset, "EndFontHeader without BeginFontHeader");
      open = false;
      FontHeader h;
      Error inner;
      if (!DecodeFontHeader(bytes, &h, &inner)) {
        // The inner offset counts within the joined bytes, so it goes into the message, while the
        // error itself points at BeginFontHeader.
        return Fail(error, begun, "font header \"" + name + "\": " + FormatError(inner));
      }
      h.font_name = name;
      h.pieces = pieces;
      if (headers != nullptr) headers->push_back(std::move(h));
    }
  }
  if (open) return Fail(error, begun, "font header \"" + name + "\" not ended");
  return true;
}

// Unlike font headers, each ReadChar must hold one complete character; nothing is joined across
// operators.
bool CharDownloads(const std::vector<Item>& items, std::vector<CharDownload>* chars, Error* error) {
  if (chars != nullptr) chars->clear();
  bool open = false;
  std::string name;
  for (const Item& item : items) {
    if (item.kind != ItemKind::kOperator) continue;
    if (item.name == "BeginChar") {
      if (open) return Fail(error, item.offset, "BeginChar inside BeginChar");
      open = true;
      name = item.TextAttr("FontName").value_or("");
    } else if (item.name == "ReadChar") {
      if (!open) return Fail(error, item.offset, "ReadChar outside BeginChar");
      CharDownload c;
      c.font_name = name;
      // A ReadChar without a CharCode is listed under code 0.
      c.code = static_cast<uint16_t>(item.IntAttr("CharCode").value_or(0));
      Error inner;
      if (!DecodeChar(item.data.bytes, &c.data, &inner)) {
        return Fail(error, item.offset, "character " + std::to_string(c.code) + ": " + FormatError(inner));
      }
      if (chars != nullptr) chars->push_back(std::move(c));
    } else if (item.name == "EndChar") {
      if (!open) return Fail(error, item.offset, "EndChar without BeginChar");
      open = false;
    }
  }
  if (open) return Fail(error, items.empty() ? 0 : items.back().offset, "BeginChar not ended");
  return true;
}

}  // namespace xlinspect
