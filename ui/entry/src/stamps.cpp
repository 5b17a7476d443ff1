// Stamps drawn at page events: the layout arithmetic (shared with the stamp
// preview of the settings pages) and the drawing of a text or picture stamp
// with ordinary GDI calls into the printer DC, inside the stamp section the
// graphics library opens for it.
#include "ui/stamps.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/value_access.h"
#include "win/heap.h"

namespace {

constexpr DM_FEATURE_ID kResolution = 20;
constexpr DM_FEATURE_ID kLoadOption = 270;
constexpr DM_FEATURE_ID kStampText = 299;
constexpr DM_FEATURE_ID kStampColour = 301;
constexpr DM_FEATURE_ID kFrameKind = 302;
constexpr DM_FEATURE_ID kPosition = 303;
constexpr DM_FEATURE_ID kStampFont = 304;
constexpr DM_FEATURE_ID kTransparent = 1287;
constexpr DM_FEATURE_ID kTiled = 1288;
constexpr DM_FEATURE_ID kPictureScale = 1856;
constexpr DM_FEATURE_ID kPictureFile = 1857;

constexpr double kPi = 3.1415926536;
// tan 15 degrees: how much wider an italic face's box is than its height.
constexpr double kItalicSlant = 0.2679492;

// A number setting of the job's device mode; 0 when it cannot be read.
uint64_t Number(const BYTE* devmode, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, nullptr, &type, &length, &slot) != DMR_OK) return 0;
  switch (length) {
    case 1: return slot & 0xFF;
    case 2: return slot & 0xFFFF;
    case 4: return slot & 0xFFFFFFFFu;
    default: return slot;
  }
}

// A text setting; "" when it cannot be read. The text lies in the device
// mode, so it lives as long as the caller's buffer.
LPCWSTR Text(const BYTE* devmode, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, nullptr, &type, &length, &slot) != DMR_OK || type != DMT_TEXT || slot == 0) {
    return u"";
  }
  return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(slot));
}

bool Font(const BYTE* devmode, DM_FEATURE_ID id, LOGFONTW* font) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, nullptr, &type, &length, &slot) != DMR_OK || slot == 0 || length < sizeof(LOGFONTW)) {
    return false;
  }
  std::memcpy(font, reinterpret_cast<const void*>(static_cast<uintptr_t>(slot)), sizeof(LOGFONTW));
  return true;
}

// The settings keep colours as 0xRRGGBB; GDI takes 0x00BBGGRR.
// The stamp's colour setting is a GDI colour reference (0x00BBGGRR), as
// the stamp dialogs store the preset and chosen colours.
COLORREF ColourOf(uint64_t colour) { return static_cast<COLORREF>(colour & 0xFFFFFF); }

int Round(double v) { return static_cast<int>(std::lround(v)); }

void AreaOf(const PAGE_EVENT_INFO* info, BOOL useRectA, float* width, float* height) {
  if (useRectA) {
    *width = std::fabs(info->aRight - info->aLeft);
    *height = std::fabs(info->aBottom - info->aTop);
  } else {
    *width = std::fabs(info->bRight - info->bLeft);
    *height = std::fabs(info->bBottom - info->bTop);
  }
}

bool SendOrigin(HDC dc, LONG x, LONG y) {
  BYTE block[8];
  for (int i = 0; i < 4; ++i) {
    block[i] = static_cast<BYTE>(static_cast<DWORD>(x) >> (8 * i));
    block[4 + i] = static_cast<BYTE>(static_cast<DWORD>(y) >> (8 * i));
  }
  return UI_SendEscape(dc, DRVESC_STAMP_ORIGIN, sizeof(block), block, 0, nullptr) > 0;
}

// The DC's state around one stamp: saved at the start and restored, with
// the GDI objects made for the stamp freed, whatever way the drawing ends.
class StampDc {
 public:
  explicit StampDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~StampDc() {
    if (saved_ > 0) RestoreDC(dc_, saved_);
    for (HGDIOBJ object : objects_) {
      if (object != nullptr) DeleteObject(object);
    }
  }
  StampDc(const StampDc&) = delete;
  StampDc& operator=(const StampDc&) = delete;

  bool Saved() const { return saved_ > 0; }
  // Selects an object made for the stamp; it is freed after the restore.
  bool Select(HGDIOBJ object, int slot) {
    objects_[slot] = object;
    if (object == nullptr) return false;
    const HGDIOBJ previous = SelectObject(dc_, object);
    return previous != nullptr && previous != HGDI_ERROR;
  }

 private:
  HDC dc_;
  int saved_;
  HGDIOBJ objects_[2] = {nullptr, nullptr};
};

// Text mapping, viewport at 0 and no clip region: the stamp is laid out in
// device pixels of the whole page.
bool PlainMapping(HDC dc) {
  return SetMapMode(dc, MM_TEXT) != 0 && SetViewportOrgEx(dc, 0, 0, nullptr) && SelectClipRgn(dc, nullptr) != ERROR;
}

}  // namespace

extern "C" {


int UI_DrawStamps(HDC dc, const BYTE* devmode, const PAGE_EVENT_INFO* info) {
  if (dc == nullptr || devmode == nullptr || info == nullptr) return -1;
  LPCWSTR text = Text(devmode, kStampText);
  LPCWSTR file = Text(devmode, kPictureFile);
  if (text[0] == 0 && file[0] == 0) return 1;
  if (UI_SendEscapeValue(dc, DRVESC_STAMP_SECTION, 1) <= 0) return -1;

  const BOOL useRectA = Number(devmode, kTiled) == 0 ? TRUE : FALSE;
  const WORD position = useRectA ? static_cast<WORD>(Number(devmode, kPosition)) : WORD{STAMP_POS_TILED};
  const int resolution = static_cast<SHORT>(Number(devmode, kResolution));
  int result;
  if (text[0] == 0) {
    result = UI_DrawBitmapStamp(dc, info, resolution, position, file, Number(devmode, kTransparent) != 0,
                                static_cast<DWORD>(Number(devmode, kPictureScale)), useRectA,
                                Number(devmode, kLoadOption) == 1 ? 1 : 0);
  } else {
    LOGFONTW font;
    if (Font(devmode, kStampFont, &font)) {
      result = UI_DrawTextStamp(dc, info, resolution, position, &font, text, ColourOf(Number(devmode, kStampColour)),
                                static_cast<int>(Number(devmode, kFrameKind)), useRectA);
    } else {
      result = -1;
    }
  }
  UI_SendEscapeValue(dc, DRVESC_STAMP_SECTION, 0);
  return result;
}

int UI_DrawTextStamp(HDC dc, const PAGE_EVENT_INFO* info, int resolution, WORD position, const LOGFONTW* font,
                     LPCWSTR text, COLORREF colour, int frameKind, BOOL useRectA) {
  if (dc == nullptr || info == nullptr || font == nullptr || text == nullptr) return -1;
  if (frameKind != STAMP_FRAME_NONE && frameKind != STAMP_FRAME_RECTANGLE && frameKind != STAMP_FRAME_ELLIPSE) {
    return -1;
  }
  StampDc state(dc);
  if (!state.Saved() || !PlainMapping(dc)) return -1;
  if (SetTextAlign(dc, TA_LEFT | TA_TOP) == GDI_ERROR || SetBkMode(dc, TRANSPARENT) == 0) return -1;

  LOGFONTW scaled = *font;
  scaled.lfHeight = -MulDiv(font->lfHeight, resolution, 72);
  scaled.lfWidth = -MulDiv(font->lfWidth, resolution, 72);
  if (!state.Select(CreateFontIndirectW(&scaled), 0)) return -1;

  const int length = static_cast<int>(std::char_traits<char16_t>::length(text));
  RECT measured{0, 0, 0, 0};
  if (length > 0 && DrawTextW(dc, text, length, &measured, DT_CALCRECT | DT_NOCLIP) == 0) return -1;
  double w = measured.right - measured.left;
  const double h = measured.bottom - measured.top;
  if (scaled.lfItalic) w += h * kItalicSlant;

  float areaWidth, areaHeight;
  AreaOf(info, useRectA, &areaWidth, &areaHeight);

  // The frame box, and the text's corner inside it (the text sits centred).
  double pen = 0, boxWidth = w, boxHeight = h;
  if (frameKind != STAMP_FRAME_NONE) {
    pen = std::abs(scaled.lfHeight) * (font->lfWeight == 700 ? 0.07 : 0.06);
    if (frameKind == STAMP_FRAME_RECTANGLE) {
      boxWidth = w * 1.2 + pen;
      boxHeight = h * 1.2 + pen;
    } else {
      boxWidth = boxHeight = std::sqrt(w * w + h * h) + 2 * pen;
    }
    if (!state.Select(CreatePen(PS_SOLID, Round(pen), colour), 1)) return -1;
    if (SelectObject(dc, GetStockObject(HOLLOW_BRUSH)) == nullptr) return -1;
  }
  const STAMP_POINT corner{static_cast<float>((boxWidth - w) / 2), static_cast<float>((boxHeight - h) / 2)};

  STAMP_LAYOUT layout;
  const int count = UI_StampComputeLayout(areaWidth, areaHeight, static_cast<float>(boxWidth),
                                          static_cast<float>(boxHeight), static_cast<SHORT>(font->lfEscapement / 10),
                                          frameKind, position, &layout);
  if (count < 0) return -1;
  POINT windowOrigin{0, 0};
  GetWindowOrgEx(dc, &windowOrigin);
  layout.dx += static_cast<float>(windowOrigin.x);
  layout.dy += static_cast<float>(windowOrigin.y);
  if (SetTextColor(dc, colour) == CLR_INVALID) return -1;

  const bool tiled = layout.columns != 0 || layout.rows != 0;
  STAMP_POINT first{};
  if (count > 0 && UI_StampTransformPoint(&layout, &corner, 0, &first) != 0) return -1;
  const float half = static_cast<float>(pen / 2);
  for (int i = 0; i < count; ++i) {
    STAMP_POINT at{};
    if (UI_StampTransformPoint(&layout, &corner, static_cast<DWORD>(i), &at) != 0) return -1;
    // Each tile is drawn at the first tile's place, moved there by the tile
    // origin: the graphics library places it on the page.
    LONG ox = 0, oy = 0;
    if (tiled) {
      ox = static_cast<LONG>(at.x - first.x);
      oy = static_cast<LONG>(at.y - first.y);
      if (!SendOrigin(dc, ox, oy)) return -1;
    } else if (!useRectA) {
      ox = static_cast<LONG>(first.x);
      oy = static_cast<LONG>(first.y);
      if (!SendOrigin(dc, ox, oy)) return -1;
    }
    if (!TextOutW(dc, Round(at.x - ox), Round(at.y - oy), text, length)) return -1;
    if (frameKind == STAMP_FRAME_RECTANGLE) {
      const STAMP_POINT box[4] = {{half, half},
                                  {static_cast<float>(boxWidth) - half, half},
                                  {static_cast<float>(boxWidth) - half, static_cast<float>(boxHeight) - half},
                                  {half, static_cast<float>(boxHeight) - half}};
      POINT points[4];
      for (int k = 0; k < 4; ++k) {
        STAMP_POINT p{};
        if (UI_StampTransformPoint(&layout, &box[k], static_cast<DWORD>(i), &p) != 0) return -1;
        points[k] = POINT{Round(p.x - ox), Round(p.y - oy)};
      }
      if (!Polygon(dc, points, 4)) return -1;
    } else if (frameKind == STAMP_FRAME_ELLIPSE) {
      const STAMP_POINT centre{static_cast<float>(boxWidth / 2), static_cast<float>(boxHeight / 2)};
      STAMP_POINT c{};
      if (UI_StampTransformPoint(&layout, &centre, static_cast<DWORD>(i), &c) != 0) return -1;
      const double rx = boxWidth / 2 - half, ry = boxHeight / 2 - half;
      if (!Ellipse(dc, Round(c.x - ox - rx), Round(c.y - oy - ry), Round(c.x - ox + rx), Round(c.y - oy + ry))) {
        return -1;
      }
    }
  }
  return 1;
}

int UI_DrawBitmapStamp(HDC dc, const PAGE_EVENT_INFO* info, int resolution, WORD position, LPCWSTR file,
                       BOOL transparent, DWORD scale, BOOL useRectA, DWORD loadOption) {
  if (dc == nullptr || info == nullptr || file == nullptr) return -1;
  StampDc state(dc);
  if (!state.Saved() || !PlainMapping(dc)) return -1;
  DWORD bitsOffset = 0;
  void* dib = PAGE_LoadDibFile(file, loadOption, &bitsOffset);
  if (dib == nullptr) return -1;
  const auto* bitmap = static_cast<const BITMAPINFO*>(dib);
  const BITMAPINFOHEADER& header = bitmap->bmiHeader;
  const void* bits = static_cast<const BYTE*>(dib) + bitsOffset;

  const double pelsX = header.biXPelsPerMeter != 0 ? header.biXPelsPerMeter : STAMP_DEFAULT_PELS_PER_METRE;
  const double pelsY = header.biYPelsPerMeter != 0 ? header.biYPelsPerMeter : STAMP_DEFAULT_PELS_PER_METRE;
  const LONG pixelsX = header.biWidth;
  const LONG pixelsY = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  // Pixels over pixels per metre is metres; the scale in tenths of a
  // percent makes that millimetres at the asked size.
  const double printedX = pixelsX / pelsX * scale * resolution / 25.4;
  const double printedY = pixelsY / pelsY * scale * resolution / 25.4;
  const DWORD rop = transparent ? SRCAND : SRCCOPY;
  int result = 1;
  if (printedX >= 1 && printedY >= 1 && printedX < 0x7FFFFFFF && printedY < 0x7FFFFFFF) {
    const int width = static_cast<int>(printedX), height = static_cast<int>(printedY);
    float areaWidth, areaHeight;
    AreaOf(info, useRectA, &areaWidth, &areaHeight);
    if (position != STAMP_POS_TILED) {
      int x = 0, y = 0;
      switch (position & STAMP_POS_HMASK) {
        case STAMP_POS_CENTRE: x = Round((areaWidth - width) / 2); break;
        case STAMP_POS_RIGHT: x = Round(areaWidth - width); break;
        default: break;
      }
      switch (position & STAMP_POS_VMASK) {
        case STAMP_POS_MIDDLE: y = Round((areaHeight - height) / 2); break;
        case STAMP_POS_BOTTOM: y = Round(areaHeight - height); break;
        default: break;
      }
      if (StretchDIBits(dc, x, y, width, height, 0, 0, pixelsX, pixelsY, bits, bitmap, DIB_RGB_COLORS, rop) == 0) {
        result = -1;
      }
    } else {
      const double columns = std::ceil(areaWidth / width), rows = std::ceil(areaHeight / height);
      // As many tiles as a tiled text stamp may have at most.
      if (columns * rows > STAMP_MAX_PLACEMENTS) {
        result = -1;
      } else {
        for (int k = 0; k < static_cast<int>(rows) && result == 1; ++k) {
          for (int i = 0; i < static_cast<int>(columns); ++i) {
            if (!SendOrigin(dc, static_cast<LONG>(width) * i, static_cast<LONG>(height) * k) ||
                StretchDIBits(dc, 0, 0, width, height, 0, 0, pixelsX, pixelsY, bits, bitmap, DIB_RGB_COLORS, rop) ==
                    0) {
              result = -1;
              break;
            }
          }
        }
      }
    }
  }
  GlobalFree(dib);
  return result;
}

}  // extern "C"
