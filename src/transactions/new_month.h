#pragma once
// START NEW MONTH: the open month closed and the next one of the fiscal year opened, then
// the automatic transactions recorded into it. At the end of the fiscal year it refuses:
// a new year is started by the utilities program.
#include "transactions/state.h"

namespace qb::transactions {

void start_new_month(TransactionsState& st);

}  // namespace qb::transactions
