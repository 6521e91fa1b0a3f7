#include "ledger/decimal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "ledger/encoding.h"

namespace qb::ledger {
namespace {

Decimal d(const char* text) { return *Decimal::parse(text); }

TEST(Decimal, ParsesAndPrintsShortestExactText) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const auto& c : std::vector<Case>{{"-12.5", "-12.5"},
                                         {"+3", "3"},
                                         {"1234.56", "1234.56"},
                                         {"-250.00", "-250"},
                                         {" .5 ", "0.5"},
                                         {"0.000", "0"},
                                         {"-0", "0"},
                                         {"100000000", "100000000"},
                                         {"0.01", "0.01"},
                                         // 15 significant digits round half away from zero
                                         {"123456789012345", "123456789012350"},
                                         {"-1.00000000000005", "-1.0000000000001"},
                                         {"99999999999999.5", "100000000000000"}}) {
    auto v = Decimal::parse(c.in);
    ASSERT_TRUE(v) << c.in;
    EXPECT_EQ(v->to_string(), c.out) << c.in;
  }
  for (const char* bad : {"", "-", ".", "1.2.3", "12a", "1e5", "--1", "1 2"}) EXPECT_FALSE(Decimal::parse(bad)) << bad;
}

TEST(Decimal, AddsExactlyAndRoundsBeyondFourteenDigits) {
  EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
  EXPECT_EQ(d("4663.35") - d("4663.35"), Decimal());
  EXPECT_EQ((d("1000000") - d("0.01")).to_string(), "999999.99");
  EXPECT_EQ((d("-250") + d("100.5")).to_string(), "-149.5");
  // 10^13 + 0.5 needs 15 digits: rounds away from zero; 10^20 + 1 loses the 1.
  EXPECT_EQ((d("10000000000000") + d("0.5")).to_string(), "10000000000001");
  EXPECT_EQ((d("-10000000000000") - d("0.5")).to_string(), "-10000000000001");
  EXPECT_EQ((d("100000000000000000000") + d("1")).to_string(), "100000000000000000000");
  // Just under a half does not round up; a far smaller operand is not lost in the sign.
  EXPECT_EQ((d("10000000000000") + d("0.49999999999999")).to_string(), "10000000000000");
  EXPECT_EQ((d("1") - d("0.000000000000000000000000000000000001")).to_string(), "1");
  EXPECT_LT(d("1") - d("1.0000000000001"), Decimal());
  EXPECT_EQ((-d("3.5")).abs(), d("3.5"));
}

TEST(Decimal, ComparesRoundsAndFormats) {
  EXPECT_LT(d("-0.01"), Decimal());
  EXPECT_LT(d("99999999999998"), d("99999999999999"));
  EXPECT_GT(d("0.000000000000001"), Decimal());
  EXPECT_EQ(d("1.5"), d("1.50"));
  EXPECT_EQ(d("2.345").round_cents(), d("2.35"));
  EXPECT_EQ(d("-2.345").round_cents(), d("-2.35"));
  EXPECT_EQ(d("2.344").round_cents(), d("2.34"));
  EXPECT_EQ(d("-250").to_fixed(2), "-250.00");
  EXPECT_EQ(d("0.5").to_fixed(2), "0.50");
  EXPECT_EQ(d("-0.004").to_fixed(2), "0.00");
  EXPECT_EQ(d("1234.565").to_fixed(2), "1234.57");
  EXPECT_EQ(d("7").to_fixed(0), "7");
  EXPECT_DOUBLE_EQ(d("4663.35").to_double(), 4663.35);
  EXPECT_EQ(Decimal(123456789012345678LL).to_string(), "123456789012350000");
  EXPECT_EQ(d("12.34").scaled(-2), d("0.1234"));
}

}  // namespace
// The double of an amount is the one its shortest text reads as (strtod rounds correctly),
// bit for bit: over every packed exponent with coefficients of one to fourteen digits, the
// largest and smallest of each length, amounts of cents, and random ones.
TEST(Decimal, BecomesTheDoubleItsTextReadsAs) {
  auto same = [](const Decimal& v) {
    const double want = std::strtod(v.to_string().c_str(), nullptr);
    const double got = v.to_double();
    return std::memcmp(&want, &got, sizeof want) == 0;
  };
  std::vector<long long> coefficients = {1, 3, 5, 7, 9, 11, 49, 125, 333, 999, 4663'35, 1'000'001,
                                         9'007'199'254'740, 99'999'999'999'999, 12'345'678'901'234};
  for (long long c = 9, p = 10; c < Decimal::kCoefficientLimit; c = c * 10 + 9, p *= 10) {
    coefficients.push_back(c);      // 9, 99, ... 14 nines
    coefficients.push_back(p + 1);  // 11, 101, ...
  }
  std::mt19937_64 random(2026);
  for (int i = 0; i < 400; ++i) coefficients.push_back(static_cast<long long>(random() % Decimal::kCoefficientLimit));
  long checked = 0;
  for (long long c : coefficients)
    for (int e = -78; e <= 50; ++e)  // every exponent a packed amount can carry, and one past each end
      for (long long sign : {1LL, -1LL}) {
        Decimal v = Decimal::from_parts(sign * c, e);
        ASSERT_TRUE(same(v)) << v.to_string();
        ++checked;
      }
  // Every amount of cents up to 1,000.00, and a spread of larger ones.
  for (long long cents = 0; cents <= 100'000; ++cents) ASSERT_TRUE(same(Decimal::from_parts(cents, -2))) << cents;
  for (int i = 0; i < 20000; ++i) {
    Decimal v = Decimal::from_parts(static_cast<long long>(random() % Decimal::kCoefficientLimit), -static_cast<int>(random() % 15));
    ASSERT_TRUE(same(v)) << v.to_string();
  }
  EXPECT_GT(checked, 100000);
  // Read from the packed form as the statements read their balances.
  for (long long c : coefficients) {
    Decimal v = decode_decimal(encode_decimal(Decimal::from_parts(c, -2)));
    ASSERT_TRUE(same(v)) << v.to_string();
  }
}

}  // namespace qb::ledger
