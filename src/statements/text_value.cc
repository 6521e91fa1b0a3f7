/*
 * Scans the number at the front of a text character by character and, the other way round, turns a
 * whole number into blank-padded text; the two functions share no state.
 */
#include "statements/text_value.h"

#include <cstdlib>

#include "machine/number_text.h"

namespace qb::statements {

double text_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  // A lone sign or point, as in "-" or ".", has no digit and counts as 0.
  if (!digits) return 0.0;
  if (std::optional<double> plain = machine::plain_number_value(number)) return *plain;
  return std::strtod(number.c_str(), nullptr);
}

std::string number_text(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace qb::statements
