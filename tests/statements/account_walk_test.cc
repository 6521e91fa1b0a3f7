#include "statements/account_walk.h"

#include <gtest/gtest.h>

namespace qb::statements {
namespace {

// The number is the first four characters, as the ledger reads it, even where a damaged
// chart runs digits on past them.
TEST(AccountWalk, NumbersAreTheFirstFourCharacters) {
  ChartView chart;
  chart.account_text = {"0000 NO SOURCE ACCOUNT", "1100 CASH", "2000999999999999999999 PAYABLES"};
  EXPECT_EQ(account_numbers(chart), (std::vector<int>{0, 1100, 2000}));
}

}  // namespace
}  // namespace qb::statements
