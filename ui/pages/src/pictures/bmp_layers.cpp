// Bitmaps of the resource module and packed DIBs made into pictures, layer
// lists, and how a list is drawn: off-screen with the magenta key
// transparent, or straight onto the control.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bmp_internal.h"
#include "ui/framework/window_record.h"
#include "ui/pages/pictures.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

bool PictureSize(HBITMAP bitmap, int* width, int* height) {
  BITMAPINFOHEADER header = {};
  const void* bits = nullptr;
  // On failure the two results may be left unset, so callers use them only after true.
  if (bitmap == nullptr || !BMP_PictureBits(bitmap, &header, &bits)) return false;
  *width = header.biWidth;
  *height = std::abs(header.biHeight);
  return *width > 0 && *height > 0;
}

// The mask of a layer: white where the layer shows the key colour, black
// everywhere else (exactly two colours, whatever the layer's colours).
HBITMAP MakeTransparencyMask(HBITMAP layer, int width, int height) {
  BITMAPINFOHEADER header = {};
  const void* bits = nullptr;
  // The pixels are read as whole 32-bit values, so a layer of any other depth gets no mask and its
  // transparent drawing fails.
  if (!BMP_PictureBits(layer, &header, &bits) || header.biBitCount != 32) return nullptr;
  uint32_t* out = nullptr;
  auto mask = static_cast<HBITMAP>(BMP_NewPicture(width, height, &out));
  if (mask == nullptr) return nullptr;
  const auto* in = static_cast<const uint32_t*>(bits);
  const bool topDown = header.biHeight < 0;
  for (int y = 0; y < height; ++y) {
    // Rows of a bottom-up bitmap are stored last row first: with height 3, y 0 reads stored row 2.
    // The mask itself is always top-down.
    const uint32_t* row = in + static_cast<size_t>(topDown ? y : height - 1 - y) * width;
    for (int x = 0; x < width; ++x) {
      // The top byte is ignored, so only red, green and blue decide. The match is exact: 0xFE00FF
      // is not the key and is drawn as a colour.
      out[static_cast<size_t>(y) * width + x] = (row[x] & 0xFFFFFF) == 0xFF00FF ? 0xFFFFFF : 0;
    }
  }
  return mask;
}

// Draws one layer at its place; transparent: the key colour shows what is
// below. The layer's own pixels are changed by the transparent path.
bool DrawLayer(HDC target, const BITMAP_LAYER& layer, bool transparent) {
  int width = 0, height = 0;
  if (!PictureSize(layer.bitmap, &width, &height)) return false;
  HDC source = CreateCompatibleDC(target);
  if (source == nullptr) return false;
  HGDIOBJ old = SelectObject(source, layer.bitmap);
  bool ok = true;
  if (!transparent) {
    // The plain path copies the key colour like any other and leaves the layer unchanged.
    ok = BitBlt(target, layer.x, layer.y, width, height, source, 0, 0, SRCCOPY) != FALSE;
  } else {
    HBITMAP mask = MakeTransparencyMask(layer.bitmap, width, height);
    HDC maskDc = mask != nullptr ? CreateCompatibleDC(target) : nullptr;
    if (maskDc == nullptr) {
      ok = false;
    } else {
      HGDIOBJ oldMask = SelectObject(maskDc, mask);
      // Opaque pixels of the destination go black, then the layer's key
      // pixels go black, and OR puts the layer into the holes.
      ok = BitBlt(target, layer.x, layer.y, width, height, maskDc, 0, 0, SRCAND) &&
           PatBlt(maskDc, 0, 0, width, height, DSTINVERT) &&
           BitBlt(source, 0, 0, width, height, maskDc, 0, 0, SRCAND) &&
           BitBlt(target, layer.x, layer.y, width, height, source, 0, 0, SRCPAINT);
      SelectObject(maskDc, oldMask);
      DeleteDC(maskDc);
    }
    if (mask != nullptr) DeleteObject(mask);
  }
  // The layer is deselected before the DC goes, because its owner deletes it later, as
  // BMP_FreeLayers does.
  SelectObject(source, old);
  DeleteDC(source);
  return ok;
}

// The background of a picture.
bool FillBackground(HINSTANCE module, HWND control, HDC target, const RECT& rect, COLORREF colour) {
  if (colour == BMP_PATTERN_COLOUR) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(BMP_PATTERN_BITMAP), RT_BITMAP);
    HGLOBAL data = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* dib = data != nullptr ? LockResource(data) : nullptr;
    // The header is checked against the resource's size before GDI reads the colour table and rows
    // that it describes.
    if (dib == nullptr ||
        BMP_PackedDibHeadBytes(static_cast<const BITMAPINFOHEADER*>(dib), SizeofResource(module, found)) == 0) {
      return false;
    }
    HBRUSH brush = CreateDIBPatternBrushPt(dib, DIB_RGB_COLORS);
    if (brush == nullptr) return false;
    FillRect(target, &rect, brush);
    DeleteObject(brush);
    return true;
  }
  // Colour 0 stands for the snapshot here, not for black. The snapshot is copied from its top left
  // corner without scaling; a control that has none falls through to the button face.
  if (colour == 0) {
    UI_CTRL_BITMAPS* snapshot = UI_FindCtrlBitmaps(control);
    if (snapshot != nullptr && snapshot->object1 != nullptr) {
      HDC copy = CreateCompatibleDC(target);
      if (copy == nullptr) return false;
      HGDIOBJ old = SelectObject(copy, static_cast<HGDIOBJ>(snapshot->object1));
      const BOOL done = BitBlt(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, copy, 0, 0,
                               SRCCOPY);
      SelectObject(copy, old);
      DeleteDC(copy);
      return done != FALSE;
    }
  }
  // Any other colour asked for is drawn as the button face.
  FillRect(target, &rect, GetSysColorBrush(COLOR_BTNFACE));
  return true;
}

}  // namespace

extern "C" {

int BMP_LoadResourceBitmap(HINSTANCE module, HWND window, uint32_t id, HPALETTE* palette, HBITMAP* bitmap) {
  if (bitmap != nullptr) *bitmap = nullptr;
  if (module == nullptr || bitmap == nullptr || palette == nullptr) return BMP_FAILED;
  // Only the low 16 bits can name a resource, so 65541 looks for 5. A name that is not found gives
  // BMP_MISSING; one that cannot be loaded gives BMP_FAILED.
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id & 0xFFFF), RT_BITMAP);
  if (found == nullptr) return BMP_MISSING;
  HGLOBAL data = LoadResource(module, found);
  const void* dib = data != nullptr ? LockResource(data) : nullptr;
  int status = dib != nullptr ? BMP_DibToBitmap(module, window, dib, SizeofResource(module, found), palette, bitmap)
                              : BMP_FAILED;
  if (data != nullptr) FreeResource(data);
  return status;
}

// Takes the bitmap over in every case: the list owns it on success, and it is deleted on failure,
// so the caller must not use or delete it afterwards. A list starts as null with *count 0, and an
// existing list is left as it was when memory runs out.
int BMP_AppendBitmap(HBITMAP bitmap, int32_t x, int32_t y, BITMAP_LAYER** list, int32_t* capacity, int32_t* count) {
  if (bitmap == nullptr || list == nullptr || capacity == nullptr || count == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return BMP_NO_MEMORY;
  }
  // Room is needed for the new layer and for the empty entry that ends the list. A capacity of 5
  // holds four layers; the fifth finds 4 + 2 > 5 and moves the list to a block of 10. The old
  // capacity is ignored while the list is null.
  if (*list == nullptr || *count + 2 > *capacity) {
    const int32_t grown = (*list == nullptr ? 0 : *capacity) + 5;
    auto* bigger = static_cast<BITMAP_LAYER*>(GlobalAlloc(GPTR, sizeof(BITMAP_LAYER) * grown));
    if (bigger == nullptr) {
      DeleteObject(bitmap);
      return BMP_NO_MEMORY;
    }
    if (*list != nullptr) {
      // The end entry is not copied, as it is written anew below.
      memcpy(bigger, *list, sizeof(BITMAP_LAYER) * *count);
      GlobalFree(*list);
    }
    *list = bigger;
    *capacity = grown;
  }
  (*list)[*count] = BITMAP_LAYER{bitmap, x, y};
  *count += 1;
  (*list)[*count] = BITMAP_LAYER{nullptr, 0, 0};
  return BMP_OK;
}

int BMP_AppendLayer(HINSTANCE module, HWND window, const void* dib, uint32_t size, int32_t x, int32_t y,
                    BITMAP_LAYER** list, int32_t* capacity, int32_t* count, HPALETTE* palette) {
  HBITMAP bitmap = nullptr;
  // A failed conversion is reported as BMP_MISSING whatever its cause, and the list is not
  // touched.
  if (BMP_DibToBitmap(module, window, dib, size, palette, &bitmap) != BMP_OK) return BMP_MISSING;
  return BMP_AppendBitmap(bitmap, x, y, list, capacity, count);
}

// Makes a list of one bitmap at 0, 0, which the caller frees with BMP_FreeLayers. The list pointer
// is cleared before the other checks, so after a failed load it is null and can still be passed
// there.
int BMP_LoadSingleLayer(HINSTANCE module, HWND dialog, int32_t ctrlId, uint32_t id, BITMAP_LAYER** layers,
                        HPALETTE* palette) {
  if (layers == nullptr) return BMP_FAILED;
  *layers = nullptr;
  if (id == 0 || GetDlgItem(dialog, ctrlId) == nullptr) return BMP_FAILED;
  HBITMAP bitmap = nullptr;
  const int status = BMP_LoadResourceBitmap(module, dialog, id, palette, &bitmap);
  if (status != BMP_OK) return status;
  int32_t capacity = 0, count = 0;
  return BMP_AppendBitmap(bitmap, 0, 0, layers, &capacity, &count);
}

int BMP_FreeLayers(BITMAP_LAYER* layers) {
  if (layers == nullptr) return 1;
  // The walk stops at the entry with a null bitmap, so a list built by hand needs that entry too.
  // No bitmap may still be selected into a DC at this point.
  for (BITMAP_LAYER* layer = layers; layer->bitmap != nullptr; ++layer) DeleteObject(layer->bitmap);
  GlobalFree(layers);
  return 0;
}

int BMP_PaintLayers(HINSTANCE module, HWND control, const BITMAP_LAYER* layers, HPALETTE palette, int memory,
                    int fill, COLORREF colour) {
  // A null control leaves dc null, which BMP_PaintLayersOn answers with BMP_BAD_ARGUMENT.
  HDC dc = control != nullptr ? GetDC(control) : nullptr;
  const int status = BMP_PaintLayersOn(module, control, dc, layers, palette, memory, fill, colour);
  if (dc != nullptr) ReleaseDC(control, dc);
  return status;
}

// With memory set, background and layers are composed off-screen, the key colour is transparent,
// and the control changes only in the final copy. Without it each step draws on dc at once and the
// layers are opaque. The palette is not used.
int BMP_PaintLayersOn(HINSTANCE module, HWND control, HDC dc, const BITMAP_LAYER* layers, HPALETTE, int memory,
                      int fill, COLORREF colour) {
  if (module == nullptr || dc == nullptr || layers == nullptr) return BMP_BAD_ARGUMENT;
  RECT rect = {};
  GetClientRect(control, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC target = dc;
  HDC composed = nullptr;
  HBITMAP canvas = nullptr;
  HGDIOBJ oldCanvas = nullptr;
  int status = BMP_OK;
  if (memory != 0) {
    composed = CreateCompatibleDC(dc);
    canvas = width > 0 && height > 0 ? static_cast<HBITMAP>(BMP_NewPicture(width, height, nullptr)) : nullptr;
    // An empty client area ends here as BMP_FAILED when memory is set, since no canvas of that
    // size is made.
    if (composed == nullptr || canvas == nullptr) status = BMP_FAILED;
    if (status == BMP_OK) {
      oldCanvas = SelectObject(composed, canvas);
      target = composed;
    }
  }
  if (status == BMP_OK && fill != 0 && !FillBackground(module, control, target, rect, colour)) status = BMP_FAILED;
  for (const BITMAP_LAYER* layer = layers; status == BMP_OK && layer->bitmap != nullptr; ++layer) {
    if (!DrawLayer(target, *layer, memory != 0)) status = BMP_FAILED;
  }
  // Skipped after any failure, so a half-composed picture does not reach the control.
  if (memory != 0 && status == BMP_OK && !BitBlt(dc, rect.left, rect.top, width, height, composed, 0, 0, SRCCOPY)) {
    status = BMP_FAILED;
  }
  if (composed != nullptr) {
    // The canvas has to be out of the DC before it can be deleted below.
    if (oldCanvas != nullptr) SelectObject(composed, oldCanvas);
    DeleteDC(composed);
  }
  if (canvas != nullptr) DeleteObject(canvas);
  return status;
}

int BMP_PaintLayersInRect(HDC dc, const RECT* rect, const BITMAP_LAYER* layers, COLORREF background) {
  if (dc == nullptr || rect == nullptr || layers == nullptr || layers->bitmap == nullptr) return BMP_BAD_ARGUMENT;
  const int toWidth = rect->right - rect->left, toHeight = rect->bottom - rect->top;
  if (toWidth <= 0 || toHeight <= 0) return BMP_BAD_ARGUMENT;
  int width = 0, height = 0;
  // The canvas runs from 0, 0 to the furthest right and bottom edge of the layers. A layer 20 wide
  // at x 30 needs a width of 50.
  for (const BITMAP_LAYER* layer = layers; layer->bitmap != nullptr; ++layer) {
    int w = 0, h = 0;
    if (!PictureSize(layer->bitmap, &w, &h)) return BMP_FAILED;
    if (layer->x + w > width) width = layer->x + w;
    if (layer->y + h > height) height = layer->y + h;
  }
  HDC composed = CreateCompatibleDC(dc);
  uint32_t* from = nullptr;
  HBITMAP canvas = width > 0 && height > 0 ? static_cast<HBITMAP>(BMP_NewPicture(width, height, &from)) : nullptr;
  uint32_t* to = nullptr;
  HBITMAP shown = canvas != nullptr ? static_cast<HBITMAP>(BMP_NewPicture(toWidth, toHeight, &to)) : nullptr;
  int status = composed != nullptr && shown != nullptr && from != nullptr && to != nullptr ? BMP_OK : BMP_FAILED;
  HGDIOBJ old = nullptr;
  if (status == BMP_OK) {
    old = SelectObject(composed, canvas);
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all = {0, 0, width, height};
    // The background is filled first, as the layers' key pixels let it show through.
    if (brush == nullptr || !FillRect(composed, &all, brush)) status = BMP_FAILED;
    if (brush != nullptr) DeleteObject(brush);
  }
  for (const BITMAP_LAYER* layer = layers; status == BMP_OK && layer->bitmap != nullptr; ++layer) {
    if (!DrawLayer(composed, *layer, true)) status = BMP_FAILED;
  }
  if (status == BMP_OK) {
    // Each shown pixel is the mean of the picture's pixels it covers, so
    // that thin lines of a shrunk picture stay visible (a pick of every
    // n-th pixel drops them).
    for (int y = 0; y < toHeight; ++y) {
      const int top = y * height / toHeight;
      // Each target row covers a band of source rows. Shrinking 10 rows to 4 gives the bands 0-1,
      // 2-4, 5-6 and 7-9, with no gap or overlap. Enlarging 2 rows to 4 would leave some bands
      // empty, so at least one row is taken, which also keeps n above 0.
      const int bottom = std::max(top + 1, (y + 1) * height / toHeight);
      for (int x = 0; x < toWidth; ++x) {
        const int left = x * width / toWidth;
        const int right = std::max(left + 1, (x + 1) * width / toWidth);
        uint32_t sum[3] = {};
        for (int v = top; v < bottom; ++v) {
          for (int u = left; u < right; ++u) {
            const uint32_t p = from[static_cast<size_t>(v) * width + u];
            sum[0] += (p >> 16) & 0xFF;
            sum[1] += (p >> 8) & 0xFF;
            sum[2] += p & 0xFF;
          }
        }
        const uint32_t n = static_cast<uint32_t>((bottom - top) * (right - left));
        // Adding half of n rounds to the nearest value: a sum of 6 over 4 pixels gives (6 + 2) / 4
        // = 2, where plain division would give 1.
        to[static_cast<size_t>(y) * toWidth + x] =
            ((sum[0] + n / 2) / n) << 16 | ((sum[1] + n / 2) / n) << 8 | (sum[2] + n / 2) / n;
      }
    }
    // Selecting the result pushes the canvas out of the same DC, so both bitmaps can be deleted
    // once the old one is back.
    SelectObject(composed, shown);
    if (!BitBlt(dc, rect->left, rect->top, toWidth, toHeight, composed, 0, 0, SRCCOPY)) status = BMP_FAILED;
  }
  if (composed != nullptr) {
    if (old != nullptr) SelectObject(composed, old);
    DeleteDC(composed);
  }
  if (canvas != nullptr) DeleteObject(canvas);
  if (shown != nullptr) DeleteObject(shown);
  return status;
}

}  // extern "C"
