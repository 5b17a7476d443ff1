// A small drawing layer over the platform's GDI: a drawing session over a
// device context (CGraphics) while which drawing objects may exist; paths
// of text outlines, ellipses and rectangles stroked with pens and filled
// with brushes; bitmaps read from BMP files into 24-bit pixels that can be
// lightened, turned grey, scaled and drawn. Everything is drawn under the
// session's transform by a back end (the display back end paints with GDI
// on the session's device context).
#pragma once

#include <cstdint>
#include <memory>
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

// A point of a path in GDI's encoding: type 6 moves, 2 draws a line, 4 is
// one of three Bézier points; bit 0 closes the figure at the point.
struct PathPoint {
  int32_t x = 0, y = 0;
  uint8_t type = 0;
  bool operator==(const PathPoint& o) const { return x == o.x && y == o.y && type == o.type; }
};
struct BrushDesc {
  int32_t kind = 0;  // 0 solid, 1 hatched
  COLORREF colour = 0;
  int32_t hatch = -1;
};
struct PenDesc {
  int32_t style = 0;  // always solid
  int32_t width = 0;  // device units
};
// What every back-end call gets of the session's device context.
struct Surface {
  void* context = nullptr;
  void* second = nullptr;
  HDC dc = nullptr;
};
struct OutputRecord {
  WString text;
};
// A packed 24-bit picture: its 44-byte header and its bottom-up rows.
struct ImageRef {
  const void* header = nullptr;
  const void* pixels = nullptr;
};

// A drawing back end: gets every drawing in device coordinates.
class IPrnDriver {
 public:
  virtual ~IPrnDriver() = default;
  virtual bool GetResolution(const Surface& surface, int32_t* dpiX, int32_t* dpiY) = 0;
  virtual bool EndDrawing() = 0;
  virtual bool StrokePath(const Surface* surface, void* data, const std::vector<PathPoint>* points,
                          const BrushDesc* stroke, const PenDesc* pen) = 0;
  virtual bool StrokeAndFillPath(const Surface* surface, void* data, const std::vector<PathPoint>* points,
                                 const BrushDesc* stroke, const PenDesc* pen, const BrushDesc* fill) = 0;
  virtual bool FillPath(const Surface* surface, void* data, const std::vector<PathPoint>* points,
                        const BrushDesc* fill) = 0;
  virtual bool DrawImage(const Surface* surface, void* data, const RECT& rect, const ImageRef& image,
                         int32_t reserved, DWORD rop) = 0;
  virtual void AttachOutput(OutputRecord* output) = 0;
  virtual bool WriteOutput(const WString& text) = 0;
};

class CPrnDriver : public IPrnDriver {
 public:
  bool GetResolution(const Surface&, int32_t*, int32_t*) override { return false; }
  bool EndDrawing() override { return true; }
  bool StrokePath(const Surface*, void*, const std::vector<PathPoint>*, const BrushDesc*, const PenDesc*) override {
    return false;
  }
  bool StrokeAndFillPath(const Surface*, void*, const std::vector<PathPoint>*, const BrushDesc*, const PenDesc*,
                         const BrushDesc*) override {
    return false;
  }
  bool FillPath(const Surface*, void*, const std::vector<PathPoint>*, const BrushDesc*) override { return false; }
  bool DrawImage(const Surface*, void*, const RECT&, const ImageRef&, int32_t, DWORD) override { return false; }
  void AttachOutput(OutputRecord* output) override;
  bool WriteOutput(const WString& text) override;

 protected:
  OutputRecord* output_ = nullptr;
};

// Paints with GDI on the surface's device context.
class CPrnDriverDisp : public CPrnDriver {
 public:
  bool GetResolution(const Surface& surface, int32_t* dpiX, int32_t* dpiY) override;
  bool StrokePath(const Surface* surface, void* data, const std::vector<PathPoint>* points, const BrushDesc* stroke,
                  const PenDesc* pen) override;
  bool StrokeAndFillPath(const Surface* surface, void* data, const std::vector<PathPoint>* points,
                         const BrushDesc* stroke, const PenDesc* pen, const BrushDesc* fill) override;
  bool FillPath(const Surface* surface, void* data, const std::vector<PathPoint>* points,
                const BrushDesc* fill) override;
  bool DrawImage(const Surface* surface, void* data, const RECT& rect, const ImageRef& image, int32_t reserved,
                 DWORD rop) override;
};

// The screen's resolution.
class GDIInfo {
 public:
  GDIInfo();
  virtual ~GDIInfo() = default;
  int32_t dpiX = 0, dpiY = 0;
};

class CDC {
 public:
  CDC(HDC dc, void* context) : dc_(dc), context_(context) {}
  virtual ~CDC() = default;
  HDC GetHandle() const { return dc_; }
  void* GetContext() const { return context_; }
  // The back end that draws on this device context, owned by the caller;
  // none for a plain one.
  virtual IPrnDriver* CreateDriver() { return nullptr; }

 private:
  HDC dc_;
  void* context_;
};

class CPaintDC : public CDC {
 public:
  using CDC::CDC;
  IPrnDriver* CreateDriver() override { return new CPrnDriverDisp; }
};

class CBitmap;
class CBrush;
class CPath;
class CPen;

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
  // The path's outline in the pen's colour (a solid or hatched pen).
  bool DrawPath(const CPen& pen, const CPath& path);
  bool FillPath(const CBrush& brush, const CPath& path);
  // The bitmap into the rectangle (left, top, right, bottom) under the
  // session's transform.
  bool DrawBitmap(const CBitmap& bitmap, const RECT& rect);
  static bool IsStarted();
  // The device context of the innermost running session, or none.
  static HDC CurrentDc();
  HDC GetHandle() const { return dc_ ? dc_->GetHandle() : nullptr; }

  float transform[6] = {1, 0, 0, 1, 0, 0};  // eM11, eM12, eM21, eM22, eDx, eDy
  int32_t dpiX = 0, dpiY = 0;                // of the back end

 private:
  std::vector<PathPoint> ToDevice(const std::vector<PathPoint>& points) const;

  CDC* dc_;
  std::unique_ptr<IPrnDriver> driver_;
  Surface surface_;
  uint8_t driverData_[16] = {};
  BrushDesc stroke_;
  PenDesc pen_;
  std::vector<PathPoint> work_;
  BrushDesc fill_;
};

// The base of every drawing object: made only while a session runs.
class CGDIObject {
 public:
  CGDIObject();
  virtual ~CGDIObject() = default;
};

class CFont : public CGDIObject {
 public:
  // The face name keeps at most 31 characters and always ends in a zero.
  explicit CFont(const LOGFONTW& font);
  const LOGFONTW& LogFont() const { return logFont; }
  LOGFONTW logFont{};
};

class CBrush : public CGDIObject {
 public:
  virtual int32_t GetKind() const { return -1; }
  virtual bool GetDescriptor(BrushDesc* out) const = 0;
};

class CSolidBrush : public CBrush {
 public:
  explicit CSolidBrush(COLORREF colour) : colour_(colour) {}
  int32_t GetKind() const override { return 0; }
  bool GetDescriptor(BrushDesc* out) const override;

 private:
  COLORREF colour_;
};

class CHatchBrush : public CBrush {
 public:
  CHatchBrush(int32_t hatch, COLORREF colour) : colour_(colour), hatch_(hatch) {}
  int32_t GetKind() const override { return 1; }
  bool GetDescriptor(BrushDesc* out) const override;

 private:
  COLORREF colour_;
  int32_t hatch_;
};

class CPen : public CGDIObject {
 public:
  int32_t kind = 0;  // 0 solid, 1 hatched
  int32_t width = 1;
  COLORREF colour = 0;
  int32_t hatch = -1;
};

// Figures recorded on the session's device context and kept as points.
class CPath : public CGDIObject {
 public:
  CPath();
  // The outline of the text in the font, its cell's top left at `origin`;
  // false when the text has no outline (an empty text).
  bool AddString(const WString& text, const CFont& font, POINT origin);
  bool AddEllipse(const RECT& rect);
  bool AddRectangle(const RECT& rect);
  // Appends the device context's last closed path; false when it has none.
  bool AppendCurrentPath();
  void CopyPoints(std::vector<PathPoint>* out) const { *out = points_; }
  // The points in the other direction, starting with a move.
  void Reverse();
  const std::vector<PathPoint>& Points() const { return points_; }
  bool IsEmpty() const { return points_.empty(); }

 private:
  bool AddFigure(bool ellipse, const RECT& rect);
  bool AppendPathOf(HDC dc);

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
  // The 44-byte header of the pixels: the info header and one zero entry.
  const uint8_t* Header() const { return header_; }
  // Lightens toward white: 100 keeps the picture, 0 makes it white;
  // percentages above 100 count as 100.
  bool SetDensity(uint16_t percent);
  // Each pixel's grey: 0.3 red + 0.6 green + 0.1 blue.
  bool ToGray();
  // Shrinks by the factor (above 1 or not above 0: unchanged).
  bool Scale(double factor);
  static size_t Stride(int32_t width) { return (static_cast<size_t>(width) * 3 + 3) / 4 * 4; }

 private:
  void UpdateHeader();

  BmpImage image_;
  uint8_t header_[44] = {};
};

}  // namespace Qzpf
