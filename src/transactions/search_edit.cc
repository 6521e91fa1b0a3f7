/*
 * Lets the user set criteria, runs the search and hands each match to the review on the entry
 * screen. The criteria object given to the criteria screen is the one passed to run_search.
 * EditMatch turns the end of a review into the decision to go on or stop, and records only when a
 * field was edited. After a search or F2 the outer loop begins again with cleared criteria.
 */
#include "transactions/search_edit.h"

#include "common/keys.h"
#include "common/screen.h"
#include "transactions/criteria_screen.h"
#include "transactions/entry_form.h"
#include "transactions/recording.h"
#include "transactions/review.h"
#include "transactions/screen_parts.h"

namespace qb::transactions {
namespace {

constexpr int kPromptHelpPage = 120;

void draw_search_screen(TransactionsState& st, CriteriaScreen& screen) {
  draw_function_heading(st);
  screen.draw();
  draw_selection_box(st, "A-K");
  draw_legend(st, Legend::kSearch);
}

}  // namespace

// Keeps where the transaction now lies (number, month slot, index entry, first slot and line
// count) together with its old amounts, so that posting can tell the stored state from the new one
// on the screen.
LoadedTransaction loaded_from(const ledger::Transaction& t) {
  LoadedTransaction l;
  l.number = t.number;
  l.slot = t.slot;
  l.entry = t.header.index_entry;
  l.first_slot = t.entry.first_slot;
  l.lines = t.entry.lines;
  l.cleared = t.marks.cleared;
  l.old_amounts = t.old_amounts;
  return l;
}

// The form is filled from the match at the top of each pass, so F2 drops the changes simply by
// going round again. Nothing is written before F1.
MatchEnd EditMatch::handle_match(const SearchMatch& match) {
  const ledger::Transaction& t = match.transaction;
  EntryForm form(st_);
  for (;;) {
    form.show_transaction(t);
    bool edited = false;
    switch (review_transaction(form, ReviewRules{true, 110}, 0, edited)) {
      case ReviewEnd::kRecord:
        // F1 on an untouched transaction skips the posting and just moves to the next match.
        if (edited) {
          LoadedTransaction loaded = loaded_from(t);
          record_from_screen(st_, PostingMode::kEdit, form.to_transaction(), &loaded);
        }
        return MatchEnd::kNext;
      case ReviewEnd::kCancel: continue;  // shown again as stored
      case ReviewEnd::kEnd: return MatchEnd::kEndSearch;
      case ReviewEnd::kSkip: return MatchEnd::kNext;
    }
  }
}

void search_edit(TransactionsState& st) {
  common::Ui& ui = st.ui;
  // With no transactions on file there is nothing to search, so the bell sounds and the menu
  // function ends.
  if (st.journal->transaction_count == 0) {
    common::bell(ui);
    return;
  }
  for (;;) {
    SearchCriteria criteria = SearchCriteria::cleared_for(st.journal->directory.open_month);
    CriteriaScreen screen(st, criteria);
    draw_search_screen(st, screen);
    for (bool asking = true; asking;) {
      // Row 21 is the middle row of the selection box, which starts at row 20.
      common::KeyPress key = read_key_at(st, 21, 50, kPromptHelpPage);
      if (key.extended()) {
        if (key.scan_code == ui.legend.key_code(3)) return;
        if (key.scan_code == ui.legend.key_code(2)) {
          asking = false;
        } else if (key.scan_code == ui.legend.key_code(4)) {
          EditMatch edit(st);
          run_search(st, criteria, SearchMode::kEdit, edit);
          asking = false;
        } else {
          common::bell(ui);
        }
      } else if (key.ch >= 'A' && key.ch <= 'K') {
        screen.edit(static_cast<char>(key.ch));
      } else {
        common::bell(ui);
      }
    }
  }
}

}  // namespace qb::transactions
