// The option tables of the ticket, loaded from the description.
#include <cstdlib>

#include "ticket/ticket_writer.h"

namespace Qzpf {

namespace {

// The first value of the option's attribute, or false.
bool FirstValue(IDeviceModelMgr* mgr, const char* feature, const NString& option, const char* keyword,
                NString* value) {
  std::vector<NString> values;
  if (mgr->GetOptionAttribute(feature, option, keyword, &values) != S_OK || values.empty()) return false;
  *value = values.front();
  return true;
}

// The decimal number at the start of a code text (0 without digits), cut
// to 16 bits as the stored settings hold it.
uint16_t Code(const NString& text) { return static_cast<uint16_t>(std::atol(text.c_str())); }

}  // namespace

size_t LoadTicketOptionTable(IDeviceModelMgr* mgr, TaviOptionTable* table, const char* listFeature,
                             const char* codeFeature) {
  table->entries.clear();
  std::vector<NString> options;
  if (!mgr || mgr->GetOptionList(listFeature, &options, 0) != S_OK) return 0;
  size_t stored = 0;
  for (const NString& option : options) {
    NString code, syntax, value;
    if (!FirstValue(mgr, codeFeature, option, "*Value:", &code)) continue;
    if (!FirstValue(mgr, listFeature, option, "*TAVISyntax:", &syntax)) continue;
    if (!FirstValue(mgr, listFeature, option, "*TAVIValue:", &value)) continue;
    table->entries[Code(code)] = {syntax, value};
    ++stored;
  }
  return stored;
}

size_t LoadOptionNameTable(IDeviceModelMgr* mgr, TaviOptionNameTable* table, const char* feature) {
  table->entries.clear();
  std::vector<NString> options;
  if (!mgr || mgr->GetOptionList(feature, &options, 0) != S_OK) return 0;
  size_t stored = 0;
  for (const NString& option : options) {
    NString code;
    if (!FirstValue(mgr, feature, option, "*Value:", &code)) continue;
    table->entries[Code(code)] = option;
    ++stored;
  }
  return stored;
}

void TaviTicketWriter::BuildOptionTables() {
  LoadTicketOptionTable(mgr_, &mediaType_, "PaperType", "SPPaperType");
  LoadTicketOptionTable(mgr_, &mediaColour_, "PaperColor", "SPPaperColor");
  // The sides of an exception page: the record holds the code of its
  // "ExceptionDuplex" option, and that option carries the ticket word.
  LoadTicketOptionTable(mgr_, &sides_, "ExceptionDuplex", "ExceptionDuplex");
  LoadTicketOptionTable(mgr_, &coverType_, "CoverPrintingOptions", "CoverPrintingOptions");
  LoadOptionNameTable(mgr_, &paperSizeNames_, "SPPaperSize");
  LoadOptionNameTable(mgr_, &inserterNames_, "SPTray8Inserter");
  LoadOptionNameTable(mgr_, &insertOptionNames_, "InsertOptions");
}

}  // namespace Qzpf
