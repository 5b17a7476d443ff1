// A small drawing layer over the platform's GDI: a drawing session over a
// device context (CGraphics) while which drawing objects may exist, and
// bitmaps read from BMP files into 24-bit pixels that can be lightened,
// turned grey, scaled and drawn under the session's scale and offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "win/types.h"

namespace Qzpf {

// A BMP file decoded to bottom-up 24-bit rows (blue, green, red), each
// row padded to 4 bytes. False for anything that is no well-formed,
// uncompressed BMP of 1, 4, 8, 24 or 32 bits within the size cap.
struct BmpImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
};
constexpr uint64_t kBmpPixelCap = 64ull * 1024 * 1024;  // bytes of 24-bit pixels
bool DecodeBmp(const uint8_t* data, size_t size, BmpImage* image);

class CDC {
 public:
  CDC(HDC dc, void* context) : dc_(dc), context_(context) {}
  virtual ~CDC() = default;
  HDC GetHandle() const { return dc_; }
  void* GetContext() const { return context_; }

 private:
  HDC dc_;
  void* context_;
};

class CPaintDC : public CDC {
 public:
  using CDC::CDC;
};

class CBitmap;

// One drawing session. Sessions may nest (a preview inside a painter):
// the layer stays started until the last one ends.
class CGraphics {
 public:
  explicit CGraphics(CDC* dc);
  virtual ~CGraphics();
  CGraphics(const CGraphics&) = delete;
  CGraphics& operator=(const CGraphics&) = delete;
  bool ScaleTransform(float sx, float sy);
  bool TranslateTransform(float dx, float dy);
  // The bitmap into the rectangle (left, top, right, bottom) under the
  // session's transform.
  bool DrawBitmap(const CBitmap& bitmap, const RECT& rect);
  static bool IsStarted();

  float transform[6] = {1, 0, 0, 1, 0, 0};  // eM11, eM12, eM21, eM22, eDx, eDy

 private:
  CDC* dc_;
};

// The base of every drawing object: made only while a session runs.
class CGDIObject {
 public:
  CGDIObject();
  virtual ~CGDIObject() = default;
};

class CBitmap : public CGDIObject {
 public:
  // Reads the BMP file (a path of the layer); an unreadable file or one
  // that is no BMP leaves the bitmap not loaded.
  explicit CBitmap(const WString& path);
  bool IsLoaded() const { return !image_.pixels.empty(); }
  int32_t Width() const { return image_.width; }
  int32_t Height() const { return image_.height; }
  const std::vector<uint8_t>& Pixels() const { return image_.pixels; }
  // Lightens toward white: 100 keeps the picture, 0 makes it white;
  // percentages above 100 count as 100.
  bool SetDensity(uint16_t percent);
  // Each pixel's grey: 0.3 red + 0.6 green + 0.1 blue.
  bool ToGray();
  // Shrinks by the factor (above 1 or not above 0: unchanged).
  bool Scale(double factor);
  static size_t Stride(int32_t width) { return (static_cast<size_t>(width) * 3 + 3) / 4 * 4; }

 private:
  BmpImage image_;
};

}  // namespace Qzpf
