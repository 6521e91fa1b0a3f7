// PRINT CHART OF ACCOUNTS: every account with its balance at the end of the open month, and
// their total, to the printer, a disk file or the screen.
#include "accounts/balance_changes.h"
#include "accounts/chart_browse.h"
#include "accounts/screens.h"
#include "common/keys.h"
#include "common/list_output.h"
#include "common/title_block.h"

namespace qb::accounts {
namespace {

constexpr std::size_t kTextWidth = 44;

// Balances are held by account index while the lines follow the list's order, so each position p
// goes through account_at before it picks a balance. The lambda in list keeps a reference to
// balances, which therefore has to live as long as list is used.
std::vector<std::string> chart_lines(AccountsState& st) {
  const std::vector<ledger::Decimal> balances = open_month_balances(st);
  ChartList list;
  list.amount = [&balances](int k) { return amount_text(balances[static_cast<std::size_t>(k)]); };
  std::vector<std::string> lines;
  ledger::Decimal total;
  for (int p = 1; p <= st.chart.account_count; ++p) {
    total += balances[static_cast<std::size_t>(account_at(st, p))];
    lines.push_back(list_line(st, list, account_at(st, p)));
  }
  lines.push_back(std::string(kTextWidth, ' ') + std::string(12, '-'));
  std::string label = "TOTAL";
  label.resize(kTextWidth, ' ');
  lines.push_back(label + amount_text(total));
  return lines;
}

}  // namespace

void print_chart(AccountsState& st) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  common::draw_legend(ui, 22, {2, 3});
  auto output = common::choose_list_output(ui, 6, "CHART.RPT", help_page::kOutput, help_page::kFileName);
  if (!output) return;
  const std::string when = common::month_and_year(st.book.directory.open_month, st.book.directory.open_year);
  // Every heading line ends at column 56, where the dashes above the total end: the title text is
  // padded to 44 + 12 - 7 = 49 and BALANCE adds 7, the month gets 56 less its own length in
  // blanks, and the rule is 5 + 38 + 2 + 11. Changing kTextWidth means changing the rule's fixed
  // counts too.
  std::string heading = "A/C# ACCOUNT TITLE";
  heading.resize(kTextWidth + 12 - 7, ' ');
  common::ListPages pages{"CHART OF ACCOUNTS", st.book.company.name(),
                          {heading + "BALANCE", std::string(kTextWidth + 12 - when.size(), ' ') + when,
                           "---- " + std::string(38, '-') + "  " + std::string(11, '-')}};
  common::print_list(ui, *output, pages, chart_lines(st), st.book.printer_codes);
}

}  // namespace qb::accounts
