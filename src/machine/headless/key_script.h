#pragma once
// Key scripts: literal text plus named keys in angle brackets, e.g. "1<ENTER>CASH<F1>".
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace qb::machine {

struct ScriptKey {
  Key key;
  bool ahead = false;  // typed ahead: also seen by a poll of the keyboard
};

// Parses a script. Carriage returns and line feeds in the script are layout, not keys.
// Throws std::invalid_argument naming the unknown key for a bad name.
std::vector<ScriptKey> parse_key_script(std::string_view script);
// The key names the parser knows, for documentation and error messages.
std::vector<std::string> key_script_names();

}  // namespace qb::machine
