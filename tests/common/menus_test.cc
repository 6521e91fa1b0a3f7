/*
 * Takes a menu through its whole course: draw the items, ask for a number, confirm or cancel. The
 * layout passed to each step fixes the rows, so the same one must be used throughout, and the
 * number from ask_selection tells confirm_selection which item to highlight.
 */
#include <gtest/gtest.h>

#include "common/menus.h"
#include "common/screen.h"
#include "dialogue_bench.h"

namespace qb::common {
namespace {

const MenuItems kItems = {"PRINT/EDIT REPORTS", "PIE CHART", "BAR/TREND GRAPH", "RETURN TO MAIN MENU"};

TEST(Menus, StatementsLayoutRowsPromptAndConfirmationWording) {
  test::DialogueBench b;
  b.ui.colours = colour_roles(true);
  b.ui.legend = statements_key_legend();
  draw_menu_items(b.ui, kStatementsMenuLayout, kItems);
  EXPECT_EQ(b.text(9, 30, 21), "1. PRINT/EDIT REPORTS");
  EXPECT_EQ(b.text(15, 30, 22), "4. RETURN TO MAIN MENU");
  // The 9 is outside 1 to 4 and rings; the 3 is taken without Enter, which is left for
  // confirm_selection.
  b.keys("93<ENTER>");
  EXPECT_EQ(ask_selection(b.ui, kStatementsMenuLayout, 4), 3);
  EXPECT_EQ(b.machine.beeps(), 1);
  EXPECT_EQ(b.text(20, 30, 23), "ENTER SELECTION (1-4) 3");
  EXPECT_EQ(b.ui.help.help_page, 200);
  EXPECT_TRUE(confirm_selection(b.ui, kStatementsMenuLayout, kItems, 3));
  EXPECT_EQ(b.text(20, 12, 59), "PRESS <\x11\xC4\xC4\xD9> TO PROCEED, <F2> TO CANCEL OR (F10) FOR HELP _");
  EXPECT_EQ(b.attr(13, 30), 0x4F);  // the chosen item, highlighted
  EXPECT_EQ(b.attr(13, 33), 0x4F);
}

TEST(Menus, CancelRedrawsTheItemAndBlanksThePromptRows) {
  test::DialogueBench b;
  b.ui.colours = colour_roles(true);
  draw_menu_items(b.ui, kTransactionsMenuLayout, kItems);
  // The 2 selects, F3 is refused with a beep at the confirmation, and F2 cancels.
  b.keys("2<F3><F2>");
  int selection = ask_selection(b.ui, kTransactionsMenuLayout, 4);
  EXPECT_FALSE(confirm_selection(b.ui, kTransactionsMenuLayout, kItems, selection));
  EXPECT_EQ(b.machine.beeps(), 1);
  // Item 2 is back in its normal colours: the number starts at column 30 and the text, after "2.
  // ", at column 33.
  EXPECT_EQ(b.attr(9, 30), 0x0F);
  EXPECT_EQ(b.attr(9, 33), 0x0E);
  for (int r = 21; r <= 23; ++r)
    for (int c = 1; c <= 80; ++c) {
      ASSERT_EQ(b.machine.screen.at(r, c).ch, ' ') << r << "," << c;
      ASSERT_EQ(b.attr(r, c), 0x0F) << r << "," << c;
    }
}

}  // namespace
}  // namespace qb::common
