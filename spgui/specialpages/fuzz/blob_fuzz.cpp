// Fuzz target of the special pages list's loading of a stored blob (printer
// data, a settings file or the host's special-pages callbacks). Whatever
// loads is written again, and what is written loads back to the same list.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "specialpages/sp_list_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFF) return 0;
  Qzpf::CSP_ListViewDisplayInfo model;
  Qzpf::SPValueMaps& maps = model.ValueMaps();
  maps.size = {{-1, "Custom"}, {9, "A4"}};
  maps.colour = maps.type = maps.printing = maps.units = {{0, "Zero"}, {1, "One"}};
  maps.coverOptions = maps.insertOptions = maps.duplex = maps.tray8 = {{0, "Zero"}, {2, "Two"}};
  model.LoadFromBlob(nullptr, data, static_cast<uint32_t>(size));
  const size_t count = model.Elements().size();
  uint32_t written = 0;
  const uint8_t* blob = model.Serialize(&written);
  if (written != Qzpf::kSPBlobBytes) std::abort();
  const std::vector<uint8_t> first(blob, blob + written);
  Qzpf::CSP_ListViewDisplayInfo again;
  again.ValueMaps() = maps;
  again.LoadFromBlob(nullptr, first.data(), written);
  if (again.Elements().size() != count) std::abort();
  const uint8_t* second = again.Serialize(&written);
  if (std::memcmp(second, first.data(), written) != 0) std::abort();
  return 0;
}
