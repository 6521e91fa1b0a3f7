#include "transactions/entry.h"

#include "common/keys.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "machine/keyboard.h"
#include "transactions/entry_form.h"
#include "transactions/locations.h"
#include "transactions/posting.h"
#include "transactions/recording.h"
#include "transactions/review.h"
#include "transactions/screen_parts.h"
#include "transactions/working_files.h"

namespace qb::transactions {
namespace {

using ledger::Decimal;

constexpr int kF2 = machine::scan::kF2, kF3 = machine::scan::kF3, kF7 = machine::scan::kF7;

bool ends_pass(int scan) { return scan == kF2 || scan == kF3; }

// The first pass: the header fields in order, CLEARED set to "N", then the lines until the
// transaction balances, F2, F3, or F7 deleting the last line; F7 where it deletes nothing
// ends its field as any other key does.
int first_pass(EntryForm& form) {
  int scan = 0;
  for (int f : {field::kDate, field::kSourceAmount, field::kDocument, field::kName, field::kMemo, field::kFlag}) {
    scan = form.edit_field(f);
    if (f == field::kSourceAmount && form.has_source()) form.document_default();
    if (ends_pass(scan)) break;
  }
  form.fields[field::kCleared] = 'N';  // a char: GCC 12 falsely warns (-Wrestrict) on "N"
  form.show_field(field::kCleared);
  if (ends_pass(scan)) return scan;
  const Decimal tiny = *Decimal::parse("0.001");
  for (int f = field::line_account(1); f <= field::line_amount(8); ++f) {
    const int lines_before = form.lines;
    scan = form.edit_field(f);
    if (ends_pass(scan)) return scan;
    if (scan == kF7 && form.lines < lines_before) return 0;  // the last line deleted
    if (field::is_line_account(f) && form.empty(f)) return 0;  // no more lines
    if (field::is_line_amount(f)) {
      int k = field::line_of(f);
      bool early = form.has_source() ? k == 1 : k == 2;
      if (early && form.out_of_balance().abs() < tiny) return 0;
    }
  }
  return 0;
}

// The review: F1 records, F2 cancels, F3 ends. Returns true to go on with a new
// transaction, false to end the function.
bool review(EntryForm& form, int scan) {
  bool edited = false;
  switch (review_transaction(form, ReviewRules{}, scan, edited)) {
    case ReviewEnd::kRecord: record_from_screen(form.st, PostingMode::kEntry, form.to_transaction()); return true;
    case ReviewEnd::kCancel:
    case ReviewEnd::kSkip: return true;
    case ReviewEnd::kEnd: return false;
  }
  return false;
}

}  // namespace

void enter_transactions(TransactionsState& st) {
  EntryForm form(st);
  if (st.journal->transaction_count != 0) {
    ledger::Transaction last;
    common::guarded(st.ui, location::kReadTransaction,
                    [&] { last = st.journal->read_transaction(st.journal->transaction_count); });
    form.fields[field::kSource] = std::to_string(last.pairs.front().account);
    form.fields[field::kDate] = no_transaction_of_the_year(st.journal->directory) ? st.default_date : last.header.date;
    form.direction = last.pairs.front().amount.is_negative() ? -1 : 1;
  }
  for (;;) {
    form.transaction_number = st.journal->transaction_count + 1;
    form.clear_for_new();
    form.draw_screen();
    form.show_all();
    form.show_source_balance();
    if (form.has_source()) form.document_default();
    draw_legend(st, Legend::kCancel);
    int scan = first_pass(form);
    if (!review(form, scan)) break;
  }
  save_working_state(st);
  open_working_files(st);
}

}  // namespace qb::transactions
