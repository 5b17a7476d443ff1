// The work thread and the device-information cache over the real status
// manager and an agent: what the thread asks of the manager for each
// request, what it answers, and the rows the cache makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cache/device_info_cache.h"
#include "plat/sysroot.h"
#include "settings/snmp_credential.h"
#include "snmp_agent_fixture.h"
#include "sysroot_fixture.h"
#include "threads/thread_messages.h"
#include "threads/work_thread.h"
#include "win/winuser.h"

namespace statmon_test {
namespace {

using statmon::CBDUIDeviceInfoCache;

// The real manager with a record of the operations asked of it; a hook
// runs at each cancel.
class Recording : public IBDDeviceStatusInfoManager {
 public:
  explicit Recording(IBDDeviceStatusInfoManager* inner) : m_(inner) {}
  // Gives up the inner manager and forgets it, so no forwarded call may follow. The recorder
  // itself stays alive, and its record can still be read until the test deletes it.
  void Release() override {
    calls.push_back("Release");
    m_->Release();
    m_ = nullptr;
  }
  // The entry is made before the call is passed on, here and in the other recorded operations, so
  // a call that fails is in the record too.
  bool Create(const char* f) override {
    calls.push_back("Create");
    return m_->Create(f);
  }
  bool Destroy() override {
    calls.push_back("Destroy");
    return m_->Destroy();
  }
  // CommandString, GetImage and the getters pass through without an entry, which keeps the
  // expected lists down to the operations that change or query the connection, the library and the
  // jobs.
  int32_t CommandString(const char* c, const char* v, uint32_t* l) override { return m_->CommandString(c, v, l); }
  int32_t Connect(const char* a, int32_t v, const STAT_SECURITY_BLOCK* s, const char* c, uint32_t cl, uint32_t t,
                  uint32_t r) override {
    calls.push_back("Connect " + std::string(a) + " " + c + " " + std::to_string(cl) + " " + std::to_string(t) + " " +
                    std::to_string(r));
    return m_->Connect(a, v, s, c, cl, t, r);
  }
  void Disconnect() override {
    calls.push_back("Disconnect");
    m_->Disconnect();
  }
  bool OpenDataFile(const char* p) override {
    calls.push_back("OpenDataFile");
    return m_->OpenDataFile(p);
  }
  bool CloseDataFile() override {
    calls.push_back("CloseDataFile");
    return m_->CloseDataFile();
  }
  STAT_BITMAP GetImage(const char* n) override { return m_->GetImage(n); }
  int32_t Refresh(uint32_t bits) override {
    calls.push_back("Refresh " + std::to_string(bits));
    return m_->Refresh(bits);
  }
  int32_t GetPrinterStatus() override { return m_->GetPrinterStatus(); }
  uint32_t GetNumberOfAlertInfo() override { return m_->GetNumberOfAlertInfo(); }
  const char* GetAlertInfo(uint32_t i) override { return m_->GetAlertInfo(i); }
  uint32_t GetNumberOfActiveJobInfo() override { return m_->GetNumberOfActiveJobInfo(); }
  IBDActiveJobInfo* GetActiveJobInfo(uint32_t i) override { return m_->GetActiveJobInfo(i); }
  uint32_t GetNumberOfCompletedJobInfo() override { return m_->GetNumberOfCompletedJobInfo(); }
  IBDCompletedJobInfo* GetCompletedJobInfo(uint32_t i) override { return m_->GetCompletedJobInfo(i); }
  uint32_t GetNumberOfPaperTrayInfo() override { return m_->GetNumberOfPaperTrayInfo(); }
  IBDPaperTrayInfo* GetPaperTrayInfo(uint32_t i) override { return m_->GetPaperTrayInfo(i); }
  uint32_t GetNumberOfTonerInfo() override { return m_->GetNumberOfTonerInfo(); }
  IBDTonerInfo* GetTonerInfo(uint32_t i) override { return m_->GetTonerInfo(i); }
  uint32_t GetNumberOfMachineName(const char* k) override { return m_->GetNumberOfMachineName(k); }
  const char* GetMachineName(uint32_t i, const char* k) override { return m_->GetMachineName(i, k); }
  bool IsUseMachineNameSection() override { return m_->IsUseMachineNameSection(); }
  bool IsUsePaperTypeSection() override { return m_->IsUsePaperTypeSection(); }
  bool IsUsePaperColorSection() override { return m_->IsUsePaperColorSection(); }
  bool CancelJob(const char* id) override {
    calls.push_back(std::string("CancelJob ") + id);
    // Runs after the entry is made and before the inner manager cancels, so whatever the hook does
    // happens in the middle of a cancel pass. An unset hook is skipped.
    if (onCancel) onCancel();
    return m_->CancelJob(id);
  }
  bool GetPrinterName(char* b) override { return m_->GetPrinterName(b); }

  std::vector<std::string> calls;
  std::function<void()> onCancel;

 private:
  IBDDeviceStatusInfoManager* m_;
};

// The handlers of the work thread are called directly on the test's own thread, which also plays
// the controller: the replies land in its message queue. When a handler returns, its replies can
// be read without waiting.
class WorkThreadTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    // The skip leaves SetUp at once, but TearDown still runs, with manager_ null and the cache not
    // yet initialised.
    if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
    std::string error;
    ASSERT_TRUE(agent_.Start({{"printing", "printing.snmprec"}}, &error)) << error;
    setenv("PCLDRV_SNMP_PORT", std::to_string(agent_.port()).c_str(), 1);
    manager_ = new Recording(CreateDeviceStatusInfoManager());
    MSG m;
    // A Win32 thread has no message queue until it calls a message function, and posting to it
    // fails until then. This peek creates the queue and removes nothing.
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
    block_.threadControlId = GetCurrentThreadId();
    block_.deviceAddress = "127.0.0.1";
    block_.statusLibrary = STATUSLIB_NAME;
    block_.community = "printing";
    const std::u16string data = plat::ToWinPath(SAMPLE_STATUS_FILE);
    // Copies the path unit by unit, which keeps it intact as long as each character fits one
    // element of dataFile.
    block_.dataFile.assign(data.begin(), data.end());
    // The block carries the address of the cache, so what the work thread fetches shows up in
    // cache_ directly.
    block_.cache = &cache_;
    cache_.InitialPrinterInfo();
    Replies();  // what an earlier test left in this thread's queue
  }
  void TearDown() override {
    if (manager_) {
      // The close comes before the delete because it is what calls Release on the inner manager;
      // deleting the recorder alone would leave that one behind. The test of the close sets
      // manager_ to null to keep this from running twice.
      work_.OnCloseDialog();
      delete manager_;
    }
    if (!IsSkipped()) cache_.UnInitialPrinterInfo();
    unsetenv("PCLDRV_SNMP_PORT");
  }
  // The replies posted to this thread, in order.
  static std::vector<UINT> Replies() {
    // Peeking ends as soon as the queue is empty, so a missing reply gives a short list and not a
    // hang. Reading also removes, so a call can serve just to discard old replies.
    std::vector<UINT> r;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) r.push_back(m.message);
    return r;
  }
  // Empties the record as it reads it. It goes through manager_, so it must not be called once
  // that is null.
  std::vector<std::string> Calls() {
    std::vector<std::string> c;
    c.swap(manager_->calls);
    return c;
  }

  pcltest::SnmpAgent agent_;
  // Declared before the cache, which is given its address, so that it outlives the cache. A test
  // may change the flags later and the cache follows.
  statmon::LayoutFlags layout_{false, true};
  CBDUIDeviceInfoCache cache_{&layout_};
  statmon::STATMON_PARAM_BLOCK block_;
  Recording* manager_ = nullptr;
  // Declared last and so destroyed first, while the block and the cache it was given still exist.
  statmon::CBDWorkThread work_;
};

TEST_F(WorkThreadTest, TheSetUpLoadsTheLibraryAndConnectsOrAnswersItsFailure) {
  // The rows show where set-up stops. Without a library it ends after OpenDataFile; without an
  // address the library is created and destroyed again and no connection is tried; an empty data
  // file path does not stop it.
  struct Case {
    const char* what;
    std::string library, address, data;
    std::vector<std::string> calls;
    UINT reply;
  } cases[] = {
      {"an empty data file path", STATUSLIB_NAME, "127.0.0.1", "",
       {"OpenDataFile", "Create", "Connect 127.0.0.1 printing 9 3000 1"}, statmon::kTransferDone},
      {"no status library", "", "127.0.0.1", "x", {"OpenDataFile"}, statmon::kTransferFailed},
      {"no address", STATUSLIB_NAME, "", "x", {"OpenDataFile", "Create", "Destroy"}, statmon::kTransferFailed},
  };
  for (const Case& c : cases) {
    block_.statusLibrary = c.library;
    block_.deviceAddress = c.address;
    block_.dataFile = c.data;
    work_.OnTransferInitialParams(&block_, manager_);
    EXPECT_EQ(c.calls, Calls()) << c.what;
    EXPECT_EQ(std::vector<UINT>{c.reply}, Replies()) << c.what;
    // Undoes the Create of a successful row so that the next one starts afresh; it is called after
    // the failed rows as well. The Calls that follows drops this entry from the record.
    manager_->Destroy();
    Calls();
  }
}

TEST_F(WorkThreadTest, ARefreshFillsTheCacheAndAFailedConnectionIsTriedAgain) {
  block_.community = "nobody-knows-this-community";
  work_.OnTransferInitialParams(&block_, manager_);
  EXPECT_FALSE(work_.connected());
  EXPECT_EQ(std::vector<UINT>{statmon::kTransferDone}, Replies()) << "a failed connection still sets up";
  Calls();
  EXPECT_EQ(CBDUIDeviceInfoCache::kWaiting, cache_.m_nPrinterStatus);
  // Not being connected, the request first tries to connect. That fails, so Refresh is left out,
  // yet the cache is still updated and the reply still sent; a caller that waits for
  // kGetDeviceInfoDone is not left hanging.
  work_.OnGetDeviceInfo(manager_, 63);
  EXPECT_EQ(1u, Calls().size()) << "one connect, no refresh";
  EXPECT_EQ(0, cache_.m_nPrinterStatus) << "the manager's cleared state reaches the cache";
  EXPECT_EQ(std::vector<UINT>{statmon::kGetDeviceInfoDone}, Replies());

  // The same thread on the right community connects at its next request.
  manager_->Destroy();
  block_.community = "printing";
  work_.OnTransferInitialParams(&block_, manager_);
  Replies();
  Calls();
  // Set-up has already connected this time, so no Connect precedes the refresh.
  work_.OnGetDeviceInfo(manager_, 0);
  EXPECT_EQ((std::vector<std::string>{"Refresh 0"}), Calls()) << "bits 0 still refresh and update";
  work_.OnGetDeviceInfo(manager_, 63);
  // The queue was not read between the two requests, so both replies are here.
  EXPECT_EQ(std::vector<UINT>({statmon::kGetDeviceInfoDone, statmon::kGetDeviceInfoDone}), Replies());
  EXPECT_EQ(STAT_PRINTER_READY, cache_.m_nPrinterStatus);
  EXPECT_EQ(4u, cache_.GetActiveJobCount());
  // Four jobs with eight texts each give 32 entries in one flat array; the first eight belong to
  // job 104.
  ASSERT_EQ(32u, cache_.m_objActiveJobArray.size());
  EXPECT_EQ((std::vector<std::string>(cache_.m_objActiveJobArray.begin(), cache_.m_objActiveJobArray.begin() + 8)),
            (std::vector<std::string>{"carol", "104", "0", "Fax to sales", "carol", "Pending", "Fax",
                                      "10:03:00 AM   Saturday, December 19, 2026"}));
  // The array is flat here as well, three texts to a tray: index 1 is the paper and index 2 the
  // level of the first, and 11 = 3 * 3 + 2 is the level of the fourth.
  ASSERT_EQ(12u, cache_.m_objPaperTrayArray.size());
  EXPECT_EQ("Letter, Plain, White", cache_.m_objPaperTrayArray[1]);
  EXPECT_EQ("0% - Empty (0 of 500 sheets)", cache_.m_objPaperTrayArray[2]);
  ASSERT_EQ(2u, cache_.GetAlertCount());
  // The text must have at least two characters: with fewer, size() - 2 wraps around and substr
  // throws.
  EXPECT_EQ("\r\n", cache_.m_objAlertArray[0].substr(cache_.m_objAlertArray[0].size() - 2));
}

TEST_F(WorkThreadTest, TheOlderLayoutKeepsThePrintersLevelTextsAndNoColour) {
  // Changed after the cache was built, which works because the cache was given a pointer to the
  // flags.
  layout_ = statmon::LayoutFlags{true, false};
  work_.OnTransferInitialParams(&block_, manager_);
  work_.OnGetDeviceInfo(manager_, STAT_REQUEST_PAPER_TRAYS | STAT_REQUEST_TONERS);
  ASSERT_EQ(12u, cache_.m_objPaperTrayArray.size());
  EXPECT_EQ("Letter, Plain", cache_.m_objPaperTrayArray[1]);
  EXPECT_EQ("0% (0 of 500 sheets)", cache_.m_objPaperTrayArray[2]);
  // A full tray gets no added word in this layout, just as the empty one above does not.
  EXPECT_EQ("100% (2000 of 2000 sheets)", cache_.m_objPaperTrayArray[11]);
  ASSERT_EQ(8u, cache_.m_objTonerArray.size());
  EXPECT_EQ("80%", cache_.m_objTonerArray[1]);
}

TEST(DeviceInfoCache, OnlyEmptyAndFullLevelsAreWrittenInWords) {
  const statmon::LayoutFlags layout;
  CBDUIDeviceInfoCache cache(&layout);
  cache.InitialPrinterInfo();
  EXPECT_EQ(CBDUIDeviceInfoCache::kWaiting, cache.m_nPrinterStatus);
  // The counts are unsigned and cannot offset one another, so a sum of 0 means that all three are
  // 0.
  EXPECT_EQ(0u, cache.GetActiveJobCount() + cache.GetAlertCount() + cache.GetTonerCount());
  cache.UpdateDeviceStatusInfo();  // without a manager: nothing changes
  EXPECT_EQ(CBDUIDeviceInfoCache::kWaiting, cache.m_nPrinterStatus);
  cache.UnInitialPrinterInfo();
  // The match is on the exact text: "0" without the percent sign and "100 %" with a space come
  // back unchanged, as does a level in between.
  for (auto c : {std::make_pair("0%", "0% - Empty"), std::make_pair("100%", "100% - Full"),
                 std::make_pair("50%", "50%"), std::make_pair("0", "0"), std::make_pair("100 %", "100 %")}) {
    EXPECT_EQ(c.second, CBDUIDeviceInfoCache::ConvertLevelText(c.first));
  }
}

TEST_F(WorkThreadTest, ACancelPassCancelsTheListedJobsAndKeepsThoseAddedMeanwhile) {
  // Names the owner whose jobs may be cancelled; in the list below that is 104 alone.
  block_.jobClientId = "carol";
  work_.OnTransferInitialParams(&block_, manager_);
  Replies();
  Calls();
  work_.OnCancelActiveJob(&cache_);
  EXPECT_TRUE(Calls().empty()) << "an empty list asks nothing of the manager";
  EXPECT_EQ(std::vector<UINT>{statmon::kCancelFailed}, Replies());

  // carol's fax, then alice's and bob's jobs, as a stale list could hold them.
  cache_.m_objDeleteJobIdentifierArray = {"104", "103", "102"};
  bool added = false;
  manager_->onCancel = [&] {
    if (added) return;
    added = true;
    // The list is guarded by this lock, which is held just until the hook returns.
    statmon::CacheLock l(&cache_.m_csDeleteJobIdentifiers);
    cache_.m_objDeleteJobIdentifierArray.push_back("101");  // the user pressed Delete Job again
  };
  work_.OnCancelActiveJob(&cache_);
  // Each job is looked up at the printer at the moment of deletion; only
  // the user's own is cancelled.
  EXPECT_EQ((std::vector<std::string>{"Refresh 4", "CancelJob 104", "Refresh 4", "Refresh 4", "Refresh 12"}), Calls());
  // One cancelled job is enough for kCancelDone, even though two of the three were passed over.
  EXPECT_EQ(std::vector<UINT>{statmon::kCancelDone}, Replies());
  // The pass takes out the identifiers it worked through, the skipped ones included. Clearing the
  // whole list at the end would lose 101.
  EXPECT_EQ(std::vector<std::string>{"101"}, cache_.m_objDeleteJobIdentifierArray)
      << "the identifier added during the pass waits for the next one";
  EXPECT_EQ(3u, cache_.GetActiveJobCount()) << "the cancelled job left the active list, the others' stay";
}

TEST_F(WorkThreadTest, TheCloseReleasesTheManagerInOrder) {
  work_.OnTransferInitialParams(&block_, manager_);
  Replies();
  Calls();
  work_.OnCloseDialog();
  // The connection goes before the library and the data file, and Release comes last because the
  // manager cannot be used after it.
  EXPECT_EQ((std::vector<std::string>{"Disconnect", "Destroy", "CloseDataFile", "Release"}), Calls());
  EXPECT_EQ(std::vector<UINT>{statmon::kCloseDone}, Replies());
  delete manager_;
  // Tells TearDown that the close and the delete are done.
  manager_ = nullptr;
  statmon::CBDWorkThread fresh;
  statmon::STATMON_PARAM_BLOCK empty;
  // The reply is posted to this id, so it has to be set even in an otherwise empty block.
  empty.threadControlId = GetCurrentThreadId();
  fresh.OnTransferInitialParams(&empty, nullptr);
  // Discards whatever set-up answered; the check below concerns the close alone.
  Replies();
  fresh.OnCloseDialog();
  EXPECT_EQ(std::vector<UINT>{statmon::kCloseDone}, Replies()) << "without a manager the close still answers";
}

}  // namespace
}  // namespace statmon_test
