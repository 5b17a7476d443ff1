// The printer's current printer-wide settings, GetUpgradedPrinterData and
// the set-up of a printer's stored data, over a recording stand-in for the
// settings stores.
#include "core/admin_settings.h"
#include "core/dm_defaults.h"
#include "host/install.h"
#include "forms_test_support.h"
#include "plat/sysroot.h"
#include "win/registry.h"

namespace {

using forms_test::Builder;
using forms_test::FakeStores;
using forms_test::FormsTest;
using forms_test::ScopedFakeStores;
using forms_test::SecondValue;
using forms_test::U8;

// Output buffers are filled with this byte before a call, so a byte that still holds it was not
// written. It also tells a buffer that was cleared to zero from one that was left alone.
constexpr BYTE kCanvas = 0xCD;
constexpr DM_FEATURE_ID kEnforced = 4099;  // "Option_HardDisk" of the settings file
constexpr DM_FEATURE_ID kDefaulted = 4103; // "Option_Duplex", a default only

// The fixture puts a recording fake behind the settings services. A test arranges what the stores
// hold, runs the call and then reads both the output buffer and the fake's counters and lists.
// Those records pile up across calls, so a test that loops over cases has to reset the ones it
// checks by count.
class FormsSettingsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    Builder b;
    b.Paper(forms_test::kA4, "A4", 2100, 2970);
    b.PaperFeature(8, 1, {forms_test::kA4});
    // The texts of the description sit at field index 17 plus the text number, so index 19 is text
    // 2. The set-up tests at the end read this name back as the user-mode driver value.
    b.d.fields[19].texts = {ddc::Text("pclui.so")};  // named text 2
    Install(b);
  }

  // Hands out the live fake by reference: assigning to it, as in stores() = FakeStores(), resets
  // the state in place.
  FakeStores& stores() { return fake_.stores; }

  // Runs the settings into a canvas one buffer long, with the printer's model.
  std::vector<BYTE> Settings(int* result) {
    // The model is opened anew on each run, after the test has written its settings file or
    // description. Filling the output with the canvas first shows which bytes the call really
    // replaced.
    std::vector<BYTE> out(DM_SECOND_BUFFER_BYTES, kCanvas);
    forms_test::TableModel model(DDD_OpenModel(printer_));
    EXPECT_NE(nullptr, model.m);
    *result = DM_GetUpgradedPrinterSettings(printer_, out.data(), model.m);
    return out;
  }

  // The stored buffer as the settings should hand it out: its own bytes
  // with the personal values `personal`.
  std::vector<BYTE> StoredWith(BYTE personal) {
    // Takes exactly one buffer length from the front of the stored value. The stored value must be
    // at least that long, and whatever lies behind it is not expected in the output.
    std::vector<BYTE> expected(stores().printerData.begin(), stores().printerData.begin() + DM_SECOND_BUFFER_BYTES);
    memset(expected.data() + FakeStores::kPersonalAt, personal, FakeStores::kPersonalBytes);
    return expected;
  }

  void UserRecord(const std::u16string& user, BYTE personal) {
    // In a user record the personal values start at offset 0, while in the second buffer they
    // start at kPersonalAt. The rest of the record stays zero.
    std::vector<BYTE> record(DM_USER_SETTING_INFO_BYTES, 0);
    memset(record.data(), personal, FakeStores::kPersonalBytes);
    stores().userRecords[user] = record;
  }

  ScopedFakeStores fake_;
};

// A null buffer with size 0 asks for the size. A null buffer with another size fails, even when
// that size is the right one. With a buffer, the size must be at least DM_SECOND_BUFFER_BYTES, and
// a larger size comes back unchanged instead of being cut to the bytes written.
TEST_F(FormsSettingsTest, GetUpgradedPrinterDataSizeProtocol) {
  struct Case {
    bool buffer;
    DWORD size;
    BOOL answer;
    DWORD sizeAfter;
  };
  const Case cases[] = {
      {false, 0, TRUE, DM_SECOND_BUFFER_BYTES},  // the size query
      {false, 10, FALSE, 10},
      {false, DM_SECOND_BUFFER_BYTES, FALSE, DM_SECOND_BUFFER_BYTES},
      {true, 0, FALSE, 0},
      {true, DM_SECOND_BUFFER_BYTES - 1, FALSE, DM_SECOND_BUFFER_BYTES - 1},
      {true, DM_SECOND_BUFFER_BYTES, TRUE, DM_SECOND_BUFFER_BYTES},
      {true, DM_SECOND_BUFFER_BYTES + 100, TRUE, DM_SECOND_BUFFER_BYTES + 100},
  };
  for (const Case& c : cases) {
    // The buffer is 200 bytes longer than the settings, so that a call told of 100 spare bytes can
    // be seen to leave them alone.
    std::vector<BYTE> buffer(DM_SECOND_BUFFER_BYTES + 200, kCanvas);
    DWORD size = c.size;
    EXPECT_EQ(c.answer, GetUpgradedPrinterData(printer_, c.buffer ? buffer.data() : nullptr, &size))
        << c.buffer << " " << c.size;
    EXPECT_EQ(c.sizeAfter, size);
    // For a size query or a refused call this is 0, so the loop below demands the canvas from the
    // very first byte. For a successful copy only the tail behind the settings is checked.
    const size_t written = c.buffer && c.answer ? DM_SECOND_BUFFER_BYTES : 0;
    for (size_t i = written; i < buffer.size(); ++i) {
      if (buffer[i] != kCanvas) {
        ADD_FAILURE() << "written at " << i << " for a size of " << c.size;
        break;
      }
    }
    if (written) {
      EXPECT_EQ(FakeStores::kDefaultsMark, buffer[FakeStores::kDefaultsMarkAt]);
    }
  }
  std::vector<BYTE> buffer(DM_SECOND_BUFFER_BYTES);
  EXPECT_FALSE(GetUpgradedPrinterData(printer_, buffer.data(), nullptr));
  EXPECT_FALSE(GetUpgradedPrinterData(printer_, nullptr, nullptr));
  // The size and the buffer are both good here, which leaves the null printer as the one reason to
  // refuse.
  DWORD size = DM_SECOND_BUFFER_BYTES;
  EXPECT_FALSE(GetUpgradedPrinterData(nullptr, buffer.data(), &size));

  // Every call leaves one entry and one exit line, with its answer.
  const size_t calls = sizeof(cases) / sizeof(cases[0]) + 3;
  ASSERT_EQ(calls, stores().traceIn.size());
  ASSERT_EQ(calls, stores().traceOut.size());
  EXPECT_EQ("GetUpgradedPrinterData", U8(stores().traceIn[0].c_str()));
  EXPECT_EQ("GetUpgradedPrinterData RetValue = 1", U8(stores().traceOut[0].c_str()));
  EXPECT_EQ("GetUpgradedPrinterData RetValue = 0", U8(stores().traceOut[1].c_str()));
}

TEST_F(FormsSettingsTest, GetUpgradedPrinterDataWithoutAModelFails) {
  // Without the data file no model can be opened. The call then fails before it touches the
  // buffer, which the whole-buffer comparison shows.
  DeleteFileW(kDataFile);
  std::vector<BYTE> buffer(DM_SECOND_BUFFER_BYTES, kCanvas);
  DWORD size = DM_SECOND_BUFFER_BYTES;
  EXPECT_FALSE(GetUpgradedPrinterData(printer_, buffer.data(), &size));
  EXPECT_EQ(std::vector<BYTE>(DM_SECOND_BUFFER_BYTES, kCanvas), buffer);
}

TEST_F(FormsSettingsTest, WithoutStoredSettingsTheModelDefaultsWithTheEnforcedRecords) {
  // Two records of the same section differ only in their kind: the enforced one must turn feature
  // 4099 to 1, while the default one must leave feature 4103 at 0 on this path.
  model_test::PutText(kSettingsFile, "[Test_Model]\r\nOption_HardDisk.enforced=on\r\nOption_Duplex.default=on\r\n");
  int result = 0;
  const std::vector<BYTE> out = Settings(&result);
  EXPECT_EQ(1, result);
  ASSERT_EQ(1u, stores().defaultsDeviceNames.size());
  EXPECT_EQ("DummyName", U8(stores().defaultsDeviceNames[0].c_str()));
  EXPECT_EQ(FakeStores::kDefaultsMark, out[FakeStores::kDefaultsMarkAt]);
  EXPECT_EQ(1u, SecondValue(out, kEnforced)) << "the enforced record is applied";
  EXPECT_EQ(0u, SecondValue(out, kDefaulted)) << "a default record is not";
  EXPECT_EQ(0, stores().convertCalls);

  // Defaults that cannot be had fail the call.
  stores().fillResult = 0;
  Settings(&result);
  EXPECT_EQ(0, result);
}

TEST_F(FormsSettingsTest, StoredSettingsThatCannotBeUsedGiveTheDefaults) {
  struct Case {
    const char* what;
    bool readFails;
    size_t storedBytes;
  };
  // Stored data is limited to 99 chunks of 768 bytes, that is 76032 bytes. The second case stores
  // 76033, one byte too many, and is treated like data that cannot be read: the call still
  // succeeds, with the defaults.
  const Case cases[] = {{"unreadable", true, DM_SECOND_BUFFER_BYTES}, {"beyond 99 chunks", false, 99 * 768 + 1}};
  for (const Case& c : cases) {
    stores().Store(DM_SECOND_VERSION_CURRENT, DM_SECOND_LAYOUT_CURRENT, 0x44, 0, c.storedBytes);
    stores().readFails = c.readFails;
    // The list grows with every fill of the defaults. Clearing it makes the count of 1 below speak
    // for this case alone.
    stores().defaultsDeviceNames.clear();
    int result = 0;
    const std::vector<BYTE> out = Settings(&result);
    EXPECT_EQ(1, result) << c.what;
    EXPECT_EQ(1u, stores().defaultsDeviceNames.size()) << c.what;
    EXPECT_EQ(FakeStores::kDefaultsMark, out[FakeStores::kDefaultsMarkAt]) << c.what;
  }
}

// A user's personal values are the user's whether or not the printer has
// usable stored settings: the defaults the printer falls back to carry them.
TEST_F(FormsSettingsTest, DefaultsTakeTheUsersRecord) {
  struct Case {
    const char* what;
    bool stored;
    bool readFails;
    int convertResult;
  };
  const Case cases[] = {
      {"no stored settings", false, false, 0},
      {"unreadable stored settings", true, true, 0},
      {"stored settings that cannot be converted", true, false, -1},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh fake, so no record, identifier or failure switch of the case
    // before leaks in.
    stores() = FakeStores();
    // The version is current but the layout 8000 is not, which sends the buffer to the conversion.
    // Only so can the third case, with a conversion result of -1, reach the defaults.
    if (c.stored) stores().Store(DM_SECOND_VERSION_CURRENT, 8000, 0x44);
    stores().readFails = c.readFails;
    stores().convertResult = c.convertResult;
    stores().hasId = true;
    // The user has to be set before the record is filed, because the name from FakeStores::User()
    // is the key of the record.
    root_.Set("user", "alice");
    UserRecord(FakeStores::User(), 0x55);
    int result = 0;
    std::vector<BYTE> out = Settings(&result);
    EXPECT_EQ(1, result) << c.what;
    EXPECT_EQ(FakeStores::kDefaultsMark, out[FakeStores::kDefaultsMarkAt]) << c.what;
    EXPECT_EQ(std::vector<BYTE>(FakeStores::kPersonalBytes, 0x55),
              std::vector<BYTE>(out.begin() + FakeStores::kPersonalAt,
                                out.begin() + FakeStores::kPersonalAt + FakeStores::kPersonalBytes))
        << c.what;
    EXPECT_TRUE(stores().savedFor.empty()) << c.what << ": reading makes no user record";

    // Another user without a record gets the personal defaults.
    root_.Set("user", "bob");
    out = Settings(&result);
    EXPECT_EQ(std::vector<BYTE>(FakeStores::kPersonalBytes, FakeStores::kDefaultPersonal),
              std::vector<BYTE>(out.begin() + FakeStores::kPersonalAt,
                                out.begin() + FakeStores::kPersonalAt + FakeStores::kPersonalBytes))
        << c.what;
  }
}

TEST_F(FormsSettingsTest, CurrentLayoutIsHandedOutByteForByteWithTheUsersValues) {
  // Version and layout are both current, so the buffer is copied without conversion. Personal
  // bytes of 0x44 in the store and 0x55 in the record show which source won: the record replaces
  // just the personal range and the other bytes stay as stored.
  stores().Store(DM_SECOND_VERSION_CURRENT, DM_SECOND_LAYOUT_CURRENT, 0x44);
  stores().hasId = true;
  UserRecord(FakeStores::User(), 0x55);
  int result = 0;
  std::vector<BYTE> out = Settings(&result);
  EXPECT_EQ(1, result);
  EXPECT_EQ(StoredWith(0x55), out);
  EXPECT_EQ(0, stores().convertCalls);
  EXPECT_TRUE(stores().savedFor.empty()) << "a current buffer never makes a user record";
  EXPECT_TRUE(stores().defaultsDeviceNames.empty());

  // A user without a record gets the personal defaults.
  stores().userRecords.clear();
  out = Settings(&result);
  EXPECT_EQ(StoredWith(FakeStores::kDefaultPersonal), out);

  // A longer stored value: only the buffer's own bytes are handed out.
  stores().Store(DM_SECOND_VERSION_CURRENT, DM_SECOND_LAYOUT_CURRENT, 0x44, 0, DM_SECOND_BUFFER_BYTES + 500);
  UserRecord(FakeStores::User(), 0x44);
  out = Settings(&result);
  EXPECT_EQ(1, result);
  EXPECT_EQ(StoredWith(0x44), out);
}

TEST_F(FormsSettingsTest, EnforcedRecordsApplyAfterTheStoredCopy) {
  model_test::PutText(kSettingsFile, "[Test_Model]\r\nOption_HardDisk.enforced=on\r\n");
  stores().Store(DM_SECOND_VERSION_CURRENT, DM_SECOND_LAYOUT_CURRENT, 0x44);
  // The stored buffer says 0 and the settings file enforces 1. The result has to be 1, so the
  // enforced records must be applied after the copy; applied earlier, they would be overwritten by
  // the stored 0.
  forms_test::SetSecond(stores().printerData, {{kEnforced, 0}});
  // The record holds the same 0x44 as the stored personal bytes, so feature 4099 is the only
  // difference the test is about.
  UserRecord(FakeStores::User(), 0x44);
  int result = 0;
  const std::vector<BYTE> out = Settings(&result);
  EXPECT_EQ(1, result);
  std::vector<BYTE> expected = StoredWith(0x44);
  forms_test::SetSecond(expected, {{kEnforced, 1}});
  EXPECT_EQ(expected, out);
}

TEST_F(FormsSettingsTest, OldDriverBufferHandsItsPersonalValuesToEachNewUser) {
  // A buffer of the old version still carries personal values of its own. For a user without a
  // record they are saved as that user's first record, here 0x44 for alice and then again for bob,
  // since the stored buffer itself is not changed by the reading.
  stores().Store(DM_SECOND_VERSION_OLD_MAX, 8000, 0x44);
  stores().convertResult = 0;
  stores().hasId = true;
  for (const char* user : {"alice", "bob"}) {
    root_.Set("user", user);
    int result = 0;
    const std::vector<BYTE> out = Settings(&result);
    EXPECT_EQ(1, result) << user;
    ASSERT_FALSE(stores().savedFor.empty());
    EXPECT_EQ(user, U8(stores().savedFor.back().c_str()));
    const std::vector<BYTE>& record = stores().userRecords[FakeStores::User()];
    EXPECT_EQ(std::vector<BYTE>(FakeStores::kPersonalBytes, 0x44),
              std::vector<BYTE>(record.begin(), record.begin() + FakeStores::kPersonalBytes));
    EXPECT_EQ(FakeStores::kConverted, out[0]) << "converted into the current layout";
  }
  EXPECT_EQ(2u, stores().savedFor.size());
  EXPECT_EQ(2, stores().convertCalls);

  // A user who has a record takes it into the old buffer instead.
  root_.Set("user", "carol");
  // Carol's record differs from the stored 0x44. While the identifier can be read her record is
  // used and nothing is saved, so the list stays at two entries.
  UserRecord(u"carol", 0x66);
  int result = 0;
  Settings(&result);
  EXPECT_EQ(2u, stores().savedFor.size()) << "nothing saved for carol";

  // Without a readable identifier the old values are saved over her record.
  stores().hasId = false;
  Settings(&result);
  ASSERT_EQ(3u, stores().savedFor.size());
  EXPECT_EQ(0x44, stores().userRecords[u"carol"][0]);
}

TEST_F(FormsSettingsTest, OldBufferTakesTheUsersRecordBeforeConversion) {
  stores().Store(DM_SECOND_VERSION_OLD_MAX, 8000, 0x44);
  stores().hasId = true;
  UserRecord(FakeStores::User(), 0x77);
  // The conversion copies the source, so the output shows what it was given.
  DM_SETTINGS_SERVICES s = *DM_GetSettingsServices();
  s.convertTmbInfo = [](const void* source, void* output, DDD_MODEL*) -> int {
    memcpy(output, source, DM_SECOND_BUFFER_BYTES);
    return 0;
  };
  DM_SetSettingsServices(&s);
  int result = 0;
  const std::vector<BYTE> out = Settings(&result);
  EXPECT_EQ(1, result);
  // The stub copies everything, including the old version and layout, so the expected bytes are
  // the stored ones with 0x77 in the personal range. Had the record been merged only after the
  // conversion, its input would still have shown 0x44.
  EXPECT_EQ(StoredWith(0x77), out);
}

// A matching layout is not enough to skip the conversion: the version has to match too. An older
// version, one in between and one above the current each cause exactly one conversion, and only
// the current pair of version and layout causes none.
TEST_F(FormsSettingsTest, CurrentLayoutOfAnotherVersionIsStillConverted) {
  for (WORD version : {static_cast<WORD>(DM_SECOND_VERSION_OLD_MAX), static_cast<WORD>(0x5100),
                       static_cast<WORD>(DM_SECOND_VERSION_CURRENT + 1)}) {
    stores().Store(version, DM_SECOND_LAYOUT_CURRENT, 0x44);
    stores().convertCalls = 0;
    stores().convertResult = 0;
    int result = 0;
    const std::vector<BYTE> out = Settings(&result);
    EXPECT_EQ(1, result) << version;
    EXPECT_EQ(1, stores().convertCalls) << version;
    EXPECT_EQ(FakeStores::kConverted, out[0]) << version;
  }
  stores().Store(DM_SECOND_VERSION_CURRENT, DM_SECOND_LAYOUT_CURRENT, 0x44);
  stores().convertCalls = 0;
  int result = 0;
  Settings(&result);
  EXPECT_EQ(0, stores().convertCalls) << "a buffer of this driver is taken as it is";
}

TEST_F(FormsSettingsTest, FailedConversionFallsBackToTheDefaults) {
  stores().Store(DM_SECOND_VERSION_CURRENT, 8000, 0x44);
  // A result of -1 is a failure, while 0, 1 and 2 in the loop below are all successes that keep
  // the converted buffer and ask for no defaults.
  stores().convertResult = -1;
  int result = 0;
  const std::vector<BYTE> out = Settings(&result);
  EXPECT_EQ(1, result);
  EXPECT_EQ(1, stores().convertCalls);
  // The buffer came in full of 0xCD, so a 0 here shows that it was cleared before the defaults
  // went in, not just left as it was.
  EXPECT_EQ(0, out[0]) << "nothing of the failed conversion is left";
  EXPECT_EQ(FakeStores::kDefaultsMark, out[FakeStores::kDefaultsMarkAt]);
  for (int converted : {0, 1, 2}) {
    stores().convertResult = converted;
    stores().defaultsDeviceNames.clear();
    const std::vector<BYTE> again = Settings(&result);
    EXPECT_EQ(1, result) << converted;
    EXPECT_EQ(FakeStores::kConverted, again[0]) << converted;
    EXPECT_TRUE(stores().defaultsDeviceNames.empty()) << converted;
  }
}

TEST_F(FormsSettingsTest, IdentifierIsWrittenOnlyThroughAnAdministeringHandle) {
  stores().Store(DM_SECOND_VERSION_CURRENT, DM_SECOND_LAYOUT_CURRENT, 0x44);
  int result = 0;
  // The identifier needs a handle opened with administrator access. If that is refused, the
  // settings are still delivered and only the writing of the identifier is dropped, so a plain
  // user can read them.
  plat::spooler::SetUserIsPrinterAdmin(false);
  Settings(&result);
  EXPECT_EQ(1, result) << "a refused handle only stops the identifier";
  EXPECT_TRUE(stores().idWrittenThrough.empty());

  plat::spooler::SetUserIsPrinterAdmin(true);
  Settings(&result);
  // This must hold before the entry is looked at below. The refused run added nothing, so the one
  // entry comes from the administrator's run.
  ASSERT_EQ(1u, stores().idWrittenThrough.size());
  EXPECT_NE(nullptr, stores().idWrittenThrough[0]);
  EXPECT_NE(printer_, stores().idWrittenThrough[0]) << "a handle of its own, with all access";

  // A printer with an identifier gets no new one.
  Settings(&result);
  EXPECT_EQ(1u, stores().idWrittenThrough.size());
}

TEST_F(FormsSettingsTest, OldLayoutMarkOnlyForCurrentBuffersThatAskForIt) {
  // The stub below must be a plain function pointer, so its lambda cannot capture anything; a
  // static variable carries the argument out.
  static int mark;
  DM_SETTINGS_SERVICES s = *DM_GetSettingsServices();
  // The stub reports a loaded record and fills in its personal values, so the call goes on
  // normally while the mark it passed is noted.
  s.loadUserSettingInfo = [](HANDLE, DDD_MODEL*, void* record, DWORD, int oldLayoutMark) -> int {
    mark = oldLayoutMark;
    memset(record, 0x12, FakeStores::kPersonalBytes);
    return 1;
  };
  DM_SetSettingsServices(&s);
  struct Case {
    WORD version;
    BYTE stored;
    int mark;
  };
  // The mark is 1 only when the version is current and the stored byte is exactly 1. A stored 2
  // gives 0, and so does a stored 1 in a buffer of the version before.
  const Case cases[] = {{DM_SECOND_VERSION_CURRENT, 1, 1},
                        {DM_SECOND_VERSION_CURRENT, 0, 0},
                        {DM_SECOND_VERSION_CURRENT, 2, 0},
                        {DM_SECOND_VERSION_CURRENT - 1, 1, 0}};
  for (const Case& c : cases) {
    stores().Store(c.version, DM_SECOND_LAYOUT_CURRENT, 0x44, c.stored);
    // The value -1 is neither of the expected marks, so a run that never loads the user's record
    // fails the check instead of passing with the last case's mark.
    mark = -1;
    int result = 0;
    Settings(&result);
    EXPECT_EQ(c.mark, mark) << c.version << " " << int(c.stored);
  }
}

TEST_F(FormsSettingsTest, BadArgumentsAndNoStores) {
  std::vector<BYTE> out(DM_SECOND_BUFFER_BYTES);
  forms_test::TableModel model(DDD_OpenModel(printer_));
  ASSERT_NE(nullptr, model.m);
  EXPECT_EQ(0, DM_GetUpgradedPrinterSettings(nullptr, out.data(), model.m));
  EXPECT_EQ(0, DM_GetUpgradedPrinterSettings(printer_, nullptr, model.m));
  EXPECT_EQ(0, DM_GetUpgradedPrinterSettings(printer_, out.data(), nullptr));
  // Without any store only the model defaults are left; this small model
  // cannot give every default, and half-filled defaults are never handed out.
  DM_SetSettingsServices(nullptr);
  // With no services set the defaults come out incomplete, so the call answers 0 and must leave no
  // default value in the buffer.
  EXPECT_EQ(0, DM_GetUpgradedPrinterSettings(printer_, out.data(), model.m));
  EXPECT_EQ(std::vector<BYTE>(DM_SECOND_BUFFER_BYTES, 0), out);
}

// ---- set-up ----

std::u16string UserModeDriverValue(HANDLE printer, DWORD* type, DWORD* bytes) {
  WCHAR value[64] = {};
  *type = 0;
  *bytes = 0;
  if (GetPrinterDataW(printer, const_cast<LPWSTR>(DM_USER_MODE_DRIVER_VALUE), type, reinterpret_cast<LPBYTE>(value),
                      sizeof(value), bytes) != ERROR_SUCCESS) {
    return u"<none>";
  }
  return value;
}

TEST_F(FormsSettingsTest, UserModeDriverValueIsNamedText2) {
  EXPECT_EQ(1, STORE_SetUserModePrinterDriver(printer_));
  DWORD type = 0;
  DWORD bytes = 0;
  EXPECT_EQ("pclui.so", U8(UserModeDriverValue(printer_, &type, &bytes).c_str()));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  // The size counts the terminating zero: 8 characters and 1 terminator of 2 bytes each make 18
  // bytes.
  EXPECT_EQ(static_cast<DWORD>((8 + 1) * sizeof(WCHAR)), bytes);

  EXPECT_EQ(0, STORE_SetUserModePrinterDriver(nullptr));
  // A description without the text writes nothing.
  Builder b;
  // Installing an empty description for the same printer removes named text 2, so there is no name
  // to write and the answer is 0.
  Install(b);
  EXPECT_EQ(0, STORE_SetUserModePrinterDriver(printer_));
}

TEST_F(FormsSettingsTest, UserModeDriverValueNeedsAnAdministrator) {
  // Writing the value needs administrator rights too. The refused write shows both in the answer 0
  // and in the value still being absent.
  plat::spooler::SetUserIsPrinterAdmin(false);
  EXPECT_EQ(0, STORE_SetUserModePrinterDriver(printer_));
  DWORD type = 0;
  DWORD bytes = 0;
  EXPECT_EQ("<none>", U8(UserModeDriverValue(printer_, &type, &bytes).c_str()));
}

TEST_F(FormsSettingsTest, InitPrinterSettingsStoresDefaultPersonalValues) {
  forms_test::TableModel model(DDD_OpenModel(printer_));
  ASSERT_NE(nullptr, model.m);
  // Body, personal range and the fake's default personal values are kept apart by different bytes.
  // The stored copy must show 0x31 in the body and the defaults in the personal range, while the
  // caller's buffer must still show its 0x42.
  std::vector<BYTE> second(DM_SECOND_BUFFER_BYTES, 0x31);
  memset(second.data() + FakeStores::kPersonalAt, 0x42, FakeStores::kPersonalBytes);
  const std::vector<BYTE> before = second;

  EXPECT_EQ(1, STORE_InitPrinterSettings(printer_, second.data(), model.m, TRUE));
  EXPECT_EQ(before, second) << "the caller keeps its personal values";
  ASSERT_EQ(static_cast<size_t>(DM_SECOND_BUFFER_BYTES), stores().written.size());
  std::vector<BYTE> expected = before;
  memset(expected.data() + FakeStores::kPersonalAt, FakeStores::kDefaultPersonal, FakeStores::kPersonalBytes);
  EXPECT_EQ(expected, stores().written) << "the printer-wide copy carries the defaults";
  DWORD type = 0;
  DWORD bytes = 0;
  EXPECT_EQ("pclui.so", U8(UserModeDriverValue(printer_, &type, &bytes).c_str()));
}

TEST_F(FormsSettingsTest, InitPrinterSettingsFailures) {
  forms_test::TableModel model(DDD_OpenModel(printer_));
  ASSERT_NE(nullptr, model.m);
  std::vector<BYTE> second(DM_SECOND_BUFFER_BYTES, 0x31);
  memset(second.data() + FakeStores::kPersonalAt, 0x42, FakeStores::kPersonalBytes);
  const std::vector<BYTE> before = second;

  // Without the store flag only the user-mode driver value is written.
  EXPECT_EQ(0, STORE_InitPrinterSettings(printer_, second.data(), model.m, FALSE));
  EXPECT_EQ(0, stores().writeCount);
  DWORD type = 0;
  DWORD bytes = 0;
  EXPECT_EQ("pclui.so", U8(UserModeDriverValue(printer_, &type, &bytes).c_str()));

  // A failing store still gives the caller its own values back.
  stores().writeFails = true;
  EXPECT_EQ(0, STORE_InitPrinterSettings(printer_, second.data(), model.m, TRUE));
  // A count of 1 shows that the store was really tried. The buffer must come back with its 0x42
  // personal bytes on this failing path as well as on the successful one.
  EXPECT_EQ(1, stores().writeCount);
  EXPECT_EQ(before, second);

  EXPECT_EQ(0, STORE_InitPrinterSettings(printer_, nullptr, model.m, TRUE));
  EXPECT_EQ(0, STORE_InitPrinterSettings(printer_, second.data(), nullptr, TRUE));
  // No record packer among the services: nothing can be kept, nothing is touched.
  DM_SETTINGS_SERVICES none{};
  none.fillDefaults = DM_FillDefaults;
  DM_SetSettingsServices(&none);
  EXPECT_EQ(0, STORE_InitPrinterSettings(printer_, second.data(), model.m, TRUE));
  EXPECT_EQ(before, second);
}

}  // namespace

namespace {

// A printer with no stored settings has its model's defaults as its current
// settings, and the size protocol of GetUpgradedPrinterData hands them out.
TEST(SampleCurrentSettings, DefaultsOfTheModelWithoutStoredSettings) {
  // This test works without the fake stores, on the sample printer. The root has to exist before
  // the printer is installed, since the installation goes into it.
  pcltest::ScopedSysRoot root;
  std::string error;
  ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(&name[0], &printer, nullptr));

  // The first call with size 0 supplies the size that the second call passes in unchanged, which
  // is the order a caller of this function follows.
  DWORD size = 0;
  EXPECT_EQ(1, GetUpgradedPrinterData(printer, nullptr, &size));
  ASSERT_EQ(static_cast<DWORD>(DM_SECOND_BUFFER_BYTES), size);
  // The 16 extra bytes are a guard behind the settings: they must still be 0xCD after the copy.
  std::vector<BYTE> out(DM_SECOND_BUFFER_BYTES + 16, 0xCD);
  EXPECT_EQ(1, GetUpgradedPrinterData(printer, out.data(), &size));
  // Three 16-bit values with the low byte first: 4C 15 is 0x154C or 5452, 20 52 is 0x5220 or
  // 21024, and C2 21 is 0x21C2 or 8642.
  const std::vector<BYTE> head = {0x4C, 0x15, 0x20, 0x52, 0xC2, 0x21};  // 5452, 21024, 8642
  EXPECT_EQ(head, std::vector<BYTE>(out.begin(), out.begin() + 6));
  EXPECT_EQ(std::vector<BYTE>(16, 0xCD), std::vector<BYTE>(out.end() - 16, out.end()));
  ClosePrinter(printer);
}

}  // namespace
