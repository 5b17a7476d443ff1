// A tray record as the status library hands it through from the network:
// the whole 560 bytes from the input (the rest zero), then the rest of the
// input as a firmware version text. The sides fit 32 bits when they are
// taken; the keywords are the tables' or "*Undefined"; nothing is read
// beyond a text field's own bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "controls/tray_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  STAT_TRAY_RECORD record{};
  const size_t taken = size < sizeof(record) ? size : sizeof(record);
  std::memcpy(&record, data, taken);
  int32_t first = 0, second = 0;
  if (Qzpf::TrayRecordDimensions(record, &first, &second)) {
    const int64_t scale = record.dimUnit == STAT_UNIT_HUNDREDTH_INCH ? 254 : 1;
    if (first != static_cast<int64_t>(record.feedDeclared) * scale) __builtin_trap();
  }
  const std::string type = Qzpf::TrayRecordPaperType(record);
  const std::string colour = Qzpf::TrayRecordPaperColor(record);
  if (type.empty() || colour.empty()) __builtin_trap();
  const std::string version(reinterpret_cast<const char*>(data) + taken, size - taken);
  if (version.size() >= 32 && Qzpf::RomVersionOfText(version) != 0) __builtin_trap();
  return 0;
}
