/*
 * Turns a typed page list into PageRange entries, appended to the caller's vector in typing order
 * without sorting or merging. ParsePageRanges cuts the text at commas and then at blanks, and
 * ReadWord scans each word for numbers and dashes. Nothing is reported as an error: characters
 * outside the grammar are passed over, so empty text adds no range.
 */
#include "specialpages/sp_page_ranges.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace Qzpf {

namespace {

// The cast matters because isdigit is undefined for negative values other than EOF, which a plain
// char can hold for non-ASCII bytes.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number at `*at` (digits only), clamped to the 32-bit range; `*at`
// moves past its digits.
int32_t Number(const std::string& word, size_t* at) {
  const size_t start = *at;
  while (*at < word.size() && IsDigit(word[*at])) ++*at;
  if (*at == start) return 0;
  // A successful strtoll leaves errno alone, so an old ERANGE would otherwise clamp a small
  // number.
  errno = 0;
  const long long v = std::strtoll(word.substr(start, *at - start).c_str(), nullptr, 10);
  // An open end is the largest number: a longer typed number is kept below it.
  if (errno == ERANGE || v >= kSPOpenEnd) return kSPOpenEnd - 1;
  return static_cast<int32_t>(v);
}

void ReadWord(const std::string& word, std::vector<PageRange>* ranges) {
  size_t at = 0;
  while (at < word.size()) {
    const char c = word[at];
    if (c == '-') {
      if (at + 1 < word.size() && word[at + 1] != '-') {
        ++at;
        ranges->push_back({kSPOpenStart, Number(word, &at)});
      } else {
        ranges->push_back({kSPOpenStart, kSPOpenEnd});
        ++at;
      }
    } else if (IsDigit(c)) {
      const int32_t first = Number(word, &at);
      if (at < word.size() && word[at] == '-') {
        // Only one dash is consumed when another follows: "3--5" gives {3, kSPOpenEnd}, then the
        // second dash gives {kSPOpenStart, 5}.
        if (at + 1 < word.size() && word[at + 1] != '-') {
          at += 1;
          ranges->push_back({first, Number(word, &at)});
        } else {
          ranges->push_back({first, kSPOpenEnd});
          ++at;
        }
      } else {
        ranges->push_back({first, first});
      }
    } else {
      ++at;  // outside the grammar: skipped
    }
  }
}

}  // namespace

void ParsePageRanges(const std::string& text, std::vector<PageRange>* ranges) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t comma = text.find(',', at);
    const std::string group = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    at = comma == std::string::npos ? text.size() : comma + 1;
    // Blanks around a '-' join the range: "3 - 5" is "3-5".
    std::string joined;
    for (size_t i = 0; i < group.size(); ++i) {
      if (group[i] == ' ') {
        size_t j = i;
        while (j < group.size() && group[j] == ' ') ++j;
        const bool beforeDash = j < group.size() && group[j] == '-';
        const bool afterDash = !joined.empty() && joined.back() == '-';
        // Any other run of blanks shrinks to one, so "4   6" stays two words and gives two single
        // pages.
        if (!beforeDash && !afterDash) joined += ' ';
        i = j - 1;
        continue;
      }
      joined += group[i];
    }
    size_t w = 0;
    while (w < joined.size()) {
      const size_t blank = joined.find(' ', w);
      const std::string word = joined.substr(w, blank == std::string::npos ? std::string::npos : blank - w);
      w = blank == std::string::npos ? joined.size() : blank + 1;
      ReadWord(word, ranges);
    }
  }
}

}  // namespace Qzpf
