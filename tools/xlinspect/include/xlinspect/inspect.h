// The stream inspector: a job file as a list of readable items.
//
// A job is text (an optional XML job ticket, the universal exit sequence,
// PJL lines) around one or more binary PCL XL streams. Parse() walks the
// bytes and gives one item per text line, per universal exit sequence, per
// stream header line and per PCL XL operator (with its attributes and its
// embedded data). A binary stream runs from its header line to the next
// universal exit sequence, or to the end of the file.
//
// The parser is strict: anything a printer would reject (an unknown tag, a
// truncated value, a value without its attribute identifier, attributes
// without their operator, embedded data where no operator takes it, an
// operator whose data is missing, a data length past the end, ...) stops it
// with the byte offset where the faulty element begins. Tests of the
// encoder use it to read back what they wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xlinspect {

// PCL XL data type tags (the published set; the driver writes a subset).
enum class DataType : uint8_t {
  kUByte = 0xC0,
  kUInt16 = 0xC1,
  kUInt32 = 0xC2,
  kSInt16 = 0xC3,
  kSInt32 = 0xC4,
  kReal32 = 0xC5,
  kUByteArray = 0xC8,
  kUInt16Array = 0xC9,
  kUInt32Array = 0xCA,
  kSInt16Array = 0xCB,
  kSInt32Array = 0xCC,
  kReal32Array = 0xCD,
  kUByteXY = 0xD0,
  kUInt16XY = 0xD1,
  kUInt32XY = 0xD2,
  kSInt16XY = 0xD3,
  kSInt32XY = 0xD4,
  kReal32XY = 0xD5,
  kUByteBox = 0xE0,
  kUInt16Box = 0xE1,
  kUInt32Box = 0xE2,
  kSInt16Box = 0xE3,
  kSInt32Box = 0xE4,
  kReal32Box = 0xE5,
};

// One attribute value. Every element is held as a double, which keeps all
// the stream's integer and real32 values exactly.
struct Value {
  DataType type = DataType::kUByte;
  std::vector<double> elements;  // scalar 1, xy 2, box 4, array: its count
  bool wide_count = false;       // array: the count was written as uint16

  size_t Count() const { return elements.size(); }
  bool IsArray() const;
  bool IsReal() const;  // real32, real32_xy, real32_box, real32_array
  // Element i as an integer (real values truncated); 0 when i is out of range.
  int64_t Int(size_t i = 0) const;
  // Element i; 0 when i is out of range.
  double Real(size_t i = 0) const;
  // The elements as bytes (the low 8 bits of each): the text of a ubyte_array.
  std::string Text() const;
};

struct Attribute {
  uint16_t id = 0;
  bool wide_id = false;  // written with the 2-byte identifier tag (0xF9)
  std::string name;      // "Attribute#<n>" for a number the tables lack
  Value value;
  size_t offset = 0;     // of the value's tag
};

struct EmbeddedData {
  bool present = false;
  bool wide_length = false;  // 4-byte length tag (0xFA), else 1-byte (0xFB)
  size_t offset = 0;         // of the length tag
  std::vector<uint8_t> bytes;
};

enum class ItemKind {
  kText,          // a text line that is not PJL (ticket, "@EOJO", ...)
  kPjl,           // a line beginning with "@PJL"
  kUel,           // the universal exit sequence ESC "%-12345X"
  kStreamHeader,  // ") HP-PCL XL;2;1;..." up to its line feed
  kOperator,      // one PCL XL operator with its attributes and data
};

struct Item {
  ItemKind kind = ItemKind::kText;
  size_t offset = 0;  // first byte (an operator: its first attribute's value)
  size_t size = 0;    // bytes it spans, with the line feed, attributes and data

  // kText, kPjl, kStreamHeader: the line without its line feed.
  std::string text;
  bool line_end = true;  // kText, kPjl: false when no line feed ended it

  // kStreamHeader.
  bool big_endian = false;  // also set on every operator of that stream
  int protocol_class = 0;
  int revision = 0;
  std::string comment;  // after the revision's ';' (may be empty)

  // kOperator.
  uint8_t code = 0;
  std::string name;
  size_t code_offset = 0;
  std::vector<Attribute> attributes;  // in the order written
  EmbeddedData data;

  bool IsOperator(std::string_view op_name) const {
    return kind == ItemKind::kOperator && name == op_name;
  }
  // The attribute of that name, or null.
  const Attribute* FindAttribute(std::string_view attr_name) const;
  bool HasAttribute(std::string_view attr_name) const { return FindAttribute(attr_name) != nullptr; }
  // Element `index` of the attribute; nullopt when it is missing or shorter.
  std::optional<int64_t> IntAttr(std::string_view attr_name, size_t index = 0) const;
  std::optional<double> RealAttr(std::string_view attr_name, size_t index = 0) const;
  // A ubyte_array attribute as text; nullopt when missing or of another type.
  std::optional<std::string> TextAttr(std::string_view attr_name) const;
};

// Where and why parsing stopped.
struct Error {
  size_t offset = 0;
  std::string message;
};

// Parses a job's bytes. On success returns true and `items` holds every
// item; on a malformed stream returns false, `error` says where and why,
// and `items` holds the items before the faulty one. Either output may be
// null. `items` is cleared first.
bool Parse(const void* data, size_t size, std::vector<Item>* items, Error* error);
bool Parse(const std::vector<uint8_t>& bytes, std::vector<Item>* items, Error* error);
bool Parse(std::string_view bytes, std::vector<Item>* items, Error* error);
// Largest job file ParseFile reads (1 GiB).
constexpr size_t kLargestJobFile = size_t{1} << 30;
// Reads and parses a file; a file that cannot be read (a folder, a device,
// one larger than kLargestJobFile) fails at offset 0.
bool ParseFile(const std::string& path, std::vector<Item>* items, Error* error);

// "offset 17 (0x11): unknown tag 0x3f".
std::string FormatError(const Error& error);

// ---- the job ticket ----

// The XML job ticket in front of a job: the text lines before the first
// exit sequence, when the first of them begins with "<?xml" at offset 0.
struct Ticket {
  bool present = false;
  size_t size = 0;   // bytes, up to the exit sequence
  size_t lines = 0;  // text items it spans
  std::string text;  // its bytes (CR LF line ends as written)
  std::string root;  // the name of its first element ("tavi"), or ""
};
Ticket FindTicket(const std::vector<Item>& items);

// ---- readable form (described in tools/xlinspect/README.md) ----

struct FormatOptions {
  bool offsets = false;       // prefix each line with the item's offset ("0000007b: ")
  size_t max_elements = 32;   // array elements and path points shown before "..."
  size_t max_data_bytes = 32; // embedded data bytes shown before "..."
};

// One item as one line, without a line end.
std::string FormatItem(const Item& item, const FormatOptions& options = FormatOptions());
// Every item, each line ended by '\n'; a job ticket in front is announced
// by a line "TICKET root=NAME bytes=N lines=N" before its lines.
std::string Format(const std::vector<Item>& items, const FormatOptions& options = FormatOptions());

// ---- queries for tests ----

// The nth (0-based) operator of that name, or null.
const Item* FindOperator(const std::vector<Item>& items, std::string_view name, size_t nth = 0);
std::vector<const Item*> FindOperators(const std::vector<Item>& items, std::string_view name);
size_t CountOperators(const std::vector<Item>& items, std::string_view name);
// The names of all operators, in stream order.
std::vector<std::string> OperatorNames(const std::vector<Item>& items);
// The CommentData text of every Comment operator, in stream order.
std::vector<std::string> CommentTexts(const std::vector<Item>& items);
// The text of every kText and kPjl line, in order.
std::vector<std::string> TextLines(const std::vector<Item>& items);

// The points a path operator carries as embedded data (NumberOfPoints,
// PointType and the data), as given: absolute points or relative steps.
// False when the operator has no point data.
bool DecodePoints(const Item& op, std::vector<std::pair<int32_t, int32_t>>* points);

// ---- user-defined streams ----

// One stream defined in a job: BeginStream with its StreamName, the data
// of its ReadStream operators joined in order, EndStream.
struct StreamDefinition {
  std::string name;
  size_t offset = 0;            // of the BeginStream operator
  std::vector<uint8_t> bytes;   // the stream's own bytes (a stream header and operators)
};

// The streams `items` defines, in order. False, with `error` at the
// offending operator, for a BeginStream without a name or inside another
// definition, a ReadStream or EndStream outside one, or a definition the
// items leave open; `streams` then holds the definitions before it. The
// bytes of a definition parse with Parse() as a stream of their own.
bool StreamDefinitions(const std::vector<Item>& items, std::vector<StreamDefinition>* streams, Error* error);

// ---- the protocol tables ----

const char* DataTypeName(uint8_t tag);           // null for a tag that is no data type
const char* OperatorName(uint8_t code);          // null for an unknown operator
std::optional<uint8_t> OperatorCode(std::string_view name);
const char* AttributeName(uint16_t id);          // null for an unknown attribute
std::optional<uint16_t> AttributeId(std::string_view name);
// The enumeration name of an attribute's value ("eA4Paper"), or null.
const char* EnumName(uint16_t attribute_id, int64_t value);

}  // namespace xlinspect
