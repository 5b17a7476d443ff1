// The conversion tables between the host driver's items and the
// special-pages description's features, in their chain order.
#include <initializer_list>
#include <string>
#include <vector>
#include <utility>

#include "ticket/convert_table.h"

namespace Qzpf {

namespace {

// Several rows may share an option name, but a value listed twice in one table would keep just its
// last name.
struct Value {
  int32_t value;
  const char* option;
};

using Values = std::initializer_list<Value>;

// Several host values with one option name.
void Same(std::vector<Value>* out, std::initializer_list<int32_t> values, const char* option) {
  for (int32_t v : values) out->push_back({v, option});
}

// The names and values are copied into the table, so the caller may reuse or drop its list
// afterwards.
std::unique_ptr<ConvertTable_IP> Plain(const char* feature, uint16_t item, const SpecialPagesHostCallbacks* host,
                                       const std::vector<Value>& values) {
  auto table = std::make_unique<ConvertTable_IP>(feature, item, host);
  for (const Value& v : values) table->AddValue(v.value, v.option);
  return table;
}

// Takes the lists written in braces at the call, while the lists built up in a vector go to the
// other overload.
std::unique_ptr<ConvertTable_IP> Plain(const char* feature, uint16_t item, const SpecialPagesHostCallbacks* host,
                                       Values values) {
  // Naming the vector type is what selects the other overload; passing the values on as they are
  // would call this function again.
  return Plain(feature, item, host, std::vector<Value>(values));
}

// "Name_Tray1" to "Name_Tray11" on the items from `first`.
void AddTrays(ConvertTable_IP* table, const char* name, uint16_t first) {
  // Tray 1 gets the first item itself: with 1341 the trays run from 1341 to 1351. Their names
  // share the value list of the table they join, so a tray's size or type is spelled like the main
  // one.
  for (int tray = 1; tray <= 11; ++tray) {
    const std::string feature = std::string(name) + "_Tray" + std::to_string(tray);
    table->AddFeature(feature.c_str(), static_cast<uint16_t>(first + tray - 1));
  }
}

// Twenty host values share the name "QZUserSize", so the name doesn't tell which of them was read.
// The named sizes follow in no numeric order, which has no effect because the table looks values
// up by key.
std::vector<Value> PaperSizes() {
  std::vector<Value> v;
  Same(&v, {262, 263, 264, 265, 266, 287, 288, 289, 290, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301},
       "QZUserSize");
  const Value named[] = {
      {302, "Kanban_S"}, {303, "Kanban"}, {304, "Kanban_L"}, {305, "Tag"}, {306, "Tag_L"}, {270, "A1"},
      {66, "A2"}, {8, "A3"}, {9, "A4"}, {11, "A5"}, {70, "A6"}, {12, "B4"}, {13, "B5"}, {88, "B6"},
      {314, "DT_S_A3"}, {261, "SRA3"}, {315, "S_A4"}, {281, "A4_Cover"}, {278, "4x6"}, {279, "5x7"},
      {6, "Statement"}, {7, "Executive"}, {259, "8x10"}, {280, "846x124"}, {14, "Folio"}, {5, "Legal"},
      {1, "Letter"}, {44, "Letter_Cover"}, {45, "10x11"}, {276, "11x15"}, {3, "Tabloid"}, {260, "12x18"},
      {274, "12x19"}, {284, "126x192"}, {285, "13x18"}, {286, "13x19"}, {43, "Postcard"},
      {69, "Postcard_Double"}, {73, "JEnv_Chou3"}, {269, "JEnv_Chou3_YOU"}, {31, "Env_YOU2"},
      {271, "Env_YOU3"}, {272, "Env_YOU4"}, {30, "Env_C4"}, {28, "Env_C5"}, {20, "Env_COM10"},
      {27, "Env_DL"}, {37, "Env_MONARCH"}, {258, "16KAI"}, {283, "16KAI_GCO"}, {257, "8KAI"},
      {282, "8KAI_GCO"}, {268, "LONG"}, {311, "LONG_A"}, {307, "LONG_Ax3"}, {308, "LONG_Ax4"},
      {312, "LONG_B"}, {309, "LONG_Bx3"}, {310, "LONG_Bx4"}, {256, "SpecifySize"}};
  v.insert(v.end(), std::begin(named), std::end(named));
  return v;
}

// Both 28 and 48 read as "None", while 0 is a real type, "Plain".
std::vector<Value> PaperTypes() {
  std::vector<Value> v;
  Same(&v, {28, 48}, "None");
  const Value named[] = {
      {82, "Bond"}, {83, "BondBackside"}, {0, "Plain"}, {61, "PlainS1"}, {22, "PlainBackside"},
      {63, "PlainBacksideS1"}, {11, "Recycled"}, {62, "RecycledS1"}, {23, "RecycledBackside"}, {12, "Thin"},
      {1, "Thick1"}, {7, "Thick1Backside"}, {64, "Thick1S1"}, {36, "Thick1A"}, {73, "Thick1ABackside"},
      {37, "Thick1B"}, {74, "Thick1BBackside"}, {38, "Thick1C"}, {75, "Thick1CBackside"}, {39, "Thick1S"},
      {76, "Thick1SBackside"}, {2, "Thick2"}, {8, "Thick2Backside"}, {65, "Thick2S1"}, {40, "Thick2A"},
      {77, "Thick2ABackside"}, {41, "Thick2B"}, {78, "Thick2BBackside"}, {42, "Thick2C"},
      {79, "Thick2CBackside"}, {43, "Thick2D"}, {80, "Thick2DBackside"}, {44, "Thick2S"},
      {81, "Thick2SBackside"}, {31, "Thick_F"}, {32, "Thick_FA"}, {33, "Thick_FB"}, {34, "Thick_FC"},
      {35, "Thick_FS"}, {3, "OHP"}, {56, "Punched"}, {69, "LetterHead"}, {71, "PrePrinted"}, {9, "Label"},
      {68, "Label1"}, {58, "Label2"}, {54, "Tab1"}, {55, "Tab2"}, {24, "Coated1"}, {25, "Coated1Backside"},
      {66, "Coated1A"}, {67, "Coated1B"}, {29, "Coated2"}, {30, "Coated2Backside"}, {45, "Coated_F"},
      {6, "TackFilm"}, {26, "Envelope"}, {18, "Hagaki"}, {19, "HagakiBackside"}, {20, "Glossy"},
      {13, "Custom_PaperType01"}, {14, "Custom_PaperType02"}, {15, "Custom_PaperType03"},
      {16, "Custom_PaperType04"}, {17, "Custom_PaperType05"}, {72, "Other"}};
  v.insert(v.end(), std::begin(named), std::end(named));
  return v;
}

// The array behind this list lives as long as the list object, and at namespace scope that is the
// whole run, so copying from it later is fine.
const Values kPaperColours = {{0, "White"},     {1, "Blue"},      {2, "Yellow"},    {3, "Green"},
                              {4, "Pink"},      {18, "Clear"},    {5, "Ivory"},     {6, "Gray"},
                              {7, "Buff"},      {8, "Goldenrod"}, {9, "Red"},       {10, "Orange"},
                              {11, "Custom01"}, {12, "Custom02"}, {13, "Custom03"}, {14, "Custom04"},
                              {15, "Custom05"}, {16, "Other"},    {17, "Auto"}};

}  // namespace

// Runs on a chain that SetHostCallbacks has just emptied, and gives the tables the same host
// pointer. A feature name should occur in one table only, because the first match hides later
// ones. Items may repeat freely: item 320, for instance, serves four staple features, each with
// its own names for the same value.
void CSPSettingHandler::BuildConversionTables() {
  const SpecialPagesHostCallbacks* h = host_;
  CFeatureInfoHandler_Root& chain = root_;
  std::vector<Value> v;

  chain.Append(Plain("Divide", 446, h, {{0, "NoSubsets"}, {1, "CustomSubsets"}, {2, "CustomSubsets"}}));
  v = {{0, "Off"}};
  // These lists give the number of staples, and the tables after them the position. Value 2 is
  // "Staple1" here and "P_TL_L_TR" under 1Staple; value 12 is "Staple4" here and "P_L_L_T" under
  // 2Staple.
  Same(&v, {2, 4, 6, 8, 9}, "Staple1");
  Same(&v, {1, 3, 5, 7, 10, 11}, "Staple2");
  Same(&v, {12, 13, 14, 15}, "Staple4");
  chain.Append(Plain("StapleInMenu", 320, h, v));
  // Only values that stand for one staple at a known place are listed. Value 9 counts as "Staple1"
  // above but has no position, so 1Staple fails for it and MixStaple answers "1Staple" instead.
  chain.Append(Plain("1Staple", 320, h, {{2, "P_TL_L_TR"}, {8, "P_BL_L_TL"}, {4, "P_TR_L_BR"}, {6, "P_BR_L_BL"}}));
  // The vector can be emptied and filled again because the table before has its own copy. Without
  // the clearing, the earlier rows would turn up in the 2Staple table as well.
  v.clear();
  // Each edge has two values, one from the "Staple2" group and one from the "Staple4" group, so
  // the position reads the same for both.
  Same(&v, {1, 12}, "P_L_L_T");
  Same(&v, {3, 13}, "P_T_L_R");
  Same(&v, {7, 15}, "P_B_L_L");
  Same(&v, {5, 14}, "P_R_L_B");
  chain.Append(Plain("2Staple", 320, h, v));
  chain.Append(Plain("MixStaple", 320, h, {{0, "None"}, {9, "1Staple"}, {10, "2Staples"}}));
  // Reads item 341 too, but combines it with 445 to name the kind of punching. When 341 is 0 it
  // says "None", while HolePunch has no name for 0 and fails.
  chain.Append(std::make_unique<ConvertTable_IP_PunchHoleInMenu>("PunchHoleInMenu", h));
  chain.Append(Plain("HolePunch", 341, h, {{1, "P_L_L_T"}, {2, "P_T_L_R"}, {4, "P_B_L_L"}, {3, "P_R_L_B"}}));
  v.clear();
  Same(&v, {0, 10, 1, 2, 7}, "None");
  Same(&v, {3, 5}, "CFinisher");
  Same(&v, {4, 6}, "DFinisher");
  chain.Append(Plain("Finisher", 807, h, v));
  // This and the next table read the same item; both treat 1 and 2 alike, one naming the layout
  // and the other answering on or off.
  chain.Append(Plain("PageLayout", 321, h, {{0, "None"}, {1, "Booklet"}, {2, "Booklet"}}));
  chain.Append(Plain("BookletLayout", 321, h, {{0, "Off"}, {1, "On"}, {2, "On"}}));
  // The derived tables take no item here, because their Derive methods choose the items to read.
  chain.Append(std::make_unique<ConvertTable_IP_FoldingType>("FoldingType", h));
  chain.Append(std::make_unique<ConvertTable_IP_SeparatorOptions>("SeparatorOptions", h));
  chain.Append(std::make_unique<ConvertTable_IP_FitToNewPage>("FitToNewPage", h));
  // The custom lengths are handed out as decimal text, with no list of names and so no value that
  // is refused.
  chain.Append(std::make_unique<ConvertTable_IP_Value>("CustomPageLength", 9, h));
  chain.Append(std::make_unique<ConvertTable_IP_Value>("CustomPageWidth", 10, h));
  // The host value isn't the number of pages: 8 means "6Up" and 32 means "9Up", so the count can't
  // be computed from it.
  chain.Append(Plain("MultipleUp", 295, h,
                     {{1, "None"}, {2, "2Up"}, {4, "4Up"}, {8, "6Up"}, {32, "9Up"}, {16, "16Up"}}));
  chain.Append(Plain("JobType", 334, h,
                     {{0, "NormalPrint"}, {1, "SecurePrint"}, {2, "SamplePrint"}, {4, "DelayedPrint"},
                      {3, "SaveToMailBox"}, {5, "Fax"}}));
  chain.Append(Plain("MixPunch", 343, h, {{0, "False"}, {1, "True"}}));
  chain.Append(Plain("OutputMethod", 444, h,
                     {{0, "None"}, {2, "FaceUp"}, {1, "LargeStack"}, {13, "FaceDown"}, {14, "Top"}, {18, "HCStack"},
                      {3, "MailBin1"}, {4, "MailBin2"}, {5, "MailBin3"}, {6, "MailBin4"}, {7, "MailBin5"},
                      {8, "MailBin6"}, {9, "MailBin7"}, {10, "MailBin8"}, {11, "MailBin9"}, {12, "MailBin10"}}));
  auto orientation = Plain("Orientation", 7, h, {{1, "Portrait"}, {2, "Landscape"}});
  // The eleven tray items 1356 to 1366 go in while this function still holds the table; after the
  // move below, the pointer is empty.
  AddTrays(orientation.get(), "PaperDirection", 1356);
  chain.Append(std::move(orientation));
  auto paperSize = Plain("PaperSize", 8, h, PaperSizes());
  AddTrays(paperSize.get(), "PaperSize", 1341);
  // Here 262 is an item number, unrelated to the value 262 that PaperSizes maps to "QZUserSize".
  // The feature shares the size names but reads its own item.
  paperSize->AddFeature("OutputPaperSize", 262);
  chain.Append(std::move(paperSize));
  auto paperType = Plain("PaperType", 4102, h, PaperTypes());
  AddTrays(paperType.get(), "PaperType", 1371);
  chain.Append(std::move(paperType));
  auto paperColour = Plain("PaperColor", 4115, h, std::vector<Value>(kPaperColours));
  // The tray colours are on items 1632 to 1642, apart from the neighbouring blocks for size (1341
  // to 1351), direction (1356 to 1366) and type (1371 to 1381).
  AddTrays(paperColour.get(), "PaperColor", 1632);
  chain.Append(std::move(paperColour));
  chain.Append(Plain("SkipBlankPages", 1032, h, {{0, "Off"}, {1, "On"}}));
  // This feature can be written as well as read. The text is parsed as a number and goes to the
  // item without a range check beyond 32 bits.
  chain.Append(std::make_unique<ConvertTable_IP_Value_NeedSetOption>("NumberInSequence", 4119, h));
  auto tabShift = std::make_unique<ConvertTable_IP_NeedSetOption>("TabMarginShift", h);
  // Filling both directions from one list keeps reading and writing in step: a host value 2 reads
  // as "A4Template", and setting "A4Template" writes 2.
  for (const Value& s : Values{{0, "NoShift"}, {1, "LetterTemplate"}, {2, "A4Template"}, {3, "Custom"}}) {
    tabShift->AddValue(s.value, s.option);
    tabShift->AddOptionValue(s.option, s.value);
  }
  chain.Append(std::move(tabShift));
  chain.Append(std::make_unique<ConvertTable_IP_Value_NeedSetOption>("TabMarginShiftValue", 4117, h));
  // Item 4121 ties these three tables together. If the stacking item holds 2 and the unit is 2,
  // OffsetStacking says "OffsetPerCollate", CollateOffset gives its number and PageOffset fails.
  chain.Append(std::make_unique<ConvertTable_IP_OffsetStacking>("OffsetStacking", h));
  chain.Append(std::make_unique<ConvertTable_IP_Value_PageOffset>("PageOffset", h));
  chain.Append(std::make_unique<ConvertTable_IP_Value_CollateOffset>("CollateOffset", h));
  chain.Append(Plain("HCFTray", 810, h, {{0, "None"}, {1, "HCF2"}, {2, "HCF1A3"}, {3, "HCF2A3"}}));
  chain.Append(Plain("GetTrayInfomation", 1103, h, {{0, "Off"}, {1, "On"}}));
  chain.Append(Plain("BookletFinishing", 4112, h, {{0, "Off"}, {1, "Fold"}, {2, "FoldAndStaple"}}));
  chain.Append(Plain("DoublePrint", 321, h, {{0, "Off"}, {1, "On"}}));
  chain.Append(std::make_unique<ConvertTable_IP_ZFoldHalfSheet>("ZFoldHalfSheet", h));
  chain.Append(Plain("ZFoldHalfSheetOrientation", 4098, h, {{0, "LeftBind"}, {1, "RightBind"}}));
  chain.Append(Plain("RegionalPaperSetting", 804, h,
                     {{0, "Legal13"}, {1, "Mm"}, {2, "Kai"}, {3, "Legal"}, {4, "Inch"}}));
  chain.Append(Plain("SwitchPaperSize", 806, h, {{0, "Taiwan"}, {1, "GCO"}}));
  chain.Append(Plain("Duplex", 16, h, {{1, "None"}, {2, "DuplexLongEdge"}, {3, "DuplexShortEdge"}}));
  chain.Append(Plain("ROMVersion", 1029, h, {{0, "Brenmoor2c"}, {3, "Dunmore2a"}}));
  chain.Append(Plain("CancelGlossLimitation", 824, h, {{0, "False"}, {1, "True"}}));
  // The flags come last, so looking one up first passes the tables above.
  BuildConstraintFlags();
}

}  // namespace Qzpf
