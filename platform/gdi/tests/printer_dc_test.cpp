// The printer DC against a recording driver: the order of the Drv* calls,
// the spooler job around them, and the figures as the driver receives them
// (28.4 points, sub-path flags, line attributes, colours, clipping).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/ddi_engine.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "fake_printer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/winddi.h"
#include "win/wingdi.h"
#include "win/winspool.h"

// Rectangles compare by their edges (found by argument lookup: global).
static bool operator==(const RECTL& a, const RECTL& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

// What the recording driver saw.
std::vector<std::string> g_calls;
// Holds copies of the figures, so a test can look at them after the dispatcher call has returned.
std::vector<PLAT_GDI_DRAW> g_draws;
bool g_failStartDoc = false;
bool g_failSendPage = false;
DWORD g_lastJob = 0;
std::u16string g_lastDocName;

// The call is logged before it fails, and the failure sets an error code that the tests expect to
// get back from StartDocW.
BOOL FakeStartDoc(SURFOBJ* so, LPWSTR name, DWORD job) {
  g_calls.push_back(so ? "StartDoc" : "StartDoc(no surface)");
  g_lastJob = job;
  // A null name is stored as an empty string, because a std::u16string cannot be built from a null
  // pointer.
  g_lastDocName = name ? name : u"";
  if (g_failStartDoc) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return !g_failStartDoc;
}
BOOL FakeStartPage(SURFOBJ*) {
  g_calls.push_back("StartPage");
  return TRUE;
}
BOOL FakeSendPage(SURFOBJ*) {
  g_calls.push_back("SendPage");
  return !g_failSendPage;
}
BOOL FakeEndDoc(SURFOBJ*, FLONG fl) {
  g_calls.push_back(fl ? "EndDoc(abort)" : "EndDoc");
  return TRUE;
}

DRVFN g_table[] = {
    {INDEX_DrvStartDoc, reinterpret_cast<PFN>(&FakeStartDoc)},
    {INDEX_DrvStartPage, reinterpret_cast<PFN>(&FakeStartPage)},
    {INDEX_DrvSendPage, reinterpret_cast<PFN>(&FakeSendPage)},
    {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&FakeEndDoc)},
};

const char16_t kPrinter[] = u"Bridge Test Printer";
// A table with path entry points for the provider to hand out instead.
DRVFN* g_pathTable = nullptr;
// Read only while g_pathTable is set, which is why SetUp clears the pointer alone.
ULONG g_pathCount = 0;

BOOL FakeOpen(LPCWSTR printer, const DEVMODEW*, PLAT_GDI_DEVICE* device) {
  // Names are compared by content, and any other printer is refused here, so CreateDCW for an
  // unknown name fails through the provider.
  if (std::u16string(printer) != kPrinter) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  // The choice of table is made when the device opens. A test that wants path entry points must
  // set g_pathTable before it creates its DC. The count travels beside the table because a plain
  // pointer does not carry its length.
  const DRVENABLEDATA driver = g_pathTable ? DRVENABLEDATA{DDI_DRIVER_VERSION_NT5, g_pathCount, g_pathTable}
                                         : pcltest::FakeDriver(g_table);
  if (!pcltest::OpenFakeDevice(printer, driver, SIZEL{4800, 6600}, SIZEL{5100, 6600}, device)) return FALSE;
  // Logged after success only, so a refused open leaves no trace.
  g_calls.push_back("open");
  return TRUE;
}

void FakeClose(PLAT_GDI_DEVICE* device) {
  pcltest::CloseFakeDevice(device);
  g_calls.push_back("close");
}

const PLAT_GDI_DEVICE_PROVIDER kProvider = {&FakeOpen, &FakeClose, nullptr, nullptr, nullptr};

BOOL RecordDraw(const PLAT_GDI_DEVICE*, SURFOBJ* so, const PLAT_GDI_DRAW* draw) {
  // Indexed by the draw kind, so the names must stay in the order of the kind values, with an
  // empty name for 0.
  static const char* const kNames[] = {"", "StrokePath", "FillPath", "StrokeAndFillPath"};
  g_calls.push_back(so ? kNames[draw->kind] : "draw(no surface)");
  g_draws.push_back(*draw);
  return TRUE;
}

class PrinterDcTest : public pcltest::SysRootTest {
 protected:
  // Installs RecordDraw as the path dispatcher, so most tests see figures as the DC describes
  // them, without engine objects or driver path calls. The object count is taken last, as the
  // baseline for the leak check in TearDown.
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    ASSERT_TRUE(pcltest::AddTestPrinter(kPrinter, u"Bridge Test Driver"));
    g_calls.clear();
    g_draws.clear();
    g_failStartDoc = g_failSendPage = false;
    g_pathTable = nullptr;
    PlatGdi_SetDeviceProvider(&kProvider);
    PlatGdi_SetPathDispatcher(&RecordDraw);
    objectsBefore_ = PlatGdi_LiveObjects();
  }
  void TearDown() override {
    // The DC is deleted before the counts are compared. A pen, brush or region that a test creates
    // and does not delete makes the second count fail.
    if (dc_) DeleteDC(dc_);
    EXPECT_EQ(0, PlatGdi_LiveDCs());
    EXPECT_EQ(objectsBefore_, PlatGdi_LiveObjects());
    PlatGdi_SetDeviceProvider(nullptr);
    PlatGdi_SetPathDispatcher(nullptr);
    pcltest::SysRootTest::TearDown();
  }
  HDC Open() {
    dc_ = CreateDCW(u"WINSPOOL", kPrinter, nullptr, nullptr);
    EXPECT_NE(nullptr, dc_) << GetLastError();
    return dc_;
  }
  // A DC with a document and a page open.
  HDC OpenPage() {
    Open();
    DOCINFOW di{sizeof(DOCINFOW), u"Shapes", nullptr, nullptr, 0};
    EXPECT_GT(StartDocW(dc_, &di), 0);
    EXPECT_GT(StartPage(dc_), 0);
    // Drops the entries for opening, the document and the page, so a test's expected list starts
    // with its own first figure.
    g_calls.clear();
    return dc_;
  }
  HDC dc_ = nullptr;
  LONG objectsBefore_ = 0;
};

// Turns whole pixels into the 28.4 fixed point of the figures, sixteen units to the pixel: {10,
// 20} becomes {160, 320}.
std::vector<PLAT_GDI_FIXPOINT> Px(std::initializer_list<std::pair<LONG, LONG>> pts) {
  std::vector<PLAT_GDI_FIXPOINT> out;
  for (auto& p : pts) out.push_back(PLAT_GDI_FIXPOINT{p.first * 16, p.second * 16});
  return out;
}

bool Same(const std::vector<PLAT_GDI_FIXPOINT>& a, const std::vector<PLAT_GDI_FIXPOINT>& b) {
  // The sizes are compared first, which keeps the loop inside both vectors.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  }
  return true;
}

TEST_F(PrinterDcTest, DocumentCallsReachTheDriverInOrderAndMakeOneSpoolerJob) {
  Open();
  DOCINFOW di{sizeof(DOCINFOW), u"Two pages", nullptr, nullptr, 0};
  const int job = StartDocW(dc_, &di);
  ASSERT_GT(job, 0);
  // The number StartDocW returns, the one the driver gets and the spooler's job id further down
  // must all be the same.
  EXPECT_EQ(static_cast<DWORD>(job), g_lastJob);
  EXPECT_EQ(u"Two pages", g_lastDocName);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(StartPage(dc_), 0);
    ASSERT_GT(EndPage(dc_), 0);
  }
  ASSERT_GT(EndDoc(dc_), 0);
  // The DC is deleted before the trace is compared, so that "close" is in it. As the document has
  // ended, no abort may come before it.
  EXPECT_TRUE(DeleteDC(dc_));
  dc_ = nullptr;
  EXPECT_EQ((std::vector<std::string>{"open", "StartDoc", "StartPage", "SendPage", "StartPage", "SendPage",
                                      "EndDoc", "close"}),
            g_calls);
  const auto jobs = plat::spooler::JobFiles(kPrinter);
  ASSERT_EQ(1u, jobs.size());
  EXPECT_EQ(static_cast<DWORD>(job), jobs[0].id);
  EXPECT_EQ(u"Two pages", jobs[0].document);
  EXPECT_EQ(2u, jobs[0].pages);
}

TEST_F(PrinterDcTest, OutOfOrderAndFailedCallsAreRefusedAndLeaveNoJob) {
  Open();
  // Both calls are made with no document open, and must fail without reaching the driver.
  EXPECT_EQ(SP_ERROR, StartPage(dc_));  // no document
  EXPECT_EQ(SP_ERROR, EndDoc(dc_));
  DOCINFOW bad{sizeof(DOCINFOW), u"x", u"C:\\out.prn", nullptr, 0};
  EXPECT_EQ(SP_ERROR, StartDocW(dc_, &bad));  // output files are not taken
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());

  g_failStartDoc = true;
  DOCINFOW di{sizeof(DOCINFOW), u"Refused", nullptr, nullptr, 0};
  EXPECT_EQ(SP_ERROR, StartDocW(dc_, &di));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY), GetLastError());
  g_failStartDoc = false;

  // A page the driver cannot send fails; the program aborts and nothing is
  // handed on as printed.
  ASSERT_GT(StartDocW(dc_, &di), 0);
  ASSERT_GT(StartPage(dc_), 0);
  EXPECT_EQ(SP_ERROR, StartPage(dc_));  // page already open
  g_failSendPage = true;
  // The failed page does not end the document; it is still open, which is why the AbortDoc after
  // it succeeds.
  EXPECT_EQ(SP_ERROR, EndPage(dc_));
  EXPECT_GT(AbortDoc(dc_), 0);
  EXPECT_TRUE(plat::spooler::JobFiles(kPrinter).empty());

  EXPECT_EQ(nullptr, CreateDCW(u"WINSPOOL", u"No such printer", nullptr, nullptr));
  // The printer name is good here, so the refusal must come from the driver name "DISPLAY".
  EXPECT_EQ(nullptr, CreateDCW(u"DISPLAY", kPrinter, nullptr, nullptr));
  // The address of a DOCINFOW on the stack is not a handle the library gave out, and is answered
  // with ERROR_INVALID_HANDLE.
  EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(&di)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
}

TEST_F(PrinterDcTest, DeletingADcWithAnOpenDocumentAbortsItAndEndDocSendsAnOpenPage) {
  Open();
  DOCINFOW di{sizeof(DOCINFOW), u"Left open", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc_, &di), 0);
  ASSERT_GT(StartPage(dc_), 0);
  EXPECT_TRUE(DeleteDC(dc_));
  dc_ = nullptr;
  // "close" is the last entry, so the abort is looked for one place before it.
  EXPECT_EQ("EndDoc(abort)", g_calls[g_calls.size() - 2]);
  EXPECT_TRUE(plat::spooler::JobFiles(kPrinter).empty());

  g_calls.clear();
  Open();
  ASSERT_GT(StartDocW(dc_, &di), 0);
  ASSERT_GT(StartPage(dc_), 0);
  ASSERT_GT(EndDoc(dc_), 0);
  // EndPage was not called, yet SendPage stands before EndDoc: ending the document sends the open
  // page first, and the job counts it as 1 page.
  EXPECT_EQ((std::vector<std::string>{"open", "StartDoc", "StartPage", "SendPage", "EndDoc"}), g_calls);
  ASSERT_EQ(1u, plat::spooler::JobFiles(kPrinter).size());
  EXPECT_EQ(1u, plat::spooler::JobFiles(kPrinter)[0].pages);
}

TEST_F(PrinterDcTest, FiguresBecomePathsInFixedPointWithTheirFlags) {
  OpenPage();
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc_, red);
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), oldBrush);

  ASSERT_TRUE(MoveToEx(dc_, 10, 20, nullptr));
  ASSERT_TRUE(LineTo(dc_, 300, 20));
  POINT previous{};
  // MoveToEx gives back the old position without drawing. It shows where LineTo left the pen and
  // adds no entry to the trace.
  MoveToEx(dc_, 0, 0, &previous);
  EXPECT_EQ(300, previous.x);  // the pen moved to the line's end

  ASSERT_TRUE(Rectangle(dc_, 200, 100, 100, 50));  // corners in any order
  const POINT tri[] = {{0, 0}, {100, 0}, {50, 80}};
  ASSERT_TRUE(Polygon(dc_, tri, 3));
  const POINT bez[] = {{0, 0}, {10, 40}, {30, 40}, {40, 0}};
  ASSERT_TRUE(PolyBezier(dc_, bez, 4));
  ASSERT_TRUE(Ellipse(dc_, 0, 0, 101, 51));
  // Lines and open curves are stroked; the closed figures are stroked and filled in a single call.
  EXPECT_EQ((std::vector<std::string>{"StrokePath", "StrokeAndFillPath", "StrokeAndFillPath", "StrokePath",
                                      "StrokeAndFillPath"}),
            g_calls);
  ASSERT_EQ(5u, g_draws.size());
  // The flags of a figure that fits in one run: it both begins and ends its sub-path there and
  // restarts the dash pattern.
  const ULONG kOne = PLAT_GDI_PD_BEGINSUBPATH | PLAT_GDI_PD_ENDSUBPATH | PLAT_GDI_PD_RESETSTYLE;

  ASSERT_EQ(1u, g_draws[0].subpaths.size());
  EXPECT_EQ(kOne, g_draws[0].subpaths[0].flags);
  EXPECT_TRUE(Same(Px({{10, 20}, {300, 20}}), g_draws[0].subpaths[0].points));

  // The rectangle's outline runs along its last pixels inside.
  EXPECT_EQ(kOne | PLAT_GDI_PD_CLOSEFIGURE, g_draws[1].subpaths[0].flags);
  // The corners sort to 100..200 by 50..100. The right and bottom edges are not part of the box,
  // so the outline runs to 199 and 99, which is 3184 and 1584 in fixed point.
  EXPECT_TRUE(Same(Px({{100, 50}, {199, 50}, {199, 99}, {100, 99}}), g_draws[1].subpaths[0].points));
  EXPECT_EQ(RGB(255, 0, 0), g_draws[1].fillColor);
  EXPECT_EQ(static_cast<FLONG>(PLAT_GDI_FP_ALTERNATEMODE), g_draws[1].fillMode);
  EXPECT_EQ(static_cast<MIX>(PLAT_GDI_MIX_COPYPEN), g_draws[1].mix);

  EXPECT_TRUE(Same(Px({{0, 0}, {100, 0}, {50, 80}}), g_draws[2].subpaths[0].points));
  // An open curve has no close flag, unlike the ellipse below.
  EXPECT_EQ(kOne | PLAT_GDI_PD_BEZIERS, g_draws[3].subpaths[0].flags);

  // The ellipse: four quarter arcs from the right end of its axis, on half
  // pixels where the box has an odd size.
  const auto& e = g_draws[4].subpaths[0];
  EXPECT_EQ(kOne | PLAT_GDI_PD_BEZIERS | PLAT_GDI_PD_CLOSEFIGURE, e.flags);
  // One starting point and three more for each of four Bezier arcs: 1 + 4 * 3 = 13. Points 0, 3,
  // 6, 9 and 12 lie on the ellipse; the others are control points.
  ASSERT_EQ(13u, e.points.size());
  // The box 0..101 by 0..51 has its last pixels at 100 and 50, so the centre is (50, 25). The arcs
  // go from the right end (100, 25) to the bottom (50, 50), then to the left end and the top, and
  // back to the start.
  EXPECT_EQ(100 * 16, e.points[0].x);
  EXPECT_EQ(25 * 16, e.points[0].y);
  EXPECT_EQ(50 * 16, e.points[3].x);
  EXPECT_EQ(50 * 16, e.points[3].y);
  EXPECT_EQ(0, e.points[6].x);
  EXPECT_EQ(0, e.points[9].y);
  EXPECT_EQ(e.points[0].x, e.points[12].x);
  EXPECT_EQ(e.points[0].y, e.points[12].y);
  EXPECT_EQ((RECTL{0, 0, 100, 50}), g_draws[4].bounds);

  // The brush must leave the DC first, since an object that is still selected cannot be deleted.
  SelectObject(dc_, oldBrush);
  EXPECT_TRUE(DeleteObject(red));
}

TEST_F(PrinterDcTest, PensBecomeLineAttributes) {
  OpenPage();
  // The dashes list alternates drawn and blank lengths in device units. They scale with a unit: 6
  // and 3 units for a dash, 1 and 2 for a dot. With a pen 10 wide, PS_DASH gives 60 and 30. At 600
  // dpi a thin pen uses a unit of 600 / 100 = 6, giving 36 and 18.
  struct Case {
    int style, width;
    ULONG flags;
    LONG lineWidth;
    std::vector<LONG> dashes;
  } cases[] = {
      {PS_SOLID, 0, 0, 1, {}},
      {PS_SOLID, 1, 0, 1, {}},
      {PS_SOLID, 12, LA_GEOMETRIC, 12, {}},
      {PS_DASH, 0, LA_GEOMETRIC | LA_STYLED, 1, {36, 18}},  // thin pens: dashes of the resolution (600 dpi)
      {PS_DASH, 10, LA_GEOMETRIC | LA_STYLED, 10, {60, 30}},
      {PS_DOT, 8, LA_GEOMETRIC | LA_STYLED, 8, {8, 16}},
      {PS_DASHDOT, 6, LA_GEOMETRIC | LA_STYLED, 6, {36, 12, 6, 12}},
      {PS_DASHDOTDOT, 6, LA_GEOMETRIC | LA_STYLED, 6, {36, 12, 6, 12, 6, 12}},
  };
  for (const Case& c : cases) {
    HPEN pen = CreatePen(c.style, c.width, RGB(0, 0, 255));
    ASSERT_NE(nullptr, pen);
    HGDIOBJ old = SelectObject(dc_, pen);
    // Cleared for each pen, so that g_draws[0] is the line drawn with this one.
    g_draws.clear();
    ASSERT_TRUE(MoveToEx(dc_, 0, 0, nullptr));
    ASSERT_TRUE(LineTo(dc_, 500, 500));
    ASSERT_EQ(1u, g_draws.size());
    const PLAT_GDI_LINE& line = g_draws[0].line;
    EXPECT_EQ(c.flags, line.flags) << c.style << "/" << c.width;
    EXPECT_EQ(c.lineWidth, line.width) << c.style << "/" << c.width;
    EXPECT_EQ(c.dashes, line.style) << c.style << "/" << c.width;
    EXPECT_EQ(RGB(0, 0, 255), line.color);
    // A refused deletion must leave the pen intact: it is then taken out of the DC and deleted for
    // real.
    EXPECT_FALSE(DeleteObject(pen));  // still selected
    SelectObject(dc_, old);
    EXPECT_TRUE(DeleteObject(pen));
  }
  // A negative width and a style number outside the known ones both give no pen, so there is
  // nothing to delete.
  EXPECT_EQ(nullptr, CreatePen(PS_SOLID, -1, 0));
  EXPECT_EQ(nullptr, CreatePen(9, 1, 0));

  // A null pen fills without stroking; with a null brush too nothing is drawn.
  g_calls.clear();
  // The three calls below all return TRUE, but one draws. A line with no pen, and a rectangle with
  // neither pen nor brush, succeed without reaching the dispatcher.
  SelectObject(dc_, GetStockObject(NULL_PEN));
  ASSERT_TRUE(Rectangle(dc_, 0, 0, 10, 10));
  ASSERT_TRUE(LineTo(dc_, 10, 10));
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  ASSERT_TRUE(Rectangle(dc_, 0, 0, 10, 10));
  EXPECT_EQ((std::vector<std::string>{"FillPath"}), g_calls);
}

TEST_F(PrinterDcTest, ClipRectanglesReachTheDriverOnlyWhereTheyCut) {
  OpenPage();
  HRGN region = CreateRectRgn(100, 100, 400, 300);
  EXPECT_EQ(SIMPLEREGION, SelectClipRgn(dc_, region));
  EXPECT_TRUE(DeleteObject(region));  // the DC keeps its own copy

  ASSERT_TRUE(Rectangle(dc_, 50, 50, 250, 250));    // cut by the clip
  ASSERT_TRUE(Rectangle(dc_, 150, 150, 200, 200));  // wholly inside: no clipping
  ASSERT_TRUE(Rectangle(dc_, 500, 500, 600, 600));  // wholly outside: nothing drawn
  // Three rectangles, two draws: the one outside the clip is dropped, although its call returned
  // TRUE.
  ASSERT_EQ(2u, g_draws.size());
  EXPECT_TRUE(g_draws[0].clip.clipped);
  // The driver is given the whole clip rectangle, not its overlap with the figure, which would end
  // at 250 by 250.
  EXPECT_EQ((RECTL{100, 100, 400, 300}), g_draws[0].clip.rect);
  EXPECT_FALSE(g_draws[1].clip.clipped);

  // The new rectangle narrows the clip already set: 100..400 by 100..300 cut with 200..1000 by
  // 0..250 leaves 200..400 by 100..250.
  EXPECT_EQ(SIMPLEREGION, IntersectClipRect(dc_, 200, 0, 1000, 250));
  g_draws.clear();
  ASSERT_TRUE(Rectangle(dc_, 0, 0, 1000, 1000));
  ASSERT_EQ(1u, g_draws.size());
  EXPECT_EQ((RECTL{200, 100, 400, 250}), g_draws[0].clip.rect);

  // The two areas do not meet, so the clip becomes empty. That is not the same as no clip:
  // everything is cut away and drawing still reports success.
  EXPECT_EQ(NULLREGION, IntersectClipRect(dc_, 0, 0, 50, 50));
  g_draws.clear();
  ASSERT_TRUE(Rectangle(dc_, 0, 0, 1000, 1000));
  EXPECT_TRUE(g_draws.empty());

  // A null region removes the clip altogether, including the intersections made since it was set.
  EXPECT_EQ(SIMPLEREGION, SelectClipRgn(dc_, nullptr));
  ASSERT_TRUE(Rectangle(dc_, 0, 0, 1000, 1000));
  ASSERT_EQ(1u, g_draws.size());
  EXPECT_FALSE(g_draws[0].clip.clipped);
}

TEST_F(PrinterDcTest, DrawingNeedsAPageAndGoodArguments) {
  Open();
  EXPECT_FALSE(Rectangle(dc_, 0, 0, 10, 10));  // no page open
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_FUNCTION), GetLastError());
  DOCINFOW di{sizeof(DOCINFOW), u"x", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc_, &di), 0);
  ASSERT_GT(StartPage(dc_), 0);
  const POINT pts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  // One point is too few for a polygon. A Bezier run needs one starting point and three for each
  // curve, so 4 points would do and 5 do not.
  EXPECT_FALSE(Polygon(dc_, pts, 1));
  EXPECT_FALSE(PolyBezier(dc_, pts, 5));
  EXPECT_FALSE(Polyline(dc_, nullptr, 2));
  // An unknown mode returns 0 and changes nothing; the next call still reports ALTERNATE as the
  // mode it replaces.
  EXPECT_EQ(0, SetPolyFillMode(dc_, 7));
  EXPECT_EQ(ALTERNATE, SetPolyFillMode(dc_, WINDING));
  ASSERT_TRUE(Polygon(dc_, pts, 3));
  EXPECT_EQ(static_cast<FLONG>(PLAT_GDI_FP_WINDINGMODE), g_draws.back().fillMode);
  // Left and right are both 5, so the box has no width. The call succeeds rather than failing on
  // its arguments.
  EXPECT_TRUE(Rectangle(dc_, 5, 5, 5, 50));  // empty: nothing to draw

  // A driver without path entry points refuses figures.
  PlatGdi_SetPathDispatcher(nullptr);
  EXPECT_FALSE(Rectangle(dc_, 0, 0, 10, 10));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());

  EXPECT_EQ(600, GetDeviceCaps(dc_, LOGPIXELSX));
  // The first of the two sizes FakeOpen passes: the width that can be drawn on is 4800, less than
  // the 5100 of the second size.
  EXPECT_EQ(4800, GetDeviceCaps(dc_, HORZRES));
  EXPECT_EQ(6600, GetDeviceCaps(dc_, PHYSICALHEIGHT));
}

// ---- the engine objects the default dispatcher builds ----

struct SeenPath {
  std::string call;
  // The PATHDATA records keep pointers into the path's memory, valid only during the driver call.
  // Later checks use their flags; the coordinates are read from the copies in points.
  std::vector<PATHDATA> records;
  std::vector<std::vector<POINTFIX>> points;
  FLONG pathFlags = 0;
  BYTE clipComplexity = 0;
  RECTL clipBounds{};
  ULONG penColor = 0, fillColor = 0;
  LINEATTRS line{};
  std::vector<FLOAT> style;
  MIX mix = 0;
  FLONG fillOptions = 0;
  bool identity = false;
};
std::vector<SeenPath> g_seen;

// Joins the runs into one list, so a comparison of coordinates does not depend on how the path was
// split into records.
std::vector<std::pair<FIX, FIX>> Flat(const SeenPath& s) {
  std::vector<std::pair<FIX, FIX>> out;
  for (const auto& run : s.points) {
    for (const auto& p : run) out.emplace_back(p.x, p.y);
  }
  return out;
}

// Copies everything out of the engine objects during the driver call, since they belong to the
// caller. The pen, line, fill and transform may be null, as the three entry points do not all have
// them; the path and the clip may not.
void See(const char* call, PATHOBJ* po, CLIPOBJ* co, XFORMOBJ* xo, BRUSHOBJ* pen, LINEATTRS* la, BRUSHOBJ* fill,
         MIX mix, FLONG options) {
  SeenPath s;
  s.call = call;
  s.pathFlags = po->fl;
  PATHOBJ_vEnumStart(po);
  PATHDATA pd;
  BOOL more;
  do {
    // The return value says whether more records follow, and the last record arrives together with
    // FALSE. The record is therefore stored before the loop tests the flag. A count of 0 ends the
    // loop with nothing stored.
    more = PATHOBJ_bEnum(po, &pd);
    if (pd.count == 0) break;
    s.records.push_back(pd);
    s.points.emplace_back(pd.pptfx, pd.pptfx + pd.count);
  } while (more);
  s.clipComplexity = co->iDComplexity;
  s.clipBounds = co->rclBounds;
  if (pen) s.penColor = pen->iSolidColor;
  if (fill) s.fillColor = fill->iSolidColor;
  if (la) {
    s.line = *la;
    // Style entries are read through the float member, as geometric lines keep them. A solid pen
    // has a count of 0 and the loop does not run.
    for (ULONG i = 0; i < la->cstyle; ++i) s.style.push_back(la->pstyle[i].e);
    // The array belongs to the caller and its values are now in style, so the copied pointer is
    // cleared rather than left dangling.
    s.line.pstyle = nullptr;
  }
  // Asked with a null matrix, the engine reports just the kind of transform. A missing transform
  // object counts as identity.
  s.identity = xo == nullptr || XFORMOBJ_iGetXform(xo, nullptr) == GX_IDENTITY;
  s.mix = mix;
  s.fillOptions = options;
  g_seen.push_back(s);
}

BOOL SeeStroke(SURFOBJ*, PATHOBJ* po, CLIPOBJ* co, XFORMOBJ* xo, BRUSHOBJ* pen, POINTL*, LINEATTRS* la, MIX mix) {
  // Stroking has no fill brush and no fill options, so those are recorded as null and 0.
  See("StrokePath", po, co, xo, pen, la, nullptr, mix, 0);
  return TRUE;
}
BOOL SeeFill(SURFOBJ*, PATHOBJ* po, CLIPOBJ* co, BRUSHOBJ* fill, POINTL*, MIX mix, FLONG options) {
  See("FillPath", po, co, nullptr, nullptr, nullptr, fill, mix, options);
  return TRUE;
}
BOOL SeeStrokeAndFill(SURFOBJ*, PATHOBJ* po, CLIPOBJ* co, XFORMOBJ* xo, BRUSHOBJ* pen, LINEATTRS* la,
                      BRUSHOBJ* fill, POINTL*, MIX mix, FLONG options) {
  See("StrokeAndFillPath", po, co, xo, pen, la, fill, mix, options);
  return TRUE;
}

// The provider hands out a driver whose path entry points see what they get.
void UseTheSeeingDriver() {
  // Static, because g_pathTable keeps pointing at the table after this function returns.
  static DRVFN table[] = {
      {INDEX_DrvStartDoc, reinterpret_cast<PFN>(&FakeStartDoc)},
      {INDEX_DrvStartPage, reinterpret_cast<PFN>(&FakeStartPage)},
      {INDEX_DrvSendPage, reinterpret_cast<PFN>(&FakeSendPage)},
      {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&FakeEndDoc)},
      {INDEX_DrvStrokePath, reinterpret_cast<PFN>(&SeeStroke)},
      {INDEX_DrvFillPath, reinterpret_cast<PFN>(&SeeFill)},
      {INDEX_DrvStrokeAndFillPath, reinterpret_cast<PFN>(&SeeStrokeAndFill)},
  };
  // Takes effect at the next FakeOpen, so callers run this before OpenPage.
  g_pathTable = table;
  g_pathCount = sizeof(table) / sizeof(table[0]);
}

TEST_F(PrinterDcTest, TheDefaultDispatcherHandsTheDriverEngineObjects) {
  // Replaces the RecordDraw that SetUp installed, so the figures travel on to the driver's own
  // entry points.
  PlatGdi_SetPathDispatcher(nullptr);
  g_seen.clear();
  UseTheSeeingDriver();
  OpenPage();

  // The three channels of each colour differ, so a swapped byte order would show in the checks
  // below.
  HPEN pen = CreatePen(PS_DASH, 4, RGB(0x11, 0x22, 0x33));
  HBRUSH brush = CreateSolidBrush(RGB(0xAA, 0xBB, 0xCC));
  HGDIOBJ oldPen = SelectObject(dc_, pen);
  HGDIOBJ oldBrush = SelectObject(dc_, brush);
  // The clip ends at 150 and the rectangle runs from 100 to 200, so it is cut and the driver must
  // see DC_RECT.
  IntersectClipRect(dc_, 0, 0, 150, 150);
  ASSERT_TRUE(Rectangle(dc_, 100, 100, 201, 201));
  SelectClipRgn(dc_, nullptr);
  SelectObject(dc_, GetStockObject(NULL_PEN));
  const POINT star[] = {{0, 0}, {10, 0}, {5, 8}};
  SetPolyFillMode(dc_, WINDING);
  ASSERT_TRUE(Polygon(dc_, star, 3));
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  const POINT bez[] = {{0, 0}, {1, 2}, {3, 4}, {5, 6}};
  ASSERT_TRUE(PolyBezier(dc_, bez, 4));
  SelectObject(dc_, oldPen);
  SelectObject(dc_, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);

  ASSERT_EQ(3u, g_seen.size());
  const SeenPath& r = g_seen[0];
  EXPECT_EQ("StrokeAndFillPath", r.call);
  ASSERT_FALSE(r.records.empty());
  // The path may arrive in several records, so the begin flag is looked for on the first and the
  // end and close flags on the last.
  EXPECT_EQ(static_cast<FLONG>(PD_BEGINSUBPATH), r.records[0].flags & PD_BEGINSUBPATH);
  EXPECT_EQ(static_cast<FLONG>(PD_ENDSUBPATH | PD_CLOSEFIGURE),
            r.records.back().flags & (PD_ENDSUBPATH | PD_CLOSEFIGURE));
  // The right and bottom edges at 201 leave 200 as the last pixel: 200 * 16 = 3200, and 100 * 16 =
  // 1600.
  EXPECT_EQ((std::vector<std::pair<FIX, FIX>>{{1600, 1600}, {3200, 1600}, {3200, 3200}, {1600, 3200}}), Flat(r));
  EXPECT_EQ(DC_RECT, r.clipComplexity);
  EXPECT_EQ(150, r.clipBounds.right);
  EXPECT_EQ(0x112233u, r.penColor);  // PAL_BGR: red in the high byte
  EXPECT_EQ(0xAABBCCu, r.fillColor);
  EXPECT_EQ(static_cast<FLONG>(LA_GEOMETRIC | LA_STYLED), r.line.fl & (LA_GEOMETRIC | LA_STYLED));
  EXPECT_FLOAT_EQ(4.0f, r.line.elWidth.e);
  EXPECT_EQ((std::vector<FLOAT>{36, 18}), r.style);  // a thin pen dashes at 1/100 in units
  EXPECT_TRUE(r.identity);
  EXPECT_EQ(static_cast<MIX>(MIX_COPYPEN), r.mix);
  EXPECT_EQ(static_cast<FLONG>(FP_ALTERNATEMODE), r.fillOptions);

  // Unclipped figures after a clipped one get the whole page as their
  // trivial clip, the first and the ones after it alike.
  const RECTL page{0, 0, GetDeviceCaps(dc_, HORZRES), GetDeviceCaps(dc_, VERTRES)};
  ASSERT_GT(page.right, 0);
  const SeenPath& f = g_seen[1];
  EXPECT_EQ("FillPath", f.call);
  EXPECT_EQ(DC_TRIVIAL, f.clipComplexity);
  EXPECT_EQ(page.right, f.clipBounds.right);
  EXPECT_EQ(page.bottom, f.clipBounds.bottom);
  EXPECT_EQ(static_cast<FLONG>(FP_WINDINGMODE), f.fillOptions);

  const SeenPath& b = g_seen[2];
  EXPECT_EQ("StrokePath", b.call);
  EXPECT_EQ(DC_TRIVIAL, b.clipComplexity);
  EXPECT_EQ(page.right, b.clipBounds.right);
  EXPECT_EQ(page.bottom, b.clipBounds.bottom);
  // The path object as a whole is marked as holding curves, besides the flag on the record itself.
  EXPECT_NE(0u, b.pathFlags & PO_BEZIERS);
  EXPECT_EQ(0u, b.line.fl & LA_GEOMETRIC);
  // The width is a union: a cosmetic line stores it as an integer in l, while the geometric pen
  // above has it as a float in e.
  EXPECT_EQ(1, b.line.elWidth.l);
  EXPECT_EQ((std::vector<std::pair<FIX, FIX>>{{0, 0}, {16, 32}, {48, 64}, {80, 96}}), Flat(b));
  EXPECT_NE(0u, b.records.back().flags & PD_BEZIERS);
  EXPECT_EQ(0u, b.records.back().flags & PD_CLOSEFIGURE);
}

// The general road: the figure as the DC describes it, built into engine
// objects by the default dispatcher.
BOOL ThroughTheDefaultDispatcher(const PLAT_GDI_DEVICE* device, SURFOBJ* so, const PLAT_GDI_DRAW* draw) {
  // Adds nothing of its own. What matters is that a dispatcher is installed: the DC then has to
  // describe the figure as a PLAT_GDI_DRAW instead of taking the short way.
  return PlatGdi_DefaultDispatch(device, so, draw);
}

// Everything of what the driver saw, as text: two roads that hand it the
// same objects give the same text.
std::string Described(const SeenPath& s) {
  std::string out = s.call + " fl=" + std::to_string(s.pathFlags);
  for (size_t i = 0; i < s.records.size(); ++i) {
    // The points are printed record by record, so two paths with the same points but split
    // differently also give different text.
    out += " [" + std::to_string(s.records[i].flags) + ":";
    for (const POINTFIX& p : s.points[i]) out += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    out += "]";
  }
  const RECTL& c = s.clipBounds;
  out += " clip=" + std::to_string(s.clipComplexity) + "/" + std::to_string(c.left) + "," + std::to_string(c.top) +
         "," + std::to_string(c.right) + "," + std::to_string(c.bottom);
  out += " pen=" + std::to_string(s.penColor) + " fill=" + std::to_string(s.fillColor);
  const LINEATTRS& l = s.line;
  // The width and style state are unions and are printed through their integer members, so for
  // geometric pens the comparison is of the exact float bits.
  out += " line=" + std::to_string(l.fl) + "/" + std::to_string(l.iJoin) + "/" + std::to_string(l.iEndCap) + "/" +
         std::to_string(l.elWidth.l) + "/" + std::to_string(l.eMiterLimit) + "/" + std::to_string(l.cstyle) + "/" +
         std::to_string(l.elStyleState.l);
  for (FLOAT e : s.style) out += " " + std::to_string(e);
  out += " mix=" + std::to_string(s.mix) + " opt=" + std::to_string(s.fillOptions) + (s.identity ? " id" : " xf");
  return out;
}

// Figures of one subpath go to the driver the short way, straight from the
// program's points into the path object, with the pen realized once while
// it draws; the driver must get what the general road gives, whatever the
// pen, brush, clip and origin.
TEST_F(PrinterDcTest, TheShortRoadOfFiguresHandsTheDriverWhatTheGeneralRoadDoes) {
  // Must come before OpenPage, which opens the device and picks up the driver table.
  UseTheSeeingDriver();
  OpenPage();
  const POINT line[] = {{10, 10}, {300, 40}, {120, 90}};
  const POINT bez[] = {{0, 0}, {10, 20}, {30, 40}, {50, 60}};
  const struct {
    const char* name;
    int penStyle, penWidth;  // penStyle -1: the NULL pen
    bool hollowBrush;
    RECT clip;               // empty: no clip
    POINT viewport;
  } states[] = {
      {"thin solid pen", PS_SOLID, 0, false, {0, 0, 0, 0}, {0, 0}},
      {"wide pen, hollow brush", PS_SOLID, 7, true, {0, 0, 0, 0}, {0, 0}},
      {"dashed pen", PS_DASHDOT, 2, false, {0, 0, 0, 0}, {0, 0}},
      {"no pen", -1, 0, false, {0, 0, 0, 0}, {0, 0}},
      {"clip holding every figure", PS_SOLID, 3, false, {0, 0, 1000, 1000}, {0, 0}},
      {"clip cutting the figures", PS_DOT, 1, false, {20, 20, 100, 100}, {0, 0}},
      {"clip outside the figures", PS_SOLID, 1, false, {2000, 2000, 2100, 2100}, {0, 0}},
      {"shifted origin", PS_SOLID, 5, false, {15, 15, 200, 200}, {-7, 33}},
  };
  for (const auto& st : states) {
    SCOPED_TRACE(st.name);
    std::vector<std::string> roads[2];
    for (int road = 0; road < 2; ++road) {
      // Road 0 is the short way, with no dispatcher set; road 1 forces the general one. Everything
      // else in the loop body is the same for both.
      PlatGdi_SetPathDispatcher(road == 0 ? nullptr : &ThroughTheDefaultDispatcher);
      HPEN pen = st.penStyle < 0 ? nullptr : CreatePen(st.penStyle, st.penWidth, RGB(0x10, 0x20, 0x30));
      HBRUSH brush = CreateSolidBrush(RGB(0xA0, 0xB0, 0xC0));
      HGDIOBJ oldPen = SelectObject(dc_, pen ? pen : GetStockObject(NULL_PEN));
      // The solid brush is created even when the hollow one is selected, so the clean-up below is
      // the same in every state.
      HGDIOBJ oldBrush = SelectObject(dc_, st.hollowBrush ? GetStockObject(NULL_BRUSH) : brush);
      // Set before the origin is moved, so the clip keeps its unshifted place while the figures
      // move under it.
      if (st.clip.right > st.clip.left) IntersectClipRect(dc_, st.clip.left, st.clip.top, st.clip.right, st.clip.bottom);
      SetViewportOrgEx(dc_, st.viewport.x, st.viewport.y, nullptr);
      // Forgets the other road's figures before this one draws.
      g_seen.clear();
      EXPECT_TRUE(Polyline(dc_, line, 3));
      EXPECT_TRUE(Polygon(dc_, line, 3));
      EXPECT_TRUE(PolyBezier(dc_, bez, 4));
      EXPECT_TRUE(Rectangle(dc_, 40, 50, 140, 70));
      MoveToEx(dc_, 5, 6, nullptr);
      EXPECT_TRUE(LineTo(dc_, 60, 6));
      for (const SeenPath& seen : g_seen) roads[road].push_back(Described(seen));
      // The same DC serves all the states, so origin, clip, pen and brush are put back before the
      // next pass.
      SetViewportOrgEx(dc_, 0, 0, nullptr);
      SelectClipRgn(dc_, nullptr);
      SelectObject(dc_, oldPen);
      SelectObject(dc_, oldBrush);
      // Null stands for the stock NULL pen, which was not created here and is not deleted.
      if (pen) DeleteObject(pen);
      DeleteObject(brush);
    }
    // Equal lists also mean that a figure dropped on one road, for want of a pen or because of the
    // clip, is dropped on the other.
    EXPECT_EQ(roads[1], roads[0]);
  }
  PlatGdi_SetPathDispatcher(nullptr);

  // A pen realized once is not taken for a later pen made where it lay:
  // each new pen draws in its own colour and width.
  const COLORREF colours[] = {RGB(0xFF, 0, 0), RGB(0, 0xFF, 0), RGB(0, 0, 0xFF)};
  g_seen.clear();
  for (size_t i = 0; i < 3; ++i) {
    // The widths come out as 0, 3 and 6, so the first pen is cosmetic and the others geometric.
    // Each pen is deleted before the next is made, which gives the new one the chance to take the
    // old one's place.
    HPEN pen = CreatePen(PS_SOLID, static_cast<int>(i) * 3, colours[i]);
    HGDIOBJ old = SelectObject(dc_, pen);
    EXPECT_TRUE(Polyline(dc_, line, 2));
    SelectObject(dc_, old);
    DeleteObject(pen);
  }
  ASSERT_EQ(3u, g_seen.size());
  EXPECT_EQ(0xFF0000u, g_seen[0].penColor);  // PAL_BGR: red in the high byte
  EXPECT_EQ(0x00FF00u, g_seen[1].penColor);
  EXPECT_EQ(0x0000FFu, g_seen[2].penColor);
  EXPECT_EQ(0u, g_seen[0].line.fl & LA_GEOMETRIC);
  EXPECT_FLOAT_EQ(3.0f, g_seen[1].line.elWidth.e);
  EXPECT_FLOAT_EQ(6.0f, g_seen[2].line.elWidth.e);
}

// Several closed figures go to the driver as one path of as many sub-paths,
// filled by the DC's fill mode: a ring of two squares under the winding
// rule, the inner one running the other way.
TEST_F(PrinterDcTest, PolyPolygonIsOnePathOfClosedSubPaths) {
  OpenPage();
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc_, red);
  HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
  SetPolyFillMode(dc_, WINDING);
  // One array holds both squares, and counts splits it into four points each. The outer square
  // winds once and the inner one once the other way, so the sum inside the inner square is 0 and
  // the winding rule leaves it empty.
  const POINT ring[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {25, 25}, {25, 75}, {75, 75}, {75, 25}};
  const INT counts[] = {4, 4};
  ASSERT_TRUE(PolyPolygon(dc_, ring, counts, 2));
  ASSERT_EQ(1u, g_draws.size());
  EXPECT_EQ(PLAT_GDI_FILL, g_draws[0].kind);
  ASSERT_EQ(2u, g_draws[0].subpaths.size());
  const ULONG kOne = PLAT_GDI_PD_BEGINSUBPATH | PLAT_GDI_PD_ENDSUBPATH | PLAT_GDI_PD_RESETSTYLE;
  EXPECT_EQ(kOne | PLAT_GDI_PD_CLOSEFIGURE, g_draws[0].subpaths[0].flags);
  EXPECT_TRUE(Same(Px({{25, 25}, {25, 75}, {75, 75}, {75, 25}}), g_draws[0].subpaths[1].points));
  EXPECT_EQ(static_cast<FLONG>(PLAT_GDI_FP_WINDINGMODE), g_draws[0].fillMode);
  // A figure of fewer than two points is refused, and nothing is drawn.
  const INT bad[] = {4, 1};
  // The first figure is good and the second too short. The whole call must be refused before
  // anything is drawn, which the count of 1 below confirms.
  EXPECT_FALSE(PolyPolygon(dc_, ring, bad, 2));
  EXPECT_FALSE(PolyPolygon(dc_, ring, counts, 0));
  EXPECT_EQ(1u, g_draws.size());
  SelectObject(dc_, oldPen);
  SelectObject(dc_, oldBrush);
  DeleteObject(red);
}

// A memory DC's raster fills the ring and leaves its hole.
TEST(RasterPolyPolygon, TheHoleOfARingStaysUnpainted) {
  HDC mem = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  // The negative height makes the rows run from the top down. At 32 bits a pixel, rows have no
  // padding, so pixel (x, y) is at y * 100 + x.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 100, -100, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HGDIOBJ bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, bits);
  HGDIOBJ old = SelectObject(mem, bitmap);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(mem, blue);
  HGDIOBJ oldPen = SelectObject(mem, GetStockObject(NULL_PEN));
  SetPolyFillMode(mem, WINDING);
  const POINT ring[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {25, 25}, {25, 75}, {75, 75}, {75, 25}};
  const INT counts[] = {4, 4};
  ASSERT_TRUE(PolyPolygon(mem, ring, counts, 2));
  // Masks off the top byte, which holds no colour, before comparing.
  auto pixel = [&](int x, int y) { return static_cast<const uint32_t*>(bits)[y * 100 + x] & 0xFFFFFF; };
  EXPECT_EQ(0x0000FFu, pixel(10, 10));   // blue in the 0x00RRGGBB of the rows
  EXPECT_EQ(0x0000FFu, pixel(90, 50));
  // The outer square counts +1 here and the inner one -1, so the pixel is not filled and keeps the
  // 0 it had before drawing.
  EXPECT_EQ(0u, pixel(50, 50)) << "the hole";
  // Pen, brush and bitmap are taken out of the DC first, so that the deletions after it are not
  // refused.
  SelectObject(mem, oldPen);
  SelectObject(mem, oldBrush);
  SelectObject(mem, old);
  EXPECT_TRUE(DeleteObject(blue));
  DeleteObject(bitmap);
  DeleteDC(mem);
}

}  // namespace
