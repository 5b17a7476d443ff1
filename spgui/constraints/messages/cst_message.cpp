/*
 * Builds the warning and question boxes for constraint results and length limits from numbered
 * string resources. A message class gathers display names, limits or option pairs as inserts,
 * ShowBox turns each string id with its inserts into a paragraph, and CMessage joins the
 * paragraphs and shows them with MessageBoxW. The button id travels back up, and the Confirm
 * overrides reduce it to a bool for their caller. Insert order is a contract with the resource
 * texts: the first vector entry fills %1, the second %2.
 */
#include "constraints/cst_message.h"

#include <set>

#include "win/winuser.h"

namespace Qzpf {

namespace {

bool Accepted(int answer) { return answer == IDOK || answer == IDYES; }

// Reads the digits up to the first other character: "64,x" gives "64" and empty text gives "0".
// The bound is tested before each multiplication, so the 64-bit value cannot overflow.
WString LeadingNumberText(const NString& text) {
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > 0x7fffffff) break;
    value = value * 10 + (c - '0');
  }
  return Utf8ToWide(std::to_string(value));
}

}  // namespace

// Expands numbered references from the inserts and %n to a line break; %0 ends the text. With the
// inserts {A, B}, "%2!s!-%1%%" becomes "B-A%", while "%3" stays as written.
WString FormatInserts(const WString& text, const std::vector<WString>& inserts) {
  WString out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'%' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const char16_t next = text[i + 1];
    if (next == u'0') break;
    if (next == u'n') {
      out += u"\r\n";
      ++i;
      continue;
    }
    if (next < u'1' || next > u'9') {
      out += next;  // "%%" and any other escaped character
      ++i;
      continue;
    }
    size_t end = i + 1;
    unsigned number = 0;
    while (end < text.size() && end < i + 3 && text[end] >= u'0' && text[end] <= u'9')
      number = number * 10 + (text[end++] - u'0');
    size_t after = end;
    // A format between exclamation marks is skipped, not applied; without a closing mark the text
    // after the number stays ordinary text.
    if (after < text.size() && text[after] == u'!') {
      size_t close = text.find(u'!', after + 1);
      if (close != WString::npos) after = close + 1;
    }
    if (number >= 1 && number <= inserts.size()) {
      out += inserts[number - 1];
      i = after - 1;
    } else {
      // Never read past the inserts given: the reference stays as written.
      out += text.substr(i, after - i);
      i = after - 1;
    }
  }
  return out;
}

// Picks the text to show from a name that may hold several forms. The general form comes first;
// each further form follows a qualifier ended by a carriage return, and one with an empty
// qualifier replaces the general form. The index arithmetic also drops one character beside the
// separators: "Paper\n\r\r\nSize" gives "Size", but "Paper\n\rx\r\nSize" gives "Paper".
WString MessageForm(const WString& name) {
  const size_t p = name.find(u'\r');
  if (p == WString::npos) return name;
  const WString general = p == 0 ? WString() : name.substr(0, p - 1);
  WString rest = name;
  size_t q = p;
  WString chosen;
  while (q + 1 < rest.size()) {
    const WString segment = rest.substr(q + 1);
    const size_t r = segment.find(u'\r');
    if (r == WString::npos || r + 1 == segment.size()) break;
    const WString qualifier = segment.substr(0, r);
    const WString next = r + 2 < segment.size() ? segment.substr(r + 2) : WString();
    const size_t s = next.find(u'\r');
    if (qualifier.empty()) chosen = s == WString::npos ? next : (s == 0 ? WString() : next.substr(0, s - 1));
    if (s == WString::npos) break;
    rest = next;
    q = s;
  }
  return chosen.empty() ? general : chosen;
}

bool CMessage::SetCaptionById(UINT id) {
  WString text;
  if (!host_->LoadString(modules_, id, &text)) return false;
  caption_ = text;
  return true;
}

void CMessage::AddText(const WString& text, const std::vector<WString>& inserts) {
  paragraphs_.push_back({text, inserts});
}

// A failed load still adds a paragraph, but its empty text contributes nothing to the box.
bool CMessage::AddTextById(UINT id, const std::vector<WString>& inserts) {
  WString text;
  const bool loaded = host_->LoadString(modules_, id, &text);
  paragraphs_.push_back({loaded ? text : WString(), inserts});
  return loaded;
}

// Paragraphs are joined without a separator, so line breaks must come from the texts. A paragraph
// without inserts bypasses FormatInserts and keeps its percent signs as they are.
WString CMessage::BoxText() const {
  WString box;
  for (const auto& paragraph : paragraphs_)
    box += paragraph.inserts.empty() ? paragraph.text : FormatInserts(paragraph.text, paragraph.inserts);
  return box;
}

int CMessage::Show() {
  const WString box = BoxText();
  return MessageBoxW(owner_, box.c_str(), caption_.c_str(), style_);
}

// The base message shows no box and agrees; Create returns it for the kinds it has no box for.
bool CCstMessage::Confirm(const NString&, const NString&, const PairList&) { return true; }

void CCstMessage::GetFeatureText(const NString& feature, WString* text) {
  WString name;
  host_->GetFeatureDisplayName(feature, &name);
  *text = StripAccelerators(MessageForm(name));
}

WString CCstMessage::FeatureText(const NString& feature) {
  WString text;
  GetFeatureText(feature, &text);
  return text;
}

void CCstMessage::GetFeatureOptionTexts(const NString& feature, const NString& option, std::vector<WString>* inserts) {
  inserts->push_back(FeatureText(feature));
  WString name;
  host_->GetOptionDisplayName(feature, option, &name);
  inserts->push_back(MessageForm(name));
}

// A missing minimum becomes "0". A missing maximum returns false and leaves *maximum untouched;
// the callers here ignore the result, so their insert is then empty.
bool CCstMessage::GetLengthLimits(const NString& feature, WString* minimum, WString* maximum) {
  std::vector<NString> values;
  *minimum = host_->GetFeatureAttribute(feature, "*MinLength:", &values) == S_OK && !values.empty()
                 ? Utf8ToWide(values.front())
                 : u"0";
  values.clear();
  if (host_->GetFeatureAttribute(feature, "*MaxLength:", &values) != S_OK || values.empty()) return false;
  *maximum = Utf8ToWide(values.front());
  return true;
}

WString CCstMessage::HalfOf(const WString& maximum) {
  int64_t value = 0;
  for (char16_t c : maximum) {
    if (c < u'0' || c > u'9' || value > 0x7fffffff) break;
    value = value * 10 + (c - u'0');
  }
  return Utf8ToWide(std::to_string(value / 2));
}

int CCstMessage::ShowBox(UINT caption, const std::vector<std::pair<UINT, std::vector<WString>>>& texts, UINT style) {
  CMessage box(host_, modules_, owner_, style);
  box.SetCaptionById(caption);
  for (const auto& text : texts) box.AddTextById(text.first, text.second);
  return box.Show();
}

// Lists the requested change, then the causes, one paragraph per feature: of several pairs with
// the same feature only the first is shown.
bool CCstMessage_07::Confirm(const NString& feature, const NString& option, const PairList& pairs) {
  std::vector<std::pair<UINT, std::vector<WString>>> texts(1, {4012, {}});
  GetFeatureOptionTexts(feature, option, &texts[0].second);
  std::set<NString> seen;
  for (const auto& pair : pairs) {
    if (!seen.insert(pair.feature).second) continue;
    texts.push_back({4010, {}});
    GetFeatureOptionTexts(pair.feature, pair.option, &texts.back().second);
  }
  return Accepted(ShowBox(4011, texts, kStyleWarning));
}

// Shows the other features twice: first with their current options, then, after text 4015, with
// the options of the solution. The current ones are read from the manager here, so this must run
// before the solution is applied. The requested feature is left out of both lists.
bool CCstMessage_08::Confirm(const NString& feature, const NString& option, const PairList& pairs) {
  std::vector<std::pair<UINT, std::vector<WString>>> texts(1, {4014, {}});
  GetFeatureOptionTexts(feature, option, &texts[0].second);
  for (const auto& pair : pairs) {
    if (pair.feature == feature) continue;
    NString current;
    if (GetDataMgr()->GetOption(pair.feature, &current) != S_OK) current.clear();
    texts.push_back({4010, {}});
    GetFeatureOptionTexts(pair.feature, current, &texts.back().second);
  }
  texts.push_back({4015, {}});
  for (const auto& pair : pairs) {
    if (pair.feature == feature) continue;
    texts.push_back({4010, {}});
    GetFeatureOptionTexts(pair.feature, pair.option, &texts.back().second);
  }
  return Accepted(ShowBox(4013, texts, style_));
}

int CCstMessage_01::ShowWithArgs(const WString& a, const WString& b, const WString& c) {
  return ShowBox(4030, {{4031, {a, b, c}}}, kStyleWarning);
}

// Puts the replacement in place of the first "[%1]", brackets included. AddText then gets no
// inserts, so percent signs in the replacement are not expanded.
int CCstMessage_10::ShowWithArgs(UINT caption, UINT text) {
  WString body;
  GetDataMgr()->LoadString(GetStringModules(), text, &body);
  const size_t at = body.find(u"[%1]");
  if (at != WString::npos) body.replace(at, 4, replacement_);
  CMessage box(GetDataMgr(), GetStringModules(), GetOwner(), style_);
  box.SetCaptionById(caption);
  box.AddText(body, {});
  return box.Show();
}

int CCstMessage_24::Show() {
  WString minimum, maximum;
  GetLengthLimits(feature_, &minimum, &maximum);
  return ShowBox(4016, {{4017, {FeatureText(feature_), minimum, maximum, HalfOf(maximum)}}}, kStyleWarning);
}

int CCstMessage_29::Show() {
  return ShowBox(4018, {{4019, {FeatureText(feature_), Utf8ToWide(std::to_string(number_))}}}, kStyleWarning);
}

int CCstMessage_30::Show() {
  return ShowBox(4020, {{4021, {FeatureText(feature_), text_}}}, kStyleWarningOkCancel);
}

int CCstMessage_57::Show() { return ShowBox(4099, {{4105, {FeatureText(feature_), text_}}}, kStyleWarning); }

int CCstMessage_36::Show() { return ShowBox(4022, {{4023, {FeatureText(feature_)}}}, kStyleWarningOkCancel); }

int CCstMessage_41::Show() {
  WString minimum, maximum;
  GetLengthLimits(feature_, &minimum, &maximum);
  return ShowBox(4067, {{4068, {FeatureText(feature_), minimum, maximum}}}, kStyleWarningOkCancel);
}

int CCstMessage_54::Show() {
  WString minimum, maximum;
  GetLengthLimits(feature_, &minimum, &maximum);
  return ShowBox(4024, {{4025, {FeatureText(feature_), minimum, maximum}}}, kStyleWarning);
}

int CCstMessage_90::ShowWithArgs(UINT caption, UINT text) {
  return ShowBox(caption, {{text, {FeatureText(feature_)}}}, kStyleWarning);
}

// The limits come from two fixed features. If FormName has no maximum, the empty insert still
// holds its place as %4.
int CCstMessage_48::Show() {
  WString minimum, maximum;
  GetLengthLimits("FormFolder", &minimum, &maximum);
  std::vector<NString> values;
  WString nameMax;
  if (GetDataMgr()->GetFeatureAttribute("FormName", "*MaxLength:", &values) == S_OK && !values.empty())
    nameMax = Utf8ToWide(values.front());
  return ShowBox(4069, {{4070, {minimum, maximum, HalfOf(maximum), nameMax}}}, kStyleWarning);
}

int CCstMessage_55::ShowWithArgs(const NString& feature, int32_t number) {
  WString minimum, maximum;
  GetLengthLimits(feature, &minimum, &maximum);
  return ShowBox(4026, {{4027, {FeatureText(feature), Utf8ToWide(std::to_string(number)), maximum}}}, kStyleWarning);
}

int CCstMessage_86::ShowWithArgs(const NString& feature, const WString& a, const WString& b) {
  return ShowBox(4097, {{4098, {FeatureText(feature)}}, {4106, {a, b}}}, kStyleWarning);
}

int CCstMessage_96::ShowWithArgs(const NString& feature) {
  WString minimum, maximum;
  GetLengthLimits(feature, &minimum, &maximum);
  return ShowBox(4095, {{4096, {FeatureText(feature), maximum}}}, kStyleWarning);
}

int CCstMessage_97::ShowWithArgs(UINT caption, UINT text, const WString& a) {
  return ShowBox(caption, {{text, {a}}}, kStyleInfoYesNo);
}

int CCstMessage_98::ShowWithArgs(const WString& a) { return ShowBox(4077, {{4078, {a}}}, kStyleInfo); }

bool CCstMessage_99::Confirm(const NString&, const NString&, const PairList&) {
  NString limit;
  GetDataMgr()->GetDeviceAttribute("*MaxCommonForm:", &limit);
  return Accepted(ShowBox(4079, {{4080, {LeadingNumberText(limit)}}}, kStyleInfoYesNo));
}

// Once the box was shown the result is true whatever the button; false means ShareCustomForm could
// not be read and nothing appeared. Only the exact value "Off" selects the local limit.
bool CCstMessage_100::Confirm(const NString&, const NString&, const PairList&) {
  NString share;
  if (GetDataMgr()->GetOption("ShareCustomForm", &share) != S_OK) return false;
  NString limit;
  GetDataMgr()->GetDeviceAttribute(share == "Off" ? "*MaxLocalForm:" : "*MaxCommonForm:", &limit);
  ShowBox(4081, {{4082, {LeadingNumberText(limit)}}}, kStyleWarning);
  return true;
}

// The style decides which answers are possible: ChangeOptionUnderConstraints acts on the one for
// kCstSelection, which gets Yes and No, while the kCstChange box only informs.
std::unique_ptr<CCstMessage> CCstMessageCreator::Create(uint32_t kind, const NString&) {
  switch (kind) {
    case kCstNotAllow: return std::make_unique<CCstMessage_07>(host_, modules_, owner_);
    case kCstSelection: return std::make_unique<CCstMessage_08>(host_, modules_, owner_, kStyleInfoYesNo);
    case kCstChange: return std::make_unique<CCstMessage_08>(host_, modules_, owner_, kStyleInfo);
    default: return std::make_unique<CCstMessage>(host_, modules_, owner_);
  }
}

}  // namespace Qzpf
