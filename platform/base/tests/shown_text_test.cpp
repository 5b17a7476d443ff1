// Outside text shown on a terminal: nothing in it acts as a command.
#include "plat/shown_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownTextTest, ControlsAndBrokenBytesAreWrittenOutAndTheRestStays) {
  const struct {
    std::string in, shown;
  } cases[] = {
      {"Office Colour MFP C45", "Office Colour MFP C45"},
      {"Papier \xC3\xA9pais \xE2\x82\xAC \xF0\x9F\x96\xA8", "Papier \xC3\xA9pais \xE2\x82\xAC \xF0\x9F\x96\xA8"},
      // A window title set, the screen cleared, a bell, a line feed.
      {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07"},
      {"\x1B[2J", "\\x1B[2J"},
      {"a\nb\tc\rd\x7F", "a\\x0Ab\\x09c\\x0Dd\\x7F"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      // C1 commands in UTF-8 (CSI is U+009B) and as single bytes.
      {"\xC2\x9B" "2J", "\\xC2\\x9B2J"},
      {"\x9B" "2J", "\\x9B2J"},
      {"\xC2\xA0", "\xC2\xA0"},
      // A cut sequence, an overlong form, a surrogate, a lone lead byte.
      {"\xE2\x82", "\\xE2\\x82"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xFF", "\\xFF"},
      // The escape character itself cannot be forged.
      {"\\x1B", "\\\\x1B"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, plat::ShownText(c.in)) << c.shown;
}

TEST(ShownTextTest, ALongTextIsCutAtTheLimit) {
  EXPECT_EQ(std::string(10, 'x') + "...", plat::ShownText(std::string(30000, 'x'), 10));
  EXPECT_EQ(std::string(10, 'x'), plat::ShownText(std::string(10, 'x'), 10));
  // A sequence the limit cuts is not half shown.
  EXPECT_EQ("ab\\xE2\\x82...", plat::ShownText("ab\xE2\x82\xAC", 4));
}

}  // namespace
