// Reading parsed items: values, attributes, operators by name, path points.
#include <cmath>

#include "tables.h"
#include "xlinspect/inspect.h"

namespace xlinspect {

// ---- values ----

bool Value::IsArray() const {
  // A tag without a row in the data type table is no array; IsReal treats it the same way.
  const tables::DataTypeRow* row = tables::FindDataType(static_cast<uint8_t>(type));
  return row && row->shape == tables::Shape::kArray;
}

bool Value::IsReal() const {
  const tables::DataTypeRow* row = tables::FindDataType(static_cast<uint8_t>(type));
  return row && row->element == tables::Element::kR32;
}

// Missing elements and NaN read as 0, and fractions are cut toward zero: -2.9 gives -2.
int64_t Value::Int(size_t i) const {
  if (i >= elements.size() || std::isnan(elements[i])) return 0;
  // Real values beyond the integer range (only a real32 can hold them) are
  // saturated.
  constexpr double kLimit = 9.2e18;
  // Converting a double outside the int64_t range is undefined, so the value is clamped before the
  // cast.
  if (elements[i] >= kLimit) return static_cast<int64_t>(kLimit);
  if (elements[i] <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(elements[i]);
}

double Value::Real(size_t i) const { return i < elements.size() ? elements[i] : 0.0; }

std::string Value::Text() const {
  std::string text;
  text.reserve(elements.size());
  // Keeps the low eight bits of each element: 0x141 becomes 'A'.
  for (size_t i = 0; i < elements.size(); ++i) text.push_back(static_cast<char>(static_cast<uint8_t>(Int(i))));
  return text;
}

// ---- attributes of an operator ----

const Attribute* Item::FindAttribute(std::string_view attr_name) const {
  // With repeated attributes the first one counts. The pointer refers into this item and lasts no
  // longer than it does.
  for (const Attribute& a : attributes) {
    if (a.name == attr_name) return &a;
  }
  return nullptr;
}

// Empty when the attribute is absent or too short, so callers can tell a stored 0 from a missing
// value; Int alone gives 0 for both.
std::optional<int64_t> Item::IntAttr(std::string_view attr_name, size_t index) const {
  const Attribute* a = FindAttribute(attr_name);
  if (!a || index >= a->value.Count()) return std::nullopt;
  return a->value.Int(index);
}

std::optional<double> Item::RealAttr(std::string_view attr_name, size_t index) const {
  const Attribute* a = FindAttribute(attr_name);
  if (!a || index >= a->value.Count()) return std::nullopt;
  return a->value.Real(index);
}

std::optional<std::string> Item::TextAttr(std::string_view attr_name) const {
  const Attribute* a = FindAttribute(attr_name);
  // An array of wider elements counts as absent too, even if it holds character codes.
  if (!a || a->value.type != DataType::kUByteArray) return std::nullopt;
  return a->value.Text();
}

// ---- operators of a stream ----

const Item* FindOperator(const std::vector<Item>& items, std::string_view name, size_t nth) {
  for (const Item& item : items) {
    // nth counts from 0 and drops on a name match alone, because && skips the decrement otherwise:
    // with nth = 1 the first match lowers it to 0 and the second is returned.
    if (item.IsOperator(name) && nth-- == 0) return &item;
  }
  return nullptr;
}

std::vector<const Item*> FindOperators(const std::vector<Item>& items, std::string_view name) {
  // The results point into items and must not be used once that vector has changed.
  std::vector<const Item*> found;
  for (const Item& item : items) {
    if (item.IsOperator(name)) found.push_back(&item);
  }
  return found;
}

size_t CountOperators(const std::vector<Item>& items, std::string_view name) {
  size_t count = 0;
  for (const Item& item : items) count += item.IsOperator(name) ? 1 : 0;
  return count;
}

std::vector<std::string> OperatorNames(const std::vector<Item>& items) {
  std::vector<std::string> names;
  for (const Item& item : items) {
    if (item.kind == ItemKind::kOperator) names.push_back(item.name);
  }
  return names;
}

std::vector<std::string> CommentTexts(const std::vector<Item>& items) {
  std::vector<std::string> texts;
  for (const Item& item : items) {
    if (!item.IsOperator("Comment")) continue;
    std::optional<std::string> text = item.TextAttr("CommentData");
    // A comment without text still adds an entry, so positions here match those FindOperators
    // gives for the same name.
    texts.push_back(text ? *text : std::string());
  }
  return texts;
}

std::vector<std::string> TextLines(const std::vector<Item>& items) {
  std::vector<std::string> lines;
  for (const Item& item : items) {
    if (item.kind == ItemKind::kText || item.kind == ItemKind::kPjl) lines.push_back(item.text);
  }
  return lines;
}

// False means no usable packed points. *points is then empty, and Draw in placement.cpp turns to
// the point attributes instead.
bool DecodePoints(const Item& op, std::vector<std::pair<int32_t, int32_t>>* points) {
  if (points) points->clear();
  std::optional<int64_t> count = op.IntAttr("NumberOfPoints");
  std::optional<int64_t> type = op.IntAttr("PointType");
  if (op.kind != ItemKind::kOperator || !op.data.present || !count || !type || *type < 0 || *type > 3) return false;
  // Each point needs at least two bytes, so an excessive count is refused before n * 2 * width
  // could wrap.
  if (*count < 0 || static_cast<uint64_t>(*count) > op.data.bytes.size()) return false;
  const size_t width = *type < 2 ? 1 : 2;
  const size_t n = static_cast<size_t>(*count);
  // The length must match exactly: 3 points of type 2 need 3 * 2 * 2 = 12 bytes.
  if (op.data.bytes.size() != n * 2 * width) return false;
  if (!points) return true;
  const uint8_t* p = op.data.bytes.data();
  auto coordinate = [&](size_t k) -> int32_t {
    const uint8_t* c = p + k * width;
    if (width == 1) return *type == 0 ? int32_t{c[0]} : int32_t{static_cast<int8_t>(c[0])};
    // Bytes 01 02 read as 258 when big-endian and as 513 otherwise. FF FF gives 65535 for type 2
    // and -1 for type 3.
    const uint16_t raw = op.big_endian ? static_cast<uint16_t>(c[0] << 8 | c[1]) : static_cast<uint16_t>(c[1] << 8 | c[0]);
    return *type == 2 ? int32_t{raw} : int32_t{static_cast<int16_t>(raw)};
  };
  for (size_t i = 0; i < n; ++i) points->emplace_back(coordinate(2 * i), coordinate(2 * i + 1));
  return true;
}

}  // namespace xlinspect
