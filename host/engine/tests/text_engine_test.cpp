// Text through the graphics library as the graphics engine prints it: pages
// of downloaded TrueType faces and of the printer's own fonts, read back
// with the stream inspector down to the font headers, the characters and
// the codes of every text.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine_job_fixture.h"
#include "text/font_download_list.h"
#include "win/error.h"
#include "xlinspect/fonts.h"

namespace {

using enginejob::EngineJobTest;
using xlinspect::Item;

typedef BOOL (*TextOutFn)(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*, MIX);
typedef LONG (*FontDataFn)(DHPDEV, FONTOBJ*, ULONG, HGLYPH, GLYPHDATA*, PVOID, ULONG);

const std::string kFonts = PCLDRV_FONT_DIR;
const std::string kSans = kFonts + "/liberation/LiberationSans-Regular.ttf";
const std::string kSerif = kFonts + "/liberation/LiberationSerif-Regular.ttf";

struct FontDeleter {
  void operator()(FONTOBJ* f) const { PlatDdi_DeleteFont(f); }
};
struct StringDeleter {
  void operator()(STROBJ* s) const { PlatDdi_DeleteString(s); }
};
using FontPtr = std::unique_ptr<FONTOBJ, FontDeleter>;
using StringPtr = std::unique_ptr<STROBJ, StringDeleter>;

std::vector<WORD> Codes(const Item& text) {
  std::vector<WORD> codes;
  const xlinspect::Attribute* a = text.FindAttribute("TextData");
  if (a != nullptr) {
    for (size_t i = 0; i < a->value.Count(); ++i) codes.push_back(static_cast<WORD>(a->value.Int(i)));
  }
  return codes;
}

class TextEngineTest : public EngineJobTest {
 protected:
  // One line of text in black at `at`; the string's glyph handles are kept
  // for the checks.
  BOOL Line(FONTOBJ* font, const std::u16string& text, POINTL at, std::vector<HGLYPH>* handles = nullptr) {
    StringPtr s(PlatDdi_CreateString(font, text.c_str(), static_cast<ULONG>(text.size()), at, nullptr, FALSE));
    if (s == nullptr) return FALSE;
    if (handles != nullptr) {
      for (ULONG i = 0; i < s->cGlyphs; ++i) handles->push_back(s->pgp[i].hg);
    }
    BRUSHOBJ ink;
    BRUSHOBJ_vInitSolid(&ink, 0);
    POINTL origin{0, 0};
    return Entry<TextOutFn>(INDEX_DrvTextOut)(surface_, s.get(), font, nullptr, nullptr, nullptr, &ink, nullptr,
                                              &origin, MIX_COPYPEN);
  }
};

TEST_F(TextEngineTest, APageOfTwoTrueTypeFacesCarriesTheirFontsCharactersAndCodes) {
  Enable();
  FontPtr sans(PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, 50, 600, 0));
  FontPtr serif(PlatDdi_CreateTrueTypeFont(kSerif.c_str(), 0, 60, 600, 0));
  ASSERT_NE(sans, nullptr);
  ASSERT_NE(serif, nullptr);
  const std::vector<std::u16string> lines = {u"The quick brown fox", u"jumps over the lazy dog", u"again and again"};
  // Per font name: the glyph behind each code, as the text handed it over.
  std::map<std::string, std::vector<HGLYPH>> sent;
  StartJob(u"Text page");
  ASSERT_TRUE(StartPage());
  LONG y = 300;
  std::vector<std::vector<HGLYPH>> handles;
  for (const std::u16string& line : lines) {
    for (FONTOBJ* font : {sans.get(), serif.get()}) {
      handles.emplace_back();
      ASSERT_TRUE(Line(font, line, POINTL{200, y}, &handles.back()));
      y += 80;
    }
  }
  ASSERT_TRUE(SendPage());
  EndJob();
  std::vector<Item> items = ReadJob();

  std::vector<xlinspect::FontHeader> headers;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::FontHeaders(items, &headers, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[0].font_name, "Liberation Sans:OL");
  EXPECT_EQ(headers[1].font_name, "Liberation Serif:OL");
  std::vector<xlinspect::CharDownload> chars;
  ASSERT_TRUE(xlinspect::CharDownloads(items, &chars, &error)) << xlinspect::FormatError(error);
  for (const xlinspect::FontHeader& h : headers) {
    EXPECT_EQ(h.technology, 1);
    const xlinspect::FontSegment* gt = h.Segment("GT");
    ASSERT_NE(gt, nullptr) << h.font_name;
    // Every table the header carries has the checksum of its bytes.
    for (const xlinspect::TrueTypeSlot& slot : gt->slots) EXPECT_TRUE(slot.checksum_ok) << h.font_name << slot.tag;
    // The characters' class follows the header's table list.
    for (const xlinspect::CharDownload& c : chars) {
      if (c.font_name == h.font_name) {
        EXPECT_EQ(c.data.char_class, gt->num_tables == 6 ? 1 : 0);
      }
    }
  }
  // Codes are given out 0, 1, 2 ... per font, once per glyph.
  std::map<std::string, std::vector<uint16_t>> glyphOfCode;
  for (const xlinspect::CharDownload& c : chars) {
    std::vector<uint16_t>& codes = glyphOfCode[c.font_name];
    EXPECT_EQ(c.code, codes.size()) << c.font_name;
    codes.push_back(c.data.glyph_id);
  }
  // Each text's codes name the glyphs of its string.
  std::vector<const Item*> texts = xlinspect::FindOperators(items, "Text");
  std::vector<const Item*> fonts = xlinspect::FindOperators(items, "SetFont");
  ASSERT_EQ(texts.size(), handles.size());
  for (size_t t = 0; t < texts.size(); ++t) {
    const std::string font = t % 2 == 0 ? "Liberation Sans:OL" : "Liberation Serif:OL";
    const std::vector<WORD> codes = Codes(*texts[t]);
    ASSERT_EQ(codes.size(), handles[t].size());
    for (size_t i = 0; i < codes.size(); ++i) {
      ASSERT_LT(codes[i], glyphOfCode[font].size()) << t << ":" << i;
      EXPECT_EQ(glyphOfCode[font][codes[i]], handles[t][i]) << t << ":" << i;
    }
  }
  // The faces alternate, so every text selects its font again.
  ASSERT_EQ(fonts.size(), texts.size());
  // The page's fonts are removed before its end, the least recently used first.
  std::vector<const Item*> removed = xlinspect::FindOperators(items, "RemoveFont");
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0]->TextAttr("FontName"), "Liberation Sans:OL");
  EXPECT_EQ(removed[1]->TextAttr("FontName"), "Liberation Serif:OL");
  EXPECT_GT(removed[0]->offset, texts.back()->offset);
  EXPECT_LT(removed[1]->offset, xlinspect::FindOperator(items, "EndPage")->offset);
}

// The font data a document sends count against its budget; once it is
// spent, the next text drops every font from the printer and sends its
// font and characters again, with codes from 0.
TEST_F(TextEngineTest, ADocumentThatSpendsItsFontBudgetSendsItsFontsAgain) {
  Enable();
  FontPtr sans(PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, 50, 600, 0));
  ASSERT_NE(sans, nullptr);
  StartJob(u"Font budget");
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(Line(sans.get(), u"Hello", POINTL{200, 300}));
  auto* list = static_cast<DOWNLOADED_FONT_LIST*>(reinterpret_cast<PDEV*>(device_.pdev)->fontBookkeeping);
  ASSERT_NE(list, nullptr);
  EXPECT_LT(list->budget, DOWNLOADED_FONT_BUDGET) << "the header and characters were counted";
  EXPECT_GT(list->budget, DOWNLOADED_FONT_BUDGET - 100000);
  // The document has all but spent its budget: the new characters of the
  // next line use up the rest, the line after it starts again.
  list->budget = 10;
  ASSERT_TRUE(Line(sans.get(), u"World", POINTL{200, 400}));
  EXPECT_EQ(list->budget, 0u);
  ASSERT_TRUE(Line(sans.get(), u"Hello", POINTL{200, 500}));
  EXPECT_GT(list->budget, DOWNLOADED_FONT_BUDGET - 100000) << "a new budget";
  ASSERT_TRUE(SendPage());
  const DWORD afterPage = list->budget;
  ASSERT_TRUE(StartPage());
  EXPECT_EQ(list->budget, afterPage) << "the budget is the document's, not the page's";
  ASSERT_TRUE(SendPage());
  EndJob();

  const std::vector<Item> items = ReadJob();
  std::vector<xlinspect::FontHeader> headers;
  std::vector<xlinspect::CharDownload> chars;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::FontHeaders(items, &headers, &error)) << xlinspect::FormatError(error);
  ASSERT_TRUE(xlinspect::CharDownloads(items, &chars, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(headers.size(), 2u) << "the font was sent again";
  EXPECT_EQ(headers[0].font_name, headers[1].font_name);
  // H, e, l, o; W, r, d; then H, e, l, o again from code 0.
  ASSERT_EQ(chars.size(), 11u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(chars[7 + i].code, i);
    EXPECT_EQ(chars[7 + i].data.glyph_id, chars[i].data.glyph_id);
  }
  const std::vector<const Item*> removed = xlinspect::FindOperators(items, "RemoveFont");
  const std::vector<const Item*> texts = xlinspect::FindOperators(items, "Text");
  ASSERT_EQ(removed.size(), 2u) << "dropped once in the page, once at its end";
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_GT(removed[0]->offset, texts[1]->offset);
  EXPECT_LT(removed[0]->offset, texts[2]->offset);
}

TEST_F(TextEngineTest, DeviceFontsPrintTheCharactersWithThePrintersFontNames) {
  Enable();
  FONTOBJ* courier = PlatDdi_CreateDeviceFont(1, 50, 600);
  FONTOBJ* line = PlatDdi_CreateDeviceFont(2, 50, 600);
  FONTOBJ* missing = PlatDdi_CreateDeviceFont(3, 50, 600);
  StartJob(u"Device fonts");
  ASSERT_TRUE(StartPage());
  EXPECT_TRUE(Line(courier, u"Hello", POINTL{100, 200}));
  EXPECT_TRUE(Line(line, u"Line", POINTL{100, 300}));
  // A face the printer does not have is refused, and nothing is printed.
  EXPECT_FALSE(Line(missing, u"None", POINTL{100, 400}));
  ASSERT_TRUE(SendPage());
  EndJob();
  PlatDdi_DeleteFont(courier);
  PlatDdi_DeleteFont(line);
  PlatDdi_DeleteFont(missing);
  std::vector<Item> items = ReadJob();
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginFontHeader"), 0u);
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginChar"), 0u);
  std::vector<const Item*> fonts = xlinspect::FindOperators(items, "SetFont");
  std::vector<const Item*> texts = xlinspect::FindOperators(items, "Text");
  ASSERT_EQ(fonts.size(), 2u);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(fonts[0]->TextAttr("FontName"), "Courier         ");
  EXPECT_EQ(fonts[0]->IntAttr("SymbolSet"), 629);
  EXPECT_NEAR(*fonts[0]->RealAttr("CharSize"), 50.0, 0.01);
  EXPECT_EQ(fonts[1]->TextAttr("FontName"), "LinePrinter     ");
  EXPECT_EQ(Codes(*texts[0]), (std::vector<WORD>{'H', 'e', 'l', 'l', 'o'}));
  EXPECT_EQ(Codes(*texts[1]), (std::vector<WORD>{'L', 'i', 'n', 'e'}));
}

struct Setting {
  DM_FEATURE_ID id;
  unsigned type;  // the setting's stored type
  int value;
};

struct SettingsCase {
  const char* what;
  std::vector<Setting> settings;
  int technology;
};

class TextSettingsTest : public TextEngineTest, public ::testing::WithParamInterface<SettingsCase> {
 protected:
  // The device with the settings written in their own types.
  void EnableWith(const std::vector<Setting>& settings) {
    ASSERT_NO_FATAL_FAILURE(LoadSetupDevmode());
    for (const Setting& s : settings) {
      ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, s.id, s.type, s.value), DMR_OK) << s.id;
    }
    Enable();  // with the device mode as changed here
  }
};

TEST_P(TextSettingsTest, TheFaceIsDownloadedAsTheSettingsSay) {
  EnableWith(GetParam().settings);
  FontPtr sans(PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, 50, 600, 0));
  ASSERT_NE(sans, nullptr);
  StartJob(u"Settings");
  ASSERT_TRUE(StartPage());
  EXPECT_TRUE(Line(sans.get(), u"Setting", POINTL{100, 200}));
  ASSERT_TRUE(SendPage());
  EndJob();
  std::vector<Item> items = ReadJob();
  std::vector<xlinspect::FontHeader> headers;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::FontHeaders(items, &headers, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].technology, GetParam().technology);
  std::vector<xlinspect::CharDownload> chars;
  ASSERT_TRUE(xlinspect::CharDownloads(items, &chars, &error)) << xlinspect::FormatError(error);
  EXPECT_EQ(chars.size(), 6u);  // "Setting": "t" twice
  const Item* text = xlinspect::FindOperator(items, "Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Codes(*text), (std::vector<WORD>{0, 1, 2, 2, 3, 4, 5}));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TextSettingsTest,
    ::testing::Values(SettingsCase{"EveryDownloadABitmapFont", {{1335, DMT_INT32, 1}}, 254},
                      // The sample's device fonts carry no widths: a face they
                      // would replace cannot be checked character by
                      // character, so it is sent.
                      SettingsCase{"DeviceFontsInPlaceOfFaces", {{17, DMT_INT16, 3}, {292, DMT_UINT8, 0}}, 1},
                      SettingsCase{"OnlyTheSubstitutionTable", {{17, DMT_INT16, 3}, {292, DMT_UINT8, 2}}, 1}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.what); });

TEST_F(TextEngineTest, MaximumExtentsOfADeviceFont) {
  Enable();
  FONTOBJ* courier = PlatDdi_CreateDeviceFont(1, 50, 600);  // 1000 units to 50 pixels
  auto query = Entry<FontDataFn>(INDEX_DrvQueryFontData);
  EXPECT_EQ(query(device_.pdev, courier, QFD_MAXEXTENTS, 0, nullptr, nullptr, 0), 124);
  FD_DEVICEMETRICS m;
  std::memset(&m, 0x5A, sizeof m);
  ASSERT_EQ(query(device_.pdev, courier, QFD_MAXEXTENTS, 0, nullptr, &m, sizeof m), 124);
  EXPECT_FLOAT_EQ(m.pteBase.x, 1.0f);
  EXPECT_FLOAT_EQ(m.pteBase.y, 0.0f);
  EXPECT_FLOAT_EQ(m.pteSide.x, 0.0f);
  EXPECT_FLOAT_EQ(m.pteSide.y, -1.0f);  // up the page
  EXPECT_EQ(m.fxMaxAscender, 40 * 16);   // ascender 800
  EXPECT_EQ(m.fxMaxDescender, 10 * 16);  // descender 200
  EXPECT_EQ(m.cxMax, 30u);               // 600 units wide
  // A fixed-pitch modern face: 2 points of external leading at 600 dpi.
  EXPECT_EQ(m.lNonLinearExtLeading, (2 * 600 / 72) * 16);
  EXPECT_EQ(m.lNonLinearIntLeading, 0);
  EXPECT_GT(m.ptlUnderline1.y, 0);  // below the baseline
  EXPECT_GT(m.ptlULThickness.y, 0);
  EXPECT_EQ(m.cjGlyphMax, 0u);
  // A buffer shorter than the record is refused, not overrun.
  BYTE shortBuffer[64];
  SetLastError(0);
  EXPECT_EQ(static_cast<ULONG>(query(device_.pdev, courier, QFD_MAXEXTENTS, 0, nullptr, shortBuffer,
                                     sizeof shortBuffer)),
            FD_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  PlatDdi_DeleteFont(courier);
}

}  // namespace
