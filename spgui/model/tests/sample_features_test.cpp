// Feature objects over the sample printer's description: the options,
// attributes and current values that the dialogs and the ticket ask.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/feature.h"
#include "model/feature_cache.h"
#include "model/plugin_model.h"
#include "plat/sysroot.h"
#include "sample_printer.h"
#include "stub_model_mgr.h"

using namespace Qzpf;

namespace {

class SampleFeaturesTest : public spguitest::SamplePrinterTest {
 protected:
  void SetUp() override {
    FeatureCacheReset();
    SamplePrinterTest::SetUp();
    manager_.description = Description();
    ASSERT_EQ(container_.CreatePlugInModel(Description(), devmode_.data()), S_OK);
  }
  void TearDown() override {
    SamplePrinterTest::TearDown();
    FeatureCacheReset();
  }
  std::vector<std::string> Options(const char* name) {
    CFeature_PlugIn feature(&manager_, &container_, name);
    OptionNames options;
    EXPECT_EQ(feature.GetOptionList(&options, nullptr, 0), S_OK) << name;
    return {options.begin(), options.end()};
  }

  std::vector<uint8_t> devmode_ = std::vector<uint8_t>(4096, 0);
  spguitest::StubModelMgr manager_;
  CDeviceModelContainer container_;
};

TEST_F(SampleFeaturesTest, OptionsAndAttributesOfTheDescription) {
  EXPECT_EQ(Options("PaperSize"),
            (std::vector<std::string>{"A4", "Letter", "Legal", "A3", "A5", "B5", "B4", "Tabloid", "SpecifySize"}));
  EXPECT_EQ(Options("SwitchPaperSize"), (std::vector<std::string>{"Taiwan", "GCO"}));
  EXPECT_EQ(Options("AccountMode"), (std::vector<std::string>{"Administrator", "User"}));

  CFeature_PlugIn paper(&manager_, &container_, "SPPaperSize");
  EXPECT_FALSE(paper.IsTied());
  EXPECT_EQ(paper.GetInputType(), kInputPickOne);
  NString text;
  ASSERT_EQ(paper.GetFeatureAttributeText("DefaultOption", &text), S_OK);
  EXPECT_EQ(text, "A4");
  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  ASSERT_EQ(paper.GetOptionAttribute("Legal", "*TAVIValue:", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "(21590,35560)");
  EXPECT_LT(paper.GetOptionAttribute("Tabloid", "*Value:", &type, &value, &size), 0);
}

TEST_F(SampleFeaturesTest, CurrentValuesLiveInTheStores) {
  CFeature_PlugIn sheets(&manager_, &container_, "SheetsPerSide");
  DWORD result = 5;
  ASSERT_EQ(sheets.SetOption("Four", &result), S_OK);
  EXPECT_EQ(result, 0u);
  const char* option = nullptr;
  ASSERT_EQ(sheets.GetCurrentOption(&option), S_OK);
  EXPECT_STREQ(option, "Four");
  EXPECT_LT(sheets.SetOption("Sixteen", &result), 0);

  // A feature of no store has no current value.
  CFeature_PlugIn paper(&manager_, &container_, "PaperSize");
  EXPECT_LT(paper.GetCurrentOption(&option), 0);
}

// The description's statements as its files give them, the included files
// read where they are included: the parser merges a feature given twice
// and lets the later attribute win, so a second definition hides quietly.
struct Statement {
  std::string file;
  int line;
  int depth;  // blocks open around it
  std::string keyword;
  std::string value;
};

void ReadStatements(const std::string& folder, const std::string& name, std::vector<Statement>* out, int nesting = 0) {
  ASSERT_LT(nesting, 16) << name << " includes too deep";
  std::string file = name;
  for (char& c : file)
    if (c == '\\') c = '/';
  std::ifstream in(folder + file);
  ASSERT_TRUE(in) << folder + file;
  int depth = 0, number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 2, "*%") == 0) continue;
    std::istringstream words(line.substr(start));
    std::string keyword, value;
    words >> keyword;
    std::getline(words >> std::ws, value);
    if (keyword == "#include" || keyword == "*Include:") {
      ReadStatements(folder, value, out, nesting + 1);
      continue;
    }
    if (keyword != "{" && keyword != "}" && keyword[0] == '*') out->push_back({name, number, depth, keyword, value});
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      if (!quoted && c == '{') ++depth;
      if (!quoted && c == '}') --depth;
    }
  }
  EXPECT_EQ(depth, 0) << name << " leaves blocks open";
}

std::vector<Statement> SampleStatements(const std::u16string& folder) {
  std::vector<Statement> statements;
  ReadStatements(plat::ToHostPath(folder) + "/", "OCC45SP.pmlt", &statements);
  return statements;
}

using SamplePrinterDescription = spguitest::SamplePrinterTest;

// Every feature of the sample has one definition: two files that each
// define a feature would have the later one's attributes win unseen.
TEST_F(SamplePrinterDescription, NoFeatureIsDefinedTwice) {
  std::map<std::string, std::vector<std::string>> places;
  for (const Statement& s : SampleStatements(DriverFolder()))
    if (s.depth == 0 && s.keyword == "*Feature:") places[s.value].push_back(s.file + ":" + std::to_string(s.line));
  EXPECT_GT(places.size(), 100u);
  for (const auto& [feature, where] : places) {
    std::string list;
    for (const std::string& w : where) list += " " + w;
    EXPECT_EQ(where.size(), 1u) << feature << " is defined at" << list;
  }
}

// The data manager finds a layout item's resource by the item's name
// alone, so an item that stands on two pages has the same control there.
TEST_F(SamplePrinterDescription, ALayoutItemHasOneResource) {
  const std::vector<Statement> statements = SampleStatements(DriverFolder());
  std::map<std::string, std::set<std::string>> resources;
  for (size_t i = 0; i + 1 < statements.size(); ++i) {
    const Statement& item = statements[i];
    if (item.depth == 0 || item.keyword == "*Feature:" || item.keyword == "*Option:" || item.value.empty()) continue;
    // The item's own resource: the first statement one block inside it.
    for (size_t j = i + 1; j < statements.size() && statements[j].depth > item.depth; ++j) {
      if (statements[j].depth == item.depth + 1 && statements[j].keyword == "*Resource:") {
        resources[item.value].insert(statements[j].value);
        break;
      }
    }
  }
  EXPECT_FALSE(resources.empty());
  for (const auto& [item, found] : resources) {
    std::string list;
    for (const std::string& r : found) list += " " + r;
    EXPECT_EQ(found.size(), 1u) << item << " has the resources" << list;
  }
}

}  // namespace
