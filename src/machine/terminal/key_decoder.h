#pragma once
// Turns what the terminal library reads (a character, or one of its key codes) into the
// keys the programs expect. All of the terminal's key decoding happens here.
#include <cstdint>
#include <optional>
#include <vector>

#include "machine/keyboard.h"

namespace qb::machine {

class KeyDecoder {
 public:
  // A character read from the terminal (a Unicode code point). Nothing for a character
  // the screen's code page lacks.
  std::optional<Key> decode_char(char32_t ch) const;
  // A key code of the terminal library (function and cursor keys). Nothing for a key the
  // programs do not know.
  std::optional<Key> decode_code(int code) const;

  // Key codes found at run time (the modified keys and the keypad's, whose codes differ
  // between terminal types) and the key each stands for; they win over the fixed codes.
  void add_code(int code, Key key);

 private:
  struct Learned {
    int code;
    Key key;
  };
  std::vector<Learned> learned_;
};

}  // namespace qb::machine
