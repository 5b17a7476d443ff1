// Stamps and job annotations: the layout arithmetic, the picture file
// reader, and the drawing through a printer DC whose driver records every
// escape, text, figure and bitmap transfer it is given.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/value_access.h"
#include "entry_test_support.h"
#include "fake_printer.h"
#include "plat/ddi_engine.h"
#include "plat/gdi_bridge.h"
#include "ui/docevent.h"
#include "ui/stamps.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/winddi.h"

namespace fs = std::filesystem;

namespace {

// ---- layout arithmetic ----

struct Box {
  float minX, minY, maxX, maxY;
};

// The four corners of a box of w x h placed by the layout, as a bounding box.
Box Placed(const STAMP_LAYOUT& layout, float w, float h, DWORD index) {
  // All four corners are needed because, once turned, a different corner can hold each extreme: at
  // 30 degrees the leftmost point comes from (0, h), at -30 degrees from (0, 0).
  const STAMP_POINT corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  // The bounds start inside out, so the first corner replaces all four values and no separate
  // first-corner case is needed.
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const STAMP_POINT& c : corners) {
    STAMP_POINT p{};
    // This has to be an EXPECT: the fatal ASSERT macros return without a value and compile only in
    // void functions. A refused corner leaves p at (0, 0) and the loop goes on.
    EXPECT_EQ(0, UI_StampTransformPoint(&layout, &c, index, &p));
    b.minX = std::min(b.minX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxX = std::max(b.maxX, p.x);
    b.maxY = std::max(b.maxY, p.y);
  }
  return b;
}

// Compares each single placement with bounds worked out independently of the layout's matrix. A w
// x h box turned by a spans w|cos a| + h|sin a| across and w|sin a| + h|cos a| down. For 30
// degrees and 1200 x 300 that is about 1189 x 860, so position 0x202 puts its top left corner near
// (1405, 1070) in the 4000 x 3000 area.
TEST(StampLayout, TurnedBoxesLieInTheAreaAtTheirAlignedEdges) {
  const float areaW = 4000, areaH = 3000, w = 1200, h = 300;
  struct Case {
    SHORT angle;
    WORD position;
  } cases[] = {
      {0, 0x101},   {0, 0x202},  {0, 0x303},  {30, 0x101},  {30, 0x202}, {30, 0x303},
      {45, 0x301},  {90, 0x103}, {-30, 0x101}, {-30, 0x303}, {-60, 0x202}, {-90, 0x302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " position 0x" << std::hex << c.position);
    STAMP_LAYOUT layout;
    ASSERT_EQ(1, UI_StampComputeLayout(areaW, areaH, w, h, c.angle, STAMP_FRAME_RECTANGLE, c.position, &layout));
    // A non-zero position asks for one placement, which the layout reports as 0 columns and 0
    // rows. Tiling that happens to need one cell reports 1 and 1 instead, so the two cases stay
    // distinguishable.
    EXPECT_EQ(0, layout.columns);
    EXPECT_EQ(0, layout.rows);
    // The digits of pi matter here. At 90 degrees the expected cosine is just the rounding
    // remainder of this constant, about -5e-12, and EXPECT_FLOAT_EQ allows four units in the last
    // place, so a layout computed with a more exact pi would fail that row.
    const double a = c.angle * 3.1415926536 / 180;
    EXPECT_FLOAT_EQ(static_cast<float>(std::cos(a)), layout.m11);
    EXPECT_FLOAT_EQ(static_cast<float>(std::sin(a)), layout.m12);
    EXPECT_FLOAT_EQ(static_cast<float>(-std::sin(a)), layout.m21);
    const double turnedW = w * std::fabs(std::cos(a)) + h * std::fabs(std::sin(a));
    const double turnedH = w * std::fabs(std::sin(a)) + h * std::fabs(std::cos(a));
    const Box b = Placed(layout, w, h, 0);
    EXPECT_NEAR(turnedW, b.maxX - b.minX, 0.5);
    EXPECT_NEAR(turnedH, b.maxY - b.minY, 0.5);
    // The position holds the horizontal choice in bits 8 to 11 and the vertical one in bits 0 to
    // 3, each 1 for the near edge, 2 for the middle and 3 for the far edge. 0x301 is therefore
    // right and top, 0x103 left and bottom.
    const double wantX = (c.position & 0xF00) == 0x100 ? 0 : (c.position & 0xF00) == 0x200 ? (areaW - turnedW) / 2
                                                                                           : areaW - turnedW;
    const double wantY = (c.position & 0xF) == 1 ? 0 : (c.position & 0xF) == 2 ? (areaH - turnedH) / 2
                                                                               : areaH - turnedH;
    EXPECT_NEAR(wantX, b.minX, 0.5);
    EXPECT_NEAR(wantY, b.minY, 0.5);
    // One placement only.
    const STAMP_POINT origin{0, 0};
    STAMP_POINT out{};
    EXPECT_EQ(-1, UI_StampTransformPoint(&layout, &origin, 1, &out));
  }
}

// Placed in the middle, a 300 x 300 box in a 1000 x 800 area starts at (350, 250), so its centre
// (150, 150) must land on (500, 400). The angle may not move that point, which is why the same
// numbers hold for every turn.
TEST(StampLayout, ACircleTurnsAboutItsCentreAndKeepsItsSize) {
  for (SHORT angle : {0, 20, 45, -70}) {
    STAMP_LAYOUT layout;
    ASSERT_EQ(1, UI_StampComputeLayout(1000, 800, 300, 300, angle, STAMP_FRAME_ELLIPSE, 0x202, &layout));
    const STAMP_POINT centre{150, 150};
    STAMP_POINT p{};
    ASSERT_EQ(0, UI_StampTransformPoint(&layout, &centre, 0, &p));
    EXPECT_NEAR(500, p.x, 0.01) << angle;
    EXPECT_NEAR(400, p.y, 0.01) << angle;
  }
}

// Position 0 selects tiling, and the return value is the number of cells. 1000 / 300 rounds up to
// 4 columns and 500 / 200 to 3 rows, so 12 cells cover the area and the last ones overhang it.
// Cells are numbered along the rows: index = row * columns + column.
TEST(StampLayout, TilingCountsCellsRoundedUpAndPlacesEachCell) {
  STAMP_LAYOUT layout;
  ASSERT_EQ(12, UI_StampComputeLayout(1000, 500, 300, 200, 0, STAMP_FRAME_NONE, 0, &layout));
  EXPECT_EQ(4, layout.columns);
  EXPECT_EQ(3, layout.rows);
  EXPECT_FLOAT_EQ(300, layout.cellWidth);
  EXPECT_FLOAT_EQ(200, layout.cellHeight);
  const STAMP_POINT corner{10, 20};
  STAMP_POINT p{};
  // Index 5 is 5 mod 4 = 1 across and 5 div 4 = 1 down, so the point (10, 20) moves by one cell of
  // 300 x 200 to (310, 220).
  ASSERT_EQ(0, UI_StampTransformPoint(&layout, &corner, 5, &p));  // column 1, row 1
  EXPECT_FLOAT_EQ(310, p.x);
  EXPECT_FLOAT_EQ(220, p.y);
  ASSERT_EQ(0, UI_StampTransformPoint(&layout, &corner, 11, &p));  // column 3, row 2
  EXPECT_FLOAT_EQ(910, p.x);
  EXPECT_FLOAT_EQ(420, p.y);
  // Valid indexes run from 0 to count - 1, so 12 is the first one refused.
  EXPECT_EQ(-1, UI_StampTransformPoint(&layout, &corner, 12, &p));

  // A turned stamp on an area smaller than one of its cells: one placement,
  // and the whole turned box inside the cell.
  ASSERT_EQ(1, UI_StampComputeLayout(100, 100, 600, 150, 35, STAMP_FRAME_RECTANGLE, 0, &layout));
  EXPECT_EQ(1, layout.columns);
  EXPECT_EQ(1, layout.rows);
  // Turning alone would carry corner (0, 150) to about x = -86, since 150 * sin 35 is 86. Bounds
  // that begin at 0 and end at the cell size show that the layout also shifts the turned box back
  // into its cell, here about 578 x 467.
  const Box b = Placed(layout, 600, 150, 0);
  EXPECT_NEAR(0, b.minX, 0.5);
  EXPECT_NEAR(0, b.minY, 0.5);
  EXPECT_NEAR(layout.cellWidth, b.maxX, 0.5);
  EXPECT_NEAR(layout.cellHeight, b.maxY, 0.5);
  EXPECT_EQ(-1, UI_StampTransformPoint(&layout, &corner, 1, &p));
}

TEST(StampLayout, PlacementsAreCappedAndBadArgumentsRefused) {
  STAMP_LAYOUT layout;
  // A million divided by 0.01 gives 100 million cells each way, whose product no int can hold. The
  // count stops at 134217727 and columns and rows at 0xFFFF separately, so at the cap the count is
  // no longer columns times rows.
  EXPECT_EQ(134217727, UI_StampComputeLayout(1e6f, 1e6f, 0.01f, 0.01f, 0, STAMP_FRAME_NONE, 0, &layout));
  EXPECT_EQ(0xFFFF, layout.columns);
  EXPECT_EQ(0xFFFF, layout.rows);
  // Just under the cap is answered as it is.
  EXPECT_EQ(8192 * 8192, UI_StampComputeLayout(8192, 8192, 1, 1, 0, STAMP_FRAME_NONE, 0, &layout));
  // An empty box or area tiles nothing.
  EXPECT_EQ(0, UI_StampComputeLayout(1000, 1000, 0, 10, 0, STAMP_FRAME_NONE, 0, &layout));
  EXPECT_EQ(0, UI_StampComputeLayout(0, 1000, 10, 10, 0, STAMP_FRAME_NONE, 0, &layout));
  // -1 marks a call that could not be carried out, whereas 0 above is a proper answer meaning
  // there is nothing to draw. Callers have to tell the two apart.
  EXPECT_EQ(-1, UI_StampComputeLayout(1000, 1000, 10, 10, 0, STAMP_FRAME_NONE, 0, nullptr));
  const STAMP_POINT point{0, 0};
  STAMP_POINT out{};
  EXPECT_EQ(-1, UI_StampTransformPoint(nullptr, &point, 0, &out));
  EXPECT_EQ(-1, UI_StampTransformPoint(&layout, nullptr, 0, &out));
  EXPECT_EQ(-1, UI_StampTransformPoint(&layout, &point, 0, nullptr));
}

// ---- picture files ----

void Put16(std::string* s, size_t at, uint16_t v) {
  (*s)[at] = static_cast<char>(v & 0xFF);
  (*s)[at + 1] = static_cast<char>(v >> 8);
}
// Stores the low byte first, the order bitmap headers use: 0x00FF0000 becomes 00 00 FF 00. It
// overwrites in place, so the string must already hold at least at + 4 bytes.
void Put32(std::string* s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*s)[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A bitmap file: 14-byte file header, an info header of `headerSize`
// bytes, `tableBytes` of masks or colours, then the rows (filled with 0x5A).
std::string BmpFile(int32_t width, int32_t height, uint16_t bpp, uint32_t compression = BI_RGB,
                    uint32_t headerSize = 40, uint32_t tableBytes = 0, int32_t pelsPerMetre = 3780,
                    uint32_t colours = 0) {
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12.
  // The sum is done in 64 bits because the malformed cases pass widths up to 0x7FFFFFFF.
  const uint64_t stride = (static_cast<uint64_t>(width > 0 ? width : 0) * bpp + 31) / 32 * 4;
  // A negative height means rows stored top-down, and only its size counts here. It is widened
  // before the sign is turned because INT32_MIN has no positive counterpart in 32 bits.
  const uint64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
  const uint64_t image = stride * rows;
  const uint32_t offBits = 14 + headerSize + tableBytes;
  std::string s(offBits, '\0');
  s[0] = 'B';
  s[1] = 'M';
  // Offsets here are from the start of the file, so an info header field lies 14 bytes further
  // than in BITMAPINFOHEADER. The image size field at 34 is left 0, and the tests later patch
  // fields through these same offsets.
  Put32(&s, 2, static_cast<uint32_t>(offBits + image));
  Put32(&s, 10, offBits);
  Put32(&s, 14, headerSize);
  Put32(&s, 18, static_cast<uint32_t>(width));
  Put32(&s, 22, static_cast<uint32_t>(height));
  Put16(&s, 26, 1);
  Put16(&s, 28, bpp);
  Put32(&s, 30, compression);
  Put32(&s, 38, static_cast<uint32_t>(pelsPerMetre));
  Put32(&s, 42, static_cast<uint32_t>(pelsPerMetre));
  Put32(&s, 46, colours);
  // The table counts up from 0x10 while the rows hold 0x5A, so a test can tell from a single byte
  // whether it is looking at the table or at pixels.
  for (uint32_t i = 0; i < tableBytes; ++i) s[14 + headerSize + i] = static_cast<char>(0x10 + i);
  // Pictures of 16 MiB or more get their headers and no rows. That keeps the overflow cases cheap:
  // a 2 pixel wide picture of INT32_MIN rows would otherwise need 8 * 2^31 bytes.
  if (image < (1u << 24)) s.append(static_cast<size_t>(image), '\x5A');
  return s;
}

// Gives each picture a file name of its own within a test, picture1.bmp, picture2.bmp and so on,
// so no case can read what an earlier one left behind. Google Test builds a new fixture object for
// each test, which starts the counter again.
class StampFileTest : public pcltest::SysRootTest {
 protected:
  std::u16string Write(const std::string& bytes) {
    const std::u16string path = u"C:\\Stamps\\picture" + uitest::W(std::to_string(++files_)) + u".bmp";
    uitest::WriteLayerFile(path, bytes);
    return path;
  }
  int files_ = 0;
};

TEST_F(StampFileTest, WellFormedPicturesLoadAsPackedBitmaps) {
  // 24 bits, bottom-up, 3 x 2: rows of 12 bytes (9 padded to 4).
  DWORD offset = 0;
  // The returned block belongs to the caller, who frees it with GlobalFree. It holds header, masks
  // or colour table, and rows in one piece, and offset tells where the rows begin inside it.
  void* dib = PAGE_LoadDibFile(Write(BmpFile(3, 2, 24)).c_str(), 0, &offset);
  ASSERT_NE(nullptr, dib);
  const auto* h = static_cast<const BITMAPINFOHEADER*>(dib);
  EXPECT_EQ(40u, h->biSize);
  EXPECT_EQ(3, h->biWidth);
  EXPECT_EQ(2, h->biHeight);
  EXPECT_EQ(40u, offset);
  // The file leaves its image size at 0, so the loader must have worked this out: 2 rows of 12
  // bytes. Byte 23 checked below is the last of them, which shows the rows were copied to their
  // end.
  EXPECT_EQ(24u, h->biSizeImage);
  EXPECT_EQ(0x5A, static_cast<const BYTE*>(dib)[offset + 23]);
  GlobalFree(dib);

  // 8 bits with a 16-colour table: the table follows the header.
  dib = PAGE_LoadDibFile(Write(BmpFile(4, -2, 8, BI_RGB, 40, 64, 0, 16)).c_str(), 0, &offset);
  ASSERT_NE(nullptr, dib);
  // 16 colours of 4 bytes follow the 40-byte header, so the rows start at 104. The count comes
  // from the header's colour field and not from the 256 entries that 8 bits could address.
  EXPECT_EQ(40u + 64u, offset);
  EXPECT_EQ(16u, static_cast<const BITMAPINFOHEADER*>(dib)->biClrUsed);
  EXPECT_EQ(0x10, static_cast<const BYTE*>(dib)[40]);
  // The negative height has to survive loading, since its sign is what says the rows are stored
  // top-down.
  EXPECT_EQ(-2, static_cast<const BITMAPINFOHEADER*>(dib)->biHeight);
  GlobalFree(dib);

  // A 124-byte header with channel masks inside it: the masks are kept
  // right after a 40-byte header.
  std::string v5 = BmpFile(2, 2, 32, BI_BITFIELDS, 124);
  // File offset 54 is byte 40 of the info header, the place where the longer header forms keep
  // their red, green and blue masks.
  Put32(&v5, 54, 0x00FF0000);
  Put32(&v5, 58, 0x0000FF00);
  Put32(&v5, 62, 0x000000FF);
  dib = PAGE_LoadDibFile(Write(v5).c_str(), 0, &offset);
  ASSERT_NE(nullptr, dib);
  // 40 header bytes and three masks of 4 bytes make 52: the rest of the 124-byte header is not
  // carried over.
  EXPECT_EQ(52u, offset);
  const BYTE* masks = static_cast<const BYTE*>(dib) + 40;
  EXPECT_EQ(0x00FF0000u, static_cast<uint32_t>(masks[0] | masks[1] << 8 | masks[2] << 16 | masks[3] << 24));
  GlobalFree(dib);
}

// Each case starts from a picture BmpFile builds and spoils it in one respect, so a refusal points
// at the check concerned. Every refusal must give a null block and an offset of 0.
TEST_F(StampFileTest, MalformedPicturesAreRefusedWithoutReadingPastTheFile) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty file", ""});
  // 14 bytes of file header and 40 of info header make 54, so 50 bytes end inside the info header.
  cases.push_back({"headers cut short", BmpFile(2, 2, 24).substr(0, 50)});
  std::string magic = BmpFile(2, 2, 24);
  magic[0] = 'X';
  cases.push_back({"no BM mark", magic});
  std::string smallHeader = BmpFile(2, 2, 24);
  Put32(&smallHeader, 14, 20);
  cases.push_back({"header below 40 bytes and no core header", smallHeader});
  std::string hugeHeader = BmpFile(2, 2, 24);
  Put32(&hugeHeader, 14, 0xFFFFFFF0u);
  cases.push_back({"header past the file", hugeHeader});
  std::string farBits = BmpFile(2, 2, 24);
  Put32(&farBits, 10, 0x7FFFFFFF);
  cases.push_back({"rows past the file", farBits});
  // A 16 x 16 picture of 24 bits has 16 rows of 48 bytes, 768 in all. Dropping one byte tests the
  // exact boundary of the length check.
  std::string shortRows = BmpFile(16, 16, 24);
  shortRows.resize(shortRows.size() - 1);
  cases.push_back({"rows one byte short", shortRows});
  cases.push_back({"3 bits a pixel", BmpFile(2, 2, 3)});
  std::string planes = BmpFile(2, 2, 24);
  Put16(&planes, 26, 2);
  cases.push_back({"two planes", planes});
  cases.push_back({"width 0", BmpFile(0, 2, 24)});
  cases.push_back({"height of the lowest number", BmpFile(2, INT32_MIN, 24)});
  cases.push_back({"masks on 24 bits", BmpFile(2, 2, 24, BI_BITFIELDS, 40, 12)});
  // The full 256-entry table of 1024 bytes is supplied, so the compression kind is the only reason
  // left to refuse this one.
  cases.push_back({"run-length rows", BmpFile(2, 2, 8, 1, 40, 1024)});
  // The table really holds the 257 entries that the header counts (1028 bytes), so the refusal has
  // to come from the limit of 256 colours and not from missing data.
  cases.push_back({"more colours than 8 bits hold", BmpFile(2, 2, 8, BI_RGB, 40, 1028, 3780, 257)});
  cases.push_back({"colour table past the rows", BmpFile(2, 2, 4, BI_RGB, 40, 16, 3780, 16).substr(0, 14 + 40 + 8)});
  // Three masks take 12 bytes, yet the rows are declared to begin after only 4. The file is long
  // enough to read 12 bytes there, but they would run into the rows.
  cases.push_back({"masks missing after a short header", BmpFile(2, 2, 16, BI_BITFIELDS, 40, 4)});
  cases.push_back({"rows whose size overflows", BmpFile(0x7FFFFFFF, 0x7FFFFFFF, 32)});
  for (const Case& c : cases) {
    // Starting at 99 makes the later check for 0 meaningful: the loader has to write the offset
    // even when it refuses the file.
    DWORD offset = 99;
    void* dib = PAGE_LoadDibFile(Write(c.bytes).c_str(), 0, &offset);
    EXPECT_EQ(nullptr, dib) << c.what;
    EXPECT_EQ(0u, offset) << c.what;
    if (dib != nullptr) GlobalFree(dib);
  }
  EXPECT_EQ(nullptr, PAGE_LoadDibFile(u"C:\\Stamps\\missing.bmp", 0, nullptr));
  EXPECT_EQ(nullptr, PAGE_LoadDibFile(u"", 0, nullptr));
  EXPECT_EQ(nullptr, PAGE_LoadDibFile(nullptr, 0, nullptr));
}

// The other forms a picture file comes in: without the file header (the
// rows follow the colour table), with the old 12-byte core header (3-byte
// colours), and read in greys, where only colours are turned: table
// entries, and the pixels of 24-bit rows with their padding left alone.
TEST_F(StampFileTest, HeaderlessCoreAndGreyedPicturesLoad) {
  // Header-less, 4 bits, 2 colours counted, 2 x 1: header, 8 table bytes, one row.
  std::string headerless = BmpFile(2, 1, 4, BI_RGB, 40, 8, 3780, 2).substr(14);
  DWORD offset = 0;
  void* dib = PAGE_LoadDibFile(Write(headerless).c_str(), 0, &offset);
  ASSERT_NE(nullptr, dib);
  // Without a file header nothing states where the rows begin, so the place is derived: 40 header
  // bytes plus 2 colours of 4 bytes.
  EXPECT_EQ(48u, offset);
  EXPECT_EQ(0x5A, static_cast<const BYTE*>(dib)[48]);
  GlobalFree(dib);

  // Core header: 16-bit width 2, height -1 (top-down), 8 bits, 256 triples.
  std::string core(14 + 12, '\0');
  core[0] = 'B';
  core[1] = 'M';
  // The size 12 is what identifies a core header. Its width, height, planes and bits are 16-bit
  // fields at file offsets 18 to 24, so a height of 0xFFFF must be sign-extended to -1.
  Put32(&core, 14, 12);
  Put16(&core, 18, 2);
  Put16(&core, 20, 0xFFFF);
  Put16(&core, 22, 1);
  Put16(&core, 24, 8);
  for (int n = 0; n < 256; ++n) core += std::string{static_cast<char>(n), static_cast<char>(n + 1), static_cast<char>(n + 2)};
  // The row offset is taken after the colour triples are appended and before the row is, giving 14
  // + 12 + 768 = 794. Moving this line past the next append would point it at the end of the file.
  Put32(&core, 10, static_cast<uint32_t>(core.size()));
  core += std::string("\x01\x02\0\0", 4);
  // Preset to 1 so that the 0 expected below proves the loader wrote the flag for a file that has
  // its header.
  int headerlessFlag = 1;
  dib = PAGE_LoadDibFileEx(Write(core).c_str(), 0, &offset, &headerlessFlag);
  ASSERT_NE(nullptr, dib);
  EXPECT_EQ(0, headerlessFlag);
  const auto* h = static_cast<const BITMAPINFOHEADER*>(dib);
  EXPECT_EQ(40u, h->biSize);
  EXPECT_EQ(2, h->biWidth);
  EXPECT_EQ(-1, h->biHeight);
  EXPECT_EQ(256u, h->biClrUsed);
  // The 256 triples are widened to 4 bytes each, so the table grows from 768 to 1024 bytes and the
  // rows start at 1064. Entry n then lies at table + 4 * n, which is why entry 5 is read at 20.
  EXPECT_EQ(40u + 1024u, offset);
  const BYTE* table = static_cast<const BYTE*>(dib) + 40;
  EXPECT_EQ(std::vector<BYTE>({5, 6, 7, 0}), std::vector<BYTE>(table + 20, table + 24)) << "entry 5, widened";
  EXPECT_EQ(2, static_cast<const BYTE*>(dib)[offset + 1]);
  GlobalFree(dib);

  // Greys: a 24-bit row of two pixels and its two fill bytes.
  std::string colour = BmpFile(2, 1, 24);
  // Two 24-bit pixels fill 6 bytes and are padded to 8, so the only row is the last 8 bytes of the
  // file.
  const size_t rowAt = colour.size() - 8;
  const char row[8] = {10, 20, 30, 50, 50, 50, 7, 7};  // blue, green, red; a grey; the fill
  colour.replace(rowAt, 8, row, 8);
  dib = PAGE_LoadDibFileEx(Write(colour).c_str(), DIB_GREY, &offset, nullptr);
  ASSERT_NE(nullptr, dib);
  const BYTE* pixels = static_cast<const BYTE*>(dib) + offset;
  // The weights 85, 86 and 85 add up to 256, so the shift divides exactly and a pixel that is
  // already grey stays as it is. The first pixel gives (40 * 85 + 20 * 86) >> 8 = 5120 >> 8 = 20;
  // the second, 50 in each channel, gives 50 again.
  const BYTE grey = static_cast<BYTE>(((30 + 10) * 85 + 20 * 86) >> 8);
  EXPECT_EQ(std::vector<BYTE>({grey, grey, grey, 50, 50, 50, 7, 7}), std::vector<BYTE>(pixels, pixels + 8));
  GlobalFree(dib);
  // A 32-bit picture's pixels are left as they are.
  std::string deep = BmpFile(1, 1, 32);
  deep.replace(deep.size() - 4, 4, std::string("\x0A\x14\x1E\x00", 4));
  dib = PAGE_LoadDibFileEx(Write(deep).c_str(), DIB_GREY, &offset, nullptr);
  ASSERT_NE(nullptr, dib);
  // These are the same three channel values as the first pixel above, so greying would have turned
  // this byte from 0x1E into 20, which is 0x14.
  EXPECT_EQ(0x1E, static_cast<const BYTE*>(dib)[offset + 2]);
  GlobalFree(dib);

  // A file larger than any picture is refused before it is read.
  std::string huge = BmpFile(1, 1, 24);
  // The headers still describe a proper 1 x 1 picture and the surplus is only zero bytes, so it is
  // the file's length alone, one byte above the limit, that this case puts to the test.
  huge.resize(DIB_MOST_FILE_BYTES + 1, '\0');
  EXPECT_EQ(nullptr, PAGE_LoadDibFile(Write(huge).c_str(), 0, &offset));
}

// ---- drawing through a recording driver ----

constexpr ULONG kFailed = 0xFFFFFFFFu;

// One driver escape with its own copy of the input, because the caller's buffer need not outlive
// the call. Value reads a LONG at a byte offset and gives 0 when the input is too short, so a test
// that expects 0 should also check the size where the difference matters.
struct Escape {
  ULONG code;
  std::vector<BYTE> in;
  LONG Value(size_t at = 0) const {
    LONG v = 0;
    if (in.size() >= at + 4) std::memcpy(&v, in.data() + at, 4);
    return v;
  }
};
struct TextCall {
  std::u16string text;
  POINTL first;
  ULONG colour;
  LONG escapement;  // tenths of a degree, from the font's transform
};
struct Transfer {
  RECTL dest;
  ROP4 rop4;
};

// Serves as both log and script: the driver functions append to the vectors, while a test sets
// refused, textAnswer and the answer fields beforehand to decide what the driver replies.
// Assigning a new Recorder clears both halves at once.
struct Recorder {
  std::vector<Escape> escapes;
  std::vector<TextCall> texts;
  std::vector<PLAT_GDI_DRAW> draws;
  std::vector<Transfer> transfers;
  std::set<ULONG> refused;  // escape codes answered with failure
  BOOL textAnswer = TRUE;
  JOB_ANNOTATION_TEXTS annotations{};
  bool annotationsKept = true;
  PAGE_EVENT_INFO pageInfo{};
  DWORD jobId = 0;
  DWORD setNumber = 0;
  // The settings block handed out for DRVESC_GET_SETTINGS. Empty means the escape is refused;
  // otherwise it must hold at least UI_SETTINGS_SIZE bytes, because that many are copied from it.
  std::vector<BYTE> second;
};
// Global because the driver functions are reached through a plain function table and receive
// nothing that leads back to the running test.
Recorder g_rec;

std::vector<ULONG> Codes() {
  std::vector<ULONG> codes;
  for (const Escape& e : g_rec.escapes) codes.push_back(e.code);
  return codes;
}

ULONG RecEscape(SURFOBJ*, ULONG code, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut) {
  const BYTE* in = static_cast<const BYTE*>(pvIn);
  // Logged before any refusal is decided, so an escape that fails still shows up in Codes().
  g_rec.escapes.push_back(Escape{code, in ? std::vector<BYTE>(in, in + cjIn) : std::vector<BYTE>()});
  if (g_rec.refused.count(code)) return kFailed;
  auto out = [&](const void* data, ULONG size) -> ULONG {
    // The caller's buffer must have exactly the size of the answer. A mismatch in size fails just
    // like a refusal, so a test also notices when the two sides disagree about a structure.
    if (pvOut == nullptr || cjOut != size) return kFailed;
    std::memcpy(pvOut, data, size);
    return 1;
  };
  switch (code) {
    case DRVESC_GET_ANNOTATIONS:
      if (!g_rec.annotationsKept) return kFailed;
      return out(&g_rec.annotations, sizeof(g_rec.annotations));
    case DRVESC_PAGE_EVENT_INFO: return out(&g_rec.pageInfo, sizeof(g_rec.pageInfo));
    case DRVESC_GET_JOB_ID: return out(&g_rec.jobId, 4);
    case DRVESC_GET_SET_NUMBER: return out(&g_rec.setNumber, 4);
    case DRVESC_GET_SETTINGS:
      if (g_rec.second.empty()) return kFailed;
      return out(g_rec.second.data(), UI_SETTINGS_SIZE);
    // Section and origin escapes end here: they have no output to fill and simply succeed unless a
    // test lists them in refused.
    default: return 1;
  }
}

BOOL RecTextOut(SURFOBJ*, STROBJ* str, FONTOBJ* font, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ* fore, BRUSHOBJ*, POINTL*,
                MIX) {
  TextCall c{};
  c.text.assign(str->pwszOrg, str->pwszOrg + str->cGlyphs);
  GLYPHPOS* gp = str->pgp;
  ULONG n = str->cGlyphs;
  // A STROBJ may come without its glyph positions, which then have to be enumerated. One batch is
  // enough because only the first glyph's position is kept.
  if (gp == nullptr) {
    STROBJ_vEnumStart(str);
    STROBJ_bEnum(str, &n, &gp);
  }
  if (n > 0) c.first = gp[0].ptl;
  c.colour = fore->iSolidColor;
  XFORML m{};
  XFORMOBJ_iGetXform(FONTOBJ_pxoGetXform(font), &m);
  // The font transform reports a counter-clockwise turn with a negative eM12 because device y
  // grows downwards, hence the minus sign. For 30 degrees eM11 is 0.866 and eM12 is -0.5, so atan2
  // gives 0.5236 and the result is 300 tenths.
  c.escapement = std::lround(std::atan2(-m.eM12, m.eM11) * 1800 / 3.1415926536);
  g_rec.texts.push_back(c);
  return g_rec.textAnswer;
}

BOOL RecBitBlt(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL* dest, POINTL*, POINTL*, BRUSHOBJ*, POINTL*,
               ROP4 rop4) {
  g_rec.transfers.push_back(Transfer{*dest, rop4});
  return TRUE;
}
BOOL RecStretchBlt(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*, RECTL* dest, RECTL*,
                   POINTL*, ULONG) {
  // This entry point carries no raster operation, so the plain source copy 0xCCCC is recorded.
  // Tests can then compare rop4 the same way whichever transfer function was called.
  g_rec.transfers.push_back(Transfer{*dest, 0xCCCC});
  return TRUE;
}
BOOL RecStretchBltROP(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*, RECTL* dest,
                      RECTL*, POINTL*, ULONG, BRUSHOBJ*, ROP4 rop4) {
  g_rec.transfers.push_back(Transfer{*dest, rop4});
  return TRUE;
}
BOOL Yes(SURFOBJ*) { return TRUE; }
BOOL YesDoc(SURFOBJ*, LPWSTR, DWORD) { return TRUE; }
BOOL YesEnd(SURFOBJ*, FLONG) { return TRUE; }

// The driver offers no path functions. Stroked frames reach the recorder through RecordDraw
// instead, which the fixture installs as the path dispatcher.
DRVFN g_table[] = {{INDEX_DrvEscape, reinterpret_cast<PFN>(&RecEscape)},
                   {INDEX_DrvStartDoc, reinterpret_cast<PFN>(&YesDoc)},
                   {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&YesEnd)},
                   {INDEX_DrvStartPage, reinterpret_cast<PFN>(&Yes)},
                   {INDEX_DrvSendPage, reinterpret_cast<PFN>(&Yes)},
                   {INDEX_DrvTextOut, reinterpret_cast<PFN>(&RecTextOut)},
                   {INDEX_DrvBitBlt, reinterpret_cast<PFN>(&RecBitBlt)},
                   {INDEX_DrvStretchBlt, reinterpret_cast<PFN>(&RecStretchBlt)},
                   {INDEX_DrvStretchBltROP, reinterpret_cast<PFN>(&RecStretchBltROP)}};

BOOL RecOpen(LPCWSTR printer, const DEVMODEW*, PLAT_GDI_DEVICE* device) {
  return pcltest::OpenFakeDevice(printer, pcltest::FakeDriver(g_table), SIZEL{4800, 6400}, SIZEL{5100, 6600}, device);
}
const PLAT_GDI_DEVICE_PROVIDER kRecorder = {&RecOpen, &pcltest::CloseFakeDevice, nullptr, nullptr, nullptr};

BOOL RecordDraw(const PLAT_GDI_DEVICE*, SURFOBJ*, const PLAT_GDI_DRAW* draw) {
  g_rec.draws.push_back(*draw);
  return TRUE;
}

// Reads the setting first to learn its type and length, then writes the new value with the same
// two, so callers need not know how wide a number is stored. A setting that cannot be read gives
// false and nothing is written. The setting may live in either block; the other pointer can be
// null.
bool SetNumber(DM_FEATURE_ID id, void* devmode, void* second, uint64_t value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0) return false;
  slot = value;
  return DM_SetValue(id, devmode, second, type, length, &slot) == 0;
}
// The setting takes the address of the text through the 64-bit slot, and the length is in bytes
// with the terminator: "DRAFT" gives 12. Copying the pointer with memcpy leaves the slot's
// remaining bytes 0 where pointers are shorter than 8 bytes.
bool SetText(DM_FEATURE_ID id, void* devmode, void* second, const std::u16string& text) {
  const void* address = text.c_str();
  uint64_t slot = 0;
  std::memcpy(&slot, &address, sizeof(address));
  return DM_SetValue(id, devmode, second, DMT_TEXT, static_cast<uint32_t>((text.size() + 1) * 2), &slot) == 0;
}
bool SetFont(DM_FEATURE_ID id, void* devmode, const LOGFONTW& font) {
  // 92 bytes is the size of a LOGFONTW with 16-bit characters: 28 bytes of numbers and flags and
  // 32 characters of face name.
  BYTE block[92] = {};
  std::memcpy(block, &font, sizeof(font));
  const void* address = block;
  uint64_t slot = 0;
  std::memcpy(&slot, &address, sizeof(address));
  return DM_SetValue(id, devmode, nullptr, DMT_BLOCK, sizeof(block), &slot) == 0;
}

LOGFONTW StampFont(LONG points, LONG escapement = 0, LONG weight = FW_NORMAL, BYTE italic = 0) {
  LOGFONTW lf{};
  // The height is stored in points, not in device units; Measure shows the conversion to pixels.
  lf.lfHeight = points;
  lf.lfEscapement = escapement;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  std::u16string(u"Liberation Sans").copy(lf.lfFaceName, LF_FACESIZE - 1);
  return lf;
}

// Gives every test a DC on the recording driver with a document and a page already open, and a
// private copy of the settings to change. The tests call the stamp code directly with devmode_ and
// info_, as if the page were about to end.
class StampDrawTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts);
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / "LiberationSans-Regular.ttf",
                  fs::path(fonts) / "LiberationSans-Regular.ttf", fs::copy_options::overwrite_existing);
    DEVMODEW* dm = nullptr;
    ASSERT_EQ(1, UI_DocEventCopyDevmode(printer_, nullptr, &dm));
    ASSERT_NE(nullptr, dm);
    // The settings are copied out so that the block can be handed straight back to the function
    // that frees it; later changes touch only the copy.
    devmode_.assign(reinterpret_cast<BYTE*>(dm), reinterpret_cast<BYTE*>(dm) + UI_DEVMODE_SIZE);
    UI_DocEventFreeDevmode(dm);
    ASSERT_TRUE(SetNumber(20, devmode_.data(), nullptr, 600));

    g_rec = Recorder();
    PlatGdi_SetDeviceProvider(&kRecorder);
    PlatGdi_SetPathDispatcher(&RecordDraw);
    // Counted before the DC is created and compared after it is deleted in TearDown, so any font,
    // pen or bitmap the drawing code leaves behind fails the test that leaked it.
    objects_ = PlatGdi_LiveObjects();
    dc_ = CreateDCW(nullptr, printerName_.c_str(), nullptr, nullptr);
    ASSERT_NE(nullptr, dc_);
    DOCINFOW di{sizeof(DOCINFOW), u"Stamps", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(dc_, &di), 0);
    ASSERT_GT(StartPage(dc_), 0);
    // Opening the document and page may send escapes of its own. Dropping them lets the tests
    // compare Codes() with the complete list the stamp code sends.
    g_rec.escapes.clear();
    // The last eight numbers are two rectangles: A, the 4800 x 6400 page area where single stamps
    // are placed, and B, 2000 x 1000, which tiles and annotations use. Their different sizes show
    // which one a position came from.
    info_ = PAGE_EVENT_INFO{0, 1, 0, 0, 0, 4800, 6400, 0, 0, 2000, 1000};
  }
  void TearDown() override {
    // The DC is null when SetUp failed early. Otherwise it has to be closed while the recording
    // provider is still installed, since that provider opened it.
    if (dc_ != nullptr) {
      EndPage(dc_);
      EndDoc(dc_);
      DeleteDC(dc_);
    }
    EXPECT_EQ(objects_, PlatGdi_LiveObjects());
    PlatGdi_SetDeviceProvider(nullptr);
    PlatGdi_SetPathDispatcher(nullptr);
    uitest::InstalledPrinterTest::TearDown();
  }

  // Writes every setting a text stamp depends on here except 1287, so a test can call it again for
  // each case without leftovers. An ASSERT that fails inside returns from this helper only, not
  // from the test.
  void TextStamp(const std::u16string& text, const LOGFONTW& font, int frame, WORD position, bool tiled) {
    ASSERT_TRUE(SetText(299, devmode_.data(), nullptr, text));
    ASSERT_TRUE(SetFont(304, devmode_.data(), font));
    ASSERT_TRUE(SetNumber(301, devmode_.data(), nullptr, 0x102030));
    ASSERT_TRUE(SetNumber(302, devmode_.data(), nullptr, static_cast<uint64_t>(frame)));
    ASSERT_TRUE(SetNumber(303, devmode_.data(), nullptr, position));
    ASSERT_TRUE(SetNumber(1288, devmode_.data(), nullptr, tiled ? 1 : 0));
  }

  // The size of `text` in `font` scaled to 600 dpi, as the DC measures it.
  SIZE Measure(const std::u16string& text, const LOGFONTW& font) {
    LOGFONTW scaled = font;
    // A negative height asks for the character height without internal leading. 48 points become
    // 48 * 600 / 72 = 400 pixels, the figure from which the expected pen widths are derived.
    scaled.lfHeight = -MulDiv(font.lfHeight, 600, 72);
    HFONT f = CreateFontIndirectW(&scaled);
    HGDIOBJ old = SelectObject(dc_, f);
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT only fills in the rectangle and draws nothing, so measuring leaves no entry in
    // g_rec.texts.
    DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOCLIP);
    // The font must leave the DC before it is deleted, as a selected object cannot be deleted and
    // would upset the object count in TearDown.
    SelectObject(dc_, old);
    DeleteObject(f);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }

  std::vector<BYTE> devmode_;
  PAGE_EVENT_INFO info_{};
  HDC dc_ = nullptr;
  LONG objects_ = 0;
};

TEST_F(StampDrawTest, FramedTextStampIsCentredInTheSectionAndTheDcIsRestored) {
  const LOGFONTW font = StampFont(48);
  TextStamp(u"DRAFT", font, STAMP_FRAME_RECTANGLE, STAMP_POS_CENTRE | STAMP_POS_MIDDLE, false);
  // Unusual values are set on purpose: if the drawing code put back a default instead of what it
  // found, the last two checks would notice.
  SetTextColor(dc_, RGB(1, 2, 3));
  SetBkMode(dc_, OPAQUE);
  const SIZE size = Measure(u"DRAFT", font);
  g_rec.draws.clear();

  ASSERT_EQ(1, UI_DrawStamps(dc_, devmode_.data(), &info_));

  // Only the section's two escapes: a single stamp in rectangle A is drawn
  // where it lies.
  ASSERT_EQ((std::vector<ULONG>{DRVESC_STAMP_SECTION, DRVESC_STAMP_SECTION}), Codes());
  // The same escape opens and closes the section: the value 1 opens it and 0 closes it.
  EXPECT_EQ(1, g_rec.escapes[0].Value());
  EXPECT_EQ(0, g_rec.escapes[1].Value());

  ASSERT_EQ(1u, g_rec.texts.size());
  EXPECT_EQ(u"DRAFT", g_rec.texts[0].text);
  // The setting is a colour reference (0x00BBGGRR: red 0x30, green 0x20,
  // blue 0x10); the driver's solid colour is 0xRRGGBB.
  EXPECT_EQ(0x302010u, g_rec.texts[0].colour);

  // The frame: one stroked four-corner figure, its pen 6 % of the 400-pixel
  // font height, centred on the page's area and 1.2 times the text.
  ASSERT_EQ(1u, g_rec.draws.size());
  const PLAT_GDI_DRAW& frame = g_rec.draws[0];
  EXPECT_EQ(PLAT_GDI_STROKE, frame.kind);
  EXPECT_EQ(24, frame.line.width);
  const double pen = 400 * 0.06;
  // The box is the text enlarged by 1.2 plus one pen width. The line is stroked along its middle,
  // half a pen inside each edge, so the recorded bounds are one pen narrower than the box, which
  // brings them back to 1.2 times the text.
  const double boxW = size.cx * 1.2 + pen, boxH = size.cy * 1.2 + pen;
  EXPECT_NEAR(2400, (frame.bounds.left + frame.bounds.right) / 2.0, 2);
  EXPECT_NEAR(3200, (frame.bounds.top + frame.bounds.bottom) / 2.0, 2);
  EXPECT_NEAR(boxW - pen, frame.bounds.right - frame.bounds.left, 2);
  EXPECT_NEAR(boxH - pen, frame.bounds.bottom - frame.bounds.top, 2);
  // The text sits centred in the frame.
  EXPECT_NEAR(2400 - size.cx / 2.0, g_rec.texts[0].first.x, 2);

  EXPECT_EQ(RGB(1, 2, 3), GetTextColor(dc_));
  EXPECT_EQ(OPAQUE, GetBkMode(dc_));
}

TEST_F(StampDrawTest, TiledTextStampSendsEachTilesOriginAndDrawsItAtTheFirstTile) {
  const LOGFONTW font = StampFont(36, 300);
  TextStamp(u"COPY", font, STAMP_FRAME_NONE, STAMP_POS_CENTRE | STAMP_POS_MIDDLE, true);
  const SIZE size = Measure(u"COPY", font);
  STAMP_LAYOUT layout;
  // Repeats the layout the drawing code should arrive at: rectangle B as the area and the unscaled
  // text box, since without a frame nothing is added. The font's 300 tenths become the 30 degrees
  // passed here.
  const int count = UI_StampComputeLayout(2000, 1000, static_cast<float>(size.cx), static_cast<float>(size.cy), 30,
                                          STAMP_FRAME_NONE, 0, &layout);
  ASSERT_GT(count, 2);

  ASSERT_EQ(1, UI_DrawStamps(dc_, devmode_.data(), &info_));

  ASSERT_EQ(static_cast<size_t>(count) + 2, g_rec.escapes.size());
  EXPECT_EQ(DRVESC_STAMP_SECTION, g_rec.escapes.front().code);
  EXPECT_EQ(DRVESC_STAMP_SECTION, g_rec.escapes.back().code);
  ASSERT_EQ(static_cast<size_t>(count), g_rec.texts.size());
  for (int i = 0; i < count; ++i) {
    // Escape 0 opens the section, so the origin of tile i is at 1 + i. Texts have no such entry in
    // front and are indexed by i directly.
    const Escape& origin = g_rec.escapes[1 + i];
    ASSERT_EQ(DRVESC_STAMP_ORIGIN, origin.code);
    ASSERT_EQ(8u, origin.in.size());
    // Tile i is cell (i mod columns, i div columns) away from the first.
    EXPECT_NEAR(layout.cellWidth * (i % layout.columns), origin.Value(0), 1) << i;
    EXPECT_NEAR(layout.cellHeight * (i / layout.columns), origin.Value(4), 1) << i;
    // The tile's place travels in the origin escape alone. If the text moved as well, each tile
    // would be shifted twice.
    EXPECT_NEAR(g_rec.texts[0].first.x, g_rec.texts[i].first.x, 1) << i;
    EXPECT_NEAR(g_rec.texts[0].first.y, g_rec.texts[i].first.y, 1) << i;
    EXPECT_EQ(300, g_rec.texts[i].escapement);
  }
}

TEST_F(StampDrawTest, CircleFrameIsTheSquareBoxShrunkByHalfItsPen) {
  const LOGFONTW font = StampFont(24, 450, 700);
  TextStamp(u"OK", font, STAMP_FRAME_ELLIPSE, STAMP_POS_LEFT | STAMP_POS_TOP, false);
  const SIZE size = Measure(u"OK", font);
  g_rec.draws.clear();
  ASSERT_EQ(1, UI_DrawStamps(dc_, devmode_.data(), &info_));
  ASSERT_EQ(1u, g_rec.draws.size());
  const RECTL& b = g_rec.draws[0].bounds;
  const double pen = 200 * 0.07;  // a bold face's pen
  EXPECT_EQ(14, g_rec.draws[0].line.width);
  // The circle has to enclose the text at any turn, so its diameter is the text's diagonal plus a
  // pen on either side. 24 points are 200 pixels, and a bold face's 7 % makes the pen 14, so the
  // stroke's bounds begin at 7.
  const double diameter = std::sqrt(double(size.cx) * size.cx + double(size.cy) * size.cy) + 2 * pen;
  EXPECT_NEAR(diameter - pen, b.right - b.left, 2);
  EXPECT_NEAR(diameter - pen, b.bottom - b.top, 2);
  EXPECT_NEAR(pen / 2, b.left, 2);
  EXPECT_NEAR(pen / 2, b.top, 2);
}

TEST_F(StampDrawTest, FailuresAreReportedAndTheSectionIsAlwaysClosed) {
  // Nothing to stamp: no escape at all.
  ASSERT_EQ(1, UI_DrawStamps(dc_, devmode_.data(), &info_));
  EXPECT_TRUE(g_rec.escapes.empty());

  TextStamp(u"X", StampFont(20), STAMP_FRAME_NONE, STAMP_POS_LEFT | STAMP_POS_TOP, false);
  // If the section cannot be opened, drawing stops at once and no closing escape is sent, as there
  // is nothing to close. The cases below fail after the opening and must close it.
  g_rec.refused = {DRVESC_STAMP_SECTION};
  EXPECT_EQ(-1, UI_DrawStamps(dc_, devmode_.data(), &info_));
  EXPECT_EQ((std::vector<ULONG>{DRVESC_STAMP_SECTION}), Codes());
  EXPECT_TRUE(g_rec.texts.empty());

  struct Case {
    const char* what;
    int frame;
    bool tiled;
    BOOL textAnswer;
    std::set<ULONG> refused;
  } cases[] = {
      {"unknown frame kind", 3, false, TRUE, {}},
      {"driver refuses the text", STAMP_FRAME_NONE, false, FALSE, {}},
      {"tile origin refused", STAMP_FRAME_NONE, true, TRUE, {DRVESC_STAMP_ORIGIN}},
  };
  // Each case replaces both the refusals and the text answer, so nothing carries over from the one
  // before. The last escape must be the section's with value 0, whatever the failure was.
  for (const Case& c : cases) {
    g_rec.escapes.clear();
    g_rec.refused = c.refused;
    g_rec.textAnswer = c.textAnswer;
    TextStamp(u"X", StampFont(20), c.frame, STAMP_POS_LEFT | STAMP_POS_TOP, c.tiled);
    EXPECT_EQ(-1, UI_DrawStamps(dc_, devmode_.data(), &info_)) << c.what;
    ASSERT_FALSE(g_rec.escapes.empty()) << c.what;
    EXPECT_EQ(DRVESC_STAMP_SECTION, g_rec.escapes.back().code) << c.what;
    EXPECT_EQ(0, g_rec.escapes.back().Value()) << c.what;
  }
}

// ---- picture stamps ----

TEST_F(StampDrawTest, PictureIsSizedByItsResolutionAndPlacedOnceOrTiled) {
  // 100 x 50 pixels without a resolution: sized as 3,780 pixels a metre,
  // at 100 % and 600 dpi 624 x 312 device pixels.
  const std::u16string file = u"C:\\Stamps\\logo.bmp";
  uitest::WriteLayerFile(file, BmpFile(100, 50, 24, BI_RGB, 40, 0, 0));
  ASSERT_TRUE(SetText(1857, devmode_.data(), nullptr, file));
  // The scale is counted in tenths of a percent: 1000 is full size, and the 500 used later halves
  // 624 x 312 to 312 x 156.
  ASSERT_TRUE(SetNumber(1856, devmode_.data(), nullptr, 1000));
  ASSERT_TRUE(SetNumber(303, devmode_.data(), nullptr, STAMP_POS_RIGHT | STAMP_POS_BOTTOM));
  ASSERT_TRUE(SetNumber(1288, devmode_.data(), nullptr, 0));
  ASSERT_TRUE(SetNumber(1287, devmode_.data(), nullptr, 0));

  ASSERT_EQ(1, UI_DrawStamps(dc_, devmode_.data(), &info_));
  ASSERT_EQ((std::vector<ULONG>{DRVESC_STAMP_SECTION, DRVESC_STAMP_SECTION}), Codes());
  ASSERT_EQ(1u, g_rec.transfers.size());
  const RECTL& once = g_rec.transfers[0].dest;
  EXPECT_EQ(624, once.right - once.left);
  EXPECT_EQ(312, once.bottom - once.top);
  // Right and bottom alignment is measured on rectangle A, so the picture runs from (4176, 6088)
  // to the far corner.
  EXPECT_EQ(4800, once.right);
  EXPECT_EQ(6400, once.bottom);
  EXPECT_EQ(0xCCCC, g_rec.transfers[0].rop4);

  // Tiled over rectangle B (2000 x 1000) at half size: 312 x 156 cells,
  // 7 columns and 7 rows, each sent as an origin and drawn at (0, 0);
  // a transparent picture is ANDed onto the page.
  g_rec = Recorder();
  ASSERT_TRUE(SetNumber(1288, devmode_.data(), nullptr, 1));
  ASSERT_TRUE(SetNumber(1287, devmode_.data(), nullptr, 1));
  ASSERT_TRUE(SetNumber(1856, devmode_.data(), nullptr, 500));
  ASSERT_EQ(1, UI_DrawStamps(dc_, devmode_.data(), &info_));
  // 2000 / 312 and 1000 / 156 are both about 6.4 and round up to 7, giving 49 tiles. Tile 8 is 8
  // mod 7 = 1 across and 8 div 7 = 1 down, so its origin is (312, 156).
  ASSERT_EQ(49u, g_rec.transfers.size());
  ASSERT_EQ(49u + 2, g_rec.escapes.size());
  for (size_t n = 0; n < 49; ++n) {
    const Escape& origin = g_rec.escapes[1 + n];
    ASSERT_EQ(DRVESC_STAMP_ORIGIN, origin.code);
    EXPECT_EQ(312 * static_cast<LONG>(n % 7), origin.Value(0)) << n;
    EXPECT_EQ(156 * static_cast<LONG>(n / 7), origin.Value(4)) << n;
    EXPECT_EQ(0, g_rec.transfers[n].dest.left);
    EXPECT_EQ(0, g_rec.transfers[n].dest.top);
    EXPECT_EQ(0x8888, g_rec.transfers[n].rop4);
  }

  // A picture that cannot be read fails the stamp, inside a closed section.
  g_rec = Recorder();
  uitest::WriteLayerFile(file, "BM");
  EXPECT_EQ(-1, UI_DrawStamps(dc_, devmode_.data(), &info_));
  EXPECT_EQ((std::vector<ULONG>{DRVESC_STAMP_SECTION, DRVESC_STAMP_SECTION}), Codes());
  EXPECT_TRUE(g_rec.transfers.empty());
}

// ---- annotations ----

TEST(AnnotationRule, TheIdentificationTextFollowsTheDeviceFlagAndTheAccountSettings) {
  // Each row lists the inputs and the setting whose text identifies the user, 0 meaning none. With
  // 5163 at 0 the value 7 in 5127 selects 5121; with 5163 at 1 the value 7 in 5178 selects 5150.
  // When the flag is set, 5164 in the first case and 5165 in the second override this with 5174,
  // and 5163 at 2 then behaves like 1; without the flag, 2 selects nothing.
  struct Case {
    BOOL flag;
    WORD f5163, f5164, f5165, f5127, f5178;
    DM_FEATURE_ID want;
  } cases[] = {
      {FALSE, 0, 0, 0, 7, 0, 5121}, {FALSE, 0, 1, 1, 6, 7, 0},    {FALSE, 1, 0, 0, 7, 7, 5150},
      {FALSE, 1, 0, 0, 7, 6, 0},    {FALSE, 2, 0, 0, 7, 7, 0},    {TRUE, 0, 1, 0, 7, 7, 5174},
      {TRUE, 0, 0, 1, 7, 0, 5121},  {TRUE, 0, 0, 0, 6, 7, 0},     {TRUE, 1, 1, 0, 7, 7, 5150},
      {TRUE, 1, 0, 1, 0, 0, 5174},  {TRUE, 2, 0, 0, 0, 7, 5150},  {TRUE, 1, 0, 0, 7, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, UI_AnnotationIdentitySource(c.flag, c.f5163, c.f5164, c.f5165, c.f5127, c.f5178))
        << c.flag << " " << c.f5163 << " " << c.f5164 << " " << c.f5165 << " " << c.f5127 << " " << c.f5178;
  }
}

class AnnotationTest : public StampDrawTest {
 protected:
  void SetUp() override {
    StampDrawTest::SetUp();
    ASSERT_TRUE(SetFont(357, devmode_.data(), StampFont(10)));
    // Unlike the stamp's colour in 301, this one is not turned round: 0x0000FF reaches the driver
    // as 0x0000FF, where 301 would have its red and blue bytes exchanged.
    ASSERT_TRUE(SetNumber(373, devmode_.data(), nullptr, 0x0000FF));
  }
  void Switches(std::initializer_list<int> on) {
    // The six switches are 1296 to 1301, in the order user, host, document, set number, date and
    // time; the positions array uses the same order. All are cleared first so that a call sets
    // exactly the items listed.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(SetNumber(static_cast<DM_FEATURE_ID>(1296 + i), devmode_.data(), nullptr, 0));
    for (int i : on) ASSERT_TRUE(SetNumber(static_cast<DM_FEATURE_ID>(1296 + i), devmode_.data(), nullptr, 1));
  }
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> out;
    for (const TextCall& t : g_rec.texts) out.push_back(t.text);
    return out;
  }
};

TEST_F(AnnotationTest, TextsAreBuiltFromTheUserMachineDocumentAndClock) {
  root_.Set("user", "alice");
  root_.Set("computer", "DESK7");
  root_.Set("clock", "2026-03-04 05:06:07");
  root_.Set("timezone_bias", "-120");  // local time is two hours ahead
  Switches({0, 1, 2, 4, 5});
  JOB_ANNOTATION_TEXTS texts;
  // Filled with 0xEE so that any field the builder fails to write shows up as rubbish instead of
  // passing as empty.
  std::memset(&texts, 0xEE, sizeof(texts));
  ASSERT_EQ(1, UI_BuildAnnotationTexts(&texts, printer_, dc_, devmode_.data(), nullptr, u"report.txt", nullptr));
  EXPECT_EQ(1u, texts.present);
  EXPECT_EQ(u"alice", std::u16string(texts.userName));
  EXPECT_EQ(u"alice\\DESK7", std::u16string(texts.hostText));
  EXPECT_EQ(u"report.txt", std::u16string(texts.documentName));
  EXPECT_EQ(u"03/04/2026", std::u16string(texts.date));  // month first in the United States
  // A bias of -120 minutes is subtracted from the clock, so 05:06 becomes 07:06; the seconds are
  // dropped.
  EXPECT_EQ(u"07:06", std::u16string(texts.time));
  for (WORD p : texts.positions) EXPECT_EQ(0, p);  // the graphics library fills them
  EXPECT_EQ(0, texts.annotationNumber);

  // The date follows the user's date order.
  const struct {
    const char* order;
    const char16_t* date;
  } orders[] = {{"1", u"04/03/2026"}, {"2", u"2026/03/04"}, {"7", u"2026/03/04"}};
  for (const auto& o : orders) {
    root_.Set("idate", o.order);
    ASSERT_EQ(1, UI_BuildAnnotationTexts(&texts, printer_, dc_, devmode_.data(), nullptr, u"r", nullptr));
    EXPECT_EQ(std::u16string(o.date), std::u16string(texts.date)) << o.order;
  }

  // Long names are cut in the ANSI code page: 63 and 31 characters.
  root_.Set("user", std::string(80, 'u'));
  Switches({0, 1});
  ASSERT_EQ(1, UI_BuildAnnotationTexts(&texts, printer_, dc_, devmode_.data(), nullptr, u"r", nullptr));
  EXPECT_EQ(std::u16string(63, u'u'), std::u16string(texts.userName));
  // The host text is user, backslash and machine, cut as a whole. With 80 letters in the user
  // name, the 31 that remain are all from the name and the machine no longer appears.
  EXPECT_EQ(std::u16string(31, u'u'), std::u16string(texts.hostText));
  EXPECT_EQ(0, texts.documentName[0]);

  // Nothing switched on: nothing present, unless the set number is on.
  Switches({});
  ASSERT_EQ(1, UI_BuildAnnotationTexts(&texts, printer_, dc_, devmode_.data(), nullptr, u"r", nullptr));
  EXPECT_EQ(0u, texts.present);
  Switches({3});
  ASSERT_EQ(1, UI_BuildAnnotationTexts(&texts, printer_, dc_, devmode_.data(), nullptr, u"r", nullptr));
  // The set number has no text of its own in the structure, so present must be raised for it even
  // though all the text fields stay empty.
  EXPECT_EQ(1u, texts.present);
  EXPECT_EQ(0, texts.userName[0]);
}

TEST_F(AnnotationTest, ItemsOfOnePositionPrintAsOneLineJoinedInsideTheSection) {
  // A reference into the recorder: each change to t changes what the driver answers on the next
  // call. The copies below write no terminator and rely on the fields being zero from SetUp.
  JOB_ANNOTATION_TEXTS& t = g_rec.annotations;
  t.present = 1;
  std::u16string(u"alice").copy(t.userName, 63);
  std::u16string(u"report.txt").copy(t.documentName, 260);
  std::u16string(u"03/04/2026").copy(t.date, 10);
  t.annotationNumber = 3;
  const WORD kNot = JOB_ANNOTATION_NOT_PRINTED;
  // Items 0 and 2 share 0x101 and items 3 and 4 share 0x303, so five escapes and two lines are
  // expected. The host and time entries are marked as not printed.
  const WORD positions[6] = {0x101, kNot, 0x101, 0x303, 0x303, kNot};
  std::memcpy(t.positions, positions, sizeof(positions));

  ASSERT_EQ(1, UI_DrawAnnotations(printer_, dc_, devmode_.data(), &info_, 0));
  EXPECT_EQ((std::vector<std::u16string>{u"alice : report.txt", u"Set 3 : 03/04/2026"}), Texts());
  EXPECT_EQ(0x0000FFu, g_rec.texts[0].colour);
  // Each line is placed on the sheet (rectangle B) through an origin.
  EXPECT_EQ((std::vector<ULONG>{DRVESC_GET_ANNOTATIONS, DRVESC_ANNOTATION_SECTION, DRVESC_STAMP_ORIGIN,
                                DRVESC_STAMP_ORIGIN, DRVESC_ANNOTATION_SECTION}),
            Codes());
  EXPECT_EQ(1, g_rec.escapes[1].Value());
  EXPECT_EQ(0, g_rec.escapes[4].Value());
  EXPECT_EQ(0, g_rec.escapes[2].Value(0));  // left, top
  EXPECT_EQ(0, g_rec.escapes[2].Value(4));
  EXPECT_GT(g_rec.escapes[3].Value(0), 1000);  // right, bottom of 2000 x 1000
  EXPECT_GT(g_rec.escapes[3].Value(4), 800);

  // An empty item 1 adds no separator; a present field of 0 draws nothing.
  g_rec.escapes.clear();
  g_rec.texts.clear();
  const WORD two[6] = {0x202, 0x202, kNot, kNot, kNot, kNot};
  std::memcpy(t.positions, two, sizeof(two));
  ASSERT_EQ(1, UI_DrawAnnotations(printer_, dc_, devmode_.data(), &info_, 0));
  EXPECT_EQ((std::vector<std::u16string>{u"alice"}), Texts());
  // A field filled to its last character ends there, not in the next field.
  g_rec.texts.clear();
  for (WCHAR& c : t.userName) c = u'a';
  std::u16string(u"h").copy(t.hostText, 31);
  ASSERT_EQ(1, UI_DrawAnnotations(printer_, dc_, devmode_.data(), &info_, 0));
  EXPECT_EQ((std::vector<std::u16string>{std::u16string(64, u'a') + u" : h"}), Texts());
  std::u16string(u"alice").copy(t.userName, 63);
  // copy writes five letters and no terminator, and the field is still full of 'a' from the case
  // before, so the end has to be set by hand.
  t.userName[5] = 0;
  t.hostText[0] = 0;
  g_rec.escapes.clear();
  t.present = 0;
  ASSERT_EQ(1, UI_DrawAnnotations(printer_, dc_, devmode_.data(), &info_, 0));
  EXPECT_EQ((std::vector<ULONG>{DRVESC_GET_ANNOTATIONS}), Codes());

  // The section refused, or a line refused by the driver: -1, the section
  // closed after a refused line.
  t.present = 1;
  g_rec.escapes.clear();
  g_rec.refused = {DRVESC_ANNOTATION_SECTION};
  EXPECT_EQ(-1, UI_DrawAnnotations(printer_, dc_, devmode_.data(), &info_, 0));
  g_rec.refused.clear();
  g_rec.escapes.clear();
  g_rec.textAnswer = FALSE;
  EXPECT_EQ(-1, UI_DrawAnnotations(printer_, dc_, devmode_.data(), &info_, 0));
  ASSERT_FALSE(g_rec.escapes.empty());
  EXPECT_EQ(DRVESC_ANNOTATION_SECTION, g_rec.escapes.back().code);
  EXPECT_EQ(0, g_rec.escapes.back().Value());
}

TEST_F(AnnotationTest, WithoutKeptTextsTheSpoolersJobIsUsed) {
  root_.Set("user", "bob");
  root_.Set("computer", "HOST2");
  root_.Set("clock", "2026-11-30 23:59:00");
  // The job the graphics library would name: one the spooler holds.
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"minutes.doc"), nullptr, nullptr};
  // The fallback looks the job up in the spooler, so a real one is opened to supply the document
  // name "minutes.doc"; a made-up number would find nothing.
  const DWORD job = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&doc));
  ASSERT_NE(0u, job);
  g_rec.annotationsKept = false;
  g_rec.jobId = job;
  g_rec.setNumber = 0x10002;  // only the low 16 bits count
  // All zero, so 5127 is not 7 and no identification text is chosen. The first drawing therefore
  // shows the plain user and host.
  g_rec.second.assign(UI_SETTINGS_SIZE, 0);
  Switches({0, 1, 2, 3, 4, 5});
  const WORD positions[6] = {0x101, 0x101, 0x303, 0x303, 0x301, 0x301};
  for (int i = 0; i < 6; ++i) {
    // On this path the positions come from settings 351 to 356. Equal neighbours make three pairs,
    // so six items print as three lines.
    ASSERT_TRUE(SetNumber(static_cast<DM_FEATURE_ID>(351 + i), devmode_.data(), nullptr, positions[i]));
  }

  ASSERT_EQ(1, UI_DrawAnnotations(printer_, dc_, devmode_.data(), &info_, 0));
  EXPECT_EQ((std::vector<std::u16string>{u"bob : bob\\HOST2", u"minutes.doc : Set 2", u"11/30/2026 : 23:59"}),
            Texts());
  const std::vector<ULONG> codes = Codes();
  ASSERT_GE(codes.size(), 5u);
  EXPECT_EQ((std::vector<ULONG>{DRVESC_GET_ANNOTATIONS, DRVESC_GET_JOB_ID, DRVESC_GET_SETTINGS,
                                DRVESC_GET_SET_NUMBER, DRVESC_ANNOTATION_SECTION}),
            std::vector<ULONG>(codes.begin(), codes.begin() + 5));

  // An identification text of the account settings replaces user and host.
  g_rec.escapes.clear();
  g_rec.texts.clear();
  // The account settings live in the second block, so the first pointer is null. The value 7
  // together with 5163 at 0 makes 5121 the source, as in the first row of the rule's table.
  ASSERT_TRUE(SetNumber(5127, nullptr, g_rec.second.data(), 7));
  ASSERT_TRUE(SetText(5121, nullptr, g_rec.second.data(), u"dept-42"));
  ASSERT_EQ(1, UI_DrawAnnotations(printer_, dc_, devmode_.data(), &info_, 0));
  ASSERT_FALSE(g_rec.texts.empty());
  // Only the host item changes, from "bob\HOST2" to "dept-42"; the user item in front of it stays.
  EXPECT_EQ(u"bob : dept-42", g_rec.texts[0].text);

  // No job to read: nothing is drawn.
  g_rec.escapes.clear();
  g_rec.texts.clear();
  g_rec.jobId = 0;
  ASSERT_EQ(1, UI_DrawAnnotations(printer_, dc_, devmode_.data(), &info_, 0));
  EXPECT_TRUE(g_rec.texts.empty());
  // Ends the document opened with StartDocPrinterW above, so the job does not stay open on the
  // fixture's printer handle.
  EXPECT_TRUE(AbortPrinter(printer_));
}

}  // namespace
