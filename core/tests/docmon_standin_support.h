// The document monitor stand-in for the core tests: the test loads the same
// file the driver binds through the machine's registry, so both see one copy
// of what it was given.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "core/docmon.h"
#include "docmon_standin.h"
#include "plat/sysroot.h"
#include "win/error.h"
#include "win/file.h"
#include "win/registry.h"

namespace docmon_test {

inline std::string ProgramFolder() {
  char path[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return std::string();
  // readlink writes no terminator, so the string is built from the returned length.
  const std::string s(path, static_cast<size_t>(n));
  return s.substr(0, s.rfind('/'));
}

// Loads the stand-in with its default answers; Install() makes it the
// machine's client (in the current system root).
class StandIn {
 public:
  StandIn() {
    lib_ = dlopen((ProgramFolder() + "/" + DOCMON_STANDIN_FILE).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib_) return;
    reset_ = reinterpret_cast<DOCMON_STANDIN_RESET>(dlsym(lib_, "DocMonStandIn_Reset"));
    count_ = reinterpret_cast<DOCMON_STANDIN_COUNT>(dlsym(lib_, "DocMonStandIn_CallCount"));
    get_ = reinterpret_cast<DOCMON_STANDIN_GET>(dlsym(lib_, "DocMonStandIn_GetCall"));
    if (reset_) reset_(nullptr);
  }
  ~StandIn() {
    if (lib_) dlclose(lib_);
  }
  // The destructor closes the library handle, so a copy would close it a second time.
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  bool ok() const { return lib_ && reset_ && count_ && get_; }

  void Install() {
    CreateDirectoryW(u"C:\\DocMon", nullptr);
    HANDLE f = CreateFileW(u"C:\\DocMon\\client.exe", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    std::u16string path;
    // The key path is a narrow string, widened unit by unit, which holds for ASCII only.
    for (const char* c = DOCMON_KEY_PATH; *c; ++c) path.push_back(static_cast<char16_t>(*c));
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    const char installed[] = "C:\\DocMon\\client.exe";
    std::string api;
    for (char16_t c : plat::ToWinPath(ProgramFolder() + "/" + DOCMON_STANDIN_FILE)) api.push_back(static_cast<char>(c));
    // The unnamed value holds the client's path; sizeof of the array counts its terminator, as
    // REG_SZ data should.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(installed), sizeof(installed));
    // size() leaves the terminator out, hence the one added.
    RegSetValueExA(key, DOCMON_API_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(api.c_str()),
                   static_cast<DWORD>(api.size() + 1));
    RegCloseKey(key);
  }

  void Reset(const DOCMON_STANDIN_CONFIG* config = nullptr) { reset_(config); }
  std::vector<DOCMON_STANDIN_CALL> Calls() const {
    std::vector<DOCMON_STANDIN_CALL> calls(count_());
    for (DWORD i = 0; i < calls.size(); ++i) get_(i, &calls[i]);
    return calls;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& c : Calls()) names.push_back(c.name);
    return names;
  }

 private:
  void* lib_ = nullptr;
  DOCMON_STANDIN_RESET reset_ = nullptr;
  DOCMON_STANDIN_COUNT count_ = nullptr;
  DOCMON_STANDIN_GET get_ = nullptr;
};

}  // namespace docmon_test
