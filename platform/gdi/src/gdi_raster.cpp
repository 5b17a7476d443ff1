// The raster of memory DCs: fills, figures, transfers and glyphs drawn into
// the rows of a 32-bit DIB (blue, green, red, unused per pixel).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

#include "gdi_internal.h"
#include "win/error.h"

namespace {

// COLORREF keeps red in its lowest byte while the raster keeps blue there, so the two swap places:
// 0x332211 (red 0x11) becomes 0x112233.
uint32_t Pixel(COLORREF c) { return static_cast<uint32_t>(GetBValue(c)) | (GetGValue(c) << 8) | (GetRValue(c) << 16); }

// Does no bounds check, so callers clip y first. In a bottom-up raster of height 100, y 0 is
// stored row 99.
uint32_t* Row(const PLAT_GDI_RASTER& r, LONG y) {
  LONG row = r.topDown ? y : r.height - 1 - y;
  return reinterpret_cast<uint32_t*>(r.bits + static_cast<size_t>(row) * static_cast<size_t>(r.stride));
}

RECTL Clip(const PLAT_GDI_RASTER& r, RECTL a) {
  return PlatGdi_IntersectRect(a, r.clip);
}

void Span(const PLAT_GDI_RASTER& r, LONG y, LONG x0, LONG x1, uint32_t px) {
  // This test has to precede Row, which would otherwise form an address outside the bitmap. x1 is
  // exclusive, like the clip's right edge.
  if (y < r.clip.top || y >= r.clip.bottom) return;
  x0 = std::max(x0, r.clip.left);
  x1 = std::min(x1, r.clip.right);
  if (x0 >= x1) return;
  uint32_t* p = Row(r, y);
  std::fill(p + x0, p + x1, px);
}

void Fill(const PLAT_GDI_RASTER& r, RECTL a, uint32_t px) {
  a = Clip(r, a);
  for (LONG y = a.top; y < a.bottom; ++y) Span(r, y, a.left, a.right, px);
}

// A hatch brush's pixel at (x, y): the colour on its lines, else white.
bool HatchOn(int hatch, LONG x, LONG y) {
  // The pattern is counted from the raster's origin, not from the figure's, so hatched areas that
  // touch continue each other's lines.
  switch (hatch) {
    case 0: return y % 8 == 0;                      // horizontal
    case 1: return x % 8 == 0;                      // vertical
    case 2: return (x + y) % 8 == 0;                // forward diagonal
    case 3: return ((x - y) % 8 + 8) % 8 == 0;      // backward diagonal
    case 4: return x % 8 == 0 || y % 8 == 0;        // cross
    case 5: return (x + y) % 8 == 0 || ((x - y) % 8 + 8) % 8 == 0;
    default: return true;
  }
}

void FillBrush(const PLAT_GDI_RASTER& r, LONG y, LONG x0, LONG x1) {
  if (r.brushHollow) return;
  if (r.brushHatch < 0) {
    Span(r, y, x0, x1, Pixel(r.brushColor));
    return;
  }
  // Hatched pixels are written straight into the row without going through Span, so the same
  // clipping is repeated here.
  if (y < r.clip.top || y >= r.clip.bottom) return;
  x0 = std::max(x0, r.clip.left);
  x1 = std::min(x1, r.clip.right);
  uint32_t* p = Row(r, y);
  for (LONG x = x0; x < x1; ++x) p[x] = HatchOn(r.brushHatch, x, y) ? Pixel(r.brushColor) : 0xFFFFFF;
}

void Plot(const PLAT_GDI_RASTER& r, LONG x, LONG y, uint32_t px, int width) {
  // The pen is a square around the point. Width 3 covers x-1 to x+1; an even width has its extra
  // pixel to the right and below, so width 4 covers x-1 to x+2.
  LONG half = (width - 1) / 2;
  Fill(r, RECTL{x - half, y - half, x - half + width, y - half + width}, px);
}

// Bresenham's line. `last` tells whether the end point b is drawn too; leaving it out lets the
// next segment of a figure draw the shared point.
void Line(const PLAT_GDI_RASTER& r, POINT a, POINT b, bool last) {
  if (r.penHollow) return;
  uint32_t px = Pixel(r.penColor);
  int width = std::max(1, r.penWidth);
  LONG dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  LONG sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  // err weighs the steps in x against those in y. From (0,0) to (4,2) it starts at 4 - 2 = 2, and
  // the points drawn are (0,0), (1,1), (2,1) and (3,2), then (4,2) if `last` is set.
  LONG err = dx + dy;
  LONG x = a.x, y = a.y;
  for (int guard = 0; guard < 100000; ++guard) {
    if (x == b.x && y == b.y) {
      if (last) Plot(r, x, y, px, width);
      break;
    }
    Plot(r, x, y, px, width);
    LONG e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Combines one pixel by its ternary raster operation. Complemented results are masked so that the
// unused top byte stays zero; a code not listed acts as a plain source copy.
uint32_t Rop(DWORD rop, uint32_t dst, uint32_t src, uint32_t pat) {
  switch (PLAT_GDI_ROP3(rop)) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xF0: return pat;
    case 0x5A: return (pat ^ dst) & 0xFFFFFF;
    case 0x55: return ~dst & 0xFFFFFF;
    case 0xCC: return src;
    case 0x33: return ~src & 0xFFFFFF;
    case 0x88: return src & dst;
    case 0xEE: return src | dst;
    case 0x66: return src ^ dst;
    case 0x44: return src & ~dst & 0xFFFFFF;
    case 0x22: return ~src & dst & 0xFFFFFF;
    case 0xBB: return (~src | dst) & 0xFFFFFF;
    case 0xC0: return src & pat;
    case 0xAA: return dst;
    default: return src;
  }
}

// The colour of pixel (x, y) of a DIB, 0x00RRGGBB-ordered as the raster keeps it.
uint32_t DibPixel(const BITMAPINFO* info, const BYTE* bits, LONG x, LONG y) {
  const BITMAPINFOHEADER& h = info->bmiHeader;
  LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  // A negative biHeight means that the top row is stored first; otherwise the rows run from the
  // bottom up. The caller keeps x and y inside the bitmap.
  LONG row = h.biHeight < 0 ? y : height - 1 - y;
  // Rows are padded to four bytes: 5 pixels of 24 bits take (120 + 31) / 32 * 4 = 16 bytes, not
  // 15.
  LONG stride = ((h.biWidth * h.biBitCount + 31) / 32) * 4;
  const BYTE* p = bits + static_cast<size_t>(row) * static_cast<size_t>(stride);
  const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
  auto fromTable = [&](unsigned i) {
    // A biClrUsed of zero stands for the full table, 256 entries at 8 bits. An index past the
    // table gives black.
    DWORD n = h.biClrUsed ? h.biClrUsed : (1u << h.biBitCount);
    if (i >= n) return 0u;
    return static_cast<uint32_t>(table[i].rgbBlue) | (table[i].rgbGreen << 8) | (table[i].rgbRed << 16);
  };
  switch (h.biBitCount) {
    // The leftmost pixel is the highest bit of its byte: x = 10 is read from byte 1, shifted right
    // by 5.
    case 1: return fromTable((p[x / 8] >> (7 - x % 8)) & 1);
    case 4: return fromTable((p[x / 2] >> (x % 2 ? 0 : 4)) & 15);
    case 8: return fromTable(p[x]);
    case 16: {
      // Five bits per colour, with the top bit ignored. Each is scaled to 0..255, so 31 gives 255
      // and 16 gives 131.
      unsigned v = p[2 * x] | (p[2 * x + 1] << 8);
      unsigned r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
      return (b5 * 255 / 31) | ((g5 * 255 / 31) << 8) | ((r5 * 255 / 31) << 16);
    }
    case 24: return p[3 * x] | (p[3 * x + 1] << 8) | (p[3 * x + 2] << 16);
    case 32: return p[4 * x] | (p[4 * x + 1] << 8) | (p[4 * x + 2] << 16);
    default: return 0;
  }
}

}  // namespace

BOOL PlatGdi_RasterPatBlt(const PLAT_GDI_RASTER& r, RECTL rect, DWORD rop) {
  rect = Clip(r, rect);
  uint32_t pat = Pixel(r.brushColor);
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    uint32_t* p = Row(r, y);
    for (LONG x = rect.left; x < rect.right; ++x) {
      uint32_t q = r.brushHatch >= 0 ? (HatchOn(r.brushHatch, x, y) ? pat : 0xFFFFFF) : pat;
      // A pattern fill has no source, so zero is passed for it. The destination's unused byte is
      // masked off before it enters the operation.
      p[x] = Rop(rop, p[x] & 0xFFFFFF, 0, q);
    }
  }
  return TRUE;
}

BOOL PlatGdi_RasterFigure(const PLAT_GDI_RASTER& r, const std::vector<POINT>& points, bool closed, bool fill) {
  if (points.empty()) return TRUE;
  // The inside is filled before the outline is drawn, so the pen's pixels lie on top of the
  // brush's.
  if (fill && closed && !r.brushHollow && points.size() >= 3) {
    LONG top = points[0].y, bottom = points[0].y;
    for (const POINT& p : points) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    top = std::max(top, r.clip.top);
    bottom = std::min(bottom, r.clip.bottom - 1);
    // Scan lines through the pixel centres, crossings paired (alternate) or counted (winding).
    for (LONG y = top; y <= bottom; ++y) {
      // Vertices have whole coordinates, so a scan line at y + 0.5 never meets one. Horizontal
      // edges fail the crossing test below, which also keeps the division by b.y - a.y from being
      // by zero.
      double cy = y + 0.5;
      std::vector<std::pair<double, int>> xs;
      for (size_t i = 0; i < points.size(); ++i) {
        POINT a = points[i], b = points[(i + 1) % points.size()];
        if ((a.y <= cy) == (b.y <= cy)) continue;
        double t = (cy - a.y) / static_cast<double>(b.y - a.y);
        xs.push_back({a.x + t * (b.x - a.x), b.y > a.y ? 1 : -1});
      }
      std::sort(xs.begin(), xs.end());
      int wind = 0;
      for (size_t i = 0; i + 1 < xs.size(); ++i) {
        wind += xs[i].second;
        // The state holds from crossing i to the next. Winding sums the edge directions (+1 down,
        // -1 up) and is inside while the sum is not zero; alternate is inside after every
        // even-numbered crossing, counting from 0.
        bool inside = r.fillMode == WINDING ? wind != 0 : (i % 2 == 0);
        if (!inside) continue;
        // A pixel is filled when its centre lies in the interval, left end included and right end
        // not. Crossings at 2.3 and 5.5 give x0 = 2 and x1 = 5, so pixels 2 to 4; figures sharing
        // an edge don't both fill a pixel there.
        LONG x0 = static_cast<LONG>(std::ceil(xs[i].first - 0.5));
        LONG x1 = static_cast<LONG>(std::ceil(xs[i + 1].first - 0.5));
        FillBrush(r, y, x0, x1);
      }
    }
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) Line(r, points[i], points[i + 1], false);
  if (closed && points.size() > 2) {
    Line(r, points.back(), points.front(), false);
  } else if (points.size() == 1) {
    // A lone point needs `last`, since a line of no length draws nothing without it.
    Line(r, points[0], points[0], true);
  }
  return TRUE;
}

// Fills several figures as one shape without drawing outlines. Their crossings go into one sorted
// list, so a figure inside another can cut a hole: squares spanning 0..10 and 3..7 fill 0..3 and
// 7..10 in alternate mode.
BOOL PlatGdi_RasterPolyFill(const PLAT_GDI_RASTER& r, const std::vector<std::vector<POINT>>& figures) {
  bool any = false;
  LONG top = 0, bottom = -1;
  for (const auto& f : figures) {
    for (const POINT& p : f) {
      if (!any) {
        top = bottom = p.y;
        any = true;
      }
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  if (!any) return TRUE;
  top = std::max(top, r.clip.top);
  bottom = std::min(bottom, r.clip.bottom - 1);
  for (LONG y = top; y <= bottom; ++y) {
    const double cy = y + 0.5;
    std::vector<std::pair<double, int>> xs;
    for (const auto& f : figures) {
      for (size_t i = 0; i < f.size(); ++i) {
        // Each figure closes to its own first point, never to the next figure.
        const POINT a = f[i], b = f[(i + 1) % f.size()];
        if ((a.y <= cy) == (b.y <= cy)) continue;
        const double t = (cy - a.y) / static_cast<double>(b.y - a.y);
        xs.push_back({a.x + t * (b.x - a.x), b.y > a.y ? 1 : -1});
      }
    }
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      wind += xs[i].second;
      const bool inside = r.fillMode == WINDING ? wind != 0 : (i % 2 == 0);
      if (!inside) continue;
      FillBrush(r, y, static_cast<LONG>(std::ceil(xs[i].first - 0.5)), static_cast<LONG>(std::ceil(xs[i + 1].first - 0.5)));
    }
  }
  return TRUE;
}

BOOL PlatGdi_RasterStretch(const PLAT_GDI_RASTER& r, RECTL dest, const BITMAPINFO* info, const void* bits,
                           RECTL src, DWORD rop) {
  const BITMAPINFOHEADER& h = info->bmiHeader;
  LONG sw = h.biWidth, sh = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  // A destination given with its edges reversed mirrors the picture. The edges are put in order
  // below and the flags reverse the reading direction.
  bool flipX = dest.right < dest.left, flipY = dest.bottom < dest.top;
  RECTL d{std::min(dest.left, dest.right), std::min(dest.top, dest.bottom), std::max(dest.left, dest.right),
          std::max(dest.top, dest.bottom)};
  LONG dw = d.right - d.left, dh = d.bottom - d.top;
  LONG srcW = src.right - src.left, srcH = src.bottom - src.top;
  if (dw <= 0 || dh <= 0 || srcW <= 0 || srcH <= 0) return TRUE;
  RECTL c = Clip(r, d);
  uint32_t pat = Pixel(r.brushColor);
  const BYTE* b = static_cast<const BYTE*>(bits);
  for (LONG y = c.top; y < c.bottom; ++y) {
    // Counted from the whole destination, not the clipped part, so clipping hides pixels without
    // shifting or rescaling the picture.
    LONG ry = flipY ? d.bottom - 1 - y : y - d.top;
    // Takes one source row without blending: 2 rows stretched to 4 are read as 0, 0, 1, 1.
    // Destination pixels that map outside the bitmap stay as they are.
    LONG syy = src.top + ry * srcH / dh;
    if (syy < 0 || syy >= sh) continue;
    uint32_t* p = Row(r, y);
    for (LONG x = c.left; x < c.right; ++x) {
      LONG rx = flipX ? d.right - 1 - x : x - d.left;
      LONG sxx = src.left + rx * srcW / dw;
      if (sxx < 0 || sxx >= sw) continue;
      p[x] = Rop(rop, p[x] & 0xFFFFFF, DibPixel(info, b, sxx, syy), pat);
    }
  }
  return TRUE;
}

BOOL PlatGdi_RasterGlyphs(const PLAT_GDI_RASTER& r, void* ftFace, double em, double widthScale, bool bold,
                          const std::vector<unsigned>& glyphs, const std::vector<POINTL>& positions,
                          const PLAT_GDI_CLIP& clip, const RECTL* opaque, const std::vector<RECTL>& bars,
                          COLORREF fore, COLORREF back) {
  // A copy, so that narrowing the clip for this text leaves the caller's raster alone.
  PLAT_GDI_RASTER rc = r;
  if (clip.clipped) rc.clip = PlatGdi_IntersectRect(r.clip, clip.rect);
  // The background goes down first because the glyph edges are blended with whatever the row
  // already holds.
  if (opaque) Fill(rc, *opaque, Pixel(back));
  FT_Face face = static_cast<FT_Face>(ftFace);
  if (!face) return FALSE;
  // At 72 dpi a point is a pixel, so the em is passed in pixels, in FreeType's 1/64 units. Only
  // the horizontal size takes widthScale.
  FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(em * widthScale * 64)),
                   static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
  const uint32_t fr = GetRValue(fore), fg = GetGValue(fore), fb = GetBValue(fore);
  for (size_t i = 0; i < glyphs.size() && i < positions.size(); ++i) {
    if (FT_Load_Glyph(face, glyphs[i], FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) continue;
    if (bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      // Must come before rendering, as it changes the outline. The strength is in 1/64 pixel, so
      // em * 2 is 1/32 of the em: one pixel for an em of 32.
      FT_Outline_Embolden(&face->glyph->outline, static_cast<FT_Pos>(em * 2));
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    LONG ox = positions[i].x + face->glyph->bitmap_left;
    // bitmap_top counts upwards from the baseline while y grows downwards, hence the subtraction.
    LONG oy = positions[i].y - face->glyph->bitmap_top;
    for (unsigned yy = 0; yy < bm.rows; ++yy) {
      LONG y = oy + static_cast<LONG>(yy);
      if (y < rc.clip.top || y >= rc.clip.bottom) continue;
      uint32_t* p = Row(rc, y);
      const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(yy) * bm.pitch;
      for (unsigned xx = 0; xx < bm.width; ++xx) {
        LONG x = ox + static_cast<LONG>(xx);
        if (x < rc.clip.left || x >= rc.clip.right) continue;
        // One-bit bitmaps are widened to a coverage of 0 or 255, so that one blend serves both
        // kinds.
        unsigned a = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[xx / 8] >> (7 - xx % 8)) & 1) * 255 : src[xx];
        if (!a) continue;
        uint32_t d = p[x];
        uint32_t db = d & 0xFF, dg = (d >> 8) & 0xFF, dr = (d >> 16) & 0xFF;
        // Weighted by coverage: black on white at a = 128 gives 255 * 127 / 255 = 127.
        db = (fb * a + db * (255 - a)) / 255;
        dg = (fg * a + dg * (255 - a)) / 255;
        dr = (fr * a + dr * (255 - a)) / 255;
        p[x] = db | (dg << 8) | (dr << 16);
      }
    }
  }
  // Underline and strike-out bars are drawn last, in the text colour and over the glyphs, under
  // the same narrowed clip.
  for (const RECTL& bar : bars) Fill(rc, bar, Pixel(fore));
  return TRUE;
}

const char* PlatGdi_UiFontFile(bool bold) {
  static const char* const kFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  const char* f = kFiles[bold ? 1 : 0];
  struct stat st {};
  if (stat(f, &st) == 0) return f;
  // RealizeAnew looks for "Bold" in the returned path to set the face's weight, so the regular
  // file handed out here gets its bold simulated.
  if (bold && stat(kFiles[0], &st) == 0) return kFiles[0];
  return "";
}
