#pragma once
// The chart of accounts as the accounts program's lists show it: in number order, each
// account's text with a column of amounts beside it. A typed number goes to the first
// account whose number starts with it, a typed word to the first title that starts with it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/state.h"
#include "common/browse_list.h"
#include "ledger/decimal.h"

namespace qb::accounts {

// The amount column: "########,.##-".
std::string amount_text(const ledger::Decimal& amount);

struct ChartList {
  std::string amount_heading;                  // "BALANCE", right-aligned over the column
  std::function<std::string(int k)> amount;    // the column of account k (empty: none)
  int rows = 14;                               // from row 6
  int help_page = 0;
};

// A value of every account 1..count ([0] is 0), read under the error handler.
std::vector<ledger::Decimal> for_every_account(AccountsState& st, const std::function<ledger::Decimal(int k)>& value);
// The balance of every account at the end of the open month.
std::vector<ledger::Decimal> open_month_balances(AccountsState& st);

int account_at(const AccountsState& st, int position);
int position_of(const AccountsState& st, int k);
std::string list_line(const AccountsState& st, const ChartList& list, int k);
common::BrowseLayout chart_layout(const ChartList& list);

// The heading of the list (item name, column headings, legend MENU).
void draw_chart_heading(AccountsState& st, const ChartList& list);
struct ChosenAccount {
  int index = 0;  // 0: F3 left the list
  int row = 0;    // its screen row
};
// The list until an account is chosen with Enter or the list is left with F3; `position`
// follows the bar. Other function keys ring the bell. `message` is shown once, then
// cleared; `redraw` draws what the screen shows beside the list each time.
ChosenAccount choose_account(AccountsState& st, const ChartList& list, int& position, std::string& message,
                             const std::function<void()>& redraw = {});

}  // namespace qb::accounts
