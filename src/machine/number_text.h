#pragma once
// The value of a plain decimal number text, found without the C library's general reader.
#include <optional>
#include <string_view>

namespace qb::machine {

// For a text that is an optional sign, digits and an optional point with more digits
// ("12", "-0.25", "5.", ".5"), fifteen digits at most: its value, the very double strtod
// gives (the digits and the power of ten are exact doubles, so one multiplication or
// division rounds once). Nothing for any other text, which is left to strtod.
std::optional<double> plain_number_value(std::string_view text);

}  // namespace qb::machine
