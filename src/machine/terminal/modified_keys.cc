/*
 * Asks the terminal library which code each key sequence has and records it in the decoder, first
 * from the terminal description, then from fixed fallback sequences. A fallback with no code yet
 * gets a newly defined one.
 */
#include "machine/terminal/modified_keys.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "machine/terminal/terminfo.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace qb::machine {

namespace {

struct ModifiedKey {
  const char* capability;
  std::uint8_t scan;
  std::initializer_list<const char*> fallbacks;
};

const std::array<ModifiedKey, 4> kModifiedKeys = {{
    {"kLFT5", scan::kCtrlLeft, {"\x1b[1;5D", "\x1bOd"}},
    {"kRIT5", scan::kCtrlRight, {"\x1b[1;5C", "\x1bOc"}},
    {"kEND5", scan::kCtrlEnd, {"\x1b[1;5F", "\x1b[8^"}},
    {"kf58", scan::kAltF10, {"\x1b[21;3~"}},
}};

// A key code that nothing on this terminal uses yet.
int unused_code(int from) {
  int code = from;
  while (has_key(code)) ++code;
  return code;
}

}  // namespace

void learn_modified_keys(KeyDecoder& decoder) {
  // Codes above KEY_MAX lie outside the library's predefined range; next_own then moves past each
  // one defined.
  int next_own = KEY_MAX + 1;
  for (const auto& key : kModifiedKeys) {
    const char* described = terminfo_string(key.capability);
    if (described != nullptr) {
      int code = key_defined(described);
      if (code > 0) decoder.add_code(code, key.scan);
    }
    for (const char* seq : key.fallbacks) {
      // A negative result means the sequence is a prefix of a longer one, and it is left alone.
      int code = key_defined(seq);
      if (code > 0) {
        // When the description already gave this sequence, the code is added twice with the same
        // key, which changes nothing.
        decoder.add_code(code, key.scan);
      } else if (code == 0) {  // unknown and no prefix of another key: define it
        int own = unused_code(next_own);
        if (define_key(seq, own) == OK) {
          decoder.add_code(own, key.scan);
          next_own = own + 1;
        }
      }
    }
  }
}

}  // namespace qb::machine
