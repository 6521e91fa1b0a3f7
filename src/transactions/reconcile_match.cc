/*
 * Takes the matches of a reconciliation search one at a time and turns the user's answer into a
 * recording, a pass or the end of the search. handle_match owns the form and the loop, answer
 * reads the keys, and the outstanding totals grow across matches until the summary reads them.
 * Once skipping_ is set, later matches are counted without a form.
 */
#include "transactions/reconcile_match.h"

#include "common/keys.h"
#include "common/screen.h"
#include "transactions/recording.h"
#include "transactions/review.h"
#include "transactions/screen_parts.h"
#include "transactions/search_edit.h"

namespace qb::transactions {
namespace {

constexpr int kTransactionHelpPage = 143;

// The amount of pair `k` (0 = the source pair) as the form now holds it.
ledger::Decimal pair_amount(const EntryForm& form, int k) {
  return form.amount_of(k == 0 ? field::kSourceAmount : field::line_amount(k));
}

}  // namespace

void Outstanding::add(const ledger::Decimal& amount) {
  // The sums keep their sign, so they can simply be added to a statement balance: -50 and then -25
  // leave credits at -75 with a count of 2.
  if (amount.is_negative()) {
    credits += amount;
    ++credit_count;
  } else {
    debits += amount;
    ++debit_count;
  }
}

ReconcileMatch::ReconcileMatch(TransactionsState& st, int account) : st_(st) { run_.account = account; }

MatchEnd ReconcileMatch::handle_match(const SearchMatch& match) {
  const ledger::Transaction& t = match.transaction;
  const int k = match.first_pair;
  if (skipping_) {
    // No form exists on this path, so the mark and the amount come from the stored transaction.
    if (t.marks.cleared == 'N') outstanding_.add(t.pairs[static_cast<std::size_t>(k)].amount);
    return MatchEnd::kNext;
  }
  EntryForm form(st_);
  form.reconciling = true;
  for (;;) {
    form.show_transaction(t);
    switch (answer(form)) {
      case Answer::kRecord: {
        // Mark and amount are read from the form, not from t, because the user may have changed
        // both before recording.
        if (form.fields[field::kCleared] == "N") outstanding_.add(pair_amount(form, k));
        LoadedTransaction loaded = loaded_from(t);
        record_from_screen(st_, PostingMode::kReconcile, form.to_transaction(), &loaded, &run_);
        return MatchEnd::kNext;
      }
      case Answer::kSkip:
        skipping_ = true;
        // Nothing typed on the form is recorded here, so the stored values count for this
        // transaction too.
        if (t.marks.cleared == 'N') outstanding_.add(t.pairs[static_cast<std::size_t>(k)].amount);
        return MatchEnd::kNext;
      // The next pass fills the form from t again, which drops the edits made so far.
      case Answer::kShowAgain: continue;
      case Answer::kEnd: return MatchEnd::kEndSearch;
    }
  }
}

// The CLEARED mark first, offered as "Y": F1 there records, F9 skips, F2 and F3 as on
// the review; any other ending leads to the review prompt, where every field can change.
ReconcileMatch::Answer ReconcileMatch::answer(EntryForm& form) {
  common::Ui& ui = st_.ui;
  const common::KeyLegend& legend = ui.legend;
  draw_legend(st_, Legend::kCancel);
  const int scan = form.edit_field(field::kCleared);
  if (scan == legend.key_code(1)) {
    if (form.balanced()) return Answer::kRecord;
    // An unbalanced form is not recorded from here; control falls through to the review, where the
    // amounts can be put right.
    common::bell(ui);
  } else if (scan == legend.key_code(9)) {
    return Answer::kSkip;
  } else if (scan == legend.key_code(2)) {
    return Answer::kShowAgain;
  } else if (scan == legend.key_code(3)) {
    return Answer::kEnd;
  }
  bool edited = false;
  const ReviewRules rules{true, kTransactionHelpPage, Legend::kCancel, true};
  switch (review_transaction(form, rules, 0, edited)) {
    case ReviewEnd::kRecord: return Answer::kRecord;
    case ReviewEnd::kSkip: return Answer::kSkip;
    case ReviewEnd::kCancel: return Answer::kShowAgain;
    case ReviewEnd::kEnd: return Answer::kEnd;
  }
  return Answer::kEnd;
}

}  // namespace qb::transactions
