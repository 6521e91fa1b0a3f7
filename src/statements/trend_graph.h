#pragma once
// The trend graph of one account: the current year's figures over the trend periods and
// their least-squares line drawn across the whole fiscal year.
#include "machine/graphics.h"
#include "statements/bar_graph.h"
#include "statements/fiscal_maps.h"
#include "statements/graph_series.h"

namespace qb::statements {

struct TrendLine {
  int first_period = 1;  // the trend periods, fiscal periods 1..12
  int last_period = 1;
  float slope = 0;
  float intercept = 0;
  float first = 0;  // the line at period 1
  float last = 0;   // and at period 12
  // The extremes of the figures and of the two ends of the line.
  double max = 0.00000001;
  double min = 100'000'000;
};

// The least-squares line through the current year's figures from the period of
// `trend_month` to the period of `current_month`. A single period gives a flat line at its
// figure. A trend month that falls after the current month in the fiscal year (or is no
// month) starts the trend at the first period.
TrendLine trend_line(const GraphSeries& series, const FiscalMaps& maps, int trend_month, int current_month);

// Leaves the plane in the graphics mode.
void draw_trend_graph(machine::Graphics& plane, const GraphSeries& series, const TrendLine& trend,
                      const FiscalMaps& maps, const GraphTitles& titles, bool colour_display);

}  // namespace qb::statements
