// Matching a device tray's size and names (see tray_match.h).
#include "tray_match.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kNoFit = 273;      // a size no tray takes
constexpr uint16_t kCustomFit = 275;  // a custom size within the tray's limits
constexpr int32_t kTolerance = 1000;  // micrometres

bool IsUserPaper(uint16_t code) { return (code >= 262 && code <= 266) || (code >= 287 && code <= 301); }

bool Within(int32_t measured, int32_t tenths, int32_t tolerance) {
  const int64_t difference = static_cast<int64_t>(tenths) * 100 - measured;
  return difference <= tolerance && difference >= -tolerance;
}

}  // namespace

namespace query {

void MatchTrayPaper(const DeviceTray& tray, const std::vector<Paper>& papers, int32_t rowCount,
                    const PAGE_PAPER_ROW* rows, const ModelTray& model, uint16_t* code, int32_t* width,
                    int32_t* length) {
  if (tray.first < 0 || tray.second < 0) {
    *code = kNoFit;
    *width = *length = 0;
    return;
  }
  const int32_t s = std::min(tray.first, tray.second);
  const int32_t l = std::max(tray.first, tray.second);
  *width = s / 100;
  *length = l / 100;
  for (int32_t tolerance : {0, kTolerance}) {
    for (const Paper& paper : papers) {
      if (IsUserPaper(paper.code) || !Within(s, paper.width, tolerance) || !Within(l, paper.length, tolerance)) {
        continue;
      }
      // Only the first paper of that size counts, and only when the tray
      // takes it.
      if (std::find(model.codes.begin(), model.codes.end(), paper.code) != model.codes.end()) {
        *code = paper.code;
        return;
      }
      break;
    }
  }
  for (int32_t n = 0; n < rowCount; ++n) {
    // A slot without a size is not in use.
    if (rows[n].width == 0 || rows[n].length == 0) continue;
    if (Within(s, rows[n].width, kTolerance) && Within(l, rows[n].length, kTolerance)) {
      *code = rows[n].code;
      return;
    }
  }
  const bool fits = *width >= model.minWidth && *width <= model.maxWidth && *length >= model.minLength &&
                    *length <= model.maxLength;
  *code = fits ? kCustomFit : kNoFit;
}

bool MatchNamedCode(const std::u16string& name, const std::vector<NamedCode>& table, bool allowBare, uint16_t* code,
                    std::u16string* userName) {
  userName->clear();
  for (const NamedCode& entry : table) {
    if (!entry.userName) {
      if (name == entry.name) {
        *code = entry.code;
        return true;
      }
      continue;
    }
    if (name.compare(0, entry.name.size(), entry.name) != 0) continue;
    if (name.size() == entry.name.size()) {
      if (!allowBare) return false;
      *code = entry.code;
      return true;
    }
    if (name[entry.name.size()] != u'(') continue;
    const size_t open = name.find(u'(');
    const size_t close = name.rfind(u')');
    if (close == std::u16string::npos || close < open) return false;
    *userName = name.substr(open + 1, close - open - 1);
    *code = entry.code;
    return true;
  }
  return false;
}

std::u16string WidenName(const char* text, size_t size) {
  std::u16string out;
  for (size_t n = 0; n < size && text[n] != '\0'; ++n) out.push_back(static_cast<unsigned char>(text[n]));
  return out;
}

}  // namespace query
