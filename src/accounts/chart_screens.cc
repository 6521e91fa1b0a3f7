// LIST/CHANGE ACCOUNTS, ADD ACCOUNTS and REMOVE ACCOUNTS: the chart in number order with
// each account's balance at the end of the open month.
#include <optional>

#include "accounts/balance_changes.h"
#include "accounts/chart_browse.h"
#include "accounts/screens.h"
#include "common/form.h"
#include "common/keys.h"
#include "common/notices.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "ledger/account_classes.h"
#include "ledger/balances.h"

namespace qb::accounts {
namespace {

constexpr int kCancelEntry = 2;
constexpr int kTitleColumn = 6;
// An account text is the four-digit number, a blank and the title, as in "1250 CUSTOMERS", so the
// title starts at offset 5.
constexpr std::size_t kTitleOffset = 5;

// A text of five characters or fewer gives an empty title; the length test also keeps substr from
// throwing on a shorter one.
std::string title_of(const AccountsState& st, int k) {
  const std::string& text = st.chart.account_text[static_cast<std::size_t>(k)];
  return text.size() > kTitleOffset ? text.substr(kTitleOffset) : "";
}

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The list's lambda refers to the caller's balances and copies nothing, so that vector has to
// outlive the list. Both callers keep the two in the same turn of their loop.
ChartList balance_list(const std::vector<ledger::Decimal>& balances, int help) {
  ChartList list;
  list.amount_heading = "BALANCE";
  list.amount = [&balances](int k) { return amount_text(balances[static_cast<std::size_t>(k)]); };
  list.help_page = help;
  return list;
}

// The title of account k typed over its row; nothing when F2 or F3 ends the field.
std::optional<std::string> type_title(AccountsState& st, int k, int row) {
  common::Ui& ui = st.ui();
  std::string title = title_of(st, k);
  for (;;) {
    common::locate(ui, row, kTitleColumn, true);
    ui.help.help_page = help_page::kTitle;
    common::FieldResult r = common::enter_field(ui, title, static_cast<int>(ledger::kTitleWidth), true);
    if (r.scan_code == ui.legend.key_code(kCancelEntry) || r.scan_code == ui.legend.key_code(3)) return std::nullopt;
    // An entry of blanks only becomes empty here, so the bell rings and the field opens again
    // empty; the old title is not brought back.
    title = without_trailing_blanks(r.text);
    if (!title.empty()) return title;
    common::bell(ui);
  }
}

std::string refusal_text(AccountsState& st, int k, Removal why) {
  const std::string& account = st.chart.account_text[static_cast<std::size_t>(k)];
  if (why == Removal::kHasBalance) return "** " + account + " HAS A BALANCE; IT STAYS **";
  return "** TRANSACTIONS POST TO " + account + "; IT STAYS **";
}

// The screen of a new account: its number and title, and where it goes in the chart.
struct NewAccount {
  int number = 0;
  std::string title;
};

std::optional<std::string> check_number(const AccountsState& st, std::string& text) {
  auto digits = text.find_first_not_of("0123456789");
  // Anything but exactly four digits counts as 0, which is outside the range: "12A4" and "125" get
  // the same message as "0999". Only a four-digit text is converted, so the cast to int loses
  // nothing.
  long number = text.size() == 4 && digits == std::string::npos ? ledger::whole_value(text) : 0;
  if (!ledger::is_account_number(static_cast<int>(number)))
    return "** AN ACCOUNT NUMBER HAS FOUR DIGITS, " + std::to_string(ledger::kAccountNumbers.from) + " TO " +
           std::to_string(ledger::kAccountNumbers.to) + " **";
  const int k = index_of_number(st.chart, static_cast<int>(number));
  if (k != 0) return "** " + st.chart.account_text[static_cast<std::size_t>(k)] + " IS ON FILE **";
  return std::nullopt;
}

// Where an account with this number goes: "AFTER 1250 CUSTOMERS".
std::string place_text(const AccountsState& st, const std::string& text) {
  // The text is blank while the number is missing or refused. With accounts 1000, 1250 and 1300 on
  // file, 1275 gets p = 3, and the account named is the one at index 2, 1250.
  std::string copy = text;
  if (text.empty() || check_number(st, copy)) return "";
  const int p = insert_position(st.chart, static_cast<int>(ledger::whole_value(text)));
  // The empty chart is tested before p == 1, since that branch names account 1 and there is none
  // yet.
  if (st.chart.account_count == 0) return "THE FIRST ACCOUNT OF THE CHART";
  if (p == 1) return "BEFORE " + st.chart.account_text[1];
  return "AFTER " + st.chart.account_text[static_cast<std::size_t>(p - 1)];
}

// The number and title to add; number 0 when F2 cancelled them.
NewAccount enter_new_account(AccountsState& st) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  std::vector<common::FormField> fields{
      {"ACCOUNT NUMBER", 4, 4, help_page::kNewNumber, ""},
      {"TITLE", 5, static_cast<int>(ledger::kTitleWidth), help_page::kTitle, ""}};
  common::FormLayout layout;
  layout.review_help_page = help_page::kAddReview;
  common::Form form(ui, layout, std::move(fields));
  form.check = [&](int f, std::string& text) -> std::optional<std::string> {
    text = without_trailing_blanks(text);
    if (f == 0) return check_number(st, text);
    if (text.empty()) return "** THE ACCOUNT NEEDS A TITLE **";
    return std::nullopt;
  };
  form.changed = [&] {
    std::string place = place_text(st, form.text(0));
    // Padded to 60 so that a shorter text, or none, wipes out the one printed before it.
    place.resize(60, ' ');
    common::apply_colour(ui, ui.colours.accent);
    common::print_at(ui, 7, 4, place);
    common::plain_colour(ui);
  };
  form.draw();
  common::FormEnd end = form.enter_all();
  for (;;) {
    if (end == common::FormEnd::kMenu) throw common::ContinueAtMenu{};
    if (end == common::FormEnd::kCancel) return NewAccount{};
    std::string number = form.text(0), title = form.text(1);
    // Both fields are checked again before they are handed on, since insert_account takes a number
    // already checked. A refusal shows its message and goes to the review, whose ending is judged
    // by the same loop.
    std::optional<std::string> refused = check_number(st, number);
    if (!refused && title.empty()) refused = "** THE ACCOUNT NEEDS A TITLE **";
    if (!refused) return NewAccount{static_cast<int>(ledger::whole_value(number)), title};
    form.show_message(*refused);
    end = form.review();
  }
}

}  // namespace

void list_and_change(AccountsState& st) {
  int position = 1;
  std::string message;
  for (;;) {
    std::vector<ledger::Decimal> balances = open_month_balances(st);
    const ChartList list = balance_list(balances, help_page::kChartList);
    const ChosenAccount chosen = choose_account(st, list, position, message);
    const int k = chosen.index;
    if (k == 0) return;
    std::optional<std::string> title = type_title(st, k, chosen.row);
    if (!title || *title == title_of(st, k)) continue;
    apply_batch(st, retitle_account(st.chart_book(), st.chart, k, *title).batch, false);
    // The account keeps its index because its number is unchanged, but in a list by title the new
    // title can put it elsewhere, so its position is looked up in the reloaded chart.
    position = position_of(st, k);
  }
}

void add_accounts(AccountsState& st) {
  for (;;) {
    // Tested before each form, so once the 250th account is on file the next turn shows the notice
    // and ends. A cancelled form (number 0) only starts a fresh one; leaving for the menu comes as
    // ContinueAtMenu thrown through this loop.
    if (st.chart.account_count >= ledger::kMaxAccounts) {
      common::draw_function_heading(st.book, item_name(st.selection));
      common::bell(st.ui());
      common::show_notice(st.ui(), "THE CHART HOLDS 250 ACCOUNTS, AS MANY AS IT CAN", "ACCOUNTS MENU");
      return;
    }
    const NewAccount account = enter_new_account(st);
    if (account.number != 0)
      apply_batch(st, insert_account(st.chart_book(), st.chart, account.number, account.title).batch);
  }
}

void remove_accounts(AccountsState& st) {
  int position = 1;
  std::string message;
  for (;;) {
    std::vector<ledger::Decimal> balances = open_month_balances(st);
    const ChartList list = balance_list(balances, help_page::kRemoveList);
    const int k = choose_account(st, list, position, message).index;
    if (k == 0) return;
    Removal why = Removal::kAllowed;
    // remove_account relies on this check, so it has to pass before the question is put. A refusal
    // becomes the message given to the next choose_account.
    common::guarded(st.ui(), common::book_location::kReadBook, [&] { why = removal_check(st.chart_book(), st.chart, k); });
    if (why != Removal::kAllowed) {
      message = refusal_text(st, k, why);
      continue;
    }
    st.ui().help.help_page = help_page::kRemoveConfirm;
    const std::string question = "REMOVE " + st.chart.account_text[static_cast<std::size_t>(k)] + "?";
    if (!common::ask_yes_no(st.ui(), chart_layout(list), question)) continue;
    apply_batch(st, remove_account(st.chart_book(), st.chart, k).batch);
    // The count is read after apply_batch has reloaded the chart: position 40 in a chart now of 39
    // accounts becomes 39, and an emptied chart gives 1, not 0.
    position = std::min(position, std::max(1, st.chart.account_count));
  }
}

}  // namespace qb::accounts
