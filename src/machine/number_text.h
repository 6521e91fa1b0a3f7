#pragma once
// The values of decimal numbers as doubles, found without the C library's general reader
// where that is exact.
#include <optional>
#include <string_view>

namespace qb::machine {

// coefficient × 10^exponent as a double where both are exact doubles (|coefficient| up to
// 2^53, a power up to 10^22): one multiplication or division rounds the value once, to the
// double strtod gives for its text. Nothing elsewhere.
std::optional<double> exact_decimal_double(long long coefficient, int exponent);

// For a text that is an optional sign, digits and an optional point with more digits
// ("12", "-0.25", "5.", ".5"), fifteen digits at most: its value, the double strtod gives.
// Nothing for any other text, which is left to strtod.
std::optional<double> plain_number_value(std::string_view text);

}  // namespace qb::machine
