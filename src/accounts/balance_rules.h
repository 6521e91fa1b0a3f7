#pragma once
// The rules of the amounts the accounts program keeps: the opening balance, the budget in
// its running form, and the running form of a year whose last month changes.
#include "ledger/balances.h"
#include "ledger/decimal.h"

namespace qb::accounts {

// The record with slot 0 set to `opening` and every month's slot moved by as much, so that
// each slot is still slot 0 plus the postings up to its month.
ledger::BalanceRecord with_opening(ledger::BalanceRecord record, const ledger::Decimal& opening);

// An annual amount in twelve months: whole cents, the odd cents one each to the first
// months, so that the months add up to the amount exactly.
ledger::PeriodAmounts spread_evenly(const ledger::Decimal& annual);

// A budget amount above 100,000,000 in magnitude reads as 0: every slot must stay within.
inline const ledger::Decimal kBudgetLimit{100'000'000};
bool within_budget_limit(const ledger::Slots& slots);

// The running form of a year ending in `from_year_end` for one ending in `to_year_end`:
// slot 0 and each calendar month's activity are kept.
ledger::Slots reorder_running(const ledger::Slots& slots, int from_year_end, int to_year_end);

}  // namespace qb::accounts
