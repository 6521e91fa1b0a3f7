/*
 * Pure arithmetic on the thirteen slots of a balance record, with no file access. Slot 0 is the
 * opening amount and slots 1 to 12 belong to calendar months, so work in fiscal order goes through
 * the year-end month.
 */
#include "accounts/balance_rules.h"

namespace qb::accounts {

using ledger::Decimal;

ledger::BalanceRecord with_opening(ledger::BalanceRecord record, const Decimal& opening) {
  // Taken before the loop, because the loop overwrites slot 0 as well.
  const Decimal change = opening - record.slot[0];
  for (Decimal& slot : record.slot) slot += change;
  return record;
}

ledger::PeriodAmounts spread_evenly(const Decimal& annual) {
  // The amount in whole cents, without its sign.
  const Decimal cents = annual.abs().round_cents().scaled(2);
  long long total = cents.coefficient();
  for (int e = 0; e < cents.exponent(); ++e) total *= 10;
  const long long part = total / 12;
  // 1000.00 is 100000 cents: 8333 a month with 4 left over, so four months get 83.34 and eight get
  // 83.33.
  const long long odd = total % 12;
  ledger::PeriodAmounts months{};
  for (int p = 0; p < 12; ++p) {
    Decimal month = Decimal::from_parts(part + (p < odd ? 1 : 0), -2);
    months[static_cast<std::size_t>(p)] = annual.is_negative() ? -month : month;
  }
  return months;
}

bool within_budget_limit(const ledger::Slots& slots) {
  for (const Decimal& slot : slots)
    if (slot.abs() > kBudgetLimit) return false;
  return true;
}

ledger::Slots reorder_running(const ledger::Slots& slots, int from_year_end, int to_year_end) {
  const ledger::PeriodAmounts before = ledger::period_activity(slots, from_year_end);
  // The calendar month is the key that both fiscal orders share; element 0 stays unused.
  std::array<Decimal, 13> by_month{};  // the activity of calendar month m
  for (int p = 1; p <= 12; ++p)
    by_month[static_cast<std::size_t>(ledger::month_of_period(p, from_year_end))] = before[static_cast<std::size_t>(p - 1)];
  ledger::PeriodAmounts after{};
  for (int p = 1; p <= 12; ++p)
    after[static_cast<std::size_t>(p - 1)] = by_month[static_cast<std::size_t>(ledger::month_of_period(p, to_year_end))];
  return ledger::running_slots(slots[0], after, to_year_end);
}

}  // namespace qb::accounts
