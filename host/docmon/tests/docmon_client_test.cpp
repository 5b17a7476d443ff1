// The document monitor client as the driver binds it: found through the
// machine's registry, loaded by its absolute path, and given job records
// that the stand-in keeps byte for byte.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/docmon.h"
#include "core/feature_table.h"
#include "core/value_access.h"
#include "docmon_standin.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"
#include "win/registry.h"
#include "win/time.h"

namespace {

// readlink does not terminate what it writes, so the string is built from the returned length. A
// program at /opt/t/run gives /opt/t without the trailing slash, which is why callers add one. If
// the link cannot be read the result is empty.
std::string ProgramFolder() {
  char path[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return std::string();
  std::string s(path, static_cast<size_t>(n));
  return s.substr(0, s.rfind('/'));
}

// Keeps the low byte of each UTF-16 unit, so only text within ASCII comes through unchanged. The
// library paths passed through here must therefore be plain ASCII.
std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(static_cast<char>(c));
  return out;
}

// Reads a little-endian word byte by byte, so the offset needs no alignment: 60 02 00 00 (hex)
// gives 608. The top byte is widened before the shift because shifting it as a signed int could
// reach the sign bit.
DWORD Get32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
// Stops at the first NUL or at the end of the field, so a field filled without a terminator does
// not run on into the next one.
std::string TextAt(const BYTE* p, size_t room) { return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), room)); }
// Checks that nothing but zeros follows the text in a fixed field, which catches stale bytes left
// behind a short string. An empty field is checked from its first byte; a field with no NUL at all
// passes, since nothing is left to check.
bool ZeroFrom(const BYTE* p, size_t room) {
  const size_t n = strnlen(reinterpret_cast<const char*>(p), room);
  for (size_t i = n; i < room; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

class DocMonTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    // The stand-in as the test sees it: the same file the driver loads.
    standIn_ = dlopen((ProgramFolder() + "/" + DOCMON_STANDIN_FILE).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(standIn_, nullptr) << dlerror();
    reset_ = reinterpret_cast<DOCMON_STANDIN_RESET>(dlsym(standIn_, "DocMonStandIn_Reset"));
    count_ = reinterpret_cast<DOCMON_STANDIN_COUNT>(dlsym(standIn_, "DocMonStandIn_CallCount"));
    get_ = reinterpret_cast<DOCMON_STANDIN_GET>(dlsym(standIn_, "DocMonStandIn_GetCall"));
    ASSERT_TRUE(reset_ && count_ && get_);
    // Empties the record and sets the default answers, so a test starts from a known state even if
    // the library stayed loaded from an earlier one.
    reset_(nullptr);
    // The older build is a separate file and so has its own record and answers. The reset_, count_
    // and get_ members do not reach it; a test that uses it must look up its functions through
    // oldStandIn_.
    oldStandIn_ = dlopen((ProgramFolder() + "/" + DOCMON_STANDIN_OLD_FILE).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(oldStandIn_, nullptr) << dlerror();
    reinterpret_cast<DOCMON_STANDIN_RESET>(dlsym(oldStandIn_, "DocMonStandIn_Reset"))(nullptr);
  }
  // Runs even when an assertion in SetUp gave up early, so either handle may still be null here.
  void TearDown() override {
    if (standIn_ != nullptr) dlclose(standIn_);
    if (oldStandIn_ != nullptr) dlclose(oldStandIn_);
  }

  // The registry key of the client: the installed file and the API library.
  void Configure(const std::string& api, bool createInstalledFile = true) {
    // The folder is made even when the installed file is not, so the missing-file case differs in
    // that file alone. An already existing folder does no harm because the result is not looked
    // at.
    CreateDirectoryW(u"C:\\DocMon", nullptr);
    if (createInstalledFile) {
      HANDLE f = CreateFileW(u"C:\\DocMon\\client.exe", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(f, INVALID_HANDLE_VALUE);
      CloseHandle(f);
    }
    HKEY key = nullptr;
    std::u16string path;
    // The key path is a narrow string while the wide registry call needs UTF-16; widening unit by
    // unit is enough for ASCII.
    for (const char* c = DOCMON_KEY_PATH; *c; ++c) path.push_back(static_cast<char16_t>(*c));
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const char installed[] = "C:\\DocMon\\client.exe";
    // The null value name selects the key's default value, which holds the installed file. The
    // sizes here and in the next call count the terminating NUL, as REG_SZ data should.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(installed), sizeof(installed));
    RegSetValueExA(key, DOCMON_API_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(api.c_str()),
                   static_cast<DWORD>(api.size() + 1));
    RegCloseKey(key);
  }
  // The layer's path of a library beside the test program.
  static std::string LibraryPath(const char* file) {
    // The driver takes Windows-style paths, so the host path is translated first, then narrowed
    // because the value is written with the ANSI registry call.
    return Narrow(plat::ToWinPath(ProgramFolder() + "/" + file));
  }

  // Returns copies of the records, so a vector taken earlier keeps its contents after a later
  // reset_ or further calls.
  std::vector<DOCMON_STANDIN_CALL> Calls() {
    std::vector<DOCMON_STANDIN_CALL> calls(count_());
    for (DWORD i = 0; i < calls.size(); ++i) get_(i, &calls[i]);
    return calls;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& c : Calls()) names.push_back(c.name);
    return names;
  }

  // A complete print request that tests alter one field at a time. The fax texts stay null, and
  // the other texts are literals, so the pointers remain valid after the return.
  static DOCMON_REQUEST PrintRequest() {
    DOCMON_REQUEST r{};
    r.requestKind = DOCMON_REQUEST_PRINT;
    r.flag = 1;
    r.jobKind = 3;
    r.portName = "IP_10.0.0.7";
    r.documentName = "Quarterly report";
    r.jobText = "Secure print";
    r.printerName = "Office 45";
    r.ownerName = "jdoe";
    return r;
  }

  // The three function pointers below lead into the library held by standIn_ and must not be
  // called once TearDown has closed it.
  void* standIn_ = nullptr;
  void* oldStandIn_ = nullptr;
  DOCMON_STANDIN_RESET reset_ = nullptr;
  DOCMON_STANDIN_COUNT count_ = nullptr;
  DOCMON_STANDIN_GET get_ = nullptr;
};

TEST_F(DocMonTest, AvailableOnlyWhenInstalledAndConfigured) {
  EXPECT_FALSE(JOB_IsDocMonAvailable());  // no key at all
  EXPECT_EQ(count_(), 0u);

  Configure(LibraryPath(DOCMON_STANDIN_FILE));
  EXPECT_TRUE(JOB_IsDocMonAvailable());
  EXPECT_EQ(Names(), (std::vector<std::string>{"JdmInitializeDocMon", "JdmUnInitializeDocMon"}));
  // The probe gives back the same handle it was given, so asking whether the client is available
  // leaves no session open.
  EXPECT_EQ(Calls()[1].handle, 0x5A5Au);

  // The client answering no handle is not available.
  DOCMON_STANDIN_CONFIG config{};
  // A zeroed configuration makes JdmInitializeDocMon answer handle 0. The reset also clears the
  // two earlier calls, so the single name below shows that no release is tried without a handle.
  reset_(&config);
  EXPECT_FALSE(JOB_IsDocMonAvailable());
  EXPECT_EQ(Names(), (std::vector<std::string>{"JdmInitializeDocMon"}));
}

TEST_F(DocMonTest, ClientThatCannotBeTrustedOrBoundIsNotInstalled) {
  // Each row spoils one condition of an otherwise usable set-up: the installed file, the absolute
  // path, the exported functions or the library's existence.
  struct Case {
    const char* what;
    std::string api;
    bool installedFile;
  } cases[] = {
      {"installed file missing", LibraryPath(DOCMON_STANDIN_FILE), false},
      {"bare library name", DOCMON_STANDIN_FILE, true},
      {"relative library name", std::string("bin\\") + DOCMON_STANDIN_FILE, true},
      {"library without the entry points", LibraryPath(DOCMON_NOT_A_CLIENT_FILE), true},
      {"library that does not exist", "C:\\DocMon\\missing.so", true},
  };
  for (const Case& c : cases) {
    // A fresh system root for each row keeps the registry key and the installed file of one case
    // from satisfying the next.
    pcltest::ScopedSysRoot root;
    Configure(c.api, c.installedFile);
    reset_(nullptr);
    EXPECT_FALSE(JOB_IsDocMonAvailable()) << c.what;
    EXPECT_EQ(count_(), 0u) << c.what;
  }
}

TEST_F(DocMonTest, RegistrationHandsOverTheJobRecords) {
  Configure(LibraryPath(DOCMON_STANDIN_FILE));
  FILETIME ft{};
  GetSystemTimeAsFileTime(&ft);
  // FILETIME counts 100-nanosecond ticks from 1601. Subtracting the ticks up to 1970 and dividing
  // by ten million gives Unix seconds, the unit of the time stamp in the job entry.
  const uint64_t before = ((static_cast<uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime) -
                           UINT64_C(116444736000000000)) / 10000000u;

  HANDLE client = nullptr;
  char jobId[DOCMON_JOB_ID_BYTES] = {};
  DOCMON_REQUEST request = PrintRequest();
  ASSERT_EQ(JOB_DocMonRegisterJob(&client, jobId, &request), DOCMON_OK);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(client), 0x5A5Au);
  // The ID handed to the caller joins the client ID and the job ID with a dot, whereas the job
  // entry checked below carries the job ID alone.
  EXPECT_STREQ(jobId, "C0001.J0042");
  // No release appears in the list: a successful registration leaves the client open, and the
  // caller must end it with JOB_ExecDocMon or JOB_ReleaseDocMon.
  EXPECT_EQ(Names(), (std::vector<std::string>{"JdmInitializeDocMon", "JdmCreateClientId", "JdmCreateJobId",
                                                "JdmSetJdmDataEx"}));

  // Copied by value because the vector from Calls() is gone at the end of the statement, and the
  // byte pointers below need storage that lasts.
  const DOCMON_STANDIN_CALL set = Calls()[3];
  EXPECT_EQ(set.handle, 0x5A5Au);
  const BYTE* d = set.data;
  // The offsets follow from the field sizes: 16 + 260 = 276, 276 + 256 = 532, 532 + 64 = 596, one
  // more word to 600, and the 8-byte entry pointer there ends the record at 608.
  EXPECT_EQ(Get32(d), 608u);
  EXPECT_EQ(Get32(d + 4), 1u);
  EXPECT_EQ(Get32(d + 8), 3u);
  EXPECT_EQ(Get32(d + 12), 11u);
  EXPECT_EQ(TextAt(d + 16, 260), "IP_10.0.0.7");
  EXPECT_TRUE(ZeroFrom(d + 16, 260));
  EXPECT_EQ(TextAt(d + 276, 256), "Office 45");
  EXPECT_TRUE(ZeroFrom(d + 276, 256));
  EXPECT_EQ(TextAt(d + 532, 64), "jdoe");
  EXPECT_TRUE(ZeroFrom(d + 532, 64));
  EXPECT_EQ(Get32(d + 596), 0u);

  ASSERT_EQ(set.entryBytes, 812u);
  const BYTE* e = set.entry;
  // The entry adds up the same way: 12 + 260 = 272, + 64 = 336, + 260 = 596, + 64 for two fax
  // texts = 660, two words to 668, 64 zero bytes to 732, and 80 bytes of job text to 812.
  EXPECT_EQ(Get32(e), 812u);
  EXPECT_EQ(Get32(e + 4), 3u);
  EXPECT_GE(Get32(e + 8), before);
  // The stamp cannot be earlier than the time read before the call; five seconds are allowed for a
  // slow run.
  EXPECT_LE(Get32(e + 8), before + 5);
  EXPECT_EQ(TextAt(e + 12, 260), "IP_10.0.0.7");
  EXPECT_EQ(TextAt(e + 272, 64), "J0042");
  EXPECT_EQ(TextAt(e + 336, 260), "Quarterly report");
  EXPECT_TRUE(ZeroFrom(e + 596, 64));  // no fax texts for a print request
  EXPECT_EQ(Get32(e + 660), 1u);
  EXPECT_EQ(Get32(e + 664), 0u);
  for (int i = 668; i < 732; ++i) EXPECT_EQ(e[i], 0) << i;
  EXPECT_EQ(TextAt(e + 732, 80), "Secure print");
  EXPECT_TRUE(ZeroFrom(e + 732, 80));

  // After the job: the monitor runs and the client is released.
  EXPECT_EQ(JOB_ExecDocMon(client), DOCMON_OK);
  // The run adds two calls to the four of the registration. JOB_ExecDocMon releases the client
  // itself, so the handle is spent afterwards.
  const auto names = Names();
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names[4], "JdmExecDocMon");
  EXPECT_EQ(names[5], "JdmUnInitializeDocMon");
}

TEST_F(DocMonTest, OlderClientGetsTheOlderLayout) {
  Configure(LibraryPath(DOCMON_STANDIN_OLD_FILE));
  // Looked up afresh because the driver now binds the older build, whose calls the fixture's
  // count_ would not show.
  auto count = reinterpret_cast<DOCMON_STANDIN_COUNT>(dlsym(oldStandIn_, "DocMonStandIn_CallCount"));
  auto get = reinterpret_cast<DOCMON_STANDIN_GET>(dlsym(oldStandIn_, "DocMonStandIn_GetCall"));

  HANDLE client = nullptr;
  char jobId[DOCMON_JOB_ID_BYTES] = {};
  // Job text is left null here: a fax request needs its two fax texts instead.
  DOCMON_REQUEST request{};
  request.requestKind = DOCMON_REQUEST_FAX;
  request.jobKind = 6;
  request.portName = "FAXPORT";
  request.documentName = "Invoice";
  request.printerName = "Office 45";
  request.ownerName = "jdoe";
  request.faxTextA = "To: Accounts";
  request.faxTextB = "Page 1";
  ASSERT_EQ(JOB_DocMonRegisterJob(&client, jobId, &request), DOCMON_OK);
  ASSERT_EQ(count(), 4u);
  DOCMON_STANDIN_CALL set{};
  ASSERT_TRUE(get(3, &set));
  EXPECT_STREQ(set.name, "JdmSetJdmData");

  const BYTE* d = set.data;  // 1,196 bytes: 536 and one 660-byte entry
  EXPECT_EQ(Get32(d), 1u);
  EXPECT_EQ(Get32(d + 4), 2u);
  EXPECT_EQ(Get32(d + 8), 11u);
  // The older head has no leading size word, so its fields sit four bytes earlier than in the
  // current layout: the port at 12 instead of 16, the printer at 272 instead of 276.
  EXPECT_EQ(TextAt(d + 12, 260), "FAXPORT");
  EXPECT_EQ(TextAt(d + 272, 256), "Office 45");
  const BYTE* e = d + 536;
  // The text fields of the older entry keep their current offsets up to 660, where it ends. The
  // size word says 660, and the word at 4 holds a flag in place of the job kind.
  EXPECT_EQ(Get32(e), 660u);
  EXPECT_EQ(Get32(e + 4), 1u);  // job kind 6
  EXPECT_NE(Get32(e + 8), 0u);
  EXPECT_EQ(TextAt(e + 12, 260), "FAXPORT");
  EXPECT_EQ(TextAt(e + 272, 64), "J0042");
  EXPECT_EQ(TextAt(e + 336, 260), "Invoice");
  EXPECT_EQ(TextAt(e + 596, 32), "To: Accounts");
  EXPECT_EQ(TextAt(e + 628, 32), "Page 1");
  EXPECT_EQ(JOB_ReleaseDocMon(client), DOCMON_OK);
}

// Converts hand-made records directly, without a client. Of the kinds tried only 6 sets the flag;
// the neighbours 5 and 8 must leave it 0.
TEST_F(DocMonTest, OldLayoutKindFlag) {
  const struct {
    DWORD kind;
    DWORD flag;
  } cases[] = {{3, 0}, {4, 0}, {5, 0}, {6, 1}, {1, 0}, {8, 0}};
  for (const auto& c : cases) {
    BYTE entry[DOCMON_ENTRY_BYTES] = {};
    entry[4] = static_cast<BYTE>(c.kind);
    BYTE data[DOCMON_DATA_BYTES] = {};
    data[8] = 4;  // not 3: the word at 4 stays 0
    const uint64_t p = reinterpret_cast<uintptr_t>(entry);
    // Stores the entry's address at 600 as eight little-endian bytes, the form in which the
    // current layout points to its entry. The entry must stay alive until the conversion is done.
    for (int i = 0; i < 8; ++i) data[600 + i] = static_cast<BYTE>(p >> (8 * i));
    // Not cleared beforehand, so the zeros expected below have to be written by the conversion
    // itself.
    BYTE old[DOCMON_OLD_HEAD_BYTES + DOCMON_OLD_ENTRY_BYTES];
    JOB_DocMonOldLayout(data, old);
    EXPECT_EQ(Get32(old + 4), 0u);
    EXPECT_EQ(Get32(old + 536 + 4), c.flag) << c.kind;
  }
}

// Times are seconds of the day, and a target not later than now moves on by 86400. For 8:00 asked
// at 9:00 that is 28800 - 32400 + 86400 = 82800; for 10:30 it is 37800 - 32400 = 5400. An equal
// time waits a full day, not zero.
TEST_F(DocMonTest, DelayOfATimedPrint) {
  const struct {
    DWORD hour, minute, now, delay;
  } cases[] = {
      {8, 0, 9 * 3600, 82800},          // earlier today: tomorrow
      {10, 30, 9 * 3600, 5400},         // later today
      {9, 0, 9 * 3600, 86400},          // now: tomorrow
      {0, 0, 23 * 3600 + 59 * 60, 60},  // midnight
  };
  for (const auto& c : cases) EXPECT_EQ(JOB_DocMonDelay(c.hour, c.minute, c.now), c.delay) << c.hour << ":" << c.minute;
}

TEST_F(DocMonTest, RegistrationChecksAndClientFailures) {
  Configure(LibraryPath(DOCMON_STANDIN_FILE));
  HANDLE client = nullptr;
  char jobId[DOCMON_JOB_ID_BYTES] = {};
  // Each text is exactly as long as its field, one character too many once the terminating NUL is
  // counted. The strings live to the end of the test because the requests only point to them.
  const std::string port260(260, 'p');
  const std::string owner64(64, 'o');
  const std::string text80(80, 't');

  struct Case {
    const char* what;
    // The three strings are passed as arguments because a lambda that captures them could not
    // convert to a plain function pointer.
    void (*change)(DOCMON_REQUEST*, const std::string&, const std::string&, const std::string&);
    int result;
  } cases[] = {
      {"no port", [](DOCMON_REQUEST* r, auto&, auto&, auto&) { r->portName = nullptr; }, DOCMON_MISSING_ARGUMENT},
      {"no owner", [](DOCMON_REQUEST* r, auto&, auto&, auto&) { r->ownerName = nullptr; }, DOCMON_MISSING_ARGUMENT},
      {"no job text", [](DOCMON_REQUEST* r, auto&, auto&, auto&) { r->jobText = nullptr; }, DOCMON_MISSING_ARGUMENT},
      {"fax without texts", [](DOCMON_REQUEST* r, auto&, auto&, auto&) { r->requestKind = 1; },
       DOCMON_MISSING_ARGUMENT},
      {"kind 2", [](DOCMON_REQUEST* r, auto&, auto&, auto&) { r->requestKind = 2; }, DOCMON_UNKNOWN_KIND},
      {"port of 260", [](DOCMON_REQUEST* r, auto& p, auto&, auto&) { r->portName = p.c_str(); }, DOCMON_TOO_LONG},
      {"owner of 64", [](DOCMON_REQUEST* r, auto&, auto& o, auto&) { r->ownerName = o.c_str(); }, DOCMON_TOO_LONG},
      {"job text of 80", [](DOCMON_REQUEST* r, auto&, auto&, auto& t) { r->jobText = t.c_str(); }, DOCMON_TOO_LONG},
  };
  for (const Case& c : cases) {
    // Each row starts from a fresh valid request, so the one change it makes is the sole reason
    // for the refusal.
    DOCMON_REQUEST r = PrintRequest();
    c.change(&r, port260, owner64, text80);
    reset_(nullptr);
    EXPECT_EQ(JOB_DocMonRegisterJob(&client, jobId, &r), c.result) << c.what;
    EXPECT_EQ(count_(), 0u) << c.what;  // the client is not even started
  }
  DOCMON_REQUEST r = PrintRequest();
  EXPECT_EQ(JOB_DocMonRegisterJob(nullptr, jobId, &r), DOCMON_MISSING_ARGUMENT);
  EXPECT_EQ(JOB_DocMonRegisterJob(&client, nullptr, &r), DOCMON_MISSING_ARGUMENT);

  // Failures of the client release it again.
  DOCMON_STANDIN_CONFIG config{};
  config.handle = 7;
  config.createIdsOk = TRUE;
  std::strcpy(config.clientId, "C0001");
  std::strcpy(config.jobId, "J0042");
  config.setDataOk = TRUE;
  config.execOk = TRUE;
  config.uninitializeOk = TRUE;

  DOCMON_STANDIN_CONFIG longIds = config;
  std::strcpy(longIds.clientId, "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC");  // 30 + 1 + 17 = 48 > 47
  std::strcpy(longIds.jobId, "JJJJJJJJJJJJJJJJJ");
  reset_(&longIds);
  // Both IDs are acceptable alone, so the overflow shows only when they are joined. The client is
  // open by then and has to be released before the error is returned.
  EXPECT_EQ(JOB_DocMonRegisterJob(&client, jobId, &r), DOCMON_TOO_LONG);
  EXPECT_EQ(Names().back(), "JdmUnInitializeDocMon");

  DOCMON_STANDIN_CONFIG fitting = longIds;
  fitting.jobId[16] = 0;  // 30 + 1 + 16 = 47
  reset_(&fitting);
  ASSERT_EQ(JOB_DocMonRegisterJob(&client, jobId, &r), DOCMON_OK);
  EXPECT_EQ(std::strlen(jobId), 47u);
  EXPECT_EQ(JOB_ReleaseDocMon(client), DOCMON_OK);

  DOCMON_STANDIN_CONFIG idTooLong = config;
  // This ID breaks the limit for a single ID, which is reported as a client failure, unlike the
  // joined ID above that is reported as too long. The 160-byte field has room for the 64
  // characters and the NUL.
  std::memset(idTooLong.clientId, 'c', 64);  // 64 bytes: not shorter than 64
  idTooLong.clientId[64] = 0;
  reset_(&idTooLong);
  EXPECT_EQ(JOB_DocMonRegisterJob(&client, jobId, &r), DOCMON_CLIENT_FAILED);
  EXPECT_EQ(Names().back(), "JdmUnInitializeDocMon");

  DOCMON_STANDIN_CONFIG noIds = config;
  noIds.createIdsOk = FALSE;
  reset_(&noIds);
  EXPECT_EQ(JOB_DocMonRegisterJob(&client, jobId, &r), DOCMON_CLIENT_FAILED);
  EXPECT_EQ(Names().back(), "JdmUnInitializeDocMon");

  DOCMON_STANDIN_CONFIG noData = config;
  noData.setDataOk = FALSE;
  reset_(&noData);
  EXPECT_EQ(JOB_DocMonRegisterJob(&client, jobId, &r), DOCMON_CLIENT_FAILED);
  EXPECT_EQ(Names().back(), "JdmUnInitializeDocMon");

  DOCMON_STANDIN_CONFIG noHandle{};
  reset_(&noHandle);
  EXPECT_EQ(JOB_DocMonRegisterJob(&client, jobId, &r), DOCMON_CLIENT_FAILED);
  EXPECT_EQ(Names(), std::vector<std::string>{"JdmInitializeDocMon"});  // nothing to release

  // The monitor failing still releases; a failing release is reported.
  DOCMON_STANDIN_CONFIG noExec = config;
  noExec.execOk = FALSE;
  reset_(&noExec);
  // The exec answer plays no part in registration, so this succeeds and the failure appears only
  // when the monitor is run.
  ASSERT_EQ(JOB_DocMonRegisterJob(&client, jobId, &r), DOCMON_OK);
  EXPECT_EQ(JOB_ExecDocMon(client), DOCMON_CLIENT_FAILED);
  EXPECT_EQ(Names().back(), "JdmUnInitializeDocMon");
  DOCMON_STANDIN_CONFIG noRelease = config;
  noRelease.uninitializeOk = FALSE;
  reset_(&noRelease);
  ASSERT_EQ(JOB_DocMonRegisterJob(&client, jobId, &r), DOCMON_OK);
  EXPECT_EQ(JOB_ReleaseDocMon(client), DOCMON_CLIENT_FAILED);
  EXPECT_EQ(JOB_ExecDocMon(nullptr), DOCMON_MISSING_ARGUMENT);
  EXPECT_EQ(JOB_ReleaseDocMon(nullptr), DOCMON_MISSING_ARGUMENT);
}

TEST_F(DocMonTest, LibraryStaysBoundWhileAHandleIsOpen) {
  Configure(LibraryPath(DOCMON_STANDIN_FILE));
  HANDLE first = nullptr;
  HANDLE second = nullptr;
  char jobId[DOCMON_JOB_ID_BYTES] = {};
  DOCMON_REQUEST r = PrintRequest();
  ASSERT_EQ(JOB_DocMonRegisterJob(&first, jobId, &r), DOCMON_OK);
  ASSERT_EQ(JOB_DocMonRegisterJob(&second, jobId, &r), DOCMON_OK);
  // Releasing one handle must not unload the library, since the other registration still depends
  // on it.
  EXPECT_EQ(JOB_ReleaseDocMon(first), DOCMON_OK);
  // The second handle still reaches the client...
  EXPECT_EQ(JOB_ExecDocMon(second), DOCMON_OK);
  // JOB_ExecDocMon makes two calls, the run and then the release, so the run is the last but one.
  EXPECT_EQ(Names()[Names().size() - 2], "JdmExecDocMon");
  // ...and with both released the client is unbound: nothing more reaches it.
  const DWORD calls = count_();
  // JOB_ExecDocMon has already released this handle. Using it again must fail in the driver, and
  // the unchanged count shows the request was not passed on.
  EXPECT_EQ(JOB_ReleaseDocMon(second), DOCMON_CLIENT_FAILED);
  EXPECT_EQ(count_(), calls);
}

// Registration from a job's settings.
class DocMonSettingsTest : public DocMonTest {
 protected:
  // The two settings buffers start zeroed and hold only what a test sets. They must not be resized
  // afterwards, because Context() hands out pointers into them.
  DocMonSettingsTest() : devmode_(DM_FULL_SIZE), second_(DM_SECOND_SIZE) {}

  // Looks up the feature's type and width first, so the value is stored in the form the feature
  // table gives it and a test need only name the feature and the number.
  void SetNumber(DM_FEATURE_ID feature, uint32_t value) {
    DM_VALUE_TYPE type = 0;
    uint32_t width = 0;
    const uint8_t* address = nullptr;
    ASSERT_EQ(DM_LookupFeature(feature, &type, nullptr, &width, nullptr, devmode_.data(), second_.data(), &address,
                               nullptr, nullptr),
              DMR_OK);
    DM_VALUE_SLOT slot{};
    slot.u = value;
    ASSERT_EQ(DM_SetValue(feature, devmode_.data(), second_.data(), type, width, &slot), DMR_OK) << feature;
  }
  void SetText(DM_FEATURE_ID feature, const std::u16string& text) {
    const uint8_t* address = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(DM_LookupFeature(feature, nullptr, nullptr, nullptr, &size, devmode_.data(), second_.data(), &address,
                               nullptr, nullptr),
              DMR_OK);
    // The text must fit with its terminator, in bytes: six characters need 14. Clearing the whole
    // field first supplies that terminator and removes the rest of a longer earlier text.
    ASSERT_LE((text.size() + 1) * 2, size);
    std::memset(const_cast<uint8_t*>(address), 0, size);
    std::memcpy(const_cast<uint8_t*>(address), text.data(), text.size() * 2);
  }
  // faxTexts stays null here, so nothing read from a fax text file is kept between registrations
  // unless a test supplies the storage.
  DOCMON_CONTEXT Context() {
    DOCMON_CONTEXT c{};
    c.devmode = devmode_.data();
    c.second = second_.data();
    c.userName = u"alice";
    c.documentName = u"Minutes";
    c.portName = u"LPT1:";
    c.printerName = u"Office 45";
    return c;
  }
  // Builds the driver's own folder below the temp folder, with a trailing backslash so a file name
  // can be appended directly. Creation results are ignored because the folders may already exist.
  std::u16string TempFolder() {
    WCHAR temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::u16string folder(temp);
    if (folder.back() != u'\\') folder += u'\\';
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += u"pcldrv\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
  }
  // The file is 64 bytes: two NUL-padded slots of 32, with the second text at 32. Each text may
  // have at most 31 characters, and the slots match the entry's fields at 596 and 628.
  void WriteTexts(const std::u16string& path, const char* a, const char* b) {
    BYTE bytes[64] = {};
    std::strcpy(reinterpret_cast<char*>(bytes), a);
    std::strcpy(reinterpret_cast<char*>(bytes + 32), b);
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(f, bytes, sizeof(bytes), &written, nullptr);
    CloseHandle(f);
  }
  // Searches from the newest call back, so it finds the right record when a test registers more
  // than once without a reset. With no such call it returns a zeroed record.
  DOCMON_STANDIN_CALL LastSet() {
    const auto calls = Calls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (std::string(it->name) == "JdmSetJdmDataEx") return *it;
    }
    return DOCMON_STANDIN_CALL{};
  }

  std::vector<uint8_t> devmode_;
  std::vector<uint8_t> second_;
};

TEST_F(DocMonSettingsTest, FaxJobTakesItsTextsFromTheJobsFileAndDeletesIt) {
  Configure(LibraryPath(DOCMON_STANDIN_FILE));
  const std::u16string base = TempFolder() + u"fax0001";
  WriteTexts(base + u".cw", "To: Sales", "3 pages");
  SetNumber(334, 5);
  SetNumber(1800, 1);
  // The setting holds the path without its extension; the driver adds .cw to find the file written
  // above.
  SetText(1799, base);

  const DOCMON_CONTEXT context = Context();
  char jobId[DOCMON_JOB_ID_BYTES] = {};
  HANDLE client = JOB_RegisterWithDocMon(&context, jobId);
  ASSERT_NE(client, nullptr);
  EXPECT_STREQ(jobId, "C0001.J0042");
  const DOCMON_STANDIN_CALL set = LastSet();
  EXPECT_EQ(TextAt(set.data + 16, 260), "LPT1:");
  EXPECT_EQ(TextAt(set.data + 276, 256), "Office 45");
  EXPECT_EQ(TextAt(set.data + 532, 64), "alice");
  EXPECT_EQ(Get32(set.entry + 4), 6u);
  EXPECT_EQ(TextAt(set.entry + 336, 260), "Minutes");
  EXPECT_EQ(TextAt(set.entry + 596, 32), "To: Sales");
  EXPECT_EQ(TextAt(set.entry + 628, 32), "3 pages");
  // Registration itself removes the file, before the job is run or the client released.
  EXPECT_EQ(GetFileAttributesW((base + u".cw").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(JOB_ReleaseDocMon(client), DOCMON_OK);

  // Read once: a second registration finds no texts and fails.
  EXPECT_EQ(JOB_RegisterWithDocMon(&context, jobId), nullptr);
}

// A job registered once per fax destination keeps the texts of its first
// registration for the others; the file is still read only once.
TEST_F(DocMonSettingsTest, LaterRegistrationsOfAFaxJobTakeTheTextsItKept) {
  Configure(LibraryPath(DOCMON_STANDIN_FILE));
  const std::u16string base = TempFolder() + u"fax0002";
  WriteTexts(base + u".cw", "To: Sales", "3 pages");
  SetNumber(334, 5);
  SetText(1799, base);
  // Declared outside the loop so that it outlives the first registration. In the second round the
  // file is already gone, so the texts can come only from here.
  DOCMON_FAX_TEXTS texts{};
  DOCMON_CONTEXT context = Context();
  context.faxTexts = &texts;
  for (int i = 0; i < 2; ++i) {
    char jobId[DOCMON_JOB_ID_BYTES] = {};
    HANDLE client = JOB_RegisterWithDocMon(&context, jobId);
    ASSERT_NE(client, nullptr) << "registration " << i;
    const DOCMON_STANDIN_CALL set = LastSet();
    EXPECT_EQ(TextAt(set.entry + 596, 32), "To: Sales") << i;
    EXPECT_EQ(TextAt(set.entry + 628, 32), "3 pages") << i;
    EXPECT_EQ(GetFileAttributesW((base + u".cw").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(JOB_ReleaseDocMon(client), DOCMON_OK);
  }
  EXPECT_EQ(texts.kept, 1u);
}

TEST_F(DocMonSettingsTest, FaxTextsFileOutsideTheTempFolderIsNeitherReadNorDeleted) {
  Configure(LibraryPath(DOCMON_STANDIN_FILE));
  const std::u16string base = u"C:\\DocMon\\fax0001";
  // Configure has to come first, because it creates the folder this file is written to.
  WriteTexts(base + u".cw", "To: Sales", "3 pages");
  SetNumber(334, 5);
  SetText(1799, base);
  const DOCMON_CONTEXT context = Context();
  char jobId[DOCMON_JOB_ID_BYTES] = {};
  EXPECT_EQ(JOB_RegisterWithDocMon(&context, jobId), nullptr);
  EXPECT_NE(GetFileAttributesW((base + u".cw").c_str()), INVALID_FILE_ATTRIBUTES);
  // The refusal comes before the client is started, so there is nothing to release.
  EXPECT_TRUE(Calls().empty());
}

TEST_F(DocMonSettingsTest, PrintJobKindsOwnerAndTime) {
  Configure(LibraryPath(DOCMON_STANDIN_FILE));
  const DOCMON_CONTEXT context = Context();
  char jobId[DOCMON_JOB_ID_BYTES] = {};

  // Job type 4: a timed print (job kind 5) with its delay; feature 320 sets
  // the flag; the owner comes from feature 5121 for owner kind 1.
  SetNumber(334, 4);
  SetNumber(451, 23);
  SetNumber(452, 59);
  // The staple selection also derives a device code, which these bare
  // buffers cannot give: its byte is set directly.
  const uint8_t* staple = nullptr;
  ASSERT_EQ(DM_LookupFeature(320, nullptr, nullptr, nullptr, nullptr, devmode_.data(), second_.data(), &staple,
                             nullptr, nullptr),
            DMR_OK);
  *const_cast<uint8_t*>(staple) = 2;
  SetNumber(5127, 1);
  SetText(5121, u"Account 7");
  HANDLE client = JOB_RegisterWithDocMon(&context, jobId);
  ASSERT_NE(client, nullptr);
  DOCMON_STANDIN_CALL set = LastSet();
  EXPECT_EQ(Get32(set.entry + 4), 5u);
  EXPECT_EQ(Get32(set.entry + 660), 1u);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // The clock is read after the registration and may have moved on, hence the tolerance of five
  // seconds. At 14:30:00 the delay to 23:59 would be 86340 - 52200 = 34140.
  const DWORD expected = JOB_DocMonDelay(23, 59, now.wHour * 3600u + now.wMinute * 60u + now.wSecond);
  EXPECT_NEAR(static_cast<double>(Get32(set.entry + 664)), expected, 5.0);
  EXPECT_EQ(TextAt(set.data + 532, 64), "Account 7");
  JOB_ReleaseDocMon(client);

  // The prepared-job flag: job kind 8 with the text of feature 338.
  SetNumber(336, 1);
  SetText(338, u"FORM01");
  SetNumber(5127, 0);
  client = JOB_RegisterWithDocMon(&context, jobId);
  ASSERT_NE(client, nullptr);
  set = LastSet();
  // The timed job type and its time are still set from the first part, yet the kind is 8 and the
  // delay 0: the prepared-job flag takes precedence over them.
  EXPECT_EQ(Get32(set.entry + 4), 8u);
  EXPECT_EQ(TextAt(set.entry + 732, 80), "FORM01");
  EXPECT_EQ(Get32(set.entry + 664), 0u);
  // The account text is still stored in feature 5121; owner kind 0 makes the registration use the
  // context's user name instead.
  EXPECT_EQ(TextAt(set.data + 532, 64), "alice");
  JOB_ReleaseDocMon(client);

  // An owner name too long for the client: no registration.
  DOCMON_CONTEXT longOwner = context;
  // 64 characters leave no room for the NUL in the 64-byte owner field, and the name is refused
  // rather than cut short.
  const std::u16string name(64, u'x');
  longOwner.userName = name.c_str();
  EXPECT_EQ(JOB_RegisterWithDocMon(&longOwner, jobId), nullptr);
}

}  // namespace
