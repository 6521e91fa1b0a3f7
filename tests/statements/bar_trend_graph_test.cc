// The bar and trend graph item: naming the account, and the bars, lines, zero line and
// texts it draws, looked at on the graphics plane while each graph is shown.
#include <gtest/gtest.h>

#include "graph_fixture.h"
#include "menu/screen_expect.h"

namespace qb::statements::test {
namespace {

using machine::Graphics;
using qb::test::expect_placed;

constexpr const char* kToGraph = "3<ENTER>";

// The bars of period p (1..12) and series s (1..3) start at this x and are 7 pixels wide.
int bar_x(int p, int s) { return 24 + 25 * (p - 1) + 7 * (s - 1); }

class BarTrendGraph : public ::testing::Test {
 protected:
  // The year ends in December and month 5 is open, which is why five periods enter the trend.
  BarTrendGraph() : book(kChart, 12, 26, 5) {}
  // Draws the bar graph of `account`, then the trend graph; `bar` and `trend` look at them.
  template <class Bar, class Trend>
  void draw(const std::string& account, Bar bar, Trend trend) {
    SystemRun run(book.path());
    const std::string to_bars = std::string(kToGraph) + account + "<ENTER><F6>";
    int looked = 0;
    // The hook runs just before the given key is taken. The first Space leaves the bar graph, so
    // the trend graph is on show before the second, two keys after to_bars.
    run.on_key(key_count(to_bars) + 2, [&] {
      ++looked;
      trend(run.machine.graphics);
    });
    look_after(run, to_bars, "<SPACE><SPACE>", [&] {
      ++looked;
      bar(run.machine.graphics);
    });
    // Expectations inside a hook that did not run would be skipped unnoticed; the count shows that
    // both graphs were looked at.
    EXPECT_EQ(looked, 2);
    EXPECT_FALSE(run.machine.graphics.active());
    EXPECT_EQ(run.text(10, 22, 12), "ACCOUNT NAME") << "back at the account entry";
    EXPECT_EQ(run.text(10, 36, 4), "____") << "with an empty field";
  }
  LedgerBook book;
};

TEST_F(BarTrendGraph, TheAccountIsNamedByTitleAndAWrongOneAsksAgain) {
  SystemRun run(book.path());
  std::string offered;
  // ZZ matches nothing; CH offers 1100 CHECKING, Esc drops the offer, and the second CH brings it
  // back for the final Enter to accept.
  const std::string browse = std::string(kToGraph) + "ZZ<ENTER>CH<ENTER><ESC>CH<ENTER>";
  run.on_key(key_count(browse) + 1, [&] { offered = run.text(10, 36, 14); });
  long before = 0;
  // Taken before the first Z, so bells rung on the way here do not count.
  run.on_key(key_count(kToGraph) + 1, [&] { before = run.beeps(); });
  run.run(browse + "<ENTER>", kStatements);
  EXPECT_EQ(run.beeps() - before, 2) << "ZZ is no account; Esc while browsing";
  EXPECT_EQ(offered, "1100 CHECKING ");
  expect_placed(run, {{2, 33, "BAR/TREND GRAPH", 0x0F},
                      {10, 22, "ACCOUNT NAME", 0x0E},
                      {10, 36, "1100 CHECKING", 0x0B},
                      {22, 32, "ENTER SELECTION _", 0x0F},
                      {25, 16, "CANCEL", 0x0E},
                      {25, 42, "GRAPH", 0x0E}});
  EXPECT_EQ(run.cursor().row, 22);
  // The selection text starts in column 32, and its underscore is 16 further on.
  EXPECT_EQ(run.cursor().col, 48);
}

TEST_F(BarTrendGraph, F2NamesAnotherAccountAndF3GoesBackToTheMenu) {
  SystemRun run(book.path());
  std::string entry_row;
  const std::string again = std::string(kToGraph) + "4000<ENTER><F2>";
  run.on_key(key_count(again) + 1, [&] { entry_row = run.text(22, 30, 21); });
  run.run(again + "<F3>", kStatements);
  EXPECT_EQ(entry_row, std::string(21, ' ')) << "the selection box is gone";
  EXPECT_EQ(run.text(20, 30, 23), "ENTER SELECTION (1-4) _");
}

TEST_F(BarTrendGraph, AnExpenseAccountGraphsItsMonthlyChanges) {
  post(book, 6000, 1, "100");
  post(book, 6000, 3, "300");
  draw(
      "6000",
      [](const Graphics& g) {
        // 0 to 300: 144 / 301 pixels a dollar, the zero line at y 160.
        EXPECT_EQ(g.pixel(319, 160), 3);
        // 100 * 144 / 301 is 47.8, rounded to 48, and 160 - 48 is 112, the bar's top pixel.
        EXPECT_EQ(g.pixel(bar_x(1, 1), 112), 1) << "January's 100: 48 pixels";
        EXPECT_EQ(g.pixel(bar_x(1, 1), 111), 0);
        // The bar shows the month's own change; the two postings together would make 400.
        EXPECT_EQ(g.pixel(bar_x(3, 1) + 3, 16), 1) << "March's change of 300 reaches the top";
        EXPECT_EQ(g.pixel(bar_x(4, 1), 159), 0) << "April changed nothing";
        EXPECT_EQ(grid_text(g, 1, 17, 10), "** RENT **");
        EXPECT_EQ(grid_text(g, 2, 1, 10), "SCALE: 1 X");
        EXPECT_EQ(grid_text(g, 3, 1, 3), "300");
        EXPECT_EQ(grid_text(g, 12, 1, 3), "150");
        EXPECT_EQ(grid_text(g, 20, 1, 3), "  0");
        // Month names are written downwards, one letter to a text row.
        EXPECT_EQ(grid_text(g, 21, 5, 10), "J  F  M  A");
        EXPECT_EQ(grid_text(g, 22, 5, 10), "a  e  a  p");
      },
      [](const Graphics& g) {
        // Periods 1-5 hold 100, 0, 300, 0, 0: the trend runs from 120 at period 1 to -100
        // at period 12; the figures from -100 to 300 put the zero line at y 124.
        EXPECT_EQ(g.pixel(319, 124), 3);
        // Least squares over the five periods: the mean is 80 at period 3 and the slope -200 / 10
        // = -20, so period 1 gets 80 + 40 = 120. At 144 / 401 pixels a dollar that is 43 above y
        // 124.
        EXPECT_EQ(g.pixel(31, 81), 2) << "the trend line at period 1";
        EXPECT_EQ(g.pixel(317, 160), 2) << "and at period 12";
        // Points on the lines are 26 pixels apart from x 31, where the bars' periods are 25 apart:
        // March is at 31 + 52 = 83.
        EXPECT_EQ(g.pixel(83, 16), 1) << "March on the current-year line";
        EXPECT_EQ(g.pixel(57, 124), 1) << "February on it, at zero";
        EXPECT_EQ(grid_text(g, 25, 3, 7), "CURRENT");
        EXPECT_EQ(grid_text(g, 25, 18, 5), "TREND");
        EXPECT_EQ(grid_text(g, 12, 1, 3), "100");
        EXPECT_EQ(grid_text(g, 20, 1, 4), "100-");
      });
}

TEST_F(BarTrendGraph, AllPositiveFiguresStandOnAZeroLineAtTheBottomAndTheTallestReachesTheTop) {
  post(book, 1100, 3, "500");  // the balance: 1,000 to February, 1,500 from March
  // Posted to slot 0, the beginning balance, so the previous year already stands at 800 in period
  // 1.
  post(book, 1100, 0, "800", 12, ledger::kPreviousBalanceFile);
  draw(
      "1100",
      [](const Graphics& g) {
        EXPECT_EQ(g.pixel(319, 160), 3) << "the zero line";
        EXPECT_EQ(g.pixel(bar_x(3, 1), 16), 1) << "1,500 reaches y 16";
        EXPECT_EQ(g.pixel(bar_x(3, 1), 15), 0);
        // At 144 / 1,501 pixels a dollar, 1,000 is 96 pixels, up to y 64, and the 800 below is 77,
        // up to y 83.
        EXPECT_EQ(g.pixel(bar_x(1, 1), 64), 1) << "an asset graphs its balance: 1,000";
        EXPECT_EQ(g.pixel(bar_x(1, 1), 63), 0);
        EXPECT_EQ(g.pixel(bar_x(12, 1), 16), 1) << "the balance stays 1,500";
        EXPECT_EQ(g.pixel(bar_x(1, 2), 83), 2) << "the previous year's 800";
        EXPECT_EQ(g.pixel(bar_x(1, 2), 82), 0);
        EXPECT_EQ(g.pixel(bar_x(1, 3) + 3, 160), 3) << "no budget: a flat bar on the zero line";
        EXPECT_EQ(g.pixel(bar_x(1, 3) + 3, 159), 0);
        EXPECT_EQ(g.pixel(bar_x(12, 3) + 6, 160), 3) << "the last bar ends at x 319";
        // The legend's colour samples lie on y 190 at x 4, 120 and 237, one place for each series.
        EXPECT_EQ(g.pixel(4, 190), 1);
        EXPECT_EQ(g.pixel(120, 190), 2);
        EXPECT_EQ(g.pixel(237, 190), 0) << "two legend entries without a budget";
        EXPECT_EQ(grid_text(g, 25, 3, 37), "CURRENT " + std::string(7, ' ') + "PREVIOUS" + std::string(14, ' '));
        // The labels here have at most three digits, so 1,500 is shown as 150 in tens, and the
        // middle label 75 stands for 750.
        EXPECT_EQ(grid_text(g, 2, 1, 11), "SCALE: 10 X");
        EXPECT_EQ(grid_text(g, 3, 1, 3), "150");
        EXPECT_EQ(grid_text(g, 12, 1, 3), " 75");
        EXPECT_EQ(grid_text(g, 20, 1, 3), "  0");
      },
      [](const Graphics&) {});
}

TEST_F(BarTrendGraph, NegativeFiguresMoveTheZeroLineUpAndHangBelowIt) {
  post(book, 1100, 4, "-1500");  // 1,000 to March, -500 from April
  draw(
      "1100",
      [](const Graphics& g) {
        // -500 to 1,000: 144 / 1,501 pixels a dollar, zero at y 112.
        EXPECT_EQ(g.pixel(319, 112), 3);
        EXPECT_EQ(g.pixel(bar_x(1, 1), 16), 1);
        // The bar runs from y 112 down to 160, as 500 * 144 / 1,501 is 48 pixels.
        EXPECT_EQ(g.pixel(bar_x(4, 1), 150), 1) << "April's -500 hangs below the zero line";
        EXPECT_EQ(g.pixel(bar_x(4, 1), 105), 0);
        EXPECT_EQ(grid_text(g, 3, 1, 3), "100");
        // Halfway between -500 and 1,000 is 250, shown in tens; a negative label has its minus
        // behind the digits.
        EXPECT_EQ(grid_text(g, 12, 1, 3), " 25");
        EXPECT_EQ(grid_text(g, 20, 1, 4), " 50-");
      },
      [](const Graphics&) {});
}

TEST_F(BarTrendGraph, AnIncomeAccountTurnsItsSignSoIncomeStandsAboveTheLine) {
  // Income is posted as a negative amount. With the sign turned, the 300 fills the plot from just
  // above the zero line at y 160 up to the top at y 16.
  post(book, 4000, 2, "-300");
  draw(
      "4000",
      [](const Graphics& g) {
        EXPECT_EQ(g.pixel(bar_x(2, 1), 16), 1);
        EXPECT_EQ(g.pixel(bar_x(2, 1), 159), 1);
      },
      [](const Graphics&) {});
}

}  // namespace
}  // namespace qb::statements::test
