/*
 * Draws the closing figures of a reconciliation on one screen and holds it until the user leaves.
 * The caller supplies the statement, outstanding items and account balance; the net balance and
 * the difference are worked out by ReconcileSummary as their rows are drawn. With a statement of
 * 1000, credits of -150 and debits of 40, the net is 890, and against an account balance of 900
 * the difference is -10.
 */
#include "transactions/reconcile_summary.h"

#include "common/format_amount.h"
#include "common/keys.h"
#include "common/screen.h"
#include "transactions/screen_parts.h"

namespace qb::transactions {
namespace {

using ledger::Decimal;

constexpr const char* kPattern = "########,.##";
constexpr int kLabelColumn = 10;
constexpr int kAmountColumn = 50;
constexpr int kSummaryHelpPage = 144;

// Negative values are set apart by the highlight colour.
int amount_colour(const common::Ui& ui, const Decimal& value) {
  return value.is_negative() ? ui.colours.highlight : ui.colours.value;
}

void put(common::Ui& ui, int row, int column, const std::string& text, int colour) {
  common::apply_colour(ui, colour);
  common::print_at(ui, row, column, text);
}

void amount_row(common::Ui& ui, int row, const char* label, const Decimal& value) {
  put(ui, row, kLabelColumn, label, ui.colours.label);
  put(ui, row, kAmountColumn, common::format_amount_text(kPattern, value.to_string()), amount_colour(ui, value));
}

// " 2 OUTSTANDING CREDIT(S):" from column 9, the sum at column 50 with its sign after it.
void outstanding_row(common::Ui& ui, int row, int count, const char* label, const Decimal& sum, int colour,
                     const char* sign) {
  // The count text starts with a blank, so beginning one column early puts a one-digit count at
  // column 10, in line with the other labels.
  put(ui, row, kLabelColumn - 1, common::number_text(count), ui.colours.value);
  common::apply_colour(ui, ui.colours.label);
  common::print(ui, label);
  // The sum is printed without its own sign, so the caller's sign text and colour have to tell
  // credits from debits.
  put(ui, row, kAmountColumn, common::format_amount_text(kPattern, sum.abs().to_string()) + sign, colour);
}

void rule(common::Ui& ui, int row) {
  common::plain_colour(ui);
  // Covers columns 10 to 64: a 12-character amount at column 50 ends at 61, and the
  // three-character sign after it ends at 64.
  common::print_at(ui, row, kLabelColumn, std::string(55, '_'));
}

}  // namespace

void show_reconcile_summary(TransactionsState& st, const ReconcileSummary& s) {
  common::Ui& ui = st.ui;
  draw_function_heading(st);
  amount_row(ui, 6, "STATEMENT BALANCE:", s.statement);
  outstanding_row(ui, 8, s.outstanding.credit_count, "OUTSTANDING CREDIT(S):", s.outstanding.credits,
                  ui.colours.highlight, "(-)");
  outstanding_row(ui, 10, s.outstanding.debit_count, "OUTSTANDING DEBIT(S):", s.outstanding.debits, ui.colours.value,
                  "(+)");
  rule(ui, 11);
  amount_row(ui, 13, "NET BALANCE:", s.net_balance());
  amount_row(ui, 15, "ACCOUNT BALANCE:", s.account_balance);
  rule(ui, 16);
  amount_row(ui, 18, "DIFFERENCE:", s.difference());
  // Set once for both the box and the prompt inside it.
  common::apply_colour(ui, ui.colours.frame);
  common::draw_box(ui, 21, 28, 23, 49);
  common::print_at(ui, 22, 30, "ENTER SELECTION");
  draw_legend(st, Legend::kMenu);
  for (;;) {
    common::KeyPress key = read_key_at(st, 22, 47, kSummaryHelpPage);
    if (key.scan_code == ui.legend.key_code(3)) return;
    common::bell(ui);
  }
}

}  // namespace qb::transactions
