// How cells reach a terminal without colour or without UTF-8: NO_COLOR, the attributes as
// a monochrome display shows them, and the line drawing through the alternate character
// set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cp437.h"
#include "machine/terminal/alternate_charset.h"
#include "machine/terminal/colour_map.h"
#include "machine/terminal/terminal_frontend.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace qb::machine {
namespace {

TEST(TerminalStyles, NoColorSetAndNotEmptyMeansNoColour) {
  EXPECT_TRUE(terminal_options(nullptr).colour);
  EXPECT_TRUE(terminal_options("").colour);
  EXPECT_FALSE(terminal_options("1").colour);
  EXPECT_FALSE(terminal_options("no").colour) << "any value at all";
}

TEST(TerminalStyles, WithoutColourTheAttributesAreShownAsAMonochromeDisplayShowsThem) {
  ColourMap mono;  // not set up: no colour
  ASSERT_FALSE(mono.has_colour());
  struct Case {
    std::uint8_t attr;
    attr_t attrs;
    bool hidden;
  };
  const std::vector<Case> cases = {
      {0x07, 0, false},                      // plain
      {0x0F, A_BOLD, false},                 // bright
      {0x70, A_REVERSE, false},              // the monochrome highlight, black on grey
      {0x01, A_UNDERLINE, false},            // underlined
      {0x09, A_UNDERLINE | A_BOLD, false},   // underlined and bright
      {0x8F, A_BLINK | A_BOLD, false},       // blinking
      {0x4F, A_REVERSE | A_BOLD, false},     // a colour background still stands out
      {0x00, 0, true},                       // black on black
  };
  for (const auto& c : cases) {
    CellStyle style = mono.style(c.attr);
    EXPECT_EQ(style.attrs, c.attrs) << std::hex << int(c.attr);
    EXPECT_EQ(style.pair, 0) << "no colour pair";
    EXPECT_EQ(style.hidden, c.hidden) << std::hex << int(c.attr);
  }
}

TEST(TerminalStyles, TheLineDrawingHasALetterOfTheAlternateCharacterSet) {
  struct Case {
    std::string code_page;
    std::string letters;
  };
  const std::vector<Case> cases = {
      {"\xDA\xC4\xBF\xB3\xC0\xD9", "lqkxmj"},            // a single box
      {"\xC9\xCD\xBB\xBA\xC8\xBC", "lqkxmj"},            // a double one, drawn single
      {"\xC3\xB4\xC2\xC1\xC5\xCC\xB9\xCB\xCA\xCE", "tuwvntuwvn"},  // tees and crossings
      {"<\x11\xC4\xC4\xD9>", "<,qqj>"},                  // the Enter-key picture
      {"\xF1\xF8\xF3\xF2\xE3\x9C", "gfyz{}"},            // ± ° ≤ ≥ π £
      {"\x18\x19\x1A\x1B\xDB\xB1", "-.+,0a"},            // arrows, a block, a shade
  };
  for (const auto& c : cases) {
    std::string got;
    for (char ch : c.code_page) {
      auto letter = alternate_charset_letter(static_cast<std::uint8_t>(ch));
      got += letter ? *letter : ch;
    }
    EXPECT_EQ(got, c.letters) << cp437_to_utf8(c.code_page);
  }
  // Every line-drawing character has one; letters and digits have none.
  for (int b = 0xB3; b <= 0xDA; ++b) EXPECT_TRUE(alternate_charset_letter(static_cast<std::uint8_t>(b))) << b;
  for (char ch : std::string("AZaz09 -+.\x82")) EXPECT_FALSE(alternate_charset_letter(static_cast<std::uint8_t>(ch)));
}

}  // namespace
}  // namespace qb::machine
