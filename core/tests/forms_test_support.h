// Helpers of the forms and form table tests: a printer in the spooler whose
// driver's data file is a small description built in the test, user forms,
// second buffers, models that release their form table, and a recording
// stand-in for the settings stores.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/form_table.h"
#include "core/forms.h"
#include "core/value_access.h"
#include "ddd_model_test_support.h"
#include "plat/spooler_admin.h"
#include "win/error.h"
#include "win/winspool.h"

namespace forms_test {

using model_test::Builder;
using model_test::U8;

// Built-in forms of the spooler by paper code.
constexpr WORD kLetter = 1;
constexpr WORD kA4 = 9;
constexpr WORD kA5 = 11;

inline std::u16string W(const std::string& s) { return plat::Utf8ToWide(s); }

// A paper record with explicit slots: size (slot 1), printable areas
// (slot 3: smallest, largest) and margins (slot 2: first pair, second pair).
struct PaperSpec {
  WORD code;
  std::string name;
  WORD width = 0, length = 0;
  WORD minPrintW = 0, minPrintL = 0, maxPrintW = 0, maxPrintL = 0;
  WORD marginA = 0, marginB = 0, marginC = 0, marginD = 0;
};

inline void AddPaper(Builder& b, const PaperSpec& s) {
  ddc::PaperRecord p;
  p.name = s.name;
  p.slot1 = b.Size(s.width, s.length, s.width, s.length);
  p.slot3 = b.Size(s.minPrintW, s.minPrintL, s.maxPrintW, s.maxPrintL);
  p.slot2 = b.Size(s.marginA, s.marginB, s.marginC, s.marginD);
  p.mediaCode = s.code;
  b.Add(DDD_REC_PAPER, s.code, p);
}

// A model that releases its form table before it is closed.
struct TableModel {
  DDD_MODEL* m = nullptr;
  explicit TableModel(DDD_MODEL* model) : m(model) {}
  TableModel(const TableModel&) = delete;
  TableModel& operator=(const TableModel&) = delete;
  ~TableModel() {
    if (!m) return;
    POL_FreeFormTable(m);
    DDD_CloseModel(m);
  }
};

// Sets numbers of a second settings buffer (at least DM_SECOND_BUFFER_BYTES).
inline void SetSecond(std::vector<BYTE>& b, const std::map<DM_FEATURE_ID, uint64_t>& values) {
  ASSERT_GE(b.size(), static_cast<size_t>(DM_SECOND_BUFFER_BYTES));
  for (const auto& v : values) {
    DM_VALUE_TYPE stored = 0;
    DM_VALUE_TYPE reported = 0;
    uint32_t width = 0;
    ASSERT_EQ(DMR_OK, DM_LookupFeature(v.first, &stored, &reported, &width, nullptr, nullptr, b.data(), nullptr,
                                       nullptr, nullptr));
    DM_VALUE_SLOT slot;
    slot.u = v.second;
    ASSERT_EQ(DMR_OK, DM_SetValue(v.first, nullptr, b.data(), stored, width, &slot)) << v.first;
  }
}

// A zeroed second settings buffer with numbers set.
inline std::vector<BYTE> SecondBuffer(const std::map<DM_FEATURE_ID, uint64_t>& values = {}) {
  std::vector<BYTE> b(DM_SECOND_BUFFER_BYTES, 0);
  SetSecond(b, values);
  return b;
}

inline uint64_t SecondValue(const std::vector<BYTE>& b, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  EXPECT_EQ(DMR_OK, DM_GetValue(id, nullptr, b.data(), &type, &length, &slot)) << id;
  return slot.u;
}

// The driver folder of model_test::ModelTest, a driver whose data file is
// the test's description, and one printer of it.
class FormsTest : public model_test::ModelTest {
 protected:
  static constexpr const char16_t* kPrinterName = u"Forms Printer";
  static constexpr const char16_t* kDriverName = u"Forms Test Driver";

  void SetUp() override {
    ModelTest::SetUp();
    InstallDriver(u"C:\\drv\\pclgfx.dll");
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(kPrinterName);
    info.pDriverName = const_cast<LPWSTR>(kDriverName);
    info.pPortName = const_cast<LPWSTR>(u"IP_10.0.0.7");
    HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(nullptr, added) << GetLastError();
    ClosePrinter(added);
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer_, nullptr));
  }

  void TearDown() override {
    if (printer_) ClosePrinter(printer_);
    plat::spooler::SetUserIsPrinterAdmin(true);
    ModelTest::TearDown();
  }

  // (Re)installs the driver with that driver path; the data file is the
  // description of the test.
  void InstallDriver(const char16_t* driverPath) {
    DRIVER_INFO_2W driver{3,
                          const_cast<LPWSTR>(kDriverName),
                          nullptr,
                          const_cast<LPWSTR>(driverPath),
                          const_cast<LPWSTR>(kDataFile),
                          const_cast<LPWSTR>(u"C:\\drv\\pclui.dll")};
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&driver))) << GetLastError();
  }

  // Adds a user form of that size (thousandths of a millimetre) with the
  // whole sheet imageable; the spooler numbers it after the built-in forms.
  DWORD AddUserForm(const std::u16string& name, LONG width, LONG height) {
    FORM_INFO_1W form{};
    form.Flags = FORM_USER;
    form.pName = const_cast<LPWSTR>(name.c_str());
    form.Size = {width, height};
    form.ImageableArea = {0, 0, width, height};
    EXPECT_TRUE(AddFormW(printer_, 1, reinterpret_cast<LPBYTE>(&form))) << GetLastError();
    return FormCount();
  }

  DWORD FormCount() {
    DWORD needed = 0;
    DWORD count = 0;
    EnumFormsW(printer_, 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    EXPECT_TRUE(EnumFormsW(printer_, 1, buffer.data(), needed, &needed, &count));
    return count;
  }

  // The number of the spooler's form of that name; 0 when there is none.
  DWORD FormNumber(const std::u16string& name) {
    DWORD needed = 0;
    DWORD count = 0;
    EnumFormsW(printer_, 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (!EnumFormsW(printer_, 1, buffer.data(), needed, &needed, &count)) return 0;
    const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
      if (name == forms[i].pName) return i + 1;
    }
    return 0;
  }

  // The enforcement section of the administrator settings file with the
  // form database mode on or off.
  void FormDbMode(bool on) {
    model_test::PutText(kSettingsFile, std::string("[DME,1]\r\nformdb.mode=") + (on ? "1" : "0") + "\r\n");
  }

  HANDLE printer_ = nullptr;
};

// ---- a recording stand-in for the settings stores ----
//
// Personal values are the bytes kPersonalAt .. kPersonalAt + kPersonalBytes
// of a second buffer; a settings record carries them in its first bytes.
// Records are kept per user name.
struct FakeStores {
  static constexpr size_t kPersonalAt = 3000;
  static constexpr size_t kPersonalBytes = 8;
  static constexpr BYTE kDefaultPersonal = 0xDD;
  static constexpr BYTE kConverted = 0xC0;
  static constexpr BYTE kDefaultsMark = 0xDF;
  static constexpr size_t kDefaultsMarkAt = 4000;

  bool hasPrinterData = false;
  std::vector<BYTE> printerData;
  bool readFails = false;
  bool writeFails = false;
  int writeCount = 0;
  std::vector<BYTE> written;

  bool hasId = false;
  std::vector<HANDLE> idWrittenThrough;

  std::map<std::u16string, std::vector<BYTE>> userRecords;
  std::vector<std::u16string> savedFor;

  int convertResult = 0;
  int convertCalls = 0;
  int fillResult = 1;
  std::vector<std::u16string> defaultsDeviceNames;

  std::vector<std::u16string> traceIn;
  std::vector<std::u16string> traceOut;

  static FakeStores*& Current() {
    static FakeStores* current = nullptr;
    return current;
  }

  static std::u16string User() {
    WCHAR name[64] = {};
    UTIL_GetUserName(name, 64);
    return name;
  }

  static int TraceOut(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int value = va_arg(args, int);
    va_end(args);
    std::u16string line(format);
    const size_t at = line.find(u"%d");
    if (at != std::u16string::npos) line.replace(at, 2, W(std::to_string(value)));
    Current()->traceOut.push_back(line);
    return 1;
  }

  static DM_SETTINGS_SERVICES Services() {
    DM_SETTINGS_SERVICES s{};
    s.readChunksByKind = [](HANDLE, DWORD kind, void* buffer, DWORD* size) -> int {
      FakeStores& f = *Current();
      if (kind != DM_PRINTER_DATA_SETTINGS || !size) return 0;
      if (!buffer) {
        *size = f.hasPrinterData ? static_cast<DWORD>(f.printerData.size()) : 0;
        return 1;
      }
      if (f.readFails || !f.hasPrinterData || *size < f.printerData.size()) return 0;
      memcpy(buffer, f.printerData.data(), f.printerData.size());
      *size = static_cast<DWORD>(f.printerData.size());
      return 1;
    };
    s.writeChunksByKind = [](HANDLE, const void* data, DWORD size, DWORD kind) -> int {
      FakeStores& f = *Current();
      ++f.writeCount;
      if (f.writeFails || kind != DM_PRINTER_DATA_SETTINGS) return 0;
      f.written.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
      return 1;
    };
    s.getPrnId = [](HANDLE, BYTE* id) -> int {
      memset(id, 0x11, 16);
      return Current()->hasId ? 1 : 0;
    };
    s.makePrnId = [](HANDLE, BYTE* id) -> int {
      memset(id, 0x22, 16);
      return 1;
    };
    s.setPrnIdIfAbsent = [](HANDLE printer, const BYTE*) -> int {
      Current()->idWrittenThrough.push_back(printer);
      Current()->hasId = true;
      return 1;
    };
    s.hasUserSettingInfo = [](HANDLE, DDD_MODEL*) -> int { return Current()->userRecords.count(User()) ? 1 : 0; };
    s.loadUserSettingInfo = [](HANDLE, DDD_MODEL*, void* record, DWORD flags, int) -> int {
      EXPECT_EQ(static_cast<DWORD>(DM_USER_SECTIONS_ALL), flags);
      auto it = Current()->userRecords.find(User());
      if (it == Current()->userRecords.end()) {
        memset(record, kDefaultPersonal, kPersonalBytes);
      } else {
        memcpy(record, it->second.data(), DM_USER_SETTING_INFO_BYTES);
      }
      return 1;
    };
    s.saveUserSettingInfo = [](HANDLE, DDD_MODEL*, void* record, DWORD) -> int {
      const BYTE* r = static_cast<const BYTE*>(record);
      Current()->userRecords[User()].assign(r, r + DM_USER_SETTING_INFO_BYTES);
      Current()->savedFor.push_back(User());
      return 1;
    };
    s.defaultUserSettingInfo = [](HANDLE, DDD_MODEL*, void* record) -> int {
      memset(record, kDefaultPersonal, kPersonalBytes);
      return 1;
    };
    s.packUserSettingInfo = [](HANDLE, DDD_MODEL*, const void* second, void* record) -> int {
      memcpy(record, static_cast<const BYTE*>(second) + kPersonalAt, kPersonalBytes);
      return 1;
    };
    s.applyUserSettingInfo = [](void* second, const void* record, DWORD sections) -> int {
      EXPECT_EQ(static_cast<DWORD>(DM_USER_SECTIONS_ALL), sections);
      memcpy(static_cast<BYTE*>(second) + kPersonalAt, record, kPersonalBytes);
      return 1;
    };
    s.convertTmbInfo = [](const void*, void* output, DDD_MODEL*) -> int {
      ++Current()->convertCalls;
      memset(output, kConverted, 16);  // what a conversion leaves, also when it fails
      return Current()->convertResult;
    };
    s.fillDefaults = [](DDD_MODEL*, void* devmode, void* second, LPCWSTR name) -> int {
      EXPECT_NE(nullptr, devmode);
      Current()->defaultsDeviceNames.push_back(name ? name : u"<null>");
      static_cast<BYTE*>(second)[kDefaultsMarkAt] = kDefaultsMark;
      return Current()->fillResult;
    };
    s.traceIn = [](LPCWSTR name) -> int {
      Current()->traceIn.push_back(name);
      return 1;
    };
    s.traceOut = &TraceOut;
    return s;
  }

  // A stored buffer of that version and layout with personal values
  // `fill`; every other byte numbered so that a copy shows where it came
  // from. `bytes` may exceed the buffer's size (a longer stored value).
  void Store(WORD version, WORD layout, BYTE fill, BYTE mark = 0, size_t bytes = DM_SECOND_BUFFER_BYTES) {
    printerData.assign(bytes, 0);
    for (size_t i = 0; i < printerData.size(); ++i) printerData[i] = static_cast<BYTE>(i * 7 + 3);
    SetSecond(printerData, {{8204, version}, {8203, layout}, {5163, mark}});
    memset(printerData.data() + kPersonalAt, fill, kPersonalBytes);
    hasPrinterData = true;
  }
};

// Installs the stand-in for the test and removes it after.
class ScopedFakeStores {
 public:
  ScopedFakeStores() {
    FakeStores::Current() = &stores;
    const DM_SETTINGS_SERVICES s = FakeStores::Services();
    DM_SetSettingsServices(&s);
  }
  ~ScopedFakeStores() {
    DM_SetSettingsServices(nullptr);
    FakeStores::Current() = nullptr;
  }
  ScopedFakeStores(const ScopedFakeStores&) = delete;
  ScopedFakeStores& operator=(const ScopedFakeStores&) = delete;

  FakeStores stores;
};

}  // namespace forms_test
