// What the accounts program writes, the transactions and statements programs read: an
// account added between two others on a book with transactions is recorded to and printed
// in the trial balance, and a chart change cut short is finished before the transactions
// program reads the book.
#include <gtest/gtest.h>

#include <fstream>

#include "accounts/chart_changes.h"
#include "accounts/program.h"
#include "support/report_text.h"
#include "support/system_run.h"
#include "transactions/posting_fixture.h"

namespace qb::accounts {
namespace {

using qb::test::LedgerBook;
using qb::test::SystemRun;
using qb::test::trial_balance_totals;
using transactions::test::dec;
using transactions::test::kSmallChart;
using transactions::test::OpenBook;

TEST(OtherPrograms, AnAccountAddedBetweenTwoOthersIsRecordedToAndInTheTrialBalance) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  {
    OpenBook b(book.path());
    b.record(b.simple(1250, "500", 4000, "260511", "7"));
    b.record(b.simple(1100, "-100", 5100, "260512", "101"));
  }
  SystemRun(book.path()).run("3<ENTER>1500<ENTER>EQUIPMENT<ENTER><F1><F3>9<ENTER>", common::kAccountsProgram);

  // A check from CHECKING (the source the entry screen offers after the last check) for
  // the new account: date, amount, document, name, memo, flag, then the line.
  SystemRun(book.path())
      .run("1<ENTER>051426<ENTER>250.00-<ENTER><ENTER><ENTER>DESK<ENTER><ENTER>1500<ENTER><ENTER><F1><F3>7<ENTER>",
           common::kTransactionsProgram);
  {
    OpenBook b(book.path());
    ASSERT_EQ(b.chart.account_text[3], "1500 EQUIPMENT");
    ASSERT_EQ(b.journal->transaction_count, 3);
    auto numbers = [&](int t) {
      std::vector<std::pair<int, ledger::Decimal>> out;
      for (const auto& p : b.journal->read_transaction(t).pairs) out.emplace_back(b.chart.account_number(p.account), p.amount);
      return out;
    };
    using Lines = std::vector<std::pair<int, ledger::Decimal>>;
    EXPECT_EQ(numbers(1), (Lines{{1250, dec("500")}, {4000, dec("-500")}}));
    EXPECT_EQ(numbers(2), (Lines{{1100, dec("-100")}, {5100, dec("100")}}));
    EXPECT_EQ(numbers(3), (Lines{{1100, dec("-250")}, {1500, dec("250")}}));
    EXPECT_EQ(b.balance(1500).slot[12], dec("250"));
    EXPECT_EQ(b.balance(1100).slot[12], dec("650"));
    EXPECT_EQ(b.balance(4000).slot[12], dec("-500"));
  }

  SystemRun(book.path()).run("1<ENTER>E<UP><UP><UP><ENTER><ENTER><F5>", common::kStatementsProgram);
  const std::string trial = book.bytes("TRIALBAL.RPT");
  std::vector<double> totals = trial_balance_totals(trial);
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_DOUBLE_EQ(totals[0], totals[1]);
  EXPECT_DOUBLE_EQ(totals[0], 650 + 500 + 100 + 250);  // checking, customers, supplies, equipment
  EXPECT_NE(trial.find("1500 EQUIPMENT"), std::string::npos);
}

TEST(OtherPrograms, AChartChangeCutShortIsFinishedBeforeTheTransactionsProgramReadsTheBook) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  {
    OpenBook b(book.path());
    b.record(b.simple(1100, "-100", 5100, "260512", "101"));
    b.writer->checkpoint();
    ChartBook cb{*b.writer, b.drives, b.journal->slot_count, b.journal->directory};
    ledger::WriteBatch batch = insert_account(cb, b.chart, 1500, "EQUIPMENT").batch;
    // The run died with the intent on file and half of its records written.
    std::ofstream(book.path() / "POSTING.JRN", std::ios::binary) << batch.serialise();
    for (std::size_t i = 0; i < batch.records().size() / 2; ++i) {
      const ledger::BatchRecord& r = batch.records()[i];
      b.writer->file(r.file, r.record_length).write(r.record, r.bytes);
    }
  }
  SystemRun run(book.path());
  run.run("", common::kTransactionsProgram);
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU") << run.machine.screen.to_string();
  EXPECT_EQ(book.bytes("POSTING.JRN"), "") << "the log retired";
  OpenBook b(book.path());
  EXPECT_EQ(b.chart.account_text[3], "1500 EQUIPMENT");
  EXPECT_EQ(b.chart.account_number(b.journal->read_transaction(1).pairs[1].account), 5100);
}

}  // namespace
}  // namespace qb::accounts
