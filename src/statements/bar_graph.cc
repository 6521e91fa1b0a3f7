#include "statements/bar_graph.h"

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
  const GraphScale scale = graph_scale(series.max, series.min, series.min <= 0);
  set_up_graph_screen(plane, scale, titles.title, maps, colour_display, titles.caption);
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
  draw_value_labels(plane, scale);
}

}  // namespace qb::statements
