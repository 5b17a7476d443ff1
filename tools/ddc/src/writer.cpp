// Writer of binary device description files: encodes texts, values, lists
// and records, and lays out the header, the field list, the directory, the
// indexes and the records of the main and the linked file.
#include "ddc/writer.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "core/ddd_reader.h"

namespace ddc {

// Order of the record types in the directory, and also of the index blocks and of the records
// themselves. Type 17 stands between 6 and 7, so the list is not simply ascending. A type that is
// absent here is refused by Write.
const std::array<uint16_t, 23> kDirectoryOrder = {3,  4,  5,  6,  17, 7,  8,  9,  10, 11, 12, 13,
                                                   14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25};

namespace {

// Each entry is {count, size}. Count 1 is a single value and count 0 a list with a 16-bit count in
// front; size is the bytes per number, with 0 meaning text. So {0, 2} is a counted list of 16-bit
// numbers and {1, 0} is one text.
constexpr FieldShape kShapes[42] = {
    {1, 4},                                  // 0: the list's byte length
    {1, 2}, {1, 4}, {0, 2}, {1, 2}, {1, 1},  // 1-5
    {1, 4}, {1, 1}, {1, 4}, {1, 4}, {1, 2},  // 6-10
    {1, 4}, {1, 4}, {1, 0}, {0, 1}, {1, 4},  // 11-15
    {1, 2}, {1, 0}, {1, 0}, {1, 0}, {1, 0},  // 16-20
    {1, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 2},  // 21-25
    {1, 4}, {0, 2}, {0, 0}, {1, 0}, {1, 0},  // 26-30
    {1, 0}, {1, 0}, {1, 0}, {0, 2}, {0, 0},  // 31-35
    {0, 0}, {1, 0}, {1, 0}, {0, 4}, {1, 2},  // 36-40
    {1, 2},                                  // 41
};

// Little-endian byte sink.
struct Sink {
  Bytes b;
  // Keeps the low 8 bits and drops the rest, which U16 and U32 rely on: U16(0x1234) appends 34 12.
  // Range checks are therefore up to the caller.
  void U8(uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  void Put(const Bytes& x) { b.insert(b.end(), x.begin(), x.end()); }
  size_t size() const { return b.size(); }
};

// Overwrites four bytes that must already exist; it does not grow the buffer. Used for lengths
// known only after the data behind them has been written.
void PatchU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string IconvName(unsigned codePage) {
  switch (codePage) {
    case 65001: return "UTF-8";
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    default: return "CP" + std::to_string(codePage);
  }
}

bool ToCodePage(const std::string& utf8, unsigned codePage, std::string* out, std::string* error) {
  out->clear();
  // An empty text succeeds before iconv is opened, so it does not test whether the code page is
  // known.
  if (utf8.empty()) return true;
  iconv_t cd = iconv_open(IconvName(codePage).c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    *error = "code page " + std::to_string(codePage) + " is not known";
    return false;
  }
  // iconv takes a non-const input pointer and advances it, hence the working copy.
  std::string in = utf8;
  char* inp = &in[0];
  size_t inLeft = in.size();
  std::string buf(in.size() * 4 + 16, '\0');
  char* outp = &buf[0];
  size_t outLeft = buf.size();
  const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) {
    *error = "the text \"" + utf8 + "\" cannot be written in code page " + std::to_string(codePage);
    return false;
  }
  // outLeft is the unused room: a 3-byte ASCII text gets a buffer of 3 * 4 + 16 = 28 bytes, 25
  // remain, and the result is cut to 3.
  buf.resize(buf.size() - outLeft);
  *out = buf;
  return true;
}

// Turns the parts of one description into bytes. Errors are sticky: after a failure the methods go
// on producing bytes, which are worthless, so the caller must check ok() before using them. The
// description and the error string are held by reference and pointer and must outlive the encoder.
class Encoder {
 public:
  Encoder(const Description& d, std::string* error) : d_(d), error_(error) {}

  bool ok() const { return ok_; }
  uint32_t format() const { return d_.formatVersion; }

  void Fail(const std::string& message) {
    // Keeps the first message, since later ones may be mere consequences of it.
    if (ok_) *error_ = message;
    ok_ = false;
  }

  // A text field: 16-bit length and body; an empty plain text is stored
  // with length 0 (no text).
  void TextField(Sink& s, const Text& t) {
    Bytes body;
    if (!(t.kind == Text::kPlain && t.utf8.empty())) Body(t, &body);
    Length16(s, body.size(), "text");
    s.Put(body);
  }

  void Body(const Text& t, Bytes* body) {
    std::string message;
    if (!EncodeText(t, d_.codePage, body, &message)) Fail(message);
  }

  void Length16(Sink& s, size_t n, const char* what) {
    // The length is still written after a failure, cut to 16 bits; Write discards the result
    // because ok() is false by then.
    if (n > 0xFFFF) Fail(std::string(what) + " longer than 65535 bytes");
    s.U16(static_cast<uint32_t>(n));
  }

  void Val(Sink& s, const Value& v) {
    s.U8(v.type);
    Bytes body;
    if (v.isText) {
      Body(v.text, &body);
    } else {
      body = v.bytes;
    }
    // A storedSize of 0 or more replaces the body's own length in the length word, and 0 also
    // leaves the body out. A negative one means the real length is used.
    const size_t size = v.storedSize >= 0 ? static_cast<size_t>(v.storedSize) : body.size();
    Length16(s, size, "value");
    if (size > 0) s.Put(body);
  }

  void ItemOf(Sink& s, const Item& it, bool flagged) {
    s.U16(it.firstWord);
    s.U8(it.code);
    s.U16(it.featureId);
    Val(s, it.value);
    // Condition lists carry this extra byte per item and plain item lists do not, so the two forms
    // are not interchangeable.
    if (flagged) s.U8(it.flag);
  }

  // A list: 32-bit byte length of what follows, 16-bit count, elements.
  template <class T, class F>
  void List(Sink& s, const std::vector<T>& elements, F each) {
    // The elements go to a sink of their own because their byte length has to precede them. The
    // numbers {5, 6} give length 6 (2 for the count, 4 for the elements), count 2, then 05 00 06
    // 00; an empty list gives length 2 and count 0.
    Sink inner;
    if (elements.size() > 0xFFFF) Fail("list of more than 65535 elements");
    inner.U16(static_cast<uint32_t>(elements.size()));
    for (const T& e : elements) each(inner, e);
    s.U32(static_cast<uint32_t>(inner.size()));
    s.Put(inner.b);
  }
  void Numbers(Sink& s, const std::vector<uint16_t>& v) {
    List(s, v, [](Sink& o, uint16_t n) { o.U16(n); });
  }
  void Flagged(Sink& s, const std::vector<Item>& v) {
    List(s, v, [this](Sink& o, const Item& it) { ItemOf(o, it, true); });
  }
  void Items(Sink& s, const std::vector<Item>& v) {
    List(s, v, [this](Sink& o, const Item& it) { ItemOf(o, it, false); });
  }
  // For sequences that have a count but no byte length in front, unlike List.
  void Count16(Sink& s, size_t n) {
    if (n > 0xFFFF) Fail("more than 65535 elements");
    s.U16(static_cast<uint32_t>(n));
  }

  // ---- record bodies ----

  void operator()(Sink& s, const FeatureRecord& r) {
    // In this and the following overloads the order of the calls is the file layout, so fields
    // cannot be regrouped. Fields guarded by a format test are left out entirely for older
    // formats, without an error even if the record has a value for them.
    TextField(s, r.name);
    s.U8(r.displayKind);
    s.U16(r.defaultOption);
    s.U16(r.sizeRange);
    Numbers(s, r.options);
    Numbers(s, r.constraints1);
    Numbers(s, r.constraints2);
    s.U16(r.iconId);
    if (format() >= DDD_FORMAT_0400) TextField(s, r.text2);
  }
  void operator()(Sink& s, const OptionRecord& r) {
    TextField(s, r.name);
    s.U16(r.linkedType);
    s.U16(r.linkedId);
    s.U16(r.sizeRange);
    Numbers(s, r.constraints1);
    Numbers(s, r.constraints2);
    Val(s, r.value);
    s.U16(r.iconId);
  }
  void operator()(Sink& s, const ListRecord& r) {
    TextField(s, r.name);
    s.U16(r.sizeRange);
    s.U16(r.number);
    Numbers(s, r.codes);
    Numbers(s, r.values);
    if (format() >= DDD_FORMAT_0200) s.U8(r.byte200);
    if (format() >= DDD_FORMAT_0400) TextField(s, r.text2);
  }
  void operator()(Sink& s, const ConstraintRecord& r) {
    ItemOf(s, r.condition, false);
    s.U16(r.actionFlags);
    TextField(s, r.text);
    Flagged(s, r.flaggedItems);
    Items(s, r.items);
  }
  void operator()(Sink& s, const LayerRecord& r) {
    Flagged(s, r.conditions);
    s.U16(r.x);
    s.U16(r.y);
    s.U16(r.pictureId);
  }
  void operator()(Sink& s, const PaperRecord& r) {
    TextField(s, r.name);
    s.U8(r.number);
    s.U16(r.slot1);
    // The slots are stored in the order 1, 3, 2, not by number.
    s.U16(r.slot3);
    s.U16(r.slot2);
    s.U16(r.mediaCode);
    s.U16(r.number2);
    if (format() >= DDD_FORMAT_0200) {
      s.U8(r.rangeKind);
      s.U16(r.slot4);
    }
    if (format() >= DDD_FORMAT_0500) s.U16(r.flags);
  }
  // Unlike a run of TextField calls, this stores the count, then all lengths, then all bodies. The
  // bodies are therefore encoded first and held until the lengths are out. An empty plain text
  // keeps its place with length 0.
  void FontTexts(Sink& s, const std::vector<Text>& texts) {
    std::vector<Bytes> bodies(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      if (!(texts[i].kind == Text::kPlain && texts[i].utf8.empty())) Body(texts[i], &bodies[i]);
    }
    Count16(s, texts.size());
    for (const Bytes& b : bodies) Length16(s, b.size(), "text");
    for (const Bytes& b : bodies) s.Put(b);
  }
  void operator()(Sink& s, const FontRecord& r) {
    TextField(s, r.name);
    TextField(s, r.text2);
    FontTexts(s, r.texts1);
    FontTexts(s, r.texts2);
    Length16(s, r.skipped.size(), "skipped bytes");
    s.Put(r.skipped);
    // This length has 32 bits, so the data is not bound by the 65535-byte limit of the skipped
    // bytes above.
    s.U32(static_cast<uint32_t>(r.data.size()));
    s.Put(r.data);
    s.U16(r.flags);
    if (format() >= DDD_FORMAT_0400) {
      Count16(s, r.entries.size());
      for (const Value& v : r.entries) Val(s, v);
    }
  }
  void operator()(Sink& s, const PictureRecord& r) {
    s.U8(r.kind);
    s.U16(r.number1);
    s.U16(r.number2);
    Length16(s, r.skipped.size(), "skipped bytes");
    s.Put(r.skipped);
    // The stored picture is a bitmap file: a 14-byte file header, then the
    // packed bitmap that is kept.
    const uint32_t total = static_cast<uint32_t>(14 + r.data.size());
    // The total appears twice: here as the length of the stored picture, and again after 'B' 'M'
    // as the bitmap file header's own size. For 100 bytes of data both are 114.
    s.U32(total);
    s.U8('B');
    s.U8('M');
    s.U32(total);
    s.U32(0);
    s.U32(PixelOffset(r.data));
    s.Put(r.data);
  }
  // Offset of the pixels from the file start: file header, info header and
  // colour table of a packed bitmap.
  static uint32_t PixelOffset(const Bytes& dib) {
    // Too short for a 40-byte info header, so the reads below would run past the end; the offset
    // then covers the file header alone.
    if (dib.size() < 40) return 14;
    auto u32 = [&](size_t at) {
      return static_cast<uint32_t>(dib[at]) | (dib[at + 1] << 8) | (dib[at + 2] << 16) |
             (static_cast<uint32_t>(dib[at + 3]) << 24);
    };
    const uint32_t header = u32(0);
    const uint16_t bits = static_cast<uint16_t>(dib[14] | (dib[15] << 8));
    uint32_t colours = u32(32);
    // A colour count of 0 means the full palette for depths up to 8 bits. An 8-bit bitmap with a
    // 40-byte header gives 256 colours and an offset of 14 + 40 + 256 * 4 = 1078; a 24-bit one
    // with count 0 gives 54.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    return 14 + header + colours * 4;
  }
  void operator()(Sink& s, const PjlRecord& r) {
    s.U16(r.featureId);
    Flagged(s, r.conditions);
    TextField(s, r.name);
    TextField(s, r.text2);
    if (format() >= DDD_FORMAT_0500) s.U16(r.flags);
  }
  void operator()(Sink& s, const Type16Record& r) {
    Flagged(s, r.conditions);
    s.U8(r.number1);
    s.U8(r.number2);
    Length16(s, r.data.size(), "data");
    s.Put(r.data);
  }
  void operator()(Sink& s, const SizeRecord& r) {
    s.U16(r.first.cx);
    s.U16(r.first.cy);
    s.U16(r.second.cx);
    s.U16(r.second.cy);
  }
  void operator()(Sink& s, const IconRecord& r) {
    Length16(s, r.data.size(), "icon");
    s.Put(r.data);
  }
  void operator()(Sink& s, const DevInfoItemRecord& r) {
    TextField(s, r.text);
    s.U8(r.flag);
    if (format() >= DDD_FORMAT_0400) TextField(s, r.text2);
  }
  void operator()(Sink& s, const ValueArrayRecord& r) {
    s.U16(r.number);
    s.U8(r.elementType);
    s.U16(r.elementSize);
    Bytes skipped = r.skipped;
    // This part always takes 4 bytes in the file: shorter input is padded with zeros and longer
    // input is cut.
    skipped.resize(4, 0);
    s.Put(skipped);
    // The count is taken from the record and not worked out from the element bytes, so whoever
    // fills the record must keep the two in step.
    s.U16(r.count);
    s.Put(r.elements);
  }
  void operator()(Sink& s, const EntriesRecord& r) {
    TextField(s, r.name);
    Bytes skipped = r.skipped;
    skipped.resize(4, 0);
    s.Put(skipped);
    Count16(s, r.entries.size());
    for (const Entry& e : r.entries) {
      s.U16(e.featureId);
      Val(s, e.value);
    }
  }
  void operator()(Sink& s, const DevInfoMapRecord& r) {
    s.U16(r.number1);
    s.U16(r.number2);
    s.U8(r.valueType);
    s.U16(r.valueSize);
    s.U8(r.number3);
    s.U16(r.flags);
    s.U16(r.number4);
    List(s, r.texts, [this](Sink& o, const Text& t) { TextField(o, t); });
    List(s, r.values, [this](Sink& o, const Value& v) { Val(o, v); });
  }
  void operator()(Sink& s, const DevInfoRecord& r) {
    Flagged(s, r.conditions);
    List(s, r.triples, [](Sink& o, const std::array<uint16_t, 3>& t) {
      o.U16(t[0]);
      o.U16(t[1]);
      o.U16(t[2]);
    });
  }
  void operator()(Sink& s, const DevInfoItem2Record& r) {
    TextField(s, r.text);
    TextField(s, r.text2);
  }
  // The body goes out verbatim; RecordBytes still adds the length and the id in front.
  void operator()(Sink& s, const RawRecord& r) { s.Put(r.body); }

  Bytes RecordBytes(const Record& r) {
    Sink body;
    body.U16(r.id);
    // The overload is chosen by the type held in the variant, so a new record type needs its own
    // operator() above.
    std::visit([&](const auto& rec) { (*this)(body, rec); }, r.body);
    Sink whole;
    // The length covers the id and the body but not itself. A SizeRecord has 2 + 8 = 10 bytes
    // there and takes 14 in the file.
    whole.U32(static_cast<uint32_t>(body.size()));
    whole.Put(body.b);
    return whole.b;
  }

  // ---- header ----

  void AnsiField(Bytes& out, size_t at, const std::string& utf8, size_t width, const char* what) {
    std::string bytes;
    std::string message;
    if (!ToCodePage(utf8, d_.codePage, &bytes, &message)) {
      Fail(message);
      return;
    }
    // A text as long as the field is refused as well, so at least one of the header's zero bytes
    // remains behind it as terminator. The length is measured after conversion to the code page,
    // not in UTF-8.
    if (bytes.size() >= width) {
      Fail(std::string(what) + " \"" + utf8 + "\" does not fit its " + std::to_string(width) + "-byte field");
      return;
    }
    memcpy(&out[at], bytes.data(), bytes.size());
  }

  // The linked name is a parameter because the two files differ in it: the main file names its
  // linked file, while the linked file's own header gets an empty name.
  Bytes FixedHeader(const std::string& linkedName) {
    Bytes h(DDD_FIXED_HEADER_SIZE, 0);
    AnsiField(h, DDD_OFFSET_DESCRIPTION, d_.description, DDD_NAME_FIELD_SIZE, "description name");
    if (d_.versionText.size() >= DDD_VERSION_FIELD_SIZE) {
      Fail("version text \"" + d_.versionText + "\" does not fit its 24-byte field");
    } else {
      // Copied as it stands, without the code page conversion that the name fields go through.
      memcpy(&h[DDD_OFFSET_VERSION], d_.versionText.data(), d_.versionText.size());
    }
    const uint32_t f = d_.formatVersion;
    // Stored with the highest byte first, unlike the little-endian numbers that Sink writes.
    h[DDD_OFFSET_FORMAT] = static_cast<uint8_t>(f >> 24);
    h[DDD_OFFSET_FORMAT + 1] = static_cast<uint8_t>(f >> 16);
    h[DDD_OFFSET_FORMAT + 2] = static_cast<uint8_t>(f >> 8);
    h[DDD_OFFSET_FORMAT + 3] = static_cast<uint8_t>(f);
    AnsiField(h, DDD_OFFSET_MODEL, d_.model, DDD_NAME_FIELD_SIZE, "model name");
    AnsiField(h, DDD_OFFSET_LINKED, linkedName, DDD_NAME_FIELD_SIZE, "linked file name");
    return h;
  }

  Bytes FieldList() {
    Sink s;
    s.U32(0);  // the length, patched below
    for (int f = 1; f <= DDD_HEADER_FIELD_COUNT; ++f) {
      const FieldShape& shape = kShapes[f];
      const HeaderField& field = d_.fields[f];
      const std::string where = "header field " + std::to_string(f);
      if (shape.size == 0) {
        std::vector<Text> texts = field.texts;
        if (shape.count == 1) {
          if (texts.size() > 1) Fail(where + " holds one text");
          // A single field always occupies its place: a missing text is filled with a default one,
          // as a missing number is with 0 below. Leaving it out would shift all fields behind it.
          texts.resize(1);
        } else {
          Count16(s, texts.size());
        }
        for (const Text& t : texts) TextField(s, t);
        if (!field.numbers.empty()) Fail(where + " holds texts, not numbers");
      } else {
        std::vector<uint32_t> numbers = field.numbers;
        if (shape.count == 1) {
          if (numbers.size() > 1) Fail(where + " holds one number");
          numbers.resize(1, 0);
        } else {
          Count16(s, numbers.size());
        }
        for (uint32_t n : numbers) {
          // The size test comes first because shifting a 32-bit value by 32 is undefined, and four
          // bytes hold every uint32_t anyway. With size 1, 255 passes and 256 fails.
          if (shape.size < 4 && n >= (1u << (8 * shape.size))) {
            Fail(where + ": " + std::to_string(n) + " does not fit " + std::to_string(shape.size) + " byte(s)");
          }
          for (int i = 0; i < shape.size; ++i) s.U8(n >> (8 * i));
        }
        if (!field.texts.empty()) Fail(where + " holds numbers, not texts");
      }
    }
    // The length does not count its own 4 bytes.
    PatchU32(s.b, 0, static_cast<uint32_t>(s.size() - 4));
    return s.b;
  }

 private:
  const Description& d_;
  std::string* error_;
  bool ok_ = true;
};

// Returns -1 for a type without a directory entry.
int DirectoryPosition(uint16_t type) {
  for (size_t i = 0; i < kDirectoryOrder.size(); ++i) {
    if (kDirectoryOrder[i] == type) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

Text Text::Resource(uint16_t module, uint16_t stringId) {
  Text t;
  t.kind = kResource;
  t.module = module;
  t.stringId = stringId;
  return t;
}

Text Text::Raw(Bytes bytes) {
  Text t;
  t.kind = kRaw;
  t.raw = std::move(bytes);
  return t;
}

namespace {
// Stores the low bytes of v, lowest first. Callers cast signed numbers to the unsigned type of the
// same width beforehand: Int16(-2) becomes 0xFFFE and is stored as FE FF.
Value Num(uint8_t type, uint64_t v, int bytes) {
  Value x;
  x.type = type;
  for (int i = 0; i < bytes; ++i) x.bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return x;
}
}  // namespace

Value Value::None(uint8_t type) {
  Value v;
  v.type = type;
  return v;
}
Value Value::Bool(bool b) { return Num(kBool, b ? 1 : 0, 1); }
Value Value::Int16(int16_t n) { return Num(kInt16, static_cast<uint16_t>(n), 2); }
Value Value::Uint16(uint16_t n) { return Num(kUint16, n, 2); }
Value Value::Int32(int32_t n) { return Num(kInt32, static_cast<uint32_t>(n), 4); }
Value Value::Uint32(uint32_t n) { return Num(kUint32, n, 4); }
Value Value::Float(float f) {
  uint32_t bits;
  // Copies the bit pattern instead of converting the number: 1.0f is 0x3F800000 and is stored as
  // 00 00 80 3F.
  memcpy(&bits, &f, 4);
  return Num(kFloat, bits, 4);
}
Value Value::Byte(uint8_t n) { return Num(kByte, n, 1); }
Value Value::Number(int32_t n) { return Num(kNumber, static_cast<uint32_t>(n), 4); }
Value Value::OfText(Text t) {
  Value v;
  v.type = kText;
  v.isText = true;
  // A text value always carries its NUL, so that an empty text is a value.
  v.text = std::move(t);
  return v;
}
Value Value::ArrayRef(uint16_t position) { return Num(kArrayRef, position, 2); }
Value Value::Raw(uint8_t type, Bytes bytes) {
  Value v;
  v.type = type;
  v.bytes = std::move(bytes);
  return v;
}

// The index is not checked; it must lie between 0 and 41.
const FieldShape& HeaderFieldShape(int field) { return kShapes[field]; }

// Raw bytes pass through untouched, a resource text becomes a fixed 6-byte reference, and a plain
// text is converted to the code page and then XORed with the key. Since plain text gains a final
// NUL, even an empty one yields one byte here; storing it as no text is decided by the callers.
bool EncodeText(const Text& text, unsigned codePage, Bytes* out, std::string* error) {
  out->clear();
  switch (text.kind) {
    case Text::kRaw:
      *out = text.raw;
      return true;
    case Text::kResource:
      if (text.module == 0 || text.stringId == 0) {
        *error = "a resource text needs a module and a string number above 0";
        return false;
      }
      // One byte that is not interpreted, module, string, the final 0.
      *out = {0,
              static_cast<uint8_t>(text.module),
              static_cast<uint8_t>(text.module >> 8),
              static_cast<uint8_t>(text.stringId),
              static_cast<uint8_t>(text.stringId >> 8),
              0};
      return true;
    case Text::kPlain: {
      std::string bytes;
      if (!ToCodePage(text.utf8, codePage, &bytes, error)) return false;
      // A NUL inside the text could not be told from the one that ends it. The test follows the
      // conversion, so it sees the bytes that will be stored.
      if (bytes.find('\0') != std::string::npos) {
        *error = "a text cannot hold a NUL character";
        return false;
      }
      for (char c : bytes) out->push_back(static_cast<uint8_t>(static_cast<uint8_t>(c) ^ DDD_TEXT_KEY));
      // The final NUL is XORed like the other bytes, so what ends up in the file is the key value
      // itself.
      out->push_back(static_cast<uint8_t>(0 ^ DDD_TEXT_KEY));
      return true;
    }
  }
  return false;
}

// Works in stages: check the records, encode them, compute all offsets, then append the bytes. The
// offsets are right only while the layout loop and the append loop visit the records in the same
// order, by kDirectoryOrder and then by input order within a type.
bool Write(const Description& d, Output* output, std::string* error) {
  *output = Output();
  std::string message;
  Encoder enc(d, &message);

  bool anyLinked = false;
  for (const Record& r : d.records) {
    // Checked up front, because the later loops go through the known types and would silently drop
    // such a record.
    if (DirectoryPosition(r.type) < 0) {
      *error = "record type " + std::to_string(r.type) + " has no directory entry";
      return false;
    }
    anyLinked = anyLinked || r.linked;
  }
  if (anyLinked && d.linkedName.empty()) {
    *error = "records are marked linked but no linked file is named";
    return false;
  }

  // Record bytes, grouped per type in the order given.
  std::vector<Bytes> bodies;
  bodies.reserve(d.records.size());
  // bodies[i] belongs to d.records[i]; the later loops use the same index for both.
  for (const Record& r : d.records) bodies.push_back(enc.RecordBytes(r));

  Bytes main = enc.FixedHeader(d.linkedName);
  const Bytes fields = enc.FieldList();
  if (!enc.ok()) {
    *error = message;
    return false;
  }
  main.insert(main.end(), fields.begin(), fields.end());

  Layout& layout = output->layout;
  layout.directory = static_cast<uint32_t>(main.size());
  // Must equal what is written for the directory below, 4 + 2 bytes and then 1 + 2 + 4 per type,
  // or all the offsets after it are wrong.
  const uint32_t directorySize = DDD_DIRECTORY_PREFIX + DDD_DIRECTORY_ENTRIES * DDD_DIRECTORY_ENTRY_SIZE;

  std::map<uint16_t, std::vector<size_t>> perType;
  for (size_t i = 0; i < d.records.size(); ++i) perType[d.records[i].type].push_back(i);

  // Index offsets follow the directory; records follow the indexes.
  uint32_t at = layout.directory + directorySize;
  for (uint16_t type : kDirectoryOrder) {
    layout.index[type] = at;
    // A type without records still gets an index block of 6 bytes, a length and a zero count. With
    // two records and rows of 1 + 2 + 4 bytes, a block takes 6 + 14 = 20.
    at += 4 + 2 + DDD_INDEX_ROW_SIZE * static_cast<uint32_t>(perType[type].size());
  }
  std::vector<uint32_t> offsets(d.records.size(), 0);
  uint32_t mainAt = at;
  // Linked records start right behind the fixed header, since the linked file has no field list,
  // directory or indexes.
  uint32_t linkedAt = DDD_FIXED_HEADER_SIZE;
  for (uint16_t type : kDirectoryOrder) {
    for (size_t i : perType[type]) {
      // A reference, so that the advance below moves the cursor of the record's own file and
      // leaves the other one alone.
      uint32_t& cursor = d.records[i].linked ? linkedAt : mainAt;
      offsets[i] = cursor;
      layout.records.push_back({type, d.records[i].id, d.records[i].linked, cursor,
                                static_cast<uint32_t>(bodies[i].size())});
      cursor += static_cast<uint32_t>(bodies[i].size());
    }
  }

  Sink s;
  s.U32(directorySize);
  s.U16(DDD_DIRECTORY_ENTRIES);
  for (uint16_t type : kDirectoryOrder) {
    s.U8(type);
    s.U16(static_cast<uint32_t>(perType[type].size()));
    s.U32(layout.index[type]);
  }
  for (uint16_t type : kDirectoryOrder) {
    const auto& rows = perType[type];
    // Covers the count and the rows but not these 4 bytes: 2 for an empty type, 16 for two 7-byte
    // rows.
    s.U32(2 + DDD_INDEX_ROW_SIZE * static_cast<uint32_t>(rows.size()));
    s.U16(static_cast<uint32_t>(rows.size()));
    for (size_t i : rows) {
      // Linked records are indexed in the main file too; this code says which of the two files the
      // offset refers to.
      s.U8(d.records[i].linked ? DDD_FILE_CODE_LINKED : DDD_FILE_CODE_MAIN);
      s.U16(d.records[i].id);
      s.U32(offsets[i]);
    }
  }
  main.insert(main.end(), s.b.begin(), s.b.end());

  Bytes linked;
  // Stays empty when no record is linked, which is how main knows not to write a second file.
  if (anyLinked) linked = enc.FixedHeader(std::string());
  for (uint16_t type : kDirectoryOrder) {
    for (size_t i : perType[type]) {
      // Appends in the order in which the offsets were handed out; another order would leave the
      // index rows pointing at the wrong records.
      Bytes& file = d.records[i].linked ? linked : main;
      file.insert(file.end(), bodies[i].begin(), bodies[i].end());
    }
  }
  if (!enc.ok()) {
    *error = message;
    return false;
  }
  // The 4 bytes at offset 88 hold the file's size.
  PatchU32(main, DDD_OFFSET_RESERVED, static_cast<uint32_t>(main.size()));
  // The sizes are final only after the last append, so this patching has to stay behind the loop.
  if (anyLinked) PatchU32(linked, DDD_OFFSET_RESERVED, static_cast<uint32_t>(linked.size()));
  // The file bytes are handed over only on success; after an error output holds no file data.
  output->main = std::move(main);
  output->linked = std::move(linked);
  return true;
}

}  // namespace ddc
