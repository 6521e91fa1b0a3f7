#include "statements/statement_columns.h"

#include <gtest/gtest.h>

#include <vector>

#include "statement_fixture.h"

namespace qb::statements {
namespace {

using test::FakeBalances;
using test::tiny_chart;

TEST(StatementColumns, PeriodStartsAfterTheMonthBeforeFromMonth) {
  struct Case {
    int year_end_month, from, to;
    double period, ytd;
  };
  const std::vector<Case> cases = {
      {12, 0, 3, 1300, 1300},  // from the start of the year: the balance itself
      {12, 1, 3, 300, 1300},   // first fiscal month: the Beginning slot is subtracted
      {12, 3, 3, 100, 1300},   // March alone: less the end of February
      {6, 7, 3, 300, 1300},    // July opens a year ending in June: less Beginning
      {6, 1, 3, -900, 1300},   // January in that year: less the end of December
  };
  ChartView chart = tiny_chart();
  for (const Case& c : cases) {
    FakeBalances balances;
    StatementContext context{chart, balances, FiscalMaps(c.year_end_month)};
    StatementSettings s;
    s.from_month = c.from;
    s.to_month = c.to;
    Columns columns = compute_columns(context, s);
    EXPECT_EQ(columns.period_1[1], c.period) << c.year_end_month << " " << c.from;
    EXPECT_EQ(columns.ytd_1[1], c.ytd);
    EXPECT_EQ(columns.period_1[4], c.from == 0 ? -3200 : 0);  // capital never moves
  }
}

TEST(StatementColumns, ComparisonColumnsOnlyWhenAsked) {
  ChartView chart = tiny_chart();
  FakeBalances balances;
  StatementContext context{chart, balances, FiscalMaps(12)};
  StatementSettings s;
  s.to_month = 2;
  s.compare_source = kPrevious;
  s.compare_to_month = 2;
  EXPECT_EQ(compute_columns(context, s).ytd_2[1], 800);
  EXPECT_EQ(compute_columns(context, s, true).ytd_2[1], 0);  // the pie chart's first column only
}

TEST(StatementColumns, NoBudgetFileIsReadWithoutABudget) {
  ChartView chart = tiny_chart();
  StatementSettings s;
  s.source = kBudget;
  s.from_month = 1;
  s.to_month = 3;
  s.compare_source = kBudget;
  s.compare_to_month = 3;
  {
    FakeBalances balances;
    StatementContext context{chart, balances, FiscalMaps(12), /*budget_in_use=*/false};
    Columns c = compute_columns(context, s);
    EXPECT_EQ(balances.reads(kBudget), 0);
    EXPECT_EQ(c.period_1[5], 0);
    EXPECT_EQ(c.ytd_2[5], 0);
  }
  {
    FakeBalances balances;
    StatementContext context{chart, balances, FiscalMaps(12), /*budget_in_use=*/true};
    Columns c = compute_columns(context, s);
    EXPECT_GT(balances.reads(kBudget), 0);
    EXPECT_EQ(c.period_1[5], -600);
    EXPECT_EQ(c.ytd_2[5], -600);
  }
}

TEST(BudgetGuard, BudgetAmountsAbove100MillionReadAsZero) {
  FakeBalances balances;
  balances.set(kBudget, 1, 1, 150000000.0);
  balances.set(kBudget, 1, 2, -100000000.0);
  balances.set(kCurrent, 1, 3, 150000000.0);
  BudgetGuard guard(balances, true);
  EXPECT_EQ(guard.balance_amount(kBudget, 1, 1), 0);
  EXPECT_EQ(guard.slot_amount(kBudget, 2), -100000000.0);
  EXPECT_EQ(guard.balance_amount(kCurrent, 1, 3), 150000000.0);
}

}  // namespace
}  // namespace qb::statements
