#pragma once
// The four listing reports, each a search (or a loop of searches) whose handle_match
// writes the report's lines: JOURNAL (every transaction with its account lines), SPECIAL
// (a register of the source amounts), NAMES (by payee or customer) and ACCOUNTS (a ledger
// by account, with its opening balance, a balance after every line, and the check against
// the balance file).
#include "transactions/report_pages.h"
#include "transactions/search_criteria.h"
#include "transactions/search_engine.h"
#include "transactions/state.h"

namespace qb::transactions {

enum class ReportType { kJournal = 1, kAccounts = 2, kSpecial = 3, kNames = 4, kChecks = 5 };

inline SearchMode search_mode_of(ReportType type) { return static_cast<SearchMode>(7 + static_cast<int>(type)); }

// The heading of a report of `type` over the criteria's months.
ReportHeading report_heading(TransactionsState& st, ReportType type, const SearchCriteria& criteria,
                             const std::string& date_text);

// Writes the report's lines for the transactions the criteria find.
void print_listing(TransactionsState& st, ReportType type, const SearchCriteria& criteria, ReportPages& pages,
                   SearchRun& run);

}  // namespace qb::transactions
