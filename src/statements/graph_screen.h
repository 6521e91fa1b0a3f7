#pragma once
// The screen of a bar or trend graph: its scale, the zero line, the title, the scale
// note, the month initials and the value labels of the axis.
#include <string>
#include <string_view>

#include "machine/graphics.h"
#include "statements/fiscal_maps.h"

namespace qb::statements {

struct GraphScale {
  double max = 0;  // at least 1 when its magnitude was below 1
  double min = 0;
  bool negative_axis = false;  // the zero line is not at the bottom
  float scale = 0;             // pixels per unit of amount
  float baseline = 0;          // the y of the zero line, 16..160
  float origin = 0;            // the y of zero before it was held to 16..160
  double unit = 1;             // the power of ten the axis figures are divided by
  // The y at which an amount stands, rounded to a pixel. Measured from where zero falls
  // even when that is off the plot, so that figures that stay well above (or below) zero
  // still run from y 16 to 160 as the axis figures say.
  int y(double amount) const;
};

// The scale for values from `min` to `max`. Without a negative axis the largest value
// spans the 144 pixels above the zero line at y 160; with one the whole range spans them.
GraphScale graph_scale(double max, double min, bool negative_axis);

// " 100 ", " 0.01 ": the unit as the scale note writes it.
std::string unit_text(double unit);

// The graphics mode with the zero line from x 24 to 319, "** title **" centred on row 1
// and "SCALE: unit X" on row 2.
void set_up_graph_screen(machine::Graphics& plane, const GraphScale& scale, std::string_view title,
                         bool colour_display, std::string_view caption);

// After the graph: the first three letters of each month's name down rows 21-23 under its
// bars, in fiscal order (written last, so that no bar cuts into them), and the axis
// figures in units on rows 3 (the largest), 12 (the middle) and 20 (the smallest, or 0
// without a negative axis), each with "-" after it when below -1.
void draw_axis_texts(machine::Graphics& plane, const GraphScale& scale, const FiscalMaps& maps);

// A legend entry on row 25: a box of the series colour 8 pixels wide and 12 high from
// (x, 199), and its name at `column`.
void draw_legend_entry(machine::Graphics& plane, int x, int colour, int column, std::string_view name);

}  // namespace qb::statements
