/*
 * Shows the chart of accounts as a scrolling list and returns the account picked from it. Two
 * numberings meet here: a position is a row of the list in number order, while an account index k
 * selects the texts and balance records. account_at and position_of convert between them.
 * choose_account redraws the heading, runs the browser and translates its result, calling
 * list_line for the rows and the lookup rules for typed text.
 */
#include "accounts/chart_browse.h"

#include "accounts/balance_changes.h"
#include "common/format_amount.h"
#include "common/keys.h"
#include "common/screen.h"
#include "ledger/lookup.h"

namespace qb::accounts {
namespace {

constexpr int kMenuEntry = 3;
constexpr std::size_t kTextWidth = 44;
// Four digits and a blank stand before the title in an account's text.
constexpr std::size_t kTitleOffset = 5;

// The rules point into st.chart and capture `st` by reference, so they must not outlive the state.
// A text too short to hold a title is compared whole.
ledger::LookupRules rules(const AccountsState& st, bool by_number) {
  ledger::LookupRules r;
  r.count = st.chart.account_count;
  r.order = by_number ? &st.chart.number_order : &st.chart.title_order;
  r.candidate = [&st, by_number](int k) -> std::string_view {
    std::string_view text = st.chart.account_text[static_cast<std::size_t>(k)];
    return by_number || text.size() <= kTitleOffset ? text : text.substr(kTitleOffset);
  };
  return r;
}

}  // namespace

std::string amount_text(const ledger::Decimal& amount) {
  return common::format_amount_text("########,.##-", amount.to_string());
}

std::vector<ledger::Decimal> for_every_account(AccountsState& st, const std::function<ledger::Decimal(int k)>& value) {
  std::vector<ledger::Decimal> values(static_cast<std::size_t>(st.chart.account_count) + 1);
  common::guarded(st.ui(), common::book_location::kReadBook, [&] {
    for (int k = 1; k <= st.chart.account_count; ++k) values[static_cast<std::size_t>(k)] = value(k);
  });
  return values;
}

std::vector<ledger::Decimal> open_month_balances(AccountsState& st) {
  const auto slot = static_cast<std::size_t>(st.book.directory.open_month);
  return for_every_account(st, [&](int k) { return read_current(st.chart_book(), k).slot[slot]; });
}

int account_at(const AccountsState& st, int position) {
  return st.chart.number_order[static_cast<std::size_t>(position)];
}

// Searches the number order one by one. An index that is not found gives position 1.
int position_of(const AccountsState& st, int k) {
  for (int p = 1; p <= st.chart.account_count; ++p)
    if (account_at(st, p) == k) return p;
  return 1;
}

std::string list_line(const AccountsState& st, const ChartList& list, int k) {
  std::string line = st.chart.account_text[static_cast<std::size_t>(k)];
  // Pads a short text and cuts a long one, so that the amounts line up.
  line.resize(kTextWidth, ' ');
  if (list.amount) line += list.amount(k);
  return line;
}

common::BrowseLayout chart_layout(const ChartList& list) {
  common::BrowseLayout layout;
  layout.first_row = 6;
  layout.rows = list.rows;
  layout.help_page = list.help_page;
  return layout;
}

void draw_chart_heading(AccountsState& st, const ChartList& list) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  common::apply_colour(ui, ui.colours.label);
  std::string heading = "A/C# ACCOUNT TITLE";
  // 12 is the amount picture without its trailing minus, so the heading ends over the last digit.
  // BALANCE is 7 long: the text is padded to 49 and the line ends at 56.
  heading.resize(kTextWidth + 12 - list.amount_heading.size(), ' ');
  common::print_at(ui, 4, 1, heading + list.amount_heading);
  common::print_at(ui, 5, 1, "---- " + std::string(38, '-') + (list.amount ? "  " + std::string(11, '-') : ""));
  common::draw_legend(ui, 28, {kMenuEntry});
}

ChosenAccount choose_account(AccountsState& st, const ChartList& list, int& position, std::string& message,
                             const std::function<void()>& redraw) {
  common::BrowseList browse;
  browse.count = st.chart.account_count;
  browse.line = [&](int p) { return list_line(st, list, account_at(st, p)); };
  browse.find = [&](std::string_view typed) {
    // Text with a non-zero value is looked up by number, anything else by title.
    if (ledger::whole_value(typed) != 0) return ledger::first_position_from(typed, rules(st, true));
    const int p = ledger::first_position_from(typed, rules(st, false));
    // A title match is a place in title order, so it goes through the account index to its row in
    // number order. A result past the last account is handed on as it is, before it could index
    // title_order.
    return p > st.chart.account_count ? p : position_of(st, st.chart.title_order[static_cast<std::size_t>(p)]);
  };
  for (;;) {
    draw_chart_heading(st, list);
    if (redraw) redraw();
    common::BrowseEnd end = common::browse(st.ui(), chart_layout(list), browse, position, message);
    message.clear();
    // Stored before either exit, so the caller's position is current even when the list is left
    // without a choice.
    position = end.position;
    if (end.scan_code == st.ui().legend.key_code(kMenuEntry)) return ChosenAccount{};
    if (end.chosen()) return ChosenAccount{account_at(st, end.position), end.row};
    common::bell(st.ui());
  }
}

}  // namespace qb::accounts
