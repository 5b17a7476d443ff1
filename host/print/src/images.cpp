// The generated pictures, masks and patterns of the sample documents, drawn
// through the printer DC's bit-block transfers.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/print.h"

namespace host {

namespace {

// ROP3 0xB8 with its classic low word: the brush where the source is black,
// the destination where it is white.
constexpr DWORD kMaskRop = 0x00B8074A;

struct Dib {
  std::vector<BYTE> bytes;  // header, colour table, rows
  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(bytes.data()); }
  BYTE* rows = nullptr;
};

// A top-down bitmap of width x height at `bits` a pixel with `colours`
// table entries.
Dib MakeDib(int width, int height, int bits, int colours) {
  Dib d;
  const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  const size_t head = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * colours;
  d.bytes.assign(head + stride * height, 0);
  BITMAPINFOHEADER& h = d.info()->bmiHeader;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = -height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bits);
  h.biCompression = BI_RGB;
  h.biClrUsed = static_cast<DWORD>(colours);
  d.rows = d.bytes.data() + head;
  return d;
}

size_t Stride(int width, int bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

BYTE Clamp(double v) { return static_cast<BYTE>(std::min(255.0, std::max(0.0, v))); }

// A picture with the look of a photograph: a sky graded to the horizon, a
// sun with a soft edge, hills, a lake with ripples and a little grain.
void Photo(BYTE* px, int x, int y, int w, int h, unsigned* seed) {
  const double u = static_cast<double>(x) / std::max(w - 1, 1), v = static_cast<double>(y) / std::max(h - 1, 1);
  double r, g, b;
  const double hill = 0.55 + 0.08 * std::sin(u * 9.0) + 0.05 * std::sin(u * 23.0 + 1.0);
  if (v < hill) {
    r = 90 + 140 * v;
    g = 140 + 90 * v;
    b = 235 - 40 * v;
    const double dx = u - 0.72, dy = v - 0.22, d = std::sqrt(dx * dx + dy * dy);
    const double sun = std::max(0.0, 1.0 - d / 0.12);
    r += 120 * sun;
    g += 100 * sun;
    b -= 60 * sun;
  } else if (v < 0.8) {
    const double t = (v - hill) / std::max(0.8 - hill, 0.01);
    r = 40 + 50 * t + 20 * std::sin(u * 40);
    g = 110 + 40 * t;
    b = 40 + 20 * t;
  } else {
    const double ripple = 12 * std::sin(u * 60 + v * 30);
    r = 30 + ripple;
    g = 80 + 60 * (v - 0.8) + ripple;
    b = 140 + 80 * (v - 0.8) + ripple;
  }
  *seed = *seed * 1103515245u + 12345u;
  const double grain = static_cast<int>((*seed >> 16) & 15) - 7.5;
  px[0] = Clamp(b + grain);
  px[1] = Clamp(g + grain);
  px[2] = Clamp(r + grain);
}

}  // namespace

bool DrawGeneratedImage(HDC hdc, int kind, const RECT& rect, int width, int height) {
  if (width < 1 || height < 1) return false;
  // A rectangle without area shows nothing, as an empty mask does.
  if (rect.right == rect.left || rect.bottom == rect.top) return true;
  const bool grey = kind == DOC_IMAGE_GREY;
  Dib d = MakeDib(width, height, grey ? 8 : 24, grey ? 256 : 0);
  if (grey) {
    for (int i = 0; i < 256; ++i) {
      RGBQUAD& q = d.info()->bmiColors[i];
      q.rgbBlue = q.rgbGreen = q.rgbRed = static_cast<BYTE>(i);
    }
  }
  const size_t stride = Stride(width, grey ? 8 : 24);
  unsigned seed = 1;
  for (int y = 0; y < height; ++y) {
    BYTE* row = d.rows + stride * y;
    for (int x = 0; x < width; ++x) {
      if (grey) {
        row[x] = static_cast<BYTE>(x * 255 / std::max(width - 1, 1));
      } else if (kind == DOC_IMAGE_GRADIENT) {
        row[3 * x] = 128;
        row[3 * x + 1] = static_cast<BYTE>(y * 255 / std::max(height - 1, 1));
        row[3 * x + 2] = static_cast<BYTE>(x * 255 / std::max(width - 1, 1));
      } else {
        Photo(row + 3 * x, x, y, width, height, &seed);
      }
    }
  }
  return StretchDIBits(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0, width, height,
                       d.rows, d.info(), DIB_RGB_COLORS, SRCCOPY) == height;
}

bool DrawMask(HDC hdc, const RECT& rect) {
  const int w = std::abs(rect.right - rect.left), h = std::abs(rect.bottom - rect.top);
  if (w < 1 || h < 1) return true;
  const int left = std::min(rect.left, rect.right), top = std::min(rect.top, rect.bottom);
  // Only the part on the page is made: a mask far larger than the page
  // would otherwise need a picture of gigabytes for nothing that shows.
  const int pageWidth = GetDeviceCaps(hdc, HORZRES), pageHeight = GetDeviceCaps(hdc, VERTRES);
  const int x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int x1 = std::min(left + w, pageWidth), y1 = std::min(top + h, pageHeight);
  if (x1 <= x0 || y1 <= y0) return true;
  const int vw = x1 - x0, vh = y1 - y0;
  Dib d = MakeDib(vw, vh, 1, 2);
  d.info()->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
  d.info()->bmiColors[1] = RGBQUAD{255, 255, 255, 0};
  const size_t stride = Stride(vw, 1);
  const double cx = w / 2.0, cy = h / 2.0, ring = std::max(std::min(w, h) / 12.0, 1.0);
  for (int y = 0; y < vh; ++y) {
    const double dy = y + (y0 - top) - cy;
    for (int x = 0; x < vw; ++x) {
      const double dx = x + (x0 - left) - cx;
      const double r = std::sqrt(dx * dx + dy * dy);
      // Rings: white (set) between black ones.
      if (static_cast<int>(r / ring) % 2 == 1) d.rows[stride * y + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  return StretchDIBits(hdc, x0, y0, vw, vh, 0, 0, vw, vh, d.rows, d.info(), DIB_RGB_COLORS, kMaskRop) == vh;
}

bool DrawPatternFill(HDC hdc, const RECT& rect, COLORREF first, COLORREF second) {
  Dib d = MakeDib(8, 8, 24, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const COLORREF c = ((x / 4) + (y / 4)) % 2 ? second : first;
      BYTE* px = d.rows + Stride(8, 24) * y + 3 * x;
      px[0] = GetBValue(c);
      px[1] = GetGValue(c);
      px[2] = GetRValue(c);
    }
  }
  HBRUSH brush = CreateDIBPatternBrushPt(d.bytes.data(), DIB_RGB_COLORS);
  if (brush == nullptr) return false;
  HGDIOBJ old = SelectObject(hdc, brush);
  const BOOL ok = PatBlt(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
  SelectObject(hdc, old);
  DeleteObject(brush);
  return ok != FALSE;
}

bool DrawHatchFill(HDC hdc, const RECT& rect, int style, COLORREF color) {
  HBRUSH brush = CreateHatchBrush(style, color);
  if (brush == nullptr) return false;
  HGDIOBJ old = SelectObject(hdc, brush);
  const BOOL ok = PatBlt(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
  SelectObject(hdc, old);
  DeleteObject(brush);
  return ok != FALSE;
}

}  // namespace host
