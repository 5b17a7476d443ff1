#include "model/pml_table.h"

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
  if (size <= kHeaderSize) return;
  CQzFile file;
  if (!file.Open(path, 0)) return;
  std::vector<uint8_t> bytes(size);
  if (file.Read(bytes.data(), size) != size) return;
  Accept(std::move(bytes));
}

CPmlTable CPmlTable::FromBytes(const std::vector<uint8_t>& bytes) {
  CPmlTable table;
  if (bytes.size() > kHeaderSize) table.Accept(std::vector<uint8_t>(bytes));
  return table;
}

bool CPmlTable::Accept(std::vector<uint8_t>&& b) {
  const uint64_t size = b.size();
  if (size <= kHeaderSize) return false;
  const uint32_t headerSize = Get16(b, 14);
  const uint32_t total = Get32(b, 16);
  const uint32_t e = Get16(b, 20);
  const uint32_t s = Get16(b, 22);
  const uint32_t stringBytes = Get32(b, 24);
  const uint32_t elementOffset = Get32(b, 28);
  const uint32_t indexOffset = Get32(b, 32);
  const uint32_t stringOffset = Get32(b, 36);
  // The areas follow the header without gaps and end with the file.
  if (headerSize != kHeaderSize || elementOffset != headerSize) return false;
  if (indexOffset != static_cast<uint64_t>(elementOffset) + 6ull * e) return false;
  if (stringOffset != static_cast<uint64_t>(indexOffset) + 4ull * s) return false;
  if (total != static_cast<uint64_t>(stringOffset) + stringBytes || total != size) return false;
  if (e < 2 || s < 1) return false;
  if (Get16(b, elementOffset + 4) != e || (Get32(b, indexOffset) & 0xFFFF) != s) return false;
  // Texts: each starts inside the area, and the area ends with a NUL so
  // that every text ends inside it.
  if (s > 1 && (stringBytes == 0 || b[stringOffset + stringBytes - 1] != 0)) return false;
  for (uint32_t n = 1; n < s; ++n) {
    if (Get32(b, indexOffset + 4 * n) >= stringBytes) return false;
  }
  // Elements: string numbers below S; a block link points forward inside
  // the table; a terminator is all zero; the last element ends a list, so
  // that every walk stops inside the table.
  for (uint32_t i = 1; i < e; ++i) {
    const size_t at = elementOffset + 6 * i;
    const uint32_t keyword = Get16(b, at);
    const uint32_t value = Get16(b, at + 2);
    const uint32_t child = Get16(b, at + 4);
    if (keyword >= s || value >= s) return false;
    if (keyword == 0 && (value != 0 || child != 0)) return false;
    if (child != 0 && (child <= i || child >= e)) return false;
  }
  if (Get16(b, elementOffset + 6 * (e - 1)) != 0) return false;
  image_ = std::move(b);
  elements_ = e;
  texts_ = s;
  elementOffset_ = elementOffset;
  indexOffset_ = indexOffset;
  stringOffset_ = stringOffset;
  stringBytes_ = stringBytes;
  return true;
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
