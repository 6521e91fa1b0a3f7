/*
 * Runs the accounts menu over one AccountsState: the book session is started and the chart loaded,
 * then the menu loop calls run_item, which hands the state to the chosen screen. A screen that
 * changes the book passes a batch to apply_batch, which commits it and reads the company record,
 * journal state and chart again, so the next step works from what is on file. LedgerDamage that
 * reaches the top of the run is reported and ends it.
 */
#include "accounts/program.h"

#include "accounts/screens.h"
#include "accounts/state.h"
#include "common/notices.h"
#include "ledger/damage.h"

namespace qb::accounts {
namespace {

const common::ProgramMenu& menu() {
  // The item order has to match the constants kCompanyInformation to kPrintChart, which count from
  // 1. Being static, the menu lives on, so the references item_name gives out stay valid.
  static const common::ProgramMenu m{
      "ACCOUNTS MENU",
      {"COMPANY INFORMATION", "LIST/CHANGE ACCOUNTS", "ADD ACCOUNTS", "REMOVE ACCOUNTS", "OPENING BALANCES",
       "BUDGET", "PREVIOUS YEAR", "PRINT CHART OF ACCOUNTS", "RETURN TO MAIN MENU"},
      common::MenuLayout{3, 30, 22, help_page::kMenu, common::PromptStyle::kFrameRefill, {}},
      4};
  return m;
}

void run_item(AccountsState& st, int selection) {
  // Set before the screen runs, because screens take their heading from it.
  st.selection = selection;
  switch (selection) {
    case kCompanyInformation: company_information(st); break;
    case kListChange: list_and_change(st); break;
    case kAddAccounts: add_accounts(st); break;
    case kRemoveAccounts: remove_accounts(st); break;
    case kOpeningBalances: opening_balances(st); break;
    case kBudget: budget(st); break;
    case kPreviousYear: previous_year(st); break;
    case kPrintChart: print_chart(st); break;
  }
}

void load_chart(AccountsState& st) {
  common::guarded(st.ui(), common::book_location::kLoadChart,
                  [&] { st.chart = ledger::load_chart(st.book.dos(), st.book.drives); });
}

}  // namespace

const std::string& item_name(int selection) { return menu().items.at(static_cast<std::size_t>(selection - 1)); }

void load_tables(AccountsState& st) {
  common::guarded(st.ui(), common::book_location::kLoadCompany,
                  [&] { st.book.company = ledger::load_company(st.book.dos(), st.book.drives); });
  common::read_journal_state(st.book);
  load_chart(st);
}

void apply_batch(AccountsState& st, const ledger::WriteBatch& batch, bool show_writing) {
  common::commit(st.book, batch, show_writing);
  // Account indexes and list positions taken before this reload may no longer fit the chart.
  load_tables(st);
}

void run_accounts_program(helpers::Runtime rt) {
  AccountsState st(rt);
  try {
    common::start_book_session(st.book, help_page::kMenu);
    load_chart(st);
    common::run_menu_loop(st.book, menu(),
                          common::MenuActions{[&st] { return long{st.chart.account_count}; }, "ACCOUNTS ON FILE",
                                              [&st] { load_tables(st); }, [&st](int item) { run_item(st, item); }});
  } catch (const ledger::LedgerDamage& damage) {
    common::report_damage_and_end(st.ui(), damage.what());
  }
}

void register_accounts_program(machine::Loader& loader, helpers::Runtime rt) {
  // The lambda holds its own copy of rt, so it does not depend on this call's parameter when the
  // program is run later.
  loader.register_program(common::kAccountsProgram, [rt] { run_accounts_program(rt); });
}

}  // namespace qb::accounts
