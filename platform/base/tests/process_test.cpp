// The machine's process list and impersonation of a listed process's user.
#include "win/process.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"
#include "win/sync.h"
#include "win/sysinfo.h"

namespace {

using Processes = pcltest::SysRootTest;

// Drives the process list and impersonation through the processes setting, whose entries give an
// ID, an image name and a user, separated by semicolons. ImageOf goes from an ID through a handle
// to the image name, while CurrentUser reads the user the calling thread acts as. Impersonation
// runs from OpenProcess to OpenProcessToken to ImpersonateLoggedOnUser, and RevertToSelf ends it.
std::u16string CurrentUser() {
  WCHAR name[64] = {};
  DWORD size = 64;
  EXPECT_TRUE(GetUserNameW(name, &size));
  return name;
}

std::u16string ImageOf(DWORD id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
  if (process == nullptr) return u"<none>";
  WCHAR name[64] = {};
  GetModuleBaseNameW(process, nullptr, name, 64);
  CloseHandle(process);
  return name;
}

TEST_F(Processes, TheListOfTheMachineState) {
  root_.Set("processes", "4 System SYSTEM; 2200 explorer.exe alice;bad entry;77 winlogon.exe");
  DWORD ids[8] = {};
  DWORD bytes = 0;
  ASSERT_TRUE(EnumProcesses(ids, sizeof(ids), &bytes));
  // Two of the four entries count: one has no number, and the one for 77 lacks a user. A space
  // after the semicolon makes no difference.
  ASSERT_EQ(2 * sizeof(DWORD), bytes) << "entries that do not parse are left out";
  EXPECT_EQ(4u, ids[0]);
  EXPECT_EQ(2200u, ids[1]);
  EXPECT_EQ(std::u16string(u"explorer.exe"), ImageOf(2200));
  // Room for one ID: one ID.
  ASSERT_TRUE(EnumProcesses(ids, sizeof(DWORD) + 3, &bytes));
  // 4 + 3 = 7 bytes hold one whole ID; the odd bytes are left over and the call still succeeds.
  EXPECT_EQ(sizeof(DWORD), bytes);
  SetLastError(0);
  EXPECT_EQ(nullptr, OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 5));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(EnumProcesses(nullptr, 0, &bytes));

  // A short buffer keeps what fits, terminated.
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 2200);
  WCHAR name[5];
  EXPECT_EQ(4u, GetModuleBaseNameW(process, nullptr, name, 5));
  EXPECT_EQ(std::u16string(u"expl"), name);
  CloseHandle(process);
  // Without the setting: the program alone, as the machine's user.
  root_.Set("processes", "");
  root_.Set("process", "app.exe");
  ASSERT_TRUE(EnumProcesses(ids, sizeof(ids), &bytes));
  ASSERT_EQ(sizeof(DWORD), bytes);
  EXPECT_EQ(GetCurrentProcessId(), ids[0]);
  EXPECT_EQ(std::u16string(u"app.exe"), ImageOf(ids[0]));
}

TEST_F(Processes, ImpersonationLastsUntilRevertAndStaysOnItsThread) {
  root_.Set("processes", "2200 explorer.exe alice");
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 2200);
  ASSERT_NE(nullptr, process);
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(process, TOKEN_QUERY | TOKEN_IMPERSONATE, &token));
  EXPECT_EQ(std::u16string(u"user"), CurrentUser());
  ASSERT_TRUE(ImpersonateLoggedOnUser(token));
  EXPECT_EQ(std::u16string(u"alice"), CurrentUser());
  std::u16string other;
  // The new thread starts as the machine's user although its creator is impersonating. The join
  // makes other ready to read.
  std::thread([&] { other = CurrentUser(); }).join();
  EXPECT_EQ(std::u16string(u"user"), other) << "another thread keeps its own user";
  EXPECT_TRUE(RevertToSelf());
  EXPECT_EQ(std::u16string(u"user"), CurrentUser());

  // Handles of the wrong kind are refused.
  SetLastError(0);
  // Process and token handles cannot stand in for each other, in either direction.
  EXPECT_FALSE(ImpersonateLoggedOnUser(process));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  HANDLE none = nullptr;
  EXPECT_FALSE(OpenProcessToken(token, TOKEN_QUERY, &none));
  EXPECT_EQ(nullptr, none);
  EXPECT_EQ(0u, GetModuleBaseNameW(token, nullptr, nullptr, 0));
  EXPECT_TRUE(CloseHandle(token));
  EXPECT_TRUE(CloseHandle(process));
  // The token was valid until CloseHandle above, so the refusal comes from its being closed.
  EXPECT_FALSE(ImpersonateLoggedOnUser(token));
}

}  // namespace
