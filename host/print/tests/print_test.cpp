// Printing documents: the document format, the sample document's drawing
// on the printer DC, and the real driver end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_printer.h"
#include "host/install.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/winspool.h"
#include "xlinspect/inspect.h"

namespace {

const std::string kSample = std::string(SAMPLE_DOCUMENTS) + "/shapes.pdoc";

TEST(DocumentFormat, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"rect 0 0 1 1\n", "line 1: drawing before the first page"},
      {"page\nrect 0 0 1\n", "line 2: rect takes 4 numbers"},
      {"page\n\n# note\nspline 1 2\n", "line 4: unknown command \"spline\""},
      {"page\npen wavy 1 #000000\n", "line 2: pen takes a style, a width and a colour #RRGGBB"},
      {"page\npen solid -1\n", "line 2: pen takes a style, a width and a colour #RRGGBB"},
      {"page\nbrush #12345\n", "line 2: brush takes a colour #RRGGBB or none"},
      {"page\nbrush #12345G\n", "line 2: brush takes a colour #RRGGBB or none"},
      {"page\npolygon 1 2 3\n", "line 2: wrong number of coordinates"},
      {"page\nbezier 0 0 1 1 2 2 3 3 4 4\n", "line 2: wrong number of coordinates"},
      {"page\nline 100001 0\n", "line 2: bad number \"100001\""},
      {"page\nline 1x 0\n", "line 2: bad number \"1x\""},
      // A figure's name is the whole word, and a number has at most nine
      // digits, however many follow.
      {"page\npolylinex 1 2 3 4\n", "line 2: unknown command \"polylinex\""},
      {"page\npoly 1 2 3 4\n", "line 2: unknown command \"poly\""},
      {"page\nrect1 2 3 4\n", "line 2: unknown command \"rect1\""},
      {"page\nline 0000000001 0\n", "line 2: bad number \"0000000001\""},
      {"page\nline 18446744073709551617 0\n", "line 2: bad number \"18446744073709551617\""},
      {"page\nline 5 -\n", "line 2: bad number \"-\""},
      {"page\nline 5 -", "line 2: bad number \"-\""},
      {"page\nclip intersect 1 2 3\n", "line 2: clip takes left top right bottom"},
      {"page 2\n", "line 1: page takes nothing"},
      {"title Nothing\n", "the document has no page"},
      {"page\nfont 0 Liberation Sans\n",
       "line 2: font takes a size of 1 to 1000 points, styles and a face name"},
      {"page\nfont 12 bold\n", "line 2: font needs a face name of at most 31 characters"},
      {"page\nfont 12 A face name that is longer than thirty-one\n",
       "line 2: font needs a face name of at most 31 characters"},
      {"page\nfont 12 angle 400 Liberation Sans\n", "line 2: angle takes degrees from -360 to 360"},
      {"page\ntext 10 20\n", "line 2: text takes x y and a text"},
      {"page\ntextbox 0 0 10 10 wrap,up Hello\n",
       "line 2: unknown textbox flag \"up\" (wrap, center, right, single, vcenter, bottom, noclip)"},
      {"page\ntext 1 2 \xC3\n", "line 2: the text is not UTF-8"},
      {"page\nalign middle top\n", "line 2: align takes left, center or right and top, baseline or bottom"},
      {"page\ntextback #FFF\n", "line 2: textback takes a colour #RRGGBB or none"},
  };
  for (const Case& c : cases) {
    host::Document doc;
    std::string error;
    EXPECT_FALSE(host::ParseDocument(c.text, &doc, &error)) << c.text;
    EXPECT_EQ(c.error, error) << c.text;
  }
  host::Document doc;
  std::string error;
  ASSERT_TRUE(host::ParseDocument("title  A b \r\npage\r\npen dash 3 #10A0ff\nbezier 0 0 1 1 2 2 3 3\npage\n", &doc,
                                  &error))
      << error;
  EXPECT_EQ("A b ", doc.title);
  ASSERT_EQ(2u, doc.pages.size());
  ASSERT_EQ(2u, doc.pages[0].size());
  EXPECT_EQ(PS_DASH, doc.pages[0][0].style);
  EXPECT_EQ(3, doc.pages[0][0].width);
  EXPECT_EQ(RGB(0x10, 0xA0, 0xFF), doc.pages[0][0].color);
  EXPECT_EQ(8u, doc.pages[0][1].numbers.size());
  EXPECT_TRUE(doc.pages[1].empty());
  ASSERT_TRUE(host::ParseDocument("page\nline -100000 000000100\npolygon\t1 2  3 4 \nmove 7 8", &doc, &error)) << error;
  ASSERT_EQ(3u, doc.pages[0].size());
  EXPECT_EQ((std::vector<int>{-100000, 100}), doc.pages[0][0].numbers);
  EXPECT_EQ(host::DocCommand::kPolygon, doc.pages[0][1].op);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), doc.pages[0][1].numbers);
  EXPECT_EQ((std::vector<int>{7, 8}), doc.pages[0][2].numbers);

  // Text commands keep the rest of the line as it stands, blanks inside
  // included, with "\n" as a line break.
  ASSERT_TRUE(host::ParseDocument("page\nfont 12 bold italic angle -45 Liberation  Sans\n"
                                  "text 10 20  two  blanks \\n \xCE\xA9\n"
                                  "textbox 0 0 100 50 wrap,center a\\nb\nalign right baseline\n",
                                  &doc, &error))
      << error;
  ASSERT_EQ(4u, doc.pages[0].size());
  const host::DocCommand& font = doc.pages[0][0];
  EXPECT_EQ(host::DocCommand::kFont, font.op);
  EXPECT_EQ(12, font.width);
  EXPECT_EQ(DOC_FONT_BOLD | DOC_FONT_ITALIC, font.style);
  EXPECT_EQ(std::vector<int>{-45}, font.numbers);
  EXPECT_EQ("Liberation  Sans", font.text);
  EXPECT_EQ("two  blanks \n \xCE\xA9", doc.pages[0][1].text);
  EXPECT_EQ((std::vector<int>{10, 20}), doc.pages[0][1].numbers);
  EXPECT_EQ(static_cast<int>(DT_WORDBREAK | DT_CENTER), doc.pages[0][2].style);
  EXPECT_EQ("a\nb", doc.pages[0][2].text);
  EXPECT_EQ(static_cast<int>(TA_RIGHT | TA_BASELINE), doc.pages[0][3].style);
}

// A text line reads the same whatever blanks stand between its words and
// whatever its text holds; a line that is no plain text line is read the
// long way, with its error.
TEST(DocumentFormat, TextLinesKeepTheirNumbersAndTextWhateverTheirBlanks) {
  struct Case {
    const char* line;
    std::vector<int> numbers;
    const char* text;  // null: refused with `error`
    const char* error;
  } const cases[] = {
      {"text 10 20 Hi", {10, 20}, "Hi", nullptr},
      {"  text\t-5 \t 7\t a\\\\b\\n  ", {-5, 7}, "a\\b\n  ", nullptr},
      {"text 01 2 \xCE\xA9", {1, 2}, "\xCE\xA9", nullptr},
      {"text 1 2 \va", {1, 2}, "\va", nullptr},  // a blank a stream skips, kept in the text
      {"text -100000 100000 edge", {-100000, 100000}, "edge", nullptr},
      {"text 100001 0 far", {}, nullptr, "line 2: bad number \"100001\""},
      {"text 1 2x y", {}, nullptr, "line 2: bad number \"2x\""},
      {"text 1 2 \\", {1, 2}, "\\", nullptr},
      {"text 1 2  ", {}, nullptr, "line 2: text takes x y and a text"},
      {"texts 1 2 a", {}, nullptr, "line 2: unknown command \"texts\""},
  };
  for (const Case& c : cases) {
    host::Document doc;
    std::string error;
    const bool read = host::ParseDocument(std::string("page\n") + c.line + "\n", &doc, &error);
    if (c.text == nullptr) {
      EXPECT_FALSE(read) << c.line;
      EXPECT_EQ(c.error, error) << c.line;
      continue;
    }
    ASSERT_TRUE(read) << c.line << ": " << error;
    ASSERT_EQ(1u, doc.pages.size());
    ASSERT_EQ(1u, doc.pages[0].size());
    const host::DocCommand& t = doc.pages[0][0];
    EXPECT_EQ(host::DocCommand::kText, t.op) << c.line;
    EXPECT_EQ(c.numbers, t.numbers) << c.line;
    EXPECT_EQ(c.text, t.text) << c.line;
    EXPECT_EQ(2, t.line) << c.line;
  }
}

// The sample document drawn on a DC whose driver records the figures.
std::vector<PLAT_GDI_DRAW> g_draws;
BOOL RecordDraw(const PLAT_GDI_DEVICE*, SURFOBJ*, const PLAT_GDI_DRAW* draw) {
  g_draws.push_back(*draw);
  return TRUE;
}
// The transfers of the image page: the rectangle, ROP4 and whether a
// source, a translation and a brush came with it.
struct Blt {
  RECTL dest;
  ROP4 rop4;
  bool source, xlate, brush, stretched;
};
std::vector<Blt> g_blts;
BOOL RecordBitBlt(SURFOBJ*, SURFOBJ* src, SURFOBJ*, CLIPOBJ*, XLATEOBJ* xlo, RECTL* dest, POINTL*, POINTL*,
                  BRUSHOBJ* brush, POINTL*, ROP4 rop4) {
  g_blts.push_back(Blt{*dest, rop4, src != nullptr, xlo != nullptr, brush != nullptr, false});
  return TRUE;
}
BOOL RecordStretchBlt(SURFOBJ*, SURFOBJ* src, SURFOBJ*, CLIPOBJ*, XLATEOBJ* xlo, COLORADJUSTMENT*, POINTL*,
                      RECTL* dest, RECTL*, POINTL*, ULONG) {
  g_blts.push_back(Blt{*dest, 0xCCCC, src != nullptr, xlo != nullptr, false, true});
  return TRUE;
}
// The text calls of the text pages: the text, the first glyph's position
// and the font's kind.
struct TextCall {
  std::u16string text;
  POINTL first;
  FLONG fontType;
  std::u16string family;
};
std::vector<TextCall> g_texts;
BOOL RecordTextOut(SURFOBJ*, STROBJ* str, FONTOBJ* font, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*,
                   MIX) {
  // The engine may hand the positions out only through the enumeration.
  GLYPHPOS* gp = str->pgp;
  ULONG n = str->cGlyphs;
  if (gp == nullptr) {
    STROBJ_vEnumStart(str);
    STROBJ_bEnum(str, &n, &gp);
  }
  if (gp == nullptr || n == 0) return FALSE;
  TextCall c{std::u16string(str->pwszOrg, str->pwszOrg + str->cGlyphs), gp[0].ptl, font->flFontType, {}};
  if (IFIMETRICS* ifi = FONTOBJ_pifi(font)) {
    c.family = reinterpret_cast<const char16_t*>(reinterpret_cast<BYTE*>(ifi) + ifi->dpwszFamilyName);
  }
  g_texts.push_back(c);
  return TRUE;
}
BOOL Yes(SURFOBJ*) { return TRUE; }
BOOL YesDoc(SURFOBJ*, LPWSTR, DWORD) { return TRUE; }
BOOL YesEnd(SURFOBJ*, FLONG) { return TRUE; }
DRVFN g_table[] = {{INDEX_DrvStartDoc, reinterpret_cast<PFN>(&YesDoc)},
                   {INDEX_DrvStartPage, reinterpret_cast<PFN>(&Yes)},
                   {INDEX_DrvSendPage, reinterpret_cast<PFN>(&Yes)},
                   {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&YesEnd)},
                   {INDEX_DrvBitBlt, reinterpret_cast<PFN>(&RecordBitBlt)},
                   {INDEX_DrvStretchBlt, reinterpret_cast<PFN>(&RecordStretchBlt)},
                   {INDEX_DrvTextOut, reinterpret_cast<PFN>(&RecordTextOut)}};
BOOL FakeOpen(LPCWSTR printer, const DEVMODEW*, PLAT_GDI_DEVICE* device) {
  return pcltest::OpenFakeDevice(printer, pcltest::FakeDriver(g_table), SIZEL{4800, 6400}, device);
}
const PLAT_GDI_DEVICE_PROVIDER kFake = {&FakeOpen, &pcltest::CloseFakeDevice, nullptr, nullptr, nullptr};

class PrintTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    ASSERT_TRUE(host::LoadDocument(kSample, &doc_, &error)) << error;
    // The machine's font folder with the faces of the text pages.
    namespace fs = std::filesystem;
    const fs::path fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts);
    for (const char* family : {"liberation", "dejavu"}) {
      for (const auto& file : fs::directory_iterator(fs::path(PCLDRV_FONT_DIR) / family)) {
        // The text faces the main command links (no mathematics face).
        const std::string name = file.path().filename().string();
        if (file.path().extension() == ".ttf" && name.find("Math") == std::string::npos) {
          fs::copy_file(file.path(), fonts / file.path().filename());
        }
      }
    }
  }
  host::Document doc_;
};

TEST_F(PrintTest, SampleDocumentDrawsItsPagesScaledToTheDeviceWithItsClips) {
  EXPECT_EQ("Sample shapes", doc_.title);
  ASSERT_EQ(6u, doc_.pages.size());
  g_blts.clear();
  const LONG objects = PlatGdi_LiveObjects();
  PlatGdi_SetDeviceProvider(&kFake);
  PlatGdi_SetPathDispatcher(&RecordDraw);
  const std::u16string printer = plat::Utf8ToWide(host::kSamplePrinterName);
  HDC hdc = CreateDCW(nullptr, printer.c_str(), nullptr, nullptr);
  ASSERT_NE(nullptr, hdc);
  DOCINFOW info{sizeof(DOCINFOW), u"Sample shapes", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(hdc, &info), 0);
  std::vector<std::vector<PLAT_GDI_DRAW>> pages;
  std::vector<std::vector<TextCall>> texts;
  for (const auto& page : doc_.pages) {
    g_draws.clear();
    g_texts.clear();
    ASSERT_GT(StartPage(hdc), 0);
    std::string error;
    ASSERT_TRUE(host::DrawPage(hdc, page, &error)) << error;
    ASSERT_GT(EndPage(hdc), 0);
    pages.push_back(g_draws);
    texts.push_back(g_texts);
  }
  ASSERT_GT(EndDoc(hdc), 0);
  DeleteDC(hdc);
  PlatGdi_SetDeviceProvider(nullptr);
  PlatGdi_SetPathDispatcher(nullptr);
  EXPECT_EQ(objects, PlatGdi_LiveObjects());  // every pen, brush and font of the pages deleted

  // Page 1: eleven strokes; the first line from (0.5 in, 0.5 in) at 600 dpi.
  ASSERT_EQ(11u, pages[0].size());
  EXPECT_EQ(300 * 16, pages[0][0].subpaths[0].points[0].x);
  EXPECT_EQ(4500 * 16, pages[0][0].subpaths[0].points[1].x);
  EXPECT_EQ(0u, pages[0][0].line.flags);
  EXPECT_EQ(60, pages[0][3].line.width);  // 0.1 in
  EXPECT_NE(0u, pages[0][5].line.flags & LA_STYLED);
  EXPECT_EQ(static_cast<ULONG>(PLAT_GDI_PD_BEZIERS), pages[0][10].subpaths[0].flags & PLAT_GDI_PD_BEZIERS);

  // Page 2: the frame, the clipped ellipse, the second frame, the clipped
  // triangle, nothing for the empty clip, the last rectangle unclipped.
  ASSERT_EQ(5u, pages[1].size());
  EXPECT_EQ(PLAT_GDI_STROKE, pages[1][0].kind);
  EXPECT_FALSE(pages[1][0].clip.clipped);
  EXPECT_TRUE(pages[1][1].clip.clipped);
  EXPECT_EQ(600, pages[1][1].clip.rect.left);
  EXPECT_EQ(2400, pages[1][1].clip.rect.bottom);
  EXPECT_TRUE(pages[1][3].clip.clipped);
  EXPECT_EQ(3000, pages[1][3].clip.rect.left);  // narrowed by the intersection
  EXPECT_EQ(4500, pages[1][3].clip.rect.right);
  EXPECT_EQ(RGB(0xFF, 0xC0, 0x80), pages[1][3].fillColor);
  EXPECT_FALSE(pages[1][4].clip.clipped);

  // Page 3: six fills without a pen, two stars in both fill modes, the curve
  // and the band.
  ASSERT_EQ(10u, pages[2].size());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PLAT_GDI_FILL, pages[2][i].kind) << i;
  EXPECT_EQ(RGB(0, 0, 0xFF), pages[2][2].fillColor);
  EXPECT_EQ(static_cast<FLONG>(PLAT_GDI_FP_ALTERNATEMODE), pages[2][6].fillMode);
  EXPECT_EQ(static_cast<FLONG>(PLAT_GDI_FP_WINDINGMODE), pages[2][7].fillMode);

  // Page 4: the three pictures stretched, the mask at one source pixel a
  // device pixel with ROP 0xB8 and the brush, two pattern and six hatch
  // fills with the brush alone.
  EXPECT_TRUE(pages[3].empty());
  ASSERT_EQ(12u, g_blts.size());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(g_blts[i].stretched) << i;
    EXPECT_TRUE(g_blts[i].source && g_blts[i].xlate) << i;
  }
  EXPECT_EQ(300, g_blts[0].dest.left);
  EXPECT_EQ(2700, g_blts[0].dest.right);
  EXPECT_FALSE(g_blts[3].stretched);
  EXPECT_EQ(0xB8B8u, g_blts[3].rop4);
  EXPECT_TRUE(g_blts[3].source && g_blts[3].brush);
  for (size_t i = 4; i < g_blts.size(); ++i) {
    EXPECT_EQ(0xF0F0u, g_blts[i].rop4) << i;
    EXPECT_TRUE(g_blts[i].brush && !g_blts[i].source) << i;
  }

  // The shape pages have no text; page 5 has fourteen texts and the lines
  // of two boxes, in TrueType faces; this driver has no device fonts, so
  // page 6's Courier is a TrueType face too.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(texts[i].empty()) << i;
  ASSERT_GE(texts[4].size(), 17u);
  EXPECT_EQ(u"Liberation Sans, 24 points, bold", texts[4][0].text);
  EXPECT_EQ(300, texts[4][0].first.x);  // 0.5 in at 600 dpi, the top of the text there
  EXPECT_GT(texts[4][0].first.y, 300);
  EXPECT_EQ(u"Liberation Sans", texts[4][0].family);
  EXPECT_EQ(u"Liberation Serif", texts[4][2].family);
  EXPECT_EQ(u"DejaVu Sans", texts[4][5].family);
  EXPECT_EQ(u"Greek: \u0391\u03BB\u03C6\u03AC\u03B2\u03B7\u03C4\u03BF, \u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC",
            texts[4][5].text);
  for (const TextCall& t : texts[4]) EXPECT_EQ(static_cast<FLONG>(FO_TYPE_TRUETYPE), t.fontType & FO_TYPE_TRUETYPE);
  ASSERT_FALSE(texts[5].empty());
  EXPECT_EQ(u"Courier 12: a device font of the printer.", texts[5][0].text);

  const auto jobs = plat::spooler::JobFiles(printer);
  ASSERT_EQ(1u, jobs.size());
  EXPECT_EQ(6u, jobs[0].pages);
}

// Through the real graphics library: the sample document as a job file
// with the envelope around a well-formed stream of its four pages.
TEST_F(PrintTest, SampleDocumentPrintsThroughTheDriverToAJobFile) {
  host::PrintResult result;
  std::string error;
  ASSERT_TRUE(host::PrintDocument(host::kSamplePrinterName, doc_, "Sample shapes", &result, &error)) << error;
  EXPECT_EQ(6u, result.pages);
  // The printed job is deleted from the spooler; its file is the output.
  EXPECT_TRUE(plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName)).empty());
  ASSERT_TRUE(std::filesystem::exists(result.jobFile));
  EXPECT_EQ(result.bytes, std::filesystem::file_size(result.jobFile));
  std::vector<xlinspect::Item> items;
  xlinspect::Error parseError;
  ASSERT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
  const std::vector<std::string> lines = xlinspect::TextLines(items);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::string::npos, xlinspect::Format(items).find("DNAME=Sample shapes"));
  EXPECT_EQ(6u, xlinspect::CountOperators(items, "BeginPage"));
  EXPECT_EQ(6u, xlinspect::CountOperators(items, "EndPage"));
  // The image page: three pictures and the mask, two patterns and six
  // hatches.
  EXPECT_EQ(4u, xlinspect::CountOperators(items, "BeginImage"));
  EXPECT_EQ(4u, xlinspect::CountOperators(items, "EndImage"));
  EXPECT_EQ(8u, xlinspect::CountOperators(items, "BeginRastPattern"));
  // The sample printer's image compression is JPEG: the photograph and the
  // gradient go out as JPEG, in one block each; the grey palette ramp and
  // the one-bit mask, which JPEG does not take, stay uncompressed.
  std::vector<long> modes;
  for (const xlinspect::Item* p : xlinspect::FindOperators(items, "ReadImage")) {
    modes.push_back(p->IntAttr("CompressMode").value_or(-1));
  }
  EXPECT_EQ((std::vector<long>{2, 2, 0, 0}), modes);
  // The six hatches (16 one-bit pattern pixels) at the pattern scale of the
  // sample printer's pattern resolution, 300 dpi: 1200 / 300 / 2 = 2, so
  // 16 device pixels at 600 dpi.
  size_t hatches = 0;
  for (const xlinspect::Item* p : xlinspect::FindOperators(items, "BeginRastPattern")) {
    if (p->IntAttr("SourceWidth") != 16 || p->IntAttr("ColorDepth") != 0) continue;
    ++hatches;
    EXPECT_EQ(16, p->IntAttr("DestinationSize", 0));
    EXPECT_EQ(16, p->IntAttr("DestinationSize", 1));
  }
  EXPECT_EQ(6u, hatches);
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "EndSession"));
  // The two clipped figures of page 2 (the third clip leaves nothing).
  EXPECT_EQ(2u, xlinspect::CountOperators(items, "SetClipRectangle"));
  EXPECT_GE(xlinspect::CountOperators(items, "PaintPath") + xlinspect::CountOperators(items, "Rectangle"), 20u);
  EXPECT_EQ(0, PlatGdi_LiveDCs());
}

// The text pages alone through the real graphics library: page 5 prints
// with downloaded TrueType fonts, page 6 with the printer's own fonts.
TEST_F(PrintTest, TextPagesPrintWithDownloadedAndDeviceFonts) {
  host::Document truetype, device;
  truetype.pages = {doc_.pages[4]};
  device.pages = {doc_.pages[5]};
  auto print = [](const host::Document& document, const std::string& name, std::vector<xlinspect::Item>* items) {
    host::PrintResult result;
    std::string error;
    ASSERT_TRUE(host::PrintDocument(host::kSamplePrinterName, document, name, &result, &error)) << error;
    EXPECT_EQ(1u, result.pages);
    xlinspect::Error parseError;
    ASSERT_TRUE(xlinspect::ParseFile(result.jobFile, items, &parseError)) << xlinspect::FormatError(parseError);
  };
  std::vector<xlinspect::Item> items;
  print(truetype, "TrueType text", &items);
  EXPECT_GE(xlinspect::CountOperators(items, "BeginFontHeader"), 4u);  // four families at least
  EXPECT_GE(xlinspect::CountOperators(items, "ReadChar"), 20u);
  EXPECT_GE(xlinspect::CountOperators(items, "Text"), 17u);
  EXPECT_NE(std::string::npos, xlinspect::Format(items).find("Liberation Sans"));

  items.clear();
  print(device, "Device text", &items);
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "BeginFontHeader"));
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "ReadChar"));
  EXPECT_GE(xlinspect::CountOperators(items, "Text"), 5u);
  const std::string listing = xlinspect::Format(items);
  EXPECT_NE(std::string::npos, listing.find("Courier")) << listing.substr(0, 4000);
  EXPECT_NE(std::string::npos, listing.find("LinePrinter"));
  EXPECT_EQ(0, PlatGdi_LiveDCs());
}

// The special-pages sample: covers, inserts and exception pages travel in
// the ticket; the pages print as the document draws them.
TEST_F(PrintTest, SpecialPagesTravelInTheJobTicket) {
  host::Document doc;
  std::string error;
  ASSERT_TRUE(host::LoadDocument(std::string(SAMPLE_DOCUMENTS) + "/special.pdoc", &doc, &error)) << error;
  host::PrintResult result;
  ASSERT_TRUE(host::PrintDocument(host::kSamplePrinterName, doc, "Special pages", &result, &error)) << error;
  EXPECT_EQ(5u, result.pages);
  std::vector<xlinspect::Item> items;
  xlinspect::Error parseError;
  ASSERT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
  const xlinspect::Ticket ticket = xlinspect::FindTicket(items);
  ASSERT_EQ("tavi", ticket.root);
  EXPECT_EQ(0, ticket.text.compare(0, 6, "<?xml "));
  EXPECT_EQ("</tavi>", ticket.text.substr(ticket.text.size() - 7));
  // Two covers, one group of both inserts, one group of the exception pages.
  std::vector<std::string> groups;
  for (size_t at = 0; (at = ticket.text.find("\r\n\t\t<", at)) != std::string::npos;) {
    at += 5;
    if (ticket.text[at] != '/') groups.push_back(ticket.text.substr(at, ticket.text.find(' ', at) - at));
  }
  EXPECT_EQ((std::vector<std::string>{"cover-front", "cover-back", "insert-sheet", "page-overrides"}), groups);
  EXPECT_NE(std::string::npos, ticket.text.find("<insert-count syntax=\"integer\">2</insert-count>"));
  EXPECT_NE(std::string::npos, ticket.text.find("<media-color syntax=\"keyword\">yellow</media-color>"));
  EXPECT_EQ(5u, xlinspect::CountOperators(items, "BeginPage"));
}

// The sides of exception pages and a cover of the user's own size, from
// pclprint's settings to the job's ticket: one-sided, two-sided and "as
// the document" (no "sides" at all); a blank cover is a sheet with nothing
// printed on it.
TEST_F(PrintTest, ExceptionSidesAndACustomCoverReachTheTicket) {
  host::Document doc;
  std::string error;
  ASSERT_TRUE(host::ParseDocument("title Sides\n"
                                  "settings cover-front=blank/200x280 exception=2:one-sided\n"
                                  "settings exception=3:two-sided/a5 exception=4:same\n"
                                  "page\npage\npage\npage\n",
                                  &doc, &error))
      << error;
  host::PrintResult result;
  ASSERT_TRUE(host::PrintDocument(host::kSamplePrinterName, doc, "Sides", &result, &error)) << error;
  std::vector<xlinspect::Item> items;
  xlinspect::Error parseError;
  ASSERT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
  const xlinspect::Ticket ticket = xlinspect::FindTicket(items);
  ASSERT_EQ("tavi", ticket.root);
  const auto media = [](const std::string& tabs, const char* x, const char* y) {
    return tabs + "<media-col syntax=\"collection\">\r\n" + tabs +
           "\t<media-type syntax=\"keyword\">stationery</media-type>\r\n" + tabs +
           "\t<media-color syntax=\"keyword\">white</media-color>\r\n" + tabs +
           "\t<media-size syntax=\"collection\">\r\n" + tabs + "\t\t<x-dimension syntax=\"integer\">" + x +
           "</x-dimension>\r\n" + tabs + "\t\t<y-dimension syntax=\"integer\">" + y + "</y-dimension>\r\n" + tabs +
           "\t</media-size>\r\n" + tabs + "</media-col>\r\n";
  };
  const auto page = [&](const char* number, const char* sides, const char* x, const char* y) {
    std::string text = "\t\t\t<value syntax=\"collection\">\r\n"
                       "\t\t\t\t<input-documents syntax=\"1setOf\">\r\n"
                       "\t\t\t\t\t<value syntax=\"rangeOfInteger\">\r\n"
                       "\t\t\t\t\t\t<lower-bound syntax=\"integer\">1</lower-bound>\r\n"
                       "\t\t\t\t\t\t<upper-bound syntax=\"integer\">1</upper-bound>\r\n"
                       "\t\t\t\t\t</value>\r\n"
                       "\t\t\t\t</input-documents>\r\n"
                       "\t\t\t\t<pages syntax=\"1setOf\">\r\n"
                       "\t\t\t\t\t<value syntax=\"rangeOfInteger\">\r\n"
                       "\t\t\t\t\t\t<lower-bound syntax=\"integer\">" +
                       std::string(number) +
                       "</lower-bound>\r\n"
                       "\t\t\t\t\t\t<upper-bound syntax=\"integer\">" +
                       number +
                       "</upper-bound>\r\n"
                       "\t\t\t\t\t</value>\r\n"
                       "\t\t\t\t</pages>\r\n";
    if (*sides) text += std::string("\t\t\t\t<sides syntax=\"keyword\">") + sides + "</sides>\r\n";
    return text + media("\t\t\t\t", x, y) + "\t\t\t</value>\r\n";
  };
  const std::string golden =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<tavi version=\"1.0\" kqvs-version=\"2.06\" xml:lang=\"en-US\">\r\n"
      "\t<job-template-attributes>\r\n"
      "\t\t<cover-front syntax=\"collection\">\r\n"
      "\t\t\t<cover-type syntax=\"keyword\">print-none</cover-type>\r\n" +
      media("\t\t\t", "20000", "28000") +
      "\t\t</cover-front>\r\n"
      "\t\t<page-overrides syntax=\"1setOf\">\r\n" +
      page("2", "one-sided", "21000", "29700") + page("3", "two-sided-long-edge", "14800", "21000") +
      page("4", "", "21000", "29700") +
      "\t\t</page-overrides>\r\n"
      "\t</job-template-attributes>\r\n"
      "</tavi>";
  EXPECT_EQ(golden, ticket.text);
}

TEST_F(PrintTest, AnUnknownPrinterFailsWithAMessageAndNoJob) {
  host::PrintResult result;
  std::string error;
  EXPECT_FALSE(host::PrintDocument("No such printer", doc_, "x", &result, &error));
  EXPECT_NE(std::string::npos, error.find("No such printer")) << error;
  EXPECT_EQ(0, PlatGdi_LiveDCs());
  EXPECT_TRUE(plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName)).empty());
}

// A document read page by page gives the pages the whole text gives, lines
// cut by the reader's buffer included; a bad line met after the job has
// begun aborts it, so that no partial job is left.
TEST_F(PrintTest, ADocumentReadPageByPageGivesItsPagesAndABadLineLeavesNoJob) {
  const std::string path = plat::ToHostPath(u"C:\\doc.pdoc");
  auto write = [&](const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  };
  std::string text = "# three pages\r\ntitle Streamed\nsettings orientation=landscape\npage\n";
  for (int page = 0; page < 3; ++page) {
    if (page > 0) text += "page\r\n";
    for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i % 700) + " " + std::to_string(page * 10) + "\n";
  }
  text += "text 10 10 the end";  // no line break after the last line
  write(text);
  host::Document whole;
  std::string error;
  ASSERT_TRUE(host::ParseDocument(text, &whole, &error)) << error;
  host::DocumentReader reader;
  ASSERT_TRUE(reader.Open(path, &error)) << error;
  EXPECT_EQ("Streamed", reader.Header().title);
  EXPECT_EQ(2, reader.Header().settings.orientation);
  std::vector<host::DocCommand> page;
  for (const auto& expected : whole.pages) {
    ASSERT_TRUE(reader.NextPage(&page, &error)) << error;
    ASSERT_EQ(expected.size(), page.size());
    for (size_t i = 0; i < page.size(); ++i) {
      EXPECT_EQ(expected[i].op, page[i].op);
      EXPECT_EQ(expected[i].numbers, page[i].numbers);
      EXPECT_EQ(expected[i].line, page[i].line);
      EXPECT_EQ(expected[i].text, page[i].text);
    }
  }
  EXPECT_FALSE(reader.NextPage(&page, &error));
  EXPECT_EQ("", error);

  struct Bad {
    std::string text;
    const char* error;
    bool begun;  // the job had begun: it is aborted
  } const cases[] = {
      {"page\nline 1 1\npage\nline x 1\n", "line 4: bad number \"x\"", true},
      {"page\nline 1 1\nline 1234567890 1\n", "line 3: bad number \"1234567890\"", true},
      {"page\nline5 1\n", "line 2: unknown command \"line5\"", true},
      {"page\nline 1 1\ntitle Late\n", "line 3: title must come before the first page", true},
      {"page\nsettings nup=2\n", "line 2: settings must come before the first page", true},
      {"page\n" + std::string(100000, ' ') + "\n", "line 2: longer than 65536 bytes", true},
      {"settings nup=2\n# nothing\n", "the document has no page", false},
      {"line 1 1\npage\n", "line 1: drawing before the first page", false},
  };
  const std::u16string printer = plat::Utf8ToWide(host::kSamplePrinterName);
  for (const Bad& c : cases) {
    write(c.text);
    host::DocumentReader bad;
    error.clear();
    bool opened = bad.Open(path, &error);
    EXPECT_EQ(c.begun, opened) << c.text.substr(0, 40) << ": " << error;
    if (opened) {
      host::PrintResult result;
      EXPECT_FALSE(host::PrintDocumentPages(host::kSamplePrinterName, &bad, "bad", &result, &error));
    }
    EXPECT_EQ(c.error, error);
    EXPECT_TRUE(plat::spooler::JobFiles(printer).empty());
  }

  // The good one prints its three pages.
  write(text);
  host::DocumentReader good;
  ASSERT_TRUE(good.Open(path, &error)) << error;
  host::PrintResult result;
  ASSERT_TRUE(host::PrintDocumentPages(host::kSamplePrinterName, &good, "good", &result, &error)) << error;
  EXPECT_EQ(3u, result.pages);
  EXPECT_EQ(0, PlatGdi_LiveDCs());
}

// The reader fills the commands of the page before: whatever stood in a
// place (another command, more numbers, a text, a style) is gone, and a
// figure is read as the whole document's parser reads it.
TEST_F(PrintTest, PagesReadIntoTheCommandsOfTheLastPageKeepNothingOfIt) {
  const std::string path = plat::ToHostPath(u"C:\\mixed.pdoc");
  const std::string text =
      "page\n"
      "polyline 1 2 3 4 5 6 7 8\n"
      "font 12 bold angle 90 Liberation Sans\n"
      "pen dash 3 #10A0ff\n"
      "textbox 0 0 100 50 wrap,center Two\\nlines\n"
      "pattern 1 2 3 4 #FF0000 #00FF00\n"
      "page\n"
      "text 5 6 Hi\n"
      "polyline   -7\t8 9 010\n"
      "brush none\n"
      "page\n"
      "line 1 2\n"
      "page\n";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  host::Document whole;
  std::string error;
  ASSERT_TRUE(host::ParseDocument(text, &whole, &error)) << error;
  ASSERT_EQ(4u, whole.pages.size());
  EXPECT_EQ((std::vector<int>{-7, 8, 9, 10}), whole.pages[1][1].numbers);
  host::DocumentReader reader;
  ASSERT_TRUE(reader.Open(path, &error)) << error;
  std::vector<host::DocCommand> page;
  for (size_t p = 0; p < whole.pages.size(); ++p) {
    ASSERT_TRUE(reader.NextPage(&page, &error)) << error;
    const std::vector<host::DocCommand>& expected = whole.pages[p];
    ASSERT_EQ(expected.size(), page.size()) << "page " << p + 1;
    for (size_t i = 0; i < page.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(p + 1) + ", command " + std::to_string(i + 1));
      EXPECT_EQ(expected[i].op, page[i].op);
      EXPECT_EQ(expected[i].style, page[i].style);
      EXPECT_EQ(expected[i].width, page[i].width);
      EXPECT_EQ(expected[i].color, page[i].color);
      EXPECT_EQ(expected[i].color2, page[i].color2);
      EXPECT_EQ(expected[i].numbers, page[i].numbers);
      EXPECT_EQ(expected[i].text, page[i].text);
      EXPECT_EQ(expected[i].line, page[i].line);
    }
  }
  EXPECT_FALSE(reader.NextPage(&page, &error));
  EXPECT_EQ("", error);
}

// A job file that cannot take more (a full disk) is said as such, with the
// job file's name, whether the page or the end of the document finds it;
// the job is aborted and leaves no file.
TEST_F(PrintTest, AFullDiskIsReportedWithTheJobFile) {
  const std::u16string printer = plat::Utf8ToWide(host::kSamplePrinterName);
  for (DWORD pass : {0u, 3u}) {
    plat::spooler::ClearWriteFaults();
    plat::spooler::PlantWriteFault(printer, pass, 0, true, ERROR_DISK_FULL);
    host::PrintResult result;
    std::string error;
    EXPECT_FALSE(host::PrintDocument(host::kSamplePrinterName, doc_, "full", &result, &error));
    EXPECT_NE(std::string::npos, error.find(": no space left on the device")) << error;
    EXPECT_NE(std::string::npos, error.find("cannot write the job file " + plat::ToHostPath(u"C:\\Windows\\System32\\spool\\PRINTERS\\")))
        << error;
    EXPECT_EQ(std::string::npos, error.find("refused")) << error;
    EXPECT_TRUE(plat::spooler::JobFiles(printer).empty());
  }
  plat::spooler::ClearWriteFaults();
}

}  // namespace
