// The statements program as a whole: its menu, leaving it, and its answers to failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/errors.h"
#include "common/program_names.h"
#include "machine/dos_error.h"
#include "menu/screen_expect.h"
#include "program_fixture.h"

namespace qb::statements::test {
namespace {

using machine::FileOp;
using qb::test::expect_placed;
namespace code = machine::dos_code;

// Gives each test a fresh book with May 2026 as the open month. The tests rename, remove and write
// files in it, and since gtest builds a new fixture for every test, none of that carries over to
// the next one.
class StatementsProgram : public ::testing::Test {
 protected:
  StatementsProgram() : book(kChart, 12, 26, 5) {}
  LedgerBook book;
};

TEST_F(StatementsProgram, TheMenuScreen) {
  SystemRun run(book.path());
  // With an empty script the run ends as soon as the program asks for a key, so the screen
  // compared is the menu as first drawn.
  run.run("", kStatements);
  expect_placed(run, {{1, 1, "MY COMPANY", 0x0B},
                      {1, 32, "*** QUILLBOOK ***", 0x4F},
                      {1, 71, "May 2026", 0x0B},  // the month name ends at column 73
                      {2, 25, "FINANCIAL STATEMENTS AND GRAPHS", 0x0F},
                      {9, 30, "1. ", 0x0F},
                      {9, 33, "PRINT/EDIT REPORTS", 0x0E},
                      {11, 33, "PIE CHART", 0x0E},
                      {13, 33, "BAR/TREND GRAPH", 0x0E},
                      {15, 33, "RETURN TO MAIN MENU", 0x0E},
                      {19, 28, "\xDA", 0x0F},
                      {20, 30, "ENTER SELECTION (1-4) _", 0x0F},
                      {25, 36, "HELP ", 0x4F},
                      {25, 41, "<F10>", 0x0F}});
  EXPECT_EQ(run.cursor().row, 20);
  // The prompt is 23 characters long from column 30, so its closing underscore, where the cursor
  // waits, is at column 52.
  EXPECT_EQ(run.cursor().col, 52);
  EXPECT_EQ(run.resident.attribute(), 0) << "the program keeps the resident colour override off";
}

// Starts from the main menu program instead, and the one script serves both programs: its keys
// choose item 2, and the run ends when the statements menu asks for more.
TEST_F(StatementsProgram, MainMenuItemTwoStartsIt) {
  SystemRun run(book.path());
  run.run("2<ENTER>", common::kMainMenuProgram);
  EXPECT_EQ(run.text(2, 25, 31), "FINANCIAL STATEMENTS AND GRAPHS");
  EXPECT_EQ(run.text(20, 30, 23), "ENTER SELECTION (1-4) _");
}

TEST_F(StatementsProgram, SelectionRingsForOtherKeysAndTheConfirmationCancelsWithF2) {
  SystemRun run(book.path());
  long before = run.beeps();
  std::string confirmation;
  // The fifth key is the second F2, so this reads the line while the confirmation for item 2 is
  // shown.
  run.on_key(5, [&] { confirmation = run.text(20, 12, 59); });
  run.run("5A<F2>2<F2>", kStatements);
  // 5, A and the first F2 each ring, since F2 means nothing at the selection itself. The 2 is
  // accepted, and the second F2 cancels the confirmation without a bell, which leaves three.
  EXPECT_EQ(run.beeps() - before, 3);
  EXPECT_EQ(confirmation, "PRESS <\x11\xC4\xC4\xD9> TO PROCEED, <F2> TO CANCEL OR (F10) FOR HELP _");
  EXPECT_EQ(run.text(20, 30, 23), "ENTER SELECTION (1-4) _");
  EXPECT_EQ(run.attr(11, 33), 0x0E) << "the item is no longer highlighted";
  EXPECT_EQ(run.text(9, 33, 18), "PRINT/EDIT REPORTS") << "the items stay on the screen";
}

TEST_F(StatementsProgram, OnAMonochromeMachineBothGraphItemsAreRefusedAndComeBackToTheMenu) {
  for (char item : {'2', '3'}) {
    SystemRun run(book.path());
    // Set before the run starts, so that the program finds a monochrome machine from its first
    // look at the equipment.
    run.machine.equipment_byte = machine::equipment::kMonochrome;
    std::string seen;
    // Keys 1 and 2 choose and confirm the item; the third is the space that answers the message,
    // so the message is still up here.
    run.on_key(3, [&] { seen = screen_text(run); });
    run.run(std::string(1, item) + "<ENTER><SPACE>", kStatements);
    EXPECT_NE(seen.find("GRAPHING REQUIRES THE COLOR/GRAPHICS MONITOR ADAPTER"), std::string::npos) << item;
    EXPECT_NE(seen.find("YOUR SYSTEM DOES NOT HAVE IT"), std::string::npos) << item;
    EXPECT_NE(seen.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos) << item;
    EXPECT_FALSE(run.machine.graphics.active());
    EXPECT_EQ(run.text(20, 30, 23), "ENTER SELECTION (1-4) _") << item;
  }
}

TEST_F(StatementsProgram, ReturnToMainMenu) {
  SystemRun run(book.path());
  // The probe must be in place before the run starts and must outlive it, because the program it
  // registers writes into it. It takes the screen at the moment it is started, when the loading
  // message is still there, and its return to DOS gives the run its status 0.
  MainMenuProbe menu(run);
  EXPECT_EQ(run.run("4<ENTER>", kStatements), 0);
  EXPECT_TRUE(menu.started);
  EXPECT_NE(menu.screen.find("LOADING MAIN MENU"), std::string::npos);
  EXPECT_NE(menu.screen.find("PLEASE DO NOT INTERRUPT"), std::string::npos);
}

TEST_F(StatementsProgram, MissingDataDiskIsAskedForAndEscReturnsToTheMainMenu) {
  // Renaming the file stands for a data disk that is not in the drive.
  std::filesystem::rename(book.path() / "DATA.ACT", book.path() / "DATA.BAK");
  {
    SystemRun run(book.path());
    std::string prompt;
    // The callback runs before the key is handed over, so the file is back by the time the space
    // makes the program try again.
    run.on_key(1, [&] {
      prompt = screen_text(run);
      std::filesystem::rename(book.path() / "DATA.BAK", book.path() / "DATA.ACT");  // the disk goes in
    });
    run.run("<SPACE>", kStatements);
    EXPECT_NE(prompt.find("PLEASE INSERT DATA DISK"), std::string::npos);
    EXPECT_NE(prompt.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
    EXPECT_NE(prompt.find("PRESS <<ESC>> FOR MENU"), std::string::npos);
    EXPECT_EQ(run.text(2, 25, 31), "FINANCIAL STATEMENTS AND GRAPHS") << "the retry found it";
  }
  // The first run put the file back, so it is taken away once more for the Esc case. The block
  // above has ended that run by now.
  std::filesystem::rename(book.path() / "DATA.ACT", book.path() / "DATA.BAK");
  SystemRun run(book.path());
  MainMenuProbe menu(run);
  EXPECT_EQ(run.run("<ESC>", kStatements), 0);
  EXPECT_TRUE(menu.started);
  EXPECT_NE(menu.screen.find("LOADING MAIN MENU"), std::string::npos);
}

TEST_F(StatementsProgram, AWriteProtectedDiskIsAskedForAndTheWriteRetried) {
  SystemRun run(book.path());
  std::string prompt;
  // Edit report A, choose letter A, keep it, record with F1 (key 8).
  run.on_key(8, [&] { run.machine.faults.fail_on("AFORMAT.LDG", FileOp::Open, code::kWriteProtected, 1); });
  // Key 9 is the space that answers the prompt. The file already existed before the edit, so
  // finding it afterwards would prove nothing unless it were removed here.
  run.on_key(9, [&] {
    prompt = screen_text(run);
    std::filesystem::remove(book.path() / "AFORMAT.LDG");  // the retry must write it again
  });
  run.run("1<ENTER>A<RIGHT><ENTER>A<ENTER><F1><SPACE>", kStatements);
  EXPECT_NE(prompt.find("PLEASE REMOVE WRITE PROTECT TAB"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(book.path() / "AFORMAT.LDG"));
  EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (A-F) _");
}

TEST_F(StatementsProgram, AMainMenuThatCannotBeStartedIsAskedFor) {
  SystemRun run(book.path());
  MainMenuProbe menu(run);
  std::string prompt;
  // Armed before the Enter that confirms item 4. It strikes the start of the main menu once, so
  // the space at the prompt leads to a second start that reaches the probe.
  run.on_key(2, [&] { run.machine.faults.fail_on(common::kMainMenuProgram, FileOp::Start, code::kFileNotFound, 1); });
  run.on_key(3, [&] { prompt = screen_text(run); });
  EXPECT_EQ(run.run("4<ENTER><SPACE>", kStatements), 0);
  EXPECT_NE(prompt.find("PLEASE INSERT PROGRAM DISK"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
  EXPECT_TRUE(menu.started);
}

TEST_F(StatementsProgram, AFullDiskLeavesNoReportAndContinuesAtTheMenu) {
  SystemRun run(book.path());
  std::string prompt, after;
  // Starts as true so that the test fails if the callback that looks through the directory never
  // runs.
  bool file_left = true;
  // Report A to a disk file under its own name (keys 3-8), F5 (key 9); the DISK FULL box
  // answers key 10.
  const std::string to_disk = "A<UP><UP><UP><ENTER><ENTER>";
  run.on_key(9, [&] { run.machine.faults.fail_on("BALSHEET.RPT", FileOp::Write, code::kDiskFull, 1); });
  run.on_key(10, [&] { prompt = screen_text(run); });
  // Key 11 is the first key after the DISK FULL box, when the program is back at its menu and the
  // second attempt has not begun. The names are searched for BALSHEET anywhere in them, so a
  // partial copy under another extension counts as well.
  run.on_key(11, [&] {
    after = run.text(2, 25, 31);
    file_left = false;
    for (const auto& e : std::filesystem::directory_iterator(book.path()))
      if (e.path().filename().string().find("BALSHEET") != std::string::npos) file_left = true;
  });
  // After the space the script goes through the same choices again. The fault strikes only once,
  // so this second pass can complete the report.
  run.run(std::string(kToReportList) + to_disk + "<F5><SPACE>" + kToReportList + to_disk + "<F5>", kStatements);
  EXPECT_NE(prompt.find("DISK FULL"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("USE UTILITIES TO EXTEND DATA"), std::string::npos);
  EXPECT_NE(prompt.find("PRESS <<ESC>> FOR MENU"), std::string::npos);
  EXPECT_EQ(after, "FINANCIAL STATEMENTS AND GRAPHS");
  EXPECT_FALSE(file_left) << "no part of the report stays on the disk";
  // With the balance files opened again the same report is then written in full.
  EXPECT_NE(book.bytes("BALSHEET.RPT").find("TOTAL ASSETS"), std::string::npos);
}

TEST_F(StatementsProgram, APrinterErrorRetriesAfterAKeyAndEscAbandonsTheOutput) {
  struct Case {
    const char* answer;
    bool printed;
  };
  for (const Case& c : std::vector<Case>{{"<SPACE>", true}, {"<ESC>", false}}) {
    // Each answer gets a book and a printer of its own, so the pages counted below come from that
    // case alone.
    LedgerBook b(kChart, 12, 26, 5);
    SystemRun run(b.path());
    std::string prompt;
    // Reports A and B to the printer (keys 3-6), F5 (key 7), the printer prompt (key 8);
    // the failure's prompt answers key 9.
    run.on_key(8, [&] { run.machine.faults.fail_on("LPT1", FileOp::Write, code::kOutOfPaper, 1); });
    run.on_key(9, [&] { prompt = screen_text(run); });
    run.run(std::string(kToReportList) + "A<ENTER>B<ENTER><F5><SPACE>" + c.answer, kStatements);
    EXPECT_NE(prompt.find("BE SURE PRINTER IS ON AND PAPER HAS BEEN INSERTED"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
    EXPECT_NE(prompt.find("PRESS <<ESC>> FOR MENU"), std::string::npos);
    std::string printed;
    // The texts of all jobs are joined, so the checks do not depend on how the two reports were
    // divided into jobs.
    for (const auto& job : run.printer().jobs()) printed += job.text();
    // This title belongs to report B and TOTAL ASSETS to report A. Esc gives up both, not just the
    // report that was being written, while the space gets both printed.
    EXPECT_EQ(printed.find("INCOME & EXPENSE") != std::string::npos, c.printed) << c.answer;
    EXPECT_EQ(printed.find("TOTAL ASSETS") != std::string::npos, c.printed) << c.answer;
    EXPECT_EQ(run.text(8, 38, 1), " ") << "back at the report list with every choice cleared";
    EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (A-F) _");
  }
}

TEST_F(StatementsProgram, AHelpPageThatCannotBeReadIsRecoveredThroughTheProgramDisk) {
  SystemRun run(book.path());
  std::string help;
  run.on_key(1, [&] { run.machine.faults.fail_on("QBK1.HLP", FileOp::Read, code::kFileNotFound, 1); });
  // The recovery asks for no key: the second key, straight after F10, already finds the help page
  // on the screen. The space then leaves it for the menu.
  run.on_key(2, [&] { help = screen_text(run); });
  run.run("<F10><SPACE>", kStatements);
  EXPECT_NE(help.find("FINANCIAL STATEMENTS AND GRAPHS HELP"), std::string::npos) << help;
  EXPECT_EQ(run.text(20, 30, 23), "ENTER SELECTION (1-4) _");
}

TEST_F(StatementsProgram, NotReadyRetriesWithABellAndOtherFailuresAreFatal) {
  {
    SystemRun run(book.path());
    // The read fails twice and then works. The script is empty, so the program must retry without
    // a key, with one bell for each failure.
    run.machine.faults.fail_on("COMPINF.ACT", FileOp::Read, code::kDiskNotReady, 2);
    long bells = run.beeps();
    run.run("", kStatements);
    EXPECT_EQ(run.beeps() - bells, 2);
    EXPECT_EQ(run.text(2, 25, 31), "FINANCIAL STATEMENTS AND GRAPHS");
  }
  struct Case {
    const char* file;
    FileOp op;
    int code;
    const char* keys;
    const char* location;
  };
  // Each row gives the file and operation that fail, the keys that lead there, and the location
  // the error screen must show. The first three fail while the program starts and need no keys;
  // the last fails when the format of report C is opened for editing.
  const std::vector<Case> fatal = {{"COMPINF.ACT", FileOp::Open, code::kFileNotFound, "", "130"},
                                   {"MONTH.JRN", FileOp::Open, code::kFileNotFound, "", "160"},
                                   {"DATA.JRN", FileOp::Open, code::kFileNotFound, "", "150"},
                                   {"CFORMAT.LDG", FileOp::Open, code::kFileNotFound, "1<ENTER>C<RIGHT><ENTER>", "300"}};
  for (const Case& c : fatal) {
    SystemRun run(book.path());
    // No count is given here, unlike in the retry tests, where it limits the failure to one or two
    // times.
    run.machine.faults.fail_on(c.file, c.op, c.code);
    EXPECT_EQ(run.run(c.keys, kStatements), common::kFatalStatus) << c.file;
    // The blank after the location closes the number, so 130 would not match a longer one such as
    // 1300.
    EXPECT_TRUE(shows(run, std::string("ERROR ON LINE >>  ") + c.location + " ")) << c.file;
    EXPECT_TRUE(shows(run, "ERROR CODE >>  " + std::to_string(c.code) + " ")) << c.file;
  }
}

TEST_F(StatementsProgram, EveryInputHasItsHelpPage) {
  struct Case {
    const char* keys;
    const char* title;
  };
  // The keys of each row stop at one input. Neighbouring inputs can share a page: the menu's
  // selection and its confirmation do, and so do the two steps of the bar and trend graph.
  const std::vector<Case> cases = {
      {"", "FINANCIAL STATEMENTS AND GRAPHS HELP"},
      {"1", "FINANCIAL STATEMENTS AND GRAPHS HELP"},
      {"1<ENTER>", "REPORT LIST HELP"},
      {"1<ENTER>A", "CHOOSING THE OUTPUT HELP"},
      {"1<ENTER>A<UP><UP><UP><ENTER>", "DISK FILE HELP"},
      {"1<ENTER>A<RIGHT><ENTER>", "EDITING A FORMAT HELP"},
      {"1<ENTER>A<RIGHT><ENTER>B", "HEADINGS AND FOOTINGS HELP"},
      {"1<ENTER>A<RIGHT><ENTER>I", "AMOUNTS AND MONTHS HELP"},
      {"2<ENTER>", "PIE CHART HELP"},
      {"2<ENTER>B", "PIE SLICE HELP"},
      {"2<ENTER>D<ENTER>", "PIE AMOUNTS AND MONTHS HELP"},
      {"3<ENTER>", "BAR/TREND GRAPH HELP"},
      {"3<ENTER>4000<ENTER>", "BAR/TREND GRAPH HELP"},
  };
  for (const Case& c : cases) {
    SystemRun run(book.path());
    run.run(std::string(c.keys) + "<F10>", kStatements);
    // F10 is the last key, so the run ends with the help page up and the last screen recorded is
    // that page.
    const std::string& page = run.screens().back();
    EXPECT_NE(page.find(c.title), std::string::npos) << c.keys << "\n" << page;
    EXPECT_NE(page.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos) << c.keys;
  }
}

}  // namespace
}  // namespace qb::statements::test
