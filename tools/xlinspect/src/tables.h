// The PCL XL protocol tables the inspector reads streams with: data types,
// operators, attributes and enumeration names. The rows live in tables.cpp,
// one table each; everything else looks them up through these functions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xlinspect {
namespace tables {

enum class Shape : uint8_t { kScalar, kArray, kXY, kBox };
enum class Element : uint8_t { kU8, kU16, kU32, kS16, kS32, kR32 };

struct DataTypeRow {
  uint8_t tag;
  const char* name;
  Shape shape;
  Element element;
};

// Embedded data that follows an operator.
enum class DataRule : uint8_t {
  kNone,        // nothing may follow
  kRequired,    // a data length and the data must follow
  kWithPoints,  // required exactly when NumberOfPoints is given
  kOptional,    // may follow
};

struct OperatorRow {
  uint8_t code;
  const char* name;
  DataRule data;
  uint16_t length_attribute;  // attribute that must equal the data length; 0 none
};

struct EnumRow {
  int value;
  const char* name;
};

struct AttributeRow {
  uint16_t id;
  const char* name;
  bool text;               // a ubyte_array value is shown as text
  const EnumRow* enums;    // names of the values, or null
  size_t enum_count;
};

// Attribute numbers the parser itself checks.
constexpr uint16_t kAttrNumberOfPoints = 0x4D;
constexpr uint16_t kAttrPointType = 0x50;
constexpr uint16_t kAttrCommentData = 0x81;

size_t ElementSize(Element element);
size_t ShapeCount(Shape shape);  // elements of a non-array shape

const DataTypeRow* FindDataType(uint8_t tag);
const OperatorRow* FindOperator(uint8_t code);
const OperatorRow* FindOperatorByName(const char* name, size_t length);
const AttributeRow* FindAttribute(uint16_t id);
const AttributeRow* FindAttributeByName(const char* name, size_t length);
const char* FindEnumName(const AttributeRow& attribute, int64_t value);

}  // namespace tables
}  // namespace xlinspect
