// Walks a job's bytes: text lines until a stream header, then PCL XL tokens
// until the universal exit sequence, and so on to the end of the file.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "tables.h"
#include "xlinspect/inspect.h"

namespace xlinspect {
namespace {

// The hex escape stops at the percent sign, which is no hex digit. The size leaves out the
// terminating zero, giving 9 bytes.
constexpr char kUel[] = "\x1b%-12345X";
constexpr size_t kUelSize = sizeof(kUel) - 1;
constexpr char kHeaderMark[] = " HP-PCL XL;";
constexpr size_t kHeaderMarkSize = sizeof(kHeaderMark) - 1;
constexpr char kPjlPrefix[] = "@PJL";

constexpr uint8_t kTagAttrUByte = 0xF8;
constexpr uint8_t kTagAttrUInt16 = 0xF9;
constexpr uint8_t kTagDataLength = 0xFA;
constexpr uint8_t kTagDataLengthByte = 0xFB;
// These two are ordinary value tags as well; they are named here because only they may introduce
// an array's element count.
constexpr uint8_t kTagUByte = 0xC0;
constexpr uint8_t kTagUInt16 = 0xC1;

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%02x", value);
  return text;
}

std::string At(size_t offset) { return "offset " + std::to_string(offset); }

std::string Bytes(size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// One pass over the bytes with a single cursor, pos_. Items are appended as they are read, so
// those before an error stay in the caller's list. Each method that can fail stores the error
// through Fail and returns false.
class Parser {
 public:
  Parser(const uint8_t* data, size_t size, std::vector<Item>* items) : data_(data), size_(size), items_(*items) {}

  // Alternates text and stream until the bytes run out. TextPart sets in_stream_ when it has read
  // a header; clearing it after StreamPart sends the next round back to text.
  bool Run(Error* error) {
    bool ok = true;
    while (ok && pos_ < size_) {
      ok = TextPart();
      if (ok && in_stream_) {
        ok = StreamPart();
        in_stream_ = false;
      }
    }
    if (!ok && error) *error = error_;
    return ok;
  }

 private:
  // Gives 0 rather than wrapping when at lies past the end, so callers may pass a position they
  // have not checked.
  size_t Left(size_t at) const { return at < size_ ? size_ - at : 0; }

  bool AtUel(size_t at) const { return Left(at) >= kUelSize && std::memcmp(data_ + at, kUel, kUelSize) == 0; }

  bool Fail(size_t offset, std::string message) {
    error_.offset = offset;
    error_.message = std::move(message);
    return false;
  }

  // A multi-byte value in the stream's byte order.
  uint32_t Get(size_t at, size_t bytes) const {
    // Handles at most 4 bytes and does not check the range; callers test Left first. The bytes 01
    // 02 give 0x0102 high byte first and 0x0201 low byte first.
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i) {
      const uint32_t b = data_[at + i];
      value |= big_endian_ ? b << (8 * (bytes - 1 - i)) : b << (8 * i);
    }
    return value;
  }

  // Used by both parts, and moves the cursor past the sequence as well as adding the item.
  void PushUel(size_t at) {
    Item item;
    item.kind = ItemKind::kUel;
    item.offset = at;
    item.size = kUelSize;
    items_.push_back(std::move(item));
    pos_ = at + kUelSize;
  }

  // ---- text ----

  bool AtHeader(size_t at) const {
    if (Left(at) < 1 + kHeaderMarkSize) return false;
    const uint8_t binding = data_[at];
    // The quote is accepted here so that ReadHeader can refuse that binding with its own message
    // instead of the line passing as text.
    if (binding != ')' && binding != '(' && binding != '\'') return false;
    return std::memcmp(data_ + at + 1, kHeaderMark, kHeaderMarkSize) == 0;
  }

  // Lines, exit sequences and their mixture up to a stream header (then
  // in_stream_ is set) or the end of the file.
  bool TextPart() {
    while (pos_ < size_) {
      if (AtUel(pos_)) {
        PushUel(pos_);
        continue;
      }
      // Checked only where a line starts or directly after an exit sequence; the same bytes in the
      // middle of a line remain text.
      if (AtHeader(pos_)) return ReadHeader();
      // A line ends at its line feed; text directly before an exit sequence
      // (the job ticket) or at the end of the file is a line without one.
      const size_t start = pos_;
      // The cursor is not at an exit sequence here, so the line takes at least one byte, if only
      // its line feed, and the loop always moves on.
      size_t end = start;
      while (end < size_ && data_[end] != '\n' && !AtUel(end)) ++end;
      Item item;
      item.text.assign(reinterpret_cast<const char*>(data_ + start), end - start);
      item.kind = item.text.compare(0, sizeof(kPjlPrefix) - 1, kPjlPrefix) == 0 ? ItemKind::kPjl : ItemKind::kText;
      item.offset = start;
      item.line_end = end < size_ && data_[end] == '\n';
      // The line feed counts in the size but is not part of the text.
      pos_ = item.line_end ? end + 1 : end;
      item.size = pos_ - start;
      items_.push_back(std::move(item));
    }
    return true;
  }

  // Reads at most nine digits, which always fit an int. A tenth stays unread at *at, where the
  // header check then refuses it. Returns false if there was no digit.
  static bool ReadNumber(const std::string& text, size_t* at, int* number) {
    size_t digits = 0;
    int value = 0;
    while (*at < text.size() && text[*at] >= '0' && text[*at] <= '9' && digits < 9) {
      value = value * 10 + (text[*at] - '0');
      ++*at;
      ++digits;
    }
    *number = value;
    return digits > 0;
  }

  // "<binding> HP-PCL XL;<class>;<revision>[;<comment>]" and its line feed.
  bool ReadHeader() {
    const size_t start = pos_;
    const void* lf = std::memchr(data_ + start, '\n', size_ - start);
    if (!lf) return Fail(start, "the stream header has no line feed");
    const size_t end = static_cast<const uint8_t*>(lf) - data_;
    Item item;
    item.kind = ItemKind::kStreamHeader;
    item.offset = start;
    item.size = end + 1 - start;
    item.text.assign(reinterpret_cast<const char*>(data_ + start), end - start);
    if (data_[start] == '\'') return Fail(start, "the stream header announces the ASCII binding, which is not read here");
    // An opening parenthesis means high byte first, a closing one low byte first.
    item.big_endian = data_[start] == '(';
    size_t at = 1 + kHeaderMarkSize;
    // The order matters: the length is tested before the separator is read, and each step moves at
    // on for the next. A header going on with 2;0;Test after the mark gives class 2, revision 0
    // and comment Test.
    const bool ok = ReadNumber(item.text, &at, &item.protocol_class) && at < item.text.size() &&
                    item.text[at++] == ';' && ReadNumber(item.text, &at, &item.revision) &&
                    (at == item.text.size() || item.text[at] == ';');
    if (!ok) return Fail(start, "malformed stream header: \"HP-PCL XL;\" must be followed by the class and revision");
    if (at < item.text.size()) item.comment = item.text.substr(at + 1);
    // Kept for the whole stream, since Get and ReadValue depend on it for every number that
    // follows.
    big_endian_ = item.big_endian;
    items_.push_back(std::move(item));
    pos_ = end + 1;
    in_stream_ = true;
    return true;
  }

  // ---- binary ----

  static double Element(const uint8_t* p, tables::Element kind, bool big_endian) {
    // Gathers the bytes into raw first and then reads them by kind. A double holds every 32-bit
    // integer and every float exactly, so one result type serves all kinds.
    uint32_t raw = 0;
    const size_t n = tables::ElementSize(kind);
    for (size_t i = 0; i < n; ++i) raw |= uint32_t{p[i]} << (8 * (big_endian ? n - 1 - i : i));
    switch (kind) {
      case tables::Element::kU8:
      case tables::Element::kU16:
      case tables::Element::kU32:
        return raw;
      case tables::Element::kS16:
        // The cast brings back the sign: raw 0xFFFE becomes -2.
        return static_cast<int16_t>(raw);
      case tables::Element::kS32:
        return static_cast<int32_t>(raw);
      case tables::Element::kR32: {
        float f;
        // Copies the bit pattern; a plain conversion would turn the bits into a number instead.
        std::memcpy(&f, &raw, sizeof(f));
        return f;
      }
    }
    return 0;
  }

  // Reads the type tag, for arrays a tagged element count, then the elements. The cursor moves
  // only on success, so until then it marks the value's tag.
  bool ReadValue(const tables::DataTypeRow& row, Value* value) {
    const size_t at = pos_;
    size_t p = at + 1;
    size_t count = tables::ShapeCount(row.shape);
    value->type = static_cast<DataType>(row.tag);
    if (row.shape == tables::Shape::kArray) {
      if (Left(p) < 1) return Fail(at, std::string("truncated ") + row.name + ": the element count is missing");
      // The count is itself a tagged value. For an array of two uint16 elements with a ubyte
      // count, p goes from at + 1 to at + 3, need is 4, and the cursor ends at at + 7.
      const uint8_t count_tag = data_[p];
      if (count_tag != kTagUByte && count_tag != kTagUInt16) {
        return Fail(p, std::string("the element count of a ") + row.name + " must be a ubyte or uint16 value, not tag " +
                           Hex(count_tag));
      }
      value->wide_count = count_tag == kTagUInt16;
      const size_t count_size = value->wide_count ? 2 : 1;
      if (Left(p + 1) < count_size) return Fail(at, std::string("truncated ") + row.name + ": the element count is cut off");
      count = Get(p + 1, count_size);
      p += 1 + count_size;
    }
    const size_t need = count * tables::ElementSize(row.element);
    // Checked before the resize, so every element read below lies inside the file.
    if (Left(p) < need) {
      return Fail(at, std::string("truncated ") + row.name + " value: needs " + Bytes(need) + ", " +
                          std::to_string(Left(p)) + " left");
    }
    value->elements.resize(count);
    for (size_t i = 0; i < count; ++i) {
      value->elements[i] = Element(data_ + p + i * tables::ElementSize(row.element), row.element, big_endian_);
    }
    pos_ = p + need;
    return true;
  }

  // The checks that close a run of tokens: at an exit sequence, a data
  // length or the end, no value or attribute may be left over.
  bool CheckNothingPending(const char* what) {
    // A value waits for its identifier and attributes wait for their operator. The text in what
    // names the token that came too early.
    if (pending_value_) {
      return Fail(pending_offset_, std::string("the ") + DataTypeName(static_cast<uint8_t>(pending_value_->type)) +
                                       " value has no attribute identifier (" + what + " follows)");
    }
    if (!attributes_.empty()) {
      return Fail(attributes_.front().offset,
                  "attributes without an operator: " + attributes_.front().name + " (" + what + " follows)");
    }
    return true;
  }

  // Operators with the points rule need data only if NumberOfPoints is given. The row is always
  // found, because op.code was copied from a table row.
  bool NeedsData(const Item& op) const {
    const tables::OperatorRow* row = tables::FindOperator(op.code);
    if (row->data == tables::DataRule::kRequired) return true;
    return row->data == tables::DataRule::kWithPoints && op.HasAttribute("NumberOfPoints");
  }

  // Adds the operators whose data is optional. Those with the points rule but no NumberOfPoints
  // take none.
  bool TakesData(const Item& op) const {
    const tables::OperatorRow* row = tables::FindOperator(op.code);
    return NeedsData(op) || row->data == tables::DataRule::kOptional;
  }

  // Returns null if the attribute is absent. There is at most one match, because ReadAttributeId
  // refuses duplicates.
  static const Attribute* FindById(const Item& op, uint16_t id) {
    for (const Attribute& a : op.attributes) {
      if (a.id == id) return &a;
    }
    return nullptr;
  }

  // Closes the run of attributes before it: they move into the new item, which then becomes the
  // one that embedded data may follow.
  bool ReadOperator(const tables::OperatorRow& row) {
    const size_t at = pos_;
    if (pending_value_) {
      return Fail(pending_offset_, std::string("the ") + DataTypeName(static_cast<uint8_t>(pending_value_->type)) +
                                       " value has no attribute identifier (operator " + row.name + " follows)");
    }
    Item item;
    item.kind = ItemKind::kOperator;
    item.code = row.code;
    item.name = row.name;
    item.code_offset = at;
    // The item begins at its first attribute's value, while code_offset marks the operator's own
    // tag. With attributes from 100 and the tag at 107, offset is 100 and size 8.
    item.offset = attributes_.empty() ? at : attributes_.front().offset;
    item.size = at + 1 - item.offset;
    item.big_endian = big_endian_;
    item.attributes = std::move(attributes_);
    // The next operator must start with an empty list, so this does not rely on what the move left
    // behind.
    attributes_.clear();
    if (row.data == tables::DataRule::kWithPoints) {
      // Checking both attributes now lets CheckDataLength use them later without testing for null
      // or for the type.
      if (const Attribute* count = FindById(item, tables::kAttrNumberOfPoints)) {
        const Attribute* type = FindById(item, tables::kAttrPointType);
        if (!type) return Fail(count->offset, std::string(row.name) + " has NumberOfPoints but no PointType");
        if (type->value.IsArray() || type->value.IsReal() || type->value.Int() < 0 || type->value.Int() > 3) {
          return Fail(type->offset, "PointType must be 0 to 3");
        }
        if (count->value.IsArray() || count->value.IsReal() || count->value.Int() < 0) {
          return Fail(count->offset, "NumberOfPoints must be a whole number");
        }
      }
    }
    pos_ = at + 1;
    // Must come before the item is moved into the list, since NeedsData looks at its attributes.
    data_required_ = NeedsData(item);
    items_.push_back(std::move(item));
    // An index rather than a pointer, because adding items can move the vector's storage.
    data_owner_ = static_cast<long>(items_.size()) - 1;
    return true;
  }

  // Compares the stored length with what the attributes imply; ReadData calls it before it changes
  // the operator.
  bool CheckDataLength(const Item& op, size_t at, uint32_t length) {
    const tables::OperatorRow* row = tables::FindOperator(op.code);
    if (row->length_attribute) {
      const Attribute* a = FindById(op, row->length_attribute);
      // Only a single whole number is compared. If the attribute is absent, there is nothing to
      // check against.
      if (a && a->value.Count() == 1 && !a->value.IsReal() && a->value.Real() != length) {
        return Fail(at, std::string(row->name) + ": the data length " + std::to_string(length) + " differs from " +
                            a->name + " " + std::to_string(a->value.Int()));
      }
    }
    if (row->data == tables::DataRule::kWithPoints) {
      // Both attributes are present here: TakesData lets such an operator through only with
      // NumberOfPoints, and ReadOperator then insisted on PointType.
      const int64_t points = FindById(op, tables::kAttrNumberOfPoints)->value.Int();
      const int64_t type = FindById(op, tables::kAttrPointType)->value.Int();
      // Types 0 and 1 take 2 bytes a point, types 2 and 3 take 4, so 5 points of type 2 need 20
      // bytes.
      const int64_t need = points * (type < 2 ? 2 : 4);
      if (need != length) {
        return Fail(at, std::string(row->name) + ": " + std::to_string(points) + " points of PointType " +
                            std::to_string(type) + " need " + Bytes(need) + ", the data has " + std::to_string(length));
      }
    }
    return true;
  }

  // Attaches the bytes to the operator read last instead of adding an item. All checks come first,
  // so a failure leaves that operator without data.
  bool ReadData() {
    const size_t at = pos_;
    if (!CheckNothingPending("a data length")) return false;
    if (data_owner_ < 0) return Fail(at, "embedded data without an operator that takes it");
    Item& op = items_[data_owner_];
    if (!TakesData(op)) return Fail(at, "embedded data after " + op.name + ", which takes none");
    const bool wide = data_[at] == kTagDataLength;
    const size_t length_size = wide ? 4 : 1;
    if (Left(at + 1) < length_size) {
      return Fail(at, "truncated data length: needs " + Bytes(length_size) + ", " + std::to_string(Left(at + 1)) + " left");
    }
    const uint32_t length = Get(at + 1, length_size);
    const size_t start = at + 1 + length_size;
    if (Left(start) < length) {
      return Fail(at, "embedded data of " + Bytes(length) + " runs past the end of the file (" +
                          std::to_string(Left(start)) + " left)");
    }
    if (!CheckDataLength(op, at, length)) return false;
    op.data.present = true;
    op.data.wide_length = wide;
    op.data.offset = at;
    op.data.bytes.assign(data_ + start, data_ + start + length);
    // The item now stretches from its first attribute to its last data byte.
    op.size = start + length - op.offset;
    pos_ = start + length;
    // An operator takes one block of data; a second length after it finds no owner and is refused.
    data_owner_ = -1;
    data_required_ = false;
    return true;
  }

  // The identifier follows its value in the stream, so this pairs it with the pending value and
  // puts both on the list for the next operator.
  bool ReadAttributeId() {
    const size_t at = pos_;
    if (!pending_value_) return Fail(at, "attribute identifier without a value");
    const size_t id_size = data_[at] == kTagAttrUInt16 ? 2 : 1;
    if (Left(at + 1) < id_size) {
      return Fail(at, "truncated attribute identifier: needs " + Bytes(id_size) + ", " + std::to_string(Left(at + 1)) +
                          " left");
    }
    Attribute attribute;
    attribute.id = static_cast<uint16_t>(Get(at + 1, id_size));
    attribute.wide_id = id_size == 2;
    const char* name = AttributeName(attribute.id);
    // An identifier without a known name is not an error; it is named by its number, as in
    // Attribute#7.
    attribute.name = name ? name : "Attribute#" + std::to_string(attribute.id);
    for (const Attribute& other : attributes_) {
      if (other.id == attribute.id) return Fail(at, "attribute " + attribute.name + " given twice");
    }
    attribute.value = std::move(*pending_value_);
    // The attribute's offset is that of its value's tag, not of the identifier, which lets
    // ReadOperator find where the item begins.
    attribute.offset = pending_offset_;
    pending_value_.reset();
    attributes_.push_back(std::move(attribute));
    pos_ = at + 1 + id_size;
    return true;
  }

  bool StreamPart() {
    // A job can hold several streams, so nothing may carry over from the one before.
    pending_value_.reset();
    attributes_.clear();
    data_owner_ = -1;
    data_required_ = false;
    while (pos_ < size_) {
      const size_t at = pos_;
      const uint8_t tag = data_[at];
      // Tested before all other tags, so that required data can only come directly after its
      // operator, not even after an exit sequence.
      if (data_required_ && tag != kTagDataLength && tag != kTagDataLengthByte) {
        const Item& op = items_[data_owner_];
        return Fail(at, op.name + " (" + At(op.code_offset) + ") must be followed by its data length, not tag " + Hex(tag));
      }
      if (tag == kUel[0] && AtUel(at)) {
        if (!CheckNothingPending("the exit sequence")) return false;
        PushUel(at);
        return true;
      }
      if (const tables::DataTypeRow* type = tables::FindDataType(tag)) {
        // Two values in a row mean that the first never got its identifier; the error points at
        // the first.
        if (pending_value_) {
          return Fail(pending_offset_, std::string("the ") + DataTypeName(static_cast<uint8_t>(pending_value_->type)) +
                                           " value has no attribute identifier (" + type->name + " follows)");
        }
        Value value;
        if (!ReadValue(*type, &value)) return false;
        pending_value_ = std::move(value);
        pending_offset_ = at;
        // A new value belongs to the next operator, so the previous one can no longer take data.
        data_owner_ = -1;
        continue;
      }
      if (tag == kTagAttrUByte || tag == kTagAttrUInt16) {
        if (!ReadAttributeId()) return false;
        continue;
      }
      if (tag == kTagDataLength || tag == kTagDataLengthByte) {
        if (!ReadData()) return false;
        continue;
      }
      if (const tables::OperatorRow* row = tables::FindOperator(tag)) {
        if (!ReadOperator(*row)) return false;
        continue;
      }
      return Fail(at, "unknown tag " + Hex(tag));
    }
    // The loop only notices missing data when another tag follows, so the end of the file needs
    // its own test.
    if (data_required_) {
      const Item& op = items_[data_owner_];
      return Fail(size_, op.name + " (" + At(op.code_offset) + ") must be followed by its data length, but the file ends");
    }
    // A stream may end with the file and no exit sequence, provided nothing is left waiting.
    return CheckNothingPending("the end of the file");
  }

  // The bytes are borrowed and must outlive the parser; items copy what they keep.
  const uint8_t* data_;
  size_t size_;
  std::vector<Item>& items_;
  size_t pos_ = 0;
  bool in_stream_ = false;
  bool big_endian_ = false;
  Error error_;

  // Stream state between tokens.
  std::optional<Value> pending_value_;
  // Where the pending value's tag is; meaningful only while pending_value_ is set.
  size_t pending_offset_ = 0;
  std::vector<Attribute> attributes_;
  long data_owner_ = -1;  // the operator just read, which data may follow
  // True only while data_owner_ names an operator, which the error messages rely on when they
  // index items_.
  bool data_required_ = false;
};

}  // namespace

// With null items the job is only checked, using a local list. The list and the error are cleared
// first; after a failure the list holds the items read up to that point.
bool Parse(const void* data, size_t size, std::vector<Item>* items, Error* error) {
  std::vector<Item> local;
  std::vector<Item>* out = items ? items : &local;
  out->clear();
  if (error) *error = Error();
  // A null pointer with size 0 is an empty job: it succeeds and yields no items.
  if (!data && size) {
    if (error) *error = Error{0, "no data"};
    return false;
  }
  Parser parser(static_cast<const uint8_t*>(data), size, out);
  return parser.Run(error);
}

bool Parse(const std::vector<uint8_t>& bytes, std::vector<Item>* items, Error* error) {
  return Parse(bytes.data(), bytes.size(), items, error);
}

bool Parse(std::string_view bytes, std::vector<Item>* items, Error* error) {
  return Parse(bytes.data(), bytes.size(), items, error);
}

// Gives the offset in decimal and in hex: 26 becomes "offset 26 (0x1a): " before the message.
std::string FormatError(const Error& error) {
  char offset[64];
  std::snprintf(offset, sizeof(offset), "offset %zu (0x%zx): ", error.offset, error.offset);
  return offset + error.message;
}

}  // namespace xlinspect
