// The direct-fax start at document start against the fax library stand-in
// (host/faxlib), and the packed fax cover block.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fax_standin.h"
#include "job_prep_fixture.h"
#include "win/registry.h"
#include "win/window.h"

namespace fs = std::filesystem;

namespace uipreptest {
namespace {

// Drives UI_FaxStartDoc with a scripted fax library and checks the calls it received, the results
// stored for the job and what was released. A test passes its script to reset_, changes job
// settings, calls Start() and then reads the recorded calls. A start through the dialog leaves a
// data file named by setting 1799 and, when texts came back, a packed cover block in the job
// record. The block starts with an 8-byte head and eight 64-bit pointers, which Load64 reads
// lowest byte first; the texts follow at offset 72.
uint64_t Load64(const BYTE* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// The fax library stand-in as the driver folder holds it.
class FaxStartTest : public JobPrepTest {
 protected:
  void SetUp() override {
    JobPrepTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before its results are used.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Bind(driverFolder_ + "/" + FAX_STANDIN_FILE));
    reset_(nullptr);
    window_ = CreateWindowExW(0, u"AppFrame", u"Application", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(nullptr, window_);
    // Start() passes no window, yet the tests expect this one to be the dialog's owner, so it must
    // be the active window.
    SetActiveWindow(window_);
    OpenDc(false);
    // This setting and the next together make a direct-fax job. With either at 0, Start() returns
    // 1 without calling the library.
    Set(334, 5);
    Set(4125, 1);
  }
  void TearDown() override {
    // The null checks matter because SetUp can stop before the window or the library exists.
    if (window_ != nullptr) DestroyWindow(window_);
    if (standIn_ != nullptr) dlclose(standIn_);
    JobPrepTest::TearDown();
  }

  // Loads the stand-in by the same file the driver will load, so that both
  // see one copy of its record.
  bool Bind(const std::string& file) {
    if (standIn_ != nullptr) dlclose(standIn_);
    standIn_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (standIn_ == nullptr) {
      ADD_FAILURE() << dlerror();
      return false;
    }
    // The functions belong to the file just opened, so all four are looked up again at every bind.
    // A missing one makes the bind fail.
    reset_ = reinterpret_cast<FAX_STANDIN_RESET>(dlsym(standIn_, "FaxStandIn_Reset"));
    count_ = reinterpret_cast<FAX_STANDIN_COUNT>(dlsym(standIn_, "FaxStandIn_CallCount"));
    get_ = reinterpret_cast<FAX_STANDIN_GET>(dlsym(standIn_, "FaxStandIn_GetCall"));
    outstanding_ = reinterpret_cast<FAX_STANDIN_OUTSTANDING>(dlsym(standIn_, "FaxStandIn_Outstanding"));
    return reset_ && count_ && get_ && outstanding_;
  }
  std::vector<FAX_STANDIN_CALL> Calls() {
    std::vector<FAX_STANDIN_CALL> calls(count_());
    for (DWORD i = 0; i < calls.size(); ++i) get_(i, &calls[i]);
    return calls;
  }
  static void Put(FAX_STANDIN_SCRIPT* script, int slot, const std::u16string& text) {
    // No terminator is copied: the script must be zeroed beforehand and the text must be shorter
    // than its slot.
    std::memcpy(script->slots[slot], text.data(), text.size() * sizeof(char16_t));
  }
  // Gives 1 when the start succeeded or there was nothing to do, and -1 when the job must not go
  // on.
  int Start() { return UI_FaxStartDoc(dc_, state_, nullptr, UI_FaxLineBuffer(), model_); }
  // A file of the driver's temporary folder with these bytes.
  std::u16string TempFile(const std::u16string& name, const std::string& bytes) {
    const std::u16string path = TempFolder() + name;
    fs::create_directories(fs::path(Host(path)).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(Host(path), std::ios::binary) << bytes;
    return path;
  }

  // The four function pointers below lead into this library and hold only while it stays open.
  void* standIn_ = nullptr;
  FAX_STANDIN_RESET reset_ = nullptr;
  FAX_STANDIN_COUNT count_ = nullptr;
  FAX_STANDIN_GET get_ = nullptr;
  FAX_STANDIN_OUTSTANDING outstanding_ = nullptr;
  HWND window_ = nullptr;
};

TEST_F(FaxStartTest, DialogResultsGoToTheFaxDataFileAndTheCoverBlock) {
  FAX_STANDIN_SCRIPT script{};
  script.startOk = TRUE;
  script.freeOk = TRUE;
  script.coverFlag = 1;
  script.paper = 0;
  script.recipientKind = 2;
  script.sender = 1;
  Put(&script, 1, u"Harbour Office");
  Put(&script, 2, u"Please call back.");
  Put(&script, 3, u"Ada Lovelace");
  // Three lines with mixed ends, CR LF and then LF alone. Neither end may remain in the stored
  // texts.
  std::strcpy(script.faxData, "0123 456 789\r\nAccounts dept\nDESTINATIONS");
  reset_(&script);
  // With this setting and the next on, the flags must include UI_FAX_FLAG_OPTION. The letter paper
  // test leaves both alone and expects it absent.
  Set(8201, 1);
  Set(4113, 1);

  ASSERT_EQ(1, Start());

  const auto calls = Calls();
  ASSERT_EQ(2u, calls.size());
  EXPECT_STREQ("StartDocFaxEx", calls[0].name);
  EXPECT_EQ(static_cast<DWORD>(UI_FAX_FLAG_OPTION | UI_FAX_FLAG_NATIVE), calls[0].flags);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(window_), calls[0].owner);
  EXPECT_FALSE(calls[0].ownerEnabled) << "the application's window is disabled during the dialog";
  EXPECT_TRUE(IsWindowEnabled(window_)) << "and enabled again afterwards";
  EXPECT_EQ(reinterpret_cast<uintptr_t>(printer_), calls[0].printer);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(UTIL_GetResourceModule()), calls[0].resourceModule);
  EXPECT_STREQ("FreeAllocatedMemory_Fax", calls[1].name);
  EXPECT_EQ(calls[0].cover, calls[1].cover) << "the cover record is handed back";
  EXPECT_EQ(0u, outstanding_()) << "every text of the fax library was given back";

  // The fax data start with the per-user key the shared folder is kept under.
  WCHAR key[200] = {};
  ASSERT_GT(LoadStringW(UTIL_GetResourceInstance(), 9368, key, 200), 0);
  std::string narrowKey;
  // Narrowing by cast keeps the text intact only for characters that fit one byte.
  for (const WCHAR* c = key; *c != 0; ++c) narrowKey += static_cast<char>(*c);
  // Building the string stops at the first zero byte, so this compares just the first text in the
  // data.
  EXPECT_EQ(narrowKey, std::string(reinterpret_cast<const char*>(calls[0].faxData)));
  WCHAR folder[MAX_PATH + 1] = {};
  DWORD bytes = sizeof folder;
  ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, key, nullptr, RRF_RT_REG_SZ, nullptr, folder, &bytes));
  WCHAR shared[MAX_PATH + 1] = {};
  ASSERT_TRUE(UTIL_GetSharedDocumentsPath(3, shared, MAX_PATH + 1));
  EXPECT_EQ(std::u16string(shared), std::u16string(folder));
  EXPECT_TRUE(fs::is_directory(Host(shared))) << "the folder is made with its parents";

  // The first two lines went to the fax line buffer, the rest to the file.
  const BYTE* lines = UI_FaxLineBuffer();
  // Each line has its own 32-byte place in the buffer, so the second starts at offset 32.
  EXPECT_STREQ("0123 456 789", reinterpret_cast<const char*>(lines));
  EXPECT_STREQ("Accounts dept", reinterpret_cast<const char*>(lines + 32));
  const std::u16string file = GetText(1799);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file, std::u16string(state_->faxDataFile));
  // Searching back from position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(0u, file.rfind(TempFolder() + u"QZF", 0)) << "a QZF file of the driver's temporary folder";
  const std::string host = Host(file);
  // The file has a fixed size, however short the data: here 12 characters remain after the two
  // lines are taken off.
  ASSERT_EQ(static_cast<uintmax_t>(UI_FAX_DATA_BYTES), fs::file_size(host));
  struct stat st {};
  ASSERT_EQ(0, stat(host.c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777) << "the fax data are the user's alone";
  std::ifstream in(host, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The 13th byte is the terminator, so the remaining text must start at offset 0 and end right
  // after DESTINATIONS.
  EXPECT_EQ(0, data.compare(0, 13, "DESTINATIONS\0", 13));

  // The cover block: the head and the texts packed in slot order.
  ASSERT_NE(nullptr, state_->faxCover);
  const BYTE* b = state_->faxCover;
  // Characters with their terminators, two bytes each: 46 * 2 = 92, which makes a block of 72 + 92
  // = 164 bytes.
  const DWORD texts = (15 + 18 + 13) * 2;
  EXPECT_EQ(72u + texts, state_->faxCoverSize);
  EXPECT_EQ(1u, b[0]);
  EXPECT_EQ(0, b[4]);
  EXPECT_EQ(2, b[5]);
  EXPECT_EQ(1, b[6]);
  EXPECT_EQ(0u, Load64(b + 8)) << "slot 0 is empty";
  // The pointer of slot n lies at 8 + 8 * n. Slot 1 points to offset 72, slot 2 to 72 + 30 = 102
  // and slot 3 to 102 + 36 = 138.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b + 72), Load64(b + 16));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b + 72 + 30), Load64(b + 24));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b + 72 + 30 + 36), Load64(b + 32));
  EXPECT_EQ(0, std::memcmp(b + 72, u"Harbour Office", 30));
  EXPECT_EQ(0, std::memcmp(b + 72 + 30, u"Please call back.", 36));
  EXPECT_EQ(0, std::memcmp(b + 72 + 66, u"Ada Lovelace", 26));

  // Deleting the record's job data deletes the file.
  UI_DocEventFreeJobData(state_);
  EXPECT_FALSE(fs::exists(host));
}

TEST_F(FaxStartTest, LetterPaperAndTheOlderLibrary) {
  UTIL_SetLetterPaperLocale(1);
  ASSERT_EQ(1, Start());
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(static_cast<DWORD>(UI_FAX_FLAG_NATIVE | UI_FAX_FLAG_LETTER), Calls()[0].flags);
  EXPECT_EQ(nullptr, state_->faxCover) << "no texts: no cover block";
  EXPECT_FALSE(GetText(1799).empty()) << "the fax data are kept even without cover texts";
  // Deletes the first start's data file before the same record is used for a second start.
  UI_DocEventFreeJobData(state_);

  // A fax library without the extended call gets the plain one.
  const std::string link = driverFolder_ + "/pclfax.so";
  fs::remove(link);
  const std::string basic = host::ProgramFolder() + "/" + FAX_STANDIN_BASIC_FILE;
  // The driver opens the link and the test its target. Both are one file, so they share one loaded
  // copy and its call record.
  fs::create_symlink(basic, link);
  ASSERT_TRUE(Bind(basic));
  reset_(nullptr);
  ASSERT_EQ(1, Start());
  const auto calls = Calls();
  // The plain start is not followed by FreeAllocatedMemory_Fax, unlike the extended one with cover
  // texts.
  ASSERT_EQ(1u, calls.size());
  EXPECT_STREQ("StartDocFax", calls[0].name);
  EXPECT_FALSE(calls[0].ownerEnabled);
  EXPECT_FALSE(GetText(1799).empty());
}

TEST_F(FaxStartTest, PreparedFaxDataNeedNoDialog) {
  struct Case {
    const char* what;
    std::u16string file;
    int expected;
  };
  const std::u16string outside = u"C:\\Users\\Public\\faxdata.bin";
  fs::create_directories(fs::path(Host(outside)).parent_path());
  // Holds the same bytes as the accepted file, so its contents give no reason for the refusal.
  std::ofstream(Host(outside), std::ios::binary) << "prepared fax data";
  const Case cases[] = {
      {"a prepared file with data", TempFile(u"QZF1.tmp", "prepared fax data"), 1},
      {"an empty file", TempFile(u"QZF2.tmp", ""), -1},
      {"a missing file", TempFolder() + u"QZF3.tmp", -1},
      {"a file outside the driver's temporary folder", outside, -1},
      {"a path that climbs out of it", TempFolder() + u"..\\faxdata.bin", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Setting 375 names a file prepared beforehand, which takes the place of the dialog.
    SetText(375, c.file);
    EXPECT_EQ(c.expected, Start());
    EXPECT_EQ(0u, count_()) << "no dialog";
    EXPECT_TRUE(IsWindowEnabled(window_));
    // Setting 1799 stays empty even for the accepted file.
    EXPECT_EQ(u"", GetText(1799));
  }
}

TEST_F(FaxStartTest, OtherJobsAndFailuresLeaveNothingBehind) {
  // Not a direct-fax job: nothing happens.
  Set(4125, 0);
  // Having nothing to do counts as success, so the document can go on.
  EXPECT_EQ(1, Start());
  Set(4125, 1);
  Set(334, 0);
  EXPECT_EQ(1, Start());
  EXPECT_EQ(1, UI_FaxStartDoc(dc_, nullptr, nullptr, UI_FaxLineBuffer(), model_)) << "no record";
  // Setting 334 is still 0 here, yet a missing device context fails all the same.
  EXPECT_EQ(-1, UI_FaxStartDoc(nullptr, state_, nullptr, UI_FaxLineBuffer(), model_)) << "no device context";
  EXPECT_EQ(0u, count_());

  // The user cancels the dialog.
  Set(334, 5);
  FAX_STANDIN_SCRIPT script{};
  script.startOk = FALSE;
  reset_(&script);
  EXPECT_EQ(-1, Start());
  EXPECT_TRUE(IsWindowEnabled(window_));
  EXPECT_EQ(u"", GetText(1799));
  // A cancelled dialog must not leave texts of the library unreleased either.
  EXPECT_EQ(0u, outstanding_());

  // The description names no fax library the driver folder has.
  fs::remove(driverFolder_ + "/pclfax.so");
  // Drops the cancelling script, so that the next failure comes from the missing library and not
  // from the scripted answer.
  reset_(nullptr);
  EXPECT_EQ(-1, Start());
  EXPECT_TRUE(IsWindowEnabled(window_));
}

TEST(FaxCoverBlock, PacksAndRebuildsTextsInSlotOrder) {
  // The literal adds its own terminator after the written one. That makes 9 characters, or 18
  // bytes, and slot 0 is measured up to the double zero.
  WCHAR list[] = u"Ann\0Bob\0";  // two recipients and the list's final empty string
  WCHAR comment[] = u"Hi";
  WCHAR empty[] = u"";
  FAX_COVER_RECORD record{};
  record.coverFlag = 7;
  record.paper = 1;
  record.recipientKind = 1;
  record.sender = 0;
  record.slots[0] = list;
  record.slots[2] = comment;
  record.slots[4] = empty;  // an empty text takes no room
  const DWORD size = UI_FaxCoverSize(&record);
  // Head and pointers take 72 bytes, the list 18 and "Hi" with its terminator 6, together 96.
  ASSERT_EQ(72u + 18u + 6u, size);
  // Eight bytes more than needed, filled with a marker that shows a write past the end.
  std::vector<BYTE> block(size + 8, 0xEE);
  EXPECT_EQ(0u, UI_PackFaxCover(&record, block.data(), size - 1)) << "too small";
  ASSERT_EQ(size, UI_PackFaxCover(&record, block.data(), size));
  // The flag takes four bytes, lowest first, followed by paper, recipient kind, sender and a zero
  // byte.
  const BYTE expectedHead[8] = {7, 0, 0, 0, 1, 1, 0, 0};
  EXPECT_EQ(0, std::memcmp(block.data(), expectedHead, 8));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block.data() + 72), Load64(&block[8]));
  EXPECT_EQ(0u, Load64(&block[16]));
  // The comment follows the list directly: 72 + 18 = 90.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block.data() + 90), Load64(&block[24]));
  // Slot 4 was given an empty text, yet its pointer is null like those of the unset slots.
  for (int slot : {3, 4, 5, 6, 7}) EXPECT_EQ(0u, Load64(&block[8 + 8 * slot])) << slot;
  const BYTE texts[] = {'A', 0, 'n', 0, 'n', 0, 0, 0, 'B', 0, 'o', 0, 'b', 0, 0, 0, 0, 0, 'H', 0, 'i', 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(&block[72], texts, sizeof texts));
  EXPECT_EQ(0xEE, block[size]) << "nothing written past the block";

  // A copy elsewhere (as read back from the graphics library) is rebuilt
  // against its own start.
  std::vector<BYTE> copy(block.begin(), block.begin() + size);
  // Until this call the copied pointers still lead into the first block.
  ASSERT_TRUE(UI_UnpackFaxCover(copy.data(), size));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(copy.data() + 72), Load64(&copy[8]));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(copy.data() + 90), Load64(&copy[24]));

  // A block cut short: the text that runs past its end is dropped.
  std::vector<BYTE> cut(block.begin(), block.begin() + size - 2);
  EXPECT_FALSE(UI_UnpackFaxCover(cut.data(), size - 2));
  // The list ends at 90, inside the shortened block, so it is kept although the call reports
  // failure.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(cut.data() + 72), Load64(&cut[8]));
  EXPECT_EQ(0u, Load64(&cut[24]));
  // One byte short of the head and pointer table, so not even the slots can be read.
  EXPECT_FALSE(UI_UnpackFaxCover(cut.data(), 71));
  EXPECT_EQ(0u, UI_FaxCoverSize(nullptr));
}

TEST_F(FaxStartTest, CoverRecordsGoBackToTheFaxLibrary) {
  // A null record succeeds without reaching the library: the count after the next call is 1, not
  // 2.
  EXPECT_EQ(1, UI_FreeFaxMemory(printer_, nullptr));
  FAX_COVER_RECORD record{};
  EXPECT_EQ(1, UI_FreeFaxMemory(printer_, &record));
  ASSERT_EQ(1u, count_());
  EXPECT_STREQ("FreeAllocatedMemory_Fax", Calls()[0].name);
  FAX_STANDIN_SCRIPT script{};
  script.freeOk = FALSE;
  reset_(&script);
  EXPECT_EQ(0, UI_FreeFaxMemory(printer_, &record)) << "the library's refusal is passed on";
  fs::remove(driverFolder_ + "/pclfax.so");
  EXPECT_EQ(0, UI_FreeFaxMemory(printer_, &record)) << "no library";
}

}  // namespace
}  // namespace uipreptest
