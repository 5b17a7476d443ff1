// The special-pages constraint flags: the reset, the rule table as a whole,
// and the rules of covers, inserted sheets and exception pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "constraints/sp_evaluator.h"

using Qzpf::CSPConstraintEvaluator;

namespace {

struct Page : Qzpf::ISPCstElement {
  int kind = 1;
  std::string cover, size = "A4", type = "Plain", printing, inserter, duplex;
  int GetKind() const override { return kind; }
  std::string GetCoverOption() const override { return cover; }
  std::string GetPaperSize() const override { return size; }
  std::string GetPaperType() const override { return type; }
  std::string GetPrintingOption() const override { return printing; }
  std::string GetInserter() const override { return inserter; }
  std::string GetDuplexOption() const override { return duplex; }
};

Page Cover(int kind, const std::string& printing, const std::string& inserter = "Off") {
  Page p;
  p.kind = kind;
  p.cover = "FrontOnly";
  p.printing = printing;
  p.inserter = inserter;
  return p;
}
Page Sheet(int kind, const std::string& inserter = "") {
  Page p;
  p.kind = kind;
  p.inserter = inserter;
  return p;
}

// Macros admit what `macros` lists (nothing when absent); every setting
// lives in `settings`, unreadable ones answer the empty text.
struct Host : Qzpf::ISPConstraintHost {
  std::map<std::string, Qzpf::OptionList> macros;
  std::map<std::string, std::string> settings;
  std::set<std::string> unreadable;
  std::vector<std::pair<std::string, std::string>> writes;
  std::vector<std::string> evaluated;
  std::vector<Page> pages;
  uint32_t inserterAction = 0;
  std::map<std::string, Qzpf::CCstOptionsInfo> marked;

  std::string GetOption(const std::string& f) override {
    if (unreadable.count(f)) return "";
    auto it = settings.find(f);
    return it == settings.end() ? "" : it->second;
  }
  HRESULT SetOption(const std::string& f, const std::string& o) override {
    writes.emplace_back(f, o);
    settings[f] = o;
    return S_OK;
  }
  uint32_t GetFeatureAction(const std::string& f) override { return f == "SPTray8Inserter" ? inserterAction : 0; }
  bool EvaluateMacro(const std::string& m, const std::string& f, Qzpf::OptionList* list) override {
    evaluated.push_back(m + "/" + f);
    auto it = macros.find(m);
    if (it == macros.end()) return false;
    list->insert(list->end(), it->second.begin(), it->second.end());
    return true;
  }
  bool GetConstrainedOptions(const std::string& f, Qzpf::CCstOptionsInfo* options) override {
    if (marked.count(f)) options->Merge(marked[f]);
    return true;
  }
  std::vector<const Qzpf::ISPCstElement*> GetElements() override {
    std::vector<const Qzpf::ISPCstElement*> out;
    for (const auto& p : pages) out.push_back(&p);
    return out;
  }
  std::set<std::string> On() const {
    std::set<std::string> on;
    for (const auto& s : settings)
      if (s.second == "True") on.insert(s.first);
    return on;
  }
};

std::set<std::string> Evaluate(Host& host) {
  CSPConstraintEvaluator evaluator(&host);
  evaluator.Evaluate();
  return host.On();
}

bool Has(const std::set<std::string>& on, const std::string& flag) { return on.count("SP_CNST_" + flag) != 0; }

// A host whose macros admit every size and type the pages use, so that
// only the macros a test empties switch flags on.
Host Permissive() {
  Host host;
  for (const auto& m : CSPConstraintEvaluator::ConditionMacros())
    host.macros[m] = {"A4", "A3", "SpecifySize", "Plain", "Thin", "Tab"};
  // The membership rules of tabs and transparencies switch on when the
  // type IS listed.
  host.macros["@CM_SPPaperSize_CanSelectBy_SPPaperType_Tab"] = {};
  host.macros["@CM_SPPaperSize_CanSelectBy_SPPaperType_OHP"] = {};
  return host;
}

TEST(SpecialPagesFlags, EveryFlagIsResetInOrderAndWrittenByOneRule) {
  const auto& flags = CSPConstraintEvaluator::Flags();
  ASSERT_EQ(flags.size(), 238u);
  EXPECT_EQ(std::set<std::string>(flags.begin(), flags.end()).size(), 238u);
  auto written = CSPConstraintEvaluator::RuleFlags();
  EXPECT_EQ(std::set<std::string>(written.begin(), written.end()).size(), written.size()) << "a flag of two rules";
  written.push_back("SP_CNST_7031");
  EXPECT_EQ(std::set<std::string>(written.begin(), written.end()), std::set<std::string>(flags.begin(), flags.end()));
  EXPECT_EQ(written.size(), 238u);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), "SP_CNST_6740"), 0);

  Host host;
  CSPConstraintEvaluator evaluator(&host);
  ASSERT_EQ(host.evaluated.size(), 47u);
  EXPECT_EQ(host.evaluated.front(), "@CM_PaperType_CanSelectWhen_Punch/PaperType");
  EXPECT_EQ(host.evaluated.back(), "@CM_SPPaperSize_CanSelectBy_SPPaperType_OHP/PaperType");
  evaluator.ResetFlags();
  ASSERT_EQ(host.writes.size(), 238u);
  for (size_t i = 0; i < flags.size(); ++i) {
    EXPECT_EQ(host.writes[i].first, flags[i]);
    EXPECT_EQ(host.writes[i].second, "False");
  }
  EXPECT_EQ(flags.front(), "SP_CNST_6624");
  EXPECT_EQ(flags[13], "SP_CNST_6621");
  EXPECT_EQ(flags.back(), "SP_CNST_6624_6644_6681_THIN_PAPER");
}

TEST(SpecialPagesFlags, EmptyListLeavesEveryFlagFalse) {
  Host host;
  host.settings["SP_CNST_7031"] = "True";
  host.settings["SP_CNST_6551"] = "True";
  EXPECT_TRUE(Evaluate(host).count("SP_CNST_6551") == 0);
  EXPECT_EQ(host.settings["SP_CNST_7645"], "False");
  EXPECT_EQ(host.writes.size(), 239u);  // the reset and the inserter flag
  EXPECT_EQ(host.settings["SP_CNST_7031"], "False");
}

TEST(SpecialPagesFlags, MacroMembershipComparesExactly) {
  Host host;
  host.macros["@CM_PaperSize_Small"] = {"A4", "a 5"};
  CSPConstraintEvaluator evaluator(&host);
  EXPECT_FALSE(evaluator.IsNotInMacroList("@CM_PaperSize_Small", "A4"));
  EXPECT_TRUE(evaluator.IsNotInMacroList("@CM_PaperSize_Small", "a4"));
  EXPECT_TRUE(evaluator.IsNotInMacroList("@CM_PaperSize_Small", "a5"));
  EXPECT_FALSE(evaluator.IsNotInMacroList("@CM_PaperSize_Small", "a 5"));
  // An undefined macro of the table admits nothing; a name outside it has
  // no entry and never counts a value as missing.
  EXPECT_TRUE(evaluator.IsNotInMacroList("@CM_PaperSize_Big", "A4"));
  EXPECT_FALSE(evaluator.IsNotInMacroList("@CM_Unknown", "A4"));
}

TEST(SpecialPagesFlags, GeneralRulesOfThePages) {
  struct Case {
    const char* what;
    Page page;
    std::vector<const char*> on, off;
  } cases[] = {
      {"blank front cover", Cover(1, "Blank"), {"6551", "6548", "6553", "7017", "6614", "6615", "6616", "6618_COVER", "7031"},
       {"6618_OPTION", "7915", "SC16251", "6868", "7645", "6558", "6589"}},
      {"printed back cover", Cover(2, "Printed"), {"SC16251", "6618_OPTION"}, {"7915"}},
      {"back cover printed on the front", Cover(2, "Front"), {"7915", "SC16251"}, {"6618_OPTION"}},
      {"front cover printed", Cover(1, "Printed"), {"6618_OPTION"}, {"SC16251"}},
      {"insert", Sheet(3), {"6558", "6566", "6569", "6574", "6577", "6580", "6972"}, {"6551", "6589"}},
      {"exception", Sheet(4, "On"), {"6589", "6586", "6595", "6598", "6601", "6604", "7019"}, {"6558", "7645", "6868"}},
      {"insert from the inserter", Sheet(3, "On"), {"6868", "7645"}, {}},
  };
  for (auto& c : cases) {
    Host host = Permissive();
    host.pages = {c.page};
    auto on = Evaluate(host);
    for (auto f : c.on) EXPECT_TRUE(Has(on, f)) << c.what << " " << f;
    for (auto f : c.off) EXPECT_FALSE(Has(on, f)) << c.what << " " << f;
  }
  // A cover made under "Both" leaves the cover-option flags alone.
  Host both = Permissive();
  Page p = Cover(1, "Blank");
  p.cover = "Both";
  both.pages = {p};
  auto on = Evaluate(both);
  EXPECT_FALSE(Has(on, "6614") || Has(on, "6615") || Has(on, "6616"));
  // A hidden inserter feeds nothing, yet the list-wide flag follows it.
  Host hidden = Permissive();
  hidden.inserterAction = 8;
  hidden.pages = {Cover(1, "Blank", "On")};
  on = Evaluate(hidden);
  EXPECT_FALSE(Has(on, "6868"));
  EXPECT_TRUE(Has(on, "7645"));
}

TEST(SpecialPagesFlags, PaperTypeAndSizeListsOfTheGeneralRules) {
  Host host = Permissive();
  Page thin = Sheet(4);
  thin.type = "Thin";
  Page lower = Sheet(3);
  lower.type = "thin";
  host.pages = {lower};
  host.macros["@CM_PaperType_CanSelectWhen_Duplex"] = {};
  EXPECT_FALSE(Has(Evaluate(host), "6624_6644_6681_THIN_PAPER"));
  host.pages = {thin};
  EXPECT_TRUE(Has(Evaluate(host), "6624_6644_6681_THIN_PAPER"));

  // Small but not big: neither flag; in neither list: both, on any page.
  Host sizes = Permissive();
  sizes.macros["@CM_PaperSize_Small"] = {"A5"};
  sizes.macros["@CM_PaperSize_Big"] = {"A3"};
  Page small = Sheet(4);
  small.size = "A5";
  sizes.pages = {small};
  auto on = Evaluate(sizes);
  EXPECT_FALSE(Has(on, "6851") || Has(on, "6852"));
  sizes.pages = {Sheet(4)};
  on = Evaluate(sizes);
  EXPECT_TRUE(Has(on, "6851") && Has(on, "6852"));

  // Tabs: a printed cover on a listed type sets the flag, a blank one not.
  Host tabs = Permissive();
  tabs.macros["@CM_SPPaperSize_CanSelectBy_SPPaperType_Tab"] = {"Tab"};
  Page printed = Cover(1, "Printed");
  printed.type = "Tab";
  Page blank = Cover(1, "Blank");
  blank.type = "Tab";
  tabs.pages = {blank};
  EXPECT_FALSE(Has(Evaluate(tabs), "7965_7966_7967_7968_INDEX1_2"));
  tabs.pages = {printed};
  on = Evaluate(tabs);
  EXPECT_TRUE(Has(on, "7965_7966_7967_7968_INDEX1_2"));
  EXPECT_FALSE(Has(on, "7965_7966_7967_7968_OHPSHEET"));
  // The cover-duplex paper type follows its macro.
  tabs.macros["@CM_PaperType_CanSelectWhen_Duplex"] = {"Plain"};
  EXPECT_TRUE(Has(Evaluate(tabs), "6618_PAPERTYPE"));
}

TEST(SpecialPagesFlags, FlagsFollowTheListOnEveryEvaluation) {
  Host host = Permissive();
  host.pages = {Cover(1, "Blank")};
  auto first = Evaluate(host);
  EXPECT_EQ(Evaluate(host), first);
  host.pages.clear();
  auto none = Evaluate(host);
  EXPECT_FALSE(Has(none, "6551"));
  EXPECT_FALSE(Has(none, "7031"));
  // A flag that cannot be read is never written by its rule.
  host.pages = {Cover(1, "Blank")};
  host.unreadable.insert("SP_CNST_6551");
  auto on = Evaluate(host);
  EXPECT_FALSE(Has(on, "6548"));
}

TEST(SpecialPagesFlags, PunchingRules) {
  // Blank cover off the inserter: in the SEF 2-hole list only.
  Host host = Permissive();
  host.macros["@CM_PaperSize_CanSelectWhen_LEF_PunchHole2"] = {"A3"};
  host.pages = {Cover(1, "Blank")};
  auto on = Evaluate(host);
  EXPECT_TRUE(Has(on, "6626_2HOLES") && Has(on, "7108_2HOLES"));
  EXPECT_FALSE(Has(on, "6697_2HOLES") || Has(on, "6700_2HOLES") || Has(on, "6626_3HOLES"));
  // A printed cover sets no size flag, but the paper type still counts.
  host.macros["@CM_PaperType_CanSelectWhen_Punch"] = {"Thick"};
  host.pages = {Cover(1, "Printed")};
  on = Evaluate(host);
  EXPECT_FALSE(Has(on, "6626_2HOLES") || Has(on, "7108_2HOLES"));
  EXPECT_TRUE(Has(on, "6624"));
  EXPECT_EQ(host.settings["SP_CNST_7108_2HOLES"], "False");

  // An insert from the inserter: only the both-orientations family.
  Host insert = Permissive();
  insert.macros["@CM_PaperType_CanSelectWhen_Punch"] = {};
  insert.macros["@CM_PaperSize_CanSelectWhen_LEF_PunchHole3"] = {};
  insert.macros["@CM_PaperSize_CanSelectWhen_SEF_PunchHole3"] = {};
  insert.macros["@CM_PaperSize_CanSelectWhen_LEF_PunchHole4"] = {};
  insert.pages = {Sheet(3, "On")};
  on = Evaluate(insert);
  EXPECT_FALSE(Has(on, "6644") || Has(on, "6646_3HOLES") || Has(on, "6648_3HOLES") || Has(on, "7110_3HOLES"));
  EXPECT_TRUE(Has(on, "6651_3HOLES"));
  EXPECT_FALSE(Has(on, "6651_4HOLES"));
  insert.pages = {Sheet(3)};
  on = Evaluate(insert);
  EXPECT_TRUE(Has(on, "6644") && Has(on, "6646_3HOLES") && Has(on, "7110_3HOLES") && Has(on, "6646_4HOLES"));
  EXPECT_TRUE(Has(on, "7111_3HOLES"));
  EXPECT_FALSE(Has(on, "7111_4HOLES"));

  // Exception pages without inserts: the exception copies follow their
  // sources, the insert copies stay "False".
  Host exception = Permissive();
  exception.macros["@CM_PaperSize_CanSelectWhen_SEF_PunchHole_Coil"] = {};
  exception.pages = {Sheet(4)};
  on = Evaluate(exception);
  EXPECT_TRUE(Has(on, "6685_COIL") && Has(on, "7113_COIL"));
  EXPECT_FALSE(Has(on, "7112_COIL") || Has(on, "7110_COIL") || Has(on, "7111_COIL"));
  EXPECT_EQ(exception.settings["SP_CNST_7112_COIL"], "False");
}

TEST(SpecialPagesFlags, StaplingRules) {
  const std::string lef2 = "@CM_PaperSize_Fixed_CanSelectWhen_LEF_Staple2";
  const std::string sef2 = "@CM_PaperSize_Fixed_CanSelectWhen_SEF_Staple2";
  Host host = Permissive();
  host.macros[sef2] = {};
  host.pages = {Sheet(3)};
  auto on = Evaluate(host);
  for (auto f : {"6628", "6633", "7097", "7101"}) EXPECT_TRUE(Has(on, f)) << f;
  for (auto f : {"6621", "6634", "6627", "6632", "6629"}) EXPECT_FALSE(Has(on, f)) << f;

  // The custom size never sets a staple-size flag, but rear stapling and
  // punching test it as any size.
  Host custom;
  Page c = Cover(1, "Blank");
  c.size = "SpecifySize";
  custom.pages = {c};
  on = Evaluate(custom);
  for (auto f : {"6702", "6703", "6706", "6707", "6708", "6709", "6710", "7090", "7091", "7094", "7095"})
    EXPECT_FALSE(Has(on, f)) << f;
  for (auto f : {"6701", "6705", "7092", "7093", "6626_2HOLES", "6704"}) EXPECT_TRUE(Has(on, f)) << f;

  // A printed cover sets only the pair flags of the cover sizes.
  Host printed;
  printed.pages = {Cover(1, "Printed")};
  on = Evaluate(printed);
  for (auto f : {"6703", "6706", "6708"}) EXPECT_TRUE(Has(on, f)) << f;
  for (auto f : {"6701", "6702", "6705", "6707", "6709", "6710", "7090", "7095"}) EXPECT_FALSE(Has(on, f)) << f;
  // Exception stapling by type and size.
  Host exception = Permissive();
  exception.macros["@CM_PaperType_CanSelectWhen_Staple"] = {};
  exception.macros["@CM_PaperSize_Can_SEF_Rear_Staple"] = {};
  exception.pages = {Sheet(4)};
  on = Evaluate(exception);
  for (auto f : {"6664", "6661", "7105"}) EXPECT_TRUE(Has(on, f)) << f;
  for (auto f : {"6623", "6704", "6665", "7104"}) EXPECT_FALSE(Has(on, f)) << f;
}

TEST(SpecialPagesFlags, FoldingBookletAndOutputRules) {
  Host host = Permissive();
  host.macros["@CM_PaperType_CanSelectWhen_FoldingType_BiFold"] = {};
  host.pages = {Sheet(3)};
  auto on = Evaluate(host);
  EXPECT_TRUE(Has(on, "6659_TWO_FOLD") && Has(on, "7072"));
  EXPECT_FALSE(Has(on, "6659_Z_FOLD") || Has(on, "6659_THREE_FOLD") || Has(on, "6659_TWO_FOLD_MULTI"));

  // A printed cover: no size flag of folding or output, the type ones
  // still count.
  Host cover;
  cover.pages = {Cover(1, "Printed")};
  on = Evaluate(cover);
  for (auto f : {"6729_Z_FOLD", "6721", "7076", "6724_TOP"}) EXPECT_FALSE(Has(on, f)) << f;
  for (auto f : {"6731_Z_FOLD", "6726_TOP", "7078", "7079"}) EXPECT_TRUE(Has(on, f)) << f;
  // A blank cover from the inserter folds by size but has no bi-fold or
  // output size flags.
  cover.pages = {Cover(1, "Blank", "On")};
  on = Evaluate(cover);
  EXPECT_TRUE(Has(on, "6729_TWO_FOLD"));
  for (auto f : {"6721", "7076", "6724_FACEUP"}) EXPECT_FALSE(Has(on, f)) << f;

  // A custom-size insert asks the custom list only.
  Host custom = Permissive();
  custom.macros["@CM_PaperSize_Custom_CanOutput_OutputMethod_Top"] = {"A4"};
  custom.macros["@CM_PaperSize_Fixed_CanOutput_OutputMethod_FaceUp"] = {};
  Page sheet = Sheet(3);
  sheet.size = "SpecifySize";
  custom.pages = {sheet};
  on = Evaluate(custom);
  EXPECT_TRUE(Has(on, "6652_TOP"));
  EXPECT_FALSE(Has(on, "6652_FACEUP"));
  sheet.size = "A3";
  custom.pages = {sheet};
  on = Evaluate(custom);
  EXPECT_TRUE(Has(on, "6652_FACEUP"));
  EXPECT_FALSE(Has(on, "6652_TOP") || Has(on, "7074") || Has(on, "7068"));

  // Z-fold output: hole catcher and mail bin follow the list of no method.
  Host zfold = Permissive();
  zfold.macros["@CM_PaperType_CanOutput_OutputMethod_HCStack"] = {};
  zfold.pages = {Cover(1, "Blank")};
  on = Evaluate(zfold);
  EXPECT_FALSE(Has(on, "7181_HCSTACK") || Has(on, "7181_MAILBIN"));
  EXPECT_TRUE(Has(on, "6726_HCSTACK"));
  zfold.macros["@CM_PaperType_CanSelectWhen_ZFoldHalfSheet"] = {};
  on = Evaluate(zfold);
  for (auto v : {"NONE", "TOP", "LARGESTACK", "FACEUP", "FACEDOWN", "HCSTACK", "MAILBIN"})
    EXPECT_TRUE(Has(on, std::string("7181_") + v)) << v;
  EXPECT_FALSE(Has(on, "7183_NONE") || Has(on, "7185_NONE"));
}

TEST(SpecialPagesFlags, ConstrainedElementsAfterTheListsAreLoaded) {
  Host host;
  Qzpf::CCstOptionsInfo types, duplex;
  types.AddOption("Labels", 7, "");
  types.AddOption("Thick", 4, "");
  duplex.AddOption("TwoSided", 8, "");
  host.marked["SPPaperType"] = types;
  host.marked["ExceptionDuplex"] = duplex;
  auto& manager = Qzpf::CSPConstraintMgr::GetInstance();
  Page labels = Sheet(3);
  labels.type = "Labels";
  Page thick = Sheet(3);
  thick.type = "Thick";
  Page twoSided = Sheet(4);
  twoSided.duplex = "TwoSided";
  Page other = Sheet(5);
  other.type = "Labels";
  EXPECT_FALSE(manager.IsElementConstrained(&host, labels));
  manager.LoadPaperConstraints(&host);
  EXPECT_TRUE(manager.IsElementConstrained(&host, labels));
  EXPECT_FALSE(manager.IsElementConstrained(&host, thick));
  EXPECT_FALSE(manager.IsElementConstrained(&host, twoSided));
  EXPECT_FALSE(manager.IsElementConstrained(&host, other));
  manager.LoadExceptionConstraints(&host);
  EXPECT_TRUE(manager.IsElementConstrained(&host, twoSided));
  EXPECT_TRUE(manager.IsElementConstrained(&host, Cover(1, "Blank")) == false);
}

}  // namespace
