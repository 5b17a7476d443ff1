// A fresh system root with a driver and printers installed the way the host
// installs them, and helpers for the spooler's size protocol.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plat/spooler_admin.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/winspool.h"

namespace spltest {

constexpr BYTE kCanvas = 0xCD;

// A device mode of the public part and `extra` driver bytes, each byte of
// the extension numbered so that a copy shows where it came from.
inline std::vector<BYTE> MakeDevMode(const char16_t* device, WORD extra, BYTE seed) {
  std::vector<BYTE> b(sizeof(DEVMODEW) + extra, 0);
  DEVMODEW dm{};
  for (size_t i = 0; device[i] && i < CCHDEVICENAME - 1; ++i) dm.dmDeviceName[i] = device[i];
  dm.dmSpecVersion = 0x0401;
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmDriverExtra = extra;
  dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
  dm.dmPaperSize = 9;
  dm.dmOrientation = 1;
  std::memcpy(b.data(), &dm, sizeof dm);
  for (WORD i = 0; i < extra; ++i) b[sizeof(DEVMODEW) + i] = static_cast<BYTE>(seed + i);
  return b;
}

class SpoolerTest : public pcltest::SysRootTest {
 protected:
  void TearDown() override {
    for (HANDLE h : open_) ClosePrinter(h);
    plat::spooler::ClearWriteFaults();
  }

  // Installs the test driver: plain file names and one full path.
  void InstallDriver(const char16_t* name = u"PCL Test Driver") {
    std::u16string deps = u"pclui.so";
    deps += u'\0';
    deps += u"Z:\\opt\\pcl\\dmaccess.so";
    deps += u'\0';
    deps += u"sample.ddd";
    deps += u'\0';
    deps += u'\0';
    DRIVER_INFO_3W d{};
    d.cVersion = 3;
    d.pName = const_cast<LPWSTR>(name);
    d.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
    d.pDriverPath = const_cast<LPWSTR>(u"Z:\\build\\bin\\pclgfx.so");
    d.pDataFile = const_cast<LPWSTR>(u"sample.ddd");
    d.pConfigFile = const_cast<LPWSTR>(u"pclui.so");
    d.pHelpFile = const_cast<LPWSTR>(u"pclhelp.chm");
    d.pDependentFiles = &deps[0];
    d.pDefaultDataType = const_cast<LPWSTR>(u"RAW");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&d))) << GetLastError();
  }

  // Adds a printer of the test driver; the handle it answers is closed.
  void AddPrinter(const char16_t* name, const std::vector<BYTE>* devmode = nullptr,
                  const char16_t* driver = u"PCL Test Driver") {
    PRINTER_INFO_2W p{};
    p.pPrinterName = const_cast<LPWSTR>(name);
    p.pPortName = const_cast<LPWSTR>(u"IP_10.0.0.7");
    p.pDriverName = const_cast<LPWSTR>(driver);
    p.pComment = const_cast<LPWSTR>(u"Second floor");
    p.pLocation = const_cast<LPWSTR>(u"Room 2.14");
    p.pDevMode = devmode ? reinterpret_cast<DEVMODEW*>(const_cast<BYTE*>(devmode->data())) : nullptr;
    p.Attributes = PRINTER_ATTRIBUTE_QUEUED;
    p.Priority = 1;
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
    ASSERT_NE(nullptr, h) << GetLastError();
    ClosePrinter(h);
  }

  HANDLE Open(const char16_t* name, ACCESS_MASK access = PRINTER_ACCESS_USE) {
    PRINTER_DEFAULTSW def{nullptr, nullptr, access};
    HANDLE h = nullptr;
    EXPECT_TRUE(OpenPrinterW(const_cast<LPWSTR>(name), &h, &def)) << GetLastError();
    if (h) open_.push_back(h);
    return h;
  }

  // Runs the size protocol of a Get call: the size query must fail with
  // ERROR_INSUFFICIENT_BUFFER, one byte less than needed must fail without
  // touching the buffer, and the exact size must succeed without writing
  // past it. Returns the answer (empty on failure).
  template <class Call>
  std::vector<BYTE> Fetch(Call call) {
    DWORD needed = 0;
    SetLastError(0);
    EXPECT_FALSE(call(nullptr, 0, &needed));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    if (needed == 0) return {};
    std::vector<BYTE> buf(needed + 64, kCanvas);
    DWORD again = 0;
    EXPECT_FALSE(call(buf.data(), needed - 1, &again));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(needed, again);
    for (BYTE b : buf) {
      if (b != kCanvas) {
        ADD_FAILURE() << "a failed call wrote into the buffer";
        break;
      }
    }
    if (!call(buf.data(), needed, &again)) {
      ADD_FAILURE() << "the needed size did not suffice: " << GetLastError();
      return {};
    }
    for (size_t i = needed; i < buf.size(); ++i) {
      if (buf[i] != kCanvas) {
        ADD_FAILURE() << "written past the size given at " << i;
        break;
      }
    }
    buf.resize(needed);
    return buf;
  }

  std::vector<BYTE> PrinterInfo(HANDLE h, DWORD level) {
    return Fetch([&](LPBYTE b, DWORD n, LPDWORD need) { return GetPrinterW(h, level, b, n, need); });
  }

  // A pointer field of an answer must point inside it (or be NULL).
  static void ExpectInside(const std::vector<BYTE>& buf, const void* p) {
    if (!p) return;
    const BYTE* b = static_cast<const BYTE*>(p);
    EXPECT_TRUE(b >= buf.data() && b < buf.data() + buf.size()) << "pointer outside the answer";
  }

  std::vector<HANDLE> open_;
};

}  // namespace spltest
