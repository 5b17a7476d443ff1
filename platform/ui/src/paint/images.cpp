// Pictures of a module or a file: icons and bitmaps, and drawing icons and
// image lists on a DC.
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "core/internal.h"
#include "paint/icons.h"
#include "plat/gdi_bridge.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "win/commctrl.h"
#include "win/error.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

// Draws 0x00RRGGBB pixels (top row first) with a transparency mask at (x, y),
// stretched to dx x dy: the mask with AND, then the colours with OR.
void Blit(HDC hdc, int x, int y, int dx, int dy, int w, int h, const std::vector<uint32_t>& px,
          const std::vector<bool>& clear) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  std::vector<uint32_t> mask(px.size()), colour(px.size());
  for (size_t i = 0; i < px.size(); ++i) {
    // A clear pixel gets a white mask and a black colour, an opaque one a black mask and its own
    // colour. Over a destination of 0x112233, a clear pixel gives 0x112233 AND 0xFFFFFF, OR 0,
    // which is unchanged; an opaque 0xFF0000 gives 0, then 0xFF0000.
    mask[i] = clear[i] ? 0xFFFFFF : 0;
    colour[i] = clear[i] ? 0 : px[i];
  }
  // The AND has to come first: it blacks out the opaque pixels so that the OR can write their
  // colours exactly. The other way round it would wipe the colours just drawn.
  StretchDIBits(hdc, x, y, dx, dy, 0, 0, w, h, mask.data(), &info, DIB_RGB_COLORS, SRCAND);
  StretchDIBits(hdc, x, y, dx, dy, 0, 0, w, h, colour.data(), &info, DIB_RGB_COLORS, SRCPAINT);
}

// An empty result stands alike for a null name, a resource number in place of a name, a file that
// does not open and a file with no bytes. Reading stops growing the buffer at 64 MiB.
std::vector<uint8_t> FileBytes(LPCWSTR name) {
  std::vector<uint8_t> out;
  if (!name || IS_INTRESOURCE(name)) return out;
  FILE* f = fopen(plat::ToHostPath(name).c_str(), "rb");
  if (!f) return out;
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0 && out.size() < (64u << 20)) out.insert(out.end(), buf, buf + n);
  fclose(f);
  return out;
}

// On success the pointer comes straight from LockResource, so callers read from it and do not free
// it. When the resource is not found, neither output is written.
bool ResourceBytes(HINSTANCE instance, LPCWSTR name, LPCWSTR type, const uint8_t** data, size_t* size) {
  HRSRC res = FindResourceW(instance, name, type);
  if (!res) return false;
  HGLOBAL g = LoadResource(instance, res);
  *data = g ? static_cast<const uint8_t*>(LockResource(g)) : nullptr;
  *size = SizeofResource(instance, res);
  return *data != nullptr;
}

// A packed DIB as a 32-bit DIB section (top row first), stretched to w x h (0: its own size).
HBITMAP BitmapFromPackedDib(const uint8_t* dib, size_t size, int w, int h) {
  if (size < sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPINFOHEADER hd;
  memcpy(&hd, dib, sizeof hd);
  // A negative height means rows stored top first, so it is allowed, while the width has to be
  // positive.
  if (hd.biSize < sizeof(BITMAPINFOHEADER) || hd.biWidth <= 0 || hd.biHeight == 0 || hd.biWidth > 16384 ||
      std::abs(hd.biHeight) > 16384) {
    return nullptr;
  }
  // Only depths up to 8 bits count a palette here, and a biClrUsed of 0 means a full one: 4 bits
  // give 1 << 4 = 16 entries.
  DWORD colours = hd.biBitCount <= 8 ? (hd.biClrUsed ? hd.biClrUsed : (1u << hd.biBitCount)) : 0;
  // The pixels start after the header, the 4-byte palette entries and, for BI_BITFIELDS, three
  // 4-byte masks. An 8-bit picture with a 40-byte header and a full palette has its first row at
  // 40 + 256 * 4 = 1064.
  size_t head = hd.biSize + colours * 4 + (hd.biCompression == BI_BITFIELDS ? 12 : 0);
  // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, and (240 + 31) / 32 * 4 gives
  // 32 bytes, not 30.
  size_t stride = ((static_cast<size_t>(hd.biWidth) * hd.biBitCount + 31) / 32) * 4;
  // The rows are counted at their uncompressed size, whatever biCompression says.
  if (head + stride * static_cast<size_t>(std::abs(hd.biHeight)) > size) return nullptr;
  int sw = hd.biWidth, sh = std::abs(hd.biHeight);
  // Each side falls back on its own, so a 32 x 32 picture asked for as 16 x 0 comes out 16 x 32.
  if (!w) w = sw;
  if (!h) h = sh;
  BITMAPINFO out{};
  out.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  out.bmiHeader.biWidth = w;
  out.bmiHeader.biHeight = -h;
  out.bmiHeader.biPlanes = 1;
  out.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HGDIOBJ bmp = CreateDIBSection(nullptr, &out, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  StretchDIBits(dc, 0, 0, w, h, 0, 0, sw, sh, dib + head, reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS,
                SRCCOPY);
  // The bitmap is taken out of the DC before the DC goes, so that the caller receives one that is
  // selected nowhere and can select or delete it.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bmp;
}

// A bitmap's pixels (0x00RRGGBB, top row first), through a memory DC.
bool BitmapPixels(HBITMAP bitmap, int* w, int* h, std::vector<uint32_t>* px) {
  BITMAPINFOHEADER hd;
  const void* bits = nullptr;
  if (!PlatGdi_BitmapBits(bitmap, &hd, &bits) || hd.biWidth <= 0 || hd.biHeight == 0) return false;
  // Any depth is read by drawing it into a 32-bit picture of the same size.
  *w = hd.biWidth;
  *h = std::abs(hd.biHeight);
  BITMAPINFO out{};
  out.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  out.bmiHeader.biWidth = *w;
  out.bmiHeader.biHeight = -*h;
  out.bmiHeader.biPlanes = 1;
  out.bmiHeader.biBitCount = 32;
  void* dst = nullptr;
  HGDIOBJ copy = CreateDIBSection(nullptr, &out, DIB_RGB_COLORS, &dst, nullptr, 0);
  if (!copy) return false;
  HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
  HGDIOBJ o1 = SelectObject(from, bitmap), o2 = SelectObject(to, copy);
  BitBlt(to, 0, 0, *w, *h, from, 0, 0, SRCCOPY);
  SelectObject(from, o1);
  SelectObject(to, o2);
  DeleteDC(from);
  DeleteDC(to);
  const auto* p = static_cast<const uint32_t*>(dst);
  // Rows of 32-bit pixels need no padding, so the whole section is one run of w * h values. They
  // are copied out here because deleting the section below ends the life of its memory.
  px->assign(p, p + static_cast<size_t>(*w) * *h);
  // Clearing the top byte lets callers compare pixels directly with a 0x00RRGGBB colour, as
  // ImageList_AddMasked does, or test a mask pixel against 0.
  for (auto& v : *px) v &= 0xFFFFFF;
  DeleteObject(copy);
  return true;
}

}  // namespace

}  // namespace uiwin
}  // namespace plat

// Every image has to hold exactly cx * cy entries in both vectors, because drawing and icon making
// take the size from the list and not from the image.
struct PLAT_IMAGELIST {
  int cx, cy;
  UINT flags;
  // CLR_NONE means that no background is filled behind the pictures.
  COLORREF bk = CLR_NONE;
  // The two vectors run in parallel, top row first; clear[i] being true means that pixel i leaves
  // the destination showing.
  struct Image {
    std::vector<uint32_t> px;
    std::vector<bool> clear;
  };
  std::vector<Image> images;
};

using plat::uiwin::Blit;

// The unnamed parameters (step, brush and draw flags) have no effect: the mask and the colours are
// both drawn. A width or height of 0 takes that side from the icon.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT) {
  int w, h;
  std::vector<uint32_t> px;
  std::vector<bool> clear;
  if (!plat::uiwin::IconPixels(icon, &w, &h, &px, &clear)) return FALSE;
  Blit(hdc, x, y, width ? width : w, height ? height : h, w, h, px, clear);
  return TRUE;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  const uint8_t* data;
  size_t size;
  // A null instance is refused before any lookup, so no system icon can be had this way. The two
  // error codes separate a resource that is not there from one that is there but cannot be
  // decoded.
  if (!instance || !plat::uiwin::ResourceBytes(instance, name, RT_ICON, &data, &size)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HICON icon = plat::uiwin::IconFromFile(data, size, GetSystemMetrics(SM_CXICON));
  if (!icon) SetLastError(ERROR_INVALID_DATA);
  return icon;
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  const uint8_t* data;
  size_t size;
  if (!instance || !plat::uiwin::ResourceBytes(instance, name, RT_BITMAP, &data, &size)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Zero for both sides keeps the bitmap's own size. The caller owns the result and has to delete
  // it.
  HBITMAP b = plat::uiwin::BitmapFromPackedDib(data, size, 0, 0);
  if (!b) SetLastError(ERROR_INVALID_DATA);
  return b;
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags) {
  // For a file, data points into this buffer, so it has to live until the picture has been
  // decoded.
  std::vector<uint8_t> file;
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (flags & LR_LOADFROMFILE) {
    file = plat::uiwin::FileBytes(name);
    data = file.data();
    size = file.size();
  } else if (!instance || !plat::uiwin::ResourceBytes(instance, name, type == IMAGE_BITMAP ? RT_BITMAP : RT_ICON, &data, &size)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // FileBytes reports failure as an empty buffer, so this catches unreadable files as well as
  // empty ones.
  if (!data || size == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (type == IMAGE_BITMAP) {
    // A file has its 14-byte file header before the packed bitmap.
    if ((flags & LR_LOADFROMFILE)) {
      if (size < 14 || data[0] != 'B' || data[1] != 'M') {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
      }
      // The packed bitmap after it is read from an aligned copy.
      file.erase(file.begin(), file.begin() + 14);
      // The erase has moved the bytes and shortened the buffer, so both values must be taken
      // again. A 2 x 2 file of 24 bits has 14 + 40 + 16 = 70 bytes and leaves 56.
      data = file.data();
      size = file.size();
    }
    HBITMAP b = plat::uiwin::BitmapFromPackedDib(data, size, width, height);
    if (!b) SetLastError(ERROR_INVALID_DATA);
    return b;
  }
  if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
    // An explicit width wins, then the system icon size if LR_DEFAULTSIZE is set, else 0. The
    // height is not used for icons.
    int want = width ? width : ((flags & LR_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : 0);
    HICON icon = plat::uiwin::IconFromFile(data, size, want);
    if (!icon) SetLastError(ERROR_INVALID_DATA);
    return icon;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HICON CopyIcon(HICON icon) {
  int w, h;
  std::vector<uint32_t> px;
  std::vector<bool> clear;
  if (!plat::uiwin::IconPixels(icon, &w, &h, &px, &clear)) return nullptr;
  return plat::uiwin::MakeIcon(w, h, px, clear);
}

namespace {

// A 32-bit DIB section of pixels (0x00RRGGBB, top row first).
HBITMAP BitmapOf(int w, int h, const std::vector<uint32_t>& px) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HGDIOBJ b = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The smaller of the two sizes is copied, so neither a short vector nor a small section is
  // overrun.
  if (b && bits) memcpy(bits, px.data(), std::min(px.size(), static_cast<size_t>(w) * h) * 4);
  return b;
}

}  // namespace

// The flags are ignored, and the source image is neither changed nor deleted.
HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT) {
  if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
    int w, h;
    std::vector<uint32_t> px;
    std::vector<bool> clear;
    if (!plat::uiwin::IconPixels(static_cast<HICON>(image), &w, &h, &px, &clear)) return nullptr;
    int nw = width ? width : w, nh = height ? height : h;
    std::vector<uint32_t> out(static_cast<size_t>(nw) * nh);
    std::vector<bool> outClear(out.size());
    for (int y = 0; y < nh; ++y) {
      for (int x = 0; x < nw; ++x) {
        // Nearest-neighbour sampling, rounded down. Shrinking 32 x 32 to 16 x 16, the target (5,
        // 3) reads the source (10, 6), which is index 6 * 32 + 10 = 202. As x stays below nw, x *
        // w / nw stays below w.
        size_t from = static_cast<size_t>(y * h / nh) * w + x * w / nw;
        out[static_cast<size_t>(y) * nw + x] = px[from];
        outClear[static_cast<size_t>(y) * nw + x] = clear[from];
      }
    }
    return plat::uiwin::MakeIcon(nw, nh, out, outClear);
  }
  if (type == IMAGE_BITMAP) {
    int w, h;
    std::vector<uint32_t> px;
    if (!plat::uiwin::BitmapPixels(static_cast<HBITMAP>(image), &w, &h, &px)) return nullptr;
    int nw = width ? width : w, nh = height ? height : h;
    std::vector<uint32_t> out(static_cast<size_t>(nw) * nh);
    for (int y = 0; y < nh; ++y) {
      // Enlarging repeats source pixels by the same rule: from 2 columns to 5, the targets 0 to 4
      // read the columns 0, 0, 0, 1, 1.
      for (int x = 0; x < nw; ++x) out[static_cast<size_t>(y) * nw + x] = px[static_cast<size_t>(y * h / nh) * w + x * w / nw];
    }
    // The copy has 32 bits per pixel whatever the depth of the source.
    return BitmapOf(nw, nh, out);
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HICON CreateIconIndirect(ICONINFO* info) {
  int w, h, mw = 0, mh = 0;
  std::vector<uint32_t> px, mask;
  // The colour bitmap is required, so an icon described by a mask alone gives null.
  if (!info || !info->hbmColor || !plat::uiwin::BitmapPixels(info->hbmColor, &w, &h, &px)) return nullptr;
  // A mask that cannot be read or differs in size from the colours is ignored, which makes the
  // icon fully opaque.
  bool hasMask = info->hbmMask && plat::uiwin::BitmapPixels(info->hbmMask, &mw, &mh, &mask) && mw == w && mh == h;
  std::vector<bool> clear(px.size(), false);
  for (size_t i = 0; hasMask && i < px.size(); ++i) clear[i] = mask[i] != 0;
  return plat::uiwin::MakeIcon(w, h, px, clear);
}

// Both bitmaps are made anew on each call and belong to the caller, who has to delete them.
BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  int w, h;
  std::vector<uint32_t> px;
  std::vector<bool> clear;
  if (!info || !plat::uiwin::IconPixels(icon, &w, &h, &px, &clear)) return FALSE;
  std::vector<uint32_t> mask(px.size());
  // White marks a transparent pixel. CreateIconIndirect reads any nonzero mask pixel that way, so
  // the result can be passed back to it.
  for (size_t i = 0; i < px.size(); ++i) mask[i] = clear[i] ? 0xFFFFFF : 0;
  info->fIcon = TRUE;
  // The hot spot is not stored anywhere here; the centre is reported, (16, 16) for a 32 x 32 icon.
  info->xHotspot = static_cast<DWORD>(w / 2);
  info->yHotspot = static_cast<DWORD>(h / 2);
  info->hbmColor = BitmapOf(w, h, px);
  info->hbmMask = BitmapOf(w, h, mask);
  return TRUE;
}

BOOL PrintWindow(HWND window, HDC hdc, UINT flags) {
  int w, h;
  std::vector<uint32_t> px;
  // This paints the window afresh into a buffer of its whole size, frame included, even when only
  // the client area is wanted.
  if (!plat::ui::SnapshotPixels(window, &w, &h, &px)) return FALSE;
  int x0 = 0, y0 = 0, cw = w, ch = h;
  if (flags & PW_CLIENTONLY) {
    RECT wr, cr;
    GetWindowRect(window, &wr);
    GetClientRect(window, &cr);
    POINT o{0, 0};
    ClientToScreen(window, &o);
    // The client area's place inside the window's picture: with the window at (100, 50) and its
    // client origin at (104, 73) on the screen, copying starts at (4, 23).
    x0 = o.x - wr.left;
    y0 = o.y - wr.top;
    cw = cr.right;
    ch = cr.bottom;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  return StretchDIBits(hdc, 0, 0, cw, ch, x0, y0, cw, ch, px.data(), &info, DIB_RGB_COLORS, SRCCOPY) != 0;
}

// ---- image lists ----

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  // The initial and grow counts are ignored, since the vector grows as needed. The list starts
  // empty.
  if (cx <= 0 || cy <= 0 || cx > 256 || cy > 256) return nullptr;
  auto* l = new PLAT_IMAGELIST;
  l->cx = cx;
  l->cy = cy;
  l->flags = flags;
  return l;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!list) return FALSE;
  delete list;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) { return list ? static_cast<int>(list->images.size()) : 0; }

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count) {
  if (!list) return FALSE;
  // Growing the list appends fully transparent cells; shrinking it drops images from the end, and
  // the remaining indices keep their meaning.
  PLAT_IMAGELIST::Image blank{std::vector<uint32_t>(static_cast<size_t>(list->cx) * list->cy, 0),
                              std::vector<bool>(static_cast<size_t>(list->cx) * list->cy, true)};
  list->images.resize(count, blank);
  return TRUE;
}

namespace {

// Cuts a strip of pictures `cx` wide; `isClear` says which pixels are transparent.
int AddStrip(HIMAGELIST list, int w, int h, const std::vector<uint32_t>& px,
             const std::function<bool(size_t)>& isClear) {
  // A strip smaller than one cell is refused before the list is touched.
  if (w < list->cx || h < list->cy) return -1;
  int first = static_cast<int>(list->images.size());
  // Leftover columns narrower than a cell are dropped: a strip of 50 with cells of 16 gives images
  // at k = 0, 16 and 32, and the last 2 columns are unused. Rows below cy are unused too.
  for (int k = 0; k + list->cx <= w; k += list->cx) {
    PLAT_IMAGELIST::Image im;
    for (int y = 0; y < list->cy; ++y) {
      for (int x = 0; x < list->cx; ++x) {
        size_t i = static_cast<size_t>(y) * w + k + x;
        im.px.push_back(px[i]);
        // Without ILC_MASK the predicate is never asked and every pixel is opaque.
        im.clear.push_back((list->flags & ILC_MASK) ? isClear(i) : false);
      }
    }
    list->images.push_back(std::move(im));
  }
  return first;
}

}  // namespace

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  int w, h;
  std::vector<uint32_t> px, mpx;
  if (!list || !image || !plat::uiwin::BitmapPixels(image, &w, &h, &px)) return -1;
  int mw = 0, mh = 0;
  bool hasMask = mask && plat::uiwin::BitmapPixels(mask, &mw, &mh, &mpx) && mw == w && mh == h;
  // Returns the index of the first image added, or -1. The lambda's index refers to the whole
  // strip, which is why a mask of another size cannot be used.
  return AddStrip(list, w, h, px, [&](size_t i) { return hasMask && mpx[i] != 0; });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, DWORD mask) {
  int w, h;
  std::vector<uint32_t> px;
  if (!list || !image || !plat::uiwin::BitmapPixels(image, &w, &h, &px)) return -1;
  // A COLORREF keeps red in the low byte while the pixels keep blue there, so the two are swapped:
  // 0x112233 becomes 0x332211.
  uint32_t key = ((mask & 0xFF) << 16) | (mask & 0xFF00) | ((mask >> 16) & 0xFF);
  auto* saved = list;
  UINT flags = saved->flags;
  // AddStrip ignores the key unless this flag is set, so it must be set before the call. It stays
  // set afterwards, so later additions to this list honour their masks too.
  saved->flags |= ILC_MASK;
  int r = AddStrip(list, w, h, px, [&](size_t i) { return px[i] == key; });
  saved->flags = flags | ILC_MASK;
  return r;
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  int w, h;
  std::vector<uint32_t> px;
  std::vector<bool> clear;
  if (!list || !plat::uiwin::IconPixels(icon, &w, &h, &px, &clear)) return -1;
  PLAT_IMAGELIST::Image im;
  for (int y = 0; y < list->cy; ++y) {
    for (int x = 0; x < list->cx; ++x) {
      // The icon is resampled to the cell size: with a 48-wide icon and cells of 16, column 5
      // reads column 15. Its transparency is kept even if the list has no ILC_MASK.
      int sx = x * w / list->cx, sy = y * h / list->cy;
      size_t i = static_cast<size_t>(sy) * w + sx;
      im.px.push_back(px[i]);
      im.clear.push_back(clear[i]);
    }
  }
  // An index of -1 appends; any other index has to name an existing image.
  if (index == -1) {
    list->images.push_back(std::move(im));
    return static_cast<int>(list->images.size()) - 1;
  }
  if (index < 0 || index >= static_cast<int>(list->images.size())) return -1;
  list->images[static_cast<size_t>(index)] = std::move(im);
  return index;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  // A temporary list applies the cutting and mask rules of ImageList_Add, and the real one changes
  // only on success. ImageList_SetIconSize allows cells above 256, for which this is null; the add
  // then gives -1 and the destroy does nothing.
  HIMAGELIST tmp = ImageList_Create(list->cx, list->cy, list->flags, 1, 1);
  bool ok = ImageList_Add(tmp, image, mask) >= 0;
  if (ok) list->images[static_cast<size_t>(index)] = tmp->images[0];
  ImageList_Destroy(tmp);
  return ok ? TRUE : FALSE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  if (!list) return FALSE;
  if (index == -1) {
    list->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  // Later images move down by one: after removing index 2 of 5, the old 3 and 4 are 2 and 3.
  // Indices held by callers have to follow.
  list->images.erase(list->images.begin() + index);
  return TRUE;
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy, DWORD bk, DWORD, UINT style) {
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  const auto& im = list->images[static_cast<size_t>(index)];
  std::vector<bool> clear = im.clear;
  // CLR_DEFAULT means the list's own colour. As that starts as CLR_NONE, a new list draws with no
  // background until one is set.
  DWORD back = bk == CLR_DEFAULT ? list->bk : bk;
  // The fill has to precede the blit, which leaves it showing through the transparent pixels. Of
  // the style bits only ILD_TRANSPARENT is looked at.
  if (!(style & ILD_TRANSPARENT) && back != CLR_NONE) {
    RECT r{x, y, x + (dx ? dx : list->cx), y + (dy ? dy : list->cy)};
    HBRUSH b = CreateSolidBrush(back);
    FillRect(hdc, &r, b);
    DeleteObject(b);
  }
  Blit(hdc, x, y, dx ? dx : list->cx, dy ? dy : list->cy, list->cx, list->cy, im.px, clear);
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
  return ImageList_DrawEx(list, index, hdc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
  if (!list || cx <= 0 || cy <= 0) return FALSE;
  list->cx = cx;
  list->cy = cy;
  // The old images have the old cell's pixel count and would be indexed wrongly at the new size,
  // so they all go. Set the size before adding images.
  list->images.clear();
  return TRUE;
}

// Returns the former colour; CLR_NONE can mean either a null list or a list without a background.
DWORD ImageList_SetBkColor(HIMAGELIST list, DWORD color) {
  if (!list) return CLR_NONE;
  DWORD old = list->bk;
  list->bk = color;
  return old;
}

DWORD ImageList_GetBkColor(HIMAGELIST list) { return list ? list->bk : CLR_NONE; }

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return nullptr;
  const auto& im = list->images[static_cast<size_t>(index)];
  return plat::uiwin::MakeIcon(list->cx, list->cy, im.px, im.clear);
}

// The copy constructor duplicates the pixel vectors too, so each list is changed and destroyed on
// its own.
HIMAGELIST ImageList_Duplicate(HIMAGELIST list) { return list ? new PLAT_IMAGELIST(*list) : nullptr; }

HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int cx, int, DWORD mask, UINT type, UINT flags) {
  if (type != IMAGE_BITMAP) return nullptr;
  HBITMAP b = static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, flags));
  if (!b) return nullptr;
  int w, h;
  std::vector<uint32_t> px;
  plat::uiwin::BitmapPixels(b, &w, &h, &px);
  // Each cell is as high as the bitmap, so a 64 x 16 strip with cx = 16 gives four images.
  // CLR_NONE as the mask colour asks for an opaque list.
  HIMAGELIST l = ImageList_Create(cx, h, ILC_COLOR32 | (mask != CLR_NONE ? ILC_MASK : 0), 1, 1);
  if (l && (mask != CLR_NONE ? ImageList_AddMasked(l, b, mask) : ImageList_Add(l, b, nullptr)) < 0) {
    ImageList_Destroy(l);
    l = nullptr;
  }
  // The list holds copies of the pixels, so the bitmap is no longer needed, whether or not the
  // list was made.
  DeleteObject(b);
  return l;
}

namespace plat {
namespace uiwin {

bool DrawImageListEntry(HIMAGELIST list, int index, HDC hdc, int x, int y) {
  // ILD_TRANSPARENT keeps the list's background colour from being filled in.
  return ImageList_Draw(list, index, hdc, x, y, ILD_TRANSPARENT) != 0;
}

}  // namespace uiwin
}  // namespace plat
