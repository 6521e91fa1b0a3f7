#pragma once
// The search engine every function that works on stored transactions shares: search and
// edit, the activity reports and checks, and the functions to come (reconciliation,
// automatic transactions). run_search visits the transactions the criteria describe, in
// their order, and hands each match to the caller's MatchHandler; the handlers differ by
// the mode, the engine does not.
//
// The engine narrows before it reads: the account window from the balance records, months
// whose transaction range cannot meet it skipped unread, the tests in the order of the
// records they need (line slot accounts, marks, header, source amount), each stage reading
// the records of the transactions still in question in joined blocks.
#include <optional>

#include "ledger/journal.h"
#include "ledger/journal_view.h"
#include "transactions/key_poll.h"
#include "transactions/search_criteria.h"
#include "transactions/state.h"

namespace qb::transactions {

// The function that searches: the menu selection, or 7 + the report type for the reports.
enum class SearchMode {
  kEdit = 2,
  kReconcile = 4,
  kAutomatic = 5,
  kJournal = 8,
  kAccounts = 9,
  kSpecial = 10,
  kNames = 11,
  kChecks = 12,
};
// The functions below 7 show a transaction at a time on the screen and may record it.
inline bool is_interactive(SearchMode mode) { return static_cast<int>(mode) < 7; }

// The accounts a search asks for (criteria A and B) and the transactions that can concern
// them.
struct AccountWindow {
  int low = 0;  // account indices
  int high = 0;
  int first_transaction = 0;
  int last_transaction = 0;
  bool holds(int account) const { return low <= account && account <= high; }
  bool meets(int first, int last) const { return first <= last_transaction && first_transaction <= last; }
};

struct SearchMatch {
  const ledger::Transaction& transaction;
  const std::optional<AccountWindow>& window;
  // The first pair (0 = the source pair, k = line k) whose account lies in the window; 0
  // without account criteria.
  int first_pair = 0;
};

enum class MatchEnd { kNext, kEndSearch };

class MatchHandler {
 public:
  virtual ~MatchHandler() = default;
  // Called for every matching transaction in the search order.
  virtual MatchEnd handle_match(const SearchMatch& match) = 0;
};

// What several searches of one run share: the month index files read so far (a report
// writes nothing, so what was read stays true for its whole run), the keyboard watch and the
// last key taken.
struct SearchRun {
  explicit SearchRun(TransactionsState& st) : view(*st.journal), keys(st.ui) {}
  ledger::JournalView view;
  KeyPoll keys;
  int last_key = 0;  // Esc (27) when the run was stopped from the keyboard
  bool stopped = false;
  bool watch_keys = true;  // false: a search inside another that leaves the keys to it
  // A search forgets the records of each month, or each block of transaction numbers,
  // once it is done, so that it holds one month of the journal at a time. A run of one
  // search (the JOURNAL, the SPECIAL register) forgets the month index files too: nothing
  // of them is read again; the others keep them for their next search.
  bool one_search = false;
};

// The account window of criteria A and B from the balance records; nothing without A.
std::optional<AccountWindow> account_window(TransactionsState& st, const SearchCriteria& criteria);

// Runs the search and returns the number of matches handled. Interactive modes show
// "SEARCHING" / "PRESS <ESC> TO ABORT" first and again after each match, and stop on Esc
// or F3 between transactions; the reports pause on the space bar and stop on Esc. A
// handler's kEndSearch stops the search too. `run` carries the reads, the keyboard and
// the stop over several searches (a report's); without one the search has its own, and an
// interactive one forgets what it read after each match, since its handler may record.
int run_search(TransactionsState& st, const SearchCriteria& criteria, SearchMode mode, MatchHandler& handler,
               SearchRun* run = nullptr);

}  // namespace qb::transactions
