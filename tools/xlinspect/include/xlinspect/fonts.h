// Downloaded fonts in a PCL XL stream: the font header (carried by the
// ReadFontHeader operators between BeginFontHeader and EndFontHeader) with
// its segments, and the character data of each ReadChar.
//
// The decoders are as strict as the parser: a segment or a table that runs
// past its data, a header without its null segment, or a character whose
// size field disagrees with its data is an error with the byte offset
// (within the header or the character) where the faulty element begins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xlinspect/inspect.h"

namespace xlinspect {

// One directory slot of a TrueType ("GT") segment.
struct TrueTypeSlot {
  std::string tag;        // four characters; empty for an all-zero slot
  uint32_t checksum = 0;
  uint32_t offset = 0;    // from the start of the segment's data (its version field)
  uint32_t length = 0;
  bool zero = false;      // the slot is all zero bytes
  bool checksum_ok = false;  // the checksum matches the table's bytes ("gdir": length 0 and checksum 0)
};

struct FontSegment {
  std::string name;        // "GT", "BR", ... (two characters); "null" for 0xFFFF
  uint16_t code = 0;
  size_t offset = 0;       // of the segment's code within the header
  std::vector<uint8_t> data;

  // "GT": the directory.
  uint32_t version = 0;
  uint16_t num_tables = 0;
  uint16_t search_range = 0;
  uint16_t entry_selector = 0;
  uint16_t range_shift = 0;
  std::vector<TrueTypeSlot> slots;
  // "BR": the resolution.
  uint16_t x_resolution = 0;
  uint16_t y_resolution = 0;
};

struct FontHeader {
  std::string font_name;   // FontName of BeginFontHeader
  uint8_t format = 0;
  uint8_t orientation = 0;
  uint16_t symbol_set = 0;
  uint8_t technology = 0;  // 1 TrueType, 254 bitmap
  uint8_t variety = 0;
  uint16_t characters = 0;
  std::vector<FontSegment> segments;  // in order, the null segment last
  size_t pieces = 0;       // ReadFontHeader operators that carried it
  size_t size = 0;         // bytes of the whole header

  const FontSegment* Segment(const std::string& name) const;
};

struct CharData {
  uint8_t format = 0;      // 0 bitmap, 1 TrueType
  uint8_t char_class = 0;
  // Bitmap (format 0).
  int16_t left = 0;
  int16_t top = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint8_t> rows;  // height rows of (width + 7) / 8 bytes
  // TrueType (format 1).
  uint16_t data_size = 0;
  int16_t left_side_bearing = 0;  // class 1
  uint16_t advance = 0;           // class 1
  uint16_t glyph_id = 0;
  std::vector<uint8_t> glyph;     // the glyph's "glyf" data

  // Bitmap: the pixel at (x, y) is set.
  bool Pixel(int x, int y) const;
};

// One character download: BeginChar's font, the ReadChar's code and data.
struct CharDownload {
  std::string font_name;
  uint16_t code = 0;
  CharData data;
};

// Decodes a whole font header (its bytes as the ReadFontHeader operators
// carry them, one after the other). False with the error on a fault.
bool DecodeFontHeader(const std::vector<uint8_t>& bytes, FontHeader* header, Error* error);
// Decodes one character's data (the data of a ReadChar).
bool DecodeChar(const std::vector<uint8_t>& bytes, CharData* data, Error* error);

// Every font header of the items, in order: the pieces between each
// BeginFontHeader and its EndFontHeader joined and decoded. False at the
// first header that does not decode, or a header not closed (the headers
// before it are kept).
bool FontHeaders(const std::vector<Item>& items, std::vector<FontHeader>* headers, Error* error);
// Every ReadChar between BeginChar and EndChar, decoded. False at the
// first character that does not decode, or one outside BeginChar/EndChar.
bool CharDownloads(const std::vector<Item>& items, std::vector<CharDownload>* chars, Error* error);

// The 32-bit sum of big-endian words (a last partial word padded with 0).
uint32_t TableChecksum(const uint8_t* data, size_t length);

}  // namespace xlinspect
