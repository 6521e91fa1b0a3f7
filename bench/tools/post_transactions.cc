// post_transactions BOOK COUNT: records COUNT checks of eight distribution lines on the
// book, each through the posting of the transactions program (one durable batch), then
// makes them durable as a program does at its end, and prints the sync waits they cost and
// the time they took (ms) as name=value lines. bench/compare.sh runs it under strace for the
// system calls of one transaction.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "ledger/account_classes.h"
#include "transactions/offline_book.h"

namespace {

using namespace qb;

// A check from the first bank account spread over the first eight expense accounts.
transactions::TransactionFields check(const transactions::OfflineBook& book, const std::vector<int>& expenses, long n) {
  transactions::TransactionFields f;
  f.source_account = book.account_index(book.chart().account_number(1));
  f.date = "261214";
  f.document = std::to_string(n);
  f.memo = "EIGHT LINE CHECK";
  f.direction = -1;
  long long total = 0;
  for (std::size_t i = 0; i < expenses.size(); ++i) {
    long long cents = 1000 + 125 * static_cast<long long>(i + 1);
    f.lines.push_back({expenses[i], ledger::Decimal::from_parts(cents, -2)});
    total += cents;
  }
  f.source_amount = ledger::Decimal::from_parts(-total, -2);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: post_transactions BOOK COUNT\n");
    return 2;
  }
  try {
    const long count = std::stol(argv[2]);
    transactions::OfflineBook book(argv[1], transactions::Syncing::kOn);
    std::vector<int> expenses;
    for (int k = 1; k <= book.chart().account_count && expenses.size() < 8; ++k)
      if (ledger::is_income_or_expense_account(book.chart().account_number(k)) &&
          !ledger::is_credit_balance_class(book.chart().account_number(k)))
        expenses.push_back(k);
    const long before = book.sync_waits();
    const auto start = std::chrono::steady_clock::now();
    for (long n = 1; n <= count; ++n)
      transactions::record_transaction(book.posting(), transactions::PostingMode::kEntry, check(book, expenses, 5000 + n),
                                       nullptr);
    book.close();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("transactions=%ld\nsync_waits=%ld\nms=%.3f\n", count, book.sync_waits() - before, took.count());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "post_transactions: %s\n", e.what());
    return 1;
  }
  return 0;
}
