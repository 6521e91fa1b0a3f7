#pragma once
// The two books the benchmarks and bench/compare.sh measure, made the way the programs make
// a book: the book creator writes the chart, the names and the formats, and every
// transaction is recorded through the posting of the transactions program (its records,
// month index entries, line slots and balances as one batch of the durable writer, without
// waiting for the disk, as the demo year is filled in).
//
//   limits  250 accounts, 500 names and the most transactions a journal holds, 32,767. The
//           line-slot count is a 16-bit number too, so each transaction is one line slot:
//           a source account with the amount 0. The balance files hold a year's opening
//           balances, last year and a budget.
//   year    250 accounts, 500 names and a realistic year of 8,000 transactions of two to six
//           line slots (checks, deposits, invoices to customers and from suppliers, payroll,
//           general entries) over the twelve months of 2026.
#include <filesystem>
#include <string>

namespace qb::bench {

enum class BenchBookKind { kLimits, kYear };

struct BenchBookFacts {
  int transactions = 0;
  int line_slots = 0;
  int busiest_account = 0;  // the account number the most line slots post to
  long busiest_slots = 0;   // and how many post to it
};

// Makes the book in `folder` (which must not exist yet). BookError and DosError pass on.
BenchBookFacts make_bench_book(BenchBookKind kind, const std::filesystem::path& folder);

}  // namespace qb::bench
