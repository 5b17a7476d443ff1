// The printer DC: documents, pages, pens, brushes, clip rectangles and
// figures, turned into the graphics driver's Drv* calls.
#include <atomic>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include "gdi_internal.h"
#include "plat/gdi_bridge.h"
#include "plat/object_deleter.h"
#include "plat/palette_use.h"
#include "win/error.h"
#include "win/winddi.h"
#include "win/wingdi.h"
#include "win/winspool.h"

#ifndef ED_ABORTDOC
#define ED_ABORTDOC 1
#endif

struct PLAT_GDI_OBJECT {
  enum Kind { kPen, kBrush, kRegion, kBitmap, kFont } kind;
  bool stock = false;
  LONG selected = 0;  // DCs that have it selected
  // Pen.
  int penStyle = PS_SOLID;
  int penWidth = 0;
  // Pen and brush.
  COLORREF color = 0;
  bool hollow = false;  // NULL pen or brush
  // Brush: a hatch style (HS_*, -1 for none) or a packed bitmap pattern.
  int hatch = -1;
  std::vector<BYTE> pattern;
  // Region.
  RECTL rect{};
  // Bitmap: its header and colour table (or masks), and its rows.
  std::vector<BYTE> info;
  std::vector<BYTE> bits;
  // Font: the logical font as the program described it (text.cpp realizes it).
  PLAT_GDI_FONT_DESC font{};
  // Tells an object from a later one made at the same address (0 for the
  // stock objects, which never go).
  unsigned long long serial = 0;
};

namespace {

typedef BOOL (*PFN_DrvStartDoc)(SURFOBJ*, LPWSTR, DWORD);
typedef BOOL (*PFN_DrvEndDoc)(SURFOBJ*, FLONG);
typedef BOOL (*PFN_DrvStartPage)(SURFOBJ*);
typedef BOOL (*PFN_DrvSendPage)(SURFOBJ*);
typedef ULONG (*PFN_DrvEscape)(SURFOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID);

constexpr DWORD kDcMagic = 0x43445047;  // "GPDC"

struct PrinterDc {
  DWORD magic = kDcMagic;
  PLAT_GDI_DEVICE device{};
  const PLAT_GDI_DEVICE_PROVIDER* provider = nullptr;
  SURFOBJ* surface = nullptr;
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  POINT current{0, 0};
  PLAT_GDI_CLIP clip{false, {0, 0, 0, 0}};
  int fillMode = ALTERNATE;
  bool docOpen = false;
  bool pageOpen = false;
  DWORD jobId = 0;
  unsigned long long jobKey = 0;  // this process's count of started jobs when this one started
  // The driver's user-interface library, when the provider found one.
  PLAT_GDI_UI ui{};
  bool hasUi = false;
  // A memory DC has no driver: it holds the bitmap a transfer reads.
  bool memory = false;
  HGDIOBJ bitmap = nullptr;
  // Text attributes and the mapping of logical points.
  HGDIOBJ font = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int graphicsMode = GM_COMPATIBLE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int mapMode = MM_TEXT;
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  // The colour of the stock DC_BRUSH while it is selected.
  COLORREF dcBrushColor = RGB(255, 255, 255);
  // The selected palette, which palette-relative colours are resolved
  // against; a palette of the program's is held while it is selected.
  PlatPalette* palette = plat::DefaultPalette();
  PLAT_GDI_PATH path;
  // SaveDC's stack: each entry holds its own selection of pen, brush, font.
  struct Saved {
    HGDIOBJ pen, brush, font;
    POINT current;
    PLAT_GDI_CLIP clip;
    int fillMode;
    COLORREF textColor, bkColor;
    int bkMode;
    UINT textAlign;
    int mapMode;
    POINT viewportOrg, windowOrg;
    PlatPalette* palette;
  };
  std::vector<Saved> saved;
};

std::mutex g_lock;
std::set<PrinterDc*> g_dcs;
std::set<PLAT_GDI_OBJECT*> g_objects;
const PLAT_GDI_DEVICE_PROVIDER* g_provider = nullptr;
// Read on every figure: an atomic, not the DC lock.
std::atomic<PFN_PlatGdi_Dispatch> g_dispatch{nullptr};
// Moves, under g_lock, whenever a DC comes or goes or a DC's path bracket
// may change: a figure call that finds the generation its thread saw last
// on the same DC skips the lock and the look-up (a page of line art makes
// thousands of calls on one DC).
std::atomic<unsigned long long> g_dcGeneration{1};

void DcsChanged() { g_dcGeneration.fetch_add(1, std::memory_order_acq_rel); }

PLAT_GDI_OBJECT* StockObjects() {
  static PLAT_GDI_OBJECT stock[9] = {
      {PLAT_GDI_OBJECT::kBrush, true, 0, PS_SOLID, 0, RGB(255, 255, 255), false, -1, {}, {}, {}, {}},  // WHITE_BRUSH
      {PLAT_GDI_OBJECT::kBrush, true, 0, PS_SOLID, 0, RGB(192, 192, 192), false, -1, {}, {}, {}, {}},  // LTGRAY_BRUSH
      {PLAT_GDI_OBJECT::kBrush, true, 0, PS_SOLID, 0, RGB(128, 128, 128), false, -1, {}, {}, {}, {}},  // GRAY_BRUSH
      {PLAT_GDI_OBJECT::kBrush, true, 0, PS_SOLID, 0, RGB(64, 64, 64), false, -1, {}, {}, {}, {}},     // DKGRAY_BRUSH
      {PLAT_GDI_OBJECT::kBrush, true, 0, PS_SOLID, 0, RGB(0, 0, 0), false, -1, {}, {}, {}, {}},        // BLACK_BRUSH
      {PLAT_GDI_OBJECT::kBrush, true, 0, PS_SOLID, 0, 0, true, -1, {}, {}, {}, {}},                    // NULL_BRUSH
      {PLAT_GDI_OBJECT::kPen, true, 0, PS_SOLID, 0, RGB(255, 255, 255), false, -1, {}, {}, {}, {}},    // WHITE_PEN
      {PLAT_GDI_OBJECT::kPen, true, 0, PS_SOLID, 0, RGB(0, 0, 0), false, -1, {}, {}, {}, {}},          // BLACK_PEN
      {PLAT_GDI_OBJECT::kPen, true, 0, PS_NULL, 0, 0, true, -1, {}, {}, {}, {}},                       // NULL_PEN
  };
  return stock;
}

// The one-pixel monochrome bitmap a new memory DC holds, as in GDI: it is
// what SelectObject hands back when the program's first bitmap goes in.
PLAT_GDI_OBJECT* DefaultBitmap() {
  static PLAT_GDI_OBJECT* bitmap = [] {
    auto* b = new PLAT_GDI_OBJECT();
    b->kind = PLAT_GDI_OBJECT::kBitmap;
    b->stock = true;
    b->info.assign(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD), 0);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(b->info.data());
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = 1;
    h->biHeight = -1;
    h->biPlanes = 1;
    h->biBitCount = 1;
    h->biClrUsed = 2;
    RGBQUAD* table = reinterpret_cast<RGBQUAD*>(b->info.data() + sizeof(BITMAPINFOHEADER));
    table[1] = RGBQUAD{255, 255, 255, 0};
    b->bits.assign(4, 0);
    return b;
  }();
  return bitmap;
}

// SYSTEM_FONT and DEVICE_DEFAULT_FONT: the default face at the default
// size, the second one asking for the driver's first device font.
PLAT_GDI_OBJECT* StockFont(bool device) {
  static PLAT_GDI_OBJECT* fonts = [] {
    auto* f = new PLAT_GDI_OBJECT[2];
    for (int i = 0; i < 2; ++i) {
      f[i].kind = PLAT_GDI_OBJECT::kFont;
      f[i].stock = true;
      f[i].font.deviceDefault = i == 1;
    }
    return f;
  }();
  return &fonts[device ? 1 : 0];
}

// DC_BRUSH: a solid brush in the colour each DC keeps for it.
PLAT_GDI_OBJECT* DcBrush() {
  static PLAT_GDI_OBJECT brush{PLAT_GDI_OBJECT::kBrush, true, 0, PS_SOLID, 0, 0, false, -1, {}, {}, {}, {}};
  return &brush;
}

bool IsStock(const PLAT_GDI_OBJECT* object) {
  const PLAT_GDI_OBJECT* stock = StockObjects();
  return (object >= stock && object < stock + 9) || object == DefaultBitmap() || object == StockFont(false) ||
         object == StockFont(true) || object == DcBrush();
}

// What a pen, brush or DC attribute keeps of a COLORREF: the colour and,
// for a palette-relative colour, its kind (high byte 1 or 2).
COLORREF KeptColor(COLORREF color) {
  const DWORD kind = color >> 24;
  return kind == 1 || kind == 2 ? color : color & 0x00FFFFFF;
}

// The colour (0x00bbggrr) a COLORREF is drawn in on the DC. Every DC here
// is a true-colour device: PALETTERGB gives its colour as it is, and only
// PALETTEINDEX looks in the selected palette (entry 0 for an index past
// its end, black when even that is missing).
COLORREF ResolveColor(const PrinterDc* dc, COLORREF color) {
  if ((color >> 24) != 1) return color & 0x00FFFFFF;
  DWORD entry = 0;
  if (plat::PaletteColour(dc->palette, color & 0xFFFF, &entry) || plat::PaletteColour(dc->palette, 0, &entry)) {
    return entry;
  }
  return 0;
}

// Puts a palette in a DC's slot, holding it before the old one is let go
// (they may be the same).
void HoldPalette(PlatPalette** slot, PlatPalette* palette) {
  if (palette != nullptr) plat::HoldPalette(palette, true);
  if (*slot != nullptr) plat::HoldPalette(*slot, false);
  *slot = palette;
}

// The colour a DC's brush paints in.
COLORREF BrushColor(const PrinterDc* dc, const PLAT_GDI_OBJECT* brush) {
  if (brush == nullptr) return 0;
  return ResolveColor(dc, brush == DcBrush() ? dc->dcBrushColor : brush->color);
}

// A live object or NULL (lock held by the caller).
PLAT_GDI_OBJECT* FindObject(HGDIOBJ handle) {
  if (handle == nullptr) return nullptr;
  if (IsStock(handle)) return handle;
  return g_objects.count(handle) ? handle : nullptr;
}

PrinterDc* FindDc(HDC hdc) {
  auto* dc = static_cast<PrinterDc*>(hdc);
  if (dc == nullptr || g_dcs.count(dc) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return dc;
}

// FindDc for callers that do not hold the lock.
PrinterDc* FindDcLocked(HDC hdc) {
  std::lock_guard<std::mutex> guard(g_lock);
  return FindDc(hdc);
}

// The DC of a document call that needs its document or page open (`open`
// names which); NULL with the error set when it is no DC or not open.
PrinterDc* OpenDc(HDC hdc, bool PrinterDc::*open) {
  PrinterDc* dc = FindDcLocked(hdc);
  if (dc != nullptr && !(dc->*open)) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return nullptr;
  }
  return dc;
}

PFN Entry(const PrinterDc* dc, ULONG index) { return PlatGdi_DriverEntry(&dc->device, index); }

// One document event to the driver's user-interface library (called
// without the lock: the library sends escapes on the DC). A DC without the
// library goes on as if the event had succeeded.
int DocEvent(PrinterDc* dc, HDC hdc, int event, ULONG inputSize = 0, PVOID input = nullptr, ULONG outputSize = 0,
             PVOID output = nullptr) {
  if (!dc->hasUi || dc->ui.documentEvent == nullptr) return DOCUMENTEVENT_SUCCESS;
  return dc->ui.documentEvent(dc->ui.printer, hdc, event, inputSize, input, outputSize, output);
}

void CloseUi(PrinterDc* dc) {
  if (dc->hasUi && dc->provider != nullptr && dc->provider->closeUi != nullptr) dc->provider->closeUi(&dc->ui);
  dc->hasUi = false;
}

void Select(HGDIOBJ* slot, HGDIOBJ object) {
  if (*slot != nullptr) (*slot)->selected--;
  *slot = object;
  if (object != nullptr) object->selected++;
}

RECTL Normalized(int left, int top, int right, int bottom) {
  RECTL r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return r;
}

int ClipResult(const PrinterDc* dc) {
  if (!dc->clip.clipped) return SIMPLEREGION;
  return PlatGdi_EmptyRect(dc->clip.rect) ? NULLREGION : SIMPLEREGION;
}

// The figure a drawing call hands the dispatcher. A page of line art makes
// thousands of calls: each thread keeps one figure whose arrays keep their
// room from call to call. A call made while it is out (a driver drawing
// through the DC from inside its entry point) gets a figure of its own.
class FigureLease {
 public:
  FigureLease() {
    Kept* kept = PlatGdi_ThreadKept<Kept>::Get();
    if (kept != nullptr && !kept->busy) {
      kept->busy = true;
      kept_ = kept;
    } else {
      own_.reset(new PLAT_GDI_DRAW{});
    }
  }
  ~FigureLease() {
    if (kept_ != nullptr) kept_->busy = false;
  }
  FigureLease(const FigureLease&) = delete;
  FigureLease& operator=(const FigureLease&) = delete;
  PLAT_GDI_DRAW& draw() { return kept_ != nullptr ? kept_->draw : *own_; }
  // The figure's one subpath with `flags` (begun, ended, its style reset),
  // without points.
  PLAT_GDI_SUBPATH& One(ULONG flags) {
    PLAT_GDI_DRAW& d = draw();
    d.subpaths.resize(1);
    PLAT_GDI_SUBPATH& sub = d.subpaths[0];
    sub.flags = PLAT_GDI_PD_BEGINSUBPATH | PLAT_GDI_PD_ENDSUBPATH | PLAT_GDI_PD_RESETSTYLE | flags;
    sub.points.clear();
    return sub;
  }

 private:
  struct Kept {
    PLAT_GDI_DRAW draw{};
    bool busy = false;
  };
  Kept* kept_ = nullptr;
  std::unique_ptr<PLAT_GDI_DRAW> own_;  // only while the kept one is out
};

PLAT_GDI_FIXPOINT Fix(LONG x, LONG y) { return PLAT_GDI_FIXPOINT{x * PLAT_GDI_FIX_ONE, y * PLAT_GDI_FIX_ONE}; }

// The program's points appended to a subpath in 28.4.
void AddPoints(PLAT_GDI_SUBPATH* sub, const POINT* points, size_t count) {
  // Appended one by one into room made first: a resize would fill the
  // points with zeros before they are written.
  sub->points.reserve(sub->points.size() + count);
  for (size_t i = 0; i < count; ++i) sub->points.push_back(Fix(points[i].x, points[i].y));
}

// The selected pen as line attributes. Dashes scale with the pen's width
// and, for thin pens, with the resolution, so that a dash is visible on
// paper whatever the device.
void LineOf(const PrinterDc* dc, const PLAT_GDI_OBJECT* pen, PLAT_GDI_LINE* out) {
  PLAT_GDI_LINE& line = *out;
  line.style.clear();
  line.color = ResolveColor(dc, pen->color);
  line.width = std::max(pen->penWidth, 1);
  line.flags = pen->penWidth > 1 ? LA_GEOMETRIC : 0;
  const LONG unit = std::max<LONG>({static_cast<LONG>(pen->penWidth), static_cast<LONG>(dc->device.dpiX / 100), 1});
  switch (pen->penStyle) {
    case PS_DASH:
      line.style = {6 * unit, 3 * unit};
      break;
    case PS_DOT:
      line.style = {unit, 2 * unit};
      break;
    case PS_DASHDOT:
      line.style = {6 * unit, 2 * unit, unit, 2 * unit};
      break;
    case PS_DASHDOTDOT:
      line.style = {6 * unit, 2 * unit, unit, 2 * unit, unit, 2 * unit};
      break;
    default:
      break;
  }
  // Dashes are geometric: their lengths are device pixels, whatever the
  // driver's own style unit for cosmetic lines.
  if (!line.style.empty()) line.flags |= LA_STYLED | LA_GEOMETRIC;
}

// The clip a figure of `bounds` (pixels, right and bottom inclusive) is
// drawn with: none when the DC clips nothing or the figure lies wholly
// inside its rectangle, the rectangle otherwise; false when the figure lies
// wholly outside it and draws nothing. `penWidth` is the stroke's width in
// pixels, -1 without a stroke.
bool FigureClip(const PrinterDc* dc, const RECTL& bounds, LONG penWidth, PLAT_GDI_CLIP* clip) {
  *clip = PLAT_GDI_CLIP{false, {0, 0, 0, 0}};
  if (!dc->clip.clipped) return true;
  // What a wide pen adds around the points.
  const LONG grow = penWidth >= 0 ? (penWidth + 1) / 2 + 1 : 0;
  const RECTL reach{bounds.left - grow, bounds.top - grow, bounds.right + grow + 1, bounds.bottom + grow + 1};
  const RECTL inside = PlatGdi_IntersectRect(reach, dc->clip.rect);
  if (PlatGdi_EmptyRect(inside)) return false;
  const bool whole = inside.left == reach.left && inside.top == reach.top && inside.right == reach.right &&
                     inside.bottom == reach.bottom;
  // A figure wholly inside the rectangle needs no clipping.
  if (!whole) *clip = dc->clip;
  return true;
}

FLONG FillMode(const PrinterDc* dc) {
  return dc->fillMode == WINDING ? PLAT_GDI_FP_WINDINGMODE : PLAT_GDI_FP_ALTERNATEMODE;
}

// Hands one figure to the driver: stroked with the pen, filled with the
// brush when `closed`, clipped to the DC's rectangle. A figure wholly
// outside the clip rectangle, or with neither pen nor brush, draws nothing.
// The subpaths are those of `figure`; every other field of it is set here.
// A path filled without its outline passes `strokeWanted` false.
BOOL DrawFigure(PrinterDc* dc, FigureLease& figure, bool closed, bool strokeWanted = true) {
  PLAT_GDI_DRAW& draw = figure.draw();
  std::vector<PLAT_GDI_SUBPATH>& subpaths = draw.subpaths;
  if (!dc->pageOpen) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return FALSE;
  }
  PLAT_GDI_OBJECT* pen = dc->pen;
  PLAT_GDI_OBJECT* brush = dc->brush;
  // Logical points to device pixels (MM_TEXT: a shift by the origins).
  const LONG shiftX = (dc->viewportOrg.x - dc->windowOrg.x) * PLAT_GDI_FIX_ONE;
  const LONG shiftY = (dc->viewportOrg.y - dc->windowOrg.y) * PLAT_GDI_FIX_ONE;
  if (shiftX != 0 || shiftY != 0) {
    for (auto& sub : subpaths) {
      for (auto& p : sub.points) {
        p.x += shiftX;
        p.y += shiftY;
      }
    }
  }
  const bool stroke = strokeWanted && pen != nullptr && !pen->hollow;
  const bool fill = closed && brush != nullptr && !brush->hollow;
  if (!stroke && !fill) return TRUE;

  draw.kind = stroke && fill ? PLAT_GDI_STROKE_AND_FILL : (stroke ? PLAT_GDI_STROKE : PLAT_GDI_FILL);
  // Bounds in pixels of every point (Bézier control points included: the
  // curve lies inside them).
  bool first = true;
  for (const auto& sub : subpaths) {
    for (const auto& p : sub.points) {
      const LONG x = p.x >> 4, y = p.y >> 4, x2 = (p.x + 15) >> 4, y2 = (p.y + 15) >> 4;
      if (first) {
        draw.bounds = RECTL{x, y, x2, y2};
        first = false;
      } else {
        draw.bounds.left = std::min(draw.bounds.left, x);
        draw.bounds.top = std::min(draw.bounds.top, y);
        draw.bounds.right = std::max(draw.bounds.right, x2);
        draw.bounds.bottom = std::max(draw.bounds.bottom, y2);
      }
    }
  }
  if (first) return TRUE;
  if (stroke) {
    LineOf(dc, pen, &draw.line);
  } else {
    draw.line.flags = 0;
    draw.line.width = 0;
    draw.line.style.clear();
    draw.line.color = 0;
  }
  draw.fillColor = fill ? BrushColor(dc, brush) : 0;
  draw.fillHatch = fill ? brush->hatch : -1;
  if (fill) {
    draw.fillPattern = brush->pattern;
  } else {
    draw.fillPattern.clear();
  }
  draw.fillMode = FillMode(dc);
  draw.mix = PLAT_GDI_MIX_COPYPEN;
  if (!FigureClip(dc, draw.bounds, stroke ? draw.line.width : -1, &draw.clip)) return TRUE;
  const PFN_PlatGdi_Dispatch chosen = g_dispatch.load(std::memory_order_acquire);
  const PFN_PlatGdi_Dispatch dispatch = chosen != nullptr ? chosen : &PlatGdi_DefaultDispatch;
  return dispatch(&dc->device, dc->surface, &draw);
}

// A figure of one subpath of the program's points on the default
// dispatcher's road, without the figure the general road builds (the
// same drawing, the same answers): the points go once, as device 28.4
// points, into the thread's kept path object, and the pen is realized
// once for as long as it draws. `flags` are the subpath's
// PLAT_GDI_PD_BEZIERS and PLAT_GDI_PD_CLOSEFIGURE; `closed` fills it with
// the brush. *taken is false for a figure this road does not take
// (another dispatcher, a memory DC, a hatch or pattern fill): the caller
// then takes the general road.
BOOL DirectFigure(PrinterDc* dc, const POINT* points, size_t count, FLONG flags, bool closed, bool* taken) {
  *taken = false;
  PLAT_GDI_OBJECT* pen = dc->pen;
  PLAT_GDI_OBJECT* brush = dc->brush;
  const bool stroke = pen != nullptr && !pen->hollow;
  const bool fill = closed && brush != nullptr && !brush->hollow;
  if (dc->memory || g_dispatch.load(std::memory_order_acquire) != nullptr ||
      (fill && (brush->hatch >= 0 || !brush->pattern.empty()))) {
    return FALSE;
  }
  *taken = true;
  if (!dc->pageOpen) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return FALSE;
  }
  if ((!stroke && !fill) || count == 0) return TRUE;
  const PLAT_GDI_DRAW_KIND kind = stroke && fill ? PLAT_GDI_STROKE_AND_FILL : (stroke ? PLAT_GDI_STROKE : PLAT_GDI_FILL);
  // Logical points to device pixels (MM_TEXT: a shift by the origins).
  const LONG shiftX = (dc->viewportOrg.x - dc->windowOrg.x) * PLAT_GDI_FIX_ONE;
  const LONG shiftY = (dc->viewportOrg.y - dc->windowOrg.y) * PLAT_GDI_FIX_ONE;
  auto fixed = [&](const POINT& p) {
    return PLAT_GDI_FIXPOINT{p.x * PLAT_GDI_FIX_ONE + shiftX, p.y * PLAT_GDI_FIX_ONE + shiftY};
  };
  PLAT_GDI_CLIP clipped{false, {0, 0, 0, 0}};
  if (dc->clip.clipped) {
    // The bounds only matter to a clipped DC; worked out as the general
    // road does.
    const PLAT_GDI_FIXPOINT p0 = fixed(points[0]);
    RECTL bounds{p0.x >> 4, p0.y >> 4, (p0.x + 15) >> 4, (p0.y + 15) >> 4};
    for (size_t i = 1; i < count; ++i) {
      const PLAT_GDI_FIXPOINT p = fixed(points[i]);
      bounds.left = std::min(bounds.left, p.x >> 4);
      bounds.top = std::min(bounds.top, p.y >> 4);
      bounds.right = std::max(bounds.right, (p.x + 15) >> 4);
      bounds.bottom = std::max(bounds.bottom, (p.y + 15) >> 4);
    }
    if (!FigureClip(dc, bounds, stroke ? std::max(pen->penWidth, 1) : -1, &clipped)) return TRUE;
  }
  if (dc->surface == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const PFN entry = PlatGdi_PathEntry(&dc->device, kind);
  if (entry == nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  PlatGdi_EngineLease lease;
  POINTFIX* room = lease.ok() ? PlatDdi_SubpathRoom(lease.path(), static_cast<ULONG>(count), flags) : nullptr;
  if (room == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  for (size_t i = 0; i < count; ++i) room[i] = fixed(points[i]);
  PlatGdi_KeptClips& clips = lease.clips();
  CLIPOBJ* clip = clipped.clipped ? clips.Rect(clipped.rect) : clips.Trivial(dc->surface->sizlBitmap);
  if (clip == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  // The pen's line attributes and brush: the realized ones while the same
  // pen draws at the same resolution (the driver gets copies).
  LINEATTRS line{};
  BRUSHOBJ penBrush{};
  std::vector<FLOAT_LONG> style;
  if (stroke) {
    PlatGdi_RealizedPen& realized = lease.pen();
    if (realized.pen != pen || realized.serial != pen->serial || realized.dpiX != dc->device.dpiX) {
      PLAT_GDI_LINE made;
      LineOf(dc, pen, &made);
      realized.pen = nullptr;
      PlatGdi_LineAttrs(made, &realized.line, &realized.style);
      BRUSHOBJ_vInitSolid(&realized.brush, EngColorRefToBgr(made.color));
      realized.pen = pen;
      realized.serial = pen->serial;
      realized.dpiX = dc->device.dpiX;
    }
    line = realized.line;
    penBrush = realized.brush;
    if (!realized.style.empty()) {
      style = realized.style;
      line.pstyle = style.data();
    }
  } else {
    LINEATTRS_vInitCosmetic(&line, 0);
  }
  BRUSHOBJ fillBrush{};
  if (fill) BRUSHOBJ_vInitSolid(&fillBrush, EngColorRefToBgr(BrushColor(dc, brush)));
  return PlatGdi_CallPathEntry(entry, kind, dc->surface, lease.path(), clip, &penBrush, &line, &fillBrush,
                               PLAT_GDI_MIX_COPYPEN, FillMode(dc));
}

// A figure of one subpath of the program's points, on the direct road
// when it takes it, else on the general one.
BOOL DrawPoints(PrinterDc* dc, const POINT* points, size_t count, ULONG flags, bool closed) {
  bool taken = false;
  const BOOL done = DirectFigure(dc, points, count, flags, closed, &taken);
  if (taken) return done;
  FigureLease figure;
  AddPoints(&figure.One(flags), points, count);
  return DrawFigure(dc, figure, closed);
}

PLAT_GDI_OBJECT* NewObject(PLAT_GDI_OBJECT::Kind kind) {
  static std::atomic<unsigned long long> serials{0};
  auto* object = new PLAT_GDI_OBJECT();
  object->kind = kind;
  object->serial = serials.fetch_add(1, std::memory_order_relaxed) + 1;
  std::lock_guard<std::mutex> guard(g_lock);
  g_objects.insert(object);
  return object;
}

}  // namespace

const PLAT_GDI_DEVICE_PROVIDER* PlatGdi_SetDeviceProvider(const PLAT_GDI_DEVICE_PROVIDER* provider) {
  std::lock_guard<std::mutex> guard(g_lock);
  const PLAT_GDI_DEVICE_PROVIDER* previous = g_provider;
  g_provider = provider;
  return previous;
}

PFN_PlatGdi_Dispatch PlatGdi_SetPathDispatcher(PFN_PlatGdi_Dispatch dispatcher) {
  return g_dispatch.exchange(dispatcher, std::memory_order_acq_rel);
}

LONG PlatGdi_LiveObjects(void) {
  std::lock_guard<std::mutex> guard(g_lock);
  return static_cast<LONG>(g_objects.size());
}

LONG PlatGdi_LiveDCs(void) {
  std::lock_guard<std::mutex> guard(g_lock);
  return static_cast<LONG>(g_dcs.size());
}

// ---- device contexts ----

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* devmode) {
  static const char16_t kWinspool[] = u"WINSPOOL";
  if (device == nullptr || device[0] == 0 || output != nullptr ||
      (driver != nullptr && std::u16string(driver) != kWinspool)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const PLAT_GDI_DEVICE_PROVIDER* provider;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    provider = g_provider;
  }
  if (provider == nullptr || provider->open == nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto* dc = new PrinterDc();
  dc->provider = provider;
  dc->hasUi = provider->openUi != nullptr && provider->openUi(device, &dc->ui);
  // The user-interface library hands out the device mode the driver is to
  // get; it keeps a record for the DC from here to DELETEDC.
  DEVMODEW* handed = nullptr;
  if (dc->hasUi) {
    DOCEVENT_CREATEDCPRE pre{driver != nullptr ? driver : kWinspool, device, devmode, FALSE};
    if (DocEvent(dc, nullptr, DOCUMENTEVENT_CREATEDCPRE, sizeof(pre), &pre, sizeof(handed), &handed) ==
        DOCUMENTEVENT_FAILURE) {
      DocEvent(dc, nullptr, DOCUMENTEVENT_CREATEDCPOST, sizeof(handed), &handed);
      DocEvent(dc, nullptr, DOCUMENTEVENT_DELETEDC);
      CloseUi(dc);
      delete dc;
      SetLastError(ERROR_INVALID_PRINTER_STATE);
      return nullptr;
    }
  }
  const DEVMODEW* use = handed != nullptr ? handed : devmode;
  // A DC that cannot be made still ends what the library began for it.
  auto abandon = [&](DWORD error) -> HDC {
    DocEvent(dc, nullptr, DOCUMENTEVENT_CREATEDCPOST, sizeof(handed), &handed);
    DocEvent(dc, nullptr, DOCUMENTEVENT_DELETEDC);
    CloseUi(dc);
    delete dc;
    SetLastError(error);
    return nullptr;
  };
  if (!provider->open(device, use, &dc->device)) {
    const DWORD error = GetLastError();
    return abandon(error != ERROR_SUCCESS ? error : ERROR_INVALID_PRINTER_NAME);
  }
  if (dc->device.surface != nullptr) dc->surface = EngLockSurface(dc->device.surface);
  if (dc->surface == nullptr) {
    if (provider->close) provider->close(&dc->device);
    return abandon(ERROR_INVALID_HANDLE);
  }
  // The library frees what it handed out; the driver has its own copy.
  DocEvent(dc, nullptr, DOCUMENTEVENT_CREATEDCPOST, sizeof(handed), &handed);
  std::lock_guard<std::mutex> guard(g_lock);
  Select(&dc->pen, &StockObjects()[BLACK_PEN]);
  Select(&dc->brush, &StockObjects()[WHITE_BRUSH]);
  Select(&dc->font, StockFont(false));
  g_dcs.insert(dc);
  DcsChanged();
  return dc;
}

BOOL DeleteDC(HDC hdc) {
  PrinterDc* dc;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
  }
  // A document left open is dropped: its job was never finished.
  if (dc->docOpen) AbortDoc(hdc);
  if (!dc->memory) DocEvent(dc, hdc, DOCUMENTEVENT_DELETEDC);
  {
    std::lock_guard<std::mutex> guard(g_lock);
    g_dcs.erase(dc);
    DcsChanged();
    Select(&dc->pen, nullptr);
    Select(&dc->brush, nullptr);
    Select(&dc->bitmap, nullptr);
    Select(&dc->font, nullptr);
    HoldPalette(&dc->palette, nullptr);
    for (auto& saved : dc->saved) {
      Select(&saved.pen, nullptr);
      Select(&saved.brush, nullptr);
      Select(&saved.font, nullptr);
      HoldPalette(&saved.palette, nullptr);
    }
    dc->saved.clear();
  }
  if (dc->memory) {
    PlatGdi_ForgetDeviceFonts(&dc->device);
    dc->magic = 0;
    delete dc;
    return TRUE;
  }
  // The driver is taken down outside the lock: it may call back.
  PlatGdi_ForgetDeviceFonts(&dc->device);
  EngUnlockSurface(dc->surface);
  if (dc->provider && dc->provider->close) dc->provider->close(&dc->device);
  CloseUi(dc);
  dc->magic = 0;
  delete dc;
  return TRUE;
}

HDC ResetDCW(HDC hdc, const DEVMODEW* devmode) {
  PrinterDc* dc = FindDcLocked(hdc);
  if (dc == nullptr) return nullptr;
  if (dc->memory || dc->pageOpen) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return nullptr;
  }
  if (dc->provider == nullptr || dc->provider->reset == nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  DEVMODEW* handed = nullptr;
  const DEVMODEW* requested = devmode;
  if (DocEvent(dc, hdc, DOCUMENTEVENT_RESETDCPRE, sizeof(requested), &requested, sizeof(handed), &handed) ==
      DOCUMENTEVENT_FAILURE) {
    SetLastError(ERROR_INVALID_PRINTER_STATE);
    return nullptr;
  }
  const DEVMODEW* use = handed != nullptr ? handed : devmode;
  EngUnlockSurface(dc->surface);
  dc->surface = nullptr;
  PlatGdi_ForgetDeviceFonts(&dc->device);
  bool reset = dc->provider->reset(&dc->device, use) != FALSE;
  DWORD error = reset ? ERROR_SUCCESS : GetLastError();
  // On failure the provider left the old device: the DC goes on with it.
  dc->surface = dc->device.surface != nullptr ? EngLockSurface(dc->device.surface) : nullptr;
  if (dc->surface == nullptr) {
    reset = false;
    error = ERROR_INVALID_HANDLE;
  }
  // POST frees what PRE handed out and gives the new PDEV the library's
  // settings again.
  const int post = DocEvent(dc, hdc, DOCUMENTEVENT_RESETDCPOST, sizeof(handed), &handed);
  if (!reset) {
    SetLastError(error != ERROR_SUCCESS ? error : ERROR_INVALID_FUNCTION);
    return nullptr;
  }
  if (post == DOCUMENTEVENT_FAILURE) {
    SetLastError(ERROR_INVALID_PRINTER_STATE);
    return nullptr;
  }
  return hdc;
}

int GetDeviceCaps(HDC hdc, int index) {
  // The screen, and the DCs of windows and memory DCs made for none, have
  // the screen's resolution, as their text is drawn at.
  const bool screen = PlatGdi_IsScreenDc(hdc);
  if (screen && (index == LOGPIXELSX || index == LOGPIXELSY)) return PLAT_GDI_SCREEN_DPI;
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  switch (index) {
    case HORZRES:
      return dc->device.pageSize.cx;
    case VERTRES:
      return dc->device.pageSize.cy;
    case LOGPIXELSX:
      return dc->device.dpiX > 0 ? static_cast<int>(dc->device.dpiX) : PLAT_GDI_SCREEN_DPI;
    case LOGPIXELSY:
      return dc->device.dpiY > 0 ? static_cast<int>(dc->device.dpiY) : PLAT_GDI_SCREEN_DPI;
    case PHYSICALWIDTH:
      return dc->device.physicalSize.cx;
    case PHYSICALHEIGHT:
      return dc->device.physicalSize.cy;
    default:
      return 0;
  }
}

// ---- documents and pages ----

int StartDocW(HDC hdc, const DOCINFOW* info) {
  PrinterDc* dc = FindDcLocked(hdc);
  if (dc == nullptr) return SP_ERROR;
  if (info == nullptr || info->cbSize < static_cast<int>(sizeof(DOCINFOW)) || info->lpszOutput != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  if (dc->docOpen) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return SP_ERROR;
  }
  auto startDoc = reinterpret_cast<PFN_DrvStartDoc>(Entry(dc, INDEX_DrvStartDoc));
  if (startDoc == nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return SP_ERROR;
  }
  const DOCINFOW* docInfo = info;
  if (DocEvent(dc, hdc, DOCUMENTEVENT_STARTDOC, sizeof(docInfo), &docInfo) == DOCUMENTEVENT_FAILURE) {
    SetLastError(ERROR_CANCELLED);
    return SP_ERROR;
  }
  std::u16string name = info->lpszDocName ? std::u16string(info->lpszDocName) : std::u16string();
  std::u16string raw = u"RAW";
  DOC_INFO_1W doc{};
  doc.pDocName = info->lpszDocName ? &name[0] : nullptr;
  doc.pOutputFile = nullptr;
  doc.pDatatype = &raw[0];
  const DWORD job = StartDocPrinterW(dc->device.printer, 1, reinterpret_cast<LPBYTE>(&doc));
  if (job == 0) return SP_ERROR;
  if (!startDoc(dc->surface, info->lpszDocName ? &name[0] : nullptr, job)) {
    const DWORD error = GetLastError();
    AbortPrinter(dc->device.printer);
    SetLastError(error != ERROR_SUCCESS ? error : ERROR_INVALID_FUNCTION);
    return SP_ERROR;
  }
  dc->docOpen = true;
  dc->jobId = job;
  static std::atomic<unsigned long long> startedJobs{0};
  dc->jobKey = ++startedJobs;
  // The library's settings reach the driver's job here; a refusal (the
  // user cancelled a warning, a setting could not be handed over) drops
  // the job before anything is printed.
  if (DocEvent(dc, hdc, DOCUMENTEVENT_STARTDOCPOST) == DOCUMENTEVENT_FAILURE) {
    AbortDoc(hdc);
    SetLastError(ERROR_CANCELLED);
    return SP_ERROR;
  }
  return static_cast<int>(job);
}

int StartPage(HDC hdc) {
  PrinterDc* dc = FindDcLocked(hdc);
  if (dc == nullptr) return SP_ERROR;
  if (!dc->docOpen || dc->pageOpen) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return SP_ERROR;
  }
  auto startPage = reinterpret_cast<PFN_DrvStartPage>(Entry(dc, INDEX_DrvStartPage));
  if (startPage == nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return SP_ERROR;
  }
  if (DocEvent(dc, hdc, DOCUMENTEVENT_STARTPAGE) == DOCUMENTEVENT_FAILURE) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return SP_ERROR;
  }
  if (!StartPagePrinter(dc->device.printer)) return SP_ERROR;
  if (!startPage(dc->surface)) {
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_INVALID_FUNCTION);
    return SP_ERROR;
  }
  dc->pageOpen = true;
  dc->current = POINT{0, 0};
  return 1;
}

int EndPage(HDC hdc) {
  PrinterDc* dc = OpenDc(hdc, &PrinterDc::pageOpen);
  if (dc == nullptr) return SP_ERROR;
  auto sendPage = reinterpret_cast<PFN_DrvSendPage>(Entry(dc, INDEX_DrvSendPage));
  // What the library draws at the end of the page (stamps, annotations)
  // goes onto the page before it is sent; when that fails the page is
  // still sent, and the failure reported.
  const int drawn = DocEvent(dc, hdc, DOCUMENTEVENT_ENDPAGE);
  dc->pageOpen = false;
  if (sendPage == nullptr || !sendPage(dc->surface)) {
    if (sendPage == nullptr) SetLastError(ERROR_NOT_SUPPORTED);
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_INVALID_FUNCTION);
    return SP_ERROR;
  }
  if (!EndPagePrinter(dc->device.printer)) return SP_ERROR;
  if (drawn == DOCUMENTEVENT_FAILURE) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return SP_ERROR;
  }
  return 1;
}

int EndDoc(HDC hdc) {
  PrinterDc* dc = OpenDc(hdc, &PrinterDc::docOpen);
  if (dc == nullptr) return SP_ERROR;
  // A page left open is sent: what was drawn on it is not lost.
  if (dc->pageOpen && EndPage(hdc) <= 0) {
    const DWORD error = GetLastError();
    AbortDoc(hdc);
    SetLastError(error);
    return SP_ERROR;
  }
  // The library's end of the document (stamps of the last sheet,
  // annotations, a cover page, on pages of their own) comes before the
  // driver ends the job; the job's own pages are sent whatever it gives.
  const int ended = DocEvent(dc, hdc, DOCUMENTEVENT_ENDDOC);
  if (dc->pageOpen && EndPage(hdc) <= 0) {
    const DWORD error = GetLastError();
    AbortDoc(hdc);
    SetLastError(error);
    return SP_ERROR;
  }
  auto endDoc = reinterpret_cast<PFN_DrvEndDoc>(Entry(dc, INDEX_DrvEndDoc));
  dc->docOpen = false;
  PlatGdi_EndFolderWatch();
  if (endDoc == nullptr || !endDoc(dc->surface, 0)) {
    // The driver could not finish the job: its file would be cut short, so
    // it is dropped rather than handed on as printed.
    DWORD error = endDoc == nullptr ? ERROR_NOT_SUPPORTED : GetLastError();
    if (error == ERROR_SUCCESS) error = ERROR_INVALID_FUNCTION;
    AbortPrinter(dc->device.printer);
    SetLastError(error);
    return SP_ERROR;
  }
  if (!EndDocPrinter(dc->device.printer)) return SP_ERROR;
  if (ended == DOCUMENTEVENT_FAILURE) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return SP_ERROR;
  }
  return 1;
}

int AbortDoc(HDC hdc) {
  PrinterDc* dc = OpenDc(hdc, &PrinterDc::docOpen);
  if (dc == nullptr) return SP_ERROR;
  auto endDoc = reinterpret_cast<PFN_DrvEndDoc>(Entry(dc, INDEX_DrvEndDoc));
  if (endDoc) endDoc(dc->surface, ED_ABORTDOC);
  dc->docOpen = false;
  dc->pageOpen = false;
  PlatGdi_EndFolderWatch();
  AbortPrinter(dc->device.printer);
  return 1;
}

// ---- escapes ----

int ExtEscape(HDC hdc, int code, int inputSize, LPCSTR input, int outputSize, LPSTR output) {
  PrinterDc* dc = FindDcLocked(hdc);
  if (dc == nullptr) return 0;
  if (inputSize < 0 || outputSize < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto escape = reinterpret_cast<PFN_DrvEscape>(Entry(dc, INDEX_DrvEscape));
  if (escape == nullptr) return 0;
  // The driver reads the input block but its entry point takes it unqualified.
  const ULONG result = escape(dc->surface, static_cast<ULONG>(code), static_cast<ULONG>(inputSize),
                              const_cast<CHAR*>(input), static_cast<ULONG>(outputSize), output);
  return static_cast<int>(result);
}

// ---- objects ----

HPEN CreatePen(int style, int width, COLORREF color) {
  if ((style & ~PS_STYLE_MASK) != 0 || style > PS_NULL || width < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  PLAT_GDI_OBJECT* pen = NewObject(PLAT_GDI_OBJECT::kPen);
  pen->penStyle = style;
  pen->penWidth = width;
  pen->color = KeptColor(color);
  pen->hollow = style == PS_NULL;
  return pen;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  PLAT_GDI_OBJECT* brush = NewObject(PLAT_GDI_OBJECT::kBrush);
  brush->color = KeptColor(color);
  return brush;
}

HBRUSH CreateHatchBrush(int style, COLORREF color) {
  if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  PLAT_GDI_OBJECT* brush = NewObject(PLAT_GDI_OBJECT::kBrush);
  brush->color = KeptColor(color);
  brush->hatch = style;
  return brush;
}

HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage) {
  const DWORD size = PlatGdi_PackedDibSize(packedDib);
  if (size == 0 || usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto* header = static_cast<const BITMAPINFOHEADER*>(packedDib);
  if (header->biWidth > 256 || header->biHeight > 256 || header->biHeight < -256) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  PLAT_GDI_OBJECT* brush = NewObject(PLAT_GDI_OBJECT::kBrush);
  const BYTE* bytes = static_cast<const BYTE*>(packedDib);
  brush->pattern.assign(bytes, bytes + size);
  return brush;
}

HGDIOBJ GetStockObject(int index) {
  // The default palette is the palette layer's object, which SelectPalette
  // takes and SelectObject refuses.
  if (index == DEFAULT_PALETTE) return reinterpret_cast<HGDIOBJ>(plat::DefaultPalette());
  if (index == SYSTEM_FONT || index == DEVICE_DEFAULT_FONT) return StockFont(index == DEVICE_DEFAULT_FONT);
  if (index == DC_BRUSH) return DcBrush();
  if (index < 0 || index > NULL_PEN) return nullptr;
  return &StockObjects()[index];
}

PlatPalette* SelectPalette(HDC hdc, PlatPalette* palette, BOOL) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return nullptr;
  if (!plat::IsPalette(palette)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  PlatPalette* previous = dc->palette;
  HoldPalette(&dc->palette, palette);
  return previous;
}

UINT RealizePalette(HDC hdc) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return GDI_ERROR;
  // A true-colour device shows every entry as it is.
  return plat::PaletteSize(dc->palette);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  PLAT_GDI_OBJECT* region = NewObject(PLAT_GDI_OBJECT::kRegion);
  region->rect = Normalized(left, top, right, bottom);
  if (PlatGdi_EmptyRect(region->rect)) region->rect = RECTL{0, 0, 0, 0};
  return region;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
  std::unique_lock<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  PLAT_GDI_OBJECT* object = FindObject(handle);
  if (dc == nullptr || object == nullptr) {
    SetLastError(dc == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HGDIOBJ previous = nullptr;
  switch (object->kind) {
    case PLAT_GDI_OBJECT::kPen:
      previous = dc->pen;
      Select(&dc->pen, object);
      return previous;
    case PLAT_GDI_OBJECT::kBrush:
      previous = dc->brush;
      Select(&dc->brush, object);
      return previous;
    case PLAT_GDI_OBJECT::kFont:
      previous = dc->font;
      Select(&dc->font, object);
      return previous;
    case PLAT_GDI_OBJECT::kRegion:
      dc->clip = PLAT_GDI_CLIP{true, object->rect};
      return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(ClipResult(dc)));
    case PLAT_GDI_OBJECT::kBitmap:
      // A bitmap goes into one memory DC at a time; a printer DC draws on
      // its page, not on a bitmap.
      if (!dc->memory || (object->selected > 0 && dc->bitmap != object && !object->stock)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      previous = dc->bitmap;
      Select(&dc->bitmap, object);
      return previous;
  }
  return nullptr;
}

namespace {

// Pens, brushes and bitmaps of the device contexts, freed through the
// layer's one DeleteObject: -1 for a handle that is none of them.
int DeleteDcObject(void* handle) {
  std::lock_guard<std::mutex> guard(g_lock);
  PLAT_GDI_OBJECT* object = FindObject(static_cast<HGDIOBJ>(handle));
  if (object == nullptr) return -1;
  if (object->stock) return 1;  // stock objects stay; deleting them is harmless
  if (object->selected > 0) return 0;
  g_objects.erase(object);
  delete object;
  return 1;
}

[[maybe_unused]] const bool g_deleterRegistered = (plat::RegisterObjectDeleter(DeleteDcObject), true);

}  // namespace

// ---- object records ----

namespace {

// The record GetObjectW hands out for an object of this layer; false for a
// region, which has none.
bool ObjectRecord(const PLAT_GDI_OBJECT& object, std::vector<BYTE>* record) {
  auto put = [record](const auto& value) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
    record->assign(bytes, bytes + sizeof value);
  };
  switch (object.kind) {
    case PLAT_GDI_OBJECT::kFont: {
      LOGFONTW font = object.font.logFont;
      font.lfFaceName[LF_FACESIZE - 1] = 0;
      put(font);
      return true;
    }
    case PLAT_GDI_OBJECT::kPen:
      put(LOGPEN{static_cast<UINT>(object.penStyle), POINT{object.penWidth, 0}, object.color});
      return true;
    case PLAT_GDI_OBJECT::kBrush: {
      LOGBRUSH brush{BS_SOLID, object.color, 0};
      if (object.hollow) brush = LOGBRUSH{BS_NULL, 0, 0};
      else if (object.hatch >= 0) brush = LOGBRUSH{BS_HATCHED, object.color, static_cast<ULONG_PTR>(object.hatch)};
      else if (!object.pattern.empty()) brush = LOGBRUSH{BS_DIBPATTERNPT, 0, 0};
      put(brush);
      return true;
    }
    case PLAT_GDI_OBJECT::kBitmap: {
      BITMAPINFOHEADER header{};
      std::memcpy(&header, object.info.data(), std::min(object.info.size(), sizeof header));
      const LONG stride = static_cast<LONG>(((static_cast<int64_t>(header.biWidth) * header.biBitCount + 31) / 32) * 4);
      put(BITMAP{0, header.biWidth, header.biHeight < 0 ? -header.biHeight : header.biHeight, stride, 1,
                 header.biBitCount, object.stock ? nullptr : const_cast<BYTE*>(object.bits.data())});
      return true;
    }
    case PLAT_GDI_OBJECT::kRegion:
      break;
  }
  return false;
}

}  // namespace

int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer) {
  std::vector<BYTE> record;
  bool found = false;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    const PLAT_GDI_OBJECT* object = FindObject(handle);
    found = object != nullptr && ObjectRecord(*object, &record);
  }
  if (!found) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (buffer == nullptr) return static_cast<int>(record.size());
  if (size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t copied = std::min(record.size(), static_cast<size_t>(size));
  std::memcpy(buffer, record.data(), copied);
  return static_cast<int>(copied);
}

// ---- clipping ----

int SelectClipRgn(HDC hdc, HRGN region) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return ERROR;
  if (region == nullptr) {
    dc->clip = PLAT_GDI_CLIP{false, {0, 0, 0, 0}};
    return SIMPLEREGION;
  }
  PLAT_GDI_OBJECT* object = FindObject(region);
  if (object == nullptr || object->kind != PLAT_GDI_OBJECT::kRegion) {
    SetLastError(ERROR_INVALID_HANDLE);
    return ERROR;
  }
  dc->clip = PLAT_GDI_CLIP{true, object->rect};
  return ClipResult(dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return ERROR;
  // Logical coordinates, as every drawing call's.
  const int dx = dc->viewportOrg.x - dc->windowOrg.x, dy = dc->viewportOrg.y - dc->windowOrg.y;
  RECTL rect = Normalized(left + dx, top + dy, right + dx, bottom + dy);
  if (PlatGdi_EmptyRect(rect)) rect = RECTL{0, 0, 0, 0};
  dc->clip = PLAT_GDI_CLIP{true, dc->clip.clipped ? PlatGdi_IntersectRect(dc->clip.rect, rect) : rect};
  return ClipResult(dc);
}

int SetPolyFillMode(HDC hdc, int mode) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  if (mode != ALTERNATE && mode != WINDING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int previous = dc->fillMode;
  dc->fillMode = mode;
  return previous;
}

// ---- figures ----

namespace {

// Logical points of a raster DC to device pixels.
std::vector<POINT> Device(const PLAT_GDI_RASTER& r, const POINT* points, int count) {
  std::vector<POINT> out;
  for (int i = 0; i < count; ++i) out.push_back(POINT{points[i].x + r.origin.x, points[i].y + r.origin.y});
  return out;
}

}  // namespace

namespace {

// A figure inside a path bracket is recorded, not drawn.
bool Record(HDC hdc, std::initializer_list<std::pair<POINT, BYTE>> steps) {
  std::vector<POINT> points;
  std::vector<BYTE> types;
  for (const auto& [p, t] : steps) {
    points.push_back(p);
    types.push_back(t);
  }
  return PlatGdi_RecordFigure(hdc, points.data(), types.data(), points.size());
}

// Appends a run of points to the DC's open path (lock held): the first of
// type `first`, the others `rest`, the last closing the figure if `close`.
void RecordRun(PrinterDc* dc, const POINT* points, size_t count, BYTE first, BYTE rest, bool close) {
  for (size_t i = 0; i < count; ++i) {
    BYTE type = i == 0 ? first : rest;
    if (close && i + 1 == count) type |= PT_CLOSEFIGURE;
    dc->path.points.push_back(points[i]);
    dc->path.types.push_back(type);
  }
  if (count > 0) dc->current = points[count - 1];
}

bool RecordPoints(HDC hdc, const POINT* points, size_t count, BYTE first, BYTE rest, bool close) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr || !dc->path.open) return false;
  RecordRun(dc, points, count, first, rest, close);
  return true;
}

// The DC of a figure call of `count` points, found and asked for its open
// path in one look under the lock, since a page of line art makes
// thousands of these calls. Inside a path bracket the points are recorded
// and `*recorded` says so. NULL with the error set when `hdc` is no DC or
// the points are not `valid`.
PrinterDc* FigureDc(HDC hdc, bool valid, const POINT* points, size_t count, BYTE first, BYTE rest, bool close,
                    bool* recorded) {
  *recorded = false;
  // The DC this thread last drew a figure on outside a path bracket, and
  // the generation then: while it has not moved, the DC still lives and
  // its bracket is still closed.
  struct LastDc {
    HDC hdc = nullptr;
    PrinterDc* dc = nullptr;
    unsigned long long generation = 0;
  };
  thread_local LastDc last;
  if (valid && hdc != nullptr && last.hdc == hdc &&
      last.generation == g_dcGeneration.load(std::memory_order_acquire)) {
    return last.dc;
  }
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return nullptr;
  if (!valid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (dc->path.open) {
    RecordRun(dc, points, count, first, rest, close);
    *recorded = true;
  } else {
    last = LastDc{hdc, dc, g_dcGeneration.load(std::memory_order_acquire)};
  }
  return dc;
}

}  // namespace

bool PlatGdi_RecordFigure(HDC hdc, const POINT* points, const BYTE* types, size_t count) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr || !dc->path.open) return false;
  for (size_t i = 0; i < count; ++i) {
    dc->path.points.push_back(points[i]);
    dc->path.types.push_back(types[i]);
  }
  if (count > 0) dc->current = points[count - 1];
  return true;
}

PLAT_GDI_PATH* PlatGdi_LockPath(HDC hdc, POINT** current) {
  g_lock.lock();
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) {
    g_lock.unlock();
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (current) *current = &dc->current;
  // The caller may open or close the bracket.
  DcsChanged();
  return &dc->path;
}

void PlatGdi_UnlockPath() {
  DcsChanged();
  g_lock.unlock();
}

BOOL PlatGdi_DrawFigures(HDC hdc, const std::vector<std::vector<POINT>>& figures, const std::vector<bool>& closed,
                         bool stroke, bool fill) {
  PLAT_GDI_RASTER ras;
  if (PlatGdi_GetRaster(hdc, &ras)) {
    std::vector<std::vector<POINT>> device;
    for (const std::vector<POINT>& f : figures) device.push_back(Device(ras, f.data(), static_cast<int>(f.size())));
    if (!stroke) ras.penHollow = true;
    if (!fill) ras.brushHollow = true;
    return PlatGdi_RasterFigures(ras, device, closed, fill);
  }
  PrinterDc* dc = FindDcLocked(hdc);
  if (dc == nullptr) return FALSE;
  FigureLease figure;
  std::vector<PLAT_GDI_SUBPATH>& subpaths = figure.draw().subpaths;
  subpaths.clear();
  for (size_t i = 0; i < figures.size(); ++i) {
    if (figures[i].empty()) continue;
    const bool shut = fill || (i < closed.size() && closed[i]);
    subpaths.emplace_back();
    PLAT_GDI_SUBPATH& sub = subpaths.back();
    sub.flags = PLAT_GDI_PD_BEGINSUBPATH | PLAT_GDI_PD_ENDSUBPATH | PLAT_GDI_PD_RESETSTYLE |
                (shut ? PLAT_GDI_PD_CLOSEFIGURE : 0);
    AddPoints(&sub, figures[i].data(), figures[i].size());
  }
  if (subpaths.empty()) return TRUE;
  return DrawFigure(dc, figure, fill, stroke);
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return CLR_INVALID;
  const COLORREF previous = dc->dcBrushColor;
  dc->dcBrushColor = KeptColor(color);
  return previous;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
  PrinterDc* dc = FindDcLocked(hdc);
  if (dc == nullptr) return FALSE;
  if (previous) *previous = dc->current;
  if (Record(hdc, {{POINT{x, y}, PT_MOVETO}})) return TRUE;
  dc->current = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  if (Record(hdc, {{POINT{x, y}, PT_LINETO}})) return TRUE;
  PLAT_GDI_RASTER ras;
  if (PlatGdi_GetRaster(hdc, &ras)) {
    POINT pts[2] = {ras.current, POINT{x, y}};
    PlatGdi_SetRasterCurrent(hdc, POINT{x, y});
    return PlatGdi_RasterFigure(ras, Device(ras, pts, 2), false, false);
  }
  PrinterDc* dc = FindDcLocked(hdc);
  if (dc == nullptr) return FALSE;
  const POINT pts[2] = {dc->current, POINT{x, y}};
  const BOOL ok = DrawPoints(dc, pts, 2, 0, false);
  // The pen moves on whatever the driver answered, as it does on paper.
  dc->current = POINT{x, y};
  return ok;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  bool recorded = false;
  PrinterDc* dc = FigureDc(hdc, points != nullptr && count >= 2, points, static_cast<size_t>(count), PT_MOVETO,
                           PT_LINETO, false, &recorded);
  if (dc == nullptr) return FALSE;
  if (recorded) return TRUE;
  PLAT_GDI_RASTER ras;
  if (dc->memory && PlatGdi_GetRaster(hdc, &ras)) {
    return PlatGdi_RasterFigure(ras, Device(ras, points, count), false, false);
  }
  return DrawPoints(dc, points, static_cast<size_t>(count), 0, false);
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  bool recorded = false;
  PrinterDc* dc = FigureDc(hdc, points != nullptr && count >= 2, points, static_cast<size_t>(count), PT_MOVETO,
                           PT_LINETO, true, &recorded);
  if (dc == nullptr) return FALSE;
  if (recorded) return TRUE;
  PLAT_GDI_RASTER ras;
  if (dc->memory && PlatGdi_GetRaster(hdc, &ras)) {
    return PlatGdi_RasterFigure(ras, Device(ras, points, count), true, true);
  }
  return DrawPoints(dc, points, static_cast<size_t>(count), PLAT_GDI_PD_CLOSEFIGURE, true);
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons) {
  if (FindDcLocked(hdc) == nullptr) return FALSE;
  if (points == nullptr || counts == nullptr || polygons < 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  // Inside a path bracket the polygons are the path's closed figures.
  if (RecordPoints(hdc, points, static_cast<size_t>(counts[0]), PT_MOVETO, PT_LINETO, true)) {
    const POINT* p = points + counts[0];
    for (int i = 1; i < polygons; p += counts[i], ++i) {
      RecordPoints(hdc, p, static_cast<size_t>(counts[i]), PT_MOVETO, PT_LINETO, true);
    }
    return TRUE;
  }
  // Filled as one (holes by the fill mode), each outlined with the pen.
  std::vector<std::vector<POINT>> figures;
  const POINT* p = points;
  for (int i = 0; i < polygons; p += counts[i], ++i) figures.emplace_back(p, p + counts[i]);
  return PlatGdi_DrawFigures(hdc, figures, std::vector<bool>(figures.size(), true), true, true);
}

BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count) {
  bool recorded = false;
  PrinterDc* dc = FigureDc(hdc, points != nullptr && count >= 4 && (count - 1) % 3 == 0, points, count, PT_MOVETO,
                           PT_BEZIERTO, false, &recorded);
  if (dc == nullptr) return FALSE;
  if (recorded) return TRUE;
  return DrawPoints(dc, points, count, PLAT_GDI_PD_BEZIERS, false);
}

// The rectangle covers the pixels from left/top up to, not including,
// right/bottom: its outline runs along the last pixels inside.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  PrinterDc* dc = FindDcLocked(hdc);
  if (dc == nullptr) return FALSE;
  const RECTL r = Normalized(left, top, right, bottom);
  if (PlatGdi_EmptyRect(r)) return TRUE;
  {
    const POINT outline[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    if (RecordPoints(hdc, outline, 4, PT_MOVETO, PT_LINETO, true)) return TRUE;
  }
  PLAT_GDI_RASTER ras;
  if (PlatGdi_GetRaster(hdc, &ras)) {
    const POINT pts[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    if (!ras.brushHollow) {
      // The fill covers the inside up to the outline, as a box of pixels.
      const POINT box[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
      PLAT_GDI_RASTER fill = ras;
      fill.penHollow = true;
      PlatGdi_RasterFigure(fill, Device(ras, box, 4), true, true);
    }
    PLAT_GDI_RASTER outline = ras;
    outline.brushHollow = true;
    return PlatGdi_RasterFigure(outline, Device(ras, pts, 4), true, false);
  }
  const POINT outline[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
  return DrawPoints(dc, outline, 4, PLAT_GDI_PD_CLOSEFIGURE, true);
}

// Four cubic quarter arcs inside the same box as Rectangle, starting at the
// right end of the horizontal axis and running as the page's y grows.
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  PrinterDc* dc = FindDcLocked(hdc);
  if (dc == nullptr) return FALSE;
  const RECTL r = Normalized(left, top, right, bottom);
  if (PlatGdi_EmptyRect(r)) return TRUE;
  {
    // In a path: the four quarter arcs as Bézier points.
    const double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
    const double rx = (r.right - 1 - r.left) / 2.0, ry = (r.bottom - 1 - r.top) / 2.0;
    const double k = 0.5522847498;
    auto P = [](double x, double y) { return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))}; };
    const POINT arcs[13] = {P(cx + rx, cy),
                            P(cx + rx, cy + k * ry), P(cx + k * rx, cy + ry), P(cx, cy + ry),
                            P(cx - k * rx, cy + ry), P(cx - rx, cy + k * ry), P(cx - rx, cy),
                            P(cx - rx, cy - k * ry), P(cx - k * rx, cy - ry), P(cx, cy - ry),
                            P(cx + k * rx, cy - ry), P(cx + rx, cy - k * ry), P(cx + rx, cy)};
    if (RecordPoints(hdc, arcs, 13, PT_MOVETO, PT_BEZIERTO, true)) return TRUE;
  }
  PLAT_GDI_RASTER ras;
  if (PlatGdi_GetRaster(hdc, &ras)) {
    std::vector<POINT> pts;
    const double ecx = (r.left + r.right - 1) / 2.0, ecy = (r.top + r.bottom - 1) / 2.0;
    const double erx = (r.right - 1 - r.left) / 2.0, ery = (r.bottom - 1 - r.top) / 2.0;
    for (int i = 0; i < 64; ++i) {
      const double a = i * 3.14159265358979 * 2 / 64;
      pts.push_back(POINT{static_cast<LONG>(std::lround(ecx + erx * std::cos(a))) + ras.origin.x,
                          static_cast<LONG>(std::lround(ecy + ery * std::sin(a))) + ras.origin.y});
    }
    return PlatGdi_RasterFigure(ras, pts, true, true);
  }
  // The centre and the radii in 28.4 (half a pixel is exact there).
  const double cx = (r.left + r.right - 1) * 8.0, cy = (r.top + r.bottom - 1) * 8.0;
  const double rx = (r.right - 1 - r.left) * 8.0, ry = (r.bottom - 1 - r.top) * 8.0;
  const double k = 0.5522847498;
  auto P = [](double x, double y) {
    return PLAT_GDI_FIXPOINT{static_cast<FIX>(std::lround(x)), static_cast<FIX>(std::lround(y))};
  };
  FigureLease figure;
  figure.One(PLAT_GDI_PD_BEZIERS | PLAT_GDI_PD_CLOSEFIGURE).points = {
      P(cx + rx, cy),
      P(cx + rx, cy + k * ry), P(cx + k * rx, cy + ry), P(cx, cy + ry),
      P(cx - k * rx, cy + ry), P(cx - rx, cy + k * ry), P(cx - rx, cy),
      P(cx - rx, cy - k * ry), P(cx - k * rx, cy - ry), P(cx, cy - ry),
      P(cx + k * rx, cy - ry), P(cx + rx, cy - k * ry), P(cx + rx, cy),
  };
  return DrawFigure(dc, figure, true);
}

// ---- for the bit-block transfers (gdi_blt.cpp) ----

BOOL PlatGdi_GetBltState(HDC hdc, PLAT_GDI_BLT_STATE* state) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr || state == nullptr) return FALSE;
  if (!dc->pageOpen) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return FALSE;
  }
  state->device = &dc->device;
  state->surface = dc->surface;
  state->clip = dc->clip;
  state->origin = POINT{dc->viewportOrg.x - dc->windowOrg.x, dc->viewportOrg.y - dc->windowOrg.y};
  const PLAT_GDI_OBJECT* brush = dc->brush;
  state->brushHollow = brush == nullptr || brush->hollow;
  state->brushColor = BrushColor(dc, brush);
  state->brushHatch = brush != nullptr ? brush->hatch : -1;
  state->brushPattern = brush != nullptr ? brush->pattern : std::vector<BYTE>();
  return TRUE;
}

// ---- the raster of memory DCs (gdi_raster.cpp) ----

bool PlatGdi_GetRaster(HDC hdc, PLAT_GDI_RASTER* raster) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto* dc = static_cast<PrinterDc*>(hdc);
  if (dc == nullptr || g_dcs.count(dc) == 0 || !dc->memory || dc->bitmap == nullptr) return false;
  const PLAT_GDI_OBJECT* b = dc->bitmap;
  if (b->info.size() < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER h;
  memcpy(&h, b->info.data(), sizeof h);
  if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0) return false;
  raster->bits = const_cast<BYTE*>(b->bits.data());
  raster->width = h.biWidth;
  raster->height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  raster->stride = h.biWidth * 4;
  raster->topDown = h.biHeight < 0;
  if (b->bits.size() < static_cast<size_t>(raster->stride) * static_cast<size_t>(raster->height)) return false;
  const RECTL all{0, 0, raster->width, raster->height};
  raster->clip = dc->clip.clipped ? PlatGdi_IntersectRect(dc->clip.rect, all) : all;
  raster->origin = POINT{dc->viewportOrg.x - dc->windowOrg.x, dc->viewportOrg.y - dc->windowOrg.y};
  const PLAT_GDI_OBJECT* pen = dc->pen;
  raster->penHollow = pen == nullptr || pen->hollow || pen->penStyle == PS_NULL;
  raster->penColor = pen != nullptr ? ResolveColor(dc, pen->color) : 0;
  raster->penWidth = pen != nullptr ? std::max(1, pen->penWidth) : 1;
  const PLAT_GDI_OBJECT* brush = dc->brush;
  raster->brushHollow = brush == nullptr || brush->hollow;
  raster->brushColor = BrushColor(dc, brush);
  raster->brushHatch = brush != nullptr ? brush->hatch : -1;
  raster->current = dc->current;
  raster->fillMode = dc->fillMode;
  return true;
}

BOOL PlatGdi_BitmapBits(HGDIOBJ handle, BITMAPINFOHEADER* header, const void** bits) {
  std::lock_guard<std::mutex> guard(g_lock);
  PLAT_GDI_OBJECT* b = FindObject(handle);
  if (b == nullptr || b->kind != PLAT_GDI_OBJECT::kBitmap || b->info.size() < sizeof(BITMAPINFOHEADER) || !header ||
      !bits) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  memcpy(header, b->info.data(), sizeof *header);
  *bits = b->bits.data();
  return TRUE;
}

void PlatGdi_SetRasterCurrent(HDC hdc, POINT current) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto* dc = static_cast<PrinterDc*>(hdc);
  if (dc != nullptr && g_dcs.count(dc)) dc->current = current;
}

// ---- memory DCs ----

HDC CreateCompatibleDC(HDC hdc) {
  std::lock_guard<std::mutex> guard(g_lock);
  const PrinterDc* model = nullptr;
  if (hdc != nullptr) {
    model = FindDc(hdc);
    if (model == nullptr) return nullptr;
  }
  auto* dc = new PrinterDc();
  dc->memory = true;
  // Only the resolution is the model's: a memory DC has no driver of its own.
  if (model != nullptr) {
    dc->device.dpiX = model->device.dpiX;
    dc->device.dpiY = model->device.dpiY;
  }
  Select(&dc->pen, &StockObjects()[BLACK_PEN]);
  Select(&dc->brush, &StockObjects()[WHITE_BRUSH]);
  Select(&dc->font, StockFont(false));
  Select(&dc->bitmap, DefaultBitmap());
  g_dcs.insert(dc);
  DcsChanged();
  return dc;
}

HGDIOBJ CreateDIBSection(HDC /*hdc*/, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD /*offset*/) {
  if (bits != nullptr) *bits = nullptr;
  if (section != nullptr) {
    // Bitmaps live in this process's memory only.
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  const DWORD head = PlatGdi_DibInfoSize(info);
  if (head == 0 || usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const DWORD rows = PlatGdi_DibImageSize(info);
  PLAT_GDI_OBJECT* bitmap = NewObject(PLAT_GDI_OBJECT::kBitmap);
  const BYTE* bytes = reinterpret_cast<const BYTE*>(info);
  bitmap->info.assign(bytes, bytes + head);
  bitmap->bits.assign(rows, 0);
  if (bits != nullptr) *bits = bitmap->bits.data();
  return bitmap;
}

BOOL PlatGdi_GetMemoryBitmap(HDC hdc, PLAT_GDI_MEMORY_BITMAP* bitmap) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr || bitmap == nullptr) return FALSE;
  if (!dc->memory || dc->bitmap == nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // Copies: the transfer runs outside the lock, and the program may delete
  // the bitmap once it has left the DC.
  bitmap->info = dc->bitmap->info;
  bitmap->bits = dc->bitmap->bits;
  return TRUE;
}

// ---- fonts, text attributes, saved states and the mapping ----

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  PLAT_GDI_OBJECT* object = NewObject(PLAT_GDI_OBJECT::kFont);
  object->font.logFont = *font;
  // The face name may come without its terminator.
  object->font.logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  return object;
}

BOOL PlatGdi_GetTextState(HDC hdc, PLAT_GDI_TEXT_STATE* state) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr || state == nullptr) return FALSE;
  state->device = &dc->device;
  state->surface = dc->surface;
  state->pageOpen = dc->pageOpen;
  state->memory = dc->memory;
  state->clip = dc->clip;
  state->font = dc->font != nullptr ? dc->font->font : PLAT_GDI_FONT_DESC{};
  state->textColor = ResolveColor(dc, dc->textColor);
  state->bkColor = ResolveColor(dc, dc->bkColor);
  state->bkMode = dc->bkMode;
  state->textAlign = dc->textAlign;
  state->origin = POINT{dc->viewportOrg.x - dc->windowOrg.x, dc->viewportOrg.y - dc->windowOrg.y};
  state->current = dc->current;
  state->jobKey = dc->docOpen ? dc->jobKey : 0;
  return TRUE;
}

BOOL PlatGdi_SetCurrentPosition(HDC hdc, POINT current) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  dc->current = current;
  return TRUE;
}

namespace {

// Sets one attribute of a DC under the lock and answers the old value, or
// `failure` for no DC.
template <typename T>
T SwapAttribute(HDC hdc, T PrinterDc::*field, T value, T failure) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return failure;
  const T previous = dc->*field;
  dc->*field = value;
  return previous;
}

template <typename T>
T ReadAttribute(HDC hdc, T PrinterDc::*field, T failure) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  return dc == nullptr ? failure : dc->*field;
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  return SwapAttribute<COLORREF>(hdc, &PrinterDc::textColor, KeptColor(color), CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) { return ReadAttribute<COLORREF>(hdc, &PrinterDc::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return SwapAttribute<COLORREF>(hdc, &PrinterDc::bkColor, KeptColor(color), CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) { return ReadAttribute<COLORREF>(hdc, &PrinterDc::bkColor, CLR_INVALID); }

int SetBkMode(HDC hdc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return SwapAttribute<int>(hdc, &PrinterDc::bkMode, mode, 0);
}
int GetBkMode(HDC hdc) { return ReadAttribute<int>(hdc, &PrinterDc::bkMode, 0); }

UINT SetTextAlign(HDC hdc, UINT align) {
  if ((align & ~static_cast<UINT>(TA_MASK)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return GDI_ERROR;
  }
  return SwapAttribute<UINT>(hdc, &PrinterDc::textAlign, align, GDI_ERROR);
}
UINT GetTextAlign(HDC hdc) { return ReadAttribute<UINT>(hdc, &PrinterDc::textAlign, GDI_ERROR); }

int SetMapMode(HDC hdc, int mode) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  if (mode != MM_TEXT) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  const int previous = dc->mapMode;
  dc->mapMode = mode;
  return previous;
}
int GetMapMode(HDC hdc) { return ReadAttribute<int>(hdc, &PrinterDc::mapMode, 0); }

int SetGraphicsMode(HDC hdc, int mode) {
  if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return SwapAttribute<int>(hdc, &PrinterDc::graphicsMode, mode, 0);
}
int GetGraphicsMode(HDC hdc) { return ReadAttribute<int>(hdc, &PrinterDc::graphicsMode, 0); }

namespace {

BOOL SetOrigin(HDC hdc, POINT PrinterDc::*field, int x, int y, POINT* previous) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  if (previous != nullptr) *previous = dc->*field;
  dc->*field = POINT{x, y};
  return TRUE;
}

BOOL GetOrigin(HDC hdc, POINT PrinterDc::*field, POINT* origin) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  if (origin == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *origin = dc->*field;
  return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous) {
  return SetOrigin(hdc, &PrinterDc::viewportOrg, x, y, previous);
}
BOOL GetViewportOrgEx(HDC hdc, POINT* origin) { return GetOrigin(hdc, &PrinterDc::viewportOrg, origin); }
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous) {
  return SetOrigin(hdc, &PrinterDc::windowOrg, x, y, previous);
}
BOOL GetWindowOrgEx(HDC hdc, POINT* origin) { return GetOrigin(hdc, &PrinterDc::windowOrg, origin); }

int SaveDC(HDC hdc) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  PrinterDc::Saved saved{nullptr, nullptr, nullptr, dc->current, dc->clip, dc->fillMode,
                         dc->textColor, dc->bkColor, dc->bkMode, dc->textAlign, dc->mapMode,
                         dc->viewportOrg, dc->windowOrg, nullptr};
  // The saved state holds its objects: they cannot be deleted while it may
  // come back.
  HoldPalette(&saved.palette, dc->palette);
  Select(&saved.pen, dc->pen);
  Select(&saved.brush, dc->brush);
  Select(&saved.font, dc->font);
  dc->saved.push_back(saved);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDc) {
  std::lock_guard<std::mutex> guard(g_lock);
  PrinterDc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  const long depth = static_cast<long>(dc->saved.size());
  const long level = savedDc > 0 ? savedDc : depth + 1 + savedDc;
  if (savedDc == 0 || level < 1 || level > depth) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  PrinterDc::Saved& s = dc->saved[static_cast<size_t>(level - 1)];
  Select(&dc->pen, s.pen);
  Select(&dc->brush, s.brush);
  Select(&dc->font, s.font);
  HoldPalette(&dc->palette, s.palette);
  dc->current = s.current;
  dc->clip = s.clip;
  dc->fillMode = s.fillMode;
  dc->textColor = s.textColor;
  dc->bkColor = s.bkColor;
  dc->bkMode = s.bkMode;
  dc->textAlign = s.textAlign;
  dc->mapMode = s.mapMode;
  dc->viewportOrg = s.viewportOrg;
  dc->windowOrg = s.windowOrg;
  while (static_cast<long>(dc->saved.size()) >= level) {
    PrinterDc::Saved& last = dc->saved.back();
    Select(&last.pen, nullptr);
    Select(&last.brush, nullptr);
    Select(&last.font, nullptr);
    HoldPalette(&last.palette, nullptr);
    dc->saved.pop_back();
  }
  return TRUE;
}
