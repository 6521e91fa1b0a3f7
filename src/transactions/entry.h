#pragma once
// ENTER TRANSACTIONS: one transaction after another on the entry screen.
#include "transactions/state.h"

namespace qb::transactions {

void enter_transactions(TransactionsState& st);

}  // namespace qb::transactions
