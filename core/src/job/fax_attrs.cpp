// Direct-fax destination lists and the attribute line of one destination.
#include "core/fax_attrs.h"

#include <cstring>
#include <string>

#include "core/printer_data.h"
#include "core/scramble.h"
#include "win/heap.h"
#include "win/locale.h"

namespace {

constexpr char16_t kTag[8] = {u'D', u'F', u'A', u'X', u'0', u'0', u'1', 0};

// Limits of the composed parts, in characters.
constexpr size_t kNumberAndItemsLimit = 128;
constexpr size_t kTextItemsLimit = 46;
constexpr size_t kListDigitsLimit = 80;

WORD Get16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// A wide text of an entry field of `bytes` bytes, up to its terminator.
std::u16string FieldText(const BYTE* p, size_t bytes) {
  std::u16string s;
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    const char16_t c = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
    if (c == 0) break;
    s.push_back(c);
  }
  return s;
}

std::u16string Text(const WCHAR* s, size_t room) {
  std::u16string out;
  for (size_t i = 0; i < room && s[i] != 0; ++i) out.push_back(s[i]);
  return out;
}

std::u16string Decimal(uint32_t v, int width = 0) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v != 0);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), u'0');
  return digits;
}

bool ToAnsi(const std::u16string& wide, std::string* out) {
  out->clear();
  if (wide.empty()) return true;
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                    nullptr);
  if (n <= 0) return false;
  out->resize(static_cast<size_t>(n));
  return WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &(*out)[0], n, nullptr,
                             nullptr) == n;
}

// The scrambled form of a text: its ANSI bytes scrambled and encoded.
bool Scrambled(const std::u16string& text, std::u16string* out) {
  std::string ansi;
  if (!ToAnsi(text, &ansi) || ansi.empty()) return false;
  const int32_t size = UTIL_Base64EncodedSize(static_cast<int32_t>(ansi.size()));
  if (size <= 0) return false;
  std::string encoded(static_cast<size_t>(size), '\0');
  int32_t chars = 0;
  if (UTIL_ScrambleEncode(ansi.data(), static_cast<int32_t>(ansi.size()), &encoded[0], &chars, size) != 0) {
    return false;
  }
  out->assign(encoded.begin(), encoded.begin() + chars);
  return true;
}

// "1,23" to "001023": groups of one or two digits, padded to three.
bool ConvertList(const std::u16string& list, std::u16string* out) {
  out->clear();
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(u',', start);
    const std::u16string group = list.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
    if (group.empty() || group.size() > 2) return false;
    for (char16_t c : group) {
      if (c < u'0' || c > u'9') return false;
    }
    out->append(3 - group.size(), u'0');
    out->append(group);
    if (comma == std::u16string::npos) break;
    start = comma + 1;
  }
  return out->size() <= kListDigitsLimit;
}

// A text item of format 2: scrambled unless it is stored so. `plain`
// receives the length that counts against the limits.
bool ItemText(const std::u16string& text, DWORD format, BOOL storedScrambled, std::u16string* out, size_t* plain) {
  *plain = text.size();
  if (format != FAX_FORMAT_ENCODED || storedScrambled) {
    *out = text;
    return true;
  }
  return Scrambled(text, out);
}

}  // namespace

extern "C" {

void* JOB_GetFaxSendList(HANDLE printer, DWORD length, const void* source, WORD* count) {
  void* stored = nullptr;
  DWORD size = length;
  const BYTE* bytes = static_cast<const BYTE*>(source);
  if (bytes == nullptr) {
    if (!STORE_ReadFaxSendList(printer, &stored, &size)) return nullptr;
    bytes = static_cast<const BYTE*>(stored);
  }
  void* copy = nullptr;
  // A list must hold what its count says: every later reader trusts it.
  if (bytes != nullptr && size >= FAX_HEADER_BYTES && std::memcmp(bytes, kTag, sizeof(kTag)) == 0 &&
      static_cast<uint64_t>(size) >= FAX_HEADER_BYTES + uint64_t{FAX_ENTRY_BYTES} * Get16(bytes + FAX_COUNT_OFFSET)) {
    copy = GlobalAlloc(GPTR, size);
    if (copy != nullptr) {
      std::memcpy(copy, bytes, size);
      if (count != nullptr) *count = Get16(bytes + FAX_COUNT_OFFSET);
    }
  }
  if (stored != nullptr) GlobalFree(stored);
  return copy;
}

int JOB_FreeFaxSendList(void* list) {
  if (list != nullptr) GlobalFree(list);
  return 1;
}

int JOB_CopyFaxHeader(const void* list, void* header) {
  if (list == nullptr || header == nullptr) return 0;
  std::memcpy(header, list, FAX_HEADER_BYTES);
  return 1;
}

int JOB_CopyFaxDestination(const void* list, DWORD index, void* entry) {
  if (list == nullptr || entry == nullptr) return 0;
  const BYTE* bytes = static_cast<const BYTE*>(list);
  if (index >= Get16(bytes + FAX_COUNT_OFFSET)) return 0;
  std::memcpy(entry, bytes + FAX_HEADER_BYTES + static_cast<size_t>(FAX_ENTRY_BYTES) * index, FAX_ENTRY_BYTES);
  return 1;
}

int JOB_BuildFaxAttribute(DWORD format, const void* entryBlock, const FAX_SENDER* sender, DWORD capacity,
                          BOOL quoted, BOOL storedScrambled, LPSTR output, INT* length, DWORD numberStyle) {
  if (entryBlock == nullptr || sender == nullptr || length == nullptr) return 0;
  if (format != FAX_FORMAT_NUMBER && format != FAX_FORMAT_ENCODED) return 0;
  const BYTE* e = static_cast<const BYTE*>(entryBlock);
  const std::u16string number = FieldText(e + FAX_ENTRY_NUMBER, 258);

  // The number part, and its length as counted (scrambled texts count their
  // plain length).
  std::u16string parts;
  size_t counted = 0;
  std::u16string textItems;
  size_t textCounted = 0;
  auto add = [&](const std::u16string& part, size_t countAs) {
    parts += part;
    counted += countAs;
  };

  if (Get16(e + FAX_ENTRY_NUMBER_KIND) == 1) {
    const std::u16string shown =
        numberStyle == 1 && number.size() < 4 ? std::u16string(4 - number.size(), u'0') + number : number;
    const std::u16string quotedNumber = u"'" + shown + u"'";
    add(quotedNumber, quotedNumber.size());
  } else {
    const WORD selector = Get16(e + FAX_ENTRY_PREFIX);
    std::u16string prefix;
    WORD g = sender->flagNoPrefix;
    if (selector == 2) {
      prefix = Text(sender->prefixA, 6);
      g = sender->flagA;
    } else if (selector == 1) {
      prefix = Text(sender->prefixB, 6);
      g = sender->flagB;
    }
    add(prefix + number, prefix.size() + number.size());

    const WORD subKind = Get16(e + FAX_ENTRY_SUB_KIND);
    if (subKind == 2) {
      std::u16string digits;
      if (!ConvertList(FieldText(e + FAX_ENTRY_LIST, 120), &digits)) return 0;
      const std::u16string item = u"{" + Decimal(1) + Decimal(Get16(e + FAX_ENTRY_LIST_CODE), 4) +
                                  Decimal(Get16(e + FAX_ENTRY_LIST_FLAG) == 1 ? 1 : 0) + digits + u"}";
      add(item, item.size());
    } else if (subKind == 1) {
      const std::u16string text = FieldText(e + FAX_ENTRY_SUB_TEXT, 18);
      std::u16string shown;
      size_t plain = 0;
      if (!text.empty() && !ItemText(text, format, storedScrambled, &shown, &plain)) return 0;
      const std::u16string head = u"{" + Decimal(4) + Decimal(Get16(e + FAX_ENTRY_SUB_CODE), 4);
      add(head + shown + u"}", head.size() + plain + 1);
    }
    const std::u16string item2 = u"{" + Decimal(2) + Decimal(g != 0 ? 1 : 0) + u"}";
    add(item2, item2.size());
    const WORD mode = Get16(e + FAX_ENTRY_MODE);
    if (mode > 2) return 0;
    const std::u16string item3 = u"{" + Decimal(3) + Decimal(mode * 2u) + u"}";
    add(item3, item3.size());

    const std::u16string text5 = FieldText(e + FAX_ENTRY_ITEM5, 42);
    if (!text5.empty()) {
      textItems += u"{5" + text5 + u"}";
      textCounted += text5.size() + 3;
    }
    const std::u16string text6 = FieldText(e + FAX_ENTRY_ITEM6, 42);
    if (!text6.empty()) {
      std::u16string shown;
      size_t plain = 0;
      if (!ItemText(text6, format, storedScrambled, &shown, &plain)) return 0;
      textItems += u"{6" + shown + u"}";
      textCounted += plain + 3;
    }
  }

  if (counted > kNumberAndItemsLimit || textCounted > kTextItemsLimit) {
    *length = -1;
    return 0;
  }
  std::string numberAndItems;
  if (!ToAnsi(parts, &numberAndItems)) return 0;
  if (output == nullptr) {
    *length = static_cast<INT>(numberAndItems.size());
    return 1;
  }

  std::string texts;
  if (!ToAnsi(textItems, &texts)) return 0;
  const char* key = format == FAX_FORMAT_ENCODED ? "@FAEN=" : "@FANU=";
  std::string line = quoted ? std::string("@PJL SET JOBATTR=\"") + key : std::string(key);
  line += numberAndItems;
  line += texts;
  if (quoted) line += "\"";
  line += "\r\n";
  if (line.size() > capacity) {
    *length = 0;
    return 0;
  }
  std::memcpy(output, line.data(), line.size());
  if (line.size() < capacity) output[line.size()] = 0;
  *length = static_cast<INT>(line.size());
  return 1;
}

}  // extern "C"
