// Writer of binary device description files.
//
// A Description holds the fixed header, the header fields 1 to 41 and the
// records; Write() lays them out as the main file and, when any record is
// marked `linked`, the linked file. The writer encodes what it is given and
// checks only what cannot be encoded (numbers too wide for their field,
// texts that the code page cannot hold, names too long): tests use it to
// build exactly the files they need, malformed ones included (RawRecord,
// stored sizes that differ from the value, patched bytes through Layout).
//
// Texts are given in UTF-8 and stored in the description's code page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ddc {

using Bytes = std::vector<uint8_t>;

// A text: plain (stored in the code page, every byte exclusive-ored with
// the text key), a resource text (module and string number), or raw stored
// bytes.
struct Text {
  enum Kind { kPlain, kResource, kRaw };
  Kind kind = kPlain;
  std::string utf8;
  uint16_t module = 0;
  uint16_t stringId = 0;
  Bytes raw;

  Text() = default;
  Text(const char* s) : utf8(s) {}  // NOLINT: plain texts read naturally as literals
  Text(std::string s) : utf8(std::move(s)) {}  // NOLINT
  static Text Resource(uint16_t module, uint16_t stringId);
  static Text Raw(Bytes bytes);
};

// Value types.
enum : uint8_t {
  kBool = 1,
  kInt16 = 2,
  kUint16 = 3,
  kInt32 = 4,
  kUint32 = 5,
  kText = 6,
  kFloat = 7,
  kByte = 8,
  kNumber = 10,
  kArrayRef = 128,
};

// A typed value. A value without bytes (and not a text) is stored with size
// 0: no value.
struct Value {
  uint8_t type = 0;
  Bytes bytes;       // the stored bytes (numbers little-endian); for kBool one byte, kNumber four
  Text text;         // kText
  bool isText = false;
  int storedSize = -1;  // when >= 0, written as the size whatever the bytes are

  static Value None(uint8_t type = 0);
  static Value Bool(bool v);
  static Value Int16(int16_t v);
  static Value Uint16(uint16_t v);
  static Value Int32(int32_t v);
  static Value Uint32(uint32_t v);
  static Value Float(float v);
  static Value Byte(uint8_t v);
  static Value Number(int32_t v);
  static Value OfText(Text t);
  // Reference to the value array record at 1-based index position `position`.
  static Value ArrayRef(uint16_t position);
  static Value Raw(uint8_t type, Bytes bytes);
};

// An item (condition); `flag` is written only in flagged item lists.
struct Item {
  uint16_t firstWord = 0;
  uint8_t code = 0;
  uint16_t featureId = 0;
  Value value;
  uint8_t flag = 0;
};

// An entry of a favorite or profile record: a feature ID and a value.
struct Entry {
  uint16_t featureId = 0;
  Value value;
};

struct Pair {
  uint16_t cx = 0;
  uint16_t cy = 0;
};

// ---- records (fields after the record ID, in file order) ----

struct FeatureRecord {  // types 3 and 4
  Text name;
  uint8_t displayKind = 0;
  uint16_t defaultOption = 0;
  uint16_t sizeRange = 0;
  std::vector<uint16_t> options;
  std::vector<uint16_t> constraints1;
  std::vector<uint16_t> constraints2;
  uint16_t iconId = 0;
  Text text2;  // format 0x400 or later
};

struct OptionRecord {  // types 13 and 14
  Text name;
  uint16_t linkedType = 0;
  uint16_t linkedId = 0;
  uint16_t sizeRange = 0;
  std::vector<uint16_t> constraints1;
  std::vector<uint16_t> constraints2;
  Value value;
  uint16_t iconId = 0;
};

struct ListRecord {  // types 5 and 6
  Text name;
  uint16_t sizeRange = 0;
  uint16_t number = 0;
  std::vector<uint16_t> codes;
  std::vector<uint16_t> values;
  uint8_t byte200 = 0;  // format 0x200 or later
  Text text2;           // format 0x400 or later
};

struct ConstraintRecord {  // types 7 and 8
  Item condition;
  uint16_t actionFlags = 0;
  Text text;
  std::vector<Item> flaggedItems;
  std::vector<Item> items;
};

struct LayerRecord {  // type 9
  std::vector<Item> conditions;  // flagged
  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t pictureId = 0;
};

struct PaperRecord {  // type 10
  Text name;
  uint8_t number = 0;
  uint16_t slot1 = 0;  // paper size
  uint16_t slot3 = 0;  // printable area
  uint16_t slot2 = 0;  // margins
  uint16_t mediaCode = 0;
  uint16_t number2 = 0;
  uint8_t rangeKind = 0;  // format 0x200 or later
  uint16_t slot4 = 0;     // format 0x200 or later
  uint16_t flags = 0;     // format 0x500 or later
};

struct FontRecord {  // type 11
  Text name;
  Text text2;
  std::vector<Text> texts1;
  std::vector<Text> texts2;
  Bytes skipped;  // bytes the reader skips
  Bytes data;     // font data
  uint16_t flags = 0;
  std::vector<Value> entries;  // format 0x400 or later
};

struct PictureRecord {  // type 12
  uint8_t kind = 1;
  uint16_t number1 = 0;
  uint16_t number2 = 0;
  Bytes skipped;
  Bytes data;  // stored after a 14-byte bitmap file header that the writer makes
};

struct PjlRecord {  // type 15
  uint16_t featureId = 0;
  std::vector<Item> conditions;  // flagged
  Text name;
  Text text2;
  uint16_t flags = 0;  // format 0x500 or later
};

struct Type16Record {  // type 16
  std::vector<Item> conditions;  // flagged
  uint8_t number1 = 0;
  uint8_t number2 = 0;
  Bytes data;
};

struct SizeRecord {  // type 17
  Pair first;
  Pair second;
};

struct IconRecord {  // type 18
  Bytes data;
};

struct DevInfoItemRecord {  // type 19
  Text text;
  uint8_t flag = 0;
  Text text2;  // format 0x400 or later
};

struct ValueArrayRecord {  // type 20
  uint16_t number = 0;
  uint8_t elementType = 0;
  uint16_t elementSize = 0;
  Bytes skipped = Bytes(4, 0);  // 4 bytes the reader skips
  uint16_t count = 0;
  Bytes elements;  // count x elementSize bytes
};

struct EntriesRecord {  // types 21 (favorite: name) and 24 (profile: program name)
  Text name;
  Bytes skipped = Bytes(4, 0);
  std::vector<Entry> entries;
};

struct DevInfoMapRecord {  // type 22
  uint16_t number1 = 0;
  uint16_t number2 = 0;
  uint8_t valueType = 0;
  uint16_t valueSize = 0;
  uint8_t number3 = 0;
  uint16_t flags = 0;
  uint16_t number4 = 0;
  std::vector<Text> texts;
  std::vector<Value> values;
};

struct DevInfoRecord {  // type 23
  std::vector<Item> conditions;  // flagged
  std::vector<std::array<uint16_t, 3>> triples;
};

struct DevInfoItem2Record {  // type 25
  Text text;
  Text text2;
};

// The fields after the record ID, as given.
struct RawRecord {
  Bytes body;
};

using RecordBody =
    std::variant<FeatureRecord, OptionRecord, ListRecord, ConstraintRecord, LayerRecord, PaperRecord, FontRecord,
                 PictureRecord, PjlRecord, Type16Record, SizeRecord, IconRecord, DevInfoItemRecord,
                 ValueArrayRecord, EntriesRecord, DevInfoMapRecord, DevInfoRecord, DevInfoItem2Record, RawRecord>;

struct Record {
  uint16_t type = 0;
  uint16_t id = 0;
  bool linked = false;  // goes into the linked file
  RecordBody body;
};

// A header field: numbers for fixed-size fields, texts for text fields.
// Fields of one element take the first (0 or an empty text when none is
// given); fields with a stored count take them all.
struct HeaderField {
  std::vector<uint32_t> numbers;
  std::vector<Text> texts;
};

// Element count (0: stored) and size (0: texts) of header fields 0 to 41.
struct FieldShape {
  uint16_t count;
  uint16_t size;
};
const FieldShape& HeaderFieldShape(int field);

struct Description {
  std::string description;
  std::string versionText = "Version:1.0.0";
  std::string model;
  std::string linkedName;  // required when a record is linked
  uint32_t formatVersion = 0x2000;
  unsigned codePage = 1252;
  std::array<HeaderField, 42> fields;  // 1 to 41 (0 is the list's length)
  std::vector<Record> records;
};

// Where Write() put things (byte offsets in the file named).
struct RecordPlace {
  uint16_t type;
  uint16_t id;
  bool linked;
  uint32_t offset;  // of the record's length field
  uint32_t size;    // whole record, length field included
};
struct Layout {
  uint32_t fieldList = 224;  // offset of the field list's length
  uint32_t directory = 0;    // start of the directory area
  std::array<uint32_t, 26> index{};  // index offset per record type (0: none)
  std::vector<RecordPlace> records;
};

struct Output {
  Bytes main;
  Bytes linked;  // empty without linked records
  Layout layout;
};

// Lays out the description. False with a message when something cannot be
// encoded.
bool Write(const Description& description, Output* output, std::string* error);

// Encodes one text body (without its length) as the reader expects it.
bool EncodeText(const Text& text, unsigned codePage, Bytes* out, std::string* error);

// Record types in directory order.
extern const std::array<uint16_t, 23> kDirectoryOrder;

}  // namespace ddc
