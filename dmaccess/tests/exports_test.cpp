// The library as an outside tool sees it: loaded by its file name from the
// program's folder, every call found by its plain name.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "dma_fixture.h"

namespace {

// Loads the built library from the test program's own folder and looks its calls up by name, as a
// separate tool would. One test checks which names can be found and which cannot; the other calls
// through the found pointers on the fixture's buffers and reads the results back by a different
// route. Both must first check that the handle is not null, because dlsym with a null handle can
// search the program's global symbols instead.
std::string ProgramFolder() {
  char path[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return std::string();
  std::string s(path, static_cast<size_t>(n));
  return s.substr(0, s.rfind('/'));
}

// Owns the handle for the life of the object. RTLD_NOW makes an unresolved function fail at
// loading and not at the first call, and RTLD_LOCAL keeps the library's symbols from resolving
// references in libraries loaded later. The error text is copied at once, since a later dl call
// may overwrite it.
class LoadedLibrary {
 public:
  LoadedLibrary() {
    const std::string file = ProgramFolder() + "/" + DMACCESS_FILE_NAME;
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) error_ = dlerror();
  }
  ~LoadedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  void* handle() const { return handle_; }
  const std::string& error() const { return error_; }
  template <typename F>
  F Find(const char* name) const {
    // The cast is unchecked: F has to match the signature of the export exactly.
    return reinterpret_cast<F>(dlsym(handle_, name));
  }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// Names are case-sensitive: dma_GetValue and DMA_GetValue are two different calls with different
// parameters.
const char* const kExports[] = {
    "DMA_GetLogFontData",  "DMA_GetStringData", "DMA_GetStringData_StrLength", "DMA_GetValue",
    "DMA_SetLogFontData",  "DMA_SetStringData", "DMA_SetStringData_StrLength", "DMA_SetValue",
    "DllMain",             "dma_GetValue",      "dma_SetValue",
    "DMA_AccessibleData",  "DMA_ApplyData",     "DMA_DeleteData",              "DMA_EnumDMAID_ByTargetInfo",
    "DMA_ExtractDocProp",  "DMA_ExtractDocPropEx", "DMA_ExtractOneTime",       "DMA_ExtractOneTimeEx",
    "DMA_GetFaxAddressNum", "DMA_GetNameFromInfo", "DMA_GetUserSettingInfo",  "DMA_QueryStructSize",
    "DMA_ReplaceDocProp",  "DMA_SetFaxAddressNum", "DMA_SetUserSettingInfo",
};

class DmaLoadedTest : public dmatest::DmaContextTest {
 protected:
  LoadedLibrary lib_;
};

TEST_F(DmaLoadedTest, EveryCallIsFoundByItsName) {
  ASSERT_NE(lib_.handle(), nullptr) << lib_.error();
  for (const char* name : kExports) EXPECT_NE(dlsym(lib_.handle(), name), nullptr) << name;
  // The helpers behind the calls stay inside.
  for (const char* name : {"DM_LookupFeature", "DMA_MapId", "DMA_MapFeatureToId", "UTIL_XorScramble"}) {
    // A lookup by handle covers the library and its dependencies but not the test program, so the
    // program's own use of DM_LookupFeature does not disturb this check.
    EXPECT_EQ(dlsym(lib_.handle(), name), nullptr) << name;
  }
}

TEST_F(DmaLoadedTest, CallsWorkThroughTheLoadedLibrary) {
  ASSERT_NE(lib_.handle(), nullptr) << lib_.error();
  auto dllMain = lib_.Find<BOOL (*)(HINSTANCE, DWORD, LPVOID)>("DllMain");
  auto setValue = lib_.Find<DMA_RESULT (*)(DMA_CONTEXT*, DWORD, DWORD)>("DMA_SetValue");
  auto getValue = lib_.Find<DMA_RESULT (*)(DMA_CONTEXT*, DWORD, DWORD*)>("DMA_GetValue");
  auto setText = lib_.Find<DMA_RESULT (*)(DMA_CONTEXT*, DWORD, LPCSTR)>("DMA_SetStringData_StrLength");
  auto getTyped = lib_.Find<DMRESULT (*)(DM_FEATURE_ID, const void*, const void*, DM_VALUE_TYPE*, uint32_t*, void*,
                                         DM_AREA*)>("dma_GetValue");
  // Checked together before the first call, because calling through a null pointer would end the
  // whole test run.
  ASSERT_TRUE(dllMain && setValue && getValue && setText && getTyped);

  for (DWORD reason = 0; reason < 4; ++reason) EXPECT_EQ(dllMain(nullptr, reason, nullptr), TRUE);

  // dmCopies by DMAID, read back by feature ID through the typed access.
  EXPECT_EQ(setValue(&ctx_, 12, 3), DMA_OK);
  DWORD value = 0;
  EXPECT_EQ(getValue(&ctx_, 12, &value), DMA_OK);
  EXPECT_EQ(value, 3u);
  DM_VALUE_SLOT slot{};
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  // Starts at a value other than the expected one, so the check below passes only if the call
  // fills it in.
  DM_AREA area = 99;
  EXPECT_EQ(getTyped(12, devmode_.data(), tmb_.data(), &type, &length, &slot, &area), DMR_OK);
  EXPECT_EQ(slot.u, 3u);
  EXPECT_EQ(area, DM_AREA_DEVMODE);

  EXPECT_EQ(setText(&ctx_, 19, "Letter"), DMA_OK);  // dmFormName
  // Reads the field's bytes directly, which shows that the ANSI text was stored as wide
  // characters.
  EXPECT_EQ(WideText(19), u"Letter");
}

}  // namespace
