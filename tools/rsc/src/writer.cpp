// Writer of resource modules.
#include "rsc/writer.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace rsc {

namespace {

constexpr unsigned char kMagic[8] = {'P', 'C', 'L', 'R', 'S', 'R', 'C', 1};
// The header holds the magic, the entry count and a zero word. An entry holds type, name,
// language, a zero half-word, data offset and data size: 4 + 4 + 2 + 2 + 4 + 4 bytes.
constexpr size_t kHeaderSize = 16;
constexpr size_t kEntrySize = 20;
// Set in a type or name word that holds the offset of a text instead of a number. Offsets must
// therefore stay below this bit.
constexpr uint32_t kTextFlag = 0x80000000u;

// Folds ASCII and Latin-1 letters only, for example 0xE9 to 0xC9. 0xF7 is the division sign and
// has no capital; 0xFF is left alone because its capital lies outside Latin-1. Other units compare
// as they are.
char16_t Upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void Align4(std::vector<uint8_t>& b) {
  while (b.size() % 4) b.push_back(0);
}

}  // namespace

Id Id::Text(const std::u16string& text) {
  Id id;
  id.isText_ = true;
  id.text_ = text;
  return id;
}

// Gives the directory order and also decides what counts as a duplicate. Numbers come before
// texts, texts compare without case, and a text that is a prefix of another comes first.
int Id::Compare(const Id& other) const {
  if (isText_ != other.isText_) return isText_ ? 1 : -1;
  if (!isText_) return number_ < other.number_ ? -1 : number_ > other.number_ ? 1 : 0;
  size_t n = std::min(text_.size(), other.text_.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t a = Upper(text_[i]);
    char16_t b = Upper(other.text_[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return text_.size() < other.text_.size() ? -1 : text_.size() > other.text_.size() ? 1 : 0;
}

bool ModuleWriter::Add(const Id& type, const Id& name, uint16_t language, std::vector<uint8_t> data) {
  for (const Id* id : {&type, &name}) {
    // A text's length is stored in 16 bits in the module, and an empty text is not accepted as a
    // type or name.
    if (id->isText() && (id->text().empty() || id->text().size() > 0xFFFF)) return false;
  }
  for (const Entry& e : entries_) {
    // Because Compare ignores case, "logo" is refused after "Logo" for the same type and language.
    // The entries stay unchanged on a refusal.
    if (e.type.Compare(type) == 0 && e.name.Compare(name) == 0 && e.language == language) return false;
  }
  entries_.push_back(Entry{type, name, language, std::move(data)});
  return true;
}

// Stores the UTF-16 units low byte first with no terminator, so "Hi" takes 4 bytes and an empty
// text gives an entry of size 0.
bool ModuleWriter::AddString(uint16_t id, const std::u16string& text, uint16_t language) {
  std::vector<uint8_t> data;
  data.reserve(text.size() * 2);
  for (char16_t c : text) {
    data.push_back(static_cast<uint8_t>(c));
    data.push_back(static_cast<uint8_t>(c >> 8));
  }
  return Add(Id(kTypeString), Id(id), language, std::move(data));
}

std::vector<uint8_t> ModuleWriter::Build() const {
  std::vector<const Entry*> sorted;
  for (const Entry& e : entries_) sorted.push_back(&e);
  // Add lets no two entries share type, name and language, so this order has no ties and the
  // module does not depend on the order of the Add calls.
  std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
    int c = a->type.Compare(b->type);
    if (c) return c < 0;
    c = a->name.Compare(b->name);
    if (c) return c < 0;
    return a->language < b->language;
  });

  // The directory is reserved as zeros so that texts and data can be appended behind it at their
  // final offsets. With three entries the first text lands at 16 + 3 * 20 = 76.
  std::vector<uint8_t> out(kHeaderSize + kEntrySize * sorted.size(), 0);
  std::copy(kMagic, kMagic + sizeof kMagic, out.begin());
  Put32(out, 8, static_cast<uint32_t>(sorted.size()));
  Put32(out, 12, 0);

  // Name texts after the directory, each once.
  std::map<std::u16string, uint32_t> texts;
  // Returns the directory word for an id, appending its text to out on first use. The map is keyed
  // by the exact spelling, so "Logo" and "LOGO" under two types are stored separately.
  auto encode = [&](const Id& id) -> uint32_t {
    if (!id.isText()) return id.number();
    auto it = texts.find(id.text());
    if (it != texts.end()) return it->second;
    uint32_t at = static_cast<uint32_t>(out.size());
    out.push_back(static_cast<uint8_t>(id.text().size()));
    out.push_back(static_cast<uint8_t>(id.text().size() >> 8));
    for (char16_t c : id.text()) {
      out.push_back(static_cast<uint8_t>(c));
      out.push_back(static_cast<uint8_t>(c >> 8));
    }
    // A text is its 16-bit length, its units, then padding: "name" takes 2 + 8 bytes and is padded
    // to 12.
    Align4(out);
    uint32_t value = kTextFlag | at;
    texts[id.text()] = value;
    return value;
  };
  // All ids are encoded before any data is appended, which keeps the texts together. The words
  // wait here, in the order of sorted, until the entries are filled in.
  std::vector<uint32_t> types, names;
  for (const Entry* e : sorted) {
    types.push_back(encode(e->type));
    names.push_back(encode(e->name));
  }
  // Then the data, each piece on a 4-byte boundary.
  for (size_t i = 0; i < sorted.size(); ++i) {
    const Entry* e = sorted[i];
    Align4(out);
    size_t at = out.size();
    out.insert(out.end(), e->data.begin(), e->data.end());
    // Keeps the data offsets clear of the text flag and within the 32-bit fields.
    if (out.size() > 0x7FFFFFFFu) throw std::length_error("resource module larger than 2 GiB");
    size_t d = kHeaderSize + kEntrySize * i;
    Put32(out, d, types[i]);
    Put32(out, d + 4, names[i]);
    Put16(out, d + 8, e->language);
    Put16(out, d + 10, 0);
    Put32(out, d + 12, static_cast<uint32_t>(at));
    Put32(out, d + 16, static_cast<uint32_t>(e->data.size()));
  }
  // Pads the end of the module too; the last entry's size does not count these zeros.
  Align4(out);
  return out;
}

// The comment goes behind a single "//", so it must be one line. An empty block still gets an
// array of one zero, since C++ has no arrays of length zero, while the size symbol says 0.
std::string CppSourceFor(const std::vector<uint8_t>& block, const std::string& comment) {
  std::ostringstream s;
  s << "// " << comment << "\n"
    << "// The resources of this module, found by the platform layer through the\n"
    << "// two exported symbols below.\n"
    << "#include <cstdint>\n\n"
    << "extern \"C\" {\n"
    << "__attribute__((visibility(\"default\"))) extern const unsigned char pcl_module_resources[];\n"
    << "__attribute__((visibility(\"default\"))) extern const std::uint32_t pcl_module_resources_size;\n\n"
    << "alignas(8) const unsigned char pcl_module_resources[" << (block.empty() ? 1 : block.size()) << "] = {";
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < block.size(); ++i) {
    if (i % 16 == 0) s << "\n   ";
    s << " 0x" << kHex[block[i] >> 4] << kHex[block[i] & 15] << ",";
  }
  if (block.empty()) s << "0";
  s << "\n};\n"
    << "const std::uint32_t pcl_module_resources_size = " << block.size() << ";\n"
    << "}\n";
  return s.str();
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
  // The temporary file lies beside the target, so the rename stays within one file system and
  // replaces the target in one step. The process id keeps two running tools from sharing it.
  std::string temp = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only now, as on a full disk, is still seen
    // by the test below.
    out.close();
    if (!out) {
      if (error) *error = "cannot write '" + temp + "'";
      remove(temp.c_str());
      return false;
    }
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot write '" + path + "'";
    remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace rsc
