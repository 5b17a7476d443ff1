// The image settings preview: an 8-bit sample page whose colour table is
// divided into ranges, one per element type (photographs, text, graphics).
// Lightness, contrast and saturation change the colour table, not the
// pixels, through a colour matrix in 16.16 fixed point; monochrome output
// turns the ranges grey.
#include <algorithm>
#include <cstring>
#include <vector>

#include "controls/preview_colours.h"

namespace Qzpf {

namespace {

// The names of an element's three settings and the colour table entries they affect; both ends of
// the range are included.
struct ElementRow {
  const char* lightness;
  const char* contrast;
  const char* saturation;
  uint16_t first;
  uint16_t last;
};
// The first row covers exactly the entries of the other three together. Entries 0, 1 and those
// from 128 on belong to no row and keep their colours.
const ElementRow kElements[] = {
    {"LightnessAll", "ContrastAll", "SaturationAll", 2, 127},
    {"LightnessImage", "ContrastImage", "SaturationImage", 2, 97},
    {"LightnessText", "ContrastText", "SaturationText", 98, 113},
    {"LightnessGraph", "ContrastGraph", "SaturationGraph", 114, 127},
};

// The size of a plain BITMAPINFOHEADER; the colour table follows directly, four bytes an entry.
constexpr size_t kHeaderSize = 40;
constexpr uint32_t kTableEntries = 256;

// Truncates toward zero; 65536 stands for 1.0.
int32_t Fixed(double value) { return static_cast<int32_t>(value * 65536.0); }

int32_t Clamp100(int32_t v) { return std::min(100, std::max(-100, v)); }

// The top byte is made unsigned before the shift, so that it does not run into the sign bit of an
// int.
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool IsMonochrome(ImageSettingsReader* settings) {
  return settings->Option("ColorSwitch") == "Mono" || settings->Option("OutputColor") == "Gray";
}

void ApplyRow(ImageSettingsReader* settings, const ElementRow& row, bool mono, uint8_t* table) {
  // The settings are kept in 16 bits, as the element records hold them.
  const int16_t lightness = static_cast<int16_t>(settings->Integer(row.lightness));
  const int16_t contrast = static_cast<int16_t>(settings->Integer(row.contrast));
  // Saturation is not read for monochrome output, since the entries end up grey.
  const int16_t saturation = mono ? 0 : static_cast<int16_t>(settings->Integer(row.saturation));
  if (row.last < row.first) return;
  // With all three at 0 the entries are left alone and keep their exact values.
  if (lightness != 0 || saturation != 0 || contrast != 0) {
    const ColourMatrix matrix = BuildColourMatrix(lightness, saturation, contrast);
    for (uint32_t i = row.first; i <= row.last; ++i) TransformEntry(matrix, table + 4 * i);
  }
  if (!mono) return;
  for (uint32_t i = row.first; i <= row.last; ++i) {
    uint8_t* e = table + 4 * i;
    // Entries that are already grey are skipped.
    if (e[0] == e[1] && e[1] == e[2]) continue;
    // The weights 85, 86 and 85 add up to 256, so the shift divides by their sum; pure red gives
    // 84.
    const uint8_t grey = static_cast<uint8_t>(((e[0] + e[2]) * 85 + e[1] * 86) >> 8);
    e[0] = e[1] = e[2] = grey;
  }
}

}  // namespace

// Each row adds up to g, so a grey is scaled by contrast alone and saturation moves only the
// colours. With all settings 0 the matrix is the identity. The parameters are in another order
// than the fields of ElementRow.
ColourMatrix BuildColourMatrix(int32_t lightness, int32_t saturation, int32_t contrast) {
  const double L = Clamp100(lightness), S = Clamp100(saturation), C = Clamp100(contrast);
  const double g = 1 + 0.003 * C;
  const double m = S >= 0 ? 1 + 0.01 * S : 1 + 0.005 * S;
  const double weights[3] = {0.3, 0.59, 0.11};
  ColourMatrix out{};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      out.m[row * 3 + column] = Fixed(weights[column] * g + (row == column ? 1 - weights[column] : -weights[column]) * m);
  // The second term holds white in place: at contrast 100, g is 1.3 and 255 becomes 331.5 - 76.5 =
  // 255. Lightness 100 adds 50.
  const double offset = 0.5 * L + 255 * (1 - g);
  out.m[9] = out.m[10] = out.m[11] = Fixed(offset);
  return out;
}

// An entry is stored blue, green, red, while the matrix rows run red, green, blue; hence the
// crossed indices here and at the end.
void TransformEntry(const ColourMatrix& matrix, uint8_t entry[4]) {
  const int32_t R = entry[2] * 257, G = entry[1] * 257, B = entry[0] * 257;
  int32_t out[3];
  for (int row = 0; row < 3; ++row) {
    const int32_t* c = matrix.m + row * 3;
    // Two bits are dropped from each coefficient to keep the products within 32 bits: the largest,
    // about 1.92, gives some 2.06 billion. The factor 257 and the shift by 22 cancel out, so 255
    // times 1.0 is 255 again.
    int32_t v = (((c[0] >> 2) * R + (c[1] >> 2) * G + (c[2] >> 2) * B) >> 22) + (matrix.m[9 + row] >> 16);
    out[row] = std::min(255, std::max(0, v));
  }
  entry[2] = static_cast<uint8_t>(out[0]);
  entry[1] = static_cast<uint8_t>(out[1]);
  entry[0] = static_cast<uint8_t>(out[2]);
}

// Changes the table in place. The ranges used in one call do not overlap, so no entry is
// transformed twice.
void AdjustColourTable(ImageSettingsReader* settings, uint8_t* table) {
  const bool mono = IsMonochrome(settings);
  if (settings->Option("ElementSettingsMode") == "All") {
    ApplyRow(settings, kElements[0], mono, table);
    return;
  }
  for (int row = 1; row <= 3; ++row) ApplyRow(settings, kElements[row], mono, table);
}

// Checks the header and that the data is long enough for the whole table and all rows;
// AdjustedPreviewPixels relies on this for its reads. The entry count is written only on success.
bool IsAdjustablePreview(const uint8_t* bytes, size_t size, uint32_t* entries) {
  if (!bytes || size < kHeaderSize || Read32(bytes) != kHeaderSize) return false;
  const int32_t width = static_cast<int32_t>(Read32(bytes + 4));
  const int32_t height = static_cast<int32_t>(Read32(bytes + 8));
  const uint16_t bits = Read16(bytes + 14);
  const uint32_t colours = Read32(bytes + 32);
  // A colour count of 0 stands for the full table of an 8-bit picture.
  if (!(colours == kTableEntries || (colours == 0 && bits == 8))) return false;
  // Only the 8-bit pictures of the sample's kind are adjusted: their rows
  // hold one byte a pixel.
  if (bits != 8 || width <= 0 || height == 0 || height == INT32_MIN) return false;
  // A negative height means rows stored from the top. The smallest 32-bit value was refused
  // because AdjustedPreviewPixels negates the height in 32 bits.
  const uint64_t rows = static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);
  // Rows are padded to four bytes: a width of 5 takes 8. The sums are in 64 bits, so large
  // dimensions cannot wrap round to a small size.
  const uint64_t stride = (static_cast<uint64_t>(width) * 8 + 31) / 32 * 4;
  const uint64_t needed = kHeaderSize + 4ull * kTableEntries + stride * rows;
  if (size < needed) return false;
  *entries = kTableEntries;
  return true;
}

bool AdjustedPreviewPixels(const uint8_t* bytes, size_t size, ImageSettingsReader* settings,
                           std::vector<uint32_t>* pixels, int32_t* width, int32_t* rows) {
  uint32_t entries = 0;
  if (!IsAdjustablePreview(bytes, size, &entries)) return false;
  // The table is copied, so the adjustment never writes into the caller's bytes.
  std::vector<uint8_t> table(bytes + kHeaderSize, bytes + kHeaderSize + 4 * entries);
  // Without settings the picture keeps its stored colours.
  if (settings) AdjustColourTable(settings, table.data());
  const int32_t w = static_cast<int32_t>(Read32(bytes + 4));
  const int32_t h = static_cast<int32_t>(Read32(bytes + 8));
  const bool bottomUp = h > 0;
  const int32_t count = bottomUp ? h : -h;
  const size_t stride = (static_cast<size_t>(w) * 8 + 31) / 32 * 4;
  const uint8_t* data = bytes + kHeaderSize + 4 * entries;
  pixels->assign(static_cast<size_t>(w) * static_cast<size_t>(count), 0);
  for (int32_t y = 0; y < count; ++y) {
    // The result always runs from the top: of three rows stored bottom-up, the first one written
    // is row 2 of the data.
    const uint8_t* row = data + stride * static_cast<size_t>(bottomUp ? count - 1 - y : y);
    for (int32_t x = 0; x < w; ++x) {
      // A pixel byte is at most 255 and the table has 256 entries, so the index needs no check.
      const uint8_t* e = table.data() + 4 * row[x];
      (*pixels)[static_cast<size_t>(y) * w + x] = (static_cast<uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0];
    }
  }
  *width = w;
  *rows = count;
  return true;
}

}  // namespace Qzpf
