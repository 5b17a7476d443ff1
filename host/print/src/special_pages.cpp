// Special pages of a document (covers, inserts, exception pages) as
// pclprint takes them: setting words turned into the records of the
// special-pages settings, with the codes of the sample printer's
// special-pages description.
#include <cstdlib>
#include <cstring>

#include "host/print.h"

namespace host {

namespace {

struct Code {
  const char* word;
  uint8_t code;
};

// Cover printing ("CoverPrintingOptions"), paper sizes ("SPPaperSize"),
// paper types ("SPPaperType"), colours ("SPPaperColor") and the sides of
// exception pages ("ExceptionDuplex").
const Code kPrinting[] = {{"blank", 0}, {"front", 1}, {"back", 2}, {"both", 3}};
const Code kPaper[] = {{"a4", 9}, {"letter", 1}, {"legal", 5}, {"a3", 8}, {"a5", 11}};
const Code kType[] = {{"plain", 0}, {"thick", 1},        {"thin", 2},
                      {"recycled", 3}, {"transparency", 4}, {"labels", 5}};
const Code kColour[] = {{"white", 0}, {"yellow", 1}, {"blue", 2}, {"pink", 3}, {"green", 4}};
const Code kSides[] = {{"same", 0}, {"one-sided", 1}, {"two-sided", 2}};
// Cover options ("CoverOptions"): a front cover only, a back cover only,
// both covers each of its own paper.
constexpr uint8_t kFrontCover = 1, kBackCover = 2, kBothDifferent = 4;

template <size_t N, typename T>
bool Lookup(const Code (&codes)[N], const std::string& word, T* code) {
  for (const Code& c : codes) {
    if (word == c.word) {
      *code = c.code;
      return true;
    }
  }
  return false;
}

template <size_t N>
std::string Words(const Code (&codes)[N]) {
  std::string all;
  for (size_t i = 0; i < N; ++i) all += (i ? ", " : "") + std::string(codes[i].word);
  return all;
}

bool Number(const std::string& text, long low, long high, uint16_t* value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5) return false;
  const long v = std::strtol(text.c_str(), nullptr, 10);
  if (v < low || v > high) return false;
  *value = static_cast<uint16_t>(v);
  return true;
}

struct Paper {
  uint16_t size = 9;
  uint8_t type = 0, colour = 0;
  // A size the user gives ("SpecifySize", code 256), in tenths of a
  // millimetre; 0 for a named size.
  uint16_t customX = 0, customY = 0;
};

constexpr uint16_t kSpecifySize = 256;

// "WIDTHxLENGTH" in whole millimetres (10 to 1200 each).
bool CustomSize(const std::string& word, Paper* paper) {
  const size_t x = word.find('x');
  uint16_t width = 0, length = 0;
  if (x == std::string::npos || !Number(word.substr(0, x), 10, 1200, &width) ||
      !Number(word.substr(x + 1), 10, 1200, &length)) {
    return false;
  }
  paper->size = kSpecifySize;
  paper->customX = static_cast<uint16_t>(width * 10);
  paper->customY = static_cast<uint16_t>(length * 10);
  return true;
}

// "[/PAPER[/TYPE[/COLOUR]]]" after the first part of a value.
bool ParsePaper(const std::string& rest, Paper* paper, std::string* why) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at < rest.size()) {
    const size_t next = rest.find('/', at);
    parts.push_back(rest.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next == std::string::npos ? rest.size() : next + 1;
  }
  if (parts.size() > 3) {
    *why = "the paper of a special page is PAPER/TYPE/COLOUR";
    return false;
  }
  if (parts.size() > 0 && !Lookup(kPaper, parts[0], &paper->size) && !CustomSize(parts[0], paper)) {
    *why = "special-page paper takes " + Words(kPaper) + " or WIDTHxLENGTH in millimetres (10 to 1200), not \"" +
           parts[0] + "\"";
    return false;
  }
  if (parts.size() > 1 && !Lookup(kType, parts[1], &paper->type)) {
    *why = "special-page paper type takes " + Words(kType) + ", not \"" + parts[1] + "\"";
    return false;
  }
  if (parts.size() > 2 && !Lookup(kColour, parts[2], &paper->colour)) {
    *why = "special-page colour takes " + Words(kColour) + ", not \"" + parts[2] + "\"";
    return false;
  }
  return true;
}

void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

bool ParseSpecialPagesSetting(const std::string& name, const std::string& value, PrintSettings* settings,
                              std::string* why) {
  why->clear();
  if (name != "cover-front" && name != "cover-back" && name != "insert" && name != "exception") return false;
  const size_t slash = value.find('/');
  const std::string head = value.substr(0, slash);
  Paper paper;
  if (slash != std::string::npos && !ParsePaper(value.substr(slash + 1), &paper, why)) return false;
  std::vector<uint8_t>& out = settings->specialPages;
  // Units code 0 (millimetres); a custom size in tenths of a millimetre.
  if (name == "cover-front" || name == "cover-back") {
    uint8_t printing = 0;
    if (!Lookup(kPrinting, head, &printing)) {
      *why = name + " takes " + Words(kPrinting) + " (then /PAPER/TYPE/COLOUR), not \"" + head + "\"";
      return false;
    }
    const bool front = name == "cover-front";
    out.insert(out.end(), {static_cast<uint8_t>(front ? 1 : 2), 14, front ? kFrontCover : kBackCover});
    Put16(&out, paper.size);
    out.insert(out.end(), {paper.colour, paper.type, printing, 0, 0});
    Put16(&out, paper.customY);
    Put16(&out, paper.customX);
    return true;
  }
  if (name == "insert") {
    // PAGE[xCOUNT]: COUNT sheets after page PAGE (0: before the first).
    const size_t x = head.find('x');
    uint16_t page = 0, count = 1;
    if (!Number(head.substr(0, x), 0, 9999, &page) ||
        (x != std::string::npos && !Number(head.substr(x + 1), 1, 99, &count))) {
      *why = "insert takes PAGE or PAGExCOUNT (page 0 to 9999, 1 to 99 sheets), not \"" + head + "\"";
      return false;
    }
    out.insert(out.end(), {3, 17, 0});
    Put16(&out, paper.size);
    out.insert(out.end(), {paper.colour, paper.type, 0, 0});
    Put16(&out, count);
    Put16(&out, page);
    Put16(&out, paper.customY);
    Put16(&out, paper.customX);
    return true;
  }
  // exception=FIRST[-LAST][:SIDES]
  const size_t colon = head.find(':');
  const std::string range = head.substr(0, colon);
  const size_t dash = range.find('-');
  uint16_t first = 0, last = 0;
  uint8_t sides = 0;
  const bool rangeOk = Number(range.substr(0, dash), 1, 9999, &first) &&
                       (dash == std::string::npos ? (last = first, true)
                                                  : Number(range.substr(dash + 1), 1, 9999, &last)) &&
                       last >= first;
  if (!rangeOk || (colon != std::string::npos && !Lookup(kSides, head.substr(colon + 1), &sides))) {
    *why = "exception takes FIRST[-LAST][:" + Words(kSides) + "] (pages 1 to 9999), not \"" + head + "\"";
    return false;
  }
  out.insert(out.end(), {4, 16});
  Put16(&out, paper.size);
  out.insert(out.end(), {paper.colour, paper.type, sides, 0});
  Put16(&out, first);
  Put16(&out, last);
  Put16(&out, paper.customY);
  Put16(&out, paper.customX);
  return true;
}

std::vector<uint8_t> SpecialPagesBlob(const PrintSettings& settings) {
  if (settings.specialPages.empty()) return {};
  std::vector<uint8_t> blob(4, 0);
  blob.insert(blob.end(), settings.specialPages.begin(), settings.specialPages.end());
  blob.push_back(0);
  // The header counts the records; with both covers each records that it
  // was made as one of a pair of its own paper, as the special-pages
  // dialog makes them.
  uint32_t count = 0;
  std::vector<size_t> covers;
  for (size_t at = 4; at + 1 < blob.size() && blob[at] != 0 && blob[at + 1] != 0; at += blob[at + 1]) {
    ++count;
    if (blob[at] == 1 || blob[at] == 2) covers.push_back(at);
  }
  for (int i = 0; i < 4; ++i) blob[static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
  bool front = false, back = false;
  for (size_t at : covers) (blob[at] == 1 ? front : back) = true;
  if (front && back)
    for (size_t at : covers) blob[at + 2] = kBothDifferent;
  return blob;
}

}  // namespace host
