// The watermark of the user's document settings on printed pages: chosen
// and stored through the special-pages settings of the sample printer,
// drawn at every page end by the driver's page event through the printer
// DC, read back from the job with the stream inspector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/settings_session.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "printed_job.h"
#include "session_fixture.h"
#include "ui/docevent.h"
#include "userdata/watermarks.h"
#include "xlinspect/placement.h"

namespace fs = std::filesystem;

namespace {

using Qzpf::CWaterMarkList;

class WatermarkPrintTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartSession();
    CWaterMarkList::Release();
    const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts);
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / "LiberationSans-Regular.ttf",
                  fs::path(fonts) / "LiberationSans-Regular.ttf", fs::copy_options::overwrite_existing);
    name_ = plat::Utf8ToWide(host::kSamplePrinterName);
    HANDLE h = nullptr;
    ASSERT_TRUE(OpenPrinterW(&name_[0], &h, nullptr));
    DEVMODEW* dm = nullptr;
    ASSERT_EQ(1, UI_DocEventCopyDevmode(h, nullptr, &dm));
    ClosePrinter(h);
    ASSERT_NE(nullptr, dm);
    printDevmode_.assign(reinterpret_cast<BYTE*>(dm), reinterpret_cast<BYTE*>(dm) + UI_CONTEXT_DEVMODE_SIZE);
    UI_DocEventFreeDevmode(dm);
    host::UsePrinterDevices();
  }
  void TearDown() override {
    PlatGdi_SetDeviceProvider(nullptr);
    CWaterMarkList::Release();
    SessionTest::TearDown();
  }
  // Chooses the watermark as the menu does and keeps the document
  // settings as the sheet's OK does.
  void Choose(const std::u16string& name) {
    ASSERT_EQ(CWaterMarkList::GetInstance(Data())->Select(Data(), name), S_OK);
    ASSERT_EQ(Data()->SaveSettings(printer_, Qzpf::kSettingsKindDocument), S_OK);
  }
  uitest::PrintedJob Print(int pages) {
    for (const auto& job : plat::spooler::JobFiles(name_)) plat::spooler::DeleteJob(job.id);
    return uitest::PrintLines(name_, printDevmode_.data(), pages, u"Watermarked");
  }

  std::u16string name_;
  std::vector<BYTE> printDevmode_;
};

// The description's watermarks of each kind on every page: the square
// border and text of "Confidential", the circle and time of "Received".
// Without a watermark the pages hold only their own line.
TEST_F(WatermarkPrintTest, EveryPageCarriesTheChosenWatermark) {
  const uitest::PrintedJob plain = Print(2);
  ASSERT_EQ(plain.pages.size(), 2u);
  for (const auto& page : plain.pages) EXPECT_EQ(uitest::CountOperators(page, "PaintPath"), 1);

  const struct {
    const char16_t* name;
    int paints;  // the border, then the glyphs
    COLORREF colour;
  } cases[] = {
      // Red at 40 percent: 255, then 0 + 255 x 60 / 100 for green and blue.
      {u"Confidential", 2, RGB(255, 153, 153)},
      {u"Received", 2, RGB(0, 0, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.name));
    ASSERT_NO_FATAL_FAILURE(Choose(c.name));
    const uitest::PrintedJob marked = Print(3);
    ASSERT_EQ(marked.pages.size(), 3u);
    for (size_t p = 0; p < marked.pages.size(); ++p) {
      const auto& page = marked.pages[p];
      EXPECT_EQ(uitest::CountOperators(page, "PaintPath"), 1 + c.paints) << "page " << p + 1;
      bool coloured = false;
      for (const xlinspect::Item& item : page) {
        if (!item.IsOperator("SetBrushSource") || !item.HasAttribute("RGBColor")) continue;
        coloured = coloured || RGB(item.IntAttr("RGBColor", 0).value_or(-1), item.IntAttr("RGBColor", 1).value_or(-1),
                                   item.IntAttr("RGBColor", 2).value_or(-1)) == c.colour;
      }
      EXPECT_TRUE(coloured) << "page " << p + 1;
    }
  }
}

}  // namespace

namespace {

// Where the watermark lands on each page of a job: the box, in page
// units (the job's 600 dots an inch), of the points of every path and
// image after the page's own line (its first painted path).
struct Box {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  double leftY = 0, rightY = 0;  // where the leftmost and rightmost points lie
  int images = 0, paths = 0;
  void Add(double x, double y) {
    if (x < left) leftY = y;
    if (x > right) rightY = y;
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  double CentreX() const { return (left + right) / 2; }
  double CentreY() const { return (top + bottom) / 2; }
};

Box WatermarkBox(const std::vector<xlinspect::Item>& page) {
  Box box;
  int painted = 0;
  double x = 0, y = 0;
  for (const xlinspect::Item& item : page) {
    if (item.IsOperator("PaintPath")) {
      ++painted;
      box.paths += painted > 1 ? 1 : 0;
      continue;
    }
    if (painted == 0) continue;
    if (item.IsOperator("SetCursor")) {
      x = static_cast<double>(item.IntAttr("Point", 0).value_or(0));
      y = static_cast<double>(item.IntAttr("Point", 1).value_or(0));
      box.Add(x, y);
    } else if (item.IsOperator("LineRelPath")) {
      std::vector<std::pair<int32_t, int32_t>> points;
      if (!xlinspect::DecodePoints(item, &points)) continue;
      for (const auto& p : points) {
        x += p.first;
        y += p.second;
        box.Add(x, y);
      }
    } else if (item.IsOperator("BeginImage")) {
      ++box.images;
      box.Add(x + static_cast<double>(item.IntAttr("DestinationSize", 0).value_or(0)),
              y + static_cast<double>(item.IntAttr("DestinationSize", 1).value_or(0)));
    }
  }
  return box;
}

}  // namespace

namespace {

// The settings of one case over the description's "Confidential".
struct Look {
  const char* position = "Center";
  int angle = 0;
  int horizontal = 0, vertical = 0;
  const char* type = "Text";
  int scale = 100;
  const char* repeat = "Off";
};

// Where the watermark lands follows its anchor, offsets, turn, size and
// tiling, on the printed page (Letter at 600 dots an inch: the page is
// 4902 x 6402 dots inside the printer's margins). Each case changes the
// description's "Confidential" (a 72-point text) as the settings would;
// boxes are of the ink, so a text's box sits a little inside its cell.
TEST_F(WatermarkPrintTest, TheWatermarkLandsWhereItsSettingsPlaceIt) {
  ASSERT_NO_FATAL_FAILURE(Choose(u"Confidential"));
  const std::string picture = plat::ToHostPath(u"C:\\pictures\\mark.bmp");
  fs::create_directories(fs::path(picture).parent_path());
  fs::copy_file(fs::path(PCLDRV_SAMPLE_DIR) / "pictures" / "notice_all.bmp", picture);
  constexpr double kWidth = 4902, kHeight = 6402;
  auto print = [&](const Look& l) {
    Data()->SetOption("wmPosition", l.position);
    Data()->SetOption("wmBorder", "Off");
    Data()->SetOption("wmType", l.type);
    Data()->SetOption("wmRepeatOnWholePage", l.repeat);
    Data()->SetOptionW("wmBitmap", u"C:\\pictures\\mark.bmp");
    Data()->SetOptionInt("wmAngle", l.angle);
    Data()->SetOptionInt("wmScale", l.scale);
    Data()->SetOptionInt("wmHorizontal", l.horizontal);
    Data()->SetOptionInt("wmVertical", l.vertical);
    EXPECT_EQ(Data()->SaveSettings(printer_, Qzpf::kSettingsKindDocument), S_OK);
    const uitest::PrintedJob job = Print(2);
    EXPECT_EQ(job.pages.size(), 2u);
    if (job.pages.size() != 2) return Box();
    const Box first = WatermarkBox(job.pages[0]), second = WatermarkBox(job.pages[1]);
    EXPECT_EQ(first.left, second.left) << "every page carries the same watermark";
    EXPECT_EQ(first.bottom, second.bottom) << "every page carries the same watermark";
    return first;
  };
  const Box centre = print(Look{});
  ASSERT_EQ(centre.paths, 1);
  EXPECT_NEAR(centre.CentreX(), kWidth / 2, 30);
  EXPECT_NEAR(centre.CentreY(), kHeight / 2, 60);
  EXPECT_GT(centre.Width(), 8 * centre.Height()) << "a line of text, upright";

  struct Case {
    const char* what;
    Look look;
    std::function<void(const Box&)> check;
  } cases[] = {
      {"20 mm right and 10 mm up of the centre", {"Center", 0, 200, 100},
       [&](const Box& b) {
         EXPECT_NEAR(b.CentreX() - centre.CentreX(), 200 / 254.0 * 600, 2);
         EXPECT_NEAR(b.CentreY() - centre.CentreY(), -100 / 254.0 * 600, 2);
       }},
      {"in the top left corner", {"LeftTop"},
       [&](const Box& b) {
         EXPECT_NEAR(b.left, 0, 100);
         EXPECT_NEAR(b.top, 0, 200);
         EXPECT_NEAR(b.Width(), centre.Width(), 1);
       }},
      {"in the bottom right corner", {"RightBottom"},
       [&](const Box& b) {
         EXPECT_NEAR(b.right, kWidth, 100);
         EXPECT_NEAR(b.bottom, kHeight, 200);
       }},
      {"at the top, across the middle", {"Top"},
       [&](const Box& b) {
         EXPECT_EQ(b.CentreX(), centre.CentreX());
         EXPECT_NEAR(b.top, 0, 200);
       }},
      {"a quarter turn stands the text up", {"Center", 90},
       [&](const Box& b) {
         EXPECT_NEAR(b.Width(), centre.Height(), 2);
         EXPECT_NEAR(b.Height(), centre.Width(), 2);
         EXPECT_NEAR(b.CentreX(), centre.CentreX(), 30);
         EXPECT_NEAR(b.CentreY(), centre.CentreY(), 30);
       }},
      {"30 degrees turn the text counter-clockwise", {"Center", 30},
       [&](const Box& b) {
         const double c = std::cos(3.14159265 / 6), s = std::sin(3.14159265 / 6);
         EXPECT_NEAR(b.Width(), centre.Width() * c + centre.Height() * s, 0.05 * centre.Width());
         EXPECT_NEAR(b.Height(), centre.Width() * s + centre.Height() * c, 0.05 * centre.Width());
         EXPECT_LT(b.rightY, b.leftY - 1000) << "its end rises to the right";
       }},
      {"a picture at 400 percent in the centre", {"Center", 0, 0, 0, "Bitmap", 400},
       [&](const Box& b) {
         // 32 pixels at 0.0039 inch, four times: 48 screen pixels.
         EXPECT_EQ(b.images, 1);
         EXPECT_EQ(b.paths, 0);
         EXPECT_NEAR(b.Width(), 300, 1);
         EXPECT_NEAR(b.Height(), 300, 1);
         EXPECT_NEAR(b.CentreX(), kWidth / 2, 2);
         EXPECT_NEAR(b.CentreY(), kHeight / 2, 2);
       }},
      {"a picture is never turned", {"LeftTop", 45, 0, 0, "Bitmap", 400},
       [&](const Box& b) {
         EXPECT_EQ(b.images, 1);
         EXPECT_EQ(b.left, 0);
         EXPECT_EQ(b.top, 0);
         EXPECT_NEAR(b.Width(), 300, 1);
       }},
      {"tiled over the whole page", {"Center", 0, 0, 0, "Text", 100, "On"},
       [&](const Box& b) {
         // Ten tiles or more, however wide the face that stands in for
         // the description's Arial.
         EXPECT_GE(b.paths, 10);
         EXPECT_LE(b.left, 100);
         EXPECT_LE(b.top, 200);
         EXPECT_GE(b.right, kWidth - 100);
         EXPECT_GE(b.bottom, kHeight - 200);
       }},
      {"tiled pictures", {"Center", 0, 0, 0, "Bitmap", 400, "On"},
       [&](const Box& b) {
         // Columns of 300 dots down and across the page.
         EXPECT_EQ(b.images, 17 * 22);
         EXPECT_EQ(b.left, 0);
         EXPECT_EQ(b.top, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(print(c.look));
  }
}

}  // namespace
