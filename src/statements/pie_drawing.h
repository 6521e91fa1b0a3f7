#pragma once
// Drawing the pie chart on the graphics plane.
#include <array>

#include "machine/graphics.h"
#include "statements/pie_settings.h"

namespace qb::statements {

// The titles, a wedge for each defined slice that has at least 1 % of the total (pulled
// out from the centre by 6 pixels, outlined in colour 1, filled in the colour of its
// letter's number and marked with its letter), and the legend of every defined slice with
// its amount. Leaves the plane in the graphics mode.
void draw_pie_chart(machine::Graphics& plane, const PieSettings& settings,
                    const std::array<double, kSliceCount>& amounts, bool colour_display);

}  // namespace qb::statements
