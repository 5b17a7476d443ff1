// The current watermark as one drawable record, read from the wm settings
// (CWatermarkInfo), and its painter over the drawing layer: text and time
// stamps as filled glyph outlines under the world transform, pictures as
// scaled images that are never turned, at one of nine anchors with an
// offset or tiled over the page.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/mini_gdi.h"
#include "ticket/device_model_mgr.h"
#include "win/types.h"
#include "win/wingdi.h"

namespace Qzpf {

enum WatermarkType : int32_t { kWatermarkText = 0, kWatermarkBitmap = 1, kWatermarkTimeStamp = 2 };
enum WatermarkBorder : int32_t { kBorderNone = 0, kBorderCircle = 1, kBorderSquare = 2 };

struct WatermarkRecord {
  int32_t type = kWatermarkText;
  char16_t text[65] = {};
  char16_t bitmap[261] = {};
  LOGFONTW font{};  // height and width in points
  COLORREF color = 0;
  int16_t angle = 0;
  int16_t scale = 100;
  int16_t density = 100;
  int32_t position = 4;  // 0 LeftTop ... 8 RightBottom
  int32_t horizontal = 0;  // tenths of a millimetre, to the right
  int32_t vertical = 0;    // tenths of a millimetre, upwards
  int32_t border = kBorderNone;
  bool repeat = false;
};

class CWatermarkInfo {
 public:
  explicit CWatermarkInfo(IDeviceModelMgr* manager) : manager_(manager) {}
  virtual ~CWatermarkInfo() = default;
  // true when every setting was read and understood; the record is filled
  // as far as the reading got.
  bool ReadWatermarkProperties();
  const WatermarkRecord& Record() const { return record_; }

 private:
  IDeviceModelMgr* manager_;
  WatermarkRecord record_;
};

// The local time of this moment in the form `wmTimeFormat` names, cut to
// the buffer (at most size - 1 units and the terminator).
bool FormatTimeStamp(IDeviceModelMgr* manager, char16_t* buffer, size_t size);

// Tiles laid on one page at most: a tiny text or picture on a big surface
// would otherwise fill the page with millions of copies.
constexpr size_t kMaxTiles = 16384;

class CWatermarkPainter {
 public:
  // `surface` is the drawing's width and height (its centre is the page's
  // origin); `page`'s right and bottom are the page width and height that
  // anchors and tiles use. Both in painter units: pixels of the screen.
  CWatermarkPainter(CGraphics* graphics, HDC measure, SIZE surface, const RECT& page);
  virtual ~CWatermarkPainter() = default;

  bool DrawTextWatermark();
  bool DrawBitmapWatermark();
  bool GetExtent(RECT* rect);
  bool GetPlacedRect(RECT* rect);
  bool DrawSample();

  // The pieces of the drawing, open to tests.
  COLORREF GetDrawColor() const;
  float GetBorderWidth() const;
  LOGFONTW GetScaledLogFont() const;
  SIZE MeasureText();
  SIZE GetTextBoxSize();
  SIZE GetRotatedExtent(SIZE box) const;
  void GetPosition(SIZE size, float* x, float* y) const;
  std::vector<POINT> GetTilePositions(SIZE step) const;
  SIZE BitmapSize(const CBitmap& bitmap) const;

  WatermarkRecord record;
  bool color = true;
  bool hatch = false;
  float sampleScale = 1.0f;
  float fontScale = 1.0f;

 private:
  void SetTransform(float ox, float oy, float x, float y, int angle);
  void BuildFrame(const RECT& box, bool tiles, CPath* border, POINT* textAt, float* pad);
  void FillShapes(const CBrush& brush, const CPath& border, const CPath& text);
  bool DrawTextTiles(SIZE box);
  void DrawBitmapTiles(CBitmap* bitmap, SIZE size);
  void DrawSampleOutline(const RECT& box);

  CGraphics* graphics_;
  HDC measure_;
  SIZE surface_;
  RECT page_;
  GDIInfo screen_;
};

}  // namespace Qzpf
