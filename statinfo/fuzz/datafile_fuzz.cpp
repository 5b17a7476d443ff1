// Fuzz target of the status data file reader: any bytes as a data file,
// parsed, then asked for alert messages, display texts, machine names and
// pictures (the Ascii85 decoder and the bounded bitmap reader).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  statinfo::CBDDataFile file;
  file.OpenStream(std::make_unique<std::istringstream>(text));
  std::string out;
  for (uint16_t group : {0, 5, 8, 11}) {
    for (uint16_t number : {0, 3, 8, 808, 1104}) file.GetAlertMessage(group, number, &out);
  }
  for (const char* key : {"", "Tray 1", "A4", "Non-Standard", "black", "C45", "*", "?"}) {
    file.GetTrayNameDisplayString(key, &out);
    file.GetPaperSizeDisplayString(key, &out);
    file.GetPaperTypeDisplayString(key, &out);
    file.GetPaperColorDisplayString(key, &out);
    file.GetTonerColorDisplayString(key, &out);
    const uint32_t n = file.GetNumberOfMachineName(key);
    for (uint32_t i = 0; i <= n && i < 64; ++i) file.GetMachineNameDisplayString(i, key);
  }
  for (const char* name : {"printer", "logo", "a"}) file.GetImageBytes(name, &out);
  // Wildcard patterns from the input itself.
  const size_t half = text.size() / 2;
  statinfo::STAT_WildcardMatch(text.substr(0, half).c_str(), text.substr(half).c_str());
  file.Close();
  return 0;
}
