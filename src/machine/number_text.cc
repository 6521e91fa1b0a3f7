/*
 * Converts short decimal numbers to double with a single multiplication or division, and gives
 * nothing when the input falls outside the range where that is exact enough.
 */
#include "machine/number_text.h"

namespace qb::machine {

std::optional<double> exact_decimal_double(long long coefficient, int exponent) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kExactPowers = 22;
  // Whole numbers up to 2^53 and powers of ten up to 10^22 are exact doubles, so the one operation
  // below rounds only once.
  constexpr long long kExactWhole = 1LL << 53;
  if (coefficient > kExactWhole || coefficient < -kExactWhole) return std::nullopt;
  const auto c = static_cast<double>(coefficient);
  if (exponent >= 0 && exponent <= kExactPowers) return c * kPowers[exponent];
  if (exponent < 0 && exponent >= -kExactPowers) return c / kPowers[-exponent];
  return std::nullopt;
}

std::optional<double> plain_number_value(std::string_view text) {
  // Fifteen digits stay below 2^53 and allow at most 15 places, so the conversion at the end
  // always has a value. Leading zeros count as digits.
  constexpr int kMostDigits = 15;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  long long digits = 0;
  int count = 0;
  int places = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (++count > kMostDigits) return std::nullopt;
      digits = digits * 10 + (c - '0');
      // "-12.50" collects 1250 with 2 places, giving 1250 / 100 = 12.5 before the sign.
      if (point) ++places;
    } else {
      return std::nullopt;
    }
  }
  // Turns away empty text, a lone sign and a lone point.
  if (count == 0) return std::nullopt;
  // The sign goes on the double, so that "-0" is -0 as strtod reads it.
  const double value = *exact_decimal_double(digits, -places);
  return negative ? -value : value;
}

}  // namespace qb::machine
