#include "machine/terminal/key_decoder.h"

#include <array>
#include <utility>

#include "machine/cp437.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace qb::machine {

namespace {

// What the terminal sends for the Backspace key on many keyboards.
constexpr std::uint8_t kDelete = 127;

// The terminal library's fixed key codes and the scan codes they stand for. The keypad's
// corner keys (a1, a3, c1, c3) are Home, PgUp, End and PgDn.
const std::array<std::pair<int, std::uint8_t>, 15> kFixedKeys = {{
    {KEY_HOME, scan::kHome},   {KEY_A1, scan::kHome},   {KEY_UP, scan::kUp},
    {KEY_PPAGE, scan::kPgUp},  {KEY_A3, scan::kPgUp},   {KEY_LEFT, scan::kLeft},
    {KEY_RIGHT, scan::kRight}, {KEY_END, scan::kEnd},   {KEY_C1, scan::kEnd},
    {KEY_DOWN, scan::kDown},   {KEY_NPAGE, scan::kPgDn}, {KEY_C3, scan::kPgDn},
    {KEY_IC, scan::kIns},      {KEY_DC, scan::kDel},    {KEY_BTAB, scan::kShiftTab},
}};

}  // namespace

void KeyDecoder::add_code(int code, Key key) { learned_.push_back({code, key}); }

std::optional<Key> KeyDecoder::decode_char(char32_t ch) const {
  // Ctrl-@ sends the character 0; the keyboard gives it as an extended key (0 with scan
  // code 0 is Ctrl-Break).
  if (ch == 0) return Key::extended_key(scan::kCtrlAt);
  if (ch == kDelete) return Key::character(key_char::kBackspace);
  if (ch < 32) return Key::character(static_cast<std::uint8_t>(ch));  // Enter, Esc, Tab, Ctrl-A..Z
  auto byte = unicode_to_cp437(ch);
  // A typed character never stands for a control code, even where the code page shows a
  // glyph for one.
  if (!byte || *byte < 32) return std::nullopt;
  return Key::character(*byte);
}

std::optional<Key> KeyDecoder::decode_code(int code) const {
  for (const auto& l : learned_) {
    if (l.code == code) return l.key;
  }
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    return Key::extended_key(scan::function_key(code - KEY_F(1) + 1));
  }
  if (code == KEY_ENTER) return Key::character(key_char::kEnter);
  if (code == KEY_BACKSPACE) return Key::character(key_char::kBackspace);
  for (const auto& [fixed, s] : kFixedKeys) {
    if (fixed == code) return Key::extended_key(s);
  }
  return std::nullopt;
}

}  // namespace qb::machine
