// The stamp preview (see ui/pages/stamp_preview.h).
#include "ui/pages/stamp_preview.h"

#include "win/wingdi.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "bmp_internal.h"
#include "ui/pages/dib_file.h"
#include "ui/pages/pictures.h"
#include "ui/pages/stamp_layout.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

// Window property that holds the control's earlier window procedure. Its presence also marks the
// control as already hooked.
const WCHAR* const kPreviousProc = u"PCL_PREVIEW_PREVIOUS";
constexpr double kItalicSlant = 0.2679492;
// 106 preview pixels stand for 202 mm of the printed page.
constexpr double kPreviewMm = 202.0;
// Stands in for a picture resolution below 1; it is about 96 dots per inch (3780 * 0.0254).
constexpr double kDefaultPelsPerMetre = 3780;

// The file name last warned about: a paint repeated with the same file
// says nothing again.
std::mutex g_warnedLock;
// Guarded by g_warnedLock. It holds one name only, so going from file A to B and back to A warns
// about A again.
std::u16string g_warned;

bool IsPreview(int32_t id) {
  return id == PREVIEW_CTRL_PAGE || id == PREVIEW_CTRL_TEXT_DIALOG || id == PREVIEW_CTRL_IMAGE_DIALOG;
}

// Reads a feature of any width as a number; false leaves *value untouched. Type 2 of two bytes and
// types 4 and 10 of four bytes are sign-extended, so 0xFFFF is -1 in type 2 but 65535 in another
// two-byte type.
bool Number(const void* devmode, const void* second, DM_FEATURE_ID id, int64_t* value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK || type == DMT_TEXT || type == DMT_BLOCK) {
    return false;
  }
  // Keeps only the bytes that length covers. Eight bytes or more skip the mask, because shifting a
  // 64-bit value by 64 is undefined.
  const uint64_t raw = length >= 8 ? slot.u : slot.u & ((uint64_t{1} << (8 * length)) - 1);
  // Signed types read signed.
  if ((type == 2 && length == 2) ) {
    *value = static_cast<int16_t>(raw);
  } else if ((type == 4 || type == 10) && length == 4) {
    *value = static_cast<int32_t>(raw);
  } else {
    *value = static_cast<int64_t>(raw);
  }
  return true;
}
// The fallback serves only a failed read; a stored 0 is returned as 0.
int64_t NumberOr(const void* devmode, const void* second, DM_FEATURE_ID id, int64_t fallback) {
  int64_t value = 0;
  return Number(devmode, second, id, &value) ? value : fallback;
}
// The length is in bytes, so at most length / 2 characters are taken, fewer if a null comes first.
// A failed read and an empty text both give an empty string.
std::u16string Text(const void* devmode, const void* second, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT || slot.p == nullptr) {
    return std::u16string();
  }
  const auto* text = static_cast<const WCHAR*>(slot.p);
  std::u16string out;
  for (uint32_t n = 0; n < length / 2 && text[n] != 0; ++n) out.push_back(text[n]);
  return out;
}
// Feature 304 must hold at least a whole LOGFONTW. It is copied out, so callers can change the
// font without touching the settings.
bool StampFont(const void* devmode, LOGFONTW* font) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(304, devmode, nullptr, &type, &length, &slot) != DMR_OK || slot.p == nullptr ||
      length < sizeof(LOGFONTW)) {
    return false;
  }
  std::memcpy(font, slot.p, sizeof(LOGFONTW));
  return true;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// One warning per file name.
void Warn(HWND owner, const std::u16string& file, int32_t textId) {
  {
    // The lock ends with this block, before the message box opens. The box runs its own message
    // loop, and a paint during it can come back here on the same thread, where locking the mutex
    // again would be an error. The name is stored first so that such a paint returns at once.
    std::lock_guard<std::mutex> hold(g_warnedLock);
    if (g_warned == file) return;
    g_warned = file;
  }
  UI_ResourceMessageBox(owner, PREVIEW_FILE_CAPTION, nullptr, MB_OK | MB_ICONWARNING, textId, nullptr);
}

// Frees the memory DC and its bitmap on every way out of Draw. The bitmap is taken out of the DC
// first, since GDI does not delete a bitmap that is still selected.
struct Surface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  ~Surface() {
    if (dc != nullptr && previous != nullptr) SelectObject(dc, previous);
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (dc != nullptr) DeleteDC(dc);
  }
};

// The paper picture at the control's centre: its page's origin and size.
bool DrawPaper(HDC memory, const RECT& client, bool portrait, POINT* origin, SIZE* page, SIZE* picture) {
  HBITMAP paper = nullptr;
  HPALETTE palette = nullptr;
  const uint32_t id = portrait ? PREVIEW_PAPER_PORTRAIT : PREVIEW_PAPER_LANDSCAPE;
  // The page size is set even if loading fails below; the picture size stays 0 until the bitmap
  // has been read.
  page->cx = portrait ? PREVIEW_PAGE_SHORT : PREVIEW_PAGE_LONG;
  page->cy = portrait ? PREVIEW_PAGE_LONG : PREVIEW_PAGE_SHORT;
  picture->cx = picture->cy = 0;
  if (BMP_LoadResourceBitmap(UTIL_GetResourceInstance(), nullptr, id, &palette, &paper) != BMP_OK || paper == nullptr) {
    BMP_DeletePalette(palette);
    return false;
  }
  BITMAPINFOHEADER info{};
  const void* bits = nullptr;
  if (!BMP_PictureBits(paper, &info, &bits)) {
    DeleteObject(paper);
    BMP_DeletePalette(palette);
    return false;
  }
  // A negative biHeight marks rows stored top-down, so the sign is dropped for the size.
  const int paperWidth = info.biWidth, paperHeight = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  picture->cx = paperWidth;
  picture->cy = paperHeight;
  // If the paper is larger than the control, the offset turns negative and both sides are cut
  // about equally.
  const int x = client.left + ((client.right - client.left) - paperWidth) / 2;
  const int y = client.top + ((client.bottom - client.top) - paperHeight) / 2;
  HDC source = CreateCompatibleDC(memory);
  HGDIOBJ old = SelectObject(source, paper);
  BitBlt(memory, x, y, paperWidth, paperHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(paper);
  BMP_DeletePalette(palette);
  // The page begins two pixels inside the picture; DrawImageStamp takes the same two pixels off
  // each side of its area.
  origin->x = x + 2;
  origin->y = y + 2;
  return true;
}

// The text stamp in `ink`, laid out on the page as the printed page lays
// it out.
bool DrawTextStamp(HDC dc, const void* devmode, const void* second, COLORREF ink, POINT origin, SIZE page) {
  // Feature 299 is the text. An empty one still gets its frame, because the box is then worked out
  // from a size of 0.
  const std::u16string text = Text(devmode, second, 299);
  LOGFONTW font{};
  if (!StampFont(devmode, &font)) return false;
  int64_t frame = 0, position = 0, resolution = 0, tiled = 0;
  if (!Number(devmode, second, 302, &frame) || !Number(devmode, second, 303, &position) ||
      !Number(devmode, second, 20, &resolution) || !Number(devmode, second, 1288, &tiled)) {
    return false;
  }
  if (frame != STAMP_FRAME_NONE && frame != STAMP_FRAME_RECTANGLE && frame != STAMP_FRAME_ELLIPSE) return false;
  if (resolution <= 0) resolution = 600;
  // Preview pixels per printer pixel. At 600 dpi, 202 mm are about 4772 printer pixels, so 106
  // preview pixels give a scale of about 0.0222.
  const double scale = PREVIEW_PAGE_SHORT / (resolution * kPreviewMm / 25.4);
  const int points = std::abs(font.lfHeight);
  LOGFONTW shown = font;
  // The font height is taken as points whatever its sign: 48 at 600 dpi is 400 printer pixels, or
  // about 8.9 in the preview.
  const double pixels = MulDiv(points, static_cast<int>(resolution), 72) * scale;
  // A negative height asks GDI for the character height without internal leading. The floor of 4
  // keeps small text from vanishing; the pen width below still uses the unclamped value.
  shown.lfHeight = -std::max(4, static_cast<int>(pixels));
  shown.lfWidth = static_cast<int>(MulDiv(std::abs(font.lfWidth), static_cast<int>(resolution), 72) * scale);
  HFONT made = CreateFontIndirectW(&shown);
  if (made == nullptr) return false;
  HGDIOBJ oldFont = SelectObject(dc, made);
  SetTextColor(dc, ink);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  RECT measured{0, 0, 0, 0};
  const int length = static_cast<int>(text.size());
  // DT_CALCRECT only measures and draws nothing. Without text the rectangle stays 0 by 0.
  if (length > 0) DrawTextW(dc, text.c_str(), length, &measured, DT_CALCRECT | DT_NOCLIP);
  double w = measured.right - measured.left;
  const double h = measured.bottom - measured.top;
  if (font.lfItalic) w += h * kItalicSlant;
  const int pen = std::max(1, static_cast<int>(pixels * 0.06));
  double boxW = w, boxH = h;
  if (frame == STAMP_FRAME_RECTANGLE) {
    // The frame leaves a fifth of the text size as room: text of 50 by 10 with a pen of 1 gets a
    // box of 61 by 13.
    boxW = w * 1.2 + pen;
    boxH = h * 1.2 + pen;
  } else if (frame == STAMP_FRAME_ELLIPSE) {
    // The circle goes round the text's diagonal: text of 40 by 30 with a pen of 1 gives 50 + 2 =
    // 52 for both sides.
    boxW = boxH = std::sqrt(w * w + h * h) + 2 * pen;
  }
  // Top-left corner of the text when centred in the unturned box; for the 52-pixel circle above it
  // is (6, 11).
  const STAMP_POINT corner{static_cast<float>((boxW - w) / 2), static_cast<float>((boxH - h) / 2)};
  STAMP_LAYOUT layout;
  // Tiling overrides the stored position.
  const WORD where = tiled != 0 ? WORD{STAMP_POS_TILED} : static_cast<WORD>(position);
  // lfEscapement counts tenths of a degree and the layout takes whole degrees, so 455 becomes 45.
  // The count is 1 for a placed stamp and the number of tiles otherwise, which may be 0.
  const int count = UI_StampComputeLayout(static_cast<float>(page.cx), static_cast<float>(page.cy),
                                          static_cast<float>(boxW), static_cast<float>(boxH),
                                          static_cast<SHORT>(font.lfEscapement / 10), static_cast<int>(frame), where,
                                          &layout);
  HPEN framePen = frame != STAMP_FRAME_NONE ? CreatePen(PS_SOLID, pen, ink) : nullptr;
  HGDIOBJ oldPen = framePen != nullptr ? SelectObject(dc, framePen) : nullptr;
  // The hollow brush keeps the frame from filling over the text, which is drawn before it.
  HGDIOBJ oldBrush = framePen != nullptr ? SelectObject(dc, GetStockObject(HOLLOW_BRUSH)) : nullptr;
  bool ok = count >= 0;
  // GDI centres a stroke on its line, so frames are drawn half a pen inside the box to keep the
  // whole stroke within it.
  const float half = static_cast<float>(pen) / 2;
  for (int i = 0; ok && i < count; ++i) {
    STAMP_POINT at{};
    // The index selects the tile: the layout turns the point first and then moves it by whole
    // cells.
    if (UI_StampTransformPoint(&layout, &corner, static_cast<DWORD>(i), &at) != 0) {
      ok = false;
      break;
    }
    // The font still carries its escapement, so GDI turns the letters itself; only the starting
    // point comes from the layout.
    if (length > 0) TextOutW(dc, origin.x + Round(at.x), origin.y + Round(at.y), text.c_str(), length);
    if (frame == STAMP_FRAME_RECTANGLE) {
      // Each corner is turned by itself and joined as a polygon, since Rectangle draws only
      // upright boxes.
      const STAMP_POINT box[4] = {{half, half},
                                  {static_cast<float>(boxW) - half, half},
                                  {static_cast<float>(boxW) - half, static_cast<float>(boxH) - half},
                                  {half, static_cast<float>(boxH) - half}};
      POINT points4[4];
      for (int k = 0; k < 4 && ok; ++k) {
        STAMP_POINT p{};
        ok = UI_StampTransformPoint(&layout, &box[k], static_cast<DWORD>(i), &p) == 0;
        points4[k] = POINT{origin.x + Round(p.x), origin.y + Round(p.y)};
      }
      if (ok) Polygon(dc, points4, 4);
    } else if (frame == STAMP_FRAME_ELLIPSE) {
      // A turned circle looks the same, so only its centre goes through the layout.
      const STAMP_POINT centre{static_cast<float>(boxW / 2), static_cast<float>(boxH / 2)};
      STAMP_POINT c{};
      ok = UI_StampTransformPoint(&layout, &centre, static_cast<DWORD>(i), &c) == 0;
      const double r = boxW / 2 - half;
      if (ok) {
        Ellipse(dc, origin.x + Round(c.x - r), origin.y + Round(c.y - r), origin.x + Round(c.x + r),
                origin.y + Round(c.y + r));
      }
    }
  }
  if (framePen != nullptr) {
    // The old objects go back in first, because a pen still selected into a DC cannot be deleted.
    // The stock brush is not ours to delete.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(framePen);
  }
  SelectObject(dc, oldFont);
  DeleteObject(made);
  return ok;
}

// The picture stamp on the page: placed once, or tiled from the page's
// corner.
void DrawImageStamp(HDC dc, HWND owner, const void* devmode, const void* second, DDD_MODEL* model,
                    const std::u16string& path, bool portrait, POINT origin, SIZE picture) {
  const bool grey = UI_GetDisplayVariant(devmode, model) == 1;
  // If the position cannot be read, 0 is used, which PAGE_PreviewImageOffset places at the top
  // left.
  const int64_t position = NumberOr(devmode, second, 303, 0) & 0xFFFF;
  const bool tiled = NumberOr(devmode, second, 1288, 0) != 0;
  // 1000 is natural size, and also the fallback when the feature cannot be read.
  const uint32_t scale = static_cast<uint32_t>(NumberOr(devmode, second, 1856, 1000));
  // Millimetres per preview pixel, taken from the width of an A4 sheet over the whole paper
  // picture, margins included. The text stamp uses the page and kPreviewMm instead.
  const double mm = picture.cx > 0 ? (portrait ? 210.0 : 297.0) / picture.cx : 1.0;
  const double a = picture.cx > 4 ? picture.cx - 4 : 0, b = picture.cy > 4 ? picture.cy - 4 : 0;
  DWORD offset = 0;
  int headerless = 0;
  void* dib = PAGE_LoadDibFileEx(path.c_str(), grey ? DIB_GREY : 0, &offset, &headerless);
  if (dib == nullptr) {
    // A file that cannot be opened is a path to choose again; one that
    // cannot be read is no picture this driver prints.
    const DWORD why = GetLastError();
    Warn(owner, path, why == ERROR_BAD_FORMAT || why == ERROR_FILE_INVALID ? PREVIEW_FILE_UNREADABLE
                                                                           : PREVIEW_FILE_REFUSED);
    return;
  }
  // Such a file gets the warning but is still drawn below.
  if (headerless) Warn(owner, path, PREVIEW_FILE_REFUSED);
  const auto* info = static_cast<const BITMAPINFO*>(dib);
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const void* bits = static_cast<const BYTE*>(dib) + offset;
  // StretchDIBits wants a positive source height here; the sign left in the header tells it the
  // row order.
  const int sourceH = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  double w = 0, h = 0;
  PAGE_PreviewImageSize(&header, scale, mm, tiled && scale != 0 ? 1 : 0, &w, &h);
  // A scale of 0 goes to the single placement, where the size comes out as 0. That keeps the
  // divisions below to sizes that PAGE_PreviewImageSize has raised to at least 1.
  if (tiled && scale != 0) {
    // Never more tiles than the page has pixels.
    const int columns = static_cast<int>(a / w) + 1, rows = static_cast<int>(b / h) + 1;
    // With a = 106 and w = 30 there are 3 + 1 = 4 columns, at 0, 30, 60 and 90. The last one runs
    // over the edge and is cut by the clip region set in Draw.
    for (int c = 0; c < columns && c <= static_cast<int>(a); ++c) {
      for (int r = 0; r < rows && r <= static_cast<int>(b); ++r) {
        // Each tile's place is worked out from its index and then rounded, so rounding errors do
        // not add up: with w = 10.4 the third column starts at 21, not 20.
        StretchDIBits(dc, origin.x + Round(c * w), origin.y + Round(r * h), Round(w), Round(h), 0, 0, header.biWidth,
                      sourceH, bits, info, DIB_RGB_COLORS, SRCCOPY);
      }
    }
  } else {
    double x = 0, y = 0;
    PAGE_PreviewImageOffset(static_cast<uint32_t>(position), a, b, w, h, &x, &y);
    // Here the values are cut towards zero instead of rounded, so an offset of 27.9 becomes 27.
    StretchDIBits(dc, origin.x + static_cast<int>(x), origin.y + static_cast<int>(y), static_cast<int>(w),
                  static_cast<int>(h), 0, 0, header.biWidth, sourceH, bits, info, DIB_RGB_COLORS, SRCCOPY);
  }
  // info and bits point into this block, so it can go only after the last StretchDIBits.
  GlobalFree(dib);
}

// The stamp palette selected into the control's DC and the memory DC for
// one paint; both get their previous palettes back before it is deleted.
struct PaintPalette {
  HPALETTE palette = nullptr;
  HDC screen = nullptr, memory = nullptr;
  HPALETTE screenPrevious = nullptr, memoryPrevious = nullptr;
  void Select(HDC screenDc, HDC memoryDc) {
    screen = screenDc;
    memory = memoryDc;
    screenPrevious = SelectPalette(screen, palette, FALSE);
    memoryPrevious = SelectPalette(memory, palette, FALSE);
    RealizePalette(memory);
  }
  ~PaintPalette() {
    if (screenPrevious != nullptr) SelectPalette(screen, screenPrevious, FALSE);
    if (memoryPrevious != nullptr) SelectPalette(memory, memoryPrevious, FALSE);
    BMP_DeletePalette(palette);
  }
};

// Builds the whole preview in a memory bitmap and copies it over in one step, which avoids
// flicker. If the sheet state, the devmodes or the palette is not to be had, it returns without
// drawing.
void Draw(HWND control, HDC screen, const RECT& client) {
  HWND dialog = GetParent(control);
  void* devmode = nullptr;
  void* second = nullptr;
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (screen == nullptr || state == nullptr || !UI_WndGetDevmodes(dialog, &devmode, &second) || width <= 0 ||
      height <= 0) {
    return;
  }
  // The palette goes back out of the DCs before the memory DC is deleted.
  Surface memory;
  // Locals are destroyed in reverse order, so this has to stay declared after memory.
  PaintPalette palette;
  uint32_t ink = 0;
  if (!PAGE_CreateStampPalette(devmode, second, state, &ink, &palette.palette)) return;
  memory.dc = CreateCompatibleDC(screen);
  if (memory.dc == nullptr) return;
  palette.Select(screen, memory.dc);
  memory.bitmap = static_cast<HBITMAP>(BMP_NewPicture(width, height, nullptr));
  if (memory.bitmap == nullptr) return;
  memory.previous = SelectObject(memory.dc, memory.bitmap);
  // WM_ERASEBKGND is suppressed, so the area around the paper has to be filled here. It also
  // leaves a plain background if the paper cannot be drawn.
  FillRect(memory.dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const bool portrait = NumberOr(devmode, second, 7, 1) == 1;
  POINT origin{};
  SIZE page{}, picture{};
  if (DrawPaper(memory.dc, client, portrait, &origin, &page, &picture)) {
    // Set after the paper is drawn, so it limits the stamp to the page and not the paper picture
    // itself.
    HRGN clip = CreateRectRgn(origin.x, origin.y, origin.x + page.cx, origin.y + page.cy);
    SelectClipRgn(memory.dc, clip);
    const std::u16string path = Text(devmode, second, 1857);
    // A file name in feature 1857 makes it a picture stamp; without one the text stamp is drawn.
    if (path.empty()) {
      DrawTextStamp(memory.dc, devmode, second, ink, origin, page);
    } else {
      DrawImageStamp(memory.dc, dialog, devmode, second, state->model, path, portrait, origin, picture);
    }
    SelectClipRgn(memory.dc, nullptr);
    // SelectClipRgn works with a copy, so the region remains ours to delete.
    DeleteObject(clip);
  }
  BitBlt(screen, 0, 0, width, height, memory.dc, 0, 0, SRCCOPY);
}

// BeginPaint and EndPaint run even when Draw gives up early. Without them the update region would
// stay invalid and WM_PAINT would keep coming.
void Paint(HWND control) {
  PAINTSTRUCT paint{};
  HDC screen = BeginPaint(control, &paint);
  RECT client{};
  GetClientRect(control, &client);
  // What was made for the paint is gone before the control's DC is.
  Draw(control, screen, client);
  EndPaint(control, &paint);
}

}  // namespace

extern "C" {

// The high byte of position is the column and the low byte the row, each from 1 to 3. For 0x0203
// with a = 106, w = 50, b = 150 and h = 40, x is 56 / 2 - 1 = 27 and y is 150 - 40 - 2 = 108. A
// picture larger than the area gets negative offsets.
void PAGE_PreviewImageOffset(uint32_t position, double a, double b, double w, double h, double* x, double* y) {
  *x = 0;
  *y = 0;
  const uint32_t across = (position >> 8) & 0xFF, down = position & 0xFF;
  // Bytes out of range fall back to the top left corner, as 0x0101 does.
  if (across < 1 || across > 3 || down < 1 || down > 3 || position == 0x0101) return;
  *x = across == 2 ? (a - w) / 2 - 1 : across == 3 ? a - w - 2 : 0;
  *y = down == 2 ? (b - h) / 2 - 1 : down == 3 ? b - h - 2 : 0;
}

// Pixels over pixels per metre give metres; a scale of 1000 turns them into millimetres at natural
// size. A picture 378 pixels wide at 3780 per metre is 100 mm, which at 2 mm per preview pixel
// makes 50.
void PAGE_PreviewImageSize(const BITMAPINFOHEADER* header, uint32_t scale, double mmPerPixel, int tiled, double* w,
                           double* h) {
  *w = *h = 0;
  // The sizes are already 0 here, so bad input yields an empty picture.
  if (header == nullptr || mmPerPixel <= 0) return;
  const double pelsX = header->biXPelsPerMeter < 1 ? kDefaultPelsPerMetre : header->biXPelsPerMeter;
  const double pelsY = header->biYPelsPerMeter < 1 ? kDefaultPelsPerMetre : header->biYPelsPerMeter;
  const double rows = header->biHeight < 0 ? -static_cast<double>(header->biHeight) : header->biHeight;
  *w = header->biWidth * static_cast<double>(scale) / (pelsX * mmPerPixel);
  *h = rows * static_cast<double>(scale) / (pelsY * mmPerPixel);
  // The caller divides by these sizes when tiling, so neither may fall below one pixel.
  if (tiled) {
    *w = std::max(1.0, *w);
    *h = std::max(1.0, *h);
  }
}

// Hooks the preview control when the dialog starts, then asks for a repaint when the page is
// activated or a setting has changed. It returns 0 in every case.
int32_t PAGE_StampPreviewHook(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM lParam, const CTRL_DESC* row,
                              const void*) {
  if (context == nullptr || row == nullptr || !IsPreview(row->ctrlId)) return 0;
  HWND control = GetDlgItem(context->window, row->ctrlId);
  if (control == nullptr) return 0;
  if (message == WM_INITDIALOG) {
    // Hooking twice would store PAGE_StampPreviewProc as its own predecessor, and it would then
    // call itself without end.
    if (GetPropW(control, kPreviousProc) == nullptr) {
      const LONG_PTR previous = GetWindowLongPtrW(control, GWLP_WNDPROC);
      // The property is stored before the procedure is swapped, because the new procedure looks it
      // up on each message. If it cannot be stored, the control is left unhooked.
      if (previous != 0 && SetPropW(control, kPreviousProc, reinterpret_cast<HANDLE>(previous))) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PAGE_StampPreviewProc));
      }
    }
    return 0;
  }
  const bool activation = message == WM_NOTIFY && lParam != 0 &&
                          reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(PSN_SETACTIVE);
  // Nothing is drawn here; the control repaints itself at its next WM_PAINT.
  if (activation || message == UI_MSG_AFTER_CHANGE) InvalidateRect(control, nullptr, FALSE);
  return 0;
}

LRESULT PAGE_StampPreviewProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read before WM_NCDESTROY removes the property, so the last message still reaches the earlier
  // procedure.
  const auto previous = reinterpret_cast<WNDPROC>(GetPropW(control, kPreviousProc));
  // Without a control id or a sheet state, painting is left to the earlier procedure.
  if (message == WM_PAINT && GetDlgCtrlID(control) != 0 && UI_WndGetState(GetParent(control)) != nullptr) {
    Paint(control);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;  // the paint fills all of it
  if (message == WM_NCDESTROY) {
    // A window's properties have to be removed before the window is gone, and WM_NCDESTROY is the
    // last message it gets.
    RemovePropW(control, kPreviousProc);
    if (previous != nullptr) SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  }
  return previous != nullptr ? CallWindowProcW(previous, control, message, wParam, lParam)
                             : DefWindowProcW(control, message, wParam, lParam);
}

// Forgets the last name, so the next paint with a faulty file warns again even if it is the same
// one.
void PAGE_ResetPreviewWarnings(void) {
  std::lock_guard<std::mutex> hold(g_warnedLock);
  g_warned.clear();
}

}  // extern "C"
