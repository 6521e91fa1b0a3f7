// The report list: moving a report's choice between the output columns, removing it,
// clearing every choice, and the edit screen opened from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "program_fixture.h"

namespace qb::statements::test {
namespace {

// The columns of row `row` that hold an "X" (PRINT 38, EDIT 46, SCREEN 54, DISK 62).
std::vector<int> marks(const SystemRun& run, int row) {
  std::vector<int> cols;
  // Steps of 8 visit 38, 46, 54 and 62; an empty result means the row has no choice.
  for (int col = 38; col <= 62; col += 8)
    if (run.text(row, col, 1) == "X") cols.push_back(col);
  return cols;
}

TEST(ReportList, TheChoiceMovesBetweenTheColumns) {
  struct Case {
    const char* keys;
    std::vector<int> row_8;  // report A's marks afterwards
    std::vector<int> row_9;  // report B's
  };
  // A letter opens its row on PRINT (38). Three Ups then reach DISK (62) by way of 46 and 54, and
  // Left goes back one to 54. The last two cases press F2 at the prompt and in the middle of B's
  // choice.
  const std::vector<Case> cases = {
      {"A<ENTER>", {38}, {}},
      {"A<LEFT><ENTER>", {38}, {}},                        // Left on PRINT stays
      {"A<RIGHT><RIGHT><ENTER>", {54}, {}},                // any other key: the next column
      {"A<UP><UP><UP><LEFT><ENTER>", {54}, {}},            // Left on DISK: SCREEN
      {"A<UP><UP><UP><UP><ENTER>", {38}, {}},              // DISK wraps to PRINT
      {"A<ENTER>B<SPACE><SPACE><ENTER>", {38}, {54}},
      {"A<ENTER>A<ESC>", {}, {}},                          // Esc removes the choice
      {"A<ENTER>B<SPACE><SPACE><ENTER><F2>", {}, {}},      // F2 clears every choice
      {"A<ENTER>B<F2>", {}, {}},
  };
  for (const Case& c : cases) {
    // A new book and run for each case, so no choice carries over.
    LedgerBook book(kChart, 12, 26, 5);
    SystemRun run(book.path());
    run.run(std::string(kToReportList) + c.keys, kStatements);
    EXPECT_EQ(marks(run, 8), c.row_8) << c.keys;
    EXPECT_EQ(marks(run, 9), c.row_9) << c.keys;
    EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (A-F) _") << c.keys;
    EXPECT_EQ(run.cursor().row, 22) << c.keys;
    // The prompt's 23 characters start at column 30, so its final underscore stands at 30 + 22 =
    // 52.
    EXPECT_EQ(run.cursor().col, 52) << c.keys;
  }
}

TEST(ReportList, TheScreen) {
  LedgerBook book(kChart, 12, 26, 5);
  SystemRun run(book.path());
  // The first Enter settles on DISK, the second accepts the file name offered for the report.
  run.run(std::string(kToReportList) + "A<UP><UP><UP><ENTER><ENTER>", kStatements);
  qb::test::expect_placed(
      run, {{2, 31, "PRINT/EDIT REPORTS", 0x0F},
            {6, 8, "REPORT NAME                PRINT    EDIT   SCREEN  DISK  FILE NAME", 0x0E},
            {7, 5, "------------------------      -----    ----   ------  ----  ---------", 0x0E},
            {8, 1, "A.", 0x0F},
            {8, 5, "BALANCE SHEET", 0x0E},
            {13, 5, "OVERVIEW", 0x0E},
            {8, 62, "X", 0x0B},
            {8, 66, "BALSHEET.RPT", 0x0B},
            {22, 30, "ENTER SELECTION (A-F) _", 0x0F},
            {25, 16, "CANCEL ", 0x0E},
            {25, 23, "<F2>", 0x0F}});
  EXPECT_EQ(run.text(25, 16, 49), "CANCEL <F2>   MENU <F3>   PRINT <F5>   HELP <F10>");
}

TEST(ReportList, EditOpensTheEditScreenAndComesBackOnPrintOnThatRow) {
  LedgerBook book(kChart, 12, 26, 5);
  SystemRun run(book.path());
  std::string edit_screen;
  // Row 4 is captured during the run, because the F3 that follows has left the edit screen by the
  // time run returns.
  run.on_key(6, [&] { edit_screen = run.text(4, 1, 80); });
  run.run(std::string(kToReportList) + "C<RIGHT><ENTER><F3>", kStatements);
  EXPECT_NE(edit_screen.find("REPORT SELECTED >>> C: SUMMARY BALANCE SHEET"), std::string::npos) << edit_screen;
  // Report A is on row 8, so C is on row 10.
  EXPECT_EQ(run.text(10, 38, 1), "_") << "the choice waits on PRINT";
  EXPECT_EQ(run.cursor().row, 10);
  EXPECT_EQ(run.cursor().col, 38);
}

TEST(ReportList, DiskFileNamesAreAskedUntilOneIsUsable) {
  LedgerBook book(kChart, 12, 26, 5);
  SystemRun run(book.path());
  // Beeps are compared as a difference, so any sounded before the run do not count.
  long before = run.beeps();
  // An empty name, a device, a name that is no 8.3 name, then one of the user's own.
  run.run(std::string(kToReportList) + "B<UP><UP><UP><ENTER><C-END><ENTER><C-END>LPT1:<ENTER>" +
              "<C-END>TOO LONG NAME<ENTER><C-END>b:inc.rpt<ENTER><C-END>income.txt<ENTER><F5>",
          kStatements);
  // One beep for each refused name: the empty one, LPT1:, TOO LONG NAME and b:inc.rpt. The fifth,
  // income.txt, is taken and replaces the offered INCEXP.RPT.
  EXPECT_EQ(run.beeps() - before, 4);
  EXPECT_TRUE(std::filesystem::exists(book.path() / "INCOME.TXT"));
  EXPECT_FALSE(std::filesystem::exists(book.path() / "INCEXP.RPT"));
}

TEST(ReportList, NoFileOfTheBookIsTakenAsADiskFileName) {
  LedgerBook book(kChart, 12, 26, 5);
  const std::vector<std::string> refused = {"CACBAL.ACT", "a:aformat.ldg", "MASTER.JRN", "HARDWARE.LDG",
                                            "QBK1.HLP", "POSTING.JRN"};
  // Only files the book already has can be compared afterwards, so the others are left out of the
  // map.
  std::map<std::string, std::string> before;
  for (const std::string& name : refused)
    if (std::filesystem::exists(book.path() / name)) before[name] = book.bytes(name);
  std::string keys = std::string(kToReportList) + "B<UP><UP><UP><ENTER>";
  // A refused name leaves the field open, so the next can follow at once; Ctrl-End empties it
  // first.
  for (const std::string& name : refused) keys += "<C-END>" + name + "<ENTER>";
  SystemRun run(book.path());
  long bells = run.beeps();
  run.run(keys + "<C-END>INCOME.RPT<ENTER><F5>", kStatements);
  EXPECT_EQ(run.beeps() - bells, static_cast<long>(refused.size()));
  for (const auto& [name, bytes] : before) EXPECT_EQ(book.bytes(name), bytes) << name;
  // The batch log is the book's own: it holds no report, only what a batch left (nothing).
  EXPECT_TRUE(!std::filesystem::exists(book.path() / "POSTING.JRN") || book.bytes("POSTING.JRN").empty());
  EXPECT_NE(book.bytes("INCOME.RPT").find("INCOME & EXPENSE"), std::string::npos);
}

TEST(ReportList, AReportWhoseChoiceWasRemovedIsNotProduced) {
  LedgerBook book(kChart, 12, 26, 5);
  SystemRun run(book.path());
  // From PRINT three steps to DISK, Enter to choose it, Enter to keep the offered file name.
  const std::string to_disk = "<UP><UP><UP><ENTER><ENTER>";
  // B is opened again and dropped with Esc before F5 starts the output, so only A's file may
  // appear.
  run.run(std::string(kToReportList) + "A" + to_disk + "B" + to_disk + "B<ESC><F5>", kStatements);
  EXPECT_TRUE(std::filesystem::exists(book.path() / "BALSHEET.RPT"));
  EXPECT_FALSE(std::filesystem::exists(book.path() / "INCEXP.RPT"));
  EXPECT_TRUE(marks(run, 8).empty()) << "the choices are cleared after the run";
}

TEST(ReportList, F3GoesBackToTheStatementsMenu) {
  LedgerBook book(kChart, 12, 26, 5);
  // F3 is tried at the prompt, with a column choice open and in the file name field.
  for (const char* keys : {"<F3>", "A<F3>", "A<UP><UP><UP><ENTER><F3>"}) {
    SystemRun run(book.path());
    run.run(std::string(kToReportList) + keys, kStatements);
    EXPECT_EQ(run.text(2, 25, 31), "FINANCIAL STATEMENTS AND GRAPHS") << keys;
  }
}

}  // namespace
}  // namespace qb::statements::test
