// What a device reports of a tray: its two sizes (the first 8 bytes,
// little-endian micrometres) and its media type name (the rest). The paper
// found is one of the table, a custom row, 275 or 273; a user name is part
// of the reported name.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../src/query/tray_match.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  query::DeviceTray tray{};
  std::memcpy(&tray.first, data, 4);
  std::memcpy(&tray.second, data + 4, 4);
  const std::u16string name = query::WidenName(reinterpret_cast<const char*>(data + 8), size - 8);
  const std::vector<query::Paper> papers = {{9, 2100, 2970}, {8, 2970, 4200}, {262, 1000, 1480}, {1, 2159, 2794}};
  const PAGE_PAPER_ROW rows[2] = {{262, 1000, 1500}, {263, 0, 0}};
  const query::ModelTray model{1, 1400, 1820, 2970, 4320, {9, 8, 262}, 1};
  uint16_t code = 0;
  int32_t width = 0, length = 0;
  query::MatchTrayPaper(tray, papers, 2, rows, model, &code, &width, &length);
  if (code != 9 && code != 8 && code != 262 && code != 273 && code != 275) __builtin_trap();
  const std::vector<query::NamedCode> table = {{1, u"Plain", false}, {13, u"Custom", true}, {14, u"Custom2", true}};
  for (bool bare : {false, true}) {
    std::u16string user;
    code = 0;
    if (query::MatchNamedCode(name, table, bare, &code, &user)) {
      if (code != 1 && code != 13 && code != 14) __builtin_trap();
      if (user.size() >= name.size()) __builtin_trap();
    }
  }
  return 0;
}
