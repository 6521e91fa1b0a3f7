/*
 * Runs the change-and-record loop over an entry form already on the screen. Each turn draws the
 * prompt, reads one key, and either returns a ReviewEnd or edits one field and comes round again.
 * The rules decide how far the letters reach and which keys count. The key that ended a field edit
 * is carried in `scan` to the top of the next turn, so F2 or F3 pressed inside a field acts at
 * once.
 */
#include "transactions/review.h"

#include "common/keys.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "machine/key_codes.h"
#include "transactions/screen_parts.h"

namespace qb::transactions {
namespace {

// The letter after the last line chooses a new line in entry ("P" with eight lines); the
// edit screen stops at the last line's letter.
char last_field_letter(const EntryForm& form, const ReviewRules& rules) {
  // With three lines a stored transaction stops at K ('H' + 3), while entry goes on to L, the line
  // that would be added. With eight lines entry stays at P, the last letter chosen_field takes.
  int n = form.lines;
  if (rules.stored_transaction) return static_cast<char>('H' + n);
  return static_cast<char>(n == 8 ? 'P' : 'I' + n);
}

// The two ranges differ because entry may choose the account of a line not yet there, but an
// amount only on an existing line: with three lines it offers A-L and Ctrl I-K.
void draw_review_prompt(EntryForm& form, const ReviewRules& rules) {
  TransactionsState& st = form.st;
  common::Ui& ui = st.ui;
  draw_legend(st, rules.legend, form.balanced());
  common::apply_colour(ui, ui.colours.frame);
  common::draw_box(ui, 22, 20, 24, 62);
  char letter = last_field_letter(form, rules);
  char letter2 = static_cast<char>('H' + form.lines);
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
int chosen_field(const EntryForm& form, const ReviewRules& rules, const common::KeyPress& key) {
  if (key.extended()) return 0;
  int ch = key.ch;
  if (ch >= 'A' && ch <= 'H') {
    int f = ch - 'A' + 1;
    if ((f == field::kSourceAmount || f == field::kDocument) && !form.has_source()) return 0;
    return f;
  }
  if (ch >= 'I' && ch <= 'P') {
    int k = ch - 'I' + 1;
    if (rules.stored_transaction && k > form.lines) return 0;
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

// Fields G and H start empty when chosen; so does the account of line 1 in entry (a
// stored line keeps its account).
bool emptied_when_chosen(int f, const ReviewRules& rules) {
  return f == field::kFlag || f == field::kCleared || (f == field::line_account(1) && !rules.stored_transaction);
}

}  // namespace

ReviewEnd review_transaction(EntryForm& form, const ReviewRules& rules, int scan, bool& edited) {
  TransactionsState& st = form.st;
  common::Ui& ui = st.ui;
  const common::KeyLegend& legend = ui.legend;
  for (;;) {
    if (scan == legend.key_code(3)) return ReviewEnd::kEnd;
    if (scan == legend.key_code(2)) return ReviewEnd::kCancel;
    draw_review_prompt(form, rules);
    common::locate(ui, 23, 60, true);
    ui.help.help_page = rules.help_page;
    common::KeyPress key = common::read_key(ui);
    scan = 0;
    if (rules.stored_transaction && !key.extended() && key.ch == common::kEscapeKey) return ReviewEnd::kEnd;
    if (key.extended()) {
      if (key.scan_code == legend.key_code(1)) {
        if (form.balanced()) return ReviewEnd::kRecord;
        common::bell(ui);
      } else if (key.scan_code == legend.key_code(2) || key.scan_code == legend.key_code(3)) {
        scan = key.scan_code;
      } else if (rules.skip && key.scan_code == legend.key_code(9)) {
        return ReviewEnd::kSkip;
      } else {
        common::bell(ui);
      }
      continue;
    }
    int f = chosen_field(form, rules, key);
    if (f == 0) {
      common::bell(ui);
      continue;
    }
    clear_review_prompt(st);
    draw_legend(st, Legend::kCancel);
    if (emptied_when_chosen(f, rules)) {
      form.fields[static_cast<std::size_t>(f)].clear();
      form.show_field(f);
    }
    scan = form.edit_field(f);
    // Set once a field has been opened, even if its text stays the same. It is not reset here, so
    // the caller must start it at false.
    edited = true;
    // A line given an account but still at zero goes straight on to its amount, the field numbered
    // next after the account. An amount already there is left alone.
    if (field::is_line_account(f) && !entry_key::leaves(scan) && !form.empty(f)) {
      int amount = f + 1;
      if (form.amount_of(amount).is_zero()) scan = form.edit_field(amount);
    }
    if (!entry_key::leaves(scan)) scan = 0;
  }
}

}  // namespace qb::transactions
