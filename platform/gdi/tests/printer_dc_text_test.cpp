// Text on the printer DC against a recording driver: the font object's
// face, transform and simulations, the glyph positions, clip, colours and
// background of each DrvTextOut call, device fonts of the driver, measuring
// and DrawTextW's layout, saved DC states and the mapping origins.
//
// The font folder holds Liberation Sans (regular and bold), Serif, Mono and
// DejaVu Sans. Liberation Sans has a 2048-unit em with a Windows ascent of
// 1854 and descent of 434; "H" advances 1479 units, "i" 455, "A" 1366 and
// the space 569. At an em of 256 pixels (one unit = 1/8 pixel) that is an
// ascent of 232, a descent of 54, and advances of 185, 57, 171 and 71.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plat/ddi_engine.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "fake_printer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/winddi.h"
#include "win/wingdi.h"
#include "win/winspool.h"

namespace fs = std::filesystem;

static bool operator==(const RECTL& a, const RECTL& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

// One DrvTextOut call as the driver saw it.
struct TextCall {
  std::vector<HGLYPH> glyphs;
  std::vector<POINTL> positions;
  std::u16string text;
  FLONG accel = 0;
  ULONG charInc = 0;
  bool renderedGlyphs = true;
  SIZEL firstBitmap{};  // of the first glyph as the engine rendered it
  FLONG fontType = 0;
  ULONG iFace = 0;
  ULONG fontUniq = 0;  // the realization the driver was given
  std::u16string family;  // of a TrueType face
  USHORT weight = 0;
  ULONG fileSize = 0;
  XFORML xform{};
  BYTE clipComplexity = 0;
  RECTL clipBounds{};
  ULONG foreColor = 0;
  bool opaque = false;
  RECTL opaqueRect{};
  ULONG opaqueColor = 0;
  std::vector<RECTL> extra;  // up to and including the empty one
};

std::vector<TextCall> g_text;
std::vector<PLAT_GDI_DRAW> g_draws;
BOOL g_textAnswer = TRUE;

BOOL FakeStartDoc(SURFOBJ*, LPWSTR, DWORD) { return TRUE; }
BOOL FakeStartPage(SURFOBJ*) { return TRUE; }
BOOL FakeSendPage(SURFOBJ*) { return TRUE; }
BOOL FakeEndDoc(SURFOBJ*, FLONG) { return TRUE; }

BOOL FakeTextOut(SURFOBJ*, STROBJ* str, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque, BRUSHOBJ* fore,
                 BRUSHOBJ* back, POINTL*, MIX) {
  TextCall c;
  GLYPHPOS* gp = str->pgp;
  ULONG n = str->cGlyphs;
  if (gp == nullptr) {
    STROBJ_vEnumStart(str);
    STROBJ_bEnum(str, &n, &gp);
  }
  for (ULONG i = 0; i < n; ++i) {
    c.glyphs.push_back(gp[i].hg);
    c.positions.push_back(gp[i].ptl);
    if (gp[i].pgdf == nullptr) c.renderedGlyphs = false;
  }
  if (n > 0 && gp[0].pgdf != nullptr) c.firstBitmap = gp[0].pgdf->pgb->sizlBitmap;
  c.text.assign(str->pwszOrg, str->pwszOrg + str->cGlyphs);
  c.accel = str->flAccel;
  c.charInc = str->ulCharInc;
  c.fontType = font->flFontType;
  c.iFace = font->iFace;
  c.fontUniq = font->iUniq;
  if (IFIMETRICS* ifi = FONTOBJ_pifi(font)) {
    c.family = reinterpret_cast<const char16_t*>(reinterpret_cast<BYTE*>(ifi) + ifi->dpwszFamilyName);
    c.weight = ifi->usWinWeight;
  }
  FONTOBJ_pvTrueTypeFontFile(font, &c.fileSize);
  XFORMOBJ_iGetXform(FONTOBJ_pxoGetXform(font), &c.xform);
  c.clipComplexity = clip->iDComplexity;
  c.clipBounds = clip->rclBounds;
  c.foreColor = fore->iSolidColor;
  if (opaque != nullptr) {
    c.opaque = true;
    c.opaqueRect = *opaque;
    c.opaqueColor = back->iSolidColor;
  }
  for (RECTL* r = extra; r != nullptr; ++r) {
    c.extra.push_back(*r);
    if (r->left == 0 && r->top == 0 && r->right == 0 && r->bottom == 0) break;
  }
  g_text.push_back(c);
  if (!g_textAnswer) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return g_textAnswer;
}

// The driver's one device font: a fixed-pitch face of a 1000-unit em,
// ascent 800, descent 200, every character 600 units wide.
struct DeviceFontRecord {
  IFIMETRICS ifi;
  WCHAR family[16];
};
DeviceFontRecord g_deviceFont;

IFIMETRICS* FakeQueryFont(DHPDEV, ULONG_PTR, ULONG iFace, ULONG_PTR* id) {
  if (id) *id = 0;
  if (iFace != 1) return nullptr;
  return &g_deviceFont.ifi;
}

BOOL FakeAdvanceWidths(DHPDEV, FONTOBJ* font, ULONG, HGLYPH*, PVOID widths, ULONG count) {
  XFORML m{};
  XFORMOBJ_iGetXform(FONTOBJ_pxoGetXform(font), &m);
  for (ULONG i = 0; i < count; ++i) {
    static_cast<USHORT*>(widths)[i] = static_cast<USHORT>(600 * std::hypot(m.eM11, m.eM12) * 16 + 0.5);
  }
  return TRUE;
}

std::vector<RECTL> g_blts;
BOOL FakeBitBlt(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL* dest, POINTL*, POINTL*, BRUSHOBJ*, POINTL*,
                ROP4) {
  g_blts.push_back(*dest);
  return TRUE;
}

DRVFN g_fullTable[] = {
    {INDEX_DrvStartDoc, reinterpret_cast<PFN>(&FakeStartDoc)},
    {INDEX_DrvStartPage, reinterpret_cast<PFN>(&FakeStartPage)},
    {INDEX_DrvSendPage, reinterpret_cast<PFN>(&FakeSendPage)},
    {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&FakeEndDoc)},
    {INDEX_DrvTextOut, reinterpret_cast<PFN>(&FakeTextOut)},
    {INDEX_DrvQueryFont, reinterpret_cast<PFN>(&FakeQueryFont)},
    {INDEX_DrvQueryAdvanceWidths, reinterpret_cast<PFN>(&FakeAdvanceWidths)},
    {INDEX_DrvBitBlt, reinterpret_cast<PFN>(&FakeBitBlt)},
};
ULONG g_tableSize = 8;  // 4: a driver that prints no text

const char16_t kPrinter[] = u"Text Test Printer";

BOOL FakeOpen(LPCWSTR printer, const DEVMODEW*, PLAT_GDI_DEVICE* device) {
  if (!pcltest::OpenFakeDevice(printer, pcltest::FakeDriver(g_fullTable, g_tableSize), SIZEL{4800, 6600},
                               SIZEL{5100, 6600}, device)) {
    return FALSE;
  }
  device->deviceFonts = 1;
  return TRUE;
}

PLAT_GDI_DEVICE_PROVIDER MakeProvider() {
  PLAT_GDI_DEVICE_PROVIDER p{};
  p.open = &FakeOpen;
  p.close = &pcltest::CloseFakeDevice;
  return p;
}
const PLAT_GDI_DEVICE_PROVIDER kProvider = MakeProvider();

BOOL RecordDraw(const PLAT_GDI_DEVICE*, SURFOBJ*, const PLAT_GDI_DRAW* draw) {
  g_draws.push_back(*draw);
  return TRUE;
}

LOGFONTW Font(const std::u16string& face, LONG height, LONG weight = FW_NORMAL, BYTE italic = 0) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return lf;
}

std::vector<LONG> Xs(const TextCall& c) {
  std::vector<LONG> out;
  for (const POINTL& p : c.positions) out.push_back(p.x);
  return out;
}

class PrinterDcTextTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pcltest::AddTestPrinter(kPrinter, u"Text Test Driver"));

    fonts_ = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts_);
    for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSerif-Regular.ttf",
                             "LiberationMono-Regular.ttf"}) {
      fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / name, fs::path(fonts_) / name);
    }
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "dejavu" / "DejaVuSans.ttf", fs::path(fonts_) / "DejaVuSans.ttf");

    g_deviceFont = DeviceFontRecord{};
    IFIMETRICS& ifi = g_deviceFont.ifi;
    ifi.cjThis = sizeof(DeviceFontRecord);
    ifi.dpwszFamilyName = ifi.dpwszFaceName = offsetof(DeviceFontRecord, family);
    std::u16string(u"Test Courier").copy(g_deviceFont.family, 15);
    ifi.fwdUnitsPerEm = 1000;
    ifi.fwdWinAscender = 800;
    ifi.fwdWinDescender = 200;
    ifi.fwdAveCharWidth = 600;
    ifi.fwdMaxCharInc = 600;
    ifi.usWinWeight = FW_NORMAL;
    ifi.jWinPitchAndFamily = FF_MODERN | FIXED_PITCH;

    g_text.clear();
    g_draws.clear();
    g_textAnswer = TRUE;
    g_tableSize = 8;
    g_blts.clear();
    PlatGdi_SetDeviceProvider(&kProvider);
    PlatGdi_SetPathDispatcher(&RecordDraw);
    objectsBefore_ = PlatGdi_LiveObjects();
  }
  void TearDown() override {
    if (dc_) DeleteDC(dc_);
    for (HFONT f : fonts) DeleteObject(f);
    EXPECT_EQ(0, PlatGdi_LiveDCs());
    EXPECT_EQ(objectsBefore_, PlatGdi_LiveObjects());
    PlatGdi_SetDeviceProvider(nullptr);
    PlatGdi_SetPathDispatcher(nullptr);
  }
  HDC OpenPage() {
    dc_ = CreateDCW(u"WINSPOOL", kPrinter, nullptr, nullptr);
    EXPECT_NE(nullptr, dc_) << GetLastError();
    DOCINFOW di{sizeof(DOCINFOW), u"Text", nullptr, nullptr, 0};
    EXPECT_GT(StartDocW(dc_, &di), 0);
    EXPECT_GT(StartPage(dc_), 0);
    SetBkMode(dc_, TRANSPARENT);
    return dc_;
  }
  // Creates the font, selects it and keeps it for deletion at the end.
  void Use(const LOGFONTW& lf) {
    HFONT f = CreateFontIndirectW(&lf);
    ASSERT_NE(nullptr, f);
    fonts.push_back(f);
    ASSERT_NE(nullptr, SelectObject(dc_, f));
  }
  // The text call of `text` drawn at (x, y); the only call it made.
  TextCall Draw(int x, int y, const std::u16string& text) {
    g_text.clear();
    EXPECT_TRUE(TextOutW(dc_, x, y, text.data(), static_cast<int>(text.size()))) << GetLastError();
    EXPECT_EQ(1u, g_text.size());
    return g_text.empty() ? TextCall{} : g_text.back();
  }
  HDC dc_ = nullptr;
  std::vector<HFONT> fonts;
  std::string fonts_;
  LONG objectsBefore_ = 0;
};

TEST_F(PrinterDcTextTest, TrueTypeFacesAreChosenByNameWeightSlantAndPitch) {
  OpenPage();
  struct Case {
    LOGFONTW font;
    const char16_t* family;
    USHORT weight;
    FLONG simulations;
  } const cases[] = {
      {Font(u"Liberation Sans", -256), u"Liberation Sans", 400, 0},
      {Font(u"liberation sans", -256, FW_BOLD), u"Liberation Sans", 700, 0},  // names compare without case
      {Font(u"Liberation Serif", -256, FW_NORMAL, 1), u"Liberation Serif", 400, FO_SIM_ITALIC},
      {Font(u"Liberation Mono", -256, FW_BOLD), u"Liberation Mono", 400, FO_SIM_BOLD},
      {Font(u"No Such Face", -256), u"DejaVu Sans", 400, 0},  // the first proportional face
      {Font(u"", -256), u"DejaVu Sans", 400, 0},
  };
  for (const Case& c : cases) {
    Use(c.font);
    const TextCall t = Draw(100, 100, u"Hi");
    EXPECT_EQ(c.family, t.family);
    EXPECT_EQ(c.weight, t.weight);
    EXPECT_EQ(FO_TYPE_TRUETYPE | c.simulations, t.fontType);
    EXPECT_GT(t.fileSize, 10000u);  // the whole file, for a download
    EXPECT_TRUE(t.renderedGlyphs);
  }
  LOGFONTW fixed = Font(u"No Such Face", -256);
  fixed.lfPitchAndFamily = FIXED_PITCH;
  Use(fixed);
  EXPECT_EQ(u"Liberation Mono", Draw(100, 100, u"Hi").family);
}

TEST_F(PrinterDcTextTest, ARealizedFontIsKeptAcrossCallsAndTheFolderIsReadAgainWhenItChanges) {
  OpenPage();
  Use(Font(u"Liberation Sans", -100));
  const TextCall first = Draw(100, 100, u"Hi");
  const TextCall again = Draw(100, 300, u"there");
  EXPECT_EQ(first.fontUniq, again.fontUniq);  // the same face, size and turn
  EXPECT_TRUE(again.renderedGlyphs);
  Use(Font(u"Liberation Sans", -120));
  EXPECT_NE(first.fontUniq, Draw(100, 500, u"Hi").fontUniq);

  // A face installed after the first calls is found.
  Use(Font(u"DejaVu Serif", -100));
  EXPECT_EQ(u"DejaVu Sans", Draw(100, 700, u"Hi").family);
  fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "dejavu" / "DejaVuSerif.ttf", fs::path(fonts_) / "DejaVuSerif.ttf");
  EXPECT_EQ(u"DejaVu Serif", Draw(100, 900, u"Hi").family);
  // One removed is no longer offered.
  fs::remove(fs::path(fonts_) / "DejaVuSerif.ttf");
  EXPECT_EQ(u"DejaVu Sans", Draw(100, 1100, u"Hi").family);
}

// Changes the folder's own time does not show: a file written over in place,
// and a face a child process installs while the parent's job goes on.
TEST_F(PrinterDcTextTest, ChangesOfFontFilesAreSeenByTheNextCallOfEachProcess) {
  const fs::path serif = fs::path(fonts_) / "Serif.ttf";
  std::ofstream(serif) << "not a font yet";
  OpenPage();
  Use(Font(u"DejaVu Serif", -100));
  EXPECT_EQ(u"DejaVu Sans", Draw(100, 100, u"Hi").family);
  {
    std::ifstream in(fs::path(PCLDRV_FONT_DIR) / "dejavu" / "DejaVuSerif.ttf", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fstream out(serif, std::ios::in | std::ios::out | std::ios::binary);  // the same file, not a new one
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_EQ(u"DejaVu Serif", Draw(100, 300, u"Hi").family);

  Use(Font(u"Liberation Sans Narrow", -100));
  EXPECT_EQ(u"DejaVu Sans", Draw(100, 500, u"Hi").family);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child draws on its copy of the page after installing the face.
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / "LiberationSansNarrow-Regular.ttf",
                  fs::path(fonts_) / "LiberationSansNarrow-Regular.ttf");
    g_text.clear();
    TextOutW(dc_, 100, 700, u"Hi", 2);
    _exit(g_text.size() == 1 && g_text[0].family == u"Liberation Sans Narrow" ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not find the face it installed";
  // The parent sees the child's change too.
  EXPECT_EQ(u"Liberation Sans Narrow", Draw(100, 900, u"Hi").family);

  // The watch ends with the job; the next job's starts anew.
  ASSERT_GT(EndDoc(dc_), 0);
  DOCINFOW di{sizeof(DOCINFOW), u"Next", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc_, &di), 0);
  ASSERT_GT(StartPage(dc_), 0);
  EXPECT_EQ(u"Liberation Sans Narrow", Draw(100, 100, u"Hi").family);
  fs::remove(fs::path(fonts_) / "LiberationSansNarrow-Regular.ttf");
  EXPECT_EQ(u"DejaVu Sans", Draw(100, 300, u"Hi").family);
}

TEST_F(PrinterDcTextTest, HeightWidthAndEscapementMakeTheFontTransformAndTheGlyphPositions) {
  OpenPage();
  // An em of 256 pixels: one font unit is 1/8 pixel.
  Use(Font(u"Liberation Sans", -256));
  TextCall t = Draw(1000, 500, u"HiA");
  EXPECT_FLOAT_EQ(0.125f, t.xform.eM11);
  EXPECT_FLOAT_EQ(0.0f, t.xform.eM12);
  EXPECT_FLOAT_EQ(0.0f, t.xform.eM21);
  EXPECT_FLOAT_EQ(0.125f, t.xform.eM22);
  // TA_TOP: the baseline lies an ascent below the reference point.
  EXPECT_EQ((std::vector<LONG>{1000, 1185, 1242}), Xs(t));
  for (const POINTL& p : t.positions) EXPECT_EQ(732, p.y);
  EXPECT_EQ(u"HiA", t.text);
  EXPECT_EQ(static_cast<FLONG>(SO_HORIZONTAL | SO_FLAG_DEFAULT_PLACEMENT), t.accel);
  EXPECT_EQ(0u, t.charInc);
  EXPECT_EQ(t.glyphs.size(), 3u);
  EXPECT_NE(t.glyphs[0], t.glyphs[1]);
  const SIZEL upright = t.firstBitmap;  // "H": taller than wide
  EXPECT_GT(upright.cy, upright.cx);

  // A positive height is the cell: 286 pixels of a 2288-unit cell is the
  // same 256-pixel em.
  Use(Font(u"Liberation Sans", 286));
  EXPECT_FLOAT_EQ(0.125f, Draw(0, 0, u"H").xform.eM22);

  // A width of twice the face's average (1208 units, 151 pixels) doubles
  // the baseline's scale and the advances, not the height.
  LOGFONTW wide = Font(u"Liberation Sans", -256);
  wide.lfWidth = 302;
  Use(wide);
  t = Draw(1000, 500, u"HiA");
  EXPECT_FLOAT_EQ(0.25f, t.xform.eM11);
  EXPECT_FLOAT_EQ(0.125f, t.xform.eM22);
  EXPECT_EQ((std::vector<LONG>{1000, 1370, 1484}), Xs(t));

  // A quarter turn: the baseline runs up the page; "top" is to the left of
  // the glyphs, so the baseline lies an ascent to the right.
  LOGFONTW up = Font(u"Liberation Sans", -256);
  up.lfEscapement = 900;
  Use(up);
  t = Draw(1000, 500, u"HiA");
  EXPECT_FLOAT_EQ(0.0f, t.xform.eM11);
  EXPECT_FLOAT_EQ(-0.125f, t.xform.eM12);
  EXPECT_FLOAT_EQ(0.125f, t.xform.eM21);
  EXPECT_FLOAT_EQ(0.0f, t.xform.eM22);
  ASSERT_EQ(3u, t.positions.size());
  EXPECT_EQ(1232, t.positions[0].x);
  EXPECT_EQ(500, t.positions[0].y);
  EXPECT_EQ(1232, t.positions[1].x);
  EXPECT_EQ(315, t.positions[1].y);
  EXPECT_EQ(258, t.positions[2].y);
  EXPECT_EQ(0u, t.accel & SO_HORIZONTAL);
  // The engine renders the glyphs turned with the font.
  EXPECT_NEAR(upright.cy, t.firstBitmap.cx, 2);
  EXPECT_NEAR(upright.cx, t.firstBitmap.cy, 2);

  // Half a quarter turn, on the baseline: glyphs step up and right alike.
  LOGFONTW slant = Font(u"Liberation Sans", -256);
  slant.lfEscapement = 450;
  Use(slant);
  SetTextAlign(dc_, TA_BASELINE);
  t = Draw(1000, 1000, u"HH");
  EXPECT_NEAR(0.0884, t.xform.eM11, 1e-4);
  EXPECT_NEAR(-0.0884, t.xform.eM12, 1e-4);
  ASSERT_EQ(2u, t.positions.size());
  EXPECT_EQ(1000, t.positions[0].x);
  EXPECT_EQ(1000, t.positions[0].y);
  EXPECT_EQ(1131, t.positions[1].x);  // 185 / sqrt(2) = 130.8
  EXPECT_EQ(869, t.positions[1].y);
}

TEST_F(PrinterDcTextTest, AlignmentCurrentPositionAdvancesAndOriginsPlaceTheText) {
  OpenPage();
  Use(Font(u"Liberation Sans", -256));
  struct Case {
    UINT align;
    const char16_t* text;
    LONG firstX, baseline;
  } const cases[] = {
      {TA_BASELINE | TA_RIGHT, u"HiA", 1000 - 413, 500},
      {TA_BOTTOM | TA_CENTER, u"HH", 1000 - 185, 500 - 54},
      {TA_TOP | TA_LEFT, u"HH", 1000, 500 + 232},
  };
  for (const Case& c : cases) {
    SetTextAlign(dc_, c.align);
    const TextCall t = Draw(1000, 500, c.text);
    ASSERT_FALSE(t.positions.empty());
    EXPECT_EQ(c.firstX, t.positions[0].x) << c.align;
    EXPECT_EQ(c.baseline, t.positions[0].y) << c.align;
  }

  // TA_UPDATECP: the text starts at the current position and moves it on.
  SetTextAlign(dc_, TA_UPDATECP | TA_BASELINE);
  MoveToEx(dc_, 100, 200, nullptr);
  EXPECT_EQ(100, Draw(0, 0, u"Hi").positions[0].x);
  EXPECT_EQ(342, Draw(0, 0, u"A").positions[0].x);
  POINT cp{};
  MoveToEx(dc_, 0, 0, &cp);
  EXPECT_EQ(513, cp.x);
  EXPECT_EQ(200, cp.y);

  // Given advances place the glyphs instead of the font's widths.
  SetTextAlign(dc_, TA_BASELINE);
  g_text.clear();
  const INT dx[] = {300, 10, 50};
  ASSERT_TRUE(ExtTextOutW(dc_, 1000, 500, 0, nullptr, u"HiA", 3, dx));
  ASSERT_EQ(1u, g_text.size());
  EXPECT_EQ((std::vector<LONG>{1000, 1300, 1310}), Xs(g_text[0]));
  EXPECT_EQ(0u, g_text[0].accel & SO_FLAG_DEFAULT_PLACEMENT);

  // Logical points: minus the window origin, plus the viewport origin.
  SetWindowOrgEx(dc_, 100, 50, nullptr);
  SetViewportOrgEx(dc_, 10, 20, nullptr);
  TextCall t = Draw(1000, 500, u"H");
  EXPECT_EQ(910, t.positions[0].x);
  EXPECT_EQ(470, t.positions[0].y);
  POINT org{};
  EXPECT_TRUE(GetWindowOrgEx(dc_, &org));
  EXPECT_EQ(100, org.x);
  EXPECT_TRUE(GetViewportOrgEx(dc_, &org));
  EXPECT_EQ(20, org.y);
  // Figures and logical clip rectangles move the same way.
  g_draws.clear();
  ASSERT_TRUE(Rectangle(dc_, 100, 50, 200, 150));
  ASSERT_EQ(1u, g_draws.size());
  EXPECT_EQ(10 * 16, g_draws[0].subpaths[0].points[0].x);
  EXPECT_EQ(20 * 16, g_draws[0].subpaths[0].points[0].y);
  ASSERT_TRUE(PatBlt(dc_, 100, 50, 10, 10, PATCOPY));
  ASSERT_EQ(1u, g_blts.size());
  EXPECT_EQ((RECTL{10, 20, 20, 30}), g_blts[0]);
  IntersectClipRect(dc_, 1000, 0, 1100, 6000);
  EXPECT_EQ((RECTL{910, -30, 1010, 5970}), Draw(1000, 500, u"HiA").clipBounds);
}

// Each glyph's pen position is the text's start plus the advances before it,
// rounded half away from zero as one sum: centred text starts on half
// pixels, left of the page's edge halves round the other way, and an
// advance taken back crosses the edge again.
TEST_F(PrinterDcTextTest, PenPositionsRoundTheirWholeSumOnBothSidesOfThePagesEdge) {
  OpenPage();
  Use(Font(u"Liberation Sans", -256));
  struct Case {
    UINT align;
    int x;
    std::vector<INT> dx;
    std::vector<LONG> xs;
  } const cases[] = {
      {TA_CENTER, 100, {3, 4, 4}, {95, 98, 102}},  // from 94.5
      {TA_CENTER, 0, {3, 4, 4}, {-6, -3, 2}},      // from -5.5
      {TA_CENTER, 1, {3, -8, 2}, {3, 6, -3}},      // from 2.5, back across the edge
      {TA_RIGHT, 12, {3, 4, 4}, {1, 4, 8}},
      {TA_LEFT, -2, {1, 1, 1}, {-2, -1, 0}},
  };
  for (const Case& c : cases) {
    SetTextAlign(dc_, c.align | TA_BASELINE);
    g_text.clear();
    ASSERT_TRUE(ExtTextOutW(dc_, c.x, 500, 0, nullptr, u"HiA", 3, c.dx.data()));
    ASSERT_EQ(1u, g_text.size());
    EXPECT_EQ(c.xs, Xs(g_text[0])) << c.align << " at " << c.x;
  }
}

TEST_F(PrinterDcTextTest, ClipColoursBackgroundAndLinesReachTheDriver) {
  OpenPage();
  LOGFONTW lf = Font(u"Liberation Sans", -256);
  lf.lfUnderline = 1;
  Use(lf);
  SetTextColor(dc_, RGB(255, 0, 0));
  SetBkColor(dc_, RGB(0, 0, 255));
  TextCall t = Draw(1000, 500, u"HiA");
  EXPECT_EQ(0x00FF0000u, t.foreColor);  // the printer's palette is 0x00RRGGBB
  EXPECT_EQ(DC_TRIVIAL, t.clipComplexity);
  EXPECT_FALSE(t.opaque);  // TRANSPARENT
  // The underline: 142 units (18 px) below the baseline, 150 units (19 px)
  // thick, the length of the text, then the empty rectangle.
  ASSERT_EQ(2u, t.extra.size());
  EXPECT_EQ((RECTL{1000, 741, 1413, 760}), t.extra[0]);
  EXPECT_EQ((RECTL{0, 0, 0, 0}), t.extra[1]);

  // OPAQUE: the text's cell is filled with the background colour.
  SetBkMode(dc_, OPAQUE);
  t = Draw(1000, 500, u"HiA");
  ASSERT_TRUE(t.opaque);
  EXPECT_EQ((RECTL{1000, 500, 1413, 786}), t.opaqueRect);
  EXPECT_EQ(0x000000FFu, t.opaqueColor);
  SetBkMode(dc_, TRANSPARENT);

  // ETO_OPAQUE fills the given rectangle whatever the mode; ETO_CLIPPED
  // clips to it.
  g_text.clear();
  const RECT box{1000, 500, 1200, 700};
  ASSERT_TRUE(ExtTextOutW(dc_, 1000, 500, ETO_OPAQUE | ETO_CLIPPED, &box, u"HiA", 3, nullptr));
  ASSERT_EQ(1u, g_text.size());
  EXPECT_TRUE(g_text[0].opaque);
  EXPECT_EQ((RECTL{1000, 500, 1200, 700}), g_text[0].opaqueRect);
  EXPECT_EQ(DC_RECT, g_text[0].clipComplexity);
  EXPECT_EQ((RECTL{1000, 500, 1200, 700}), g_text[0].clipBounds);
  // Without text the rectangle is still filled.
  g_text.clear();
  ASSERT_TRUE(ExtTextOutW(dc_, 1000, 500, ETO_OPAQUE, &box, nullptr, 0, nullptr));
  EXPECT_TRUE(g_text.empty());
  ASSERT_EQ(1u, g_blts.size());
  EXPECT_EQ((RECTL{1000, 500, 1200, 700}), g_blts[0]);

  // The DC's clip: text across its edge is clipped, text inside needs no
  // clip, text wholly outside is not handed to the driver at all.
  IntersectClipRect(dc_, 0, 0, 1100, 6600);
  t = Draw(1000, 500, u"HiA");
  EXPECT_EQ(DC_RECT, t.clipComplexity);
  EXPECT_EQ((RECTL{0, 0, 1100, 6600}), t.clipBounds);
  EXPECT_EQ(DC_TRIVIAL, Draw(10, 500, u"i").clipComplexity);
  g_text.clear();
  EXPECT_TRUE(TextOutW(dc_, 3000, 500, u"HiA", 3));
  EXPECT_TRUE(g_text.empty());
  SelectClipRgn(dc_, nullptr);
  EXPECT_EQ(DC_TRIVIAL, Draw(3000, 500, u"HiA").clipComplexity);
}

TEST_F(PrinterDcTextTest, DeviceFontsOfTheDriverAreUsedByNameWithTheDriversWidths) {
  OpenPage();
  Use(Font(u"test courier", -100));
  TextCall t = Draw(100, 100, u"Ab");
  EXPECT_EQ(static_cast<FLONG>(FO_TYPE_DEVICE), t.fontType);
  EXPECT_EQ(1u, t.iFace);
  EXPECT_EQ(0u, t.fileSize);
  // A 100-pixel em of a 1000-unit device font.
  EXPECT_FLOAT_EQ(0.1f, t.xform.eM11);
  EXPECT_FLOAT_EQ(0.1f, t.xform.eM22);
  // Character codes as glyph handles, 600 units = 60 pixels apart, the
  // baseline an ascent of 80 pixels down.
  EXPECT_EQ((std::vector<HGLYPH>{u'A', u'b'}), t.glyphs);
  EXPECT_EQ((std::vector<LONG>{100, 160}), Xs(t));
  EXPECT_EQ(180, t.positions[0].y);
  EXPECT_EQ(60u, t.charInc);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc_, u"Abc", 3, &size));
  EXPECT_EQ(180, size.cx);
  EXPECT_EQ(100, size.cy);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc_, &tm));
  EXPECT_EQ(80, tm.tmAscent);
  EXPECT_EQ(20, tm.tmDescent);
  EXPECT_EQ(0, tm.tmPitchAndFamily & TMPF_TRUETYPE);
  EXPECT_EQ(TMPF_DEVICE, tm.tmPitchAndFamily & TMPF_DEVICE);

  // TrueType only: the device font is passed over.
  LOGFONTW tt = Font(u"Test Courier", -100);
  tt.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  Use(tt);
  EXPECT_EQ(static_cast<FLONG>(FO_TYPE_TRUETYPE), Draw(100, 100, u"A").fontType);

  // The stock device font is the driver's first one; the stock system font
  // a TrueType face.
  SelectObject(dc_, GetStockObject(DEVICE_DEFAULT_FONT));
  EXPECT_EQ(static_cast<FLONG>(FO_TYPE_DEVICE), Draw(0, 0, u"A").fontType);
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  t = Draw(0, 0, u"A");
  EXPECT_EQ(static_cast<FLONG>(FO_TYPE_TRUETYPE), t.fontType);
  EXPECT_FLOAT_EQ(100.0f / 2048, t.xform.eM22);  // 12 points at 600 dpi
}

// The text calls keep a DC's realised fonts from call to call; a DC made
// after another one is gone (often at the same address, with a driver
// device of its own) realises them from its own driver's fonts.
TEST_F(PrinterDcTextTest, ANewDcRealisesItsFontsFromItsOwnDriver) {
  OpenPage();
  Use(Font(u"Test Courier", -100));
  EXPECT_EQ(static_cast<FLONG>(FO_TYPE_DEVICE), Draw(100, 100, u"Ab").fontType);
  EXPECT_EQ(static_cast<FLONG>(FO_TYPE_DEVICE), Draw(100, 300, u"Ab").fontType);
  ASSERT_TRUE(DeleteDC(dc_));
  dc_ = nullptr;

  // The next driver's one device font has another name and size.
  std::u16string(u"Other Mono\0\0\0\0\0", 15).copy(g_deviceFont.family, 15);
  g_deviceFont.ifi.fwdAveCharWidth = g_deviceFont.ifi.fwdMaxCharInc = 500;
  OpenPage();
  Use(Font(u"Test Courier", -100));
  TextCall t = Draw(100, 100, u"Ab");
  EXPECT_EQ(static_cast<FLONG>(FO_TYPE_TRUETYPE), t.fontType);
  Use(Font(u"Other Mono", -100));
  t = Draw(100, 100, u"Ab");
  EXPECT_EQ(static_cast<FLONG>(FO_TYPE_DEVICE), t.fontType);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc_, &tm));
  EXPECT_EQ(50, tm.tmAveCharWidth);
}

TEST_F(PrinterDcTextTest, MeasuringGivesTheFacesMetrics) {
  OpenPage();
  Use(Font(u"Liberation Sans", -256));
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc_, u"HiA", 3, &size));
  EXPECT_EQ(413, size.cx);
  EXPECT_EQ(286, size.cy);
  ASSERT_TRUE(GetTextExtentPoint32W(dc_, u"", 0, &size));
  EXPECT_EQ(0, size.cx);
  EXPECT_EQ(286, size.cy);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc_, &tm));
  EXPECT_EQ(286, tm.tmHeight);
  EXPECT_EQ(232, tm.tmAscent);
  EXPECT_EQ(54, tm.tmDescent);
  EXPECT_EQ(30, tm.tmInternalLeading);   // the cell less the em
  EXPECT_EQ(8, tm.tmExternalLeading);    // the line gap: 2355 - 2288 units
  EXPECT_EQ(151, tm.tmAveCharWidth);
  EXPECT_EQ(TMPF_TRUETYPE | TMPF_FIXED_PITCH, tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_FIXED_PITCH));
  Use(Font(u"Liberation Mono", -256));
  ASSERT_TRUE(GetTextMetricsW(dc_, &tm));
  EXPECT_EQ(0, tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // the bit means a variable pitch
  // Greek and Cyrillic from a face that has them.
  Use(Font(u"DejaVu Sans", -256));
  TextCall t = Draw(0, 0, u"\u03A9\u0416");
  EXPECT_NE(0u, t.glyphs[0]);
  EXPECT_NE(0u, t.glyphs[1]);
  // A surrogate pair is one character.
  ASSERT_TRUE(GetTextExtentPoint32W(dc_, u"\U0001D400", 2, &size));
  g_text.clear();
  ASSERT_TRUE(TextOutW(dc_, 0, 0, u"\U0001D400A", 3));
  ASSERT_EQ(1u, g_text.size());
  EXPECT_EQ(2u, g_text[0].glyphs.size());
}

TEST_F(PrinterDcTextTest, DrawTextMeasuresWrapsAndPlacesLines) {
  OpenPage();
  Use(Font(u"Liberation Sans", -256));  // line height 286, "HH" 370, space 71
  struct Case {
    const char16_t* text;
    UINT format;
    LONG width;
    LONG right, bottom;
  } const cases[] = {
      {u"HiA", DT_SINGLELINE, 5000, 413, 286},
      {u"HH HH HH", DT_WORDBREAK, 900, 811, 572},        // two words fit the first line
      {u"HHHHHHH HH", DT_WORDBREAK, 300, 1295, 572},     // a long word stands alone
      {u"HH\r\nHi\nA", 0, 5000, 370, 858},               // CR LF, LF
      {u"HH\r\nHi\nA", DT_SINGLELINE, 5000, 783, 286},   // breaks not drawn
      {u"", 0, 5000, 0, 0},
  };
  for (const Case& c : cases) {
    RECT r{100, 200, 100 + c.width, 300};
    const int height = DrawTextW(dc_, c.text, -1, &r, c.format | DT_CALCRECT);
    EXPECT_EQ(c.bottom, height) << c.format << " " << c.width;
    EXPECT_EQ(100 + c.right, r.right) << c.format << " " << c.width;
    EXPECT_EQ(200 + c.bottom, r.bottom);
  }
  EXPECT_TRUE(g_text.empty());  // measuring draws nothing

  // Prefixes: "&" is not drawn, "&&" draws one; DT_NOPREFIX keeps them.
  RECT r{0, 0, 5000, 1000};
  g_text.clear();
  ASSERT_EQ(286, DrawTextW(dc_, u"&Hi&&A", -1, &r, DT_SINGLELINE | DT_NOCLIP));
  ASSERT_EQ(1u, g_text.size());
  EXPECT_EQ(u"Hi&A", g_text[0].text);
  g_text.clear();
  DrawTextW(dc_, u"&Hi", 3, &r, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(u"&Hi", g_text[0].text);

  // Wrapped and centred lines, one call a line, a line height apart.
  g_text.clear();
  r = RECT{0, 0, 1000, 1000};
  ASSERT_EQ(572, DrawTextW(dc_, u"HH HH HH", -1, &r, DT_WORDBREAK | DT_CENTER));
  ASSERT_EQ(2u, g_text.size());
  EXPECT_EQ(u"HH HH", g_text[0].text);
  EXPECT_EQ((1000 - 811) / 2, g_text[0].positions[0].x);
  EXPECT_EQ(232, g_text[0].positions[0].y);
  EXPECT_EQ(u"HH", g_text[1].text);
  EXPECT_EQ(315, g_text[1].positions[0].x);
  EXPECT_EQ(518, g_text[1].positions[0].y);
  EXPECT_EQ(DC_TRIVIAL, g_text[0].clipComplexity);  // inside the rectangle

  // A single line on the right, centred up and down; text wider than the
  // rectangle is clipped to it unless DT_NOCLIP.
  g_text.clear();
  DrawTextW(dc_, u"HiA", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  EXPECT_EQ(1000 - 413, g_text[0].positions[0].x);
  EXPECT_EQ((1000 - 286) / 2 + 232, g_text[0].positions[0].y);
  g_text.clear();
  r = RECT{0, 0, 300, 1000};
  DrawTextW(dc_, u"HiA", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(DC_RECT, g_text[0].clipComplexity);
  EXPECT_EQ((RECTL{0, 0, 300, 1000}), g_text[0].clipBounds);
  g_text.clear();
  DrawTextW(dc_, u"HiA", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(DC_TRIVIAL, g_text[0].clipComplexity);

  // A single line too wide for the rectangle ends in "..." where it is
  // cut, and then fits; one that fits is drawn whole.
  r = RECT{0, 0, 600, 1000};
  for (const auto& c : {std::make_pair(u"HiAHiAHiA", false), std::make_pair(u"HiA", true)}) {
    g_text.clear();
    DrawTextW(dc_, c.first, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    ASSERT_EQ(1u, g_text.size());
    const std::u16string drawn = g_text[0].text;
    RECT measured = r;
    DrawTextW(dc_, drawn.c_str(), -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    if (c.second) {
      EXPECT_EQ(std::u16string(c.first), drawn);
    } else {
      ASSERT_GT(drawn.size(), 3u);
      EXPECT_EQ(u"...", drawn.substr(drawn.size() - 3));
      EXPECT_EQ(std::u16string(c.first).substr(0, drawn.size() - 3), drawn.substr(0, drawn.size() - 3));
      EXPECT_LE(measured.right - measured.left, 600);
    }
  }

  // Tabs go to stops of 8 average widths (151 pixels each).
  g_text.clear();
  r = RECT{0, 0, 5000, 1000};
  DrawTextW(dc_, u"H\tA", -1, &r, DT_SINGLELINE | DT_EXPANDTABS);
  ASSERT_EQ(2u, g_text.size());
  EXPECT_EQ(1208, g_text[1].positions[0].x);
}

TEST_F(PrinterDcTextTest, SavedStatesComeBackAndHoldTheirObjects) {
  OpenPage();
  const LOGFONTW serif = Font(u"Liberation Serif", -256), mono = Font(u"Liberation Mono", -100);
  HFONT a = CreateFontIndirectW(&serif);
  HFONT b = CreateFontIndirectW(&mono);
  HGDIOBJ original = SelectObject(dc_, a);
  SetTextColor(dc_, RGB(255, 0, 0));
  ASSERT_EQ(1, SaveDC(dc_));
  SelectObject(dc_, b);
  SetTextColor(dc_, RGB(0, 0, 255));
  SetBkMode(dc_, OPAQUE);
  SetTextAlign(dc_, TA_BASELINE);
  SetWindowOrgEx(dc_, 50, 50, nullptr);
  IntersectClipRect(dc_, 0, 0, 520, 2000);
  ASSERT_EQ(2, SaveDC(dc_));
  const TextCall before = Draw(500, 500, u"A");
  EXPECT_EQ(u"Liberation Mono", before.family);
  EXPECT_EQ(DC_RECT, before.clipComplexity);

  // A font a saved state holds is not deleted under it.
  SelectObject(dc_, original);
  EXPECT_FALSE(DeleteObject(a));

  ASSERT_TRUE(RestoreDC(dc_, 1));
  EXPECT_EQ(RGB(255, 0, 0), GetTextColor(dc_));
  EXPECT_EQ(TRANSPARENT, GetBkMode(dc_));
  EXPECT_EQ(static_cast<UINT>(TA_TOP), GetTextAlign(dc_));
  POINT org{};
  GetWindowOrgEx(dc_, &org);
  EXPECT_EQ(0, org.x);
  TextCall t = Draw(500, 500, u"A");
  EXPECT_EQ(u"Liberation Serif", t.family);
  EXPECT_EQ(DC_TRIVIAL, t.clipComplexity);
  // Level 1 and everything after it are gone.
  EXPECT_FALSE(RestoreDC(dc_, 1));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
  EXPECT_FALSE(RestoreDC(dc_, -1));
  EXPECT_FALSE(RestoreDC(dc_, 0));
  // Relative levels count back from the last.
  SaveDC(dc_);
  SelectObject(dc_, b);
  SaveDC(dc_);
  SelectObject(dc_, original);
  ASSERT_TRUE(RestoreDC(dc_, -2));
  EXPECT_EQ(u"Liberation Serif", Draw(500, 500, u"A").family);

  SelectObject(dc_, original);
  EXPECT_TRUE(DeleteObject(a));
  EXPECT_TRUE(DeleteObject(b));
}

TEST_F(PrinterDcTextTest, BadCallsAndRefusalsFailWithTheirErrors) {
  dc_ = CreateDCW(u"WINSPOOL", kPrinter, nullptr, nullptr);
  ASSERT_NE(nullptr, dc_);
  // Measuring needs no page; drawing does.
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32W(dc_, u"A", 1, &size));
  EXPECT_FALSE(TextOutW(dc_, 0, 0, u"A", 1));
  EXPECT_EQ(ERROR_INVALID_FUNCTION, GetLastError());
  DeleteDC(dc_);
  dc_ = nullptr;

  OpenPage();
  EXPECT_FALSE(TextOutW(dc_, 0, 0, u"A", -1));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
  EXPECT_FALSE(ExtTextOutW(dc_, 0, 0, ETO_CLIPPED, nullptr, u"A", 1, nullptr));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
  EXPECT_FALSE(GetTextExtentPoint32W(dc_, u"A", 1, nullptr));
  EXPECT_EQ(0, DrawTextW(dc_, u"A", 1, nullptr, 0));
  EXPECT_EQ(nullptr, CreateFontIndirectW(nullptr));
  EXPECT_EQ(0, SetMapMode(dc_, 2));
  EXPECT_EQ(ERROR_NOT_SUPPORTED, GetLastError());
  EXPECT_EQ(MM_TEXT, SetMapMode(dc_, MM_TEXT));
  EXPECT_EQ(GM_COMPATIBLE, GetGraphicsMode(dc_));
  EXPECT_EQ(0, SetGraphicsMode(dc_, 3));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
  EXPECT_EQ(GM_COMPATIBLE, SetGraphicsMode(dc_, GM_ADVANCED));
  EXPECT_EQ(GM_ADVANCED, GetGraphicsMode(dc_));
  EXPECT_EQ(0, SetGraphicsMode(nullptr, GM_ADVANCED));
  EXPECT_EQ(0, SetBkMode(dc_, 3));
  EXPECT_EQ(GDI_ERROR, SetTextAlign(dc_, 0x100));
  EXPECT_EQ(CLR_INVALID, SetTextColor(nullptr, 0));
  EXPECT_TRUE(TextOutW(dc_, 0, 0, nullptr, 0));  // nothing to draw
  EXPECT_TRUE(g_text.empty());
  // A font wider or higher than a glyph image can hold is refused, not
  // rendered; measuring it still works.
  for (LONG width : {static_cast<LONG>(1000000), static_cast<LONG>(INT_MIN)}) {
    LOGFONTW wide = Font(u"Liberation Sans", -100);
    wide.lfWidth = width;
    Use(wide);
    EXPECT_FALSE(TextOutW(dc_, 0, 0, u"A", 1)) << width;
    EXPECT_TRUE(GetTextExtentPoint32W(dc_, u"A", 1, &size));
  }
  Use(Font(u"Liberation Sans", -40000));
  EXPECT_FALSE(TextOutW(dc_, 0, 0, u"A", 1));
  EXPECT_TRUE(g_text.empty());
  Use(Font(u"Liberation Sans", -100));

  // The driver refuses: its error comes back.
  g_textAnswer = FALSE;
  EXPECT_FALSE(TextOutW(dc_, 0, 0, u"A", 1));
  EXPECT_EQ(ERROR_NOT_ENOUGH_MEMORY, GetLastError());
  DeleteDC(dc_);
  dc_ = nullptr;

  // A driver without DrvTextOut prints no text.
  g_tableSize = 4;
  OpenPage();
  EXPECT_FALSE(TextOutW(dc_, 0, 0, u"A", 1));
  EXPECT_EQ(ERROR_NOT_SUPPORTED, GetLastError());
  DeleteDC(dc_);
  dc_ = nullptr;

  // No face at all in the font folder.
  fs::remove_all(fonts_);
  g_tableSize = 8;
  OpenPage();
  LOGFONTW tt = Font(u"Liberation Sans", -100);
  tt.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  Use(tt);
  EXPECT_FALSE(GetTextExtentPoint32W(dc_, u"A", 1, &size));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
}

TEST(MulDivTest, RoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit) {
  struct Case {
    int a, b, c, result;
  } const cases[] = {
      {10, 3, 4, 8},   {-10, 3, 4, -8},   {7, -3, 2, -11}, {300, 600, 72, 2500},
      {1, 1, 0, -1},   {INT_MAX, 2, 1, -1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 5, -3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, MulDiv(c.a, c.b, c.c)) << c.a << " " << c.b << " " << c.c;
}

// Text in a path bracket becomes the outlines of its glyphs, in logical
// points from the text's top-left corner, and draws nothing; GetPath
// hands them out only after EndPath and into buffers large enough.
TEST(PathBracket, TextBecomesGlyphOutlinesAndDrawsNothing) {
  HDC mem = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -100, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HGDIOBJ bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, bits);
  HGDIOBJ old = SelectObject(mem, bitmap);
  LOGFONTW lf{};
  lf.lfHeight = -50;
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = SelectObject(mem, font);

  EXPECT_EQ(-1, GetPath(mem, nullptr, nullptr, 0)) << "no path yet";
  ASSERT_TRUE(BeginPath(mem));
  ASSERT_TRUE(TextOutW(mem, 10, 20, u"O", 1));
  EXPECT_EQ(-1, GetPath(mem, nullptr, nullptr, 0)) << "the bracket is still open";
  ASSERT_TRUE(EndPath(mem));
  const int n = GetPath(mem, nullptr, nullptr, 0);
  ASSERT_GT(n, 8);
  std::vector<POINT> points(static_cast<size_t>(n));
  std::vector<BYTE> types(static_cast<size_t>(n));
  EXPECT_EQ(-1, GetPath(mem, points.data(), types.data(), n - 1));
  ASSERT_EQ(n, GetPath(mem, points.data(), types.data(), n));
  // An "O" is two closed figures: its outside and its hole.
  int figures = 0, closes = 0;
  LONG top = 1000, bottom = -1000, left = 1000;
  for (int i = 0; i < n; ++i) {
    figures += (types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO;
    closes += (types[i] & PT_CLOSEFIGURE) != 0;
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
    left = std::min(left, points[i].x);
  }
  EXPECT_EQ(2, figures);
  EXPECT_EQ(2, closes);
  EXPECT_GE(left, 10);
  EXPECT_GT(top, 20) << "the glyph starts below the cell's top";
  EXPECT_LT(bottom, 20 + 50 + 20);
  for (int i = 0; i < 200 * 100; ++i) ASSERT_EQ(0u, static_cast<const uint32_t*>(bits)[i]) << "nothing drawn";

  SelectObject(mem, oldFont);
  DeleteObject(font);
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
}

}  // namespace
