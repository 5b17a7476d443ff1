// Programs started from an argument vector: exit codes, waiting with and
// without a time limit, and the refusals.
#include "win/child_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"
#include "win/sync.h"

namespace {

using ChildProcesses = pcltest::SysRootTest;

// The tests name host programs, while the call under test takes Windows paths.
std::u16string Host(const char* path) { return plat::ToWinPath(path); }

// Starts a program and waits for its exit code.
DWORD RunToEnd(const char* program, std::initializer_list<const char16_t*> args) {
  // Holds just the pointers, so the texts must outlive the call; string literals do. The null
  // added next marks the end of the vector.
  std::vector<LPCWSTR> argv(args.begin(), args.end());
  argv.push_back(nullptr);
  PROCESS_INFORMATION pi{};
  const std::u16string path = Host(program);
  // EXPECT and not ASSERT throughout, because a fatal assertion cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(CreateProcessVectorW(path.c_str(), argv.data(), 0, &pi)) << GetLastError();
  EXPECT_EQ(nullptr, pi.hThread);
  EXPECT_NE(0u, pi.dwProcessId);
  EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(pi.hProcess, INFINITE));
  // A start value that none of the programs returns, so an exit code that was never stored shows
  // up.
  DWORD code = 12345;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_TRUE(CloseHandle(pi.hProcess));
  return code;
}

TEST_F(ChildProcesses, ExitCodesOfEndedPrograms) {
  EXPECT_EQ(0u, RunToEnd("/bin/true", {u"true"}));
  EXPECT_EQ(1u, RunToEnd("/bin/false", {u"false"}));
  // Arguments arrive one by one: "test" compares its second and fourth.
  EXPECT_EQ(0u, RunToEnd("/usr/bin/test", {u"test", u"a b; c", u"=", u"a b; c"}));
  // Exit code 1 means "compared and unequal"; test reports a malformed expression with a higher
  // code. The text $(x) therefore arrived as one plain operand, with no shell expanding it.
  EXPECT_EQ(1u, RunToEnd("/usr/bin/test", {u"test", u"$(x)", u"=", u"y"}));
}

TEST_F(ChildProcesses, WaitingWithATimeLimit) {
  const std::u16string path = Host("/bin/sleep");
  const LPCWSTR argv[] = {u"sleep", u"0.3", nullptr};
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessVectorW(path.c_str(), argv, 0, &pi));
  DWORD code = 0;
  // 10 ms is far below the 0.3 s the program sleeps, so this wait must run out while the child
  // lives.
  EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(pi.hProcess, 10));
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  // Asking for the code of a running program succeeds and yields STILL_ACTIVE instead of failing.
  EXPECT_EQ(static_cast<DWORD>(STILL_ACTIVE), code);
  EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(pi.hProcess, 10000));
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(0u, code);
  // An ended program is waited for at once, as often as asked.
  EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(pi.hProcess, 0));
  CloseHandle(pi.hProcess);
  // After closing, the old handle value must be refused, even though the wait on it succeeded just
  // before.
  EXPECT_EQ(static_cast<DWORD>(WAIT_FAILED), WaitForSingleObject(pi.hProcess, 0));
  EXPECT_FALSE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
}

TEST_F(ChildProcesses, Refusals) {
  std::filesystem::create_directories(root_.path() + "/drives/c");
  const std::string plain = root_.path() + "/drives/c/data.txt";
  std::ofstream(plain) << "not a program";
  // Without an execute bit the file exists but cannot be started, which the table expects as
  // ERROR_ACCESS_DENIED and not as a missing file.
  chmod(plain.c_str(), 0644);
  struct Case {
    std::u16string path;
    DWORD error;
  } cases[] = {
      {u"", ERROR_INVALID_PARAMETER},
      {u"C:\\no\\such.exe", ERROR_FILE_NOT_FOUND},
      {u"C:\\", ERROR_FILE_NOT_FOUND},
      {u"C:\\data.txt", ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    PROCESS_INFORMATION pi{};
    EXPECT_FALSE(CreateProcessVectorW(c.path.c_str(), nullptr, 0, &pi)) << plat::WideToUtf8(c.path);
    EXPECT_EQ(c.error, GetLastError()) << plat::WideToUtf8(c.path);
    EXPECT_EQ(nullptr, pi.hProcess);
  }
  // The program is a good one here; the missing place for the result is reason enough to refuse.
  EXPECT_FALSE(CreateProcessVectorW(Host("/bin/true").c_str(), nullptr, 0, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

}  // namespace
