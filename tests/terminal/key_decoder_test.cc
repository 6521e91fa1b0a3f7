/*
 * Checks both ways into the key decoder: characters go through decode_char and curses key codes
 * through decode_code, and either gives a key or nothing when there is no match. Codes that curses
 * does not define must be registered with add_code before they are decoded. Both tests run a table
 * through one decoder and print the input's number on a mismatch.
 */
#include "machine/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#define NCURSES_NOMACROS
#include <curses.h>

namespace qb::machine {
namespace {

TEST(KeyDecoder, CharactersBecomeCodePageKeys) {
  KeyDecoder decoder;
  struct Case {
    char32_t in;
    std::optional<Key> out;
  };
  // 13 and 10 stay different keys, while 127 and 8 both become Backspace. Beyond ASCII the number
  // changes to the code page's: U+00E9 comes out as 82h.
  const std::vector<Case> cases = {
      {U'a', Key::character('a')},         {13, Key::character(key_char::kEnter)},
      {10, Key::character(10)},            {27, Key::character(key_char::kEscape)},
      {9, Key::character(key_char::kTab)}, {16, Key::character(key_char::kCtrlP)},
      {127, Key::character(key_char::kBackspace)}, {8, Key::character(key_char::kBackspace)},
      {0, Key::extended_key(scan::kCtrlAt)}, {U'é', Key::character(0x82)},
      {U'±', Key::character(0xF1)},        {U'─', Key::character(0xC4)},
      {U'€', std::nullopt},                // not in the code page
      {U'§', std::nullopt},                // the code page shows it for control code 21
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decoder.decode_char(c.in), c.out) << static_cast<unsigned>(c.in);
  }
}

TEST(KeyDecoder, KeyCodesBecomeScanCodesAndLearnedCodesWin) {
  KeyDecoder decoder;
  // KEY_MAX is the highest code curses defines itself, so codes above it cannot clash with a named
  // key. The gap at KEY_MAX + 8 stays unregistered and must decode to nothing.
  constexpr int kLearnedCtrlLeft = KEY_MAX + 7;
  constexpr int kLearnedKeypadMinus = KEY_MAX + 9;
  decoder.add_code(kLearnedCtrlLeft, Key::extended_key(scan::kCtrlLeft));
  decoder.add_code(kLearnedKeypadMinus, Key::character('-'));
  decoder.add_code(KEY_A1, Key::character('7'));  // the keypad's 7 where it is described as its corner
  struct Case {
    int code;
    std::optional<Key> out;
  };
  const std::vector<Case> cases = {
      {KEY_F(1), Key::extended_key(scan::kF1)},     {KEY_F(10), Key::extended_key(scan::kF10)},
      {KEY_F(11), std::nullopt},                    {KEY_HOME, Key::extended_key(scan::kHome)},
      {KEY_END, Key::extended_key(scan::kEnd)},     {KEY_IC, Key::extended_key(scan::kIns)},
      {KEY_DC, Key::extended_key(scan::kDel)},      {KEY_NPAGE, Key::extended_key(scan::kPgDn)},
      {KEY_ENTER, Key::character(key_char::kEnter)}, {KEY_BACKSPACE, Key::character(key_char::kBackspace)},
      {kLearnedCtrlLeft, Key::extended_key(scan::kCtrlLeft)}, {KEY_MAX + 8, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(decoder.decode_code(c.code), c.out) << c.code;
}

}  // namespace
}  // namespace qb::machine
