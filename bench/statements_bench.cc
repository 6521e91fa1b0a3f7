// The time to produce all six statements to disk files on a book of 250 accounts, through
// the statements program's own print run (balance files, formats, engine, disk output).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/help_files.h"
#include "bench_books.h"
#include "ledger/balances.h"
#include "ledger/book_creator.h"
#include "ledger/chart.h"
#include "ledger/decimal.h"
#include "ledger/open_book.h"
#include "machine/machine.h"
#include "resident/resident.h"
#include "statements/print_run.h"
#include "statements/program_files.h"
#include "statements/report_choices.h"

namespace {

using namespace qb;

// A book of 250 accounts with opening balances and a posting in every month, in the
// benchmark run's folder.
class BenchBook {
 public:
  // Any folder left from an earlier run is removed first, so each book starts from an empty
  // folder. The order matters: the CSV must be on disk before create_book reads it, and the book
  // must exist before postings are added.
  BenchBook() : dir_(bench::bench_folder() / "statements") {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::ofstream csv(dir_ / "accounts.csv");
    csv << "number,title,opening_balance\n";
    // Numbers run from 1000 in steps of 28, so the 250th account is 1000 + 28 * 249 = 7972, still
    // four digits. Even i opens at 100 and odd i at -100, so with an even number of accounts the
    // opening balances sum to zero.
    for (int i = 0; i < ledger::kMaxAccounts; ++i)
      csv << 1000 + 28 * i << ",ACCOUNT " << i << "," << (i % 2 ? "-100" : "100") << "\n";
    // Closing flushes the stream; create_book opens the same file by its path while csv is still
    // in scope.
    csv.close();
    ledger::BookOptions options;
    options.fiscal_year = 26;
    options.open_month = 5;
    options.accounts_csv = dir_ / "accounts.csv";
    options.extra_files = {{"QBK1.HLP", std::string(app::embedded_help_file(1))}};
    ledger::create_book(path(), options);
    post_every_month();
  }
  std::filesystem::path path() const { return dir_ / "book"; }

 private:
  // Works on a machine of its own, which is gone before the benchmark maps the same folder. Each
  // account's record is read once, changed in memory for twelve months and put in the batch.
  void post_every_month() {
    machine::Machine m;
    m.dos.map_drive('A', path());
    auto writer = ledger::open_book(m.dos, ledger::Drives{}, ledger::unguarded);
    machine::RecordFile& file = writer->file("A:CACBAL.ACT", ledger::kBalanceRecordLength);
    ledger::WriteBatch batch;
    for (int n = 1; n <= ledger::kMaxAccounts; ++n) {
      ledger::BalanceRecord record = ledger::read_balance(file, n);
      // Amounts differ by month and account, and odd accounts are negative: account 3 in month 2
      // gets -(2 * 10 + 3) = -23.
      for (int month = 1; month <= 12; ++month)
        ledger::post_to_balances(record, month, ledger::Decimal((n % 2 ? -1 : 1) * (month * 10 + n)), 12);
      batch.put_record("A:CACBAL.ACT", ledger::kBalanceRecordLength, n, ledger::encode_balance(record));
    }
    writer->commit(batch);
    writer->checkpoint();
  }
  std::filesystem::path dir_;
};

// The book, the machine and start_up are set up before the loop, so only the print runs are timed.
// machine and resident are declared before st, whose runtime is built on them, and so outlive it.
void BM_SixStatementsToDisk(benchmark::State& state) {
  BenchBook book;
  machine::Machine machine;
  resident::Resident resident(machine);
  machine.dos.map_drive('A', book.path());
  machine.dos.set_current_drive('A');
  statements::StatementsState st(helpers::Runtime{machine, resident});
  statements::start_up(st);
  statements::ReportChoices choices;
  // Reports count from 1, so element 0 of both arrays is left as it was.
  for (int r = 1; r <= statements::kReportCount; ++r) {
    choices.output_choice[static_cast<std::size_t>(r)] = statements::kDiskOutput;
    choices.output_file[static_cast<std::size_t>(r)] = "R" + std::to_string(r) + ".RPT";
  }
  for (auto _ : state) {
    // A new run state for each iteration, so that no run starts from where the last one ended; st
    // and choices are shared by all of them.
    statements::RunState run;
    statements::print_reports(st, choices, run);
  }
  state.SetLabel(std::to_string(st.chart.account_count()) + " accounts");
}
BENCHMARK(BM_SixStatementsToDisk)->Unit(benchmark::kMillisecond);

}  // namespace
