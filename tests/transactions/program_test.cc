/*
 * Runs the transactions program from typed keys and checks what it shows, when it rings and what
 * it leaves on disk. A SystemRun feeds the script to the program, and a hook set with on_key(n)
 * runs when key n is due, before that key takes effect. Hooks therefore serve to set a fault just
 * ahead of the key that triggers the work, or to copy a screen that the next key will replace.
 * Afterwards the book is opened anew to compare the files with the screen.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "app/session.h"
#include "common/program_names.h"
#include "machine/dos_error.h"
#include "posting_fixture.h"
#include "support/system_run.h"

namespace qb::transactions::test {
namespace {

using machine::FileOp;
using qb::test::LedgerBook;
using qb::test::SystemRun;
namespace code = machine::dos_code;

// A check from 1100 to rent on an empty book, recorded with F1 (key 32), then F3 back to the
// transactions menu (key 33).
constexpr const char* kRecordACheck =
    "1<ENTER>051226<ENTER><ENTER><ENTER><ENTER><ENTER>A1100<ENTER>C25-<ENTER>I6000<ENTER><ENTER><F1><F3>";
// The next check, with 1100 proposed: F1 is its 24th key, F3 its 25th.
constexpr const char* kRecordNextCheck = "1<ENTER>051226<ENTER>25-<ENTER><ENTER><ENTER><ENTER><ENTER>6000<ENTER><ENTER><F1><F3>";

// Opens the book as a new start would, recovery included, so it counts what is on file and not
// what the run had in memory. It stands outside the fixture because the test that makes its own
// books needs it too.
int transactions_on_file_of(const LedgerBook& book) {
  OpenBook b(book.path());
  return b.journal->transaction_count;
}

class ProgramTest : public ::testing::Test {
 protected:
  // Each test gets a new book for the calendar year 2026, with May as the current month.
  ProgramTest() : book(kSmallChart, 12, 26, 5) {}
  int transactions_on_file() { return transactions_on_file_of(book); }
  LedgerBook book;
};

TEST_F(ProgramTest, TheMenuScreen) {
  SystemRun run(book.path());
  run.run("", common::kTransactionsProgram);
  EXPECT_EQ(run.text(2, 1, 10), "MY COMPANY");
  EXPECT_EQ(run.text(2, 32, 17), "*** QUILLBOOK ***");
  EXPECT_EQ(run.attr(2, 32), 0x4F);
  EXPECT_EQ(run.text(2, 71, 8), "May 2026");  // 74 - length of the month name
  EXPECT_EQ(run.attr(2, 71), 0x0B);
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
  EXPECT_EQ(run.text(5, 55, 23), " 0 TRANSACTIONS ON FILE");
  // The number and the words after it have different colours: column 55 starts the number, column
  // 58 the word TRANSACTIONS.
  EXPECT_EQ(run.attr(5, 55), 0x0E);
  EXPECT_EQ(run.attr(5, 58), 0x0F);
  const char* items[] = {"ENTER TRANSACTIONS", "SEARCH/EDIT TRANSACTIONS", "PRINT ACTIVITY REPORTS/CHECKS",
                         "RECONCILE", "AUTOMATIC TRANSACTIONS", "START NEW MONTH", "RETURN TO MAIN MENU"};
  for (int i = 1; i <= 7; ++i) {
    // The items stand on every second row, from 7 for the first to 19 for the last.
    EXPECT_EQ(run.text(2 * i + 5, 30, 3), std::to_string(i) + ". ");
    EXPECT_EQ(run.text(2 * i + 5, 33, static_cast<int>(std::strlen(items[i - 1]))), items[i - 1]);
    EXPECT_EQ(run.attr(2 * i + 5, 33), 0x0E);
  }
  EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (1-7) _");
  // The upper left corner of the box around the prompt, in the PC's own character set.
  EXPECT_EQ(run.text(21, 28, 1), "\xDA");
  EXPECT_EQ(run.text(25, 36, 10), "HELP <F10>");
  EXPECT_EQ(run.cursor().row, 22);
  // The prompt is 23 characters long from column 30, so its underscore, where the cursor waits, is
  // in column 52.
  EXPECT_EQ(run.cursor().col, 52);
}

// A status box must reach the terminal before the work it announces, not with the next
// key read: each is presented as it is shown, in order.
TEST_F(ProgramTest, StatusBoxesArePresentedWhenTheyAreShown) {
  SystemRun run(book.path());
  // Starts in the main menu: 1 there loads the transactions program, and 7 in that program goes
  // back.
  run.run("1<ENTER>7<ENTER>", "LDGMENUP.LDG");
  std::vector<std::string> boxes;
  for (const std::string& screen : run.presented()) {
    for (const char* box : {"LOADING TRANSACTIONS", "READING FILES", "WRITING FILES", "LOADING MAIN MENU"})
      if (screen.find(box) != std::string::npos) boxes.emplace_back(box);
  }
  // The exact list also fails when a box is presented twice or out of turn.
  EXPECT_EQ(boxes, (std::vector<std::string>{"LOADING TRANSACTIONS", "READING FILES", "WRITING FILES",
                                             "LOADING MAIN MENU"}));
  for (const std::string& screen : run.screens())
    EXPECT_EQ(screen.find("READING FILES"), std::string::npos) << "no key is read on it";
}

TEST_F(ProgramTest, WrongKeysRingAndF2CancelsTheChoice) {
  SystemRun run(book.path());
  long before = run.beeps();
  run.run("89A<F2>3<F2>", common::kTransactionsProgram);
  // Of the six keys four ring; 3 is a valid choice and the last F2 takes it back.
  EXPECT_EQ(run.beeps() - before, 4);
  EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (1-7) _");
  // Item 3 stands on row 2 * 3 + 5 = 11, and 0x0E is the colour of an item that is not chosen.
  EXPECT_EQ(run.attr(11, 33), 0x0E);  // item 3 no longer highlighted
}

TEST_F(ProgramTest, ReconcileAutomaticAndNewMonthComeBackOnAnEmptyBook) {
  // Nothing to reconcile or to copy; the new month's notice is left with F3.
  for (const char* keys : {"4<ENTER>", "5<ENTER>", "6<ENTER><F3>"}) {
    SystemRun run(book.path());
    run.run(keys, common::kTransactionsProgram);
    EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU") << keys;
    // Still May: leaving the notice with F3 has started no new month.
    EXPECT_EQ(run.text(2, 71, 8), "May 2026") << keys;
  }
}

TEST_F(ProgramTest, SearchAndReportsRingAndComeBackWithNoTransactionOnFile) {
  for (const char* item : {"2", "3"}) {
    SystemRun run(book.path());
    long bells = run.beeps();
    run.run(std::string(item) + "<ENTER>", common::kTransactionsProgram);
    // Exactly one bell, counted from before the run so that earlier ones do not matter.
    EXPECT_EQ(run.beeps() - bells, 1) << item;
    EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU") << item;
  }
}

TEST_F(ProgramTest, ReturnToMainMenuSavesAndStartsIt) {
  SystemRun run(book.path());
  bool menu_started = false;
  std::string box;
  run.machine.loader.register_program(common::kMainMenuProgram, [&] {
    menu_started = true;
    box = run.text(10, 1, 80);
    run.machine.loader.return_to_dos(0);
  });
  EXPECT_EQ(run.run(std::string(kRecordACheck) + "7<ENTER>", common::kTransactionsProgram), 0);
  EXPECT_TRUE(menu_started);
  EXPECT_NE(box.find("LOADING MAIN MENU"), std::string::npos);
  EXPECT_EQ(transactions_on_file(), 1);
}

TEST_F(ProgramTest, MissingDataDiskPromptsAndEscReturnsToTheMainMenu) {
  // Renaming the file plays the part of the missing disk.
  std::filesystem::rename(book.path() / "DATA.ACT", book.path() / "DATA.BAK");
  SystemRun run(book.path());
  std::string prompt;
  // Runs while the prompt waits for its key: the text is copied first, then the file is put back,
  // so that the space bar's retry finds it.
  run.on_key(1, [&] {
    prompt = run.text(10, 1, 80) + run.text(12, 1, 80) + run.text(14, 1, 80);
    std::filesystem::rename(book.path() / "DATA.BAK", book.path() / "DATA.ACT");  // the disk goes in
  });
  EXPECT_EQ(run.run("<SPACE>", common::kTransactionsProgram), 3);
  EXPECT_NE(prompt.find("INSERT DATA DISK"), std::string::npos);
  EXPECT_NE(prompt.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
  EXPECT_NE(prompt.find("OR PRESS <ESC> TO RETURN TO MAIN MENU"), std::string::npos);
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");  // the retry found it

  // Taken away again for the second half, where ESC is pressed and the file stays missing.
  std::filesystem::rename(book.path() / "DATA.ACT", book.path() / "DATA.BAK");
  SystemRun again(book.path());
  bool menu = false;
  again.machine.loader.register_program(common::kMainMenuProgram, [&] {
    menu = true;
    again.machine.loader.return_to_dos(0);
  });
  EXPECT_EQ(again.run("<ESC>", common::kTransactionsProgram), 0);
  EXPECT_TRUE(menu);
}

TEST_F(ProgramTest, AFullDiskWhileRecordingAbandonsTheTransactionOnly) {
  SystemRun run(book.path());
  std::string box;
  long bells = 0;
  // Key 57 is the F1 of the second check. The fault is set only there, so the first check is
  // recorded undisturbed, and it strikes one write only.
  run.on_key(33 + 24, [&] { run.machine.faults.fail_on("CACBAL.ACT", FileOp::Write, code::kDiskFull, 1); });
  // Key 58 is due while the box is up; its lines are on rows 10, 12 and 14.
  run.on_key(33 + 25, [&] {
    box = run.text(10, 1, 80) + run.text(12, 1, 80) + run.text(14, 1, 80);
    bells = run.beeps();
  });
  run.run(std::string(kRecordACheck) + kRecordNextCheck, common::kTransactionsProgram);
  EXPECT_NE(box.find("DISK FULL"), std::string::npos) << box;
  EXPECT_NE(box.find("USE UTILITIES TO EXTEND DATA"), std::string::npos);
  EXPECT_NE(box.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
  EXPECT_GT(bells, 0);
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
  EXPECT_EQ(run.text(5, 55, 23), " 1 TRANSACTIONS ON FILE");
  EXPECT_EQ(transactions_on_file(), 1);
  OpenBook b(book.path());
  // 1000 less 25; with the second check recorded too it would be 950.
  EXPECT_EQ(b.balance(1100).slot[5], dec("975"));  // the first check only
}

// The disk fills up at any write of a posting and stays full through the DISK FULL box and
// the return to the main menu. What the screen said is what the next start finds: nothing
// after DISK FULL, the transaction when the next form came.
TEST(ProgramDiskFull, WhatTheScreenSaysIsWhatTheNextStartFinds) {
  int refused = 0;
  // Each round lets one more write through before the disk fills, until the form is back before
  // the disk has filled.
  for (int at = 1;; ++at) {
    LedgerBook book(kSmallChart, 12, 26, 5);
    SystemRun run(book.path());
    run.machine.loader.register_program("LDGMENUP.LDG", [&] { run.machine.loader.return_to_dos(0); });
    int writes = 0;
    run.on_key(32, [&] {  // F1
      // Set at F1, so the writes of loading the program are not counted. Unlike a fault with a
      // count, the full disk lasts, so the way back to the main menu has to cope with it as well.
      run.machine.faults.set_trap([&](FileOp op, std::string_view) {
        if (op == FileOp::Write && ++writes == at) run.machine.faults.set_disk_full(true);
      });
    });
    std::string screen;
    bool full = false;
    // The screen is copied at key 33, when the program has answered F1 and waits again.
    run.on_key(33, [&] {
      screen = run.machine.screen.to_string();
      full = run.machine.faults.disk_full();
    });
    EXPECT_EQ(run.run(std::string(kRecordACheck) + "7<ENTER>", "ENTRYP.LDG"), 0);
    if (!full) break;  // the posting was done before the disk filled
    SCOPED_TRACE("the disk full from write " + std::to_string(at));
    bool said_full = screen.find("DISK FULL") != std::string::npos;
    bool next_form = screen.find("TRANS #:2") != std::string::npos;
    // Exactly one of the two must be on the screen: both, or neither, would leave the user without
    // a clear answer.
    EXPECT_NE(said_full, next_form) << screen;
    // The disk may fill up after the transaction is secured in the log; then the next form is
    // right, and the next start must find the transaction. OpenBook has a machine of its own, on
    // which the disk is not full.
    EXPECT_EQ(transactions_on_file_of(book), next_form ? 1 : 0);
    refused += said_full;
  }
  // Makes sure that several rounds really ended in a refusal.
  EXPECT_GT(refused, 3);
}

// A journal at its limit is full as a full disk is: the box, then the menu; nothing recorded.
TEST_F(ProgramTest, AFullJournalShowsDiskFullAndReturnsToTheMenu) {
  // 32,766 line slots in use: a check needs two more.
  std::filesystem::resize_file(book.path() / "LINE.JRN", 32767 * 8);
  // LINE.JRN has a head as long as one slot, hence 32767 units of 8 bytes for 32766 slots; this
  // file has no head and takes 2 bytes for each slot.
  std::filesystem::resize_file(book.path() / "LINEPNT.JRN", 32766 * 2);
  {
    // Opened for reading as well as writing, because opening for output alone would empty the
    // file.
    std::fstream count(book.path() / "LINE.JRN", std::ios::in | std::ios::out | std::ios::binary);
    // The slot count, low byte first: 0x7FFE is 32766.
    count.write("\xFE\x7F", 2);
  }
  const auto files = book.snapshot();
  SystemRun run(book.path());
  std::string box;
  run.on_key(33, [&] { box = run.text(10, 1, 80) + run.text(12, 1, 80) + run.text(14, 1, 80); });
  // Starts at a value that is not expected, so a run that throws cannot pass the status check.
  int status = -1;
  EXPECT_NO_THROW(status = run.run(kRecordACheck, "ENTRYP.LDG"));
  EXPECT_EQ(status, app::kScriptEndedStatus);
  EXPECT_NE(box.find("DISK FULL"), std::string::npos) << box;
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
  // Compares every file in the snapshot, so a partly written posting would show.
  EXPECT_EQ(book.snapshot(), files);
}

TEST_F(ProgramTest, AWriteProtectedDiskIsAskedForAndTheWriteRetried) {
  SystemRun run(book.path());
  std::string box;
  // Only the first write to the file fails, so the retry after the box can succeed.
  run.on_key(32, [&] { run.machine.faults.fail_on("MASTER.JRN", FileOp::Write, code::kWriteProtected, 1); });
  run.on_key(33, [&] { box = run.text(10, 1, 80) + run.text(12, 1, 80); });
  run.run(kRecordACheck, common::kTransactionsProgram);
  EXPECT_NE(box.find("PLEASE REMOVE WRITE PROTECT TAB"), std::string::npos) << box;
  EXPECT_NE(box.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
  EXPECT_EQ(transactions_on_file(), 1);
}

TEST_F(ProgramTest, NotReadyRetriesWithABellAndOtherErrorsAreFatal) {
  {
    SystemRun run(book.path());
    // Two reads fail and the third succeeds. The script is empty, so the retries must happen
    // without a key, with one bell for each.
    run.machine.faults.fail_on("COMPINF.ACT", FileOp::Read, code::kDiskNotReady, 2);
    long bells = run.beeps();
    run.run("", common::kTransactionsProgram);
    EXPECT_EQ(run.beeps() - bells, 2);
    EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
  }
  {
    SystemRun run(book.path());
    run.machine.faults.fail_on("COMPINF.ACT", FileOp::Open, code::kFileNotFound);
    EXPECT_EQ(run.run("", common::kTransactionsProgram), 1);
    std::string screen;
    // All 25 rows are joined, so the test does not depend on where the message stands.
    for (int r = 1; r <= 25; ++r) screen += run.text(r, 1, 80);
    EXPECT_NE(screen.find("ERROR ON LINE>> 130 "), std::string::npos);
    EXPECT_NE(screen.find("ERROR CODE>> 53 "), std::string::npos);
  }
  {
    SystemRun run(book.path());
    // One above the highest code that is still handled; F1 has to end the program with status 1
    // and not with a box.
    run.machine.faults.fail_on("CACBAL.ACT", FileOp::Read, code::kMediaError + 1);  // above 72: fatal here
    EXPECT_EQ(run.run(kRecordACheck, common::kTransactionsProgram), 1);
  }
}

TEST_F(ProgramTest, AHelpPageThatCannotBeReadIsRecoveredThroughTheProgramDisk) {
  SystemRun run(book.path());
  std::string help_row;
  // The fault is set as F10 is due, and the box is copied at the next key, before the space bar
  // leaves it.
  run.on_key(1, [&] { run.machine.faults.fail_on("QBK1.HLP", FileOp::Read, code::kFileNotFound, 1); });
  run.on_key(2, [&] {
    for (int r = 1; r <= 25; ++r) help_row += run.text(r, 1, 80);
  });
  run.run("<F10><SPACE>", common::kTransactionsProgram);
  EXPECT_NE(help_row.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos) << help_row;
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
}

TEST_F(ProgramTest, TheMainMenuThatCannotBeStartedIsAskedFor) {
  SystemRun run(book.path());
  std::string box;
  bool started = false;
  run.machine.loader.register_program(common::kMainMenuProgram, [&] {
    started = true;
    run.machine.loader.return_to_dos(0);
  });
  run.on_key(2, [&] { run.machine.faults.fail_on(common::kMainMenuProgram, FileOp::Start, code::kFileNotFound, 1); });
  run.on_key(3, [&] { box = run.text(10, 1, 80) + run.text(12, 1, 80); });
  EXPECT_EQ(run.run("7<ENTER><SPACE>", common::kTransactionsProgram), 0);
  EXPECT_NE(box.find("INSERT PROGRAM DISK"), std::string::npos) << box;
  EXPECT_TRUE(started);
}

}  // namespace
}  // namespace qb::transactions::test
