/*
 * Draws the pie in three passes over the slices: it totals the defined ones, draws a wedge for
 * each large enough share, and writes the legend. Angles are in radians and grow counter-clockwise
 * from the right, so sines are subtracted because screen rows count downwards. The amounts must be
 * positive, as pie_slice_amounts delivers them, because each is divided by their total.
 */
#include "statements/pie_drawing.h"

#include <cmath>
#include <string>

#include "common/format_amount.h"
#include "common/product_title.h"
#include "statements/graph_mode.h"
#include "statements/program_tables.h"

namespace qb::statements {
namespace {

constexpr int kCentreX = 160;
constexpr int kCentreY = 100;
constexpr int kRadius = 64;
constexpr double kAspect = 0.8333333;
constexpr int kPulledOut = 6;
constexpr float kFullTurn = 6.2831852f;
// Added to each start angle, so that the first wedge, which starts at 0, is passed to arc as
// 0.001.
constexpr float kStartOffset = 0.001f;
constexpr float kSmallestShare = 0.01f;
constexpr int kOutlineColour = 1;
constexpr int kLetterDistance = 80;
constexpr int kFirstLegendRow = 22;
constexpr int kAmountColumn = 25;
constexpr std::string_view kAmountPattern = "$########,";
constexpr std::string_view kChartTitle = "PIE CHART";

int rounded(double v) { return static_cast<int>(std::lround(v)); }
char letter(std::size_t s) { return static_cast<char>('A' + s); }

// Shifts the wedge outwards along its middle angle. A half pie starting at 0 has its middle at
// 1.57, so its centre moves from (160, 100) to (160, 94).
void draw_wedge(machine::Graphics& plane, std::size_t s, float start, float end) {
  const float mid = (start + end) / 2;
  const double c = std::cos(mid);
  const double n = std::sin(mid);
  const int cx = rounded(kCentreX + kPulledOut * c);
  const int cy = rounded(kCentreY - kPulledOut * n);
  plane.arc(cx, cy, kRadius, kRadius * kAspect, start + kStartOffset, end, kOutlineColour);
  // The fill starts on the middle line just inside the arc, where the wedge is widest. A 1 % wedge
  // is only about 3.6 pixels across there (0.0628 times 57.6).
  plane.fill(rounded(cx + c * kRadius * 0.9), rounded(cy - n * kRadius * 0.8), static_cast<int>((s + 1) % 4),
             kOutlineColour);
  const int x = rounded(cx - 4 + c * kLetterDistance);
  const int y = rounded(cy - n * kRadius);
  // Turns pixels into text cells of 8 by 8 counted from 1: x 156 and y 30 give column 20, row 4.
  plane.text(y / 8 + 1, x / 8 + 1, std::string(1, letter(s)));
}

}  // namespace

void draw_pie_chart(machine::Graphics& plane, const PieSettings& settings,
                    const std::array<double, kSliceCount>& amounts, bool colour_display) {
  float total = 0;
  for (std::size_t s = 0; s < amounts.size(); ++s)
    if (settings.slices[s].defined()) total += static_cast<float>(amounts[s]);

  start_graph_screen(plane, colour_display, "PIE");
  plane.text(1, graph_centre_column(20, common::kProductTitle), common::kProductTitle, machine::TextAnchor::kCentre);
  plane.text(2, graph_centre_column(20, kChartTitle), kChartTitle, machine::TextAnchor::kCentre);

  // A slice below 1 % gets no wedge, and the next one starts where the last drawn ended.
  float end = 0;
  for (std::size_t s = 0; s < amounts.size(); ++s) {
    if (!settings.slices[s].defined()) continue;
    // The share is of the defined slices' sum, even when their ranges overlap: 600, 300 and 300
    // give 0.5, 0.25 and 0.25.
    const float fraction = static_cast<float>(amounts[s]) / total;
    if (fraction < kSmallestShare) continue;
    const float start = end;
    end = end + fraction * kFullTurn;
    draw_wedge(plane, s, start, end);
  }

  for (std::size_t s = 0; s < amounts.size(); ++s) {
    const PieSlice& slice = settings.slices[s];
    if (!slice.defined()) continue;
    // The row follows the letter, so an undefined B leaves row 23 empty and C stays on 24.
    const int row = kFirstLegendRow + static_cast<int>(s);
    plane.text(row, 1, std::string(1, letter(s)) + " " + slice.name);
    plane.text(row, kAmountColumn, common::format_amount(kAmountPattern, amounts[s]));
  }
}

}  // namespace qb::statements
