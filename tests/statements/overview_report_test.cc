// The overview (report F) written out whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statement_fixture.h"
#include "statements/statement_engine.h"

namespace qb::statements {
namespace {

using namespace test;

// Lays out the overview for the tiny chart in a year that ends in December and returns all the
// text the sink took. The sink and the run state stay with the caller, so a test can choose the
// kind of output beforehand and read the line count afterwards.
std::string produce(const ReportFormat& format, FakeSink& sink, RunState& run) {
  ChartView chart = tiny_chart();
  FakeBalances balances;
  StatementContext context{chart, balances, FiscalMaps(12)};
  produce_report(context, kOverview, format, run, sink);
  return sink.out;
}

TEST(OverviewReport, BalancesAndActivityByMonth) {
  ReportFormat format = make_format(settings(" 1", "1", "3", "0", "", "", "N", "2000", "4999"), {});
  // A heading is centred on 80 columns with its blanks rounded up: ACME CO has 7 characters, (80 -
  // 7) / 2 is 36.5, so 37 blanks. An empty heading still gets 40 blanks and the blank that ends
  // each heading line.
  std::string expected = "\r\n" + sp(37) + "ACME CO \r\n" + sp(34) + "BALANCE SHEET \r\n" + sp(41) + "\r\n" +
                         sp(41) + "\r\n" +
                         "January   February  March      \r\n"
                         "--------- --------- ---------  \r\n"
                         "2000 ACCOUNTS PAYABLE \r\n"
                         "   300.00-   300.00-   300.00- \r\n"
                         "\r\n"
                         "3000 CAPITAL \r\n"
                         " 3,200.00  3,200.00  3,200.00  \r\n"
                         "\r\n"
                         "4000 SALES \r\n"
                         "   250.00    250.00    250.00  \r\n"
                         "\r\n" +
                         blank_lines(37) + "PAGE FOOT \r\n \r\n \r\n \r\n\f\r\n";
  FakeSink sink;
  RunState run;
  EXPECT_EQ(produce(format, sink, run), expected);
  EXPECT_EQ(run.page_lines, 46);
}

TEST(OverviewReport, MoreThanFiveMonthsAreLaidOutFor132Columns) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"5", "[80]\r\n" + sp(37) + "ACME CO \r\n"},
      {"6", "[132]\r\n" + sp(63) + "ACME CO \r\n"},
  };
  // Five months still fit the narrow set-up and the sixth switches to the wide one. The centring
  // moves with it: (132 - 7) / 2 is 62.5, so 63 blanks.
  for (const auto& [to, start] : cases) {
    FakeSink printer(common::OutputKind::Printer);
    RunState run;
    std::string out =
        produce(make_format(settings(" 1", "1", to, "0", "", "", "Y", "1100", "1100"), {}), printer, run);
    EXPECT_EQ(out.substr(0, start.size()), start);
    // "[reset]" is 7 characters long.
    EXPECT_EQ(out.substr(out.size() - 7), "[reset]");
  }
  FakeSink sink;
  RunState run;
  // Starting at month 0 puts a Beginning column before January, so months 0 to 2 give three
  // figures.
  std::string out = produce(make_format(settings(" 1", "0", "2", "0", "", "", "Y", "1100", "1100"), {}), sink, run);
  EXPECT_NE(out.find("\r\nBeginning January   February   \r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\n    1,000     1,100     1,200  \r\n"), std::string::npos);
}

}  // namespace
}  // namespace qb::statements
