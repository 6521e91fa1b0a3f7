// The graphics plane: its drawing operations, the mode switch and the way back to the text
// screen, and the plane as a text terminal shows it.
#include "machine/graphics.h"

#include <gtest/gtest.h>

#include "machine/glyphs.h"
#include "machine/graphics_view.h"
#include "machine/machine.h"

namespace qb::machine {
namespace {

// A quarter turn in radians, π/2.
constexpr double kQuarter = 1.5707963267948966;

// Goes over the whole plane, so a test that compares counts also notices paint that landed far
// from the shape.
int count_colour(const Graphics& g, int colour) {
  int n = 0;
  for (int y = 0; y < Graphics::kHeight; ++y)
    for (int x = 0; x < Graphics::kWidth; ++x) n += g.pixel(x, y) == colour;
  return n;
}

TEST(Graphics, ArcRunsBetweenItsAnglesWithARadiusLineToEachEnd) {
  Machine m;
  Graphics& g = m.graphics;
  g.set_mode(pc_colour::kBlue, 1);
  // The x radius is 64 and the y radius about 53.3. Rows grow downwards while angles turn upwards
  // from the x axis, so the arc runs from (224, 100) to (160, 47).
  g.arc(160, 100, 64, 64 * 0.8333333, 0, kQuarter, 1);
  EXPECT_EQ(g.pixel(224, 100), 1) << "the end at angle 0";
  EXPECT_EQ(g.pixel(160, 47), 1) << "the end at a quarter turn: y radius 53 above the centre";
  // Half of the quarter turn lies near (205, 62); arc_point supplies the rounded pixel, so the
  // test doesn't repeat the rounding.
  auto mid = Graphics::arc_point(160, 100, 64, 64 * 0.8333333, kQuarter / 2);
  EXPECT_EQ(g.pixel(mid[0], mid[1]), 1) << "the arc between them";
  EXPECT_EQ(g.pixel(192, 100), 1) << "the radius line along the x axis";
  EXPECT_EQ(g.pixel(160, 75), 1) << "the radius line up to the top";
  EXPECT_EQ(g.pixel(96, 100), 0) << "no arc on the far side";
  EXPECT_EQ(g.pixel(160, 153), 0) << "nor below the centre";
  EXPECT_EQ(g.pixel(190, 80), 0) << "the wedge is only outlined";
}

TEST(Graphics, FillStaysInsideAClosedArcAndKeepsItsBorder) {
  Machine m;
  Graphics& g = m.graphics;
  g.set_mode(pc_colour::kBlue, 1);
  g.arc(160, 100, 64, 64 * 0.8333333, 0.5, 2.0, 1);
  // Counted before the fill, so that border pixels painted over, or new ones in the border's
  // colour, show up as a difference.
  const int border = count_colour(g, 1);
  // The seed is 5 right of the centre and 30 above it, almost straight up, which lies between the
  // angles 0.5 and 2.0 and well within the radii.
  g.fill(165, 70, 2, 1);
  EXPECT_EQ(g.pixel(165, 70), 2);
  EXPECT_EQ(count_colour(g, 1), border) << "the border keeps its colour";
  EXPECT_EQ(g.pixel(150, 110), 0) << "below the centre, outside the wedge";
  EXPECT_EQ(g.pixel(230, 50), 0) << "beyond the arc";
  EXPECT_EQ(g.pixel(0, 0), 0);
}

TEST(Graphics, FillDoesNotLeakThroughTheDiagonalStepsOfAClosedOutline) {
  Machine m;
  Graphics& g = m.graphics;
  g.set_mode(pc_colour::kBlack, 1);
  // A diamond whose outline touches only at corners all the way round.
  g.line(50, 40, 60, 50, 1);
  g.line(60, 50, 50, 60, 1);
  g.line(50, 60, 40, 50, 1);
  g.line(40, 50, 50, 40, 1);
  // Neighbouring outline pixels share just a corner, so a fill that also stepped diagonally would
  // slip out between them.
  g.fill(50, 50, 3, 1);
  // Inside: |dx| + |dy| < 10, 2·10·10 − 2·10 + 1 pixels.
  EXPECT_EQ(count_colour(g, 3), 181);
  // The outline passes through (45, 45), where |dx| + |dy| is 10; this pixel is its diagonal
  // neighbour on the outside.
  EXPECT_EQ(g.pixel(44, 44), 0) << "just outside a diagonal step";
}

TEST(Graphics, FillStopsAtTheBorderColourOnlyAndNotAtOtherColours) {
  Machine m;
  Graphics& g = m.graphics;
  g.set_mode(pc_colour::kBlack, 1);
  g.line(10, 10, 30, 10, 1);
  g.line(30, 10, 30, 30, 1);
  g.line(30, 30, 10, 30, 1);
  g.line(10, 30, 10, 10, 1);
  g.box(15, 15, 16, 16, 3);  // another colour inside is painted over
  g.fill(20, 20, 2, 1);
  // The border runs along 10 and 30, which leaves 11 to 29, 19 pixels each way. The total includes
  // the four pixels of the small box.
  EXPECT_EQ(count_colour(g, 2), 19 * 19);
  EXPECT_EQ(g.pixel(31, 20), 0);
  g.fill(10, 10, 3, 1);  // on the border: nothing
  // Zero proves two things: the small box in colour 3 was painted over, and the fill started on
  // the border painted nothing.
  EXPECT_EQ(count_colour(g, 3), 0);
}

TEST(Graphics, TextPaintsItsGlyphCellOnTheFortyColumnGrid) {
  Machine m;
  Graphics& g = m.graphics;
  g.set_mode(pc_colour::kBlue, 1);
  // A ground in colour 2 makes the glyph's unset pixels visible: text has to paint them with 0 and
  // not leave them as they were.
  g.box(0, 0, 319, 199, 2);
  g.text(3, 5, "A");
  // Row 3, column 5 begins at pixel x (5 - 1) * 8 = 32 and y (3 - 1) * 8 = 16. Each glyph row is a
  // byte whose highest bit is the leftmost pixel.
  const Glyph& a = glyph('A');
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      EXPECT_EQ(g.pixel(32 + col, 16 + row), (a[static_cast<std::size_t>(row)] & (0x80 >> col)) ? 3 : 0)
          << "glyph pixel " << col << "," << row;
  EXPECT_EQ(g.pixel(34, 16), 3) << "the top bar of the A";
  EXPECT_EQ(g.pixel(40, 16), 2) << "the next cell is untouched";
  EXPECT_EQ(g.pixel(31, 16), 2);
  // X falls in column 39 and Y in column 40; Z has no cell left and must not turn up at the start
  // of row 2.
  g.text(1, 39, "XYZ");
  EXPECT_EQ(g.text_at(1, 40).ch, 'Y');
  EXPECT_FALSE(g.text_at(2, 1).written) << "text past column 40 is cut, not wrapped";
}

TEST(Graphics, TheTextScreenComesBackExactlyAfterTheGraphicsMode) {
  Machine m;
  m.video.set_cursor(7, 12);
  m.video.print("KEEP ME");
  m.screen.put(20, 1, Cell{'#', 0x4E});
  // A copy, not a reference, so it keeps the text screen as it was before the mode switch.
  const Screen::Cells before = m.screen.cells();
  const Cursor cursor = m.screen.cursor;
  m.graphics.set_mode(pc_colour::kBlue, 1);
  EXPECT_TRUE(m.graphics.active());
  EXPECT_EQ(m.screen.video_mode, Graphics::kMode);
  m.graphics.box(0, 0, 100, 100, 3);
  m.graphics.set_mode(pc_colour::kBlue, 1);  // a second picture: the plane starts empty
  EXPECT_EQ(m.graphics.pixel(50, 50), 0);
  m.graphics.text_mode();
  EXPECT_FALSE(m.graphics.active());
  EXPECT_EQ(m.screen.video_mode, 3);
  EXPECT_EQ(m.screen.cells(), before);
  EXPECT_EQ(m.screen.cursor.row, cursor.row);
  EXPECT_EQ(m.screen.cursor.col, cursor.col);
}

TEST(GraphicsView, HalfBlocksShowTwoColoursACellAndThinLinesStayVisible) {
  Machine m;
  Graphics& g = m.graphics;
  // The 320 by 200 plane is shown on 80 columns, so a terminal cell covers 4 by 8 pixels and each
  // half block 4 by 4. Cell (1, 1) is x 0-3 and y 0-7.
  g.set_mode(pc_colour::kBlue, 1);
  g.box(0, 0, 3, 3, 2);          // the upper half of cell (1, 1) magenta
  g.line(0, 38, 319, 38, 3);     // one pixel in the lower half of row 5
  g.box(8, 0, 11, 7, 1);         // cell (1, 3) all cyan
  g.box(12, 0, 15, 3, 3);        // cell (1, 4): white above blue
  g.box(16, 4, 19, 7, 3);        // cell (1, 5): blue above white
  Screen view = graphics_screen(g);
  // The attribute has the background in its high digit and the foreground in its low one: 0x15 is
  // magenta on blue. A cell of one colour is a blank with both digits equal, as 0x33.
  EXPECT_EQ(view.at(1, 1), (Cell{0xDF, 0x15})) << "upper half block, magenta on blue";
  EXPECT_EQ(view.at(1, 2), (Cell{' ', 0x11}));
  EXPECT_EQ(view.at(1, 3), (Cell{' ', 0x33}));
  EXPECT_EQ(view.at(1, 4), (Cell{0xDF, 0x1F}));
  EXPECT_EQ(view.at(1, 5), (Cell{0xDC, 0x1F})) << "white below: the lower half block in front";
  // Row 5 covers y 32-39 and its lower half 36-39. The line at y 38 fills one pixel row of four,
  // yet the half takes the line's colour.
  EXPECT_EQ(view.at(5, 40), (Cell{0xDC, 0x1F}));
  EXPECT_FALSE(view.cursor.visible);
}

TEST(GraphicsView, TextIsShownAsCharactersUnderItsCellsByItsAnchorUntilItIsDrawnOver) {
  Machine m;
  Graphics& g = m.graphics;
  g.set_mode(pc_colour::kBlue, 1);
  g.text(2, 1, "PIE CHART", TextAnchor::kCentre);  // cells 1-9, terminal columns 1-18
  g.text(3, 3, "A INCOME");
  g.text(3, 11, "144", TextAnchor::kRight);  // right after it, but a run of its own
  // Cell (4, 10) covers x 72-79 and y 24-31, so the line at y 30 crosses it. On the terminal it is
  // columns 19 and 20.
  g.text(4, 10, "X");
  g.line(72, 30, 80, 30, 1);  // through the X
  Screen view = graphics_screen(g);
  // Nine characters in 18 columns leave nine blanks, four before the text and five after it.
  EXPECT_EQ(view.text_at(2, 1, 18), "    PIE CHART     ");
  EXPECT_EQ(view.at(2, 5).attr, 0x1F) << "white on the background";
  // A INCOME starts at terminal column 5, the left edge of cell 3. The 144 owns columns 21-26 and
  // is set against the right end, so it fills 24-26.
  EXPECT_EQ(view.text_at(3, 5, 22), "A INCOME           144");
  EXPECT_NE(view.text_at(4, 19, 2), "X ") << "drawn over: shown as blocks";
}

}  // namespace
}  // namespace qb::machine
