// Text on the printer DC: the selected logical font realized as the engine
// does (a device font of the driver, else a TrueType face of the font
// folder), measured with FreeType or the driver's widths, and drawn
// through the driver's DrvTextOut with the engine's font, string, clip and
// brush objects.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gdi_folder_watch.h"
#include "gdi_internal.h"
#include "plat/gdi_bridge.h"
#include "plat/sysroot.h"
#include "win/error.h"
#include "win/file.h"
#include "win/winddi.h"
#include "win/wingdi.h"

namespace {

typedef IFIMETRICS* (*PFN_DrvQueryFont)(DHPDEV, ULONG_PTR, ULONG, ULONG_PTR*);
typedef PVOID (*PFN_DrvQueryFontTree)(DHPDEV, ULONG_PTR, ULONG, ULONG, ULONG_PTR*);
typedef BOOL (*PFN_DrvQueryAdvanceWidths)(DHPDEV, FONTOBJ*, ULONG, HGLYPH*, PVOID, ULONG);
typedef BOOL (*PFN_DrvTextOut)(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*,
                               MIX);

constexpr double kPi = 3.14159265358979323846;

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

bool SameName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// ---- the TrueType faces of the font folder ----

struct FolderFace {
  std::string path;
  FT_Long index = 0;
  std::u16string family;
  LONG weight = FW_NORMAL;
  bool italic = false;
  bool fixed = false;
};

struct FaceList {
  std::string dir;
  std::string signature;          // the folder and its files' names, sizes and times
  struct timespec dirChanged {};  // the folder's own change time when it was read
  bool racy = true;               // that time was too recent to rely on
  ino_t dirInode = 0;
  unsigned generation = 0;        // counts the readings, for the faces opened from them
  unsigned long long jobKey = 0;  // the print job that last looked at the folder (0: none)
  std::shared_ptr<const std::vector<FolderFace>> faces;
  PlatGdi_FolderWatch watch;  // on `dir`, started before it was last looked at
};

std::mutex g_faceLock;
FaceList* g_faceList = nullptr;

// The folder's watch ends when the library is unloaded.
struct FolderWatchEnd {
  ~FolderWatchEnd() { PlatGdi_EndFolderWatch(); }
} g_folderWatchEnd;

bool HasFontExtension(const std::string& name) {
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

void AddFolderFace(FT_Face face, const std::string& path, FT_Long index, std::vector<FolderFace>* out) {
  if (!FT_IS_SFNT(face) || face->family_name == nullptr || face->units_per_EM == 0) return;
  FolderFace f;
  f.path = path;
  f.index = index;
  f.family = plat::Utf8ToWide(face->family_name);
  if (f.family.empty()) return;
  f.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  f.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
  if (auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    if (os2->version != 0xFFFF && os2->usWeightClass >= 100 && os2->usWeightClass <= 1000) {
      f.weight = os2->usWeightClass;
    }
  }
  f.fixed = FT_IS_FIXED_WIDTH(face) != 0;
  out->push_back(f);
}

// The font files of the folder in name order.
std::vector<std::string> FontFiles(const std::string& dir) {
  std::vector<std::string> files;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* ent = readdir(d)) {
      const std::string name = ent->d_name;
      if (HasFontExtension(name)) files.push_back(name);
    }
    closedir(d);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The folder and its files' names, sizes and times.
std::string Signature(const std::string& dir, const std::vector<std::string>& files) {
  std::string signature = dir;
  for (const std::string& name : files) {
    struct stat st {};
    if (stat((dir + "/" + name).c_str(), &st) != 0) continue;
    signature += "\n" + name + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                 std::to_string(st.st_mtim.tv_nsec);
  }
  return signature;
}

std::vector<FolderFace> ReadFaces(const std::string& dir, const std::vector<std::string>& files) {
  std::vector<FolderFace> faces;
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return faces;
  for (const std::string& name : files) {
    const std::string path = dir + "/" + name;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) continue;
    const FT_Long count = face->num_faces;
    AddFolderFace(face, path, 0, &faces);
    FT_Done_Face(face);
    for (FT_Long i = 1; i < count && i < 256; ++i) {
      if (FT_New_Face(lib, path.c_str(), i, &face) != 0) continue;
      AddFolderFace(face, path, i, &faces);
      FT_Done_Face(face);
    }
  }
  FT_Done_FreeType(lib);
  return faces;
}

// The faces of "<Windows folder>\\Fonts", files in name order, and the
// reading they come from. The folder is read once and again when it
// changes. Installing, removing or renaming a font file changes the folder
// itself, so a call costs one look at the folder's times; while those times
// are too recent to tell two changes apart (the clock's tick), the files'
// names, sizes and times are compared as well.
// Within one print job (`jobKey` not 0) the folder read for the job's first
// text stays while its watch reports no change (or, where it cannot be
// watched, until the folder's own time moves): the files are compared at
// most once a job and again after each change, however recent.
std::shared_ptr<const std::vector<FolderFace>> FolderFaces(unsigned* generation, unsigned long long jobKey) {
  static const auto* kNone = new std::shared_ptr<const std::vector<FolderFace>>(
      std::make_shared<const std::vector<FolderFace>>());
  *generation = 0;
  bool changed = false;  // the watch saw a change: the files are compared
  if (jobKey != 0) {
    std::lock_guard<std::mutex> hold(g_faceLock);
    FaceList* list = g_faceList;
    if (list != nullptr && list->faces != nullptr && list->jobKey == jobKey && !list->dir.empty()) {
      if (list->watch.Unchanged(list->dir)) {
        *generation = list->generation;
        return list->faces;
      }
      changed = list->watch.Watching();
    }
  }
  WCHAR windows[260];
  const UINT n = GetWindowsDirectoryW(windows, 260);
  if (n == 0 || n >= 260) return *kNone;
  const std::string dir = plat::ToHostPath(std::u16string(windows, n) + u"\\Fonts");
  std::lock_guard<std::mutex> hold(g_faceLock);
  if (g_faceList == nullptr) g_faceList = new FaceList;
  FaceList& list = *g_faceList;
  // A change the watch saw is looked at whoever's call it is; the folder
  // is watched before it is looked at, so that a change made while it is
  // read is reported to the next call.
  if (!list.watch.Unchanged(dir) && list.watch.Watching()) changed = true;
  list.watch.Start(dir);
  struct stat st {};
  const bool exists = stat(dir.c_str(), &st) == 0;
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  const bool sameFolder = list.faces != nullptr && list.dir == dir && exists && list.dirInode == st.st_ino &&
                          list.dirChanged.tv_sec == st.st_mtim.tv_sec &&
                          list.dirChanged.tv_nsec == st.st_mtim.tv_nsec;
  const bool sameJob = jobKey != 0 && list.jobKey == jobKey;
  if (!sameFolder || (list.racy && !sameJob) || changed) {
    const std::vector<std::string> files = FontFiles(dir);
    std::string signature = Signature(dir, files);
    if (list.faces == nullptr || signature != list.signature) {
      list.faces = std::make_shared<const std::vector<FolderFace>>(ReadFaces(dir, files));
      list.signature = std::move(signature);
      ++list.generation;
    }
    list.dir = dir;
    list.dirInode = exists ? st.st_ino : 0;
    list.dirChanged = exists ? st.st_mtim : timespec{};
    list.racy = !exists || now.tv_sec - st.st_mtim.tv_sec < 3;
  }
  list.jobKey = jobKey;
  *generation = list.generation;
  return list.faces;
}

}  // namespace

void PlatGdi_EndFolderWatch() {
  std::lock_guard<std::mutex> hold(g_faceLock);
  if (g_faceList != nullptr) g_faceList->watch.Release();
}

namespace {

// ---- realized fonts ----

struct FtFaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct FtLibraryDeleter {
  void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FontObjectDeleter {
  void operator()(FONTOBJ* font) const { PlatDdi_DeleteFont(font); }
};
struct StringObjectDeleter {
  void operator()(STROBJ* str) const { PlatDdi_DeleteString(str); }
};

// A logical font made concrete for one DC: the face, its size and turn on
// the page, the simulations, and its metrics in device pixels.
struct Realized {
  bool device = false;
  // A TrueType face of the folder.
  std::string path;
  FT_Long index = 0;
  unsigned generation = 0;  // of the folder's reading the face comes from
  std::shared_ptr<struct OpenedFace> opened;
  // A device font: its number in the driver's list and its metrics.
  ULONG iFace = 0;
  const IFIMETRICS* ifi = nullptr;
  const FD_GLYPHSET* glyphSet = nullptr;
  const PLAT_GDI_DEVICE* owner = nullptr;

  double unitsPerEm = 1000;
  double em = 0;          // em height, pixels
  double widthScale = 1;  // lfWidth against the face's own average width
  double angle = 0;       // the baseline's turn, radians counter-clockwise
  FLONG simulations = 0;
  LONG dpi = 96;
  // Metrics, pixels.
  LONG ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
  LONG aveWidth = 0, maxWidth = 0, weight = FW_NORMAL;
  bool italic = false, fixed = false, underline = false, strikeOut = false;
  LONG underlinePosition = 0, underlineSize = 1;  // below the baseline
  LONG strikePosition = 0, strikeSize = 1;        // above the baseline
  BYTE family = FF_DONTCARE;

  double Scale() const { return em / unitsPerEm; }

  // The notional-to-device transform of the font (see winddi_fonts.h).
  XFORML Xform() const {
    const double s = Scale();
    const double c = std::cos(angle), n = std::sin(angle);
    XFORML m{};
    m.eM11 = static_cast<FLOATL>(s * widthScale * c);
    m.eM12 = static_cast<FLOATL>(-s * widthScale * n);
    m.eM21 = static_cast<FLOATL>(s * n);
    m.eM22 = static_cast<FLOATL>(s * c);
    // Exact zeros keep a quarter turn (and an upright font) exact.
    for (FLOATL* v : {&m.eM11, &m.eM12, &m.eM21, &m.eM22}) {
      if (std::fabs(*v) < 1e-6 * s) *v = 0;
    }
    return m;
  }

  bool Turned() const { return angle != 0; }

  FT_Face Face() const;

  // The glyphs and advances (pixels) of the ASCII characters of a face of
  // the folder, found once each: a line of text is mostly made of them
  // (text lock held).
  struct AsciiGlyph {
    FT_UInt glyph = 0;
    LONG advance = 0;
    bool glyphKnown = false, advanceKnown = false;
  };
  mutable std::vector<AsciiGlyph> ascii;
};

// A face of the folder opened with FreeType, kept for the next calls.
struct OpenedFace {
  std::string path;
  FT_Long index = 0;
  unsigned generation = 0;
  std::unique_ptr<FT_LibraryRec_, FtLibraryDeleter> library;
  std::unique_ptr<FT_FaceRec_, FtFaceDeleter> face;
  std::vector<FT_Fixed> advances;  // font units per glyph, -1 not yet read
  std::vector<std::unique_ptr<FT_Long[]>> charBlocks;  // glyph per character, -1 not yet read

  // What the calls below read and keep is guarded by this lock; a text call
  // takes it once for all its glyphs.
  std::unique_lock<std::mutex> Hold() { return std::unique_lock<std::mutex>(lock); }

  // The glyph of a character (0: the face has none), read once; lock held.
  FT_UInt CharIndexHeld(char32_t code) {
    if (face == nullptr) return 0;
    // Characters of the first plane are kept in blocks of 256, made as text
    // reaches them; others are rare enough to ask FreeType each time.
    if (code >= 0x10000) return FT_Get_Char_Index(face.get(), code);
    if (charBlocks.empty()) charBlocks.resize(256);
    std::unique_ptr<FT_Long[]>& block = charBlocks[code >> 8];
    if (!block) {
      block.reset(new FT_Long[256]);
      std::fill(block.get(), block.get() + 256, -1);
    }
    FT_Long& known = block[code & 0xFF];
    if (known < 0) known = static_cast<FT_Long>(FT_Get_Char_Index(face.get(), code));
    return static_cast<FT_UInt>(known);
  }

  // The glyph's advance in font units from the face's metrics (no outline
  // is loaded), read once.
  bool Advance(FT_UInt glyph, FT_Fixed* units) {
    std::lock_guard<std::mutex> hold(lock);
    return AdvanceHeld(glyph, units);
  }
  bool AdvanceHeld(FT_UInt glyph, FT_Fixed* units) {
    if (face == nullptr || glyph >= static_cast<FT_UInt>(face->num_glyphs)) return false;
    if (advances.empty()) advances.assign(static_cast<size_t>(face->num_glyphs), -1);
    FT_Fixed& known = advances[glyph];
    if (known < 0 && FT_Get_Advance(face.get(), glyph, FT_LOAD_NO_SCALE, &known) != 0) {
      known = -1;
      return false;
    }
    *units = known;
    return true;
  }

 private:
  std::mutex lock;
};

FT_Face Realized::Face() const { return opened != nullptr ? opened->face.get() : nullptr; }

// An engine font object of a face of the folder at one size and turn.
struct KeptFont {
  std::string path;
  FT_Long index = 0;
  unsigned generation = 0;
  XFORML xform{};
  LONG dpi = 0;
  FLONG simulations = 0;
  std::shared_ptr<FONTOBJ> font;
};

// The faces and font objects of the last calls, newest first. A document
// sets a few fonts over and over: keeping them spares opening and reading
// the font file, and the driver sees the same realization of a font from
// call to call, as the engine keeps it. The lists are short, so that fonts
// of long ago are let go; objects a call still uses live on until it ends.
constexpr size_t kKeptFaces = 8;
constexpr size_t kKeptFonts = 16;
std::mutex g_keptLock;
std::vector<std::shared_ptr<OpenedFace>>* g_keptFaces = nullptr;
std::vector<KeptFont>* g_keptFonts = nullptr;

template <typename T>
void KeepFirst(std::vector<T>* list, size_t at, size_t room) {
  std::rotate(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(at),
              list->begin() + static_cast<std::ptrdiff_t>(at) + 1);
  if (list->size() > room) list->resize(room);
}

// The face `index` of the font file `path` opened, from the kept ones when
// it is there; nullptr when FreeType cannot open it.
std::shared_ptr<OpenedFace> OpenFace(const std::string& path, FT_Long index, unsigned generation) {
  {
    std::lock_guard<std::mutex> hold(g_keptLock);
    if (g_keptFaces == nullptr) g_keptFaces = new std::vector<std::shared_ptr<OpenedFace>>;
    for (size_t i = 0; i < g_keptFaces->size(); ++i) {
      const auto& f = (*g_keptFaces)[i];
      if (f->path == path && f->index == index && f->generation == generation) {
        std::shared_ptr<OpenedFace> found = f;
        KeepFirst(g_keptFaces, i, kKeptFaces);
        return found;
      }
    }
  }
  auto opened = std::make_shared<OpenedFace>();
  opened->path = path;
  opened->index = index;
  opened->generation = generation;
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return nullptr;
  opened->library.reset(lib);
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), index, &face) != 0) return nullptr;
  opened->face.reset(face);
  std::lock_guard<std::mutex> hold(g_keptLock);
  g_keptFaces->insert(g_keptFaces->begin(), opened);
  if (g_keptFaces->size() > kKeptFaces) g_keptFaces->resize(kKeptFaces);
  return opened;
}

// std::lround (halves away from zero) without the library call, which a
// line of text makes a few hundred times: the fraction left after the
// whole part is exact for every value a page holds.
LONG Round(double v) {
  if (!(std::fabs(v) < 1e15)) return static_cast<LONG>(std::lround(v));
  long long whole = static_cast<long long>(v);
  const double fraction = v - static_cast<double>(whole);
  if (fraction >= 0.5) {
    ++whole;
  } else if (fraction <= -0.5) {
    --whole;
  }
  return static_cast<LONG>(whole);
}

const WCHAR* IfiName(const IFIMETRICS* ifi, PTRDIFF offset) {
  if (offset <= 0 || static_cast<ULONG>(offset) >= ifi->cjThis) return nullptr;
  return reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(ifi) + offset);
}

std::u16string BoundedName(const WCHAR* name, size_t room) {
  std::u16string out;
  for (size_t i = 0; name != nullptr && i < room && name[i] != 0; ++i) out.push_back(name[i]);
  return out;
}

// The em height of a logical height (negative: the em, positive: the cell
// of `cellUnits` font units, 0: 12 points).
double EmOf(LONG height, double unitsPerEm, double cellUnits, LONG dpi) {
  if (height < 0) return -static_cast<double>(height);
  if (height == 0) return dpi * 12.0 / 72.0;
  return cellUnits > 0 ? height * unitsPerEm / cellUnits : static_cast<double>(height);
}

void SetCommon(const LOGFONTW& lf, Realized* r) {
  // Tenths of a degree, taken into one turn.
  const LONG tenths = ((lf.lfEscapement % 3600) + 3600) % 3600;
  r->angle = tenths * kPi / 1800.0;
  r->underline = lf.lfUnderline != 0;
  r->strikeOut = lf.lfStrikeOut != 0;
}

// The driver's device font of that name (family or face name), 0 for none.
ULONG FindDeviceFont(const PLAT_GDI_DEVICE* device, const std::u16string& name, bool first) {
  auto query = reinterpret_cast<PFN_DrvQueryFont>(PlatGdi_DriverEntry(device, INDEX_DrvQueryFont));
  if (query == nullptr || device->deviceFonts == 0) return 0;
  if (first) return 1;
  if (name.empty()) return 0;
  for (ULONG i = 1; i <= device->deviceFonts && i <= 0xFFFF; ++i) {
    ULONG_PTR id = 0;
    const IFIMETRICS* ifi = query(device->pdev, 0, i, &id);
    if (ifi == nullptr) continue;
    const std::u16string family = BoundedName(IfiName(ifi, ifi->dpwszFamilyName), 256);
    const std::u16string face = BoundedName(IfiName(ifi, ifi->dpwszFaceName), 256);
    if (SameName(family, name) || SameName(face, name)) return i;
  }
  return 0;
}

bool RealizeDevice(const PLAT_GDI_DEVICE* device, ULONG iFace, const LOGFONTW& lf, Realized* r) {
  auto query = reinterpret_cast<PFN_DrvQueryFont>(PlatGdi_DriverEntry(device, INDEX_DrvQueryFont));
  ULONG_PTR id = 0;
  const IFIMETRICS* ifi = query != nullptr ? query(device->pdev, 0, iFace, &id) : nullptr;
  if (ifi == nullptr) return false;
  r->device = true;
  r->iFace = iFace;
  r->ifi = ifi;
  r->owner = device;
  // Device fonts have a 1000-unit em (the engine's transform assumes it).
  r->unitsPerEm = ifi->fwdUnitsPerEm > 0 ? ifi->fwdUnitsPerEm : 1000;
  const double cell = static_cast<double>(ifi->fwdWinAscender) + ifi->fwdWinDescender;
  r->em = EmOf(lf.lfHeight, r->unitsPerEm, cell, r->dpi);
  const double s = r->Scale();
  const double ave = ifi->fwdAveCharWidth > 0 ? ifi->fwdAveCharWidth * s : r->em / 2;
  r->widthScale = lf.lfWidth != 0 && ave > 0 ? std::fabs(static_cast<double>(lf.lfWidth)) / ave : 1.0;
  SetCommon(lf, r);
  r->ascent = Round(ifi->fwdWinAscender * s);
  r->descent = Round(ifi->fwdWinDescender * s);
  r->internalLeading = std::max<LONG>(0, r->ascent + r->descent - Round(r->em));
  r->externalLeading = std::max<LONG>(0, Round(ifi->fwdMacLineGap * s));
  r->aveWidth = Round(ave * r->widthScale);
  r->maxWidth = Round((ifi->fwdMaxCharInc > 0 ? ifi->fwdMaxCharInc * s : ave) * r->widthScale);
  r->weight = ifi->usWinWeight;
  r->italic = (ifi->fsSelection & FM_SEL_ITALIC) != 0;
  r->fixed = (ifi->jWinPitchAndFamily & 3) == FIXED_PITCH;
  r->family = static_cast<BYTE>(ifi->jWinPitchAndFamily & 0xF0);
  r->underlinePosition = Round(-ifi->fwdUnderscorePosition * s);
  r->underlineSize = std::max<LONG>(1, Round(ifi->fwdUnderscoreSize * s));
  r->strikePosition = Round(ifi->fwdStrikeoutPosition > 0 ? ifi->fwdStrikeoutPosition * s : r->ascent / 3.0);
  r->strikeSize = std::max<LONG>(1, Round(ifi->fwdStrikeoutSize * s));
  if (auto tree = reinterpret_cast<PFN_DrvQueryFontTree>(PlatGdi_DriverEntry(device, INDEX_DrvQueryFontTree))) {
    r->glyphSet = static_cast<const FD_GLYPHSET*>(tree(device->pdev, 0, iFace, QFT_GLYPHSET, &id));
  }
  return true;
}

// The face of the folder for the logical font: its family (else, unless
// `byNameOnly`, one of the asked pitch, else the first), then the face
// nearest in slant and weight.
bool ChooseFolderFace(const LOGFONTW& lf, const std::vector<FolderFace>& faces, bool byNameOnly, FolderFace* chosen) {
  if (faces.empty()) return false;
  const std::u16string name = BoundedName(lf.lfFaceName, LF_FACESIZE - 1);
  std::u16string family;
  for (const FolderFace& f : faces) {
    if (!name.empty() && SameName(f.family, name)) {
      family = f.family;
      break;
    }
  }
  if (family.empty() && byNameOnly) return false;
  if (family.empty()) {
    const bool wantFixed = (lf.lfPitchAndFamily & 3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN;
    family = faces.front().family;
    for (const FolderFace& f : faces) {
      if (f.fixed == wantFixed) {
        family = f.family;
        break;
      }
    }
  }
  const LONG wantWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
  const bool wantItalic = lf.lfItalic != 0;
  long best = -1;
  for (const FolderFace& f : faces) {
    if (f.family != family) continue;
    const long score = (f.italic != wantItalic ? 10000 : 0) + std::labs(static_cast<long>(f.weight) - wantWeight);
    if (best < 0 || score < best) {
      best = score;
      *chosen = f;
    }
  }
  return best >= 0;
}

bool RealizeTrueType(const FolderFace& f, unsigned generation, const LOGFONTW& lf, Realized* r) {
  r->opened = OpenFace(f.path, f.index, generation);
  if (r->opened == nullptr) return false;
  FT_Face face = r->opened->face.get();
  r->generation = generation;
  r->path = f.path;
  r->index = f.index;
  r->unitsPerEm = face->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const bool hasOs2 = os2 != nullptr && os2->version != 0xFFFF;
  // The cell: the Windows ascent and descent where the face has them.
  const double ascentUnits = hasOs2 && os2->usWinAscent > 0 ? os2->usWinAscent : face->ascender;
  const double descentUnits = hasOs2 && os2->usWinDescent > 0 ? os2->usWinDescent : -face->descender;
  r->em = EmOf(lf.lfHeight, r->unitsPerEm, ascentUnits + descentUnits, r->dpi);
  const double s = r->Scale();
  const double aveUnits = hasOs2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : r->unitsPerEm / 2;
  r->widthScale = lf.lfWidth != 0 ? std::fabs(static_cast<double>(lf.lfWidth)) / (aveUnits * s) : 1.0;
  SetCommon(lf, r);
  r->ascent = Round(ascentUnits * s);
  r->descent = Round(descentUnits * s);
  r->internalLeading = std::max<LONG>(0, r->ascent + r->descent - Round(r->em));
  const double lineUnits = face->height;  // hhea ascender - descender + line gap
  r->externalLeading = std::max<LONG>(0, Round((lineUnits - ascentUnits - descentUnits) * s));
  r->aveWidth = Round(aveUnits * s * r->widthScale);
  r->maxWidth = Round(face->max_advance_width * s * r->widthScale);
  r->weight = f.weight;
  r->italic = f.italic;
  r->fixed = f.fixed;
  r->family = f.fixed ? FF_MODERN : FF_SWISS;
  r->underlinePosition = Round(-face->underline_position * s);
  r->underlineSize = std::max<LONG>(1, Round(face->underline_thickness * s));
  r->strikePosition = Round(hasOs2 && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition * s : r->ascent / 3.0);
  r->strikeSize = std::max<LONG>(1, Round(hasOs2 && os2->yStrikeoutSize > 0 ? os2->yStrikeoutSize * s : r->underlineSize));
  const LONG wantWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
  if (wantWeight >= FW_SEMIBOLD && f.weight < FW_SEMIBOLD) r->simulations |= FO_SIM_BOLD;
  if (lf.lfItalic != 0 && !f.italic) r->simulations |= FO_SIM_ITALIC;
  return true;
}

// The last realizations of the DC's fonts, newest first (text lock held):
// a document sets a few fonts and draws line after line with them, and
// finding a font (among the driver's device fonts, then the folder's faces)
// costs more than drawing a line. A device font's stays for its device's
// life (the device is forgotten when its DC goes or is reset); a face of
// the folder's only while the folder's reading is the one it came from.
struct KeptRealization {
  const PLAT_GDI_DEVICE* device = nullptr;
  DHPDEV pdev = nullptr;
  ULONG deviceFonts = 0, dpiY = 0;
  bool memory = false;
  PLAT_GDI_FONT_DESC font{};
  std::shared_ptr<const Realized> realized;
  unsigned folderGeneration = 0;  // the folder's reading when it was made
};
constexpr size_t kKeptRealizations = 8;
std::vector<KeptRealization>* g_realizations = nullptr;

bool SameRealizationKey(const KeptRealization& k, const PLAT_GDI_TEXT_STATE& st) {
  return k.device == st.device && k.pdev == st.device->pdev && k.deviceFonts == st.device->deviceFonts &&
         k.dpiY == st.device->dpiY && k.memory == st.memory && k.font.deviceDefault == st.font.deviceDefault &&
         std::memcmp(&k.font.logFont, &st.font.logFont, sizeof(LOGFONTW)) == 0;
}

bool RealizeAnew(const PLAT_GDI_TEXT_STATE& st, Realized* r, unsigned* generation);

// The selected font of the DC made concrete (shared with the next calls
// that use it); null with ERROR_FILE_NOT_FOUND when the font folder has no
// face at all.
std::shared_ptr<const Realized> RealizeKept(const PLAT_GDI_TEXT_STATE& st) {
  if (g_realizations == nullptr) g_realizations = new std::vector<KeptRealization>;
  std::vector<KeptRealization>& kept = *g_realizations;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (!SameRealizationKey(kept[i], st)) continue;
    if (!kept[i].realized->device) {
      // The folder may have changed since (one look at its time).
      unsigned generation = 0;
      FolderFaces(&generation, st.memory ? 0 : st.jobKey);
      if (generation != kept[i].folderGeneration) {
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    KeepFirst(&kept, i, kKeptRealizations);
    return kept.front().realized;
  }
  unsigned generation = 0;
  auto made = std::make_shared<Realized>();
  if (!RealizeAnew(st, made.get(), &generation)) return nullptr;
  KeptRealization k;
  k.folderGeneration = generation;
  k.device = st.device;
  k.pdev = st.device->pdev;
  k.deviceFonts = st.device->deviceFonts;
  k.dpiY = st.device->dpiY;
  k.memory = st.memory;
  k.font = st.font;
  k.realized = made;
  kept.insert(kept.begin(), std::move(k));
  if (kept.size() > kKeptRealizations) kept.resize(kKeptRealizations);
  return made;
}

// The same as a copy of the caller's own.
bool Realize(const PLAT_GDI_TEXT_STATE& st, Realized* r) {
  const std::shared_ptr<const Realized> kept = RealizeKept(st);
  if (kept == nullptr) return false;
  *r = *kept;
  return true;
}

// *generation: the folder's reading that was looked at (0 when none was).
bool RealizeAnew(const PLAT_GDI_TEXT_STATE& st, Realized* r, unsigned* generation) {
  *generation = 0;
  const LOGFONTW& lf = st.font.logFont;
  r->dpi = st.device->dpiY > 0 ? static_cast<LONG>(st.device->dpiY) : 96;
  const std::u16string name = BoundedName(lf.lfFaceName, LF_FACESIZE - 1);
  if (!st.memory && lf.lfOutPrecision != OUT_TT_ONLY_PRECIS) {
    const ULONG iFace = FindDeviceFont(st.device, name, st.font.deviceDefault);
    if (iFace != 0 && RealizeDevice(st.device, iFace, lf, r)) return true;
  }
  FolderFace chosen;
  const std::shared_ptr<const std::vector<FolderFace>> faces = FolderFaces(generation, st.memory ? 0 : st.jobKey);
  if (ChooseFolderFace(lf, *faces, true, &chosen) && RealizeTrueType(chosen, *generation, lf, r)) return true;
  // Text on a memory DC (a window's surface) in a face the folder lacks (a
  // dialog's "MS Shell Dlg") takes the packaged face: whatever face of the
  // folder came first (a math face with a cell several lines high) would
  // push the dialogs' labels out of their controls.
  const bool bold = lf.lfWeight >= FW_SEMIBOLD;
  const std::string ui = st.memory ? PlatGdi_UiFontFile(bold) : "";
  if (!ui.empty()) {
    FolderFace f;
    f.path = ui;
    f.family = u"DejaVu Sans";
    f.weight = ui.find("Bold") != std::string::npos ? FW_BOLD : FW_NORMAL;
    // The packaged face belongs to no reading of the folder.
    if (RealizeTrueType(f, 0, lf, r)) return true;
  }
  if (ChooseFolderFace(lf, *faces, false, &chosen) && RealizeTrueType(chosen, *generation, lf, r)) return true;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return false;
}

// One glyph of the text: its handle, the character it stands for, and the
// text units it came from.
struct Glyph {
  HGLYPH hg;
  WCHAR wc;
  ULONG firstUnit;
  ULONG units;
};

HGLYPH DeviceGlyph(const FD_GLYPHSET* set, WCHAR wc) {
  if (set == nullptr) return wc;
  for (ULONG i = 0; i < set->cRuns; ++i) {
    const WCRUN& run = set->awcrun[i];
    if (wc >= run.wcLow && wc < run.wcLow + run.cGlyphs) {
      return run.phg != nullptr ? run.phg[wc - run.wcLow] : wc;
    }
  }
  return wc;
}

// The glyph of the character at text[i] (two text units for a surrogate
// pair); the face's lock held for a face of the folder.
Glyph GlyphAt(const Realized& r, const WCHAR* text, ULONG count, ULONG i) {
  char32_t code = text[i];
  ULONG units = 1;
  if (code >= 0xD800 && code < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
    code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    units = 2;
  }
  Glyph g{};
  g.firstUnit = i;
  g.units = units;
  g.wc = units == 2 ? static_cast<WCHAR>(0xFFFD) : text[i];
  if (r.device) {
    g.hg = DeviceGlyph(r.glyphSet, text[i]);
  } else if (r.opened == nullptr) {
    g.hg = 0;
  } else if (code < 128) {
    if (r.ascii.empty()) r.ascii.resize(128);
    Realized::AsciiGlyph& a = r.ascii[code];
    if (!a.glyphKnown) {
      a.glyph = r.opened->CharIndexHeld(code);
      a.glyphKnown = true;
    }
    g.hg = a.glyph;
  } else {
    g.hg = r.opened->CharIndexHeld(code);
  }
  return g;
}

void GlyphsOf(const Realized& r, const WCHAR* text, ULONG count, std::vector<Glyph>* out) {
  std::vector<Glyph>& glyphs = *out;
  glyphs.clear();
  glyphs.reserve(count);
  std::unique_lock<std::mutex> held;
  if (!r.device && r.opened != nullptr) held = r.opened->Hold();
  for (ULONG i = 0; i < count; ++i) {
    glyphs.push_back(GlyphAt(r, text, count, i));
    i += glyphs.back().units - 1;
  }
}

// The advance in pixels of a glyph of a face of the folder (`scale`: its
// pixels per font unit along the baseline), kept for an ASCII character;
// the face's lock held.
LONG TrueTypeAdvance(const Realized& r, const Glyph& g, double scale) {
  Realized::AsciiGlyph* a = g.units == 1 && g.wc < 128 && !r.ascii.empty() ? &r.ascii[g.wc] : nullptr;
  if (a != nullptr && a->advanceKnown) return a->advance;
  LONG advance = r.aveWidth;
  FT_Fixed units = 0;
  if (r.opened->AdvanceHeld(static_cast<FT_UInt>(g.hg), &units)) advance = Round(units * scale);
  if (a != nullptr && a->glyphKnown && a->glyph == g.hg) {
    a->advance = advance;
    a->advanceKnown = true;
  }
  return advance;
}

// Advances along the baseline in pixels, one per glyph, from the face's
// metrics (the driver's widths for a device font).
void AdvancesOf(const Realized& r, FONTOBJ* deviceFont, const std::vector<Glyph>& glyphs, std::vector<LONG>* out) {
  std::vector<LONG>& advances = *out;
  advances.assign(glyphs.size(), r.aveWidth);
  if (!r.device) {
    const double s = r.Scale() * r.widthScale;
    const std::unique_lock<std::mutex> held = r.opened->Hold();
    for (size_t i = 0; i < glyphs.size(); ++i) advances[i] = TrueTypeAdvance(r, glyphs[i], s);
    return;
  }
  auto widths = reinterpret_cast<PFN_DrvQueryAdvanceWidths>(PlatGdi_DriverEntry(r.owner, INDEX_DrvQueryAdvanceWidths));
  if (widths == nullptr || deviceFont == nullptr || glyphs.empty()) return;
  std::vector<HGLYPH> handles;
  for (const Glyph& g : glyphs) handles.push_back(g.hg);
  std::vector<USHORT> fix(glyphs.size(), 0);
  if (!widths(r.owner->pdev, deviceFont, QAW_GETWIDTHS, handles.data(), fix.data(),
              static_cast<ULONG>(glyphs.size()))) {
    return;
  }
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // 28.4; the top bit marks an estimate, still the best width there is.
    advances[i] = static_cast<LONG>(((fix[i] & 0x7FFF) + 8) / 16);
  }
  return;
}

// The glyphs of the text and their advances, as GlyphsOf and AdvancesOf
// give them. A face of the folder takes both of an ASCII character from
// what earlier calls found of it in one step: a line of text is mostly
// made of them.
void GlyphsAndAdvancesOf(const Realized& r, FONTOBJ* deviceFont, const WCHAR* text, ULONG count,
                         std::vector<Glyph>* glyphs, std::vector<LONG>* advances) {
  if (r.device || r.opened == nullptr) {
    GlyphsOf(r, text, count, glyphs);
    AdvancesOf(r, deviceFont, *glyphs, advances);
    return;
  }
  glyphs->resize(count);
  advances->resize(count);
  Glyph* g = glyphs->data();
  LONG* a = advances->data();
  size_t n = 0;
  const double s = r.Scale() * r.widthScale;
  const std::unique_lock<std::mutex> held = r.opened->Hold();
  static const Realized::AsciiGlyph kNoneKnown[128] = {};
  const Realized::AsciiGlyph* known = r.ascii.empty() ? kNoneKnown : r.ascii.data();
  for (ULONG i = 0; i < count; ++i, ++n) {
    const WCHAR c = text[i];
    if (c < 128 && known[c].advanceKnown) {
      g[n] = Glyph{known[c].glyph, c, i, 1};
      a[n] = known[c].advance;
      continue;
    }
    g[n] = GlyphAt(r, text, count, i);
    a[n] = TrueTypeAdvance(r, g[n], s);
    i += g[n].units - 1;
    known = r.ascii.empty() ? kNoneKnown : r.ascii.data();
  }
  glyphs->resize(n);
  advances->resize(n);
}

bool SameXform(const XFORML& a, const XFORML& b) {
  return a.eM11 == b.eM11 && a.eM12 == b.eM12 && a.eM21 == b.eM21 && a.eM22 == b.eM22 && a.eDx == b.eDx &&
         a.eDy == b.eDy;
}

// The engine font object of the realized font; a TrueType one is kept for
// the next calls with the same face, size, turn and simulations. Null (last
// error set) when it cannot be made.
std::shared_ptr<FONTOBJ> MakeFontObject(const Realized& r) {
  const XFORML m = r.Xform();
  if (r.device) return std::shared_ptr<FONTOBJ>(PlatDdi_CreateDeviceFontXform(r.iFace, &m, r.dpi), FontObjectDeleter());
  {
    std::lock_guard<std::mutex> hold(g_keptLock);
    if (g_keptFonts == nullptr) g_keptFonts = new std::vector<KeptFont>;
    for (size_t i = 0; i < g_keptFonts->size(); ++i) {
      const KeptFont& k = (*g_keptFonts)[i];
      if (k.path == r.path && k.index == r.index && k.generation == r.generation && k.dpi == r.dpi &&
          k.simulations == r.simulations && SameXform(k.xform, m)) {
        std::shared_ptr<FONTOBJ> found = k.font;
        KeepFirst(g_keptFonts, i, kKeptFonts);
        return found;
      }
    }
  }
  KeptFont k;
  k.font.reset(PlatDdi_CreateTrueTypeFontXform(r.path.c_str(), static_cast<ULONG>(r.index), &m, r.dpi, r.simulations),
               FontObjectDeleter());
  if (k.font == nullptr) return nullptr;
  k.path = r.path;
  k.index = r.index;
  k.generation = r.generation;
  k.xform = m;
  k.dpi = r.dpi;
  k.simulations = r.simulations;
  std::shared_ptr<FONTOBJ> made = k.font;
  std::lock_guard<std::mutex> hold(g_keptLock);
  g_keptFonts->insert(g_keptFonts->begin(), std::move(k));
  if (g_keptFonts->size() > kKeptFonts) g_keptFonts->resize(kKeptFonts);
  return made;
}

// Advances of the text in pixels (each glyph's advance on the glyph's
// first text unit), for measuring.
bool MeasureText(HDC hdc, const WCHAR* text, ULONG count, std::vector<LONG>* advances, Realized* realized) {
  PLAT_GDI_TEXT_STATE st;
  if (!PlatGdi_GetTextState(hdc, &st)) return false;
  if (!Realize(st, realized)) return false;
  std::vector<Glyph> glyphs;
  GlyphsOf(*realized, text, count, &glyphs);
  std::shared_ptr<FONTOBJ> font;
  if (realized->device) font = MakeFontObject(*realized);
  std::vector<LONG> perGlyph;
  AdvancesOf(*realized, font.get(), glyphs, &perGlyph);
  advances->assign(count, 0);
  for (size_t i = 0; i < glyphs.size(); ++i) (*advances)[glyphs[i].firstUnit] = perGlyph[i];
  return true;
}

bool Inside(const RECTL& inner, const RECTL& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Fills a logical polygon with the background colour (the background of
// turned text), through the DC's own figure drawing.
BOOL FillBackground(HDC hdc, COLORREF color, const POINT* corners, int count) {
  HBRUSH brush = CreateSolidBrush(color);
  if (brush == nullptr) return FALSE;
  const int saved = SaveDC(hdc);
  SelectObject(hdc, brush);
  SelectObject(hdc, GetStockObject(NULL_PEN));
  SetPolyFillMode(hdc, ALTERNATE);
  const BOOL ok = Polygon(hdc, corners, count);
  RestoreDC(hdc, saved);
  DeleteObject(brush);
  return ok;
}

// Fills a logical rectangle with the background colour (ExtTextOutW's
// ETO_OPAQUE without text).
BOOL FillRect(HDC hdc, COLORREF color, const RECT& rect) {
  HBRUSH brush = CreateSolidBrush(color);
  if (brush == nullptr) return FALSE;
  const int saved = SaveDC(hdc);
  SelectObject(hdc, brush);
  const BOOL ok = PatBlt(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
  RestoreDC(hdc, saved);
  DeleteObject(brush);
  return ok;
}

struct DrawOptions {
  UINT align = TA_LEFT | TA_TOP;
  bool useCurrent = false;      // TA_UPDATECP: start at (and move) the current position
  const RECT* opaque = nullptr; // logical, filled with the background colour
  const RECT* clip = nullptr;   // logical, the text is clipped to it
  const INT* dx = nullptr;      // logical advances per text unit
  bool background = true;       // the DC's background mode applies
};

// Draws one run of text: the engine objects and DrvTextOut.
// The text calls of every DC share the realised fonts and their FreeType
// faces, which one thread at a time may use (a glyph loaded into a face's
// slot is that face's until the next load): windows of several threads
// (a status program's popups and its window) draw text at the same time.
std::recursive_mutex& TextLock() {
  static std::recursive_mutex* lock = new std::recursive_mutex;  // used from exit handlers too
  return *lock;
}

// Whether the DC records a path now.
bool Recording(HDC hdc) {
  POINT* current = nullptr;
  PLAT_GDI_PATH* path = PlatGdi_LockPath(hdc, &current);
  if (!path) return false;
  const bool open = path->open;
  PlatGdi_UnlockPath();
  return open;
}

// Collects a glyph's outline as path points: FreeType's contours are
// closed, its conic arcs become cubic ones.
struct OutlineSink {
  double x0, y0;  // the glyph's origin, logical
  std::vector<POINT> points;
  std::vector<BYTE> types;
  double lastX = 0, lastY = 0;

  POINT At(double vx, double vy) const {
    return POINT{static_cast<LONG>(std::lround(x0 + vx / 64.0)), static_cast<LONG>(std::lround(y0 - vy / 64.0))};
  }
  void Close() {
    if (!types.empty()) types.back() |= PT_CLOSEFIGURE;
  }
  static int Move(const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    s->Close();
    s->points.push_back(s->At(to->x, to->y));
    s->types.push_back(PT_MOVETO);
    s->lastX = to->x;
    s->lastY = to->y;
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    s->points.push_back(s->At(to->x, to->y));
    s->types.push_back(PT_LINETO);
    s->lastX = to->x;
    s->lastY = to->y;
    return 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    for (const FT_Vector* v : {c1, c2, to}) {
      s->points.push_back(s->At(v->x, v->y));
      s->types.push_back(PT_BEZIERTO);
    }
    s->lastX = to->x;
    s->lastY = to->y;
    return 0;
  }
  static int Conic(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    const FT_Vector c1{static_cast<FT_Pos>(s->lastX + 2.0 / 3.0 * (c->x - s->lastX)),
                       static_cast<FT_Pos>(s->lastY + 2.0 / 3.0 * (c->y - s->lastY))};
    const FT_Vector c2{static_cast<FT_Pos>(to->x + 2.0 / 3.0 * (c->x - to->x)),
                       static_cast<FT_Pos>(to->y + 2.0 / 3.0 * (c->y - to->y))};
    return Cubic(&c1, &c2, to, user);
  }
};

// The glyphs' outlines into the DC's open path, each at its pen position
// (device pixels), turned with the baseline.
void AddOutlines(HDC hdc, const Realized& r, const std::vector<Glyph>& glyphs, const std::vector<POINTL>& positions,
                 POINT origin) {
  FT_Face face = r.Face();
  if (!face) return;
  FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(r.em * r.widthScale * 64)),
                   static_cast<FT_F26Dot6>(std::lround(r.em * 64)), 72, 72);
  FT_Matrix turn{static_cast<FT_Fixed>(std::lround(std::cos(r.angle) * 65536)),
                 static_cast<FT_Fixed>(std::lround(-std::sin(r.angle) * 65536)),
                 static_cast<FT_Fixed>(std::lround(std::sin(r.angle) * 65536)),
                 static_cast<FT_Fixed>(std::lround(std::cos(r.angle) * 65536))};
  const FT_Outline_Funcs funcs{&OutlineSink::Move, &OutlineSink::Line, &OutlineSink::Conic, &OutlineSink::Cubic, 0, 0};
  for (size_t i = 0; i < glyphs.size() && i < positions.size(); ++i) {
    if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyphs[i].hg), FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
      continue;
    FT_Outline* outline = &face->glyph->outline;
    if (r.simulations & FO_SIM_BOLD) FT_Outline_Embolden(outline, static_cast<FT_Pos>(r.em * 2));
    if (r.Turned()) FT_Outline_Transform(outline, &turn);
    OutlineSink sink{static_cast<double>(positions[i].x - origin.x), static_cast<double>(positions[i].y - origin.y),
                     {}, {}};
    if (FT_Outline_Decompose(outline, &funcs, &sink) != 0) continue;
    sink.Close();
    PlatGdi_RecordFigure(hdc, sink.points.data(), sink.types.data(), sink.points.size());
  }
}

}  // namespace

void PlatGdi_ForgetDeviceFonts(const PLAT_GDI_DEVICE* device) {
  std::lock_guard<std::recursive_mutex> holdText(TextLock());
  if (g_realizations == nullptr) return;
  std::vector<KeptRealization>& kept = *g_realizations;
  kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const KeptRealization& k) { return k.device == device; }),
             kept.end());
}

namespace {

// The arrays one text call fills: each thread keeps one set whose room
// stays from call to call (a call made while they are out gets its own;
// a set grown past a long line's length is let go).
struct TextArrays {
  std::vector<Glyph> glyphs;
  std::vector<LONG> advances;
  std::vector<POINTL> positions;
  std::vector<HGLYPH> handles;
  std::vector<WCHAR> chars;
  PlatGdi_KeptClips clips;
  bool busy = false;

  class Lease {
   public:
    Lease() {
      TextArrays* kept = PlatGdi_ThreadKept<TextArrays>::Get();
      if (kept != nullptr && !kept->busy) {
        kept->busy = true;
        kept_ = kept;
      } else {
        own_.reset(new TextArrays);
      }
    }
    ~Lease() {
      if (kept_ == nullptr) return;
      if (kept_->glyphs.capacity() > kLongestKept) *kept_ = TextArrays();
      kept_->busy = false;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    TextArrays* operator->() { return kept_ != nullptr ? kept_ : own_.get(); }

   private:
    static constexpr size_t kLongestKept = 4096;
    TextArrays* kept_ = nullptr;
    std::unique_ptr<TextArrays> own_;
  };
};

BOOL DrawText(HDC hdc, int x, int y, const WCHAR* text, ULONG count, const DrawOptions& o) {
  std::lock_guard<std::recursive_mutex> holdText(TextLock());
  PLAT_GDI_TEXT_STATE st;
  if (!PlatGdi_GetTextState(hdc, &st)) return FALSE;
  PLAT_GDI_RASTER ras;
  const bool raster = st.memory && PlatGdi_GetRaster(hdc, &ras);
  // Text in a path adds its outlines instead of drawing.
  const bool recording = Recording(hdc);
  if (recording && count == 0) return TRUE;
  if (!st.pageOpen && !raster && !recording) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return FALSE;
  }
  if (count == 0) {
    if (o.opaque != nullptr) return FillRect(hdc, st.bkColor, *o.opaque);
    return TRUE;
  }
  auto textOut = reinterpret_cast<PFN_DrvTextOut>(PlatGdi_DriverEntry(st.device, INDEX_DrvTextOut));
  if (textOut == nullptr && !raster && !recording) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  const std::shared_ptr<const Realized> realized = RealizeKept(st);
  if (realized == nullptr) return FALSE;
  const Realized& r = *realized;
  // A window's surface draws the glyphs itself: it needs no engine objects.
  // Outlines come from TrueType faces only: a device font adds nothing.
  if (recording && r.device) return TRUE;
  const std::shared_ptr<FONTOBJ> font = raster || recording ? nullptr : MakeFontObject(r);
  if (!font && !raster && !recording) return FALSE;
  TextArrays::Lease arrays;
  std::vector<Glyph>& glyphs = arrays->glyphs;
  std::vector<LONG>& advances = arrays->advances;
  GlyphsAndAdvancesOf(r, font.get(), text, count, &glyphs, &advances);
  if (o.dx != nullptr) {
    for (size_t i = 0; i < glyphs.size(); ++i) {
      LONG a = 0;
      for (ULONG k = 0; k < glyphs[i].units; ++k) a += o.dx[glyphs[i].firstUnit + k];
      advances[i] = a;
    }
  }
  LONG width = 0;
  bool noneNegative = true;
  for (LONG a : advances) {
    width += a;
    noneNegative &= a >= 0;
  }

  const UINT align = o.align;
  const bool updateCp = o.useCurrent && (align & TA_UPDATECP) != 0;
  POINT ref{x, y};
  if (updateCp) ref = st.current;
  // Along the baseline and the em's downward direction on the page.
  const double bx = std::cos(r.angle), by = -std::sin(r.angle);
  const double dnx = std::sin(r.angle), dny = std::cos(r.angle);
  double shift = 0;  // of the start along the baseline
  if ((align & TA_CENTER) == TA_CENTER) {
    shift = -width / 2.0;
  } else if ((align & TA_CENTER) == TA_RIGHT) {
    shift = -width;
  }
  double drop = 0;  // of the baseline below the reference point
  if ((align & TA_BASELINE) == TA_BASELINE) {
    drop = 0;
  } else if ((align & TA_BASELINE) == TA_BOTTOM) {
    drop = -r.descent;
  } else {
    drop = r.ascent;
  }
  const double startX = ref.x + st.origin.x + shift * bx + drop * dnx;
  const double startY = ref.y + st.origin.y + shift * by + drop * dny;

  std::vector<POINTL>& positions = arrays->positions;
  std::vector<HGLYPH>& handles = arrays->handles;
  std::vector<WCHAR>& chars = arrays->chars;
  const size_t n = glyphs.size();
  positions.resize(n);
  handles.resize(n);
  chars.resize(n);
  // Upright text keeps one baseline: its height is worked out once (the
  // same sum for every glyph, since the step down the page is none).
  const bool upright = r.angle == 0;
  const LONG baseline = Round(startY);
  // Upright text from a start at or right of the page's left edge whose
  // advances are none negative stays right of it: each pen position is the
  // rounded start plus the advances before it (halves round up there).
  if (upright && noneNegative && startX >= 0 && startX < 1e9) {
    LONG x = Round(startX);
    for (size_t i = 0; i < n; ++i) {
      positions[i] = POINTL{x, baseline};
      x += advances[i];
    }
  } else {
    LONG along = 0;
    for (size_t i = 0; i < n; ++i) {
      positions[i] = POINTL{Round(startX + along * bx), upright ? baseline : Round(startY + along * by)};
      along += advances[i];
    }
  }
  for (size_t i = 0; i < n; ++i) {
    handles[i] = glyphs[i].hg;
    chars[i] = glyphs[i].wc;
  }
  // The text's cell on the page: its corners, and the box around them.
  auto corner = [&](double a, double d) {
    return POINT{Round(startX + a * bx + d * dnx), Round(startY + a * by + d * dny)};
  };
  const POINT cell[4] = {corner(0, -r.ascent), corner(width, -r.ascent), corner(width, r.descent),
                         corner(0, r.descent)};
  RECTL box{cell[0].x, cell[0].y, cell[0].x, cell[0].y};
  for (const POINT& p : cell) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  FLONG accel = 0;
  if (!r.Turned()) accel |= SO_HORIZONTAL;
  if (o.dx == nullptr) accel |= SO_FLAG_DEFAULT_PLACEMENT;
  ULONG charInc = 0;
  if (!r.Turned() && !advances.empty() &&
      std::all_of(advances.begin(), advances.end(), [&](LONG a) { return a == advances[0]; }) && advances[0] > 0) {
    charInc = static_cast<ULONG>(advances[0]);
  }
  if (recording) {
    AddOutlines(hdc, r, glyphs, positions, st.origin);
    if (updateCp) {
      POINT next = st.current;
      if ((align & TA_CENTER) == TA_LEFT) {
        next = POINT{st.current.x + Round(width * bx), st.current.y + Round(width * by)};
      } else if ((align & TA_CENTER) == TA_RIGHT) {
        next = POINT{st.current.x - Round(width * bx), st.current.y - Round(width * by)};
      }
      PlatGdi_SetCurrentPosition(hdc, next);
    }
    return TRUE;
  }
  std::unique_ptr<STROBJ, StringObjectDeleter> str(
      raster ? nullptr
             : PlatDdi_CreatePlacedString(font.get(), chars.data(), handles.data(), positions.data(),
                                          static_cast<ULONG>(glyphs.size()), &box, accel, charInc,
                                          PLATDDI_GLYPHS_ON_DEMAND));
  if (!str && !raster) return FALSE;

  // The clip: the DC's, narrowed by the call's rectangle.
  PLAT_GDI_CLIP clip = st.clip;
  if (o.clip != nullptr) {
    const RECTL own{o.clip->left + st.origin.x, o.clip->top + st.origin.y, o.clip->right + st.origin.x,
                    o.clip->bottom + st.origin.y};
    RECTL normal{std::min(own.left, own.right), std::min(own.top, own.bottom), std::max(own.left, own.right),
                 std::max(own.top, own.bottom)};
    clip.rect = clip.clipped ? PlatGdi_IntersectRect(clip.rect, normal) : normal;
    clip.clipped = true;
  }
  // The background: the call's rectangle, or the text's cell in OPAQUE
  // mode (a turned cell is filled as a figure first).
  RECTL opaque{};
  bool haveOpaque = false;
  if (o.opaque != nullptr) {
    opaque = RECTL{std::min(o.opaque->left, o.opaque->right) + st.origin.x,
                   std::min(o.opaque->top, o.opaque->bottom) + st.origin.y,
                   std::max(o.opaque->left, o.opaque->right) + st.origin.x,
                   std::max(o.opaque->top, o.opaque->bottom) + st.origin.y};
    if (st.clip.clipped) opaque = PlatGdi_IntersectRect(opaque, st.clip.rect);
    haveOpaque = !PlatGdi_EmptyRect(opaque);
  } else if (o.background && st.bkMode == OPAQUE) {
    if (r.Turned()) {
      POINT logical[4];
      for (int i = 0; i < 4; ++i) logical[i] = POINT{cell[i].x - st.origin.x, cell[i].y - st.origin.y};
      if (!FillBackground(hdc, st.bkColor, logical, 4)) return FALSE;
    } else {
      opaque = clip.clipped ? PlatGdi_IntersectRect(box, clip.rect) : box;
      haveOpaque = !PlatGdi_EmptyRect(opaque);
    }
  }
  // Underline and strike-out bars of upright text, ended by an empty one.
  std::vector<RECTL> extra;
  if (!r.Turned() && (r.underline || r.strikeOut)) {
    const LONG left = positions.front().x, right = positions.front().x + width;
    const LONG baseline = positions.front().y;
    if (r.underline) {
      const LONG top = baseline + r.underlinePosition - r.underlineSize / 2;
      extra.push_back(RECTL{left, top, right, top + r.underlineSize});
    }
    if (r.strikeOut) {
      const LONG top = baseline - r.strikePosition - r.strikeSize / 2;
      extra.push_back(RECTL{left, top, right, top + r.strikeSize});
    }
    extra.push_back(RECTL{0, 0, 0, 0});
  }

  if (updateCp) {
    // The current position moves past the text (to its start for right
    // alignment); centred text leaves it where it was.
    POINT next = st.current;
    if ((align & TA_CENTER) == TA_LEFT) {
      next = POINT{st.current.x + Round(width * bx), st.current.y + Round(width * by)};
    } else if ((align & TA_CENTER) == TA_RIGHT) {
      next = POINT{st.current.x - Round(width * bx), st.current.y - Round(width * by)};
    }
    PlatGdi_SetCurrentPosition(hdc, next);
  }

  if (raster) {
    std::vector<unsigned> ids(handles.begin(), handles.end());
    std::vector<RECTL> bars;
    for (const RECTL& e : extra) {
      if (!PlatGdi_EmptyRect(e)) bars.push_back(e);
    }
    return PlatGdi_RasterGlyphs(ras, r.Face(), r.em, r.widthScale, (r.simulations & FO_SIM_BOLD) != 0, ids,
                                positions, clip, haveOpaque ? &opaque : nullptr, bars, st.textColor, st.bkColor);
  }
  RECTL reach = box;
  for (const RECTL& e : extra) {
    if (PlatGdi_EmptyRect(e)) continue;
    reach = RECTL{std::min(reach.left, e.left), std::min(reach.top, e.top), std::max(reach.right, e.right),
                  std::max(reach.bottom, e.bottom)};
  }
  if (haveOpaque) {
    reach = RECTL{std::min(reach.left, opaque.left), std::min(reach.top, opaque.top),
                  std::max(reach.right, opaque.right), std::max(reach.bottom, opaque.bottom)};
  }
  const bool cut = clip.clipped && !Inside(reach, clip.rect);
  // Text wholly outside the clip draws nothing (its background was clipped too).
  if (cut && PlatGdi_EmptyRect(PlatGdi_IntersectRect(reach, clip.rect)) && !haveOpaque) return TRUE;
  CLIPOBJ* co = nullptr;
  if (arrays->clips.Make()) co = cut ? arrays->clips.Rect(clip.rect) : arrays->clips.Trivial(st.surface->sizlBitmap);
  if (co == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  BRUSHOBJ fore{}, back{};
  BRUSHOBJ_vInitSolid(&fore, EngColorRefToBgr(st.textColor));
  BRUSHOBJ_vInitSolid(&back, EngColorRefToBgr(st.bkColor));
  POINTL brushOrigin{0, 0};
  SetLastError(ERROR_SUCCESS);
  const BOOL ok = textOut(st.surface, str.get(), font.get(), co, extra.empty() ? nullptr : extra.data(),
                          haveOpaque ? &opaque : nullptr, &fore, &back, &brushOrigin, MIX_COPYPEN);
  if (!ok && GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_INVALID_FUNCTION);
  return ok;
}

}  // namespace

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  if (count < 0 || (text == nullptr && count > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DrawOptions o;
  o.align = GetTextAlign(hdc);
  if (o.align == GDI_ERROR) return FALSE;
  o.useCurrent = true;
  return DrawText(hdc, x, y, text, static_cast<ULONG>(count), o);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  if ((text == nullptr && count > 0) || count > 0x7FFFFFFF ||
      ((options & (ETO_OPAQUE | ETO_CLIPPED)) != 0 && rect == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DrawOptions o;
  o.align = GetTextAlign(hdc);
  if (o.align == GDI_ERROR) return FALSE;
  o.useCurrent = true;
  o.opaque = (options & ETO_OPAQUE) ? rect : nullptr;
  o.clip = (options & ETO_CLIPPED) ? rect : nullptr;
  o.dx = dx;
  return DrawText(hdc, x, y, text, count, o);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
  std::lock_guard<std::recursive_mutex> holdText(TextLock());
  if (size == nullptr || count < 0 || (text == nullptr && count > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<LONG> advances;
  Realized r;
  if (!MeasureText(hdc, text, static_cast<ULONG>(count), &advances, &r)) return FALSE;
  LONG width = 0;
  for (LONG a : advances) width += a;
  size->cx = width;
  size->cy = r.ascent + r.descent;
  return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
  std::lock_guard<std::recursive_mutex> holdText(TextLock());
  if (metrics == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  PLAT_GDI_TEXT_STATE st;
  if (!PlatGdi_GetTextState(hdc, &st)) return FALSE;
  Realized r;
  if (!Realize(st, &r)) return FALSE;
  std::memset(metrics, 0, sizeof(*metrics));
  metrics->tmHeight = r.ascent + r.descent;
  metrics->tmAscent = r.ascent;
  metrics->tmDescent = r.descent;
  metrics->tmInternalLeading = r.internalLeading;
  metrics->tmExternalLeading = r.externalLeading;
  metrics->tmAveCharWidth = r.aveWidth;
  metrics->tmMaxCharWidth = r.maxWidth;
  metrics->tmWeight = (r.simulations & FO_SIM_BOLD) ? FW_BOLD : r.weight;
  metrics->tmDigitizedAspectX = r.dpi;
  metrics->tmDigitizedAspectY = r.dpi;
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFFFC;
  metrics->tmDefaultChar = 0x1F;
  metrics->tmBreakChar = 0x20;
  metrics->tmItalic = (r.italic || (r.simulations & FO_SIM_ITALIC)) ? 1 : 0;
  metrics->tmUnderlined = r.underline ? 1 : 0;
  metrics->tmStruckOut = r.strikeOut ? 1 : 0;
  // The pitch bit is set for a variable pitch, as the metrics define it.
  metrics->tmPitchAndFamily = static_cast<BYTE>((r.fixed ? 0 : TMPF_FIXED_PITCH) | r.family |
                                                (r.device ? TMPF_DEVICE : TMPF_VECTOR | TMPF_TRUETYPE));
  metrics->tmCharSet = ANSI_CHARSET;
  return TRUE;
}

// ---- DrawTextW ----

namespace {

struct Run {
  LONG x;                   // from the line's start
  std::u16string text;
};

struct Line {
  std::vector<Run> runs;
  LONG width = 0;
};

// The text without its mnemonic prefixes ("&x" draws "x", "&&" draws "&").
std::u16string WithoutPrefixes(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') {
        out.push_back(u'&');
        ++i;
      }
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

// Lays one paragraph (no line breaks in it) out into lines of at most
// `limit` pixels when breaking words, tabs expanded to `tabStop`.
void LayParagraph(const std::u16string& text, const std::vector<LONG>& advances, bool wrap, LONG limit,
                  LONG tabStop, std::vector<Line>* lines) {
  size_t start = 0;
  const size_t end = text.size();
  while (true) {
    // Width of text[from, to) laid from the line's start, tabs included.
    auto layout = [&](size_t from, size_t to, Line* line) {
      LONG x = 0;
      Run run{0, {}};
      for (size_t i = from; i < to; ++i) {
        if (text[i] == u'\t' && tabStop > 0) {
          if (!run.text.empty()) line->runs.push_back(run);
          x = (x / tabStop + 1) * tabStop;
          run = Run{x, {}};
          continue;
        }
        run.text.push_back(text[i]);
        x += advances[i];
      }
      if (!run.text.empty()) line->runs.push_back(run);
      line->width = x;
    };
    if (!wrap) {
      Line line;
      layout(start, end, &line);
      lines->push_back(line);
      return;
    }
    // The longest run of words from `start` that fits; a word wider than
    // the limit stands alone.
    LONG x = 0;
    size_t breakAt = std::u16string::npos;  // a space at which the line may end
    size_t i = start;
    for (; i < end; ++i) {
      const LONG next = text[i] == u'\t' && tabStop > 0 ? (x / tabStop + 1) * tabStop : x + advances[i];
      if (text[i] == u' ' && i > start) breakAt = i;
      if (next > limit && text[i] != u' ' && breakAt != std::u16string::npos) break;
      x = next;
    }
    if (i >= end) {
      Line line;
      layout(start, end, &line);
      lines->push_back(line);
      return;
    }
    // The spaces at the break belong to neither line.
    size_t lineEnd = breakAt;
    while (lineEnd > start && text[lineEnd - 1] == u' ') --lineEnd;
    Line line;
    layout(start, lineEnd, &line);
    lines->push_back(line);
    start = breakAt;
    while (start < end && text[start] == u' ') ++start;
    if (start >= end) return;
  }
}

}  // namespace

int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format) {
  std::lock_guard<std::recursive_mutex> holdText(TextLock());
  if (rect == nullptr || text == nullptr || count < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string all;
  if (count == -1) {
    all = std::u16string(text);
  } else {
    all.assign(text, text + count);
  }
  if (!(format & DT_NOPREFIX)) all = WithoutPrefixes(all);

  std::vector<LONG> advances;
  Realized r;
  if (!MeasureText(hdc, all.data(), static_cast<ULONG>(all.size()), &advances, &r)) return 0;
  // A tab's own advance does not count: the tab stop places what follows.
  const LONG tabStop = (format & DT_EXPANDTABS) ? 8 * std::max<LONG>(r.aveWidth, 1) : 0;
  const LONG lineHeight = r.ascent + r.descent;
  const LONG limit = rect->right - rect->left;
  const bool single = (format & DT_SINGLELINE) != 0;
  // A single line wider than the rectangle ends in "..." where it is cut.
  if (single && (format & DT_END_ELLIPSIS) && tabStop == 0) {
    LONG total = 0;
    for (LONG a : advances) total += a;
    if (total > limit) {
      std::vector<LONG> dots;
      Realized d;
      const std::u16string ellipsis = u"...";
      if (MeasureText(hdc, ellipsis.data(), 3, &dots, &d)) {
        LONG room = limit - (dots[0] + dots[1] + dots[2]);
        size_t keep = 0;
        for (LONG x = 0; keep < all.size() && x + advances[keep] <= room; ++keep) x += advances[keep];
        all = all.substr(0, keep) + ellipsis;
        advances.resize(keep);
        advances.insert(advances.end(), dots.begin(), dots.end());
      }
    }
  }

  std::vector<Line> lines;
  std::vector<LONG> paragraphAdvances;
  size_t from = 0;
  while (from <= all.size()) {
    size_t to = from;
    if (single) {
      to = all.size();
    } else {
      while (to < all.size() && all[to] != u'\r' && all[to] != u'\n') ++to;
    }
    std::u16string paragraph = all.substr(from, to - from);
    if (single) {
      // Line breaks of a single line are not drawn.
      std::u16string kept;
      std::vector<LONG> keptAdvances;
      for (size_t i = 0; i < paragraph.size(); ++i) {
        if (paragraph[i] == u'\r' || paragraph[i] == u'\n') continue;
        kept.push_back(paragraph[i]);
        keptAdvances.push_back(advances[from + i]);
      }
      paragraph.swap(kept);
      paragraphAdvances.swap(keptAdvances);
    } else {
      paragraphAdvances.assign(advances.begin() + static_cast<long>(from), advances.begin() + static_cast<long>(to));
    }
    LayParagraph(paragraph, paragraphAdvances, (format & DT_WORDBREAK) != 0 && !single, limit, tabStop, &lines);
    if (to >= all.size()) break;
    // CR LF is one break.
    from = to + ((all[to] == u'\r' && to + 1 < all.size() && all[to + 1] == u'\n') ? 2 : 1);
    if (from == all.size()) break;
  }
  if (all.empty()) lines.clear();
  const LONG height = lineHeight * static_cast<LONG>(lines.size());
  if (format & DT_CALCRECT) {
    LONG widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return static_cast<int>(height);
  }
  LONG top = rect->top;
  if (single && (format & DT_VCENTER)) {
    top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  } else if (single && (format & DT_BOTTOM)) {
    top = rect->bottom - lineHeight;
  }
  PLAT_GDI_TEXT_STATE st;
  if (!PlatGdi_GetTextState(hdc, &st)) return 0;
  PLAT_GDI_RASTER ras;
  if (!st.pageOpen && !(st.memory && PlatGdi_GetRaster(hdc, &ras))) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return 0;
  }
  DrawOptions o;
  o.align = TA_LEFT | TA_TOP;
  o.clip = (format & DT_NOCLIP) ? nullptr : rect;
  for (const Line& line : lines) {
    LONG x = rect->left;
    if (format & DT_CENTER) {
      x = rect->left + (limit - line.width) / 2;
    } else if (format & DT_RIGHT) {
      x = rect->right - line.width;
    }
    for (const Run& run : line.runs) {
      if (!DrawText(hdc, x + run.x, top, run.text.data(), static_cast<ULONG>(run.text.size()), o)) return 0;
    }
    top += lineHeight;
  }
  return static_cast<int>(height);
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  // Halves round away from zero.
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + std::llabs(static_cast<long long>(c)) / 2) /
                              std::llabs(static_cast<long long>(c));
  const long long result = negative ? -magnitude : magnitude;
  if (result > 0x7FFFFFFFLL || result < -0x7FFFFFFFLL - 1) return -1;
  return static_cast<int>(result);
}
