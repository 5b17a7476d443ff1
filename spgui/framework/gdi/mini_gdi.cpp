// The drawing sessions, the rule that drawing objects live inside one,
// paths, pens and brushes drawn by the display back end, and the bitmaps
// with their pixel operations.
#include "framework/mini_gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "plat/sysroot.h"
#include "win/wingdi.h"

namespace Qzpf {

namespace {

// Sessions that run, innermost last; the layer is started while there is
// one, and paths are recorded on the innermost one's device context.
std::vector<CDC*>& Sessions() {
  // A static inside the function is built on the first call, so it is ready even for a caller that
  // runs during static initialisation.
  static std::vector<CDC*> sessions;
  return sessions;
}

void Apply(const float* m, float x, float y, float* outX, float* outY) {
  *outX = x * m[0] + y * m[2] + m[4];
  *outY = x * m[1] + y * m[3] + m[5];
}

// a then b: the result maps a point through a first.
void Combine(float* a, const float* b) {
  // The product is built in r first because each element needs several old values of a.
  const float r[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                      a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                      a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
  std::copy(r, r + 6, a);
}

}  // namespace

// The session is entered even for a null device context: IsStarted is then true, CurrentDc gives
// null, and the drawing calls return false for want of a driver.
CGraphics::CGraphics(CDC* dc) : dc_(dc) {
  Sessions().push_back(dc);
  driver_.reset(dc_ ? dc_->CreateDriver() : nullptr);
  if (dc_) surface_ = Surface{dc_->GetContext(), nullptr, dc_->GetHandle()};
  if (driver_) driver_->GetResolution(surface_, &dpiX, &dpiY);
}

CGraphics::~CGraphics() {
  if (driver_) driver_->EndDrawing();
  // Sessions end in the reverse order of their start; this one is the
  // innermost of those with its device context.
  std::vector<CDC*>& sessions = Sessions();
  for (auto it = sessions.rbegin(); it != sessions.rend(); ++it) {
    if (*it == dc_) {
      // The base of a reverse iterator points one element further on, so the iterator is advanced
      // by one before its base names the element found.
      sessions.erase(std::next(it).base());
      break;
    }
  }
}

bool CGraphics::IsStarted() { return !Sessions().empty(); }

HDC CGraphics::CurrentDc() {
  const std::vector<CDC*>& sessions = Sessions();
  return sessions.empty() || !sessions.back() ? nullptr : sessions.back()->GetHandle();
}

// Coordinates are rounded to the nearest device unit; the point types pass through unchanged, so
// the result has the same figures as the input.
std::vector<PathPoint> CGraphics::ToDevice(const std::vector<PathPoint>& points) const {
  std::vector<PathPoint> out;
  out.reserve(points.size());
  for (const PathPoint& p : points) {
    float x = 0, y = 0;
    Apply(transform, static_cast<float>(p.x), static_cast<float>(p.y), &x, &y);
    out.push_back(PathPoint{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)), p.type});
  }
  return out;
}

// A pen is drawn with the descriptor of a brush: kind 0 gives a solid one, kind 1 a hatched one,
// and any other kind is refused.
bool CGraphics::DrawPath(const CPen& pen, const CPath& path) {
  if (!driver_) return false;
  std::unique_ptr<CBrush> brush;
  if (pen.kind == 0) brush = std::make_unique<CSolidBrush>(pen.colour);
  else if (pen.kind == 1) brush = std::make_unique<CHatchBrush>(pen.hatch, pen.colour);
  else return false;
  // The points and descriptors handed to the driver are members, so they stay valid after the call
  // until the next drawing overwrites them.
  work_ = ToDevice(path.Points());
  brush->GetDescriptor(&stroke_);
  // The width goes to the driver as it is; the transform changes the path's points but not the
  // thickness of the line.
  pen_ = PenDesc{0, pen.width};
  return driver_->StrokePath(&surface_, driverData_, &work_, &stroke_, &pen_);
}

bool CGraphics::FillPath(const CBrush& brush, const CPath& path) {
  if (!driver_) return false;
  brush.GetDescriptor(&fill_);
  work_ = ToDevice(path.Points());
  return driver_->FillPath(&surface_, driverData_, &work_, &fill_);
}

bool CGraphics::ScaleTransform(float sx, float sy) {
  // A factor of 0 would collapse every point onto a line, so it is refused and the transform stays
  // as it was.
  if (sx == 0 || sy == 0) return false;
  const float scale[6] = {sx, 0, 0, sy, 0, 0};
  // The new step is applied after those already there. A move by 10 followed by a scale of 2 maps
  // x to 2x + 20; in the opposite order it is 2x + 10.
  Combine(transform, scale);
  return true;
}

bool CGraphics::TranslateTransform(float dx, float dy) {
  const float move[6] = {1, 0, 0, 1, dx, dy};
  Combine(transform, move);
  return true;
}

bool CGraphics::DrawBitmap(const CBitmap& bitmap, const RECT& rect) {
  if (!bitmap.IsLoaded() || !driver_) return false;
  float left = 0, top = 0, right = 0, bottom = 0;
  // Two corners are enough because scaling and moving keep a rectangle upright. The results are
  // cut toward zero, 10.7 to 10, where ToDevice rounds.
  Apply(transform, static_cast<float>(rect.left), static_cast<float>(rect.top), &left, &top);
  Apply(transform, static_cast<float>(rect.right), static_cast<float>(rect.bottom), &right, &bottom);
  const RECT device{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                    static_cast<LONG>(bottom)};
  return driver_->DrawImage(&surface_, driverData_, device, ImageRef{bitmap.Header(), bitmap.Pixels().data()}, 0,
                            SRCCOPY);
}

// Creating a drawing object outside a session throws, so a CGraphics must exist first. The check
// is made at construction and not repeated later.
CGDIObject::CGDIObject() {
  if (!CGraphics::IsStarted()) throw std::runtime_error("Mini-GDI module is not started!");
}

// ---- fonts, brushes and paths ----

CFont::CFont(const LOGFONTW& font) : logFont(font) {
  // The name is cleared and then copied up to its terminator, at most LF_FACESIZE - 1 characters,
  // so it always ends in a null and carries nothing from behind the old one.
  std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
  for (int i = 0; i < LF_FACESIZE - 1 && font.lfFaceName[i]; ++i) logFont.lfFaceName[i] = font.lfFaceName[i];
}

// A solid brush is kind 0 with hatch -1; CHatchBrush gives kind 1 with its hatch index.
bool CSolidBrush::GetDescriptor(BrushDesc* out) const {
  *out = BrushDesc{0, colour_, -1};
  return true;
}

bool CHatchBrush::GetDescriptor(BrushDesc* out) const {
  *out = BrushDesc{1, colour_, hatch_};
  return true;
}

// The path keeps the device context of the session that is innermost now. AddEllipse and
// AddRectangle record on it later, so it must still be valid then; AddString does not use it.
CPath::CPath() : dc_(CGraphics::CurrentDc()) {}

// The glyphs' outlines are taken on a memory DC of their own: they are the
// font's geometry in logical units, whatever device the session draws on
// (a printer DC would answer with its device fonts, which have none).
bool CPath::AddString(const WString& text, const CFont& font, POINT origin) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  HFONT made = CreateFontIndirectW(&font.logFont);
  if (!made) {
    DeleteDC(dc);
    return false;
  }
  HGDIOBJ old = SelectObject(dc, made);
  // With an opaque background the path would take in the character cells as well as the glyphs.
  SetBkMode(dc, TRANSPARENT);
  BeginPath(dc);
  TextOutW(dc, origin.x, origin.y, text.c_str(), static_cast<int>(text.size()));
  EndPath(dc);
  // The outline has to be read before the memory DC goes, since the recorded path belongs to that
  // DC.
  const bool added = AppendPathOf(dc);
  // The old font goes back first because a font still selected into a device context must not be
  // deleted.
  if (old) SelectObject(dc, old);
  DeleteObject(made);
  DeleteDC(dc);
  return added;
}

// Between BeginPath and EndPath GDI records the figure's outline instead of drawing it, so nothing
// appears on the session's device. AppendCurrentPath then copies the recorded points.
bool CPath::AddFigure(bool ellipse, const RECT& rect) {
  SetBkMode(dc_, TRANSPARENT);
  BeginPath(dc_);
  if (ellipse) Ellipse(dc_, rect.left, rect.top, rect.right, rect.bottom);
  else Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
  EndPath(dc_);
  return AppendCurrentPath();
}

bool CPath::AddEllipse(const RECT& rect) { return AddFigure(true, rect); }
bool CPath::AddRectangle(const RECT& rect) { return AddFigure(false, rect); }

bool CPath::AppendCurrentPath() { return AppendPathOf(dc_); }

// The first call, with no buffers, returns the number of points; 0 for an empty path or -1 on an
// error ends here with false. New points go behind those already held, so several figures gather
// in one path, and a failure adds none.
bool CPath::AppendPathOf(HDC dc) {
  const int count = GetPath(dc, nullptr, nullptr, 0);
  if (count < 1) return false;
  std::vector<POINT> points(static_cast<size_t>(count));
  std::vector<BYTE> types(static_cast<size_t>(count));
  if (GetPath(dc, points.data(), types.data(), count) != count) return false;
  for (int i = 0; i < count; ++i) points_.push_back(PathPoint{points[i].x, points[i].y, types[i]});
  return true;
}

// The points move together with their types, so the ends need new ones: A move, B line, C line
// becomes C move, B line, A line. A path must begin with a move, and the old move, now last, takes
// its neighbour's type. Fewer than two points are left alone.
void CPath::Reverse() {
  if (points_.size() < 2) return;
  std::reverse(points_.begin(), points_.end());
  points_.front().type = PT_MOVETO;
  points_.back().type = points_[points_.size() - 2].type;
}

// ---- back ends ----

void CPrnDriver::AttachOutput(OutputRecord* output) {
  // Attaching empties the record, so text from an earlier use does not mix with the new output;
  // null detaches. The driver keeps the bare pointer, so the record must outlive its use here.
  if (output) output->text.clear();
  output_ = output;
}

// Empty text counts as not written, just like a missing record.
bool CPrnDriver::WriteOutput(const WString& text) {
  if (!output_ || text.empty()) return false;
  output_->text += text;
  return true;
}

GDIInfo::GDIInfo() {
  HDC screen = GetDC(nullptr);
  // Without a screen DC the resolution keeps the values the members start with.
  if (!screen) return;
  dpiX = GetDeviceCaps(screen, LOGPIXELSX);
  dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
}

// The device context's own resolution (a printer's, when the back end
// draws on a page), else the screen's.
bool CPrnDriverDisp::GetResolution(const Surface& surface, int32_t* dpiX, int32_t* dpiY) {
  const int x = surface.dc ? GetDeviceCaps(surface.dc, LOGPIXELSX) : 0;
  const int y = surface.dc ? GetDeviceCaps(surface.dc, LOGPIXELSY) : 0;
  // Both values must be positive; if one is missing, the screen supplies the pair, so the two
  // never come from different devices.
  if (x > 0 && y > 0) {
    *dpiX = x;
    *dpiY = y;
    return true;
  }
  const GDIInfo info;
  *dpiX = info.dpiX;
  *dpiY = info.dpiY;
  return true;
}

namespace {

// The points as GDI figures in the device context's path: moves, lines,
// Bézier groups of three (a group cut short is dropped), closes.
void Trace(HDC dc, const std::vector<PathPoint>& points) {
  BeginPath(dc);
  for (size_t i = 0; i < points.size(); ++i) {
    // The close flag is a bit added to the point's type, so it is masked off before the type is
    // compared. A line that also closes its figure arrives as PT_LINETO | PT_CLOSEFIGURE.
    const uint8_t kind = points[i].type & ~PT_CLOSEFIGURE;
    uint8_t last = points[i].type;
    if (kind == PT_LINETO) {
      LineTo(dc, points[i].x, points[i].y);
    } else if (kind == PT_BEZIERTO) {
      if (i + 2 >= points.size()) break;
      const POINT three[3] = {{points[i].x, points[i].y}, {points[i + 1].x, points[i + 1].y},
                              {points[i + 2].x, points[i + 2].y}};
      PolyBezierTo(dc, three, 3);
      // The loop's own step covers the first point of the group, so two more are skipped. The
      // close flag of a Bézier group sits on its third point, hence the new value of last.
      i += 2;
      last = points[i].type;
    } else if (kind == PT_MOVETO) {
      MoveToEx(dc, points[i].x, points[i].y, nullptr);
    }
    if (last & PT_CLOSEFIGURE) CloseFigure(dc);
  }
  EndPath(dc);
}

enum class PathDraw { kStroke, kFill, kBoth };

// A stroke needs both its brush and the pen, a fill needs its brush, and drawing both needs all
// three; the unused ones may be null. True means that the arguments were complete, as the results
// of the GDI calls are not checked.
bool Paint(const Surface* surface, const std::vector<PathPoint>* points, const BrushDesc* stroke,
           const PenDesc* pen, const BrushDesc* fill, PathDraw how) {
  if (!surface || !points || (how != PathDraw::kFill && (!stroke || !pen)) || (how != PathDraw::kStroke && !fill))
    return false;
  HDC dc = surface->dc;
  // The path is recorded before the drawing call, which uses the device context's current path and
  // discards it.
  Trace(dc, *points);
  HPEN made = nullptr;
  HGDIOBJ oldPen = nullptr, oldBrush = nullptr;
  if (how != PathDraw::kFill) {
    made = CreatePen(pen->style, pen->width, stroke->colour);
    // If no pen could be made, the one already selected in the device context draws the line.
    if (made) oldPen = SelectObject(dc, made);
  }
  if (how != PathDraw::kStroke) {
    // Fills are solid in the brush's colour, hatched or not.
    oldBrush = SelectObject(dc, GetStockObject(DC_BRUSH));
    // The stock DC_BRUSH takes its colour from the device context, so there is no brush to create
    // or delete.
    SetDCBrushColor(dc, fill->colour);
  }
  if (how == PathDraw::kStroke) ::StrokePath(dc);
  else if (how == PathDraw::kFill) ::FillPath(dc);
  else ::StrokeAndFillPath(dc);
  // The old pen is selected again first, because GDI must not be asked to delete a pen still in
  // use.
  if (oldPen) SelectObject(dc, oldPen);
  if (oldBrush) SelectObject(dc, oldBrush);
  if (made) DeleteObject(made);
  return true;
}

}  // namespace

bool CPrnDriverDisp::StrokePath(const Surface* surface, void*, const std::vector<PathPoint>* points,
                                const BrushDesc* stroke, const PenDesc* pen) {
  return Paint(surface, points, stroke, pen, nullptr, PathDraw::kStroke);
}

bool CPrnDriverDisp::StrokeAndFillPath(const Surface* surface, void*, const std::vector<PathPoint>* points,
                                       const BrushDesc* stroke, const PenDesc* pen, const BrushDesc* fill) {
  return Paint(surface, points, stroke, pen, fill, PathDraw::kBoth);
}

bool CPrnDriverDisp::FillPath(const Surface* surface, void*, const std::vector<PathPoint>* points,
                              const BrushDesc* fill) {
  return Paint(surface, points, nullptr, nullptr, fill, PathDraw::kFill);
}

bool CPrnDriverDisp::DrawImage(const Surface* surface, void*, const RECT& rect, const ImageRef& image, int32_t,
                               DWORD rop) {
  if (!surface || !image.header || !image.pixels) return false;
  const auto* info = static_cast<const BITMAPINFO*>(image.header);
  // The whole picture is stretched into the rectangle. A negative width or height, as a negative
  // scale in DrawBitmap produces, mirrors it.
  return StretchDIBits(surface->dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0,
                       info->bmiHeader.biWidth, info->bmiHeader.biHeight, image.pixels, info, DIB_RGB_COLORS,
                       rop) != -1;
}

// A constructor cannot return an error, so an empty path, an unreadable or too large file and a
// failed decode all leave the bitmap without a picture. Callers find out through IsLoaded.
CBitmap::CBitmap(const WString& path) {
  if (path.empty()) return;
  std::ifstream in(plat::ToHostPath(path), std::ios::binary);
  if (!in) return;
  // Read no more than the largest picture could need.
  std::vector<uint8_t> bytes;
  bytes.reserve(4096);
  char chunk[65536];
  // The last chunk is usually short: read then fails, but gcount still tells how many bytes
  // arrived, and they must not be lost.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (bytes.size() > kBmpPixelCap + (1u << 20)) return;
  }
  BmpImage image;
  if (DecodeBmp(bytes.data(), bytes.size(), &image)) image_ = std::move(image);
  UpdateHeader();
}

// The header repeats the picture's size for the drawing call, so it must be rebuilt whenever width
// or height change, as the constructor and Scale do. The positive height tells GDI that the rows
// run bottom-up.
void CBitmap::UpdateHeader() {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = image_.width;
  header.biHeight = image_.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(Stride(image_.width) * static_cast<size_t>(image_.height));
  std::fill(std::begin(header_), std::end(header_), uint8_t{0});
  std::memcpy(header_, &header, sizeof header);
}

// Moves each colour value toward white: 100 percent keeps it, 0 makes it 255, and more than 100
// counts as 100. At 50 percent a value of 55 becomes 55 + 200 * 50 / 100 = 155. Calls add up,
// since each works on the pixels the last one left. Row padding changes too, but is not drawn.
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
      // Pixels are stored blue, green, red, so p[2] is the red value. The weights add up to 1, and
      // the result is cut to a whole number.
      const auto grey = static_cast<uint8_t>(0.3 * p[2] + 0.6 * p[1] + 0.1 * p[0]);
      p[0] = p[1] = p[2] = grey;
    }
  }
  return true;
}

bool CBitmap::Scale(double factor) {
  if (!IsLoaded()) return true;
  // Pictures are shrunk but never enlarged: a factor above 1, of 0 or below, or one that is not a
  // number counts as 1. The negated comparison is what catches the last case.
  if (factor > 1 || !(factor > 0)) factor = 1;
  // The size is rounded and is at least one pixel: 5 at 0.5 gives 3, and 1 at 0.1 stays 1.
  const int32_t width = std::max(1, static_cast<int32_t>(image_.width * factor + 0.5));
  const int32_t height = std::max(1, static_cast<int32_t>(image_.height * factor + 0.5));
  const size_t oldStride = Stride(image_.width), newStride = Stride(width);
  std::vector<uint8_t> scaled(newStride * static_cast<size_t>(height), 0);
  for (int32_t i = 0; i < height; ++i) {
    // Each new row takes one old row without blending. For five rows at 0.5, rows 0, 1 and 2 come
    // from 0, 2 and 4. The check below keeps the copy inside the source.
    const auto sy = static_cast<int32_t>(i / factor + 0.5);
    if (sy >= image_.height) break;
    for (int32_t j = 0; j < width; ++j) {
      const auto sx = static_cast<int32_t>(j / factor + 0.5);
      if (sx >= image_.width) break;
      std::copy_n(image_.pixels.data() + oldStride * static_cast<size_t>(sy) + sx * 3, 3,
                  scaled.data() + newStride * static_cast<size_t>(i) + j * 3);
    }
  }
  // The old pixels and size are replaced once copying is done, since the loops read both.
  image_.pixels = std::move(scaled);
  image_.width = width;
  image_.height = height;
  UpdateHeader();
  return true;
}

}  // namespace Qzpf
