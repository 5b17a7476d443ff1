// The preview of the watermark edit dialog: the preview paper as a sheet
// with its shadow, the watermark drawn by the painter on a page surface
// at the screen's resolution, and the printable part of that surface
// shrunk onto the sheet.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "framework/paper_info.h"
#include "userdata/watermark_dialog.h"
#include "win/window.h"

namespace Qzpf {
namespace {

constexpr COLORREF kMarker = 0xFF00FF;
// The offset boxes of the edit dialog.
constexpr int kHorizontalBox = 41038;
constexpr int kVerticalBox = 41040;

// Thousandths of a millimetre to pixels at `dpi`.
int32_t Pixels(int64_t length, int32_t dpi) {
  // The added half rounds to the nearest pixel for lengths that are not negative: 210000 at 96 dpi
  // is 793.7 and gives 794.
  return static_cast<int32_t>(static_cast<double>(length) * 0.03937008 * dpi / 1000 + 0.5);
}

void FillBox(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // Without the null pen, Rectangle would draw an outline in whatever pen the DC holds.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
  // The DC gets its old objects back before the brush is deleted, as a selected brush must not be.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

// A memory DC over a 32-bit bitmap of the size; null when it cannot be
// made.
struct MemorySurface {
  HDC dc = nullptr;
  HGDIOBJ bitmap = nullptr;
  HGDIOBJ old = nullptr;
  bool Make(LONG width, LONG height) {
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, with its first row at the top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    // Whichever of the two handles was made stays in its member, and the destructor frees it.
    if (!bitmap || !dc) return false;
    old = SelectObject(dc, bitmap);
    return true;
  }
  ~MemorySurface() {
    // The bitmap has to leave the DC before it can be deleted, so the old one is selected back
    // first.
    if (dc && old) SelectObject(dc, old);
    if (dc) DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
  }
};

}  // namespace

bool CBitmapCtrl_WatermarkPreview::PaperOf(int32_t* width, int32_t* length, RECT* printable) {
  NString option;
  if (!data_ || !data_->GetDeviceModelMgr() || data_->GetOption("wmPreviewPaperSize", &option) != S_OK) return false;
  std::unique_ptr<CPaperInfo> paper(CPaperInfo::Create(data_->GetDeviceModelMgr(), option));
  if (!paper || !paper->Load()) return false;
  int64_t w0 = paper->paperWidth, l0 = paper->paperLength;
  int64_t left = paper->widthStart, top = paper->lengthStart, pw = paper->imageableWidth,
          ph = paper->imageableLength;
  // Paper is reported upright, the shorter side as the width, and the margins and printable size
  // turn with it: 297000 x 210000 becomes 210000 x 297000. Measure applies the orientation
  // afterwards.
  if (l0 < w0) {
    std::swap(w0, l0);
    std::swap(left, top);
    std::swap(pw, ph);
  }
  // Measure divides by the length, so empty sizes are refused here. The outputs are set after this
  // test, and printable then holds left, top, width and height instead of four edges.
  if (w0 <= 0 || l0 <= 0 || pw <= 0 || ph <= 0) return false;
  *width = static_cast<int32_t>(w0);
  *length = static_cast<int32_t>(l0);
  *printable = RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(pw), static_cast<LONG>(ph)};
  return true;
}

bool CBitmapCtrl_WatermarkPreview::Measure(SIZE client, Geometry* g) {
  int32_t w0 = 0, l0 = 0;
  RECT area{};
  if (!PaperOf(&w0, &l0, &area)) return false;
  NString orientation;
  // Any other value, or a setting that cannot be read, means portrait.
  const bool landscape = data_->GetOption("wmPreviewOrientation", &orientation) == S_OK && orientation == "Landscape";
  // The sheet inside the control, products in 64 bits.
  LONG sl = 5, st = 5, sw = 0, sh = 0;
  // The long side fills the control with 5 pixels free at both ends, and the short side follows
  // from the paper's proportions. A 300 x 310 control with 210 x 297 mm paper gives a sheet 300
  // high and 212 wide, starting at x = 44.
  if (!landscape) {
    sh = client.cy - 10;
    sw = static_cast<LONG>(static_cast<int64_t>(w0) * sh / l0);
    sl = (client.cx - sw) / 2;
  } else {
    sw = client.cx - 10;
    sh = static_cast<LONG>(static_cast<int64_t>(w0) * sw / l0);
    st = (client.cy - sh) / 2;
  }
  // A control too small for a sheet shows none.
  if (sw <= 0 || sh <= 0) return false;
  const GDIInfo screen;
  // Page, margins and printable area are first converted for upright paper and then swapped as
  // pairs, so a landscape page keeps its margins on the matching sides.
  LONG pageW = Pixels(w0, screen.dpiX), pageH = Pixels(l0, screen.dpiY);
  LONG lm = Pixels(area.left, screen.dpiX), tm = Pixels(area.top, screen.dpiY);
  LONG pw = Pixels(area.right, screen.dpiX), ph = Pixels(area.bottom, screen.dpiY);
  if (landscape) {
    std::swap(pageW, pageH);
    std::swap(lm, tm);
    std::swap(pw, ph);
  }
  // The shown margins below are divided by these two sizes.
  if (pageW <= 0 || pageH <= 0) return false;
  *g = Geometry{sl, st, sw, sh,
                static_cast<LONG>(static_cast<int64_t>(sw) * lm / pageW),
                static_cast<LONG>(static_cast<int64_t>(tm) * sh / pageH),
                pageW, pageH, lm, tm, pw, ph, 1.0f};
  return true;
}

// fontScale must be the factor by which the page surface was reduced, or the text would not keep
// its size relative to the page.
void CBitmapCtrl_WatermarkPreview::SetUpPainter(CWatermarkPainter* painter, float scale) {
  NString colour;
  painter->color = data_->GetOption("wmPreviewInColor", &colour) == S_OK && colour == "On";
  painter->fontScale = scale;
}

bool CBitmapCtrl_WatermarkPreview::Compose(HDC target, SIZE client) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The background is painted before anything can fail, so the target is filled even when no sheet
  // can be measured.
  FillBox(target, RECT{0, 0, client.cx - 1, client.cy - 1}, face);
  Geometry g;
  if (!Measure(client, &g)) return false;
  if (dragging_) {
    ComposeDrag(target, g);
    return true;
  }
  const LONG sl = g.sheetLeft, st = g.sheetTop, sw = g.sheetWidth, sh = g.sheetHeight;
  const LONG slm = g.shownLeftMargin, stm = g.shownTopMargin;
  LONG pageW = g.pageWidth, pageH = g.pageHeight, lm = g.leftMargin, tm = g.topMargin, pw = g.printableWidth,
       ph = g.printableHeight;

  MemorySurface page;
  float scale = 1.0f;
  // If the full page bitmap cannot be made, a tenth of it is tried. Page, margins and printable
  // size shrink together and scale passes the factor on to the font: 794 becomes 79.
  if (!page.Make(pageW, pageH)) {
    scale = 0.1f;
    auto tenth = [](LONG v) { return static_cast<LONG>(v * 0.1 + 0.5); };
    pageW = tenth(pageW), pageH = tenth(pageH), lm = tenth(lm), tm = tenth(tm), pw = tenth(pw), ph = tenth(ph);
    if (!page.Make(pageW, pageH)) return false;
  }
  FillBox(page.dc, RECT{0, 0, pageW - 1, pageH - 1}, RGB(255, 255, 255));
  {
    // The inner block destroys the painter, graphics and paint surface, in that order, before the
    // page is copied to the target.
    CPaintDC surface(page.dc, data_ ? data_->GetDeviceModelMgr() : nullptr);
    CGraphics graphics(&surface);
    CWatermarkPainter painter(&graphics, page.dc, SIZE{pageW, pageH}, RECT{lm, tm, pw, ph});
    SetUpPainter(&painter, scale);
    CWatermarkInfo info(data_->GetDeviceModelMgr());
    if (info.ReadWatermarkProperties()) {
      painter.record = info.Record();
      if (painter.record.type == kWatermarkBitmap) {
        painter.DrawBitmapWatermark();
      } else {
        painter.DrawTextWatermark();
      }
      // The anchor joined to an offset watermark.
      RECT placed{};
      // Succeeds for a watermark that is not repeated and has an offset, so the frame and its
      // connecting line appear just for those.
      if (painter.GetPlacedRect(&placed)) {
        HPEN pen = CreatePen(PS_DASH, 1, kMarker);
        HGDIOBJ oldPen = SelectObject(page.dc, pen);
        // The null brush leaves the watermark visible inside the dashed frame.
        HGDIOBJ oldBrush = SelectObject(page.dc, GetStockObject(NULL_BRUSH));
        Rectangle(page.dc, placed.left, placed.top, placed.right, placed.bottom);
        SelectObject(page.dc, oldBrush);
        SelectObject(page.dc, oldPen);
        DeleteObject(pen);
        NString position;
        data_->GetOption("wmPosition", &position);
        if (position != "Center") {
          // The dot's radius shrinks with the page surface: 15 pixels at full size and 2 at a
          // tenth.
          const LONG r = static_cast<LONG>(scale * 15 + 0.5);
          const LONG midX = (placed.left + placed.right) / 2, midY = (placed.top + placed.bottom) / 2;
          // The starting values serve the bottom right position, and the lines below replace them
          // for the others. Anchors sit one radius inside the margins, so the dot touches the
          // corner or edge from within. The right and bottom margins are taken to equal the left
          // and top ones.
          POINT anchor{pageW - lm - r, pageH - tm - r}, attach{placed.right, placed.bottom};
          if (position == "LeftTop") anchor = {lm + r, tm + r}, attach = {placed.left, placed.top};
          if (position == "Top") anchor = {pageW / 2, tm + r}, attach = {midX, placed.top};
          if (position == "RightTop") anchor = {pageW - lm - r, tm + r}, attach = {placed.right, placed.top};
          if (position == "Left") anchor = {lm + r, pageH / 2}, attach = {placed.left, midY};
          if (position == "Right") anchor = {pageW - lm - r, pageH / 2}, attach = {placed.right, midY};
          if (position == "LeftBottom") anchor = {lm + r, pageH - tm - r}, attach = {placed.left, placed.bottom};
          if (position == "Bottom") anchor = {pageW / 2, pageH - tm - r}, attach = {midX, placed.bottom};
          HPEN line = CreatePen(PS_SOLID, 1, kMarker);
          HBRUSH dot = CreateSolidBrush(kMarker);
          oldPen = SelectObject(page.dc, line);
          oldBrush = SelectObject(page.dc, dot);
          for (const POINT& p : {anchor, attach}) Ellipse(page.dc, p.x - r, p.y - r, p.x + r, p.y + r);
          MoveToEx(page.dc, anchor.x, anchor.y, nullptr);
          LineTo(page.dc, attach.x, attach.y);
          SelectObject(page.dc, oldBrush);
          SelectObject(page.dc, oldPen);
          DeleteObject(dot);
          DeleteObject(line);
        }
      }
    }
  }
  // The shadow is the sheet's rectangle moved 5 pixels right and down. It is drawn first, so that
  // the sheet covers all but two strips of it.
  FillBox(target, RECT{sl + 5, st + 5, sl + 5 + sw - 1, st + 5 + sh - 1}, GetSysColor(COLOR_BTNSHADOW));
  FillBox(target, RECT{sl, st, sl + sw - 1, st + sh - 1}, RGB(255, 255, 255));
  const LONG dw = sw - 2 * slm, dh = sh - 2 * stm;
  // Just the printable part is copied, so whatever the painter drew into the margins does not
  // show. The test also keeps out negative sizes, for which StretchBlt would mirror the picture.
  if (dw > 0 && dh > 0 && pw > 0 && ph > 0)
    StretchBlt(target, sl + slm, st + stm, dw, dh, page.dc, lm, tm, pw, ph, SRCCOPY);
  return true;
}

// While dragging: the sheet, and the watermark's sample (a third of its
// size in the middle of a page, that page stretched to three times the
// shown sheet) cut so that its middle lies under the cursor.
void CBitmapCtrl_WatermarkPreview::ComposeDrag(HDC target, const Geometry& g) {
  const LONG sl = g.sheetLeft, st = g.sheetTop, sw = g.sheetWidth, sh = g.sheetHeight;
  FillBox(target, RECT{sl + 5, st + 5, sl + 5 + sw - 1, st + 5 + sh - 1}, GetSysColor(COLOR_BTNSHADOW));
  FillBox(target, RECT{sl, st, sl + sw - 1, st + sh - 1}, RGB(255, 255, 255));
  MemorySurface page, drag;
  // Without both surfaces the drag shows the bare sheet.
  if (!page.Make(g.pageWidth, g.pageHeight) || !drag.Make(3 * sw, 3 * sh)) return;
  FillBox(page.dc, RECT{0, 0, g.pageWidth - 1, g.pageHeight - 1}, RGB(255, 255, 255));
  {
    CPaintDC surface(page.dc, data_->GetDeviceModelMgr());
    CGraphics graphics(&surface);
    CWatermarkPainter painter(&graphics, page.dc, SIZE{g.pageWidth, g.pageHeight},
                              RECT{g.leftMargin, g.topMargin, g.printableWidth, g.printableHeight});
    SetUpPainter(&painter, g.scale);
    // The third is undone by the threefold stretch below, so the sample appears at the sheet's
    // normal scale with free space all round it.
    painter.sampleScale = 1.0f / 3.0f;
    CWatermarkInfo info(data_->GetDeviceModelMgr());
    if (info.ReadWatermarkProperties()) {
      painter.record = info.Record();
      painter.DrawSample();
    }
  }
  StretchBlt(drag.dc, 0, 0, 3 * sw, 3 * sh, page.dc, 0, 0, g.pageWidth, g.pageHeight, SRCCOPY);
  const LONG dw = sw - 2 * g.shownLeftMargin, dh = sh - 2 * g.shownTopMargin;
  // Moving the cut against the cursor moves the sample with it. The cut stays inside the drag
  // surface: with a sheet width of 200 and a shown margin of 10 it starts between 120 and 300 and
  // ends at 480 at most, out of 600.
  if (dw > 0 && dh > 0)
    BitBlt(target, sl + g.shownLeftMargin, st + g.shownTopMargin, dw, dh, drag.dc, 3 * sw / 2 - dragPoint_.x,
           3 * sh / 2 - dragPoint_.y, SRCCOPY);
}

// The result counts from the top left of the shown printable area. With strict a point outside is
// refused, as for the press that starts a drag; otherwise it is pulled to the nearest edge, so a
// drag can go on beyond the sheet.
bool CBitmapCtrl_WatermarkPreview::CursorToPrintable(POINT cursor, const Geometry& g, bool strict, POINT* point) {
  LONG x = cursor.x - g.sheetLeft - g.shownLeftMargin;
  LONG y = cursor.y - g.sheetTop - g.shownTopMargin;
  const LONG right = g.sheetWidth - 2 * g.shownLeftMargin, bottom = g.sheetHeight - 2 * g.shownTopMargin;
  if (strict && (x < 0 || y < 0 || x > right || y > bottom)) return false;
  x = std::min(std::max<LONG>(x, 0), right);
  y = std::min(std::max<LONG>(y, 0), bottom);
  *point = POINT{x, y};
  return true;
}

void CBitmapCtrl_WatermarkPreview::DragTo(POINT cursor, bool strict) {
  if (!window_ || !data_) return;
  RECT client{};
  GetClientRect(window_, &client);
  Geometry g;
  if (!Measure(SIZE{client.right - client.left, client.bottom - client.top}, &g)) return;
  POINT at{};
  if (!CursorToPrintable(cursor, g, strict, &at)) {
    // WindowProc has already set the flag for this press; clearing it makes the moves that follow
    // pass without effect.
    dragging_ = false;
    return;
  }
  dragPoint_ = at;
  // The cursor on the page surface, and half the watermark's box there.
  // The printable part of the page fills the shown printable area, so the
  // point scales by that area: the watermark lands where it is let go.
  const int64_t shownWidth = std::max<int64_t>(1, g.sheetWidth - 2 * g.shownLeftMargin);
  const int64_t shownHeight = std::max<int64_t>(1, g.sheetHeight - 2 * g.shownTopMargin);
  // For example, 50 on a shown width of 190 is 200 on a printable width of 760.
  const int64_t px = static_cast<int64_t>(g.printableWidth) * at.x / shownWidth;
  const int64_t py = static_cast<int64_t>(g.printableHeight) * at.y / shownHeight;
  // The halves stay 0 if the page surface cannot be made or the watermark cannot be read; the
  // offsets then treat the watermark as a single point.
  int64_t bw = 0, bh = 0;
  MemorySurface page;
  if (page.Make(g.pageWidth, g.pageHeight)) {
    CPaintDC surface(page.dc, data_->GetDeviceModelMgr());
    CGraphics graphics(&surface);
    CWatermarkPainter painter(&graphics, page.dc, SIZE{g.pageWidth, g.pageHeight},
                              RECT{g.leftMargin, g.topMargin, g.printableWidth, g.printableHeight});
    SetUpPainter(&painter, g.scale);
    CWatermarkInfo info(data_->GetDeviceModelMgr());
    RECT box{};
    if (info.ReadWatermarkProperties()) {
      painter.record = info.Record();
      if (painter.GetExtent(&box)) {
        bw = (static_cast<int64_t>(box.right) - box.left) / 2;
        bh = (static_cast<int64_t>(box.bottom) - box.top) / 2;
      }
    }
  }
  // Offsets from the anchor, to the right and upwards.
  const int64_t w = g.printableWidth, h = g.printableHeight;
  NString position;
  data_->GetOption("wmPosition", &position);
  // The start values measure from the page centre with y upwards; the lines below measure from the
  // edge that the position names, less half the box. With w = 760, px = 200 and bw = 50, dx is
  // -180 for the centre, 150 for the left and -510 for the right.
  int64_t dx = px - w / 2, dy = h / 2 - py;
  if (position == "LeftTop" || position == "Left" || position == "LeftBottom") dx = px - bw;
  if (position == "RightTop" || position == "Right" || position == "RightBottom") dx = px - w + bw;
  if (position == "LeftTop" || position == "Top" || position == "RightTop") dy = bh - py;
  if (position == "LeftBottom" || position == "Bottom" || position == "RightBottom") dy = h - py - bh;
  const GDIInfo screen;
  // Undoes the conversion in the painter's GetPosition: 96 pixels at 96 dpi become 254 tenths of a
  // millimetre.
  const auto tenths = [](int64_t pixels, int32_t dpi) {
    return static_cast<int32_t>(static_cast<double>(pixels) * 10 / 0.03937008 / dpi + 0.5);
  };
  const int32_t horizontal = tenths(dx, screen.dpiX), vertical = tenths(dy, screen.dpiY);
  // The offsets have to be stored before the window is redrawn, as the next full Compose takes the
  // watermark's place from the settings.
  data_->SetOptionInt("wmHorizontal", horizontal);
  data_->SetOptionInt("wmVertical", vertical);
  // The offset boxes show the values at once, in the current unit.
  NString units;
  data_->GetOption("Units", &units);
  // 254 is shown as 1.0 in inches, 72 in points and 25 in millimetres. The 127 is half the divisor
  // and takes the value's sign, so points round to the nearest on both sides of zero.
  const auto shown = [&](int32_t value) {
    char text[32];
    if (units == "Inches") {
      std::snprintf(text, sizeof text, "%.1f", value / 10.0 * 0.03937008);
    } else if (units == "Point") {
      std::snprintf(text, sizeof text, "%d", static_cast<int>((static_cast<int64_t>(value) * 72 + (value < 0 ? -127 : 127)) / 254));
    } else {
      std::snprintf(text, sizeof text, "%.0f", value / 10.0);
    }
    return Utf8ToWide(text);
  };
  SetDlgItemTextW(dialog_, kHorizontalBox, shown(horizontal).c_str());
  SetDlgItemTextW(dialog_, kVerticalBox, shown(vertical).c_str());
}

LRESULT CBitmapCtrl_WatermarkPreview::WindowProc(CMsgInfo* message) {
  WString name;
  // With no watermark chosen there is nothing to drag, and the base control handles every message.
  if (!data_ || data_->GetOptionW("wmName", &name) != S_OK || name.empty()) return CBitmapCtrl::WindowProc(message);
  NString repeat;
  data_->GetOption("wmRepeatOnWholePage", &repeat);
  // The coordinates are signed: with the mouse captured, the cursor can be left of or above the
  // control, which an unsigned word would turn into a large positive number.
  const POINT cursor{static_cast<SHORT>(LOWORD(message->lParam)), static_cast<SHORT>(HIWORD(message->lParam))};
  switch (message->message) {
    case WM_LBUTTONDOWN:
      if (repeat != "Off") break;
      // Capture brings the moves and the release to this window even when the cursor has left it.
      SetCapture(window_);
      // Set before DragTo, because DragTo clears it again when the press falls outside the
      // printable area.
      dragging_ = true;
      DragTo(cursor, true);
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE);
      return 0;
    case WM_MOUSEMOVE:
      // Only a press inside the printable area starts a drag that moves
      // follow.
      if (repeat != "Off" || !dragging_ || !(GetKeyState(VK_LBUTTON) & 0x8000)) break;
      dragging_ = true;
      DragTo(cursor, false);
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE);
      return 0;
    case WM_LBUTTONUP:
      ReleaseCapture();
      // With the flag cleared, the next paint goes through the full Compose again and shows the
      // watermark at its stored offset.
      dragging_ = false;
      message->PostRefresh();
      return 0;
    default:
      break;
  }
  return CBitmapCtrl::WindowProc(message);
}

bool CBitmapCtrl_WatermarkPreview::OnPaint() {
  if (!window_ || !data_) return false;
  RECT client{};
  GetClientRect(window_, &client);
  const SIZE size{client.right - client.left, client.bottom - client.top};
  // The picture is put together off screen and copied in one step, so the background and sheet do
  // not flash up one after the other.
  MemorySurface composed;
  if (!composed.Make(size.cx, size.cy)) return false;
  // The copy is made even if no preview could be drawn, since Compose has painted the background
  // by then; the return value reports the difference.
  const bool drawn = Compose(composed.dc, size);
  HDC dc = GetDC(window_);
  if (!dc) return false;
  BitBlt(dc, 0, 0, size.cx, size.cy, composed.dc, 0, 0, SRCCOPY);
  ReleaseDC(window_, dc);
  painted_ = size;
  return drawn;
}

}  // namespace Qzpf
