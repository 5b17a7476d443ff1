// The rule table of the special-pages flags: each row is one flag with the
// pages it concerns, the check that switches it on and its macros; rows
// run in table order for every element.
#include <algorithm>
#include <string>

#include "constraints/sp_evaluator.h"

namespace Qzpf {

namespace {

#include "sp_tables.inc"

enum class Pages {
  Cover,               // kinds 1, 2
  BlankCover,          // cover printed blank
  CoverNoInserter,     // cover not fed from the inserter
  BlankCoverNoInserter,
  PrintedCover,        // cover printed on
  BackCover,           // kind 2
  Insert,              // kind 3
  InsertNoInserter,
  Exception,           // kind 4
  NotException,        // kinds 1 to 3
  Any,
};

// How RunRules decides whether a row's flag goes on; A and B are the row's macros. A NotIn check
// stays off when its macro was not loaded, but a loaded macro with an empty list contains no
// value, so the check comes on.
enum class Check {
  SizeNotIn,              // size not in A
  TypeNotIn,              // type not in A
  StapleSizeNotIn,        // custom size: nothing; else size not in A
  SizeNotInEither,        // both known and size in neither
  StapleSizeNotInEither,  // custom size: nothing; else as SizeNotInEither
  OutputSizeNotIn,        // custom size: "SpecifySize" not in B; else size not in A
  ZFoldType,              // type not in the half-sheet list or not in A
  TypeIn,                 // A known and type in it
  TypeEquals,             // type equals A
  Always,
  CoverOptionNotBoth,
  CoverOptionNotNone,
  PrintedOption,          // printing option "Printed"
  PrintedOneSide,         // printing option "Front" or "Back"
  PrintedAtAll,           // printing option not "Blank"
  InserterFeed,           // fed from the inserter, which is not hidden
};

// When the row's flag is also written to its copy flag: after each element, or only after an
// element for which the row was really tested.
enum class Copy { None, Always, WhenChecked };

// One rule. The helpers below fill it by position with braces, so a new or moved field must be
// matched in each push_back.
struct Row {
  NString flag;
  Pages pages;
  Check check;
  NString a, b;
  std::vector<NString> companions;  // written with the flag, never tested
  NString copy;
  Copy copyMode = Copy::None;
};

const char kCustomSize[] = "SpecifySize";
const char kZFoldHalfSheet[] = "@CM_PaperType_CanSelectWhen_ZFoldHalfSheet";
const char kPunchType[] = "@CM_PaperType_CanSelectWhen_Punch";
const char kStapleType[] = "@CM_PaperType_CanSelectWhen_Staple";
const char kBiFoldSize[] = "@CM_PaperSize_CanSelectWhen_FoldingType_BiFold";
const char kBiFoldType[] = "@CM_PaperType_CanSelectWhen_FoldingType_BiFold";
const char kFoldStapleType[] = "@CM_PaperType_CanSelectWhen_FoldingType_FoldAndStaple";
const char kBookletSize[] = "@CM_PaperSize_CanSelectWhen_BookletFinishing";

// Flag("6646", "2HOLES") gives "SP_CNST_6646_2HOLES"; without a variant the name ends after the
// number.
NString Flag(const char* number, const char* variant = nullptr) {
  NString name = NString("SP_CNST_") + number;
  if (variant) name += NString("_") + variant;
  return name;
}

// kHoles and kHoleMacros run in parallel: one index picks both the flag's ending and its macro. A
// new entry must go into both at the same position, and the loops that count to 4 must follow.
const char* const kHoles[] = {"2HOLES", "3HOLES", "4HOLES", "COIL"};
const char* const kHoleMacros[] = {"PunchHole2", "PunchHole3", "PunchHole4", "PunchHole_Coil"};
NString PunchMacro(const char* orientation, int variant) {
  return NString("@CM_PaperSize_CanSelectWhen_") + orientation + "_" + kHoleMacros[variant];
}

// Any name other than the five tested here gets the last macro. "rSEF" is meant to land there, so
// the names must be spelled exactly.
NString StapleMacro(const NString& which) {
  if (which == "LEF1") return "@CM_PaperSize_Fixed_CanSelectWhen_LEF_Staple1";
  if (which == "SEF1") return "@CM_PaperSize_Fixed_CanSelectWhen_SEF_Staple1";
  if (which == "LEF2") return "@CM_PaperSize_Fixed_CanSelectWhen_LEF_Staple2";
  if (which == "SEF2") return "@CM_PaperSize_Fixed_CanSelectWhen_SEF_Staple2";
  if (which == "rLEF") return "@CM_PaperSize_Can_LEF_Rear_Staple";
  return "@CM_PaperSize_Can_SEF_Rear_Staple";
}

// A staple-size row: "pair" rows take two macros, "rear" rows test the
// custom size like any other.
void AddStaple(std::vector<Row>* rows, const char* number, Pages pages, const char* kind, const char* a,
               const char* b = nullptr) {
  const NString k = kind;
  // A kind other than "pair" and "rear" counts as a single-macro row that ignores custom sizes.
  // Rear rows use SizeNotIn, so "SpecifySize" raises them unless the rear list names it.
  Check check = k == "pair" ? Check::StapleSizeNotInEither : k == "rear" ? Check::SizeNotIn : Check::StapleSizeNotIn;
  rows->push_back({Flag(number), pages, check, StapleMacro(a), b ? StapleMacro(b) : NString(), {}, {}, Copy::None});
}

// Adds one row per hole variant, each with a copy flag of the same variant. The call with "6646",
// "LEF" and "7110" makes SP_CNST_6646_3HOLES, tested against the PunchHole3 list and copied to
// SP_CNST_7110_3HOLES.
void AddPunchSingle(std::vector<Row>* rows, const char* number, Pages pages, const char* orientation,
                    const char* copy, Copy mode) {
  for (int v = 0; v < 4; ++v)
    rows->push_back({Flag(number, kHoles[v]), pages, Check::SizeNotIn, PunchMacro(orientation, v), {}, {},
                     Flag(copy, kHoles[v]), mode});
}

// These flags go on only when the size is missing from both the LEF and the SEF list; one list
// that has it keeps the flag off.
void AddPunchBoth(std::vector<Row>* rows, const char* number, Pages pages) {
  for (int v = 0; v < 4; ++v)
    rows->push_back({Flag(number, kHoles[v]), pages, Check::SizeNotInEither, PunchMacro("LEF", v),
                     PunchMacro("SEF", v), {}, {}, Copy::None});
}

const char* const kFolds[] = {"Z_FOLD", "THREE_FOLD", "TWO_FOLD", "TWO_FOLD_MULTI"};
// The macros match kFolds by index. Z_FOLD and THREE_FOLD share their lists; TWO_FOLD and
// TWO_FOLD_MULTI share the size list and differ only in the type list.
void AddFold(std::vector<Row>* rows, const char* number, Pages pages, bool size) {
  const char* sizeMacros[] = {"@CM_PaperSize_CanSelectWhen_FoldingType_CTriFold",
                              "@CM_PaperSize_CanSelectWhen_FoldingType_CTriFold", kBiFoldSize, kBiFoldSize};
  const char* typeMacros[] = {"@CM_PaperType_CanSelectWhen_FoldingType_CTriFold",
                              "@CM_PaperType_CanSelectWhen_FoldingType_CTriFold", kBiFoldType, kFoldStapleType};
  for (int v = 0; v < 4; ++v)
    rows->push_back({Flag(number, kFolds[v]), pages, size ? Check::SizeNotIn : Check::TypeNotIn,
                     size ? sizeMacros[v] : typeMacros[v], {}, {}, {}, Copy::None});
}

const char* const kOutputs[] = {"FACEUP", "TOP", "LARGESTACK", "HCSTACK", "FACEDOWN", "MAILBIN"};
const char* const kOutputMacros[] = {"FaceUp", "Top", "LargeStack", "HCStack", "FaceDown", "MailBin"};
// A size row carries the fixed-size list as A and the custom-size list as B, and OutputSizeNotIn
// picks one of them; a type row needs a single list.
void AddOutput(std::vector<Row>* rows, const char* number, Pages pages, bool size) {
  for (int v = 0; v < 6; ++v) {
    const NString method = kOutputMacros[v];
    if (size)
      rows->push_back({Flag(number, kOutputs[v]), pages, Check::OutputSizeNotIn,
                       "@CM_PaperSize_Fixed_CanOutput_OutputMethod_" + method,
                       "@CM_PaperSize_Custom_CanOutput_OutputMethod_" + method, {}, {}, Copy::None});
    else
      rows->push_back({Flag(number, kOutputs[v]), pages, Check::TypeNotIn,
                       "@CM_PaperType_CanOutput_OutputMethod_" + method, {}, {}, {}, Copy::None});
  }
}

void AddZFold(std::vector<Row>* rows, const char* number, Pages pages) {
  // The hole-catcher and mail-bin outputs after a Z-fold follow the list of
  // no output method, not their own lists.
  const char* variants[] = {"NONE", "TOP", "LARGESTACK", "FACEUP", "FACEDOWN", "HCSTACK", "MAILBIN"};
  const char* methods[] = {"None", "Top", "LargeStack", "FaceUp", "FaceDown", "None", "None"};
  for (int v = 0; v < 7; ++v)
    rows->push_back({Flag(number, variants[v]), pages, Check::ZFoldType,
                     NString("@CM_PaperType_CanOutput_OutputMethod_") + methods[v], {}, {}, {}, Copy::None});
}

void AddOne(std::vector<Row>* rows, const char* number, Pages pages, Check check, const NString& a = {},
            const NString& b = {}) {
  rows->push_back({Flag(number), pages, check, a, b, {}, {}, Copy::None});
}

// Builds the table that RunRules works through from top to bottom for one element before the next.
// A flag named here must also be among Flags(), or ResetFlags does not return it to "False" and,
// once raised, it stays raised.
std::vector<Row> BuildRules() {
  std::vector<Row> r;
  using P = Pages;
  using K = Check;
  // Punching and stapling of covers and inserts.
  AddOne(&r, "6624", P::CoverNoInserter, K::TypeNotIn, kPunchType);
  AddPunchBoth(&r, "6700", P::BlankCoverNoInserter);
  AddOne(&r, "6623", P::Insert, K::TypeNotIn, kStapleType);
  AddStaple(&r, "6621", P::Insert, "pair", "LEF2", "SEF2");
  AddStaple(&r, "6629", P::Insert, "pair", "LEF1", "SEF1");
  AddStaple(&r, "6634", P::Insert, "pair", "LEF2", "SEF2");
  AddStaple(&r, "6627", P::Insert, "one", "LEF2");
  AddStaple(&r, "6628", P::Insert, "one", "SEF2");
  AddStaple(&r, "6630", P::Insert, "rear", "rLEF");
  AddStaple(&r, "6631", P::Insert, "rear", "rSEF");
  AddStaple(&r, "6632", P::Insert, "one", "LEF2");
  AddStaple(&r, "6633", P::Insert, "one", "SEF2");
  AddOne(&r, "6644", P::InsertNoInserter, K::TypeNotIn, kPunchType);
  AddPunchSingle(&r, "6646", P::InsertNoInserter, "LEF", "7110", Copy::WhenChecked);
  AddPunchSingle(&r, "6648", P::InsertNoInserter, "SEF", "7111", Copy::WhenChecked);
  AddPunchBoth(&r, "6651", P::Insert);
  AddOne(&r, "6868", P::NotException, K::InserterFeed);
  // The pages present.
  r.push_back({Flag("6589"), P::Exception, K::Always, {}, {},
               {Flag("6586"), Flag("6595"), Flag("6598"), Flag("6601"), Flag("6604"), Flag("7019")}, {}, Copy::None});
  r.push_back({Flag("6551"), P::Cover, K::Always, {}, {}, {Flag("6548"), Flag("6553"), Flag("7017")}, {}, Copy::None});
  // A single cover with an option other than "Both" is enough, even if another cover has "Both",
  // because RunRules never lowers a row's flag.
  r.push_back({Flag("6614"), P::Cover, K::CoverOptionNotBoth, {}, {}, {Flag("6615"), Flag("6616")}, {}, Copy::None});
  AddOne(&r, "6618_OPTION", P::Cover, K::PrintedOption);
  AddOne(&r, "6618_COVER", P::Cover, K::CoverOptionNotNone);
  AddOne(&r, "6618_PAPERTYPE", P::Cover, K::TypeNotIn, "@CM_PaperType_CanSelectWhen_Duplex");
  r.push_back({Flag("6558"), P::Insert, K::Always, {}, {},
               {Flag("6566"), Flag("6569"), Flag("6574"), Flag("6577"), Flag("6580"), Flag("6972")}, {}, Copy::None});
  // Folding.
  AddFold(&r, "6657", P::Insert, true);
  AddFold(&r, "6659", P::Insert, false);
  AddFold(&r, "6693", P::Exception, true);
  AddFold(&r, "6695", P::Exception, false);
  AddFold(&r, "6729", P::BlankCover, true);
  AddFold(&r, "6731", P::Cover, false);
  // Stapling and punching of exception pages and covers.
  AddOne(&r, "6664", P::Exception, K::TypeNotIn, kStapleType);
  AddOne(&r, "6681", P::Exception, K::TypeNotIn, kPunchType);
  AddOne(&r, "6704", P::Cover, K::TypeNotIn, kStapleType);
  AddStaple(&r, "6661", P::Exception, "rear", "rSEF");
  AddStaple(&r, "6662", P::Exception, "one", "SEF2");
  AddStaple(&r, "6663", P::Exception, "pair", "LEF1", "SEF1");
  AddStaple(&r, "6665", P::Exception, "rear", "rLEF");
  AddStaple(&r, "6666", P::Exception, "pair", "LEF2", "SEF2");
  AddStaple(&r, "6667", P::Exception, "one", "LEF2");
  AddStaple(&r, "6668", P::Exception, "pair", "LEF2", "SEF2");
  AddStaple(&r, "6669", P::Exception, "one", "LEF2");
  AddStaple(&r, "6670", P::Exception, "one", "SEF2");
  AddPunchSingle(&r, "6683", P::Exception, "LEF", "7112", Copy::WhenChecked);
  AddPunchSingle(&r, "6685", P::Exception, "SEF", "7113", Copy::WhenChecked);
  AddPunchBoth(&r, "6688", P::Exception);
  AddStaple(&r, "6701", P::BlankCoverNoInserter, "rear", "rSEF");
  AddStaple(&r, "6702", P::BlankCoverNoInserter, "one", "SEF2");
  AddStaple(&r, "6703", P::Cover, "pair", "LEF1", "SEF1");
  AddStaple(&r, "6705", P::BlankCoverNoInserter, "rear", "rLEF");
  AddStaple(&r, "6706", P::Cover, "pair", "LEF2", "SEF2");
  AddStaple(&r, "6707", P::BlankCoverNoInserter, "one", "LEF2");
  AddStaple(&r, "6708", P::Cover, "pair", "LEF2", "SEF2");
  AddStaple(&r, "6709", P::BlankCoverNoInserter, "one", "LEF2");
  AddStaple(&r, "6710", P::BlankCoverNoInserter, "one", "SEF2");
  // Bi-fold of blank covers and the output methods.
  AddOne(&r, "6721", P::BlankCoverNoInserter, K::SizeNotIn, kBiFoldSize);
  AddOutput(&r, "6652", P::Insert, true);
  AddOutput(&r, "6654", P::Insert, false);
  AddOutput(&r, "6689", P::Exception, true);
  AddOutput(&r, "6691", P::Exception, false);
  AddOutput(&r, "6724", P::BlankCoverNoInserter, true);
  AddOutput(&r, "6726", P::Cover, false);
  r.push_back({Flag("6851"), P::Any, K::SizeNotInEither, "@CM_PaperSize_Small", "@CM_PaperSize_Big", {Flag("6852")},
               {}, Copy::None});
  // Punching of blank covers by size, copied for every element.
  AddPunchSingle(&r, "6626", P::BlankCoverNoInserter, "LEF", "7108", Copy::Always);
  // With Copy::Always the 7109 flags are written after each element, also after those that are no
  // blank covers, so they match the 6697 flags once an element has run.
  AddPunchSingle(&r, "6697", P::BlankCoverNoInserter, "SEF", "7109", Copy::Always);
  // Fold-and-staple and booklet finishing.
  AddOne(&r, "7085", P::Exception, K::TypeNotIn, kFoldStapleType);
  AddOne(&r, "7087", P::Exception, K::SizeNotIn, kBookletSize);
  AddStaple(&r, "7102", P::Exception, "one", "LEF2");
  AddStaple(&r, "7103", P::Exception, "one", "SEF2");
  AddStaple(&r, "7104", P::Exception, "rear", "rLEF");
  AddStaple(&r, "7105", P::Exception, "rear", "rSEF");
  AddStaple(&r, "7106", P::Exception, "one", "LEF2");
  AddStaple(&r, "7107", P::Exception, "one", "SEF2");
  AddOne(&r, "7079", P::Cover, K::TypeNotIn, kFoldStapleType);
  AddStaple(&r, "7090", P::BlankCoverNoInserter, "one", "LEF2");
  AddStaple(&r, "7091", P::BlankCoverNoInserter, "one", "SEF2");
  AddStaple(&r, "7092", P::BlankCoverNoInserter, "rear", "rLEF");
  AddStaple(&r, "7093", P::BlankCoverNoInserter, "rear", "rSEF");
  AddStaple(&r, "7094", P::BlankCoverNoInserter, "one", "LEF2");
  AddStaple(&r, "7095", P::BlankCoverNoInserter, "one", "SEF2");
  AddOne(&r, "7070", P::Insert, K::TypeNotIn, kFoldStapleType);
  AddOne(&r, "7074", P::Insert, K::SizeNotIn, kBookletSize);
  AddStaple(&r, "7096", P::Insert, "one", "LEF2");
  AddStaple(&r, "7097", P::Insert, "one", "SEF2");
  AddStaple(&r, "7098", P::Insert, "rear", "rLEF");
  AddStaple(&r, "7099", P::Insert, "rear", "rSEF");
  AddStaple(&r, "7100", P::Insert, "one", "LEF2");
  AddStaple(&r, "7101", P::Insert, "one", "SEF2");
  // Bi-fold.
  AddOne(&r, "7081", P::Exception, K::SizeNotIn, kBiFoldSize);
  AddOne(&r, "7083", P::Exception, K::TypeNotIn, kBiFoldType);
  AddOne(&r, "7076", P::BlankCoverNoInserter, K::SizeNotIn, kBiFoldSize);
  AddOne(&r, "7078", P::Cover, K::TypeNotIn, kBiFoldType);
  AddOne(&r, "7068", P::Insert, K::SizeNotIn, kBiFoldSize);
  AddOne(&r, "7072", P::Insert, K::TypeNotIn, kBiFoldType);
  // Output after a Z-fold to half sheet.
  AddZFold(&r, "7181", P::Cover);
  AddZFold(&r, "7183", P::Exception);
  AddZFold(&r, "7185", P::Insert);
  // Printed covers and thin paper.
  AddOne(&r, "7965_7966_7967_7968_INDEX1_2", P::PrintedCover, K::TypeIn, "@CM_SPPaperSize_CanSelectBy_SPPaperType_Tab");
  // This row and the one before it work the other way round from the NotIn rows: a type that is in
  // the list raises the flag.
  AddOne(&r, "7965_7966_7967_7968_OHPSHEET", P::PrintedCover, K::TypeIn, "@CM_SPPaperSize_CanSelectBy_SPPaperType_OHP");
  AddOne(&r, "7915", P::Cover, K::PrintedOneSide);
  AddOne(&r, "SC16251", P::BackCover, K::PrintedAtAll);
  AddOne(&r, "6624_6644_6681_THIN_PAPER", P::Any, K::TypeEquals, "Thin");
  return r;
}

// The table is built on the first call and then shared; building it needs no host, since the rows
// hold macro names and not their values.
const std::vector<Row>& Rules() {
  static const std::vector<Row> rules = BuildRules();
  return rules;
}

bool IsCover(const ISPCstElement& e) { return e.GetKind() == 1 || e.GetKind() == 2; }

// The comparisons are exact: a printing option other than "Blank", even an empty one, counts as
// printed, and an inserter value other than "On" counts as no inserter. A blank cover with
// inserter "On" meets BlankCover but not BlankCoverNoInserter.
bool Meets(Pages pages, const ISPCstElement& e) {
  const bool blank = e.GetPrintingOption() == "Blank";
  const bool inserter = e.GetInserter() == "On";
  switch (pages) {
    case Pages::Cover: return IsCover(e);
    case Pages::BlankCover: return IsCover(e) && blank;
    case Pages::CoverNoInserter: return IsCover(e) && !inserter;
    case Pages::BlankCoverNoInserter: return IsCover(e) && blank && !inserter;
    case Pages::PrintedCover: return IsCover(e) && !blank;
    case Pages::BackCover: return e.GetKind() == 2;
    case Pages::Insert: return e.GetKind() == 3;
    case Pages::InsertNoInserter: return e.GetKind() == 3 && !inserter;
    case Pages::Exception: return e.GetKind() == 4;
    case Pages::NotException: return e.GetKind() >= 1 && e.GetKind() <= 3;
    case Pages::Any: return true;
  }
  return false;
}

}  // namespace

const std::vector<NString>& CSPConstraintEvaluator::Flags() {
  static const std::vector<NString> flags(std::begin(kResetOrder), std::end(kResetOrder));
  return flags;
}

std::vector<NString> CSPConstraintEvaluator::ConditionMacros() {
  std::vector<NString> names;
  for (const auto& m : kConditionMacros) names.push_back(m.first);
  return names;
}

// Lists what the rules can write: the tested flags, their companions and the copy flags. A row
// without a copy mode has an empty copy name, which must not get into the list.
std::vector<NString> CSPConstraintEvaluator::RuleFlags() {
  std::vector<NString> flags;
  for (const Row& row : Rules()) {
    flags.push_back(row.flag);
    flags.insert(flags.end(), row.companions.begin(), row.companions.end());
    if (row.copyMode != Copy::None) flags.push_back(row.copy);
  }
  // This flag has no row; CheckInserterUsedByAnyPage writes it.
  flags.push_back("SP_CNST_7645");
  return flags;
}

// Evaluates the condition macros once and keeps the lists. Evaluate does not refresh them, so a
// settings change that affects the macros needs a new evaluator. The host is already called here
// and again by later methods, so it must be ready now and outlive their use.
CSPConstraintEvaluator::CSPConstraintEvaluator(ISPConstraintHost* host) : host_(host) {
  for (const auto& m : kConditionMacros) {
    OptionList list;
    // The result is not looked at: a macro that yields nothing is stored with an empty list and
    // counts as loaded.
    host_->EvaluateMacro(m.first, m.second, &list);
    macros_[m.first] = list;
  }
}

// A macro that was not loaded gives false for any option; a loaded list without the option gives
// true, so an empty list gives true throughout. With the list {A4, A3}, "A4" gives false and "B5"
// true.
bool CSPConstraintEvaluator::IsNotInMacroList(const NString& macro, const NString& option) const {
  auto it = macros_.find(macro);
  if (it == macros_.end()) return false;
  return std::find(it->second.begin(), it->second.end(), option) == it->second.end();
}

// Must run before RunRules, which only tests flags that read "False"; a flag left at "True" from
// an earlier run would stay so whatever the pages are now.
void CSPConstraintEvaluator::ResetFlags() {
  for (const auto& flag : Flags()) host_->SetOption(flag, "False");
}

// Runs the whole table for one element and only raises the row flags. Over several calls a flag
// thus ends up True when at least one element met its check.
void CSPConstraintEvaluator::RunRules(const ISPCstElement& e) {
  const NString size = e.GetPaperSize();
  const NString type = e.GetPaperType();
  const bool custom = size == kCustomSize;
  auto known = [&](const NString& m) { return macros_.count(m) != 0; };
  auto inNeither = [&](const NString& a, const NString& b) {
    return known(a) && known(b) && IsNotInMacroList(a, size) && IsNotInMacroList(b, size);
  };
  for (const Row& row : Rules()) {
    // A flag already "True" needs no further test. CSPConstraintHost returns an empty string when
    // an option cannot be read, so a row with such a flag is skipped as well.
    const bool checked = host_->GetOption(row.flag) == "False" && Meets(row.pages, e);
    if (checked) {
      bool on = false;
      switch (row.check) {
        case Check::SizeNotIn: on = IsNotInMacroList(row.a, size); break;
        case Check::TypeNotIn: on = IsNotInMacroList(row.a, type); break;
        case Check::StapleSizeNotIn: on = !custom && IsNotInMacroList(row.a, size); break;
        case Check::SizeNotInEither: on = inNeither(row.a, row.b); break;
        case Check::StapleSizeNotInEither: on = !custom && inNeither(row.a, row.b); break;
        case Check::OutputSizeNotIn:
          // For a custom size the question is whether the output's custom list names "SpecifySize"
          // at all; the fixed list is not consulted.
          on = custom ? IsNotInMacroList(row.b, kCustomSize) : IsNotInMacroList(row.a, size);
          break;
        // Either list can raise the flag: a type in the half-sheet list but missing from the Top
        // list raises SP_CNST_7181_TOP for a cover.
        case Check::ZFoldType: on = IsNotInMacroList(kZFoldHalfSheet, type) || IsNotInMacroList(row.a, type); break;
        // The known test is needed because IsNotInMacroList answers false for a macro that was not
        // loaded, and the negation would turn that into a hit.
        case Check::TypeIn: on = known(row.a) && !IsNotInMacroList(row.a, type); break;
        case Check::TypeEquals: on = type == row.a; break;
        case Check::Always: on = true; break;
        case Check::CoverOptionNotBoth: on = e.GetCoverOption() != "Both"; break;
        case Check::CoverOptionNotNone: on = e.GetCoverOption() != "None"; break;
        case Check::PrintedOption: on = e.GetPrintingOption() == "Printed"; break;
        case Check::PrintedOneSide: on = e.GetPrintingOption() == "Front" || e.GetPrintingOption() == "Back"; break;
        case Check::PrintedAtAll: on = e.GetPrintingOption() != "Blank"; break;
        case Check::InserterFeed: on = e.GetInserter() == "On" && host_->GetFeatureAction("SPTray8Inserter") != kCstHide; break;
      }
      if (on) {
        host_->SetOption(row.flag, "True");
        for (const auto& companion : row.companions) host_->SetOption(companion, "True");
      }
    }
    // Stands outside the test so that Copy::Always also covers skipped rows, and after it so that
    // the copy gets the new value. Take an insert, then a blank cover without inserter whose size
    // the LEF PunchHole2 list lacks: SP_CNST_7108_2HOLES is written "False" after the first and
    // "True" after the second.
    if (row.copyMode == Copy::Always || (row.copyMode == Copy::WhenChecked && checked))
      host_->SetOption(row.copy, host_->GetOption(row.flag));
  }
}

// Looks at the whole page list and stops at the first hit. It lowers its flag itself and does not
// rely on ResetFlags for that. Unlike row 6868 it does not ask whether the inserter feature is
// hidden, so the two can differ.
void CSPConstraintEvaluator::CheckInserterUsedByAnyPage() {
  host_->SetOption("SP_CNST_7645", "False");
  for (const ISPCstElement* e : host_->GetElements()) {
    if (e && e->GetKind() != 4 && e->GetInserter() == "On") {
      host_->SetOption("SP_CNST_7645", "True");
      return;
    }
  }
}

// The order matters: ResetFlags first, since the rules only raise; then the rules for each
// element, so that the row flags add up over the pages; then the checks on the list as a whole.
void CSPConstraintEvaluator::Evaluate() {
  ResetFlags();
  for (const ISPCstElement* e : host_->GetElements())
    if (e) RunRules(*e);
  CheckInserterUsedByAnyPage();
  if (!host_->GetElements().empty()) host_->SetOption("SP_CNST_7031", "True");
}

// Answers from the lists collected beforehand, so the Load methods must have run; with empty lists
// nothing is constrained. One listed option is enough, and the kind decides which lists count:
// inserts are tested for size and type only.
bool CSPConstraintMgr::IsElementConstrained(ISPConstraintHost*, const ISPCstElement& element) {
  auto in = [](const std::vector<NString>& list, const NString& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  switch (element.GetKind()) {
    case 1:
    case 2:
      return in(cover_, element.GetCoverOption()) || in(printing_, element.GetPrintingOption()) ||
             in(sizes_, element.GetPaperSize()) || in(types_, element.GetPaperType());
    case 3: return in(sizes_, element.GetPaperSize()) || in(types_, element.GetPaperType());
    case 4:
      return in(duplex_, element.GetDuplexOption()) || in(sizes_, element.GetPaperSize()) ||
             in(types_, element.GetPaperType());
    default: return false;
  }
}

void CSPConstraintMgr::LoadCoverConstraints(ISPConstraintHost* host) {
  CollectConstrainedOptions(host, "CoverOptions", &cover_);
  CollectConstrainedOptions(host, "CoverPrintingOptions", &printing_);
}

void CSPConstraintMgr::LoadExceptionConstraints(ISPConstraintHost* host) {
  CollectConstrainedOptions(host, "ExceptionDuplex", &duplex_);
}

void CSPConstraintMgr::LoadPaperConstraints(ISPConstraintHost* host) {
  CollectConstrainedOptions(host, "SPPaperSize", &sizes_);
  CollectConstrainedOptions(host, "SPPaperType", &types_);
}

// Keeps the options that are hidden or dimmed out and passes over entries with another action.
// IsElementConstrained asks only for membership, so order and repeats do not matter.
void CSPConstraintMgr::CollectConstrainedOptions(ISPConstraintHost* host, const NString& feature,
                                                 std::vector<NString>* list) {
  CCstOptionsInfo options;
  host->GetConstrainedOptions(feature, &options);
  for (const auto& entry : options.GetEntries())
    if (entry.action == kCstHide || entry.action == kCstDimOut) list->push_back(entry.option);
}

// One instance for the whole program, created on first use; lists loaded through it are seen by
// each caller.
CSPConstraintMgr& CSPConstraintMgr::GetInstance() {
  static CSPConstraintMgr instance;
  return instance;
}

}  // namespace Qzpf
