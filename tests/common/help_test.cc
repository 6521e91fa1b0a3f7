/*
 * Drives show_help and show_message_box on a scripted bench and checks what they leave on the
 * screen. A help test writes a small help file, opens it, picks a page, queues keys and calls
 * show_help; the bench keeps a copy of the screen for each key waited for. The current page and
 * the loaded page live in ui.help between calls, so the file must be opened first and a closing
 * key queued per call.
 */
#include <gtest/gtest.h>

#include "common/help.h"
#include "common/message_box.h"
#include "common/screen.h"
#include "dialogue_bench.h"

namespace qb::common {
namespace {

// Page 0 in record 3 (one record), page 5 at record 2 offset 4 (two records, records 4-5),
// page 920 beyond the index: not in the file.
std::string small_help_file() {
  // A page line is 15 characters and a carriage return, 16 bytes, so page 0 fills one record and
  // page 5 two.
  std::string page0 = "PAGE ZERO      \r";
  std::string page5 = "PAGE FIVE LINE \rSECOND LINE    \r";
  // Two index records at four pages each cover pages 0 to 7, so page text starts at record 3 and
  // page 6 is a gap inside the index.
  return test::help_file_bytes({{0, page0}, {5, page5}}, 2);
}

struct HelpBench : test::DialogueBench {
  HelpBench() {
    write("QBK1.HLP", small_help_file());
    ui.help.help_page = 0;
    open_help_file(ui);
  }
};

TEST(Help, PagesAreFoundThroughTheIndexAndEndWithTheFooter) {
  struct Case {
    int page;
    std::vector<std::string> lines;  // then the footer
  };
  const std::vector<Case> cases = {
      {5, {"PAGE FIVE LINE ", "SECOND LINE    "}},  // index record 2, offset 4; two records
      {0, {"PAGE ZERO      "}},                     // one record (extra 0)
      {6, {}},                                      // not in the file: an empty page
  };
  for (const Case& c : cases) {
    HelpBench b;
    b.ui.help.help_page = c.page;
    b.keys("x");
    show_help(b.ui);
    const std::string& shown = b.frontend.screens().back();
    for (std::size_t r = 0; r < c.lines.size(); ++r) EXPECT_EQ(shown.substr(r * 81, 15), c.lines[r]) << c.page;
    // The footer on the line after the page: 27 blanks, then the words in light cyan.
    const std::size_t footer = c.lines.size();
    EXPECT_EQ(shown.substr(footer * 81, 53), std::string(27, ' ') + "PRESS SPACEBAR TO CONTINUE") << c.page;
    // Attributes follow the 25 * 81 text characters as two hex digits per cell, 161 characters a
    // row. For page 5 the footer row is 2: 2025 + 322 + 54 = 2401.
    EXPECT_EQ(shown.substr(25 * 81 + footer * 161 + 2 * 27, 2), "0B") << c.page;
    EXPECT_EQ(b.ui.help.loaded_help_page, c.page);
  }
}

TEST(Help, TheSamePageTwiceReadsTheDiskOnce) {
  HelpBench b;
  b.ui.help.help_page = 5;
  b.keys("xy");
  show_help(b.ui);
  // An unchanged count of file operations proves that the second call used the page already in
  // memory.
  long operations = b.machine.faults.count();
  show_help(b.ui);
  EXPECT_EQ(b.machine.faults.count(), operations);
  EXPECT_EQ(b.frontend.screens()[0], b.frontend.screens()[1]);
}

TEST(Help, ProgramScreenAndCursorComeBackUnchanged) {
  HelpBench b;
  print_at(b.ui, 3, 7, "PROGRAM");
  locate(b.ui, 21, 52, true);
  machine::Screen::Cells before = b.machine.screen.cells();
  b.keys("<F5>");
  show_help(b.ui);
  EXPECT_EQ(b.machine.screen.cells(), before);
  EXPECT_EQ(b.machine.screen.cursor.row, 21);
  EXPECT_EQ(b.machine.screen.cursor.col, 52);
}

TEST(Help, AltHelpShowsPage920AndKeepsTheCurrentPage) {
  test::DialogueBench b;
  // 920 / 4 is 230 full index records, so the entry of page 920 needs a 231st.
  b.write("QBK1.HLP", test::help_file_bytes({{7, "SEVEN          \r"}, {920, "KEYS           \r"}}, 231));
  b.ui.help.help_page = 7;
  open_help_file(b.ui);
  b.ui.alt_help = true;
  b.keys("x");
  show_help(b.ui);
  EXPECT_EQ(b.frontend.screens().back().substr(0, 4), "KEYS");
  EXPECT_EQ(b.ui.help.help_page, 7);
  EXPECT_FALSE(b.ui.alt_help);
  // This names the page whose text is in memory, so it stays at 920 although the current page is 7
  // again.
  EXPECT_EQ(b.ui.help.loaded_help_page, 920);
}

TEST(Help, AFailedReadIsRecoveredAndTheSamePageShown) {
  HelpBench b;
  int checks = 0;
  b.ui.help.disk_check = [&] { ++checks; };
  b.ui.help.disk_check_location = Location{300};
  b.table = [](Location where, int) {
    return where == location::kReadHelpPage ? ErrorCase::of(Outcome::kHelpRecovery) : ErrorCase::fatal();
  };
  b.machine.faults.fail_on("QBK1.HLP", machine::FileOp::Read, 72, 2);
  b.ui.help.help_page = 5;
  b.keys("x");
  show_help(b.ui);
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(b.frontend.screens().back().substr(0, 15), "PAGE FIVE LINE ");
}

TEST(MessageBox, LinesBetweenStarBars) {
  struct Case {
    int status, instruction, escape;
    std::vector<int> star_rows;
    std::vector<std::pair<int, std::string>> lines;
  };
  // Text rows start at 10 and go down by two; a zero number adds no row, so later text moves up.
  // The lower bar is at 8 + 2 * (lines + 1): 16 for three lines, 10 for none.
  const std::vector<Case> cases = {
      {4, 2, 1, {8, 16}, {{10, "PUT THE PROGRAM DISK IN THE DRIVE"}, {12, "PRESS SPACEBAR TO CONTINUE"}, {14, "PRESS <ESC> FOR MENU"}}},
      {3, 0, 2, {8, 14}, {{10, "*** END OF SESSION ***"}, {12, "BE SURE TO COPY DATA DISK"}}},
      {1, 0, 0, {8, 12}, {{10, "WRITING FILES"}}},
      {0, 0, 0, {8, 10}, {}},
  };
  for (const Case& c : cases) {
    test::DialogueBench b;
    b.ui.messages = menu_messages();
    b.ui.colours = colour_roles(true);
    show_message_box(b.ui, c.status, c.instruction, c.escape);
    for (int r : c.star_rows) {
      EXPECT_EQ(b.text(r, 1, 80), std::string(79, '*') + " ") << "row " << r;
      EXPECT_EQ(b.attr(r, 1), 0x4F);
    }
    for (const auto& [row, text] : c.lines) {
      int col = centre_column(text);
      EXPECT_EQ(b.text(row, col, static_cast<int>(text.size())), text);
      EXPECT_EQ(b.attr(row, col), 0x0E);
    }
    EXPECT_EQ(b.machine.screen.cursor.row, 8);
    EXPECT_FALSE(b.machine.screen.cursor.visible);
  }
}

}  // namespace
}  // namespace qb::common
