// Loading the printer's description once per process: from the
// description files with the pre-configuration, from the user's cache, or
// from a shipped compiled description; errors reach the caller and the
// next request tries again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description_test_util.h"
#include "model/description_loader.h"
#include "model/pml_tree.h"
#include "model/preconfig.h"
#include "sample_printer.h"
#include "win/file.h"

using Qzpf::CPMLSingleton;
using Qzpf::CPmlError;
using Qzpf::CPmlFileInfo;
using Qzpf::CPmlTable;
using spguitest::ReadLayerFile;
using spguitest::WriteLayerFile;

namespace {

class DescriptionLoadingTest : public spguitest::SamplePrinterTest {
 protected:
  std::u16string UserCache() { return CPmlFileInfo(printer_).GetCacheFileName(1); }
  // Makes the driver's dependent files these names (in the driver folder).
  void SetDependentFiles(const std::vector<std::u16string>& names) {
    DWORD needed = 0;
    GetPrinterDriverW(printer_, nullptr, 3, nullptr, 0, &needed);
    std::vector<uint8_t> block(needed);
    ASSERT_TRUE(GetPrinterDriverW(printer_, nullptr, 3, block.data(), needed, &needed));
    auto* info = reinterpret_cast<DRIVER_INFO_3W*>(block.data());
    std::u16string deps;
    for (const std::u16string& name : names) {
      deps += name;
      deps.push_back(u'\0');
    }
    deps.push_back(u'\0');
    info->pDependentFiles = &deps[0];
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(info)));
  }
  const char* Value(Qzpf::CDeviceDescription_PlugIn_bin* d, const char* keyword) {
    const char* v = nullptr;
    return d->GetValue(nullptr, &v, nullptr, keyword, 0) == S_OK ? v : nullptr;
  }
};

TEST_F(DescriptionLoadingTest, SampleCompilesOnceAndIsSharedByEveryPrinter) {
  CPmlFileInfo files(printer_);
  ASSERT_EQ(files.GetFileCount(), 1u);
  EXPECT_EQ(files.GetFile(0), DriverFolder() + u"OCC45SP.pmlt");
  EXPECT_EQ(files.GetCacheFileName(0), u"");  // the sample ships no compiled table

  auto* first = Description();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CPMLSingleton::Instance().LoadedFrom(), 3);
  EXPECT_STREQ(Value(first, "*RegSubKey:"), "PCL Office\\Office Colour MFP C45 Special Pages");
  EXPECT_EQ(first->GetSourceDirectory(), DriverFolder());
  // Another handle (here: none at all) gets the same description.
  EXPECT_EQ(CPMLSingleton::Instance().GetDeviceDescription(nullptr), first);

  // The user's cache was written, and the driver folder was left alone.
  const std::u16string cache = UserCache();
  EXPECT_EQ(cache.substr(cache.rfind(u'\\') + 1), u"Office Colour MFP C45 PCL XL.pmlc");
  EXPECT_EQ(ReadLayerFile(cache).substr(4, 4), "CPML");
  EXPECT_EQ(GetFileAttributesW((DriverFolder() + u"Office Colour MFP C45 PCL XL.pmlc").c_str()),
            INVALID_FILE_ATTRIBUTES);
}

TEST_F(DescriptionLoadingTest, LaterProcessUsesTheCacheAndRebuildsADamagedOne) {
  ASSERT_NE(Description(), nullptr);
  const std::string built = ReadLayerFile(UserCache());
  CPMLSingleton::Release();
  // The text files are not read again: a broken main file goes unnoticed.
  ASSERT_TRUE(WriteLayerFile(DriverFolder() + u"OCC45SP.pmlt", "}\n"));
  ASSERT_NE(Description(), nullptr);
  EXPECT_EQ(CPMLSingleton::Instance().LoadedFrom(), 2);

  // A damaged cache is refused and made again from the files.
  CPMLSingleton::Release();
  std::string damaged = built;
  damaged[20] ^= 1;
  ASSERT_TRUE(WriteLayerFile(UserCache(), damaged));
  try {
    Description();
    FAIL() << "no error";
  } catch (const CPmlError& e) {
    EXPECT_STREQ(e.what(), "too many close braces");
  }
  ASSERT_TRUE(WriteLayerFile(DriverFolder() + u"OCC45SP.pmlt", "*RegSubKey: Again\n"));
  auto* again = Description();  // the failed request left no description behind
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(CPMLSingleton::Instance().LoadedFrom(), 3);
  EXPECT_STREQ(Value(again, "*RegSubKey:"), "Again");
  EXPECT_NE(ReadLayerFile(UserCache()), damaged);
}

// A bit flipped inside a text leaves a table that passes every check of
// its layout; the cache's checksum finds it, and the description is made
// again from the files and stored anew.
TEST_F(DescriptionLoadingTest, ACacheChangedInPlaceIsBuiltAgain) {
  ASSERT_NE(Description(), nullptr);
  const std::string built = ReadLayerFile(UserCache());
  ASSERT_TRUE(CPmlTable(UserCache()).IsCheckedCache(0));
  struct Change {
    const char* what;
    size_t at;
  };
  const size_t text = built.find("SPPaperSize2nd");
  ASSERT_NE(text, std::string::npos);
  const Change changes[] = {
      {"a letter of a feature name", text + 2},
      {"the stamp", 8},
      {"the magic", 4},
  };
  for (const Change& c : changes) {
    CPMLSingleton::Release();
    std::string changed = built;
    changed[c.at] ^= 0x01;
    ASSERT_TRUE(WriteLayerFile(UserCache(), changed));
    ASSERT_FALSE(CPmlTable(UserCache()).IsEmpty()) << c.what;  // the layout still checks
    auto* d = Description();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(CPMLSingleton::Instance().LoadedFrom(), 3) << c.what;
    Qzpf::CDDElement feature(d, 0);
    EXPECT_EQ(d->FindElementByValue(nullptr, &feature, "*Feature:", "SPPaperSize2nd"), S_OK) << c.what;
    EXPECT_EQ(ReadLayerFile(UserCache()), built) << c.what;
  }
  // The cache written again is taken as it stands by the next process.
  CPMLSingleton::Release();
  ASSERT_NE(Description(), nullptr);
  EXPECT_EQ(CPMLSingleton::Instance().LoadedFrom(), 2);
}

TEST_F(DescriptionLoadingTest, ShippedCompiledDescriptionIsUsedAsItStands) {
  // Ship the compiled form of a small description in place of the text.
  const std::u16string text = DriverFolder() + u"small.pmlt";
  ASSERT_TRUE(WriteLayerFile(text, "*RegSubKey: Shipped\n"));
  Qzpf::CPmlTree tree(text);
  const std::u16string shipped = DriverFolder() + u"OCC45SP.pmlb";
  ASSERT_TRUE(CPmlTable(tree).Write(shipped));
  const std::string before = ReadLayerFile(shipped);
  // Point the driver at it: the dependent files name the ".pmlb".
  SetDependentFiles({u"OCC45SP.pmlb"});

  auto* d = Description();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(CPMLSingleton::Instance().LoadedFrom(), 1);
  EXPECT_STREQ(Value(d, "*RegSubKey:"), "Shipped");
  EXPECT_EQ(ReadLayerFile(shipped), before);
  EXPECT_EQ(GetFileAttributesW(UserCache().c_str()), INVALID_FILE_ATTRIBUTES);
}

// A shipped table whose blocks are shared by several elements would be
// expanded once per path (without bound against its size): it is refused
// like any damaged table, and the description comes from the text files.
TEST_F(DescriptionLoadingTest, AShippedTableWithSharedBlocksIsPassedOver) {
  const std::u16string text = DriverFolder() + u"small.pmlt";
  ASSERT_TRUE(WriteLayerFile(text, "*Feature: A\n{\n*Option: x\n}\n*Feature: B\n{\n*Option: y\n}\n"));
  Qzpf::CPmlTree tree(text);
  std::vector<uint8_t> bytes = CPmlTable(tree).Bytes();
  // Elements: 1 A (block at 4), 2 B (block at 6), 3 end, 4 x, 5 end, 6 y,
  // 7 end; B is given A's block.
  ASSERT_EQ(bytes[40 + 6 * 2 + 4], 6);
  bytes[40 + 6 * 2 + 4] = 4;
  const std::u16string shipped = DriverFolder() + u"OCC45SP.pmlb";
  ASSERT_TRUE(WriteLayerFile(shipped, std::string(bytes.begin(), bytes.end())));
  EXPECT_EQ(CPmlTable(shipped).Problem(), "element 4 is reached from more than one block");
  SetDependentFiles({u"OCC45SP.pmlb", u"OCC45SP.pmlt"});

  auto* d = Description();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(CPMLSingleton::Instance().LoadedFrom(), 3);
  Qzpf::CDDElement feature(d, 0);
  EXPECT_EQ(d->FindElementByValue(nullptr, &feature, "*Feature:", "SPPaperSize"), S_OK);
  EXPECT_NE(d->FindElementByValue(nullptr, &feature, "*Feature:", "A"), S_OK);
}

TEST_F(DescriptionLoadingTest, PreConfigurationBecomesDefaultsAndForcedConstraints) {
  // The driver's section of the sample's file, replaced by one of the
  // test's own.
  const std::u16string cfg = DriverFolder() + u"OCC45.cfg";
  std::string text = ReadLayerFile(cfg);
  const size_t section = text.find("[Office_Colour_MFP_C45_PCL_XL]");
  ASSERT_NE(section, std::string::npos);
  text.erase(section, text.find("\n[", section) + 1 - section);
  text += "\n[Office_Colour_MFP_C45_PCL_XL]\nMONOCOLOR_PRINT=on\nColorMode.enforced=color\nduplex.DEFAULT=DUPLEX_SHORT\n"
          "ColorMode.display=3\nPaperSize.default=1\n";
  ASSERT_TRUE(WriteLayerFile(cfg, text));

  Qzpf::CPreConfigInfo pre(printer_, nullptr);
  std::string v;
  EXPECT_TRUE(pre.FindEnforcedValue("OutputColor", &v));
  EXPECT_EQ(v, "Gray");  // the macro's line wins over the explicit one
  EXPECT_TRUE(pre.FindDefaultValue("Duplex", &v));
  EXPECT_EQ(v, "DuplexShortEdge");
  EXPECT_FALSE(pre.FindDefaultValue("PaperSize", &v));
  EXPECT_EQ(pre.DisplayMap().at("OutputColor"), "DIMOUT");
  EXPECT_EQ(pre.Statements(),
            "*ForcedConstraintsArray: PreConfig_OutputColor_display_DIMOUT\n{\n"
            "*Constraint: LIST(OutputColor, DIMOUT, NONE)\n}\n"
            "*Feature: Duplex\n{\n*DefaultOption: DuplexShortEdge\n}\n"
            "*Feature: OutputColor\n{\n*DefaultOption: Gray\n}\n"
            "*ForcedConstraintsArray: PreConfig_OutputColor_enforced_Gray\n{\n"
            "*Constraint: LIST(OutputColor.!Gray, SILENTCHANGE, OutputColor.Gray)\n"
            "*Constraint: LIST(DocProp:OPEN, SILENTCHANGE, OutputColor.Gray)\n"
            "*Constraint: LIST(Printing:START, SILENTCHANGE, OutputColor.Gray)\n}\n");

  auto* d = Description();
  ASSERT_NE(d, nullptr);
  Qzpf::CDDElement feature(d, 0);
  ASSERT_EQ(d->FindElementByValue(nullptr, &feature, "*Feature:", "OutputColor"), S_OK);
  const char* def = nullptr;
  ASSERT_EQ(d->GetValue(&feature, &def, nullptr, "*DefaultOption:", 0), S_OK);
  EXPECT_STREQ(def, "Gray");
  Qzpf::CDDElement array(d, 0);
  ASSERT_EQ(d->FindElementByValue(nullptr, &array, "*ForcedConstraintsArray:",
                                  "PreConfig_OutputColor_enforced_Gray"), S_OK);
  const char* rule = nullptr;
  ASSERT_EQ(d->GetValue(&array, &rule, nullptr, "*Constraint:", 1), S_OK);
  EXPECT_STREQ(rule, "LIST(DocProp:OPEN,SILENTCHANGE,OutputColor.Gray)");
}

TEST_F(DescriptionLoadingTest, UnreadableDriverIsADescriptionError) {
  ClosePrinter(printer_);
  printer_ = nullptr;
  EXPECT_THROW(Description(), CPmlError);
}

}  // namespace

namespace {

class PreConfigTest : public spguitest::SamplePrinterTest {
 protected:
  Qzpf::CPreConfigInfo Read(const std::string& text) {
    const std::u16string path = u"C:\\cfg\\pre.cfg";
    EXPECT_TRUE(WriteLayerFile(path, text));
    return Qzpf::CPreConfigInfo(printer_, &path);
  }
};

TEST_F(PreConfigTest, LinesOfTheSectionTranslateToFeaturesAndOptions) {
  const struct {
    const char* what;
    const char* text;
    std::string statements;
  } cases[] = {
      {"the DEFAULT section when the driver has none, a macro switched on",
       "[DEFAULT]\nMONOCOLOR_PRINT=on\n",
       "*ForcedConstraintsArray: PreConfig_OutputColor_display_DIMOUT\n{\n*Constraint: LIST(OutputColor, DIMOUT, "
       "NONE)\n}\n*Feature: OutputColor\n{\n*DefaultOption: Gray\n}\n*ForcedConstraintsArray: "
       "PreConfig_OutputColor_enforced_Gray\n{\n*Constraint: LIST(OutputColor.!Gray, SILENTCHANGE, "
       "OutputColor.Gray)\n*Constraint: LIST(DocProp:OPEN, SILENTCHANGE, OutputColor.Gray)\n*Constraint: "
       "LIST(Printing:START, SILENTCHANGE, OutputColor.Gray)\n}\n"},
      {"a macro switched off says nothing", "[DEFAULT]\nMONOCOLOR_PRINT=off\n", ""},
      {"upper-case keys and words", "[DEFAULT]\nDUPLEX.DEFAULT=DUPLEX_SHORT\n",
       "*Feature: Duplex\n{\n*DefaultOption: DuplexShortEdge\n}\n"},
      {"display words; numbers outside the list and unknown names are ignored",
       "[DEFAULT]\nColorMode.display=show\nDuplex.display=3\nStapling.default=1\nJobType.default=7\n",
       "*ForcedConstraintsArray: PreConfig_OutputColor_display_NORMAL\n{\n*Constraint: LIST(OutputColor, NORMAL, "
       "NONE)\n}\n"},
      {"the driver's own section wins over DEFAULT",
       "[DEFAULT]\nBannerSheet.default=2\n[Office_Colour_MFP_C45_PCL_XL]\nBannerSheet.default=1\n",
       "*Feature: BannerSheet\n{\n*DefaultOption: StartPage\n}\n"},
      {"no section at all", "[Other]\nDuplex.default=1\n", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.text).Statements(), c.statements) << c.what;
  }
  std::u16string path;
  EXPECT_FALSE(Read("").MakeStatementsFile(&path));
  Qzpf::CPreConfigInfo pre = Read("[DEFAULT]\nSECURE_PRINT=1\nJobType.enforced=box_print\n");
  std::string value;
  ASSERT_TRUE(pre.FindEnforcedValue("JobType", &value));
  EXPECT_EQ(value, "SecurePrint");
  ASSERT_TRUE(pre.FindEnforcedValue("HardDisk", &value));
  EXPECT_EQ(value, "True");
  ASSERT_TRUE(pre.MakeStatementsFile(&path));
  EXPECT_EQ(ReadLayerFile(path), pre.Statements());
  DeleteFileW(path.c_str());
}

}  // namespace
