#pragma once
// The bar graph of one account: a group of three bars a month (current year, previous
// year, budget) in fiscal order, with their legend and the axis figures.
#include <string_view>

#include "machine/graphics.h"
#include "statements/fiscal_maps.h"
#include "statements/graph_series.h"

namespace qb::statements {

struct GraphTitles {
  std::string_view title;    // the account's title
  std::string_view caption;  // what the picture is named by
};

// Leaves the plane in the graphics mode. Without a budget in use the legend names only the
// current and the previous year.
void draw_bar_graph(machine::Graphics& plane, const GraphSeries& series, const FiscalMaps& maps,
                    const GraphTitles& titles, bool colour_display, bool budget_in_use);

}  // namespace qb::statements
