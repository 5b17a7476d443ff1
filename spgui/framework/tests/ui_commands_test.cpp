// The UI commands over a settings session of the sample: the backup
// around a dialog, the restore of every default in its two passes, and the
// watermark font's default copied within both sizes.
#include "framework/ui_commands.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/dialog_factory.h"
#include "session_fixture.h"

namespace {

class UICommandsTest : public spguitest::SessionTest {};

TEST_F(UICommandsTest, WhatIsNotOKPutsTheBackupBack) {
  StartSession();
  // A dialog that changes a setting and ends as told.
  class CEnding : public Qzpf::CDspDlg {
   public:
    CEnding(Qzpf::CSystemUIInfo* info, Qzpf::IDataMgr* data, INT_PTR result)
        : CDspDlg(info, data, "DLG_D045_SpecialPages", true), result_(result) {}
    INT_PTR Open() override {
      GetDataMgr()->SetOption("SheetsPerSide", "Four");
      return result_;
    }

   private:
    INT_PTR result_;
  };
  const struct {
    INT_PTR result;
    const char* after;
  } cases[] = {{IDOK, "Four"}, {IDCANCEL, "One"}, {-1, "One"}};
  for (const auto& c : cases) {
    Data()->SetOption("SheetsPerSide", "One");
    CEnding dialog(session_->Info(), Data(), c.result);
    EXPECT_EQ(Qzpf::CUICmd_OpenDlg(&dialog, Data()).Execute(), static_cast<int>(c.result));
    EXPECT_EQ(Option("SheetsPerSide"), c.after) << c.result;
  }
  EXPECT_EQ(Qzpf::CUICmd_OpenDlg(nullptr, Data()).Execute(), 0);

  // A sheet the platform cannot show (it has no page) is not OK.
  Qzpf::CDspPropSheet empty(session_->Info(), Data(), "DLG_D045_SpecialPages", true);
  empty.AddPages();
  EXPECT_TRUE(empty.Pages().empty());
  EXPECT_EQ(empty.Open(), IDCANCEL);
}

TEST_F(UICommandsTest, RestoringEveryDefaultResetsStoredSettingsThenAppliesTheOpeningEvent) {
  StartSession();
  struct Case {
    int hostKind;
    const char* sheets;   // stored: reset in the first pass for the document host
    const char* jobType;  // not stored: the opening event's solution sets it
  } cases[] = {{1, "One", "NormalPrint"}, {2, "Four", "SecurePrint"}};
  for (const Case& c : cases) {
    Data()->SetOption("SheetsPerSide", "Four");
    Data()->SetOption("HardDisk", "False");
    Data()->SetOption("JobType", "SecurePrint");
    Qzpf::CUICmd_DefaultAll(Data(), c.hostKind).Execute();
    EXPECT_EQ(Option("SheetsPerSide"), c.sheets) << c.hostKind;
    EXPECT_EQ(Option("JobType"), c.jobType) << c.hostKind;
  }
}

TEST_F(UICommandsTest, ThePagesDefaultRestoresTheFeaturesOfItsItemsOnly) {
  StartSession();
  Data()->SetOption("SheetsPerSide", "Two");
  Data()->SetOption("CollateSets", "On");
  Data()->SetOption("AccountMode", "User");
  Qzpf::CUICmd_Default(Data(), 1, "PPG_DocFinishing").Execute();
  EXPECT_EQ(Option("SheetsPerSide"), "One");
  EXPECT_EQ(Option("CollateSets"), "Off");
  EXPECT_EQ(Option("AccountMode"), "User");  // on the device page
  Qzpf::CUICmd_Default(Data(), 1, "PSH_DevSettings").Execute();
  EXPECT_EQ(Option("AccountMode"), "Administrator");  // the sheet's pages count as its own
}

// A watermark font whose default is shorter or longer than the current
// value: the default's bytes are copied, never more than either holds.
class CFontData : public Qzpf::CDataMgr {
 public:
  CFontData() : CDataMgr(nullptr, nullptr, nullptr, nullptr) {}
  HRESULT GetOptionBinary(const Qzpf::NString& feature, void* buffer, uint32_t* size) override {
    if (feature != "wmLogfont") return E_FAIL;
    if (buffer) std::memcpy(buffer, current.data(), std::min<size_t>(*size, current.size()));
    *size = static_cast<uint32_t>(current.size());
    return S_OK;
  }
  HRESULT GetFeatureAttributeRaw(const char* feature, const char* keyword, uint32_t* type, const void** value,
                                 uint32_t* size) override {
    if (std::strcmp(feature, "wmLogfont") != 0 || std::strcmp(keyword, "DefaultOption") != 0) return E_FAIL;
    *type = 0;
    *value = defaults.data();
    *size = static_cast<uint32_t>(defaults.size());
    return S_OK;
  }
  HRESULT SetOptionBinary(const Qzpf::NString&, const void* data, uint32_t size) override {
    const auto* bytes = static_cast<const uint8_t*>(data);
    written.assign(bytes, bytes + size);
    return S_OK;
  }
  std::vector<uint8_t> current, defaults, written;
};

TEST(WatermarkDefaultTest, TheFontDefaultIsCopiedWithinBothSizes) {
  const struct {
    size_t current, defaults;
  } cases[] = {{92, 60}, {60, 92}, {92, 92}};
  for (const auto& c : cases) {
    CFontData data;
    data.current.assign(c.current, 0xCC);
    data.defaults.assign(c.defaults, 0x11);
    Qzpf::CUICmd_DefaultWM(&data, 1, "DLG_D026_EditWatermark").Execute();
    std::vector<uint8_t> expected(c.current, 0xCC);
    std::fill(expected.begin(), expected.begin() + std::min(c.current, c.defaults), 0x11);
    EXPECT_EQ(data.written, expected) << c.current << " " << c.defaults;
  }
}

}  // namespace
