// The drawing sessions, the rule that drawing objects live inside one, and
// the bitmaps with their pixel operations.
#include "framework/mini_gdi.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "plat/sysroot.h"
#include "win/wingdi.h"

namespace Qzpf {

namespace {

// Sessions that run; the layer is started while there is one.
int sessions = 0;

void Apply(const float* m, float x, float y, float* outX, float* outY) {
  *outX = x * m[0] + y * m[2] + m[4];
  *outY = x * m[1] + y * m[3] + m[5];
}

// a then b: the result maps a point through a first.
void Combine(float* a, const float* b) {
  const float r[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                      a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                      a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
  std::copy(r, r + 6, a);
}

// Device points of the path's figures under the transform, the Bézier
// segments flattened into lines.
std::vector<std::vector<POINT>> Figures(const float* m, const std::vector<PathPoint>& path) {
  std::vector<std::vector<POINT>> figures;
  std::vector<float> xs, ys;
  auto flush = [&]() {
    if (xs.size() >= 2) {
      std::vector<POINT> f;
      for (size_t i = 0; i < xs.size(); ++i)
        f.push_back(POINT{static_cast<LONG>(std::lround(xs[i])), static_cast<LONG>(std::lround(ys[i]))});
      figures.push_back(std::move(f));
    }
    xs.clear();
    ys.clear();
  };
  for (size_t i = 0; i < path.size(); ++i) {
    const PathPoint& p = path[i];
    const uint8_t kind = p.type & ~PT_CLOSEFIGURE;
    float x = 0, y = 0;
    Apply(m, static_cast<float>(p.x), static_cast<float>(p.y), &x, &y);
    if (kind == PT_MOVETO || xs.empty()) {
      flush();
      xs.push_back(x);
      ys.push_back(y);
    } else if (kind == PT_BEZIERTO && i + 2 < path.size()) {
      float x1 = x, y1 = y, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
      Apply(m, static_cast<float>(path[i + 1].x), static_cast<float>(path[i + 1].y), &x2, &y2);
      Apply(m, static_cast<float>(path[i + 2].x), static_cast<float>(path[i + 2].y), &x3, &y3);
      const float x0 = xs.back(), y0 = ys.back();
      constexpr int kSteps = 8;
      for (int k = 1; k <= kSteps; ++k) {
        const float t = static_cast<float>(k) / kSteps, u = 1 - t;
        xs.push_back(u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3);
        ys.push_back(u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3);
      }
      i += 2;
    } else {
      xs.push_back(x);
      ys.push_back(y);
    }
  }
  flush();
  return figures;
}

}  // namespace

GDIInfo::GDIInfo() {
  if (HDC screen = GetDC(nullptr)) {
    const int x = GetDeviceCaps(screen, LOGPIXELSX), y = GetDeviceCaps(screen, LOGPIXELSY);
    if (x > 0) dpiX = x;
    if (y > 0) dpiY = y;
    ReleaseDC(nullptr, screen);
  }
}

CGraphics::CGraphics(CDC* dc) : dc_(dc) {
  ++sessions;
  if (dc_ && dc_->GetHandle()) {
    const int x = GetDeviceCaps(dc_->GetHandle(), LOGPIXELSX), y = GetDeviceCaps(dc_->GetHandle(), LOGPIXELSY);
    if (x > 0) resolutionX = x;
    if (y > 0) resolutionY = y;
  }
}

bool CGraphics::FillPath(const CBrush& brush, const CPath& path) {
  if (!dc_ || !dc_->GetHandle() || path.IsEmpty()) return false;
  const std::vector<std::vector<POINT>> figures = Figures(transform, path.Points());
  if (figures.empty()) return false;
  std::vector<POINT> points;
  std::vector<INT> counts;
  for (const auto& f : figures) {
    points.insert(points.end(), f.begin(), f.end());
    counts.push_back(static_cast<INT>(f.size()));
  }
  const HDC dc = dc_->GetHandle();
  const HBRUSH made = brush.GetKind() == 1 ? CreateHatchBrush(brush.hatch, brush.color) : CreateSolidBrush(brush.color);
  if (!made) return false;
  const HGDIOBJ oldBrush = SelectObject(dc, made);
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  const int oldMode = SetPolyFillMode(dc, WINDING);
  const BOOL ok = PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
  if (oldMode) SetPolyFillMode(dc, oldMode);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(made);
  return ok != FALSE;
}

bool CGraphics::DrawPath(const CPen& pen, const CPath& path) {
  if (!dc_ || !dc_->GetHandle() || path.IsEmpty() || (pen.kind != 0 && pen.kind != 1)) return false;
  const HDC dc = dc_->GetHandle();
  const HPEN made = CreatePen(PS_SOLID, std::max(pen.width, 1), pen.color);
  if (!made) return false;
  const HGDIOBJ oldPen = SelectObject(dc, made);
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  bool ok = true;
  for (std::vector<POINT> f : Figures(transform, path.Points())) {
    f.push_back(f.front());
    ok = Polyline(dc, f.data(), static_cast<int>(f.size())) && ok;
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(made);
  return ok;
}

CFont::CFont(const LOGFONTW& font) : font_(font) { font_.lfFaceName[LF_FACESIZE - 1] = 0; }

CPath::CPath() : dc_(nullptr) {}

bool CPath::AddString(const WString& text, const CFont& font, const POINT& origin) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  const HFONT made = CreateFontIndirectW(&font.LogFont());
  const HGDIOBJ old = made ? SelectObject(dc, made) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  bool added = false;
  if (BeginPath(dc)) {
    TextOutW(dc, origin.x, origin.y, text.c_str(), static_cast<int>(text.size()));
    EndPath(dc);
    const int n = GetPath(dc, nullptr, nullptr, 0);
    if (n > 0) {
      std::vector<POINT> pts(static_cast<size_t>(n));
      std::vector<BYTE> types(static_cast<size_t>(n));
      if (GetPath(dc, pts.data(), types.data(), n) == n) {
        for (int i = 0; i < n; ++i) points_.push_back(PathPoint{pts[i].x, pts[i].y, types[i]});
        added = true;
      }
    }
  }
  if (made) {
    SelectObject(dc, old);
    DeleteObject(made);
  }
  DeleteDC(dc);
  return added;
}

bool CPath::AddRectangle(const RECT& r) {
  points_.push_back(PathPoint{r.left, r.top, PT_MOVETO});
  points_.push_back(PathPoint{r.right, r.top, PT_LINETO});
  points_.push_back(PathPoint{r.right, r.bottom, PT_LINETO});
  points_.push_back(PathPoint{r.left, r.bottom, PT_LINETO | PT_CLOSEFIGURE});
  return true;
}

// Four quarter arcs from the right end of the horizontal axis.
bool CPath::AddEllipse(const RECT& r) {
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0, k = 0.5522847498;
  auto add = [&](double x, double y, uint8_t type) {
    points_.push_back(PathPoint{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)), type});
  };
  add(cx + rx, cy, PT_MOVETO);
  const double arcs[4][6] = {{cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry},
                             {cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy},
                             {cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry},
                             {cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy}};
  for (int i = 0; i < 4; ++i) {
    add(arcs[i][0], arcs[i][1], PT_BEZIERTO);
    add(arcs[i][2], arcs[i][3], PT_BEZIERTO);
    add(arcs[i][4], arcs[i][5], static_cast<uint8_t>(PT_BEZIERTO | (i == 3 ? PT_CLOSEFIGURE : 0)));
  }
  return true;
}

void CPath::Reverse() {
  if (points_.size() < 2) return;
  std::reverse(points_.begin(), points_.end());
  const uint8_t lastType = points_[points_.size() - 2].type;
  points_.front().type = PT_MOVETO;
  points_.back().type = lastType;
}


CGraphics::~CGraphics() {
  if (sessions > 0) --sessions;
}

bool CGraphics::IsStarted() { return sessions > 0; }

bool CGraphics::ScaleTransform(float sx, float sy) {
  if (sx == 0 || sy == 0) return false;
  const float scale[6] = {sx, 0, 0, sy, 0, 0};
  Combine(transform, scale);
  return true;
}

bool CGraphics::TranslateTransform(float dx, float dy) {
  const float move[6] = {1, 0, 0, 1, dx, dy};
  Combine(transform, move);
  return true;
}

bool CGraphics::DrawBitmap(const CBitmap& bitmap, const RECT& rect) {
  if (!bitmap.IsLoaded() || !dc_) return false;
  float left = 0, top = 0, right = 0, bottom = 0;
  Apply(transform, static_cast<float>(rect.left), static_cast<float>(rect.top), &left, &top);
  Apply(transform, static_cast<float>(rect.right), static_cast<float>(rect.bottom), &right, &bottom);
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = bitmap.Width();
  header.bmiHeader.biHeight = bitmap.Height();
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 24;
  header.bmiHeader.biCompression = BI_RGB;
  const int x = static_cast<int>(left), y = static_cast<int>(top);
  return StretchDIBits(dc_->GetHandle(), x, y, static_cast<int>(right) - x, static_cast<int>(bottom) - y, 0, 0,
                       bitmap.Width(), bitmap.Height(), bitmap.Pixels().data(), &header, DIB_RGB_COLORS,
                       SRCCOPY) != -1;
}

CGDIObject::CGDIObject() {
  if (!CGraphics::IsStarted()) throw std::runtime_error("Mini-GDI module is not started!");
}

CBitmap::CBitmap(const WString& path) {
  if (path.empty()) return;
  std::ifstream in(plat::ToHostPath(path), std::ios::binary);
  if (!in) return;
  // Read no more than the largest picture could need.
  std::vector<uint8_t> bytes;
  bytes.reserve(4096);
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (bytes.size() > kBmpPixelCap + (1u << 20)) return;
  }
  BmpImage image;
  if (DecodeBmp(bytes.data(), bytes.size(), &image)) image_ = std::move(image);
}

bool CBitmap::SetDensity(uint16_t percent) {
  if (!IsLoaded()) return false;
  const uint32_t d = std::min<uint16_t>(percent, 100);
  for (uint8_t& c : image_.pixels) c = static_cast<uint8_t>(c + (255u - c) * (100u - d) / 100u);
  return true;
}

bool CBitmap::ToGray() {
  const size_t stride = Stride(image_.width);
  for (int32_t y = 0; y < image_.height && IsLoaded(); ++y) {
    uint8_t* row = image_.pixels.data() + stride * static_cast<size_t>(y);
    for (int32_t x = 0; x < image_.width; ++x) {
      uint8_t* p = row + x * 3;
      const auto grey = static_cast<uint8_t>(0.3 * p[2] + 0.6 * p[1] + 0.1 * p[0]);
      p[0] = p[1] = p[2] = grey;
    }
  }
  return true;
}

bool CBitmap::Scale(double factor) {
  if (!IsLoaded()) return true;
  if (factor > 1 || !(factor > 0)) factor = 1;
  const int32_t width = std::max(1, static_cast<int32_t>(image_.width * factor + 0.5));
  const int32_t height = std::max(1, static_cast<int32_t>(image_.height * factor + 0.5));
  const size_t oldStride = Stride(image_.width), newStride = Stride(width);
  std::vector<uint8_t> scaled(newStride * static_cast<size_t>(height), 0);
  for (int32_t i = 0; i < height; ++i) {
    const auto sy = static_cast<int32_t>(i / factor + 0.5);
    if (sy >= image_.height) break;
    for (int32_t j = 0; j < width; ++j) {
      const auto sx = static_cast<int32_t>(j / factor + 0.5);
      if (sx >= image_.width) break;
      std::copy_n(image_.pixels.data() + oldStride * static_cast<size_t>(sy) + sx * 3, 3,
                  scaled.data() + newStride * static_cast<size_t>(i) + j * 3);
    }
  }
  image_.pixels = std::move(scaled);
  image_.width = width;
  image_.height = height;
  return true;
}

}  // namespace Qzpf
