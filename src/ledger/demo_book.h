#pragma once
// The demonstration book: a small marine and hardware supplier with a full chart, names
// with addresses, a previous year and a monthly budget.
#include "ledger/balances.h"
#include "ledger/book_content.h"

namespace qb::ledger {

// The company, chart, names, previous year and budget; the caller sets the fiscal year
// and open month.
BookContent demo_book(int year_end_month);

// How busy fiscal period p (1..12) of the demo business is, in percent of its usual month.
int demo_season_percent(int p);

}  // namespace qb::ledger

namespace qb::ledger {
// The small chart a new book gets when no accounts are given: every opening balance 0.
std::vector<AccountSpec> starter_accounts();
}  // namespace qb::ledger
