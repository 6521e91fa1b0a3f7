#pragma once
// Exact decimal amounts of at most 14 significant digits: a coefficient and a power of ten.
// Every result that would need more digits is rounded to 14, half away from zero, so an
// amount written to disk in the packed form reads back exactly.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb::ledger {

class Decimal {
 public:
  static constexpr int kDigits = 14;
  static constexpr std::int64_t kCoefficientLimit = 100'000'000'000'000;  // 10^14

  constexpr Decimal() = default;
  // An integer; one of more than 14 digits is rounded.
  Decimal(long long value);  // NOLINT: amounts are built from integers freely
  // coefficient × 10^exponent, rounded to 14 digits.
  static Decimal from_parts(long long coefficient, int exponent);

  // "-12.5", "+3", "1234.56", ".5", "7." (blanks around are allowed); nullopt for anything
  // else. More than 14 significant digits are rounded.
  static std::optional<Decimal> parse(std::string_view text);

  // The shortest exact text: "-250", "0.5", "4663.35".
  std::string to_string() const;
  // Rounded (half away from zero) to `decimals` places and shown with exactly that many.
  std::string to_fixed(int decimals) const;
  double to_double() const;

  // Rounded to `decimals` places, half away from zero.
  Decimal rounded(int decimals) const;
  Decimal round_cents() const { return rounded(2); }
  // This value × 10^power.
  Decimal scaled(int power) const { return from_parts(coefficient_, exponent_ + power); }

  Decimal operator-() const { return from_parts(-coefficient_, exponent_); }
  Decimal abs() const { return coefficient_ < 0 ? -*this : *this; }
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }
  Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
  Decimal& operator-=(const Decimal& b) { return *this = *this - b; }

  friend bool operator==(const Decimal& a, const Decimal& b) = default;
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

  bool is_zero() const { return coefficient_ == 0; }
  bool is_negative() const { return coefficient_ < 0; }
  // The normalised parts: no trailing zero digits in the coefficient; zero has exponent 0.
  std::int64_t coefficient() const { return coefficient_; }
  int exponent() const { return exponent_; }

 private:
  static Decimal from_wide(__int128 coefficient, int exponent);
  std::int64_t coefficient_ = 0;
  int exponent_ = 0;
};

}  // namespace qb::ledger
