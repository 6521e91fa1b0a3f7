/*
 * Fits a least-squares line to one account's current-year figures and draws both on the graphics
 * plane. trend_line runs first: it settles the periods, fits the line and collects the extremes,
 * from which draw_trend_graph takes its vertical scale. Both need the same series and maps,
 * because the figures are read again while drawing.
 */
#include "statements/trend_graph.h"

#include <algorithm>

#include "statements/graph_screen.h"

namespace qb::statements {
namespace {

constexpr int kCurrentColour = 1;
constexpr int kTrendColour = 2;
constexpr int kPeriodStep = 26;
constexpr int kPeriodOffset = 5;

// Period 1 lies at x 31 and period 12 at x 317.
int period_x(int p) { return kPeriodStep * p + kPeriodOffset; }

double current_value(const GraphSeries& series, const FiscalMaps& maps, int p) {
  return series.value[static_cast<std::size_t>(maps.month_of_period(p))][1];
}

}  // namespace

TrendLine trend_line(const GraphSeries& series, const FiscalMaps& maps, int trend_month, int current_month) {
  TrendLine t;
  t.last_period = std::max(1, maps.period_of_month(current_month));
  t.first_period = maps.period_of_month(trend_month);
  // Keeps first_period within 1..last_period, so that n is at least 1 in the divisions below.
  if (t.first_period < 1 || t.first_period > t.last_period) t.first_period = 1;
  const int n = t.last_period - t.first_period + 1;
  float sum_p = 0;
  int sum_p2 = 0;
  float sum_v = 0;
  double sum_pv = 0;
  auto widen = [&t](double v) {
    t.max = std::max(t.max, v);
    t.min = std::min(t.min, v);
  };
  for (int p = t.first_period; p <= t.last_period; ++p) {
    const double v = current_value(series, maps, p);
    sum_p += static_cast<float>(p);
    sum_p2 += p * p;
    sum_v += static_cast<float>(v);
    sum_pv += p * v;
    widen(v);
  }
  const float mean_p = sum_p / static_cast<float>(n);
  const float mean_v = sum_v / static_cast<float>(n);
  float variance = static_cast<float>(sum_p2) / static_cast<float>(n) - mean_p * mean_p;
  // A single period has no spread; 1 stands in to avoid a division by zero.
  if (variance == 0) variance = 1;
  // Figures 10, 20 and 30 in periods 1 to 3 give (140/3 - 2*20) / (14/3 - 2*2) = 10 and intercept
  // 0, so the line runs from 10 at period 1 to 120 at period 12.
  t.slope = static_cast<float>((sum_pv / n - mean_p * mean_v) / variance);
  t.intercept = mean_v - t.slope * mean_p;
  t.first = t.slope + t.intercept;
  t.last = 12 * t.slope + t.intercept;
  // The ends of the line can lie beyond the figures, and the scale must hold them too.
  widen(t.first);
  widen(t.last);
  return t;
}

void draw_trend_graph(machine::Graphics& plane, const GraphSeries& series, const TrendLine& trend,
                      const FiscalMaps& maps, const GraphTitles& titles, bool colour_display) {
  const GraphScale scale = graph_scale(trend.max, trend.min, true);
  set_up_graph_screen(plane, scale, titles.title, colour_display, titles.caption);
  draw_legend_entry(plane, 0, kCurrentColour, 3, "CURRENT");
  draw_legend_entry(plane, 117, kTrendColour, 18, "TREND");
  int x = period_x(trend.first_period);
  int y = scale.y(current_value(series, maps, trend.first_period));
  plane.point(x, y, kCurrentColour);
  for (int p = trend.first_period + 1; p <= trend.last_period; ++p) {
    const int nx = period_x(p);
    const int ny = scale.y(current_value(series, maps, p));
    plane.line(x, y, nx, ny, kCurrentColour);
    x = nx;
    y = ny;
  }
  plane.line(period_x(1), scale.y(trend.first), period_x(12), scale.y(trend.last), kTrendColour);
  draw_axis_texts(plane, scale, maps);
}

}  // namespace qb::statements
