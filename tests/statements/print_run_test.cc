// Printing the statements of a book: to disk files (one compared whole with text written
// out here), to the screen, and to the printer; Escape stopping the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "program_fixture.h"
#include "support/report_text.h"

namespace qb::statements::test {
namespace {

using qb::test::trial_balance_totals;

// Every report to a disk file under its own name, then F5.
std::string all_to_disk() {
  std::string keys = kToReportList;
  for (char r = 'A'; r <= 'F'; ++r) keys += std::string(1, r) + "<UP><UP><UP><ENTER><ENTER>";
  return keys + "<F5>";
}

// The small book: a sale of 400 in March and rent of 150 in April, both through checking.
class PrintRun : public ::testing::Test {
 protected:
  PrintRun() : book(kChart, 12, 26, 5) {
    post(book, 1100, 3, "400");
    post(book, 4000, 3, "-400");
    post(book, 6000, 4, "150");
    post(book, 1100, 4, "-150");
  }
  LedgerBook book;
};

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// A label padded to the label column.
std::string label(const std::string& text) { return text + sp(33 - static_cast<int>(text.size())); }
std::string ln(const std::string& text) { return text + " \r\n"; }

TEST_F(PrintRun, SixStatementsToDiskFiles) {
  SystemRun run(book.path());
  run.run(all_to_disk(), kStatements);
  for (const char* file : {"BALSHEET.RPT", "INCEXP.RPT", "BALSUM.RPT", "INCSUM.RPT", "TRIALBAL.RPT", "OVERVIEW.RPT"}) {
    std::string text = book.bytes(file);
    EXPECT_NE(text.find("MY COMPANY"), std::string::npos) << file;
    EXPECT_EQ(text.substr(text.size() - 3), "\f\r\n") << file;
  }
  EXPECT_NE(book.bytes("INCEXP.RPT").find("NET INCOME"), std::string::npos);
  EXPECT_NE(book.bytes("OVERVIEW.RPT").find("4000 SALES"), std::string::npos);

  // The summary balance sheet at the year end: every balance after April.
  const std::string rule = ln(sp(33) + std::string(13, '-'));
  const std::string double_rule = ln(sp(33) + std::string(13, '='));
  std::string expected =
      "\r\n" +
      ln(sp(35) + "MY COMPANY") +
      ln(sp(30) + "SUMMARY BALANCE SHEET") +
      ln(sp(40)) + ln(sp(40)) +
      "\r\n" +
      ln(sp(38) + "CURRENT ") +
      ln(sp(39) + "------") +
      ln(sp(39) + "PERIOD" + sp(10)) +
      "\r\n" +
      ln(label("ASSETS")) +
      ln(label("   CASH AND BANK") + "    1,250.00 ") +
      ln(label("   RECEIVABLES") + "      500.00 ") +
      rule +
      ln(label("TOTAL ASSETS") + "    1,750.00 ") +
      "\r\n" +
      ln(label("LIABILITIES")) +
      ln(label("   PAYABLES") + "      300.00 ") +
      rule +
      ln(label("TOTAL LIABILITIES") + "      300.00 ") +
      "\r\n" +
      ln(label("EQUITY")) +
      ln(label("   CAPITAL") + "    1,200.00 ") +
      ln(label("   CURRENT EARNINGS") + "      250.00 ") +
      rule +
      ln(label("TOTAL EQUITY") + "    1,450.00 ") +
      "\r\n" +
      double_rule +
      ln(label("TOTAL LIABILITIES AND EQUITY") + "    1,750.00 ") +
      double_rule;
  for (int i = 0; i < 26 + 4; ++i) expected += " \r\n";  // to line 48, then four empty footings
  expected += "\f\r\n";
  EXPECT_EQ(book.bytes("BALSUM.RPT"), expected);
}

TEST(PrintRunTrialBalance, DebitAndCreditTotalsAgreeOnABalancedBook) {
  LedgerBook book({}, 12, 26, 5, /*demo=*/true);
  post(book, 1100, 2, "1234.56");
  post(book, 4000, 2, "-1234.56");
  SystemRun run(book.path());
  run.run(std::string(kToReportList) + "E<UP><UP><UP><ENTER><ENTER><F5>", kStatements);
  std::vector<double> totals = trial_balance_totals(book.bytes("TRIALBAL.RPT"));
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_GT(totals[0], 1234.56);
  EXPECT_DOUBLE_EQ(totals[0], totals[1]);
}

TEST_F(PrintRun, ToTheScreenAfterAKeyAndAPageAtATime) {
  SystemRun run(book.path());
  std::string start, page;
  // Report C to the screen (keys 3-6), F5 (key 7); key 8 starts the report, key 9 ends its
  // page.
  run.on_key(8, [&] { start = screen_text(run); });
  run.on_key(9, [&] { page = screen_text(run); });
  run.run(std::string(kToReportList) + "C<RIGHT><RIGHT><ENTER><F5><SPACE><SPACE>", kStatements);
  EXPECT_NE(start.find("PRESS SPACEBAR TO STOP & START REPORT"), std::string::npos) << start;
  EXPECT_NE(page.find("TOTAL LIABILITIES AND EQUITY"), std::string::npos) << page;
  EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (A-F) _") << "back at the report list after the page";
}

TEST_F(PrintRun, ToThePrinterWithItsSetUpAfterThePrompt) {
  struct Case {
    const char* answer;  // at "BE SURE PRINTER IS ON"
    bool printed;
  };
  for (const Case& c : std::vector<Case>{{"<SPACE>", true}, {"<ESC>", false}}) {
    LedgerBook b(kChart, 12, 26, 5);
    SystemRun run(b.path());
    std::string prompt;
    run.on_key(6, [&] { prompt = screen_text(run); });
    run.run(std::string(kToReportList) + "C<ENTER><F5>" + c.answer, kStatements);
    EXPECT_NE(prompt.find("BE SURE PRINTER IS ON AND PAPER HAS BEEN INSERTED"), std::string::npos);
    if (!c.printed) {
      EXPECT_TRUE(run.printer().streams().empty()) << "Esc at the prompt prints nothing";
      continue;
    }
    ASSERT_EQ(run.printer().streams().size(), 1u);
    const std::string& printed = run.printer().streams()[0];
    const std::string eighty("\x12\0\0\0\0", 5);  // the 80-column set-up of the book's HARDWARE.LDG
    ASSERT_GT(printed.size(), 10u);
    EXPECT_EQ(printed.substr(0, 5), eighty);
    EXPECT_EQ(printed.substr(printed.size() - 5), eighty) << "and again after the report";
    // The printer read it as an 80-column job named after the report.
    const machine::PrintedJob& job = run.printer().jobs()[0];
    EXPECT_EQ(job.name, "BALSUM");
    ASSERT_FALSE(job.pages.empty());
    for (const auto& page : job.pages) EXPECT_EQ(page.columns, machine::kNarrowColumns);
    EXPECT_NE(job.text().find("SUMMARY BALANCE SHEET"), std::string::npos);
    EXPECT_EQ(job.text().find('\x12'), std::string::npos) << "the set-up is not printed";
  }
}

long count(const std::string& text, const std::string& part) {
  long n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(PrintRun, APrinterThatDidNotTakeTheReportGetsItWholeAgainAfterItsPrompt) {
  struct Case {
    const char* answer;  // at the second "BE SURE PRINTER IS ON", after the refused job
    int jobs;
  };
  for (const Case& c : std::vector<Case>{{"<SPACE>", 1}, {"<ESC>", 0}}) {
    SCOPED_TRACE(c.answer);
    SystemRun run(book.path());
    run.printer().refuse(1);
    const std::vector<std::string>& taken = run.printer().streams();
    std::string prompt;
    run.on_key(7, [&] { prompt = screen_text(run); });
    run.run(std::string(kToReportList) + "C<ENTER><F5><SPACE>" + c.answer, kStatements);
    EXPECT_NE(prompt.find("BE SURE PRINTER IS ON AND PAPER HAS BEEN INSERTED"), std::string::npos) << prompt;
    ASSERT_EQ(static_cast<int>(taken.size()), c.jobs);
    EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (A-F) _");
    if (c.jobs) {
      EXPECT_EQ(count(taken[0], "SUMMARY BALANCE SHEET"), 1) << taken[0];
      continue;
    }
    // What was given up is not printed with the next report.
    run.run(std::string(kToReportList) + "C<ENTER><F5><SPACE>", kStatements);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(count(taken[0], "SUMMARY BALANCE SHEET"), 1) << taken[0];
  }
}

TEST_F(PrintRun, EscapeDuringOutputStopsTheRemainingReports) {
  SystemRun run(book.path());
  const std::string to_disk = "<UP><UP><UP><ENTER><ENTER>";
  long bells = 0;
  run.on_key(15, [&] { bells = run.beeps(); });
  run.run(std::string(kToReportList) + "A" + to_disk + "B" + to_disk + "<F5><AHEAD><ESC>", kStatements);
  EXPECT_EQ(book.bytes("BALSHEET.RPT").find("TOTAL ASSETS"), std::string::npos) << "the report stops at once";
  EXPECT_FALSE(std::filesystem::exists(book.path() / "INCEXP.RPT"));
  EXPECT_GT(run.beeps(), bells);
}

}  // namespace
}  // namespace qb::statements::test
