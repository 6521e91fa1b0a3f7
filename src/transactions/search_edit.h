#pragma once
// SEARCH/EDIT TRANSACTIONS: the criteria screen, the search, and each match on the entry
// screen to be corrected and recorded again.
#include "transactions/search_engine.h"
#include "transactions/state.h"

namespace qb::transactions {

void search_edit(TransactionsState& st);

// Mode 2's handle_match: the match on the entry screen, its fields open to change; F1
// records a changed transaction (posting mode 2, a new date moving it to its new month)
// and goes on, F2 shows it again as stored, F3 or Esc end the search.
class EditMatch : public MatchHandler {
 public:
  explicit EditMatch(TransactionsState& st) : st_(st) {}
  MatchEnd handle_match(const SearchMatch& match) override;

 private:
  TransactionsState& st_;
};

// A stored transaction as posting wants it when it is changed.
LoadedTransaction loaded_from(const ledger::Transaction& t);

}  // namespace qb::transactions
