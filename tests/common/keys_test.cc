/*
 * Feeds scripted keys to the key readers and the field editor and checks what comes back, then
 * checks the key legend on row 25. The readers handle the help keys themselves: they show the
 * page, take one key to close it, restore the screen and go on waiting. Tests therefore script a
 * closing key after each help key and look for an unchanged help_page afterwards.
 */
#include <gtest/gtest.h>

#include "common/help.h"
#include "common/keys.h"
#include "common/screen.h"
#include "dialogue_bench.h"

namespace qb::common {
namespace {

namespace scan = machine::scan;

struct KeysBench : test::DialogueBench {
  KeysBench() {
    write("QBK1.HLP", test::help_file_bytes({{3, "FIELD HELP     \r"}, {920, "KEYS HELP      \r"}}, 231));
    ui.help.help_page = 3;
    open_help_file(ui);
    ui.colours = colour_roles(true);
  }
};

// A result carries either a character or a scan code, with the other one 0. Letters come back in
// upper case, and the key that closes help is used up: in <F10>x<F3> the caller sees just F3.
TEST(ReadKey, KeysComeBackAsTheProgramsExpectThem) {
  struct Case {
    const char* keys;
    int ch;
    int scan;
  };
  const std::vector<Case> cases = {
      {"a", 'A', 0}, {"7", '7', 0}, {"<UP>", 0, scan::kUp}, {"<F2>", 0, scan::kF2}, {"<ENTER>", kEnterKey, 0},
      {"<F10>x<F3>", 0, scan::kF3},    // help, then the next key
      {"<A-F10>x<ESC>", kEscapeKey, 0},
  };
  for (const Case& c : cases) {
    KeysBench b;
    locate(b.ui, 21, 52, true);
    b.keys(c.keys);
    KeyPress k = read_key(b.ui);
    EXPECT_EQ(k.ch, c.ch) << c.keys;
    EXPECT_EQ(k.scan_code, c.scan) << c.keys;
    EXPECT_EQ(b.ui.scan_code, c.scan) << c.keys;
    EXPECT_FALSE(b.ui.upcase);
    EXPECT_FALSE(b.machine.screen.cursor.visible);
    EXPECT_EQ(b.machine.screen.cursor.row, 21);
    EXPECT_EQ(b.machine.screen.cursor.col, 52);
  }
}

TEST(ReadKey, HelpKeysShowTheirPagesAndLeaveTheCurrentPage) {
  KeysBench b;
  b.keys("<F10>x<A-F10>y1");
  read_key(b.ui);
  const auto& screens = b.frontend.screens();
  // Five keys mean five captured screens: the program, field help, the program again, keys help,
  // and the program while waiting for the 1. The size is asserted first because the lines below
  // index into the list.
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_EQ(screens[1].substr(0, 10), "FIELD HELP");
  EXPECT_EQ(screens[3].substr(0, 9), "KEYS HELP");
  EXPECT_EQ(screens[2], screens[0]);
  EXPECT_EQ(screens[4], screens[0]);
  EXPECT_EQ(b.ui.help.help_page, 3);
}

TEST(WaitAnyKey, ExtendedKeysComeBackAsTheirScanCode) {
  KeysBench b;
  b.keys("a<F2>");
  EXPECT_EQ(wait_any_key(b.ui).ch, 'a');
  // The scan code is put in ch, so it shares its range with characters: F2 is 60, which is also
  // '<'. Case is left alone here, unlike in read_key.
  EXPECT_EQ(wait_any_key(b.ui).ch, scan::kF2);
}

TEST(CheckPause, ASpacePausesUntilTheNextKey) {
  KeysBench b;
  EXPECT_FALSE(check_pause(b.ui).has_value());
  // The space starts the pause and is dropped; the x that ends it is handed back instead of being
  // lost.
  b.keys("<AHEAD> x");
  auto k = check_pause(b.ui);
  ASSERT_TRUE(k.has_value());
  EXPECT_EQ(k->ch, 'x');
  EXPECT_FALSE(b.frontend.keys_left());
}

TEST(EnterField, EndingKeysHelpAndText) {
  struct Case {
    const char* start;
    const char* keys;
    bool upcase;
    const char* text;
    int scan;
    int help_screens;
  };
  // Enter ends the field with scan code 0, a function key with its own code, and Escape does not
  // end it. After help the cursor is at the first position, so typing C over AB gives CB; with
  // <END> first it is appended and gives ABC.
  const std::vector<Case> cases = {
      {"", "ab<ENTER>", true, "AB", 0, 0},
      {"", "ab<ENTER>", false, "ab", 0, 0},
      {"", "AB<F3>", true, "AB", scan::kF3, 0},
      {"", "A_B__<ENTER>", true, "A_B", 0, 0},     // trailing fill is dropped
      {"", "AB<F10>x<END>C<ENTER>", true, "ABC", 0, 1},  // back in the field, text kept
      {"", "AB<F10>xC<ENTER>", true, "CB", 0, 1},        // the cursor starts at 0 again
      {"XY", "<A-F10>x<ENTER>", true, "XY", 0, 1},
      {"", "<ESC>Q<F2>", true, "Q", scan::kF2, 0},
  };
  for (const Case& c : cases) {
    KeysBench b;
    locate(b.ui, 5, 21, false);
    b.keys(c.keys);
    FieldResult r = enter_field(b.ui, c.start, 8, c.upcase);
    EXPECT_EQ(r.text, c.text) << c.keys;
    EXPECT_EQ(r.scan_code, c.scan) << c.keys;
    EXPECT_FALSE(b.ui.upcase);
    int helps = 0;
    // Both help pages contain HELP followed by at least five blanks, so one pattern counts either
    // of them.
    for (const auto& s : b.frontend.screens()) helps += s.find("HELP     ") != std::string::npos;
    EXPECT_EQ(helps, c.help_screens) << c.keys;
    EXPECT_EQ(b.ui.help.help_page, 3) << c.keys;
    // On screen the field keeps its full width of 8, with fill after the text: AB leaves six
    // underscores.
    EXPECT_EQ(b.text(5, 21, 8), std::string(c.text) + std::string(8 - std::string(c.text).size(), '_'));
  }
}

TEST(Legend, EntriesFromTheirColumnThenHelp) {
  KeysBench b;
  b.ui.legend = transactions_key_legend();
  draw_legend(b.ui, 16, {1, 2, 3});
  EXPECT_EQ(b.text(25, 16, 50), "RECORD <F1>   CANCEL <F2>   MENU <F3>   HELP <F10>");
  // A label and the blank after it share one colour and the key name has another. HELP is added
  // without being asked for and starts at 16 + 40 = 56.
  const std::vector<std::pair<int, int>> attrs = {{16, 0x0E}, {22, 0x0E}, {23, 0x0F}, {27, 0x0F},
                                                  {56, 0x4F}, {60, 0x4F}, {61, 0x0F}, {65, 0x0F}};
  for (auto [col, attr] : attrs) EXPECT_EQ(b.attr(25, col), attr) << "column " << col;
  EXPECT_EQ(b.machine.beeps(), 0);

  // Entry 0 is a warning instead of a key: it rings once and is drawn in the highlight colour.
  draw_legend(b.ui, 16, {0, 2, 3});
  EXPECT_EQ(b.machine.beeps(), 1);
  EXPECT_EQ(b.text(25, 16, 13), "NOT BALANCED ");
  EXPECT_EQ(b.attr(25, 16), 0x4F);
  EXPECT_EQ(b.text(25, 1, 15), std::string(15, ' '));
}

TEST(Legend, ProgramVariants) {
  EXPECT_EQ(menu_key_legend().key_label(6), "END");
  EXPECT_EQ(transactions_key_legend().key_label(6), "START NEW MONTH");
  EXPECT_EQ(transactions_key_legend().key_label(0), "NOT BALANCED");
  EXPECT_EQ(statements_key_legend().key_label(5), "PRINT");
  EXPECT_EQ(statements_key_legend().key_label(6), "GRAPH");
  for (int i = 1; i <= 10; ++i) {
    // F1 to F10 have the scan codes 59 to 68.
    EXPECT_EQ(menu_key_legend().key_code(i), 58 + i);
    EXPECT_EQ(statements_key_legend().key_name(i), "<F" + std::to_string(i) + ">");
  }
}

}  // namespace
}  // namespace qb::common
