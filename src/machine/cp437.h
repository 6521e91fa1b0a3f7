#pragma once
// Code page 437, the character set of the text screen, to and from Unicode.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb::machine {

// The Unicode code point shown for a screen byte (0 and 255 show as blanks).
char32_t cp437_to_unicode(std::uint8_t byte);
// The screen byte of a code point, if the code page has it.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);
// A CP437 byte string as UTF-8.
std::string cp437_to_utf8(std::string_view bytes);
// A UTF-8 string as CP437 bytes; characters outside the code page become '?'.
std::string utf8_to_cp437(std::string_view utf8);
// A UTF-8 text to be stored in the code page: `bytes` when every character is one the
// files may hold (ASCII 32-126, or a letter or sign of 128-254 such as é, ü, ñ, £; a letter
// written as its base letter and a combining accent counts as the one letter); otherwise
// `unheld` names the first character that is not, such as "€ (U+20AC)", or says the
// text is not UTF-8.
struct StoredText {
  std::string bytes;
  std::string unheld;
  bool ok() const { return unheld.empty(); }
};
StoredText utf8_to_stored_text(std::string_view utf8);
// Appends one code point to a UTF-8 string.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace qb::machine
