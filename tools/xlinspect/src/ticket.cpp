// The XML job ticket in front of a job's first exit sequence.
#include "xlinspect/inspect.h"

namespace xlinspect {

Ticket FindTicket(const std::vector<Item>& items) {
  Ticket ticket;
  if (items.empty() || items[0].kind != ItemKind::kText || items[0].offset != 0 ||
      items[0].text.compare(0, 5, "<?xml") != 0) {
    return ticket;
  }
  ticket.present = true;
  for (const Item& item : items) {
    if (item.kind != ItemKind::kText) break;
    ticket.text += item.text;
    if (item.line_end) ticket.text += "\n";
    ticket.size += item.size;
    ++ticket.lines;
  }
  // The first element: a "<" that opens neither a declaration, a comment
  // nor a processing instruction.
  for (size_t at = ticket.text.find('<'); at != std::string::npos; at = ticket.text.find('<', at + 1)) {
    if (at + 1 >= ticket.text.size() || ticket.text[at + 1] == '?' || ticket.text[at + 1] == '!') continue;
    const size_t end = ticket.text.find_first_of(" \t\r\n/>", at + 1);
    ticket.root = ticket.text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    break;
  }
  return ticket;
}

}  // namespace xlinspect
