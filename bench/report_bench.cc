// The cost of the activity reports and a search, each written to a disk file, measured
// from the report screen's F5 through the whole run of the transactions program (its
// start, the report screen, the report): the JOURNAL of the whole year, the ACCOUNTS
// report of the busiest account, and a search by amount that reads every transaction's
// source amount (a JOURNAL with criterion D).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/program_names.h"
#include "app/session.h"
#include "bench_books.h"
#include "ledger/chart.h"
#include "ledger/files.h"
#include "machine/headless/headless_frontend.h"
#include "machine/headless/key_script.h"
#include "resident/resident.h"

namespace qb::bench {
namespace {

namespace fs = std::filesystem;

// The account number the most line slots post to.
int busiest_account(const fs::path& book) {
  machine::Machine machine;
  machine.dos.map_drive('A', book);
  ledger::Chart chart = ledger::load_chart(machine.dos, ledger::Drives{});
  std::ifstream in(book / "LINEPNT.JRN", std::ios::binary);
  std::map<int, long> slots;
  unsigned char b[2];
  while (in.read(reinterpret_cast<char*>(b), 2)) ++slots[b[0] | (b[1] << 8)];
  int best = 0;
  for (const auto& [k, n] : slots)
    if (k != 0 && (best == 0 || n > slots[best])) best = k;
  return chart.account_number(best);
}

// Runs the transactions program with the report screen's keys `keys` and checks that the
// report reached `file`. The counters: report_bytes, the size of the report written;
// sync_waits, the fsync and fdatasync calls of a run (the report file made durable).
void report_to_disk(benchmark::State& state, const fs::path& book, const std::string& keys, const std::string& file) {
  const std::string script = "3<ENTER>" + keys + "<F5><SPACE>";
  long waits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(book / file);
    state.ResumeTiming();
    machine::Machine machine;
    resident::Resident resident(machine);
    machine::HeadlessFrontend frontend(machine.screen, machine::parse_key_script(script));
    machine.attach(&frontend);
    app::prepare_session(machine, resident, book);
    app::run_session(machine, common::kTransactionsProgram);
    waits += machine.sync.waits();
    if (!fs::exists(book / file)) {
      state.SkipWithError("the report did not reach its disk file");
      break;
    }
  }
  state.counters["report_bytes"] = static_cast<double>(fs::file_size(book / file));
  state.counters["sync_waits"] = benchmark::Counter(static_cast<double>(waits), benchmark::Counter::kAvgIterations);
}

const std::string kWholeYear = "J01<ENTER>12<ENTER>";
const std::string kToDisk = "O<ENTER><ENTER>";

void BM_JournalReportWholeYearFullJournal(benchmark::State& state) {
  report_to_disk(state, full_journal_book(), kWholeYear + kToDisk, "JOURNAL.RPT");
}
BENCHMARK(BM_JournalReportWholeYearFullJournal)->Unit(benchmark::kMillisecond);

void BM_AccountsReportBusiestAccountFullJournal(benchmark::State& state) {
  static const int account = busiest_account(full_journal_book());
  report_to_disk(state, full_journal_book(), "M<ENTER>" + std::to_string(account) + "<ENTER>" + kWholeYear + kToDisk,
                 "ACCOUNTS.RPT");
}
BENCHMARK(BM_AccountsReportBusiestAccountFullJournal)->Unit(benchmark::kMillisecond);

// An account no transaction posted to: its window is empty, so no month is read.
void BM_AccountsReportQuietAccountFullJournal(benchmark::State& state) {
  report_to_disk(state, full_journal_book(), "M<ENTER>4100<ENTER>" + kWholeYear + kToDisk, "ACCOUNTS.RPT");
}
BENCHMARK(BM_AccountsReportQuietAccountFullJournal)->Unit(benchmark::kMillisecond);

void BM_SearchByAmountFullJournal(benchmark::State& state) {
  report_to_disk(state, full_journal_book(), "D100<ENTER>" + kWholeYear + kToDisk, "JOURNAL.RPT");
}
BENCHMARK(BM_SearchByAmountFullJournal)->Unit(benchmark::kMillisecond);

void BM_JournalReportWholeYearDemoYear(benchmark::State& state) {
  report_to_disk(state, demo_book(), kWholeYear + kToDisk, "JOURNAL.RPT");
}
BENCHMARK(BM_JournalReportWholeYearDemoYear)->Unit(benchmark::kMillisecond);

void BM_AccountsReportCheckingDemoYear(benchmark::State& state) {
  report_to_disk(state, demo_book(), "M<ENTER>1100<ENTER>" + kWholeYear + kToDisk, "ACCOUNTS.RPT");
}
BENCHMARK(BM_AccountsReportCheckingDemoYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
