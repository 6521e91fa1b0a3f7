#pragma once
// Whole-program runs of the statements program on a book made by the book creator.
#include <string>
#include <vector>

#include "common/program_names.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/decimal.h"
#include "machine/machine.h"
#include "menu/screen_expect.h"
#include "support/book_writes.h"
#include "support/ledger_book.h"
#include "statements/report_format.h"
#include "support/system_run.h"

namespace qb::statements::test {

using qb::test::LedgerBook;
using qb::test::SystemRun;

inline constexpr const char* kStatements = common::kStatementsProgram;
// From the statements menu to the report list.
inline constexpr const char* kToReportList = "1<ENTER>";

// Six accounts whose opening balances balance.
inline const std::vector<std::string> kChart = {"1100,CHECKING,1000", "1200,CUSTOMERS,500", "2000,SUPPLIERS,-300",
                                                "3000,CAPITAL,-1200", "4000,SALES,0",        "6000,RENT,0"};

// Adds `amount` to the current-year balances of account `number` as a posting dated in
// calendar month `month` would (or to another balance file's, such as the previous year's).
inline void post(const LedgerBook& book, int number, int month, const char* amount, int year_end = 12,
                 const char* balance_file = ledger::kCurrentBalanceFile) {
  machine::Machine m;
  m.dos.map_drive('A', book.path());
  ledger::Chart chart = ledger::load_chart(m.dos, ledger::Drives{});
  int index = 0;
  for (int k = 1; k <= chart.account_count; ++k)
    if (chart.account_number(k) == number) index = k;
  auto file = m.dos.open_record(std::string("A:") + balance_file, ledger::kBalanceRecordLength);
  ledger::BalanceRecord record = ledger::read_balance(*file, index);
  ledger::post_to_balances(record, month, *ledger::Decimal::parse(amount), year_end);
  ledger::WriteBatch batch;
  batch.put_record(std::string("A:") + balance_file, ledger::kBalanceRecordLength, index, ledger::encode_balance(record));
  qb::test::commit_to_book(book.path(), batch);
}

using qb::test::screen_text;

// The format file of report 1..6 of a book, read and written as the program does.
inline ReportFormat read_format(const LedgerBook& book, int report) {
  machine::Machine m;
  m.dos.map_drive('A', book.path());
  return load_format(m.dos, 'A', report);
}
inline void write_format(const LedgerBook& book, int report, const ReportFormat& format) {
  machine::Machine m;
  m.dos.map_drive('A', book.path());
  save_format(m.dos, 'A', report, format);
}
inline bool shows(const SystemRun& run, const std::string& text) {
  return screen_text(run).find(text) != std::string::npos;
}

// A stand-in main menu: notes that it was started and what the screen showed, and ends
// the run with status 0.
struct MainMenuProbe {
  explicit MainMenuProbe(SystemRun& run) {
    run.machine.loader.register_program(common::kMainMenuProgram, [this, &run] {
      started = true;
      screen = screen_text(run);
      run.machine.loader.return_to_dos(0);
    });
  }
  bool started = false;
  std::string screen;
};

}  // namespace qb::statements::test
