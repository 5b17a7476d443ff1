#include "model/pml_table.h"

#include <md5.h>

#include <cstring>
#include <deque>
#include <map>
#include <set>

#include "model/printer_files.h"
#include "model/pml_tree.h"

namespace Qzpf {

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Get16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8);
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return Get16(b, at) | (Get16(b, at + 2) << 16);
}

// The statements of a list: the nodes after its placeholder.
const CParseNode* FirstStatement(const CParseNode* placeholder) {
  return placeholder ? placeholder->GetNext() : nullptr;
}

void WriteHeader(std::vector<uint8_t>& b, uint32_t total, uint32_t e, uint32_t s, uint32_t stringBytes) {
  std::memcpy(&b[4], "BPML", 4);
  Put16(b, 12, 1);
  Put16(b, 14, CPmlTable::kHeaderSize);
  Put32(b, 16, total);
  Put16(b, 20, e);
  Put16(b, 22, s);
  Put32(b, 24, stringBytes);
  Put32(b, 28, CPmlTable::kHeaderSize);
  Put32(b, 32, CPmlTable::kHeaderSize + 6 * e);
  Put32(b, 36, CPmlTable::kHeaderSize + 6 * e + 4 * s);
}

}  // namespace

void CPmlTable::MakeEmpty() {
  image_.assign(kHeaderSize, 0);
  Put32(image_, 8, 0xFFFFFFFFu);
  Put32(image_, 16, kHeaderSize);
  elements_ = texts_ = 0;
  elementOffset_ = indexOffset_ = stringOffset_ = stringBytes_ = 0;
}

CPmlTable::CPmlTable(const CPmlTree& tree) {
  const CParseNode* root = tree.GetRoot();
  // Elements: 1 for element 0, then per list its statements, their blocks
  // and a terminator.
  size_t count = 1;
  std::set<NString> texts;
  std::vector<const CParseNode*> lists = {root};
  while (!lists.empty()) {
    const CParseNode* placeholder = lists.back();
    lists.pop_back();
    ++count;  // the terminator
    for (const CParseNode* n = FirstStatement(placeholder); n; n = n->GetNext()) {
      ++count;
      texts.insert(n->GetKeyword());
      texts.insert(n->GetValue());
      if (n->GetFirstChild()) lists.push_back(n->GetFirstChild());
    }
    if (count > kMaxElements) throw CPmlError("the description holds more than 65535 elements");
  }
  if (texts.size() > kMaxTexts) throw CPmlError("the description holds more than 65534 texts");

  const uint32_t e = static_cast<uint32_t>(count);
  const uint32_t s = static_cast<uint32_t>(texts.size() + 1);
  uint64_t stringBytes = 0;
  for (const NString& t : texts) stringBytes += t.size() + 1;
  const uint64_t total = kHeaderSize + 6ull * e + 4ull * s + stringBytes;
  if (total > 0x7FFFFFFFull) throw CPmlError("the description's texts are too large");

  image_.assign(static_cast<size_t>(total), 0);
  WriteHeader(image_, static_cast<uint32_t>(total), e, s, static_cast<uint32_t>(stringBytes));
  elements_ = e;
  texts_ = s;
  elementOffset_ = kHeaderSize;
  indexOffset_ = kHeaderSize + 6 * e;
  stringOffset_ = indexOffset_ + 4 * s;
  stringBytes_ = static_cast<uint32_t>(stringBytes);

  // Texts in ascending byte order, numbered from 1.
  std::map<NString, uint32_t> numbers;
  Put32(image_, indexOffset_, s);
  uint32_t number = 1;
  uint32_t offset = 0;
  for (const NString& t : texts) {
    numbers[t] = number;
    Put32(image_, indexOffset_ + 4 * number, offset);
    std::memcpy(&image_[stringOffset_ + offset], t.data(), t.size());
    offset += static_cast<uint32_t>(t.size() + 1);
    ++number;
  }

  // Lists breadth first: each list's owner learns where the list starts.
  std::deque<std::pair<uint32_t, const CParseNode*>> queue = {{0, FirstStatement(root)}};
  uint32_t next = 1;
  while (!queue.empty()) {
    const auto [owner, first] = queue.front();
    queue.pop_front();
    Put16(image_, elementOffset_ + 6 * owner + 4, next);
    for (const CParseNode* n = first; n; n = n->GetNext()) {
      const size_t at = elementOffset_ + 6 * next;
      Put16(image_, at, numbers[n->GetKeyword()]);
      Put16(image_, at + 2, numbers[n->GetValue()]);
      if (n->GetFirstChild()) queue.emplace_back(next, FirstStatement(n->GetFirstChild()));
      ++next;
    }
    ++next;  // the terminator stays {0, 0, 0}
  }
  Put16(image_, elementOffset_ + 4, e);
}

CPmlTable::CPmlTable(const WString& path) {
  MakeEmpty();
  const uint32_t size = GetFileSizeByName(path);
  if (size <= kHeaderSize) {
    problem_ = "it is " + std::to_string(size) + " bytes long; a compiled table has at least " +
               std::to_string(kHeaderSize + 1);
    return;
  }
  if (size > kMaxFileBytes) {
    problem_ = "it is larger than 256 MB";
    return;
  }
  CQzFile file;
  if (!file.Open(path, 0)) {
    problem_ = "it cannot be opened";
    return;
  }
  std::vector<uint8_t> bytes(size);
  const uint32_t got = file.Read(bytes.data(), size);
  if (got != size) {
    problem_ = "only " + std::to_string(got) + " of its " + std::to_string(size) + " bytes could be read";
    return;
  }
  Accept(std::move(bytes));
}

CPmlTable CPmlTable::FromBytes(const std::vector<uint8_t>& bytes) {
  CPmlTable table;
  if (bytes.size() > kHeaderSize) {
    table.Accept(std::vector<uint8_t>(bytes));
  } else {
    table.problem_ = "it is " + std::to_string(bytes.size()) + " bytes long; a compiled table has at least " +
                     std::to_string(kHeaderSize + 1);
  }
  return table;
}

bool CPmlTable::Accept(std::vector<uint8_t>&& b) {
  problem_ = Check(b);
  if (!problem_.empty()) return false;
  image_ = std::move(b);
  elements_ = Get16(image_, 20);
  texts_ = Get16(image_, 22);
  stringBytes_ = Get32(image_, 24);
  elementOffset_ = Get32(image_, 28);
  indexOffset_ = Get32(image_, 32);
  stringOffset_ = Get32(image_, 36);
  return true;
}

std::string CPmlTable::Check(const std::vector<uint8_t>& b) {
  const uint64_t size = b.size();
  if (size <= kHeaderSize) return "it is only " + std::to_string(size) + " bytes long";
  const uint32_t headerSize = Get16(b, 14);
  const uint32_t total = Get32(b, 16);
  const uint32_t e = Get16(b, 20);
  const uint32_t s = Get16(b, 22);
  const uint32_t stringBytes = Get32(b, 24);
  const uint32_t elementOffset = Get32(b, 28);
  const uint32_t indexOffset = Get32(b, 32);
  const uint32_t stringOffset = Get32(b, 36);
  // The areas follow the header without gaps and end with the file.
  if (headerSize != kHeaderSize || elementOffset != headerSize) return "its header is damaged";
  if (indexOffset != static_cast<uint64_t>(elementOffset) + 6ull * e ||
      stringOffset != static_cast<uint64_t>(indexOffset) + 4ull * s ||
      total != static_cast<uint64_t>(stringOffset) + stringBytes) {
    return "its header's areas do not fit together";
  }
  if (total != size) {
    return "it is " + std::to_string(size) + " bytes long where its header says " + std::to_string(total) +
           (size < total ? " (cut short)" : "");
  }
  if (e < 2 || s < 1) return "its header counts no element";
  if (Get16(b, elementOffset + 4) != e || (Get32(b, indexOffset) & 0xFFFF) != s) {
    return "its header and its first records disagree";
  }
  // Texts: each starts inside the area, and the area ends with a NUL so
  // that every text ends inside it.
  if (s > 1 && (stringBytes == 0 || b[stringOffset + stringBytes - 1] != 0)) return "its last text is not ended";
  for (uint32_t n = 1; n < s; ++n) {
    if (Get32(b, indexOffset + 4 * n) >= stringBytes) return "text " + std::to_string(n) + " lies outside the texts";
  }
  // Elements: string numbers below S; a block link points forward inside
  // the table; a terminator is all zero; the last element ends a list, so
  // that every walk stops inside the table.
  for (uint32_t i = 1; i < e; ++i) {
    const size_t at = elementOffset + 6 * i;
    const uint32_t keyword = Get16(b, at);
    const uint32_t value = Get16(b, at + 2);
    const uint32_t child = Get16(b, at + 4);
    const std::string element = "element " + std::to_string(i);
    if (keyword >= s || value >= s) return element + " names a text that does not exist";
    if (keyword == 0 && (value != 0 || child != 0)) return element + " ends a list but holds a value or a block";
    if (child != 0 && (child <= i || child >= e)) return element + " links to a block outside the table";
  }
  if (Get16(b, elementOffset + 6 * (e - 1)) != 0) return "its last list is not ended";
  // Every element belongs to one list only and every list to one owner: a
  // list shared by several elements (or the tail of another list) would be
  // expanded once per path by whoever walks the table, growing without
  // bound against the table's size. Blocks nest no deeper than text can.
  std::vector<uint8_t> reached(e, 0);
  std::vector<std::pair<uint32_t, int>> lists = {{1, 0}};
  while (!lists.empty()) {
    const auto [start, depth] = lists.back();
    lists.pop_back();
    if (depth > CPmlTree::kMaxBlockDepth) {
      return "its blocks nest deeper than " + std::to_string(CPmlTree::kMaxBlockDepth);
    }
    for (uint32_t i = start;; ++i) {  // ends: the last element is a terminator
      if (reached[i]) return "element " + std::to_string(i) + " is reached from more than one block";
      reached[i] = 1;
      const size_t at = elementOffset + 6 * i;
      if (Get16(b, at) == 0) break;
      if (const uint32_t child = Get16(b, at + 4)) lists.emplace_back(child, depth + 1);
    }
  }
  return std::string();
}

bool CPmlTable::Write(const WString& path) const {
  CQzFile file;
  if (!file.Open(path, 1)) return false;
  const uint32_t total = static_cast<uint32_t>(image_.size());
  // Header, elements, string index and texts lie one after another.
  return file.Write(image_.data(), total) == total;
}

bool CPmlTable::WriteCache(const WString& path, uint32_t stamp) {
  Put32(image_, 8, stamp);
  std::memcpy(&image_[4], "CPML", 4);
  return Write(path);
}

uint32_t CPmlTable::GetStamp() const { return Get32(image_, 8); }

uint32_t CPmlTable::Checksum() const {
  MD5_CTX md5;
  MD5Init(&md5);
  const uint8_t zero[4] = {};
  MD5Update(&md5, image_.data(), 8);
  MD5Update(&md5, zero, 4);
  MD5Update(&md5, image_.data() + 12, image_.size() - 12);
  uint8_t digest[MD5_DIGEST_LENGTH] = {};
  MD5Final(digest, &md5);
  return static_cast<uint32_t>(digest[0]) | (static_cast<uint32_t>(digest[1]) << 8) |
         (static_cast<uint32_t>(digest[2]) << 16) | (static_cast<uint32_t>(digest[3]) << 24);
}

bool CPmlTable::WriteCheckedCache(const WString& path, uint32_t stamp) {
  std::memcpy(&image_[4], "CPML", 4);
  return WriteCache(path, stamp ^ Checksum());
}

bool CPmlTable::IsCheckedCache(uint32_t stamp) const {
  return !IsEmpty() && std::memcmp(&image_[4], "CPML", 4) == 0 && GetStamp() == (stamp ^ Checksum());
}

uint16_t CPmlTable::Element(unsigned index, unsigned field) const {
  if (index >= elements_) return 0;
  return static_cast<uint16_t>(Get16(image_, elementOffset_ + 6 * index + 2 * field));
}

unsigned CPmlTable::GetKeywordNumber(unsigned index) const { return Element(index, 0); }

unsigned CPmlTable::GetChild(unsigned index) const { return index == 0 ? 0 : Element(index, 2); }

unsigned CPmlTable::GetNext(unsigned index) const {
  if (index == 0 || index + 1 >= elements_) return 0;
  return Element(index + 1, 0) != 0 ? index + 1 : 0;
}

const char* CPmlTable::Text(unsigned number) const {
  if (number == 0 || number >= texts_) return "";
  return reinterpret_cast<const char*>(&image_[stringOffset_ + Get32(image_, indexOffset_ + 4 * number)]);
}

const char* CPmlTable::GetKeyword(unsigned index) const { return Text(Element(index, 0)); }

const char* CPmlTable::GetValue(unsigned index) const { return Text(Element(index, 1)); }

}  // namespace Qzpf
