// The device probe as one query sees it: the open device, with the reads
// the query and the tray match share. Internal to the pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statinfo/stat_records.h"
#include "ui/pages/device_query.h"
#include "win/types.h"

namespace query {

// The open device; the exports are reached through the probe client.
struct Probe {
  void* device = nullptr;
};

// The answer types of the mapping records and of the direct reads.
constexpr uint8_t kAnswerBoolean = 1;
constexpr uint8_t kAnswerSigned = 4;
constexpr uint8_t kAnswerUnsigned = 5;
constexpr uint8_t kAnswerText = 6;

// One answer: a number, or for kAnswerText a text.
struct Answer {
  uint32_t number = 0;
  std::u16string text;
};

// Asks the device for `name` (a narrow text) at `index` by answer type.
// true when it answered; a text of 256 characters or more is refused.
bool GetValue(const Probe& probe, uint8_t type, const std::string& name, uint16_t index, Answer* answer);

// A setting to write, owning its text.
struct Setting {
  uint16_t featureId = 0;
  uint16_t valueType = 0;
  uint32_t size = 0;
  uint64_t number = 0;
  std::u16string text;  // type 6
};

// The paper, feed, media type and colour of every device tray the
// description maps to one of its trays (rules of the description decide,
// over the option answers). false when a table of the description cannot
// be read.
bool QueryTraySettings(const Probe& probe, DDD_MODEL* model, int32_t rowCount, const PAGE_PAPER_ROW* rows,
                       const std::vector<Setting>& options, std::vector<Setting>* settings);

// Narrow (ANSI) form of a wide text; empty for NULL.
std::string Narrow(LPCWSTR text);

}  // namespace query
