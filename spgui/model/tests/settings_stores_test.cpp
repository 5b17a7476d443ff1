// The settings stores over the sample printer: the job-accounting values of
// the printer data, the preservation stores with their read chains, and
// the seven stores of the plug-in model saved and loaded by pass type.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "model/device_portal.h"
#include "model/driver_settings.h"
#include "model/feature_cache.h"
#include "model/preservation.h"
#include "model/printer_files.h"
#include "model/user_registry.h"
#include "plat/sysroot.h"
#include "sample_printer.h"
#include "win/error.h"
#include "win/ini.h"
#include "win/winspool.h"

using namespace Qzpf;

namespace {

// The helpers come in two kinds. Text asks a settings object, while PrinterData, UserValue and
// RawPrinterData read the storage places directly, so a test can tell a value that was really
// saved from one that merely sits in memory.
class SettingsStoresTest : public spguitest::SamplePrinterTest {
 protected:
  void SetUp() override {
    // The feature cache is emptied before this test's description is loaded, and again in TearDown
    // after the description is released, so nothing cached carries over from one test's printer to
    // the next.
    FeatureCacheReset();
    SamplePrinterTest::SetUp();
  }
  void TearDown() override {
    SamplePrinterTest::TearDown();
    FeatureCacheReset();
  }
  // A settings object over a device-mode block of its own.
  std::unique_ptr<CPrinterDriverSettings> Settings(std::vector<uint8_t>* devmode) {
    // The settings object works on this memory itself, so the vector must outlive it and must not
    // be resized while it is in use. The block starts zeroed, which gives every test the same
    // starting values.
    devmode->assign(4096, 0);
    return std::make_unique<CPrinterDriverSettings>(Description(), devmode->data());
  }
  std::string Text(CPrinterDriverSettings& settings, const char* feature) {
    const char* text = nullptr;
    // The marker keeps a failed read apart from a value that is present but empty, which comes
    // back as an empty text.
    if (settings.GetText(nullptr, 0, feature, &text) != S_OK || !text) return "<none>";
    return text;
  }
  std::u16string PrinterData(const std::u16string& section, const std::u16string& name) {
    std::u16string text;
    return ReadPrinterDataString(printer_, section, name, &text) ? text : u"<none>";
  }
  std::u16string UserValue(const std::u16string& section, const std::u16string& name) {
    std::u16string text;
    return ReadPrinterRegistryString(printer_, section, name, &text) ? text : u"<none>";
  }
  // Returns the bytes and the type as stored, without conversion. The buffer takes 1024 bytes; a
  // larger value makes the call fail and gives an empty vector, the same answer as for a missing
  // value.
  std::vector<uint8_t> RawPrinterData(const std::u16string& name, DWORD* type) {
    // GetPrinterDataW takes a pointer to non-const characters, hence the copy of the name.
    std::u16string value = name;
    DWORD needed = 0;
    std::vector<uint8_t> bytes(1024);
    if (GetPrinterDataW(printer_, &value[0], type, bytes.data(), static_cast<DWORD>(bytes.size()), &needed) !=
        ERROR_SUCCESS)
      return {};
    // Cut to the size the call reported, so that comparisons with an expected vector do not trip
    // over the unused rest of the buffer.
    bytes.resize(needed);
    return bytes;
  }
  // Tests that go through the settings object spell this same path as narrow text in
  // DocPropFileName, so the two have to change together.
  std::u16string DocPropFile() const { return u"C:\\Users\\user\\docprop.ini"; }
};

// Builds the expected REG_MULTI_SZ bytes: UTF-16 with the low byte first, a zero unit after each
// text and one more to close the list. {"a"} gives 61 00 00 00 00 00.
std::vector<uint8_t> MultiStringBytes(const std::vector<std::u16string>& texts) {
  std::vector<uint8_t> bytes;
  auto unit = [&](char16_t c) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  };
  for (const auto& text : texts) {
    for (char16_t c : text) unit(c);
    unit(0);
  }
  unit(0);
  return bytes;
}

// ---- job accounting ----

TEST_F(SettingsStoresTest, PortalWritesTheModeAndTheInformationList) {
  CDevicePortal portal;
  ASSERT_TRUE(portal.Set(u"AccountMode", u"User"));
  ASSERT_TRUE(portal.Set(u"AccountPopup_Admin", u"On"));
  ASSERT_TRUE(portal.Set(u"HideAccountID_Admin", u"True"));
  // These switches are set to False explicitly, so that the Flags number expected below does not
  // depend on what a new portal starts with.
  for (const char16_t* name : {u"SpecifyJobOwnerName_Admin", u"DisplayPreviousAccountSettings_Admin",
                               u"HideJobOwnerName_Admin"})
    ASSERT_TRUE(portal.Set(name, u"False"));
  ASSERT_TRUE(portal.Set(u"BillingID_Admin", u"B7"));
  ASSERT_TRUE(portal.Set(u"JobOwnerName_Admin", u"taro"));
  // A name the portal does not know is refused by both calls, and Get leaves the caller's text
  // untouched, which the "kept" value proves.
  EXPECT_FALSE(portal.Set(u"PaperSize", u"A4"));
  std::u16string value = u"kept";
  EXPECT_FALSE(portal.Get(u"PaperSize", &value));
  EXPECT_EQ(value, u"kept");
  ASSERT_TRUE(portal.Save(printer_));

  DWORD type = 0;
  // User is stored as the DWORD 1, low byte first.
  EXPECT_EQ(RawPrinterData(u"OEMJobAccountMode", &type), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  // Identities in their table's order, whatever order they were set in.
  EXPECT_EQ(RawPrinterData(u"OEMJobAccountInfo", &type),
            MultiStringBytes({u"Flags=18", u"UserId=taro", u"ChargeUserId=B7"}));
  EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));

  // Saving again replaces the stored mode: Administrator is written as 0.
  ASSERT_TRUE(portal.Set(u"AccountMode", u"Administrator"));
  ASSERT_TRUE(portal.Save(printer_));
  EXPECT_EQ(RawPrinterData(u"OEMJobAccountMode", &type), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(SettingsStoresTest, PortalReadsTheValuesBack) {
  // 2 is neither of the two values that Save writes, and it loads as Administrator.
  ASSERT_TRUE(WritePrinterDataDword(printer_, u"", u"OEMJobAccountMode", 2));
  // The list mixes the forms a reader must cope with. "UserId=" is a present but empty value,
  // "Colour=Red" has an unknown key, "NoEquals" has no separator, and "AccountId=A=1" is split at
  // the first equals sign, giving "A=1".
  ASSERT_TRUE(WritePrinterDataMultiString(printer_, u"", u"OEMJobAccountInfo",
                                          {u"Flags=5", u"UserId=", u"Colour=Red", u"NoEquals", u"AccountId=A=1"}));
  CDevicePortal portal;
  // Set to True first so that the load has something to clear. Flags=5 is 1 + 4, which stands for
  // SpecifyJobOwnerName_Admin and DisplayPreviousAccountSettings_Admin, so this switch must come
  // back as False.
  ASSERT_TRUE(portal.Set(u"HideJobOwnerName_Admin", u"True"));
  ASSERT_TRUE(portal.Load(printer_));
  struct Case {
    const char16_t* name;
    const char16_t* value;
  };
  const Case cases[] = {
      {u"AccountMode", u"Administrator"},
      {u"SpecifyJobOwnerName_Admin", u"EnterName"},
      {u"AccountPopup_Admin", u"Off"},
      {u"DisplayPreviousAccountSettings_Admin", u"True"},
      {u"HideJobOwnerName_Admin", u"False"},
      {u"HideAccountID_Admin", u"False"},
      {u"JobOwnerName_Admin", u""},
      {u"AccountID_Admin", u"A=1"},
  };
  for (const Case& c : cases) {
    std::u16string value;
    ASSERT_TRUE(portal.Get(c.name, &value)) << plat::WideToUtf8(c.name);
    EXPECT_EQ(value, c.value) << plat::WideToUtf8(c.name);
  }
  std::u16string value;
  EXPECT_FALSE(portal.Get(u"Colour", &value));
  // An identity that the list does not name has no value at all, unlike JobOwnerName_Admin above,
  // whose empty text is found and returned.
  EXPECT_FALSE(portal.Get(u"BillingID_Admin", &value));

  // Without a flags string the flags stay; mode 1 is the user mode.
  ASSERT_TRUE(WritePrinterDataDword(printer_, u"", u"OEMJobAccountMode", 1));
  ASSERT_TRUE(WritePrinterDataMultiString(printer_, u"", u"OEMJobAccountInfo", {u"UserId=jiro"}));
  ASSERT_TRUE(portal.Load(printer_));
  ASSERT_TRUE(portal.Get(u"AccountMode", &value));
  EXPECT_EQ(value, u"User");
  ASSERT_TRUE(portal.Get(u"SpecifyJobOwnerName_Admin", &value));
  EXPECT_EQ(value, u"EnterName");
  ASSERT_TRUE(portal.Get(u"JobOwnerName_Admin", &value));
  EXPECT_EQ(value, u"jiro");
}

TEST_F(SettingsStoresTest, AccountSettingsGoThroughThePrinterDataAndThePortal) {
  std::vector<uint8_t> block;
  auto settings = Settings(&block);
  ASSERT_EQ(settings->SetText(nullptr, 0, "AccountMode", "User"), S_OK);
  ASSERT_EQ(settings->SetText(nullptr, 0, "SpecifyJobOwnerName_Admin", "EnterName"), S_OK);
  ASSERT_EQ(settings->SetText(nullptr, 0, "JobOwnerName_Admin", "hanako"), S_OK);
  ASSERT_TRUE(settings->Save(printer_, 0));
  EXPECT_EQ(PrinterData(u"DriverSettings", u"AccountMode"), u"User");
  EXPECT_EQ(PrinterData(u"DriverSettings", u"JobOwnerName_Admin"), u"hanako");
  std::list<std::u16string> info;
  ASSERT_TRUE(ReadPrinterDataMultiString(printer_, u"", u"OEMJobAccountInfo", &info));
  // Flags is the first string of the list. EnterName is bit 1 and no other switch is on, hence the
  // value 1.
  EXPECT_EQ(info.front(), u"Flags=1");

  // Another tool changed the fixed values: they win over "DriverSettings".
  ASSERT_TRUE(WritePrinterDataDword(printer_, u"", u"OEMJobAccountMode", 0));
  ASSERT_TRUE(WritePrinterDataMultiString(printer_, u"", u"OEMJobAccountInfo", {u"Flags=0", u"UserId=ken"}));
  std::vector<uint8_t> other;
  auto loaded = Settings(&other);
  // "DriverSettings" still holds User and hanako at this point, so the values checked below can
  // only have come from the two fixed values.
  ASSERT_TRUE(loaded->Load(printer_, 0));
  EXPECT_EQ(Text(*loaded, "AccountMode"), "Administrator");
  EXPECT_EQ(Text(*loaded, "SpecifyJobOwnerName_Admin"), "LoginName");
  EXPECT_EQ(Text(*loaded, "JobOwnerName_Admin"), "ken");
}

TEST_F(SettingsStoresTest, PasswordsAreScrambledAndKeptOnlyWhenAsked) {
  // The order of the rounds matters. Both use the same printer, so the "False" round finds the
  // password that the "True" round stored and has to blank it, not merely refrain from writing it.
  for (const char* keep : {"True", "False"}) {
    SCOPED_TRACE(keep);
    std::vector<uint8_t> block;
    auto settings = Settings(&block);
    ASSERT_EQ(settings->SetText(nullptr, 0, "DisplayPreviousAccountSettings_Admin", keep), S_OK);
    ASSERT_EQ(settings->SetText(nullptr, 0, "JobOwnerNamePassword_Admin", "pa55word"), S_OK);
    ASSERT_EQ(settings->SetText(nullptr, 0, "BillingIDPassword_Admin", "b1ll"), S_OK);
    ASSERT_TRUE(settings->Save(printer_, 0));

    const bool kept = std::string(keep) == "True";
    // The stored text is compared with one encoded here, which relies on EncodeScrambledText
    // giving the same result for the same input each time.
    const std::u16string scrambled = plat::Utf8ToWide(EncodeScrambledText("pa55word"));
    // With an empty result the kept and the dropped case would expect the same text, and the
    // checks below could not tell them apart.
    ASSERT_FALSE(scrambled.empty());
    EXPECT_EQ(PrinterData(u"DriverSettings", u"JobOwnerNamePassword_Admin"), kept ? scrambled : u"");
    std::list<std::u16string> info;
    ASSERT_TRUE(ReadPrinterDataMultiString(printer_, u"", u"OEMJobAccountInfo", &info));
    for (const auto& line : info) EXPECT_EQ(line.find(u"pa55word"), std::u16string::npos);
    // The "Password=" entry stays in the list in both rounds; when the password is not kept, only
    // its value is empty.
    EXPECT_NE(std::find(info.begin(), info.end(), u"Password=" + (kept ? scrambled : u"")), info.end());

    std::vector<uint8_t> other;
    auto loaded = Settings(&other);
    ASSERT_TRUE(loaded->Load(printer_, 0));
    EXPECT_EQ(Text(*loaded, "JobOwnerNamePassword_Admin"), kept ? "pa55word" : "");
    EXPECT_EQ(Text(*loaded, "BillingIDPassword_Admin"), kept ? "b1ll" : "");
  }
}

// A secret's default is plain text: a store that holds nothing yet reads
// back the default, not the default taken for a scrambled value.
TEST_F(SettingsStoresTest, ASecretsDefaultReadsBackAsItIs) {
  const std::string info = plat::ToHostPath(DriverFolder()) + "/OCC45SP_info.pmli";
  std::string text;
  {
    std::ifstream in(info);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The feature's heading is looked up first and the empty default from there on, so that an empty
  // default belonging to an earlier feature is not changed instead. The heading must match the
  // file to the letter, line breaks included.
  const std::string community = "*Feature: CommunityName\n{\n";
  const size_t at = text.find(community);
  ASSERT_NE(at, std::string::npos);
  const std::string empty = "*DefaultOption: \"\"";
  const size_t value = text.find(empty, at);
  ASSERT_NE(value, std::string::npos);
  text.replace(value, empty.size(), "*DefaultOption: public");
  // The temporary stream closes at the end of this statement, so the new text is on disk before
  // the description is read again.
  std::ofstream(info) << text;
  // Both the description and the cached features may stem from the unedited file. They are dropped
  // after the edit and before Settings asks for the description, or the old default would still be
  // in force.
  CPMLSingleton::Release();
  FeatureCacheReset();

  std::vector<uint8_t> block;
  auto settings = Settings(&block);
  // The user's settings hold no community: each read chain ends at the
  // default.
  for (uint32_t type : {0u, 1u, 2u}) {
    ASSERT_TRUE(settings->Load(printer_, type));
    EXPECT_EQ(Text(*settings, "CommunityName"), "public") << type;
  }
  // Once kept, it is scrambled where it is stored and read back plain.
  ASSERT_EQ(settings->SetText(nullptr, 0, "CommunityName", "office"), S_OK);
  ASSERT_TRUE(settings->Save(printer_, 4));
  EXPECT_EQ(UserValue(u"UserInfo", u"CommunityName"), plat::Utf8ToWide(EncodeScrambledText("office")));
  // A second block and settings object make sure that "office" comes from storage and not from the
  // memory of the object that saved it.
  std::vector<uint8_t> other;
  auto loaded = Settings(&other);
  ASSERT_TRUE(loaded->Load(printer_, 1));
  EXPECT_EQ(Text(*loaded, "CommunityName"), "office");
}

// ---- the seven stores by pass type ----

TEST_F(SettingsStoresTest, EveryStoreRoundTripsThroughItsPlace) {
  enum Place { kPrinterData, kUser, kFavorite, kDocPropFile };
  struct Case {
    const char* feature;
    const char* value;
    uint32_t saveType;
    uint32_t loadType;
    Place place;
    // Null for favorites, whose section is built from the setting name by GetFavoriteSubKey.
    const char16_t* section;
    const char16_t* stored;  // the text at the storage place
  };
  // In the document property file a text is kept as four hex digits per UTF-16 unit: "-3" is
  // U+002D and U+0033, so "002d0033". ColorProfileKey is a byte array whose text is hex already
  // and is stored unchanged.
  const Case cases[] = {
      {"AccountMode", "User", 0, 0, kPrinterData, u"DriverSettings", u"User"},
      {"AccountID_Admin", "1234", 0, 2, kPrinterData, u"DriverSettings", u"1234"},
      {"OwnerDepartment", "Sales", 0, 3, kUser, u"UserInfo", u"Sales"},
      {"DocumentOwner", "Mori", 1, 1, kPrinterData, u"UserInfo", u"Mori"},
      {"DocumentOwner", "Mori", 2, 0, kUser, u"UserInfo", u"Mori"},
      {"DocumentOwner", "Mori", 3, 4, kUser, u"UserInfo", u"Mori"},
      {"ConfirmAtPrint", "False", 4, 0, kUser, u"UserInfo", u"False"},
      {"TonerDensity", "-3", 1, 1, kPrinterData, u"NonDev", u"-3"},
      {"TonerDensity", "-3", 3, 3, kDocPropFile, u"NonDev", u"002d0033"},
      {"ColorProfileKey", "0a1b2c3d", 3, 4, kDocPropFile, u"NonDev", u"0a1b2c3d"},
      {"BindingGap", "1.250000", 5, 5, kFavorite, nullptr, u"1.250000"},
      {"CollateSets", "On", 5, 5, kFavorite, nullptr, u"On"},
      {"SheetsPerSide", "Four", 5, 5, kFavorite, nullptr, u"Four"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.feature) + " type " + std::to_string(c.saveType));
    std::vector<uint8_t> block;
    auto settings = Settings(&block);
    ASSERT_EQ(settings->SetText(nullptr, 0, "SettingName", "Office"), S_OK);
    ASSERT_EQ(settings->SetText(nullptr, 0, "DocPropFileName", "C:\\Users\\user\\docprop.ini"), S_OK);
    ASSERT_EQ(settings->SetText(nullptr, 0, c.feature, c.value), S_OK);
    ASSERT_TRUE(settings->Save(printer_, c.saveType));

    const std::u16string name = plat::Utf8ToWide(c.feature);
    if (c.place == kPrinterData) {
      EXPECT_EQ(PrinterData(c.section, name), c.stored);
    } else if (c.place == kUser) {
      EXPECT_EQ(UserValue(c.section, name), c.stored);
    } else if (c.place == kFavorite) {
      EXPECT_EQ(UserValue(GetFavoriteSubKey(u"Office"), name), c.stored);
    }
    if (c.place == kDocPropFile) {
      char16_t out[64] = {};
      // The key is hex-encoded like the value, so looking up the plain feature name would not find
      // the entry.
      GetPrivateProfileStringW(c.section, EncodeHexWide(name).c_str(), u"", out, 64, DocPropFile().c_str());
      EXPECT_EQ(std::u16string(out), c.stored);
      struct stat info {};
      ASSERT_EQ(::stat(plat::ToHostPath(DocPropFile()).c_str(), &info), 0);
      // The file must be readable and writable by its owner alone. The mask takes away the file
      // type bits of st_mode before the comparison.
      EXPECT_EQ(info.st_mode & 0777, 0600u);
    }

    std::vector<uint8_t> other;
    auto loaded = Settings(&other);
    // The name of the favorite and the path of the file tell Load where to read, so the fresh
    // object needs both before the call.
    ASSERT_EQ(loaded->SetText(nullptr, 0, "SettingName", "Office"), S_OK);
    ASSERT_EQ(loaded->SetText(nullptr, 0, "DocPropFileName", "C:\\Users\\user\\docprop.ini"), S_OK);
    ASSERT_TRUE(loaded->Load(printer_, c.loadType));
    EXPECT_EQ(Text(*loaded, c.feature), c.value);
  }
}

TEST_F(SettingsStoresTest, FavoritesNeedASettingName) {
  std::vector<uint8_t> block;
  auto settings = Settings(&block);
  ASSERT_EQ(settings->SetText(nullptr, 0, "TonerDensity", "9"), S_OK);
  // Without a setting name the save still reports success, but it writes no favorite; the missing
  // "Favorite" key below shows that.
  ASSERT_TRUE(settings->Save(printer_, 5));
  std::u16string key;
  ASSERT_TRUE(GetPrinterRegistryKey(printer_, &key));
  EXPECT_FALSE(CCurrentUserRegAccess(key + u"\\Favorite").KeyExists());
  // The device mode's own file name and preference never go to a favorite.
  ASSERT_EQ(settings->SetText(nullptr, 0, "SettingName", "Home"), S_OK);
  ASSERT_EQ(settings->SetText(nullptr, 0, "PrinterPreference", "True"), S_OK);
  // TonerDensity was set before the setting had a name and is still held by the object, so this
  // save writes it under the new name.
  ASSERT_TRUE(settings->Save(printer_, 5));
  EXPECT_EQ(UserValue(GetFavoriteSubKey(u"Home"), u"TonerDensity"), u"9");
  EXPECT_EQ(UserValue(GetFavoriteSubKey(u"Home"), u"PrinterPreference"), u"<none>");
  // A favorite's pass writes the device mode's and the device-independent
  // values only.
  ASSERT_EQ(settings->SetText(nullptr, 0, "AccountMode", "User"), S_OK);
  ASSERT_EQ(settings->SetText(nullptr, 0, "DocumentOwner", "Mori"), S_OK);
  ASSERT_TRUE(settings->Save(printer_, 5));
  EXPECT_EQ(PrinterData(u"DriverSettings", u"AccountMode"), u"<none>");
  EXPECT_EQ(UserValue(u"UserInfo", u"DocumentOwner"), u"<none>");
  EXPECT_EQ(UserValue(GetFavoriteSubKey(u"Home"), u"AccountMode"), u"<none>");
}

TEST_F(SettingsStoresTest, TemporaryValuesAlwaysLoadTheirDefaults) {
  std::vector<uint8_t> block;
  auto settings = Settings(&block);
  ASSERT_EQ(settings->SetText(nullptr, 0, "PreviewScale", "2.5"), S_OK);
  // The text is read back from the stored number, with six decimals, and is not the text that was
  // set.
  EXPECT_EQ(Text(*settings, "PreviewScale"), "2.500000");
  // Runs all six pass types, 0 to 5, to show that none of them keeps the value for the load that
  // follows.
  for (uint32_t type = 0; type < 6; ++type) ASSERT_TRUE(settings->Save(printer_, type));
  ASSERT_TRUE(settings->Load(printer_, 3));
  EXPECT_EQ(Text(*settings, "PreviewScale"), "1.000000");

  CPreservation* temp = settings->Store(kStoreTemporary);
  // The temporary store accepts a write of kind 0 and refuses one of kind 1. Even the accepted
  // value is not kept, so the read below finds nothing and a load falls back to the default.
  EXPECT_TRUE(temp->WriteStoreValue(0, "PreviewScale", "3"));
  EXPECT_FALSE(temp->WriteStoreValue(1, "PreviewScale", "3"));
  NString value;
  EXPECT_FALSE(temp->ReadStoreValue(0, "PreviewScale", &value));
}

// ---- read chains ----

TEST_F(SettingsStoresTest, UserInformationReadsUserThenPrinterThenDefault) {
  CPreservation_UserInfo_DocProp store;
  // A store used on its own has to be prepared in this order: Initialize names the layout blocks,
  // LayOutFeatures places the features and so settles the size, and AttachBuffer supplies memory
  // of that size. Values can be set or loaded only after that.
  store.Initialize(Description(), "EXTERNAL", "DOC_PROPERTY");
  ASSERT_GT(store.LayOutFeatures(), 0u);
  std::vector<uint8_t> buffer(store.GetSize());
  ASSERT_TRUE(store.AttachBuffer(buffer.data(), static_cast<uint32_t>(buffer.size())));
  const char* text = nullptr;
  auto load = [&]() {
    // The stale text proves that a load overwrites the value even when no place holds one. Without
    // it, an untouched buffer could pass for a loaded default.
    ASSERT_EQ(store.SetValueText(nullptr, "DocumentOwner", "stale"), S_OK);
    store.LoadValues(printer_, 1);
    ASSERT_EQ(store.GetValueText(nullptr, "DocumentOwner", &text), S_OK);
  };
  load();
  EXPECT_STREQ(text, "");  // the feature's default
  // The places are filled from the weakest to the strongest and none is emptied again, so each
  // load shows that the newly filled place wins over those below it.
  ASSERT_TRUE(WritePrinterDataString(printer_, u"UserInfo", u"DocumentOwner", u"FromPrinter"));
  load();
  EXPECT_STREQ(text, "FromPrinter");
  ASSERT_TRUE(WritePrinterRegistryString(printer_, u"UserInfo", u"DocumentOwner", u"FromUser"));
  load();
  EXPECT_STREQ(text, "FromUser");
  // Kind 0 reads the printer data only.
  store.LoadValues(printer_, 0);
  ASSERT_EQ(store.GetValueText(nullptr, "DocumentOwner", &text), S_OK);
  EXPECT_STREQ(text, "FromPrinter");
}

TEST_F(SettingsStoresTest, DeviceIndependentValuesPreferTheUserOnlyWhenAsked) {
  // The two places hold different numbers, so the loaded text tells which one was read: 1 is the
  // printer's, 2 the user's.
  ASSERT_TRUE(WritePrinterDataString(printer_, u"NonDev", u"TonerDensity", u"1"));
  ASSERT_TRUE(WritePrinterRegistryString(printer_, u"NonDev", u"TonerDensity", u"2"));
  struct Case {
    const char16_t* preference;  // null: not set
    const char* expected;
  };
  // The preference must be exactly "True". A lower-case "true" counts as not asked, just like
  // "Yes" or no property at all.
  const Case cases[] = {{u"True", "2"}, {u"true", "1"}, {u"Yes", "1"}, {nullptr, "1"}};
  for (const Case& c : cases) {
    // A new store for each case, so that the case without a preference does not inherit one from
    // the case before.
    CPreservation_NonDev store;
    store.Initialize(Description(), "OEMDM", nullptr);
    ASSERT_GT(store.LayOutFeatures(), 0u);
    std::vector<uint8_t> buffer(store.GetSize());
    ASSERT_TRUE(store.AttachBuffer(buffer.data(), static_cast<uint32_t>(buffer.size())));
    if (c.preference) store.SetProperty(u"PrinterPreference", c.preference);
    store.LoadValues(printer_, 1);
    const char* text = nullptr;
    ASSERT_EQ(store.GetValueText(nullptr, "TonerDensity", &text), S_OK);
    EXPECT_STREQ(text, c.expected) << (c.preference ? plat::WideToUtf8(c.preference) : "unset");
  }
}

TEST_F(SettingsStoresTest, DocumentPropertyFileComesFirstWhenItHoldsTheValue) {
  CPreservation_NonDev store;
  store.Initialize(Description(), "OEMDM", nullptr);
  store.LayOutFeatures();
  std::vector<uint8_t> buffer(store.GetSize());
  ASSERT_TRUE(store.AttachBuffer(buffer.data(), static_cast<uint32_t>(buffer.size())));
  // The user is preferred here but has no TonerDensity stored, so once the file is passed over the
  // chain ends at the printer's "1".
  store.SetProperty(u"PrinterPreference", u"True");
  store.SetProperty(u"DocPropFileName", DocPropFile());
  ASSERT_TRUE(WritePrinterDataString(printer_, u"NonDev", u"TonerDensity", u"1"));
  const char* text = nullptr;

  // An empty file is not read: the chain goes on to the printer data.
  HANDLE file = CreateFileW(DocPropFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The file was opened without sharing, so the handle has to be closed before the store can open
  // the file.
  CloseHandle(file);
  store.LoadValues(printer_, 4);
  ASSERT_EQ(store.GetValueText(nullptr, "TonerDensity", &text), S_OK);
  EXPECT_STREQ(text, "1");

  // Keys and values in the file are hex texts, byte arrays unchanged.
  ASSERT_TRUE(WritePrivateProfileStringW(u"NonDev", EncodeHexWide(u"TonerDensity").c_str(),
                                         EncodeHexWide(u"42").c_str(), DocPropFile().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(u"NonDev", EncodeHexWide(u"ColorProfileKey").c_str(), u"01020304",
                                         DocPropFile().c_str()));
  // The printer data still holds "1", so "42" shows that the file is asked before it.
  store.LoadValues(printer_, 4);
  ASSERT_EQ(store.GetValueText(nullptr, "TonerDensity", &text), S_OK);
  EXPECT_STREQ(text, "42");
  ASSERT_EQ(store.GetValueText(nullptr, "ColorProfileKey", &text), S_OK);
  EXPECT_STREQ(text, "01020304");
  EXPECT_EQ(EncodeHexWide(u"A"), u"0041");
}

// ---- the device mode's layout and the value operations ----

TEST_F(SettingsStoresTest, DeviceModeValuesLieInTheirOrderInsideTheBlock) {
  std::vector<uint8_t> block;
  auto settings = Settings(&block);
  CPreservation* devmode = settings->Store(kStoreDevmode);
  // Ordered by the order text: "1", "10", "2", "3", "4".
  EXPECT_EQ(devmode->GetSize(), 524u);
  ASSERT_EQ(settings->SetText(nullptr, 0, "DocPropFileName", "C:\\a"), S_OK);
  ASSERT_EQ(settings->SetText(nullptr, 0, "BindingShift", "-2"), S_OK);
  ASSERT_EQ(settings->SetText(nullptr, 0, "PrinterPreference", "True"), S_OK);
  ASSERT_EQ(settings->SetText(nullptr, 0, "CollateSets", "On"), S_OK);
  ASSERT_EQ(settings->SetText(nullptr, 0, "SheetsPerSide", "Four"), S_OK);
  const uint8_t* values = block.data() + kDevmodeStoreOffset;
  EXPECT_EQ(std::vector<uint8_t>(values, values + 10), (std::vector<uint8_t>{'C', 0, ':', 0, '\\', 0, 'a', 0, 0, 0}));
  // -2 as a 16-bit number is FFFE, stored low byte first.
  EXPECT_EQ(values[520], 0xFE);
  EXPECT_EQ(values[521], 0xFF);
  EXPECT_EQ(values[522], 1);
  // CollateSets is bit 0, and SheetsPerSide starts at bit 1. Four is the third option, so the byte
  // is 1 | 6 = 7.
  EXPECT_EQ(values[523], 1 | (3 << 1));
  // The part of the block before the store's offset does not belong to it, and setting values must
  // leave it alone.
  for (size_t i = 0; i < kDevmodeStoreOffset; ++i) EXPECT_EQ(block[i], 0) << i;

  // With a device mode given, the device mode's own store is not asked.
  const char* text = nullptr;
  // CollateSets lives in the device mode's store and so fails here, while TonerDensity belongs to
  // another store and is still answered.
  EXPECT_EQ(settings->GetText(block.data(), 0, "CollateSets", &text), E_FAIL);
  EXPECT_EQ(settings->GetText(block.data(), 0, "TonerDensity", &text), S_OK);
  EXPECT_EQ(settings->GetText(nullptr, 0, "NoSuchFeature", &text), E_FAIL);
  EXPECT_EQ(settings->SetText(nullptr, 0, "CollateSets", "Sideways"), E_FAIL);

  // A device mode attached later carries its own values.
  std::vector<uint8_t> second(4096, 0);
  settings->AttachDevmode(second.data());
  // The first block still says On. The new block is all zeros, which reads as Off, so attaching
  // switches the source of the values and copies nothing across.
  EXPECT_EQ(Text(*settings, "CollateSets"), "Off");
}

TEST_F(SettingsStoresTest, BinaryValuesTravelAsHexPairs) {
  std::vector<uint8_t> block;
  auto settings = Settings(&block);
  const uint8_t bytes[] = {0x0a, 0x1b};
  ASSERT_EQ(settings->SetBinary("ColorProfileKey", bytes, 2), S_OK);
  // The feature holds four bytes. The two given fill its start and the rest becomes zero.
  EXPECT_EQ(Text(*settings, "ColorProfileKey"), "0a1b0000");
  uint8_t out[4] = {};
  uint32_t size = 1;
  // A buffer that is too small is refused, and size then reports the four bytes needed, so a
  // caller can ask again with enough room.
  EXPECT_EQ(settings->GetBinary("ColorProfileKey", out, &size), E_OUTOFMEMORY);
  EXPECT_EQ(size, 4u);
  size = 4;
  ASSERT_EQ(settings->GetBinary("ColorProfileKey", out, &size), S_OK);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{0x0a, 0x1b, 0, 0}));
  // A value that is no hex text.
  ASSERT_EQ(settings->SetText(nullptr, 0, "OwnerDepartment", "zz"), S_OK);
  // The size is enough for a value of this length, so the failure comes from the text "zz" and not
  // from the buffer.
  size = 4;
  EXPECT_EQ(settings->GetBinary("OwnerDepartment", out, &size), E_FAIL);
  EXPECT_EQ(settings->GetBinary("NoSuchFeature", out, &size), E_FAIL);
}

TEST_F(SettingsStoresTest, LayoutBlocksReadTheDescription) {
  CPreservation_Devmode store;
  store.Initialize(Description(), "OEMDM_MUST", nullptr);
  NString type;
  uint32_t count = 0;
  ASSERT_TRUE(store.GetDataType("DocPropFileName", &type, &count));
  EXPECT_EQ(type, "STR");
  EXPECT_EQ(count, 260u);
  // A feature without a declared type counts as a single DWORD.
  ASSERT_TRUE(store.GetDataType("PaperSize", &type, &count));  // no "*DataType:"
  EXPECT_EQ(type, "DWORD");
  EXPECT_EQ(count, 1u);

  // The country features are BYTE options whatever their type says.
  CFeatureOnDevmode* made = nullptr;
  // The feature is placed at byte 3, bit 0, which is why its value is looked for in buffer[3]
  // below. The caller owns the object that comes back, hence the unique_ptr; "made" itself is used
  // again for the next feature.
  ASSERT_TRUE(store.CreateFeatureAt("RegionalPaperSetting", &made, 3, 0));
  std::unique_ptr<CFeatureOnDevmode> regional(made);
  EXPECT_NE(dynamic_cast<CFeatureOnDevmode_reagionPaperSize*>(regional.get()), nullptr);
  ASSERT_TRUE(store.AddOptions(regional.get(), "RegionalPaperSetting"));
  uint8_t buffer[4] = {};
  ASSERT_TRUE(regional->SetText(buffer, "Kai"));
  EXPECT_EQ(buffer[3], 3);

  // Options without a value are numbered from 1.
  ASSERT_TRUE(store.CreateFeatureAt("SheetsPerSide", &made, 0, 0));
  std::unique_ptr<CFeatureOnDevmode> sheets(made);
  ASSERT_TRUE(store.AddOptions(sheets.get(), "SheetsPerSide"));
  ASSERT_TRUE(sheets->SetText(buffer, "Eight"));
  // One, Two, Four, Eight are numbered 1 to 4. The feature begins at bit 0 here, so the mask takes
  // its three low bits and leaves out the rest of the byte.
  EXPECT_EQ(buffer[0] & 7, 4);

  std::vector<NString> names = {"SheetsPerSide", "PaperSize", "BindingShift", "DocPropFileName"};
  // The list is filtered as well as sorted: PaperSize drops out, and the other three come back by
  // their order text whatever order they were given in.
  store.OrderFeatures(&names);
  EXPECT_EQ(names, (std::vector<NString>{"DocPropFileName", "BindingShift", "SheetsPerSide"}));
}

}  // namespace
