// START NEW YEAR: at the year-end month, the fiscal year closed into the next one. The screen
// shows what the new year will hold, with the net income closed into the account the user
// chooses (one is proposed); on the answer Y a backup of the closing year is made and then
// the new year is written as one batch.
#include <optional>

#include "common/browse_list.h"
#include "common/format_amount.h"
#include "common/keys.h"
#include "common/notices.h"
#include "common/screen.h"
#include "common/title_block.h"
#include "helpers/screen_helpers.h"
#include "ledger/account_classes.h"
#include "ledger/book_refusal.h"
#include "ledger/new_year.h"
#include "utilities/book_work.h"
#include "utilities/screens.h"

namespace qb::utilities {
namespace {

constexpr int kLabelColumn = 8;
constexpr int kValueColumn = 48;
// The six rows run from 12 to 17 in the order of the labels in draw_notice, which counts up from
// kNetIncomeRow. A row moved or swapped here alone would leave a figure beside another figure's
// label.
constexpr int kNetIncomeRow = 12, kAccountRow = 13, kBeforeRow = 14, kAfterRow = 15, kUnclearedRow = 16,
              kAutomaticRow = 17;
constexpr int kBackupRow = 19, kMessageRow = 20;
constexpr int kAccountWidth = 4;
constexpr int kRecordEntry = 1, kCancelEntry = 2, kMenuEntry = 3;

// The mask is 13 characters wide and its last place is for the minus sign, so the cents end in the
// twelfth; count_text pads to that same width.
std::string amount_text(const ledger::Decimal& amount) {
  return common::format_amount_text("########,.##-", amount.to_fixed(2));
}

// A count in the amounts' column, its last digit under their last one.
std::string count_text(int n) {
  std::string text = std::to_string(n);
  // A count of 7 becomes 11 spaces and the digit. The size is tested before the subtraction
  // because size_t would wrap to a huge padding if the text were longer than 12.
  return std::string(text.size() < 12 ? 12 - text.size() : 0, ' ') + text;
}

// The refusal at any month but the year-end month, and why.
void refuse_month(UtilitiesState& st) {
  common::Ui& ui = st.ui();
  const ledger::Company& c = st.book.company;
  const ledger::MonthDirectory& d = st.book.directory;
  const std::string open = "THE OPEN MONTH IS " + common::month_and_year(d.open_month, d.open_year) + ".";
  const std::string year_end = common::month_and_year(c.year_end_month, std::stoi(c.fiscal_end.substr(0, 2)));
  common::bell(ui);
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 9, common::centre_column(open), open);
  common::show_notice(ui, "A NEW YEAR STARTS ONLY WHILE THE YEAR-END MONTH, " + year_end + ", IS OPEN", kMenuTitle);
}

// The refusal of a book the check finds damaged.
void refuse_damage(UtilitiesState& st, const ledger::BookCheck& check) {
  common::Ui& ui = st.ui();
  const std::string found = "THE BOOK CHECK FINDS " + std::to_string(check.problem_count) +
                            (check.problem_count == 1 ? " PROBLEM" : " PROBLEMS") + " IN THE BOOK.";
  common::bell(ui);
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 9, common::centre_column(found), found);
  common::show_notice(ui,
                      check.repairable_from_journal() ? "REPAIR THE BALANCES FROM THE JOURNAL FIRST"
                                                      : "SEE CHECK BOOK, AND RESTORE A BACKUP BEFORE A NEW YEAR",
                      kMenuTitle);
}

void draw_notice(UtilitiesState& st) {
  common::Ui& ui = st.ui();
  const ledger::Company& c = st.book.company;
  common::plain_colour(ui);
  common::draw_box(ui, 4, 6, 10, 74);
  common::apply_colour(ui, ui.colours.highlight);
  common::print_at(ui, 6, common::centre_column("** NOTICE!! **"), "** NOTICE!! **");
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 8, kLabelColumn, "YOU ARE ABOUT TO CLOSE . . ");
  common::plain_colour(ui);
  // Printed without a position, so it continues where the label left the cursor; the label and its
  // value must stay next to each other in this order.
  common::print(ui, fiscal_year_span(c));
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 9, kLabelColumn, "AND OPEN . . . . . . . . . ");
  common::plain_colour(ui);
  common::print(ui, fiscal_year_span(c, 1));
  common::apply_colour(ui, ui.colours.label);
  const char* labels[] = {"NET INCOME OF THE CLOSING YEAR . . . .", "CLOSED INTO ACCOUNT . . . . . . . . .",
                          "ITS BALANCE AT THE YEAR END . . . . .", "ITS BALANCE AS THE NEW YEAR STARTS . .",
                          "UNCLEARED TRANSACTIONS CARRIED OVER .", "AUTOMATIC TRANSACTIONS CARRIED OVER ."};
  for (int i = 0; i < 6; ++i) common::print_at(ui, kNetIncomeRow + i, kLabelColumn, labels[i]);
  const std::string backup = "A BACKUP OF THE CLOSING YEAR IS MADE FIRST; IT OPENS AS A BOOK OF ITS OWN.";
  common::print_at(ui, kBackupRow, common::centre_column(backup), backup);
  common::draw_legend(ui, 22, {kRecordEntry, kMenuEntry});
}

void show_value(common::Ui& ui, int row, int column, std::string text) {
  // Padding to column 80 wipes what a longer value left behind: from column 48 the text becomes 33
  // characters. Longer text is cut, and the column must not pass 81, or the subtraction turns
  // negative.
  text.resize(static_cast<std::size_t>(81 - column), ' ');
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, row, column, text);
  common::plain_colour(ui);
}

// The figures of the plan, or blanks while no account is chosen.
void show_plan(UtilitiesState& st, const std::optional<ledger::NewYearPlan>& plan) {
  common::Ui& ui = st.ui();
  if (!plan) {
    for (int row : {kNetIncomeRow, kBeforeRow, kAfterRow, kUnclearedRow, kAutomaticRow})
      show_value(ui, row, kValueColumn, "");
    // The account row is blanked from column 52 on, past the four places of the entry field, so
    // that a number being typed stays on the screen.
    show_value(ui, kAccountRow, kValueColumn + kAccountWidth, "");
    return;
  }
  // retained_earnings is an index into the chart, counted from 1, and its text holds number and
  // title together, so one value fills the entry field and the title beside it.
  const std::string& text = st.chart.account_text[static_cast<std::size_t>(plan->retained_earnings)];
  show_value(ui, kNetIncomeRow, kValueColumn, amount_text(plan->net_income));
  show_value(ui, kAccountRow, kValueColumn, text);
  show_value(ui, kBeforeRow, kValueColumn, amount_text(plan->retained_before));
  show_value(ui, kAfterRow, kValueColumn, amount_text(plan->retained_after));
  show_value(ui, kUnclearedRow, kValueColumn, count_text(plan->carried_uncleared));
  show_value(ui, kAutomaticRow, kValueColumn, count_text(plan->carried_automatic));
}

// The account index of a typed number, or why it cannot take the closing.
std::string account_problem(const ledger::Chart& chart, const std::string& typed, int& account) {
  if (typed.empty()) return "** TYPE THE NUMBER OF THE ACCOUNT THE NET INCOME IS CLOSED INTO **";
  account = 0;
  // Numbers are compared as text, so 01100 does not match account 1100. Index 0 is left over for
  // no match, as accounts count from 1.
  for (int k = 1; k <= chart.account_count; ++k)
    if (std::to_string(chart.account_number(k)) == typed) account = k;
  if (account == 0) return "** " + typed + " IS NOT AN ACCOUNT OF THE CHART **";
  // account already holds the index found when this refusal is returned, so a caller has to look
  // at the message before it uses the index.
  if (!ledger::kBalanceSheetAccounts.contains(chart.account_number(account)))
    return "** THE NET INCOME CLOSES INTO A BALANCE-SHEET ACCOUNT, 1000 TO 3999 **";
  return {};
}

// An empty result has two meanings: with account 0 nothing was asked for and problem stays as it
// was, while a refusal of the ledger puts its text in problem. choose_account tells them apart by
// the empty message.
std::optional<ledger::NewYearPlan> plan_for(UtilitiesState& st, int account, std::string& problem) {
  std::optional<ledger::NewYearPlan> plan;
  if (account == 0) return plan;
  ledger::BookFolder folder = st.book_folder();
  try {
    common::guarded(st.ui(), location::kCheckBook, [&] { plan = ledger::plan_new_year(folder, account); });
  } catch (const ledger::BookRefusal& refusal) {
    problem = screen_message(refusal.what());
  }
  return plan;
}

// The account typed until it is taken with Enter or F1; nothing for F2 or F3.
std::optional<ledger::NewYearPlan> choose_account(UtilitiesState& st, int& account) {
  common::Ui& ui = st.ui();
  std::string message;
  std::optional<ledger::NewYearPlan> plan = plan_for(st, account, message);
  if (!plan && message.empty()) message = "** TYPE THE NUMBER OF THE ACCOUNT THE NET INCOME IS CLOSED INTO **";
  std::string typed = account == 0 ? "" : std::to_string(st.chart.account_number(account));
  for (;;) {
    // A refused entry leaves the last good plan standing: with 3000 planned and an unknown 9999
    // typed, the figures still belong to 3000 and only its title is blanked.
    show_plan(st, plan);
    // A number typed but not taken has no title beside it.
    if (plan && typed != std::to_string(st.chart.account_number(plan->retained_earnings)))
      show_value(ui, kAccountRow, kValueColumn + kAccountWidth, "");
    common::show_message_line(ui, kMessageRow, message);
    common::locate(ui, kAccountRow, kValueColumn, true);
    ui.help.help_page = help_page::kRetainedEarnings;
    common::FieldResult r = common::enter_field(ui, typed, kAccountWidth, true);
    if (r.scan_code == ui.legend.key_code(kCancelEntry) || r.scan_code == ui.legend.key_code(kMenuEntry))
      return std::nullopt;
    typed = r.text;
    message.clear();
    // Scan code 0 goes the same way as F1 and takes the number. Any other key rings the bell, yet
    // the text typed so far is kept for the next round.
    if (r.scan_code != 0 && r.scan_code != ui.legend.key_code(kRecordEntry)) {
      common::bell(ui);
      continue;
    }
    int chosen = 0;
    message = account_problem(st.chart, typed, chosen);
    if (!message.empty()) continue;
    // The plan is worked out again only for a different account or when the last attempt gave
    // none, so Enter on an account the ledger refused tries once more, while Enter on the planned
    // one reuses its figures.
    if (chosen != account || !plan) {
      account = chosen;
      plan = plan_for(st, account, message);
    }
    if (plan) {
      show_plan(st, plan);
      common::show_message_line(ui, kMessageRow, "");
      return plan;
    }
  }
}

void show_new_year(UtilitiesState& st, const std::filesystem::path& backup) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  const std::string kept = "THE CLOSING YEAR IS KEPT, AS A BOOK OF ITS OWN FOR ITS REPORTS, IN";
  const std::string folder = backup.filename().string();
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 7, common::centre_column(kept), kept);
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, 8, common::centre_column(folder), folder);
  common::show_notice(ui, "THE NEW FISCAL YEAR IS OPEN: " + fiscal_year_span(st.book.company), kMenuTitle);
}

}  // namespace

void start_new_year(UtilitiesState& st) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  if (st.book.directory.open_month != st.book.company.year_end_month) return refuse_month(st);
  const ledger::BookCheck check = run_book_check(st);
  common::draw_function_heading(st.book, item_name(st.selection));
  if (!check.sound()) return refuse_damage(st, check);
  draw_notice(st);
  // An index of 0 makes choose_account start with an empty field. account lives outside the loop
  // so that an N to the question comes back to the account last chosen.
  int account = ledger::propose_retained_earnings(st.chart);
  for (;;) {
    std::optional<ledger::NewYearPlan> plan = choose_account(st, account);
    if (!plan) return;
    ui.help.help_page = help_page::kStartYear;
    common::BrowseLayout prompt;
    prompt.prompt_top = 21;
    if (!common::ask_yes_no(ui, prompt, "START THE NEW YEAR NOW?")) {
      common::plain_colour(ui);
      for (int row = 21; row <= 23; ++row) {
        common::locate(ui, row, 1, false);
        helpers::clear_to_line_end(ui.rt);
      }
      continue;
    }
    std::string problem;
    // The backup comes before the commit because it has to hold the book as the closing year left
    // it. If it fails, the function ends here with nothing of the new year written.
    std::optional<std::filesystem::path> backup = make_backup(st, plan->closing_label, problem);
    if (!backup) return show_backup_failure(st, problem);
    common::commit(st.book, plan->batch);
    // The company record, journal counts and chart are read back from the files just written, so
    // this has to come before show_new_year, which takes the span of the open year from
    // st.book.company.
    load_tables(st);
    show_new_year(st, *backup);
    return;
  }
}

}  // namespace qb::utilities
