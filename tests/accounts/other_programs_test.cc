// What the accounts and names programs write, the transactions and statements programs
// read: an account added between two others on a book with transactions is recorded to,
// searched for, reconciled and printed in the trial balance and every activity report; an
// account and a name removed leave every report as it was; a chart change cut short is
// finished before the transactions program reads the book.
#include <gtest/gtest.h>

#include <fstream>

#include "accounts/chart_changes.h"
#include "accounts/program.h"
#include "ledger/book_check.h"
#include "support/report_text.h"
#include "support/system_run.h"
#include "transactions/posting_fixture.h"
#include "transactions/report_book.h"
#include "transactions/screen_script.h"

namespace qb::accounts {
namespace {

using qb::test::LedgerBook;
using qb::test::SystemRun;
using qb::test::trial_balance_totals;
using transactions::test::dec;
using transactions::test::kSmallChart;
using transactions::test::OpenBook;
using transactions::test::ReportBook;
namespace fs = std::filesystem;

// The trial balance printed to TRIALBAL.RPT by the statements program.
std::string trial_balance(const fs::path& book) {
  fs::remove(book / "TRIALBAL.RPT");
  SystemRun(book).run("1<ENTER>E<UP><UP><UP><ENTER><ENTER><F5>", common::kStatementsProgram);
  return transactions::test::file_text(book / "TRIALBAL.RPT");
}

// The trial balance up to its double rule (the blank lines after it fill the page).
std::string trial_body(const std::string& trial) {
  std::size_t rule = trial.find("====");
  return rule == std::string::npos ? trial : trial.substr(0, trial.find('\n', rule) + 1);
}

// The numbers of the transactions a run showed on the transaction screen, in order.
std::vector<int> transactions_shown(const SystemRun& run) {
  std::vector<int> shown;
  for (const std::string& screen : run.screens()) {
    std::string number = transactions::test::cells(screen, 3, 67, 13);
    if (transactions::test::cells(screen, 4, 1, 7) != "B. DATE" || number.rfind("TRANS #:", 0) != 0) continue;
    int t = std::stoi(number.substr(8));
    if (shown.empty() || shown.back() != t) shown.push_back(t);
  }
  return shown;
}

// The transactions a search shows (at most eight): the criteria typed on the search
// screen, F4, then F1 past every match (F1 on an unchanged transaction records nothing).
std::vector<int> search_matches(const fs::path& book, const std::string& criteria) {
  std::string keys = "2<ENTER>" + criteria + "<F4>";
  for (int i = 0; i < 8; ++i) keys += "<F1>";
  SystemRun run(book);
  run.run(keys + "<F3>7<ENTER>", common::kTransactionsProgram);
  return transactions_shown(run);
}

std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// Whether a report holds `line` as a whole line.
bool has_line(const std::string& report, const std::string& line) {
  return report.find("\n" + line + "\r\n") != std::string::npos;
}

// The payee's lines of a check form, from column 15: the name and the address.
std::string payee_lines(const std::vector<std::string>& lines) {
  std::string out = "\n";
  for (const std::string& line : lines) out += std::string(14, ' ') + line + "\r\n";
  return out;
}

// The book check's findings, one a line; empty for a sound book.
std::string book_findings(const fs::path& book) {
  OpenBook b(book);
  ledger::BookCheck check = ledger::check_book(b.m.dos, b.drives);
  std::string out;
  for (const ledger::Finding& f : check.findings) out += f.text() + "\n";
  return check.sound() ? out : out + "(not sound)";
}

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

// The small report book with 1150 SAVINGS added between 1100 CHECKING and 1250 CUSTOMERS
// (every account after 1100 moves up one index): every report says what it said before,
// and a check from CHECKING to SAVINGS for a payee added on the way and given an address
// in the names program is found, reported and printed as it was typed.
TEST(OtherPrograms, AnAccountAddedBetweenTwoOthersChangesNoReportAndTakesItsTransactions) {
  ReportBook fixture;
  const fs::path book = fixture.book.path();
  const std::string trial_before = trial_balance(book);
  SystemRun(book).run("3<ENTER>1150<ENTER>SAVINGS<ENTER><F1><F3>9<ENTER>", common::kAccountsProgram);
  transactions::test::expect_baselines(book);
  std::string trial_expected = trial_before;
  const std::string checking = padded("1100 CHECKING", 43) + "      810.00  \r\n";
  ASSERT_NE(trial_expected.find(checking), std::string::npos) << trial_before;
  trial_expected.insert(trial_expected.find(checking) + checking.size(),
                        padded("1150 SAVINGS", 43) + "        0.00  \r\n");
  EXPECT_EQ(trial_body(trial_balance(book)), trial_body(trial_expected));
  EXPECT_EQ(book_findings(book), "");

  // Check 102 of 300.00 to SAVINGS for HARBOR BANK, added with F9; then its address.
  SystemRun(book).run("1<ENTER>051926<ENTER>300<ENTER><ENTER>HARBOR BANK<F9>TO SAVINGS<ENTER><ENTER><ENTER>"
                      "A<ESC>1100<ENTER>C<ESC>300-<ENTER>D102<ENTER>I1150<ENTER><ENTER><F1><F3>7<ENTER>",
                      common::kTransactionsProgram);
  SystemRun(book).run("1<ENTER>HARBOR<ENTER>B1 DOCK ST<ENTER>DPORT ELLIS<ENTER>EOR<ENTER>F97499<ENTER><F1><F3>5<ENTER>",
                      common::kNamesProgram);
  EXPECT_EQ(search_matches(book, "A1150<ENTER>"), (std::vector<int>{8}));
  EXPECT_EQ(search_matches(book, "A5100<ENTER>"), (std::vector<int>{1, 5, 6}));  // moved from index 6 to 7
  EXPECT_EQ(search_matches(book, "A1250<ENTER>B6000<ENTER>"), (std::vector<int>{1, 2, 3, 5, 6, 7}));
  EXPECT_EQ(search_matches(book, "FHARBOR<ENTER><ENTER>"), (std::vector<int>{8}));

  // The report lines of transaction 8, column by column.
  using transactions::test::report_file;
  const std::string amount = "      300.00", debit = amount + std::string(13, ' '), credit = std::string(13, ' ') + amount;
  auto account_line = [](const std::string& text) { return std::string(22, ' ') + padded(text, 69); };
  const std::string head = "    8 05/19/26    102 ", tail = padded("TO SAVINGS", 28) + "      N ";
  const std::string line8 = head + padded("", 5) + padded("HARBOR BANK", 27) + " " + tail;
  std::string journal = report_file(book, "K8<ENTER><ENTER>O<ENTER><ENTER><F5><SPACE>", "JOURNAL.RPT");
  EXPECT_TRUE(has_line(journal, line8 + " ")) << journal;
  EXPECT_TRUE(has_line(journal, account_line("1100 CHECKING") + credit + " ")) << journal;
  EXPECT_TRUE(has_line(journal, account_line("1150 SAVINGS") + debit + " ")) << journal;
  std::string special = report_file(book, "K8<ENTER><ENTER>A1100<ENTER>MM<ENTER>O<ENTER><ENTER><F5><SPACE>", "SPECIAL.RPT");
  EXPECT_TRUE(has_line(special, account_line("1100 CHECKING") + credit + " " + amount + "- ")) << special;
  std::string accounts = report_file(book, "M<ENTER>1150<ENTER>O<ENTER><ENTER><F5><SPACE>", "ACCOUNTS.RPT");
  EXPECT_TRUE(has_line(accounts, std::string(22, ' ') + padded("1150 SAVINGS", 95) + "        0.00  ")) << accounts;
  EXPECT_TRUE(has_line(accounts, line8 + debit + " " + amount + "  ")) << accounts;
  EXPECT_EQ(accounts.find("EXCEPTIONS"), std::string::npos) << accounts;
  std::string names = report_file(book, "K8<ENTER><ENTER>MMM<ENTER><ENTER>O<ENTER><ENTER><F5><SPACE>", "NAMES.RPT");
  EXPECT_TRUE(has_line(names, std::string(28, ' ') + "HARBOR BANK ")) << names;
  // The report's last line, ended by the form feed.
  EXPECT_NE(names.find("\n" + head + padded("1100 CHECKING", 32) + " " + tail + credit + " " + amount + "-\f"),
            std::string::npos)
      << names;
  std::string checks = report_file(book, "A1150<ENTER>MMMM<ENTER>O<ENTER><ENTER><F5><SPACE>N", "CHECKS.RPT");
  EXPECT_NE(checks.find(payee_lines({"HARBOR BANK", "1 DOCK ST", "", "PORT ELLIS, OR 97499"})), std::string::npos)
      << checks;
  EXPECT_NE(checks.find("\n  NAME : HARBOR BANK\r\n"), std::string::npos) << checks;

  std::string trial = trial_balance(book);
  EXPECT_TRUE(has_line(trial, padded("1100 CHECKING", 43) + "      510.00  ")) << trial;
  EXPECT_TRUE(has_line(trial, padded("1150 SAVINGS", 43) + "      300.00  ")) << trial;
  std::vector<double> totals = trial_balance_totals(trial);
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_DOUBLE_EQ(totals[0], 1280);
  EXPECT_DOUBLE_EQ(totals[1], 1280);
  EXPECT_EQ(book_findings(book), "");
}

// The report book with an unused account (2000 SUPPLIERS) and an unused name between the
// two others (ALDER, number 2): removing the account moves every later one down an index,
// removing the name gives JONES & CO its number 2. Every report says what it said before
// (the checks for JONES carry its address), searches by name and by a moved account find
// what they found, and an address given to SMITH HARDWARE reaches its check.
TEST(OtherPrograms, AnAccountAndANameRemovedChangeNoReport) {
  ReportBook fixture(/*unused_name=*/true);
  const fs::path book = fixture.book.path();
  std::string trial_expected = trial_balance(book);
  const std::string suppliers = padded("2000 SUPPLIERS", 43) + "        0.00  \r\n";
  ASSERT_NE(trial_expected.find(suppliers), std::string::npos) << trial_expected;
  trial_expected.erase(trial_expected.find(suppliers), suppliers.size());
  SystemRun(book).run("4<ENTER>2000<ENTER>Y<F3>9<ENTER>", common::kAccountsProgram);
  SystemRun(book).run("3<ENTER>ALDER<ENTER>Y<F3>5<ENTER>", common::kNamesProgram);
  {
    OpenBook b(book);
    EXPECT_EQ(b.chart.account_count, 6);
    EXPECT_EQ(b.index(6000), 6);
    EXPECT_EQ(b.names.name_text, (std::vector<std::string>{"", "SMITH HARDWARE", "JONES & CO"}));
  }
  transactions::test::expect_baselines(book);
  EXPECT_EQ(trial_body(trial_balance(book)), trial_body(trial_expected));
  EXPECT_EQ(search_matches(book, "FJONES<ENTER><ENTER>"), (std::vector<int>{2, 6, 7}));
  EXPECT_EQ(search_matches(book, "FSMITH<ENTER><ENTER>"), (std::vector<int>{1}));
  EXPECT_EQ(search_matches(book, "A6000<ENTER>"), (std::vector<int>{2, 5}));
  EXPECT_EQ(book_findings(book), "");

  SystemRun(book).run("1<ENTER>S<ENTER>B12 PIER ROAD<ENTER>DPORT ELLIS<ENTER>EOR<ENTER>F97499<ENTER><F1><F3>5<ENTER>",
                      common::kNamesProgram);
  std::string checks = transactions::test::report_file(book, "FSMITH<ENTER><ENTER>MMMM<ENTER>O<ENTER><ENTER><F5><SPACE>N",
                                                       "CHECKS.RPT");
  EXPECT_NE(checks.find(payee_lines({"SMITH HARDWARE", "12 PIER ROAD", "", "PORT ELLIS, OR 97499"})), std::string::npos)
      << checks;
  EXPECT_NE(checks.find("\n  MEMO : OFFICE PAPER\r\n"), std::string::npos) << checks;
  EXPECT_EQ(book_findings(book), "");
}

// 1050 PETTY CASH added before the bank account moves CHECKING from index 1 to 2. Its
// reconciliation shows its uncleared transactions and balances out; the new month's
// automatic copy posts to it.
TEST(OtherPrograms, ABankAccountWhoseIndexMovedIsReconciledAndTheNewMonthPostsToIt) {
  ReportBook fixture;
  const fs::path book = fixture.book.path();
  SystemRun(book).run("3<ENTER>1050<ENTER>PETTY CASH<ENTER><F1><F3>9<ENTER>", common::kAccountsProgram);
  // Against a statement of 920.00: check 98 and the deposit cleared, the April check left
  // uncleared, check 101 passed with F9.
  transactions::test::Script s;
  s.add("4<ENTER><ESC>1100<ENTER>920<ENTER><F4><F1><F1>N<F1><F9>");
  std::size_t summary = s.at();
  s.add("<F3>6<ENTER><F6>A");
  std::size_t recorded = s.at();
  s.add("<SPACE>7<ENTER>");
  SystemRun run(book);
  run.run(s.text(), common::kTransactionsProgram);
  ASSERT_GT(run.screens().size(), recorded);
  EXPECT_EQ(transactions_shown(run), (std::vector<int>{1, 3, 4, 6}));
  EXPECT_EQ(transactions::test::rows(run.screens()[summary], 6, 18),
            "         STATEMENT BALANCE:                            920.00\n"
            "\n"
            "         2 OUTSTANDING CREDIT(S):                      110.00(-)\n"
            "\n"
            "         0 OUTSTANDING DEBIT(S):                         0.00(+)\n"
            "         _______________________________________________________\n"
            "\n"
            "         NET BALANCE:                                  810.00\n"
            "\n"
            "         ACCOUNT BALANCE:                              810.00\n"
            "         _______________________________________________________\n"
            "\n"
            "         DIFFERENCE:                                     0.00\n");
  EXPECT_EQ(transactions::test::cells(run.screens()[recorded], 8, 21, 36), " 1 AUTOMATIC TRANSACTION(S) RECORDED");

  OpenBook b(book);
  std::string cleared;
  for (int t = 1; t <= 7; ++t) cleared += b.journal->read_transaction(t).marks.cleared;
  EXPECT_EQ(cleared, "YYYNNNN");
  EXPECT_EQ(b.balance(1100).first_uncleared, 4);
  EXPECT_EQ(b.index(1100), 2);
  EXPECT_EQ(b.balance(1050).first_uncleared, 0);
  ASSERT_EQ(b.journal->transaction_count, 8);
  ledger::Transaction copy = b.journal->read_transaction(8);
  EXPECT_EQ(copy.header.date, "260614");
  EXPECT_EQ(copy.marks.flag, '!');
  ASSERT_EQ(copy.pairs.size(), 2u);
  EXPECT_EQ(b.chart.account_number(copy.pairs[0].account), 1100);
  EXPECT_EQ(copy.pairs[0].amount, dec("80"));
  EXPECT_EQ(b.chart.account_number(copy.pairs[1].account), 4000);
  EXPECT_EQ(b.balance(1100).slot[6], dec("890"));
  EXPECT_EQ(b.balance(4000).slot[6], dec("-360"));
  EXPECT_EQ(b.balance(1050).slot[12], dec("0"));
  EXPECT_EQ(b.journal->directory.open_month, 6);
  EXPECT_EQ(book_findings(book), "");
}

}  // namespace
}  // namespace qb::accounts
