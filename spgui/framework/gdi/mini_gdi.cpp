// The drawing sessions, the rule that drawing objects live inside one, and
// the bitmaps with their pixel operations.
#include "framework/mini_gdi.h"

#include <algorithm>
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

}  // namespace

CGraphics::CGraphics(CDC* dc) : dc_(dc) { ++sessions; }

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
