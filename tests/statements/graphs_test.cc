// The parts of the bar and trend graphs that need no program: the sign of an account, the
// scale, the least-squares line, and graphs drawn straight onto a plane.
#include <gtest/gtest.h>

#include "machine/machine.h"
#include "statements/bar_graph.h"
#include "statements/graph_screen.h"
#include "statements/graph_series.h"
#include "statements/trend_graph.h"

namespace qb::statements {
namespace {

const FiscalMaps kCalendarYear{12};

GraphSeries current_year(const std::vector<double>& by_month) {
  GraphSeries s;
  for (std::size_t m = 1; m <= 12; ++m) {
    double v = m <= by_month.size() ? by_month[m - 1] : 0;
    s.value[m][1] = v;
    s.widen(v);
  }
  return s;
}

TEST(GraphSign, CreditBalanceClassesGraphTurned) {
  for (const char* label : {"2000 ACCOUNTS PAYABLE", "3000 CAPITAL", "4000 SALES", "7500 INTEREST INCOME"})
    EXPECT_EQ(graph_sign(label), -1) << label;
  for (const char* label : {"1100 CASH", "5000 RENT", "6000 WAGES", "8000 OTHER", ""})
    EXPECT_EQ(graph_sign(label), 1) << label;
}

TEST(GraphScale, TheUnitIsAPowerOfTenTwoPlacesBelowTheLargestMagnitude) {
  struct Case {
    double max, min;
    double unit;
    const char* text;
  };
  const std::vector<Case> cases = {
      {12345, 0, 100, " 100 "}, {8.9, 0, 0.01, " 0.01 "}, {0.2, -8, 0.01, " 0.01 "},
      {50, -98, 0.1, " 0.1 "},   {998, 0, 1, " 1 "},       {999, 0, 10, " 10 "},
      {100, -1500000, 10000, " 10000 "},
  };
  for (const Case& c : cases) {
    GraphScale g = graph_scale(c.max, c.min, c.min <= 0);
    EXPECT_DOUBLE_EQ(g.unit, c.unit) << c.max << " " << c.min;
    EXPECT_EQ(unit_text(g.unit), c.text) << c.max << " " << c.min;
  }
  EXPECT_EQ(graph_scale(0.5, 0.1, false).max, 1) << "a largest magnitude below 1 counts as 1";
}

TEST(GraphScreen, ALongTitleStartsAtColumnOneAndIsCutAtColumnForty) {
  machine::Machine m;
  const std::string title(38, 'T');  // the longest title an account can have
  set_up_graph_screen(m.graphics, graph_scale(100, 0, false), title, false, "BAR-1100");
  EXPECT_EQ(m.graphics.text_at(1, 1).ch, '*');
  EXPECT_EQ(m.graphics.text_at(1, 40).ch, 'T');
  EXPECT_EQ(m.graphics.text_at(2, 1).ch, 'S') << "row 2 keeps the scale";
  EXPECT_EQ(m.graphics.colour_number(0), machine::pc_colour::kBlack) << "black without a colour display";
}

TEST(TrendLine, ASinglePeriodGivesAFlatLineAtItsFigure) {
  GraphSeries s = current_year({10, 20, 30, 40, 250});
  TrendLine t = trend_line(s, kCalendarYear, 5, 5);
  EXPECT_EQ(t.first_period, 5);
  EXPECT_EQ(t.last_period, 5);
  EXPECT_FLOAT_EQ(t.slope, 0);
  EXPECT_FLOAT_EQ(t.first, 250);
  EXPECT_FLOAT_EQ(t.last, 250);

  machine::Machine m;
  draw_trend_graph(m.graphics, s, t, kCalendarYear, GraphTitles{"RENT", "TREND-6000"}, true);
  EXPECT_EQ(m.graphics.pixel(31, 16), 2);
  EXPECT_EQ(m.graphics.pixel(317, 16), 2);
  EXPECT_EQ(m.graphics.pixel(174, 16), 2);
}

TEST(TrendLine, FitsTheCurrentYearFromTheFirstTrendMonthToTheOpenMonth) {
  // A fiscal year ending in June: July is period 1; the trend month October is period 4.
  const FiscalMaps june{6};
  GraphSeries s;
  const std::array<double, 13> by_month = {0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 100, 110, 120};
  for (std::size_t m = 1; m <= 12; ++m) {
    s.value[m][1] = by_month[m];
    s.widen(by_month[m]);
  }
  TrendLine t = trend_line(s, june, 10, 12);  // periods 4, 5, 6: 100, 110, 120
  EXPECT_EQ(t.first_period, 4);
  EXPECT_EQ(t.last_period, 6);
  EXPECT_NEAR(t.slope, 10, 1e-3);
  EXPECT_NEAR(t.intercept, 60, 1e-3);
  EXPECT_NEAR(t.first, 70, 1e-3);
  EXPECT_NEAR(t.last, 180, 1e-3);
  // A trend month that has not come yet in this fiscal year starts at period 1.
  EXPECT_EQ(trend_line(s, june, 3, 12).first_period, 1);
}

TEST(TrendGraph, FiguresWellAboveZeroStillFillThePlot) {
  // A bank balance: 1,000, 1,000, 1,500, 1,500, 1,500; the line runs from 1,000 at
  // period 1 to 2,650 at period 12, so those are the bottom and the top of the plot.
  GraphSeries s = current_year({1000, 1000, 1500, 1500, 1500});
  TrendLine t = trend_line(s, kCalendarYear, 1, 5);
  EXPECT_FLOAT_EQ(t.first, 1000);
  EXPECT_FLOAT_EQ(t.last, 2650);
  machine::Machine m;
  draw_trend_graph(m.graphics, s, t, kCalendarYear, GraphTitles{"CHECKING", "TREND-1100"}, true);
  EXPECT_EQ(m.graphics.pixel(31, 160), 2);
  EXPECT_EQ(m.graphics.pixel(317, 16), 2);
  EXPECT_EQ(m.graphics.pixel(319, 160), 3) << "the zero line is held at the bottom";
}

TEST(BarGraph, FiguresThatAreAllNegativeHangFromTheTopWithinThePlot) {
  GraphSeries s;
  for (std::size_t m = 1; m <= 12; ++m) {
    s.value[m][1] = -100;
    s.value[m][2] = -50;
    s.widen(-100);
    s.widen(-50);
  }
  machine::Machine m;
  draw_bar_graph(m.graphics, s, kCalendarYear, GraphTitles{"ALLOWANCE", "BAR-1300"}, true, false);
  EXPECT_EQ(m.graphics.pixel(319, 17), 3) << "the zero line near the top";
  // February's bars (January's are partly under the axis figures' minus signs).
  EXPECT_EQ(m.graphics.pixel(52, 158), 1) << "-100 hangs down to y 158";
  EXPECT_EQ(m.graphics.pixel(52, 159), 0) << "and no further";
  EXPECT_EQ(m.graphics.pixel(59, 88), 2) << "-50 half as far";
  EXPECT_EQ(m.graphics.pixel(59, 89), 0);
}

}  // namespace
}  // namespace qb::statements
