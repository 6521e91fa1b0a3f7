/*
 * Plans the sample transactions for an empty book and posts them one after another. The planner
 * sees the book only through the setting: the months, two lookup callbacks and the last document
 * numbers of three accounts. The callbacks refer to the open book, so it must outlive the
 * planning.
 */
#include "transactions/demo_year.h"

#include <stdexcept>
#include <string>

#include "transactions/demo_year_plan.h"
#include "transactions/offline_book.h"

namespace qb::transactions {
namespace {

// The months from the first of the fiscal year up to the open month.
std::vector<DemoMonth> months_to_open(const ledger::Company& company, const ledger::MonthDirectory& directory) {
  // The month is advanced before it is stored, so fiscal_start names the month before the first
  // one: a start in "2512" gives January of year 26.
  std::vector<DemoMonth> months;
  int year = std::stoi(company.fiscal_start.substr(0, 2));
  int month = std::stoi(company.fiscal_start.substr(2, 2));
  for (int p = 1; p <= 12; ++p) {
    if (++month > 12) {
      month = 1;
      year = (year + 1) % 100;
    }
    months.push_back(DemoMonth{year, month});
    if (month == directory.open_month) return months;
  }
  throw std::runtime_error("the open month " + std::to_string(directory.open_month) + " lies outside the fiscal year");
}

// Numbers start at 1, as 0 stands for no name in a transaction.
int name_number(const ledger::Names& names, std::string_view text) {
  for (int n = 1; n <= names.name_count; ++n)
    if (names.name_text[static_cast<std::size_t>(n)] == text) return n;
  throw std::runtime_error("the demo names have no \"" + std::string(text) + "\"");
}

}  // namespace

void add_demo_year(const std::filesystem::path& folder) {
  // The book is still in its staging folder, synced as a whole before it takes its name.
  OfflineBook book(folder, Syncing::kOff);
  if (book.journal().transaction_count != 0) throw std::runtime_error("the book already holds transactions");
  auto last_document = [&](int number) {
    return static_cast<long>(ledger::read_balance(book.balances(), book.account_index(number)).last_document.to_double());
  };
  DemoSetting setting;
  setting.months = months_to_open(book.company(), book.journal().directory);
  setting.account = [&](int number) { return book.account_index(number); };
  setting.name = [&](std::string_view text) { return name_number(book.names(), text); };
  setting.last_check = last_document(1100);
  setting.last_payroll_check = last_document(1110);
  setting.last_invoice = last_document(1200);
  // The whole plan is built before the first posting, so a missing name or an unbalanced draft
  // throws while the book is still empty.
  for (const DemoEntry& e : plan_demo_year(setting)) record_transaction(book.posting(), e.mode, e.fields, nullptr);
  book.close();
}

}  // namespace qb::transactions
