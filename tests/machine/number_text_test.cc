#include "machine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace qb::machine {
namespace {

// A plain number's value is the double strtod reads for it, to the last bit and the sign of
// zero; every other text is left to strtod.
TEST(PlainNumberValue, IsTheDoubleStrtodReads) {
  auto same_as_strtod = [](const std::string& text) {
    std::optional<double> v = plain_number_value(text);
    const double expected = std::strtod(text.c_str(), nullptr);
    return v && std::signbit(*v) == std::signbit(expected) && (*v == expected);
  };
  for (const char* text : {"0", "-0", "+7", "12", "5.", ".5", "-0.25", "0.1", "4663.35", "999999999999999",
                           "0.00000000000001", "-12345678901234.5", "000000000000001"})
    EXPECT_TRUE(same_as_strtod(text)) << text;
  std::mt19937_64 random(3);
  for (int i = 0; i < 5000; ++i) {
    std::string text = std::to_string(random() % 1'000'000'000'000'000ULL);
    text.insert(text.size() - std::min<std::size_t>(text.size(), random() % 16), ".");
    ASSERT_TRUE(same_as_strtod(text)) << text;
  }
  for (const char* text : {"", "-", ".", "1.2.3", "1e5", "12a", " 1", "nan", "inf", "0x10", "1234567890123456"})
    EXPECT_FALSE(plain_number_value(text)) << text;
}

}  // namespace
}  // namespace qb::machine
