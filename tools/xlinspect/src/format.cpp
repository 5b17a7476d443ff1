// The readable form: one line per item (the format is described in
// tools/xlinspect/README.md; tests of other parts compare against it, so it
// changes only on purpose).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tables.h"
#include "xlinspect/inspect.h"

namespace xlinspect {
namespace {

// A text between double quotes; bytes outside printable ASCII as escapes.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  // Taken as unsigned so that bytes from 0x80 up do not turn negative in the range test or in the
  // hex escape.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // 0x7F is a control character too, so it is escaped along with those below 0x20; 0x1B
        // comes out as \x1b.
        if (c >= 0x20 && c < 0x7F) {
          out += static_cast<char>(c);
        } else {
          char hex[8];
          std::snprintf(hex, sizeof(hex), "\\x%02x", c);
          out += hex;
        }
    }
  }
  return out + "\"";
}

// The shortest text that reads back as the same float.
std::string Real(double value) {
  // Narrowing first makes the search below compare at float precision. A float 0.1 held in a
  // double is 0.100000001490..., yet it prints as 0.1.
  const float f = static_cast<float>(value);
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
  char text[48];
  // Whole numbers are printed plainly here, because %g with one digit would turn 100 into 1e+02.
  if (f == std::trunc(f) && std::fabs(f) < 1e9f) {
    std::snprintf(text, sizeof(text), "%.0f", static_cast<double>(f));
    return text;
  }
  // Nine significant digits are enough for any float to read back unchanged, so the last round
  // needs no fallback. For 0.15 one digit fails and two succeed.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(text, sizeof(text), "%.*g", precision, static_cast<double>(f));
    if (std::strtof(text, nullptr) == f) break;
  }
  return text;
}

std::string Number(const Value& value, size_t i) {
  if (value.IsReal()) return Real(value.Real(i));
  return std::to_string(value.Int(i));
}

// Prints at most max elements and marks the rest: with max 2, the values 5, 6, 7 give [5,6,...].
// An empty array prints just its brackets.
std::string Elements(const Value& value, size_t max, const char* open, const char* close) {
  std::string out = open;
  for (size_t i = 0; i < value.Count(); ++i) {
    if (i) out += ",";
    if (i == max) {
      out += "...";
      break;
    }
    out += Number(value, i);
  }
  return out + close;
}

// The shape of the data type picks the form. Ubyte arrays of attributes marked as text are quoted
// in full, without the element limit; other arrays, points and boxes are cut at max_elements.
std::string FormatValue(const Attribute& attribute, const FormatOptions& options) {
  const Value& value = attribute.value;
  const tables::DataTypeRow* type = tables::FindDataType(static_cast<uint8_t>(value.type));
  const tables::AttributeRow* row = tables::FindAttribute(attribute.id);
  switch (type->shape) {
    case tables::Shape::kArray:
      if (row && row->text && value.type == DataType::kUByteArray) return Quote(value.Text());
      return Elements(value, options.max_elements, "[", "]");
    case tables::Shape::kXY:
    case tables::Shape::kBox:
      return Elements(value, options.max_elements, "(", ")");
    case tables::Shape::kScalar:
      break;
  }
  // Enumeration names are looked up for whole numbers only. A known value prints as name(number),
  // an unknown one as the bare number.
  if (row && !value.IsReal()) {
    if (const char* name = tables::FindEnumName(*row, value.Int())) return std::string(name) + "(" + Number(value, 0) + ")";
  }
  return Number(value, 0);
}

// The /16 marks show that an identifier or array count was stored in two bytes, so streams that
// differ only in encoding print differently.
std::string FormatAttribute(const Attribute& attribute, const FormatOptions& options) {
  const Value& value = attribute.value;
  std::string out = attribute.name;
  if (attribute.wide_id) out += "/16";
  out += ":";
  out += DataTypeName(static_cast<uint8_t>(value.type));
  if (value.IsArray()) out += "[" + std::to_string(value.Count()) + (value.wide_count ? "/16]" : "]");
  return out + "=" + FormatValue(attribute, options);
}

// The count in brackets is the full length even when the bytes are cut: 0a 1b 2c with a limit of 2
// and a one-byte length gives Data:dataLengthByte[3]=<0a1b...>.
std::string FormatData(const EmbeddedData& data, const FormatOptions& options) {
  std::string out = data.wide_length ? "Data:dataLength[" : "Data:dataLengthByte[";
  out += std::to_string(data.bytes.size()) + "]=<";
  for (size_t i = 0; i < data.bytes.size(); ++i) {
    if (i == options.max_data_bytes) {
      out += "...";
      break;
    }
    char hex[4];
    std::snprintf(hex, sizeof(hex), "%02x", data.bytes[i]);
    out += hex;
  }
  return out + ">";
}

std::string FormatOperator(const Item& item, const FormatOptions& options) {
  std::string out = item.name;
  for (const Attribute& attribute : item.attributes) out += " " + FormatAttribute(attribute, options);
  if (item.data.present) out += " " + FormatData(item.data, options);
  std::vector<std::pair<int32_t, int32_t>> points;
  // Decoded points are added after the raw data, not in its place; if decoding returns false,
  // nothing is added.
  if (DecodePoints(item, &points)) {
    out += " Points=[";
    for (size_t i = 0; i < points.size(); ++i) {
      if (i) out += ",";
      if (i == options.max_elements) {
        out += "...";
        break;
      }
      out += "(" + std::to_string(points[i].first) + "," + std::to_string(points[i].second) + ")";
    }
    out += "]";
  }
  return out;
}

}  // namespace

// Returns the line without a line feed; Format adds it.
std::string FormatItem(const Item& item, const FormatOptions& options) {
  std::string out;
  if (options.offsets) {
    char prefix[32];
    // At least 8 hex digits, zero-padded: offset 300 prints as 0000012c.
    std::snprintf(prefix, sizeof(prefix), "%08zx: ", item.offset);
    out = prefix;
  }
  switch (item.kind) {
    case ItemKind::kText:
    case ItemKind::kPjl:
      out += item.kind == ItemKind::kPjl ? "PJL " : "TEXT ";
      out += Quote(item.text);
      // Set for text that stopped at an exit sequence or at the end of the file.
      if (!item.line_end) out += " noeol";
      break;
    case ItemKind::kUel:
      out += "UEL";
      break;
    case ItemKind::kStreamHeader:
      out += "HEADER " + Quote(item.text) + (item.big_endian ? " binding=high-byte-first" : " binding=low-byte-first") +
             " class=" + std::to_string(item.protocol_class) + " revision=" + std::to_string(item.revision);
      break;
    case ItemKind::kOperator:
      out += FormatOperator(item, options);
      break;
  }
  return out;
}

// The ticket summary, if there is one, comes before all items. The items are then printed in full,
// so the summary replaces none of them.
std::string Format(const std::vector<Item>& items, const FormatOptions& options) {
  std::string out;
  const Ticket ticket = FindTicket(items);
  if (ticket.present) {
    out += "TICKET root=" + (ticket.root.empty() ? std::string("?") : ticket.root) +
           " bytes=" + std::to_string(ticket.size) + " lines=" + std::to_string(ticket.lines) + "\n";
  }
  for (const Item& item : items) out += FormatItem(item, options) + "\n";
  return out;
}

}  // namespace xlinspect
