// The XML job ticket: covers, inserted sheets and exception pages of a job
// in the device's job-template words, written from the special-pages
// settings and the description's option tables.
//
// Layout: the declaration, then one element a line, each line after the
// first preceded by CR LF and one tab per nesting level; no line break at
// either end. Every value and syntax word is escaped (& < > ") so that a
// description text can never change the document's structure; plain words
// are written as they are.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "model/conversions.h"
#include "ticket/device_model_mgr.h"
#include "ticket/sp_setting_list.h"

namespace Qzpf {

// Code ("*Value:") to the ticket's (syntax, value) of an option.
struct TaviOptionTable {
  std::map<uint16_t, std::pair<NString, NString>> entries;
};

// Code to an option name.
struct TaviOptionNameTable {
  std::map<uint16_t, NString> entries;
};

// Fills the table from the options of feature `listFeature`: the code is
// the "*Value:" of the same option in `codeFeature`, the syntax and value
// its "*TAVISyntax:" and "*TAVIValue:" in `listFeature`. Options lacking any
// of the three are skipped; a later option with the same code wins.
// Answers the number of options stored.
size_t LoadTicketOptionTable(IDeviceModelMgr* mgr, TaviOptionTable* table, const char* listFeature,
                             const char* codeFeature);
// Fills the table with the option names of `feature` by their "*Value:".
size_t LoadOptionNameTable(IDeviceModelMgr* mgr, TaviOptionNameTable* table, const char* feature);

// The text with & < > " replaced by their entity references.
NString EscapeXml(const NString& text);

class TaviTicketWriter {
 public:
  // The manager is borrowed and must outlive the writer.
  explicit TaviTicketWriter(IDeviceModelMgr* mgr) : mgr_(mgr) {}

  CSPSettingList& Settings() { return settings_; }
  void SetSkipBackCover(bool skip) { skipBackCover_ = skip; }
  bool SkipBackCover() const { return skipBackCover_; }

  // The ticket for the settings read last: empty when there are no records
  // or when the device asks for none ("*DeleteSPInfo:" True on the ROM
  // versions that take no ticket). False when the document cannot be
  // completed (a cover without a cover type, records left over or
  // missing); `out` is then unchanged.
  bool BuildTicket(NString* out);

 private:
  void BuildOptionTables();
  bool WriteTicketDocument(NString* out);
  bool WriteJobTemplateAttributes(NString* out, const NString& prefix);
  bool WriteRecordGroups(NString* out, const NString& prefix);
  bool WriteCover(NString* out, const NString& prefix);
  bool WriteInsert(NString* out, const NString& prefix);
  bool WriteException(NString* out, const NString& prefix);
  void WriteMediaCol(NString* out, const SPMediaSpec& media, const NString& prefix);
  void WriteMediaSize(NString* out, const SPMediaSpec& media, const NString& prefix);

  IDeviceModelMgr* mgr_;
  CSPSettingList settings_;
  TaviOptionTable mediaType_, mediaColour_, sides_, coverType_;
  TaviOptionNameTable paperSizeNames_, inserterNames_, insertOptionNames_;
  bool skipBackCover_ = false;
};

}  // namespace Qzpf
