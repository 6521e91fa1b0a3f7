/*
 * Builds the frame of a graph around a plot that runs from y 16 down to y 160. The scale is worked
 * out once from the extremes, and the same GraphScale then places the zero line, the amounts and
 * the axis figures, so they agree with each other. The set-up has to come before other drawing,
 * since it is what switches to the graphics mode.
 */
#include "statements/graph_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/format_amount.h"
#include "statements/graph_mode.h"
#include "statements/statement_tables.h"

namespace qb::statements {
namespace {

constexpr float kGraphHeight = 144;
constexpr float kTop = 16;
constexpr float kBottom = 160;
constexpr int kAxisLeft = 24;
constexpr int kAxisRight = 319;
constexpr int kAxisColour = 3;
constexpr int kTitleCentre = 19;
constexpr int kFirstInitialRow = 21;
constexpr std::string_view kLabelPattern = "###";

std::string value_label(double v) {
  return common::format_amount(kLabelPattern, std::abs(v)) + (v < -1 ? "-" : "");
}

}  // namespace

// Screen y grows downward, so a larger amount is subtracted to stand higher.
int GraphScale::y(double amount) const { return static_cast<int>(std::lround(origin - amount * scale)); }

GraphScale graph_scale(double max, double min, bool negative_axis) {
  GraphScale g;
  // A maximum near zero is replaced by 1, since the scale divides by it when there is no negative
  // axis.
  g.max = std::abs(max) < 1 ? 1 : max;
  g.min = min;
  g.negative_axis = negative_axis;
  // The added 1 keeps the divisor above zero when both extremes are equal. With 900 and -539 the
  // range is 1440, the scale 0.1 and the origin 106, so -539 falls at y 160.
  g.scale = negative_axis ? kGraphHeight / static_cast<float>(std::abs(g.max - g.min) + 1)
                          : kGraphHeight / static_cast<float>(std::abs(g.max));
  g.origin = g.scale * static_cast<float>(g.max) + kTop;
  g.baseline = std::clamp(g.origin, kTop, kBottom);
  const double largest = std::max(std::abs(g.max), std::abs(g.min));
  // Leaves at most three digits before the point in the axis figures: for 45000 the logarithm is
  // cut to 4 and the unit is 100, which gives 450. A largest value of 1 gives the lowest unit,
  // 0.01.
  g.unit = std::pow(10.0, std::trunc(std::log10(largest + 1)) - 2);
  return g;
}

std::string unit_text(double unit) {
  // The unit is a power of ten from 0.01 up.
  if (unit >= 1) return " " + std::to_string(std::llround(unit)) + " ";
  char text[32];
  // The number of decimals follows from the exponent, 2 for 0.01; it is rounded because the
  // logarithm may be slightly off a whole number.
  std::snprintf(text, sizeof text, " %.*f ", static_cast<int>(std::lround(-std::log10(unit))), unit);
  return text;
}

void set_up_graph_screen(machine::Graphics& plane, const GraphScale& scale, std::string_view title,
                         bool colour_display, std::string_view caption) {
  start_graph_screen(plane, colour_display, caption);
  const int zero = static_cast<int>(std::lround(scale.baseline));
  plane.line(kAxisLeft, zero, kAxisRight, zero, kAxisColour);
  plane.text(1, graph_centre_column(kTitleCentre, title), "** " + std::string(title) + " **",
             machine::TextAnchor::kCentre);
  plane.text(2, 1, "SCALE:" + unit_text(scale.unit) + "X");
}

void draw_axis_texts(machine::Graphics& plane, const GraphScale& scale, const FiscalMaps& maps) {
  for (int r = 0; r < 3; ++r) {
    for (int p = 1; p <= 12; ++p) {
      std::string_view name = kMonthNames[static_cast<std::size_t>(maps.month_of_period(p))];
      // Months stand three columns apart, with one more column skipped after the sixth: period 6
      // is at column 20 and period 7 at 24.
      const int column = 3 * p + 2 + (p > 6 ? 1 : 0);
      if (static_cast<std::size_t>(r) < name.size()) plane.text(kFirstInitialRow + r, column, name.substr(r, 1));
    }
  }
  const double low = scale.negative_axis ? scale.min : 0;
  // The figures stand against the axis.
  const auto right = machine::TextAnchor::kRight;
  plane.text(3, 1, value_label(scale.max / scale.unit), right);
  // The middle is taken between the two ends shown, not at zero; 0 and 45000 with unit 100 give
  // 225.
  plane.text(12, 1, value_label((low + scale.max) / 2 / scale.unit), right);
  plane.text(20, 1, value_label(low / scale.unit), right);
}

void draw_legend_entry(machine::Graphics& plane, int x, int colour, int column, std::string_view name) {
  plane.box(x, machine::Graphics::kHeight - 1, x + 8, machine::Graphics::kHeight - 13, colour);
  plane.text(machine::Graphics::kTextRows, column, name);
}

}  // namespace qb::statements
