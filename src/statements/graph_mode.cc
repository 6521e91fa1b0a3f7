/*
 * Sets up the graphics mode and the text centring that the graphs share.
 */
#include "statements/graph_mode.h"

#include <algorithm>
#include <string>

namespace qb::statements {

void start_graph_screen(machine::Graphics& plane, bool colour_display, std::string_view caption) {
  plane.set_mode(colour_display ? machine::pc_colour::kBlue : machine::pc_colour::kBlack, 1);
  plane.set_caption(std::string(caption));
}

int graph_centre_column(int centre, std::string_view text) {
  // Doubling avoids fractions: centre 19 and 5 characters give 33, then 34 / 2 = 17.
  const int twice = 2 * centre - static_cast<int>(text.size());
  return std::max(1, (twice + 1) / 2);
}

}  // namespace qb::statements
