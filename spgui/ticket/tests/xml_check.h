// Well-formedness of a ticket, checked with libxml2.
#pragma once

#include <libxml/parser.h>

#include <string>

namespace tickettest {

// The root element's name of a well-formed document, else "".
inline std::string XmlRootName(const std::string& text) {
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "ticket.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return "";
  xmlNodePtr root = xmlDocGetRootElement(doc);
  std::string name = root ? reinterpret_cast<const char*>(root->name) : "";
  xmlFreeDoc(doc);
  return name;
}

}  // namespace tickettest
