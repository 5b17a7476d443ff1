// Device models: the container's kinds and their order, the plug-in
// model's values from the sample description, the core-driver models over
// the print core's helper and its snapshot, and the public device mode.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "host/print_core_standin.h"
#include "model/core_models.h"
#include "description_test_util.h"
#include "model/plugin_model.h"
#include "model/pml_tree.h"
#include "model/user_registry.h"
#include "sample_printer.h"

using Qzpf::CDDAttribute;

namespace {

// Reads an attribute's value as UTF-16 text up to its terminator and copies it, so a later
// question to the model can't change the result. The value must not be null, and its type isn't
// checked here.
std::u16string Wide(const void* value) { return static_cast<const char16_t*>(value); }

// A model that answers a fixed result, to see the kind order.
class FixedModel : public CDeviceModel {
 public:
  explicit FixedModel(HRESULT answer) : answer_(answer) {}
  // The text is set whatever the result is, so the tests of the kind order have to look at the
  // result and not at the text.
  HRESULT GetOption(const char*, const char** option) override {
    *option = "fixed";
    return answer_;
  }

 private:
  HRESULT answer_;
};

class DeviceModelTest : public pcltest::SysRootTest {};

TEST_F(DeviceModelTest, ContainerKeepsOneModelPerKindAndAsksInKindOrder) {
  CDeviceModelContainer container;
  const char* option = nullptr;
  // With no model to ask, the walk answers E_FAIL; a model that is there but has no answer gives
  // S_FALSE, as the next step shows.
  EXPECT_EQ(container.InKindOrder([&](CDeviceModel* m) { return m->GetOption("X", &option); }), E_FAIL);
  EXPECT_EQ(container.GetModel(kModelPublic), nullptr);

  std::unique_ptr<CDeviceModel> nothing = std::make_unique<FixedModel>(S_FALSE);
  ASSERT_TRUE(container.SetModel(kModelPlugIn, nothing));
  EXPECT_EQ(container.InKindOrder([&](CDeviceModel* m) { return m->GetOption("X", &option); }), S_FALSE);
  std::unique_ptr<CDeviceModel> second = std::make_unique<FixedModel>(S_OK);
  CDeviceModel* kept = second.get();
  // SetModel takes the pointer by reference, so a refusal leaves the model with the caller, and
  // the same object can then be set for a kind that is free.
  EXPECT_FALSE(container.SetModel(kModelPlugIn, second));  // the kind is taken: the caller keeps it
  EXPECT_EQ(second.get(), kept);
  ASSERT_TRUE(container.SetModel(kModelPublic, second));
  // One model now answers S_FALSE and the other S_OK. S_OK is the result, so a model without an
  // answer doesn't hide one that has it.
  EXPECT_EQ(container.InKindOrder([&](CDeviceModel* m) { return m->GetOption("X", &option); }), S_OK);

  host::CoreHelperUni uni({});
  host::CoreHelperUni other({});
  container.CreateGpdModel(&uni);
  EXPECT_TRUE(container.IsCoreGpd());
  container.CreatePpdModel(nullptr);  // kind 1 is taken
  EXPECT_TRUE(container.IsCoreGpd());
  // The cast looks at the object itself and so confirms that the refused PPD model didn't replace
  // the GPD model.
  EXPECT_NE(dynamic_cast<CDeviceModel_Gpd*>(container.GetModel(kModelCore)), nullptr);
  container.AttachPpdHelper(nullptr);  // reaches the GPD model, which ignores it
  EXPECT_NE(container.GetModel(kModelCore), nullptr);
}

TEST_F(DeviceModelTest, GpdModelAnswersFromTheSnapshotWithTheKeywordBound) {
  // Each entry gives a feature's name, its options, its current option and, where there is a
  // fourth part, its group. The fourth name holds quotes and brackets to test how keywords enter
  // the snapshot's query.
  host::CoreHelperUni helper({{"Duplex", {"None", "Vertical"}, "None"},
                              {"InstalledMemory", {"64MB", "128MB"}, "64MB", "PRINTER_PROPERTY"},
                              {"Copies", {"1"}, "1"},
                              {"Quote\"]or[\"1", {"a"}, "a"},
                              {"Resolution", {"600dpi", "1200dpi"}, "600dpi"}});
  CDeviceModel_Gpd model(&helper);
  uint32_t type = 0;
  const void* value = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(model.GetFeatureAttribute("Resolution", "DefaultOption", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "600dpi");
  EXPECT_EQ(type, kAttrText);
  // The size counts the terminator: six characters and the null.
  EXPECT_EQ(size, 7u);
  // The group PRINTER_PROPERTY comes out as "InstallableOptions". Duplex has no group given and
  // gets an empty text, still with S_OK.
  ASSERT_EQ(model.GetFeatureAttribute("InstalledMemory", "OpenGroupType", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "InstallableOptions");
  ASSERT_EQ(model.GetFeatureAttribute("Duplex", "OpenGroupType", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "");
  // A keyword the core makes itself, and one the snapshot lacks.
  ASSERT_EQ(model.GetFeatureAttribute("%Internal", "Anything", &type, &value, &size), S_OK);
  EXPECT_EQ(Wide(value), u"DummyFeatureName");
  // For an unknown feature the name itself is the answer, as wide text, and S_FALSE marks it as a
  // stopgap. Its size is in bytes: seven letters and the terminator, two bytes each, make 16.
  EXPECT_EQ(model.GetFeatureAttribute("Missing", "DisplayName", &type, &value, &size), S_FALSE);
  EXPECT_EQ(Wide(value), u"Missing");
  EXPECT_EQ(size, 16u);
  EXPECT_EQ(model.GetFeatureAttribute("Duplex", "Other", &type, &value, &size), S_FALSE);
  // A keyword with quotes and brackets is only a value of the query: it
  // finds its own feature and nothing else.
  ASSERT_EQ(model.GetFeatureAttribute("Quote\"]or[\"1", "DefaultOption", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "a");
  // Joined into the query as text, this keyword would make a condition that is true for each
  // feature. Bound as a value it equals no name, hence S_FALSE.
  EXPECT_EQ(model.GetFeatureAttribute("x\" or \"1\"=\"1", "DefaultOption", &type, &value, &size), S_FALSE);

  std::list<std::string> features;
  // Duplex and Copies are fields of the public device mode and InstalledMemory is an installable
  // option, so these three are left out of the five.
  ASSERT_TRUE(model.GetDocumentFeatures(&features));
  EXPECT_EQ(features, (std::list<std::string>{"Quote\"]or[\"1", "Resolution"}));
  // The snapshot was asked for once.
  int snapshots = 0;
  // The search from position 0 is a test for the beginning of the call's text, and its truth value
  // adds 1 or 0.
  for (const auto& c : helper.calls) snapshots += c.rfind("CreateDefaultGDLSnapshot", 0) == 0;
  EXPECT_EQ(snapshots, 1);
}

TEST_F(DeviceModelTest, GpdModelWithoutASnapshotFails) {
  host::CoreHelperUni helper({{"Duplex", {"None"}, "None"}});
  helper.snapshotFails = true;
  CDeviceModel_Gpd model(&helper);
  uint32_t type = 0;
  const void* value = nullptr;
  uint32_t size = 0;
  // The failure isn't kept. Once the helper works again, the same question to the same model
  // succeeds.
  EXPECT_EQ(model.GetFeatureAttribute("Duplex", "DisplayName", &type, &value, &size), E_FAIL);
  helper.snapshotFails = false;  // tried again on the next question
  EXPECT_EQ(model.GetFeatureAttribute("Duplex", "DisplayName", &type, &value, &size), S_OK);
  // A model without a helper can be made, and it is the questions that fail.
  CDeviceModel_Gpd none(nullptr);
  const char* option = nullptr;
  EXPECT_EQ(none.GetOption("Duplex", &option), E_FAIL);
  EXPECT_EQ(none.GetFeatureAttribute("Duplex", "DisplayName", &type, &value, &size), E_FAIL);
}

TEST_F(DeviceModelTest, PublicModelReadsAndWritesTheDeviceModeFields) {
  // 220 bytes are the size of a DEVMODEW. The model works in this buffer itself, so the test can
  // check its writes in dm and change fields behind its back.
  std::vector<uint8_t> dm(220, 0);
  CDeviceModel_public model(dm.data());
  const char* option = nullptr;
  ASSERT_EQ(model.GetOption("Collate", &option), S_OK);
  EXPECT_STREQ(option, "Off");
  // Starts at 9 so that the 0 afterwards proves that SetOption wrote it.
  DWORD result = 9;
  ASSERT_EQ(model.SetOption({"Collate", "On"}, &result), S_OK);
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(dm[100], 1);
  // The low byte of the paper size field. The value has no option name and is answered as the
  // decimal text "9".
  dm[78] = 9;
  ASSERT_EQ(model.GetOption("PaperSize", &option), S_OK);
  EXPECT_STREQ(option, "9");
  ASSERT_EQ(model.SetOption({"PaperSize", "A4"}, &result), S_OK);
  EXPECT_EQ(dm[78], 0);  // "A4" is no decimal number
  // This field is four bytes wide, lowest byte first; "Device" is the value 4.
  ASSERT_EQ(model.SetOption({"ICMMethod", "Device"}, &result), S_OK);
  EXPECT_EQ(std::vector<uint8_t>(dm.begin() + 188, dm.begin() + 192), (std::vector<uint8_t>{4, 0, 0, 0}));
  // The high byte is set so that the field holds 256 + 2 = 258. The low byte alone would be a
  // valid option, so a comparison of one byte would wrongly find it; with both bytes the number
  // itself is the answer.
  dm[95] = 1;  // "Duplex" compares 2 bytes only: 0x0102 is no option
  dm[94] = 2;
  ASSERT_EQ(model.GetOption("Duplex", &option), S_OK);
  EXPECT_STREQ(option, "258");
  ASSERT_EQ(model.SetOption({"FormName", "Letter Small"}, &result), S_OK);
  ASSERT_EQ(model.GetOption("FormName", &option), S_OK);
  EXPECT_STREQ(option, "Letter Small");
  // The field holds 32 characters including the terminator. A longer name is cut to 31 and the
  // call still succeeds.
  ASSERT_EQ(model.SetOption({"FormName", "A name that is much longer than thirty-one characters"}, &result), S_OK);
  ASSERT_EQ(model.GetOption("FormName", &option), S_OK);
  EXPECT_EQ(std::strlen(option), 31u);
  // The name starts at byte 102, and 31 characters of two bytes take 62, so the terminator's low
  // byte is at 102 + 62.
  EXPECT_EQ(dm[102 + 62], 0);  // the terminator stays inside the field

  const char* const* options = nullptr;
  // Starts at 5 to show that the failed call sets the count back to 0. Copies is a plain number
  // with no list of options.
  uint32_t count = 5;
  EXPECT_EQ(model.EnumOptions("Copies", &options, &count), E_FAIL);
  EXPECT_EQ(count, 0u);
  ASSERT_EQ(model.EnumOptions("TTOption", &options, &count), S_OK);
  EXPECT_EQ(count, 4u);
  EXPECT_STREQ(options[2], "Download");
  uint32_t type = 0;
  const void* value = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(model.GetFeatureAttribute("TTOption", "DefaultOption", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "SubDev");
  ASSERT_EQ(model.GetFeatureAttribute("Copies", "OpenGroupType", &type, &value, &size), S_OK);
  EXPECT_EQ(size, 2u);
  ASSERT_EQ(model.GetOptionAttribute("Orientation", "Landscape", "DisplayName", &type, &value, &size), S_OK);
  EXPECT_EQ(Wide(value), u"Landscape");
  // Copies has no named options, so there is none whose display name could be given, whereas
  // Orientation has them.
  EXPECT_EQ(model.GetOptionAttribute("Copies", "1", "DisplayName", &type, &value, &size), E_INVALIDARG);

  // Without a buffer the model can still be made, but reading and writing are refused with
  // E_INVALIDARG.
  CDeviceModel_public detached(nullptr);
  EXPECT_EQ(detached.GetOption("Collate", &option), E_INVALIDARG);
  EXPECT_EQ(detached.SetOption({"Collate", "On"}, &result), E_INVALIDARG);
}

TEST_F(DeviceModelTest, PlainWideValuesAreCodePage932) {
  const std::u16string path = u"C:\\desc\\j.pmlt";
  // The two bytes of the name are one Japanese character in code page 932, written to the file as
  // they are.
  ASSERT_TRUE(spguitest::WriteLayerFile(path, "*Feature: J\n{\n*Name: \x82\xa0\n}\n*Feature: K\n"));
  Qzpf::CPmlTree tree(path);
  // The model gets this description's address, so the description has to be declared first and
  // outlive it.
  Qzpf::CDeviceDescription_PlugIn_bin description{Qzpf::CPmlTable(tree)};
  CDeviceModel_PlugIn model(&description, nullptr);
  uint32_t type = 0;
  const void* value = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(model.GetFeatureDisplayName("J", &type, &value, &size), S_OK);
  EXPECT_EQ(Wide(value), u"\u3042");
  // One character and the terminator, two bytes each. Read as two separate characters, the name
  // would give 6.
  EXPECT_EQ(size, 4u);
  // Keyword text isn't converted: the same two bytes come back as they were in the file.
  ASSERT_EQ(model.GetFeatureKeywordText("J", "*Name:", &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "\x82\xa0");
  // Without a name the fallback is answered and nothing is cached.
  ASSERT_EQ(model.GetFeatureDisplayName("K", &type, &value, &size), S_OK);
  EXPECT_EQ(Wide(value), u"unknown");
}

class SampleModelTest : public spguitest::SamplePrinterTest {};

TEST_F(SampleModelTest, PlugInModelValuesAndDisplayNames) {
  CDeviceModel_PlugIn model(Description(), nullptr);
  uint32_t type = 0;
  const void* value = nullptr;
  uint32_t size = 0;
  // A string reference resolves through the string module.
  ASSERT_EQ(model.GetFeatureDisplayName("CoverOptions", &type, &value, &size), S_OK);
  EXPECT_EQ(type, kAttrWide);
  EXPECT_EQ(Wide(value), u"Covers");
  const void* cached = value;
  ASSERT_EQ(model.GetFeatureDisplayName("CoverOptions", &type, &value, &size), S_OK);
  // The same address shows that the second question was answered from the cache and not by a new
  // conversion.
  EXPECT_EQ(value, cached);
  // "*Name:" when there is no "*rcNameID:", the fallback when neither.
  ASSERT_EQ(model.GetOptionDisplayName("SPInputSlot", "Bypass", &type, &value, &size), S_OK);
  EXPECT_EQ(Wide(value), u"Bypass Tray");
  ASSERT_EQ(model.GetFeatureDisplayName("RegionalPaperSetting", &type, &value, &size), S_OK);
  EXPECT_EQ(Wide(value), u"unknown");
  // The fallback counts like other wide texts: seven letters and the terminator make 16 bytes.
  EXPECT_EQ(size, 16u);
  ASSERT_EQ(model.GetOptionRegisterName("Units", "Mm", &type, &value, &size), S_OK);
  EXPECT_EQ(Wide(value), u"unknown");

  ASSERT_EQ(model.ReadTextValue(nullptr, "*RegSubKey:", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "PCL Office\\Office Colour MFP C45 Special Pages");
  Qzpf::CDDElement covers(model.Description(), 0);
  ASSERT_EQ(model.Description()->FindElementByValue(nullptr, &covers, "*Feature:", "CoverOptions"), S_OK);
  // ReadTextValue resolves the string reference as well, but answers narrow text, so "Covers" has
  // the size 7 and not 14.
  ASSERT_EQ(model.ReadTextValue(&covers, "*rcNameID:", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "Covers");
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(model.ReadTextValue(&covers, "", &type, &value, &size), E_INVALIDARG);
  EXPECT_EQ(model.ReadTextValue(&covers, "*rcNameID:", &type, &value, nullptr), E_FAIL);

  ASSERT_EQ(model.GetFeatureBitmap("CoverOptions", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "OCC45SP.rsb=200");
  // Display names fall back to "unknown", but a missing bitmap is a failure, so the caller has to
  // test the result before using the value.
  EXPECT_EQ(model.GetFeatureBitmap("Units", &type, &value, &size), E_FAIL);  // no fallback

  ASSERT_EQ(model.GetDefaultOption("SPPaperSize", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "A4");
  ASSERT_EQ(model.GetDefaultOption("SP_CNST_6551", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "False");
  ASSERT_EQ(model.GetBooleanValue(nullptr, "*DeleteSPInfo:", &type, &value, &size), S_OK);
  // A boolean is handed out as a 32-bit number, 0 or 1, and not as the text in the description.
  EXPECT_EQ(*static_cast<const uint32_t*>(value), 0u);
  ASSERT_EQ(model.GetBooleanValue(nullptr, "*AllowTicket:", &type, &value, &size), S_OK);
  EXPECT_EQ(*static_cast<const uint32_t*>(value), 1u);
  ASSERT_EQ(model.GetBytesValue(nullptr, "*BidiEXE:", &type, &value, &size), S_OK);
  EXPECT_EQ(type, kAttrBytes);
  EXPECT_EQ(size, 7u);

  const char* const* list = nullptr;
  uint32_t count = 0;
  ASSERT_EQ(model.EnumOptions("InsertOptions", &list, &count), S_OK);
  ASSERT_EQ(count, 2u);
  EXPECT_STREQ(list[1], "Before");
  EXPECT_EQ(model.EnumOptions("NoSuchFeature", &list, &count), E_FAIL);
  CDDAttribute attribute;
  ASSERT_EQ(model.GetOptionKeyword("SPPaperSize", "Letter", "*TAVIValue:", &attribute), S_OK);
  std::string text;
  // The attribute stands on the option Letter; a keyword that isn't there is an error and not an
  // empty text.
  EXPECT_EQ(attribute.GetValue("*Nothing:", &text), E_INVALIDARG);
  // Marks around each part keep the borders clear: without them "AB" with "C" and "A" with "BC"
  // would share one key. The null option is left out of the key.
  EXPECT_EQ(CDeviceModel_PlugIn::MakeCacheKey("Duplex", nullptr, "DisplayName"), "*%*Duplex*%**%*DisplayName*%*");
  // A missing description is refused when the model is made, unlike the missing helper and buffer
  // of the other models.
  EXPECT_THROW(CDeviceModel_PlugIn(nullptr, nullptr), std::invalid_argument);
}

TEST_F(SampleModelTest, CoreModelsKeepTheirOptionsInThePrintersKey) {
  // The current resolution is the second option, so the saved text can't be confused with the
  // first in the list.
  host::CoreHelperUni helper({{"Resolution", {"600dpi", "1200dpi"}, "1200dpi"},
                              {"Copies", {"1"}, "1"},
                              {"Tray", {"Auto", "Tray1"}, "Auto", "PRINTER_PROPERTY"}});
  CDeviceModel_Gpd gpd(&helper);
  gpd.SaveToPrinterKey(printer_, u"", 0);  // no sub key: nothing
  std::u16string text;
  EXPECT_FALSE(Qzpf::ReadPrinterRegistryString(printer_, u"Core", u"Resolution", &text));
  gpd.SaveToPrinterKey(printer_, u"Core", 0);
  ASSERT_TRUE(Qzpf::ReadPrinterRegistryString(printer_, u"Core", u"Resolution", &text));
  EXPECT_EQ(text, u"1200dpi");
  EXPECT_FALSE(Qzpf::ReadPrinterRegistryString(printer_, u"Core", u"Copies", &text));  // a public-mode feature
  EXPECT_FALSE(Qzpf::ReadPrinterRegistryString(printer_, u"Core", u"Tray", &text));    // an installable option

  // The stored text now differs from the helper's current option, so the load has to carry it over
  // for the check to hold.
  ASSERT_TRUE(Qzpf::WritePrinterRegistryString(printer_, u"Core", u"Resolution", u"600dpi"));
  gpd.LoadFromPrinterKey(printer_, u"Core", 0);
  EXPECT_EQ(helper.current["Resolution"], "600dpi");

  std::vector<uint8_t> dm(220, 0);
  // Byte 100 is the collate field, saved below by its option name "On" and not as a number.
  dm[100] = 1;
  CDeviceModel_public pub(dm.data());
  pub.SaveToPrinterKey(printer_, u"Public", 0);
  ASSERT_TRUE(Qzpf::ReadPrinterRegistryString(printer_, u"Public", u"Collate", &text));
  EXPECT_EQ(text, u"On");
  ASSERT_TRUE(Qzpf::WritePrinterRegistryString(printer_, u"Public", u"Orientation", u"Landscape"));
  pub.LoadFromPrinterKey(printer_, u"Public", 0);
  // Byte 76 is the orientation field, still 0 before the load; the stored name "Landscape" is
  // turned back into its number, 2.
  EXPECT_EQ(dm[76], 2);
}

}  // namespace
