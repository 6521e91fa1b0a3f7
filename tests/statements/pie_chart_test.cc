// The pie chart: its setup screen and edits, the slices it computes and the wedges, letters
// and legend it draws, looked at on the graphics plane while the chart is shown.
#include <gtest/gtest.h>

#include "graph_fixture.h"
#include "menu/screen_expect.h"

namespace qb::statements::test {
namespace {

using machine::Graphics;
using qb::test::expect_placed;

constexpr const char* kToPie = "2<ENTER>";

// Sales of 3,000 and rent of 1,000 by May: INCOME 3,000, EXPENSES 1,000, NET INCOME
// 2,000 (the magnitudes): a half, a sixth and a third of the pie.
class PieChart : public ::testing::Test {
 protected:
  // The year ends in December and May is the open month, so the default months 0 to 5 take in both
  // postings.
  PieChart() : book(kChart, 12, 26, 5) {
    // Credits are posted as negative amounts, so sales enter at -3,000 and net income comes to
    // -2,000. The pie drops the signs.
    post(book, 4000, 2, "-3000");
    post(book, 6000, 3, "1000");
  }
  LedgerBook book;
};

TEST_F(PieChart, TheSetupScreenShowsTheDefaults) {
  SystemRun run(book.path());
  run.run(kToPie, kStatements);
  expect_placed(run, {{2, 36, "PIE CHART", 0x0F},
                      {7, 20, "ACCOUNT RANGES", 0x0E},
                      {7, 45, "SLICE NAMES", 0x0E},
                      {8, 20, "------- ------", 0x0E},
                      {9, 15, "A.  ", 0x0F},
                      {9, 19, " 4000 ", 0x0B},
                      {9, 25, " TO ", 0x0E},
                      {9, 29, " 4999 ", 0x0B},
                      {9, 45, "INCOME", 0x0B},
                      {10, 20, "5000", 0x0B},
                      {10, 45, "EXPENSES", 0x0B},
                      {11, 30, "6999", 0x0B},
                      {11, 45, "NET INCOME", 0x0B},
                      {14, 15, "D.   ", 0x0F},
                      {14, 20, "CURRENT ", 0x0B},
                      {14, 28, " MONTH(S) ", 0x0E},
                      {14, 38, " 0 ", 0x0B},
                      {14, 41, "  TO ", 0x0E},
                      {14, 46, " 5 ", 0x0B},
                      {16, 15, "E.   ", 0x0F},
                      {16, 20, "EXCEPTIONS?  ", 0x0E},
                      {16, 33, "N", 0x0B},
                      {22, 30, "LETTER TO EDIT", 0x0E},
                      {22, 44, " (A-E) _", 0x0F},
                      {25, 16, "CANCEL", 0x0E},
                      {25, 42, "GRAPH", 0x0E}});
  // The prompt's " (A-E) _" starts at column 44 and its underscore is the eighth character, which
  // puts the cursor at 44 + 7 = 51.
  EXPECT_EQ(run.cursor().row, 22);
  EXPECT_EQ(run.cursor().col, 51);
}

TEST_F(PieChart, TheDefaultsDrawThreeWedgesAtTheirAnglesPulledOutFromTheCentre) {
  SystemRun run(book.path());
  bool looked = false;
  // F6 draws the graph and the space leaves it, so the checks run between the two keys. They sit
  // in a callback, where a script that never reached the graph would skip them silently; the flag
  // tested after the run rules that out.
  look_after(run, std::string(kToPie) + "<F6>", "<SPACE>", [&] {
    looked = true;
    const Graphics& g = run.machine.graphics;
    ASSERT_TRUE(g.active());
    EXPECT_EQ(g.colour_number(0), machine::pc_colour::kBlue) << "blue background on a colour display";
    // A: the upper half, centre (160, 94); B: 180-240 degrees, centre (155, 103); C: 240-360
    // degrees, centre (163, 105).
    EXPECT_EQ(g.pixel(160, 60), 1) << "A filled in colour 1";
    // Angles run counterclockwise from the x axis while y grows downwards, so 180 to 240 degrees
    // lies below and to the left of the centre. This point is 26 left of and 12 below B's own
    // centre, about the middle of the wedge.
    EXPECT_EQ(g.pixel(129, 115), 2) << "B filled in colour 2";
    EXPECT_EQ(g.pixel(178, 127), 3) << "C filled in colour 3";
    EXPECT_EQ(g.pixel(160, 100), 0) << "the wedges are pulled away from the centre";
    EXPECT_EQ(g.pixel(150, 96), 0) << "between A and B";
    // The radius is 64 pixels across, 160 + 64 = 224, but only 53 up and down, so the circle is an
    // ellipse in pixel terms.
    EXPECT_EQ(g.pixel(224, 94), 1) << "A starts on the x axis of its centre";
    EXPECT_EQ(g.pixel(160, 41), 1) << "A's arc at the top: 53 pixels above its centre";
    EXPECT_EQ(g.pixel(240, 94), 0) << "nothing beyond the radius";
    // 420 means row 4, column 20. The search is held to rows 3 to 21 because the title rows above
    // and the legend rows below contain the same letters and would be found instead.
    EXPECT_EQ(letter_place(g, 'A', 3, 21), 420);
    EXPECT_EQ(letter_place(g, 'B', 3, 21), 1711);
    EXPECT_EQ(letter_place(g, 'C', 3, 21), 2125);
    EXPECT_EQ(grid_text(g, 1, 12, 17), "*** QUILLBOOK ***");
    EXPECT_EQ(grid_text(g, 2, 16, 9), "PIE CHART");
    EXPECT_EQ(grid_text(g, 22, 1, 34), "A INCOME                $    3,000");
    EXPECT_EQ(grid_text(g, 23, 1, 34), "B EXPENSES              $    1,000");
    EXPECT_EQ(grid_text(g, 24, 1, 34), "C NET INCOME            $    2,000");
  });
  EXPECT_TRUE(looked);
  EXPECT_FALSE(run.machine.graphics.active()) << "a key goes back to the text screen";
  EXPECT_EQ(run.text(9, 45, 6), "INCOME") << "and to the setup screen with the settings kept";
}

TEST_F(PieChart, ExceptionsTakeSlicesBAndCFromSliceA) {
  SystemRun run(book.path());
  std::string legend;
  // E switches the exceptions on by itself, without Enter, and leaves the program at the letter
  // prompt, where F6 is accepted at once.
  look_after(run, std::string(kToPie) + "E<F6>", "<SPACE>",
             [&] { legend = grid_text(run.machine.graphics, 22, 1, 34); });
  EXPECT_EQ(run.text(16, 33, 1), "Y");
  // |-3,000 - 1,000 - (-2,000)|
  EXPECT_EQ(legend, "A INCOME                $    2,000");
}

TEST_F(PieChart, ASliceOfNothingGetsNoWedgeNorLetterButStaysInTheLegend) {
  SystemRun run(book.path());
  bool looked = false;
  // The chart has no account from 8000 to 8999, so slice C sums to 0. The last Enter keeps its
  // name. The total is then 3,000 + 1,000, which makes A 270 degrees and B 90.
  look_after(run, std::string(kToPie) + "C8000<ENTER>8999<ENTER><ENTER><F6>", "<SPACE>", [&] {
    looked = true;
    const Graphics& g = run.machine.graphics;
    EXPECT_EQ(letter_place(g, 'C', 3, 21), 0);
    EXPECT_EQ(grid_text(g, 24, 1, 34), "C NET INCOME            $        0");
    // A and B share the whole circle: A three quarters from angle 0, B the last quarter.
    EXPECT_EQ(g.pixel(140, 125), 1) << "A reaches below the centre on the left";
    EXPECT_EQ(g.pixel(190, 130), 2) << "B is the lower right quarter";
  });
  EXPECT_TRUE(looked);
}

TEST_F(PieChart, ClearingRowBKeepsCUnderItsOwnLetterAndColour) {
  SystemRun run(book.path());
  bool looked = false;
  std::string cleared_row;
  // This runs at key 6, the F6 itself, while the setup screen is still up. One key later the graph
  // has replaced it.
  run.on_key(key_count(std::string(kToPie) + "B<ESC><ENTER>") + 1, [&] { cleared_row = run.row_text(10); });
  look_after(run, std::string(kToPie) + "B<ESC><ENTER><F6>", "<SPACE><F2>", [&] {
    looked = true;
    const Graphics& g = run.machine.graphics;
    EXPECT_NE(letter_place(g, 'A', 3, 21), 0);
    EXPECT_EQ(letter_place(g, 'B', 3, 21), 0);
    EXPECT_NE(letter_place(g, 'C', 3, 21), 0);
    // C is 2,000 of 5,000: from 216 to 360 degrees, centre (162, 106).
    EXPECT_EQ(g.pixel(171, 130), 3);
    EXPECT_EQ(grid_text(g, 22, 1, 8), "A INCOME");
    // The legend keeps a fixed line for each slice, so a cleared B leaves row 23 blank and C does
    // not move up.
    EXPECT_EQ(grid_text(g, 23, 1, 34), std::string(34, ' '));
    EXPECT_EQ(grid_text(g, 24, 1, 12), "C NET INCOME");
  });
  EXPECT_TRUE(looked);
  // The pieces add up to the full 80 columns: 14 + 2 + 8 + 4 + 52. " TO " stays at column 25
  // though both account numbers are gone.
  EXPECT_EQ(cleared_row, std::string(14, ' ') + "B." + std::string(8, ' ') + " TO " + std::string(52, ' '));
  EXPECT_EQ(run.text(10, 20, 4), "5000") << "F2 brings the defaults back";
  EXPECT_EQ(run.text(10, 45, 8), "EXPENSES");
}

TEST_F(PieChart, RowACannotBeClearedAndARangeMustNotRunBackwards) {
  SystemRun run(book.path());
  long before = 0;
  // The count starts once the setup screen waits for its first key, so bells rung on the way there
  // are left out.
  run.on_key(key_count(kToPie) + 1, [&] { before = run.beeps(); });
  // A refused entry stays at its field, so the next keys are a new try at the same one: the
  // emptied account is followed by 4100, the refused 4000 by 4999, and the emptied name by SALES.
  run.run(std::string(kToPie) + "A<ESC><ENTER>" + "4100<ENTER>4000<ENTER>4999<ENTER><ESC><ENTER><ESC>SALES<ENTER>",
          kStatements);
  EXPECT_EQ(run.beeps() - before, 3);  // the empty first account, 4000 below 4100, the empty name
  EXPECT_EQ(run.text(9, 20, 14), "4100  TO  4999");
  EXPECT_EQ(run.text(9, 45, 6), "SALES ");
  EXPECT_EQ(run.cursor().row, 22) << "back at the letter prompt";
}

// In a year ending in June, July is period 1 and February period 8, so 7 to 2 would run forwards
// in fiscal order. It is refused all the same, because the limits are compared as calendar month
// numbers; 7 to 12 passes.
TEST(PieChartMonths, SevenToTwoIsRefusedEvenInAYearEndingInJune) {
  LedgerBook book(kChart, 6, 26, 8);
  SystemRun run(book.path());
  long before = 0;
  run.on_key(key_count(kToPie) + 1, [&] { before = run.beeps(); });
  // Any key but Enter steps the source on; without a budget BUDGET is passed over.
  run.run(std::string(kToPie) + "D<SPACE><ENTER>7<ENTER>2<ENTER>12<ENTER>", kStatements);
  EXPECT_EQ(run.beeps() - before, 1);
  EXPECT_EQ(run.text(14, 20, 8), "PREVIOUS");
  EXPECT_EQ(run.text(14, 38, 12), " 7   TO  12 ");
}

}  // namespace
}  // namespace qb::statements::test
