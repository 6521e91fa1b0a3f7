// Page breaks, pauses and Escape during statement output, and output to the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statement_fixture.h"
#include "statements/statement_engine.h"

namespace qb::statements {
namespace {

using namespace test;

// Ten lines. The titles are centred for the 80-column width: the indent is 41 less half the
// title's length, rounded down, so 7 characters give 37, 13 give 34 and an empty title 41.
const std::string kHeading = "\r\n" + sp(37) + "ACME CO \r\n" + sp(34) + "BALANCE SHEET \r\n" + sp(41) + "\r\n" +
                             sp(41) + "\r\n" + "\r\n" + sp(38) + "CURRENT  \r\n" + sp(39) + "------ \r\n" + sp(39) +
                             "PERIOD" + sp(11) + "\r\n" + "\r\n";
const std::string kFooting = "PAGE FOOT \r\n \r\n \r\n \r\n";

// A line without amounts is the text padded to 33 columns and closed. The text must not be longer:
// a negative count would become a huge size in sp.
std::string label(const std::string& text) { return text + sp(33 - static_cast<int>(text.size())) + " \r\n"; }

// The lines have no account range, so they print as plain text, apart from FF, which breaks the
// page.
ReportFormat labels(const std::vector<std::string>& texts) {
  std::vector<Line> lines;
  for (const std::string& t : texts) lines.push_back({t, "0", "", "", ""});
  return make_format(settings(" 1", "0", "3"), lines);
}

// Produces the reports in order as one run, stopping at Escape; returns the reports begun.
int run_reports(const std::vector<ReportFormat>& formats, FakeSink& sink, RunState& run) {
  ChartView chart = tiny_chart();
  FakeBalances balances;
  StatementContext context{chart, balances, FiscalMaps(12)};
  int begun = 0;
  for (const ReportFormat& f : formats) {
    // Counted before the report is produced, so the one that Escape stops is included.
    ++begun;
    if (produce_report(context, 2, f, run, sink)) break;
  }
  return begun;
}

TEST(StatementPages, FortyBodyLinesToAPage) {
  std::vector<std::string> texts;
  for (int i = 1; i <= 45; ++i) texts.push_back("L" + std::to_string(i));
  std::string expected = kHeading;
  for (int i = 1; i <= 40; ++i) expected += label(texts[i - 1]);
  // After 40 body lines the page gets 8 blank lines. The last page is filled to 46 instead: 5
  // lines and 41 blanks.
  expected += blank_lines(8) + kFooting + "\f\r\n" + kHeading;
  for (int i = 41; i <= 45; ++i) expected += label(texts[i - 1]);
  expected += blank_lines(41) + kFooting + "\f\r\n";
  FakeSink sink;
  RunState run;
  run_reports({labels(texts)}, sink, run);
  EXPECT_EQ(sink.out, expected);
}

TEST(StatementPages, TwoPageBreaksInARowLeaveAPageWithoutHeading) {
  FakeSink sink;
  RunState run;
  run_reports({labels({"ONE", "FF", "FF", "TWO"})}, sink, run);
  // After a page break the heading waits for the next body line, so the second FF closes a page of
  // 46 blanks and the footing alone.
  EXPECT_EQ(sink.out, kHeading + label("ONE") + blank_lines(46) + kFooting + "\f\r\n" + blank_lines(46) + kFooting +
                          "\f\r\n" + kHeading + label("TWO") + blank_lines(45) + kFooting + "\f\r\n");
}

TEST(StatementPages, SpacePausesAndEscapeStopsTheRun) {
  // Probes: two in the denominator pass, one before the first heading, then one per line.
  ReportFormat format = labels({"ONE", "TWO"});
  std::string whole = kHeading + label("ONE") + label("TWO") + blank_lines(44) + kFooting + "\f\r\n";
  {
    FakeSink sink;
    RunState run;
    // The fourth probe belongs to line ONE, and the wait comes after that line. Escape there ends
    // the page with a form feed but no fill or footing.
    sink.polls = {0, 0, 0, kSpaceKey};
    sink.waits = {kEscapeKey};
    EXPECT_EQ(run_reports({format, format}, sink, run), 1);
    EXPECT_EQ(sink.out, kHeading + label("ONE") + "[wait]\f\r\n");
    EXPECT_EQ(sink.bells, 1);
    EXPECT_EQ(run.last_key, kEscapeKey);
  }
  {
    FakeSink sink;
    RunState run;
    sink.polls = {0, 0, 0, kSpaceKey};
    // A key other than Escape resumes: the text is the same but for the wait mark.
    sink.waits = {'A'};
    EXPECT_EQ(run_reports({format, format}, sink, run), 2);
    std::string resumed = whole;
    resumed.insert(kHeading.size() + label("ONE").size(), "[wait]");
    EXPECT_EQ(sink.out, resumed + whole);
  }
  {
    FakeSink sink;  // Escape already in the denominator pass: nothing is written
    RunState run;
    sink.polls = {kEscapeKey};
    EXPECT_EQ(run_reports({format, format}, sink, run), 1);
    EXPECT_EQ(sink.out, "");
    EXPECT_EQ(sink.bells, 1);
  }
}

TEST(StatementPages, ScreenWaitsForAKeyPerPageWithoutFootingBlankLines) {
  ReportFormat format = labels({"ONE", "FF", "TWO"});
  {
    FakeSink screen(common::OutputKind::Screen);
    RunState run;
    EXPECT_EQ(run_reports({format, format}, screen, run), 2);
    // On the screen a key wait takes the place of the form feed, and the blank fill before the
    // footing is dropped.
    std::string one = kHeading + label("ONE") + kFooting + "[wait]" + kHeading + label("TWO") + kFooting + "[wait]";
    EXPECT_EQ(screen.out, one + one);
  }
  {
    FakeSink screen(common::OutputKind::Screen);
    RunState run;
    screen.waits = {kEscapeKey};
    EXPECT_EQ(run_reports({format, format}, screen, run), 1);
    EXPECT_EQ(screen.out, kHeading + label("ONE") + kFooting + "[wait]");
  }
}

// A sink whose printer fails for good: the user gave up at the error prompt.
class FailingPrinter : public FakeSink {
 public:
  FailingPrinter() : FakeSink(common::OutputKind::Printer) {}
  // Thrown before anything is written. produce_report has to turn it into a stop with last_key set
  // to Escape, since run_reports does not catch it.
  void printer_setup(bool) override { throw common::OutputAbandoned{}; }
};

TEST(StatementPages, AbandonedPrinterStopsTheRun) {
  FailingPrinter printer;
  RunState run;
  EXPECT_EQ(run_reports({labels({"ONE"}), labels({"ONE"})}, printer, run), 1);
  EXPECT_EQ(printer.out, "");
  EXPECT_EQ(run.last_key, kEscapeKey);
}

}  // namespace
}  // namespace qb::statements
