#pragma once
// Numbers kept as text in the report formats and the chart: reading their value and
// writing the number-to-text form.
#include <string>
#include <string_view>

namespace qb::statements {

// The value of the number at the start of `text`: leading blanks skipped, an optional
// sign, digits and an optional point with more digits; reading stops at the first other
// character. A text without a number is 0 ("1100 CASH" is 1100, " -1" is -1, "" is 0).
double text_value(std::string_view text);

// The number-to-text form of a whole number: a blank (or "-" when negative), the digits
// and one blank (5 gives " 5 ").
std::string number_text(long value);

}  // namespace qb::statements
