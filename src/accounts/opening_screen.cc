// OPENING BALANCES: the beginning balance of every account, typed over its row while the
// first month of the fiscal year is open, with the totals of debits and credits below.
#include "accounts/amount_fields.h"
#include "accounts/balance_changes.h"
#include "accounts/chart_browse.h"
#include "accounts/screens.h"
#include "common/keys.h"
#include "common/notices.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"

namespace qb::accounts {
namespace {

// The list stops at row 16 so that the totals and the warning keep rows 18 and 19 to themselves.
constexpr int kListRows = 11;  // rows 6..16
constexpr int kTotalsRow = 18;
constexpr int kWarningRow = 19;
constexpr int kAmountColumn = 45;

bool first_month_open(const AccountsState& st) {
  const ledger::Company& c = st.book.company;
  // Month and year both have to agree. For a fiscal year from July 2026 to June 2027, July 2027
  // would have the right month but the wrong year.
  return st.book.directory.open_month == c.first_fiscal_month && st.book.directory.open_year == c.fiscal_year;
}

std::vector<ledger::Decimal> openings(AccountsState& st) {
  return for_every_account(st, [&](int k) { return read_current(st.chart_book(), k).slot[0]; });
}

void show_totals(AccountsState& st, const std::vector<ledger::Decimal>& slot0) {
  common::Ui& ui = st.ui();
  ledger::Decimal debits, credits;
  // Account k is in element k, so element 0 is passed over. Credits are stored negative and
  // subtracted to give a positive total: 500, -300 and -150 give debits 500 and credits 450, out
  // by 50.00.
  for (std::size_t k = 1; k < slot0.size(); ++k) {
    if (slot0[k].is_negative()) credits -= slot0[k];
    else debits += slot0[k];
  }
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, kTotalsRow, 4, "TOTAL DEBITS");
  common::print_at(ui, kTotalsRow, 40, "TOTAL CREDITS");
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, kTotalsRow, 20, amount_text(debits));
  common::print_at(ui, kTotalsRow, 56, amount_text(credits));
  // The row is cleared first, or an earlier warning would stay once the totals agree. Being out of
  // balance only warns, because each account is written by itself and the totals can differ
  // between two entries.
  common::locate(ui, kWarningRow, 1, false);
  helpers::clear_to_line_end(ui.rt);
  if (debits != credits) {
    const std::string shown =
        "** THE OPENING BALANCES ARE OUT OF BALANCE BY " + (debits - credits).abs().to_fixed(2) + " **";
    common::apply_colour(ui, ui.colours.highlight);
    common::print_at(ui, kWarningRow, common::centre_column(shown), shown);
  }
  common::plain_colour(ui);
}

// The opening balance of account k typed over its row; nothing when F2 or F3 ends it.
std::optional<ledger::Decimal> type_opening(AccountsState& st, const ledger::Decimal& now, int row) {
  common::Ui& ui = st.ui();
  const bool cents = st.book.company.cents_entry;
  // edit_text and typed_decimal get the same cents setting, so the text offered is read back under
  // the rule it was written by. An amount that cannot be read stays in the field to be corrected.
  std::string text = edit_text(now, cents);
  for (;;) {
    common::locate(ui, row, kAmountColumn, true);
    ui.help.help_page = help_page::kOpeningAmount;
    common::FieldResult r = common::enter_field(ui, text, kAmountWidth, false);
    if (r.scan_code == ui.legend.key_code(2) || r.scan_code == ui.legend.key_code(3)) return std::nullopt;
    if (auto amount = typed_decimal(r.text, cents)) return amount;
    common::bell(ui);
    text = r.text;
  }
}

}  // namespace

void opening_balances(AccountsState& st) {
  if (!first_month_open(st)) {
    common::draw_function_heading(st.book, item_name(st.selection));
    common::bell(st.ui());
    common::show_notice(st.ui(), "OPENING BALANCES CHANGE ONLY WHILE THE FIRST MONTH OF THE YEAR IS OPEN",
                        "ACCOUNTS MENU");
    return;
  }
  int position = 1;
  std::string message;
  for (;;) {
    // Read again on every turn, so the totals include the change just written. Both lambdas below
    // refer to slot0, which lives until the turn ends.
    const std::vector<ledger::Decimal> slot0 = openings(st);
    ChartList list;
    list.amount_heading = "OPENING BALANCE";
    list.amount = [&slot0](int k) { return amount_text(slot0[static_cast<std::size_t>(k)]); };
    list.rows = kListRows;
    list.help_page = help_page::kOpeningList;
    const ChosenAccount chosen = choose_account(st, list, position, message, [&] { show_totals(st, slot0); });
    if (chosen.index == 0) return;
    std::optional<ledger::Decimal> opening = type_opening(st, slot0[static_cast<std::size_t>(chosen.index)], chosen.row);
    // Compared as amounts and not as typed text, so the same amount in another form writes
    // nothing.
    if (!opening || *opening == slot0[static_cast<std::size_t>(chosen.index)]) continue;
    apply_batch(st, opening_balance_batch(st.chart_book(), chosen.index, *opening), false);
  }
}

}  // namespace qb::accounts
