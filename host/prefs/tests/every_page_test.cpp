// pclprefs pictures every page of both sheets when the script visits each
// tab: one picture per page, each of a page of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"

namespace {

class EveryPageTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  void TearDown() override { plat::ui::ResetScript(); }
};

TEST_F(EveryPageTest, EachTabOfBothSheetsIsPictured) {
  const struct {
    bool device;
    int pages;
  } sheets[] = {{false, 5}, {true, 2}};
  for (const auto& sheet : sheets) {
    host::PrefsRequest request;
    request.deviceSheet = sheet.device;
    // The first page is shown when the sheet opens.
    for (int tab = 1; tab < sheet.pages; ++tab) request.script += "tab " + std::to_string(tab) + "\n";
    request.script += "ok\n";
    request.pictureDir = root_.path() + (sheet.device ? "/device" : "/document");
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    EXPECT_TRUE(result.accepted);
    EXPECT_TRUE(result.notes.empty()) << result.notes.front();
    ASSERT_EQ(static_cast<size_t>(sheet.pages), result.pictures.size()) << (sheet.device ? "device" : "document");
    std::set<std::string> distinct;
    for (const auto& picture : result.pictures) {
      std::ifstream in(picture, std::ios::binary);
      distinct.insert(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    EXPECT_EQ(static_cast<size_t>(sheet.pages), distinct.size()) << "every picture shows a page of its own";
  }
}

// A tab the sheet does not have shows no page: no picture is reported (or
// left in the folder) for it, as it would repeat the page before.
TEST_F(EveryPageTest, ATabTheSheetLacksIsNotPictured) {
  host::PrefsRequest request;
  request.deviceSheet = true;
  request.script = "tab 1\ntab 5\ntab 2\nok\n";
  request.pictureDir = root_.path() + "/device";
  host::PrefsResult result;
  std::string error;
  ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(result.notes, (std::vector<std::string>{"no tab 5", "no tab 2"}));
  EXPECT_EQ(result.pictures, (std::vector<std::string>{request.pictureDir + "/device-1.png",
                                                       request.pictureDir + "/device-2.png"}));
  for (const char* gone : {"/device-3.png", "/device-4.png"}) {
    EXPECT_FALSE(std::filesystem::exists(request.pictureDir + gone)) << gone;
  }
}

}  // namespace
