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
#include "win/wingdi.h"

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
class CBrush;
class CPen;
class CPath;

// The screen's resolution, read when made.
struct GDIInfo {
  GDIInfo();
  virtual ~GDIInfo() = default;
  int32_t dpiX = 96;
  int32_t dpiY = 96;
};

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
  // The path's figures under the transform: filled with the brush (holes
  // by the winding rule), or outlined with the pen.
  bool FillPath(const CBrush& brush, const CPath& path);
  bool DrawPath(const CPen& pen, const CPath& path);
  static bool IsStarted();
  HDC GetHandle() const { return dc_ ? dc_->GetHandle() : nullptr; }

  float transform[6] = {1, 0, 0, 1, 0, 0};  // eM11, eM12, eM21, eM22, eDx, eDy
  // The device's resolution (dots per inch) the session draws at.
  int32_t resolutionX = 96;
  int32_t resolutionY = 96;

 private:
  CDC* dc_;
};

// The base of every drawing object: made only while a session runs.
class CGDIObject {
 public:
  CGDIObject();
  virtual ~CGDIObject() = default;
};

class CFont : public CGDIObject {
 public:
  explicit CFont(const LOGFONTW& font);
  const LOGFONTW& LogFont() const { return font_; }

 private:
  LOGFONTW font_;
};

class CBrush : public CGDIObject {
 public:
  virtual int GetKind() const { return -1; }  // 0 solid, 1 hatched
  COLORREF color = 0;
  int hatch = -1;
};

class CSolidBrush : public CBrush {
 public:
  explicit CSolidBrush(COLORREF c) { color = c; }
  int GetKind() const override { return 0; }
};

class CHatchBrush : public CBrush {
 public:
  CHatchBrush(int style, COLORREF c) {
    hatch = style;
    color = c;
  }
  int GetKind() const override { return 1; }
};

class CPen : public CGDIObject {
 public:
  int kind = 0;  // 0 solid, 1 hatched
  int width = 1;  // device pixels
  COLORREF color = 0;
  int hatch = -1;
};

// An outline path in the point encoding of GDI paths.
struct PathPoint {
  int32_t x, y;
  uint8_t type;  // PT_MOVETO, PT_LINETO, PT_BEZIERTO; bit 0 closes the figure
};

class CPath : public CGDIObject {
 public:
  CPath();
  // The glyph outlines of a single-line text with its top-left corner at
  // the position.
  bool AddString(const WString& text, const CFont& font, const POINT& origin);
  bool AddRectangle(const RECT& rect);
  bool AddEllipse(const RECT& rect);
  void CopyPoints(std::vector<PathPoint>* out) const { *out = points_; }
  const std::vector<PathPoint>& Points() const { return points_; }
  // The points in the other order: the first becomes a move-to, the last
  // takes the type of the point before it.
  void Reverse();
  bool IsEmpty() const { return points_.empty(); }

 private:
  std::vector<PathPoint> points_;
  HDC dc_;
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
