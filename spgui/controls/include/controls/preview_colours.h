// The colour table of the image settings' sample page: the colour matrix
// of lightness, contrast and saturation in 16.16 fixed point, the element
// ranges it is applied to, the grey of monochrome output, and the check
// and conversion of the 8-bit sample into screen pixels. No window or
// resource is needed here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Qzpf {

// One colour matrix in 16.16 fixed point: nine coefficients by rows, then
// the three offsets.
struct ColourMatrix {
  int32_t m[12];
};
ColourMatrix BuildColourMatrix(int32_t lightness, int32_t saturation, int32_t contrast);
// One colour-table entry (blue, green, red, reserved) through the matrix.
void TransformEntry(const ColourMatrix& matrix, uint8_t entry[4]);

// Reads the settings the colour table follows; a feature that cannot be
// read gives 0 or an empty option.
struct ImageSettingsReader {
  virtual ~ImageSettingsReader() = default;
  virtual int32_t Integer(const char* feature) = 0;
  virtual std::string Option(const char* feature) = 0;
};
// Adjusts the 256 entries of a colour table (4 bytes each) by the settings.
void AdjustColourTable(ImageSettingsReader* settings, uint8_t* table);

// Whether a bitmap resource is one the preview adjusts: a 40-byte header
// of 8 bits with 256 colours (or none given), as large as the header, the
// colour table and every row together. `entries` gets the colour count.
bool IsAdjustablePreview(const uint8_t* bytes, size_t size, uint32_t* entries);

// The sample's pixels (0x00RRGGBB, top row first) through its colour
// table adjusted by the settings; false, and nothing made, for a picture
// IsAdjustablePreview refuses.
bool AdjustedPreviewPixels(const uint8_t* bytes, size_t size, ImageSettingsReader* settings,
                           std::vector<uint32_t>* pixels, int32_t* width, int32_t* rows);

}  // namespace Qzpf
