// Dialog and menu blocks of a resource script: their bytes, byte for byte,
// the statements' defaults, and the errors that name their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rsc/script.h"
#include "rsc/writer.h"

namespace {

// The data of the only resource of a module the script compiles to.
std::vector<uint8_t> Only(const std::string& script) {
  rsc::ModuleWriter w;
  std::string error;
  // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal form.
  // The script's error is printed on failure.
  EXPECT_TRUE(rsc::CompileScript(script, "t.rsc", "", &w, &error)) << error;
  std::vector<uint8_t> m = w.Build();
  // 36 bytes are the 16-byte header and one 20-byte entry. A shorter module has no entry to read,
  // and the caller then compares against empty data.
  if (m.size() < 36) return {};
  // In the first entry the data offset is at 16 + 12 = 28 and the size at 16 + 16 = 32, both low
  // byte first.
  uint32_t off = m[28] | (m[29] << 8) | (m[30] << 16) | (m[31] << 24);
  uint32_t len = m[32] | (m[33] << 8) | (m[34] << 16) | (m[35] << 24);
  return std::vector<uint8_t>(m.begin() + off, m.begin() + off + len);
}

// Compiles a script that must fail and returns the message. If it compiles after all, the failure
// is recorded here and the caller's comparison runs on whatever error holds.
std::string Error(const std::string& script) {
  rsc::ModuleWriter w;
  std::string error;
  EXPECT_FALSE(rsc::CompileScript(script, "t.rsc", "", &w, &error));
  return error;
}

TEST(DialogBlocks, ADialogTemplateByteForByte) {
  std::vector<uint8_t> got = Only(
      "DIALOG 7 1 2 30 20\n"
      "  CAPTION \"Hi\"\n"
      "  FONT 8 \"A\"\n"
      "  PUSHBUTTON \"OK\" IDOK 3 4 5 6\n"
      "END\n");
  // Texts carry a 16-bit length and no terminator, and nothing is aligned: the header's 28 bytes
  // and its four texts (2 + 2 + 6 + 4) put the control at byte 42.
  const std::vector<uint8_t> want = {
      1, 0, 1, 0,                    // version, one control
      0x40, 0, 0xC8, 0x80,           // WS_POPUP|WS_CAPTION|WS_SYSMENU (WS_BORDER is in the caption) | DS_SETFONT
      0, 0, 0, 0,                    // extended style
      1, 0, 2, 0, 30, 0, 20, 0,      // rectangle
      8, 0, 0, 0, 0, 0, 0, 0,        // 8 points, weight 0, upright
      0, 0,                          // no menu
      0, 0,                          // the dialog class
      2, 0, 'H', 0, 'i', 0,          // caption
      1, 0, 'A', 0,                  // face
      0, 0, 1, 0x50,                 // WS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON
      0, 0, 0, 0,                    // extended style
      3, 0, 4, 0, 5, 0, 6, 0,        // rectangle
      1, 0, 0, 0,                    // IDOK
      6, 0, 'B', 0, 'u', 0, 't', 0, 't', 0, 'o', 0, 'n', 0,
      2, 0, 'O', 0, 'K', 0,
  };
  EXPECT_EQ(want, got);
}

TEST(DialogBlocks, StatementsGiveTheirClassAndStyle) {
  struct Case {
    const char* line;
    const char* cls;
    uint32_t style;
  };
  // Styles given in a script are added to the statement's defaults, and ~ takes a default away.
  // EDITTEXT here ends as 0x50802000: child, visible, border and ES_NUMBER, without the tab stop
  // bit 0x00010000. The BUTTON keyword must come out as the class name "Button".
  const Case cases[] = {
      {"LTEXT \"a\" 5 0 0 1 1", "Static", 0x50020000},
      {"AUTOCHECKBOX \"a\" 5 0 0 1 1", "Button", 0x50010003},
      {"GROUPBOX \"a\" 5 0 0 1 1", "Button", 0x50000007},
      {"EDITTEXT 5 0 0 1 1 ES_NUMBER|~WS_TABSTOP", "Edit", 0x50802000},
      {"COMBOBOX 5 0 0 1 1 CBS_DROPDOWNLIST|WS_VSCROLL", "ComboBox", 0x50210003},
      {"CONTROL \"\" 5 \"msctls_trackbar32\" TBS_AUTOTICKS|WS_TABSTOP 0 0 1 1", "msctls_trackbar32", 0x50010001},
      {"CONTROL \"\" 5 BUTTON 0x7 0 0 1 1 WS_EX_CLIENTEDGE", "Button", 0x50000007},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> d = Only(std::string("DIALOG 1 0 0 10 10\n  ") + c.line + "\nEND\n");
    // The style is read at bytes 36 to 39, so shorter data must stop the test before it is
    // indexed.
    ASSERT_GE(d.size(), 40u) << c.line;
    // Each empty text is just its 2-byte length, and the dialog has no menu, class, caption or
    // font face.
    size_t at = 28 + 8;  // header and four empty texts
    uint32_t style = d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
    EXPECT_EQ(c.style, style) << c.line;
    // Skips the control's style, extended style, rectangle and id, which puts the class name's
    // length at byte 56.
    size_t clsAt = at + 4 + 4 + 8 + 4;
    size_t len = d[clsAt] | (d[clsAt + 1] << 8);
    std::string cls;
    // Takes the low byte of each UTF-16 unit, which is enough because the expected class names are
    // ASCII.
    for (size_t i = 0; i < len; ++i) cls += static_cast<char>(d[clsAt + 2 + 2 * i]);
    EXPECT_EQ(c.cls, cls) << c.line;
  }
}

TEST(DialogBlocks, AMenuByteForByte) {
  std::vector<uint8_t> got = Only(
      "MENU 3\n"
      "  POPUP \"F\"\n"
      "    MENUITEM \"N\" 9 GRAYED\n"
      "    MENUITEM SEPARATOR\n"
      "  END\n"
      "END\n");
  // An item is flags, id and text. A popup is followed directly by the count of its own items, and
  // a separator still carries an id of 0 and an empty text.
  const std::vector<uint8_t> want = {
      1, 0, 0, 0,                                  // version
      1, 0,                                        // one item
      0x10, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'F', 0,     // MF_POPUP "F"
      2, 0,                                        // its two items
      1, 0, 0, 0, 9, 0, 0, 0, 1, 0, 'N', 0,        // MF_GRAYED 9 "N"
      0, 8, 0, 0, 0, 0, 0, 0, 0, 0,                // MF_SEPARATOR
  };
  EXPECT_EQ(want, got);
}

TEST(DialogBlocks, ErrorsNameTheirLine) {
  // An error inside a block names the offending statement's line, not the line that opens the
  // block.
  EXPECT_EQ("t.rsc:2: unknown style 'WS_NOSUCH'", Error("DIALOG 1 0 0 1 1\n  STYLE WS_NOSUCH\nEND\n"));
  // With no END there is no single offending line, so the error names the line of the DIALOG
  // statement.
  EXPECT_EQ("t.rsc:1: DIALOG without END", Error("DIALOG 1 0 0 1 1\n  CAPTION \"x\"\n"));
  // PUSHBUTTON takes a text, an id and four coordinates; this one stops after two coordinates.
  EXPECT_EQ("t.rsc:2: too few arguments for PUSHBUTTON", Error("DIALOG 1 0 0 1 1\n  PUSHBUTTON \"x\" 1 2 3\nEND\n"));
  EXPECT_EQ("t.rsc:2: unknown statement 'FLY' in a dialog", Error("DIALOG 1 0 0 1 1\n  FLY\nEND\n"));
  EXPECT_EQ("t.rsc:3: unknown menu item option 'BOLD'", Error("MENU 1\n  POPUP \"a\"\n    MENUITEM \"b\" 2 BOLD\n  END\nEND\n"));
  EXPECT_EQ("t.rsc:2: a coordinate must be a number: 'x'", Error("DIALOG 1 0 0 1 1\n  LTEXT \"a\" 1 x 0 1 1\nEND\n"));
}

}  // namespace
