#include <gtest/gtest.h>

#include <cstring>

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

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : book(kSmallChart, 12, 26, 5) {}
  int transactions_on_file() {
    OpenBook b(book.path());
    return b.journal->transaction_count;
  }
  LedgerBook book;
};

TEST_F(ProgramTest, TheMenuScreen) {
  SystemRun run(book.path());
  run.run("", "ENTRYP.LDG");
  EXPECT_EQ(run.text(2, 1, 10), "MY COMPANY");
  EXPECT_EQ(run.text(2, 32, 17), "*** QUILLBOOK ***");
  EXPECT_EQ(run.attr(2, 32), 0x4F);
  EXPECT_EQ(run.text(2, 71, 8), "May 2026");  // 74 - length of the month name
  EXPECT_EQ(run.attr(2, 71), 0x0B);
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
  EXPECT_EQ(run.text(5, 55, 23), " 0 TRANSACTIONS ON FILE");
  EXPECT_EQ(run.attr(5, 55), 0x0E);
  EXPECT_EQ(run.attr(5, 58), 0x0F);
  const char* items[] = {"ENTER TRANSACTIONS", "SEARCH/EDIT TRANSACTIONS", "PRINT ACTIVITY REPORTS/CHECKS",
                         "RECONCILE", "AUTOMATIC TRANSACTIONS", "START NEW MONTH", "RETURN TO MAIN MENU"};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(run.text(2 * i + 5, 30, 3), std::to_string(i) + ". ");
    EXPECT_EQ(run.text(2 * i + 5, 33, static_cast<int>(std::strlen(items[i - 1]))), items[i - 1]);
    EXPECT_EQ(run.attr(2 * i + 5, 33), 0x0E);
  }
  EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (1-7) _");
  EXPECT_EQ(run.text(21, 28, 1), "\xDA");
  EXPECT_EQ(run.text(25, 36, 10), "HELP <F10>");
  EXPECT_EQ(run.cursor().row, 22);
  EXPECT_EQ(run.cursor().col, 52);
}

TEST_F(ProgramTest, WrongKeysRingAndF2CancelsTheChoice) {
  SystemRun run(book.path());
  long before = run.beeps();
  run.run("89A<F2>3<F2>", "ENTRYP.LDG");
  EXPECT_EQ(run.beeps() - before, 4);
  EXPECT_EQ(run.text(22, 30, 23), "ENTER SELECTION (1-7) _");
  EXPECT_EQ(run.attr(11, 33), 0x0E);  // item 3 no longer highlighted
}

TEST_F(ProgramTest, ReconcileAutomaticAndNewMonthComeBackOnAnEmptyBook) {
  // Nothing to reconcile or to copy; the new month's notice is left with F3.
  for (const char* keys : {"4<ENTER>", "5<ENTER>", "6<ENTER><F3>"}) {
    SystemRun run(book.path());
    run.run(keys, "ENTRYP.LDG");
    EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU") << keys;
    EXPECT_EQ(run.text(2, 71, 8), "May 2026") << keys;
  }
}

TEST_F(ProgramTest, ReturnToMainMenuSavesAndStartsIt) {
  SystemRun run(book.path());
  bool menu_started = false;
  std::string box;
  run.machine.loader.register_program("LDGMENUP.LDG", [&] {
    menu_started = true;
    box = run.text(10, 1, 80);
    run.machine.loader.return_to_dos(0);
  });
  EXPECT_EQ(run.run(std::string(kRecordACheck) + "7<ENTER>", "ENTRYP.LDG"), 0);
  EXPECT_TRUE(menu_started);
  EXPECT_NE(box.find("LOADING MAIN MENU"), std::string::npos);
  EXPECT_EQ(transactions_on_file(), 1);
}

TEST_F(ProgramTest, MissingDataDiskPromptsAndEscReturnsToTheMainMenu) {
  std::filesystem::rename(book.path() / "DATA.ACT", book.path() / "DATA.BAK");
  SystemRun run(book.path());
  std::string prompt;
  run.on_key(1, [&] {
    prompt = run.text(10, 1, 80) + run.text(12, 1, 80) + run.text(14, 1, 80);
    std::filesystem::rename(book.path() / "DATA.BAK", book.path() / "DATA.ACT");  // the disk goes in
  });
  EXPECT_EQ(run.run("<SPACE>", "ENTRYP.LDG"), 3);
  EXPECT_NE(prompt.find("INSERT DATA DISK"), std::string::npos);
  EXPECT_NE(prompt.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
  EXPECT_NE(prompt.find("OR PRESS <ESC> TO RETURN TO MAIN MENU"), std::string::npos);
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");  // the retry found it

  std::filesystem::rename(book.path() / "DATA.ACT", book.path() / "DATA.BAK");
  SystemRun again(book.path());
  bool menu = false;
  again.machine.loader.register_program("LDGMENUP.LDG", [&] {
    menu = true;
    again.machine.loader.return_to_dos(0);
  });
  EXPECT_EQ(again.run("<ESC>", "ENTRYP.LDG"), 0);
  EXPECT_TRUE(menu);
}

TEST_F(ProgramTest, AFullDiskWhileRecordingAbandonsTheTransactionOnly) {
  SystemRun run(book.path());
  std::string box;
  long bells = 0;
  run.on_key(33 + 24, [&] { run.machine.faults.fail_on("CACBAL.ACT", FileOp::Write, code::kDiskFull, 1); });
  run.on_key(33 + 25, [&] {
    box = run.text(10, 1, 80) + run.text(12, 1, 80) + run.text(14, 1, 80);
    bells = run.beeps();
  });
  run.run(std::string(kRecordACheck) + kRecordNextCheck, "ENTRYP.LDG");
  EXPECT_NE(box.find("DISK FULL"), std::string::npos) << box;
  EXPECT_NE(box.find("USE UTILITIES TO EXTEND DATA"), std::string::npos);
  EXPECT_NE(box.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
  EXPECT_GT(bells, 0);
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
  EXPECT_EQ(run.text(5, 55, 23), " 1 TRANSACTIONS ON FILE");
  EXPECT_EQ(transactions_on_file(), 1);
  OpenBook b(book.path());
  EXPECT_EQ(b.balance(1100).slot[5], dec("975"));  // the first check only
}

TEST_F(ProgramTest, AWriteProtectedDiskIsAskedForAndTheWriteRetried) {
  SystemRun run(book.path());
  std::string box;
  run.on_key(32, [&] { run.machine.faults.fail_on("MASTER.JRN", FileOp::Write, code::kWriteProtected, 1); });
  run.on_key(33, [&] { box = run.text(10, 1, 80) + run.text(12, 1, 80); });
  run.run(kRecordACheck, "ENTRYP.LDG");
  EXPECT_NE(box.find("PLEASE REMOVE WRITE PROTECT TAB"), std::string::npos) << box;
  EXPECT_NE(box.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);
  EXPECT_EQ(transactions_on_file(), 1);
}

TEST_F(ProgramTest, NotReadyRetriesWithABellAndOtherErrorsAreFatal) {
  {
    SystemRun run(book.path());
    run.machine.faults.fail_on("COMPINF.ACT", FileOp::Read, code::kDiskNotReady, 2);
    long bells = run.beeps();
    run.run("", "ENTRYP.LDG");
    EXPECT_EQ(run.beeps() - bells, 2);
    EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
  }
  {
    SystemRun run(book.path());
    run.machine.faults.fail_on("COMPINF.ACT", FileOp::Open, code::kFileNotFound);
    EXPECT_EQ(run.run("", "ENTRYP.LDG"), 1);
    std::string screen;
    for (int r = 1; r <= 25; ++r) screen += run.text(r, 1, 80);
    EXPECT_NE(screen.find("ERROR ON LINE>> 130 "), std::string::npos);
    EXPECT_NE(screen.find("ERROR CODE>> 53 "), std::string::npos);
  }
  {
    SystemRun run(book.path());
    run.machine.faults.fail_on("CACBAL.ACT", FileOp::Read, code::kMediaError + 1);  // above 72: fatal here
    EXPECT_EQ(run.run(kRecordACheck, "ENTRYP.LDG"), 1);
  }
}

TEST_F(ProgramTest, AHelpPageThatCannotBeReadIsRecoveredThroughTheProgramDisk) {
  SystemRun run(book.path());
  std::string help_row;
  run.on_key(1, [&] { run.machine.faults.fail_on("QBK1.HLP", FileOp::Read, code::kFileNotFound, 1); });
  run.on_key(2, [&] {
    for (int r = 1; r <= 25; ++r) help_row += run.text(r, 1, 80);
  });
  run.run("<F10><SPACE>", "ENTRYP.LDG");
  EXPECT_NE(help_row.find("PRESS SPACEBAR TO CONTINUE"), std::string::npos) << help_row;
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
}

TEST_F(ProgramTest, TheMainMenuThatCannotBeStartedIsAskedFor) {
  SystemRun run(book.path());
  std::string box;
  bool started = false;
  run.machine.loader.register_program("LDGMENUP.LDG", [&] {
    started = true;
    run.machine.loader.return_to_dos(0);
  });
  run.on_key(2, [&] { run.machine.faults.fail_on("LDGMENUP.LDG", FileOp::Start, code::kFileNotFound, 1); });
  run.on_key(3, [&] { box = run.text(10, 1, 80) + run.text(12, 1, 80); });
  EXPECT_EQ(run.run("7<ENTER><SPACE>", "ENTRYP.LDG"), 0);
  EXPECT_NE(box.find("INSERT PROGRAM DISK"), std::string::npos) << box;
  EXPECT_TRUE(started);
}

}  // namespace
}  // namespace qb::transactions::test
