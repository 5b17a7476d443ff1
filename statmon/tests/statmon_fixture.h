// A printer of the sample's driver name with its status settings, as the
// printer driver's user interface leaves them for the status program.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/registry.h"
#include "win/winspool.h"

namespace statmon_test {

constexpr char16_t kDriver[] = u"Office Colour MFP C45 PCL XL";
constexpr char16_t kPrinter[] = u"P1";
constexpr char kKey[] = "Software\\PCL Office\\Status\\P1\\Printer Bidi";

class PrinterTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override { AddPrinter(kPrinter, kDriver, u"Software\\PCL Office\\Status\\P1"); }

  static void AddPrinter(const char16_t* name, const char16_t* driver, const std::u16string& subPath) {
    std::u16string deps = u"pclui.so";
    deps += u'\0';
    deps += u'\0';
    DRIVER_INFO_3W d{};
    d.cVersion = 3;
    d.pName = const_cast<LPWSTR>(driver);
    d.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
    d.pDriverPath = const_cast<LPWSTR>(u"pclgfx.so");
    d.pDataFile = const_cast<LPWSTR>(u"OCC45.DDD");
    d.pConfigFile = const_cast<LPWSTR>(u"pclui.so");
    d.pDependentFiles = &deps[0];
    d.pDefaultDataType = const_cast<LPWSTR>(u"RAW");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&d)));
    PRINTER_INFO_2W p{};
    p.pPrinterName = const_cast<LPWSTR>(name);
    p.pPortName = const_cast<LPWSTR>(u"IP_127.0.0.1");
    p.pDriverName = const_cast<LPWSTR>(driver);
    p.Attributes = PRINTER_ATTRIBUTE_QUEUED;
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
    ASSERT_NE(nullptr, h);
    if (!subPath.empty()) {
      std::u16string value = subPath;
      ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
                SetPrinterDataW(h, const_cast<LPWSTR>(u"UserEntrySubPath"), REG_SZ,
                                reinterpret_cast<LPBYTE>(&value[0]), static_cast<DWORD>((value.size() + 1) * 2)));
      HKEY key = nullptr;
      ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, (subPath + u"\\Printer Bidi").c_str(), 0, nullptr,
                                               0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
      RegCloseKey(key);
    }
    ClosePrinter(h);
  }

  static void SetText(const char* name, const std::string& value, const char* key = kKey) {
    HKEY k = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_SET_VALUE, &k));
    RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(k);
  }
  static void SetNumber(const char* name, DWORD value, const char* key = kKey) {
    HKEY k = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_SET_VALUE, &k));
    RegSetValueExA(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(k);
  }
  static void Remove(const char* name) {
    HKEY k = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &k));
    std::u16string wide(name, name + std::char_traits<char>::length(name));
    RegDeleteValueW(k, wide.c_str());
    RegCloseKey(k);
  }
  static bool GetNumber(const char* name, DWORD* value) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = sizeof(*value);
    const bool ok = RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size) == ERROR_SUCCESS;
    RegCloseKey(k);
    return ok;
  }

  // The settings of a printer whose agent answers on 127.0.0.1.
  void WriteAgentSettings(const std::string& community) {
    SetText("DataFileName", "OCC45.sts");
    SetText("DeviceAddress", "127.0.0.1");
    SetText("OrreryFileName", STATUSLIB_NAME);
    SetText("SNMPCNString", community);
    SetNumber("SNMPVersion", 0);
    SetNumber("RefreshInt", 5);
    SetText("JobClientID", "carol");
  }
};

}  // namespace statmon_test
