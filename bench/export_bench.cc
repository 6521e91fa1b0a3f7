// The cost of `quillbook export --ledger` without its output: the book read whole (the
// journal files in blocks) and written as a journal for ledger and hledger, in memory.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/export_command.h"
#include "bench_books.h"

namespace qb::bench {
namespace {

void export_ledger(benchmark::State& state, const std::filesystem::path& book, int transactions) {
  for (auto _ : state) {
    std::ostringstream out, err;
    if (app::export_command({book.string(), "--ledger"}, out, err) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
    benchmark::DoNotOptimize(out.str().size());
  }
  state.counters["transactions"] = transactions;
}

void BM_ExportLedgerFullJournal(benchmark::State& state) { export_ledger(state, full_journal_book(), kFullJournal); }
BENCHMARK(BM_ExportLedgerFullJournal)->Unit(benchmark::kMillisecond);

void BM_ExportLedgerDemoYear(benchmark::State& state) { export_ledger(state, demo_book(), 908); }
BENCHMARK(BM_ExportLedgerDemoYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
