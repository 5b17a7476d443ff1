// The conversion tables between the host's items and the description's
// features: the rows of every table read against a host of items, the
// derived options, the tables that write, and the chain.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "item_host.h"
#include "ticket/convert_table.h"

namespace {

using Host = spguitest::ItemHost;

// "E_FAIL", "S_FALSE" or the option.
std::string Read(Qzpf::IFeatureInfoHandler& chain, const char* feature) {
  const char* option = nullptr;
  const HRESULT hr = chain.GetOption(feature, &option);
  // A null option with S_OK becomes visible text, since building a std::string from a null pointer
  // is undefined.
  if (hr == S_OK) return option ? option : "(null)";
  // Other codes appear as their number, so an unexpected failure can't pass for E_FAIL.
  return hr == S_FALSE ? "S_FALSE" : hr == E_FAIL ? "E_FAIL" : std::to_string(hr);
}

// One read: the items the host holds, and the text Read must return for the feature.
struct ReadCase {
  const char* feature;
  std::map<DWORD, LONG> items;
  const char* expected;
};

// Separates two kinds of miss. A feature that a table claims but whose item value has no row gives
// E_FAIL, while a feature claimed by no table gives S_FALSE.
TEST(ConversionTables, EveryTableReadsItsRows) {
  // Several features can share one item and read it differently. Item 320 at 9 is "Staple1" for
  // StapleInMenu and "1Staple" for MixStaple, but E_FAIL for 1Staple and 2Staple. For the computed
  // options a second item decides: 341 at 1 with 445 at 4 is "CoilPunchTab", and without 445 the
  // read fails.
  const ReadCase cases[] = {
      {"Divide", {{446, 0}}, "NoSubsets"}, {"Divide", {{446, 2}}, "CustomSubsets"}, {"Divide", {{446, 3}}, "E_FAIL"},
      {"StapleInMenu", {{320, 0}}, "Off"}, {"StapleInMenu", {{320, 9}}, "Staple1"},
      {"StapleInMenu", {{320, 11}}, "Staple2"}, {"StapleInMenu", {{320, 15}}, "Staple4"},
      {"1Staple", {{320, 8}}, "P_BL_L_TL"}, {"1Staple", {{320, 9}}, "E_FAIL"},
      {"2Staple", {{320, 13}}, "P_T_L_R"}, {"2Staple", {{320, 9}}, "E_FAIL"},
      {"MixStaple", {{320, 9}}, "1Staple"}, {"MixStaple", {{320, 10}}, "2Staples"},
      {"HolePunch", {{341, 3}}, "P_R_L_B"}, {"HolePunch", {{341, 0}}, "E_FAIL"},
      {"Finisher", {{807, 10}}, "None"}, {"Finisher", {{807, 5}}, "CFinisher"}, {"Finisher", {{807, 6}}, "DFinisher"},
      {"Finisher", {{807, 8}}, "E_FAIL"},
      {"PageLayout", {{321, 2}}, "Booklet"}, {"BookletLayout", {{321, 2}}, "On"}, {"DoublePrint", {{321, 2}}, "E_FAIL"},
      {"DoublePrint", {{321, 1}}, "On"},
      {"CustomPageLength", {{9, -5}}, "-5"}, {"CustomPageWidth", {{10, 2100}}, "2100"},
      {"MultipleUp", {{295, 8}}, "6Up"}, {"MultipleUp", {{295, 32}}, "9Up"}, {"MultipleUp", {{295, 3}}, "E_FAIL"},
      {"JobType", {{334, 3}}, "SaveToMailBox"}, {"JobType", {{334, 4}}, "DelayedPrint"},
      {"MixPunch", {{343, 1}}, "True"}, {"OutputMethod", {{444, 18}}, "HCStack"},
      {"OutputMethod", {{444, 12}}, "MailBin10"}, {"OutputMethod", {{444, 15}}, "E_FAIL"},
      {"Orientation", {{7, 2}}, "Landscape"}, {"PaperDirection_Tray11", {{1366, 1}}, "Portrait"},
      {"PaperSize", {{8, 262}}, "QZUserSize"}, {"PaperSize", {{8, 301}}, "QZUserSize"},
      {"PaperSize", {{8, 9}}, "A4"}, {"PaperSize", {{8, 256}}, "SpecifySize"}, {"PaperSize", {{8, 267}}, "E_FAIL"},
      {"PaperSize_Tray1", {{1341, 1}}, "Letter"}, {"PaperSize_Tray11", {{1351, 37}}, "Env_MONARCH"},
      {"OutputPaperSize", {{262, 267}}, "E_FAIL"}, {"OutputPaperSize", {{262, 3}}, "Tabloid"},
      {"PaperType", {{4102, 48}}, "None"}, {"PaperType", {{4102, 72}}, "Other"},
      {"PaperType_Tray5", {{1375, 83}}, "BondBackside"}, {"PaperType", {{4102, 4}}, "E_FAIL"},
      {"PaperColor", {{4115, 18}}, "Clear"}, {"PaperColor_Tray11", {{1642, 17}}, "Auto"},
      {"PaperColor", {{4115, 19}}, "E_FAIL"},
      {"SkipBlankPages", {{1032, 1}}, "On"}, {"NumberInSequence", {{4119, 12}}, "12"},
      {"TabMarginShift", {{4120, 2}}, "A4Template"}, {"TabMarginShiftValue", {{4117, 40}}, "40"},
      {"HCFTray", {{810, 2}}, "HCF1A3"}, {"GetTrayInfomation", {{1103, 0}}, "Off"},
      {"BookletFinishing", {{4112, 2}}, "FoldAndStaple"}, {"ZFoldHalfSheetOrientation", {{4098, 1}}, "RightBind"},
      {"RegionalPaperSetting", {{804, 4}}, "Inch"}, {"SwitchPaperSize", {{806, 1}}, "GCO"},
      {"Duplex", {{16, 3}}, "DuplexShortEdge"}, {"Duplex", {{16, 0}}, "E_FAIL"},
      {"ROMVersion", {{1029, 0}}, "Brenmoor2c"}, {"ROMVersion", {{1029, 3}}, "Dunmore2a"},
      {"ROMVersion", {{1029, 1}}, "E_FAIL"}, {"CancelGlossLimitation", {{824, 1}}, "True"},
      // Computed from several items.
      {"PunchHoleInMenu", {{341, 0}}, "None"}, {"PunchHoleInMenu", {{341, 1}, {445, 0}}, "2Hole"},
      {"PunchHoleInMenu", {{341, 1}, {445, 4}}, "CoilPunchTab"}, {"PunchHoleInMenu", {{341, 1}, {445, 9}}, "4Hole"},
      {"PunchHoleInMenu", {{341, 1}}, "E_FAIL"},
      {"FoldingType", {{4097, 6}}, "Off"}, {"FoldingType", {{4097, 5}, {320, 11}}, "BiFoldAndStapleMultiple"},
      {"FoldingType", {{4097, 5}, {320, 1}}, "BiFoldMutiple"},
      {"FoldingType", {{4097, 2}, {4099, 1}}, "ZTriFoldSingleOutside"},
      {"FoldingType", {{4097, 4}, {4099, 0}}, "BiFoldSingleInside"}, {"FoldingType", {{4097, 7}}, "E_FAIL"},
      {"SeparatorOptions", {{481, 0}}, "None"}, {"SeparatorOptions", {{481, 1}, {441, 2}}, "Printed"},
      {"SeparatorOptions", {{481, 1}, {441, 0}}, "Blank"},
      {"FitToNewPage", {{262, 267}}, "Off"}, {"FitToNewPage", {{262, 9}}, "On"},
      {"ZFoldHalfSheet", {{4097, 6}}, "On"}, {"ZFoldHalfSheet", {{4097, 2}}, "Off"},
      {"OffsetStacking", {{331, 0}}, "None"}, {"OffsetStacking", {{331, 1}}, "OffsetPerJob"},
      {"OffsetStacking", {{331, 2}, {4121, 2}}, "OffsetPerCollate"},
      {"OffsetStacking", {{331, 2}, {4121, 3}}, "E_FAIL"}, {"OffsetStacking", {{331, 3}}, "E_FAIL"},
      {"PageOffset", {{4121, 1}, {4124, 7}}, "7"}, {"PageOffset", {{4121, 2}, {4124, 7}}, "E_FAIL"},
      {"CollateOffset", {{4121, 2}, {4122, 9}}, "9"}, {"CollateOffset", {{4121, 1}, {4122, 9}}, "E_FAIL"},
      // No table claims it.
      {"NoSuchFeature", {}, "S_FALSE"},
  };
  for (const ReadCase& c : cases) {
    // A new host for each case, so an item left by an earlier row can't satisfy a read that should
    // fail.
    Host host;
    host.items = c.items;
    Qzpf::CSPSettingHandler handler;
    // The handler is given a pointer into host, so host is declared first and is destroyed last.
    handler.SetHostCallbacks(&host.block);
    EXPECT_EQ(Read(handler.Chain(), c.feature), c.expected) << c.feature;
  }
}

// The paper lists hold 80 sizes (20 of them the user size), 68 types and
// 19 colours; no host value
// outside them reads as an option.
TEST(ConversionTables, PaperListsHoldTheirValues) {
  struct Case {
    const char* feature;
    DWORD item;
    size_t count;
  } cases[] = {{"PaperSize", 8, 80}, {"PaperType", 4102, 68}, {"PaperColor", 4115, 19}};
  for (const Case& c : cases) {
    Host host;
    Qzpf::CSPSettingHandler handler;
    handler.SetHostCallbacks(&host.block);
    size_t known = 0;
    // The range takes in negative values, zero and numbers well above the highest paper size row
    // read above, 301. A missing row lowers the count and a surplus one raises it, but a row with
    // the wrong text goes unseen here; the sampled rows of the previous test cover that.
    for (LONG value = -2; value < 1000; ++value) {
      // The item changes under one handler, so this also relies on each read asking the host
      // again.
      host.items[c.item] = value;
      if (Read(handler.Chain(), c.feature) != "E_FAIL") ++known;
    }
    EXPECT_EQ(known, c.count) << c.feature;
  }
}

// The order and number of host reads are part of the contract. 341 at 0 already means "None", so
// 445 is not asked. 4097 at 5 needs 320 to tell stapled from unstapled, but not 4099.
TEST(ConversionTables, SecondItemsAreReadOnlyWhenCalledFor) {
  Host host;
  // 445 and 4099 have values here although the expected reads leave them out.
  host.items = {{341, 0}, {445, 0}, {4097, 5}, {320, 1}, {4099, 1}};
  Qzpf::CSPSettingHandler handler;
  handler.SetHostCallbacks(&host.block);
  // The returned text is ignored; what counts is the trace the read leaves in host.reads.
  Read(handler.Chain(), "PunchHoleInMenu");
  Read(handler.Chain(), "FoldingType");
  EXPECT_EQ(host.reads, (std::vector<DWORD>{341, 4097, 320}));
}

// Three outcomes are told apart: S_OK with one write, E_FAIL when a writing table has no such
// option, and S_FALSE when no table takes the write. Number tables use the leading digits, so "
// 12abc" writes 12, and "abc" still succeeds and writes 0. The constraint flags, tested further
// down, write as well.
TEST(ConversionTables, OnlyThreeTablesWrite) {
  struct Case {
    const char* feature;
    const char* option;
    HRESULT result;
    // Item and value pairs in the order written. The whole list is compared, so an extra write
    // fails the case too.
    std::vector<std::pair<DWORD, LONG>> writes;
  } cases[] = {
      {"TabMarginShift", "Custom", S_OK, {{4120, 3}}},
      {"TabMarginShift", "Inch", E_FAIL, {}},
      {"NumberInSequence", "  12abc", S_OK, {{4119, 12}}},
      {"NumberInSequence", "abc", S_OK, {{4119, 0}}},
      {"TabMarginShiftValue", "-7", S_OK, {{4117, -7}}},
      {"Duplex", "None", S_FALSE, {}},
      {"CustomPageLength", "100", S_FALSE, {}},
      {"FoldingType", "Off", S_FALSE, {}},
      {"NoSuchFeature", "x", S_FALSE, {}},
  };
  for (const Case& c : cases) {
    Host host;
    Qzpf::CSPSettingHandler handler;
    handler.SetHostCallbacks(&host.block);
    EXPECT_EQ(handler.Chain().SetOption(c.feature, c.option), c.result) << c.feature << " " << c.option;
    EXPECT_EQ(host.writes, c.writes) << c.feature << " " << c.option;
  }
}

TEST(ConversionTables, TablesWithoutAHostOrChainLinks) {
  // A root with no tables linked answers the two directions differently: a read is merely
  // unclaimed, while a write is an error. On the handler's full chain an unclaimed write gives
  // S_FALSE instead.
  Qzpf::CFeatureInfoHandler_Root empty;
  const char* option = nullptr;
  EXPECT_EQ(empty.GetOption("Duplex", &option), S_FALSE);
  EXPECT_EQ(empty.SetOption("Duplex", "None"), E_FAIL);

  // With a null host block a table still claims its own feature, so the answer is E_FAIL and not
  // the S_FALSE that would mean nobody knows it.
  Qzpf::ConvertTable_IP orphan("Duplex", 16, nullptr);
  EXPECT_EQ(orphan.GetOption("Duplex", &option), E_FAIL);
  Qzpf::ConvertTable_IP_ConstFlag flag("Flag", 2305, nullptr);
  EXPECT_EQ(flag.SetOption("Flag", "True"), E_FAIL);

  // A failing host read is a failure, whatever the host's code.
  Host host;
  // 2 is a value Duplex can read, so the E_FAIL below can only come from the failing item.
  host.items = {{16, 2}};
  host.failing = {16};
  Qzpf::CSPSettingHandler handler;
  handler.SetHostCallbacks(&host.block);
  EXPECT_EQ(Read(handler.Chain(), "Duplex"), "E_FAIL");
}

// Works on single tables outside the chain, to pin the rules that the chain's tables build on.
TEST(ConversionTables, TableRules) {
  Host host;
  // Item 50 holds 0, which would read as "None". Getting "Booklet" for Layout therefore shows that
  // its second registration did not replace item 1.
  host.items = {{1, 1}, {2, 2}, {3, 3}, {50, 0}};
  Qzpf::ConvertTable_IP table("Layout", 1, &host.block);
  table.AddValue(0, "None");
  table.AddValue(1, "Booklet");
  // Two host values may share one option text; 1 and 2 both read as "Booklet".
  table.AddValue(2, "Booklet");
  // Added features use the same value rows with an item of their own. Third reads 3, which has no
  // row, and so fails.
  table.AddFeature("Second", 2);
  table.AddFeature("Third", 3);
  table.AddFeature("Layout", 50);  // the first item stays
  const char* option = nullptr;
  ASSERT_EQ(table.GetOption("Layout", &option), S_OK);
  EXPECT_STREQ(option, "Booklet");
  ASSERT_EQ(table.GetOption("Second", &option), S_OK);
  EXPECT_STREQ(option, "Booklet");
  EXPECT_EQ(table.GetOption("Third", &option), E_FAIL);

  // The value text is the table's own, overwritten by the next read.
  host.items[9] = -5;
  Qzpf::ConvertTable_IP_Value value("Length", 9, &host.block);
  ASSERT_EQ(value.GetOption("Length", &option), S_OK);
  EXPECT_STREQ(option, "-5");
  // Keeps the pointer from the first read. After the second it shows "42", so a caller must copy
  // the text before reading the same table again.
  const char* first = option;
  host.items[9] = 42;
  ASSERT_EQ(value.GetOption("Length", &option), S_OK);
  EXPECT_STREQ(first, "42");

  // Flags are "True" or "False" exactly and never read.
  Qzpf::ConvertTable_IP_ConstFlag flag("Flag", 2305, &host.block);
  EXPECT_EQ(flag.GetOption("Flag", &option), S_FALSE);
  // The match is exact in case and length, so even a trailing space is refused.
  for (const char* wrong : {"true", "True ", "", "1"}) EXPECT_EQ(flag.SetOption("Flag", wrong), E_FAIL) << wrong;
  // Refused text must fail before the host is called, not after a write.
  EXPECT_TRUE(host.writes.empty());
  EXPECT_EQ(flag.SetOption("Flag", "True"), S_OK);
  EXPECT_EQ(flag.SetOption("Flag", "False"), S_OK);
  // "True" writes 1 and "False" writes 0, one write for each accepted call.
  EXPECT_EQ(host.writes, (std::vector<std::pair<DWORD, LONG>>{{2305, 1}, {2305, 0}}));
}

}  // namespace

namespace {

// The bounds leave no spare numbers: 2305 to 2541 is 237 items, less the gaps of 3 and 18, which
// makes 216. With 216 distinct items, each permitted number is used exactly once, so a new flag
// means changing the range or the gaps here as well.
TEST(ConstraintFlags, EveryFlagWritesItsOwnItemOnly) {
  const auto flags = Qzpf::SpecialPagesConstraintFlags();
  ASSERT_EQ(flags.size(), 216u);
  // Sets drop duplicates, so a repeated name or item shows as a size below 216.
  std::set<std::string> names;
  std::set<DWORD> items;
  for (const auto& f : flags) {
    names.insert(f.first);
    items.insert(f.second);
    EXPECT_GE(f.second, 2305);
    EXPECT_LE(f.second, 2541);
    EXPECT_FALSE((f.second >= 2464 && f.second <= 2466) || (f.second >= 2503 && f.second <= 2520)) << f.first;
  }
  EXPECT_EQ(names.size(), 216u);
  EXPECT_EQ(items.size(), 216u);

  Host host;
  Qzpf::CSPSettingHandler handler;
  handler.SetHostCallbacks(&host.block);
  for (const auto& f : flags) {
    // Cleared for each flag, so the comparison sees that flag's write alone.
    host.writes.clear();
    // Goes through the full chain, which also shows that no other table takes the flag's name
    // first.
    ASSERT_EQ(handler.Chain().SetOption(f.first, "True"), S_OK) << f.first;
    EXPECT_EQ(host.writes, (std::vector<std::pair<DWORD, LONG>>{{f.second, 1}})) << f.first;
  }
  struct Case {
    const char* flag;
    const char* option;
    std::vector<std::pair<DWORD, LONG>> writes;
  } cases[] = {{"SP_CNST_6551", "False", {{2305, 0}}},
               {"SP_CNST_SC16251", "True", {{2523, 1}}},
               {"SP_CNST_7110_2HOLES", "True", {{2479, 1}}},
               {"SP_CNST_6624_6644_6681_THIN_PAPER", "True", {{2541, 1}}},
               {"SP_CNST_6551", "true", {}}};
  for (const Case& c : cases) {
    host.writes.clear();
    // The result is not compared: the handler answers S_OK even to a refused write, so only the
    // empty write list shows that "true" was turned away.
    handler.SetOption(c.flag, c.option);
    EXPECT_EQ(host.writes, c.writes) << c.flag << " " << c.option;
  }
  // Forgets earlier reads, so the check below proves that asking for a flag never reaches the
  // host.
  host.reads.clear();
  std::string option = "kept";
  EXPECT_EQ(handler.GetOption("SP_CNST_6551", &option), S_FALSE);
  EXPECT_TRUE(host.reads.empty());
}

// The special-pages settings travel as hexadecimal text of their bytes.
struct BlobHost : Host {
  std::vector<BYTE> blob;
  // Counts calls to SetBlob, so a test can tell a refused write from one that stored the same
  // bytes.
  int sets = 0;
  // Fills the two special-pages slots of the inherited callback block with the static functions
  // below.
  BlobHost() {
    block.GetSpecialPages = &GetBlob;
    block.SetSpecialPages = &SetBlob;
  }
  // Reports the needed size in either case and copies nothing into a short buffer, so a caller can
  // ask for the size first and call again. An empty blob succeeds at once, even with size 0.
  static HRESULT GetBlob(void* host, BYTE* buffer, DWORD size, DWORD* needed) {
    // The void pointer is taken as a Host, so it goes back to Host before the step down to
    // BlobHost; a direct cast would rely on both having the same address.
    auto* h = static_cast<BlobHost*>(static_cast<Host*>(host));
    *needed = static_cast<DWORD>(h->blob.size());
    if (size < h->blob.size()) return S_FALSE;
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!h->blob.empty()) std::memcpy(buffer, h->blob.data(), h->blob.size());
    return S_OK;
  }
  // Replaces the whole blob; nothing of the earlier bytes remains.
  static HRESULT SetBlob(void* host, const BYTE* data, DWORD size) {
    auto* h = static_cast<BlobHost*>(static_cast<Host*>(host));
    ++h->sets;
    h->blob.assign(data, data + size);
    return S_OK;
  }
};

TEST(SettingHandler, SpecialPagesSummaryAsHexadecimalText) {
  BlobHost host;
  Qzpf::CSPSettingHandler handler;
  std::string text;
  EXPECT_EQ(handler.GetOption("SpecialPagesSummary", &text), E_FAIL);  // no host yet
  handler.SetHostCallbacks(&host.block);
  // A host with no settings is a success with empty text, yet the same empty text is refused when
  // written, so this value does not make the round trip.
  ASSERT_EQ(handler.GetOption("SpecialPagesSummary", &text), S_OK);
  EXPECT_EQ(text, "");
  host.blob = {0x01, 0xAB, 0x00};
  ASSERT_EQ(handler.GetOption("SpecialPagesSummary", &text), S_OK);
  // Two lower-case digits a byte, zero bytes included: three bytes give six characters.
  EXPECT_EQ(text, "01ab00");

  EXPECT_EQ(handler.SetOption("SpecialPagesSummary", ""), E_FAIL);
  EXPECT_EQ(handler.SetOption("SpecialPagesSummary", "zz"), E_FAIL);
  // Bad text is stopped while decoding, before the host's callback is reached.
  EXPECT_EQ(host.sets, 0);
  // Digits of either case are accepted, though reading gives lower case.
  ASSERT_EQ(handler.SetOption("SpecialPagesSummary", "0A0bFF"), S_OK);
  EXPECT_EQ(host.blob, (std::vector<BYTE>{0x0A, 0x0B, 0xFF}));

  // Other features go through the chain; a refused write still answers S_OK.
  host.items[16] = 2;
  ASSERT_EQ(handler.GetOption("Duplex", &text), S_OK);
  EXPECT_EQ(text, "DuplexLongEdge");
  // The device model's LoadSettings depends on this code: S_FALSE lets it fall back to a stored or
  // default option, while a negative result with a host present makes it skip the feature.
  EXPECT_EQ(handler.GetOption("NoSuchFeature", &text), S_FALSE);
  // The same pair gives E_FAIL when set on the chain directly, so a caller of the handler can't
  // learn of the refusal from the result.
  EXPECT_EQ(handler.SetOption("TabMarginShift", "Inch"), S_OK);
}

}  // namespace
