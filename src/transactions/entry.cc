#include "transactions/entry.h"

#include "transactions/screen_parts.h"

namespace qb::transactions {

void enter_transactions(TransactionsState& st) { refuse_function(st); }

}  // namespace qb::transactions
