/*
 * Checks the pure balance arithmetic, with no book on disk: an annual amount split over twelve
 * months, the budget limit, a changed opening balance, and running balances reordered for another
 * year end. In a set of thirteen slots, slot 0 holds the opening balance and slots 1 to 12 the
 * running balance after each month of the year.
 */
#include "accounts/balance_rules.h"

#include <gtest/gtest.h>

namespace qb::accounts {
namespace {

using ledger::Decimal;

// The parse result is dereferenced at once, so the text has to be a valid decimal.
Decimal dec(const char* text) { return *Decimal::parse(text); }

TEST(BalanceRules, AnAnnualAmountIsSpreadInWholeCentsThatAddUpExactly) {
  struct Case {
    const char* annual;
    const char* first;  // the first month's part
    const char* last;   // the last month's part
  };
  // Twelve times 83.33 is 999.96, so 1000 leaves 4 cents to hand out and the first month gets one.
  // 12 divides evenly and leaves none.
  for (const Case& c : {Case{"1000", "83.34", "83.33"}, Case{"-1000", "-83.34", "-83.33"}, Case{"0.05", "0.01", "0"},
                        Case{"12", "1", "1"}, Case{"9999999.99", "833333.34", "833333.33"}}) {
    SCOPED_TRACE(c.annual);
    ledger::PeriodAmounts months = spread_evenly(dec(c.annual));
    Decimal total;
    for (const Decimal& m : months) total += m;
    EXPECT_EQ(total, dec(c.annual));
    EXPECT_EQ(months[0], dec(c.first));
    EXPECT_EQ(months[11], dec(c.last));
  }
}

TEST(BalanceRules, TheBudgetLimitIsOneHundredMillionInMagnitude) {
  ledger::Slots slots{};
  slots[12] = Decimal(100'000'000);
  EXPECT_TRUE(within_budget_limit(slots));
  // Exactly 100,000,000 still passes; one cent beyond it, on the negative side, does not.
  slots[3] = dec("-100000000.01");
  EXPECT_FALSE(within_budget_limit(slots));
}

TEST(BalanceRules, AnOpeningBalanceMovesEverySlotByTheSameAmount) {
  ledger::BalanceRecord record;
  for (int s = 0; s < 13; ++s) record.slot[static_cast<std::size_t>(s)] = Decimal(10 + s);
  record.last_posting = 4;
  ledger::BalanceRecord after = with_opening(record, Decimal(-5));
  // The opening goes from 10 to -5, a shift of -15, so slot s goes from 10 + s to s - 5.
  for (int s = 0; s < 13; ++s) EXPECT_EQ(after.slot[static_cast<std::size_t>(s)], Decimal(s - 5)) << s;
  EXPECT_EQ(after.last_posting, 4);
}

TEST(BalanceRules, ANewYearEndKeepsEachCalendarMonthsActivity) {
  ledger::PeriodAmounts months{};
  for (int p = 0; p < 12; ++p) months[static_cast<std::size_t>(p)] = Decimal(100 * (p + 1));  // Jan 100 .. Dec 1200
  const ledger::Slots december = ledger::running_slots(Decimal(7), months, 12);
  const ledger::Slots june = reorder_running(december, 12, 6);
  EXPECT_EQ(june[0], Decimal(7));
  EXPECT_EQ(june[7], Decimal(7 + 700));                 // July is the first month now
  EXPECT_EQ(june[6], Decimal(7 + 100 * 78));            // June ends the year: every month
  EXPECT_EQ(reorder_running(june, 6, 12), december);
}

}  // namespace
}  // namespace qb::accounts
