// The XML job ticket document: its frame, the groups of records and each
// record's attributes.
#include "ticket/ticket_writer.h"

#include <string>

namespace Qzpf {

namespace {

// The line break goes in front of a tag, never after one. Each prefix is this break plus one tab
// per nesting level, so a tag given an empty prefix stays on the line of the text before it.
const char kLine[] = "\r\n";

NString Deeper(const NString& prefix) { return prefix + "\t"; }

// nameText goes out unescaped because callers may put attributes in it; an attribute value must be
// escaped before it gets here.
void AppendOpenTag(NString* out, const NString& nameText, const NString& prefix) {
  *out += prefix;
  *out += "<";
  *out += nameText;
  *out += ">";
}

void AppendSyntaxOpenTag(NString* out, const char* name, const NString& syntax, const NString& prefix) {
  AppendOpenTag(out, NString(name) + " syntax=\"" + EscapeXml(syntax) + "\"", prefix);
}

void AppendCloseTag(NString* out, const char* name, const NString& prefix) {
  *out += prefix;
  *out += "</";
  *out += name;
  *out += ">";
}

// The closing tag gets an empty prefix because a line break there would become part of the
// element's value.
void AppendValueElement(NString* out, const char* name, const NString& syntax, const NString& value,
                        const NString& prefix) {
  AppendSyntaxOpenTag(out, name, syntax, prefix);
  *out += EscapeXml(value);
  AppendCloseTag(out, name, NString());
}

void AppendInteger(NString* out, const char* name, uint32_t number, const NString& prefix) {
  AppendValueElement(out, name, "integer", std::to_string(number), prefix);
}

// Three levels are nested: the named set, one "value" of type rangeOfInteger, and the two bounds.
// Pages 3 to 7 give a lower-bound of 3 and an upper-bound of 7, each two tabs deeper than the
// named element.
void AppendRange(NString* out, const char* name, uint32_t lower, uint32_t upper, const NString& prefix) {
  AppendSyntaxOpenTag(out, name, "1setOf", prefix);
  AppendSyntaxOpenTag(out, "value", "rangeOfInteger", Deeper(prefix));
  AppendInteger(out, "lower-bound", lower, Deeper(Deeper(prefix)));
  AppendInteger(out, "upper-bound", upper, Deeper(Deeper(prefix)));
  AppendCloseTag(out, "value", Deeper(prefix));
  AppendCloseTag(out, name, prefix);
}

// The result points into the table's own map, so it holds only until the table is loaded again.
// Null means the code is not in the table: WriteCover then fails the ticket, while the other
// writers leave an element out or fall back.
template <class Table>
const typename decltype(Table::entries)::mapped_type* Find(const Table& table, uint16_t code) {
  auto it = table.entries.find(code);
  return it == table.entries.end() ? nullptr : &it->second;
}

struct Group {
  const char* element;
  const char* syntax;
  // True when consecutive records of this kind share one element, each as a "value" inside it;
  // false when each record gets an element of its own.
  bool set;
};

// The row is type - 1, so the rows must stay in the order of the record type numbers. The rows are
// static, which lets WriteRecordGroups compare groups by address.
const Group* GroupOf(uint8_t type) {
  static const Group kGroups[] = {{"cover-front", "collection", false},
                                  {"cover-back", "collection", false},
                                  {"insert-sheet", "1setOf", true},
                                  {"page-overrides", "1setOf", true}};
  return type >= kSPFrontCover && type <= kSPException ? &kGroups[type - 1] : nullptr;
}

}  // namespace

// The input is read once and the output never again, so the ampersands added here are not escaped
// a second time. Apostrophes pass unchanged, which suffices because attributes are written in
// double quotes.
NString EscapeXml(const NString& text) {
  NString out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// True with an empty text means that no ticket is to be sent; false means that the ticket could
// not be built.
bool TaviTicketWriter::BuildTicket(NString* out) {
  if (!out) return false;
  NString deleteInfo;
  // Both conditions must hold: the attribute reads exactly "True" and the ROM version is one of
  // the two names. If either query fails, the ticket is built as usual.
  if (mgr_ && mgr_->GetDeviceAttribute("*DeleteSPInfo:", &deleteInfo) == S_OK && deleteInfo == "True") {
    NString rom;
    if (mgr_->GetOption("ROMVersion", &rom, 0) == S_OK && (rom == "Brenmoor2a" || rom == "Brenmoor2c")) {
      out->clear();
      return true;
    }
  }
  // No records is a success here, whereas WriteJobTemplateAttributes treats it as a failure, so
  // this test has to come first.
  if (settings_.RecordCount() == 0) {
    out->clear();
    return true;
  }
  // The text grows in a local string, so the caller's string keeps its old content when a writer
  // fails halfway.
  NString document;
  if (!WriteTicketDocument(&document)) return false;
  *out = std::move(document);
  return true;
}

bool TaviTicketWriter::WriteTicketDocument(NString* out) {
  *out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  AppendOpenTag(out, "tavi version=\"1.0\" kqvs-version=\"2.06\" xml:lang=\"en-US\"", kLine);
  if (!WriteJobTemplateAttributes(out, NString(kLine) + "\t")) return false;
  AppendCloseTag(out, "tavi", kLine);
  return true;
}

bool TaviTicketWriter::WriteJobTemplateAttributes(NString* out, const NString& prefix) {
  AppendOpenTag(out, "job-template-attributes", prefix);
  if (settings_.RecordCount() == 0) return false;
  // The record writers turn stored codes into ticket words through these tables, so they must be
  // loaded before the first record is written.
  BuildOptionTables();
  if (!WriteRecordGroups(out, Deeper(prefix))) return false;
  AppendCloseTag(out, "job-template-attributes", prefix);
  return true;
}

// Peek shows the type of the next record and the record writers consume it with TakeNext, so each
// pass must take exactly the record it looked at. Two inserts followed by an exception give one
// insert-sheet with two values, then one page-overrides.
bool TaviTicketWriter::WriteRecordGroups(NString* out, const NString& prefix) {
  const SPSettingEntry* entry = settings_.Peek();
  if (!entry || entry->type == kSPEnd) return false;
  const Group* open = nullptr;
  uint8_t previous = kSPEnd;
  uint32_t consumed = 0;
  uint8_t type = entry->type;
  for (;;) {
    const Group* group = GroupOf(type);
    if (!group) return false;
    // An open element stays open only for another record of the same set group. Two front covers
    // in a row therefore give two cover-front elements.
    if (open && !(open == group && group->set)) {
      AppendCloseTag(out, open->element, prefix);
      open = nullptr;
    }
    if (!open) {
      AppendSyntaxOpenTag(out, group->element, group->syntax, prefix);
      open = group;
    }
    const NString record = Deeper(prefix);
    const bool written = type == kSPInsert      ? WriteInsert(out, record)
                         : type == kSPException ? WriteException(out, record)
                                                : WriteCover(out, record);
    if (!written) return false;
    ++consumed;
    previous = type;
    const SPSettingEntry* next = settings_.Peek();
    uint8_t nextType = next ? next->type : uint8_t{kSPEnd};
    // A skipped back cover is still taken and counted, or the comparison with RecordCount() at the
    // end would fail. previous keeps the last type written, so the final closing tag still matches
    // the open element.
    if (nextType == kSPBackCover && skipBackCover_) {
      settings_.TakeNext();
      ++consumed;
      next = settings_.Peek();
      nextType = next ? next->type : uint8_t{kSPEnd};
    }
    if (nextType == kSPEnd) break;
    type = nextType;
  }
  AppendCloseTag(out, GroupOf(previous)->element, prefix);
  // A list that reaches its end mark before all counted records were consumed fails the ticket.
  return consumed == settings_.RecordCount();
}

bool TaviTicketWriter::WriteCover(NString* out, const NString& prefix) {
  const SPSettingEntry* cover = settings_.TakeNext();
  if (!cover) return false;
  // A cover's members stand directly in the group element, without a "value" around them, because
  // the group is itself a collection.
  const auto* coverType = Find(coverType_, cover->coverPrinting);
  if (!coverType) return false;
  AppendValueElement(out, "cover-type", coverType->first, coverType->second, prefix);
  WriteMediaCol(out, cover->media, prefix);
  return true;
}

bool TaviTicketWriter::WriteInsert(NString* out, const NString& prefix) {
  const SPSettingEntry* insert = settings_.TakeNext();
  if (!insert) return false;
  AppendSyntaxOpenTag(out, "value", "collection", prefix);
  const NString member = Deeper(prefix);
  const NString* option = Find(insertOptionNames_, insert->option);
  // An insert whose option is named "Before" goes after page 0, that is, ahead of the first page,
  // whatever page the record holds. With first = 4, any other or unknown option gives 4.
  const uint32_t afterPage = option && *option == "Before" ? 0 : insert->first;
  AppendInteger(out, "insert-after-page-number", afterPage, member);
  AppendInteger(out, "insert-count", insert->second, member);
  WriteMediaCol(out, insert->media, member);
  AppendCloseTag(out, "value", prefix);
  return true;
}

bool TaviTicketWriter::WriteException(NString* out, const NString& prefix) {
  const SPSettingEntry* page = settings_.TakeNext();
  if (!page) return false;
  AppendSyntaxOpenTag(out, "value", "collection", prefix);
  const NString member = Deeper(prefix);
  AppendRange(out, "input-documents", 1, 1, member);
  AppendRange(out, "pages", page->first, page->second, member);
  // A code without a table entry leaves the element out; the rest of the exception is still
  // written.
  if (const auto* sides = Find(sides_, page->media.byte11)) {
    AppendValueElement(out, "sides", sides->first, sides->second, member);
  }
  WriteMediaCol(out, page->media, member);
  AppendCloseTag(out, "value", prefix);
  return true;
}

void TaviTicketWriter::WriteMediaCol(NString* out, const SPMediaSpec& media, const NString& prefix) {
  AppendSyntaxOpenTag(out, "media-col", "collection", prefix);
  const NString member = Deeper(prefix);
  // Paper from an inserter that is "On" is described by the media type "interposer" alone; the
  // record's own type, colour and size are then not written.
  const NString* inserter = media.tray8 < kSPNoInserter ? Find(inserterNames_, media.tray8) : nullptr;
  if (inserter && *inserter == "On") {
    AppendValueElement(out, "media-type", "name", "interposer", member);
  } else {
    if (const auto* type = Find(mediaType_, media.paperType)) {
      AppendValueElement(out, "media-type", type->first, type->second, member);
    }
    if (const auto* colour = Find(mediaColour_, media.paperColor)) {
      AppendValueElement(out, "media-color", colour->first, colour->second, member);
    }
    WriteMediaSize(out, media, member);
  }
  AppendCloseTag(out, "media-col", prefix);
}

void TaviTicketWriter::WriteMediaSize(NString* out, const SPMediaSpec& media, const NString& prefix) {
  const NString* name = Find(paperSizeNames_, media.paperSize);
  // A name can only be found if the tables were loaded through a manager, so mgr_ is not null
  // below this line.
  if (!name) return;
  NString syntax, x, y;
  if (*name == "SpecifySize") {
    syntax = "integer";
    // Custom sizes are stored in units ten times as large as those of the ticket: 2100 is written
    // as 21000. Widening first keeps the product in 32 bits.
    x = std::to_string(uint32_t{media.customX} * 10);
    y = std::to_string(uint32_t{media.customY} * 10);
  } else {
    std::vector<NString> syntaxes, values;
    if (mgr_->GetOptionAttribute("SPPaperSize", *name, "*TAVISyntax:", &syntaxes) != S_OK ||
        syntaxes.empty() ||
        mgr_->GetOptionAttribute("SPPaperSize", *name, "*TAVIValue:", &values) != S_OK || values.empty()) {
      return;
    }
    syntax = syntaxes.front();
    // "(x,y)": x after the first "(" up to the next ",", y after that ","
    // up to the next ")"; a part that is not there stays empty.
    const NString& value = values.front();
    // "(21000,29700)" gives x = 21000 and y = 29700, while "(21000" gives x = 21000 and an empty
    // y. A value without "(" leaves both empty, and the two elements are still written.
    const size_t open = value.find('(');
    if (open != NString::npos) {
      const size_t comma = value.find(',', open + 1);
      x = value.substr(open + 1, comma == NString::npos ? NString::npos : comma - open - 1);
      if (comma != NString::npos) {
        const size_t close = value.find(')', comma + 1);
        y = value.substr(comma + 1, close == NString::npos ? NString::npos : close - comma - 1);
      }
    }
  }
  AppendSyntaxOpenTag(out, "media-size", "collection", prefix);
  AppendValueElement(out, "x-dimension", syntax, x, Deeper(prefix));
  AppendValueElement(out, "y-dimension", syntax, y, Deeper(prefix));
  AppendCloseTag(out, "media-size", prefix);
}

}  // namespace Qzpf
