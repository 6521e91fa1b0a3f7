// The activity reports and checks compared as text with baselines kept as data files
// (tests/transactions/baselines/*.txt, in the form of support/report_baseline.h): each names
// the keys typed on the report screen and the disk file they write, then holds the
// expected text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/program_names.h"
#include "common/errors.h"
#include "posting_fixture.h"
#include "screen_script.h"
#include "support/report_baseline.h"
#include "support/system_run.h"
#include "transactions/check_print.h"
#include "transactions/report_lines.h"

namespace qb::transactions::test {
namespace {

using qb::test::LedgerBook;
using qb::test::SystemRun;
namespace fs = std::filesystem;

// A calendar year 2026 with May open: six transactions in May, one in April, two names
// (one with an address).
class ReportBook {
 public:
  ReportBook()
      : book(kSmallChart, 12, 26, 5, false,
             {"SMITH HARDWARE,,,,,", "JONES & CO,12 HIGH STREET,SUITE 4,SPRINGFIELD,OR,97001"}) {
    OpenBook b(book.path());
    auto add = [&](TransactionFields f, const char* memo, int name, char flag = ' ', char cleared = 'N') {
      f.memo = memo;
      f.name = name;
      f.flag = flag;
      f.cleared = cleared;
      b.record(f);
    };
    const int smith = 1, jones = 2;
    add(b.simple(1100, "-100", 5100, "260512", "98"), "OFFICE PAPER", smith);            // 1
    add(b.simple(1100, "-50", 6000, "260513", "100"), "RENT MAY", jones, ' ', 'Y');      // 2
    add(b.simple(1100, "80", 4000, "260514"), "CASH SALES", 0, '@');                     // 3
    add(b.simple(1100, "-50", 5100, "260415", "1000"), "OFFICE CHAIR", smith);           // 4
    TransactionFields general;                                                          // 5
    general.date = "260516";
    general.direction = 1;
    general.lines = {{b.index(5100), dec("30")}, {b.index(6000), dec("-30")}};
    add(general, "RECLASS", 0);
    TransactionFields split = b.simple(1100, "-60", 5100, "260518", "101");  // 6: twice on 1100
    split.lines = {{b.index(5100), dec("70")}, {b.index(1100), dec("-10")}};
    add(split, "SUPPLIES LESS REFUND", jones);
    add(b.simple(1250, "200", 4000, "260520", "501"), "INVOICE 501", jones);  // 7
    b.writer->checkpoint();  // every record in its file, the log retired
  }
  LedgerBook book;
};

using qb::test::file_text;
using qb::test::shown;

qb::test::Baseline read_baseline(const std::string& name) {
  auto b = qb::test::read_baseline(fs::path(QB_SOURCE_DIR) / "tests" / "transactions" / "baselines" / name);
  EXPECT_TRUE(b.found) << name;
  return b;
}

TEST(ReportBaselines, EveryReportTypeOnTheSmallBook) {
  for (const char* name : {"journal.txt", "accounts.txt", "special.txt", "names.txt", "checks.txt"}) {
    SCOPED_TRACE(name);
    ReportBook fixture;
    qb::test::Baseline b = read_baseline(name);
    SystemRun run(fixture.book.path());
    run.run("3<ENTER>" + b.field("keys") + "<F3>7<ENTER>", common::kTransactionsProgram);
    ASSERT_TRUE(fs::exists(fixture.book.path() / b.field("file"))) << run.row_text(10);
    EXPECT_EQ(shown(file_text(fixture.book.path() / b.field("file"))), b.expected);
  }
}


// Runs the report screen with `keys` (after "3<ENTER>") on the book and returns what the
// disk file `file` holds.
std::string report_file(const fs::path& book, const std::string& keys, const std::string& file) {
  SystemRun run(book);
  run.run("3<ENTER>" + keys + "<F3>7<ENTER>", common::kTransactionsProgram);
  return file_text(book / file);
}

std::vector<std::string> split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t next; (next = text.find(by, at)) != std::string::npos; at = next + by.size())
    parts.push_back(text.substr(at, next - at));
  parts.push_back(text.substr(at));
  return parts;
}

TEST(Reports, APageHolds56LinesAndTheNextStartsWithItsHeading) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  {
    OpenBook b(book.path());
    for (int i = 0; i < 15; ++i) b.record(b.simple(1100, "-10", 5100, "260512"));
  }
  // Starting page 5; every transaction takes four lines, a page 7 of heading and 49 more.
  std::string text = report_file(book.path(), "N5<ENTER>O<ENTER><ENTER><F5><SPACE>", "JOURNAL.RPT");
  std::vector<std::string> pages = split(text, "\f");
  ASSERT_EQ(pages.size(), 3u);  // two pages, and nothing after the last form feed
  std::vector<std::string> first = split(pages[0], "\r\n");
  ASSERT_EQ(first.size(), 58u);  // the line of one blank, 56 lines, and the empty rest
  EXPECT_EQ(first[0], std::string(5, '\0').replace(0, 1, "\x0f") + " ");
  EXPECT_NE(first[1].find("PAGE # 5 "), std::string::npos);
  // Lines 8 to 56 hold twelve transactions of four lines and the first line of the 13th,
  // whose account lines go on after the heading of the next page.
  EXPECT_EQ(first[56].substr(0, 15), "   13 05/12/26 ");
  std::vector<std::string> second = split(pages[1], "\r\n");
  EXPECT_EQ(second[0].substr(0, 64), std::string(57, ' ') + "JOURNAL");
  EXPECT_NE(second[0].find("PAGE # 6 "), std::string::npos);
  EXPECT_EQ(second[7].substr(0, 35), "                      1100 CHECKING");
  EXPECT_EQ(pages[2], "");
}

TEST(Reports, ExceptionsShowADifferenceOf0002ButNot0001) {
  for (auto [extra, shown] : {std::pair{"0.001", false}, std::pair{"0.002", true}}) {
    ReportBook fixture;
    {
      OpenBook b(fixture.book.path());
      ledger::BalanceRecord r = b.balance(1100);
      r.slot[5] += dec(extra);
      ledger::WriteBatch batch;
      batch.put_record("A:CACBAL.ACT", ledger::kBalanceRecordLength, b.index(1100), ledger::encode_balance(r));
      b.writer->commit(batch);
    }
    std::string text = report_file(fixture.book.path(), "M<ENTER>1100<ENTER>J04<ENTER>05<ENTER>O<ENTER><ENTER><F5><SPACE>",
                                   "ACCOUNTS.RPT");
    std::string line = std::string(55, ' ') + "EXCEPTIONS" + std::string(26, ' ') + "        0.00" +
                       std::string(13, ' ') + " " + "      810.00 ";
    EXPECT_EQ(text.find(line) != std::string::npos, shown) << extra;
    if (shown) {
      EXPECT_EQ(text.substr(text.size() - line.size() - 1), line + "\f");
    }
  }
}

TEST(Reports, AnAccountsReportFromBeforeTheYearOpensWithTheYearsOpeningBalance) {
  ReportBook fixture;
  {
    OpenBook b(fixture.book.path());
    b.record(b.simple(1100, "-25", 6000, "251220"));  // before the year: slot 0
  }
  std::string text = report_file(fixture.book.path(), "M<ENTER>1100<ENTER>J00<ENTER>05<ENTER>O<ENTER><ENTER><F5><SPACE>",
                                 "ACCOUNTS.RPT");
  EXPECT_NE(text.find("BEGINNING MONTH: BEFORE THE YEAR"), std::string::npos);
  EXPECT_NE(text.find("1100 CHECKING" + std::string(82, ' ') + "    1,000.00 "), std::string::npos);
  EXPECT_EQ(text.find("EXCEPTIONS"), std::string::npos);  // the listing explains the whole movement
}

TEST(Reports, TheDateOfTheCriteriaEnteredLastHeadsTheReport) {
  ReportBook fixture;
  std::string text = report_file(fixture.book.path(),
                                 "L080526<ENTER>C051226<ENTER><ENTER>O<ENTER><ENTER><F5><SPACE>", "JOURNAL.RPT");
  EXPECT_NE(text.find("\r\n" + std::string(54, ' ') + "May 12, 2026\r\n"), std::string::npos);
  EXPECT_EQ(report::report_date_text("260805", false), "August 05, 2026");
  EXPECT_EQ(report::report_date_text("991231", true), "31 December, 1999");
}

TEST(Reports, ADiskFileMayNotBeOneOfTheBooksFiles) {
  ReportBook fixture;
  std::string before = fixture.book.bytes("MASTER.JRN");
  SystemRun run(fixture.book.path());
  long bells = 0;
  Script s;
  s.add("3<ENTER>O<ENTER><C-END>MASTER.JRN<ENTER>");
  run.on_key(static_cast<long>(s.at()) + 1, [&] { bells = run.beeps(); });
  s.add("<C-END>OUT.RPT<ENTER><F5><SPACE><F3>7<ENTER>");
  run.run(s.text(), common::kTransactionsProgram);
  EXPECT_GT(bells, 0);
  EXPECT_EQ(fixture.book.bytes("MASTER.JRN"), before);
  EXPECT_TRUE(fs::exists(fixture.book.path() / "OUT.RPT"));
}

TEST(Reports, ScreenOutputWaitsAtEachPageEndAndEscapeEndsIt) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  {
    OpenBook b(book.path());
    for (int i = 0; i < 15; ++i) b.record(b.simple(1100, "-10", 5100, "260512"));
  }
  // SCREEN: the start message, the end of page 1, the end of the report.
  SystemRun run(book.path());
  Script s;
  s.add("3<ENTER>OO<ENTER><F5><SPACE>");
  std::size_t page_end = s.at();
  s.add("<SPACE>");
  std::size_t report_end = s.at();
  s.add("<SPACE>");
  std::size_t back = s.at();
  s.add("<F3>");
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), back);
  EXPECT_EQ(cells(sc[back], 21, 28, 21), "ENTER SELECTION (A-O)");
  EXPECT_NE(sc[page_end].find("10.00"), std::string::npos);
  EXPECT_NE(sc[report_end].find("10.00"), std::string::npos);
  // Esc at the end of page 1 ends the report without the final wait.
  SystemRun stopped(book.path());
  Script e;
  e.add("3<ENTER>OO<ENTER><F5><SPACE><ESC>");
  std::size_t after = e.at();
  e.add("<F3>");
  stopped.run(e.text(), common::kTransactionsProgram);
  ASSERT_GT(stopped.screens().size(), after);
  EXPECT_EQ(cells(stopped.screens()[after], 21, 28, 21), "ENTER SELECTION (A-O)");
}

TEST(Reports, ThePrinterGetsItsModeStringsAndNothingElseAfterEscape) {
  ReportBook fixture;
  const fs::path spool = fixture.book.path() / "printer-output.txt";
  {
    SystemRun run(fixture.book.path());
    run.run("3<ENTER><F5><ESC><F3>7<ENTER>", common::kTransactionsProgram);
  }
  EXPECT_EQ(file_text(spool), std::string("\x12\0\0\0\0", 5));
  fs::remove(spool);
  {
    SystemRun run(fixture.book.path());
    run.run("3<ENTER><F5><SPACE><F3>7<ENTER>", common::kTransactionsProgram);
  }
  std::string printed = file_text(spool);
  EXPECT_EQ(printed.substr(0, 6), std::string("\x0f\0\0\0\0 ", 6));
  EXPECT_EQ(printed.substr(printed.size() - 6), std::string("\f\x12\0\0\0\0", 6));
}

TEST(Reports, DamageFoundByAReportIsReportedAndLeavesNoHalfFile) {
  ReportBook fixture;
  {
    // May's third entry names transaction 99 of 7.
    std::fstream index(fixture.book.path() / "FDATE.JRN", std::ios::in | std::ios::out | std::ios::binary);
    index.seekp(2 * 10);
    index.put('\x63');
  }
  SystemRun run(fixture.book.path());
  int status = run.run("3<ENTER>O<ENTER><ENTER><F5><SPACE><SPACE>", common::kTransactionsProgram);
  EXPECT_EQ(status, common::kFatalStatus);
  EXPECT_FALSE(fs::exists(fixture.book.path() / "JOURNAL.RPT"));
  bool told = false;
  for (int r = 1; r <= 25; ++r) told = told || run.row_text(r).find("FDATE.JRN") != std::string::npos;
  EXPECT_TRUE(told);
}

TEST(Reports, EscapeAtTheStartLeavesAnOldDiskFileAsItWas) {
  ReportBook fixture;
  fixture.book.write_file("JOURNAL.RPT", "LAST WEEK'S REPORT");
  SystemRun run(fixture.book.path());
  run.run("3<ENTER>O<ENTER><ENTER><F5><ESC><F3>7<ENTER>", common::kTransactionsProgram);
  EXPECT_EQ(fixture.book.bytes("JOURNAL.RPT"), "LAST WEEK'S REPORT");
}

TEST(Checks, TheSumLineAndTheAmountFromZeroTo9999999_99) {
  struct Case {
    const char* amount;
    const char* sum;
    const char* field;
  };
  for (Case c : {Case{"4663.35", "THE SUM****4663**DOLLARS AND **35** CENTS", "***$4,663.35**"},
                 Case{"0", "THE SUM*******0**DOLLARS AND **00** CENTS", "*******$0.00**"},
                 Case{"9999999.99", "THE SUM*9999999**DOLLARS AND **99** CENTS", "%$9,999,999.99**"}}) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(sum_line(dec(c.amount)), c.sum);
    CheckData check = test_check("260805");
    check.amount = dec(c.amount);
    std::vector<std::string> lines = split(check_form(check, false), "\r\n");
    ASSERT_EQ(lines.size(), 43u);  // 42 lines and the empty rest
    EXPECT_EQ(lines[7], std::string(7, ' ') + c.sum);
    EXPECT_EQ(lines[9], std::string(49, ' ') + "08/05/26" + std::string(8, ' ') + c.field);
  }
}

}  // namespace
}  // namespace qb::transactions::test
