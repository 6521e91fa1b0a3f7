// The utilities program as a user meets it: started from the main menu, the new year with
// its refusals and its choice of account, the settings, the check, the backups, the repair
// and the new system.
#include <gtest/gtest.h>

#include "ledger/book_backup.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "machine/dos_error.h"
#include "support/key_steps.h"
#include "support/system_run.h"
#include "utilities/program.h"
#include "utilities/tools_fixture.h"

namespace qb::tools::test {
namespace {

using qb::test::screen_row;
using qb::test::Steps;
using qb::test::SystemRun;

// The text of row r from column c (1-based) of a recorded screen.
std::string cells(const std::string& screen, int r, int c, int length) {
  // Blanks are kept, so a comparison also checks how an amount is aligned in its field. The row
  // must reach column c, or substr throws.
  return screen_row(screen, r).substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(length));
}

// Row r of a recorded screen without the blanks around it.
std::string trimmed(const std::string& screen, int r) {
  // A row of blanks gives an empty string: the first erase removes everything, and the second then
  // starts at npos + 1, which is 0.
  std::string row = screen_row(screen, r);
  row.erase(0, row.find_first_not_of(' '));
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// Lines are counted from 1 and end with CR LF, which the result leaves out. Line n must exist,
// since the search for the line ends before it is not checked.
std::string file_line(const std::string& text, int n) {
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at = text.find("\r\n", at) + 2;
  return text.substr(at, text.find("\r\n", at) - at);
}

// Damage the journal can mend: the May balance of 1100 CHECKING changed.
void damage_balances(const fs::path& book) { patch(book / "CACBAL.ACT", 8 * 5, std::string("\x44\x12\x34\x00\x00", 5)); }

TEST(UtilitiesProgram, TheMainMenuStartsItAndItsLastItemGoesBack) {
  PostedBook posted;
  Steps s;
  s.add("5<ENTER>");
  // The count of keys so far is also the index of the screen they lead to, so at() is noted
  // between two add() calls and used to look into screens() after the run.
  std::size_t menu = s.at();
  s.add("7<ENTER>");
  SystemRun run(posted.path());
  run.run(s.text(), common::kMainMenuProgram);
  const auto& sc = run.screens();
  // The assertion stops the test when the program ended early, before a screen that was never
  // recorded is indexed.
  ASSERT_GT(sc.size(), menu);
  EXPECT_EQ(trimmed(sc[menu], 3), "UTILITIES MENU");
  // The fixture calls record seven times, but the edit and the reconciliation replace transactions
  // 2 and 1, so five are on file.
  EXPECT_EQ(cells(sc[menu], 5, 55, 23), " 5 TRANSACTIONS ON FILE");
  const char* items[] = {"1. START NEW YEAR",   "2. DISPLAY & PRINTER SETTINGS", "3. CHECK BOOK",
                         "4. BACK UP BOOK",     "5. REPAIR BALANCES FROM JOURNAL", "6. START NEW SYSTEM",
                         "7. RETURN TO MAIN MENU"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(trimmed(sc[menu], 7 + 2 * i), items[i]);
  EXPECT_EQ(cells(sc[menu], 22, 30, 23), "ENTER SELECTION (1-7) _");
  EXPECT_EQ(run.text(4, 36, 9), "MAIN MENU");  // where the script ends
}

TEST(UtilitiesProgram, ANewYearIsRefusedBeforeTheYearEndMonthAndOnADamagedBookAndSaysWhy) {
  struct Case {
    const char* what;
    int open_month;
    bool damaged;
    const char* row9;
    const char* row11;
  };
  for (const Case& c :
       {Case{"May open", 5, false, "THE OPEN MONTH IS May 2026.",
             "A NEW YEAR STARTS ONLY WHILE THE YEAR-END MONTH, December 2026, IS OPEN"},
        Case{"a damaged book", 12, true, "THE BOOK CHECK FINDS 1 PROBLEM IN THE BOOK.",
             "REPAIR THE BALANCES FROM THE JOURNAL FIRST"}}) {
    SCOPED_TRACE(c.what);
    // The damaged book has its year-end month open, so the damage is the only reason left for
    // refusing it.
    PostedBook posted(12, 26, c.open_month);
    if (c.damaged) damage_balances(posted.path());
    // Taken after the damage is planted: the refusal must leave even a damaged book exactly as it
    // found it.
    const auto before = posted.book.snapshot();
    Steps s;
    s.add("1<ENTER>");
    std::size_t refused = s.at();
    s.add(" ");
    SystemRun run(posted.path());
    run.run(s.text(), common::kUtilitiesProgram);
    ASSERT_GT(run.screens().size(), refused);
    EXPECT_EQ(trimmed(run.screens()[refused], 9), c.row9);
    EXPECT_EQ(trimmed(run.screens()[refused], 11), c.row11);
    EXPECT_EQ(trimmed(run.screens()[refused], 13), "PRESS ANY KEY TO RETURN TO THE UTILITIES MENU");
    EXPECT_EQ(trimmed(run.screens().back(), 3), "UTILITIES MENU");
    EXPECT_EQ(posted.book.snapshot(), before);
    // The backup belongs to a new year that really starts, so a refusal makes none.
    EXPECT_TRUE(ledger::list_backups(posted.path()).empty());
  }
}

// The posted book at its year end with a cleared sale of 1,000.00 besides: a net income of
// 1,000.00 into 3000 CAPITAL (the small chart has no RETAINED EARNINGS). The uncleared
// checks and deposit of CHECKING are carried over, among them the automatic rent; the
// cleared check and sale are not.
TEST(UtilitiesProgram, ANewYearStartsAfterTheBackupIntoTheAccountChosen) {
  PostedBook posted(12, 26, 12);
  {
    // The inner block closes this OpenBook before the closing balances are read and before the
    // program opens the same files.
    OpenBook b(posted.path());
    auto sale = b.simple(1100, "1000", 4000, "261105");
    sale.cleared = 'Y';
    b.record(sale);
  }
  const std::string closing = file_bytes(posted.path() / "CACBAL.ACT");
  Steps s;
  s.add("1<ENTER>");
  std::size_t proposed = s.at();
  // ESC clears the proposed account before another is typed. Each refused number leaves the cursor
  // in the field, so the script can go straight on to the next try.
  s.add("<ESC>4000<ENTER>");
  std::size_t income = s.at();
  s.add("<ESC>1234<ENTER>");
  std::size_t unknown = s.at();
  s.add("<ESC>3000<ENTER>");
  std::size_t asked = s.at();
  // N at the question starts nothing and returns to the form; F1 asks again and Y then starts the
  // year.
  s.add("N<F1>Y");
  std::size_t done = s.at();
  s.add(" ");
  SystemRun run(posted.path());
  run.run(s.text(), common::kUtilitiesProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), done);
  // The frame character at both ends is not a blank, so trimmed() keeps it and the blanks inside
  // the frame.
  EXPECT_EQ(trimmed(sc[proposed], 8), "\xB3 YOU ARE ABOUT TO CLOSE . . January 2026 TO December 2026          \xB3");
  EXPECT_EQ(trimmed(sc[proposed], 9), "\xB3 AND OPEN . . . . . . . . . January 2027 TO December 2027          \xB3");
  // Sales of 250, 300 and 1,000 less expenses of 100, 400 and 50 give 1,000.00. The rent of
  // December 2025 counts too; without it the sum would be 1,050.00.
  EXPECT_EQ(cells(sc[proposed], 12, 48, 13), "    1,000.00 ");
  EXPECT_EQ(cells(sc[proposed], 13, 48, 12), "3000 CAPITAL");
  // A credit balance is shown with a minus behind it: capital goes from 1,000.00- to 2,000.00- as
  // the income is added.
  EXPECT_EQ(cells(sc[proposed], 14, 48, 13), "    1,000.00-");
  EXPECT_EQ(cells(sc[proposed], 15, 48, 13), "    2,000.00-");
  // The three are the deposit of 250 and the checks of 50 and 400. Invoice 345 is posted to 1250
  // and 4000, so it is not an open item of CHECKING.
  EXPECT_EQ(cells(sc[proposed], 16, 48, 12), "           3");
  EXPECT_EQ(cells(sc[proposed], 17, 48, 12), "           1");
  // 4000 lies just above the range allowed. It is an account of the chart, so it gets this message
  // and not the one for 1234.
  EXPECT_EQ(trimmed(sc[income], 20), "** THE NET INCOME CLOSES INTO A BALANCE-SHEET ACCOUNT, 1000 TO 3999 **");
  EXPECT_EQ(trimmed(sc[unknown], 20), "** 1234 IS NOT AN ACCOUNT OF THE CHART **");
  EXPECT_EQ(cells(sc[asked], 22, 12, 31), "START THE NEW YEAR NOW? (Y/N) _");
  // "January 2027" has 12 characters, so this compares the right end of the top row, where the
  // open month stands.
  EXPECT_EQ(trimmed(sc[done], 1).substr(trimmed(sc[done], 1).size() - 12), "January 2027");
  EXPECT_EQ(trimmed(sc[done], 11), "THE NEW FISCAL YEAR IS OPEN: January 2027 TO December 2027");

  auto backups = ledger::list_backups(posted.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].label, "year-2026");
  EXPECT_EQ(trimmed(sc[done], 8), backups[0].folder.filename().string());
  // The copy equals the bytes from before the run, which shows that the backup was made before the
  // balances were closed.
  EXPECT_EQ(file_bytes(backups[0].folder / "CACBAL.ACT"), closing);
  OpenBook b(posted.path());
  EXPECT_EQ(b.company.fiscal_year, 27);
  EXPECT_EQ(b.journal->transaction_count, 3);
  // The new year opens with the old capital of -1000 and the income of -1000, while the sales
  // account starts again from zero.
  EXPECT_EQ(b.balance(3000).slot[0], dec("-2000"));
  EXPECT_EQ(b.balance(4000).slot[0], dec("0"));
  EXPECT_TRUE(check(posted.path()).sound());
}

// The new year's batch cut short by a full disk is put back whole: the book stays at its
// year end, the menu says so, and the backup made first stays beside it.
TEST(UtilitiesProgram, AFullDiskWhileTheNewYearIsWrittenLeavesTheClosingYearAsItWas) {
  PostedBook posted(12, 26, 12);
  const auto files = posted.book.snapshot();
  Steps s;
  s.add("1<ENTER><ENTER>Y");
  std::size_t full = s.at();
  s.add("<SPACE>");
  std::size_t menu = s.at();
  SystemRun run(posted.path());
  // The fault is tied to the key count and not set before the run, so the work done before the Y,
  // such as the form and its figures, does not meet it.
  run.on_key(static_cast<long>(full), [&] {
    run.machine.faults.fail_on("CACBAL.ACT", machine::FileOp::Write, machine::dos_code::kDiskFull, 1);
  });
  run.run(s.text(), common::kUtilitiesProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), menu);
  EXPECT_NE(sc[full].find("DISK FULL"), std::string::npos);
  EXPECT_EQ(trimmed(sc[menu], 3), "UTILITIES MENU");
  EXPECT_EQ(trimmed(sc[menu], 2).substr(trimmed(sc[menu], 2).size() - 13), "December 2026");
  // Compares the whole book, not just CACBAL.ACT, because files written before the failure must be
  // put back as well.
  EXPECT_EQ(posted.book.snapshot(), files);
  EXPECT_TRUE(check(posted.path()).sound());
  EXPECT_EQ(ledger::list_backups(posted.path()).size(), 1u);
}

TEST(UtilitiesProgram, TheSettingsAreWrittenWithTheirOtherLinesKeptAndHoldAtOnce) {
  PostedBook posted;
  const std::string before = file_bytes(posted.path() / "HARDWARE.LDG");
  Steps s;
  s.add("2<ENTER>");
  std::size_t shown = s.at();
  // A letter picks the field and the typing that follows fills it. 300 is refused and leaves field
  // C open, so ESC and 14 correct it before F1 saves everything.
  s.add("AN<ENTER>B27<ENTER>C<ESC>300<ENTER>");
  std::size_t refused = s.at();
  s.add("<ESC>14<ENTER><F1>");
  std::size_t menu = s.at();
  SystemRun run(posted.path());
  run.run(s.text(), common::kUtilitiesProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), menu);
  EXPECT_EQ(trimmed(sc[shown], 4), "A. COLOUR DISPLAY   Y     COLOUR");
  EXPECT_EQ(trimmed(sc[shown], 6), "PRINTER CODES SENT BEFORE 132-COLUMN REPORTS");
  EXPECT_EQ(trimmed(sc[shown], 7), "B. CODE 1           15    SI   CONDENSED PRINT ON");
  EXPECT_EQ(trimmed(sc[shown], 14), "G. CODE 1           18    DC2  CONDENSED PRINT OFF");
  EXPECT_EQ(trimmed(sc[refused], 19), "** A PRINTER CODE IS A NUMBER FROM 0 TO 255 **");

  const std::string after = file_bytes(posted.path() / "HARDWARE.LDG");
  for (int line = 1; line <= 19; ++line) {
    SCOPED_TRACE(line);
    const std::string expected = line == 7 ? " 27 " : line == 8 ? " 14 " : line == 19 ? "N" : file_line(before, line);
    EXPECT_EQ(file_line(after, line), expected);
  }
  // The menu after is drawn in monochrome: the item names grey, no longer yellow.
  const std::size_t attributes = 25;
  // A recorded screen has 25 rows of text followed by 25 rows of attributes, two hex digits to a
  // cell, hence the 2 * 32 for the cell at index 32. The settings screen, drawn before the change
  // in the same run, still shows yellow.
  EXPECT_EQ(screen_row(sc[menu], attributes + 7).substr(2 * 32, 2), "07");
  EXPECT_EQ(screen_row(sc[shown], attributes + 4).substr(2 * 3, 2), "0E");
}

TEST(UtilitiesProgram, TheCheckGoesToADiskFileAndNamesTheDamageAndItsRepair) {
  struct Case {
    const char* what;
    bool damaged;
    std::vector<const char*> lines;
  };
  for (const Case& c : {Case{"a sound book", false, {"No damage found."}},
                        Case{"a balance out of step", true,
                             {"CACBAL.ACT record 1: (1100 CHECKING) balance slot 5", "1 problem found.",
                              "The journal can mend this: REPAIR BALANCES FROM JOURNAL in the utilities menu."}}}) {
    SCOPED_TRACE(c.what);
    PostedBook posted;
    if (c.damaged) damage_balances(posted.path());
    SystemRun run(posted.path());
    // RIGHT moves the choice from the printer to a disk file, the second ENTER after it accepts
    // the proposed name CHECK.RPT, and the blank leaves the last screen.
    run.run("3<ENTER><RIGHT><ENTER><ENTER> ", common::kUtilitiesProgram);
    const std::string report = file_bytes(posted.path() / "CHECK.RPT");
    // A report that was not written reads as an empty string and fails here.
    EXPECT_NE(report.find("BOOK CHECK"), std::string::npos);
    for (const char* line : c.lines) EXPECT_NE(report.find(line), std::string::npos) << report;
  }
}

TEST(UtilitiesProgram, ABackupIsMadeOnYesAndListedWithTheOthers) {
  PostedBook posted;
  // A fixed time makes the listed row predictable, down to the folder name. The second of January
  // shows as 01/02, month first.
  fs::path older = ledger::back_up_book(posted.path(), "year-2025", ledger::BackupTime{2026, 1, 2, 9, 30, 0});
  Steps s;
  s.add("4<ENTER>");
  std::size_t listed = s.at();
  s.add("Y");
  std::size_t made = s.at();
  s.add("N");
  SystemRun run(posted.path());
  run.run(s.text(), common::kUtilitiesProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), made);
  EXPECT_EQ(trimmed(sc[listed], 4), "DATE        TIME      MADE FOR              FOLDER");
  EXPECT_EQ(trimmed(sc[listed], 6), "01/02/2026  09:30:00  END OF YEAR 2025      " + older.filename().string());
  auto backups = ledger::list_backups(posted.path());
  ASSERT_EQ(backups.size(), 2u);
  // The backup just made comes before the older one, both in this list and on the screen, where it
  // takes row 6.
  EXPECT_EQ(backups[0].label, "backup");
  EXPECT_TRUE(check(backups[0].folder).sound());
  EXPECT_EQ(cells(sc[made], 6, 24, 6), "BACKUP");
  EXPECT_EQ(trimmed(sc[made], 19), "** THE BOOK IS BACKED UP INTO " + backups[0].folder.filename().string() + " **");
  EXPECT_EQ(cells(sc[made], 22, 12, 28), "MAKE ANOTHER BACKUP? (Y/N) _");
}

TEST(UtilitiesProgram, TheRepairPutsBackTheBalancesAfterABackupAndListsWhatChanged) {
  PostedBook posted;
  const std::string sound = file_bytes(posted.path() / "CACBAL.ACT");
  damage_balances(posted.path());
  const std::string damaged = file_bytes(posted.path() / "CACBAL.ACT");
  Steps s;
  s.add("5<ENTER>");
  std::size_t asked = s.at();
  // Y makes the backup and the repair; the remaining keys send the list of changes to the disk
  // file REPAIR.RPT.
  s.add("Y<RIGHT><ENTER><ENTER> ");
  SystemRun run(posted.path());
  run.run(s.text(), common::kUtilitiesProgram);
  ASSERT_GT(run.screens().size(), asked);
  EXPECT_EQ(trimmed(run.screens()[asked], 5), "THE BALANCES OF 1 ACCOUNT DISAGREE WITH THE JOURNAL:");
  EXPECT_EQ(trimmed(run.screens()[asked], 7), "1100 CHECKING");
  // The repair gives back the very bytes from before the damage, so no other balance was touched.
  EXPECT_EQ(file_bytes(posted.path() / "CACBAL.ACT"), sound);
  auto backups = ledger::list_backups(posted.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].label, "before-repair");
  // The backup holds the damaged balances, so it was taken before the repair and the old state can
  // still be looked up.
  EXPECT_EQ(file_bytes(backups[0].folder / "CACBAL.ACT"), damaged);
  const std::string report = file_bytes(posted.path() / "REPAIR.RPT");
  EXPECT_NE(report.find("1100 CHECKING\r\n  balance slot 5: 1234.00 -> 700.00"), std::string::npos) << report;

  // A sound book has nothing to repair.
  SystemRun again(posted.path());
  // The script ends on the refusal, so text() reads that screen. The count of backups stays at one
  // because nothing was repaired.
  again.run("5<ENTER>", common::kUtilitiesProgram);
  EXPECT_EQ(again.text(11, 11, 58), "THE BOOK CHECK FINDS NO DAMAGE: THERE IS NOTHING TO REPAIR");
  EXPECT_EQ(ledger::list_backups(posted.path()).size(), 1u);
}

TEST(UtilitiesProgram, ANewSystemIsMadeBesideTheBookInAFolderOfAPlainNewName) {
  PostedBook posted;
  const fs::path beside = posted.path().parent_path();
  Steps s;
  // The slash is refused as a character, while "book" is a proper name that is already taken
  // beside the current book.
  s.add("6<ENTER>shop/books<ENTER>");
  std::size_t path = s.at();
  s.add("<ESC>book<ENTER>");
  std::size_t taken = s.at();
  // Each field is filled in turn: folder, company, year-end month, fiscal year, open month and
  // chart. X is not a chart letter, so the form waits there for the D typed next.
  s.add("<ESC>Second Shop<ENTER>second shop<ENTER><ESC>6<ENTER><ESC>2027<ENTER><ESC>7<ENTER>X<ENTER>");
  std::size_t chart = s.at();
  s.add("<ESC>D<ENTER><F1>");
  std::size_t made = s.at();
  s.add(" ");
  SystemRun run(posted.path());
  run.run(s.text(), common::kUtilitiesProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), made);
  EXPECT_EQ(trimmed(sc[path], 19),
            "** A FOLDER NAME HOLDS ONLY LETTERS, DIGITS, BLANKS AND . - _ **");
  EXPECT_EQ(trimmed(sc[taken], 19), "** A FOLDER OR FILE NAMED BOOK EXISTS ALREADY **");
  EXPECT_EQ(trimmed(sc[chart], 19), "** TYPE S, E OR D **");
  // A fiscal year bears the number of the year it begins in: with a year end in June, 2027 runs
  // from July 2027 to June 2028. The book stores it as 27.
  EXPECT_EQ(trimmed(sc[chart], 7), "D. FISCAL YEAR      2027     (July 2027 TO June 2028)");
  // The folder keeps its capitals and small letters as typed, while the company name is turned
  // into capitals.
  EXPECT_EQ(trimmed(sc[chart], 13), (beside / "Second Shop").string());
  EXPECT_EQ(trimmed(sc[made], 5), "THE BOOK OF SECOND SHOP IS READY IN");

  const fs::path book = beside / "Second Shop";
  auto c = check(book);
  // This one is an assertion because the lines after it follow pointers into the book that was
  // read.
  ASSERT_TRUE(c.sound()) << findings_text(c);
  EXPECT_EQ(c.book.company->name(), "SECOND SHOP");
  EXPECT_EQ(c.book.company->year_end_month, 6);
  EXPECT_EQ(c.book.company->fiscal_year, 27);
  EXPECT_EQ(c.book.journal->directory.open_month, 7);
  // More than 30 accounts rules out the starter chart, which has 26.
  EXPECT_GT(c.book.chart->account_count, 30);  // the demo company's chart
  EXPECT_EQ(file_bytes(book / "QBK2.HLP"), file_bytes(posted.path() / "QBK2.HLP"));
  EXPECT_TRUE(check(posted.path()).sound());  // the book itself as it was
}

}  // namespace
}  // namespace qb::tools::test
