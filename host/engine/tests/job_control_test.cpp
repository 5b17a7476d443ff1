// The job-control attributes of the job header on a printer whose
// description asks for them (device flags 2, 3 and 21): the header loads
// the outside job-control library named by the description from the
// driver's folder (here its stand-in), and its texts stand in the job's
// PJL lines as quoted attributes.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine_job_fixture.h"
#include "jobctl_standin.h"

namespace fs = std::filesystem;

namespace {

constexpr DM_FEATURE_ID kPagesPerSide = 295;
constexpr DM_FEATURE_ID kJobOwner = 5203;

class JobControlTest : public enginejob::EngineJobTest {
 protected:
  void SetUp() override {
    EngineJobTest::SetUp();
    if (HasFatalFailure()) return;
    InstallSampleVariant([](std::string* source) {
      const std::string flags = "device_flags [1 4 18 22 54 61 62]";
      const size_t at = source->find(flags);
      ASSERT_NE(at, std::string::npos);
      source->replace(at, flags.size(), "device_flags [1 2 3 4 18 21 22 54 61 62]");
    });
    if (HasFatalFailure()) return;
    // The description names "pcljobctl.so" in the driver's folder; the
    // installed copy becomes a link to the test's own, so that both see one
    // record of the calls.
    const std::string standIn = host::ProgramFolder() + "/" + JOBCTL_STANDIN_FILE;
    const std::string installed = plat::ToHostPath(plat::spooler::DriverFolder()) + "/pcljobctl.so";
    fs::remove(installed);
    fs::create_symlink(standIn, installed);
    lib_ = dlopen(standIn.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib_, nullptr) << dlerror();
    reset_ = reinterpret_cast<JOBCTL_STANDIN_RESET>(dlsym(lib_, "JobCtlStandIn_Reset"));
    count_ = reinterpret_cast<JOBCTL_STANDIN_COUNT>(dlsym(lib_, "JobCtlStandIn_CallCount"));
    get_ = reinterpret_cast<JOBCTL_STANDIN_GET>(dlsym(lib_, "JobCtlStandIn_GetCall"));
    ASSERT_TRUE(reset_ && count_ && get_);
    reset_(nullptr);
  }
  void TearDown() override {
    EngineJobTest::TearDown();
    if (lib_ != nullptr) dlclose(lib_);
  }
  std::vector<JOBCTL_STANDIN_CALL> Calls() const {
    std::vector<JOBCTL_STANDIN_CALL> calls(count_());
    for (DWORD i = 0; i < calls.size(); ++i) get_(i, &calls[i]);
    return calls;
  }
  // The second settings buffer with the job owner setting on, handed to
  // the driver after the document start as the user-interface library
  // does.
  void JobOwnerOn() {
    std::vector<BYTE> second(enginejob::kSecondBytes);
    auto escape = Entry<enginejob::EscapeFn>(INDEX_DrvEscape);
    ASSERT_EQ(escape(surface_, enginejob::kGetSecond, 0, nullptr, enginejob::kSecondBytes, second.data()), 1u);
    ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), second.data(), kJobOwner, DMT_INT32, 1), DMR_OK);
    ASSERT_EQ(escape(surface_, enginejob::kSetSecond, enginejob::kSecondBytes, second.data(), 0, nullptr), 1u);
  }
  // One page with a line on it; whether the driver took it.
  bool PrintPage(bool jobOwner) {
    StartJob(u"Job control");
    if (HasFatalFailure()) return false;
    if (jobOwner) JobOwnerOn();
    if (HasFatalFailure()) return false;
    const bool ok = StartPage() && StrokeLine({100, 100}, {900, 100}) && SendPage();
    EXPECT_TRUE(EndDoc());
    EXPECT_TRUE(EndDocPrinter(device_.printer));
    return ok;
  }

  void* lib_ = nullptr;
  JOBCTL_STANDIN_RESET reset_ = nullptr;
  JOBCTL_STANDIN_COUNT count_ = nullptr;
  JOBCTL_STANDIN_GET get_ = nullptr;
};

TEST_F(JobControlTest, TheHeaderCarriesTheLibrarysAttributesInItsPjlLines) {
  Enable({{kPagesPerSide, 2}});
  ASSERT_TRUE(PrintPage(true));
  const std::vector<std::string> lines = xlinspect::TextLines(ReadJob());
  auto at = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  const auto nup = at("@PJL SET JOBATTR=\"@JCNP=1\"");
  const auto address = at("@PJL SET JOBATTR=\"@JCHA=127.0.0.1\"");
  const auto owner = at("@PJL SET JOBATTR=\"@JCOW=5:0:0:user@standin-host\"");
  const auto host = at("@PJL SET JOBATTR=\"@JCHN=32:standin-host\"");
  const auto end = static_cast<std::ptrdiff_t>(lines.size());
  ASSERT_LT(nup, end) << "two pages a side have N-up code 1";
  ASSERT_LT(address, end);
  ASSERT_LT(owner, end) << "the owner of a job without accounting from the user and host";
  ASSERT_LT(host, end);
  EXPECT_TRUE(nup < address && address < owner && owner < host) << "in the block's order";

  // What the library was given, once per header.
  const std::vector<JOBCTL_STANDIN_CALL> calls = Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_STREQ(calls[0].name, "DHGetVJCLStringOfNup");
  EXPECT_EQ(calls[0].code, 1);
  EXPECT_EQ(calls[0].bufferSize, 18);
  EXPECT_STREQ(calls[1].name, "DHGetVJCLStringOfHostAddress");
  EXPECT_EQ(calls[1].bufferSize, 48);
  EXPECT_STREQ(calls[2].name, "DHGetVJCLStringOfJobOwnerStringFromUserHostName");
  EXPECT_EQ(calls[2].mode, 5) << "device flag 21";
  EXPECT_EQ(calls[2].bufferSize, 47);
  EXPECT_STREQ(calls[3].name, "DHGetVJCLStringOfHostNameEx");
  EXPECT_EQ(calls[3].code, 32);
  EXPECT_EQ(calls[3].bufferSize, 47);
  EXPECT_TRUE(calls[3].nullArgument);
}

// A call of the library that fails fails the header, and with it the job:
// nothing of the document is printed.
TEST_F(JobControlTest, AFailedLibraryCallFailsTheJob) {
  const JOBCTL_STANDIN_SCRIPT script{JOBCTL_FAIL_HOST_ADDRESS};
  reset_(&script);
  Enable();
  EXPECT_FALSE(PrintPage(false));
  const std::vector<xlinspect::Item> items = ReadJob(false);
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), 0u);
  ASSERT_GE(count_(), 2u);
  std::vector<JOBCTL_STANDIN_CALL> calls = Calls();
  EXPECT_STREQ(calls[0].name, "DHGetVJCLStringOfNup");
  EXPECT_EQ(calls[0].code, 0) << "one page a side";
  EXPECT_STREQ(calls[1].name, "DHGetVJCLStringOfHostAddress");
}

}  // namespace
