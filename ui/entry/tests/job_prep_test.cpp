// Job preparation at document start: the pre-built header option rule, the
// job-type check with its message boxes, and the pre-built job headers as
// they go to the graphics library.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/job_header.h"
#include "core/ui_services.h"
#include "core/util.h"
#include "job_prep_fixture.h"
#include "win/winuser.h"

namespace uipreptest {
namespace {

uint32_t Load32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

class PrebuiltOptionTest : public JobPrepTest {};

TEST_F(PrebuiltOptionTest, JobsTheHeadersCannotDescribeTurnTheOptionOff) {
  struct Case {
    const char* what;
    DM_FEATURE_ID feature;
    int64_t value;
    int64_t expected;  // feature 1333 afterwards
  };
  const Case cases[] = {
      {"a plain job keeps it", 0, 0, 1},
      {"job type other than normal", 334, 1, 0},
      {"feature 5203 on", 5203, 1, 0},
      {"feature 406 is 1", 406, 1, 0},
      {"feature 406 is 2 keeps it", 406, 2, 1},
      {"feature 286 is 2", 286, 2, 0},
      {"feature 1332 is 1", 1332, 1, 0},
      {"feature 336 set", 336, 1, 0},
      {"feature 339 set", 339, 1, 0},
  };
  std::vector<BYTE> defaults(state_->devmode, state_->devmode + sizeof state_->devmode);
  std::vector<BYTE> second(state_->settings, state_->settings + sizeof state_->settings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memcpy(state_->devmode, defaults.data(), defaults.size());
    std::memcpy(state_->settings, second.data(), second.size());
    Set(1333, 1);
    if (c.feature != 0) Set(c.feature, c.value);
    EXPECT_EQ(1, UI_CheckPrebuiltHeaderOption(model_, state_->devmode, state_->settings));
    EXPECT_EQ(c.expected, Get(1333));
  }

  // Off stays off and nothing else is touched.
  std::memcpy(state_->devmode, defaults.data(), defaults.size());
  std::memcpy(state_->settings, second.data(), second.size());
  Set(1333, 0);
  Set(5146, 1);
  EXPECT_EQ(1, UI_CheckPrebuiltHeaderOption(model_, state_->devmode, state_->settings));
  EXPECT_EQ(0, Get(1333));
  EXPECT_EQ(1, Get(5146));
}

TEST_F(PrebuiltOptionTest, AnOptionThatStaysOnAdjustsRelatedSettings) {
  Set(1333, 1);
  Set(5146, 1);
  Set(8201, 1);
  Set(1321, 1);
  SetText(299, u"");
  SetText(1857, u"C:\\stamps\\logo.bmp");
  EXPECT_EQ(1, UI_CheckPrebuiltHeaderOption(model_, state_->devmode, state_->settings));
  EXPECT_EQ(1, Get(1333));
  EXPECT_EQ(0, Get(5146));
  EXPECT_EQ(0, Get(1321)) << "the registration is left to the pre-built headers";
  EXPECT_EQ(u"", GetText(1857)) << "an image stamp without stamp text is dropped";

  // With a stamp text the image stays, and 1321 stays without 8201.
  Set(8201, 0);
  Set(1321, 1);
  SetText(299, u"CONFIDENTIAL");
  SetText(1857, u"C:\\stamps\\logo.bmp");
  EXPECT_EQ(1, UI_CheckPrebuiltHeaderOption(model_, state_->devmode, state_->settings));
  EXPECT_EQ(1, Get(1321));
  EXPECT_EQ(u"C:\\stamps\\logo.bmp", GetText(1857));
}

class JobTypeTest : public JobPrepTest {};

TEST_F(JobTypeTest, PassCodesDecideWithTheirMessages) {
  struct Case {
    const char* what;
    int64_t jobType;
    const char16_t* passCode;
    int answer;          // scripted answer of the box (0: none scripted)
    int expected;
    UINT box;            // text ID of the box shown (0: none)
    int64_t jobTypeAfter;
  };
  // The minimum pass-code length of the sample's defaults is what the core
  // check uses; four digits pass it, one does not.
  const Case cases[] = {
      {"normal print", 0, u"", 0, 1, 0, 0},
      {"secure print without a pass code", 1, u"", 0, 0, 9328, 1},
      {"job type 2 without a pass code", 2, u"", 0, 0, 9328, 2},
      {"job type 2 with any pass code", 2, u"1", 0, 1, 0, 2},
      {"secure print with a good pass code", 1, u"1234", 0, 1, 0, 1},
      {"short pass code, user prints normally", 1, u"1", IDOK, 1, 9390, 0},
      {"short pass code, user cancels", 1, u"1", IDCANCEL, 0, 9390, 1},
  };
  HINSTANCE resources = UTIL_GetResourceInstance();
  ASSERT_NE(nullptr, resources);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::ClearMessageBoxes();
    Set(334, c.jobType);
    SetText(5129, c.passCode);
    // The sample keeps pass codes scrambled (device flag 30).
    LPWSTR scrambled = nullptr;
    if (c.passCode[0] != 0) {
      ASSERT_TRUE(UTIL_ScrambleText(1, c.passCode, &scrambled));
    }
    SetText(5159, scrambled != nullptr ? scrambled : u"");
    if (scrambled != nullptr) GlobalFree(scrambled);
    Set(4366, 4);
    if (c.answer != 0) plat::ui::PushMessageBoxAnswer(c.answer);
    EXPECT_EQ(c.expected, UI_CheckJobTypeAtPrint(state_->devmode, state_->settings, model_));
    const auto boxes = plat::ui::MessageBoxCalls();
    if (c.box == 0) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(1u, boxes.size());
      WCHAR text[1024] = {};
      ASSERT_GT(LoadStringW(resources, c.box, text, 1024), 0);
      EXPECT_EQ(std::u16string(text), boxes[0].text);
      WCHAR caption[260] = {};
      ASSERT_GT(LoadStringW(resources, 265, caption, 260), 0);
      EXPECT_EQ(std::u16string(caption), boxes[0].caption);
      if (c.box == 9390) {
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), boxes[0].type & MB_TYPEMASK);
      }
      if (c.box == 9328) {
        EXPECT_NE(0u, boxes[0].type & MB_SYSTEMMODAL);
      }
    }
    EXPECT_EQ(c.jobTypeAfter, Get(334));
    EXPECT_EQ(0u, plat::ui::PendingMessageBoxAnswers());
  }
}

TEST_F(JobTypeTest, AnEnforcedJobTypeIsNotChangedToANormalPrint) {
  // The administrator fixes secure printing in the settings file.
  const std::string file = driverFolder_ + "/OCC45.cfg";
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string section = "[OC_MFP_C45]\n";
  const size_t at = text.find(section);
  ASSERT_NE(std::string::npos, at);
  text.insert(at + section.size(), "SECURE_PRINT=1\n");
  std::ofstream(file, std::ios::trunc) << text;
  DDD_CloseModel(model_);
  model_ = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model_);

  Set(334, 1);
  SetText(5129, u"1");
  SetText(5130, u"1");
  Set(4366, 4);
  plat::ui::PushMessageBoxAnswer(IDOK);  // not asked: there is no choice to make
  EXPECT_EQ(0, UI_CheckJobTypeAtPrint(state_->devmode, state_->settings, model_));
  const auto boxes = plat::ui::MessageBoxCalls();
  ASSERT_EQ(1u, boxes.size());
  WCHAR expected[1024] = {};
  ASSERT_GT(LoadStringW(UTIL_GetResourceInstance(), 9391, expected, 1024), 0);
  EXPECT_EQ(std::u16string(expected), boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_OK), boxes[0].type & MB_TYPEMASK);
  EXPECT_EQ(1, Get(334));
}

class HeaderSetTest : public JobPrepTest {
 protected:
  // The set as it goes on the wire.
  std::vector<BYTE> Wire() const {
    const BYTE* b = reinterpret_cast<const BYTE*>(state_->headerSet);
    return std::vector<BYTE>(b, b + UI_JobHeaderSetWireSize(state_->headerSet));
  }
};

TEST_F(HeaderSetTest, OneHeaderOnTheWireByteForByte) {
  OpenDc(false);
  Set(1333, 1);
  ASSERT_EQ(1, UI_PrebuildJobHeaders(state_, dc_));
  ASSERT_NE(nullptr, state_->headerSet);
  ASSERT_EQ(std::vector<ULONG>{DRVESC_GET_ACCOUNTING_FLAG}, Codes());

  const std::vector<BYTE> wire = Wire();
  const DWORD s = Load32(&wire[4]);
  ASSERT_EQ(16u + s + 4u, wire.size()) << "one header occupies 16 + S + 4 bytes";
  EXPECT_EQ(1u, Load32(&wire[0]));
  EXPECT_EQ(16u, Load32(&wire[8])) << "slot 0 at byte 16";
  EXPECT_EQ(16u + s, Load32(&wire[12])) << "the patch table at 16 + S";
  EXPECT_TRUE(JOB_CheckHeaderSet(wire.data(), static_cast<DWORD>(wire.size())));

  // The slot holds what the core's builder writes for these settings, and
  // the builder's bound fits the slot.
  const LONG bound = JOB_GetPjlHeaderSize(printer_, state_->devmode, state_->settings, model_, nullptr, 0);
  ASSERT_GT(bound, 0);
  EXPECT_GE(s, static_cast<DWORD>(bound));
  std::vector<BYTE> expected(static_cast<size_t>(bound));
  std::vector<BYTE> devmode(state_->devmode, state_->devmode + sizeof state_->devmode);
  JOB_HEADER_REQUEST request{};
  request.devmode = devmode.data();
  request.second = state_->settings;
  request.documentName = state_->documentName;
  request.jobControl = 1;
  request.printer = printer_;
  const LONG n = JOB_WritePjlHeader(model_, &request, nullptr, 0, expected.data(), static_cast<DWORD>(bound));
  ASSERT_GT(n, 9);
  ASSERT_EQ(static_cast<DWORD>(n), Load32(&wire[16]));
  EXPECT_EQ(0, std::memcmp(&wire[20], expected.data(), static_cast<size_t>(n)));
  EXPECT_EQ(request.bookletOffset, Load32(&wire[16 + s])) << "the builder's booklet slot offset";
  const std::string text(reinterpret_cast<const char*>(&wire[20]), static_cast<size_t>(n));
  EXPECT_NE(std::string::npos, text.find("DNAME=Quarterly report"));
}

TEST_F(HeaderSetTest, AccountingKindTwoMakesOneHeaderPerDestination) {
  struct Case {
    const char* what;
    DWORD accountingFlag;
    int64_t allInOne;     // feature 379
    int64_t destinations; // feature 380
    DWORD count;
  };
  const Case cases[] = {
      {"other devices: one header", 0, 0, 3, 1},
      {"one header per destination", 1, 0, 3, 3},
      {"all destinations in one header", 1, 1, 3, 1},
      {"no destination count still sends the job once", 1, 0, 0, 1},
  };
  OpenDc(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver().accountingFlag = c.accountingFlag;
    Set(1333, 1);
    Set(379, c.allInOne);
    Set(380, c.destinations);
    ASSERT_EQ(1, UI_PrebuildJobHeaders(state_, dc_));
    const std::vector<BYTE> wire = Wire();
    const DWORD s = Load32(&wire[4]);
    EXPECT_EQ(c.count, Load32(&wire[0]));
    EXPECT_EQ(16u + c.count * (s + 4), wire.size());
    EXPECT_EQ(16u + c.count * s, Load32(&wire[12]));
    EXPECT_TRUE(JOB_CheckHeaderSet(wire.data(), static_cast<DWORD>(wire.size())));
    for (DWORD i = 0; i < c.count; ++i) {
      const DWORD length = Load32(&wire[16 + i * s]);
      ASSERT_GT(length, 9u);
      EXPECT_LE(length, s - 4);
      EXPECT_EQ(0, std::memcmp(&wire[16 + i * s + 4], "\x1b%-12345X", 9)) << "header " << i << " begins with the UEL";
    }
  }
}

TEST_F(HeaderSetTest, NothingIsBuiltWithoutTheOptionOrAnAnswer) {
  OpenDc(false);
  Set(1333, 0);
  EXPECT_EQ(1, UI_PrebuildJobHeaders(state_, dc_));
  EXPECT_EQ(nullptr, state_->headerSet);
  EXPECT_TRUE(Codes().empty()) << "the device is not even asked";

  Set(1333, 1);
  Driver().accountingFails = true;
  EXPECT_EQ(1, UI_PrebuildJobHeaders(state_, dc_));
  EXPECT_EQ(nullptr, state_->headerSet);

  EXPECT_EQ(1, UI_PrebuildJobHeaders(nullptr, dc_));

  // A second build replaces the first set (the old one is freed: the
  // sanitizer build sees a leak otherwise).
  Driver().accountingFails = false;
  ASSERT_EQ(1, UI_PrebuildJobHeaders(state_, dc_));
  const JOB_HEADER_SET* first = state_->headerSet;
  ASSERT_NE(nullptr, first);
  ASSERT_EQ(1, UI_PrebuildJobHeaders(state_, dc_));
  EXPECT_NE(nullptr, state_->headerSet);
}

TEST_F(HeaderSetTest, EveryDestinationsHeaderComesFromTheJobsSettingsUnchanged) {
  OpenDc(false);
  Driver().accountingFlag = 1;
  Set(1333, 1);
  Set(379, 0);
  Set(380, 2);
  Set(1321, 0);
  std::vector<BYTE> before(state_->devmode, state_->devmode + sizeof state_->devmode);
  ASSERT_EQ(1, UI_PrebuildJobHeaders(state_, dc_));
  EXPECT_EQ(0, std::memcmp(before.data(), state_->devmode, before.size()))
      << "building the headers changes nothing of the job's device mode";
  const std::vector<BYTE> wire = Wire();
  const DWORD s = Load32(&wire[4]);
  const DWORD a = Load32(&wire[16]);
  const DWORD b = Load32(&wire[16 + s]);
  // Both destinations' headers come from the same settings.
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace uipreptest
