// The activity reports and checks: every type compared as text with its baseline
// (report_book.h), the page breaks, the exceptions line, the heading's date, the output
// devices and the check form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/program_names.h"
#include "common/errors.h"
#include "posting_fixture.h"
#include "report_book.h"
#include "screen_script.h"
#include "support/system_run.h"
#include "transactions/check_print.h"
#include "transactions/report_lines.h"

namespace qb::transactions::test {
namespace {

using qb::test::LedgerBook;
using qb::test::SystemRun;
namespace fs = std::filesystem;

// Builds a new book for each type, so no report can lean on a file or setting left by the one
// before; expect_baselines instead runs them all on a single book.
TEST(ReportBaselines, EveryReportTypeOnTheSmallBook) {
  for (const std::string& name : kReportBaselines) {
    SCOPED_TRACE(name);
    ReportBook fixture;
    Baseline b = read_baseline(name);
    EXPECT_EQ(shown(report_file(fixture.book.path(), b.keys, b.file)), b.expected);
  }
}

// Cuts the text at each separator and drops the separators. There is one part more than there are
// separators, so a text that ends with one yields an empty last part, which the page and line
// counts below rely on. `by` must not be empty, or the loop would never advance.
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
    // The inner block closes the test's own OpenBook before the program runs on the same
    // directory.
    OpenBook b(book.path());
    for (int i = 0; i < 15; ++i) b.record(b.simple(1100, "-10", 5100, "260512"));
  }
  // Starting page 5; every transaction takes four lines, a page 7 of heading and 49 more.
  std::string text = report_file(book.path(), "N5<ENTER>O<ENTER><ENTER><F5><SPACE>", "JOURNAL.RPT");
  std::vector<std::string> pages = split(text, "\f");
  ASSERT_EQ(pages.size(), 3u);  // two pages, and nothing after the last form feed
  std::vector<std::string> first = split(pages[0], "\r\n");
  ASSERT_EQ(first.size(), 58u);  // the line of one blank, 56 lines, and the empty rest
  // The mode string is five bytes, four of them NUL, so it is built by length; a plain literal
  // would end at its first NUL. It shares its line with the single blank, which shifts page 1 by
  // one: first[n] is line n of the page.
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

// Raises checking's May balance without any transaction to account for it, so the listing and the
// balance differ by exactly `extra`. The tolerance lies between the two amounts tried. Both round
// to 0.00 in print, so only the presence of the line tells them apart.
TEST(Reports, ExceptionsShowADifferenceOf0002ButNot0001) {
  for (auto [extra, shown] : {std::pair{"0.001", false}, std::pair{"0.002", true}}) {
    ReportBook fixture;
    {
      OpenBook b(fixture.book.path());
      ledger::BalanceRecord r = b.balance(1100);
      r.slot[5] += dec(extra);
      // Writes the balance record alone; going through record() would add a transaction and leave
      // no difference to report.
      ledger::WriteBatch batch;
      batch.put_record("A:CACBAL.ACT", ledger::kBalanceRecordLength, b.index(1100), ledger::encode_balance(r));
      b.writer->commit(batch);
    }
    std::string text = report_file(fixture.book.path(), "M<ENTER>1100<ENTER>J04<ENTER>05<ENTER>O<ENTER><ENTER><F5><SPACE>",
                                   "ACCOUNTS.RPT");
    // 810.00 is checking at the end of May: 1,000.00 - 100 - 50 + 80 - 50 - 70, where the 70 is
    // transaction 6 with its 60 as source and 10 more on its own line.
    std::string line = std::string(55, ' ') + "EXCEPTIONS" + std::string(26, ' ') + "        0.00" +
                       std::string(13, ' ') + " " + "      810.00 ";
    EXPECT_EQ(text.find(line) != std::string::npos, shown) << extra;
    if (shown) {
      // The exceptions line must be the last one of the report, with just the form feed after it.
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
  // Month 00 as the beginning month takes in slot 0, where the December transaction went.
  std::string text = report_file(fixture.book.path(), "M<ENTER>1100<ENTER>J00<ENTER>05<ENTER>O<ENTER><ENTER><F5><SPACE>",
                                 "ACCOUNTS.RPT");
  EXPECT_NE(text.find("BEGINNING MONTH: BEFORE THE YEAR"), std::string::npos);
  // The opening figure stays at 1,000.00 and not 975.00: the 25.00 of December 20 is not taken
  // into it.
  EXPECT_NE(text.find("1100 CHECKING" + std::string(82, ' ') + "    1,000.00 "), std::string::npos);
  EXPECT_EQ(text.find("EXCEPTIONS"), std::string::npos);  // the listing explains the whole movement
}

// Two dates are typed, August 5 under L and then May 12 under C; the later entry wins although its
// date is the earlier one.
TEST(Reports, TheDateOfTheCriteriaEnteredLastHeadsTheReport) {
  ReportBook fixture;
  std::string text = report_file(fixture.book.path(),
                                 "L080526<ENTER>C051226<ENTER><ENTER>O<ENTER><ENTER><F5><SPACE>", "JOURNAL.RPT");
  EXPECT_NE(text.find("\r\n" + std::string(54, ' ') + "May 12, 2026\r\n"), std::string::npos);
  // Two-digit years fall in both centuries: 26 gives 2026 and 99 gives 1999. The second argument
  // puts the day first and moves the comma behind the month.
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
  // Runs as the key after the refused name is typed, so it counts the bells rung up to the refusal
  // and none from the rest of the script.
  run.on_key(static_cast<long>(s.at()) + 1, [&] { bells = run.beeps(); });
  s.add("<C-END>OUT.RPT<ENTER><F5><SPACE><F3>7<ENTER>");
  run.run(s.text(), common::kTransactionsProgram);
  EXPECT_GT(bells, 0);
  EXPECT_EQ(fixture.book.bytes("MASTER.JRN"), before);
  // The second name being accepted shows that the refusal left the prompt open for another try.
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
  // at() gives the index of the screen reached by the keys added so far, so each position has to
  // be taken before the next add. The 15 transactions fill 60 lines against 49 below a heading,
  // which makes two pages and one wait between them.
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
  // One Esc reaches the menu that took two more spaces in the first run.
  EXPECT_EQ(cells(stopped.screens()[after], 21, 28, 21), "ENTER SELECTION (A-O)");
}

TEST(Reports, ThePrinterGetsItsModeStringsAndNothingElseAfterEscape) {
  ReportBook fixture;
  {
    SystemRun run(fixture.book.path());
    run.run("3<ENTER><F5><ESC><F3>7<ENTER>", common::kTransactionsProgram);
    ASSERT_EQ(run.printer().streams().size(), 1u);
    // Even a report given up at the start message sends the closing mode string. The explicit
    // length keeps its NUL bytes, which would otherwise cut the expected string short.
    EXPECT_EQ(run.printer().streams()[0], std::string("\x12\0\0\0\0", 5));
    EXPECT_TRUE(run.printer().jobs()[0].pages.empty()) << "nothing printed";
  }
  SystemRun run(fixture.book.path());
  run.run("3<ENTER><F5><SPACE><F3>7<ENTER>", common::kTransactionsProgram);
  ASSERT_EQ(run.printer().streams().size(), 1u);
  const std::string& printed = run.printer().streams()[0];
  EXPECT_EQ(printed.substr(0, 6), std::string("\x0f\0\0\0\0 ", 6));
  // The last page is ejected before the closing mode string goes out, so the form feed comes
  // first.
  EXPECT_EQ(printed.substr(printed.size() - 6), std::string("\f\x12\0\0\0\0", 6));
  // The printer read the journal as 132-column pages named after the report.
  const machine::PrintedJob& job = run.printer().jobs()[0];
  EXPECT_EQ(job.name, "JOURNAL");
  ASSERT_FALSE(job.pages.empty());
  EXPECT_EQ(job.pages[0].columns, machine::kWideColumns);
}

TEST(Reports, DamageFoundByAReportIsReportedAndLeavesNoHalfFile) {
  ReportBook fixture;
  {
    // May's third entry names transaction 99 of 7.
    std::fstream index(fixture.book.path() / "FDATE.JRN", std::ios::in | std::ios::out | std::ios::binary);
    // Index records are 10 bytes, so the third starts at byte 20 with the low byte of its
    // transaction number; 0x63 is 99. The fixture has checkpointed the book, so the file itself
    // holds the record, and the block's end closes the stream before the program reads it.
    index.seekp(2 * 10);
    index.put('\x63');
  }
  SystemRun run(fixture.book.path());
  int status = run.run("3<ENTER>O<ENTER><ENTER><F5><SPACE><SPACE>", common::kTransactionsProgram);
  EXPECT_EQ(status, common::kFatalStatus);
  // The report was already started when the bad entry was met, so its disk file has to be gone
  // again.
  EXPECT_FALSE(fs::exists(fixture.book.path() / "JOURNAL.RPT"));
  bool told = false;
  // Looks through all 25 rows, so the test does not depend on where the message is placed.
  for (int r = 1; r <= 25; ++r) told = told || run.row_text(r).find("FDATE.JRN") != std::string::npos;
  EXPECT_TRUE(told);
}

// The old file must survive until the start message is answered: opening it for output any earlier
// would already have emptied it.
TEST(Reports, EscapeAtTheStartLeavesAnOldDiskFileAsItWas) {
  ReportBook fixture;
  fixture.book.write_file("JOURNAL.RPT", "LAST WEEK'S REPORT");
  SystemRun run(fixture.book.path());
  run.run("3<ENTER>O<ENTER><ENTER><F5><ESC><F3>7<ENTER>", common::kTransactionsProgram);
  EXPECT_EQ(fixture.book.bytes("JOURNAL.RPT"), "LAST WEEK'S REPORT");
}

// Whole dollars are filled with asterisks to 8 places in the sum line. In the amount field the
// figure with its dollar sign is filled to 12: $4,663.35 has 9 characters and gets three
// asterisks. $9,999,999.99 has 13, so it is printed in full behind a percent sign.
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
    // Every form line ends in a line break, so split returns one empty part beyond the form's own
    // lines.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCheckFormLines) + 1);  // the form and the empty rest
    EXPECT_EQ(lines[7], std::string(7, ' ') + c.sum);
    EXPECT_EQ(lines[9], std::string(49, ' ') + "08/05/26" + std::string(8, ' ') + c.field);
  }
}

}  // namespace
}  // namespace qb::transactions::test
