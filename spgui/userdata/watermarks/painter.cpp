// The watermark painter. Its units are pixels of the screen; the last step
// of the world transform scales them to the device the session draws on,
// so the same arithmetic serves the preview and the printed page.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "userdata/watermark_painter.h"

namespace Qzpf {
namespace {

constexpr double kPi = 3.1415925;
constexpr double kBitmapBudget = 13791008.0;  // pixels handed to the device for tiles

// Drops the fraction and saturates, because casting a double outside the int32_t range is
// undefined. 2.7 gives 2, -2.7 gives -2, 3e9 gives INT32_MAX, and a NaN fails the first test and
// gives INT32_MIN.
int32_t Trunc(double v) {
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (!(v < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// a then b, as the transform steps are appended.
void Combine(float* a, const float* b) {
  // Points are row vectors, so a translation already in a is turned or mirrored by b as well. The
  // product goes through r because a's old elements are still read while the new ones are formed.
  const float r[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                      a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                      a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
  std::copy(r, r + 6, a);
}

}  // namespace

// page is not an ordinary rectangle: right and bottom are read as the width and height of the
// printable area, not as edges. graphics and measure are kept as plain handles and must outlive
// the drawing calls.
CWatermarkPainter::CWatermarkPainter(CGraphics* graphics, HDC measure, SIZE surface, const RECT& page)
    : graphics_(graphics), measure_(measure), surface_(surface), page_(page) {}

// Density moves each channel towards white: 100 keeps the colour and 0 gives white. At density 30
// a channel of 0 becomes 0 + 255 * 70 / 100 = 178.
COLORREF CWatermarkPainter::GetDrawColor() const {
  const int32_t d = 100 - record.density;
  uint32_t c[3] = {record.color & 0xFF, (record.color >> 8) & 0xFF, (record.color >> 16) & 0xFF};
  for (uint32_t& v : c) {
    const int64_t lighter = static_cast<int64_t>(v) + static_cast<int64_t>(255 - v) * d / 100;
    v = static_cast<uint32_t>(lighter) & 0xFF;
  }
  // Grey is taken from the lightened channels, not from the record's colour. The weights add up to
  // 1, so white stays white, while a pure blue of 255 gives 25.
  if (!color) {
    const auto g = static_cast<uint32_t>(Trunc(c[0] * 0.3 + c[1] * 0.6 + c[2] * 0.1)) & 0xFF;
    c[0] = c[1] = c[2] = g;
  }
  return c[0] | (c[1] << 8) | (c[2] << 16);
}

// The record holds the font size in points. The negative lfHeight asks GDI for a character height
// instead of a cell height: 72 points at 96 dpi and fontScale 1 give -96. A width of 0 stays 0,
// which leaves the width to the font mapper.
LOGFONTW CWatermarkPainter::GetScaledLogFont() const {
  LOGFONTW f = record.font;
  f.lfWidth = -MulDiv(Trunc(static_cast<double>(static_cast<float>(record.font.lfWidth) * fontScale) + 0.5),
                      screen_.dpiX, 72);
  f.lfHeight = -MulDiv(Trunc(static_cast<double>(static_cast<float>(record.font.lfHeight) * fontScale) + 0.5),
                       screen_.dpiY, 72);
  return f;
}

// lfHeight is negative here, so the negative factors give a positive width: -96 gives 5.76, or
// 6.72 at weight 700. record.border is not looked at, so text without a border gets this padding
// in GetPosition too.
float CWatermarkPainter::GetBorderWidth() const {
  if (record.type == kWatermarkBitmap) return 0;
  const LOGFONTW f = GetScaledLogFont();
  return static_cast<float>(f.lfHeight * (f.lfWeight == 700 ? -0.07 : -0.06) * sampleScale);
}

SIZE CWatermarkPainter::MeasureText() {
  SIZE size{0, 0};
  if (!measure_) return size;
  const LOGFONTW f = GetScaledLogFont();
  const HFONT font = CreateFontIndirectW(&f);
  if (!font) return size;
  const HGDIOBJ old = SelectObject(measure_, font);
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT fills r with the size and draws nothing, so the measuring DC keeps its picture.
  DrawTextW(measure_, record.text, -1, &r, DT_CALCRECT | DT_SINGLELINE);
  // The font must leave the DC before it is deleted, since GDI objects may not be deleted while
  // selected.
  SelectObject(measure_, old);
  DeleteObject(font);
  size.cx = r.right - r.left;
  size.cy = r.bottom - r.top;
  // Room for the slant of the last letter, which the measured rectangle leaves out: a height of
  // 100 adds 26.
  if (record.font.lfItalic == 1) size.cx += Trunc(size.cy * 0.2679492);
  return size;
}

SIZE CWatermarkPainter::GetTextBoxSize() {
  const SIZE t = MeasureText();
  const double p = GetBorderWidth();
  switch (record.border) {
    case kBorderSquare:
      // A tenth of the text size is left free on either side, and BuildFrame offsets the text to
      // match. A 100 x 20 text with a border of 5.76 gives 125 x 29.
      return SIZE{Trunc(t.cx * 1.2 + p), Trunc(t.cy * 1.2 + p)};
    case kBorderCircle: {
      // The diagonal in 64 bits: a large text must not wrap the square.
      const int64_t sq = static_cast<int64_t>(t.cx) * t.cx + static_cast<int64_t>(t.cy) * t.cy;
      const int32_t side = Trunc(p + std::sqrt(static_cast<double>(sq)));
      return SIZE{side, side};
    }
    default:
      return t;
  }
}

SIZE CWatermarkPainter::GetRotatedExtent(SIZE box) const {
  // Whole turns and negative angles folded into one turn first.
  const int a = ((record.angle % 360) + 360) % 360;
  // The bounding box is the same for angles mirrored at an axis, so the angle is folded into 0 to
  // 90, where sine and cosine are not negative. 135 and 225 both become 45; at 90 a 100 x 20 box
  // gives 20 x 100.
  const int b = a <= 90 ? a : a <= 180 ? 180 - a : a <= 270 ? a - 180 : 360 - a;
  const double r = b / 180.0 * kPi;
  return SIZE{Trunc(box.cx * std::cos(r) + box.cy * std::sin(r)), Trunc(box.cx * std::sin(r) + box.cy * std::cos(r))};
}

// Returns the offset of the watermark's centre from the page centre, with y upwards, as
// SetTransform expects it. The record's offsets are tenths of a millimetre: 254 at 96 dpi is 96
// pixels.
void CWatermarkPainter::GetPosition(SIZE size, float* x, float* y) const {
  const float pad = GetBorderWidth() * 0.5f;
  const float x0 = static_cast<float>(record.horizontal * 0.03937008 * screen_.dpiX / 10);
  const float y0 = static_cast<float>(record.vertical * 0.03937008 * screen_.dpiY / 10);
  const float hx = static_cast<float>(size.cx / 2), hy = static_cast<float>(size.cy / 2);
  const float hW = static_cast<float>(page_.right / 2), hH = static_cast<float>(page_.bottom / 2);
  // Half the size and half the page bring the watermark's edge to the page's edge. With a page
  // width of 800, a size of 100, and no offset or padding, left is 50 - 400 = -350.
  const float left = hx + x0 + pad - hW, right = hW + x0 - hx - pad;
  const float top = hH + y0 - hy - pad, bottom = hy + y0 + pad - hH;
  switch (record.position) {
    case 0: *x = left; *y = top; break;
    case 1: *x = x0; *y = top; break;
    case 2: *x = right; *y = top; break;
    case 3: *x = left; *y = y0; break;
    case 5: *x = right; *y = y0; break;
    case 6: *x = left; *y = bottom; break;
    case 7: *x = x0; *y = bottom; break;
    case 8: *x = right; *y = bottom; break;
    // The middle position, 4, lands here together with any value outside 0 to 8.
    default: *x = x0; *y = y0; break;
  }
}

std::vector<POINT> CWatermarkPainter::GetTilePositions(SIZE step) const {
  std::vector<POINT> tiles;
  // A step of zero or less would never reach the end of the surface.
  if (step.cx <= 0 || step.cy <= 0) return tiles;
  // Tiles cover the whole surface, column by column, including those cut by its edge: a 250 x 100
  // surface with a 100 x 60 step gives 3 columns of 2. The 64-bit counters cannot overflow on the
  // last step.
  for (int64_t x = 0; x < surface_.cx; x += step.cx) {
    for (int64_t y = 0; y < surface_.cy; y += step.cy) {
      if (tiles.size() >= kMaxTiles) return tiles;
      tiles.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
    }
  }
  return tiles;
}

// A bitmap pixel counts as 0.0039 inch at a scale of 100 percent, so 256 pixels at 96 dpi become
// 96. The result depends on the bitmap's current pixel count, so it has to be taken before the
// bitmap is resampled.
SIZE CWatermarkPainter::BitmapSize(const CBitmap& bitmap) const {
  const float sx = static_cast<float>(bitmap.Width()) * 0.0039f * static_cast<float>(screen_.dpiX) * record.scale / 100;
  const float sy = static_cast<float>(bitmap.Height()) * 0.0039f * static_cast<float>(screen_.dpiY) * record.scale / 100;
  return SIZE{Trunc(sx + 0.5), Trunc(sy + 0.5)};
}

// The order of the steps matters. The box is centred on the origin, y is turned upwards, then come
// rotation, sample scale and offset, y is turned back, and the surface centre is added. With ox =
// -50, oy = -10, x = -350, y = 0, no angle, and an 800 x 1000 surface, the box's corner lands at
// (0, 490).
void CWatermarkPainter::SetTransform(float ox, float oy, float x, float y, int angle) {
  float* m = graphics_->transform;
  const float identity[6] = {1, 0, 0, 1, 0, 0};
  // Starting from identity keeps the transform of one tile out of the next.
  std::copy(identity, identity + 6, m);
  graphics_->TranslateTransform(ox, oy);
  const float mirror[6] = {1, 0, 0, -1, 0, 0};
  Combine(m, mirror);
  const double r = angle / 180.0 * kPi;
  const float turn[6] = {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)),
                         static_cast<float>(-std::sin(r)), static_cast<float>(std::cos(r)), 0, 0};
  Combine(m, turn);
  // Scaling before the offset shrinks the watermark about its own centre and leaves x and y in
  // full pixels.
  graphics_->ScaleTransform(sampleScale, sampleScale);
  graphics_->TranslateTransform(x, y);
  Combine(m, mirror);
  graphics_->TranslateTransform(static_cast<float>(surface_.cx / 2), static_cast<float>(surface_.cy / 2));
  graphics_->ScaleTransform(static_cast<float>(graphics_->dpiX) / static_cast<float>(screen_.dpiX),
                            static_cast<float>(graphics_->dpiY) / static_cast<float>(screen_.dpiY));
}

// r must start at (0, 0), because its right and bottom are also used as the width and height of
// the box. The border is built as two outlines, half its thickness inside r and half outside.
void CWatermarkPainter::BuildFrame(const RECT& r, bool tiles, CPath* border, POINT* textAt, float* pad) {
  const double p = GetBorderWidth(), half = p * 0.5;
  *pad = static_cast<float>(half);
  const SIZE t = MeasureText();
  const RECT inner{Trunc(r.left + half + 0.5), Trunc(r.top + half + 0.5), Trunc(r.right - half + 0.5),
                   Trunc(r.bottom - half + 0.5)};
  const RECT outer{Trunc(r.left - half + 0.5), Trunc(r.top - half + 0.5), Trunc(r.right + half + 0.5),
                   Trunc(r.bottom + half + 0.5)};
  // Tiles cut the text offset of a square border where a single watermark rounds it: 15.76 gives
  // 15 for tiles and 16 otherwise.
  const double round = tiles ? 0.0 : 0.5;
  *textAt = POINT{0, 0};
  if (record.border == kBorderSquare || record.border == kBorderCircle) {
    const bool square = record.border == kBorderSquare;
    auto add = [&](const RECT& rect) { square ? border->AddRectangle(rect) : border->AddEllipse(rect); };
    if (tiles) {
      add(inner);
      // Reversing the first outline before the second is added makes them run in opposite
      // directions, so the area between them fills as a ring and the middle stays open.
      border->Reverse();
      add(outer);
    } else {
      add(outer);
      border->Reverse();
      add(inner);
    }
    if (square) {
      *textAt = POINT{Trunc(t.cx * 0.20000005 * 0.5 + p + round), Trunc(t.cy * 0.20000005 * 0.5 + p + round)};
    } else {
      *textAt = POINT{Trunc((r.right - t.cx) / 2 + half + 0.5), Trunc((r.bottom - t.cy) / 2 + half + 0.5)};
    }
  }
}

void CWatermarkPainter::FillShapes(const CBrush& brush, const CPath& border, const CPath& text) {
  if (!border.IsEmpty()) graphics_->FillPath(brush, border);
  if (!text.IsEmpty()) graphics_->FillPath(brush, text);
}

bool CWatermarkPainter::DrawTextWatermark() {
  if (record.text[0] == 0 || !graphics_) return true;
  const SIZE s = GetTextBoxSize();
  // A text of no size (no font could measure it) draws nothing.
  if (s.cx <= 0 || s.cy <= 0) return true;
  if (record.repeat) return DrawTextTiles(s);
  // Turning a circle does not change its extent; other shapes are placed by the bounding box of
  // the turned text.
  const SIZE placed = record.border == kBorderCircle ? s : GetRotatedExtent(s);
  float x = 0, y = 0;
  GetPosition(placed, &x, &y);
  // The centring offset uses the unturned size s, because the paths are built in that box and
  // rotated about its middle; placed serves GetPosition alone.
  SetTransform(static_cast<float>(-(s.cx / 2)), static_cast<float>(-(s.cy / 2)), x, y, record.angle);
  CPath border, text;
  POINT at{};
  float pad = 0;
  BuildFrame(RECT{0, 0, s.cx, s.cy}, false, &border, &at, &pad);
  text.AddString(record.text, CFont(GetScaledLogFont()), at);
  const COLORREF c = GetDrawColor();
  std::unique_ptr<CBrush> brush;
  if (hatch) brush = std::make_unique<CHatchBrush>(HS_VERTICAL, c);
  else brush = std::make_unique<CSolidBrush>(c);
  FillShapes(*brush, border, text);
  return true;
}

bool CWatermarkPainter::DrawTextTiles(SIZE s) {
  // The step is the turned box, so the boxes of neighbouring tiles meet without overlapping.
  const SIZE tile = record.border == kBorderCircle ? s : GetRotatedExtent(s);
  const std::vector<POINT> origins = GetTilePositions(tile);
  if (origins.empty()) return true;
  CPath border, text;
  POINT at{};
  float half = 0;
  // Paths and brush are built once and shared by the tiles; what changes from tile to tile is the
  // transform.
  BuildFrame(RECT{0, 0, s.cx, s.cy}, true, &border, &at, &half);
  text.AddString(record.text, CFont(GetScaledLogFont()), at);
  const COLORREF c = GetDrawColor();
  std::unique_ptr<CBrush> brush;
  if (hatch) brush = std::make_unique<CHatchBrush>(HS_VERTICAL, c);
  else brush = std::make_unique<CSolidBrush>(c);
  const int32_t hp = Trunc(half + 0.5);
  const int32_t W = page_.right, H = page_.bottom;
  for (const POINT& o : origins) {
    // Tile origins count from the top left of the printable area, while SetTransform wants centres
    // measured from the page middle with y upwards; hence the half sizes and the subtracted o.y.
    // The record's position and offsets play no part here.
    const float x = static_cast<float>(tile.cx / 2 - W / 2 + hp + o.x);
    const float y = static_cast<float>(H / 2 - o.y - hp - tile.cy / 2);
    SetTransform(static_cast<float>(-(s.cx / 2)), static_cast<float>(-(s.cy / 2)), x, y, record.angle);
    FillShapes(*brush, border, text);
  }
  return true;
}

bool CWatermarkPainter::DrawBitmapWatermark() {
  if (record.bitmap[0] == 0 || !graphics_) return true;
  CBitmap bitmap(record.bitmap);
  bitmap.SetDensity(static_cast<uint16_t>(record.density < 0 ? 0 : record.density));
  if (!color && bitmap.IsLoaded()) bitmap.ToGray();
  if (record.scale == 0) return true;
  // Later resampling must not change the drawn size, so it is fixed here and handed on to
  // DrawBitmapTiles.
  const SIZE size = BitmapSize(bitmap);
  // A picture that comes out smaller than a pixel draws nothing.
  if (size.cx <= 0 || size.cy <= 0) return true;
  if (record.repeat) {
    DrawBitmapTiles(&bitmap, size);
    return true;
  }
  float x = 0, y = 0;
  GetPosition(size, &x, &y);
  SetTransform(static_cast<float>(-(size.cx / 2)), static_cast<float>(-(size.cy / 2)), x, y, 0);
  return graphics_->DrawBitmap(bitmap, RECT{0, 0, size.cx, size.cy});
}

void CWatermarkPainter::DrawBitmapTiles(CBitmap* bitmap, SIZE size) {
  const std::vector<POINT> origins = GetTilePositions(size);
  const double n = static_cast<double>(origins.size());
  const double bw = bitmap->Width(), bh = bitmap->Height();
  if (origins.empty() || bw <= 0 || bh <= 0) return;
  const double scale = record.scale;
  const double e = std::min(kBitmapBudget, static_cast<double>(static_cast<float>(bw * 0.0039 * 200 * scale / 100) *
                                                               static_cast<float>(bh * 0.0039 * 200 * scale / 100) *
                                                               static_cast<float>(n)));
  // g0 is the factor at which all n tiles together hold as many pixels as 15 source pictures, and
  // fit is the one at which they just use up the budget. With n = 60, g0 is 0.5.
  const double g0 = std::sqrt(15 / n);
  const double h15 = bw * g0 * bh * g0 * n;
  const double fit = std::sqrt(kBitmapBudget / bw / bh / n);
  double g = g0;
  // A 1000 x 1000 picture in 60 tiles gives h15 = 15000000, over the budget, so g is about 0.48. A
  // 100 x 100 picture gives h15 = 150000 and, at scale 100, e = 365040; its 600000 pixels fit the
  // budget, so it keeps its own resolution.
  if (h15 > kBitmapBudget) {
    g = fit;
  } else if (e > h15) {
    g = bw * bh * n <= kBitmapBudget ? 1.0 : (e == kBitmapBudget ? fit : g0);
  }
  bitmap->Scale(g);
  const int32_t W = page_.right, H = page_.bottom;
  for (const POINT& o : origins) {
    const float x = static_cast<float>(size.cx / 2 - W / 2 + o.x);
    const float y = static_cast<float>(H / 2 - o.y - size.cy / 2);
    SetTransform(static_cast<float>(-(size.cx / 2)), static_cast<float>(-(size.cy / 2)), x, y, 0);
    graphics_->DrawBitmap(*bitmap, RECT{0, 0, size.cx, size.cy});
  }
}

bool CWatermarkPainter::GetExtent(RECT* rect) {
  if (!rect) return false;
  SIZE size{0, 0};
  if (record.type == kWatermarkBitmap) {
    CBitmap bitmap(record.bitmap);
    size = BitmapSize(bitmap);
  } else {
    size = GetTextBoxSize();
    if (record.border != kBorderCircle) size = GetRotatedExtent(size);
  }
  *rect = RECT{0, 0, size.cx, size.cy};
  return true;
}

bool CWatermarkPainter::GetPlacedRect(RECT* rect) {
  if (!rect || record.repeat || (record.horizontal == 0 && record.vertical == 0)) return false;
  SIZE size{0, 0};
  if (record.type == kWatermarkBitmap) {
    CBitmap bitmap(record.bitmap);
    size = BitmapSize(bitmap);
  } else {
    size = GetTextBoxSize();
  }
  const SIZE placed = record.border == kBorderCircle ? size : GetRotatedExtent(size);
  float x = 0, y = 0;
  GetPosition(placed, &x, &y);
  // Back from centre offsets with y upwards to the surface's top-left coordinates. On an 800 x
  // 1000 surface, a 100 x 20 box at x = -350, y = 440 starts at (0, 50).
  const float cx = static_cast<float>(surface_.cx / 2) + x - static_cast<float>(placed.cx / 2);
  const float cy = static_cast<float>(surface_.cy / 2) - y - static_cast<float>(placed.cy / 2);
  const int32_t q = Trunc(GetBorderWidth() * 0.5 + 0.5);
  *rect = RECT{Trunc(cx - q), Trunc(cy - q), Trunc(placed.cx + cx + q), Trunc(placed.cy + cy + q)};
  return true;
}

// Draws with the transform the caller has set. The border is stroked with a pen instead of filled
// as a ring, and the text offsets match those BuildFrame uses for a single watermark.
void CWatermarkPainter::DrawSampleOutline(const RECT& box) {
  const COLORREF c = GetDrawColor();
  std::unique_ptr<CBrush> brush;
  if (hatch) brush = std::make_unique<CHatchBrush>(HS_VERTICAL, c);
  else brush = std::make_unique<CSolidBrush>(c);
  const double p = GetBorderWidth();
  const SIZE t = MeasureText();
  CPen pen;
  pen.kind = brush->GetKind();
  pen.colour = c;
  BrushDesc desc;
  pen.hatch = brush->GetDescriptor(&desc) ? desc.hatch : -1;
  pen.width = Trunc(graphics_->dpiY * p / screen_.dpiY + 0.5);
  POINT at{0, 0};
  CPath outline;
  if (record.border == kBorderSquare) {
    outline.AddRectangle(box);
    graphics_->DrawPath(pen, outline);
    at = POINT{Trunc(t.cx * 0.20000005 * 0.5 + p + 0.5), Trunc(t.cy * 0.20000005 * 0.5 + p + 0.5)};
  } else if (record.border == kBorderCircle) {
    outline.AddEllipse(box);
    graphics_->DrawPath(pen, outline);
    at = POINT{Trunc((box.right - t.cx) / 2 + p * 0.5 + 0.5), Trunc((box.bottom - t.cy) / 2 + p * 0.5 + 0.5)};
  }
  CPath text;
  text.AddString(record.text, CFont(GetScaledLogFont()), at);
  if (!text.IsEmpty()) graphics_->FillPath(*brush, text);
}

bool CWatermarkPainter::DrawSample() {
  if (sampleScale == 1.0f || !graphics_) return false;
  if (record.type == kWatermarkBitmap) {
    if (record.bitmap[0] == 0) return true;
    CBitmap bitmap(record.bitmap);
    bitmap.SetDensity(static_cast<uint16_t>(record.density < 0 ? 0 : record.density));
    if (!color && bitmap.IsLoaded()) bitmap.ToGray();
    const SIZE size = BitmapSize(bitmap);
    if (size.cx <= 0 || size.cy <= 0) return true;
    SetTransform(static_cast<float>(-(size.cx / 2)), static_cast<float>(-(size.cy / 2)), 0, 0, 0);
    graphics_->DrawBitmap(bitmap, RECT{0, 0, size.cx, size.cy});
    return true;
  }
  if (record.text[0] == 0) return true;
  const SIZE s = GetTextBoxSize();
  if (s.cx <= 0 || s.cy <= 0) return true;
  // GetBorderWidth already contains sampleScale, so the division restores the full width. The
  // shift is applied after the scaling and is therefore in surface pixels.
  const float shadow = GetBorderWidth() / sampleScale;
  const float ox = static_cast<float>(-(s.cx / 2)), oy = static_cast<float>(-(s.cy / 2));
  SetTransform(ox, oy, shadow, -shadow, record.angle);
  // The grey copy goes first so that the blue one covers it. Both colours overwrite the painter's
  // record, and GetDrawColor still applies the density to them.
  record.color = 0xC8C8C8;
  DrawSampleOutline(RECT{0, 0, s.cx, s.cy});
  SetTransform(ox, oy, 0, 0, record.angle);
  record.color = 0xFF0000;
  DrawSampleOutline(RECT{0, 0, s.cx, s.cy});
  return true;
}

}  // namespace Qzpf
