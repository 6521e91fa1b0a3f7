#include "statements/bar_graph.h"

#include <algorithm>
#include <cmath>

#include "statements/graph_screen.h"
#include "statements/statement_tables.h"

namespace qb::statements {
namespace {

constexpr int kFirstBar = 24;
constexpr int kBarWidth = 7;  // six pixels and the gap after it
constexpr int kGroupGap = 4;
constexpr int kLegendStep = 117;

// Series 1..3 in the legend: the current year, the previous year, the budget.
constexpr std::array<int, kSeriesCount + 1> kSeriesSource = {0, kCurrent, kPrevious, kBudget};

}  // namespace

void draw_bar_graph(machine::Graphics& plane, const GraphSeries& series, const FiscalMaps& maps,
                    const GraphTitles& titles, bool colour_display, bool budget_in_use) {
  // Bars stand on the zero line, so it stays in the graph: a largest figure below 1 counts
  // as 1 (not only one whose magnitude is below 1), and figures that are all negative hang
  // from the top instead of running past the month letters.
  const GraphScale scale = graph_scale(std::max(series.max, 1.0), series.min, series.min <= 0);
  set_up_graph_screen(plane, scale, titles.title, colour_display, titles.caption);
  const int zero = static_cast<int>(std::lround(scale.baseline));
  int x = kFirstBar;
  for (int p = 1; p <= 12; ++p) {
    const auto& month = series.value[static_cast<std::size_t>(maps.month_of_period(p))];
    for (int s = 1; s <= kSeriesCount; ++s) {
      // A negative value hangs below the zero line; 0 is a one-pixel line on it.
      const int height = static_cast<int>(std::lround(month[static_cast<std::size_t>(s)] * scale.scale));
      plane.box(x, zero, x + kBarWidth - 1, zero - height, s);
      x += kBarWidth;
    }
    x += kGroupGap;
  }
  const int entries = budget_in_use ? kSeriesCount : kSeriesCount - 1;
  for (int i = 1; i <= entries; ++i)
    draw_legend_entry(plane, kLegendStep * (i - 1), i, 15 * i - 12 - (i == 3 ? 1 : 0),
                      kSourceNames[static_cast<std::size_t>(kSeriesSource[static_cast<std::size_t>(i)])]);
  draw_axis_texts(plane, scale, maps);
}

}  // namespace qb::statements
