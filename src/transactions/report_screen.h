#pragma once
// PRINT ACTIVITY REPORTS/CHECKS: the report screen with the search criteria A..K and the
// report's date, type, starting page and output (L..O); F5 runs the report.
#include "transactions/state.h"

namespace qb::transactions {

void activity_reports(TransactionsState& st);

}  // namespace qb::transactions
