// The cost of starting the transactions program: from its start until its menu waits for
// a key, with the headless front end (HARDWARE.LDG, the help file, DATA.ACT, COMPINF.ACT,
// the chart, the names, the counts and MONTH.JRN, the journal files and CACBAL.ACT opened,
// the last transaction read, the menu drawn).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "app/session.h"
#include "bench_books.h"
#include "common/program_names.h"
#include "machine/headless/headless_frontend.h"
#include "resident/resident.h"

namespace qb::bench {
namespace {

// The count in the first two bytes of MASTER.JRN.
int transaction_count(const std::filesystem::path& book) {
  std::ifstream in(book / "MASTER.JRN", std::ios::binary);
  unsigned char b[2] = {0, 0};
  in.read(reinterpret_cast<char*>(b), 2);
  return b[0] | (b[1] << 8);
}

void start_transactions_program(benchmark::State& state, const std::filesystem::path& book) {
  // (A five-digit count runs past the last column, so only the start of the text is looked for.)
  const std::string on_file = " " + std::to_string(transaction_count(book)) + " TRANSACTIONS";
  for (auto _ : state) {
    machine::Machine machine;
    resident::Resident resident(machine);
    machine::HeadlessFrontend keys(machine.screen, {});
    machine.attach(&keys);
    app::prepare_session(machine, resident, book);
    if (app::run_session(machine, common::kTransactionsProgram) != app::kScriptEndedStatus || keys.screens().size() != 1 ||
        keys.screens().front().find(on_file) == std::string::npos) {
      state.SkipWithError("the transactions program did not stop at its menu");
      break;
    }
  }
}

void BM_StartTransactionsProgramFullJournal(benchmark::State& state) {
  start_transactions_program(state, full_journal_book());
}
BENCHMARK(BM_StartTransactionsProgramFullJournal)->Unit(benchmark::kMicrosecond);

void BM_StartTransactionsProgramDemoYear(benchmark::State& state) { start_transactions_program(state, demo_book()); }
BENCHMARK(BM_StartTransactionsProgramDemoYear)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qb::bench
