#pragma once
// What the pie chart and the bar and trend graphs share on the graphics screen: the mode
// they draw in and the centring of a text on its 40-column grid.
#include <string_view>

#include "machine/graphics.h"

namespace qb::statements {

// The graphics mode with the background blue on a colour display, black otherwise, and
// palette 1 (cyan, magenta, white); `caption` names the picture ("PIE", "BAR-1100").
void start_graph_screen(machine::Graphics& plane, bool colour_display, std::string_view caption);

// Brings the plane back to the text mode when it goes out of scope, however a graph ends.
class TextModeOnExit {
 public:
  explicit TextModeOnExit(machine::Graphics& plane) : plane_(plane) {}
  ~TextModeOnExit() { plane_.text_mode(); }
  TextModeOnExit(const TextModeOnExit&) = delete;
  TextModeOnExit& operator=(const TextModeOnExit&) = delete;

 private:
  machine::Graphics& plane_;
};

// The column from which `text` stands centred on `centre`: the centre less half the
// length, halves rounded upward, and never left of column 1.
int graph_centre_column(int centre, std::string_view text);

}  // namespace qb::statements
