// Device modes and second buffers of other versions: the spooler's
// conversion worker, the version fix-ups, the old layouts, favorites'
// device modes and the per-user settings record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/devmode_convert.h"
#include "core/forms.h"
#include "core/settings_bundle.h"
#include "core/user_store.h"
#include "dm_defaults_test_support.h"
#include "win/error.h"

namespace {

using dm_test::Buffers;
using dm_test::Get;
using dm_test::GetText;
using dm_test::Set;
using dm_test::SetText;
using dm_test::W;

void Put16(void* p, size_t offset, uint16_t v) { std::memcpy(static_cast<uint8_t*>(p) + offset, &v, 2); }
void Put32(void* p, size_t offset, uint32_t v) { std::memcpy(static_cast<uint8_t*>(p) + offset, &v, 4); }
uint16_t Get16(const void* p, size_t offset) {
  uint16_t v = 0;
  std::memcpy(&v, static_cast<const uint8_t*>(p) + offset, 2);
  return v;
}

class DevmodeConvertTest : public dm_test::SamplePrinterTest {
 protected:
  // The printer's defaults: a full device mode and a second buffer.
  Buffers Defaults() {
    Buffers b;
    Fill(&b);
    return b;
  }
  // A default device mode that claims to be of layout version `version`.
  Buffers OfVersion(uint16_t version) {
    Buffers b = Defaults();
    Put16(b.d(), DM_PUBLIC_SIZE, version);
    return b;
  }
  // Converts through the worker into a 1,604-byte output.
  int Convert(const void* input, std::vector<uint8_t>* out) {
    out->assign(DM_AREA0_SIZE, 0xEE);
    DWORD size = DM_AREA0_SIZE;
    return DM_ConvertDevMode(W(kPrinter).c_str(), model_, input, out->data(), &size, CDM_CONVERT);
  }
  // Stores `second` as the printer's printer-wide settings.
  void StorePrinterWide(const Buffers& b) {
    const DM_SETTINGS_SERVICES* s = DM_GetSettingsServices();
    ASSERT_NE(nullptr, s->writeChunksByKind);
    std::u16string name = W(kPrinter);
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer, &admin));
    EXPECT_EQ(1, s->writeChunksByKind(printer, b.second.data(), DM_SECOND_SIZE, DM_PRINTER_DATA_SETTINGS));
    ClosePrinter(printer);
  }
  static std::vector<uint8_t> Short(const Buffers& b) {
    return std::vector<uint8_t>(b.dm.begin(), b.dm.begin() + DM_AREA0_SIZE);
  }
};

TEST_F(DevmodeConvertTest, OutputSizeAndArguments) {
  Buffers in = Defaults();
  std::vector<uint8_t> out(DM_FULL_SIZE, 0xEE);
  DWORD size = 1603;
  SetLastError(0);
  EXPECT_EQ(DM_CONVERT_TOO_SMALL, DM_ConvertDevMode(W(kPrinter).c_str(), model_, in.d(), out.data(), &size, CDM_CONVERT));
  EXPECT_EQ(DWORD{1604}, size);
  EXPECT_EQ(DWORD{ERROR_INSUFFICIENT_BUFFER}, GetLastError());
  EXPECT_EQ(0xEE, out[0]) << "nothing written";

  size = DM_FULL_SIZE;
  EXPECT_EQ(DM_CONVERT_COPIED, DM_ConvertDevMode(W(kPrinter).c_str(), model_, in.d(), out.data(), &size, CDM_CONVERT));
  EXPECT_EQ(DWORD{1604}, size);
  EXPECT_EQ(Short(in), std::vector<uint8_t>(out.begin(), out.begin() + DM_AREA0_SIZE));
  EXPECT_EQ(std::vector<uint8_t>(DM_AREA1_SIZE, 0xEE), std::vector<uint8_t>(out.begin() + DM_AREA0_SIZE, out.end()))
      << "only 1,604 bytes are written";

  SetLastError(0);
  EXPECT_EQ(DM_CONVERT_FAILED, DM_ConvertDevMode(W(kPrinter).c_str(), model_, in.d(), out.data(), nullptr, CDM_CONVERT));
  EXPECT_EQ(DWORD{ERROR_INVALID_PARAMETER}, GetLastError());
  size = DM_FULL_SIZE;
  EXPECT_EQ(DM_CONVERT_FAILED, DM_ConvertDevMode(W(kPrinter).c_str(), nullptr, in.d(), out.data(), &size, CDM_CONVERT));
  EXPECT_EQ(DM_CONVERT_FAILED, DM_ConvertDevMode(W(kPrinter).c_str(), model_, nullptr, out.data(), &size, CDM_CONVERT));
  EXPECT_EQ(DM_CONVERT_FAILED, DM_ConvertDevMode(W(kPrinter).c_str(), model_, in.d(), nullptr, &size, CDM_CONVERT));
  EXPECT_EQ(DM_CONVERT_FAILED,
            DM_ConvertDevMode(W(kPrinter).c_str(), model_, in.d(), out.data(), &size, CDM_CONVERT351));
}

TEST_F(DevmodeConvertTest, CurrentVersionIsCopiedWithTheCurrentSecondWord) {
  Buffers in = Defaults();
  Set(270, in.d(), nullptr, 2);
  Put16(in.d(), DM_PUBLIC_SIZE + 2, 8000);  // 258 of another build
  std::vector<uint8_t> out;
  EXPECT_EQ(DM_CONVERT_COPIED, Convert(in.d(), &out));
  EXPECT_EQ(8642, Get16(out.data(), DM_PUBLIC_SIZE + 2));
  Put16(in.d(), DM_PUBLIC_SIZE + 2, 8642);
  EXPECT_EQ(Short(in), out) << "everything else as it was";
}

TEST_F(DevmodeConvertTest, ForeignDevmodesGetTheDefaults) {
  const std::vector<uint8_t> defaults = Short(Defaults());
  struct Case {
    const char* what;
    size_t offset;
    uint16_t value;
  };
  const Case cases[] = {
      {"another dmSize", offsetof(DEVMODEW, dmSize), 156},
      {"another dmSpecVersion", offsetof(DEVMODEW, dmSpecVersion), 0x320},
      {"a newer layout", DM_PUBLIC_SIZE, 0x5221},
      {"no identity", offsetof(DEVMODEW, dmDriverExtra), 68},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Buffers in = Defaults();
    Set(270, in.d(), nullptr, 2);
    Put16(in.d(), c.offset, c.value);
    std::vector<uint8_t> out;
    EXPECT_EQ(DM_CONVERT_DEFAULTS, Convert(in.d(), &out));
    EXPECT_EQ(defaults, out);
  }
  Buffers other = Defaults();
  SetText(259, other.d(), nullptr, "Another Model");
  std::vector<uint8_t> out;
  EXPECT_EQ(DM_CONVERT_DEFAULTS, Convert(other.d(), &out)) << "another model";
  EXPECT_EQ(defaults, out);
  // The model name is compared without regard to case.
  Buffers upper = Defaults();
  std::string name = GetText(259, upper.d(), nullptr);
  for (char& ch : name) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
  SetText(259, upper.d(), nullptr, name);
  EXPECT_EQ(DM_CONVERT_COPIED, Convert(upper.d(), &out));
}

TEST_F(DevmodeConvertTest, DriverDefaultMode) {
  std::vector<uint8_t> out(DM_FULL_SIZE, 0xEE);
  DWORD size = DM_FULL_SIZE;
  EXPECT_EQ(DM_CONVERT_DEFAULTS,
            DM_ConvertDevMode(W(kPrinter).c_str(), model_, nullptr, out.data(), &size, CDM_DRIVER_DEFAULT));
  EXPECT_EQ(DWORD{1604}, size);
  EXPECT_EQ(DM_LAYOUT_VERSION_CURRENT, Get16(out.data(), DM_PUBLIC_SIZE));
  EXPECT_EQ(kPrinter, GetText(1, out.data(), nullptr));
  EXPECT_EQ(0xEE, out[DM_AREA0_SIZE]);

  // A printer that cannot be opened: the defaults are written all the same,
  // and the failure is told.
  std::vector<uint8_t> other(DM_AREA0_SIZE, 0xEE);
  size = DM_AREA0_SIZE;
  EXPECT_EQ(DM_CONVERT_FAILED, DM_ConvertDevMode(u"No such printer", model_, nullptr, other.data(), &size,
                                                 CDM_DRIVER_DEFAULT));
  EXPECT_EQ(DM_LAYOUT_VERSION_CURRENT, Get16(other.data(), DM_PUBLIC_SIZE));
  size = 10;
  EXPECT_EQ(DM_CONVERT_TOO_SMALL,
            DM_ConvertDevMode(W(kPrinter).c_str(), model_, nullptr, out.data(), &size, CDM_DRIVER_DEFAULT));
}

TEST_F(DevmodeConvertTest, Version5004TakesThePrinterWideSettings) {
  Buffers wide = Defaults();
  Set(5648, nullptr, wide.s(), 1);
  Set(5649, nullptr, wide.s(), 1);
  Set(5650, nullptr, wide.s(), 1);
  Set(5651, nullptr, wide.s(), 1);
  Set(5652, nullptr, wide.s(), 1);
  Set(5653, nullptr, wide.s(), 1);
  Set(5654, nullptr, wide.s(), 1);
  StorePrinterWide(wide);

  Buffers in = OfVersion(0x5004);
  Set(1308, in.d(), nullptr, 1);
  Set(1311, in.d(), nullptr, 1);
  Set(1306, in.d(), nullptr, 0);
  Set(1309, in.d(), nullptr, 1);
  std::vector<uint8_t> out;
  ASSERT_EQ(DM_CONVERT_CONVERTED, Convert(in.d(), &out));
  EXPECT_EQ(DM_LAYOUT_VERSION_CURRENT, Get16(out.data(), DM_PUBLIC_SIZE));
  EXPECT_EQ(3, Get(454, out.data(), nullptr));
  EXPECT_EQ(2, Get(455, out.data(), nullptr));
  EXPECT_EQ(1, Get(456, out.data(), nullptr));
  EXPECT_EQ(1, Get(457, out.data(), nullptr));
  EXPECT_EQ(1, Get(1332, out.data(), nullptr));
  EXPECT_EQ(1, Get(1333, out.data(), nullptr));
  EXPECT_EQ(1, Get(1334, out.data(), nullptr));

  // The two settings of the extension went to the printer's stored bundle.
  Buffers stored;
  void* fax = nullptr;
  DWORD faxSize = 0;
  ASSERT_EQ(1, STORE_ReadNDevValue(printer_, model_, BUNDLE_STORE_PRINTER_DATA, &fax, &faxSize,
                                   stored.dm.data() + DM_AREA0_SIZE));
  if (fax) GlobalFree(fax);
  EXPECT_EQ(1, Get(1859, stored.d(), nullptr));
  EXPECT_EQ(1, Get(1860, stored.d(), nullptr));
}

TEST_F(DevmodeConvertTest, VersionFixUps) {
  struct Case {
    const char* what;
    uint16_t version;
    std::vector<std::pair<DM_FEATURE_ID, int64_t>> set;
    std::vector<std::pair<DM_FEATURE_ID, int64_t>> expected;
  };
  const Case cases[] = {
      {"finisher switch of 0x51FF", 0x51FF, {{1354, 1}, {473, 0}}, {{473, 3}}},
      {"finisher switch of 0x5200", 0x5200, {{1354, 1}, {473, 0}}, {{473, 0}}},
      {"fold with a staple of 0x513F", 0x513F, {{448, 1}, {320, 9}, {1329, 1}}, {{448, 6}, {1329, 1}}},
      {"fold without staple of 0x513F", 0x513F, {{448, 1}, {320, 0}, {341, 0}, {1329, 1}}, {{448, 1}, {1329, 0}}},
      {"fold of 0x5140", 0x5140, {{448, 1}, {320, 0}, {341, 0}, {1329, 1}}, {{448, 1}, {1329, 1}}},
      {"switches of 0x5005 are not folded", 0x5005, {{1308, 1}, {1311, 1}, {454, 0}}, {{454, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Buffers in = OfVersion(c.version);
    for (const auto& s : c.set) Set(s.first, in.d(), nullptr, s.second);
    std::vector<uint8_t> out;
    ASSERT_EQ(DM_CONVERT_CONVERTED, Convert(in.d(), &out));
    for (const auto& e : c.expected) EXPECT_EQ(e.second, Get(e.first, out.data(), nullptr)) << e.first;
    EXPECT_EQ(DM_LAYOUT_VERSION_CURRENT, Get16(out.data(), DM_PUBLIC_SIZE));
  }
}

TEST_F(DevmodeConvertTest, OldLayoutRules) {
  // A device mode of 0x5001 (second old table): 444 from the old byte 304,
  // 446 from bit 9 of the old word at 288, 323 limited to 20 from byte 1203.
  Buffers in = OfVersion(0x5001);
  Put16(in.d(), 304, 12);
  Put32(in.d(), 288, 1u << 9);
  in.dm[1203] = 33;
  std::vector<uint8_t> out;
  ASSERT_EQ(DM_CONVERT_CONVERTED, Convert(in.d(), &out));
  EXPECT_EQ(DM_LAYOUT_VERSION_CURRENT, Get16(out.data(), DM_PUBLIC_SIZE));
  EXPECT_EQ(15, Get(444, out.data(), nullptr));
  EXPECT_EQ(2, Get(446, out.data(), nullptr));
  EXPECT_EQ(20, Get(323, out.data(), nullptr));

  // A value the mapping does not name leaves 444 as taken over.
  Buffers unmapped = OfVersion(0x5001);
  Put16(unmapped.d(), 304, 14);
  Put32(unmapped.d(), 288, 0);
  unmapped.dm[1203] = 7;
  ASSERT_EQ(DM_CONVERT_CONVERTED, Convert(unmapped.d(), &out));
  EXPECT_EQ(0, Get(446, out.data(), nullptr));
  EXPECT_EQ(7, Get(323, out.data(), nullptr));
}

TEST_F(DevmodeConvertTest, OldLayoutWithoutItsPrinterGetsDefaults) {
  // Old layouts hand settings back to the printer's stored bundle: without
  // the printer the conversion cannot finish and the defaults are written.
  Buffers in = OfVersion(0x5001);
  std::vector<uint8_t> out(DM_AREA0_SIZE, 0xEE);
  DWORD size = DM_AREA0_SIZE;
  EXPECT_EQ(DM_CONVERT_DEFAULTS, DM_ConvertDevMode(u"No such printer", model_, in.d(), out.data(), &size, CDM_CONVERT));
  Buffers defaults;
  ASSERT_EQ(1, DM_FillDefaults(model_, defaults.d(), nullptr, u"No such printer"));
  EXPECT_EQ(Short(defaults), out);
}

TEST_F(DevmodeConvertTest, SecondBuffers) {
  Buffers current = Defaults();
  std::vector<uint8_t> out(DM_SECOND_SIZE, 0xEE);
  Set(4357, nullptr, current.s(), 1);
  EXPECT_EQ(DM_INPUT_SAME, DM_ConvertTmbInfo(current.s(), out.data(), model_));
  EXPECT_EQ(current.second, out);

  Buffers layout = Defaults();
  Set(8203, nullptr, layout.s(), 8000);
  EXPECT_EQ(DM_INPUT_SAME, DM_ConvertTmbInfo(layout.s(), out.data(), model_));
  EXPECT_EQ(8642, Get(8203, nullptr, out.data()));

  const std::vector<uint8_t> defaults = Defaults().second;
  Buffers newer = Defaults();
  Set(8204, nullptr, newer.s(), 0x5221);
  EXPECT_EQ(DM_INPUT_DEFAULTS, DM_ConvertTmbInfo(newer.s(), out.data(), model_));
  Buffers named;
  ASSERT_EQ(1, DM_FillDefaults(model_, nullptr, named.s(), DM_DEFAULTS_DEVICE_NAME));
  EXPECT_EQ(named.second, out) << "a newer buffer is replaced by defaults";

  Buffers foreign = Defaults();
  Set(5137, nullptr, foreign.s(), Get(5137, nullptr, foreign.s()) ^ 0x100);
  EXPECT_EQ(DM_INPUT_DEFAULTS, DM_ConvertTmbInfo(foreign.s(), out.data(), model_)) << "another family";

  // A buffer of 0x5130: 8213 takes 8209's value; reset lists run.
  Buffers old = Defaults();
  Set(8204, nullptr, old.s(), 0x5130);
  SetText(8209, nullptr, old.s(), "box 7");
  SetText(8213, nullptr, old.s(), "");
  EXPECT_EQ(DM_INPUT_CONVERTED, DM_ConvertTmbInfo(old.s(), out.data(), model_));
  EXPECT_EQ(21024, Get(8204, nullptr, out.data()));
  EXPECT_EQ("box 7", GetText(8213, nullptr, out.data()));

  EXPECT_EQ(DM_INPUT_FAILED, DM_ConvertTmbInfo(current.s(), out.data(), nullptr));
  EXPECT_EQ(DM_INPUT_DEFAULTS, DM_ConvertTmbInfo(nullptr, out.data(), model_));
}

TEST_F(DevmodeConvertTest, SettingsServicesConvertTheStoredPrinterWideBuffer) {
  Buffers wide = Defaults();
  Set(8203, nullptr, wide.s(), 8000);
  Set(8204, nullptr, wide.s(), 0x5130);
  SetText(8209, nullptr, wide.s(), "box 7");
  SetText(8213, nullptr, wide.s(), "");
  StorePrinterWide(wide);
  std::vector<uint8_t> out(DM_SECOND_SIZE, 0);
  ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, out.data(), model_));
  EXPECT_EQ(21024, Get(8204, nullptr, out.data()));
  EXPECT_EQ("box 7", GetText(8213, nullptr, out.data()));
}

TEST_F(DevmodeConvertTest, FavoriteDevmodes) {
  Buffers stored = Defaults();
  Set(270, stored.d(), nullptr, 2);
  // Something of the extension that differs from the defaults.
  stored.dm[DM_AREA0_SIZE + 100] ^= 0x5A;
  std::vector<uint8_t> out(DM_FULL_SIZE, 0);
  EXPECT_EQ(DM_INPUT_SAME, DM_UpgradeFavoriteDevmode(printer_, stored.d(), DM_FULL_SIZE, out.data()));
  EXPECT_EQ(stored.dm, out) << "same version: the stored extension is kept";

  // An older version: the extension is what lies behind its private part,
  // with the current version word.
  Buffers old = Defaults();
  Put16(old.d(), DM_PUBLIC_SIZE, 0x5200);
  old.dm[DM_AREA0_SIZE + 100] ^= 0x5A;
  Put16(old.d(), DM_AREA0_SIZE, 0x1111);
  EXPECT_EQ(DM_INPUT_CONVERTED, DM_UpgradeFavoriteDevmode(printer_, old.d(), DM_FULL_SIZE, out.data()));
  const std::vector<uint8_t> defaults = Defaults().dm;
  EXPECT_EQ(Get16(defaults.data(), DM_AREA0_SIZE), Get16(out.data(), DM_AREA0_SIZE));
  EXPECT_EQ(old.dm[DM_AREA0_SIZE + 100], out[DM_AREA0_SIZE + 100]);

  // A stored buffer that declares more than was stored is not read past its end.
  Buffers lying = Defaults();
  Put16(lying.d(), offsetof(DEVMODEW, dmDriverExtra), 60000);
  EXPECT_EQ(DM_INPUT_DEFAULTS, DM_UpgradeFavoriteDevmode(printer_, lying.d(), DM_FULL_SIZE, out.data()));
  EXPECT_EQ(std::vector<uint8_t>(defaults.begin() + DM_AREA0_SIZE, defaults.end()),
            std::vector<uint8_t>(out.begin() + DM_AREA0_SIZE, out.end()));
  EXPECT_EQ(DM_INPUT_DEFAULTS, DM_UpgradeFavoriteDevmode(printer_, stored.d(), 100, out.data()));
  EXPECT_EQ(DM_INPUT_FAILED, DM_UpgradeFavoriteDevmode(nullptr, stored.d(), DM_FULL_SIZE, out.data()));
}

TEST_F(DevmodeConvertTest, UserSettingInfoRecord) {
  Buffers b = Defaults();
  SetText(5129, nullptr, b.s(), "Alice");
  Set(5146, nullptr, b.s(), 0x1234);
  SetText(5150, nullptr, b.s(), "Accounts");
  Set(5169, nullptr, b.s(), 7);
  Set(5183, nullptr, b.s(), 1);
  std::vector<uint8_t> record(USI_BYTES, 0xEE);
  ASSERT_EQ(1, DM_PackUserSettingInfo(printer_, model_, b.s(), record.data()));
  EXPECT_EQ(4, Get16(record.data(), 0));
  EXPECT_EQ(7, Get16(record.data(), 72));
  EXPECT_EQ(354, Get16(record.data(), 74));
  EXPECT_EQ(296, Get16(record.data(), 430));
  EXPECT_EQ(252, Get16(record.data(), 728));
  EXPECT_EQ(0x1234, Get16(record.data(), 136));
  EXPECT_EQ(7, Get16(record.data(), 628));
  EXPECT_EQ(1, record[980]);
  const std::vector<uint8_t> alice = {'A', 0, 'l', 0, 'i', 0, 'c', 0, 'e', 0, 0, 0};
  EXPECT_EQ(alice, std::vector<uint8_t>(record.begin() + 76, record.begin() + 88));
  EXPECT_EQ(GetText(259, b.d(), nullptr), dm_test::U8(reinterpret_cast<const WCHAR*>(record.data() + 8)));

  // Back into a buffer of defaults, section by section.
  Buffers target = Defaults();
  ASSERT_EQ(1, DM_ApplyUserSettingInfo(target.s(), record.data(), USI_SECTION_B));
  EXPECT_EQ("Accounts", GetText(5150, nullptr, target.s()));
  EXPECT_EQ(7, Get(5169, nullptr, target.s()));
  EXPECT_NE("Alice", GetText(5129, nullptr, target.s())) << "section A was not asked for";
  ASSERT_EQ(1, DM_ApplyUserSettingInfo(target.s(), record.data(), USI_SECTIONS_ALL));
  EXPECT_EQ("Alice", GetText(5129, nullptr, target.s()));
  EXPECT_EQ(0x1234, Get(5146, nullptr, target.s()));
  EXPECT_EQ(1, Get(5183, nullptr, target.s()));
  std::vector<uint8_t> again(USI_BYTES, 0);
  ASSERT_EQ(1, DM_PackUserSettingInfo(printer_, model_, target.s(), again.data()));
  EXPECT_EQ(record, again) << "packing the applied record gives it back byte for byte";

  // A text that fills its field without a terminator is ended within it.
  std::vector<uint8_t> full = record;
  for (size_t i = 0; i < 50; i += 2) full[76 + i] = 'x';
  ASSERT_EQ(1, DM_ApplyUserSettingInfo(target.s(), full.data(), USI_SECTION_A));
  EXPECT_EQ(std::string(24, 'x'), GetText(5129, nullptr, target.s()));

  EXPECT_EQ(0, DM_PackUserSettingInfo(printer_, nullptr, b.s(), record.data()));
  EXPECT_EQ(0, DM_ApplyUserSettingInfo(nullptr, record.data(), USI_SECTIONS_ALL));
}

}  // namespace
