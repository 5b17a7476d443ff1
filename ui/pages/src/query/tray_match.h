// Matching what a device reports of a tray (its paper size in micrometres,
// its media type and colour names) to the description's paper codes and
// named codes. Internal to the pages; self-contained so that it can be
// fuzzed alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/pages/device_query.h"

namespace query {

struct Paper {
  uint16_t code;
  int32_t width, length;  // tenths of a millimetre
};

struct NamedCode {
  uint16_t code;
  std::u16string name;
  bool userName;
};

struct ModelTray {
  uint16_t id;
  int32_t minWidth, minLength, maxWidth, maxLength;
  std::vector<uint16_t> codes;
  uint32_t deviceTray;  // 0: none
};

struct DeviceTray {
  uint32_t number;
  int32_t first, second;  // micrometres
  int orientation;        // 3 first larger, 2 smaller, 1 equal
  std::u16string media, colour;
};

// A device tray's name text of at most `size` bytes (cut at the first NUL),
// each byte a character.
std::u16string WidenName(const char* text, size_t size);

// The paper code, width and length (tenths of a millimetre) of a device
// tray's size: a paper of the table the model tray takes (exactly, then
// within 1 mm), a custom paper row (within 1 mm), 275 a custom size within
// the tray's limits, else 273 (also for a negative size, width and length
// 0 then).
void MatchTrayPaper(const DeviceTray& tray, const std::vector<Paper>& papers, int32_t rowCount,
                    const PAGE_PAPER_ROW* rows, const ModelTray& model, uint16_t* code, int32_t* width,
                    int32_t* length);

// The code of a tray's media or colour name. An entry that takes user
// names matches "Name(user name)", the user name then the text between the
// first "(" and the last ")"; the bare name matches it only when
// `allowBare`. false when nothing matches.
bool MatchNamedCode(const std::u16string& name, const std::vector<NamedCode>& table, bool allowBare, uint16_t* code,
                    std::u16string* userName);

}  // namespace query
