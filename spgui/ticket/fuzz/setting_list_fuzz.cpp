// Fuzz target of the special-pages settings reader: the input is a stored
// special-pages blob (printer data, a settings file or an escape from the
// application's process). Whatever the reader takes is written as a
// ticket; without a description the option tables stay empty, so covers
// fail and inserts and exception pages are written without media words.
#include <cstdint>
#include <cstdlib>

#include "ticket/device_model_mgr_sp.h"
#include "ticket/sp_setting_list.h"
#include "ticket/ticket_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFF) return 0;
  Qzpf::CDeviceModelMgr_SP manager;
  Qzpf::TaviTicketWriter writer(&manager);
  const uint32_t read = writer.Settings().Read(data, static_cast<uint32_t>(size));
  if (read != 0 && read != size) std::abort();
  const auto& entries = writer.Settings().Entries();
  // A list read whole ends with its end entry and counts the others.
  if (!entries.empty() && (entries.back().type != Qzpf::kSPEnd || entries.size() != writer.Settings().RecordCount() + 1)) {
    std::abort();
  }
  writer.SetSkipBackCover(size % 2 == 1);
  Qzpf::NString ticket;
  writer.BuildTicket(&ticket);
  return 0;
}
