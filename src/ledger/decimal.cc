#include "ledger/decimal.h"

#include <algorithm>
#include <cstdlib>

#include "machine/number_text.h"

namespace qb::ledger {
namespace {

using Wide = __int128;

int digit_count(Wide v) {
  if (v < 0) v = -v;
  int n = 0;
  while (v != 0) {
    v /= 10;
    ++n;
  }
  return n;
}

Wide power_of_ten(int n) {
  Wide p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// v / 10^n rounded half away from zero.
Wide divide_rounding(Wide v, int n) {
  if (n <= 0) return v;
  if (n > 38) return 0;
  Wide p = power_of_ten(n);
  Wide q = v / p;
  Wide r = v % p;
  if (r < 0) r = -r;
  if (r * 2 >= p) q += v < 0 ? -1 : 1;
  return q;
}

}  // namespace

Decimal::Decimal(long long value) { *this = from_wide(value, 0); }

Decimal Decimal::from_parts(long long coefficient, int exponent) { return from_wide(coefficient, exponent); }

Decimal Decimal::from_wide(Wide c, int e) {
  Decimal d;
  if (c == 0) return d;
  if (c < kCoefficientLimit && c > -kCoefficientLimit) {
    // Fourteen digits or fewer (every amount read from a file): no rounding, and the
    // trailing zeros go in 64-bit arithmetic, eight, four, two and one at a time (an
    // amount read from a file carries up to thirteen).
    auto small = static_cast<std::int64_t>(c);
    auto strip = [&](std::int64_t power, int zeros) {
      while (small % power == 0) {
        small /= power;
        e += zeros;
      }
    };
    strip(100'000'000, 8);
    strip(10'000, 4);
    strip(100, 2);
    strip(10, 1);
    d.coefficient_ = small;
    d.exponent_ = e;
    return d;
  }
  // Fifteen digits or more: rounded to fourteen, which leaves it far from zero.
  int n = digit_count(c);
  if (n > kDigits) {
    int drop = n - kDigits;
    c = divide_rounding(c, drop);
    e += drop;
    if (digit_count(c) > kDigits) {  // 99..9 rounded up to 10^14
      c /= 10;
      e += 1;
    }
  }
  while (c % 10 == 0) {
    c /= 10;
    ++e;
  }
  d.coefficient_ = static_cast<std::int64_t>(c);
  d.exponent_ = e;
  return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  if (a.is_zero()) return b;
  if (b.is_zero()) return a;
  // Work at a common exponent 30 digits below the leading digit of the larger operand; an
  // operand that reaches below that is far under the 14th digit of the result and only
  // decides, through its sign, which way an exact half would round.
  int lead_a = a.exponent_ + digit_count(a.coefficient_);
  int lead_b = b.exponent_ + digit_count(b.coefficient_);
  int base = std::max(lead_a, lead_b) - 30;
  base = std::max(base, std::min(a.exponent_, b.exponent_));
  Wide sum = 0;
  for (const Decimal* d : {&a, &b}) {
    int shift = d->exponent_ - base;
    if (shift >= 0) {
      sum += static_cast<Wide>(d->coefficient_) * power_of_ten(shift);
    } else {
      sum += d->coefficient_ < 0 ? -1 : 1;  // only its sign matters at this depth
    }
  }
  return Decimal::from_wide(sum, base);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  // The exact difference of two different 14-digit values never rounds to zero.
  Decimal d = a - b;
  if (d.coefficient_ < 0) return std::strong_ordering::less;
  if (d.coefficient_ > 0) return std::strong_ordering::greater;
  return std::strong_ordering::equal;
}

Decimal Decimal::rounded(int decimals) const {
  if (exponent_ >= -decimals) return *this;
  int drop = -decimals - exponent_;
  return from_wide(divide_rounding(coefficient_, drop), -decimals);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::string digits;
  int exponent = 0;
  bool point = false;
  for (char ch : text) {
    if (ch == '.' && !point) {
      point = true;
    } else if (ch >= '0' && ch <= '9') {
      if (digits.empty() && ch == '0') {
        if (point) --exponent;
        continue;  // leading zeros carry no digit
      }
      digits += ch;
      if (point) --exponent;
    } else {
      return std::nullopt;
    }
  }
  bool any_digit = text.find_first_of("0123456789") != std::string_view::npos;
  if (!any_digit) return std::nullopt;
  // Keep one digit beyond the fourteen for rounding; what lies further only matters as
  // the rest of a half, which rounds away from zero either way.
  if (digits.size() > static_cast<std::size_t>(kDigits) + 1) {
    exponent += static_cast<int>(digits.size()) - kDigits - 1;
    digits.resize(static_cast<std::size_t>(kDigits) + 1);
  }
  Wide c = 0;
  for (char ch : digits) c = c * 10 + (ch - '0');
  return from_wide(negative ? -c : c, exponent);
}

std::string Decimal::to_string() const {
  if (coefficient_ == 0) return "0";
  std::string digits = std::to_string(std::llabs(coefficient_));
  std::string out = coefficient_ < 0 ? "-" : "";
  if (exponent_ >= 0) return out + digits + std::string(static_cast<std::size_t>(exponent_), '0');
  auto fraction = static_cast<std::size_t>(-exponent_);
  if (digits.size() <= fraction) return out + "0." + std::string(fraction - digits.size(), '0') + digits;
  return out + digits.substr(0, digits.size() - fraction) + "." + digits.substr(digits.size() - fraction);
}

std::string Decimal::to_fixed(int decimals) const {
  Decimal r = rounded(decimals);
  std::string digits = std::to_string(std::llabs(r.coefficient_));
  // Bring the digits to exactly `decimals` places.
  int e = r.coefficient_ == 0 ? -decimals : r.exponent_;
  if (e > -decimals) digits += std::string(static_cast<std::size_t>(e + decimals), '0');
  auto places = static_cast<std::size_t>(std::max(decimals, 0));
  if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0') + digits;
  std::string out = r.coefficient_ < 0 ? "-" : "";
  out += digits.substr(0, digits.size() - places);
  if (places > 0) out += "." + digits.substr(digits.size() - places);
  return out;
}

double Decimal::to_double() const {
  // The coefficient is below 10^14 < 2^53, so it is exact as a double.
  if (std::optional<double> exact = machine::exact_decimal_double(coefficient_, exponent_)) return *exact;
  return std::strtod(to_string().c_str(), nullptr);
}

}  // namespace qb::ledger
