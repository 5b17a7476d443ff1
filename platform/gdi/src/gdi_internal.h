// What the bit-block transfers of the printer DC (gdi_blt.cpp) read of a DC.
#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "plat/gdi_bridge.h"
#include "win/winddi.h"
#include "win/wingdi.h"

// The driver's entry point `index` (INDEX_Drv*) from its function table;
// NULL when the driver has none.
inline PFN PlatGdi_DriverEntry(const PLAT_GDI_DEVICE* device, ULONG index) {
  const DRVENABLEDATA& data = device->driver;
  for (ULONG i = 0; data.pdrvfn != nullptr && i < data.c; ++i) {
    if (data.pdrvfn[i].iFunc == index) return data.pdrvfn[i].pfn;
  }
  return nullptr;
}

// The end of a print job for the font folder's watch, which lasts a job:
// a process that ends with a watch makes the kernel wait before it is
// gone, and ending it at the job's end lets that wait pass meanwhile.
void PlatGdi_EndFolderWatch();

// The resolution of the screen and of DCs that have no device of their own.
#define PLAT_GDI_SCREEN_DPI 96
// true for the screen's DC (GetDC(NULL)).
bool PlatGdi_IsScreenDc(HDC hdc);

// The same for a call made thousands of times a page: `hint` remembers
// where the entry stood in the last table, which is checked before the
// table is searched.
inline PFN PlatGdi_DriverEntry(const PLAT_GDI_DEVICE* device, ULONG index, std::atomic<ULONG>* hint) {
  const DRVENABLEDATA& data = device->driver;
  const ULONG at = hint->load(std::memory_order_relaxed);
  if (data.pdrvfn != nullptr && at < data.c && data.pdrvfn[at].iFunc == index) return data.pdrvfn[at].pfn;
  for (ULONG i = 0; data.pdrvfn != nullptr && i < data.c; ++i) {
    if (data.pdrvfn[i].iFunc == index) {
      hint->store(i, std::memory_order_relaxed);
      return data.pdrvfn[i].pfn;
    }
  }
  return nullptr;
}

// A rectangle (right and bottom exclusive) that holds no pixel.
inline bool PlatGdi_EmptyRect(const RECTL& r) { return r.right <= r.left || r.bottom <= r.top; }

// The pixels two rectangles share; all zero when they share none.
inline RECTL PlatGdi_IntersectRect(const RECTL& a, const RECTL& b) {
  RECTL r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (PlatGdi_EmptyRect(r)) r = RECTL{0, 0, 0, 0};
  return r;
}

// A DC with an open page, as a transfer needs it.
struct PLAT_GDI_BLT_STATE {
  const PLAT_GDI_DEVICE* device;
  SURFOBJ* surface;
  PLAT_GDI_CLIP clip;
  POINT origin;                    // added to logical points to give device pixels
  bool brushHollow;
  COLORREF brushColor;
  int brushHatch;                  // HS_*, -1 none
  std::vector<BYTE> brushPattern;  // packed bitmap of a pattern brush
};

// FALSE (last error set) for no DC or no open page.
BOOL PlatGdi_GetBltState(HDC hdc, PLAT_GDI_BLT_STATE* state);

// The size of a packed device-independent bitmap (header, colour table or
// masks, rows), or 0 when it is not one this layer reads.
DWORD PlatGdi_PackedDibSize(const void* packedDib);

// The header and colour table of a device-independent bitmap (0 when it
// is not one this layer reads), and the size of its rows.
DWORD PlatGdi_DibInfoSize(const BITMAPINFO* info);
DWORD PlatGdi_DibImageSize(const BITMAPINFO* info);

// The bitmap selected into a memory DC, as a transfer reads it.
struct PLAT_GDI_MEMORY_BITMAP {
  std::vector<BYTE> info;  // header and colour table or masks
  std::vector<BYTE> bits;  // rows
};
// FALSE with ERROR_NOT_SUPPORTED for a DC that is not a memory DC.
BOOL PlatGdi_GetMemoryBitmap(HDC hdc, PLAT_GDI_MEMORY_BITMAP* bitmap);

// The DC's brush as the engine hands it to a driver's path entry points
// (a hatch style HS_* or -1, or a packed pattern bitmap); NULL when it
// cannot be built. The object holds the brush's bitmap and translation.
struct PLAT_GDI_ENGINE_BRUSH;
PLAT_GDI_ENGINE_BRUSH* PlatGdi_NewEngineBrush(const PLAT_GDI_DEVICE* device, SURFOBJ* surface, COLORREF color,
                                              int hatch, const std::vector<BYTE>& pattern);
BRUSHOBJ* PlatGdi_EngineBrushObject(PLAT_GDI_ENGINE_BRUSH* brush);
void PlatGdi_DeleteEngineBrush(PLAT_GDI_ENGINE_BRUSH* brush);

// A font object's description: the program's logical font, or the stock
// font that asks for the driver's first device font.
struct PLAT_GDI_FONT_DESC {
  LOGFONTW logFont;
  bool deviceDefault;
};

// What the text calls (gdi_text.cpp) read of a DC; no page needs to be open
// (measuring works without one).
struct PLAT_GDI_TEXT_STATE {
  const PLAT_GDI_DEVICE* device;
  SURFOBJ* surface;
  bool pageOpen;
  bool memory;
  PLAT_GDI_CLIP clip;              // device pixels
  PLAT_GDI_FONT_DESC font;
  COLORREF textColor;
  COLORREF bkColor;
  int bkMode;
  UINT textAlign;
  POINT origin;                    // added to logical points to give device pixels
  POINT current;                   // logical
  // Names the DC's open print job (0 without one): the font folder is
  // looked at once per job, not on every text call.
  unsigned long long jobKey;
};
// FALSE (last error set) for no DC.
BOOL PlatGdi_GetTextState(HDC hdc, PLAT_GDI_TEXT_STATE* state);
// Drops what the text calls kept of a device's fonts (its DC is deleted or
// gets another PDEV: the driver's font descriptions go with the old one).
void PlatGdi_ForgetDeviceFonts(const PLAT_GDI_DEVICE* device);
// Moves the DC's current position (logical), for TA_UPDATECP.
BOOL PlatGdi_SetCurrentPosition(HDC hdc, POINT current);

// ---- the raster of memory DCs (gdi_raster.cpp) ----
// A memory DC whose bitmap is a DIB of 32 bits per pixel draws with the
// layer's own raster: figures, fills, transfers and text land in the
// bitmap's rows. This is what a window's surface is.
struct PLAT_GDI_RASTER {
  BYTE* bits;
  LONG width, height;
  LONG stride;
  bool topDown;
  RECTL clip;     // device pixels, within the bitmap
  POINT origin;   // added to logical points to give device pixels
  bool penHollow;
  COLORREF penColor;
  int penWidth;
  bool brushHollow;
  COLORREF brushColor;
  int brushHatch;
  POINT current;  // logical
  int fillMode;
};
// ---- paths (gdi_path_bracket.cpp) ----
// The path a DC records between BeginPath and EndPath, in logical points
// with the types of GetPath (PT_MOVETO, PT_LINETO, PT_BEZIERTO, |
// PT_CLOSEFIGURE).
struct PLAT_GDI_PATH {
  bool open = false;  // inside the bracket: figures are recorded, not drawn
  bool done = false;  // EndPath ran: the path waits to be drawn or read
  std::vector<POINT> points;
  std::vector<BYTE> types;
};
// The DC's path and current position, under the DC's lock; NULL (with the
// last error) for no DC. PlatGdi_UnlockPath gives them back.
PLAT_GDI_PATH* PlatGdi_LockPath(HDC hdc, POINT** current);
void PlatGdi_UnlockPath();
// Adds a figure call to the DC's open path; false (nothing recorded) when
// the DC records no path.
bool PlatGdi_RecordFigure(HDC hdc, const POINT* points, const BYTE* types, size_t count);
// Draws figures of logical points with the DC's pen (`stroke`) and brush
// (`fill`), as one drawing.
BOOL PlatGdi_DrawFigures(HDC hdc, const std::vector<std::vector<POINT>>& figures, const std::vector<bool>& closed,
                         bool stroke, bool fill);

// true for a DC that draws with the raster, with its state.
bool PlatGdi_GetRaster(HDC hdc, PLAT_GDI_RASTER* raster);
// Moves the current position of a raster DC (logical).
void PlatGdi_SetRasterCurrent(HDC hdc, POINT current);

// Figures in device pixels: an outline along the points (closed or not)
// with the pen, a closed one filled with the brush first.
BOOL PlatGdi_RasterFigure(const PLAT_GDI_RASTER& r, const std::vector<POINT>& points, bool closed, bool fill);
// Several figures at once: a fill covers what the closed ones enclose
// together, by the DC's fill mode (a glyph's holes stay open); then each
// figure's outline, closed or not.
BOOL PlatGdi_RasterFigures(const PLAT_GDI_RASTER& r, const std::vector<std::vector<POINT>>& figures,
                           const std::vector<bool>& closed, bool fill);
// A rectangle of device pixels through a raster operation without source.
BOOL PlatGdi_RasterPatBlt(const PLAT_GDI_RASTER& r, RECTL rect, DWORD rop);
// A device-independent bitmap stretched onto the rectangle (device pixels).
BOOL PlatGdi_RasterStretch(const PLAT_GDI_RASTER& r, RECTL dest, const BITMAPINFO* info, const void* bits,
                           RECTL src, DWORD rop);
// Glyphs of a FreeType face at `em` pixels, their pen positions in device
// pixels, clipped; `opaque` filled with `back` first, `bars` (underline,
// strike-out) with the text colour.
BOOL PlatGdi_RasterGlyphs(const PLAT_GDI_RASTER& r, void* ftFace, double em, double widthScale, bool bold,
                          const std::vector<unsigned>& glyphs, const std::vector<POINTL>& positions,
                          const PLAT_GDI_CLIP& clip, const RECTL* opaque, const std::vector<RECTL>& bars,
                          COLORREF fore, COLORREF back);
// The packaged face that text of a memory DC falls back on when the font
// folder has none ("" when it is not installed).
const char* PlatGdi_UiFontFile(bool bold);

// One T per thread for the drawing calls' kept arrays and objects, made
// at the thread's first call and freed when the thread ends. A thread's
// object with a constructor costs a look-up of the thread's data for its
// guard, its address and its end at every use from a shared library; the
// plain pointer kept here costs one. Null once the thread's end has freed
// it (a call made from another object's end then uses objects of its own).
template <typename T>
class PlatGdi_ThreadKept {
 public:
  static T* Get() {
    T* kept = pointer_;
    return kept != nullptr ? kept : Make();
  }

 private:
  struct Holder {
    std::unique_ptr<T> object;
    ~Holder() {
      pointer_ = nullptr;
      ended_ = true;
    }
  };
  static T* Make() {
    if (ended_) return nullptr;
    thread_local Holder holder;
    holder.object.reset(new T());
    pointer_ = holder.object.get();
    return pointer_;
  }
  static thread_local T* pointer_;
  static thread_local bool ended_;
};
template <typename T>
thread_local T* PlatGdi_ThreadKept<T>::pointer_ = nullptr;
template <typename T>
thread_local bool PlatGdi_ThreadKept<T>::ended_ = false;

// The clip objects a thread's drawing calls hand the driver, kept from call
// to call (a page makes thousands of calls): one for a rectangle the call
// is cut to, and the whole page as a trivial clip, which stays as it is
// from call to call, so the driver sees the same clip (and its unchanged
// iUniq) until the page size changes.
class PlatGdi_KeptClips {
 public:
  // False when the objects cannot be made.
  bool Make();
  // The page of `size` as a trivial clip, set again only when it is not
  // that page's already.
  CLIPOBJ* Trivial(const SIZEL& size);
  // The clip to `rect`; NULL when it cannot be set.
  CLIPOBJ* Rect(const RECTL& rect);

 private:
  struct Deleter {
    void operator()(CLIPOBJ* c) const;
  };
  std::unique_ptr<CLIPOBJ, Deleter> rect_, trivial_;
  bool trivialSet_ = false;
};

// ---- the engine objects of figures (gdi_paths.cpp) ----
// The selected pen as the engine hands it to a driver: line attributes
// (the dash array in `style`) and the solid brush of its colour, made once
// and kept while the same pen draws on a device of the same resolution.
struct PlatGdi_RealizedPen {
  const void* pen = nullptr;       // the pen object and its serial, which
  unsigned long long serial = 0;  // no later object at the same address shares
  ULONG dpiX = 0;
  LINEATTRS line{};
  std::vector<FLOAT_LONG> style;
  BRUSHOBJ brush{};
};

// The line attributes of `line` (dashes into `style`, which they point to).
void PlatGdi_LineAttrs(const PLAT_GDI_LINE& line, LINEATTRS* attrs, std::vector<FLOAT_LONG>* style);

// What a thread keeps for its figures.
struct PlatGdi_KeptEngine {
  struct PathDeleter {
    void operator()(PATHOBJ* p) const;
  };
  std::unique_ptr<PATHOBJ, PathDeleter> path;
  PlatGdi_KeptClips clips;
  PlatGdi_RealizedPen pen;
  bool made = false;
  bool busy = false;
  // False when the objects cannot be made.
  bool Make();
};

// The thread's path and clip objects and its realized pen, leased for one
// figure: kept from call to call (a page of line art makes thousands of
// calls). A call made while they are out (a driver drawing through the DC
// from inside its entry point) gets objects of its own.
class PlatGdi_EngineLease {
 public:
  PlatGdi_EngineLease() {
    PlatGdi_KeptEngine* kept = PlatGdi_ThreadKept<PlatGdi_KeptEngine>::Get();
    if (kept != nullptr && !kept->busy && (kept->made || kept->Make())) {
      kept->busy = true;
      objects_ = kept;
      return;
    }
    own_.reset(new PlatGdi_KeptEngine);
    own_->Make();
    objects_ = own_.get();
  }
  ~PlatGdi_EngineLease() {
    if (own_ == nullptr) objects_->busy = false;
  }
  PlatGdi_EngineLease(const PlatGdi_EngineLease&) = delete;
  PlatGdi_EngineLease& operator=(const PlatGdi_EngineLease&) = delete;
  // False when the objects cannot be made.
  bool ok() const { return objects_->made; }
  PATHOBJ* path() { return objects_->path.get(); }
  PlatGdi_KeptClips& clips() { return objects_->clips; }
  PlatGdi_RealizedPen& pen() { return objects_->pen; }

 private:
  PlatGdi_KeptEngine* objects_ = nullptr;
  std::unique_ptr<PlatGdi_KeptEngine> own_;  // only while the kept ones are out
};

// The driver's path entry point for a figure of `kind`; NULL when it has none.
inline PFN PlatGdi_PathEntry(const PLAT_GDI_DEVICE* device, PLAT_GDI_DRAW_KIND kind) {
  static std::atomic<ULONG> hints[3];
  switch (kind) {
    case PLAT_GDI_STROKE:
      return PlatGdi_DriverEntry(device, INDEX_DrvStrokePath, &hints[0]);
    case PLAT_GDI_FILL:
      return PlatGdi_DriverEntry(device, INDEX_DrvFillPath, &hints[1]);
    case PLAT_GDI_STROKE_AND_FILL:
      break;
  }
  return PlatGdi_DriverEntry(device, INDEX_DrvStrokeAndFillPath, &hints[2]);
}
// Calls the path entry point `entry` of `kind` with the built objects (an
// identity transform, the brush origin at the page's corner): `pen` and
// `line` for a stroke, `fill` for a fill.
BOOL PlatGdi_CallPathEntry(PFN entry, PLAT_GDI_DRAW_KIND kind, SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip,
                           BRUSHOBJ* pen, LINEATTRS* line, BRUSHOBJ* fill, MIX mix, FLONG fillMode);
