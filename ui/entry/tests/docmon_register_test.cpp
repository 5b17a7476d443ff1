// The document-monitor registration at STARTDOCPOST against the client
// stand-in (host/docmon): one identifier per pre-built header, and the fax
// lines file of a direct-fax job.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/docmon.h"
#include "docmon_standin.h"
#include "job_prep_fixture.h"
#include "win/error.h"
#include "win/registry.h"

namespace fs = std::filesystem;

namespace uipreptest {
namespace {

// Runs UI_DocEventRegisterJob against a real shared library that plays the monitoring client and
// records the calls made to it. SetUp loads that library, takes its control functions by name and
// writes the same path to the registry. Each test then sets options, registers, and checks three
// things: the return value, the block at state_->docmonIds and the recorded calls. The record
// lives in the library, so a test that registers more than once calls reset_ where an earlier
// phase must not colour the next.
class RegisterJobTest : public JobPrepTest {
 protected:
  void SetUp() override {
    JobPrepTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the code below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    const std::string library = host::ProgramFolder() + "/" + DOCMON_STANDIN_FILE;
    // This handle holds a reference for the whole test, so the library and its record stay loaded
    // even if the code under test closes its own handle.
    standIn_ = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, standIn_) << dlerror();
    reset_ = reinterpret_cast<DOCMON_STANDIN_RESET>(dlsym(standIn_, "DocMonStandIn_Reset"));
    count_ = reinterpret_cast<DOCMON_STANDIN_COUNT>(dlsym(standIn_, "DocMonStandIn_CallCount"));
    get_ = reinterpret_cast<DOCMON_STANDIN_GET>(dlsym(standIn_, "DocMonStandIn_GetCall"));
    ASSERT_TRUE(reset_ && count_ && get_);
    reset_(nullptr);
    Configure(library);
    Set(8201, 1);
    // Registration needs both 1321 and 1333 on; the last test turns each off in turn.
    Set(1321, 1);
    Set(1333, 1);
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when the handle may still be null.
    if (standIn_ != nullptr) dlclose(standIn_);
    JobPrepTest::TearDown();
  }

  // The client's registry key: its installed file and its API library.
  void Configure(const std::string& library) {
    ASSERT_TRUE(CreateDirectoryW(u"C:\\DocMon", nullptr));
    std::ofstream(Host(u"C:\\DocMon\\client.exe")) << "client";
    std::u16string path(DOCMON_KEY_PATH, DOCMON_KEY_PATH + std::strlen(DOCMON_KEY_PATH));
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    const char installed[] = "C:\\DocMon\\client.exe";
    // A null value name writes the key's default value. sizeof counts the closing zero, which
    // REG_SZ data include: 20 characters give 21 bytes.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(installed), sizeof installed);
    std::string api;
    // Narrowing unit by unit keeps the path intact only while it is plain ASCII.
    for (char16_t c : plat::ToWinPath(library)) api += static_cast<char>(c);
    RegSetValueExA(key, DOCMON_API_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(api.c_str()),
                   static_cast<DWORD>(api.size() + 1));
    RegCloseKey(key);
  }

  // Calls of one entry point of the client.
  size_t CallsOf(const char* name) {
    size_t n = 0;
    for (DWORD i = 0; i < count_(); ++i) {
      DOCMON_STANDIN_CALL call{};
      get_(i, &call);
      if (std::strcmp(call.name, name) == 0) ++n;
    }
    return n;
  }
  WORD IdCount() const {
    WORD n = 0;
    // The block starts with a two-byte count, copied out so that alignment does not matter. It
    // must not be null, hence the assertions on docmonIds before the first use.
    std::memcpy(&n, state_->docmonIds, 2);
    return n;
  }
  // Identifiers follow the count in 64-byte slots, each read up to its zero: Id(1) starts at byte
  // 2 + 64 = 66. The caller keeps i below IdCount().
  std::string Id(int i) const { return reinterpret_cast<const char*>(state_->docmonIds + 2 + 64 * i); }

  void* standIn_ = nullptr;
  DOCMON_STANDIN_RESET reset_ = nullptr;
  DOCMON_STANDIN_COUNT count_ = nullptr;
  DOCMON_STANDIN_GET get_ = nullptr;
};

TEST_F(RegisterJobTest, OneIdentifierPerHeader) {
  state_->accountingKind2 = 1;
  Set(379, 0);
  // The 2 here yields two identifiers only while accountingKind2 is set; the second half leaves it
  // at 2 and still expects one.
  Set(380, 2);
  ASSERT_EQ(1, UI_DocEventRegisterJob(state_, UI_FaxLineBuffer()));
  ASSERT_NE(nullptr, state_->docmonIds);
  ASSERT_EQ(2, IdCount());
  EXPECT_EQ(2u, CallsOf("JdmExecDocMon")) << "each registration runs the monitor";
  EXPECT_FALSE(Id(0).empty());
  EXPECT_NE(std::string::npos, Id(0).find("J0042"));
  // Without accounting kind 2 (or with all destinations in one) one.
  reset_(nullptr);
  state_->accountingKind2 = 0;
  ASSERT_EQ(1, UI_DocEventRegisterJob(state_, UI_FaxLineBuffer()));
  EXPECT_EQ(1, IdCount());
}

TEST_F(RegisterJobTest, AFaxJobHandsItsLinesToEveryRegistration) {
  Set(334, 5);
  state_->accountingKind2 = 1;
  Set(379, 0);
  Set(380, 2);
  const std::u16string data = TempFolder() + u"QZF77.tmp";
  fs::create_directories(fs::path(Host(data)).parent_path());
  std::ofstream(Host(data)) << "fax data";
  SetText(1799, data);
  BYTE* lines = UI_FaxLineBuffer();
  std::strcpy(reinterpret_cast<char*>(lines), "0123 456");
  // Lines sit 32 bytes apart in the buffer, so the second text starts at offset 32.
  std::strcpy(reinterpret_cast<char*>(lines + 32), "Accounts");

  ASSERT_EQ(1, UI_DocEventRegisterJob(state_, lines));
  ASSERT_NE(nullptr, state_->docmonIds);
  EXPECT_EQ(2, IdCount()) << "the lines file is read once per registration";
  EXPECT_FALSE(fs::exists(Host(data + u".cw"))) << "the registration takes the file away";
  // The registration's job data carry the two lines.
  bool seen = false;
  for (DWORD i = 0; i < count_(); ++i) {
    DOCMON_STANDIN_CALL call{};
    get_(i, &call);
    // Building the string from pointer and length keeps bytes after an embedded zero, so the
    // search covers the whole block.
    const std::string bytes(reinterpret_cast<const char*>(call.data), call.dataBytes);
    if (bytes.find("0123 456") != std::string::npos) seen = true;
    const std::string entry(reinterpret_cast<const char*>(call.entry), call.entryBytes);
    if (entry.find("0123 456") != std::string::npos) seen = true;
  }
  EXPECT_TRUE(seen);
}

TEST_F(RegisterJobTest, FailuresAndJobsWithoutMonitoring) {
  // Without the option pair nothing is registered.
  Set(1321, 0);
  // Having nothing to register counts as success and returns 1; the failures further down return
  // -1.
  EXPECT_EQ(1, UI_DocEventRegisterJob(state_, UI_FaxLineBuffer()));
  EXPECT_EQ(0u, count_());
  Set(1321, 1);
  Set(1333, 0);
  EXPECT_EQ(1, UI_DocEventRegisterJob(state_, UI_FaxLineBuffer()));
  EXPECT_EQ(nullptr, state_->docmonIds);
  EXPECT_EQ(1, UI_DocEventRegisterJob(nullptr, UI_FaxLineBuffer()));

  // The client cannot make identifiers: the job goes without them.
  Set(1333, 1);
  DOCMON_STANDIN_CONFIG config{};
  config.handle = 0x77;
  config.createIdsOk = FALSE;
  config.uninitializeOk = TRUE;
  reset_(&config);
  EXPECT_EQ(-1, UI_DocEventRegisterJob(state_, UI_FaxLineBuffer()));
  EXPECT_EQ(nullptr, state_->docmonIds);

  // A fax job whose lines file cannot be had (no fax data file named).
  reset_(nullptr);
  // The reset just above lets identifiers be made again, so the -1 expected here comes from the
  // empty 1799 and not from the earlier configuration.
  Set(334, 5);
  SetText(1799, u"");
  EXPECT_EQ(-1, UI_DocEventRegisterJob(state_, UI_FaxLineBuffer()));
  EXPECT_EQ(nullptr, state_->docmonIds);
}

}  // namespace
}  // namespace uipreptest
