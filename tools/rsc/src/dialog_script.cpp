// Dialog templates and menus of a resource script.
//
//   DIALOG <name> <x> <y> <width> <height>      (DIALOGEX is the same)
//     STYLE <styles>            EXSTYLE <styles>
//     CAPTION "<text>"          FONT <points> "<face>" [<weight> [<italic>]]
//     CLASS "<class>"           MENU <name>
//     (an <id> is a number, -1, or IDOK, IDCANCEL, IDYES, IDNO, IDHELP ... IDC_STATIC)
//     CONTROL "<text>" <id> <class> <styles> <x> <y> <width> <height> [<exstyles>]
//     LTEXT | RTEXT | CTEXT | PUSHBUTTON | DEFPUSHBUTTON | CHECKBOX |
//     AUTOCHECKBOX | STATE3 | AUTO3STATE | RADIOBUTTON | AUTORADIOBUTTON |
//     GROUPBOX  "<text>" <id> <x> <y> <width> <height> [<styles> [<exstyles>]]
//     EDITTEXT | COMBOBOX | LISTBOX | SCROLLBAR  <id> <x> <y> <width> <height> [<styles> [<exstyles>]]
//     ICON "<icon name>" <id> <x> <y> [<width> <height> [<styles> [<exstyles>]]]
//   END
// Rectangles are in dialog units. <styles> is one token of names and
// numbers joined by '|' (a name with '~' in front is taken away from the
// statement's defaults). A class is a name (BUTTON, STATIC, EDIT, COMBOBOX,
// LISTBOX, SCROLLBAR, or any other without quotes) or a quoted text.
//
//   MENU <name>
//     POPUP "<text>" [GRAYED] ... END
//     MENUITEM "<text>" <id> [GRAYED] [CHECKED] [DEFAULT]
//     MENUITEM SEPARATOR
//   END
//
// Binary forms (little-endian; a text is a u16 count of UTF-16 units, then
// the units):
//   dialog: u16 version 1, u16 control count, u32 style, u32 extended
//     style, i16 x, y, width, height, u16 point size (0: no font), u16
//     weight, u8 italic, u8 0, u16 0, texts menu, class, caption, face; then
//     per control u32 style, u32 extended style, i16 x, y, width, height,
//     u32 id, texts class and text.
//   menu: u16 version 1, u16 0, then a list: u16 count, per item u16 flags
//     (MF_ values), u16 0, u32 id, text, and for MF_POPUP the submenu's list.
#include <map>

#include "rsc/style_names.h"
#include "script_internal.h"

namespace rsc {
namespace script_detail {

namespace {

constexpr uint32_t kChild = 0x40000000u, kVisible = 0x10000000u, kTabStop = 0x00010000u, kGroup = 0x00020000u,
                   kBorder = 0x00800000u, kPopup = 0x80000000u, kSysMenu = 0x00080000u, kCaption = 0x00C00000u,
                   kSetFont = 0x40u;

void Put16(std::string& b, uint32_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutText(std::string& b, const std::u16string& t) {
  if (t.size() > 0xFFFF) throw ScriptError("text longer than 65535 units");
  Put16(b, static_cast<uint32_t>(t.size()));
  for (char16_t c : t) Put16(b, c);
}
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

int16_t Coordinate(const Token& t) {
  std::string s = t.text;
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s = s.substr(1);
  unsigned long v;
  if (t.quoted || !ParseNumber(s, &v) || v > 0x7FFF) throw ScriptError("a coordinate must be a number: '" + t.text + "'");
  return static_cast<int16_t>(negative ? -static_cast<long>(v) : static_cast<long>(v));
}

uint32_t Number32(const Token& t, const char* what) {
  // The dialog manager's own IDs may be named.
  static const std::map<std::string, uint32_t> kIds = {
      {"IDOK", 1},    {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4},  {"IDIGNORE", 5},
      {"IDYES", 6},   {"IDNO", 7},     {"IDCLOSE", 8}, {"IDHELP", 9},   {"IDC_STATIC", 0xFFFFFFFFu}};
  if (!t.quoted) {
    auto it = kIds.find(t.text);
    if (it != kIds.end()) return it->second;
    if (t.text == "-1") return 0xFFFFFFFFu;
  }
  unsigned long v;
  if (t.quoted || !ParseNumber(t.text, &v)) throw ScriptError(std::string(what) + " must be a number: '" + t.text + "'");
  return static_cast<uint32_t>(v);
}

// "A|B|~C": names or numbers added to `base`, '~' ones taken away.
uint32_t Styles(const Token& t, uint32_t base) {
  if (t.quoted) throw ScriptError("styles are names or numbers, not a text");
  uint32_t v = base;
  size_t start = 0;
  while (start <= t.text.size()) {
    size_t bar = t.text.find('|', start);
    std::string part = t.text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    bool remove = !part.empty() && part[0] == '~';
    if (remove) part = part.substr(1);
    uint32_t bits;
    unsigned long n;
    if (part.empty()) throw ScriptError("empty style in '" + t.text + "'");
    if (ParseNumber(part, &n)) {
      bits = static_cast<uint32_t>(n);
    } else if (!StyleValue(part, &bits)) {
      throw ScriptError("unknown style '" + part + "'");
    }
    v = remove ? (v & ~bits) : (v | bits);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return v;
}

std::u16string ClassName(const Token& t) {
  if (t.quoted) {
    std::u16string c = Unescape(t.text);
    if (c.empty()) throw ScriptError("empty class name");
    return c;
  }
  static const std::map<std::string, std::string> kKnown = {
      {"BUTTON", "Button"}, {"STATIC", "Static"}, {"EDIT", "Edit"}, {"COMBOBOX", "ComboBox"},
      {"LISTBOX", "ListBox"}, {"SCROLLBAR", "ScrollBar"}};
  auto it = kKnown.find(Upper(t.text));
  if (it != kKnown.end()) return Ascii(it->second);
  if (t.text.empty()) throw ScriptError("empty class name");
  return Ascii(t.text);
}

struct ControlLine {
  uint32_t style, exStyle;
  int16_t x, y, cx, cy;
  uint32_t id;
  std::u16string cls, text;
};

struct Shorthand {
  const char* cls;
  uint32_t style;
  bool hasText;
};

const std::map<std::string, Shorthand>& Shorthands() {
  static const std::map<std::string, Shorthand> kForms = {
      {"LTEXT", {"Static", 0x0u | kGroup, true}},
      {"RTEXT", {"Static", 0x2u | kGroup, true}},
      {"CTEXT", {"Static", 0x1u | kGroup, true}},
      {"PUSHBUTTON", {"Button", 0x0u | kTabStop, true}},
      {"DEFPUSHBUTTON", {"Button", 0x1u | kTabStop, true}},
      {"CHECKBOX", {"Button", 0x2u | kTabStop, true}},
      {"AUTOCHECKBOX", {"Button", 0x3u | kTabStop, true}},
      {"RADIOBUTTON", {"Button", 0x4u, true}},
      {"STATE3", {"Button", 0x5u | kTabStop, true}},
      {"AUTO3STATE", {"Button", 0x6u | kTabStop, true}},
      {"GROUPBOX", {"Button", 0x7u, true}},
      {"AUTORADIOBUTTON", {"Button", 0x9u, true}},
      {"EDITTEXT", {"Edit", kBorder | kTabStop, false}},
      {"COMBOBOX", {"ComboBox", 0x1u | kTabStop, false}},
      {"LISTBOX", {"ListBox", 0x1u | kBorder, false}},
      {"SCROLLBAR", {"ScrollBar", 0x0u, false}},
      {"ICON", {"Static", 0x3u, true}},
  };
  return kForms;
}

ControlLine Control(const std::vector<Token>& t, const std::string& kw) {
  ControlLine c{};
  if (kw == "CONTROL") {
    if (t.size() < 9 || t.size() > 10) {
      throw ScriptError("CONTROL \"<text>\" <id> <class> <styles> <x> <y> <width> <height> [<exstyles>]");
    }
    if (!t[1].quoted) throw ScriptError("the control's text must be a quoted text");
    c.text = Unescape(t[1].text);
    c.id = Number32(t[2], "control ID");
    c.cls = ClassName(t[3]);
    c.style = Styles(t[4], kChild | kVisible);
    c.x = Coordinate(t[5]);
    c.y = Coordinate(t[6]);
    c.cx = Coordinate(t[7]);
    c.cy = Coordinate(t[8]);
    c.exStyle = t.size() > 9 ? Styles(t[9], 0) : 0;
    return c;
  }
  auto it = Shorthands().find(kw);
  if (it == Shorthands().end()) throw ScriptError("unknown statement '" + t[0].text + "' in a dialog");
  const Shorthand& f = it->second;
  size_t at = 1;
  if (f.hasText) {
    if (t.size() < 2 || !t[1].quoted) throw ScriptError(kw + " needs its text first");
    c.text = Unescape(t[1].text);
    at = 2;
  }
  bool icon = kw == "ICON";
  size_t rectParts = icon ? 2 : 4;
  if (t.size() < at + 1 + rectParts) throw ScriptError("too few arguments for " + kw);
  c.id = Number32(t[at], "control ID");
  c.x = Coordinate(t[at + 1]);
  c.y = Coordinate(t[at + 2]);
  size_t next = at + 3;
  if (!icon || t.size() >= at + 5) {
    c.cx = Coordinate(t[at + 3]);
    c.cy = Coordinate(t[at + 4]);
    next = at + 5;
  }
  c.cls = Ascii(f.cls);
  c.style = kChild | kVisible | f.style;
  if (t.size() > next) {
    // Given styles replace the statement's kind bits where they name one.
    uint32_t given = Styles(t[next], 0);
    if (c.cls == u"Button" && (given & 0xF)) c.style &= ~0xFu;
    if (c.cls == u"ComboBox" && (given & 0x3)) c.style &= ~0x3u;
    c.style = Styles(t[next], c.style);
  }
  if (t.size() > next + 1) c.exStyle = Styles(t[next + 1], 0);
  if (t.size() > next + 2) throw ScriptError("unexpected '" + t[next + 2].text + "' after " + kw);
  return c;
}

}  // namespace

std::string DialogTemplate(const std::vector<Token>& header, const BlockLines& body, int* lineNo) {
  if (header.size() != 6) throw ScriptError("DIALOG <name> <x> <y> <width> <height>");
  int16_t x = Coordinate(header[2]), y = Coordinate(header[3]), cx = Coordinate(header[4]),
          cy = Coordinate(header[5]);
  uint32_t style = kPopup | kBorder | kSysMenu;
  bool styleGiven = false;
  uint32_t exStyle = 0;
  std::u16string caption, face, cls, menu;
  uint16_t points = 0, weight = 0;
  uint8_t italic = 0;
  std::vector<ControlLine> controls;
  for (size_t i = 0; i < body.lines.size(); ++i) {
    *lineNo = body.numbers[i];
    const std::vector<Token>& t = body.lines[i];
    if (t[0].quoted) throw ScriptError("a statement starts with a keyword");
    std::string kw = Upper(t[0].text);
    if (kw == "STYLE") {
      if (t.size() != 2) throw ScriptError("STYLE <styles>");
      style = Styles(t[1], 0);
      styleGiven = true;
    } else if (kw == "EXSTYLE") {
      if (t.size() != 2) throw ScriptError("EXSTYLE <styles>");
      exStyle = Styles(t[1], 0);
    } else if (kw == "CAPTION") {
      if (t.size() != 2 || !t[1].quoted) throw ScriptError("CAPTION \"<text>\"");
      caption = Unescape(t[1].text);
      if (!styleGiven) style |= kCaption;
    } else if (kw == "FONT") {
      if (t.size() < 3 || t.size() > 5 || !t[2].quoted) throw ScriptError("FONT <points> \"<face>\" [<weight> [<italic>]]");
      points = Number16(t[1], "point size");
      face = Unescape(t[2].text);
      if (t.size() > 3) weight = Number16(t[3], "weight");
      if (t.size() > 4) italic = Number16(t[4], "italic") ? 1 : 0;
    } else if (kw == "CLASS") {
      if (t.size() != 2 || !t[1].quoted) throw ScriptError("CLASS \"<class>\"");
      cls = Unescape(t[1].text);
    } else if (kw == "MENU") {
      if (t.size() != 2) throw ScriptError("MENU <name>");
      Id m = NameId(t[1], "menu name");
      menu = m.isText() ? m.text() : Ascii("#" + std::to_string(m.number()));
    } else {
      controls.push_back(Control(t, kw));
    }
  }
  if (controls.size() > 0xFFFF) throw ScriptError("more than 65535 controls");
  if (points) style |= kSetFont;
  std::string b;
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(controls.size()));
  Put32(b, style);
  Put32(b, exStyle);
  for (int16_t v : {x, y, cx, cy}) Put16(b, static_cast<uint16_t>(v));
  Put16(b, points);
  Put16(b, weight);
  b += static_cast<char>(italic);
  b += '\0';
  Put16(b, 0);
  PutText(b, menu);
  PutText(b, cls);
  PutText(b, caption);
  PutText(b, face);
  for (const ControlLine& c : controls) {
    Put32(b, c.style);
    Put32(b, c.exStyle);
    for (int16_t v : {c.x, c.y, c.cx, c.cy}) Put16(b, static_cast<uint16_t>(v));
    Put32(b, c.id);
    PutText(b, c.cls);
    PutText(b, c.text);
  }
  return b;
}

namespace {

constexpr uint16_t kGrayed = 0x1, kChecked = 0x8, kPopupItem = 0x10, kSeparator = 0x800, kDefault = 0x1000;

uint16_t ItemFlags(const std::vector<Token>& t, size_t from) {
  uint16_t f = 0;
  for (size_t i = from; i < t.size(); ++i) {
    std::string k = Upper(t[i].text);
    if (t[i].quoted) throw ScriptError("unexpected text '" + t[i].text + "'");
    if (k == "GRAYED" || k == "INACTIVE") f |= kGrayed;
    else if (k == "CHECKED") f |= kChecked;
    else if (k == "DEFAULT") f |= kDefault;
    else throw ScriptError("unknown menu item option '" + t[i].text + "'");
  }
  return f;
}

// The items of one level from `i` on, up to the END of that level (popups
// were counted by the block reader, so their END lines are in the body).
std::string MenuList(const BlockLines& body, size_t* i, int* lineNo, bool nested) {
  std::string items;
  uint32_t count = 0;
  while (*i < body.lines.size()) {
    *lineNo = body.numbers[*i];
    const std::vector<Token>& t = body.lines[*i];
    std::string kw = t[0].quoted ? std::string() : Upper(t[0].text);
    ++*i;
    if (kw == "END") {
      if (!nested) throw ScriptError("END without POPUP");
      break;
    }
    if (kw == "POPUP") {
      if (t.size() < 2 || !t[1].quoted) throw ScriptError("POPUP \"<text>\"");
      Put16(items, kPopupItem | ItemFlags(t, 2));
      Put16(items, 0);
      Put32(items, 0);
      PutText(items, Unescape(t[1].text));
      items += MenuList(body, i, lineNo, true);
    } else if (kw == "MENUITEM") {
      if (t.size() == 2 && !t[1].quoted && Upper(t[1].text) == "SEPARATOR") {
        Put16(items, kSeparator);
        Put16(items, 0);
        Put32(items, 0);
        PutText(items, std::u16string());
      } else {
        if (t.size() < 3 || !t[1].quoted) throw ScriptError("MENUITEM \"<text>\" <id> [options]");
        Put16(items, ItemFlags(t, 3));
        Put16(items, 0);
        Put32(items, Number32(t[2], "command ID"));
        PutText(items, Unescape(t[1].text));
      }
    } else {
      throw ScriptError("unknown statement '" + t[0].text + "' in a menu");
    }
    if (++count > 0xFFFF) throw ScriptError("more than 65535 items");
  }
  std::string out;
  Put16(out, count);
  return out + items;
}

}  // namespace

std::string MenuTemplate(const BlockLines& body, int* lineNo) {
  std::string b;
  Put16(b, 1);
  Put16(b, 0);
  size_t i = 0;
  b += MenuList(body, &i, lineNo, false);
  return b;
}

}  // namespace script_detail
}  // namespace rsc
