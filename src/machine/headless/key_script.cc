/*
 * Parses key scripts in one pass over the text: bracketed names are looked up in a fixed table,
 * other characters become keys themselves, and the AHEAD marker sets a flag that the next key
 * takes with it.
 */
#include "machine/headless/key_script.h"

#include <map>
#include <stdexcept>

#include "machine/cp437.h"

namespace qb::machine {
namespace {

// Built on the first call and shared afterwards, so references and iterators from separate calls
// belong to the same map.
const std::map<std::string, Key, std::less<>>& named_keys() {
  static const auto table = [] {
    std::map<std::string, Key, std::less<>> t{
        {"ENTER", Key::character(key_char::kEnter)},   {"ESC", Key::character(key_char::kEscape)},
        {"TAB", Key::character(key_char::kTab)},       {"BS", Key::character(key_char::kBackspace)},
        {"SPACE", Key::character(key_char::kSpace)},   {"LT", Key::character('<')},
        {"GT", Key::character('>')},                   {"C-C", Key::character(key_char::kCtrlC)},
        {"UP", Key::extended_key(scan::kUp)},       {"DOWN", Key::extended_key(scan::kDown)},
        {"LEFT", Key::extended_key(scan::kLeft)},   {"RIGHT", Key::extended_key(scan::kRight)},
        {"HOME", Key::extended_key(scan::kHome)},   {"END", Key::extended_key(scan::kEnd)},
        {"INS", Key::extended_key(scan::kIns)},     {"DEL", Key::extended_key(scan::kDel)},
        {"PGUP", Key::extended_key(scan::kPgUp)},   {"PGDN", Key::extended_key(scan::kPgDn)},
        {"C-END", Key::extended_key(scan::kCtrlEnd)},
        {"C-LEFT", Key::extended_key(scan::kCtrlLeft)},
        {"C-RIGHT", Key::extended_key(scan::kCtrlRight)},
        {"A-F10", Key::extended_key(scan::kAltF10)},
    };
    for (int i = 1; i <= 10; ++i)
      t["F" + std::to_string(i)] = Key::extended_key(scan::function_key(i));
    // Some of these repeat a named key: C-I gives character 9, as TAB does, and C-M gives 13, as
    // ENTER does.
    for (char c = 'I'; c <= 'P'; ++c) t[std::string("C-") + c] = Key::character(key_char::ctrl(c));
    return t;
  }();
  return table;
}

}  // namespace

std::vector<std::string> key_script_names() {
  std::vector<std::string> names;
  for (const auto& [name, key] : named_keys()) names.push_back(name);
  // Added by hand because the parser treats it as a marker and it has no entry in the table.
  names.push_back("AHEAD");
  return names;
}

std::vector<ScriptKey> parse_key_script(std::string_view utf8) {
  // Converted before parsing, so that one byte is one key even for characters that take several
  // bytes in UTF-8.
  std::string script = utf8_to_cp437(utf8);
  std::vector<ScriptKey> keys;
  bool ahead = false;
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    // Skipped without touching `ahead`, so a line break may stand between the marker and its key.
    if (c == '\r' || c == '\n') continue;
    if (c == '<') {
      auto close = script.find('>', i + 1);
      if (close == std::string::npos) throw std::invalid_argument("key script: '<' without '>'");
      std::string name = script.substr(i + 1, close - i - 1);
      // Table names are in capitals, so raising the case here lets <enter> match ENTER.
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      // Moves to the closing bracket; the loop's increment then steps past it.
      i = close;
      if (name == "AHEAD") {
        // Holds for one key only: in "<AHEAD>Y<ENTER>" the Y is marked and ENTER is not. At the
        // end of a script it has no effect.
        ahead = true;
        continue;
      }
      auto it = named_keys().find(name);
      if (it == named_keys().end()) throw std::invalid_argument("key script: unknown key <" + name + ">");
      keys.push_back(ScriptKey{it->second, ahead});
      ahead = false;
      continue;
    }
    keys.push_back(ScriptKey{Key::character(static_cast<std::uint8_t>(c)), ahead});
    ahead = false;
  }
  return keys;
}

}  // namespace qb::machine
