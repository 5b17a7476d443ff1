// Per-user data of a printer: the registry access object, the printer's
// key and the clean-up of keys whose printers are gone, the feature
// keyword cache, custom paper forms and the names of stored favorites.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "model/favorite_names.h"
#include "model/feature_cache.h"
#include "model/forms.h"
#include "model/printer_files.h"
#include "model/user_registry.h"
#include "description_test_util.h"
#include "sample_printer.h"
#include "win/error.h"
#include "win/registry.h"

using namespace Qzpf;

namespace {

const std::u16string kRoot = u"Software\\PCL Office\\Office Colour MFP C45 Special Pages";

bool KeyThere(const std::u16string& path) { return CCurrentUserRegAccess(path).KeyExists(); }

class UserRegistryTest : public spguitest::SamplePrinterTest {};

TEST_F(UserRegistryTest, AccessObjectReadsWhatItWrites) {
  CCurrentUserRegAccess key(u"Software\\Test\\Key");
  std::list<std::u16string> names;
  EXPECT_FALSE(key.EnumSubKeys(&names));
  EXPECT_TRUE(names.empty());
  DWORD number = 77;
  EXPECT_FALSE(key.GetDword(u"Missing", &number));
  EXPECT_EQ(number, 77u);

  ASSERT_TRUE(key.SetString(u"Text", u"abc"));
  HKEY h = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Test\\Key", 0, KEY_READ, &h), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD bytes = 0;
  RegQueryValueExW(h, u"Text", nullptr, &type, nullptr, &bytes);
  RegCloseKey(h);
  EXPECT_EQ(bytes, 6u);  // no terminator
  std::u16string text;
  ASSERT_TRUE(key.GetString(u"Text", &text));
  EXPECT_EQ(text, u"abc");

  ASSERT_TRUE(key.SetDword(u"Number", 0x01020304));
  ASSERT_TRUE(key.GetDword(u"Number", &number));
  EXPECT_EQ(number, 0x01020304u);
  uint8_t buffer[4] = {};
  DWORD count = sizeof(buffer);
  EXPECT_FALSE(key.GetBinary(u"Number", buffer, &count));  // a DWORD is no binary value
  ASSERT_TRUE(key.SetBinary(u"Empty", nullptr, 0));
  count = sizeof(buffer);
  ASSERT_TRUE(key.GetBinary(u"Empty", buffer, &count));
  EXPECT_EQ(count, 0u);
  const uint8_t big[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(key.SetBinary(u"Big", big, 8));
  count = sizeof(buffer);
  EXPECT_FALSE(key.GetBinary(u"Big", buffer, &count));
  EXPECT_EQ(count, 8u);

  ASSERT_TRUE(key.EnumValues(&names));
  EXPECT_EQ(names.size(), 4u);
  ASSERT_TRUE(key.DeleteValue(u"Big"));
  ASSERT_TRUE(CCurrentUserRegAccess(u"Software\\Test\\Key\\Child").SetDword(u"x", 1));
  ASSERT_TRUE(key.EnumSubKeys(&names));
  EXPECT_EQ(names, (std::list<std::u16string>{u"Child"}));
  EXPECT_TRUE(key.DeleteSubKey(u"Child"));
  EXPECT_FALSE(KeyThere(u"Software\\Test\\Key\\Child"));
  EXPECT_EQ(GetFavoriteSubKey(u"A"), u"Favorite\\0041");
}

TEST_F(UserRegistryTest, PrintersKeyIsBelowTheDescriptionsRoot) {
  EXPECT_EQ(GetRegistryRoot(printer_), kRoot);
  std::u16string key;
  ASSERT_TRUE(GetPrinterRegistryKey(printer_, &key));
  std::u16string id;
  ASSERT_TRUE(GetPrinterId(printer_, &id));
  EXPECT_EQ(key, kRoot + u"\\" + id);
  ASSERT_TRUE(WritePrinterRegistryString(printer_, u"Sub", u"Value", u"text"));
  std::u16string text;
  ASSERT_TRUE(ReadPrinterRegistryString(printer_, u"Sub", u"Value", &text));
  EXPECT_EQ(text, u"text");
  // The key carries the printer's attributes as its unnamed value.
  uint8_t attributes[4] = {};
  DWORD count = 4;
  ASSERT_TRUE(CCurrentUserRegAccess(key).GetBinary(u"", attributes, &count));
  EXPECT_EQ(count, 4u);
  EXPECT_TRUE(attributes[0] & 0x40);

  // A description without "*RegSubKey:".
  CPMLSingleton::Release();
  const std::u16string main = DriverFolder() + u"OCC45SP.pmlt";
  std::string content = spguitest::ReadLayerFile(main);
  content.replace(content.find("*RegSubKey:"), 11, "*NoSubKey:");
  ASSERT_TRUE(spguitest::WriteLayerFile(main, content));
  DeleteFileW(CPmlFileInfo(printer_).GetCacheFileName(1).c_str());
  EXPECT_EQ(GetRegistryRoot(printer_), u"Software\\Undefined\\Print Driver Data");
}

TEST_F(UserRegistryTest, KeysOfDeletedLocalPrintersAreRemoved) {
  std::string error;
  ASSERT_TRUE(host::InstallSamplePrinter("Second MFP", &error)) << error;
  std::u16string secondName = u"Second MFP";
  PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE second = nullptr;
  ASSERT_TRUE(OpenPrinterW(&secondName[0], &second, &defaults));
  ASSERT_TRUE(WritePrinterRegistryString(second, u"", u"V", u"x"));
  std::u16string secondKey;
  ASSERT_TRUE(GetPrinterRegistryKey(second, &secondKey));
  ASSERT_TRUE(DeletePrinter(second));
  ClosePrinter(second);

  // Keys that stay: a printer connection's (no local mark), one without a
  // mark, and that of a local printer whose identifier is a text.
  ASSERT_TRUE(CCurrentUserRegAccess(kRoot + u"\\CONNECTION").SetBinary(u"", "\0\0\0\0", 4));
  ASSERT_TRUE(CCurrentUserRegAccess(kRoot + u"\\Unmarked").SetDword(u"x", 1));
  ASSERT_TRUE(host::InstallSamplePrinter("Text MFP", &error)) << error;
  std::u16string textName = u"Text MFP";
  HANDLE text = nullptr;
  ASSERT_TRUE(OpenPrinterW(&textName[0], &text, &defaults));
  ASSERT_TRUE(WritePrinterDataString(text, u"", u"PRNID", u"Office:older-text-id"));
  ClosePrinter(text);
  ASSERT_TRUE(CCurrentUserRegAccess(kRoot + u"\\Office:older-text-id").SetBinary(u"", "\x40\0\0\0", 4));
  ASSERT_TRUE(KeyThere(secondKey));

  // The first printer's key is made now: the clean-up runs.
  ASSERT_TRUE(WritePrinterRegistryString(printer_, u"", u"V", u"y"));
  EXPECT_FALSE(KeyThere(secondKey));
  EXPECT_TRUE(KeyThere(kRoot + u"\\CONNECTION"));
  EXPECT_TRUE(KeyThere(kRoot + u"\\Unmarked"));
  EXPECT_TRUE(KeyThere(kRoot + u"\\Office:older-text-id"));
}

TEST_F(UserRegistryTest, KeysOfExistingPrintersStay) {
  std::string error;
  ASSERT_TRUE(host::InstallSamplePrinter("Kept MFP", &error)) << error;
  std::u16string keptName = u"Kept MFP";
  PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE kept = nullptr;
  ASSERT_TRUE(OpenPrinterW(&keptName[0], &kept, &defaults));
  ASSERT_TRUE(WritePrinterRegistryString(kept, u"", u"V", u"x"));
  std::u16string keptKey;
  ASSERT_TRUE(GetPrinterRegistryKey(kept, &keptKey));
  ClosePrinter(kept);
  ASSERT_TRUE(WritePrinterRegistryString(printer_, u"", u"V", u"y"));
  EXPECT_TRUE(KeyThere(keptKey));
}

class UserDataTest : public spguitest::SamplePrinterTest {
 protected:
  void TearDown() override {
    CForm::Release();
    FeatureCacheReset();
    spguitest::SamplePrinterTest::TearDown();
  }
};

TEST_F(UserDataTest, FeatureCacheIsFilledOnceFromTheDescription) {
  FeatureCacheReset();
  auto* d = Description();
  FeatureCacheFill(d);
  const char* value = nullptr;
  ASSERT_EQ(FeatureCacheGet("SPPaperSize", "*DataType:", &value), S_OK);
  EXPECT_STREQ(value, "INTEGER");
  ASSERT_EQ(FeatureCacheGet("SPPaperSize", "Letter", &value), S_OK);
  EXPECT_STREQ(value, "1");
  EXPECT_EQ(FeatureCacheGet("Units", "*DataType:", &value), E_FAIL);
  EXPECT_EQ(FeatureCacheGet("ROMVersion", "Standard", &value), E_FAIL);  // an option without "*Value:"
  EXPECT_EQ(FeatureCacheGet(nullptr, "*Name:", &value), E_FAIL);
  EXPECT_EQ(FeatureCacheGet("Units", "*Name:", nullptr), E_FAIL);
  EXPECT_EQ(FeatureCachePut(nullptr, "*Name:", "x"), E_FAIL);
  // A second fill with another description changes nothing.
  CDeviceDescription_PlugIn_bin other(CPmlTable::FromBytes({}));
  FeatureCacheFill(&other);
  ASSERT_EQ(FeatureCacheGet("SPPaperSize", "Letter", &value), S_OK);
}

TEST_F(UserDataTest, LocalFormsAreKeptPerUser) {
  CForm& forms = CForm::Instance(printer_);
  EXPECT_EQ(forms.GetMaxLocal(), 20u);
  EXPECT_EQ(forms.CountLocal(), 0u);
  FormRecord form;
  form.kind = 2;
  form.name = u"Ticket";
  form.width = 100000;
  form.length = 200000;
  ASSERT_TRUE(forms.Add(form));
  form.name = u"ticket";  // names differ in case: two forms
  form.width = 110000;
  ASSERT_TRUE(forms.Add(form));
  ASSERT_EQ(forms.CountLocal(), 2u);
  FormRecord found;
  ASSERT_TRUE(forms.FindByName(u"Ticket", 2, &found));
  EXPECT_EQ(found.paperCode, 256u);
  EXPECT_EQ(found.right, 100000);
  EXPECT_EQ(found.bottom, 200000);
  EXPECT_EQ(found.key.substr(0, 4), "QZL_");
  EXPECT_EQ(found.displayText, u"Ticket (3.9 x 7.8 in)");  // the root's user measures in inches
  ASSERT_TRUE(forms.FindByKey(found.key, &found));
  uint64_t flags = 9;
  EXPECT_TRUE(forms.NameExists(u"ticket", 2, &flags));
  EXPECT_EQ(flags, 0u);
  ASSERT_TRUE(forms.Delete(found));
  EXPECT_EQ(forms.CountLocal(), 1u);
  const std::u16string key = GetRegistryRoot(printer_) + u"\\CustomForms\\" + EncodeHexWide(u"ticket");
  EXPECT_TRUE(CCurrentUserRegAccess(key).KeyExists());
}

TEST_F(UserDataTest, AnIncompleteLocalFormStopsTheLoad) {
  const std::u16string root = GetRegistryRoot(printer_) + u"\\CustomForms\\";
  ASSERT_TRUE(CCurrentUserRegAccess(root + EncodeHexWide(u"A")).SetDword(u"FormLength", 1000));
  ASSERT_TRUE(CCurrentUserRegAccess(root + EncodeHexWide(u"B")).SetDword(u"FormLength", 1000));
  ASSERT_TRUE(CCurrentUserRegAccess(root + EncodeHexWide(u"B")).SetDword(u"FormWidth", 1000));
  CFormLocal local(printer_, 20, GetRegistryRoot(printer_) + u"\\CustomForms");
  EXPECT_FALSE(local.Load());
  EXPECT_EQ(local.Count(), 0u);
}

TEST_F(UserDataTest, CommonFormsComeFromTheSpooler) {
  CForm& forms = CForm::Instance(printer_);
  const size_t before = forms.CountCommon();  // the built-in forms are not listed
  FormRecord form;
  form.kind = 1;
  form.name = u"Shared Label";
  form.width = 50000;
  form.length = 80000;
  form.right = 50000;
  form.bottom = 80000;
  ASSERT_TRUE(forms.Add(form));
  EXPECT_EQ(forms.CountCommon(), before + 1);
  FormRecord found;
  ASSERT_TRUE(forms.FindByName(u"Shared Label", 1, &found));
  EXPECT_EQ(found.key, "QZC_" + std::to_string(found.paperCode));
  uint64_t flags = 7;
  EXPECT_TRUE(forms.NameExists(u"SHARED LABEL", 1, &flags));
  EXPECT_EQ(flags, 0u);
  EXPECT_TRUE(forms.NameExists(u"a4", 1, &flags));  // a built-in form exists, though not listed
  EXPECT_EQ(flags, 1u);
  EXPECT_EQ(forms.GetDatabaseAccess(), 3);
  EXPECT_FALSE(forms.NameExists(u"FormForTryDBAccess", 1, &flags));  // the probe cleaned up
  std::list<FormRecord> all;
  forms.GetAll(&all, 3);
  EXPECT_EQ(all.size(), forms.CountCommon() + forms.CountLocal());
}

TEST_F(UserDataTest, FavoriteNamesAreListedAndDeleted) {
  CFavoriteRegInfo none(printer_);
  EXPECT_EQ(none.GetCount(), 0u);
  EXPECT_EQ(none.GetName(0), u"");
  EXPECT_FALSE(none.Delete(u"Draft"));
  std::u16string key;
  ASSERT_TRUE(GetPrinterRegistryKey(printer_, &key));
  for (const char16_t* name : {u"Draft", u"Booklet", u"Colour"}) {
    ASSERT_TRUE(CCurrentUserRegAccess(key + u"\\" + GetFavoriteSubKey(name)).SetDword(u"Order", 1));
  }
  CFavoriteRegInfo favorites(printer_);
  ASSERT_EQ(favorites.GetCount(), 3u);
  size_t index = 9;
  EXPECT_FALSE(favorites.IndexOf(u"draft", &index));
  ASSERT_TRUE(favorites.IndexOf(favorites.GetName(2), &index));
  EXPECT_EQ(index, 2u);
  const std::u16string third = favorites.GetName(2);
  ASSERT_TRUE(favorites.Delete(favorites.GetName(1)));
  EXPECT_EQ(favorites.GetCount(), 2u);
  ASSERT_TRUE(favorites.IndexOf(third, &index));
  EXPECT_EQ(index, 1u);
  EXPECT_TRUE(favorites.Delete(u"Nobody"));
  EXPECT_EQ(favorites.GetCount(), 2u);
}

}  // namespace
