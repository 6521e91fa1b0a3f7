// The cost of recording one transaction with eight distribution lines on the demo book:
// the whole posting, journal records, balances and working state written as one batch,
// durable (its log entry synced, the data files synced at the checkpoints), and the same
// without any sync. The counter sync_waits is the average number of fsync and fdatasync
// calls a recorded transaction costs, the final checkpoint included.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_books.h"
#include "transactions/offline_book.h"

namespace qb::bench {
namespace {

// A check from the checking account spread over eight expense accounts.
transactions::TransactionFields eight_line_check(const transactions::OfflineBook& book, long number) {
  transactions::TransactionFields f;
  f.source_account = book.account_index(1100);
  f.date = "261214";
  f.document = std::to_string(number);
  f.memo = "EIGHT LINE CHECK";
  f.direction = -1;
  long long total = 0;
  int line = 0;
  for (int account : {6000, 6100, 6200, 6300, 6400, 6600, 6700, 6900}) {
    long long cents = 1000 + 125 * ++line;
    f.lines.push_back({book.account_index(account), ledger::Decimal::from_parts(cents, -2)});
    total += cents;
  }
  f.source_amount = ledger::Decimal::from_parts(-total, -2);
  return f;
}

void BM_RecordEightLineTransaction(benchmark::State& state) {
  const auto syncing = state.range(0) ? transactions::Syncing::kOn : transactions::Syncing::kOff;
  const auto copy = bench_folder() / "posting";
  copy_book(demo_book(), copy);
  auto book = std::make_unique<transactions::OfflineBook>(copy, syncing);
  long number = 5000;
  long waits = 0;
  for (auto _ : state) {
    // Nine line slots a transaction: start again on a fresh copy before the journal is full.
    if (book->journal().slot_count > 32000) {
      state.PauseTiming();
      book->close();
      waits += book->sync_waits();
      book.reset();
      copy_book(demo_book(), copy);
      book = std::make_unique<transactions::OfflineBook>(copy, syncing);
      state.ResumeTiming();
    }
    auto fields = eight_line_check(*book, ++number);
    benchmark::DoNotOptimize(transactions::record_transaction(book->posting(), transactions::PostingMode::kEntry,
                                                              fields, nullptr));
  }
  book->close();
  waits += book->sync_waits();
  state.SetItemsProcessed(state.iterations());
  state.counters["sync_waits"] = benchmark::Counter(static_cast<double>(waits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecordEightLineTransaction)->ArgName("synced")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qb::bench
