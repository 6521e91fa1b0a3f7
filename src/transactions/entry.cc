#include "transactions/entry.h"

#include "common/keys.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "machine/keyboard.h"
#include "transactions/entry_form.h"
#include "transactions/locations.h"
#include "transactions/posting.h"
#include "transactions/recording.h"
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

void draw_review_prompt(EntryForm& form) {
  TransactionsState& st = form.st;
  common::Ui& ui = st.ui;
  draw_legend(st, Legend::kRecord, form.balanced());
  common::apply_colour(ui, ui.colours.frame);
  common::draw_box(ui, 22, 20, 24, 62);
  int n = form.lines;
  char letter = static_cast<char>(n == 8 ? 'P' : 'I' + n);
  char letter2 = static_cast<char>('H' + n);
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 23, 22, std::string("ENTER SELECTION (A-") + letter + ") OR <Ctrl> (I-" + letter2 + ")");
  common::plain_colour(ui);
  common::print_at(ui, 23, 60, "_");
}

void clear_review_prompt(TransactionsState& st) {
  for (int r = 22; r <= 24; ++r) {
    common::locate(st.ui, r, 1, false);
    helpers::clear_to_line_end(st.ui.rt);
  }
}

// The field the review key chooses, or 0 for a refused key.
int chosen_field(const EntryForm& form, const common::KeyPress& key) {
  if (key.extended()) return 0;
  int ch = key.ch;
  if (ch >= 'A' && ch <= 'H') {
    int f = ch - 'A' + 1;
    if ((f == field::kSourceAmount || f == field::kDocument) && !form.has_source()) return 0;
    return f;
  }
  if (ch >= 'I' && ch <= 'P') {
    int k = ch - 'I' + 1;
    if (k >= 2 && form.empty(field::line_account(k - 1))) return 0;
    return field::line_account(k);
  }
  if (ch >= machine::key_char::kCtrlI && ch <= machine::key_char::kCtrlP) {
    int k = ch - machine::key_char::kCtrlI + 1;
    if (form.empty(field::line_account(k))) return 0;
    return field::line_amount(k);
  }
  return 0;
}

// The review: letters choose fields, F1 records, F2 cancels, F3 ends. Returns true to go
// on with a new transaction, false to end the function.
bool review(EntryForm& form, int scan) {
  TransactionsState& st = form.st;
  common::Ui& ui = st.ui;
  for (;;) {
    if (scan == kF3) return false;
    if (scan == kF2) return true;
    draw_review_prompt(form);
    common::locate(ui, 23, 60, true);
    ui.help.help_page = 110;
    common::KeyPress key = common::read_key(ui);
    scan = 0;
    if (key.extended()) {
      if (key.scan_code == ui.legend.key_code(1)) {
        if (!form.balanced()) {
          common::bell(ui);
          continue;
        }
        record_from_screen(st, PostingMode::kEntry, form.to_transaction());
        return true;
      }
      if (key.scan_code == ui.legend.key_code(2) || key.scan_code == ui.legend.key_code(3)) {
        scan = key.scan_code;
        continue;
      }
      common::bell(ui);
      continue;
    }
    int f = chosen_field(form, key);
    if (f == 0) {
      common::bell(ui);
      continue;
    }
    clear_review_prompt(st);
    draw_legend(st, Legend::kCancel);
    if (f == field::kFlag || f == field::kCleared || f == field::line_account(1)) {
      form.fields[static_cast<std::size_t>(f)].clear();
      form.show_field(f);
    }
    scan = form.edit_field(f);
    if (field::is_line_account(f) && !ends_pass(scan) && !form.empty(f)) {
      int amount = f + 1;
      if (form.amount_of(amount).is_zero()) scan = form.edit_field(amount);
    }
    if (scan != kF2 && scan != kF3) scan = 0;
  }
}

}  // namespace

void enter_transactions(TransactionsState& st) {
  EntryForm form(st);
  if (st.journal->transaction_count != 0) {
    ledger::Transaction last;
    common::guarded(st.ui, location::kReadTransaction,
                    [&] { last = st.journal->read_transaction(st.journal->transaction_count); });
    form.fields[field::kSource] = std::to_string(last.pairs.front().account);
    form.fields[field::kDate] = last.header.date;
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
