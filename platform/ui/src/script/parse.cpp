// Script files of user actions, one action a line.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "win/prsht.h"

namespace plat {
namespace ui {

namespace {

// Turns a script's text into a list of actions, one line at a time. Split cuts a line into tokens
// and remembers which were quoted, since quotes decide between a text and a number in commands
// such as pick, tab and menu. ParseScript matches the lowercased keyword together with the token
// count and types, then calls the matching action maker. Number and HeldKeys refuse what they
// cannot read in full. The first bad line fails the whole script with its line number, and the
// caller's list is extended only when all lines have been read.
struct Tok {
  bool quoted;
  std::string text;
};

// Appends the line's tokens to `out` and fails only on a quote left open. Blanks separate tokens
// and '#' starts a comment, except inside quotes. A carriage return counts as a blank, so files
// with CRLF line ends read the same.
bool Split(const std::string& line, std::vector<Tok>* out, std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    // The flag is kept because the text alone cannot tell "5" from 5: pick 10 "5" looks for an
    // item's text, pick 10 5 for an index.
    Tok t{false, std::string()};
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // Inside quotes a backslash always takes the next character with it: \n is a line break,
        // \t a tab, and any other character stands for itself. Windows paths therefore need
        // doubled backslashes, since "C:\temp" would hold a tab.
        if (line[i] == '\\' && i + 1 < line.size()) {
          char e = line[i + 1];
          t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        t.text += line[i++];
      }
      if (!closed) {
        *error = "unterminated text";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') t.text += line[i++];
    }
    out->push_back(t);
  }
  return true;
}

// A number of an int's range (control IDs, indexes, points, times): one
// outside it is refused, never cut to its low bits (4294967297 is no
// control 1).
bool Number(const Tok& t, long* v, int base = 0) {
  // A quoted number is a text and never passes as a number.
  if (t.quoted || t.text.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno only on failure, so an old ERANGE would otherwise refuse a good number.
  errno = 0;
  // With base 0 the prefix decides: 0x10 is 16 and 010 is 8.
  const long long n = strtoll(t.text.c_str(), &end, base);
  // `end` must have reached the NUL, so "12abc" is refused, not read as 12.
  if (!end || *end || errno == ERANGE) return false;
  if (n < INT_MIN || n > INT_MAX) return false;
  *v = static_cast<long>(n);
  return true;
}

// The keys held during a pick: "ctrl", "shift" or both joined by '+', in
// any case and order; each at most once.
bool HeldKeys(const Tok& t, UINT* held) {
  if (t.quoted || t.text.empty()) return false;
  *held = 0;
  std::string rest = t.text;
  for (auto& c : rest) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  size_t at = 0;
  // The bound is <= so that the empty piece after a trailing '+' is still looked at: "ctrl+"
  // yields an empty second key, which is refused like any unknown one.
  while (at <= rest.size()) {
    const size_t plus = rest.find('+', at);
    const std::string key = rest.substr(at, plus == std::string::npos ? std::string::npos : plus - at);
    const UINT bit = key == "ctrl" ? MK_CONTROL : key == "shift" ? MK_SHIFT : 0;
    // The second test catches a repeat: "ctrl+ctrl" finds its bit already set.
    if (bit == 0 || (*held & bit)) return false;
    *held |= bit;
    if (plus == std::string::npos) break;
    at = plus + 1;
  }
  return true;
}

// Longest line a script may have; a longer one (a file of NULs or of one
// endless line) is refused rather than held.
constexpr size_t kLongestLine = 64 * 1024;

// Names the key command knows, written in upper case because the script's word is uppercased
// before it is compared.
const struct {
  const char* name;
  UINT vk;
} kKeys[] = {{"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB},
             {"SPACE", VK_SPACE},   {"UP", VK_UP},        {"DOWN", VK_DOWN},     {"LEFT", VK_LEFT},
             {"RIGHT", VK_RIGHT},   {"HOME", VK_HOME},    {"END", VK_END},       {"PRIOR", VK_PRIOR},
             {"NEXT", VK_NEXT},     {"DELETE", VK_DELETE}, {"BACK", VK_BACK},    {"F1", VK_F1}};

}  // namespace

bool ParseScript(const std::string& text, std::vector<Action>* actions, std::string* error) {
  std::istringstream in(text);
  std::string line;
  std::vector<Action> out;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    if (error) *error = std::to_string(lineNo) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.size() > kLongestLine) return fail("a line longer than " + std::to_string(kLongestLine) + " bytes");
    if (line.find('\0') != std::string::npos) return fail("a NUL byte in the line");
    std::vector<Tok> t;
    std::string e;
    if (!Split(line, &t, &e)) return fail(e);
    if (t.empty()) continue;
    std::string kw = t[0].text;
    // Only the keyword is folded to lower case; later words such as bold and italic must be
    // written in lower case.
    for (auto& c : kw) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    long id = 0, n = 0;
    // `count` includes the keyword, so needId(2) means a keyword and one number. It also stores
    // the number in `id` for the branch that follows.
    auto needId = [&](size_t count) { return t.size() == count && Number(t[1], &id); };
    auto wide = [](const std::string& s) { return plat::Utf8ToWide(s); };
    if (kw == "click" && needId(2)) {
      out.push_back(Click(static_cast<int>(id)));
    } else if (kw == "check" && (needId(2) || (t.size() == 3 && Number(t[1], &id) && Number(t[2], &n)))) {
      // Without a state the box is checked, which is state 1; uncheck is the same action with
      // state 0.
      out.push_back(Check(static_cast<int>(id), t.size() == 3 ? static_cast<int>(n) : 1));
    } else if (kw == "dblclick" && (needId(2) || (t.size() == 3 && Number(t[1], &id) && Number(t[2], &n)))) {
      // An index of -1 stands for a double click given without one.
      out.push_back(DoubleClick(static_cast<int>(id), t.size() == 3 ? static_cast<int>(n) : -1));
    } else if (kw == "uncheck" && needId(2)) {
      out.push_back(Check(static_cast<int>(id), 0));
    } else if (kw == "type" && t.size() == 3 && Number(t[1], &id) && t[2].quoted) {
      out.push_back(Type(static_cast<int>(id), wide(t[2].text)));
    } else if (kw == "pick" && (t.size() == 3 || t.size() == 4) && Number(t[1], &id)) {
      UINT held = 0;
      // A branch that has recognised its keyword fails with its own usage text; a line that
      // matches no branch gets the general message at the end.
      if (t.size() == 4 && !HeldKeys(t[3], &held)) return fail("pick ID INDEX|\"TEXT\" [ctrl|shift|ctrl+shift]");
      if (t[2].quoted) {
        out.push_back(PickText(static_cast<int>(id), wide(t[2].text), held));
      } else if (Number(t[2], &n)) {
        out.push_back(PickIndex(static_cast<int>(id), static_cast<int>(n), held));
      } else {
        return fail("pick ID INDEX or pick ID \"TEXT\"");
      }
    } else if (kw == "tab" && t.size() == 2) {
      if (t[1].quoted) {
        out.push_back(ChooseTabTitled(wide(t[1].text)));
      } else if (Number(t[1], &n)) {
        out.push_back(ChooseTab(static_cast<int>(n)));
      } else {
        return fail("tab INDEX or tab \"TITLE\"");
      }
    } else if (kw == "key" && t.size() == 2) {
      UINT vk = 0;
      std::string k = t[1].text;
      for (auto& c : k) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
      for (const auto& key : kKeys) {
        if (k == key.name) vk = key.vk;
      }
      // Numbers are tried before single characters and are taken as key codes: "key 65" and "key
      // a" both give 65, the second through its upper-case letter.
      if (!vk && Number(t[1], &n) && n > 0 && n < 256) vk = static_cast<UINT>(n);
      if (!vk && k.size() == 1) vk = static_cast<UINT>(k[0]);
      if (!vk) return fail("unknown key '" + t[1].text + "'");
      out.push_back(Key(vk));
    } else if (kw == "menu" && t.size() == 2) {
      if (t[1].quoted) {
        out.push_back(MenuText(wide(t[1].text)));
      } else if (Number(t[1], &n)) {
        out.push_back(MenuCommand(static_cast<int>(n)));
      } else {
        return fail("menu ID or menu \"TEXT\"");
      }
    } else if (kw == "file" && t.size() == 2 && t[1].quoted) {
      // An empty text is allowed here and makes an answer that cancels the dialog.
      out.push_back(FileAnswer(wide(t[1].text)));
    } else if (kw == "color" && t.size() == 2 && Number(t[1], &n, 16) && n >= 0 && n <= 0xFFFFFF) {
      // RRGGBB as written; kept as an RGB() value.
      out.push_back(ColorAnswer(static_cast<DWORD>(((n >> 16) & 0xFF) | (n & 0xFF00) | ((n & 0xFF) << 16))));
    } else if (kw == "font" && t.size() >= 3 && t[1].quoted && Number(t[2], &n)) {
      // A weight left at 0 means none was given; ChooseFontW turns it into 400.
      int weight = 0;
      bool italic = false;
      // The style words may come in either order after the size.
      for (size_t i = 3; i < t.size(); ++i) {
        if (t[i].text == "bold") weight = 700;
        else if (t[i].text == "italic") italic = true;
        else return fail("font \"FACE\" POINTS [bold] [italic]");
      }
      out.push_back(FontAnswer(wide(t[1].text), static_cast<int>(n), weight, italic));
    } else if (kw == "cancel" && t.size() == 1) {
      out.push_back(CancelAnswer());
    } else if (kw == "wait" && t.size() == 2 && Number(t[1], &n) && n >= 0) {
      out.push_back(TimePasses(static_cast<DWORD>(n)));
    } else if (kw == "drag" && t.size() == 6 && Number(t[1], &id)) {
      long v[4] = {};
      for (int i = 0; i < 4; ++i)
        if (!Number(t[2 + i], &v[i])) return fail("drag ID X0 Y0 X1 Y1");
      out.push_back(Drag(static_cast<int>(id), POINT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1])},
                         POINT{static_cast<LONG>(v[2]), static_cast<LONG>(v[3])}));
    } else if (kw == "scroll" && t.size() == 3 && Number(t[1], &id) && Number(t[2], &n)) {
      out.push_back(Scroll(static_cast<int>(id), static_cast<int>(n)));
    } else if (kw == "snapshot" && t.size() == 2 && t[1].quoted) {
      out.push_back(Snapshot(wide(t[1].text)));
    } else if (t.size() == 1 && (kw == "minimise" || kw == "restore")) {
      // The command goes to the top-level window of the loop's target, not to a control.
      out.push_back(SystemCommand(kw == "minimise" ? SC_MINIMIZE : SC_RESTORE));
    } else if (t.size() == 1 && (kw == "ok" || kw == "apply" || kw == "close" || kw == "back" || kw == "next" ||
                                 kw == "finish")) {
      // These words are clicks on the buttons' standard IDs, so they find the button, or fail,
      // just like a click with a number.
      int button = kw == "ok" ? IDOK : kw == "apply" ? ID_APPLY_NOW : kw == "close" ? IDCANCEL
                   : kw == "back" ? ID_WIZBACK : kw == "next" ? ID_WIZNEXT : ID_WIZFINISH;
      out.push_back(Click(button));
    } else {
      return fail("cannot read '" + line + "'");
    }
  }
  // Appended, not assigned: actions already in the caller's list stay in front.
  actions->insert(actions->end(), out.begin(), out.end());
  return true;
}

}  // namespace ui
}  // namespace plat
