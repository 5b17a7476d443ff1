/*
 * Reads the small expression language of constraint statements and either lists the options an
 * expression names or tests one value against it. CTarget::Create picks a class from the operators
 * and marker characters in the text, and Parse then strips the leading operator, the marker and
 * the negation, leaving the rest in token_. GetValues and Apply work on lists, while Test judges a
 * single value. Logic expressions split into pieces, and macros select a return expression from
 * the description; both go back through Create, so expressions nest. The number and paper classes
 * read their operands at the first test.
 */
#include "constraints/target.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace Qzpf {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The position of the ')' that closes the '(' at `open`, or npos.
size_t MatchingParen(const NString& text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
  }
  return NString::npos;
}

// Reads the leading number and ignores what follows, so "210mm" gives 210. Text that does not
// start with a number gives 0.
double ReadNumber(const NString& text) { return std::strtod(text.c_str(), nullptr); }

// The text after the leading comparison characters, read as a number.
double ReadAfterComparison(const NString& token) {
  // For ">=10" the number starts at index 2, giving 10. A token of comparison characters alone
  // gives 0.
  size_t start = token.find_first_not_of("<>=");
  return start == NString::npos ? 0 : ReadNumber(token.substr(start));
}

// Items between the '(' after "LIST" and each following ',' or ')'.
std::vector<NString> ListItems(const NString& text) {
  std::vector<NString> items;
  // If "LIST" is missing, the inner search returns npos, and a search from npos finds nothing, so
  // the result is empty.
  size_t open = text.find('(', text.find("LIST"));
  if (open == NString::npos) return items;
  size_t start = open + 1;
  // The start may equal the size, as with "LIST(A,", which yields "A" and an empty item. Callers
  // have to expect empty items.
  while (start <= text.size()) {
    size_t end = text.find_first_of(",)", start);
    if (end == NString::npos) {
      // An unclosed list keeps its last item up to the end of the text.
      items.push_back(text.substr(start));
      break;
    }
    items.push_back(text.substr(start, end - start));
    if (text[end] == ')') break;
    start = end + 1;
  }
  return items;
}

bool Contains(const OptionList& list, const NString& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void AppendFirst(const std::vector<NString>& values, OptionList* list) {
  if (!values.empty()) list->push_back(values.front());
}

// Macros may name other macros; a description whose macros name each other
// in a ring must not run the evaluation into the ground.
constexpr int kMaxMacroNesting = 32;
// Each nested macro is evaluated by a new target object, so the depth cannot be kept in a member.
// One counter per thread keeps parallel evaluations apart.
thread_local int macroNesting = 0;

// Counts one evaluation for as long as it lives, so every return path gives its level back. The
// 32nd nested evaluation still runs and the 33rd is refused.
struct NestingGuard {
  NestingGuard() { ++macroNesting; }
  ~NestingGuard() { --macroNesting; }
  bool TooDeep() const { return macroNesting > kMaxMacroNesting; }
};

}  // namespace

// Finds the first character of set, at or after from, that is not inside parentheses opened since
// from. In "LIST(A,B)-C", searched from 1 for "+-", the answer is 9. Parentheses before from are
// not counted.
size_t FindBalanced(const NString& text, size_t from, const char* set, bool operators) {
  int opened = 0, closed = 0;
  for (size_t i = from; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') ++opened;
    if (c == ')') ++closed;
    // The check for a null character is needed because strchr also matches the terminator of set.
    if (std::strchr(set, c) && c != '\0' && closed >= opened) {
      // A sign directly before a digit belongs to a number or a name, so "A-4" is not split.
      // Create uses the same rule, and the two have to agree.
      if (operators && i + 1 < text.size() && IsDigit(text[i + 1])) continue;
      return i;
    }
  }
  return NString::npos;
}

std::unique_ptr<CTarget> CTarget::Create(const NString& feature, const NString& expression, CPMLAccess* access,
                                         CCstDMM* view) {
  return Create(feature, expression, access, view, true);
}

std::unique_ptr<CTarget> CTarget::Create(const NString& feature, const NString& expression, CPMLAccess* access,
                                         CCstDMM* view, bool logicAllowed) {
  std::unique_ptr<CTarget> target;
  size_t first = expression.find_first_not_of(' ');
  // The scan starts behind the first non-blank character, because an operator there is the mode of
  // the whole expression and does not join two parts.
  size_t s = first == NString::npos ? expression.size() : first + 1;
  bool logic = false;
  // Parentheses are ignored here, so "LIST(A-B,C)" is taken for logic as well. Split notices that
  // there is no split point and calls back with logicAllowed false, which keeps the two from
  // calling each other forever.
  for (size_t i = s; logicAllowed && i < expression.size(); ++i) {
    char c = expression[i];
    if ((c == '-' || c == '+' || c == '*') && !(i + 1 < expression.size() && IsDigit(expression[i + 1]))) {
      logic = true;
      break;
    }
  }
  if (logic) {
    target.reset(new CTarget_Logic(kTargetOption, feature, expression, access, view));
  } else if (expression.find('@') != NString::npos) {
    target.reset(new CTarget_Macro(kTargetOption, feature, expression, access, view));
  } else {
    // The marker stands behind the mode operator and any blanks, so "-#>5" is read as a number
    // target.
    size_t at = expression.find_first_not_of("-+* ");
    char c = at == NString::npos ? '\0' : expression[at];
    switch (c) {
      case '#': target.reset(new CTarget_Value(kTargetNumber, feature, expression, access, view)); break;
      case '^': target.reset(new CTarget_PairValue(kTargetPaper, feature, expression, access, view)); break;
      case '$': target.reset(new CTarget_String(kTargetLength, feature, expression, access, view)); break;
      case ':': target.reset(new CTarget_Option(kTargetEvent, feature, expression, access, view)); break;
      case '&': target.reset(new CTarget_Option(kTargetStored, feature, expression, access, view)); break;
      default: target.reset(new CTarget_Option(kTargetOption, feature, expression, access, view)); break;
    }
  }
  // Parsing waits for the finished object, since a virtual call made from a base constructor would
  // not reach the ParseNegation that CTarget_Logic defines.
  target->Parse();
  return target;
}

// Combines the values with what the list already holds. Starting from A and B, "+C" gives A, B, C,
// while "-B" leaves A and "*B" leaves B. Union skips values already present, and the order of the
// list is kept in each mode.
void CTarget::Apply(OptionList* list) {
  OptionList values;
  GetValues(&values);
  if (mode_ == kModeUnion) {
    for (const auto& v : values)
      if (!Contains(*list, v)) list->push_back(v);
  } else if (mode_ == kModeDifference) {
    list->erase(std::remove_if(list->begin(), list->end(), [&](const NString& e) { return Contains(values, e); }),
                list->end());
  } else {
    list->erase(std::remove_if(list->begin(), list->end(), [&](const NString& e) { return !Contains(values, e); }),
                list->end());
  }
}

bool CTarget::TestText(const WString&) { return false; }

// The order of the steps is the order of the text: for "-#!>5" the mode becomes difference, '#'
// goes, '!' sets the negation and ">5" remains.
void CTarget::Parse() {
  ParseMode();
  StripSeparator();
  ParseNegation();
  // One outer pair is removed, and just when it encloses everything. "(A+B)" becomes "A+B", but
  // "(A)+(B)" stays, since its first parenthesis closes early.
  if (!token_.empty() && token_[0] == '(' && MatchingParen(token_, 0) == token_.size() - 1)
    token_ = token_.substr(1, token_.size() - 2);
}

void CTarget::ParseMode() {
  if (token_.empty()) return;
  switch (token_[0]) {
    case '*': mode_ = kModeIntersection; break;
    case '-': mode_ = kModeDifference; break;
    case '+': mode_ = kModeUnion; break;
    // Without an operator the mode keeps the value it was constructed with.
    default: return;
  }
  token_.erase(0, 1);
}

void CTarget::StripSeparator() {
  // The '@' of a macro is not in this set and stays in the token; FindMacro skips it.
  if (!token_.empty() && std::strchr(".#^$:&", token_[0])) token_.erase(0, 1);
}

void CTarget::ParseNegation() {
  if (!token_.empty() && token_[0] == '!') {
    negated_ = true;
    token_.erase(0, 1);
  }
}

// A negated expression lists the feature's options that the plain one does not name: with options
// A, B and C, "!B" gives A and C, in the order of the option list.
void CTarget::GetValues(OptionList* list) {
  if (!negated_) {
    GetValuesRaw(list);
    return;
  }
  std::vector<NString> all;
  view_->GetOptionList(feature_, &all, 0);
  OptionList raw;
  GetValuesRaw(&raw);
  for (const auto& option : all)
    if (!Contains(raw, option)) list->push_back(option);
}

// ---- options, stored options and events

void CTarget_Option::GetValuesRaw(OptionList* list) {
  // With LIST the items are added one by one and empty ones dropped. A token that contains LIST
  // but no parenthesis after it adds nothing.
  if (token_.find("LIST") != NString::npos) {
    for (const auto& item : ListItems(token_))
      if (!item.empty()) AddValue(item, list);
  } else {
    AddValue(token_, list);
  }
}

// Replaces keywords by the values they stand for at this moment. The CURRENT forms ask the view,
// so a trial value counts. When a lookup fails nothing is added, and text that is no keyword is
// taken as an option name without checking that it exists.
void CTarget_Option::AddValue(const NString& item, OptionList* list) {
  NString value;
  std::vector<NString> values;
  if (item == "DEFAULT") {
    if (view_->GetFeatureAttribute(feature_, "DefaultOption", &values) == S_OK) AppendFirst(values, list);
  } else if (item == "CURRENT") {
    if (view_->GetOption(feature_, &value) == S_OK) list->push_back(value);
  } else if (item == "DEFAULT_PAPERSIZE") {
    if (view_->GetFeatureAttribute("PaperSize", "DefaultOption", &values) == S_OK) AppendFirst(values, list);
  } else if (item == "CURRENT_PAPERSIZE") {
    if (view_->GetOption("PaperSize", &value) == S_OK) list->push_back(value);
  } else if (item == "CURRENT_OUTPUTPAPERSIZE") {
    if (view_->GetOption("OutputPaperSize", &value) == S_OK) list->push_back(value);
  } else if (item == "USER_PAPERSIZE") {
    if (view_->GetOptionList("PaperSize", &values, 12) == S_OK) list->insert(list->end(), values.begin(), values.end());
  } else {
    list->push_back(item);
  }
}

// Compares against the raw values and applies the negation itself. With GetValues, a negated
// expression could match just the options the feature lists; this way "!A" also accepts a value
// outside that list.
bool CTarget_Option::Test(const NString& value) {
  OptionList items;
  GetValuesRaw(&items);
  // For stored-option expressions this is overwritten: with B stored, "&A" is false even when A is
  // the option under test. If the stored value cannot be read, it counts as not matching.
  NString compared = value;
  // A stored-option expression looks at the value kept in the settings,
  // neither the option under test nor a trial value.
  if (kind_ == kTargetStored && view_->GetStoredOption(feature_, &compared) != S_OK) return negated_;
  bool found = Contains(items, compared);
  return negated_ ? !found : found;
}

// ---- text lengths

void CTarget_String::ParseOperator() {
  size_t at = token_.find_first_of("<>");
  // The codes here are 1 for >, 2 for >=, 3 for <, 4 for <= and 5 for no comparison. CTarget_Value
  // numbers the same operators from 0, so codes must not be carried over between the classes.
  operator_ = 5;
  if (at == NString::npos) return;
  bool equal = at + 1 < token_.size() && token_[at + 1] == '=';
  operator_ = token_[at] == '>' ? (equal ? 2 : 1) : (equal ? 4 : 3);
}

void CTarget_String::ParseLimit() {
  ParseOperator();
  if (operator_ >= 1 && operator_ <= 4) {
    size_t start = token_.find_first_not_of("<>=");
    limit_ = start == NString::npos ? 0 : static_cast<int32_t>(std::strtol(token_.c_str() + start, nullptr, 10));
  }
}

bool CTarget_String::TestText(const WString& text) {
  ParseLimit();
  // Length is counted in elements of the wide string, so a character stored as a surrogate pair
  // counts as two. A text of length 10 passes ">=10" but fails ">10".
  const int64_t n = static_cast<int64_t>(text.size());
  switch (operator_) {
    case 1: return n > limit_;
    case 2: return n >= limit_;
    case 3: return n < limit_;
    case 4: return n <= limit_;
    // No comparison means no limit, so any length passes.
    default: return true;
  }
}

// ---- numbers

void CTarget_Value::ParseOperator() {
  size_t at = token_.find_first_of("<>");
  if (at != NString::npos) {
    bool equal = at + 1 < token_.size() && token_[at + 1] == '=';
    operator_ = token_[at] == '>' ? (equal ? 1 : 0) : (equal ? 3 : 2);
  } else {
    // Code 4 is a range. Code 5 means no operator was found and also serves as the not yet parsed
    // state.
    operator_ = token_.find("RANGE") != NString::npos ? 4 : 5;
  }
}

void CTarget_Value::ParseOperands() {
  // Operands are read once: after a successful parse the operator is no longer 5 and later tests
  // skip the work.
  if (operator_ != 5) return;
  ParseOperator();
  if (operator_ <= 3) low_ = ReadAfterComparison(token_);
  if (operator_ == 4) ParsePair(&low_, &high_);
}

// Reads "RANGE(10,20)" as 10 and 20. Without a parenthesis both outputs keep their values, and
// without a comma just the first is set.
void CTarget_Value::ParsePair(double* low, double* high) {
  size_t open = token_.find('(');
  if (open == NString::npos) return;
  size_t comma = token_.find(',', open);
  *low = ReadNumber(token_.substr(open + 1, comma == NString::npos ? NString::npos : comma - open - 1));
  if (comma == NString::npos) return;
  size_t close = token_.find(')', comma);
  *high = ReadNumber(token_.substr(comma + 1, close == NString::npos ? NString::npos : close - comma - 1));
}

bool CTarget_Value::Test(const NString& value) {
  ParseOperands();
  // A value that does not start with a number is compared as 0, so it would satisfy "<5".
  const double x = ReadNumber(value);
  bool result = false;
  switch (operator_) {
    case 0: result = x > low_; break;
    case 1: result = x >= low_; break;
    case 2: result = x < low_; break;
    case 3: result = x <= low_; break;
    // Both ends belong to the range: RANGE(10,20) accepts 10 and 20.
    case 4: result = low_ <= x && x <= high_; break;
    default: result = false; break;
  }
  return negated_ ? !result : result;
}

// ---- paper dimensions

uint32_t CTarget_PairValue::ParseOperator() {
  size_t at = token_.find_first_of("<>");
  if (at == NString::npos) return token_.find("RANGE") != NString::npos ? 12 : 13;
  bool equal = at + 1 < token_.size() && token_[at + 1] == '=';
  uint32_t base = token_[at] == '>' ? (equal ? 1 : 0) : (equal ? 3 : 2);
  if (token_.find("WIDTH") != NString::npos) return base + 4;
  if (token_.find("LENGTH") != NString::npos) return base + 8;
  return base;
}

void CTarget_PairValue::ParseOperands() {
  if (operator_ != 13) return;
  operator_ = ParseOperator();
  // The operands are stored by position and not sorted, so the expression has to give the short
  // side before the long one. A range gives both lower bounds first and then both upper bounds.
  if (operator_ <= 3) ParsePair(&short_, &long_);
  else if (operator_ <= 7) ParseSingle(&short_);
  else if (operator_ <= 11) ParseSingle(&long_);
  else if (operator_ == 12) ParseQuad(&short_, &long_, &shortUpper_, &longUpper_);
}

void CTarget_PairValue::ParseSingle(double* value) {
  size_t open = token_.find('(');
  if (open == NString::npos) return;
  size_t close = token_.find(')', open);
  *value = ReadNumber(token_.substr(open + 1, close == NString::npos ? NString::npos : close - open - 1));
}

// Reads up to two numbers and stops early at ')' or at the end of the text. Operands that are not
// given keep their earlier values.
void CTarget_PairValue::ParsePair(double* first, double* second) {
  double* out[] = {first, second};
  size_t open = token_.find('(');
  if (open == NString::npos) return;
  size_t start = open + 1;
  for (double* target : out) {
    size_t end = token_.find_first_of(",)", start);
    *target = ReadNumber(token_.substr(start, end == NString::npos ? NString::npos : end - start));
    if (end == NString::npos || token_[end] == ')') return;
    start = end + 1;
  }
}

// Works like ParsePair with four places, so a shorter list fills just the first ones.
void CTarget_PairValue::ParseQuad(double* a, double* b, double* c, double* d) {
  double* out[] = {a, b, c, d};
  size_t open = token_.find('(');
  if (open == NString::npos) return;
  size_t start = open + 1;
  for (double* target : out) {
    size_t end = token_.find_first_of(",)", start);
    *target = ReadNumber(token_.substr(start, end == NString::npos ? NString::npos : end - start));
    if (end == NString::npos || token_[end] == ')') return;
    start = end + 1;
  }
}

bool CTarget_PairValue::Test(const NString& option) {
  ParseOperands();
  std::vector<NString> sides;
  bool result = false;
  if (view_->GetOptionAttribute("PaperSize", option, "PaperDimension", &sides) == S_OK && sides.size() >= 2) {
    double a = ReadNumber(sides[0]), b = ReadNumber(sides[1]);
    // Sorting the sides makes orientation irrelevant: 297 by 210 and 210 by 297 both give s = 210
    // and l = 297.
    double s = std::min(a, b), l = std::max(a, b);
    switch (operator_) {
      case 0: result = s > short_ && l > long_; break;
      case 1: result = s >= short_ && l >= long_; break;
      case 2: result = s < short_ && l < long_; break;
      case 3: result = s <= short_ && l <= long_; break;
      case 4: result = s > short_; break;
      case 5: result = s >= short_; break;
      case 6: result = s < short_; break;
      case 7: result = s <= short_; break;
      case 8: result = l > long_; break;
      case 9: result = l >= long_; break;
      case 10: result = l < long_; break;
      case 11: result = l <= long_; break;
      // RANGE(100,150,210,297) accepts a 297 by 210 sheet, because 210 lies within 100 to 210 and
      // 297 within 150 to 297.
      case 12: result = short_ <= s && s <= shortUpper_ && long_ <= l && l <= longUpper_; break;
      default: result = false; break;
    }
  } else {
    // A paper whose dimensions cannot be read fails the test, and negation does not turn that into
    // a match.
    return false;
  }
  return negated_ ? !result : result;
}

void CTarget_PairValue::GetValuesRaw(OptionList* list) {
  std::vector<NString> sizes;
  view_->GetOptionList("PaperSize", &sizes, 0);
  // Test inverts for a negated expression; the raw values are the plain ones.
  const bool negated = negated_;
  // GetValues forms the complement itself. If Test inverted as well, the two negations would
  // cancel out and "!" would have no effect on the list.
  negated_ = false;
  for (const auto& size : sizes)
    if (Test(size)) list->push_back(size);
  // The flag must come back, because later calls of Test and GetValues on this object read it.
  negated_ = negated;
}

// ---- macros

bool CTarget_Macro::FindMacro(CDDElement* out) {
  // The token needs '@' and at least one more character to name a macro.
  if (!access_ || token_.size() < 2) return false;
  NString name = token_.substr(1);
  // A constraint macro is preferred to a general macro of the same name.
  return access_->FindElement(nullptr, "*ConstraintMacro:", name.c_str(), out) ||
         access_->FindElement(nullptr, "*Macro:", name.c_str(), out);
}

// Follows switches inward: when a case matches, the search goes on inside that case. When there is
// no switch or no case matches, the element's own return serves as the default. A chosen case
// without a return does not fall back to the outer one. From depth 64 on, switches are no longer
// followed.
bool CTarget_Macro::EvaluateSwitch(const CDDElement& element, CDDElement* out, int depth) {
  CDDElement switchElement, caseElement;
  if (depth < 64 && access_->FindChildElement(&element, "*Switch:", 0, &switchElement) &&
      EvaluateCase(switchElement, &caseElement))
    return EvaluateSwitch(caseElement, out, depth + 1);
  return access_->FindChildElement(&element, "*Return:", 0, out);
}

// The switch text is first looked up as a feature, where trial values count. If that fails,
// "$Name" is read as the device attribute "*Name:". For any other name the value becomes the text
// E_FAIL, which a case can name in order to handle a missing feature.
bool CTarget_Macro::GetSwitchValue(const CDDElement& switchElement, NString* feature, NString* value) {
  if (!access_->GetElementText(&switchElement, feature)) return false;
  if (view_->GetOption(*feature, value) == S_OK) return true;
  if (!feature->empty() && (*feature)[0] == '$')
    return view_->GetDeviceAttribute("*" + feature->substr(1) + ":", value) == S_OK;
  *value = "E_FAIL";
  return true;
}

bool CTarget_Macro::EvaluateCase(const CDDElement& switchElement, CDDElement* out) {
  NString feature, value;
  if (!GetSwitchValue(switchElement, &feature, &value)) return false;
  std::vector<CDDElement> cases;
  access_->GetChildElements(&switchElement, "*Case:", &cases);
  // Cases are tried in order and the first match wins. A case whose text cannot be read is passed
  // over.
  for (const auto& element : cases) {
    NString text;
    if (!access_->GetElementText(&element, &text)) continue;
    OptionList list;
    // The case text is a full expression about the switch feature, so a case can hold a LIST, a
    // negation or another macro. Each case starts from an empty list, so earlier cases have no
    // influence.
    CTarget::Create(feature, text, access_, view_)->Apply(&list);
    if (Contains(list, value)) {
      *out = element;
      return true;
    }
  }
  return false;
}

// Gives null when the macro, a return or its text is missing. The return expression is built for
// feature_ and not for the feature the switch looked at.
std::unique_ptr<CTarget> CTarget_Macro::SelectedReturn() {
  CDDElement macro, ret;
  NString text;
  if (!FindMacro(&macro) || !EvaluateSwitch(macro, &ret) || !access_->GetElementText(&ret, &text)) return nullptr;
  return CTarget::Create(feature_, text, access_, view_);
}

bool CTarget_Macro::Test(const NString& value) {
  NestingGuard guard;
  if (guard.TooDeep()) return false;
  auto target = SelectedReturn();
  // A macro that selects no return matches nothing, negated or not.
  if (!target) return false;
  bool result = target->Test(value);
  return negated_ ? !result : result;
}

bool CTarget_Macro::Evaluate(OptionList* list) {
  NestingGuard guard;
  if (guard.TooDeep()) return false;
  auto target = SelectedReturn();
  if (!target) return false;
  // Apply uses the mode of the return expression, so one that begins with '-' removes values from
  // the caller's list. When false is returned, the list is unchanged.
  target->Apply(list);
  return true;
}

// A macro that cannot be evaluated adds no values. Joined with '*' it therefore empties the list,
// while with '+' or '-' it changes nothing.
void CTarget_Macro::GetValuesRaw(OptionList* list) { Evaluate(list); }

// ---- logic

void CTarget_Logic::ParseNegation() {
  if (token_.empty() || token_[0] != '!') return;
  size_t open = token_.find_first_not_of(' ', 1);
  if (open == NString::npos || token_[open] != '(') return;
  // The negation covers the whole expression just when its parentheses do. In "!(A+B)" it is taken
  // here, but in "!(A)+(B)" it belongs to the first piece and is left for that piece to parse.
  if (MatchingParen(token_, open) != token_.size() - 1) return;
  negated_ = true;
  token_.erase(0, 1);
}

void CTarget_Logic::Split(std::vector<std::unique_ptr<CTarget>>* pieces) {
  const char* set = "+-";
  // Splitting at '+' and '-' before '*' makes '*' bind tighter: "A+B*C" becomes "A" and "+B*C",
  // and the second piece is split again when it is created.
  if (FindBalanced(token_, 1, set, true) == NString::npos) set = "*";
  if (FindBalanced(token_, 1, set, true) == NString::npos) {
    // Every operator stands inside parentheses that do not enclose the
    // whole expression (LIST(A-B,C)): no split point, so the expression
    // is read as it would be without operators.
    pieces->push_back(CTarget::Create(feature_, token_, access_, view_, false));
    return;
  }
  size_t start = 0;
  while (start < token_.size()) {
    // Searching from start + 1 steps over the piece's own operator, which stays at its front and
    // becomes its mode. "A+B-C" gives "A", "+B" and "-C". Each piece is shorter than the token, so
    // the recursion ends.
    size_t end = FindBalanced(token_, start + 1, set, true);
    pieces->push_back(CTarget::Create(feature_, token_.substr(start, end == NString::npos ? NString::npos : end - start),
                                      access_, view_));
    if (end == NString::npos) break;
    start = end;
  }
}

void CTarget_Logic::GetValuesRaw(OptionList* list) {
  std::vector<std::unique_ptr<CTarget>> pieces;
  Split(&pieces);
  // Pieces work from left to right on one list, so their order matters: "A+B-A" goes from A to A,
  // B and ends with B.
  for (auto& piece : pieces) piece->Apply(list);
}

// Follows the same left-to-right steps for a single value without building lists. For "A+B-A" and
// the value A, the first piece sets true, "+B" does not hit and changes nothing, and "-A" sets
// false.
bool CTarget_Logic::Test(const NString& value) {
  std::vector<std::unique_ptr<CTarget>> pieces;
  Split(&pieces);
  bool answer = false;
  for (auto& piece : pieces) {
    bool hit = piece->Test(value);
    if (piece->Mode() == kModeUnion && hit) answer = true;
    else if (piece->Mode() == kModeDifference && hit) answer = false;
    else if (piece->Mode() == kModeIntersection) answer = answer && hit;
  }
  return negated_ ? !answer : answer;
}

// Does the work of CCstHandler::EvaluateMacro without a handler. The view is new and holds no
// trial options, so the macro sees the manager's current values.
bool EvaluateConditionMacro(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager,
                            const NString& macro, const NString& feature, OptionList* list) {
  CPMLAccess access(description);
  CCstDMM view(manager);
  // The target keeps raw pointers to access and view. It is declared after them and so destroyed
  // before them.
  auto target = CTarget::Create(feature, macro, &access, &view);
  auto* m = dynamic_cast<CTarget_Macro*>(target.get());
  return m && m->Evaluate(list);
}

}  // namespace Qzpf
