#pragma once
// The transactions of a reconciliation (mode 4's handle_match): each uncleared transaction
// of the account on the entry screen with its CLEARED mark open, and the items that stay
// outstanding counted from the line that posts to the reconciled account.
#include "ledger/decimal.h"
#include "transactions/entry_form.h"
#include "transactions/posting.h"
#include "transactions/search_engine.h"

namespace qb::transactions {

// The uncleared items: credits (negative amounts) and debits (zero or positive).
struct Outstanding {
  ledger::Decimal credits;
  int credit_count = 0;
  ledger::Decimal debits;
  int debit_count = 0;
  void add(const ledger::Decimal& amount);
};

// F1 records the transaction with its marks (only while it balances), F9 passes it and
// every further one unrecorded, F2 shows it again as stored, F3 or Esc end the search.
// A transaction passed with F1 or F9 whose mark is "N" is outstanding.
class ReconcileMatch : public MatchHandler {
 public:
  ReconcileMatch(TransactionsState& st, int account);
  MatchEnd handle_match(const SearchMatch& match) override;
  const Outstanding& outstanding() const { return outstanding_; }

 private:
  enum class Answer { kRecord, kSkip, kShowAgain, kEnd };
  Answer answer(EntryForm& form);

  TransactionsState& st_;
  ReconcileRun run_;
  Outstanding outstanding_;
  bool skipping_ = false;  // F9 was pressed: the rest pass unseen
};

}  // namespace qb::transactions
