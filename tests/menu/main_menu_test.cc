/*
 * Drives the main menu as a user would: a script of keys goes in, and the drawn screen, cursor,
 * bell count and exit status are checked. A TestBook supplies the files and a SystemRun over it
 * runs the programs. Run without a program name, the system begins at the title program and passes
 * on to the menu. A screen is kept for each key waited for, plus one where the script runs out, so
 * a script of n such keys gives n + 1 screens, with the menu as screen 0. Faults and substitute
 * programs must be set up before the step they affect.
 */
#include <gtest/gtest.h>

#include "common/program_names.h"
#include "common/screen.h"
#include "machine/dos_error.h"
#include "screen_expect.h"

namespace qb::test {
namespace {

const std::string kH(1, '\xC4');

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The prompt box is 1 + 25 + 1 = 27 columns wide, from 28 to 54. Its text starts at column 30 and
// is 23 characters long, so the underscore falls on column 52, where the cursor has to stand.
TEST(MainMenu, MainScreenAsDrawn) {
  TestBook book;
  SystemRun run(book);
  EXPECT_EQ(run.run(""), app::kScriptEndedStatus);
  expect_placed(run, {
                         {2, 32, "*** QUILLBOOK ***", 0x4F},
                         {4, 36, "MAIN MENU", 0x0F},
                         {8, 30, "1. ", 0x0F},  {8, 33, "TRANSACTIONS", 0x0E},
                         {10, 30, "2. ", 0x0F}, {10, 33, "FINANCIAL STATEMENTS AND GRAPHS", 0x0E},
                         {12, 30, "3. ", 0x0F}, {12, 33, "NAMES", 0x0E},
                         {14, 30, "4. ", 0x0F}, {14, 33, "ACCOUNTS", 0x0E},
                         {16, 30, "5. ", 0x0F}, {16, 33, "UTILITIES & START NEW SYSTEM", 0x0E},
                         {18, 30, "6. ", 0x0F}, {18, 33, "EXIT", 0x0E},
                         {20, 28, "\xDA" + repeat(kH, 25) + "\xBF", 0x0F},
                         {21, 28, "\xB3 ENTER SELECTION (1-6) _ \xB3", 0x0F},
                         {22, 28, "\xC0" + repeat(kH, 25) + "\xD9", 0x0F},
                         {25, 36, "HELP ", 0x4F},
                         {25, 41, "<F10>", 0x0F},
                     });
  EXPECT_EQ(run.cursor().row, 21);
  EXPECT_EQ(run.cursor().col, 52);
  EXPECT_TRUE(run.cursor().visible);
  EXPECT_EQ(run.cursor().start_line, 0);
  EXPECT_EQ(run.cursor().end_line, 7);
  EXPECT_EQ(run.beeps(), 0);
}

TEST(MainMenu, HelpAtEitherPromptAndBack) {
  // F10 at the selection and at the confirmation; Alt-F10 shows the keys page and leaves
  // page 0 as the page of the next F10. Any key brings the identical screen back.
  struct Case {
    const char* keys;
    std::size_t screens;
    std::vector<std::pair<std::size_t, const char*>> help_screens;
    // Pairs of screens that must match exactly, such as {5, 3}: the confirmation after help
    // against the confirmation before it.
    std::vector<std::pair<std::size_t, std::size_t>> same_screens;
    int cursor_col;
  };
  const std::vector<Case> cases = {
      {"<F10>x6<F10><F5>", 6, {{1, "MAIN MENU HELP"}, {4, "MAIN MENU HELP"}}, {{2, 0}, {5, 3}}, 70},
      {"<A-F10>x<F10>", 4, {{1, "USING THE KEYS"}, {3, "MAIN MENU HELP"}}, {{2, 0}}, 52},
  };
  for (const Case& c : cases) {
    TestBook book;
    SystemRun run(book);
    run.run(c.keys);
    const auto& s = run.screens();
    ASSERT_EQ(s.size(), c.screens) << c.keys;
    // A kept screen has 80 characters and a line break per row, so row 25 starts at 24 * 81 =
    // 1944. The footer's 26 characters follow 27 blanks, which makes the 53 compared.
    for (const auto& [i, title] : c.help_screens) {
      EXPECT_NE(s[i].find(title), std::string::npos) << c.keys << " screen " << i;
      // Every page fills the rows above the footer, which is on the last row.
      EXPECT_EQ(s[i].substr(24 * 81, 53), std::string(27, ' ') + "PRESS SPACEBAR TO CONTINUE");
    }
    for (const auto& [i, j] : c.same_screens) EXPECT_EQ(s[i], s[j]) << c.keys << " screen " << i;
    // Help leaves the cursor where the prompt had it, even in the second case, which ends with the
    // help page still up.
    EXPECT_EQ(run.cursor().row, 21);
    EXPECT_EQ(run.cursor().col, c.cursor_col);
    EXPECT_EQ(run.beeps(), 0);
  }
}

TEST(MainMenu, APageInTheHelpBufferIsNotReadAgain) {
  // Page 0 is loaded at start-up, page 920 by the first Alt-F10: from the key given on, a
  // help file that cannot be read at all changes nothing.
  struct Case {
    const char* keys;
    // Number of the key, counted from 1, at which the help file begins to fail for good. The
    // Alt-F10 case needs 3, since key 1 still has to load its page.
    long unreadable_from_key;
    const char* page;
  };
  const std::vector<Case> cases = {{"<F10>x<F10>y", 1, "MAIN MENU HELP"}, {"<A-F10>x<A-F10>y", 3, "USING THE KEYS"}};
  for (const Case& c : cases) {
    TestBook book;
    SystemRun run(book);
    run.on_key(c.unreadable_from_key, [&] { run.machine.faults.fail_on("QBK1.HLP", machine::FileOp::Any, 72); });
    EXPECT_EQ(run.run(c.keys), app::kScriptEndedStatus) << c.keys;
    const auto& s = run.screens();
    ASSERT_EQ(s.size(), 5u) << c.keys;
    EXPECT_NE(s[1].find(c.page), std::string::npos) << c.keys;
    EXPECT_EQ(s[3], s[1]) << c.keys;
    EXPECT_EQ(run.beeps(), 0) << c.keys;
  }
}

TEST(MainMenu, KeysThatAreNotChoicesRingTheBell) {
  struct Case {
    const char* keys;
    long beeps;
    int prompt_row_col;  // 52: still choosing; 70: on the confirmation line
  };
  // 7 and 0 lie just outside the choices 1 to 6. After a choice, a wrong key rings the bell but
  // leaves the confirmation open, so 1<F1>3 rings twice and the 3 does not pick item 3.
  const std::vector<Case> cases = {
      {"7", 1, 52}, {"0", 1, 52}, {"a", 1, 52}, {"Z", 1, 52}, {"<F2>", 1, 52}, {"<ENTER>", 1, 52},
      {"<UP>", 1, 52}, {"2x", 1, 70}, {"2<F3>", 1, 70}, {"2<ESC>", 1, 70}, {"1<F1>3", 2, 70},
  };
  for (const Case& c : cases) {
    TestBook book;
    SystemRun run(book);
    EXPECT_EQ(run.run(c.keys), app::kScriptEndedStatus) << c.keys;
    EXPECT_EQ(run.beeps(), c.beeps) << c.keys;
    EXPECT_EQ(run.cursor().col, c.prompt_row_col) << c.keys;
  }
}

TEST(MainMenu, ChoosingHighlightsTheItemAndF2Cancels) {
  TestBook book;
  SystemRun run(book);
  run.run("3");
  // The pieces of row 21 join without gaps: 12 + 6 = 18, 18 + 6 = 24, 24 + 13 = 37, and so on to
  // the underscore at column 70, the cursor column of this prompt.
  expect_placed(run, {{12, 30, "3. NAMES", 0x4F},
                      {20, 10, "\xDA" + repeat(kH, 61) + "\xBF", 0x0F},
                      {21, 12, "PRESS ", 0x0E},
                      {21, 18, "<\x11\xC4\xC4\xD9>", 0x0F},
                      {21, 24, " TO PROCEED, ", 0x0E},
                      {21, 37, "<F2>", 0x0F},
                      {21, 41, " TO CANCEL OR ", 0x0E},
                      {21, 55, "<F10>", 0x0F},
                      {21, 60, " FOR ", 0x0E},
                      {21, 65, "HELP", 0x4F},
                      {21, 69, " _", 0x0F}});

  TestBook book2;
  SystemRun cancelled(book2);
  cancelled.run("3<F2>");
  const auto& s = cancelled.screens();
  ASSERT_EQ(s.size(), 3u);
  // Kept screens hold the attributes after the text, so this comparison covers the colours too.
  EXPECT_EQ(s[2], s[0]);  // no trace of the choice or the wide box
  const std::string blank(27, ' ');
  // The narrow box covers columns 28 to 54 but the wide one reached from 10 to 72, so its ends on
  // both sides must have been blanked.
  for (int r = 20; r <= 22; ++r) {
    expect_placed(cancelled, {{r, 1, blank, 0x0F}, {r, 55, std::string(26, ' '), 0x0F}});
  }
  expect_placed(cancelled, {{12, 30, "3. ", 0x0F}, {12, 33, "NAMES", 0x0E}});
}

TEST(MainMenu, ExitClosesTheSessionDown) {
  TestBook book;
  SystemRun run(book);
  EXPECT_EQ(run.run("6<ENTER>"), 0);
  expect_placed(run, {{8, 1, std::string(79, '*'), 0x4F},
                      {10, 29, "*** END OF SESSION ***", 0x0E},
                      {12, 28, "BE SURE TO COPY DATA DISK", 0x0E},
                      {14, 1, std::string(79, '*'), 0x4F}});
  EXPECT_EQ(run.text(2, 1, 80), std::string(80, ' '));
  EXPECT_EQ(run.cursor().row, 24);  // after the blank written on row 23
  EXPECT_EQ(run.cursor().col, 1);
  EXPECT_TRUE(run.cursor().visible);
  EXPECT_EQ(run.cursor().start_line, 6);
  EXPECT_EQ(run.cursor().end_line, 7);
  // Exit has to undo what was set earlier: the title program turns the break off, and a message
  // box can leave a colour override behind.
  EXPECT_EQ(run.resident.attribute(), 0);
  EXPECT_TRUE(run.machine.keyboard.break_enabled);
}

TEST(MainMenu, ExitCanBeCancelledLikeAnyItem) {
  TestBook book;
  SystemRun run(book);
  EXPECT_EQ(run.run("6<F2>"), app::kScriptEndedStatus);
  EXPECT_EQ(run.text(21, 30, 23), "ENTER SELECTION (1-6) _");
}

TEST(MainMenu, ItemsStartTheirProgramFiles) {
  struct Case {
    char item;
    const char* file;
    const char* loading;
    int attribute;  // the colour override the program starts with: the message box's last
  };
  const std::vector<Case> cases = {
      {'1', common::kTransactionsProgram, "LOADING TRANSACTIONS", 0x4F},
      {'2', common::kStatementsProgram, "LOADING FINANCIAL STATEMENTS AND GRAPHS", 0x00},
      {'3', common::kNamesProgram, "LOADING NAMES", 0x4F},
      {'4', common::kAccountsProgram, "LOADING ACCOUNTS", 0x4F},
      {'5', common::kUtilitiesProgram, "LOADING UTILITIES & START NEW SYSTEM", 0x4F},
  };
  for (const Case& c : cases) {
    TestBook book;
    SystemRun run(book);
    std::string loading;
    // No attribute is negative, so a -1 left here means that the program was never started.
    int attribute = -1;
    // Takes the place of the item's program. It reads the screen and the override at the moment of
    // its start, then ends the run with 7 to show that it was reached.
    run.machine.loader.register_program(c.file, [&] {
      loading = run.text(10, 1, 80);
      attribute = run.resident.attribute();
      run.machine.loader.return_to_dos(7);
    });
    EXPECT_EQ(run.run(std::string(1, c.item) + "<ENTER>"), 7) << c.file;
    std::string expected = c.loading;
    int col = common::centre_column(expected);
    // Columns count from 1 and string positions from 0: LOADING NAMES, 13 characters, starts at
    // column 34, position 33.
    EXPECT_EQ(loading.substr(static_cast<std::size_t>(col - 1), expected.size()), expected) << c.file;
    EXPECT_EQ(attribute, c.attribute) << c.file;
  }
}

TEST(MainMenu, MissingProgramFilePromptsForTheOtherDisk) {
  struct Case {
    char item;
    const char* file;
    const char* status;
  };
  const std::vector<Case> cases = {{'1', common::kTransactionsProgram, "REPLACE PROGRAM DISK #2 WITH PROGRAM DISK #1"},
                                   {'2', common::kStatementsProgram, "REPLACE PROGRAM DISK #2 WITH PROGRAM DISK #1"},
                                   {'3', common::kNamesProgram, "REPLACE PROGRAM DISK #1 WITH PROGRAM DISK #2"},
                                   {'5', common::kUtilitiesProgram, "REPLACE PROGRAM DISK #1 WITH PROGRAM DISK #2"}};
  for (const Case& c : cases) {
    TestBook book;
    SystemRun run(book);
    // The program file is not on the disk in the drive.
    run.machine.faults.fail_on(c.file, machine::FileOp::Start, machine::dos_code::kFileNotFound);
    // Space tries the start again and it fails again, so the four keys give the menu, the
    // confirmation, two prompts and the menu.
    EXPECT_EQ(run.run(std::string(1, c.item) + "<ENTER><SPACE><ESC>"), app::kScriptEndedStatus);
    const auto& s = run.screens();
    ASSERT_EQ(s.size(), 5u);
    for (int i : {2, 3}) {
      EXPECT_NE(s[i].find(c.status), std::string::npos) << c.item;
      EXPECT_NE(s[i].find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
      EXPECT_NE(s[i].find("PRESS <ESC> FOR MENU"), std::string::npos);
    }
    EXPECT_EQ(s[4], s[0]) << "Esc redraws the whole main screen";
  }
}

TEST(MainMenu, AnyOtherKeyRetriesTheStartWithTheLoadingBox) {
  TestBook book;
  SystemRun run(book);
  std::string loading;
  // The first start finds program disk #1 in the drive; the key after the prompt retries.
  run.machine.faults.fail_on("PAYEEP.LDG", machine::FileOp::Start, machine::dos_code::kFileNotFound, 1);
  // Key 3 is the x. The program is put in place there, after the failed start and before the
  // retry, so loading is filled in by the second start.
  run.on_key(3, [&] {
    run.machine.loader.register_program(common::kNamesProgram, [&] {
      loading = run.text(10, 34, 13);
      run.machine.loader.return_to_dos(5);
    });
  });
  EXPECT_EQ(run.run("3<ENTER>x"), 5);
  EXPECT_EQ(loading, "LOADING NAMES");
}

}  // namespace
}  // namespace qb::test
