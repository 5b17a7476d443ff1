// The drawing layer: BMP files read or refused, the pixel operations, the
// sessions that drawing objects need, and a bitmap drawn on a window.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "framework/mini_gdi.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/wingdi.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The lowest byte goes first, the order BMP headers use, whatever the byte order of the machine:
// 54 becomes 36 00 00 00 in hex. The buffer must already reach four bytes past the offset, as
// nothing is checked or grown.
void Put32(Bytes* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP of the given size and bits; 24-bit pixels all of one colour
// (blue, green, red), palette pictures all of index 0 = that colour.
Bytes MakeBmp(int32_t width, int32_t height, uint16_t bits, uint32_t colours, uint8_t b, uint8_t g, uint8_t r) {
  // A count of 0 in a palette picture means the full table, so 4 bits give 16 entries. A given
  // count sets the real table length, so the cases with 17 and 257 colours are refused for their
  // count and not because the file is too short.
  const uint32_t table = bits <= 8 ? (colours ? colours : 1u << bits) : 0;
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
  // is 3, and the row takes 12 bytes of which 9 are used.
  const uint32_t stride = (static_cast<uint32_t>(width) * bits + 31) / 32 * 4;
  const uint32_t rows = stride * static_cast<uint32_t>(height < 0 ? -height : height);
  // The 54 bytes are the file header of 14 and the info header of 40, followed by four bytes for
  // each table entry. Filling with zeros also settles the fields not written below, among them the
  // compression (none), and makes every palette pixel index 0.
  Bytes file(54 + 4 * table + rows, 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(&file, 2, static_cast<uint32_t>(file.size()));
  Put32(&file, 10, 54 + 4 * table);
  Put32(&file, 14, 40);
  Put32(&file, 18, static_cast<uint32_t>(width));
  // A negative height marks rows stored from the top down. The cast keeps its bits, so -2 is
  // written as FFFFFFFE in hex.
  Put32(&file, 22, static_cast<uint32_t>(height));
  file[26] = 1;
  file[28] = static_cast<uint8_t>(bits);
  // The count is written as given, so a 0 reaches the reader and it has to work out the default
  // table size itself.
  Put32(&file, 46, colours);
  if (table) {
    file[54] = b;
    file[55] = g;
    file[56] = r;
  } else {
    for (uint32_t y = 0; y < static_cast<uint32_t>(height < 0 ? -height : height); ++y)
      for (int32_t x = 0; x < width; ++x) {
        uint8_t* p = &file[54 + y * stride + x * (bits / 8)];
        p[0] = b;
        p[1] = g;
        p[2] = r;
      }
  }
  return file;
}

TEST(BmpReader, WellFormedFilesAreReadAndOthersRefused) {
  struct Case {
    const char* what;
    Bytes file;
    bool read;
  };
  Bytes notBmp = MakeBmp(2, 2, 24, 0, 1, 2, 3);
  notBmp[0] = 'X';
  Bytes cut = MakeBmp(4, 4, 24, 0, 1, 2, 3);
  // A 4 x 4 picture takes 54 + 4 * 12 = 102 bytes, so one byte less leaves the last row
  // incomplete.
  cut.resize(cut.size() - 1);
  Bytes farOffset = MakeBmp(2, 2, 24, 0, 1, 2, 3);
  // The 16 bytes of rows added to this offset give exactly 0 in 32 bits, so a reader that sums
  // without widening would think the pixels lie inside the file.
  Put32(&farOffset, 10, 0xFFFFFFF0u);
  const Case cases[] = {
      {"24 bits", MakeBmp(3, 2, 24, 0, 10, 20, 30), true},
      {"32 bits", MakeBmp(3, 2, 32, 0, 10, 20, 30), true},
      {"4 bits, table of 16 by default", MakeBmp(5, 3, 4, 0, 10, 20, 30), true},
      {"8 bits, 256 colours", MakeBmp(2, 2, 8, 256, 10, 20, 30), true},
      {"top-down", MakeBmp(2, -2, 24, 0, 10, 20, 30), true},
      {"no BM", notBmp, false},
      {"rows cut short", cut, false},
      {"pixels beyond the file", farOffset, false},
      {"more colours than the bits address", MakeBmp(2, 2, 4, 17, 1, 2, 3), false},
      {"more than 256 colours", MakeBmp(2, 2, 8, 257, 1, 2, 3), false},
      {"no width", MakeBmp(0, 2, 24, 0, 1, 2, 3), false},
  };
  for (const Case& c : cases) {
    Qzpf::BmpImage image;
    EXPECT_EQ(Qzpf::DecodeBmp(c.file.data(), c.file.size(), &image), c.read) << c.what;
    if (!c.read) continue;
    // The stride depends on the width alone, so each depth is decoded to the same pixel format,
    // and a top-down file has to report a positive height.
    ASSERT_EQ(image.pixels.size(), Qzpf::CBitmap::Stride(image.width) * image.height) << c.what;
    // Blue is at 0 and red at 2 for palette files too, so the indexes have been replaced by their
    // colours.
    EXPECT_EQ(image.pixels[0], 10) << c.what;
    EXPECT_EQ(image.pixels[2], 30) << c.what;
  }
  // Sides whose pixels would pass the cap are refused before anything is
  // made, whatever the file claims.
  Bytes huge = MakeBmp(1, 1, 24, 0, 1, 2, 3);
  // The product of these sides is 10,000,000,000, more than 32 bits hold, while the file itself
  // has just 58 bytes.
  Put32(&huge, 18, 100000);
  Put32(&huge, 22, 100000);
  Qzpf::BmpImage image;
  EXPECT_FALSE(Qzpf::DecodeBmp(huge.data(), huge.size(), &image));
  EXPECT_TRUE(image.pixels.empty());
}

class MiniGdiTest : public pcltest::SysRootTest {
 protected:
  // The stream is a temporary, closed at the end of its statement, so the file is complete before
  // its path is returned. Writing the same name again replaces the earlier file, which the loops
  // below rely on.
  std::u16string Write(const char* name, const Bytes& file) {
    const std::string path = plat::SysRoot() + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
    return plat::ToWinPath(path);
  }
};

TEST_F(MiniGdiTest, DrawingObjectsNeedASessionAndSessionsNest) {
  // The same construction succeeds inside a session further down, so it is the missing session
  // that throws and not the empty path.
  EXPECT_THROW(Qzpf::CBitmap(u""), std::runtime_error);
  Qzpf::CPaintDC dc(nullptr, nullptr);
  {
    Qzpf::CGraphics outer(&dc);
    {
      Qzpf::CGraphics inner(&dc);
      EXPECT_TRUE(Qzpf::CGraphics::IsStarted());
    }
    // The inner session's end leaves the outer one running.
    EXPECT_TRUE(Qzpf::CGraphics::IsStarted());
    EXPECT_NO_THROW(Qzpf::CBitmap(u""));
    // A factor of 0 would flatten the drawing and is refused without touching the transform: the
    // factor read below is 2, where an applied 0 would have stayed 0.
    EXPECT_FALSE(outer.ScaleTransform(0, 2));
    EXPECT_TRUE(outer.ScaleTransform(2, 2));
    EXPECT_TRUE(outer.TranslateTransform(5, 1));
    EXPECT_FLOAT_EQ(outer.transform[0], 2);
    // The shift was made after the scaling and is not multiplied by it, so it reads 5 and not 10.
    EXPECT_FLOAT_EQ(outer.transform[4], 5);
  }
  EXPECT_FALSE(Qzpf::CGraphics::IsStarted());
}

TEST_F(MiniGdiTest, PixelOperations) {
  Qzpf::CPaintDC dc(nullptr, nullptr);
  Qzpf::CGraphics graphics(&dc);
  // Density fades towards white: black at 50 gets half of 255, 127.5, cut to 127. The grey results
  // fit weights of three, six and one tenths for red, green and blue, again cut: 76.5 gives 76,
  // 153 stays and 25.5 gives 25.
  const struct {
    const char* what;
    uint8_t b, g, r;
    int op;  // 0 density, 1 grey
    uint16_t density;
    uint8_t expected;
  } cases[] = {
      {"half density of black", 0, 0, 0, 0, 50, 127},
      {"full density", 0, 0, 0, 0, 100, 0},
      {"density above 100 counts as 100", 0, 0, 0, 0, 250, 0},
      {"no density is white", 0, 0, 0, 0, 0, 255},
      {"grey of red", 0, 0, 255, 1, 0, 76},
      {"grey of green", 0, 255, 0, 1, 0, 153},
      {"grey of blue", 255, 0, 0, 1, 0, 25},
  };
  for (const auto& c : cases) {
    Qzpf::CBitmap bitmap(Write("p.bmp", MakeBmp(2, 2, 24, 0, c.b, c.g, c.r)));
    ASSERT_TRUE(bitmap.IsLoaded()) << c.what;
    if (c.op == 0) EXPECT_TRUE(bitmap.SetDensity(c.density));
    else EXPECT_TRUE(bitmap.ToGray());
    // Black has equal channels, so any byte would do for density. For grey the red byte is read,
    // which shows for the green and blue pictures that the grey was written to a channel that had
    // been 0.
    EXPECT_EQ(bitmap.Pixels()[c.op == 0 ? 0 : 2], c.expected) << c.what;
  }
  // A side of 3 at 0.5 is 1.5 and rounds up to 2, and at 0.1 it would round to 0 but is kept at 1.
  // Factors of 2 and -1 leave the size alone and still count as success.
  const struct {
    double factor;
    int32_t side;
  } scales[] = {{0.5, 2}, {2, 3}, {-1, 3}, {0.1, 1}};
  for (const auto& s : scales) {
    Qzpf::CBitmap bitmap(Write("s.bmp", MakeBmp(3, 3, 24, 0, 1, 2, 3)));
    EXPECT_TRUE(bitmap.Scale(s.factor));
    EXPECT_EQ(bitmap.Width(), s.side) << s.factor;
    EXPECT_EQ(bitmap.Height(), s.side) << s.factor;
  }
  // A file that can't be read doesn't throw from the constructor. The object stays unloaded and
  // its operations return false, so callers have to ask.
  Qzpf::CBitmap missing(u"C:\\no\\such.bmp");
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_FALSE(missing.SetDensity(50));
}

// Drawn under a scale of 2: a 4 x 4 red bitmap into (0, 0, 4, 4) covers
// 8 x 8 pixels of the target.
TEST_F(MiniGdiTest, ABitmapIsDrawnUnderTheTransform) {
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = 16;
  // The negative height puts the top row first in memory, so that pixels[y * 16 + x] below counts
  // from the upper left corner.
  header.bmiHeader.biHeight = -16;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HGDIOBJ target = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bits, nullptr);
  std::memset(bits, 0xFF, 16 * 16 * 4);
  HDC hdc = CreateCompatibleDC(nullptr);
  // The former bitmap is kept because it must be selected again before the clean-up: GDI doesn't
  // delete a bitmap that is still selected into a DC.
  HGDIOBJ old = SelectObject(hdc, target);
  {
    // The inner block ends the session and the wrapper while the DC they draw on still exists.
    Qzpf::CPaintDC dc(hdc, nullptr);
    Qzpf::CGraphics graphics(&dc);
    Qzpf::CBitmap red(Write("r.bmp", MakeBmp(4, 4, 24, 0, 0, 0, 255)));
    ASSERT_TRUE(graphics.ScaleTransform(2, 2));
    EXPECT_TRUE(graphics.DrawBitmap(red, RECT{0, 0, 4, 4}));
  }
  const auto* pixels = static_cast<const uint32_t*>(bits);
  // The top byte of a 32-bit pixel carries no colour and is masked off. Bytes lie blue, green, red
  // in memory, so red reads as FF0000.
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFF0000u);
  // Pixel (7, 7) is the last one covered and (8, 8) the first outside, which pins the doubled size
  // on both sides of the edge.
  EXPECT_EQ(pixels[7 * 16 + 7] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(pixels[8 * 16 + 8] & 0xFFFFFF, 0xFFFFFFu);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(target);
}

}  // namespace

namespace {

using Qzpf::PathPoint;

// A 32-bit white picture selected into a memory DC, for paths to land in.
class MiniGdiDrawingTest : public MiniGdiTest {
 protected:
  void SetUp() override {
    MiniGdiTest::SetUp();
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = kSize;
    header.bmiHeader.biHeight = -kSize;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    target_ = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<uint32_t*>(bits);
    std::memset(bits, 0xFF, kSize * kSize * 4);
    hdc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(hdc_, target_);
  }
  // The order is needed: the old bitmap goes back in so that the target is free to be deleted, and
  // the base comes last, undoing the set-up in reverse.
  void TearDown() override {
    SelectObject(hdc_, old_);
    DeleteDC(hdc_);
    DeleteObject(target_);
    MiniGdiTest::TearDown();
  }
  // Rows of 32-bit pixels need no padding, so the index is simply y * kSize + x. Coordinates must
  // lie from 0 to 47, as nothing checks them.
  uint32_t At(int x, int y) const { return pixels_[y * kSize + x] & 0xFFFFFF; }

  static constexpr int kSize = 48;
  HGDIOBJ target_ = nullptr, old_ = nullptr;
  HDC hdc_ = nullptr;
  // This points into the memory of the bitmap held by target_, so it is valid only until that is
  // deleted.
  uint32_t* pixels_ = nullptr;
};

TEST_F(MiniGdiDrawingTest, PathsKeepTheFiguresOfTheSessionsDc) {
  Qzpf::CPaintDC dc(hdc_, nullptr);
  Qzpf::CGraphics graphics(&dc);
  EXPECT_EQ(graphics.dpiX, 96);
  EXPECT_EQ(graphics.dpiY, 96);
  Qzpf::CPath rectangle;
  // Right and bottom are exclusive as in GDI, so the corners are at 11 and 8 and not at 12 and 9.
  // The last type is 3, a line with GDI's close-figure bit, and reversing drops that bit.
  ASSERT_TRUE(rectangle.AddRectangle(RECT{2, 3, 12, 9}));
  EXPECT_EQ(rectangle.Points(),
            (std::vector<PathPoint>{{2, 3, 6}, {11, 3, 2}, {11, 8, 2}, {2, 8, 3}}));
  // Reversed: a move first, and the last point typed as the one before it.
  rectangle.Reverse();
  EXPECT_EQ(rectangle.Points(),
            (std::vector<PathPoint>{{2, 8, 6}, {11, 8, 2}, {11, 3, 2}, {2, 3, 2}}));
  std::vector<PathPoint> copy{{1, 1, 6}};
  // The point already in the list is gone afterwards, so copying replaces the contents instead of
  // adding to them.
  rectangle.CopyPoints(&copy);
  EXPECT_EQ(copy, rectangle.Points());

  Qzpf::CPath single;
  // Figures recorded straight on the DC reach the path object through the session. The bracket has
  // to be closed by EndPath first, as GDI gives out the points of a finished path only.
  ASSERT_TRUE(BeginPath(hdc_));
  MoveToEx(hdc_, 4, 4, nullptr);
  EndPath(hdc_);
  ASSERT_TRUE(single.AppendCurrentPath());
  // A lone point has none before it to take a type from, so it must simply stay a move.
  single.Reverse();
  EXPECT_EQ(single.Points(), (std::vector<PathPoint>{{4, 4, 6}}));

  Qzpf::CPath ellipse;
  ASSERT_TRUE(ellipse.AddEllipse(RECT{0, 0, 21, 11}));
  // One starting point and four curves of three points each make 13. The start is the rightmost
  // point, x = 20 because 21 is exclusive, and y = 5 halfway between 0 and 10.
  ASSERT_EQ(ellipse.Points().size(), 13u);
  EXPECT_EQ(ellipse.Points().front(), (PathPoint{20, 5, 6}));
  EXPECT_EQ(ellipse.Points().back().type, 5);

  LOGFONTW asked{};
  asked.lfHeight = -30;
  // The name fills all 32 places without a terminator. The font has to cut it to 31 and end it, or
  // reading it as a string would run past the array.
  for (int i = 0; i < LF_FACESIZE; ++i) asked.lfFaceName[i] = u'x';  // no terminator
  const Qzpf::CFont font(asked);
  EXPECT_EQ(std::u16string(font.logFont.lfFaceName), std::u16string(31, u'x'));
  Qzpf::CPath empty;
  EXPECT_FALSE(empty.AddString(u"", font, POINT{0, 0}));
  EXPECT_TRUE(empty.Points().empty());
  Qzpf::CPath text;
  ASSERT_TRUE(text.AddString(u"A", font, POINT{2, 2}));
  int moves = 0;
  // The lowest bit is masked off so that a move would be counted with or without the close-figure
  // flag.
  for (const PathPoint& p : text.Points()) moves += (p.type & ~1) == 6;
  EXPECT_EQ(moves, 2) << "the letter's outline and its hole";
}

// What a drawing paints, by the kind of pen or brush, under a scale of 2.
TEST_F(MiniGdiDrawingTest, PensStrokeAndBrushesFillUnderTheTransform) {
  // The two points tell a stroke from a fill: a pen colours the edge and leaves the middle white,
  // while a brush colours both. Blue reads as 0000FF because it is the lowest byte of a pixel.
  const struct {
    const char* what;
    int pen;  // the pen's kind, or -1 for a fill
    int brush;  // 0 solid, 1 hatched (fills are solid either way)
    bool drawn;
    uint32_t edge, inside;  // at (10, 10) and (20, 20), in the picture's blue-green-red order
  } cases[] = {
      {"solid fill", -1, 0, true, 0x0000FF, 0x0000FF},
      {"hatched fill", -1, 1, true, 0x0000FF, 0x0000FF},
      {"solid pen", 0, 0, true, 0x0000FF, 0xFFFFFF},
      {"hatched pen", 1, 0, true, 0x0000FF, 0xFFFFFF},
      {"pen of no kind", 2, 0, false, 0xFFFFFF, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    // The target outlives each pass, so it is made white again. Otherwise the refused pen would
    // seem to have painted what the case before it left behind.
    std::memset(pixels_, 0xFF, kSize * kSize * 4);
    Qzpf::CPaintDC dc(hdc_, nullptr);
    // Each pass opens its own session, so the scale of 2 starts afresh and doesn't multiply with
    // that of the previous pass.
    Qzpf::CGraphics graphics(&dc);
    ASSERT_TRUE(graphics.ScaleTransform(2, 2));
    Qzpf::CPath path;
    ASSERT_TRUE(path.AddRectangle(RECT{5, 5, 16, 16}));  // 10 .. 30 on the page
    bool drawn = false;
    if (c.pen < 0) {
      std::unique_ptr<Qzpf::CBrush> brush;
      if (c.brush == 0) brush = std::make_unique<Qzpf::CSolidBrush>(RGB(0, 0, 255));
      else brush = std::make_unique<Qzpf::CHatchBrush>(HS_CROSS, RGB(0, 0, 255));
      drawn = graphics.FillPath(*brush, path);
    } else {
      Qzpf::CPen pen;
      pen.kind = c.pen;
      pen.width = 1;
      pen.colour = RGB(0, 0, 255);
      pen.hatch = HS_CROSS;
      drawn = graphics.DrawPath(pen, path);
    }
    EXPECT_EQ(drawn, c.drawn) << c.what;
    EXPECT_EQ(At(10, 10), c.edge) << c.what;
    EXPECT_EQ(At(20, 20), c.inside) << c.what;
    EXPECT_EQ(At(40, 40), 0xFFFFFFu) << c.what;
  }
}

TEST_F(MiniGdiDrawingTest, WithoutABackEndNothingIsDrawn) {
  // A plain CDC is enough to open a session and build paths. Only the calls that paint need what
  // CPaintDC brings, and without it they return false and leave the pixels alone.
  Qzpf::CDC plain(hdc_, nullptr);
  Qzpf::CGraphics graphics(&plain);
  Qzpf::CPath path;
  ASSERT_TRUE(path.AddRectangle(RECT{0, 0, 10, 10}));
  Qzpf::CPen pen;
  EXPECT_FALSE(graphics.DrawPath(pen, path));
  EXPECT_FALSE(graphics.FillPath(Qzpf::CSolidBrush(0), path));
  EXPECT_EQ(At(5, 5), 0xFFFFFFu);
  // The display back end refuses missing arguments, and collects output
  // only once attached.
  Qzpf::CPrnDriverDisp display;
  EXPECT_FALSE(display.FillPath(nullptr, nullptr, &path.Points(), nullptr));
  EXPECT_FALSE(display.WriteOutput(u"x"));
  Qzpf::OutputRecord out{u"old"};
  // Attaching empties the record, so "old" is gone before anything is written. Later texts are
  // appended, "ab" and "c" giving "abc", and an empty one is refused with false.
  display.AttachOutput(&out);
  EXPECT_TRUE(out.text.empty());
  EXPECT_FALSE(display.WriteOutput(u""));
  EXPECT_TRUE(display.WriteOutput(u"ab"));
  EXPECT_TRUE(display.WriteOutput(u"c"));
  EXPECT_EQ(out.text, u"abc");
}

// No fixture and no session are used here, so each constructor is met in the state where it has to
// throw.
TEST(MiniGdiObjects, EachDrawingObjectNeedsASession) {
  LOGFONTW font{};
  EXPECT_THROW(Qzpf::CPath(), std::runtime_error);
  EXPECT_THROW(Qzpf::CPen(), std::runtime_error);
  EXPECT_THROW(Qzpf::CSolidBrush(0), std::runtime_error);
  EXPECT_THROW(Qzpf::CHatchBrush(0, 0), std::runtime_error);
  // The braces are needed: with round brackets the statement would be read as declaring a new
  // variable called font, and the constructor under test would not be the one called.
  EXPECT_THROW(Qzpf::CFont{font}, std::runtime_error);
}

}  // namespace
