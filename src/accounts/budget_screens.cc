// BUDGET and PREVIOUS YEAR: per account, the twelve months of a year in fiscal order.
//
// The budget is typed as each month's amount and kept in BACBAL.ACT in its running form;
// the year total spreads an annual amount evenly, and <F7> takes last year's actual
// amounts. The previous year is typed as the balance at the beginning of the year and at
// the end of each month, as the books kept elsewhere show them.
#include "accounts/amount_fields.h"
#include "accounts/balance_changes.h"
#include "accounts/balance_rules.h"
#include "accounts/chart_browse.h"
#include "accounts/screens.h"
#include "common/screen.h"

namespace qb::accounts {
namespace {

constexpr int kFirstRow = 5;
constexpr int kSideColumn = 38;
constexpr int kActualAmountsEntry = 7;
// Fields count from 0: 0 to 11 are the months in fiscal order and 12 is the total, so the loops
// over the months stop before it.
constexpr int kYearTotal = 12;  // field M of the budget

void draw_account_heading(AccountsState& st, int k, const char* amounts, const char* side) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, 3, 1, st.chart.account_text[static_cast<std::size_t>(k)]);
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 4, 21, amounts);
  // Right-aligns the side heading in 13 columns: RUNNING TOTAL fills them from column 38, while
  // ACTIVITY, 8 characters long, starts at 43.
  common::print_at(ui, 4, kSideColumn + 13 - static_cast<int>(std::string_view(side).size()), side);
  common::plain_colour(ui);
}

common::FormField amount_field(std::string label, int row, int help, const ledger::Decimal& amount, bool cents) {
  return common::FormField{std::move(label), row, kAmountWidth, help, edit_text(amount, cents)};
}

// The budget of each account's year, or its closing balance of the previous year.
std::vector<ledger::Decimal> year_totals(AccountsState& st, bool budget) {
  const auto year_end = static_cast<std::size_t>(st.book.company.year_end_month);
  return for_every_account(st, [&](int k) {
    if (!budget) return read_previous(st.chart_book(), k)[year_end];
    const ledger::Slots slots = read_budget_slots(st.chart_book(), k);
    // A running slot includes slot 0, so slot 0 is taken off to leave the sum of the twelve
    // months. The previous year needs no such step, because its closing balance is the slot
    // itself.
    return slots[year_end] - slots[0];
  });
}

// The twelve monthly amounts and the year total of account k; returns the budget to record,
// nothing for F2.
std::optional<ledger::Slots> edit_budget(AccountsState& st, int k) {
  common::Ui& ui = st.ui();
  const bool cents = st.book.company.cents_entry;
  const int year_end = st.book.company.year_end_month;
  ledger::Slots stored{};
  ledger::Slots previous{};
  // Both records are read before anything is drawn. Last year's balances are fetched even if they
  // are not asked for, so that the key handler below works from memory and does no file access.
  common::guarded(ui, common::book_location::kReadBook, [&] {
    stored = read_budget_slots(st.chart_book(), k);
    previous = read_previous(st.chart_book(), k);
  });
  // Turns the running form into single monthly amounts for the fields; running_slots turns them
  // back when the budget is returned.
  const ledger::PeriodAmounts months = ledger::period_activity(stored, year_end);
  draw_account_heading(st, k, "      BUDGET", "RUNNING TOTAL");
  std::vector<common::FormField> fields;
  for (int p = 1; p <= 12; ++p)
    fields.push_back(amount_field(month_label(st.book.company, p, 0), kFirstRow + p - 1, help_page::kBudgetMonth,
                                  months[static_cast<std::size_t>(p - 1)], cents));
  // The months fill rows 5 to 16, so the total on row 18 leaves one row free between them.
  fields.push_back(amount_field("YEAR TOTAL", kFirstRow + 13, help_page::kYearTotal, stored[static_cast<std::size_t>(year_end)] - stored[0], cents));
  common::FormLayout layout;
  layout.review_help_page = help_page::kBudgetReview;
  layout.legend_column = 4;
  layout.extra_legend = {kActualAmountsEntry};
  common::Form form(ui, layout, std::move(fields));
  // The field texts are the working copy of the budget: the side column and the returned slots are
  // both computed from here. The total field is left out, since it is derived from the months.
  auto plan = [&] {
    ledger::PeriodAmounts amounts{};
    for (int p = 0; p < 12; ++p) amounts[static_cast<std::size_t>(p)] = amount_of(form, p, cents);
    return amounts;
  };
  auto set_months = [&](const ledger::PeriodAmounts& amounts) {
    for (int p = 0; p < 12; ++p) {
      form.set_text(p, edit_text(amounts[static_cast<std::size_t>(p)], cents));
      form.show_field(p);
    }
  };
  form.shown = [&](int f) { return amount_text(amount_of(form, f, cents)); };
  // A refused text returns before typed_decimal is dereferenced, so the order of the two checks
  // matters. An accepted total replaces the twelve months at once: 1200.00 puts 100.00 in each of
  // them.
  form.check = [&](int f, std::string& text) -> std::optional<std::string> {
    if (auto refused = check_amount(text, cents)) return refused;
    if (f == kYearTotal) set_months(spread_evenly(*typed_decimal(text, cents)));
    return std::nullopt;
  };
  // Recomputes everything that depends on the months. The total is written back as the last
  // running slot less the opening slot, so it follows the months even after it was typed itself.
  form.changed = [&] {
    // Slot 0 has no field on this screen and is carried over from the stored record, here and in
    // the returned budget.
    const ledger::Slots running = ledger::running_slots(stored[0], plan(), year_end);
    std::vector<ledger::Decimal> side;
    for (int p = 1; p <= 12; ++p) side.push_back(running[static_cast<std::size_t>(ledger::month_of_period(p, year_end))]);
    show_side_column(ui, kFirstRow, kSideColumn, side);
    form.set_text(kYearTotal, edit_text(side.back() - stored[0], cents));
    form.show_field(kYearTotal);
  };
  form.review_key = [&](int scan) {
    if (scan != ui.legend.key_code(kActualAmountsEntry)) return false;
    // Last year is on file as balances, so the amounts are the differences: an opening of 500
    // followed by 650 and 600 gives 150 and -50. Nothing is recorded yet; this only fills the
    // fields.
    set_months(ledger::period_activity(previous, year_end));
    // set_months only fills the month fields, so without this call the running column and the
    // total would still show the amounts from before.
    form.changed();
    return true;
  };
  form.draw();
  // The form lives outside the loop, so a refused budget comes back for review with its typed
  // amounts intact. The menu exit leaves by exception and thus passes the account list too, while
  // a cancel returns to that list.
  for (;;) {
    const common::FormEnd end = form.review();
    if (end == common::FormEnd::kMenu) throw common::ContinueAtMenu{};
    if (end == common::FormEnd::kCancel) return std::nullopt;
    // The limit is tested on the running slots, not on single months. With an opening slot of 0,
    // twelve months of 9,000,000 are refused, because the last slot reaches 108,000,000.
    const ledger::Slots budget = ledger::running_slots(stored[0], plan(), year_end);
    if (within_budget_limit(budget)) return budget;
    form.show_message("** A RUNNING TOTAL WOULD PASS 100,000,000 **");
  }
}

// The beginning balance and the twelve month-end balances of last year for account k.
std::optional<ledger::Slots> edit_previous_year(AccountsState& st, int k) {
  common::Ui& ui = st.ui();
  const bool cents = st.book.company.cents_entry;
  const int year_end = st.book.company.year_end_month;
  ledger::Slots stored{};
  common::guarded(ui, common::book_location::kReadBook, [&] { stored = read_previous(st.chart_book(), k); });
  draw_account_heading(st, k, "     BALANCE", "ACTIVITY");
  std::vector<common::FormField> fields{
      amount_field("BEGINNING", kFirstRow, help_page::kPreviousBalance, stored[0], cents)};
  for (int p = 1; p <= 12; ++p) {
    // Fields stand in fiscal order but slots are numbered by calendar month, so field p takes the
    // slot of period p's month. The beginning balance is field 0 and slot 0.
    const auto slot = static_cast<std::size_t>(ledger::month_of_period(p, year_end));
    fields.push_back(amount_field(month_label(st.book.company, p, -1), kFirstRow + p, help_page::kPreviousBalance,
                                  stored[slot], cents));
  }
  common::FormLayout layout;
  layout.review_help_page = help_page::kPreviousReview;
  common::Form form(ui, layout, std::move(fields));
  // The reverse of the mapping that filled the fields. The two must change together, or balances
  // would be recorded under other months.
  auto slots = [&] {
    ledger::Slots s{};
    s[0] = amount_of(form, 0, cents);
    for (int p = 1; p <= 12; ++p)
      s[static_cast<std::size_t>(ledger::month_of_period(p, year_end))] = amount_of(form, p, cents);
    return s;
  };
  form.shown = [&](int f) { return amount_text(amount_of(form, f, cents)); };
  form.check = [&](int, std::string& text) { return check_amount(text, cents); };
  form.changed = [&] {
    const ledger::PeriodAmounts activity = ledger::period_activity(slots(), year_end);
    // Starts one row lower than the budget's side column, since the beginning balance on the first
    // row has no activity of its own.
    show_side_column(ui, kFirstRow + 1, kSideColumn, std::vector<ledger::Decimal>(activity.begin(), activity.end()));
  };
  form.draw();
  const common::FormEnd end = form.review();
  if (end == common::FormEnd::kMenu) throw common::ContinueAtMenu{};
  if (end == common::FormEnd::kCancel) return std::nullopt;
  return slots();
}

// The list keeps a reference to `totals`, not a copy, so the vector must outlive it. Both callers
// hold it in a local variable while the list is on the screen.
ChartList totals_list(const std::vector<ledger::Decimal>& totals, const char* heading, int help) {
  ChartList list;
  list.amount_heading = heading;
  list.amount = [&totals](int k) { return amount_text(totals[static_cast<std::size_t>(k)]); };
  list.help_page = help;
  return list;
}

}  // namespace

void budget(AccountsState& st) {
  // Declared outside the loop so that the bar is still on the same account when the list returns
  // after an edit.
  int position = 1;
  std::string message;
  for (;;) {
    // Read again on each pass, so the list shows the total of a budget that was just recorded.
    const std::vector<ledger::Decimal> totals = year_totals(st, true);
    const int k = choose_account(st, totals_list(totals, "YEAR BUDGET", help_page::kBudgetList), position, message).index;
    if (k == 0) return;
    if (auto slots = edit_budget(st, k)) apply_batch(st, budget_batch(st.chart_book(), k, *slots), false);
  }
}

void previous_year(AccountsState& st) {
  int position = 1;
  std::string message;
  for (;;) {
    const std::vector<ledger::Decimal> totals = year_totals(st, false);
    const int k = choose_account(st, totals_list(totals, "YEAR-END BALANCE", help_page::kPreviousList), position, message).index;
    if (k == 0) return;
    // A cancelled edit yields no slots, so nothing is written and the list comes back.
    if (auto slots = edit_previous_year(st, k)) apply_batch(st, previous_year_batch(st.chart_book(), k, *slots), false);
  }
}

}  // namespace qb::accounts
