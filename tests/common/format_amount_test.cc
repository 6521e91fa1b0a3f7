#include "common/format_amount.h"

#include "ledger/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace qb::common {
namespace {

struct Case {
  const char* pattern;
  double value;
  const char* expected;
};

TEST(FormatAmount, EveryPattern) {
  const std::vector<Case> cases = {
      // statement and entry amounts
      {"#########,.##", 1234567.891, " 1,234,567.89"},
      {"#########,.##", -1234.5, "    -1,234.50"},
      {"#########,.##", 1234567890.0, "%1,234,567,890.00"},
      {"########,.##", 0.0, "        0.00"},
      {"########,.##", 999.999, "    1,000.00"},
      {"#######", 42.0, "     42"},
      {"#######", -42.0, "    -42"},
      {"#######", 2.5, "      3"},
      {"#######", -2.5, "     -3"},
      {"#######", -0.4, "      0"},
      {"#######", 12345678.0, "%12345678"},
      {"########,.##-", 1234.5, "    1,234.50 "},
      {"########,.##-", -1234.5, "    1,234.50-"},
      {"########,.##-", 2.675, "        2.68 "},
      {"########,.##-", 1.005, "        1.01 "},
      {"########,.##-", -0.004, "        0.00 "},
      {"########,.##-", -0.0, "        0.00 "},
      {"########,.##-", 123456789.0, "%123,456,789.00 "},
      {"#####", 99999.0, "99999"},
      {"#####", -9999.0, "-9999"},
      {"#####", 100000.0, "%100000"},
      {"#####", -99999.0, "%-99999"},
      // check amounts
      {"**$#####,.##", 4663.35, "***$4,663.35"},
      {"**$#####,.##", 0.5, "*******$0.50"},
      {"**$#####,.##", 1234567.5, "%$1,234,567.50"},
      // ratios
      {"###.##-", 0.25, "  0.25 "},
      {"###.##-", -0.25, "  0.25-"},
      {"###.##-", 0.125, "  0.13 "},
      {"###.##-", 999.995, "%1000.00 "},
      // whole dollars
      {"###########,-", 1234567.5, "   1,234,568 "},
      {"###########,-", -999.5, "       1,000-"},
      {"########,-", 12345.67, "   12,346 "},
      {"########,-", -5.0, "        5-"},
      // overview amounts with cents
      {"#####,.##-", 1234.5, " 1,234.50 "},
      {"#####,.##-", -0.005, "     0.01-"},
      {"#####,.##-", 123456.7, "%123,456.70 "},
      // pie chart legend
      {"$########,", 1234567.0, "$1,234,567"},
      {"$########,", 500.0, "$      500"},
      {"$########,", 1234567890.0, "$%1,234,567,890"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_amount(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
  }
}

TEST(FormatAmount, ExactDecimalText) {
  EXPECT_EQ(format_amount_text("########,.##-", "-1234.565"), "    1,234.57-");
  EXPECT_EQ(format_amount_text("#########,.##", " 1000000000000.005 "), "%1,000,000,000,000.01");
  EXPECT_EQ(format_amount_text("#######", ".5"), "      1");
  EXPECT_EQ(format_amount_text("########,.##-", "-0.001"), "        0.00 ");
  EXPECT_THROW(format_amount_text("#######", "12a"), std::invalid_argument);
  EXPECT_THROW(format_amount_text("#######", " "), std::invalid_argument);
}

// The digits of a double are its fifteen significant digits as printf's "%.14e" rounds
// them (to nearest, ties to even): written out as the exact decimal text printf gives,
// formatted with all their places, the two agree for amounts of cents, random doubles of
// every size, the doubles beside each power of ten, and exact ties at the fifteenth digit;
// and so do they rounded to the few places of the statements' patterns.
TEST(FormatAmount, ADoubleGivesTheFifteenDigitsPrintfRoundsItTo) {
  auto printf_text = [](double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 14);
    int e = std::atoi(std::strchr(buf, 'e') + 1);
    std::string text = std::signbit(v) ? "-" : "";
    if (e >= 0) {
      digits.resize(std::max<std::size_t>(digits.size(), static_cast<std::size_t>(e) + 1), '0');
      return text + digits.substr(0, static_cast<std::size_t>(e) + 1) + "." + digits.substr(static_cast<std::size_t>(e) + 1);
    }
    return text + "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
  };
  const char* all_places = "###################,.########################################-";
  auto agree = [&](double v) {
    for (const char* pattern : {all_places, "########,.##-", "###########,-", "###.##-"})
      if (format_amount(pattern, v) != format_amount_text(pattern, printf_text(v))) return false;
    return true;
  };
  std::vector<double> values = {0.0, -0.0, 0.01, 0.1, 0.5, 2.675, 4663.35, 1e15, 1e16, 1e20, 1e-5, 1e-20,
                                123456789012345.5, 123456789012344.5, 12345678901234.25, 12345678901234.75,
                                9999999999999995.0, 0.99999999999999995, std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::min()};
  for (int k = -30; k <= 30; ++k) {
    const double p = std::pow(10.0, k);
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300)}) values.push_back(v);
  }
  std::mt19937_64 random(15);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(static_cast<double>(static_cast<long long>(random() % 100'000'000'000'000)) / 100.0);
    double bits = 0;
    const std::uint64_t word = random() & ~(std::uint64_t{1} << 63);
    std::memcpy(&bits, &word, sizeof bits);
    if (std::isfinite(bits) && bits > 1e-30 && bits < 1e30) values.push_back(bits);
  }
  for (double v : values)
    for (double signed_v : {v, -v}) ASSERT_TRUE(agree(signed_v)) << format_amount(all_places, signed_v);
}

// An exact amount's parts give the field its text gives, for every pattern the programs
// use and amounts of every size and place.
TEST(FormatAmount, AnExactAmountAsItsText) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    const long long size = static_cast<long long>(random() % 100'000'000'000'000) >> (random() % 40);
    const ledger::Decimal d = ledger::Decimal::from_parts(random() % 2 ? size : -size, static_cast<int>(random() % 24) - 16);
    for (const char* pattern : {"########,.##", "########,.##-", "#####", "#", "**$#####,.##", "###.##-", "#.##"})
      ASSERT_EQ(format_amount_exact(pattern, d.coefficient(), d.exponent()), format_amount_text(pattern, d.to_string()))
          << pattern << " " << d.to_string();
  }
  EXPECT_EQ(format_amount_exact("#####", 0, 0), "    0");
  EXPECT_EQ(format_amount_exact("########,.##-", -120, 1), "    1,200.00-");
}

}  // namespace
}  // namespace qb::common
