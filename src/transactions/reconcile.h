#pragma once
// RECONCILE: an account checked against its statement. The user names the account and the
// statement balance, goes through the account's uncleared transactions marking those the
// statement shows as cleared, and the summary sets the statement, adjusted by the items
// left outstanding, against the account's balance at the end of the open month.
#include "transactions/state.h"

namespace qb::transactions {

void reconcile(TransactionsState& st);

}  // namespace qb::transactions
