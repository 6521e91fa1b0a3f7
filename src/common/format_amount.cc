#include "common/format_amount.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace qb::common {
namespace {

// A non-negative decimal: whole digits and fraction digits, plus the sign.
struct Decimal {
  bool negative = false;
  std::string whole;
  std::string fraction;
};

// Rounds to `decimals` fraction digits, halves away from zero (the sign is kept apart), in
// place: a carry runs up through the fraction into the whole digits.
void round_to(Decimal& d, int decimals) {
  auto keep = static_cast<std::size_t>(decimals);
  bool up = d.fraction.size() > keep && d.fraction[keep] >= '5';
  d.fraction.resize(keep, '0');
  for (std::size_t i = keep; up && i > 0; --i) {
    char& c = d.fraction[i - 1];
    up = c == '9';
    c = up ? '0' : static_cast<char>(c + 1);
  }
  for (std::size_t i = d.whole.size(); up && i > 0; --i) {
    char& c = d.whole[i - 1];
    up = c == '9';
    c = up ? '0' : static_cast<char>(c + 1);
  }
  if (up) d.whole.insert(d.whole.begin(), '1');
  std::size_t first = d.whole.find_first_not_of('0');
  if (first == std::string::npos) d.whole.assign(1, '0');
  else if (first > 0) d.whole.erase(0, first);
  if (d.whole == "0" && d.fraction.find_first_not_of('0') == std::string::npos) d.negative = false;
}

// How a number's field is laid out, fixed by the pattern, the sign and the whole digits.
struct FieldShape {
  bool minus = false;          // a leading "-"
  bool overflow = false;       // too wide: "%" in place of the fill
  bool zero_left_out = false;  // no room for the "0" before the point
  std::size_t fill = 0;        // the blanks (or "*") before the sign; 1 for the "%"
  std::size_t whole_width = 0;  // the whole digits shown, commas included
  std::size_t length = 0;
};

// The shape of a number rounded to the pattern's decimals with `whole_digits` digits before
// the point (1 for a zero), `negative` false for zero.
FieldShape shape_of(const NumberPattern& p, bool negative, int whole_digits, bool whole_is_zero) {
  FieldShape s;
  const int commas = p.commas ? (whole_digits - 1) / 3 : 0;
  s.minus = negative && !p.trailing_sign;
  const int lead = (s.minus ? 1 : 0) + (p.star_dollar ? 1 : 0);
  int whole_width = whole_digits + commas;
  // Without room for it, a zero before the point is left out.
  s.zero_left_out = lead + whole_width > p.positions && whole_is_zero && p.decimals > 0;
  if (s.zero_left_out) whole_width = 0;
  s.overflow = lead + whole_width > p.positions;
  if (s.overflow && s.zero_left_out) {
    s.zero_left_out = false;
    whole_width = 1;
  }
  s.fill = s.overflow ? 1 : static_cast<std::size_t>(p.positions - lead - whole_width);
  s.whole_width = static_cast<std::size_t>(whole_width);
  s.length = p.prefix.size() + s.fill + static_cast<std::size_t>(lead) + s.whole_width +
             (p.point ? 1 + static_cast<std::size_t>(p.decimals) : 0) + (p.trailing_sign ? 1 : 0);
  return s;
}

// The characters of `text` at `at`, copied one by one (fields are short); returns the end.
char* put_chars(char* at, std::string_view text) {
  for (char c : text) *at++ = c;
  return at;
}

// Writes one more whole digit backwards before `end`, a comma first where a group of three
// is full; `in_group` counts the digits of the group being written.
char* put_grouped_digit(char* end, char digit, int& in_group, bool commas) {
  if (commas && in_group == 3) {
    *--end = ',';
    in_group = 0;
  }
  *--end = digit;
  ++in_group;
  return end;
}

// The field of a number already rounded to the pattern's decimals, at the end of `out`:
// `write_whole(end)` writes its whole digits with their commas backwards before `end`,
// `fraction` is its `decimals` digits after the point.
template <class WriteWhole>
void write_field(std::string& out, const NumberPattern& p, const FieldShape& s, bool negative,
                 WriteWhole&& write_whole, std::string_view fraction) {
  // Grown once and filled with the pattern's fill; the rest is written over it.
  const std::size_t start = out.size();
  out.resize(start + s.length, p.star_dollar ? '*' : ' ');
  char* at = put_chars(out.data() + start, p.prefix);
  if (s.overflow) *at = '%';
  at += s.fill;
  if (s.minus) *at++ = '-';
  if (p.star_dollar) *at++ = '$';
  at += s.whole_width;
  if (!s.zero_left_out) write_whole(at);
  if (p.point) {
    *at++ = '.';
    at = put_chars(at, fraction);
  }
  if (p.trailing_sign) *at = negative ? '-' : ' ';
}

// The field of a number already rounded to the pattern's decimals: `whole` its digits
// before the point without leading zeros ("0" for none), `fraction` exactly `decimals`
// digits, `negative` false for zero; at the end of `out`.
void lay_out(std::string& out, const NumberPattern& p, bool negative, std::string_view whole,
             std::string_view fraction) {
  const FieldShape shape = shape_of(p, negative, static_cast<int>(whole.size()), whole == "0");
  write_field(
      out, p, shape, negative,
      [&](char* end) {
        int in_group = 0;
        for (auto digit = whole.rbegin(); digit != whole.rend(); ++digit)
          end = put_grouped_digit(end, *digit, in_group, p.commas);
      },
      fraction);
}

std::string format_decimal(const NumberPattern& p, Decimal d) {
  round_to(d, p.decimals);
  std::string out;
  out.reserve(static_cast<std::size_t>(std::max(p.positions, static_cast<int>(d.whole.size()) + 2) + p.decimals + 6));
  lay_out(out, p, d.negative, d.whole, d.fraction);
  return out;
}

// The fifteen significant digits of a finite |value| > 0, correctly rounded (to nearest,
// ties to even, as printf's "%.14e" rounds), and the power of ten of the first: |value| is
// about d1.d2...d15 × 10^exponent. Done exactly in integers: |value| = m × 2^q with m below
// 2^53, so its digits for the power 10^p are m × 5^(14 - p) × 2^(q + 14 - p), one product
// and one shift. False where that does not fit 128 bits (values far from amounts), which
// then go through printf.
bool fifteen_digits(double value, unsigned long long& digits, int& exponent) {
  constexpr unsigned long long kLow = 100'000'000'000'000ULL;  // 10^14
  constexpr unsigned long long kHigh = 10 * kLow;              // 10^15
  using Wide = unsigned __int128;
  constexpr double kTwoTo53 = 9007199254740992.0;
  // 5^0 .. 5^27, the largest power of five below 2^64.
  static constexpr auto kPowersOfFive = [] {
    std::array<unsigned long long, 28> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
    return powers;
  }();
  int q = 0;
  const double fraction = std::frexp(std::fabs(value), &q);  // |value| = fraction × 2^q
  const auto m = static_cast<unsigned long long>(fraction * kTwoTo53);  // exact: a power of two
  // |value| is at least 2^(q - 1), so its power of ten is floor((q - 1) log10 2) or one
  // more (78913 / 2^18 is log10 2 to seven places); the loop below settles which.
  int p = ((q - 1) * 78913) >> 18;
  q -= 53;
  for (int tries = 0; tries < 3; ++tries) {
    const int s = 14 - p;
    if (s < 0 || s > 27) return false;
    Wide scaled = static_cast<Wide>(m) * kPowersOfFive[static_cast<std::size_t>(s)];
    const int shift = q + s;
    unsigned long long whole = 0;
    bool up = false;
    if (shift >= 0) {
      if (shift > 20 || (scaled >> (127 - shift)) != 0) return false;
      scaled <<= shift;
      if (scaled >= kHigh) {
        ++p;
        continue;
      }
      whole = static_cast<unsigned long long>(scaled);
    } else {
      const int t = -shift;
      if (t > 120) return false;
      const Wide floor = scaled >> t;
      const Wide rest = scaled - (floor << t);
      const Wide half = static_cast<Wide>(1) << (t - 1);
      if (floor >= kHigh) {
        ++p;
        continue;
      }
      whole = static_cast<unsigned long long>(floor);
      up = rest > half || (rest == half && (whole & 1) != 0);
    }
    if (whole < kLow) {
      --p;
      continue;
    }
    if (up) ++whole;
    if (whole == kHigh) {  // 9.99...95 rounds up to the next power of ten
      whole = kLow;
      ++p;
    }
    digits = whole;
    exponent = p;
    return true;
  }
  return false;
}

// The fifteen significant digits of a finite value as printf's "%.14e" writes them, for
// the values fifteen_digits cannot take.
Decimal printed_decimal_of(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  // buf: d.dddddddddddddde[+-]XX
  std::string text(buf);
  std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  int exponent = std::atoi(text.c_str() + e + 1);
  if (exponent >= 0) {
    auto whole_len = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < whole_len) digits.append(whole_len - digits.size(), '0');
    d.whole = digits.substr(0, whole_len);
    d.fraction = digits.substr(whole_len);
  } else {
    d.whole = "0";
    d.fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return d;
}

Decimal decimal_of_parts(long long coefficient, int exponent) {
  Decimal d;
  d.negative = coefficient < 0;
  const unsigned long long size = d.negative ? 0ULL - static_cast<unsigned long long>(coefficient)
                                             : static_cast<unsigned long long>(coefficient);
  std::string digits = std::to_string(size);
  if (size == 0) {
    d.whole = "0";
  } else if (exponent >= 0) {
    d.whole = digits;
    d.whole.append(static_cast<std::size_t>(exponent), '0');
  } else {
    const auto places = static_cast<std::size_t>(-exponent);
    if (digits.size() <= places) {
      d.whole = "0";
      d.fraction.assign(places - digits.size(), '0');
      d.fraction += digits;
    } else {
      d.whole = digits.substr(0, digits.size() - places);
      d.fraction = digits.substr(digits.size() - places);
    }
  }
  return d;
}

constexpr int kMostPowers = 19;  // 10^19 is the largest power of ten below 2^64

// 10^n for n = 0 .. kMostPowers, looked up rather than multiplied out for every amount.
unsigned long long power_of_ten(int n) {
  static constexpr auto kPowers = [] {
    std::array<unsigned long long, kMostPowers + 1> powers{};
    unsigned long long p = 1;
    for (auto& power : powers) {
      power = p;
      p *= 10;
    }
    return powers;
  }();
  return kPowers[static_cast<std::size_t>(n)];
}

// size × 10^exponent rounded to `decimals` places, halves up, as a count of those places;
// false where that does not fit 64 bits.
bool scaled_to_places(unsigned long long size, int exponent, int decimals, unsigned long long& scaled) {
  if (decimals > kMostPowers - 1) return false;
  const int shift = exponent + decimals;
  if (shift >= 0) {
    if (shift > kMostPowers) return false;
    const unsigned long long factor = power_of_ten(shift);
    if (size > ~0ULL / factor) return false;
    scaled = size * factor;
    return true;
  }
  if (-shift > kMostPowers) return false;
  const unsigned long long divisor = power_of_ten(-shift);
  scaled = size / divisor + (size % divisor >= divisor / 2 ? 1 : 0);
  return true;
}

// The count of decimal digits of n (1 for zero).
int digit_count(unsigned long long n) {
  int digits = 1;
  while (digits <= kMostPowers && n >= power_of_ten(digits)) ++digits;
  return digits;
}

// The decimal digits of n written backwards from `end`, with leading zeros to at least
// `least` digits; returns the first.
char* digits_of(unsigned long long n, char* end, int least) {
  char* at = end;
  do {
    *--at = static_cast<char>('0' + n % 10);
    n /= 10;
    --least;
  } while (n != 0 || least > 0);
  return at;
}

// A whole number of at most `positions` digits in a pattern of digit positions only
// ("#####"): blanks, then its digits; false for any other number or pattern.
bool append_plain_whole_number(std::string& out, const NumberPattern& p, long long number, int exponent) {
  const bool plain = p.prefix.empty() && !p.star_dollar && !p.commas && !p.point && !p.trailing_sign &&
                     p.decimals == 0 && p.positions >= 1 && p.positions <= kMostPowers;
  if (!plain || exponent != 0 || number < 0) return false;
  const auto n = static_cast<unsigned long long>(number);
  if (n >= power_of_ten(p.positions)) return false;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(p.positions), ' ');
  digits_of(n, out.data() + out.size(), 1);
  return true;
}

}  // namespace

NumberPattern NumberPattern::parse(std::string_view text) {
  NumberPattern p;
  std::size_t i = 0;
  if (text.substr(0, 3) == "**$") {
    p.star_dollar = true;
    p.positions = 3;
    i = 3;
  } else if (!text.empty() && text[0] == '$') {
    p.prefix = "$";
    i = 1;
  }
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '#') {
      if (p.point) {
        ++p.decimals;
      } else {
        ++p.positions;
      }
    } else if (c == ',' && !p.point) {
      p.commas = true;
      ++p.positions;
    } else if (c == '.') {
      p.point = true;
    } else if (c == '-' && i + 1 == text.size()) {
      p.trailing_sign = true;
    }
  }
  return p;
}

std::string format_amount(std::string_view pattern, double value) {
  std::string out;
  append_amount(out, NumberPattern::parse(pattern), value);
  return out;
}

void append_amount(std::string& out, const NumberPattern& pattern, double value) {
  if (!std::isfinite(value)) {
    out += pattern.prefix;
    out += std::isnan(value) ? "%NAN" : (value < 0 ? "%-INF" : "%INF");
    return;
  }
  // Zero and the fifteen digits of an amount are exact decimals, rounded and laid out in
  // integers; only values far from amounts take the digits printf writes.
  if (value == 0) return append_amount_exact(out, pattern, 0, 0);
  unsigned long long digits = 0;
  int exponent = 0;
  if (fifteen_digits(value, digits, exponent)) {
    const auto coefficient = static_cast<long long>(digits);
    return append_amount_exact(out, pattern, std::signbit(value) ? -coefficient : coefficient, exponent - 14);
  }
  out += format_decimal(pattern, printed_decimal_of(value));
}

std::string format_amount_text(std::string_view pattern, std::string_view decimal_text) {
  Decimal d;
  std::size_t i = decimal_text.find_first_not_of(' ');
  std::size_t end = decimal_text.find_last_not_of(' ');
  if (i == std::string_view::npos) throw std::invalid_argument("empty decimal text");
  std::string_view t = decimal_text.substr(i, end - i + 1);
  std::size_t k = 0;
  if (t[0] == '-' || t[0] == '+') {
    d.negative = t[0] == '-';
    k = 1;
  }
  bool point = false;
  bool any_digit = false;
  for (; k < t.size(); ++k) {
    char c = t[k];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      (point ? d.fraction : d.whole) += c;
      any_digit = true;
    } else {
      throw std::invalid_argument("not a decimal number: " + std::string(decimal_text));
    }
  }
  if (!any_digit) throw std::invalid_argument("not a decimal number: " + std::string(decimal_text));
  if (d.whole.empty()) d.whole = "0";
  return format_decimal(NumberPattern::parse(pattern), d);
}

std::string format_amount_exact(std::string_view pattern, long long coefficient, int exponent) {
  std::string out;
  append_amount_exact(out, NumberPattern::parse(pattern), coefficient, exponent);
  return out;
}

void append_amount_exact(std::string& out, const NumberPattern& pattern, long long coefficient, int exponent) {
  if (append_plain_whole_number(out, pattern, coefficient, exponent)) return;
  const bool negative = coefficient < 0;
  const unsigned long long size =
      negative ? 0ULL - static_cast<unsigned long long>(coefficient) : static_cast<unsigned long long>(coefficient);
  unsigned long long scaled = 0;
  if (!scaled_to_places(size, exponent, pattern.decimals, scaled)) {
    out += format_decimal(pattern, decimal_of_parts(coefficient, exponent));
    return;
  }
  const unsigned long long places = power_of_ten(pattern.decimals);
  const unsigned long long whole = scaled / places;
  char fraction[24];
  char* const fraction_end = fraction + sizeof fraction;
  const char* fraction_start = pattern.decimals > 0 ? digits_of(scaled % places, fraction_end, pattern.decimals) : fraction_end;
  const bool shown_negative = negative && scaled != 0;
  const FieldShape shape = shape_of(pattern, shown_negative, digit_count(whole), whole == 0);
  write_field(
      out, pattern, shape, shown_negative,
      [&](char* end) {
        int in_group = 0;
        unsigned long long rest = whole;
        do {
          end = put_grouped_digit(end, static_cast<char>('0' + rest % 10), in_group, pattern.commas);
          rest /= 10;
        } while (rest != 0);
      },
      std::string_view(fraction_start, static_cast<std::size_t>(fraction_end - fraction_start)));
}

}  // namespace qb::common
