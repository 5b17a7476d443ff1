// Helpers of the description reader tests: descriptions built with the
// description writer, loaded from memory or from files of the test's system
// root, and records that free themselves.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/ddd_reader.h"
#include "ddc/compiler.h"
#include "ddc/writer.h"
#include "plat/sysroot.h"
#include "win/file.h"
#include "win/heap.h"

namespace ddd_test {

inline std::string U8(const WCHAR* s) { return s ? plat::WideToUtf8(std::u16string(s)) : std::string("<null>"); }
inline std::u16string W(const std::string& s) { return plat::Utf8ToWide(s); }

// Both readers of one description, released at the end.
struct Readers {
  DDD_READER main{};
  DDD_READER linked{};
  Readers() = default;
  Readers(const Readers&) = delete;
  Readers& operator=(const Readers&) = delete;
  ~Readers() { DDD_ReleaseFiles(&main, &linked); }
  DDD_STATUS Load(const ddc::Output& out) {
    return DDD_LoadFromMemory(out.main.data(), static_cast<DWORD>(out.main.size()),
                              out.linked.empty() ? nullptr : out.linked.data(), static_cast<DWORD>(out.linked.size()),
                              &main, &linked);
  }
  DDD_STATUS LoadBytes(const ddc::Bytes& mainBytes, const ddc::Bytes& linkedBytes = {}) {
    return DDD_LoadFromMemory(mainBytes.data(), static_cast<DWORD>(mainBytes.size()),
                              linkedBytes.empty() ? nullptr : linkedBytes.data(),
                              static_cast<DWORD>(linkedBytes.size()), &main, &linked);
  }
};

// A record that is freed when it goes out of scope.
struct Rec {
  DDD_RECORD* r = nullptr;
  Rec() = default;
  Rec(const Rec&) = delete;
  Rec& operator=(const Rec&) = delete;
  ~Rec() { Reset(); }
  void Reset() {
    if (r) DDD_FreeRecord(&r, -1);
  }
  DDD_RECORD** out() {
    Reset();
    return &r;
  }
  template <class T>
  T* as() const {
    return reinterpret_cast<T*>(r);
  }
};

// A wide string from the global heap, freed at the end.
struct WText {
  LPWSTR p = nullptr;
  ~WText() {
    if (p) GlobalFree(p);
  }
  LPWSTR* out() { return &p; }
};

inline ddc::Output Compile(const std::string& source) {
  ddc::Output out;
  std::string error;
  EXPECT_TRUE(ddc::CompileToFiles(source, "test.pds", "", &out, nullptr, &error)) << error;
  return out;
}

inline ddc::Output WriteOrDie(const ddc::Description& d) {
  ddc::Output out;
  std::string error;
  EXPECT_TRUE(ddc::Write(d, &out, &error)) << error;
  return out;
}

// Writes bytes to a path of the layer ("C:\drv\a.ddd") below the test's root.
inline void PutFile(const std::u16string& winPath, const ddc::Bytes& bytes) {
  const std::string host = plat::ToHostPath(winPath);
  std::ofstream f(host, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(f.good()) << host;
}

inline void MakeFolder(const std::u16string& winPath) { CreateDirectoryW(reinterpret_cast<LPCWSTR>(winPath.c_str()), nullptr); }

inline void PutU16(ddc::Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(ddc::Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint32_t GetU32(const ddc::Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

inline const ddc::RecordPlace* PlaceOf(const ddc::Output& out, uint16_t type, uint16_t id) {
  for (const ddc::RecordPlace& p : out.layout.records) {
    if (p.type == type && p.id == id) return &p;
  }
  return nullptr;
}

}  // namespace ddd_test
