/*
 * Builds small locale-dependent texts and values from the resource modules, the user's country
 * code and the description. Each function has a fallback for a failed lookup: a built-in pattern,
 * false or the system's code page.
 */
#include "framework/resource_texts.h"

#include <string>
#include <vector>

#include "constraints/cst_message.h"
#include "win/locale.h"

namespace Qzpf {

namespace {

// Leading decimal digits; 0 when the text starts with none.
uint32_t LeadingNumber(const std::u16string& text) {
  uint64_t value = 0;
  for (char16_t c : text) {
    // The size test comes before the multiplication, so the 64-bit value cannot overflow; larger
    // numbers end as 0xffffffff.
    if (c < u'0' || c > u'9' || value > 0xffffffffu) break;
    value = value * 10 + static_cast<uint32_t>(c - u'0');
  }
  return value > 0xffffffffu ? 0xffffffffu : static_cast<uint32_t>(value);
}

}  // namespace

WString FormatTenthsText(IResourceHandler* handler, const WString& modules, uint32_t value) {
  // 85 gives 8 and 5, shown as "8.5" by the built-in pattern; 80 gives just "8".
  const uint32_t whole = value / 10;
  const uint32_t tenth = value - whole * 10;
  if (tenth == 0) return Utf8ToWide(std::to_string(whole));
  WString pattern;
  if (!handler || !handler->LoadString(modules, 50128, &pattern)) pattern = u"%1.%2";
  return FormatInserts(pattern, {Utf8ToWide(std::to_string(whole)), Utf8ToWide(std::to_string(tenth))});
}

bool IsLetterRegion() {
  WCHAR buffer[64] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, buffer, 64) <= 0) return false;
  const uint32_t code = LeadingNumber(buffer);
  // Within the ranges, 55 and 593 are left out. A text without leading digits counts as 0 and
  // gives false.
  return (code >= 1 && code <= 2) || (code >= 50 && code <= 54) || (code >= 56 && code <= 59) ||
         (code >= 500 && code <= 592) || (code >= 594 && code <= 599);
}

uint32_t GetDescriptionCodePage(IDeviceModelMgr* manager) {
  uint32_t codePage = GetACP();
  NString option;
  std::vector<NString> values;
  if (manager && manager->GetOption("pfsst_FeatureSet", &option, 0) == S_OK &&
      manager->GetOptionAttribute("pfsst_FeatureSet", option, "*CodePage:", &values) == S_OK && !values.empty())
    codePage = LeadingNumber(Utf8ToWide(values.front()));
  return codePage;
}

}  // namespace Qzpf
