#include "machine/terminal/terminal_keys.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "machine/terminal/terminfo.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace qb::machine {

namespace {

struct TerminalKey {
  const char* capability;  // its name in the terminal description, or nullptr
  Key key;
  std::initializer_list<const char*> sequences;  // what terminals send when it is not described
};

// The keypad in application mode (which the terminal library switches on, with keypad())
// sends ESC O and a letter for each key; in numeric mode the keys send their characters,
// which need no teaching. Each key types what it says. xterm and rxvt describe the digits
// 7, 9, 5, 1 and 3 as the keypad's corner and centre keys (ka1, ka3, kb2, kc1, kc3, with
// fixed key codes), which the learned codes then take over: there they are digits.
Key typed(char c) { return Key::character(static_cast<std::uint8_t>(c)); }

const std::array<TerminalKey, 22> kTerminalKeys = {{
    {"kLFT5", Key::extended_key(scan::kCtrlLeft), {"\x1b[1;5D", "\x1bOd"}},
    {"kRIT5", Key::extended_key(scan::kCtrlRight), {"\x1b[1;5C", "\x1bOc"}},
    {"kEND5", Key::extended_key(scan::kCtrlEnd), {"\x1b[1;5F", "\x1b[8^"}},
    {"kf58", Key::extended_key(scan::kAltF10), {"\x1b[21;3~"}},
    {"kpSUB", typed('-'), {"\x1bOm"}},
    {"kpADD", typed('+'), {"\x1bOk"}},
    {"kpMUL", typed('*'), {"\x1bOj"}},
    {"kpDIV", typed('/'), {"\x1bOo"}},
    {"kpDOT", typed('.'), {"\x1bOn"}},
    {"kpCMA", typed(','), {"\x1bOl"}},
    {"kpZRO", typed('0'), {"\x1bOp"}},
    {nullptr, typed('1'), {"\x1bOq"}},
    {nullptr, typed('2'), {"\x1bOr"}},
    {nullptr, typed('3'), {"\x1bOs"}},
    {nullptr, typed('4'), {"\x1bOt"}},
    {nullptr, typed('5'), {"\x1bOu"}},
    {nullptr, typed('6'), {"\x1bOv"}},
    {nullptr, typed('7'), {"\x1bOw"}},
    {nullptr, typed('8'), {"\x1bOx"}},
    {nullptr, typed('9'), {"\x1bOy"}},
    {nullptr, typed('='), {"\x1bOX"}},
    {nullptr, Key::character(key_char::kEnter), {"\x1bOM"}},
}};

// A key code that nothing on this terminal uses yet.
int unused_code(int from) {
  int code = from;
  while (has_key(code)) ++code;
  return code;
}

}  // namespace

void learn_terminal_keys(KeyDecoder& decoder) {
  int next_own = KEY_MAX + 1;
  for (const auto& key : kTerminalKeys) {
    const char* described = key.capability ? terminfo_string(key.capability) : nullptr;
    if (described != nullptr) {
      int code = key_defined(described);
      if (code > 0) decoder.add_code(code, key.key);
    }
    for (const char* seq : key.sequences) {
      int code = key_defined(seq);
      if (code > 0) {
        decoder.add_code(code, key.key);
      } else if (code == 0) {  // unknown and no prefix of another key: define it
        int own = unused_code(next_own);
        if (define_key(seq, own) == OK) {
          decoder.add_code(own, key.key);
          next_own = own + 1;
        }
      }
    }
  }
}

}  // namespace qb::machine
