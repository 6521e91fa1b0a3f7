#include "transactions/reconcile.h"

#include "common/errors.h"
#include "common/format_amount.h"
#include "common/keys.h"
#include "common/screen.h"
#include "ledger/balances.h"
#include "ledger/lookup.h"
#include "transactions/entry_rules.h"
#include "transactions/locations.h"
#include "transactions/reconcile_match.h"
#include "transactions/reconcile_summary.h"
#include "transactions/screen_parts.h"
#include "transactions/search_engine.h"

namespace qb::transactions {
namespace {

using ledger::Decimal;

constexpr int kFieldsHelpPage = 140;
constexpr int kPromptHelpPage = 141;
constexpr int kAccountRow = 6, kStatementRow = 7, kFieldColumn = 23, kSignColumn = 19;
constexpr int kAccountWidth = 35, kStatementWidth = 11;

// What the user chose on the reconciliation screen: the menu (F3), a new start (F2), the
// fields done, the run (F4).
enum class Step { kMenu, kAgain, kDone, kRun };

class ReconcileScreen {
 public:
  ReconcileScreen(TransactionsState& st, int account) : st_(st), ui_(st.ui), account_(account) {}

  int account() const { return account_; }

  void draw() {
    draw_function_heading(st_);
    common::plain_colour(ui_);
    common::print_at(ui_, kAccountRow, 1, "A. ");
    common::apply_colour(ui_, ui_.colours.label);
    common::print(ui_, "SOURCE ACCOUNT");
    common::plain_colour(ui_);
    common::print_at(ui_, kStatementRow, 1, "B. ");
    common::apply_colour(ui_, ui_.colours.label);
    common::print(ui_, "STATEMENT AMT ");
    common::apply_colour(ui_, ui_.colours.accent);
    common::print(ui_, "( )");
    show_sign();
    common::apply_colour(ui_, ui_.colours.highlight);
    common::print_at(ui_, 14, 13, "<< ENTER CHARGES AND CREDITS THROUGH TRANSACTIONS >>");
    draw_legend(st_, Legend::kSearch);
  }

  // Field `first` ('A' or 'B'), and from A on to B when `both`; Up and Down move between
  // the two. F3 leaves for the menu, F2 starts the reconciliation again.
  Step edit_fields(char first, bool both) {
    const common::KeyLegend& legend = ui_.legend;
    for (char f = first;;) {
      int scan = f == 'A' ? edit_account() : edit_statement();
      if (scan == legend.key_code(3)) return Step::kMenu;
      if (scan == legend.key_code(2)) return Step::kAgain;
      if (scan == machine::scan::kDown) f = 'B';
      else if (scan == machine::scan::kUp) f = 'A';
      else if (f == 'A' && both) f = 'B';
      else return Step::kDone;
    }
  }

  // The selection prompt: A or B edits that field, F4 runs, F2 starts again, F3 leaves.
  Step prompt() {
    const common::KeyLegend& legend = ui_.legend;
    draw_selection_box(st_, "A-B", 18);
    for (;;) {
      common::KeyPress key = read_key_at(st_, 19, 50, kPromptHelpPage);
      if (key.scan_code == legend.key_code(3)) return Step::kMenu;
      if (key.scan_code == legend.key_code(2)) return Step::kAgain;
      if (key.scan_code == legend.key_code(4)) return Step::kRun;
      if (!key.extended() && (key.ch == 'A' || key.ch == 'B')) {
        Step step = edit_fields(static_cast<char>(key.ch), false);
        if (step != Step::kDone) return step;
      } else {
        common::bell(ui_);
      }
    }
  }

 private:
  void put(int row, int column, int width, std::string text, int colour) {
    text.resize(static_cast<std::size_t>(width), ' ');
    common::apply_colour(ui_, colour);
    common::print_at(ui_, row, column, text);
  }

  void show_sign() {
    common::apply_colour(ui_, ui_.colours.accent);
    common::print_at(ui_, kStatementRow, kSignColumn, st_.statement_amount.is_negative() ? "-" : "+");
  }

  // The account field: the title of the proposed account offered, looked up among the
  // source accounts; an empty text or one that names no account is typed again.
  int edit_account() {
    std::string text = account_ ? title_part(st_.chart.account_text[static_cast<std::size_t>(account_)]) : "";
    for (;;) {
      ui_.help.help_page = kFieldsHelpPage;
      common::locate(ui_, kAccountRow, kFieldColumn, true);
      common::FieldResult r = common::enter_field(ui_, text, kAccountWidth, true);
      int scan = r.scan_code;
      if (scan == ui_.legend.key_code(2) || scan == ui_.legend.key_code(3)) return scan;
      auto offer = [&](int candidate) {
        return offer_candidate_at(st_, kAccountRow, kFieldColumn, kAccountWidth,
                                  st_.chart.account_text[static_cast<std::size_t>(candidate)], kFieldColumn);
      };
      ledger::LookupResult found;
      if (!r.text.empty()) found = ledger::find_account(st_.chart, r.text, true, false, offer);
      if (!found.found() || found.index == 0) {
        common::bell(ui_);
        text = r.text;
        continue;
      }
      account_ = found.index;
      if (found.key && found.key->extended()) scan = found.key->scan;
      else if (found.key) scan = 0;
      put(kAccountRow, kFieldColumn, kAccountWidth, st_.chart.account_text[static_cast<std::size_t>(account_)],
          ui_.colours.value);
      return scan;
    }
  }

  // The statement amount: offered as it was entered last (nothing for 0), checked with the
  // amount rules, kept for the rest of the run.
  int edit_statement() {
    const bool cents = st_.company.cents_entry;
    const Decimal& amount = st_.statement_amount;
    std::string text = amount_edit_text(amount.abs(), cents, true);
    if (amount.is_negative() && !text.empty()) text = "-" + text;
    show_sign();
    for (;;) {
      ui_.help.help_page = kFieldsHelpPage;
      common::locate(ui_, kStatementRow, kFieldColumn, true);
      common::FieldResult r = common::enter_field(ui_, text, kStatementWidth, false);
      if (r.scan_code == ui_.legend.key_code(2) || r.scan_code == ui_.legend.key_code(3)) return r.scan_code;
      auto typed = parse_amount(r.text, cents);
      if (!typed) {
        common::bell(ui_);
        text = r.text;
        continue;
      }
      st_.statement_amount = typed->sign < 0 ? -typed->value : typed->value;
      show_statement();
      return r.scan_code;
    }
  }

  void show_statement() {
    const Decimal& amount = st_.statement_amount;
    std::string shown = common::format_amount_text("########,.##", amount.abs().to_string());
    shown.erase(0, shown.find_first_not_of(' '));
    put(kStatementRow, kFieldColumn, kStatementWidth, shown,
        amount.is_negative() ? ui_.colours.highlight : ui_.colours.value);
    show_sign();
  }

  TransactionsState& st_;
  common::Ui& ui_;
  int account_;
};

// The account proposed: the one reconciled last, else the source account of the last
// transaction on file.
int proposed_account(TransactionsState& st) {
  if (st.reconciled_account) return st.reconciled_account;
  int account = 0;
  common::guarded(st.ui, location::kReadTransaction, [&] {
    account = st.journal->read_transaction(st.journal->transaction_count).pairs.front().account;
  });
  return account;
}

ledger::BalanceRecord balance_of(TransactionsState& st, int account) {
  ledger::BalanceRecord record;
  common::guarded(st.ui, location::kReadBalance, [&] { record = ledger::read_balance(*st.balances, account); });
  return record;
}

// The account's uncleared transactions from its first_uncleared on, one by one; then the
// summary, unless the search was ended with F3 or Esc.
void run_reconciliation(TransactionsState& st, int account) {
  st.reconciled_account = account;
  SearchCriteria criteria = SearchCriteria::cleared_for(st.journal->directory.open_month);
  criteria.start_account = account;
  criteria.cleared = 'N';
  const int first_uncleared = balance_of(st, account).first_uncleared;
  criteria.first_transaction = first_uncleared > 0 ? first_uncleared : 1;
  criteria.last_transaction = st.journal->transaction_count;
  ReconcileMatch match(st, account);
  SearchRun run(st);
  run_search(st, criteria, SearchMode::kReconcile, match, &run);
  if (run.stopped) return;
  ReconcileSummary summary;
  summary.statement = st.statement_amount;
  summary.outstanding = match.outstanding();
  const int month = st.journal->directory.open_month;
  summary.account_balance = balance_of(st, account).slot[static_cast<std::size_t>(month >= 0 && month <= 12 ? month : 0)];
  show_reconcile_summary(st, summary);
}

}  // namespace

void reconcile(TransactionsState& st) {
  if (st.journal->transaction_count == 0) return;
  for (;;) {
    ReconcileScreen screen(st, proposed_account(st));
    screen.draw();
    Step step = screen.edit_fields('A', true);
    if (step == Step::kDone) step = screen.prompt();
    if (step == Step::kMenu) return;
    if (step == Step::kAgain) continue;
    run_reconciliation(st, screen.account());
    return;
  }
}

}  // namespace qb::transactions
