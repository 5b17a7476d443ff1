// The sample documents' text format: reading it and drawing its pages.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>

#include "host/print.h"
#include "plat/input_file.h"
#include "plat/shown_text.h"
#include "plat/sysroot.h"
#include "whole_number.h"
#include "win/error.h"

namespace host {

// What one line of a document is.
enum class LineKind { kNothing, kTitle, kSettings, kPage, kCommand };

namespace {

// Coordinates stay far inside what the device's resolution can scale.
constexpr long kLargestCoordinate = 100000;
// Bounds of a document and of its lines (samples/documents/README.md).
constexpr size_t kLargestDocument = 16u << 20;
// A document read page by page holds only one page in memory; its bound
// only keeps a runaway writer from printing without end.
constexpr size_t kLargestStreamedDocument = size_t{1} << 30;
constexpr size_t kLongestLine = 65536;

bool Number(std::string_view word, int* value) {
  long v = 0;
  if (!StrictWholeNumber(word, -kLargestCoordinate, kLargestCoordinate, &v)) return false;
  *value = static_cast<int>(v);
  return true;
}

bool Colour(std::string_view word, COLORREF* color) {
  if (word.size() != 7 || word[0] != '#') return false;
  unsigned long rgb = 0;
  for (size_t i = 1; i < word.size(); ++i) {
    const char c = word[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                    : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return false;
    rgb = rgb * 16 + static_cast<unsigned long>(digit);
  }
  *color = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return true;
}

struct NamedValue {
  const char* name;
  int value;
};

bool Named(std::string_view word, const NamedValue* table, size_t count, int* value) {
  for (size_t i = 0; i < count; ++i) {
    if (word == table[i].name) {
      *value = table[i].value;
      return true;
    }
  }
  return false;
}

const NamedValue kPenStyles[] = {{"solid", PS_SOLID}, {"dash", PS_DASH}, {"dot", PS_DOT},
                                 {"dashdot", PS_DASHDOT}, {"dashdotdot", PS_DASHDOTDOT}, {"none", PS_NULL}};
const NamedValue kFillModes[] = {{"alternate", ALTERNATE}, {"winding", WINDING}};
const NamedValue kImageKinds[] = {{"gradient", DOC_IMAGE_GRADIENT}, {"photo", DOC_IMAGE_PHOTO},
                                  {"grey", DOC_IMAGE_GREY}};
const NamedValue kHatchStyles[] = {{"horizontal", HS_HORIZONTAL}, {"vertical", HS_VERTICAL},
                                   {"fdiagonal", HS_FDIAGONAL},   {"bdiagonal", HS_BDIAGONAL},
                                   {"cross", HS_CROSS},           {"diagcross", HS_DIAGCROSS}};
// Largest generated image, in source pixels each way.
constexpr int kLargestImage = 8192;

// The figures: their numbers come in steps after a least count, or are
// exactly that count.
struct Figure {
  std::string_view name;
  DocCommand::Op op;
  size_t minCount, step;
  bool exact;
};
const Figure kFigures[] = {
    {"move", DocCommand::kMove, 2, 1, true},      {"line", DocCommand::kLine, 2, 1, true},
    {"rect", DocCommand::kRect, 4, 1, true},      {"ellipse", DocCommand::kEllipse, 4, 1, true},
    {"polygon", DocCommand::kPolygon, 4, 2, false}, {"polyline", DocCommand::kPolyline, 4, 2, false},
    {"bezier", DocCommand::kBezier, 8, 6, false},
};

const Figure* FigureNamed(std::string_view name) {
  for (const Figure& f : kFigures) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

// Parses one command line (words after the command name in `words`).
bool Command(std::string_view name, const std::vector<std::string_view>& words, DocCommand* c, std::string* why) {
  auto numbers = [&](size_t from, size_t minCount, size_t step) {
    if (words.size() < from + minCount || (words.size() - from - minCount) % step != 0) {
      *why = "wrong number of coordinates";
      return false;
    }
    c->numbers.reserve(words.size() - from);
    for (size_t i = from; i < words.size(); ++i) {
      int v = 0;
      if (!Number(words[i], &v)) {
        *why = "bad number \"" + std::string(words[i]) + "\"";
        return false;
      }
      c->numbers.push_back(v);
    }
    return true;
  };
  // The figures first: a drawing is mostly made of them.
  if (const Figure* f = FigureNamed(name)) {
    c->op = f->op;
    if (f->exact && words.size() != f->minCount) {
      *why = std::string(name) + " takes " + std::to_string(f->minCount) + " numbers";
      return false;
    }
    return numbers(0, f->minCount, f->step);
  }
  if (name == "pen") {
    c->op = DocCommand::kPen;
    if (words.size() < 2 || words.size() > 3 || !Named(words[0], kPenStyles, 6, &c->style) ||
        !Number(words[1], &c->width) || c->width < 0 || (words.size() == 3 && !Colour(words[2], &c->color))) {
      *why = "pen takes a style, a width and a colour #RRGGBB";
      return false;
    }
    return true;
  }
  if (name == "brush") {
    c->op = DocCommand::kBrush;
    if (words.size() == 1 && words[0] == "none") {
      c->style = 1;
      return true;
    }
    if (words.size() != 1 || !Colour(words[0], &c->color)) {
      *why = "brush takes a colour #RRGGBB or none";
      return false;
    }
    return true;
  }
  if (name == "fill") {
    c->op = DocCommand::kFillMode;
    if (words.size() != 1 || !Named(words[0], kFillModes, 2, &c->style)) {
      *why = "fill takes alternate or winding";
      return false;
    }
    return true;
  }
  if (name == "clip") {
    if (words.size() == 1 && words[0] == "none") {
      c->op = DocCommand::kClipNone;
      return true;
    }
    c->op = DocCommand::kClip;
    size_t from = 0;
    if (!words.empty() && words[0] == "intersect") {
      c->op = DocCommand::kClipIntersect;
      from = 1;
    }
    if (words.size() != from + 4) {
      *why = "clip takes left top right bottom";
      return false;
    }
    return numbers(from, 4, 1);
  }
  if (name == "image") {
    c->op = DocCommand::kImage;
    const bool sized = words.size() == 7;
    if ((words.size() != 5 && !sized) || !Named(words[4], kImageKinds, 3, &c->style)) {
      *why = "image takes left top right bottom, gradient, photo or grey, and optionally a width and height";
      return false;
    }
    std::vector<std::string_view> n(words.begin(), words.begin() + 4);
    if (sized) n.insert(n.end(), words.begin() + 5, words.end());
    for (std::string_view w : n) {
      int v = 0;
      if (!Number(w, &v)) {
        *why = "bad number \"" + std::string(w) + "\"";
        return false;
      }
      c->numbers.push_back(v);
    }
    if (sized && (c->numbers[4] < 1 || c->numbers[5] < 1 || c->numbers[4] > kLargestImage ||
                  c->numbers[5] > kLargestImage)) {
      *why = "an image is 1 to " + std::to_string(kLargestImage) + " pixels each way";
      return false;
    }
    return true;
  }
  if (name == "mask") {
    c->op = DocCommand::kMask;
    if (words.size() != 4) {
      *why = "mask takes left top right bottom";
      return false;
    }
    return numbers(0, 4, 1);
  }
  if (name == "pattern") {
    c->op = DocCommand::kPattern;
    if (words.size() != 6 || !Colour(words[4], &c->color) || !Colour(words[5], &c->color2)) {
      *why = "pattern takes left top right bottom and two colours #RRGGBB";
      return false;
    }
    for (std::string_view w : std::vector<std::string_view>(words.begin(), words.begin() + 4)) {
      int v = 0;
      if (!Number(w, &v)) {
        *why = "bad number \"" + std::string(w) + "\"";
        return false;
      }
      c->numbers.push_back(v);
    }
    return true;
  }
  if (name == "hatch") {
    c->op = DocCommand::kHatch;
    if (words.size() != 6 || !Named(words[4], kHatchStyles, 6, &c->style) || !Colour(words[5], &c->color)) {
      *why = "hatch takes left top right bottom, a style (horizontal, vertical, fdiagonal, bdiagonal, cross, "
             "diagcross) and a colour #RRGGBB";
      return false;
    }
    for (size_t i = 0; i < 4; ++i) {
      int v = 0;
      if (!Number(words[i], &v)) {
        *why = "bad number \"" + std::string(words[i]) + "\"";
        return false;
      }
      c->numbers.push_back(v);
    }
    return true;
  }
  *why = "unknown command \"" + std::string(name) + "\"";
  return false;
}

// The raw line after its first `count` words (the command's name counts),
// without the blanks before it.
std::string_view RestAfterWords(const std::string& line, size_t count) {
  const auto spaceOrTab = [](char c) { return c == ' ' || c == '\t'; };
  const char* p = line.data();
  const char* const end = p + line.size();
  for (size_t i = 0; i < count; ++i) {
    while (p != end && spaceOrTab(*p)) ++p;
    if (p == end) return std::string_view();
    while (p != end && !spaceOrTab(*p)) ++p;
    if (p == end) return std::string_view();
  }
  while (p != end && spaceOrTab(*p)) ++p;
  return std::string_view(p, static_cast<size_t>(end - p));
}

// "\n" is a line break and "\\" a backslash; other text stays as it is.
// Written into *out (emptied first, its room kept), the runs between
// backslashes as a whole.
void UnescapeInto(std::string_view text, std::string* out) {
  out->clear();
  size_t from = 0;
  for (size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at)) {
    if (at + 1 < text.size() && (text[at + 1] == 'n' || text[at + 1] == '\\')) {
      out->append(text.data() + from, at - from);
      out->push_back(text[at + 1] == 'n' ? '\n' : '\\');
      at += 2;
      from = at;
    } else {
      ++at;
    }
  }
  out->append(text.data() + from, text.size() - from);
}

// Strict UTF-8: no overlong form, no surrogate, nothing above U+10FFFF,
// no NUL.
bool ValidUtf8(const std::string& text) {
  // Plain ASCII eight bytes at a time: most lines are nothing else.
  size_t i = 0;
  const char* const data = text.data();
  const size_t size = text.size();
  constexpr uint64_t kHigh = 0x8080808080808080ull, kOnes = 0x0101010101010101ull;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, data + i, 8);
    if ((w & kHigh) != 0 || ((w - kOnes) & ~w & kHigh) != 0) break;  // a high bit or a NUL
  }
  while (i < size) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0) return false;
    const size_t n = c < 0x80 ? 1 : plat::Utf8SequenceAt(text, i, size);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

const NamedValue kHorizontal[] = {{"left", TA_LEFT}, {"center", TA_CENTER}, {"right", TA_RIGHT}};
const NamedValue kVertical[] = {{"top", TA_TOP}, {"baseline", TA_BASELINE}, {"bottom", TA_BOTTOM}};
const NamedValue kBoxFlags[] = {{"wrap", DT_WORDBREAK}, {"center", DT_CENTER}, {"right", DT_RIGHT},
                                {"single", DT_SINGLELINE}, {"vcenter", DT_VCENTER}, {"bottom", DT_BOTTOM},
                                {"noclip", DT_NOCLIP}};
// Font sizes, points.
constexpr int kLargestFontSize = 1000;

// The text commands (they read the rest of the line as text): 1 parsed, 0
// refused with *why, -1 not one of them.
int TextCommand(std::string_view name, const std::vector<std::string_view>& words, const std::string& line,
                DocCommand* c, std::string* why) {
  if (name == "font") {
    c->op = DocCommand::kFont;
    size_t i = 0;
    if (words.empty() || !Number(words[0], &c->width) || c->width < 1 || c->width > kLargestFontSize) {
      *why = "font takes a size of 1 to " + std::to_string(kLargestFontSize) + " points, styles and a face name";
      return 0;
    }
    int angle = 0;
    for (i = 1; i < words.size(); ++i) {
      if (words[i] == "bold") {
        c->style |= DOC_FONT_BOLD;
      } else if (words[i] == "italic") {
        c->style |= DOC_FONT_ITALIC;
      } else if (words[i] == "underline") {
        c->style |= DOC_FONT_UNDERLINE;
      } else if (words[i] == "strike") {
        c->style |= DOC_FONT_STRIKEOUT;
      } else if (words[i] == "angle") {
        if (i + 1 >= words.size() || !Number(words[i + 1], &angle) || angle < -360 || angle > 360) {
          *why = "angle takes degrees from -360 to 360";
          return 0;
        }
        ++i;
      } else {
        break;
      }
    }
    c->numbers.push_back(angle);
    c->text = RestAfterWords(line, i + 1);
    // A face name fills at most the 31 characters of a logical font.
    if (c->text.empty() || !ValidUtf8(c->text) || plat::Utf8ToWide(c->text).size() >= LF_FACESIZE) {
      *why = "font needs a face name of at most " + std::to_string(LF_FACESIZE - 1) + " characters";
      return 0;
    }
    return 1;
  }
  if (name == "textcolor") {
    c->op = DocCommand::kTextColor;
    if (words.size() != 1 || !Colour(words[0], &c->color)) {
      *why = "textcolor takes a colour #RRGGBB";
      return 0;
    }
    return 1;
  }
  if (name == "textback") {
    c->op = DocCommand::kTextBack;
    if (words.size() == 1 && words[0] == "none") {
      c->style = 1;
      return 1;
    }
    if (words.size() != 1 || !Colour(words[0], &c->color)) {
      *why = "textback takes a colour #RRGGBB or none";
      return 0;
    }
    return 1;
  }
  if (name == "align") {
    c->op = DocCommand::kAlign;
    int h = 0, v = 0;
    if (words.size() != 2 || !Named(words[0], kHorizontal, 3, &h) || !Named(words[1], kVertical, 3, &v)) {
      *why = "align takes left, center or right and top, baseline or bottom";
      return 0;
    }
    c->style = h | v;
    return 1;
  }
  if (name == "text" || name == "textbox") {
    const bool box = name == "textbox";
    c->op = box ? DocCommand::kTextBox : DocCommand::kText;
    const size_t count = box ? 4 : 2;
    if (words.size() < count + (box ? 2 : 1)) {
      *why = box ? "textbox takes left top right bottom, flags (or -) and a text" : "text takes x y and a text";
      return 0;
    }
    for (size_t i = 0; i < count; ++i) {
      int v = 0;
      if (!Number(words[i], &v)) {
        *why = "bad number \"" + std::string(words[i]) + "\"";
        return 0;
      }
      c->numbers.push_back(v);
    }
    if (box && words[count] != "-") {
      std::istringstream flags{std::string(words[count])};
      for (std::string flag; std::getline(flags, flag, ',');) {
        int value = 0;
        if (!Named(flag, kBoxFlags, 7, &value)) {
          *why = "unknown textbox flag \"" + flag + "\" (wrap, center, right, single, vcenter, bottom, noclip)";
          return 0;
        }
        c->style |= value;
      }
    }
    UnescapeInto(RestAfterWords(line, count + (box ? 2 : 1)), &c->text);
    if (!ValidUtf8(c->text)) {
      *why = "the text is not UTF-8";
      return 0;
    }
    return 1;
  }
  return -1;
}

}  // namespace

namespace {

// A fresh command in place; its arrays keep their room, since a reader
// fills the same commands page after page.
void ResetCommand(DocCommand* c) {
  c->op = DocCommand::kPen;
  c->style = 0;
  c->width = 0;
  c->color = 0;
  c->color2 = 0;
  c->numbers.clear();
  c->text.clear();
  c->line = 0;
}

// The blanks a stream splits words at, as a table: the reader asks about
// every byte of a figure line.
struct BlankTable {
  bool blank[256];
  constexpr BlankTable() : blank() {
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) blank[static_cast<unsigned char>(c)] = true;
  }
};
constexpr BlankTable kBlanks;

bool Blank(char c) { return kBlanks.blank[static_cast<unsigned char>(c)]; }

// The figure whose name is the word at *p (the line ending at `end`), *p
// moved past it; NULL for any other word. The names are told apart by
// their first letter and compared whole in one go.
const Figure* FigureNameAt(const char** p, const char* end) {
  const char* const at = *p;
  const size_t left = static_cast<size_t>(end - at);
  // `name` is a literal: the comparison of its bytes is made in place.
  auto word = [&](const Figure& figure, const char* name, size_t size) -> const Figure* {
    if (left < size || std::memcmp(at, name, size) != 0 || (left > size && !Blank(at[size]))) return nullptr;
    *p = at + size;
    return &figure;
  };
  if (left == 0) return nullptr;
  switch (at[0]) {
    case 'm':
      return word(kFigures[0], "move", 4);
    case 'l':
      return word(kFigures[1], "line", 4);
    case 'r':
      return word(kFigures[2], "rect", 4);
    case 'e':
      return word(kFigures[3], "ellipse", 7);
    case 'p':
      if (const Figure* f = word(kFigures[5], "polyline", 8)) return f;
      return word(kFigures[4], "polygon", 7);
    case 'b':
      return word(kFigures[6], "bezier", 6);
    default:
      return nullptr;
  }
}

// A figure line of good numbers (most of a drawing's lines) read straight
// into *c, the line's name starting at `first`; false for any other line,
// which goes the long way (and is told what is wrong with it). The byte
// after the line is no digit (its line break, or a string's terminator):
// a number's digits are read up to it without looking at the end.
bool FigureLine(std::string_view line, size_t first, int number, DocCommand* c) {
  const char* p = line.data() + first;
  const char* const end = line.data() + line.size();
  const Figure* f = FigureNameAt(&p, end);
  if (f == nullptr) return false;
  ResetCommand(c);
  c->line = number;
  c->op = f->op;
  // The numbers go straight into the command, whose room stays from page
  // to page.
  std::vector<int>& numbers = c->numbers;
  for (;;) {
    while (p != end && Blank(*p)) ++p;
    if (p == end) break;
    // The whole number's rules (an optional "-" and at most nine digits),
    // read in the one pass that finds the word's end.
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* const digits = p;
    // Unsigned, so that a run of too many digits wraps (it is refused by
    // its length) in place of overflowing.
    unsigned long v = 0;
    for (unsigned d; (d = static_cast<unsigned char>(*p) - '0') < 10; ++p) v = v * 10 + d;
    if (p == digits || p - digits > 9 || (p != end && !Blank(*p))) return false;
    if (v > static_cast<unsigned long>(kLargestCoordinate)) return false;
    numbers.push_back(negative ? -static_cast<int>(v) : static_cast<int>(v));
  }
  const size_t count = numbers.size();
  if (f->exact) return count == f->minCount;
  const size_t over = count - f->minCount;
  // Steps of one and two need no division.
  return count >= f->minCount && (f->step == 1 || (f->step == 2 ? (over & 1) == 0 : over % f->step == 0));
}

// A text line ("text X Y TEXT", the words apart by spaces or tabs, good
// numbers and a text), what a page of text is mostly made of, read
// straight into *c; false for any other line, which goes the long way and
// gives the same command or says what is wrong.
bool TextLine(const std::string& line, size_t first, int number, DocCommand* c) {
  const auto spaceOrTab = [](char ch) { return ch == ' ' || ch == '\t'; };
  const char* p = line.data() + first;
  const char* const end = line.data() + line.size();
  const auto word = [&] {
    const char* const start = p;
    while (p != end && !spaceOrTab(*p)) ++p;
    const std::string_view w(start, static_cast<size_t>(p - start));
    while (p != end && spaceOrTab(*p)) ++p;
    return w;
  };
  if (word() != "text") return false;
  long x = 0, y = 0;
  if (!StrictWholeNumber(word(), -kLargestCoordinate, kLargestCoordinate, &x) ||
      !StrictWholeNumber(word(), -kLargestCoordinate, kLargestCoordinate, &y) || p == end || Blank(*p)) {
    return false;
  }
  ResetCommand(c);
  c->line = number;
  c->op = DocCommand::kText;
  c->numbers.push_back(static_cast<int>(x));
  c->numbers.push_back(static_cast<int>(y));
  UnescapeInto(std::string_view(p, static_cast<size_t>(end - p)), &c->text);
  return ValidUtf8(c->text);
}

// The words of a line, split at blanks as a stream splits them; `words`
// keeps its room from line to line.
// The first word goes to *name, the others to *words.
void SplitWords(const std::string& line, std::string_view* name, std::vector<std::string_view>* words) {
  *name = std::string_view();
  bool first = true;
  size_t used = 0;
  const char* p = line.data();
  const char* const end = p + line.size();
  for (;;) {
    while (p != end && Blank(*p)) ++p;
    if (p == end) break;
    const char* const start = p;
    while (p != end && !Blank(*p)) ++p;
    const std::string_view word(start, static_cast<size_t>(p - start));
    if (first) {
      *name = word;
      first = false;
      continue;
    }
    if (used == words->size()) {
      words->push_back(word);
    } else {
      (*words)[used] = word;
    }
    ++used;
  }
  words->resize(used);
}

// Reads one line of a document (its number for messages): a comment or
// blank line, the title or settings (into `header`), a page start, or a
// command (into *command). False with "line N: ..." in *why.
bool ParseLine(std::string* line, int number, std::vector<std::string_view>* words, Document* header, LineKind* kind,
               DocCommand* command, std::string* why) {
  *kind = LineKind::kNothing;
  auto fail = [&](const std::string& text) {
    *why = "line " + std::to_string(number) + ": " + text;
    return false;
  };
  if (!line->empty() && line->back() == '\r') line->pop_back();
  if (line->size() > kLongestLine) return fail("longer than " + std::to_string(kLongestLine) + " bytes");
  // A NUL byte fails the UTF-8 check too; it is told apart afterwards.
  if (!ValidUtf8(*line)) {
    return fail(line->find('\0') != std::string::npos ? "a NUL byte in the line" : "the text is not UTF-8");
  }
  // A line whose first word starts with "#" is a comment ("#RRGGBB"
  // colours only come after a command).
  size_t first = 0;
  while (first < line->size() && ((*line)[first] == ' ' || (*line)[first] == '\t')) ++first;
  if (first == line->size() || (*line)[first] == '#') return true;
  if (FigureLine(*line, first, number, command) || TextLine(*line, first, number, command)) {
    *kind = LineKind::kCommand;
    return true;
  }
  std::string_view name;
  SplitWords(*line, &name, words);
  if (name.empty()) return true;
  const std::vector<std::string_view>& rest = *words;
  const std::string_view named(name);
  if (named == "settings") {
    // Print settings of the whole document, NAME=VALUE each.
    std::string reason = rest.empty() ? "settings takes NAME=VALUE words" : "";
    for (std::string_view w : rest)
      if (reason.empty() && !ParsePrintSetting(std::string(w), &header->settings, &reason)) break;
    if (!reason.empty()) return fail(reason);
    *kind = LineKind::kSettings;
    return true;
  }
  if (named == "title") {
    const size_t at = line->find("title") + 5;
    const size_t start = line->find_first_not_of(" \t", at);
    header->title = start == std::string::npos ? std::string() : line->substr(start);
    *kind = LineKind::kTitle;
    return true;
  }
  if (named == "page") {
    if (!rest.empty()) return fail("page takes nothing");
    *kind = LineKind::kPage;
    return true;
  }
  ResetCommand(command);
  command->line = number;
  std::string reason;
  // Only the text commands' names start with these letters ("fill" is
  // passed on by TextCommand).
  const char lead = name[0];
  const int text = lead == 't' || lead == 'f' || lead == 'a' ? TextCommand(name, rest, *line, command, &reason) : -1;
  if (text == 0 || (text < 0 && !Command(name, rest, command, &reason))) return fail(reason);
  *kind = LineKind::kCommand;
  return true;
}

}  // namespace

bool ParseDocument(const std::string& text, Document* document, std::string* error) {
  *document = Document();
  std::string line, why;
  std::vector<std::string_view> words;
  int number = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const size_t stop = end == std::string::npos ? text.size() : end;
    line.assign(text, at, stop - at);
    at = end == std::string::npos ? text.size() : end + 1;
    ++number;
    LineKind kind;
    DocCommand c;
    if (!ParseLine(&line, number, &words, document, &kind, &c, &why)) {
      if (error) *error = why;
      return false;
    }
    if (kind == LineKind::kPage) {
      document->pages.emplace_back();
    } else if (kind == LineKind::kCommand) {
      if (document->pages.empty()) {
        if (error) *error = "line " + std::to_string(number) + ": drawing before the first page";
        return false;
      }
      document->pages.back().push_back(std::move(c));
    }
  }
  if (document->pages.empty()) {
    if (error) *error = "the document has no page";
    return false;
  }
  return true;
}

bool LoadDocument(const std::string& path, Document* document, std::string* error) {
  std::string text, why;
  if (!plat::ReadInputFile(path, kLargestDocument, &text, &why)) {
    *document = Document();
    if (error) *error = "cannot read the document: " + why;
    return false;
  }
  return ParseDocument(text, document, error);
}

// ---- reading page by page ----

DocumentReader::DocumentReader() = default;

DocumentReader::~DocumentReader() {
  if (fd_ >= 0) close(fd_);
}

bool DocumentReader::Open(const std::string& path, std::string* error) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  header_ = Document();
  number_ = 0;
  pending_ = false;
  at_ = length_ = 0;
  read_ = 0;
  ended_ = false;
  auto fail = [&](const std::string& why) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (error) *error = "cannot read the document: " + why;
    return false;
  };
  // No wait on a FIFO without a writer, and no terminal taken over.
  fd_ = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return fail(strerror(errno));
  struct stat st;
  if (fstat(fd_, &st) != 0) return fail(strerror(errno));
  if (S_ISDIR(st.st_mode)) return fail("is a folder");
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return fail("is not a file");
  if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > kLargestStreamedDocument) {
    return fail("is larger than " + std::to_string(kLargestStreamedDocument) + " bytes");
  }
  // The lines before the first page: the title and the settings.
  for (;;) {
    LineKind kind;
    DocCommand c;
    if (!NextLine(&kind, &c, error)) return false;
    if (ended_) {
      if (error) *error = "the document has no page";
      return false;
    }
    if (kind == LineKind::kPage) break;
    if (kind == LineKind::kCommand) {
      if (error) *error = "line " + std::to_string(number_) + ": drawing before the first page";
      return false;
    }
  }
  pending_ = true;  // the first page has begun
  return true;
}

// The next line parsed; at the end of the document `ended_` is set.
bool DocumentReader::NextLine(LineKind* kind, DocCommand* command, std::string* error) {
  *kind = LineKind::kNothing;
  line_.clear();
  for (;;) {
    if (at_ == length_) {
      if (ended_) return true;
      ssize_t n;
      do {
        n = read(fd_, buffer_, sizeof buffer_);
      } while (n < 0 && errno == EINTR);
      if (n < 0) {
        if (error) *error = std::string("cannot read the document: ") + strerror(errno);
        return false;
      }
      read_ += static_cast<size_t>(n);
      if (read_ > kLargestStreamedDocument) {
        if (error) *error = "cannot read the document: is larger than " + std::to_string(kLargestStreamedDocument) +
                            " bytes";
        return false;
      }
      at_ = 0;
      length_ = static_cast<size_t>(n);
      if (n == 0) {
        ended_ = true;
        if (line_.empty()) return true;  // no last line without its line break
        break;
      }
    }
    const char* start = buffer_ + at_;
    const void* newline = memchr(start, '\n', length_ - at_);
    const size_t take = newline != nullptr ? static_cast<size_t>(static_cast<const char*>(newline) - start)
                                           : length_ - at_;
    // A whole figure line in the buffer is read where it lies: such a line
    // is plain ASCII without NUL, so it passes the checks a copied line
    // goes through.
    if (newline != nullptr && line_.empty() && take <= kLongestLine) {
      const std::string_view line(start, take);
      size_t first = 0;
      while (first < take && (line[first] == ' ' || line[first] == '\t')) ++first;
      if (first < take && FigureLine(line, first, number_ + 1, command)) {
        at_ += take + 1;
        ++number_;
        *kind = LineKind::kCommand;
        return true;
      }
    }
    // A line is cut off as soon as it is too long to be one (a carriage
    // return before its line break may follow).
    if (line_.size() + take > kLongestLine + 1) {
      if (error) *error = "line " + std::to_string(number_ + 1) + ": longer than " + std::to_string(kLongestLine) +
                          " bytes";
      return false;
    }
    line_.append(start, take);
    at_ += take;
    if (newline != nullptr) {
      ++at_;
      break;
    }
  }
  ++number_;
  std::string why;
  if (!ParseLine(&line_, number_, &words_, &header_, kind, command, &why)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

bool DocumentReader::NextPage(std::vector<DocCommand>* page, std::string* error) {
  if (error) error->clear();
  // The commands are read into those the vector already holds (from the
  // page before), so that a page of thousands of figures allocates
  // nothing; the ones left over go at the end.
  size_t used = 0;
  auto done = [&](bool result) {
    page->resize(used);
    return result;
  };
  if (!pending_ || fd_ < 0) return done(false);
  pending_ = false;
  for (;;) {
    if (used == page->size()) page->emplace_back();
    LineKind kind;
    if (!NextLine(&kind, &(*page)[used], error)) return done(false);
    if (ended_ && kind == LineKind::kNothing) return done(true);
    if (kind == LineKind::kPage) {
      pending_ = true;
      return done(true);
    }
    if (kind == LineKind::kCommand) {
      ++used;
    } else if (kind == LineKind::kTitle || kind == LineKind::kSettings) {
      // The job has begun with the title and settings it had.
      if (error) {
        *error = "line " + std::to_string(number_) + ": " + (kind == LineKind::kTitle ? "title" : "settings") +
                 " must come before the first page";
      }
      return done(false);
    }
  }
}

}  // namespace host
