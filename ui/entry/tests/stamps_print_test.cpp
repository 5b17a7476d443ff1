// A stamped job end to end: the printer DC with the installed driver's
// graphics and user-interface libraries, the stamp drawn at every page end
// and the job file read back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/value_access.h"
#include "host/install.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "printed_job.h"
#include "sysroot_fixture.h"
#include "ui/docevent.h"
#include "win/winspool.h"
#include "xlinspect/inspect.h"

namespace fs = std::filesystem;

namespace {

bool SetValue(DM_FEATURE_ID id, void* devmode, DM_VALUE_TYPE type, uint32_t length, const void* address) {
  uint64_t slot = 0;
  std::memcpy(&slot, &address, sizeof(address));
  return DM_SetValue(id, devmode, nullptr, type, length, &slot) == 0;
}
bool SetText(DM_FEATURE_ID id, void* devmode, const std::u16string& text) {
  return SetValue(id, devmode, DMT_TEXT, static_cast<uint32_t>((text.size() + 1) * 2), text.c_str());
}
bool SetNumber(DM_FEATURE_ID id, void* devmode, uint64_t value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, nullptr, &type, &length, &slot) != 0) return false;
  slot = value;
  return DM_SetValue(id, devmode, nullptr, type, length, &slot) == 0;
}

class StampedJobTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    printer_ = plat::Utf8ToWide(host::kSamplePrinterName);
    const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts);
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / "LiberationSans-Regular.ttf",
                  fs::path(fonts) / "LiberationSans-Regular.ttf");
    HANDLE h = nullptr;
    ASSERT_TRUE(OpenPrinterW(&printer_[0], &h, nullptr));
    DEVMODEW* dm = nullptr;
    ASSERT_EQ(1, UI_DocEventCopyDevmode(h, nullptr, &dm));
    ClosePrinter(h);
    ASSERT_NE(nullptr, dm);
    devmode_.assign(reinterpret_cast<BYTE*>(dm), reinterpret_cast<BYTE*>(dm) + UI_CONTEXT_DEVMODE_SIZE);
    UI_DocEventFreeDevmode(dm);
    host::UsePrinterDevices();
  }
  void TearDown() override { PlatGdi_SetDeviceProvider(nullptr); }

  // Prints `pages` pages of one line each with the settings of devmode_;
  // the job's items, one list per page (BeginPage to EndPage).
  std::vector<std::vector<xlinspect::Item>> Print(int pages) {
    uitest::PrintedJob job = uitest::PrintLines(printer_, devmode_.data(), pages, u"Stamped");
    EXPECT_EQ(1u, job.jobs);
    return job.pages;
  }
  static int Count(const std::vector<xlinspect::Item>& page, const char* op) {
    return uitest::CountOperators(page, op);
  }

  std::u16string printer_;
  std::vector<BYTE> devmode_;
};

// The settings of a text stamp "DRAFT" in Liberation Sans, placed once.
void SetDraftStamp(std::vector<BYTE>* devmode) {
  LOGFONTW font{};
  font.lfHeight = 40;
  font.lfWeight = 400;
  std::u16string(u"Liberation Sans").copy(font.lfFaceName, LF_FACESIZE - 1);
  BYTE block[92] = {};
  std::memcpy(block, &font, sizeof(font));
  ASSERT_TRUE(SetText(297, devmode->data(), u"Draft"));
  ASSERT_TRUE(SetText(299, devmode->data(), u"DRAFT"));
  ASSERT_TRUE(SetValue(304, devmode->data(), DMT_BLOCK, sizeof(block), block));
  ASSERT_TRUE(SetNumber(302, devmode->data(), 0));
  ASSERT_TRUE(SetNumber(303, devmode->data(), 0x202));
  ASSERT_TRUE(SetNumber(1288, devmode->data(), 0));
  ASSERT_TRUE(SetNumber(1286, devmode->data(), 0));
}

TEST_F(StampedJobTest, EveryPageOfAStampedJobCarriesTheStamp) {
  // Without a stamp the pages hold no text.
  const auto plain = Print(3);
  ASSERT_EQ(3u, plain.size());
  for (const auto& page : plain) EXPECT_EQ(0, Count(page, "Text"));
  for (const auto& job : plat::spooler::JobFiles(printer_)) plat::spooler::DeleteJob(job.id);

  ASSERT_NO_FATAL_FAILURE(SetDraftStamp(&devmode_));

  const auto stamped = Print(3);
  ASSERT_EQ(3u, stamped.size());
  for (size_t p = 0; p < stamped.size(); ++p) {
    EXPECT_GE(Count(stamped[p], "Text"), 1) << "page " << p + 1;
    EXPECT_EQ(Count(stamped[0], "Text"), Count(stamped[p], "Text")) << "page " << p + 1;
  }
}

// The stamp option (setting 1287) draws the stamp in two passes, the
// first through the stamp screen; without it the stamp is drawn once in its
// own colour. Either way the stamp is drawn with the clip of its section,
// not the application's.
TEST_F(StampedJobTest, StampOptionDrawsTheStampTwiceThroughTheScreen) {
  ASSERT_NO_FATAL_FAILURE(SetDraftStamp(&devmode_));
  ASSERT_TRUE(SetNumber(1287, devmode_.data(), 0));
  const auto once = Print(1);
  ASSERT_EQ(1u, once.size());
  const int texts = Count(once[0], "Text");
  EXPECT_GE(texts, 1);
  EXPECT_EQ(0, Count(once[0], "BeginRastPattern")) << "the stamp's colour is solid";
  for (const auto& job : plat::spooler::JobFiles(printer_)) plat::spooler::DeleteJob(job.id);

  ASSERT_TRUE(SetNumber(1287, devmode_.data(), 1));
  const auto twice = Print(1);
  ASSERT_EQ(1u, twice.size());
  EXPECT_EQ(2 * texts, Count(twice[0], "Text"));
  EXPECT_GE(Count(twice[0], "BeginRastPattern"), 1) << "the first pass goes through the stamp screen";
}

// The stamp's colour setting is a colour reference, as the stamp dialogs
// store their preset and chosen colours: red (0x000000FF) prints red.
TEST_F(StampedJobTest, TheStampPrintsInTheColourTheDialogsStore) {
  ASSERT_NO_FATAL_FAILURE(SetDraftStamp(&devmode_));
  ASSERT_TRUE(SetNumber(1287, devmode_.data(), 0));
  const struct {
    uint64_t reference;
    int64_t r, g, b;
  } cases[] = {{0x0000FF, 255, 0, 0}, {0xFF0000, 0, 0, 255}, {0x204060, 0x60, 0x40, 0x20}};
  for (const auto& c : cases) {
    ASSERT_TRUE(SetNumber(301, devmode_.data(), c.reference));
    const auto pages = Print(1);
    ASSERT_EQ(1u, pages.size());
    // The colour of the brush the stamp's text is drawn with.
    const xlinspect::Item* source = nullptr;
    for (const auto& item : pages[0]) {
      if (item.IsOperator("SetBrushSource")) source = &item;
      if (item.IsOperator("Text")) break;
    }
    ASSERT_NE(nullptr, source) << std::hex << c.reference;
    EXPECT_EQ(source->IntAttr("RGBColor", 0), c.r) << std::hex << c.reference;
    EXPECT_EQ(source->IntAttr("RGBColor", 1), c.g) << std::hex << c.reference;
    EXPECT_EQ(source->IntAttr("RGBColor", 2), c.b) << std::hex << c.reference;
    for (const auto& job : plat::spooler::JobFiles(printer_)) plat::spooler::DeleteJob(job.id);
  }
}

}  // namespace
