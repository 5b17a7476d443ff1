// Shared by the output stream, spool file and page store tests: a fresh
// system root with one printer, its finished RAW jobs, file and registry
// peeks, and a writer that plays a full disk.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../src/output_stream_internal.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "render/output_stream.h"
#include "render/spool_files.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"
#include "win/registry.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace streamtest {

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string ReadWinFile(const std::u16string& path) { return ReadHostFile(plat::ToHostPath(path)); }

inline bool WinFileExists(const std::u16string& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline void WriteWinFile(const std::u16string& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(h);
}

// Bytes 0, 1, 2 ... in a string of n.
inline std::string Pattern(size_t n, unsigned seed = 0) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + seed) & 0xFF);
  return s;
}

// Sub key names of HKEY_LOCAL_MACHINE\<key>.
inline std::vector<std::u16string> SubKeys(const std::u16string& key) {
  std::vector<std::u16string> names;
  HKEY h = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return names;
  for (DWORD i = 0;; ++i) {
    WCHAR name[300] = {};
    DWORD chars = 300;
    if (RegEnumKeyExW(h, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, chars);
  }
  RegCloseKey(h);
  return names;
}

// The default list key "Software\...\TempFile" as the tests look it up.
inline std::u16string ListKey(const std::u16string& driverKey = SPOOL_DEFAULT_KEY_NAME) {
  return driverKey + u"TempFile";
}

// The sub key name of a listed path: "\" turned into "/".
inline std::u16string Converted(std::u16string path) {
  for (char16_t& c : path) {
    if (c == u'\\') c = u'/';
  }
  return path;
}

// ---- the full disk ----

// The next file writes of the stream code write at most `allow` bytes and
// fail, `times` times; then every write goes through. Each write is logged.
struct DiskFull {
  static inline DWORD allow = 0;
  static inline int times = 0;
  static inline std::vector<DWORD> asked;  // the byte count of every write
  static BOOL Writer(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void*) {
    asked.push_back(toWrite);
    if (times > 0) {
      --times;
      const DWORD n = toWrite < allow ? toWrite : allow;
      DWORD done = 0;
      if (n) WriteFile(file, buffer, n, &done, nullptr);
      if (written) *written = done;
      SetLastError(ERROR_DISK_FULL);
      return FALSE;
    }
    return WriteFile(file, buffer, toWrite, written, nullptr);
  }
  static void Plant(DWORD allowBytes, int count) {
    allow = allowBytes;
    times = count;
    asked.clear();
    render_internal::SetFileWriterForTesting(&Writer);
  }
  static void Clear() {
    times = 0;
    asked.clear();
    render_internal::SetFileWriterForTesting(nullptr);
  }
};

struct StreamDeleter {
  void operator()(OUTPUT_STREAM* s) const { OUT_StreamDestroy(s); }
};
using StreamPtr = std::unique_ptr<OUTPUT_STREAM, StreamDeleter>;

// A root with the test driver and printer "P" installed, and a clean
// message-box script.
class StreamTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    plat::ui::ResetScript();
    InstallPrinter(u"P");
  }
  void TearDown() override {
    for (HANDLE h : open_) ClosePrinter(h);
    plat::spooler::ClearWriteFaults();
    plat::ui::ResetScript();
    DiskFull::Clear();
    SPOOL_SetKeyName(nullptr);
  }

  void InstallPrinter(const char16_t* name) {
    std::u16string deps = u"pclui.so";
    deps += u'\0';
    deps += u'\0';
    DRIVER_INFO_3W d{};
    d.cVersion = 3;
    d.pName = const_cast<LPWSTR>(u"PCL Test Driver");
    d.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
    d.pDriverPath = const_cast<LPWSTR>(u"Z:\\build\\bin\\pclgfx.so");
    d.pDataFile = const_cast<LPWSTR>(u"sample.ddd");
    d.pConfigFile = const_cast<LPWSTR>(u"pclui.so");
    d.pDependentFiles = &deps[0];
    d.pDefaultDataType = const_cast<LPWSTR>(u"RAW");
    AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&d));
    PRINTER_INFO_2W p{};
    p.pPrinterName = const_cast<LPWSTR>(name);
    p.pPortName = const_cast<LPWSTR>(u"IP_10.0.0.7");
    p.pDriverName = const_cast<LPWSTR>(u"PCL Test Driver");
    p.Attributes = PRINTER_ATTRIBUTE_QUEUED;
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
    ASSERT_NE(nullptr, h) << GetLastError();
    ClosePrinter(h);
  }

  HANDLE Open(const char16_t* name = u"P") {
    HANDLE h = nullptr;
    EXPECT_TRUE(OpenPrinterW(const_cast<LPWSTR>(name), &h, nullptr)) << GetLastError();
    if (h) open_.push_back(h);
    return h;
  }

  // A printer handle with a RAW job started on it, as the engine hands it
  // to the driver.
  HANDLE OpenJob(const char16_t* document = u"Job") {
    HANDLE h = Open();
    DOC_INFO_1W d{const_cast<LPWSTR>(document), nullptr, const_cast<LPWSTR>(u"RAW")};
    EXPECT_NE(0u, StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&d)));
    return h;
  }

  // Ends the job of OpenJob and answers it as the spooler keeps it.
  plat::spooler::JobFile FinishJob(HANDLE h) {
    EXPECT_TRUE(EndDocPrinter(h));
    std::vector<plat::spooler::JobFile> jobs = plat::spooler::JobFiles(u"P");
    EXPECT_FALSE(jobs.empty());
    return jobs.empty() ? plat::spooler::JobFile() : jobs.back();
  }

  static StreamPtr NewStream() { return StreamPtr(OUT_StreamCreate(nullptr)); }

  std::vector<HANDLE> open_;
};

}  // namespace streamtest
