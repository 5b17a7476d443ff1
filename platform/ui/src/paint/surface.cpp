// Screen surfaces: each top-level window has a picture of its size (a
// 32-bit DIB section) that it and its children paint into through memory
// DCs of the GDI, placed and clipped to each window. A snapshot paints a
// window's tree afresh and writes its part of the picture as a PNG.
#include "paint/surface.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "core/internal.h"
#include "paint/draw.h"
#include "plat/gdi_bridge.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

typedef std::lock_guard<std::recursive_mutex> Guard;

struct Surface {
  HGDIOBJ bitmap = nullptr;
  void* bits = nullptr;
  LONG width = 0, height = 0;
};

std::map<HWND, Surface>& Surfaces() {
  static auto* m = new std::map<HWND, Surface>;
  return *m;
}

// The surface of the top-level window `top`, made or remade at its size.
Surface* SurfaceOf(HWND top) {
  RECT r;
  if (!GetWindowRect(top, &r)) return nullptr;
  LONG w = std::max<LONG>(1, r.right - r.left), h = std::max<LONG>(1, r.bottom - r.top);
  Guard g(S().lock);
  auto& all = Surfaces();
  for (auto it = all.begin(); it != all.end();) {
    if (!Find(it->first, false)) {
      DeleteObject(it->second.bitmap);
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  Surface& s = all[top];
  if (s.bitmap && s.width == w && s.height == h) return &s;
  if (s.bitmap) DeleteObject(s.bitmap);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  s.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &s.bits, nullptr, 0);
  s.width = w;
  s.height = h;
  if (s.bits) {
    // A new surface shows the desktop's face colour until it is painted.
    uint32_t face = GetSysColor(COLOR_BTNFACE);
    uint32_t px = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
    auto* p = static_cast<uint32_t*>(s.bits);
    std::fill(p, p + static_cast<size_t>(w) * static_cast<size_t>(h), px);
  }
  return s.bitmap ? &s : nullptr;
}

// The part of the top-level surface a window shows: its rectangle (client
// area or whole), narrowed by every ancestor's client area; surface pixels.
RECT VisiblePart(HWND window, HWND top, bool client, POINT* origin) {
  RECT topRect;
  GetWindowRect(top, &topRect);
  RECT r;
  if (client) {
    GetClientRect(window, &r);
    POINT o{0, 0};
    ClientToScreen(window, &o);
    OffsetRect(&r, o.x, o.y);
  } else {
    GetWindowRect(window, &r);
  }
  *origin = POINT{r.left - topRect.left, r.top - topRect.top};
  for (HWND p = GetAncestor(window, GA_PARENT); p; p = GetAncestor(p, GA_PARENT)) {
    RECT pc;
    GetClientRect(p, &pc);
    POINT o{0, 0};
    ClientToScreen(p, &o);
    OffsetRect(&pc, o.x, o.y);
    IntersectRect(&r, &r, &pc);
  }
  OffsetRect(&r, -topRect.left, -topRect.top);
  return r;
}

HDC ProvideDc(HWND window) { return WindowSurfaceDC(window, true); }
int ReleaseDc(HWND window, HDC hdc) {
  ReleaseSurfaceDC(window, hdc);
  return 1;
}

// The caption and frame of a top-level window in the classic look.
void PaintFrame(HWND top) {
  DWORD style = static_cast<DWORD>(GetWindowLongW(top, GWL_STYLE));
  DWORD ex = static_cast<DWORD>(GetWindowLongW(top, GWL_EXSTYLE));
  HDC hdc = WindowSurfaceDC(top, false);
  if (!hdc) return;
  RECT r;
  GetWindowRect(top, &r);
  OffsetRect(&r, -r.left, -r.top);
  RECT in = FrameInsets(style, ex, true);
  if (in.left >= 2) {
    RECT e = r;
    DrawEdge(hdc, &e, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FillSolid(hdc, RECT{e.left, e.top, e.right, e.top + 1}, GetSysColor(COLOR_BTNFACE));
  } else if (in.left == 1) {
    Draw3dRect(hdc, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
  }
  if ((style & WS_CAPTION) == WS_CAPTION) {
    RECT cap{in.left, in.left, r.right - in.right, in.top - 1};
    // A flashed caption shows the other of its colours.
    bool active = (GetActiveWindow() == top) != (IsCaptionFlashed(top));
    FillSolid(hdc, cap, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    LOGFONTW lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    HFONT f = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(hdc, f);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    std::u16string title = WindowText(top);
    RECT t{cap.left + 4, cap.top, cap.right - 20, cap.bottom};
    DrawTextW(hdc, title.c_str(), static_cast<int>(title.size()), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, old);
    DeleteObject(f);
    if (style & WS_SYSMENU) {
      RECT b{cap.right - 18, cap.top + 2, cap.right - 2, cap.bottom - 2};
      DrawRaisedFace(hdc, b, false, false);
      // The close button's cross.
      for (int i = 0; i < 7; ++i) {
        int x = b.left + 4 + i, y1 = b.top + 3 + i, y2 = b.top + 9 - i;
        FillSolid(hdc, RECT{x, y1, x + 2, y1 + 1}, 0);
        FillSolid(hdc, RECT{x, y2, x + 2, y2 + 1}, 0);
      }
    }
  }
  ReleaseSurfaceDC(top, hdc);
}

// Paints a window and, after it, its visible children in their order.
void PaintTree(HWND window) {
  if (!IsWindowVisible(window)) return;
  InvalidateRect(window, nullptr, TRUE);
  SendMessageW(window, WM_PAINT, 0, 0);
  ValidateRect(window, nullptr);
  std::vector<HWND> kids;
  {
    Guard g(S().lock);
    if (Wnd* w = Find(window, false)) kids = w->children;
  }
  // The first child is the top of the order: paint from the bottom up.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) PaintTree(*it);
}

bool Picture(HWND window, int* width, int* height, std::vector<uint32_t>* pixels, std::string* error) {
  if (!IsWindow(window)) {
    if (error) *error = "no window";
    return false;
  }
  HWND top = GetAncestor(window, GA_ROOT);
  RECT wr, tr;
  GetWindowRect(window, &wr);
  GetWindowRect(top, &tr);
  int w = wr.right - wr.left, h = wr.bottom - wr.top;
  if (w <= 0 || h <= 0) {
    if (error) *error = "the window has no size";
    return false;
  }
  // A hidden window is pictured as it would look shown.
  bool hidden = !IsWindowVisible(window);
  std::vector<HWND> shown;
  if (hidden) {
    for (HWND p = window; p; p = GetAncestor(p, GA_PARENT)) {
      if (!(GetWindowLongW(p, GWL_STYLE) & WS_VISIBLE)) {
        Guard g(S().lock);
        Find(p, false)->visible = true;
        shown.push_back(p);
      }
    }
  }
  Surface* s = SurfaceOf(top);
  if (!s || !s->bits) {
    if (error) *error = "no surface";
    return false;
  }
  if (window == top) PaintFrame(top);
  PaintTree(window);
  for (HWND p : shown) {
    Guard g(S().lock);
    if (Wnd* x = Find(p, false)) x->visible = false;
  }
  *width = w;
  *height = h;
  pixels->assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  const auto* src = static_cast<const uint32_t*>(s->bits);
  for (int y = 0; y < h; ++y) {
    int sy = wr.top - tr.top + y;
    if (sy < 0 || sy >= s->height) continue;
    for (int x = 0; x < w; ++x) {
      int sx = wr.left - tr.left + x;
      if (sx < 0 || sx >= s->width) continue;
      (*pixels)[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          src[static_cast<size_t>(sy) * static_cast<size_t>(s->width) + static_cast<size_t>(sx)] & 0xFFFFFF;
    }
  }
  return true;
}

}  // namespace

HDC WindowSurfaceDC(HWND window, bool client) {
  static bool registered = [] {
    PlatGdi_SetWindowDcProvider(ProvideDc, ReleaseDc);
    return true;
  }();
  (void)registered;
  if (!IsWindow(window)) return nullptr;
  HWND top = GetAncestor(window, GA_ROOT);
  Surface* s = SurfaceOf(top);
  if (!s) return nullptr;
  HDC hdc = CreateCompatibleDC(nullptr);
  if (!hdc) return nullptr;
  SelectObject(hdc, s->bitmap);
  POINT origin;
  RECT vis = VisiblePart(window, top, client, &origin);
  SetViewportOrgEx(hdc, origin.x, origin.y, nullptr);
  HRGN rgn = CreateRectRgn(vis.left, vis.top, std::max(vis.left, vis.right), std::max(vis.top, vis.bottom));
  SelectClipRgn(hdc, rgn);
  DeleteObject(rgn);
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  return hdc;
}

void ReleaseSurfaceDC(HWND, HDC hdc) {
  if (hdc) DeleteDC(hdc);
}

// The window system's DCs serve GetDC as soon as the library is loaded.
namespace {
const bool kProvider = [] {
  PlatGdi_SetWindowDcProvider(ProvideDc, ReleaseDc);
  return true;
}();
}  // namespace

}  // namespace uiwin

namespace ui {

bool SnapshotPixels(HWND window, int* width, int* height, std::vector<uint32_t>* pixels) {
  if (!width || !height || !pixels) return false;
  std::vector<uint32_t> bgr;
  if (!uiwin::Picture(window, width, height, &bgr, nullptr)) return false;
  // The surface keeps blue in the low byte, red in the third: 0x00RRGGBB as it is.
  *pixels = std::move(bgr);
  return true;
}

bool SnapshotWindow(HWND window, const std::string& pngPath, std::string* error) {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  if (!uiwin::Picture(window, &w, &h, &px, error)) return false;
  FILE* f = fopen(pngPath.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write '" + pngPath + "'";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    if (png) png_destroy_write_struct(&png, nullptr);
    fclose(f);
    if (error) *error = "out of memory";
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(w) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fclose(f);
    if (error) *error = "cannot write '" + pngPath + "'";
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t v = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      row[3 * static_cast<size_t>(x)] = static_cast<png_byte>((v >> 16) & 0xFF);
      row[3 * static_cast<size_t>(x) + 1] = static_cast<png_byte>((v >> 8) & 0xFF);
      row[3 * static_cast<size_t>(x) + 2] = static_cast<png_byte>(v & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (fclose(f) != 0) {
    if (error) *error = "cannot write '" + pngPath + "'";
    return false;
  }
  return true;
}

}  // namespace ui
}  // namespace plat
