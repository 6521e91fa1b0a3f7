/*
 * Pins which classes an account number belongs to by calling seven predicates on numbers at the
 * edges of the ranges. The classes overlap, so a table row holds the whole set of answers for its
 * number. The predicates are called with nothing but the number, so the rows can stand in any
 * order.
 */
#include "ledger/account_classes.h"

#include <gtest/gtest.h>

namespace qb::ledger {
namespace {

// Each class at and just beyond its bounds.
TEST(AccountClasses, BoundsOfEveryClass) {
  struct Case { int number; bool account, cash, receivables, payables, source, activity, credit; };
  // Cash (1000-1199) and receivables (1200-1399) are also source accounts, a class that ends at
  // 1599 and starts again from 2000 to 2599. Credit balances run from 2000 through the 4000s and
  // return in the 7000s. The activity answer for 9000 is true although 9000 is no account number,
  // so it does not replace the range check.
  const Case cases[] = {
      {999, false, false, false, false, false, false, false},  {1000, true, true, false, false, true, false, false},
      {1199, true, true, false, false, true, false, false},    {1200, true, false, true, false, true, false, false},
      {1399, true, false, true, false, true, false, false},    {1400, true, false, false, false, true, false, false},
      {1599, true, false, false, false, true, false, false},   {1600, true, false, false, false, false, false, false},
      {1999, true, false, false, false, false, false, false},  {2000, true, false, false, true, true, false, true},
      {2199, true, false, false, true, true, false, true},     {2200, true, false, false, false, true, false, true},
      {2599, true, false, false, false, true, false, true},    {2600, true, false, false, false, false, false, true},
      {3999, true, false, false, false, false, false, true},   {4000, true, false, false, false, false, true, true},
      {5000, true, false, false, false, false, true, false},   {6999, true, false, false, false, false, true, false},
      {7000, true, false, false, false, false, true, true},    {8000, true, false, false, false, false, true, false},
      {8999, true, false, false, false, false, true, false},   {9000, false, false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_account_number(c.number), c.account) << c.number;
    EXPECT_EQ(is_cash_account(c.number), c.cash) << c.number;
    EXPECT_EQ(is_receivables_account(c.number), c.receivables) << c.number;
    EXPECT_EQ(is_payables_account(c.number), c.payables) << c.number;
    EXPECT_EQ(is_source_account_number(c.number), c.source) << c.number;
    EXPECT_EQ(is_income_or_expense_account(c.number), c.activity) << c.number;
    EXPECT_EQ(is_credit_balance_class(c.number), c.credit) << c.number;
  }
}

}  // namespace
}  // namespace qb::ledger
