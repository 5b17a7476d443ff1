// The document monitor and the direct-fax files of a job through the loaded
// driver: the job is registered when its header is written, the header
// carries the identifier the monitor gave it, and the monitor runs once the
// job has been handed to the spooler (a job that is not sent is given back
// unrun). A direct-fax job checks its fax data file and removes its
// one-time file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/driver_temp.h"
#include "ddc/compiler.h"
#include "docmon_standin_support.h"
#include "engine_job_fixture.h"
#include "win/file.h"

namespace {


constexpr DM_FEATURE_ID kJobType = 334;
constexpr DM_FEATURE_ID kOneTimeFile = 375;
constexpr DM_FEATURE_ID kDocMonRegister = 1321;
constexpr DM_FEATURE_ID kFaxDataFile = 1799;
constexpr DM_FEATURE_ID kFaxKit = 4125;
constexpr DM_FEATURE_ID kDocMonJob = 8201;

struct Setting {
  DM_FEATURE_ID id;
  DWORD number;
  std::u16string text;  // for a text setting
};

bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void MakeFile(const std::u16string& path) { ASSERT_TRUE(enginejob::MakeFile(path, "fax data")); }

std::u16string TempFolder() { return enginejob::DriverTempFolder(); }

size_t CountOf(const std::vector<std::string>& names, const std::string& name) {
  size_t n = 0;
  for (const std::string& s : names) n += s == name;
  return n;
}

class DocMonJobTest : public enginejob::EngineJobTest {
 protected:
  void SetUp() override {
    EngineJobTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(standIn_.ok());
    standIn_.Install();
    standIn_.Reset();
    // The installed description gets a header line for the monitor's job
    // identifier.
    InstallSampleVariant([](std::string* source) {
      const size_t at = source->find("\n  pjl 16 {");
      ASSERT_NE(at, std::string::npos);
      source->insert(at + 1, "  pjl 17 {\n    feature 8201\n    name \"@PJL SET JOBATTR=\"\n    text2 \"@JDMI=\"\n  }\n");
    });
  }

  // The device with the settings; the full device mode (its extension
  // holds the texts) reaches the driver by its private escape, as the
  // user-interface library sends it.
  void EnableWith(const std::vector<Setting>& settings) {
    if (surface_ != nullptr) {
      EngUnlockSurface(surface_);
      surface_ = nullptr;
      host::DisableDevice(driver_, &device_);
      device_ = host::EngineDevice{};
    }
    LoadSetupDevmode();
    std::string error;
    ASSERT_TRUE(host::EnableDevice(driver_, host::kSamplePrinterName, &device_, &error)) << error;
    surface_ = EngLockSurface(device_.surface);
    ASSERT_NE(surface_, nullptr);
    settings_ = settings;
  }

  ULONG Escape(ULONG code, ULONG inBytes, void* in, ULONG outBytes, void* out) {
    return Entry<enginejob::EscapeFn>(INDEX_DrvEscape)(surface_, code, inBytes, in, outBytes, out);
  }

  // The settings into the device mode and the second settings buffer, both
  // handed to the driver after the document start, as the user-interface
  // library's settings batch does.
  void SendSettings() {
    std::vector<BYTE> second(enginejob::kSecondBytes);
    ASSERT_EQ(Escape(enginejob::kGetSecond, 0, nullptr, enginejob::kSecondBytes, second.data()), 1u);
    for (const Setting& s : settings_) {
      BYTE* dm = device_.devmode.data();
      const DMRESULT set = !s.text.empty()     ? DM_SetValueTyped(dm, second.data(), s.id, DMT_TEXT, s.text.c_str())
                           : s.id == kJobType ? DM_SetValueTyped(dm, second.data(), s.id, DMT_UINT8, s.number)
                                              : DM_SetValueTyped(dm, second.data(), s.id, DMT_INT32, s.number);
      ASSERT_EQ(set, DMR_OK) << s.id;
    }
    ASSERT_EQ(Escape(enginejob::kSetDevmode, static_cast<ULONG>(enginejob::kDevmodeBytes), device_.devmode.data(), 0,
                     nullptr),
              1u);
    ASSERT_EQ(Escape(enginejob::kSetSecond, enginejob::kSecondBytes, second.data(), 0, nullptr), 1u);
  }

  // A document of two empty pages; whether every page was taken.
  bool Print() {
    StartJob(u"Monitored document");
    if (HasFatalFailure()) return false;
    SendSettings();
    if (HasFatalFailure()) return false;
    bool pages = true;
    for (int i = 0; i < 2; ++i) pages = pages && StartPage() && SendPage();
    EXPECT_TRUE(EndDoc());
    EXPECT_TRUE(EndDocPrinter(device_.printer));
    return pages;
  }

  // The printer's newest job file.
  std::string LastJob() {
    const std::vector<plat::spooler::JobFile> files =
        plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName));
    if (files.empty()) return std::string();
    std::ifstream in(files.back().path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string Header() {
    const std::string job = LastJob();
    return job.substr(0, job.find(") HP-PCL XL"));
  }

  docmon_test::StandIn standIn_;
  std::vector<Setting> settings_;
};

TEST_F(DocMonJobTest, TheHeaderCarriesTheJobsIdentifierAndTheMonitorRunsOnceAfterTheJob) {
  EnableWith({{kDocMonJob, 1, {}}, {kDocMonRegister, 1, {}}});
  ASSERT_TRUE(Print());
  const std::vector<std::string> names = standIn_.Names();
  EXPECT_EQ(CountOf(names, "JdmSetJdmDataEx"), 1u);
  ASSERT_EQ(CountOf(names, "JdmExecDocMon"), 1u);
  // Registered first, run after.
  size_t set = 0, exec = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "JdmSetJdmDataEx") set = i;
    if (names[i] == "JdmExecDocMon") exec = i;
  }
  EXPECT_LT(set, exec);
  // Every client handle that was opened is closed again.
  EXPECT_EQ(CountOf(names, "JdmInitializeDocMon"), CountOf(names, "JdmUnInitializeDocMon"));
  EXPECT_NE(Header().find("C0001.J0042"), std::string::npos) << Header();
}

TEST_F(DocMonJobTest, WithoutBothSettingsTheClientIsNotAsked) {
  for (const auto& settings : std::vector<std::vector<Setting>>{{{kDocMonJob, 1, {}}}, {{kDocMonRegister, 1, {}}}}) {
    SCOPED_TRACE(settings[0].id);
    standIn_.Reset();
    EnableWith(settings);
    ASSERT_TRUE(Print());
    EXPECT_TRUE(standIn_.Names().empty());
    EXPECT_EQ(Header().find("C0001.J0042"), std::string::npos);
  }
}

TEST_F(DocMonJobTest, ADirectFaxJobWithoutItsFaxDataFileIsAbandonedAndNotMonitored) {
  // The fax kit setting is the bit the job start tests: 0x10000000 of the
  // second settings buffer's flag word.
  ASSERT_EQ(DM_GetSecondBufferBitMask(kFaxKit), 0x10000000u);
  const std::u16string folder = TempFolder();
  ASSERT_FALSE(folder.empty());
  EnableWith({{kDocMonJob, 1, {}},
              {kDocMonRegister, 1, {}},
              {kJobType, 5, {}},
              {kFaxKit, 1, {}},
              {kFaxDataFile, 0, folder + u"QZF-missing.tmp"}});
  EXPECT_FALSE(Print());
  const std::vector<std::string> names = standIn_.Names();
  EXPECT_EQ(CountOf(names, "JdmExecDocMon"), 0u);
  EXPECT_EQ(CountOf(names, "JdmInitializeDocMon"), CountOf(names, "JdmUnInitializeDocMon"));
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  xlinspect::Parse(LastJob(), &items, &error);
  for (const xlinspect::Item& i : items) EXPECT_NE(i.name, "BeginPage");
}

TEST_F(DocMonJobTest, ADirectFaxJobDeletesItsOneTimeFileOnlyInsideTheDriversFolder) {
  const std::u16string folder = TempFolder();
  ASSERT_FALSE(folder.empty());
  const std::u16string faxData = folder + u"QZF1.tmp";
  MakeFile(faxData);
  ASSERT_TRUE(CreateDirectoryW(u"C:\\Keep", nullptr));
  struct Case {
    std::u16string oneTime;
    bool deleted;
  } cases[] = {{folder + u"once.dat", true}, {u"C:\\Keep\\once.dat", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.oneTime));
    MakeFile(c.oneTime);
    if (HasFatalFailure()) return;
    EnableWith({{kJobType, 5, {}}, {kFaxKit, 1, {}}, {kFaxDataFile, 0, faxData}, {kOneTimeFile, 0, c.oneTime}});
    EXPECT_TRUE(Print());
    EXPECT_EQ(Exists(c.oneTime), !c.deleted);
    EXPECT_TRUE(Exists(faxData));
  }
}

}  // namespace
