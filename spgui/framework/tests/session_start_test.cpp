// The session start: the first window of a session loads the settings and
// clears the temporary settings files left by earlier runs; later windows
// find the settings loaded and change nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "model/user_registry.h"
#include "session_fixture.h"
#include "win/file.h"
#include "win/registry.h"
#include "win/time.h"
#include "win/window.h"

namespace {

class SessionStartTest : public spguitest::SessionTest {};

TEST_F(SessionStartTest, LaterWindowsOfTheSessionFindTheSettingsLoaded) {
  StartSession();
  ASSERT_TRUE(Data()->IsModified());
  Data()->SetOption("SheetsPerSide", "Four");
  StartSession();  // the second page of the sheet
  EXPECT_EQ(Option("SheetsPerSide"), "Four");
}

TEST_F(SessionStartTest, TheStartDeletesTheStaleSettingsFilesOfThePrinter) {
  WCHAR folder[260] = {};
  GetTempPathW(260, folder);
  const std::u16string stale = std::u16string(folder) + u"qzAB12.tmp";
  HANDLE file = CreateFileW(stale.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  FILETIME old{now.dwLowDateTime, now.dwHighDateTime - 1500};  // about a week ago
  SetFileTime(file, nullptr, nullptr, &old);
  CloseHandle(file);
  HWND gone = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  const std::u16string key = Qzpf::GetRegistryRoot(printer_) + u"\\TempFile";
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  uint8_t record[16] = {};
  const uint64_t window = reinterpret_cast<uintptr_t>(gone);
  std::memcpy(record, &window, 8);
  RegSetValueExW(handle, stale.c_str(), 0, REG_BINARY, record, 16);
  RegCloseKey(handle);

  StartSession();
  WIN32_FIND_DATAW data;
  EXPECT_EQ(FindFirstFileW(stale.c_str(), &data), INVALID_HANDLE_VALUE);
}

}  // namespace
