// The book check and the planning of a new year on the largest journal a book can hold
// (32,767 transactions) and on the demo book with its sample year: every file read whole,
// every rule held against it.
#include <benchmark/benchmark.h>

#include "bench_books.h"
#include "ledger/book_check.h"
#include "ledger/book_folder.h"
#include "ledger/new_year.h"
#include "machine/machine.h"

namespace qb::bench {
namespace {

void check_book(benchmark::State& state, const std::filesystem::path& book) {
  for (auto _ : state) {
    machine::Machine machine;
    ledger::BookFolder folder(machine.dos, book);
    ledger::BookCheck check = ledger::check_book(machine.dos, folder.drives());
    if (!check.sound()) {
      state.SkipWithError(("the book is not sound: " + check.findings.front().text()).c_str());
      break;
    }
  }
}

void BM_CheckBookFullJournal(benchmark::State& state) { check_book(state, full_journal_book()); }
BENCHMARK(BM_CheckBookFullJournal)->Unit(benchmark::kMillisecond);

void BM_CheckBookDemoYear(benchmark::State& state) { check_book(state, demo_book()); }
BENCHMARK(BM_CheckBookDemoYear)->Unit(benchmark::kMillisecond);

// The new year's batch for the full journal, planned but not written.
void BM_PlanNewYearFullJournal(benchmark::State& state) {
  for (auto _ : state) {
    machine::Machine machine;
    ledger::BookFolder folder(machine.dos, full_journal_book());
    ledger::Chart chart = ledger::load_chart(machine.dos, folder.drives());
    auto plan = ledger::plan_new_year(folder, ledger::propose_retained_earnings(chart));
    benchmark::DoNotOptimize(plan.carried);
  }
}
BENCHMARK(BM_PlanNewYearFullJournal)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
