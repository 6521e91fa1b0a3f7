#pragma once
// The accounts program's state for one run: the book session and the chart in memory.
#include <string>

#include "accounts/chart_changes.h"
#include "common/book_program.h"
#include "ledger/chart.h"

namespace qb::accounts {

struct AccountsState {
  explicit AccountsState(helpers::Runtime rt) : book(rt) {}

  common::BookSession book;
  ledger::Chart chart;
  int selection = 0;  // the running menu item

  common::Ui& ui() { return book.ui; }
  ChartBook chart_book() { return ChartBook{*book.writer, book.drives, book.slot_count, book.directory}; }
};

// The menu items, by selection.
inline constexpr int kCompanyInformation = 1;
inline constexpr int kListChange = 2;
inline constexpr int kAddAccounts = 3;
inline constexpr int kRemoveAccounts = 4;
inline constexpr int kOpeningBalances = 5;
inline constexpr int kBudget = 6;
inline constexpr int kPreviousYear = 7;
inline constexpr int kPrintChart = 8;

// The help pages of the accounts program.
namespace help_page {
inline constexpr int kMenu = 400;
inline constexpr int kCompanyReview = 401;
inline constexpr int kCompanyText = 402;
inline constexpr int kDatesAndCents = 403;
inline constexpr int kFiscalYear = 404;
inline constexpr int kChartList = 410;
inline constexpr int kTitle = 411;
inline constexpr int kAddReview = 412;
inline constexpr int kNewNumber = 413;
inline constexpr int kRemoveList = 414;
inline constexpr int kRemoveConfirm = 415;
inline constexpr int kOpeningList = 420;
inline constexpr int kOpeningAmount = 421;
inline constexpr int kBudgetList = 430;
inline constexpr int kBudgetReview = 431;
inline constexpr int kBudgetMonth = 432;
inline constexpr int kYearTotal = 433;
inline constexpr int kPreviousList = 440;
inline constexpr int kPreviousReview = 441;
inline constexpr int kPreviousBalance = 442;
inline constexpr int kOutput = 450;
inline constexpr int kFileName = 451;
}  // namespace help_page

// The menu item's name (the heading of its screen).
const std::string& item_name(int selection);

// Reads the company record, the journal counts and the chart again.
void load_tables(AccountsState& st);
// Writes one change of the book and reads the tables again.
void apply_batch(AccountsState& st, const ledger::WriteBatch& batch, bool show_writing = true);

}  // namespace qb::accounts
