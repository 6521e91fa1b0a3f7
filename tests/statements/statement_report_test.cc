// Statements A-E written out whole: input format, produce_report, expected text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statement_fixture.h"
#include "statements/statement_engine.h"

namespace qb::statements {
namespace {

using namespace test;

// What one run shares between reports. A test that writes Book() afresh starts with its own
// balances, read counts and run state.
struct Book {
  ChartView chart = tiny_chart();
  FakeBalances balances;
  RunState run;
  bool budget_in_use = false;

  std::string produce(int report, const ReportFormat& format, FakeSink& sink) {
    StatementContext context{chart, balances, FiscalMaps(12), budget_in_use};
    produce_report(context, report, format, run, sink);
    return sink.out;
  }
  std::string produce(int report, const ReportFormat& format) {
    FakeSink sink;
    return produce(report, format, sink);
  }
};

const std::string kFooting = "PAGE FOOT \r\n"
                             " \r\n"
                             " \r\n"
                             " \r\n";

TEST(StatementReport, BalanceSheetPage) {
  // Line fields are text, indent, first and last account, sign. ## prints one line for each
  // account in the range, TOTAL ASSETS prints the sum of its range, and - and = draw rules. A sign
  // of -1 turns credit balances positive: payables of -300 print as 300.00.
  ReportFormat format = make_format(settings(" 1", "0", "3"), {
                                                                  {"ASSETS", "0", "0", "0", "1"},
                                                                  {"##", "2", "1000", "1999", "1"},
                                                                  {"-", "", "", "", ""},
                                                                  {"TOTAL ASSETS", "4", "1000", "1999", "1"},
                                                                  {"=", "", "", "", ""},
                                                                  {"LIABILITIES", "0", "", "", ""},
                                                                  {"##", "2", "2000", "3999", "-1"},
                                                                  {"EMPTY RANGE", "0", "1300", "1399", "1"},
                                                                  {"BLANK SIGN", "0", "1100", "1100", ""},
                                                              });
  // From month 0 the balance itself is shown: cash at the end of March is 1000 + 3 * 100 =
  // 1,300.00, and with 500 and 2,000 it makes 3,800.00. Account 1500 comes before 2000 although
  // its record is the last. A blank sign counts as 0, so 1,300 prints as 0.00. Twelve body lines
  // and 34 blanks make 46.
  std::string expected =
      "\r\n"
      "                                     ACME CO \r\n"
      "                                  BALANCE SHEET \r\n"
      "                                         \r\n"
      "                                         \r\n"
      "\r\n"
      "                                      CURRENT  \r\n"
      "                                       ------ \r\n"
      "                                       PERIOD           \r\n"
      "\r\n"
      "ASSETS                            \r\n"
      "  1100 CASH IN BANK                  1,300.00  \r\n"
      "  1200 ACCOUNTS RECEIVABLE             500.00  \r\n"
      "  1500 EQUIPMENT                     2,000.00  \r\n"
      "                                 ------------- \r\n"
      "    TOTAL ASSETS                     3,800.00  \r\n"
      "                                 ============= \r\n"
      "LIABILITIES                       \r\n"
      "  2000 ACCOUNTS PAYABLE                300.00  \r\n"
      "  3000 CAPITAL                       3,200.00  \r\n"
      "EMPTY RANGE                              0.00  \r\n"
      "BLANK SIGN                               0.00  \r\n" +
      blank_lines(34) + kFooting + "\f\r\n";
  EXPECT_EQ(Book().produce(1, format), expected);
}

TEST(StatementReport, RatioColumnOnlyWithADenominator) {
  std::vector<Line> lines = {
      {"SALES", "0", "4000", "4999", "-1"},
      {"RENT", "0", "5000", "5999", "1"},
      {"-", "", "", "", ""},
      {"NET", "0", "4000", "5999", "-1"},
  };
  // Sales move by 3 * -250 and rent by 3 * 150 since the Beginning slot. The denominator range
  // 4000-4999 amounts to 750, so rent is 450 / 750 = 0.60 and net 300 / 750 = 0.40.
  ReportFormat with_ratio = make_format(settings(" 1", "1", "3", "0", "", "", "N", "4000", "4999"), lines);
  std::string expected = "\r\n" + sp(37) + "ACME CO \r\n" + sp(34) + "BALANCE SHEET \r\n" + sp(41) + "\r\n" +
                         sp(41) + "\r\n" + "\r\n" + sp(42) + "CURRENT  \r\n" + sp(39) + "-------------- \r\n" +
                         sp(39) + "PERIOD   RATIO" + sp(11) + "\r\n" + "\r\n" +
                         "SALES" + sp(28) + "      750.00    1.00  \r\n" +
                         "RENT" + sp(29) + "      450.00    0.60  \r\n" +
                         sp(33) + "-------------  ------ \r\n" +
                         "NET" + sp(30) + "      300.00    0.40  \r\n" + blank_lines(42) + kFooting + "\f\r\n";
  EXPECT_EQ(Book().produce(2, with_ratio), expected);

  // A denominator range without accounts: no ratio heading, column or rule segment.
  ReportFormat no_ratio = make_format(settings(" 1", "1", "3", "0", "", "", "N", "6000", "6999"), lines);
  std::string out = Book().produce(2, no_ratio);
  EXPECT_EQ(out.find("RATIO"), std::string::npos);
  EXPECT_NE(out.find("\r\nSALES" + sp(28) + "      750.00  \r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\n" + sp(33) + "------------- \r\n"), std::string::npos);
}

TEST(StatementReport, ComparisonWithYearToDateIsLaidOutFor132Columns) {
  // March alone in both sources. Cash goes from 1,200 to 1,300, a period of 100.00 with 1,300.00
  // to date; the previous year holds 800 in each slot, so its period is 0.00 and its year to date
  // 800.00.
  ReportFormat format = make_format(settings(" 1", "3", "3", " 3", "3", "3", "N", "", "", "Y"),
                                    {{"##", "2", "1100", "1100", "1"}, {"-", "", "", "", ""}});
  // A printer sink shows the width chosen before the text and the reset after it.
  FakeSink printer(common::OutputKind::Printer);
  // At 132 columns the titles centre from 67 instead of 41, so ACME CO is indented by 63.
  std::string expected = "[132]\r\n" + sp(63) + "ACME CO \r\n" + sp(60) + "BALANCE SHEET \r\n" + sp(67) + "\r\n" +
                         sp(67) + "\r\n" + "\r\n" + sp(46) + "CURRENT " + sp(23) + "PREVIOUS \r\n" + sp(39) +
                         std::string(21, '-') + sp(10) + std::string(21, '-') + " \r\n" + sp(39) +
                         "PERIOD   YEAR-TO-DATE" + sp(10) + "PERIOD   YEAR-TO-DATE \r\n" + "\r\n" +
                         "  1100 CASH IN BANK" + sp(14) +
                         "      100.00       1,300.00            0.00         800.00  \r\n" + sp(33) +
                         "-------------  -------------   -------------  ------------- \r\n" + blank_lines(44) +
                         kFooting + "\f\r\n[reset]";
  EXPECT_EQ(Book().produce(1, format, printer), expected);
}

TEST(StatementReport, WidthDependsOnComparisonWithYearToDateOrItsRatio) {
  // The set-up mark and the first title's indent together show the width: 37 at 80 columns, 63 at
  // 132.
  std::string narrow = "[80]\r\n" + sp(37) + "ACME CO \r\n";
  std::string wide = "[132]\r\n" + sp(63) + "ACME CO \r\n";
  // The comparison's ratio needs a base other than 0. From month 0 the previous year's cash is
  // 800, which adds the column and needs the wide page; for March alone it is 800 - 800 = 0, so
  // the page stays narrow.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {settings(" 1", "3", "3", " 3", "3", "3"), narrow},                      // comparison alone
      {settings(" 1", "3", "3", " 3", "0", "3", "N", "1100", "1100"), wide},   // with a ratio to it
      {settings(" 1", "3", "3", " 3", "3", "3", "N", "1100", "1100"), narrow}, // its ratio base is 0
      {settings(" 1", "3", "3", "0", "", "", "N", "", "", "Y"), narrow},       // year-to-date alone
  };
  for (const auto& [s, start] : cases) {
    FakeSink printer(common::OutputKind::Printer);
    std::string out = Book().produce(2, make_format(s, {{"##", "0", "1100", "1100", "1"}}), printer);
    EXPECT_EQ(out.substr(0, start.size()), start) << s[11] << s[12] << s[15];
  }
  // The comparison source heading follows the first column.
  std::string out = Book().produce(2, make_format(settings(" 1", "3", "3", " 3", "3", "3"), {}));
  // No report lines are needed here: the heading is written even so.
  EXPECT_NE(out.find("\r\n" + sp(38) + "CURRENT " + sp(8) + "PREVIOUS \r\n"), std::string::npos);
}

TEST(StatementReport, TrialBalanceCreditColumnAndTotals) {
  ReportFormat format = make_format(settings(" 1", "0", "3"), {{"##", "0", "1000", "8999", "1"}});
  // Balances above 0 go to the debit column, those below 0 to the credit column without their
  // sign. Debits are 1,300 + 500 + 2,000 + 450 = 4,250; credits are 300 + 3,200 + 750 + 30 =
  // 4,280. The totals are printed even when they differ. This heading has 7 lines instead of 10,
  // so 11 body lines take 38 blanks, and the page still has 60 lines with the footing.
  std::string expected =
      "\r\n" + sp(37) + "ACME CO \r\n" + sp(34) + "BALANCE SHEET \r\n" + sp(41) + "\r\n" + sp(41) + "\r\n" +
      sp(43) + "   DEBIT          CREDIT     \r\n" +
      sp(43) + "------------   ------------ \r\n" +
      "1100 CASH IN BANK" + sp(26) + "    1,300.00  \r\n" +
      "1200 ACCOUNTS RECEIVABLE" + sp(19) + "      500.00  \r\n" +
      "1500 EQUIPMENT" + sp(29) + "    2,000.00  \r\n" +
      "2000 ACCOUNTS PAYABLE" + sp(22) + sp(15) + "      300.00  \r\n" +
      "3000 CAPITAL" + sp(31) + sp(15) + "    3,200.00  \r\n" +
      "4000 SALES" + sp(33) + sp(15) + "      750.00  \r\n" +
      "5000 RENT" + sp(34) + "      450.00  \r\n" +
      "7500 INTEREST INCOME" + sp(23) + sp(15) + "       30.00  \r\n" +
      sp(43) + "------------   ------------ \r\n" +
      "     TOTALS" + sp(32) + "    4,250.00       4,280.00  \r\n" +
      sp(43) + "============   ============ \r\n" + blank_lines(38) + kFooting + "\f\r\n";
  EXPECT_EQ(Book().produce(kTrialBalance, format), expected);
}

TEST(StatementReport, TitlesWithoutNumbersAndWholeDollars) {
  // Y in the rounding setting drops the cents, and the final N drops the account number in front
  // of each title.
  ReportFormat format = make_format(settings(" 1", "0", "3", "0", "", "", "Y", "", "", "N", "N"),
                                    {{"##", "1", "1100", "1200", "1"}});
  std::string out = Book().produce(1, format);
  EXPECT_NE(out.find("\r\n CASH IN BANK" + sp(20) + "       1,300  \r\n ACCOUNTS RECEIVABLE" + sp(13) +
                     "         500  \r\n"),
            std::string::npos)
      << out;
}

TEST(StatementReport, BudgetFormatWithoutABudgetPrintsZeros) {
  ReportFormat format = make_format(settings(" 2", "0", "3", " 2", "0", "3"), {{"SALES", "0", "4000", "4000", "-1"}});
  // Sales have a budget of -600 by March, yet nothing is read while budget_in_use is false.
  Book without;
  std::string out = without.produce(2, format);
  EXPECT_EQ(without.balances.reads(kBudget), 0);
  EXPECT_NE(out.find("\r\nSALES" + sp(28) + "        0.00            0.00  \r\n"), std::string::npos) << out;

  // A second Book, so the new flag meets fresh balances. The sign of -1 turns the -600 into 600.00
  // in both columns.
  Book with;
  with.budget_in_use = true;
  out = with.produce(2, format);
  EXPECT_NE(out.find("\r\nSALES" + sp(28) + "      600.00          600.00  \r\n"), std::string::npos) << out;
  EXPECT_NE(out.find(sp(38) + "BUDGET  " + sp(8) + "BUDGET   \r\n"), std::string::npos);
}

}  // namespace
}  // namespace qb::statements
