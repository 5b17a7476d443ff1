// The account page of fax-sending devices (page 52) on the installed
// sample printer: its buttons at activation, and the phonebook button
// handing over to the fax library's stand-in.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/util.h"
#include "fax_standin.h"
#include "host/install.h"
#include "pages_fixture.h"
#include "ui/pages/fax_page.h"
#include "win/registry.h"

namespace {

typedef DWORD (*FAX_STANDIN_COUNT)(void);
typedef BOOL (*FAX_STANDIN_GET)(DWORD, FAX_STANDIN_CALL*);
typedef void (*FAX_STANDIN_RESET)(const FAX_STANDIN_SCRIPT*);

class FaxPageTest : public pagetest::PageTest {
 protected:
  void SetUp() override {
    pagetest::PageTest::SetUp();
    const CTRL_GROUP* group = PAGE_FaxGroup();
    ASSERT_NO_FATAL_FAILURE(MakePage(group->descs, group->count, {FAX_CTRL_DEFAULTS}));
    state_.model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, state_.model);
  }
  // Also runs when an assertion ends SetUp early, so the model and the library handle may still be
  // null here.
  void TearDown() override {
    if (state_.model != nullptr) DDD_CloseModel(state_.model);
    state_.model = nullptr;
    if (standIn_ != nullptr) dlclose(standIn_);
    pagetest::PageTest::TearDown();
  }
  // The stand-in as the driver loads it: the file of the driver folder.
  std::string FaxLibrary() {
    WCHAR folder[MAX_PATH + 1] = {};
    EXPECT_TRUE(UTIL_GetModuleFolder(folder, sizeof folder));
    return plat::ToHostPath(std::u16string(folder) + u"pclfax.so");
  }
  std::vector<FAX_STANDIN_CALL> Calls() {
    std::vector<FAX_STANDIN_CALL> calls;
    // Opening a library that is already loaded yields the same instance, so the record read here
    // is the one the driver's call wrote to.
    if (standIn_ == nullptr) standIn_ = dlopen(FaxLibrary().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (standIn_ == nullptr) return calls;
    auto count = reinterpret_cast<FAX_STANDIN_COUNT>(dlsym(standIn_, "FaxStandIn_CallCount"));
    auto get = reinterpret_cast<FAX_STANDIN_GET>(dlsym(standIn_, "FaxStandIn_GetCall"));
    calls.resize(count());
    for (DWORD i = 0; i < calls.size(); ++i) get(i, &calls[i]);
    return calls;
  }
  // Reads the key's default value. The two bracketed results tell a missing key from a missing or
  // non-string value when a comparison fails.
  static std::u16string PhonebookFolderValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\PCL Printer Driver\\DirectFax", 0, KEY_READ, &key) != 0) {
      return u"(no key)";
    }
    WCHAR value[MAX_PATH + 1] = {};
    // Counted in bytes, not characters, as the registry call expects.
    DWORD bytes = sizeof value;
    DWORD type = 0;
    const LONG read = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
    RegCloseKey(key);
    return read == 0 && type == REG_SZ ? std::u16string(value) : u"(no value)";
  }
  const CTRL_DESC* Row(int32_t id) const {
    const CTRL_GROUP* group = PAGE_FaxGroup();
    for (int32_t n = 0; n < group->count; ++n) {
      if (group->descs[n].ctrlId == id) return &group->descs[n];
    }
    return nullptr;
  }
  void* standIn_ = nullptr;
};

TEST_F(FaxPageTest, TheButtonsFollowTheFaxOptionAndTheJobType) {
  const struct {
    int64_t faxOption, jobType;
    // The phonebook button depends on 4125 alone and the defaults button on 334 being 5: {0, 5}
    // hides the first and shows the second. One page serves all four cases, so the phonebook
    // button must also disappear again after {1, 1}.
    bool phonebook, defaults;
  } cases[] = {{0, 1, false, false}, {1, 1, true, false}, {0, 5, false, true}, {1, 5, true, true}};
  for (const auto& c : cases) {
    SetNumber(4125, static_cast<uint64_t>(c.faxOption));
    SetNumber(334, static_cast<uint64_t>(c.jobType));
    Call(PAGE_FaxPageActivate, kSetActive, &PAGE_FaxGroup()->descs[0]);
    EXPECT_EQ(c.phonebook, Visible(FAX_CTRL_PHONEBOOK)) << c.faxOption << " " << c.jobType;
    EXPECT_EQ(c.defaults, Visible(FAX_CTRL_DEFAULTS)) << c.faxOption << " " << c.jobType;
  }
}

TEST_F(FaxPageTest, ThePhonebookGetsItsFolderAndKey) {
  WCHAR folder[MAX_PATH + 1] = {};
  ASSERT_TRUE(UTIL_GetSharedDocumentsPath(FAX_PHONEBOOK_FOLDER_KIND, folder, MAX_PATH + 1));
  ASSERT_TRUE(std::filesystem::exists(FaxLibrary())) << FaxLibrary();
  // Held loaded, so that its record outlives the driver's own load.
  standIn_ = dlopen(FaxLibrary().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, standIn_) << dlerror();
  reinterpret_cast<FAX_STANDIN_RESET>(dlsym(standIn_, "FaxStandIn_Reset"))(nullptr);
  EXPECT_EQ(1, Call(PAGE_OpenPhonebook, WM_COMMAND, Row(FAX_CTRL_PHONEBOOK), MAKEWPARAM(FAX_CTRL_PHONEBOOK, BN_CLICKED)));
  EXPECT_EQ(std::u16string(folder), PhonebookFolderValue());
  EXPECT_TRUE(std::filesystem::is_directory(plat::ToHostPath(folder))) << "the folder is made";
  const auto calls = Calls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_STREQ("uiPhonebook", calls[0].name);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(window_), calls[0].owner);
  // The library is handed the registry path, not the folder; the folder is that key's default
  // value.
  EXPECT_EQ(u"Software\\PCL Printer Driver\\DirectFax",
            std::u16string(reinterpret_cast<const char16_t*>(calls[0].faxData)));

  // Without the library the key still names the folder, and nothing opens.
  RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\PCL Printer Driver\\DirectFax");
  // The handle has to go before the second click: a library still loaded can be opened again by
  // its path even when its file is gone.
  if (standIn_ != nullptr) dlclose(standIn_);
  // Cleared so that TearDown does not close the handle a second time.
  standIn_ = nullptr;
  std::filesystem::remove(FaxLibrary());
  EXPECT_EQ(0, Call(PAGE_OpenPhonebook, WM_COMMAND, Row(FAX_CTRL_PHONEBOOK), MAKEWPARAM(FAX_CTRL_PHONEBOOK, BN_CLICKED)));
  // The key was deleted above, so a match here means the second click wrote it anew; otherwise
  // this would read "(no key)".
  EXPECT_EQ(std::u16string(folder), PhonebookFolderValue());
}

}  // namespace
