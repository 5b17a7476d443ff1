// Device capabilities of the sample printer: every capability code with the
// count-first-then-fill protocol, buffers of exactly the answered count
// (nothing written past them), papers with names, sizes and codes, bins
// filtered by the installed trays, resolutions, and the answers from the
// description's header and the printer-wide settings. Small descriptions
// cover what the sample does not hold.
#include "core/capabilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "util_internal.h"
#include "capabilities_test_support.h"
#include "core/devmode_buffers.h"
#include "core/dm_defaults.h"
#include "core/forms.h"
#include "core/value_access.h"
#include "ddd_model_test_support.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winspool.h"

namespace {

using caps_test::Name;
using caps_test::Prepared;
using caps_test::SampleCaps;
using model_test::U8;

const struct SamplePaper {
  WORD code;
  const char* name;
  LONG width, length;
} kSamplePapers[] = {
    {8, "A3", 2970, 4200},
    {9, "A4", 2100, 2970},
    {11, "A5", 1480, 2100},
    {13, "B5 (JIS)", 1820, 2570},
    {1, "Letter", 2159, 2794},
    {5, "Legal", 2159, 3556},
    {7, "Executive", 1842, 2667},
    {20, "Envelope #10", 1048, 2413},
    {27, "Envelope DL", 1100, 2200},
    {28, "Envelope C5", 1620, 2290},
    {37, "Envelope Monarch", 984, 1905},
    // The custom size is custom slot 0: its name and its size (the default
    // slot size is A4's).
    {262, "Custom1 (210 x 297 mm)", 2100, 2970},
};
const size_t kSamplePaperCount = sizeof kSamplePapers / sizeof kSamplePapers[0];

TEST_F(SampleCaps, PapersNamesSizesAndCodesAgree) {
  LONG count = 0;
  const std::vector<BYTE> codes = CountThenFill(DC_PAPERS, sizeof(WORD), &count);
  ASSERT_EQ(static_cast<LONG>(kSamplePaperCount), count);  // the user-defined size is left out
  LONG sizeCount = 0, nameCount = 0;
  const std::vector<BYTE> sizes = CountThenFill(DC_PAPERSIZE, sizeof(POINT), &sizeCount);
  const std::vector<BYTE> names = CountThenFill(DC_PAPERNAMES, DC_PAPERNAME_CHARS * sizeof(WCHAR), &nameCount);
  ASSERT_EQ(count, sizeCount);
  ASSERT_EQ(count, nameCount);
  for (size_t i = 0; i < kSamplePaperCount; ++i) {
    const SamplePaper& p = kSamplePapers[i];
    SCOPED_TRACE(p.name);
    WORD code = 0;
    std::memcpy(&code, &codes[i * 2], 2);
    POINT size{};
    std::memcpy(&size, &sizes[i * sizeof(POINT)], sizeof size);
    EXPECT_EQ(p.code, code);  // built-in forms keep their numbers
    EXPECT_EQ(p.width, size.x);
    EXPECT_EQ(p.length, size.y);
    EXPECT_EQ(p.name, Name(reinterpret_cast<const WCHAR*>(&names[i * DC_PAPERNAME_CHARS * 2]), DC_PAPERNAME_CHARS));
  }
}

TEST_F(SampleCaps, ThePaperListIncludesTheUserSizeOnlyWhenAsked) {
  Prepared q(printer_);
  ASSERT_TRUE(q.ok());
  EXPECT_EQ(kSamplePaperCount, CAPS_BuildPaperList(printer_, q.devmode, q.second, q.model, nullptr, FALSE));
  ASSERT_EQ(kSamplePaperCount + 1, CAPS_BuildPaperList(printer_, q.devmode, q.second, q.model, nullptr, TRUE));
  std::vector<CAPS_PAPER_ENTRY> entries(kSamplePaperCount + 1);
  ASSERT_EQ(kSamplePaperCount + 1, CAPS_BuildPaperList(printer_, q.devmode, q.second, q.model, entries.data(), TRUE));
  const CAPS_PAPER_ENTRY& user = entries.back();
  EXPECT_EQ(256, user.code);
  EXPECT_EQ("User defined size", Name(user.name, CAPS_PAPER_NAME_CHARS));
  // The user size takes the size of the default paper (A4 here).
  EXPECT_EQ(2100, user.width);
  EXPECT_EQ(2970, user.length);

  // With feature 5200 set the capability lists it, and reports the caller's
  // size for it when that lies within the custom limits (98 x 148 mm to
  // 297 x 432 mm); outside them the stored size stays.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 5200, DMT_INT32, 1));
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 8, DMT_INT16, 256));
  const struct {
    SHORT width, length;
    LONG expectW, expectL;
  } cases[] = {
      {1500, 2000, 1500, 2000}, {980, 1480, 980, 1480},   {2970, 4320, 2970, 4320},
      {979, 2000, 2100, 2970},  {1500, 4321, 2100, 2970}, {-5, 2000, 2100, 2970},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.length);
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 10, DMT_INT16, c.width));
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 9, DMT_INT16, c.length));
    ASSERT_EQ(static_cast<LONG>(kSamplePaperCount + 1),
              CallHandler(DC_PAPERSIZE, nullptr, q.devmode, q.second, q.model));
    std::vector<POINT> sizes(kSamplePaperCount + 1);
    ASSERT_EQ(static_cast<LONG>(sizes.size()), CallHandler(DC_PAPERSIZE, sizes.data(), q.devmode, q.second, q.model));
    EXPECT_EQ(c.expectW, sizes.back().x);
    EXPECT_EQ(c.expectL, sizes.back().y);
    EXPECT_EQ(2100, sizes[1].x);  // A4 as it was
  }
  std::vector<WORD> codes(kSamplePaperCount + 1);
  ASSERT_EQ(static_cast<LONG>(codes.size()), CallHandler(DC_PAPERS, codes.data(), q.devmode, q.second, q.model));
  EXPECT_EQ(256, codes.back());
}

TEST_F(SampleCaps, TheCallersPaperIsTakenIntoTheQueryDeviceMode) {
  DEVMODEW caller{};
  caller.dmSize = sizeof caller;
  caller.dmSpecVersion = 1025;
  caller.dmFields = 0;  // the paper fields are taken whatever dmFields says
  caller.dmPaperSize = 256;
  caller.dmPaperWidth = 1500;
  caller.dmPaperLength = 2000;
  Prepared q(printer_);
  ASSERT_TRUE(q.ok());
  void* query = CAPS_PrepareDevmode(printer_, q.model, q.second, &caller);
  ASSERT_NE(nullptr, query);
  EXPECT_EQ(256, CAPS_GetValue16(query, 8));
  EXPECT_EQ(1500, CAPS_GetValue16(query, 10));
  EXPECT_EQ(2000, CAPS_GetValue16(query, 9));
  EXPECT_EQ(220, CAPS_GetValue16(query, 4));
  GlobalFree(query);
  EXPECT_EQ(nullptr, CAPS_PrepareDevmode(printer_, nullptr, q.second, &caller));
  EXPECT_EQ(nullptr, CAPS_PrepareDevmode(printer_, q.model, nullptr, &caller));
}

TEST_F(SampleCaps, ExtentsSpanThePapersWithoutTheUserSize) {
  // Smallest: Envelope Monarch, 98.4 x 190.5 mm; largest: A3.
  EXPECT_EQ(1905 * 65536 + 984, Ask(DC_MINEXTENT));
  EXPECT_EQ(4200 * 65536 + 2970, Ask(DC_MAXEXTENT));
}

TEST_F(SampleCaps, BinsAreTheTraysTheSettingsAllow) {
  LONG count = 0;
  const std::vector<BYTE> values = CountThenFill(DC_BINS, sizeof(WORD), &count);
  LONG nameCount = 0;
  const std::vector<BYTE> names = CountThenFill(DC_BINNAMES, DC_BINNAME_CHARS * sizeof(WCHAR), &nameCount);
  const struct {
    WORD value;
    const char* name;
  } trays[] = {{7, "Automatically select"}, {1, "Tray 1"}, {3, "Tray 2"}, {2, "Tray 3"}, {257, "Tray 4"},
               {4, "Bypass tray"}};
  ASSERT_EQ(6, count);  // three optional feeders are installed by default
  ASSERT_EQ(count, nameCount);
  for (size_t i = 0; i < 6; ++i) {
    WORD v = 0;
    std::memcpy(&v, &values[i * 2], 2);
    EXPECT_EQ(trays[i].value, v);
    const WCHAR* element = reinterpret_cast<const WCHAR*>(&names[i * DC_BINNAME_CHARS * 2]);
    EXPECT_EQ(trays[i].name, Name(element, DC_BINNAME_CHARS));
    EXPECT_EQ(0, element[DC_BINNAME_CHARS - 1]);  // at most 23 characters and the terminator
  }
}

TEST_F(SampleCaps, BinsOfTraysThatAreNotInstalledAreNotOffered) {
  const struct {
    BYTE feeders;
    std::vector<WORD> offered;
  } cases[] = {
      {0, {7, 1, 4}},
      {1, {7, 1, 3, 4}},
      {2, {7, 1, 3, 2, 4}},
      {3, {7, 1, 3, 2, 257, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.feeders));
    Prepared q(printer_);
    ASSERT_TRUE(q.ok());
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 4357, DMT_UINT8, c.feeders));
    DWORD count = 0;
    CAPS_BIN_ENTRY* bins = nullptr;
    ASSERT_EQ(1, CAPS_GetBinList(printer_, q.model, q.devmode, q.second, &count, &bins));
    std::vector<WORD> got;
    for (DWORD i = 0; i < count; ++i) got.push_back(bins[i].value);
    EXPECT_EQ(c.offered, got);
    GlobalFree(bins);
    std::vector<WORD> values(c.offered.size() + 2, 0xEEEE);
    EXPECT_EQ(static_cast<LONG>(c.offered.size()), CallHandler(DC_BINS, values.data(), q.devmode, q.second, q.model));
    EXPECT_EQ(0xEEEE, values[c.offered.size()]);
  }
}

// In form database mode the administrator's changed pairs of the bin item
// offer the trays under the values that applications of other printers use:
// the sample maps 14 to tray 1, 11 to tray 4, and 5 and 6 to the bypass tray
// (in the order the enforcement item keeps its pairs).
TEST_F(SampleCaps, TheAdministratorsBinPairsRemapTheBins) {
  Prepared q(printer_);
  ASSERT_TRUE(q.ok());
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 5201, DMT_INT32, 1));
  DWORD count = 0;
  CAPS_BIN_ENTRY* bins = nullptr;
  ASSERT_EQ(1, CAPS_GetBinList(printer_, q.model, q.devmode, q.second, &count, &bins));
  const struct {
    WORD value;
    const char* name;
  } expected[] = {{7, "Automatically select"}, {1, "Tray 1"},  {3, "Tray 2"},  {2, "Tray 3"},      {257, "Tray 4"},
                  {4, "Bypass tray"},          {11, "Tray 4"}, {14, "Tray 1"}, {5, "Bypass tray"}, {6, "Bypass tray"}};
  ASSERT_EQ(sizeof expected / sizeof expected[0], count);
  for (DWORD i = 0; i < count; ++i) {
    EXPECT_EQ(expected[i].value, bins[i].value) << i;
    EXPECT_EQ(expected[i].name, U8(bins[i].name)) << i;
  }
  GlobalFree(bins);
  // Without form database mode the pairs do not count.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 5201, DMT_INT32, 0));
  ASSERT_EQ(1, CAPS_GetBinList(printer_, q.model, q.devmode, q.second, &count, &bins));
  EXPECT_EQ(6u, count);
  GlobalFree(bins);
}

TEST_F(SampleCaps, ResolutionsArePairsOfTheResolutionOptions) {
  LONG count = 0;
  const std::vector<BYTE> bytes = CountThenFill(DC_ENUMRESOLUTIONS, 2 * sizeof(LONG), &count);
  ASSERT_EQ(2, count);
  LONG pairs[4] = {};
  std::memcpy(pairs, bytes.data(), sizeof pairs);
  EXPECT_EQ(600, pairs[0]);
  EXPECT_EQ(600, pairs[1]);
  EXPECT_EQ(1200, pairs[2]);
  EXPECT_EQ(1200, pairs[3]);
}

TEST_F(SampleCaps, MediaReadyNamesEveryPaperOption) {
  LONG count = 0;
  const std::vector<BYTE> names = CountThenFill(DC_MEDIAREADY, DC_PAPERNAME_CHARS * sizeof(WCHAR), &count);
  ASSERT_EQ(13, count);
  EXPECT_EQ("A3", Name(reinterpret_cast<const WCHAR*>(&names[0]), DC_PAPERNAME_CHARS));
  EXPECT_EQ("User defined size",
            Name(reinterpret_cast<const WCHAR*>(&names[12 * DC_PAPERNAME_CHARS * 2]), DC_PAPERNAME_CHARS));
}

TEST_F(SampleCaps, SingleValueAnswers) {
  DWORD defaultFields = 0;
  {
    Prepared q(printer_);
    ASSERT_TRUE(q.ok());
    defaultFields = static_cast<DWORD>(DM_GetIntValue(q.devmode, nullptr, 6, DMT_UINT32));
  }
  const struct {
    WORD capability;
    LONG answer;
  } cases[] = {
      {DC_COPIES, 999},
      {DC_COLORDEVICE, 1},
      {DC_PRINTRATE, 45},
      {DC_PRINTRATEPPM, 45},
      {DC_PRINTRATEUNIT, PRINTRATEUNIT_PPM},
      {DC_DUPLEX, 1},   // the duplex unit is installed
      {DC_STAPLE, 1},   // the finisher and its stapler
      {DC_COLLATE, 1},  // the hard disk
      {DC_ORIENTATION, 90},
      {DC_TRUETYPE, 6},
      {DC_FILEDEPENDENCIES, 0},
      {DC_VERSION, 1025},
      {DC_DRIVER, 8642},
      {DC_SIZE, 220},
      {DC_EXTRA, 1384},
      {DC_FIELDS, static_cast<LONG>(defaultFields)},
      // Capabilities the driver does not answer.
      {DC_BINADJUST, -1},
      {DC_NUP, -1},
      {DC_MEDIATYPES, -1},
      {DC_MEDIATYPENAMES, -1},
      {DC_PERSONALITY, -1},
      {DC_PRINTERMEM, -1},
      {0, -1},
      {999, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.answer, Ask(c.capability)) << "capability " << c.capability;
  EXPECT_NE(0u, defaultFields & DM_PAPERSIZE);
  WCHAR dependency = u'x';
  EXPECT_EQ(0, Ask(DC_FILEDEPENDENCIES, &dependency));
  EXPECT_EQ(0, dependency);
}

TEST_F(SampleCaps, SwitchesOfThePrinterWideSettings) {
  Prepared q(printer_);
  ASSERT_TRUE(q.ok());
  const struct {
    DM_FEATURE_ID feature;
    WORD capability;
  } cases[] = {{4103, DC_DUPLEX}, {4101, DC_STAPLE}, {5134, DC_STAPLE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feature);
    std::vector<BYTE> second(q.second, q.second + DM_SECOND_BUFFER_BYTES);
    EXPECT_EQ(1, CallHandler(c.capability, nullptr, q.devmode, second.data(), q.model));
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, second.data(), c.feature, DMT_INT32, 0));
    EXPECT_EQ(0, CallHandler(c.capability, nullptr, q.devmode, second.data(), q.model));
  }
  // Copies come from the model whatever the settings say.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 12, DMT_INT16, 5));
  EXPECT_EQ(999, CallHandler(DC_COPIES, nullptr, q.devmode, q.second, q.model));
}

TEST_F(SampleCaps, SizeLimitsOfThePaperRecords) {
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model);
  LONG minW = 0, minL = 0, maxW = 0, maxL = 0;
  ASSERT_TRUE(DDD_GetPaperSizeLimits(model, 262, &minW, &minL, &maxW, &maxL));
  EXPECT_EQ(980, minW);
  EXPECT_EQ(1480, minL);
  EXPECT_EQ(2970, maxW);
  EXPECT_EQ(4320, maxL);
  EXPECT_FALSE(DDD_GetPaperSizeLimits(model, 300, &minW, &minL, &maxW, &maxL));
  EXPECT_FALSE(DDD_GetPaperSizeLimits(nullptr, 262, &minW, &minL, &maxW, &maxL));
  DDD_CloseModel(model);
}

TEST_F(SampleCaps, APrinterThatCannotBeOpenedAnswersFailure) {
  EXPECT_EQ(-1, CAPS_DeviceCapabilities(nullptr, nullptr, DC_PAPERS, nullptr, nullptr));
  EXPECT_EQ(-1, CAPS_DeviceCapabilities(nullptr, nullptr, DC_COPIES, nullptr, nullptr));
  // Capabilities that need nothing still answer.
  EXPECT_EQ(90, CAPS_DeviceCapabilities(nullptr, nullptr, DC_ORIENTATION, nullptr, nullptr));
}

// ---- small descriptions ----

class ModelCaps : public model_test::ModelTest {
 protected:
  LONG CallColor(DDD_MODEL* model) {
    for (const CAPS_TABLE_ROW* row = g_capsTable; row->handler; ++row)
      if (row->capability == DC_COLORDEVICE)
        return row->handler(nullptr, DC_COLORDEVICE, nullptr, row->flags, nullptr, nullptr, model);
    return -2;
  }
  model_test::Builder Base() {
    model_test::Builder b;
    b.d.fields[4].numbers = {50};
    b.d.fields[5].numbers = {1};
    b.Paper(9, "A4", 2100, 2970);
    b.Paper(311, "Hidden one", 1000, 1000);
    b.Paper(312, "Hidden two", 1000, 1000);
    b.Paper(70, "Small", 1000, 1480);
    return b;
  }
};

TEST_F(ModelCaps, HiddenPapersResolutionsAndColour) {
  model_test::Builder b = Base();
  b.PaperFeature(8, 1, {9, 311, 70, 312});
  b.Feature(DDD_REC_FEATURE, 14, "Resolution", 1,
            {{"300", ddc::Value::Uint32(0x012C012C)}, {"600 x 1200", ddc::Value::Uint32(0x04B00258)}});
  model_test::Model m(Open(b));
  ASSERT_NE(nullptr, m.m);
  // 311 and 312 are never listed.
  EXPECT_EQ(2u, CAPS_BuildPaperList(nullptr, nullptr, nullptr, m.m, nullptr, TRUE));
  LONG pairs[5] = {0, 0, 0, 0, 77};
  ASSERT_EQ(2, CAPS_GetResolutions(m.m, nullptr));
  ASSERT_EQ(2, CAPS_GetResolutions(m.m, pairs));
  EXPECT_EQ(300, pairs[0]);
  EXPECT_EQ(300, pairs[1]);
  EXPECT_EQ(600, pairs[2]);  // the low 16 bits first
  EXPECT_EQ(1200, pairs[3]);
  EXPECT_EQ(77, pairs[4]);
  EXPECT_EQ(-1, CAPS_GetResolutions(nullptr, pairs));
  EXPECT_EQ(0, CallColor(m.m));  // header field 5 holds 1: monochrome
}

TEST_F(ModelCaps, AnswersThatTheDescriptionCannotGive) {
  const struct {
    uint32_t color;
    LONG answer;
  } colours[] = {{1, 0}, {2, 1}, {18, 1}, {0, -1}, {3, -1}};
  for (const auto& c : colours) {
    SCOPED_TRACE(c.color);
    model_test::Builder b = Base();
    b.d.fields[5].numbers = {c.color};
    model_test::Model m(Open(b));
    ASSERT_NE(nullptr, m.m);
    EXPECT_EQ(c.answer, CallColor(m.m));
  }
  // No resolution feature, no paper feature.
  model_test::Builder b = Base();
  model_test::Model m(Open(b));
  ASSERT_NE(nullptr, m.m);
  EXPECT_EQ(-1, CAPS_GetResolutions(m.m, nullptr));
  EXPECT_EQ(0u, CAPS_BuildPaperList(nullptr, nullptr, nullptr, m.m, nullptr, TRUE));
}

// Bin names end at their first carriage return, and a separator right
// before it goes too. A model without the driver's own tray feature still
// offers its paper sources.
TEST_F(ModelCaps, BinNamesAreCutAtTheirFirstLineEnd) {
  ResourceStrings({{CAPS_IDS_SEPARATOR, u", "}});
  model_test::Builder b = Base();
  b.Feature(DDD_REC_FEATURE, 13, "Paper source", 1,
            {{"Upper,\r(front)", ddc::Value::Int16(1)},
             {"Lower\rback", ddc::Value::Int16(2)},
             {"Side;\r", ddc::Value::Int16(3)},
             {"A very long tray name that goes on", ddc::Value::Int16(4)}});
  model_test::Model m(Open(b));
  ASSERT_NE(nullptr, m.m);
  std::vector<BYTE> devmode(DM_FULL_SIZE, 0), second(DM_SECOND_SIZE, 0);
  DM_FillDefaults(m.m, devmode.data(), second.data(), u"Test");
  DWORD count = 0;
  CAPS_BIN_ENTRY* bins = nullptr;
  // A handle the spooler does not know: the resolution needs one, the
  // description's records do not look at it.
  HANDLE unknownPrinter = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x7777));
  ASSERT_EQ(1, CAPS_GetBinList(unknownPrinter, m.m, devmode.data(), second.data(), &count, &bins));
  ASSERT_EQ(4u, count);
  EXPECT_EQ("Upper", U8(bins[0].name));
  EXPECT_EQ("Lower", U8(bins[1].name));
  EXPECT_EQ("Side;", U8(bins[2].name));
  EXPECT_EQ("A very long tray name th", U8(bins[3].name));  // 24 characters
  EXPECT_EQ(4, bins[3].value);
  GlobalFree(bins);
  EXPECT_EQ(0, CAPS_GetBinList(nullptr, nullptr, nullptr, nullptr, &count, &bins));
}

}  // namespace
