#pragma once
// Formats a number into a fixed-width field described by a number pattern.
//
// Pattern characters:
//   "#"    one digit position.
//   ","    among the digit positions (left of the point): thousands commas; counts as one
//          more position.
//   "."    the decimal point; the value is rounded to the decimals shown, halves away from
//          zero.
//   "-"    at the end: "-" after a negative value, a blank after any other. Without it a
//          negative value gets a leading "-" that takes one digit position.
//   "**$"  at the start: three more positions; free positions on the left are filled with
//          "*" and "$" stands right before the first digit ("***$4,663.35").
//   "$"    a single leading "$" is printed as it is.
// A value too wide for its positions is printed in full, preceded by "%". A value that
// rounds to zero never shows a minus sign.
#include <string>
#include <string_view>

namespace qb::common {

// `value` is first written to 15 significant digits (correctly rounded), then rounded as a
// decimal, so that binary doubles such as 2.675 give 2.68.
std::string format_amount(std::string_view pattern, double value);

// The same for an exact decimal written as text: optional blanks, an optional sign, digits
// with an optional point ("-1234.565", "12", ".5"). Throws std::invalid_argument for any
// other text.
std::string format_amount_text(std::string_view pattern, std::string_view decimal_text);

// The same for the exact decimal coefficient × 10^exponent (a ledger amount's parts), as
// format_amount_text gives it for the decimal's text, without writing the text.
std::string format_amount_exact(std::string_view pattern, long long coefficient, int exponent);

// A pattern read once, for the many numbers of a report.
struct NumberPattern {
  std::string prefix;        // printed as it is ("$")
  bool star_dollar = false;  // "**$"
  int positions = 0;         // left of the point, sign and "$" included
  bool commas = false;
  int decimals = 0;
  bool point = false;
  bool trailing_sign = false;

  static NumberPattern parse(std::string_view text);
};

// format_amount's field, at the end of `out`.
void append_amount(std::string& out, const NumberPattern& pattern, double value);

// format_amount_exact's field, at the end of `out`.
void append_amount_exact(std::string& out, const NumberPattern& pattern, long long coefficient, int exponent);

}  // namespace qb::common
