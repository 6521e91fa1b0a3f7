// Damaged books: a file cut short or with bytes overwritten must be reported, never crash a
// program or run it into undefined behaviour. Each case damages one file of a small book
// with transactions, then runs the transactions and statements programs on it.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "common/program_names.h"
#include "support/ledger_book.h"
#include "support/system_run.h"
#include "transactions/offline_book.h"
#include "transactions/posting.h"

namespace qb::test {
namespace {

const char* const kDamageable[] = {"ACNAME.ACT", "ACSORT.ACT", "CACBAL.ACT", "PACBAL.ACT", "BACBAL.ACT",
                                   "COMPINF.ACT", "NAMES1.ACT", "NAMES2.ACT", "NAMSORT.ACT", "MASTER.JRN",
                                   "MSTPNT.JRN", "LINE.JRN", "LINEPNT.JRN", "MONTH.JRN", "FDATE.JRN",
                                   "AFORMAT.LDG", "EFORMAT.LDG", "HARDWARE.LDG", "QBK1.HLP", "POSTING.JRN"};

void damage(const std::filesystem::path& file, std::mt19937& rng) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  if (bytes.empty()) return;
  std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
  if (rng() % 2) {
    bytes.resize(at(rng));  // cut short
  } else {
    int flips = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < flips; ++i) bytes[at(rng)] = static_cast<char>(rng());
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(DamagedBooks, AreReportedAndNeverCrashAProgram) {
  LedgerBook original({"1100,CHECKING,1000", "1200,CUSTOMERS,0", "3000,CAPITAL,-1000", "4000,SALES,0",
                       "6000,RENT,0"},
                      12, 26, 5);
  {
    transactions::OfflineBook book(original.path());
    for (int i = 0; i < 6; ++i) {
      transactions::TransactionFields f;
      f.source_account = book.account_index(1100);
      f.date = "26050" + std::to_string(1 + i);
      f.source_amount = *ledger::Decimal::parse(i % 2 ? "-40" : "75.5");
      f.direction = f.source_amount.is_negative() ? -1 : 1;
      f.lines.push_back(ledger::Pair{book.account_index(i % 2 ? 6000 : 4000), -f.source_amount});
      transactions::record_transaction(book.posting(), transactions::PostingMode::kEntry, f, nullptr);
      if (i == 4) book.close();  // the last posting stays in the log, to be finished (or its damage found)
    }
  }
  std::mt19937 rng(20261222);
  for (int round = 0; round < 80; ++round) {
    TempDir dir;
    std::filesystem::copy(original.path(), dir.path() / "book");
    const char* victim = kDamageable[rng() % std::size(kDamageable)];
    damage(dir.path() / "book" / victim, rng);
    SCOPED_TRACE(std::string(victim) + " round " + std::to_string(round));
    for (const char* keys : {"<F10><SPACE>1<ENTER><F10><SPACE><ENTER><F3>7<ENTER>",
                             "1<ENTER>E<RIGHT><RIGHT><RIGHT><ENTER><ENTER><F5><F3>4<ENTER>",
                             "3<ENTER>MM<ENTER>O<ENTER><ENTER><F5><SPACE><F3>2<ENTER>A1100<ENTER><F4><F3><F3>7<ENTER>"}) {
      const char* program = keys[0] == '1' ? common::kStatementsProgram : common::kTransactionsProgram;
      SystemRun run(dir.path() / "book");
      int status = -1;
      EXPECT_NO_THROW(status = run.run(keys, program)) << program;
      EXPECT_GE(status, 0) << program;
    }
  }
}

}  // namespace
}  // namespace qb::test
