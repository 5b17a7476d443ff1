// Paper sizes, imageable areas and the fit-to-paper zoom.
#include "framework/paper_info.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace Qzpf {

namespace {

// Leading sign and digits; a text without digits is 0.
int32_t LeadingNumber(const NString& text) {
  // Leading blanks are skipped and reading stops at the first character that is no digit, so "
  // -12.5" gives -12.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  // Capping after each digit keeps the 64-bit value small enough for the next multiplication,
  // however long the text is: 99999999999 ends as 2147483647.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
  return static_cast<int32_t>(negative ? -value : value);
}

// The attribute is asked for by its plain name first, then in the form "*PaperDimension:". Fewer
// than count numbers is a failure that leaves the output as it was; surplus numbers are ignored.
bool ReadValues(IDeviceModelMgr* manager, const NString& option, const char* attribute, size_t count,
                std::vector<int32_t>* numbers) {
  std::vector<NString> values;
  if (manager->GetOptionAttribute("PaperSize", option, attribute, &values) != S_OK &&
      manager->GetOptionAttribute("PaperSize", option, NString("*") + attribute + ":", &values) != S_OK)
    return false;
  // One value may hold the numbers separated by commas.
  std::vector<NString> parts;
  // The values "100,200" and "300" become the three parts 100, 200 and 300, so it does not matter
  // how the numbers are spread over values.
  for (const NString& value : values) {
    size_t start = 0;
    for (size_t comma; (comma = value.find(',', start)) != NString::npos; start = comma + 1)
      parts.push_back(value.substr(start, comma - start));
    parts.push_back(value.substr(start));
  }
  if (parts.size() < count) return false;
  numbers->clear();
  for (size_t i = 0; i < count; ++i) numbers->push_back(LeadingNumber(parts[i]));
  return true;
}

bool OptionIs(IDeviceModelMgr* manager, const char* feature, const char* option) {
  NString value;
  return manager->GetOption(feature, &value, 0) == S_OK && value == option;
}

}  // namespace

// The result of Load is not passed on: the caller owns an object even when the attributes could
// not be read, and gets null just when the allocation fails.
CPaperInfo* CPaperInfo::Create(IDeviceModelMgr* manager, const NString& option) {
  auto* info = new (std::nothrow) CPaperInfo(manager, option);
  if (info) info->Load();
  return info;
}

bool CPaperInfo::Load() {
  if (!manager_) return false;
  std::vector<int32_t> size, area;
  const bool sized = ReadValues(manager_, option_, "PaperDimension", 2, &size);
  if (sized) {
    paperWidth = size[0];
    paperLength = size[1];
  }
  if (!ReadValues(manager_, option_, "ImageableArea", 4, &area)) return false;
  // The area comes as length end, length start, width end, width start. With a paper of 2100 by
  // 2970 and an area of 2920, 50, 2050, 50, the imageable size is 2000 by 2870 and all four
  // margins are 50. The end margins are taken from the paper size, which is why that is read
  // first.
  imageableWidth = area[2] - area[3];
  imageableLength = area[0] - area[1];
  widthStart = area[3];
  lengthStart = area[1];
  widthEnd = paperWidth - area[2];
  lengthEnd = paperLength - area[0];
  return sized;
}

bool CPaperInfo::IsCurrentOption(IDeviceModelMgr* manager, const NString& feature, const NString& option) {
  NString value;
  return manager && manager->GetOption(feature, &value, 0) == S_OK && value == option;
}

// Starts from the whole sheet, or from the imageable area under standard margins, and then takes
// off a margin shift. The result can be zero or negative when the shift exceeds the sheet;
// GetFitToPaperZoom checks for that.
bool GetPaperFitArea(IDeviceModelMgr* manager, const NString& option, int32_t* width, int32_t* length) {
  if (!manager) return false;
  std::unique_ptr<CPaperInfo> info(CPaperInfo::Create(manager, option));
  if (!info) return false;
  int64_t w = info->paperWidth, l = info->paperLength;
  // Without standard margins these stay 0, so any positive shift is larger than the margin and
  // takes effect.
  int64_t widthStart = 0, lengthStart = 0, widthEnd = 0, lengthEnd = 0;
  if (OptionIs(manager, "Margins", "Standard")) {
    w = info->imageableWidth;
    l = info->imageableLength;
    widthStart = info->widthStart;
    lengthStart = info->lengthStart;
    widthEnd = info->widthEnd;
    lengthEnd = info->lengthEnd;
  }
  NString position;
  const bool shifted = OptionIs(manager, "MarginShiftAutoFit", "On") &&
                       manager->GetOption("MarginShiftPosition", &position, 0) == S_OK && position != "NoShift";
  if (shifted) {
    int32_t side = 0;
    if (manager->GetOptionInt("MarginShiftSide1", &side, 0) != S_OK) side = 0;
    // The side setting counts in hundreds of the paper's units.
    const int64_t s = static_cast<int64_t>(side) * 100;
    // The margin of the named side is compared with the shift, the
    // opposite margin is kept.
    if (position == "Landscape_Left" || position == "Portrait_Bottom") {
      // With a paper length of 297000, margins of 5000 and a side of 100, s is 10000 and the
      // length becomes 297000 - 10000 - 5000 = 282000. A side of 30 gives 3000, less than the
      // margin, and changes nothing.
      if (lengthStart < s) l = info->paperLength - s - lengthEnd;
    } else if (position == "Landscape_Right" || position == "Portrait_Top") {
      if (lengthEnd < s) l = info->paperLength - s - lengthStart;
    } else if (position == "Portrait_Left" || position == "Landscape_Top") {
      if (widthStart < s) w = info->paperWidth - s - widthEnd;
    } else if (position == "Portrait_Right" || position == "Landscape_Bottom") {
      if (widthEnd < s) w = info->paperWidth - s - widthStart;
    }
  }
  *width = static_cast<int32_t>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
  *length = static_cast<int32_t>(std::clamp<int64_t>(l, INT32_MIN, INT32_MAX));
  return true;
}

int32_t GetFitToPaperZoom(IDeviceModelMgr* manager, const NString& source, const NString& target) {
  if (!manager) return 0;
  std::unique_ptr<CPaperInfo> info(CPaperInfo::Create(manager, source));
  if (!info) return 0;
  const bool standard = OptionIs(manager, "Margins", "Standard");
  const int64_t sourceWidth = standard ? info->imageableWidth : info->paperWidth;
  const int64_t sourceLength = standard ? info->imageableLength : info->paperLength;
  info.reset();
  int32_t targetWidth = 0, targetLength = 0;
  if (!GetPaperFitArea(manager, target, &targetWidth, &targetLength)) return 0;
  // A size of 0 or less has no zoom; the products are taken in 64 bits so
  // that large sizes do not wrap.
  if (sourceWidth <= 0 || sourceLength <= 0 || targetWidth <= 0 || targetLength <= 0) return 0;
  // The ratio is taken in tenths of a percent and rounded to a whole percent: 2100 onto 2970 gives
  // 707, then 712 / 10 = 71.
  const int64_t widthZoom = (static_cast<int64_t>(targetWidth) * 1000 / sourceWidth + 5) / 10;
  const int64_t lengthZoom = (static_cast<int64_t>(targetLength) * 1000 / sourceLength + 5) / 10;
  // The smaller zoom wins so that both dimensions fit.
  return static_cast<int32_t>(std::min<int64_t>(std::min(widthZoom, lengthZoom), INT32_MAX));
}

}  // namespace Qzpf
