// The session start: the first window of a session loads the settings and
// clears the temporary settings files left by earlier runs; later windows
// find the settings loaded and change nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/ui_commands.h"
#include "model/user_registry.h"
#include "plat/sysroot.h"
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

#include "blob_builder.h"
#include "core/value_access.h"
#include "description_test_util.h"

namespace {

// A description that deletes the special pages at the start, for firmware
// levels that cannot print them: the stored pages go, and the flags with
// them; other levels keep them.
class DeleteSpecialPagesTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    spguitest::SamplePrinterTest::SetUp();
    const std::u16string main = DriverFolder() + u"OCC45SP.pmlt";
    std::string text = spguitest::ReadLayerFile(main);
    const size_t at = text.find("*DeleteSPInfo: False");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 20, "*DeleteSPInfo: True");
    ASSERT_TRUE(spguitest::WriteLayerFile(main, text));
    Qzpf::CPMLSingleton::Release();
    host_ = UI_SP_HOST{devmode_.data(), second_.data(), nullptr, 0};
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    ASSERT_TRUE(session_->IsReady());
  }
  uint32_t StoredBytes() {
    uint32_t size = 0;
    Data()->GetOptionBinary("SpecialPagesSummary", nullptr, &size);
    return size;
  }
};

TEST_F(DeleteSpecialPagesTest, TheFirmwareLevelDecidesWhetherTheStoredPagesGo) {
  const std::vector<uint8_t> blob = tickettest::Blob().Cover(1, 1, 1).End();
  const struct {
    uint64_t romItem;  // the host's firmware item: 0 a level that cannot print them
    bool deleted;
  } cases[] = {{0, true}, {3, false}};
  for (const auto& c : cases) {
    const DM_FEATURE_ID rom = PAGE_MapSpItemId(1029);
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    ASSERT_EQ(DM_GetValue(rom, devmode_.data(), second_.data(), &type, &length, &slot), DMR_OK);
    uint64_t value = c.romItem;
    ASSERT_EQ(DM_SetValue(rom, devmode_.data(), second_.data(), type, length, &value), DMR_OK);
    ASSERT_EQ(PAGE_SpSetSpecialPages(&host_, blob.data(), static_cast<DWORD>(blob.size())), S_OK);
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    StartSession();
    if (c.deleted) {
      EXPECT_EQ(StoredBytes(), 5u) << "the header and the end record";
      EXPECT_EQ(Option("CoverOptions"), "Off");
    } else {
      EXPECT_EQ(StoredBytes(), blob.size());
    }
  }
}

}  // namespace

namespace {

class DecimalSeparatorTest : public spguitest::SessionTest {};

// The locale's separator reaches the settings when it is one character;
// restoring every default leaves it.
TEST_F(DecimalSeparatorTest, TheLocalesSeparatorIsTakenWhenItIsOneCharacter) {
  const struct {
    const char* locale;
    const char* setting;
  } cases[] = {{",", ","}, {"'.", "."}, {".", "."}};
  for (const auto& c : cases) {
    plat::SetMachineSetting("sdecimal", c.locale);
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    StartSession();
    EXPECT_EQ(Option("DecimalComma"), c.setting) << c.locale;
    Qzpf::CUICmd_DefaultAll(Data(), 1).Execute();
    EXPECT_EQ(Option("DecimalComma"), c.setting) << c.locale;
  }
}

}  // namespace

namespace {

// A secure print whose passcode is shorter than the printer takes becomes
// a normal print when the settings open, unless the administrator fixed
// the job type; a long enough passcode, or a printer that takes any, keeps
// it.
class PasscodeTest : public spguitest::SessionTest {
 protected:
  // Replaces `from` with `to` in a file of the driver's folder.
  void Edit(const char16_t* file, const std::string& from, const std::string& to) {
    const std::u16string path = DriverFolder() + file;
    std::string text = spguitest::ReadLayerFile(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    ASSERT_TRUE(spguitest::WriteLayerFile(path, text));
    Reload();
  }
  // The next session reads the description's files again, not the user's
  // compiled copy of them.
  void Reload() {
    session_.reset();
    Qzpf::CPMLSingleton::Release();
    DeleteFileW(Qzpf::CPmlFileInfo(printer_).GetCacheFileName(1).c_str());
  }
  // The job type the session starts with, the host holding a secure print.
  std::string StartedJobType() {
    const DM_FEATURE_ID item = PAGE_MapSpItemId(334);
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    EXPECT_EQ(DM_GetValue(item, devmode_.data(), second_.data(), &type, &length, &slot), DMR_OK);
    uint64_t secure = 1;
    EXPECT_EQ(DM_SetValue(item, devmode_.data(), second_.data(), type, length, &secure), DMR_OK);
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    if (!session_->IsReady()) return "no session";
    StartSession();
    return Option("JobType");
  }
};

TEST_F(PasscodeTest, AShortPasscodeTurnsASecurePrintNormal) {
  const std::string passcode = "*MaxLength: 12\n  *DefaultOption: \"\"";
  const std::string minimum = "*MaxLength: 2\n  *DefaultOption: 4";
  const struct {
    const char* what;
    const char16_t* file;
    std::string from, to;
    const char* jobType;
  } cases[] = {
      {"no passcode, four digits asked", u"OCC45SP_pages.pmli", "", "", "NormalPrint"},
      {"three digits, four asked", u"OCC45SP_pages.pmli", passcode, "*MaxLength: 12\n  *DefaultOption: \"123\"",
       "NormalPrint"},
      {"four digits, four asked", u"OCC45SP_pages.pmli", passcode, "*MaxLength: 12\n  *DefaultOption: \"1234\"",
       "SecurePrint"},
      {"a printer that takes any passcode", u"OCC45SP_pages.pmli", minimum, "*MaxLength: 2\n  *DefaultOption: 0",
       "SecurePrint"},
      {"a minimum that is no number counts as none", u"OCC45SP_pages.pmli", minimum,
       "*MaxLength: 2\n  *DefaultOption: 13", "SecurePrint"},
      {"the administrator fixed the job type", u"OCC45.cfg", "Option_HardDisk.display=dimout\n",
       "Option_HardDisk.display=dimout\nJobType.enforced=secure_print\n", "SecurePrint"},
  };
  for (const auto& c : cases) {
    const std::u16string path = DriverFolder() + c.file;
    const std::string original = spguitest::ReadLayerFile(path);
    if (!c.from.empty()) Edit(c.file, c.from, c.to);
    EXPECT_EQ(StartedJobType(), c.jobType) << c.what;
    ASSERT_TRUE(spguitest::WriteLayerFile(path, original));
    Reload();
  }
}

}  // namespace
