#include "ledger/decimal.h"

#include <gtest/gtest.h>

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
}  // namespace qb::ledger
