/*
 * Finds the transactions flagged '@' and records copies of them in the open month.
 * automatic_transactions calls record_copies, which asks for all or some, runs the search with an
 * AutomaticMatch as its handler and shows the count. For a match the handler builds a copy, loads
 * it into an entry form and records what the form then holds, unless the user skips it. The
 * journal in the shared state supplies the open month and the next transaction number.
 */
#include "transactions/automatic.h"

#include <algorithm>
#include <cstdio>

#include "common/keys.h"
#include "common/screen.h"
#include "ledger/damage.h"
#include "ledger/dates.h"
#include "ledger/files.h"
#include "transactions/entry_form.h"
#include "transactions/recording.h"
#include "transactions/review.h"
#include "transactions/screen_parts.h"
#include "transactions/search_engine.h"
#include "transactions/working_files.h"

namespace qb::transactions {
namespace {

constexpr int kChoiceHelpPage = 150;
constexpr int kCopyHelpPage = 151;

// Mode 5's handle_match: the copy recorded at once (record all), or shown on the entry
// screen to be recorded with F1 while it balances, skipped with F9, built again with F2;
// F3 or Esc end the search.
class AutomaticMatch : public MatchHandler {
 public:
  AutomaticMatch(TransactionsState& st, bool one_by_one) : st_(st), one_by_one_(one_by_one) {}
  int recorded = 0;

  MatchEnd handle_match(const SearchMatch& match) override {
    EntryForm form(st_);
    for (;;) {
      const ledger::MonthDirectory& dir = st_.journal->directory;
      // Built inside the loop from the untouched match, so that kCancel drops the user's changes
      // and starts over. The number is one past the journal's present count.
      const ledger::Transaction copy =
          automatic_copy(match.transaction, dir.open_year, dir.open_month, st_.journal->transaction_count + 1);
      if (!one_by_one_) {
        form.load(copy);
        record(form);
        return MatchEnd::kNext;
      }
      form.show_transaction(copy);
      bool edited = false;
      switch (review_transaction(form, ReviewRules{true, kCopyHelpPage, Legend::kRecordOrSkip, true}, 0, edited)) {
        case ReviewEnd::kRecord: record(form); return MatchEnd::kNext;
        case ReviewEnd::kSkip: return MatchEnd::kNext;
        case ReviewEnd::kCancel: continue;  // built again
        case ReviewEnd::kEnd: return MatchEnd::kEndSearch;
      }
    }
  }

 private:
  void record(const EntryForm& form) {
    // Taken from the form and not from the copy, so that changes made during the review are
    // recorded.
    record_from_screen(st_, PostingMode::kAutomatic, form.to_transaction());
    ++recorded;
  }

  TransactionsState& st_;
  bool one_by_one_;
};

void draw_choice(TransactionsState& st) {
  common::Ui& ui = st.ui;
  draw_function_heading(st);
  const std::pair<int, const char*> items[] = {{8, "A. "}, {10, "B. "}};
  const char* texts[] = {"RECORD ALL AUTOMATIC TRANSACTIONS", "RECORD SOME AUTOMATIC TRANSACTIONS"};
  for (int i = 0; i < 2; ++i) {
    common::plain_colour(ui);
    common::print_at(ui, items[i].first, 22, items[i].second);
    common::apply_colour(ui, ui.colours.label);
    common::print(ui, texts[i]);
  }
  draw_selection_box(st, "A-B");
  draw_legend(st, Legend::kMenu);
}

// 'A' or 'B', or 0 for F3.
int choose(TransactionsState& st) {
  common::Ui& ui = st.ui;
  for (;;) {
    common::KeyPress key = read_key_at(st, 21, 50, kChoiceHelpPage);
    if (key.scan_code == ui.legend.key_code(3)) return 0;
    if (!key.extended() && (key.ch == 'A' || key.ch == 'B')) return key.ch;
    common::bell(ui);
  }
}

void show_count(TransactionsState& st, int recorded) {
  common::Ui& ui = st.ui;
  draw_function_heading(st);
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 8, 21, common::number_text(recorded));
  common::print(ui, "AUTOMATIC TRANSACTION(S) RECORDED");
  common::apply_colour(ui, ui.colours.highlight);
  common::print_at(ui, 12, 26, "PRESS SPACEBAR TO CONTINUE");
  common::locate(ui, 12, 52, false);
  common::wait_any_key(ui);
}

void record_copies(TransactionsState& st) {
  draw_choice(st);
  const int choice = choose(st);
  if (choice == 0) return;
  SearchCriteria criteria = SearchCriteria::cleared_for(st.journal->directory.open_month);
  criteria.flag = '@';
  // The originals may lie in any month slot from 0 to 12, not just in the open month.
  criteria.first_month = 0;
  criteria.last_month = 12;
  AutomaticMatch copies(st, choice == 'B');
  run_search(st, criteria, SearchMode::kAutomatic, copies);
  // Also reached when the user ended the search early or nothing matched, so the count can be 0.
  show_count(st, copies.recorded);
}

}  // namespace

ledger::Transaction automatic_copy(const ledger::Transaction& t, int open_year, int open_month, int number) {
  // Checked before the day is cut out below, where std::stoi would throw on text that is no
  // number.
  if (!ledger::yymmdd_key(t.header.date))
    throw ledger::LedgerDamage(ledger::kMasterFile, t.number + 1,
                               "the date \"" + t.header.date + "\" is no YYMMDD date");
  // Brings the year into 0..99: 1987 gives 87 and -1 gives 99.
  const int yy = (open_year % 100 + 100) % 100;
  // A copy of 870131 made for February 1987 gets day 28 and so the date 870228.
  const int day = std::min(std::stoi(t.header.date.substr(4, 2)), ledger::days_in_month(yy, open_month));
  char date[16];
  std::snprintf(date, sizeof date, "%02d%02d%02d", yy, open_month % 100, day);
  // What is not overwritten below, the account and amount pairs included, stays as in the
  // original.
  ledger::Transaction copy = t;
  copy.number = number;
  copy.header.date = date;
  copy.marks.flag = '!';
  copy.marks.cleared = 'N';
  copy.old_amounts.clear();
  return copy;
}

void automatic_transactions(TransactionsState& st) {
  // An empty journal skips the choice. The save and the opening of the working files follow either
  // way, also after F3 at the choice.
  if (st.journal->transaction_count != 0) record_copies(st);
  save_working_state(st);
  open_working_files(st);
}

}  // namespace qb::transactions
