#pragma once
// AUTOMATIC TRANSACTIONS: a copy of every transaction flagged "@" recorded into the open
// month, all at once or one by one with the chance to change or skip each. START NEW
// MONTH ends here too. The copies are new transactions flagged "!", so that they are never
// taken for automatic transactions themselves.
#include "ledger/journal.h"
#include "transactions/state.h"

namespace qb::transactions {

// The choice of all or some, the copies, their count; the working state is written on
// every way out.
void automatic_transactions(TransactionsState& st);

// The copy of automatic transaction `t` as transaction `number`: dated in `open_month` of
// the two-digit `open_year` on the day of `t` (the month's last day when it has fewer
// days), flagged "!", not cleared, nothing of it in the balances yet. A date on file that
// is no YYMMDD date is LedgerDamage.
ledger::Transaction automatic_copy(const ledger::Transaction& t, int open_year, int open_month, int number);

}  // namespace qb::transactions
