// Helpers of the administrator settings tests: settings files written into
// the test's system root.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/admin_settings.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/file.h"
#include "win/heap.h"

namespace admin_test {

inline std::string U8(const WCHAR* s) { return s ? plat::WideToUtf8(std::u16string(s)) : std::string("<null>"); }

// A wide string from the global heap, freed at the end.
struct Text {
  LPWSTR p = nullptr;
  Text() = default;
  explicit Text(LPWSTR t) : p(t) {}
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() {
    if (p) GlobalFree(p);
  }
  std::string str() const { return U8(p); }
};

// The lines of a section text (a list of NUL-terminated lines ended by an
// empty one).
inline std::vector<std::string> Lines(LPCWSTR list) {
  std::vector<std::string> out;
  for (LPCWSTR line = list; line && *line; line += std::u16string(line).size() + 1) out.push_back(U8(line));
  return out;
}

class SettingsTest : public pcltest::SysRootTest {
 protected:
  static constexpr const char16_t* kFile = u"C:\\drv\\model.cfg";

  void SetUp() override { CreateDirectoryW(u"C:\\drv", nullptr); }

  void Write(const std::string& text) const { WriteBytes(std::vector<uint8_t>(text.begin(), text.end())); }

  void WriteBytes(const std::vector<uint8_t>& bytes) const {
    HANDLE f = CreateFileW(kFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD written = 0;
    ASSERT_TRUE(bytes.empty() || WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    CloseHandle(f);
  }
};

// Owns a Special1 set.
struct Special1 {
  SPECIAL1_SET* set = nullptr;
  explicit Special1(SPECIAL1_SET* s) : set(s) {}
  Special1(const Special1&) = delete;
  Special1& operator=(const Special1&) = delete;
  ~Special1() { POL_FreeSpecial1(set); }
};

// Owns an enforcement set.
struct Enforcement {
  DME_SET* set = nullptr;
  explicit Enforcement(DME_SET* s) : set(s) {}
  Enforcement(const Enforcement&) = delete;
  Enforcement& operator=(const Enforcement&) = delete;
  ~Enforcement() {
    if (set) POL_FreeEnforcement(set);
  }
};

}  // namespace admin_test
