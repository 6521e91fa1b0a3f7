#pragma once
// CACBAL.ACT as the journal gives it. Slot 0 holds the beginning of the year: the opening
// balance plus every posting dated before the fiscal year. The month slots follow from it
// and the postings of each month in fiscal order; first_posting and last_posting take in
// every transaction that posts to the account, and a first_uncleared other than 0 lies at
// or below every uncleared one.
#include <string>
#include <vector>

#include "ledger/balances.h"
#include "ledger/journal.h"

namespace qb::ledger {

// What the journal holds for one account.
struct AccountPostings {
  Slots activity{};         // the account's postings summed per month slot
  int first = 0;            // the lowest transaction that posts to it; 0 = none
  int last = 0;             // the highest
  int first_uncleared = 0;  // the lowest of those not cleared; 0 = none
};

// By account index 1..account_count ([0] unused); `transactions` by number, [0] unused.
std::vector<AccountPostings> postings_by_account(const std::vector<Transaction>& transactions, int account_count);

// The record as the journal gives it: slot 0 and last_document as on file, the month slots
// rebuilt, the bounds kept where they hold and rebuilt where they do not.
BalanceRecord rebuilt_balance(const BalanceRecord& on_file, const AccountPostings& postings, int year_end_month,
                              int transaction_count);

// Why the record on file is not the one the journal gives, one readable text a problem.
std::vector<std::string> balance_problems(const BalanceRecord& on_file, const AccountPostings& postings,
                                          int year_end_month, int transaction_count);

}  // namespace qb::ledger
