// Compiler of description sources: parses the text form into a Description,
// numbering options and constraints, resolving labels, inline sizes and
// value array references, and checking what the reader relies on.
#include "ddc/compiler.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "lexer.h"

namespace ddc {

namespace {

// Feature IDs in these ranges are filed as record type 3 and their options as type 13; other
// features are types 4 and 14. The gaps count: 4128 gives type 3, 4129 gives type 4, 4130 gives
// type 3 again. RecordDecl and RemoveRecord both ask this function, so that a removal looks under
// the type the declaration used.
bool IsSecondBufferFeature(uint32_t id) {
  return (id >= 4097 && id <= 4128) || (id >= 4130 && id <= 4362) || (id >= 4366 && id <= 4371);
}

// Header field names; fields without one are written "field N".
const std::map<std::string, int>& FieldNames() {
  static const std::map<std::string, int> names = {
      {"property_picture", 1},   {"pjl_base_size", 2},      {"max_copies", 4},
      {"color", 5},              {"feature_mask", 12},      {"ui_text", 13},
      {"print_rate", 16},        {"accounting", 23},        {"pjl_size_factor1", 24},
      {"pjl_size_factor2", 25},  {"device_flags_low", 26},  {"job_info_numbers", 27},
      {"job_info_texts", 28},    {"page_framework_text", 29}, {"registry_path", 30},
      {"page_text1", 31},        {"page_text2", 32},        {"user_registry_path", 33},
      {"page_numbers", 34},      {"resource_modules", 35},  {"named_texts", 36},
      {"device_filter", 37},     {"page_text3", 38},        {"device_flags_high", 39},
      {"form_capacity", 41},
  };
  return names;
}

// Maps a statement's keyword to its record type. Type 3 has no keyword, since "feature" gives 4
// and the ID decides whether it becomes 3. Types 13 and 14 have none either, because options are
// written inside their feature. A keyword added here also needs a case in RecordDecl, and becomes
// usable in remove, replace and an option's link at the same time.
const std::map<std::string, uint16_t>& RecordKeywords() {
  static const std::map<std::string, uint16_t> kw = {
      {"feature", 4},        {"list5", 5},         {"list6", 6},         {"constraint1", 7},
      {"constraint2", 8},    {"layer", 9},         {"paper", 10},        {"font", 11},
      {"picture", 12},       {"pjl", 15},          {"data16", 16},       {"size", 17},
      {"icon", 18},          {"devinfo_item", 19}, {"array", 20},        {"favorite", 21},
      {"devinfo_map", 22},   {"devinfo", 23},      {"profile", 24},      {"devinfo_item2", 25},
  };
  return kw;
}

// Value type names and the natural size of an element of that type.
bool ValueTypeByName(const std::string& name, uint8_t* type, uint16_t* size) {
  // The second number is what an array or a devinfo_map takes as element size when the source
  // gives none. For text it is 0, meaning that no natural size exists and the source has to write
  // one where a size is needed.
  static const std::map<std::string, std::pair<uint8_t, uint16_t>> types = {
      {"bool", {kBool, 1}},     {"i16", {kInt16, 2}},   {"u16", {kUint16, 2}},  {"i32", {kInt32, 4}},
      {"u32", {kUint32, 4}},    {"text", {kText, 0}},   {"float", {kFloat, 4}}, {"u8", {kByte, 1}},
      {"n32", {kNumber, 4}},    {"array", {kArrayRef, 2}},
  };
  auto it = types.find(name);
  if (it == types.end()) return false;
  *type = it->second.first;
  *size = it->second.second;
  return true;
}

std::string Hex(uint32_t v) {
  std::ostringstream s;
  s << "0x" << std::hex << std::uppercase << v;
  return s.str();
}

// The same test the reader makes of the version text.
bool VersionTextValid(const std::string& t) {
  // Parsing starts after the first colon and wants three numbers with any one character between
  // them. "Version:1.0.0" gives 1, 0 and 0, while "Version:1" fails because nothing follows the
  // first number. A number without digits counts as 0, and text after the third number is ignored.
  size_t i = t.find(':');
  if (i == std::string::npos) return false;
  ++i;
  uint32_t parts[3] = {0, 0, 0};
  for (int p = 0; p < 3; ++p) {
    if (p > 0) {
      if (i >= t.size()) return false;
      ++i;
    }
    uint32_t v = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      v = v * 10 + static_cast<uint32_t>(t[i] - '0');
      // The cap keeps v * 10 + 9 within 32 bits however many digits follow. It lies above 65535,
      // so a number that hits it still fails the range test at the end instead of wrapping round
      // to a small valid one.
      if (v > 0xFFFFF) v = 0xFFFFF;
      ++i;
    }
    parts[p] = v;
  }
  return parts[0] <= 255 && parts[1] <= 255 && parts[2] <= 65535;
}

// A reference that is resolved once the whole source is read.
struct Fix {
  // kExists wants a record of `type` with number `id`; kConstraint takes a label or a number of
  // type 7 or 8; kSize takes a size record's ID or, with isInline, the four numbers in `size`.
  enum Kind { kExists, kConstraint, kSize };
  Kind kind = kExists;
  int line = 0;
  size_t record = 0;                            // record that holds the reference
  // A function that finds the field inside the record, not a pointer to it: the value is written
  // in Finish, long after parsing, and for a constraint list the element is looked up in the
  // vector as it stands then.
  std::function<uint16_t*(Record&)> field;      // the reference in it
  uint16_t type = 0;                            // type referred to
  std::string label;                            // constraint label, or empty
  uint16_t id = 0;                              // number given
  bool isInline = false;                        // inline size
  std::array<uint16_t, 4> size{};
  std::string what;
};

// Ties a feature to its options while their IDs are still unknown. `record` and `options` are
// indexes into records_, with the options in source order. `defaultName` is set when the default
// is written as a quoted name, and Finish turns it into a position.
struct FeatureInfo {
  size_t record;
  std::vector<size_t> options;
  std::string defaultName;
  int defaultLine = 0;
};

// A field or record kind that exists from some format on. It is noted while parsing and compared
// in Finish, because the format statement may come after the field that needs it.
struct VersionNeed {
  int line;
  uint32_t format;
  std::string what;
};

// Works in two phases. Run reads statements, appends records to records_ and notes what cannot be
// settled yet: references, labels, default names, array IDs and format needs. Finish then numbers,
// resolves and checks, and copies the surviving records into the Description. Header values go
// straight into the Description while parsing. Methods return false after Fail, and callers pass
// that up without parsing on.
class Parser {
 public:
  Parser(std::vector<Token> tokens, const std::string& sourceName, const std::string& baseFolder, Description* d)
      : t_(std::move(tokens)), base_(baseFolder), d_(d) {
    files_.push_back(sourceName);
  }

  bool Run() {
    while (Peek().kind != Token::kEnd) {
      if (!Statement(false)) return false;
    }
    return Finish();
  }

  // A place as Where takes it, so it may carry an included file's number above the line. It is 0
  // for errors that belong to no line.
  int errorLine = 0;
  std::string error;

  // "name:line" of a place in the sources: tokens of an included file
  // carry the file's number above the line's 20 bits.
  std::string Where(int place) const {
    const size_t file = static_cast<size_t>(place) >> kLineBits;
    if (file == 0 || file >= files_.size()) return files_[0] + ":" + std::to_string(place);
    return files_[file] + ":" + std::to_string(place & kLineMask);
  }

 private:
  // 20 bits allow lines up to 1048575. With at most 32 included files the highest file number is
  // 32, and 32 << 20 still fits well within an int.
  static constexpr int kLineBits = 20;
  static constexpr int kLineMask = (1 << kLineBits) - 1;
  static constexpr size_t kMostIncludes = 32;

  // ---- tokens ----
  const Token& Peek() const { return t_[p_]; }
  // The end token is returned but not stepped over, so Peek stays within t_ however often a caller
  // asks for more. The reference points into t_ and dies when Include inserts tokens, so copy what
  // is needed past that point.
  const Token& Next() {
    const Token& t = t_[p_];
    if (t.kind != Token::kEnd) ++p_;
    return t;
  }
  // Keeps the first error and ignores later ones, so an outer method may fail again without hiding
  // the real cause. Returns false so that callers can write `return Fail(...)`. Without a line it
  // reports the token about to be read; pass the line when the faulty token has already been
  // consumed.
  bool Fail(const std::string& message, int line = -1) {
    if (error.empty()) {
      error = message;
      errorLine = line >= 0 ? line : Peek().line;
    }
    return false;
  }
  bool IsPunct(char c) const { return Peek().kind == Token::kPunct && Peek().text[0] == c; }
  bool IsIdent(const char* s) const { return Peek().kind == Token::kIdent && Peek().text == s; }
  // Leaves the token in place when it does not match, so that the message can quote it through
  // Found.
  bool Expect(char c) {
    if (!IsPunct(c)) return Fail(std::string("expected '") + c + "'" + Found());
    Next();
    return true;
  }
  std::string Found() const {
    const Token& t = Peek();
    switch (t.kind) {
      case Token::kEnd: return " at the end of the source";
      case Token::kString: return " before \"" + t.text + "\"";
      default: return " before '" + t.text + "'";
    }
  }

  // ---- simple values ----
  bool Int(int64_t lo, int64_t hi, int64_t* out, const char* what) {
    const Token& t = Peek();
    if (t.kind != Token::kNumber || !t.isInteger) return Fail(std::string("expected a whole number for ") + what + Found());
    Next();
    // The number has been consumed by now, and the next token may stand on a later line, so the
    // range error passes the number's own line instead of letting Fail take the current one.
    if (t.integer < lo || t.integer > hi) {
      return Fail(std::string(what) + " must be between " + std::to_string(lo) + " and " + std::to_string(hi) +
                      ", not " + t.text,
                  t.line);
    }
    *out = t.integer;
    return true;
  }
  bool U8(uint8_t* v, const char* what) {
    int64_t x;
    if (!Int(0, 0xFF, &x, what)) return false;
    *v = static_cast<uint8_t>(x);
    return true;
  }
  bool U16(uint16_t* v, const char* what) {
    int64_t x;
    if (!Int(0, 0xFFFF, &x, what)) return false;
    *v = static_cast<uint16_t>(x);
    return true;
  }
  bool U32(uint32_t* v, const char* what) {
    int64_t x;
    if (!Int(0, 0xFFFFFFFFll, &x, what)) return false;
    *v = static_cast<uint32_t>(x);
    return true;
  }
  bool String(std::string* s, const char* what) {
    if (Peek().kind != Token::kString) return Fail(std::string("expected a quoted text for ") + what + Found());
    *s = Next().text;
    return true;
  }
  bool TextOf(Text* out, const char* what) {
    // The form res(MODULE STRING) gives a resource text. It holds two numbers and no characters,
    // so it is neither encoded here nor counted as a text that fixes the code page.
    if (IsIdent("res")) {
      Next();
      Text t = Text::Resource(0, 0);
      if (!Expect('(') || !U16(&t.module, "the resource module number") || !U16(&t.stringId, "the string number") ||
          !Expect(')')) {
        return false;
      }
      if (t.module == 0 || t.stringId == 0) return Fail("res() needs a module and a string number above 0");
      *out = t;
      return true;
    }
    const int line = Peek().line;
    std::string s;
    if (!String(&s, what)) return false;
    *out = Text(s);
    // From here on a codepage statement is refused, because this text is checked just below
    // against the code page in force now.
    textsSeen_ = true;
    Bytes bytes;
    std::string message;
    // The encoded bytes are thrown away; Write encodes the text again. Encoding here catches
    // characters the code page cannot hold, and texts over 65535 bytes, while the line is still
    // known.
    if (!EncodeText(*out, d_->codePage, &bytes, &message)) return Fail(message, line);
    if (bytes.size() > 0xFFFF) return Fail("text longer than 65535 bytes", line);
    return true;
  }
  // A name of the fixed header: at most 63 bytes in the code page.
  bool HeaderName(std::string* s, const char* what) {
    const int line = Peek().line;
    Text t;
    if (!TextOf(&t, what)) return false;
    // The Description keeps these names as ordinary strings, which have no room for a module and
    // string number, so res(...) is turned down.
    if (t.kind != Text::kPlain) return Fail(std::string(what) + " is a plain text", line);
    Bytes bytes;
    std::string message;
    // The result needs no test, since TextOf has just encoded the same text in the same code page.
    // The length is measured on the encoded bytes, not on the UTF-8 source, where one character
    // may take several bytes.
    EncodeText(t, d_->codePage, &bytes, &message);
    if (bytes.size() > 64) return Fail(std::string(what) + " is longer than 63 bytes", line);
    *s = t.utf8;
    return true;
  }
  bool TextList(std::vector<Text>* out, const char* what) {
    if (!Expect('[')) return false;
    // Elements follow one another without separators. An unclosed list ends with an error and not
    // in an endless loop, because the element parser fails on the end token. Elements are
    // appended, so a key written twice in a block adds to its list; HeaderValue clears its texts
    // first and so replaces them. The other lists below loop the same way.
    while (!IsPunct(']')) {
      Text t;
      if (!TextOf(&t, what)) return false;
      out->push_back(t);
    }
    Next();
    return true;
  }
  bool NumberList(std::vector<uint16_t>* out, const char* what) {
    if (!Expect('[')) return false;
    while (!IsPunct(']')) {
      uint16_t v;
      if (!U16(&v, what)) return false;
      out->push_back(v);
    }
    Next();
    return true;
  }
  bool BytesOf(Bytes* out) {
    // Starting empty makes a repeated key replace the earlier bytes, and also drops a default such
    // as the four zero bytes of a favorite's `skipped`.
    out->clear();
    if (IsIdent("hex")) {
      Next();
      std::string s;
      if (!String(&s, "hex")) return false;
      std::string digits;
      // Blanks, tabs and newlines may group the digits: hex "0A 1b" gives the bytes 0x0A and 0x1B.
      // Since other characters are rejected here, std::stoi below sees exactly two hexadecimal
      // digits at a time.
      for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return Fail(std::string("'") + c + "' is not a hexadecimal digit");
        digits += c;
      }
      if (digits.size() % 2) return Fail("hex text with an odd number of digits");
      for (size_t i = 0; i < digits.size(); i += 2) {
        out->push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
      }
      return true;
    }
    if (IsIdent("file")) {
      Next();
      const int line = Peek().line;
      std::string name;
      if (!String(&name, "file")) return false;
      // A relative name is looked up in the base folder. A name that begins with '/' is used as it
      // stands, and so is any name when no base folder was given.
      const std::string path = base_.empty() || (!name.empty() && name[0] == '/') ? name : base_ + "/" + name;
      std::ifstream in(path, std::ios::binary);
      if (!in) return Fail("cannot read the file \"" + path + "\"", line);
      out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      return true;
    }
    if (IsPunct('[')) {
      Next();
      while (!IsPunct(']')) {
        uint8_t b;
        if (!U8(&b, "a byte")) return false;
        out->push_back(b);
      }
      Next();
      return true;
    }
    return Fail("expected bytes (hex \"...\", file \"...\" or [ ... ])" + Found());
  }

  // A type written as a number leaves the size at 0, as nothing is known about its elements. The
  // callers then depend on a size given in the source.
  bool ValueType(uint8_t* type, uint16_t* size) {
    if (Peek().kind == Token::kNumber) {
      *size = 0;
      return U8(type, "a value type");
    }
    if (Peek().kind != Token::kIdent || !ValueTypeByName(Peek().text, type, size)) {
      return Fail("expected a value type (bool, i16, u16, i32, u32, text, float, u8, n32, array or a number)" + Found());
    }
    Next();
    return true;
  }

  // A typed value: "none", or a type name and its value.
  bool ValueOf(Value* v) {
    const Token& t = Peek();
    if (t.kind != Token::kIdent) return Fail("expected a value (a type name and the value)" + Found());
    // Copied because the type name and line are still needed after the tokens move on: the name
    // picks the branch, and the line places errors found after the value was read.
    const std::string kind = t.text;
    const int line = t.line;
    Next();
    int64_t x = 0;
    if (kind == "none") {
      *v = Value::None();
    } else if (kind == "bool") {
      if (IsIdent("true") || IsIdent("false")) {
        *v = Value::Bool(Next().text == "true");
      } else {
        if (!Int(0, 1, &x, "bool")) return false;
        *v = Value::Bool(x != 0);
      }
    } else if (kind == "i16") {
      if (!Int(-32768, 32767, &x, "i16")) return false;
      *v = Value::Int16(static_cast<int16_t>(x));
    } else if (kind == "u16") {
      if (!Int(0, 0xFFFF, &x, "u16")) return false;
      *v = Value::Uint16(static_cast<uint16_t>(x));
    } else if (kind == "i32") {
      if (!Int(INT32_MIN, INT32_MAX, &x, "i32")) return false;
      *v = Value::Int32(static_cast<int32_t>(x));
    } else if (kind == "u32") {
      if (!Int(0, 0xFFFFFFFFll, &x, "u32")) return false;
      *v = Value::Uint32(static_cast<uint32_t>(x));
    } else if (kind == "n32") {
      if (!Int(INT32_MIN, INT32_MAX, &x, "n32")) return false;
      *v = Value::Number(static_cast<int32_t>(x));
    } else if (kind == "u8") {
      if (!Int(0, 0xFF, &x, "u8")) return false;
      *v = Value::Byte(static_cast<uint8_t>(x));
    } else if (kind == "float") {
      if (Peek().kind != Token::kNumber) return Fail("expected a number for float" + Found());
      *v = Value::Float(static_cast<float>(Next().real));
    } else if (kind == "text") {
      Text text;
      if (!TextOf(&text, "text")) return false;
      *v = Value::OfText(text);
    } else if (kind == "array") {
      uint16_t id;
      if (!U16(&id, "a value array ID")) return false;
      // Holds the array's ID until the arrays are numbered.
      *v = Value::ArrayRef(id);
      // Noted with its line so that Finish can report an unknown array where it was used. The
      // value itself keeps the ID for now, and Finish replaces it by the array's position.
      arrayRefs_.push_back({id, line});
    } else if (kind == "raw") {
      uint8_t type;
      if (!U8(&type, "the raw value's type")) return false;
      // Finish rewrites two-byte values of this type on the assumption that they hold an array ID.
      // Raw bytes would be taken for an ID there, without an entry in arrayRefs_ to check them by.
      if (type == kArrayRef) return Fail("write value array references as: array ID", line);
      Bytes bytes;
      if (!BytesOf(&bytes)) return false;
      *v = Value::Raw(type, bytes);
    } else {
      return Fail("unknown value type '" + kind + "'", line);
    }
    return true;
  }
  bool ValueList(std::vector<Value>* out) {
    if (!Expect('[')) return false;
    while (!IsPunct(']')) {
      Value v;
      if (!ValueOf(&v)) return false;
      out->push_back(v);
    }
    Next();
    return true;
  }

  // { word N op N feature N value V flag N }
  bool ItemOf(Item* it, bool flagged) {
    // Fields not written keep the defaults of Item: zeros and a value without bytes. "first" and
    // "code" are second spellings of "word" and "op". `flagged` tells which kind of list the item
    // stands in, as the flag is stored only in flagged ones.
    return Block("item", [&](const std::string& key, int line) {
      if (key == "word" || key == "first") return U16(&it->firstWord, "word");
      if (key == "op" || key == "code") return U8(&it->code, "op");
      if (key == "feature") return U16(&it->featureId, "feature");
      if (key == "value") return ValueOf(&it->value);
      if (key == "flag") {
        if (!flagged) return Fail("'flag' belongs to items of flagged lists only", line);
        return U8(&it->flag, "flag");
      }
      return Unknown(key, "item", line);
    });
  }
  bool ItemList(std::vector<Item>* out, bool flagged) {
    if (!Expect('[')) return false;
    while (!IsPunct(']')) {
      Item it;
      if (!ItemOf(&it, flagged)) return false;
      out->push_back(it);
    }
    Next();
    return true;
  }
  bool EntryList(std::vector<Entry>* out) {
    if (!Expect('[')) return false;
    while (!IsPunct(']')) {
      Entry e;
      bool ok = Block("entry", [&](const std::string& key, int line) {
        if (key == "feature") return U16(&e.featureId, "feature");
        if (key == "value") return ValueOf(&e.value);
        return Unknown(key, "entry", line);
      });
      if (!ok) return false;
      out->push_back(e);
    }
    Next();
    return true;
  }
  bool PairOf(Pair* p) {
    int64_t a, b;
    // Accepts signed and unsigned spellings of the same 16 bits. -1 is stored as 0xFFFF, exactly
    // like 65535, and -32768 as 0x8000. The cast keeps the low 16 bits, and the range leaves
    // nothing else to lose.
    if (!Int(-32768, 0xFFFF, &a, "a width") || !Int(-32768, 0xFFFF, &b, "a length")) return false;
    p->cx = static_cast<uint16_t>(a);
    p->cy = static_cast<uint16_t>(b);
    return true;
  }

  // ---- references ----

  // A size pair reference: a size record ID (0: none) or an inline size
  // "(width length width2 length2)".
  bool SizeRef(size_t record, std::function<uint16_t*(Record&)> field, const char* what) {
    // The field is not written here. The size record may come later in the source, and inline
    // sizes get their IDs only once the highest written ID is known, so Finish fills the field.
    // Until then it holds 0.
    Fix f;
    f.kind = Fix::kSize;
    f.line = Peek().line;
    f.record = record;
    f.field = std::move(field);
    f.type = 17;
    f.what = what;
    if (IsPunct('(')) {
      Next();
      f.isInline = true;
      for (int i = 0; i < 4; ++i) {
        int64_t v;
        if (!Int(-32768, 0xFFFF, &v, "a size")) return false;
        f.size[i] = static_cast<uint16_t>(v);
      }
      if (!Expect(')')) return false;
    } else {
      if (!U16(&f.id, what)) return false;
      // No fix is noted for 0, and the field keeps its default 0, which means no size.
      if (f.id == 0) return true;  // no size
    }
    fixes_.push_back(std::move(f));
    return true;
  }
  // The ID of a record of `type` that must exist (0: none).
  bool RefTo(uint16_t type, size_t record, std::function<uint16_t*(Record&)> field, const char* what) {
    // As with SizeRef, the number is checked and stored by Finish, so a record may be referred to
    // before it is written. An ID of 0 notes nothing and leaves the field at its default.
    Fix f;
    f.kind = Fix::kExists;
    f.line = Peek().line;
    f.record = record;
    f.field = std::move(field);
    f.type = type;
    f.what = what;
    if (!U16(&f.id, what)) return false;
    if (f.id != 0) fixes_.push_back(std::move(f));
    return true;
  }
  // A list of constraints of `type` (7 or 8), by label or number.
  bool ConstraintList(uint16_t type, size_t record, std::function<std::vector<uint16_t>*(Record&)> list) {
    if (!Expect('[')) return false;
    // The entries are gathered first because the list's length is known only at the closing
    // bracket, and the target has to have that length before its elements can be filled by index.
    std::vector<Fix> pending;
    while (!IsPunct(']')) {
      Fix f;
      f.kind = Fix::kConstraint;
      f.line = Peek().line;
      f.record = record;
      f.type = type;
      if (Peek().kind == Token::kIdent) {
        f.label = Next().text;
      } else if (!U16(&f.id, "a constraint")) {
        return false;
      }
      pending.push_back(std::move(f));
    }
    Next();
    std::vector<uint16_t>* target = list(records_[record]);
    // The zeros are placeholders. Each fix gets the list and an index, not an element's address,
    // and Finish stores the constraint's number in that element.
    target->assign(pending.size(), 0);
    for (size_t i = 0; i < pending.size(); ++i) {
      pending[i].field = [list, i](Record& r) { return &(*list(r))[i]; };
      fixes_.push_back(std::move(pending[i]));
    }
    return true;
  }

  // ---- blocks ----

  bool Unknown(const std::string& key, const char* where, int line) {
    return Fail("unknown field '" + key + "' in " + where, line);
  }
  // Reads "{ name value name = value ... }", where '=' is optional. The handler gets the field
  // name and its line and must consume the whole value, since the loop takes the next token for a
  // field name. A missing '}' ends with an error at the end token. The reference `t` may be held
  // across the handler because include is a statement and not a field, so t_ does not change
  // inside a block.
  bool Block(const char* where, const std::function<bool(const std::string&, int)>& onKey) {
    if (!Expect('{')) return false;
    while (!IsPunct('}')) {
      const Token& t = Peek();
      if (t.kind != Token::kIdent) return Fail(std::string("expected a field name in ") + where + Found());
      Next();
      if (IsPunct('=')) Next();
      if (!onKey(t.text, t.line)) return false;
    }
    Next();
    return true;
  }
  // Only notes the need, with the place that caused it; Finish compares it with the final format
  // number.
  void NeedFormat(int line, uint32_t format, const std::string& what) { needs_.push_back({line, format, what}); }
  // Returns true so that it can stand before the parser of a field, as in Needs(l, 0x400, "text2")
  // && TextOf(...).
  bool Needs(int line, uint32_t format, const std::string& what) {
    NeedFormat(line, format, what);
    return true;
  }

  // ---- statements ----

  bool Statement(bool linked) {
    // `linked` is true inside a linked block. There only records, raw_record, remove and replace
    // are accepted; the header statements and include are passed over and end as unknown
    // statements.
    const Token& t = Peek();
    if (t.kind != Token::kIdent) return Fail("expected a statement" + Found());
    // Copies, not references: Include inserts into t_, which would leave a reference to this token
    // dangling.
    const std::string key = t.text;
    const int line = t.line;
    Next();
    if (IsPunct('=')) Next();
    if (key == "remove" || key == "replace") return RemoveRecord(key == "replace", linked, line);
    if (!linked) {
      if (key == "include") return Include(line);
      if (key == "format") return U32(&d_->formatVersion, "format");
      if (key == "description") return HeaderName(&d_->description, "description");
      if (key == "model") return HeaderName(&d_->model, "model");
      if (key == "codepage") return CodePage();
      if (key == "version") {
        if (!String(&d_->versionText, "version")) return false;
        if (!VersionTextValid(d_->versionText)) {
          return Fail("the version text needs a colon and three numbers (major and minor up to 255, build up to "
                      "65535), as in \"Version:1.0.0\"",
                      line);
        }
        return true;
      }
      if (key == "linked") {
        // Two forms share the keyword. linked { ... } holds records for the linked file, and
        // linked "NAME" gives that file's name. Either may come first, since Finish checks that
        // the name is there.
        if (IsPunct('{')) {
          Next();
          while (!IsPunct('}')) {
            if (Peek().kind == Token::kEnd) return Fail("linked block without its closing '}'");
            if (!Statement(true)) return false;
          }
          Next();
          return true;
        }
        if (!HeaderName(&d_->linkedName, "linked")) return false;
        if (d_->linkedName.find_first_of("\\/:") != std::string::npos ||
            d_->linkedName.find("..") != std::string::npos) {
          return Fail("the linked file is named by a plain file name, without folders", line);
        }
        return true;
      }
      if (key == "header") return HeaderBlock();
    }
    if (key == "raw_record") return RawRecordDecl(linked);
    auto it = RecordKeywords().find(key);
    if (it == RecordKeywords().end()) return Fail("unknown statement '" + key + "'", line);
    return RecordDecl(key, it->second, linked, line);
  }

  // include "NAME": the statements of file NAME of the source's folder, as
  // if they were written here.
  bool Include(int line) {
    // The file's tokens are inserted at the current position, so the main loop reads them next as
    // if they stood here. Nested includes work the same way and are found from the same base
    // folder.
    std::string name;
    if (!String(&name, "include")) return false;
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos) {
      return Fail("an included file is named by a plain file name, without folders", line);
    }
    // files_ also holds the source itself. With 32 files included its size is 33, so the next
    // include fails. The count covers the whole compilation and not the nesting depth, and it
    // stops a file that includes itself.
    if (files_.size() > kMostIncludes) return Fail("more than " + std::to_string(kMostIncludes) + " included files", line);
    const std::string path = base_.empty() ? name : base_ + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read the included file " + name, line);
    std::stringstream text;
    text << in.rdbuf();
    const int file = static_cast<int>(files_.size());
    // Added before tokenizing, so that Where can name this file if the tokenizer reports an error
    // in it. The size taken just before is the file's number; the first included file is number 1.
    files_.push_back(name);
    std::vector<Token> tokens;
    int errorAt = 0;
    std::string message;
    if (!Tokenize(text.str(), &tokens, &errorAt, &message)) return Fail(message, (file << kLineBits) | errorAt);
    // Run stops at the first end token, so an end left in the middle would cut off everything
    // after the include.
    tokens.pop_back();  // its end
    for (Token& t : tokens) {
      // A line above 20 bits would run into the file number that is joined to it below, and errors
      // would then name the wrong file and line.
      if (t.line > kLineMask) return Fail("the included file " + name + " has too many lines", line);
      t.line |= file << kLineBits;
    }
    t_.insert(t_.begin() + static_cast<std::ptrdiff_t>(p_), tokens.begin(), tokens.end());
    return true;
  }

  // remove KIND ID, replace KIND ID { ... }: the record written before (in
  // this file or one it includes) is taken out; replace writes its new
  // form in its place. A feature goes with its options.
  bool RemoveRecord(bool replace, bool linked, int line) {
    // Records are not erased but their indexes put into dropped_, because fixes_, features_,
    // labels_ and lines_ all refer to records by index. Code that walks records_ has to skip the
    // dropped ones where they matter.
    const char* what = replace ? "replace" : "remove";
    if (Peek().kind != Token::kIdent) return Fail(std::string("expected a record kind after ") + what + Found());
    const std::string keyword = Next().text;
    auto it = RecordKeywords().find(keyword);
    // Constraints have no ID in the source, only a number that Finish assigns, so they cannot be
    // named here. It follows that a constraint's label always leads to a record that is still in
    // use.
    if (it == RecordKeywords().end() || it->second == 7 || it->second == 8) {
      return Fail(std::string(what) + " takes a record kind with IDs, not '" + keyword + "'", line);
    }
    // Remembers where the ID stands, so that replace can go back to it.
    const size_t at = p_;
    uint16_t id;
    if (!U16(&id, "the record ID")) return false;
    uint16_t type = it->second;
    // Must match the choice RecordDecl makes. "remove feature 4100" has to look for type 3, or the
    // record would not be found.
    if (type == 4 && IsSecondBufferFeature(id)) type = 3;
    bool found = false;
    for (size_t i = 0; i < records_.size() && !found; ++i) {
      // Records already taken out are passed over, so removing the same ID twice fails the second
      // time, unless it was declared again in between.
      if (dropped_.count(i) || records_[i].type != type || records_[i].id != id) continue;
      found = true;
      dropped_.insert(i);
      for (const FeatureInfo& f : features_) {
        // Options are records of their own. Left behind, they would still be numbered and written
        // although no feature lists them.
        if (f.record == i) dropped_.insert(f.options.begin(), f.options.end());
      }
    }
    if (!found) return Fail(std::string("there is no ") + keyword + " " + std::to_string(id) + " to " + what, line);
    if (!replace) return true;
    // RecordDecl reads the ID itself, so parsing goes back to it. The new form is appended to
    // records_ as a fresh record; the duplicate check in Finish accepts it because the old one is
    // dropped.
    p_ = at;
    return RecordDecl(keyword, it->second, linked, line);
  }

  bool CodePage() {
    const int line = Peek().line;
    // The Description has one code page for all its texts, and texts read before this point were
    // checked against the previous one.
    if (textsSeen_) return Fail("codepage comes before any text", line);
    uint32_t cp;
    if (!U32(&cp, "codepage")) return false;
    std::string err;
    Bytes probe;
    // Encoding one letter asks the encoder whether it knows this code page, so an unsupported
    // number is reported here and not at the first text.
    if (!EncodeText(Text("A"), cp, &probe, &err)) return Fail(err, line);
    d_->codePage = cp;
    return true;
  }

  bool HeaderValue(int field, int line) {
    // The writer's table decides how a field is read: a count of 1 allows no list, and a size of 0
    // means texts. A single value without brackets is accepted for list fields too. Whatever the
    // field held before is replaced.
    const FieldShape& shape = HeaderFieldShape(field);
    HeaderField& f = d_->fields[field];
    const std::string what = "header field " + std::to_string(field);
    const bool list = IsPunct('[');
    if (list && shape.count == 1) return Fail(what + " holds one element", line);
    if (shape.size == 0) {
      f.texts.clear();
      if (list) return TextList(&f.texts, what.c_str());
      f.texts.resize(1);
      return TextOf(&f.texts[0], what.c_str());
    }
    // The largest unsigned number of the element's size: 255 for one byte, 65535 for two,
    // 4294967295 for four.
    const int64_t hi = shape.size == 4 ? 0xFFFFFFFFll : (1ll << (8 * shape.size)) - 1;
    f.numbers.clear();
    auto one = [&]() {
      int64_t v;
      if (!Int(0, hi, &v, what.c_str())) return false;
      f.numbers.push_back(static_cast<uint32_t>(v));
      return true;
    };
    if (!list) return one();
    Next();
    while (!IsPunct(']')) {
      if (!one()) return false;
    }
    Next();
    return true;
  }

  bool HeaderBlock() {
    return Block("header", [&](const std::string& key, int line) {
      if (key == "field") {
        int64_t n;
        if (!Int(1, 41, &n, "the header field number")) return false;
        // In "field 5 = 1" the '=' follows the number. Block skips one that comes directly after
        // the field name, so this one has to be skipped here.
        if (IsPunct('=')) Next();
        if (n == 39) NeedFormat(line, 0x1600, "header field 39 (device flags 32 to 63)");
        return HeaderValue(static_cast<int>(n), line);
      }
      if (key == "named_text") return NamedText(line);
      if (key == "device_flags") return DeviceFlags(line, false);
      if (key == "clear_device_flags") return DeviceFlags(line, true);
      auto it = FieldNames().find(key);
      if (it == FieldNames().end()) return Unknown(key, "header", line);
      if (it->second == 39) NeedFormat(line, 0x1600, "device_flags_high");
      return HeaderValue(it->second, line);
    });
  }

  // Spreads the kinds over several header fields. Kinds 0 to 5 are fields 17 to 22. The rest share
  // the list of field 36: 6 to 11 are elements 0 to 5, 14 to 22 are elements 6 to 14, 24 is
  // element 15 and 25 is element 16. Kinds 12, 13 and 23 are refused.
  bool NamedText(int line) {
    int64_t kind;
    if (!Int(0, 25, &kind, "the named text kind")) return false;
    Text t;
    if (!TextOf(&t, "named_text")) return false;
    if (kind <= 5) {
      d_->fields[17 + kind].texts = {t};
      return true;
    }
    int element;
    if (kind <= 11) {
      element = static_cast<int>(kind) - 6;
    } else if (kind >= 14 && kind <= 22) {
      element = static_cast<int>(kind) - 8;
    } else if (kind == 24) {
      element = 15;
    } else if (kind == 25) {
      element = 16;
    } else {
      return Fail("named text kind " + std::to_string(kind) + " has no place in the header", line);
    }
    std::vector<Text>& texts = d_->fields[36].texts;
    // The list grows just far enough, with empty texts in the elements skipped. Kind 20 is element
    // 12, so an empty list becomes 13 long. A longer list is left as it is, and a kind given again
    // replaces its text.
    if (static_cast<int>(texts.size()) <= element) texts.resize(static_cast<size_t>(element) + 1);
    texts[static_cast<size_t>(element)] = t;
    return true;
  }

  // `device_flags [bits]` sets the bits; `clear_device_flags [bits]` takes
  // out bits set before (by an included source, most often). Clearing a bit
  // that is not set is an error: the source names a flag it does not have.
  bool DeviceFlags(int line, bool clear) {
    if (!Expect('[')) return false;
    uint32_t low = 0, high = 0;
    bool anyHigh = false;
    while (!IsPunct(']')) {
      const int bitLine = Peek().line;
      int64_t bit;
      if (!Int(0, 63, &bit, "a device flag bit")) return false;
      // Looks at the flags as they were before this statement, since the collected bits are
      // applied after the closing bracket. A bit listed twice in one clear list therefore passes.
      if (clear && !DeviceFlagSet(static_cast<int>(bit))) {
        return Fail("device flag " + std::to_string(bit) + " is not set, so it cannot be cleared", bitLine);
      }
      // Bits 0 to 31 go to field 26 and bits 32 to 63 to field 39. Bit 40, for example, becomes
      // bit 8 of field 39, the value 0x100.
      if (bit < 32) {
        low |= 1u << bit;
      } else {
        high |= 1u << (bit - 32);
        anyHigh = true;
      }
    }
    Next();
    std::vector<uint32_t>& f26 = d_->fields[26].numbers;
    if (clear) {
      // A cleared bit was set, so its field is there; the field stays
      // written even when no flag is left in it.
      if (low != 0) f26[0] &= ~low;
      if (anyHigh) d_->fields[39].numbers[0] &= ~high;
      return true;
    }
    // Several lists add up, so that a source can give each group of flags
    // its own line and comment.
    if (f26.empty()) f26.push_back(0);
    // Field 26 is present after any device_flags statement, with value 0 if just high bits were
    // listed, whereas field 39 is created only when a high bit is named, since it raises the
    // format needed.
    f26[0] |= low;
    if (anyHigh) {
      NeedFormat(line, 0x1600, "device flags 32 to 63");
      std::vector<uint32_t>& f39 = d_->fields[39].numbers;
      if (f39.empty()) f39.push_back(0);
      f39[0] |= high;
    }
    return true;
  }

  bool DeviceFlagSet(int bit) const {
    // The empty test covers a field that has not been written, where no flag is set. The bit
    // number is taken modulo 32 to fit either field.
    const std::vector<uint32_t>& f = d_->fields[bit < 32 ? 26 : 39].numbers;
    return !f.empty() && (f[0] >> (bit % 32) & 1u) != 0;
  }

  // Returns the record's index, which is how the rest of the parser refers to it. records_ and
  // lines_ must grow together, since Finish reads lines_[i] for record i. The deque does not move
  // existing records when one is appended, so references to them stay valid.
  size_t NewRecord(uint16_t type, uint16_t id, bool linked, int line, RecordBody body) {
    Record r;
    r.type = type;
    r.id = id;
    r.linked = linked;
    r.body = std::move(body);
    records_.push_back(std::move(r));
    lines_.push_back(line);
    return records_.size() - 1;
  }

  template <class T>
  T& Body(size_t record) {
    // std::get throws if the record holds another kind of body, so T must be the type that was
    // passed to NewRecord for this index.
    return std::get<T>(records_[record].body);
  }

  bool RawRecordDecl(bool linked) {
    const int line = Peek().line;
    uint16_t type, id;
    if (!U16(&type, "the record type") || !U16(&id, "the record ID")) return false;
    // The type must be among those of the directory order, as otherwise nothing in the file would
    // lead to the record.
    bool known = false;
    for (uint16_t t : kDirectoryOrder) known = known || t == type;
    if (!known) return Fail("record type " + std::to_string(type) + " has no directory entry", line);
    // The body is stored as given, without checks of its references or format. Array references
    // inside it are not translated either, so they must already be index positions and not IDs.
    RawRecord raw;
    if (!BytesOf(&raw.body)) return false;
    NewRecord(type, id, linked, line, raw);
    return true;
  }

  bool RecordDecl(const std::string& keyword, uint16_t type, bool linked, int line) {
    uint16_t id = 0;
    std::string label;
    // A constraint may carry a label, as in "constraint1 NAME { ... }". Its number is assigned by
    // Finish, so the record is created with ID 0.
    if (type == 7 || type == 8) {
      // Constraints are numbered in the order they are written.
      if (Peek().kind == Token::kIdent) label = Next().text;
    } else {
      if (!U16(&id, "the record ID")) return false;
      if (id == 0) return Fail("record IDs start at 1", line);
    }
    // From here on the type is the one stored. The keyword table knows only type 4 for features.
    if (type == 4 && IsSecondBufferFeature(id)) type = 3;
    // A reference to an array becomes its position among all arrays, counted in a single sequence.
    if (type == 20 && linked) return Fail("value arrays are kept in the main file", line);
    if (type == 19) NeedFormat(line, 0x200, "devinfo_item records");
    if (type == 25) NeedFormat(line, 0x2000, "devinfo_item2 records");

    const std::string where = keyword + " " + (label.empty() ? std::to_string(id) : label);
    // Points into `where`, which outlives the Block calls below because they run before this
    // function returns.
    const char* w = where.c_str();
    switch (type) {
      case 3:
      case 4:
        return FeatureDecl(type, id, linked, line, w);
      case 5:
      case 6: {
        size_t r = NewRecord(type, id, linked, line, ListRecord());
        return Block(w, [&](const std::string& key, int l) {
          ListRecord& b = Body<ListRecord>(r);
          if (key == "name") return TextOf(&b.name, "name");
          if (key == "size_range") return SizeRef(r, [](Record& x) { return &std::get<ListRecord>(x.body).sizeRange; }, "size_range");
          if (key == "number") return U16(&b.number, "number");
          if (key == "codes") return NumberList(&b.codes, "a paper code");
          if (key == "values") return NumberList(&b.values, "a value");
          if (key == "byte") return Needs(l, 0x200, "byte") && U8(&b.byte200, "byte");
          if (key == "text2") return Needs(l, 0x400, "text2") && TextOf(&b.text2, "text2");
          return Unknown(key, w, l);
        });
      }
      case 7:
      case 8: {
        size_t r = NewRecord(type, 0, linked, line, ConstraintRecord());
        if (!label.empty()) {
          // Labels are kept per type, so a constraint1 and a constraint2 may share one. The
          // record's index is stored and not its number, which does not exist yet.
          auto& labels = labels_[type];
          if (labels.count(label)) return Fail("constraint '" + label + "' is defined twice", line);
          labels[label] = r;
        }
        return Block(w, [&](const std::string& key, int l) {
          ConstraintRecord& b = Body<ConstraintRecord>(r);
          if (key == "condition") return ItemOf(&b.condition, false);
          if (key == "action") return U16(&b.actionFlags, "action");
          if (key == "text") return TextOf(&b.text, "text");
          if (key == "flagged") return ItemList(&b.flaggedItems, true);
          if (key == "items") return ItemList(&b.items, false);
          return Unknown(key, w, l);
        });
      }
      case 9: {
        size_t r = NewRecord(type, id, linked, line, LayerRecord());
        return Block(w, [&](const std::string& key, int l) {
          LayerRecord& b = Body<LayerRecord>(r);
          if (key == "conditions") return ItemList(&b.conditions, true);
          if (key == "x") return U16(&b.x, "x");
          if (key == "y") return U16(&b.y, "y");
          if (key == "picture") return RefTo(12, r, [](Record& x) { return &std::get<LayerRecord>(x.body).pictureId; }, "picture");
          return Unknown(key, w, l);
        });
      }
      case 10:
        return PaperDecl(id, linked, line, w);
      case 11: {
        size_t r = NewRecord(type, id, linked, line, FontRecord());
        return Block(w, [&](const std::string& key, int l) {
          FontRecord& b = Body<FontRecord>(r);
          if (key == "name") return TextOf(&b.name, "name");
          if (key == "text2") return TextOf(&b.text2, "text2");
          if (key == "texts1") return TextList(&b.texts1, "texts1");
          if (key == "texts2") return TextList(&b.texts2, "texts2");
          if (key == "skipped") return BytesOf(&b.skipped);
          if (key == "data") return BytesOf(&b.data);
          if (key == "flags") return U16(&b.flags, "flags");
          if (key == "entries") return Needs(l, 0x400, "font entries") && ValueList(&b.entries);
          return Unknown(key, w, l);
        });
      }
      case 12: {
        size_t r = NewRecord(type, id, linked, line, PictureRecord());
        return Block(w, [&](const std::string& key, int l) {
          PictureRecord& b = Body<PictureRecord>(r);
          if (key == "kind") {
            int64_t k;
            if (!Int(1, 2, &k, "kind")) return false;
            b.kind = static_cast<uint8_t>(k);
            return true;
          }
          if (key == "number1") return U16(&b.number1, "number1");
          if (key == "number2") return U16(&b.number2, "number2");
          if (key == "skipped") return BytesOf(&b.skipped);
          if (key == "data") return BytesOf(&b.data);
          return Unknown(key, w, l);
        });
      }
      case 15: {
        size_t r = NewRecord(type, id, linked, line, PjlRecord());
        return Block(w, [&](const std::string& key, int l) {
          PjlRecord& b = Body<PjlRecord>(r);
          if (key == "feature") return U16(&b.featureId, "feature");
          if (key == "conditions") return ItemList(&b.conditions, true);
          if (key == "name") return TextOf(&b.name, "name");
          if (key == "text2") return TextOf(&b.text2, "text2");
          if (key == "flags") return Needs(l, 0x500, "PJL flags") && U16(&b.flags, "flags");
          return Unknown(key, w, l);
        });
      }
      case 16: {
        size_t r = NewRecord(type, id, linked, line, Type16Record());
        return Block(w, [&](const std::string& key, int l) {
          Type16Record& b = Body<Type16Record>(r);
          if (key == "conditions") return ItemList(&b.conditions, true);
          if (key == "number1") return U8(&b.number1, "number1");
          if (key == "number2") return U8(&b.number2, "number2");
          if (key == "data") return BytesOf(&b.data);
          return Unknown(key, w, l);
        });
      }
      case 17: {
        size_t r = NewRecord(type, id, linked, line, SizeRecord());
        return Block(w, [&](const std::string& key, int l) {
          SizeRecord& b = Body<SizeRecord>(r);
          if (key == "first") return PairOf(&b.first);
          if (key == "second") return PairOf(&b.second);
          return Unknown(key, w, l);
        });
      }
      case 18: {
        size_t r = NewRecord(type, id, linked, line, IconRecord());
        return Block(w, [&](const std::string& key, int l) {
          if (key == "data") return BytesOf(&Body<IconRecord>(r).data);
          return Unknown(key, w, l);
        });
      }
      case 19: {
        size_t r = NewRecord(type, id, linked, line, DevInfoItemRecord());
        return Block(w, [&](const std::string& key, int l) {
          DevInfoItemRecord& b = Body<DevInfoItemRecord>(r);
          if (key == "text") return TextOf(&b.text, "text");
          if (key == "flag") return U8(&b.flag, "flag");
          if (key == "text2") return Needs(l, 0x400, "text2") && TextOf(&b.text2, "text2");
          return Unknown(key, w, l);
        });
      }
      case 20:
        return ArrayDecl(id, line, w);
      case 21:
      case 24: {
        size_t r = NewRecord(type, id, linked, line, EntriesRecord());
        return Block(w, [&](const std::string& key, int l) {
          EntriesRecord& b = Body<EntriesRecord>(r);
          if (key == "name" || (type == 24 && key == "program")) return TextOf(&b.name, "name");
          if (key == "skipped") {
            if (!BytesOf(&b.skipped)) return false;
            // These records have a fixed gap of four bytes, unlike fonts and pictures, where
            // `skipped` may have any length.
            if (b.skipped.size() != 4) return Fail("skipped holds exactly 4 bytes here", l);
            return true;
          }
          if (key == "entries") return EntryList(&b.entries);
          return Unknown(key, w, l);
        });
      }
      case 22: {
        size_t r = NewRecord(type, id, linked, line, DevInfoMapRecord());
        return Block(w, [&](const std::string& key, int l) {
          DevInfoMapRecord& b = Body<DevInfoMapRecord>(r);
          if (key == "number1") return U16(&b.number1, "number1");
          if (key == "number2") return U16(&b.number2, "number2");
          if (key == "value_type") {
            uint16_t natural = 0;
            if (!ValueType(&b.valueType, &natural)) return false;
            // The natural size is filled in only while no size is set, so an explicit value_size
            // wins in either order. "value_size 8 value_type u16" keeps 8, and value_type u16
            // alone gives 2.
            if (b.valueSize == 0) b.valueSize = natural;
            return true;
          }
          if (key == "value_size") return U16(&b.valueSize, "value_size");
          if (key == "number3") return U8(&b.number3, "number3");
          if (key == "flags") return U16(&b.flags, "flags");
          if (key == "number4") return U16(&b.number4, "number4");
          if (key == "texts") return TextList(&b.texts, "texts");
          if (key == "values") return ValueList(&b.values);
          return Unknown(key, w, l);
        });
      }
      case 23: {
        size_t r = NewRecord(type, id, linked, line, DevInfoRecord());
        return Block(w, [&](const std::string& key, int l) {
          DevInfoRecord& b = Body<DevInfoRecord>(r);
          if (key == "conditions") return ItemList(&b.conditions, true);
          if (key == "triples") {
            if (!Expect('[')) return false;
            while (!IsPunct(']')) {
              std::array<uint16_t, 3> t{};
              if (!Expect('(') || !U16(&t[0], "a number") || !U16(&t[1], "a number") || !U16(&t[2], "a number") ||
                  !Expect(')')) {
                return false;
              }
              b.triples.push_back(t);
            }
            Next();
            return true;
          }
          return Unknown(key, w, l);
        });
      }
      case 25: {
        size_t r = NewRecord(type, id, linked, line, DevInfoItem2Record());
        return Block(w, [&](const std::string& key, int l) {
          DevInfoItem2Record& b = Body<DevInfoItem2Record>(r);
          if (key == "text") return TextOf(&b.text, "text");
          if (key == "text2") return TextOf(&b.text2, "text2");
          return Unknown(key, w, l);
        });
      }
      default:
        // Reached when RecordKeywords has a type that no case above handles, as happens when a
        // keyword is added there alone.
        return Fail("record type " + std::to_string(type) + " cannot be written here", line);
    }
  }

  bool FeatureDecl(uint16_t type, uint16_t id, bool linked, int line, const char* w) {
    const size_t r = NewRecord(type, id, linked, line, FeatureRecord());
    // Finish needs this entry to list the options and find a default given by name, and
    // RemoveRecord needs it to drop the options. It is reached through its index below, as the
    // vector may move its elements when it grows.
    features_.push_back({r, {}, {}, 0});
    const size_t fi = features_.size() - 1;
    const uint16_t optionType = type == 3 ? 13 : 14;
    return Block(w, [&](const std::string& key, int l) {
      FeatureRecord& b = Body<FeatureRecord>(r);
      if (key == "name") return TextOf(&b.name, "name");
      if (key == "display") return U8(&b.displayKind, "display");
      if (key == "default") {
        // A quoted default names an option, which may be written further down, so Finish looks it
        // up. If a number is given as well, the name wins because Finish overwrites the field.
        if (Peek().kind == Token::kString) {
          features_[fi].defaultLine = l;
          return String(&features_[fi].defaultName, "default");
        }
        return U16(&b.defaultOption, "default");
      }
      if (key == "size_range") return SizeRef(r, [](Record& x) { return &std::get<FeatureRecord>(x.body).sizeRange; }, "size_range");
      if (key == "constraints1") return ConstraintList(7, r, [](Record& x) { return &std::get<FeatureRecord>(x.body).constraints1; });
      if (key == "constraints2") return ConstraintList(8, r, [](Record& x) { return &std::get<FeatureRecord>(x.body).constraints2; });
      if (key == "icon") return RefTo(18, r, [](Record& x) { return &std::get<FeatureRecord>(x.body).iconId; }, "icon");
      if (key == "text2") return Needs(l, 0x400, "text2") && TextOf(&b.text2, "text2");
      if (key == "option") {
        // The option becomes a separate record, in the same file as its feature. Its ID is 0 until
        // Finish numbers the options of this type across all features.
        const size_t o = NewRecord(optionType, 0, linked, l, OptionRecord());
        features_[fi].options.push_back(o);
        return OptionBlock(o);
      }
      return Unknown(key, w, l);
    });
  }

  bool OptionBlock(size_t o) {
    return Block("option", [&](const std::string& key, int l) {
      OptionRecord& b = Body<OptionRecord>(o);
      if (key == "name") return TextOf(&b.name, "name");
      if (key == "link") {
        if (Peek().kind == Token::kIdent) {
          const std::string kw = Peek().text;
          auto it = RecordKeywords().find(kw);
          if (it == RecordKeywords().end()) return Fail("unknown record kind '" + kw + "'");
          Next();
          b.linkedType = it->second;
        } else if (!U16(&b.linkedType, "the linked record type")) {
          return false;
        }
        // For these types the number is stored without asking whether the record exists. A check
        // under type 4 would miss the features that are filed as type 3, such as feature 4100. For
        // a value array the number stays the ID as written; only array values are turned into
        // positions.
        if (b.linkedType == 4 || b.linkedType == 7 || b.linkedType == 8 || b.linkedType == 20) {
          return U16(&b.linkedId, "the linked record ID");
        }
        const uint16_t linkedType = b.linkedType;
        bool known = false;
        for (uint16_t t : kDirectoryOrder) known = known || t == linkedType;
        // A type outside the directory order has no records to look for, so the number is taken as
        // it is. For the others RefTo makes Finish check that the record exists.
        if (!known) return U16(&b.linkedId, "the linked record ID");
        return RefTo(linkedType, o, [](Record& x) { return &std::get<OptionRecord>(x.body).linkedId; },
                     "the linked record ID");
      }
      if (key == "value") return ValueOf(&b.value);
      if (key == "size_range") return SizeRef(o, [](Record& x) { return &std::get<OptionRecord>(x.body).sizeRange; }, "size_range");
      if (key == "constraints1") return ConstraintList(7, o, [](Record& x) { return &std::get<OptionRecord>(x.body).constraints1; });
      if (key == "constraints2") return ConstraintList(8, o, [](Record& x) { return &std::get<OptionRecord>(x.body).constraints2; });
      if (key == "icon") return RefTo(18, o, [](Record& x) { return &std::get<OptionRecord>(x.body).iconId; }, "icon");
      return Unknown(key, "option", l);
    });
  }

  bool PaperDecl(uint16_t id, bool linked, int line, const char* w) {
    const size_t r = NewRecord(10, id, linked, line, PaperRecord());
    // Makes the accessor that SizeRef wants from a pointer to one of the four slots. The inner
    // function keeps its own copy of the member pointer, because Finish calls it long after this
    // function has returned.
    auto slot = [](uint16_t PaperRecord::*m) {
      return [m](Record& x) { return &(std::get<PaperRecord>(x.body).*m); };
    };
    return Block(w, [&](const std::string& key, int l) {
      PaperRecord& b = Body<PaperRecord>(r);
      if (key == "name") return TextOf(&b.name, "name");
      if (key == "number") return U8(&b.number, "number");
      if (key == "size") return SizeRef(r, slot(&PaperRecord::slot1), "size");
      if (key == "area") return SizeRef(r, slot(&PaperRecord::slot3), "area");
      if (key == "margins") return SizeRef(r, slot(&PaperRecord::slot2), "margins");
      if (key == "media") return U16(&b.mediaCode, "media");
      if (key == "number2") return U16(&b.number2, "number2");
      if (key == "range_kind") return Needs(l, 0x200, "range_kind") && U8(&b.rangeKind, "range_kind");
      if (key == "range") return Needs(l, 0x200, "range") && SizeRef(r, slot(&PaperRecord::slot4), "range");
      if (key == "flags") return Needs(l, 0x500, "paper flags") && U16(&b.flags, "flags");
      return Unknown(key, w, l);
    });
  }

  bool ArrayDecl(uint16_t id, int line, const char* w) {
    const size_t r = NewRecord(20, id, false, line, ValueArrayRecord());
    bool sizeGiven = false;
    // The number tokens are kept until the block is closed, as their encoding depends on the type
    // and size, which may be written after them. Each token brings its line for the messages
    // below.
    std::vector<Token> elements;
    int elementsLine = 0;
    bool haveData = false;
    bool ok = Block(w, [&](const std::string& key, int l) {
      ValueArrayRecord& b = Body<ValueArrayRecord>(r);
      if (key == "number") return U16(&b.number, "number");
      if (key == "type") {
        uint16_t natural = 0;
        if (!ValueType(&b.elementType, &natural)) return false;
        // An explicit size stands whether it comes before or after the type. Otherwise the type's
        // natural size is used.
        if (!sizeGiven) b.elementSize = natural;
        return true;
      }
      if (key == "size") {
        sizeGiven = true;
        return U16(&b.elementSize, "size");
      }
      if (key == "elements") {
        elementsLine = l;
        if (!Expect('[')) return false;
        while (!IsPunct(']')) {
          if (Peek().kind != Token::kNumber) return Fail("expected a number among the elements" + Found());
          elements.push_back(Next());
        }
        Next();
        return true;
      }
      if (key == "data") {
        haveData = true;
        return BytesOf(&b.elements);
      }
      return Unknown(key, w, l);
    });
    if (!ok) return false;
    ValueArrayRecord& b = Body<ValueArrayRecord>(r);
    if (!elements.empty() && haveData) return Fail("give either elements or data", elementsLine);
    // Besides the message, this guards the divisions below against a size of 0. An array with
    // neither elements nor data may leave the size at 0 and is stored with count 0.
    if (b.elementSize == 0 && (haveData || !elements.empty())) return Fail("the array needs an element size", line);
    if (haveData) {
      if (b.elements.size() % b.elementSize) return Fail("the data is not a whole number of elements", line);
      if (b.elements.size() / b.elementSize > 0xFFFF) return Fail("more than 65535 elements", line);
      // The count follows from the data: 12 bytes of u32 elements make 3. The tests before it make
      // sure that the division is exact and that the result fits 16 bits.
      b.count = static_cast<uint16_t>(b.elements.size() / b.elementSize);
      return true;
    }
    if (elements.size() > 0xFFFF) return Fail("more than 65535 elements", line);
    for (const Token& t : elements) {
      uint64_t bits;
      if (b.elementType == kFloat && b.elementSize == 4) {
        float f = static_cast<float>(t.real);
        uint32_t u;
        // The four bytes of the float go out as they are in memory, taken as a number and then
        // split low byte first like the whole numbers.
        memcpy(&u, &f, 4);
        bits = u;
      } else {
        if (!t.isInteger) return Fail("the elements of this array are whole numbers", t.line);
        // Signed and unsigned spellings are both accepted: for size 2 the range is -32768 to
        // 65535. The limits are computed only below 8 bytes because the shift for the upper limit
        // would otherwise reach 64 bits, and a size of 0 has been ruled out before this loop.
        if (b.elementSize < 8) {
          const int64_t lo = -(1ll << (8 * b.elementSize - 1));
          const int64_t hi = (1ll << (8 * b.elementSize)) - 1;
          if (t.integer < lo || t.integer > hi) return Fail(t.text + " does not fit the element size", t.line);
        }
        bits = static_cast<uint64_t>(t.integer);
      }
      // Writes the low byte first: 513 with size 2 gives 01 02. Bytes from the ninth on are zero,
      // since shifting a 64-bit number by 64 or more is undefined.
      for (uint16_t i = 0; i < b.elementSize; ++i) b.elements.push_back(i < 8 ? static_cast<uint8_t>(bits >> (8 * i)) : 0);
    }
    b.count = static_cast<uint16_t>(elements.size());
    return true;
  }

  // ---- after the source ----

  bool Finish() {
    // Options and constraints are numbered by their position in their index.
    std::map<uint16_t, uint16_t> counters;
    // The steps of this function build on one another: numbers first, then the options of
    // features, then the ID tables, then the references, which read both. Dropped records take no
    // number. With two type 4 features of 2 and 3 options, the options get 1, 2 and 3, 4, 5;
    // without the first feature the second's get 1, 2, 3. The counter goes by type, so a raw
    // record of these types is renumbered too.
    for (size_t i = 0; i < records_.size(); ++i) {
      if (dropped_.count(i)) continue;
      Record& r = records_[i];
      if (r.type == 7 || r.type == 8 || r.type == 13 || r.type == 14) {
        uint16_t& n = counters[r.type];
        // Tested before counting on, as the 16-bit number would otherwise wrap to 0.
        if (n == 0xFFFF) return Fail("more than 65535 records of type " + std::to_string(r.type), 0);
        r.id = ++n;
      }
    }
    for (FeatureInfo& f : features_) {
      if (dropped_.count(f.record)) continue;
      FeatureRecord& b = Body<FeatureRecord>(f.record);
      for (size_t o : f.options) b.options.push_back(records_[o].id);
      if (!f.defaultName.empty()) {
        bool found = false;
        // The default is the option's place within this feature, starting at 1, and not its record
        // ID. If the third option has the wanted name the default is 3, even where that option's
        // ID is 12. The first match wins, and names given as res(...) cannot match.
        for (size_t i = 0; i < f.options.size() && !found; ++i) {
          const Text& name = Body<OptionRecord>(f.options[i]).name;
          if (name.kind == Text::kPlain && name.utf8 == f.defaultName) {
            b.defaultOption = static_cast<uint16_t>(i + 1);
            found = true;
          }
        }
        if (!found) return Fail("the feature has no option named \"" + f.defaultName + "\"", f.defaultLine);
      }
    }

    // Record IDs per type, with the line that declared each.
    std::map<uint16_t, std::map<uint16_t, int>> ids;
    for (size_t i = 0; i < records_.size(); ++i) {
      if (dropped_.count(i)) continue;
      const Record& r = records_[i];
      auto& perType = ids[r.type];
      // Checked after numbering and without the dropped records, so a replaced record does not
      // clash with its new form. The table filled here is what the references below are checked
      // against.
      if (perType.count(r.id)) {
        return Fail("record " + std::to_string(r.id) + " of type " + std::to_string(r.type) +
                        " is already defined at " + DefinedAt(perType[r.id], lines_[i]),
                    lines_[i]);
      }
      perType[r.id] = lines_[i];
    }

    // Inline sizes become size records after the highest size ID written.
    uint16_t nextSize = 1;
    // With sizes 3 and 7 written, the first inline size gets 8; with none written it gets 1. If
    // 65535 is taken, the sum wraps to 0, which the loop below reads as no IDs left.
    if (!ids[17].empty()) nextSize = static_cast<uint16_t>(ids[17].rbegin()->first + 1);
    // Equal inline sizes share one record. The four numbers are the key, so a second (100 200 90
    // 190) reuses the first one's ID.
    std::map<std::array<uint16_t, 4>, uint16_t> inlineSizes;
    for (Fix& f : fixes_) {
      // References held by removed records are not resolved, so they neither report missing
      // targets nor create size records that nobody uses.
      if (dropped_.count(f.record)) continue;
      uint16_t value = f.id;
      if (f.kind == Fix::kSize && f.isInline) {
        auto it = inlineSizes.find(f.size);
        if (it == inlineSizes.end()) {
          if (nextSize == 0) return Fail("too many size records", f.line);
          SizeRecord s;
          s.first = {f.size[0], f.size[1]};
          s.second = {f.size[2], f.size[3]};
          // The new record goes into the main file even when the record that refers to it is a
          // linked one. Appending is harmless here, as the loop runs over fixes_ and not over
          // records_.
          NewRecord(17, nextSize, false, f.line, s);
          ids[17][nextSize] = f.line;
          it = inlineSizes.emplace(f.size, nextSize).first;
          nextSize = static_cast<uint16_t>(nextSize + 1);
        }
        value = it->second;
      } else if (f.kind == Fix::kConstraint) {
        if (!f.label.empty()) {
          auto& labels = labels_[f.type];
          auto it = labels.find(f.label);
          if (it == labels.end()) {
            return Fail("no constraint" + std::to_string(f.type - 6) + " is labelled '" + f.label + "'", f.line);
          }
          // The label leads to a record index, and that record got its number at the start of this
          // function. In the messages, f.type - 6 turns types 7 and 8 back into the keywords
          // constraint1 and constraint2.
          value = records_[it->second].id;
        } else if (!ids[f.type].count(f.id)) {
          return Fail("there is no constraint" + std::to_string(f.type - 6) + " number " + std::to_string(f.id), f.line);
        }
      } else if (!ids[f.type].count(f.id)) {
        return Fail(f.what + ": there is no record " + std::to_string(f.id) + " of type " + std::to_string(f.type),
                    f.line);
      }
      *f.field(records_[f.record]) = value;
    }

    // Value array references: the array's ID becomes its index position.
    std::map<uint16_t, uint16_t> arrayPosition;
    uint16_t position = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
      // Positions start at 1 and follow the order in which the arrays are copied into the
      // Description below. If arrays 20 and 10 are written in that order, "array 20" becomes 1 and
      // "array 10" becomes 2.
      if (!dropped_.count(i) && records_[i].type == 20) arrayPosition[records_[i].id] = ++position;
    }
    for (const auto& ref : arrayRefs_) {
      // Must come before the rewriting below, where a missing ID would quietly be given position 0
      // by the map's operator[].
      if (!arrayPosition.count(ref.first)) {
        return Fail("there is no value array " + std::to_string(ref.first), ref.second);
      }
    }
    for (Record& r : records_) ForEachValue(r, [&](Value& v) {
      // The two bytes hold the array's ID, low byte first, and are replaced by its position in the
      // same form. This may run only once, as a second pass would read the positions as IDs.
      if (v.type == kArrayRef && v.bytes.size() == 2) {
        const uint16_t pos = arrayPosition[static_cast<uint16_t>(v.bytes[0] | (v.bytes[1] << 8))];
        v.bytes = {static_cast<uint8_t>(pos), static_cast<uint8_t>(pos >> 8)};
      }
    });

    if (!VersionTextValid(d_->versionText)) return Fail("the version text is not valid", 0);
    for (const VersionNeed& n : needs_) {
      // Compares with the format number as it stands at the end of the source. A list's text2
      // needs 0x400, so with format 0x200 the compilation fails at the line of that field.
      if (d_->formatVersion < n.format) {
        return Fail(n.what + " needs format " + Hex(n.format) + " or later (the source says format " +
                        Hex(d_->formatVersion) + ")",
                    n.line);
      }
    }
    for (size_t i = 0; i < records_.size(); ++i) {
      // Left until the end because the name may be given after the block, and because linked
      // records may have been removed again.
      if (!dropped_.count(i) && records_[i].linked && d_->linkedName.empty()) {
        return Fail("records in a linked block need the linked file's name: linked \"NAME\"", lines_[i]);
      }
    }

    d_->records.clear();
    for (size_t i = 0; i < records_.size(); ++i) {
      // The records are copied once everything has succeeded, so after a failed compilation the
      // Description has no records, though header values already read remain in it.
      if (!dropped_.count(i)) d_->records.push_back(records_[i]);
    }
    return true;
  }

  // Where the first of two records was written: "line N" in the same file,
  // "NAME:N" in another.
  std::string DefinedAt(int first, int second) const {
    // Both places share their upper bits when they lie in the same file; the line number is enough
    // then, as the message itself already names that file.
    if ((first >> kLineBits) == (second >> kLineBits)) return "line " + std::to_string(first & kLineMask);
    return Where(first);
  }

  static void Items(std::vector<Item>& items, const std::function<void(Value&)>& f) {
    for (Item& it : items) f(it.value);
  }
  // Calls f for the typed values in a record, so that Finish can translate array references. A new
  // record type that holds a Value must be added here, or its references would be written as IDs
  // instead of positions. Raw bodies and records without values are passed over.
  static void ForEachValue(Record& r, const std::function<void(Value&)>& f) {
    std::visit(
        [&](auto& b) {
          using T = std::decay_t<decltype(b)>;
          if constexpr (std::is_same_v<T, OptionRecord>) f(b.value);
          if constexpr (std::is_same_v<T, ConstraintRecord>) {
            f(b.condition.value);
            Items(b.flaggedItems, f);
            Items(b.items, f);
          }
          if constexpr (std::is_same_v<T, LayerRecord> || std::is_same_v<T, PjlRecord> ||
                        std::is_same_v<T, Type16Record> || std::is_same_v<T, DevInfoRecord>) {
            Items(b.conditions, f);
          }
          if constexpr (std::is_same_v<T, FontRecord>) {
            for (Value& v : b.entries) f(v);
          }
          if constexpr (std::is_same_v<T, DevInfoMapRecord>) {
            for (Value& v : b.values) f(v);
          }
          if constexpr (std::is_same_v<T, EntriesRecord>) {
            for (Entry& e : b.entries) f(e.value);
          }
        },
        r.body);
  }

  // Grows in the middle when a file is included, which ends the life of references to its tokens.
  std::vector<Token> t_;
  size_t p_ = 0;
  std::vector<std::string> files_;  // the source, then each included file
  std::set<size_t> dropped_;        // records taken out by remove or replace
  std::string base_;
  Description* d_;
  // An index in here identifies a record throughout the parser, so records are appended but not
  // erased or reordered.
  std::deque<Record> records_;
  // Parallel to records_: the place where record i was declared, in the packed form that Where
  // reads.
  std::vector<int> lines_;
  std::vector<Fix> fixes_;
  std::vector<FeatureInfo> features_;
  // Constraint type, then label, to the index in records_.
  std::map<uint16_t, std::map<std::string, size_t>> labels_;
  // The array ID and place of each array value read.
  std::vector<std::pair<uint16_t, int>> arrayRefs_;
  std::vector<VersionNeed> needs_;
  bool textsSeen_ = false;
};

}  // namespace

// The Description is reset first, so nothing from an earlier use survives. `error` is written only
// on failure.
bool Compile(const std::string& source, const std::string& sourceName, const std::string& baseFolder,
             Description* description, std::string* error) {
  *description = Description();
  std::vector<Token> tokens;
  int line = 0;
  std::string message;
  if (!Tokenize(source, &tokens, &line, &message)) {
    *error = sourceName + ":" + std::to_string(line) + ": " + message;
    return false;
  }
  // The parser writes through the `description` pointer as it goes; the tokens are moved into it,
  // as they are not needed here any more.
  Parser parser(std::move(tokens), sourceName, baseFolder, description);
  if (!parser.Run()) {
    *error = parser.Where(parser.errorLine) + ": " + parser.error;
    return false;
  }
  return true;
}

bool CompileToFiles(const std::string& source, const std::string& sourceName, const std::string& baseFolder,
                    Output* output, Description* description, std::string* error) {
  Description local;
  // Callers that want just the output may pass null for the Description; a local one then takes
  // its place.
  Description* d = description ? description : &local;
  if (!Compile(source, sourceName, baseFolder, d, error)) return false;
  std::string message;
  // Errors from the writer carry the source's name but no line, because the Description does not
  // record where its parts were written.
  if (!Write(*d, output, &message)) {
    *error = sourceName + ": " + message;
    return false;
  }
  return true;
}

}  // namespace ddc
