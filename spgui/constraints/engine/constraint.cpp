/*
 * Parses constraint statements of the form (trigger, action, solutions, reason) and evaluates them
 * against the options the view currently holds. A CConstraintsArray is one group: its statements
 * are conditions for each other, and a constraint takes effect only when IsApplicable finds that
 * the others hold. The Collect methods report the features or options concerned. Check tries a
 * proposed option and records the other triggers as causes, then the action, reason and solutions.
 */
#include "constraints/constraint.h"

#include <cstring>

namespace Qzpf {

namespace {

// The position of a word is its action number, from NORMAL at 0 to HIDE at 8. ApplyTo compares
// these numbers, so the order is also a ranking.
const char* const kActionWords[] = {"NORMAL", "SILENTCHANGE", "CHANGE", "SELECTION", "NOTALLOW",
                                    "SHOW",   "CHECKED",      "DIMOUT", "HIDE"};

// The statement's elements: each ends at the balanced ',' from its start,
// the last before the statement's closing character.
std::vector<NString> SplitStatement(const NString& text) {
  std::vector<NString> elements;
  size_t open = text.find('(');
  if (open == NString::npos || text.empty()) return elements;
  size_t start = open + 1;
  const size_t last = text.size() - 1;
  // Stops after four elements. An empty last element is kept: "(A,B,)" gives "A", "B" and an empty
  // third one, which LoadText accepts as no solutions.
  while (start <= last && elements.size() < 4) {
    size_t end = FindBalanced(text, start, ",");
    if (end == NString::npos) end = last;
    elements.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return elements;
}

}  // namespace

bool ParseActionWord(const NString& word, uint32_t* action) {
  for (uint32_t i = 0; i < sizeof(kActionWords) / sizeof(kActionWords[0]); ++i) {
    if (word == kActionWords[i]) {
      *action = i;
      return true;
    }
  }
  return false;
}

bool CConstraint::Load(const CDDElement& element) {
  NString text;
  if (!access_->GetElementText(&element, &text)) return false;
  return LoadText(text);
}

bool CConstraint::LoadText(const NString& text) {
  std::vector<NString> elements = SplitStatement(text);
  // The reason may be absent, the first three elements may not.
  if (elements.size() < 3 || !ParseActionWord(elements[1], &action_)) return false;
  const NString& trigger = elements[0];
  // The separator stays with the second part: "PaperSize.A4" gives the feature "PaperSize" and the
  // target text ".A4". Without a separator the trigger names the whole feature and trigger_ stays
  // empty.
  size_t separator = trigger.find_first_of(".#^$:&");
  feature_ = trigger.substr(0, separator);
  if (separator == NString::npos) {
    kind_ = kTargetFeature;
  } else {
    trigger_ = CTarget::Create(feature_, trigger.substr(separator), access_, view_);
    kind_ = trigger_->Kind();
  }
  const NString& solutions = elements[2];
  size_t list = solutions.find("LIST");
  if (list == NString::npos) {
    AddSolutionElement(solutions);
  } else {
    size_t start = solutions.find('(', list);
    // A LIST without a parenthesis yields no solutions, because start is then already at the end.
    start = start == NString::npos ? solutions.size() : start + 1;
    while (start < solutions.size()) {
      size_t end = solutions.find_first_of(",)", start);
      AddSolutionElement(solutions.substr(start, end == NString::npos ? NString::npos : end - start));
      // The first ')' ends the list, so an item cannot contain parentheses itself.
      if (end == NString::npos || solutions[end] == ')') break;
      start = end + 1;
    }
  }
  reason_ = elements.size() > 3 ? elements[3] : NString();
  return true;
}

void CConstraint::AddSolutionElement(const NString& element) {
  // An empty item (a stray comma) names no setting; keeping it would make
  // the change set a feature without a name.
  if (element.empty() || element == "NONE") return;
  size_t dot = element.find('.');
  NString feature = dot == NString::npos ? element : element.substr(0, dot);
  // An element without a dot serves as both feature and option.
  NString option = dot == NString::npos ? element : element.substr(dot + 1);
  std::vector<NString> values;
  if (option == "DEFAULT" || option == "DEFAULT_PAPERSIZE") {
    // DEFAULT and CURRENT are looked up now, while loading, and an unreadable value drops the
    // solution. DEFAULT_PAPERSIZE reads the default of PaperSize but stores it under the element's
    // own feature.
    const NString of = option == "DEFAULT" ? feature : NString("PaperSize");
    if (view_->GetFeatureAttribute(of, "DefaultOption", &values) != S_OK || values.empty()) return;
    option = values.front();
  } else if (option == "CURRENT") {
    if (view_->GetOption(feature, &option) != S_OK) return;
  }
  solutions_.emplace_back(feature, option);
}

bool CConstraint::TestText(const NString& feature, const WString& text) {
  if (feature != feature_ || kind_ != kTargetLength || !trigger_) return false;
  return trigger_->TestText(text);
}

bool CConstraint::Test(const NString& feature, const NString& option) {
  if (feature != feature_ || kind_ == kTargetFeature || !trigger_) return false;
  return trigger_->Test(option);
}

void CConstraint::CollectOptions(CCstOptionsInfo* options) {
  if (!trigger_) return;
  OptionList values;
  trigger_->Apply(&values);
  for (const auto& value : values) options->AddOption(value, action_, reason_);
}

void CConstraint::AddCurrentAsCause(CWhyCstInfo* why) {
  NString value;
  // The cause is still recorded when the option cannot be read, with an empty value.
  if (view_->GetOption(feature_, &value) != S_OK) value.clear();
  why->AddCause(feature_, value, action_);
}

void CConstraint::ApplyTo(CWhyCstInfo* why) {
  // The kind is only ever raised, so a weaker constraint applied later does not lower it.
  if (why->GetKind() < action_) why->SetKind(action_);
  why->SetText(reason_);
  for (const auto& pair : solutions_) {
    // Works on a copy, so the stored placeholder remains and is looked up afresh on each call.
    NString option = pair.second;
    if (option == "CURRENT_PAPERSIZE" || option == "CURRENT_OUTPUTPAPERSIZE") {
      const char* source = option == "CURRENT_PAPERSIZE" ? "PaperSize" : "OutputPaperSize";
      if (view_->GetOption(source, &option) != S_OK) continue;
    }
    why->AddSolution(pair.first, option, action_);
  }
}

CConstraintsArray::CConstraintsArray(CPMLAccess* access, CCstDMM* view, const CDDElement& element)
    : access_(access), view_(view) {
  Load(element);
}

CConstraintsArray::CConstraintsArray(CPMLAccess* access, CCstDMM* view, const std::vector<NString>& statements)
    : access_(access), view_(view) {
  for (const auto& text : statements) {
    auto constraint = std::make_unique<CConstraint>(view_, access_);
    // A statement that does not parse is left out and the rest still load.
    if (constraint->LoadText(text)) constraints_.push_back(std::move(constraint));
  }
}

void CConstraintsArray::Load(const CDDElement& element) {
  std::vector<CDDElement> children;
  access_->GetChildElements(&element, "*Constraint:", &children);
  for (const auto& child : children) {
    auto constraint = std::make_unique<CConstraint>(view_, access_);
    if (constraint->Load(child)) constraints_.push_back(std::move(constraint));
  }
}

bool CConstraintsArray::IsApplicable(const CConstraint* constraint) {
  for (const auto& c : constraints_) {
    // The constraint in question is skipped, since the callers deal with its own trigger
    // themselves.
    if (c.get() == constraint) continue;
    const uint32_t kind = c->GetKind();
    if (kind == kTargetFeature || kind == kTargetEvent) continue;
    const NString& feature = c->GetFeatureName();
    HRESULT read;
    bool holds;
    if (kind == kTargetLength) {
      WString text;
      read = view_->GetOptionW(feature, &text);
      holds = read == S_OK && c->TestText(feature, text);
    } else {
      NString option;
      read = view_->GetOption(feature, &option);
      holds = read == S_OK && c->Test(feature, option);
    }
    // An option that was read must satisfy its trigger. If the read failed, a feature the view has
    // blocks the group, while one it lacks is no condition.
    if (read == S_OK) {
      if (!holds) return false;
    } else if (view_->HasFeature(feature)) {
      return false;
    }
  }
  return true;
}

bool CConstraintsArray::CollectFeatures(void*, uint32_t, CCstFeaturesInfo* features) {
  for (const auto& c : constraints_)
    if (c->GetKind() == kTargetFeature && IsApplicable(c.get())) features->AddFeature(c->GetFeatureName(), c->GetAction());
  return true;
}

bool CConstraintsArray::CollectOptions(void*, uint32_t, const NString& feature, CCstOptionsInfo* options) {
  for (const auto& c : constraints_) {
    // A NORMAL constraint reports nothing itself but still counts as a condition in IsApplicable.
    if (c->GetAction() == kCstNormal || c->GetKind() == kTargetFeature || c->GetKind() == kTargetEvent ||
        c->GetFeatureName() != feature || !IsApplicable(c.get()))
      continue;
    c->CollectOptions(options);
  }
  return true;
}

bool CConstraintsArray::Check(void*, uint32_t, const NString& feature, const NString& option, CWhyCstInfo* why) {
  for (const auto& q : constraints_) {
    // The proposed option is tested against q alone; the other constraints are judged by the
    // current options.
    if (q->GetAction() == kCstNormal || !q->Test(feature, option) || !IsApplicable(q.get())) continue;
    for (const auto& d : constraints_) {
      if (d.get() == q.get() || d->GetKind() == kTargetFeature || d->GetKind() == kTargetEvent) continue;
      d->AddCurrentAsCause(why);
    }
    q->ApplyTo(why);
  }
  // True does not mean that a constraint applied; that shows only in why.
  return true;
}

}  // namespace Qzpf
