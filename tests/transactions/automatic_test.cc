/*
 * Copies transactions flagged "@" into the open month and advances that month, first by calling
 * the copy function directly and then by driving the transactions program from key scripts. A
 * scripted test prepares a book, notes screen indexes while it builds its keys, runs them once,
 * and then checks the captured screens. Journal entries and balances are read back by opening the
 * book again after the run. The indexes must be noted between additions to the script, because
 * they tell which captured screen belongs to which step.
 */
#include <gtest/gtest.h>

#include "common/program_names.h"
#include "posting_fixture.h"
#include "screen_script.h"
#include "support/system_run.h"
#include "transactions/automatic.h"

namespace qb::transactions::test {
namespace {

using qb::test::LedgerBook;
using qb::test::SystemRun;

// The copy keeps the original's day and takes year and month from the open month; a day past the
// end of that month falls back to its last day, so the 31st becomes April 30. The original's
// number is 4 and the one passed in is 9, so a copy that merely kept its number would fail. The
// original also carries an old amount, which gives the check for an empty list something to
// detect.
TEST(AutomaticCopy, TheDayStaysUnlessTheOpenMonthIsShorter) {
  struct Case {
    const char* date;
    int open_year;
    int open_month;
    const char* copy;
  };
  for (Case c : {Case{"850115", 85, 3, "850315"},   // only the month changes
                 Case{"260131", 26, 4, "260430"},   // April has 30 days
                 Case{"240131", 24, 2, "240229"},   // February of a leap year
                 Case{"260131", 26, 2, "260228"},   // and of any other year
                 Case{"250815", 26, 1, "260115"}}) {  // the open month's year, not the original's
    SCOPED_TRACE(c.date);
    ledger::Transaction t;
    t.number = 4;
    t.header.date = c.date;
    t.marks.flag = '@';
    t.marks.cleared = 'Y';
    t.old_amounts = {{1, dec("-10")}};
    ledger::Transaction copy = automatic_copy(t, c.open_year, c.open_month, 9);
    EXPECT_EQ(copy.header.date, c.copy);
    EXPECT_EQ(copy.number, 9);
    EXPECT_EQ(copy.marks.flag, '!');
    EXPECT_EQ(copy.marks.cleared, 'N');  // a cleared original gives an uncleared copy
    EXPECT_TRUE(copy.old_amounts.empty());
  }
}

// A calendar year 2026 with April open: the rent of January 31 (cleared), the loan
// payment of February 15 (both flagged "@"), and an ordinary purchase.
class AutomaticTest : public ::testing::Test {
 protected:
  // The defaults give a fiscal year ending in December 2026 with April open; a derived fixture
  // passes other values to move the year end.
  explicit AutomaticTest(int year_end = 12, int fiscal_year = 26, int open_month = 4)
      : book(kSmallChart, year_end, fiscal_year, open_month) {}
  // On a new book the rent becomes transaction 1 and the loan 2, and the tests count on these
  // numbers. Only the rent is marked cleared. The book is opened in this function's own scope, so
  // the object is gone before the program runs on the same files.
  void add_automatic(const char* date_rent, const char* date_loan) {
    OpenBook b(book.path());
    TransactionFields rent = b.simple(1100, "-500", 6000, date_rent);
    rent.flag = '@';
    rent.cleared = 'Y';
    rent.memo = "RENT";
    b.record(rent);
    TransactionFields loan = b.simple(1100, "-80", 2000, date_loan);
    loan.flag = '@';
    loan.memo = "LOAN";
    b.record(loan);
  }
  // Opens the book anew on each call, so the result comes from the files as the program left them.
  ledger::Transaction read(int t) {
    OpenBook b(book.path());
    return b.journal->read_transaction(t);
  }
  ledger::MonthDirectory directory() {
    OpenBook b(book.path());
    return b.journal->directory;
  }
  LedgerBook book;
};

TEST_F(AutomaticTest, RecordAllTwiceMakesTwoCopiesOfEachAndNoCopyOfACopy) {
  add_automatic("260131", "260215");
  {
    // The purchase becomes transaction 3. It has no "@", so it counts in the total on file but is
    // never copied.
    OpenBook b(book.path());
    b.record(b.simple(1100, "-20", 5100, "260410"));
  }
  Script s;
  s.add("5<ENTER>");
  std::size_t choice = s.at();
  s.add("A");
  std::size_t counted = s.at();
  // The spacebar leaves the count, and the same choice is made a second time while the copies of
  // the first pass are already in the journal.
  s.add("<SPACE>5<ENTER>A");
  std::size_t again = s.at();
  s.add("<SPACE>");
  std::size_t menu = s.at();
  SystemRun run(book.path());
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  // Stops the test here if the run ended early, since the indexes below would otherwise reach past
  // the captured screens.
  ASSERT_GT(sc.size(), menu);
  EXPECT_EQ(rows(sc[choice], 2, 25),
            "                            AUTOMATIC TRANSACTIONS\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "                     A. RECORD ALL AUTOMATIC TRANSACTIONS\n"
            "\n"
            "                     B. RECORD SOME AUTOMATIC TRANSACTIONS\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "                         ┌─────────────────────────┐\n"
            "                         │ ENTER SELECTION (A-B)   │\n"
            "                         └─────────────────────────┘\n"
            "\n"
            "\n"
            "                           MENU <F3>   HELP <F10>\n");
  EXPECT_EQ(cells(sc[counted], 8, 21, 36), " 2 AUTOMATIC TRANSACTION(S) RECORDED");
  EXPECT_EQ(cells(sc[counted], 12, 26, 26), "PRESS SPACEBAR TO CONTINUE");
  EXPECT_EQ(cells(sc[again], 8, 21, 3), " 2 ");  // the first copies are not copied again
  // Three transactions recorded beforehand plus two passes of two copies: 3 + 2 + 2 = 7.
  EXPECT_EQ(cells(sc[menu], 5, 55, 23), " 7 TRANSACTIONS ON FILE");

  // Each pass copies the rent first and the loan next, so the rents are 4 and 6 and the loans 5
  // and 7.
  for (int t : {4, 6}) {
    SCOPED_TRACE(t);
    ledger::Transaction rent = read(t);
    EXPECT_EQ(rent.header.date, "260430");  // the 31st into April
    EXPECT_EQ(rent.header.memo, "RENT");
    EXPECT_EQ(rent.marks.flag, '!');
    EXPECT_EQ(rent.marks.cleared, 'N');
    EXPECT_EQ(rent.slot, 4);
    EXPECT_EQ(read(t + 1).header.date, "260415");
  }
  OpenBook b(book.path());
  ledger::BalanceRecord rent = b.balance(6000);
  EXPECT_EQ(rent.slot[3], dec("500"));  // the original only
  // Balances run on from month to month: January's 500 is still in April, and two copies of 500
  // bring it to 1500.
  EXPECT_EQ(rent.slot[4], dec("1500"));
  // The purchase and the four copies; the originals lie in January and February.
  EXPECT_EQ(b.journal->directory.entry_count[4], 5);
  EXPECT_EQ(b.journal->read_transaction(1).marks.flag, '@');  // the originals stay as they are
}

TEST_F(AutomaticTest, RecordSomeSkipsRebuildsAndRecords) {
  add_automatic("260131", "260215");
  Script s;
  s.add("5<ENTER>B");
  std::size_t rent = s.at();
  // Skipping the rent records nothing, so number 3 stays free and goes to the loan's copy.
  s.add("<F9>");
  std::size_t loan = s.at();
  // Changes the memo and then cancels. The loan is offered again with its original memo, which
  // shows that the edit touched only the proposed copy.
  s.add("F<ESC>CHANGED<ENTER><F2>");
  std::size_t rebuilt = s.at();
  s.add("F<ESC>LOAN MAY<ENTER><F1>");
  std::size_t counted = s.at();
  s.add("<SPACE>");
  SystemRun run(book.path());
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), counted);
  EXPECT_EQ(cells(sc[rent], 3, 67, 9), "TRANS #:3");
  EXPECT_EQ(cells(sc[rent], 4, 21, 8), "04/30/26");
  EXPECT_EQ(cells(sc[rent], 9, 21, 1), "!");
  EXPECT_EQ(cells(sc[rent], 10, 21, 1), "N");
  EXPECT_EQ(cells(sc[rent], 25, 10, 62), "RECORD <F1>   CANCEL <F2>   MENU <F3>   SKIP <F9>   HELP <F10>");
  EXPECT_EQ(cells(sc[loan], 8, 21, 4), "LOAN");
  EXPECT_EQ(cells(sc[rebuilt], 8, 21, 8), "LOAN    ");  // as first built
  EXPECT_EQ(cells(sc[counted], 8, 21, 3), " 1 ");
  ledger::Transaction copy = read(3);
  EXPECT_EQ(copy.header.memo, "LOAN MAY");
  EXPECT_EQ(copy.header.date, "260415");
  EXPECT_EQ(copy.marks.flag, '!');
  // Neither original is dated in April, so the loan's copy is the first transaction of that month.
  EXPECT_EQ(directory().first_transaction[4], 3);
}

TEST_F(AutomaticTest, NewMonthNoticeF3KeepsTheMonthF6ThenF3AdvancesIt) {
  add_automatic("260131", "260215");
  // Raw bytes are compared, so any change to the file shows, not just a different open month.
  const std::string month_before = book.bytes("MONTH.JRN");
  Script s;
  s.add("6<ENTER>");
  std::size_t notice = s.at();
  s.add("<F3>");
  std::size_t kept = s.at();
  // F6 opens May before the automatic choice appears; F3 then leaves that choice without recording
  // a copy.
  s.add("6<ENTER><F6>");
  std::size_t choice = s.at();
  s.add("<F3>");
  std::size_t menu = s.at();
  SystemRun run(book.path());
  std::string month_after_f3;
  // The file has to be read in the middle of the run, at a key after the first F3, because the
  // later F6 rewrites the month.
  run.on_key(static_cast<long>(kept) + 1, [&] { month_after_f3 = book.bytes("MONTH.JRN"); });
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), menu);
  EXPECT_EQ(rows(sc[notice], 1, 11),
            "MY COMPANY                     *** QUILLBOOK ***                    April 2026\n"
            "                                START NEW MONTH\n"
            "\n"
            "                  ┌─────────────────────────────────────────┐\n"
            "                  │                                         │\n"
            "                  │             ** NOTICE!! **              │\n"
            "                  │                                         │\n"
            "                  │ YOU ARE ABOUT TO CLOSE . . April        │\n"
            "                  │ AND OPEN . . . . . . . . . May          │\n"
            "                  │                                         │\n"
            "                  └─────────────────────────────────────────┘\n");
  EXPECT_EQ(cells(sc[notice], 21, 30, 17), "ENTER SELECTION _");
  EXPECT_EQ(cells(sc[notice], 25, 18, 45), "MENU <F3>   START NEW MONTH <F6>   HELP <F10>");
  EXPECT_EQ(month_after_f3, month_before);
  EXPECT_EQ(cells(sc[choice], 2, 29, 22), "AUTOMATIC TRANSACTIONS");
  EXPECT_EQ(cells(sc[choice], 1, 71, 8), "May 2026");
  EXPECT_EQ(cells(sc[menu], 2, 71, 8), "May 2026");
  EXPECT_EQ(directory().open_month, 5);  // saved although nothing was copied
  OpenBook b(book.path());
  EXPECT_EQ(b.journal->transaction_count, 2);
}

TEST(NewMonth, EndOfYearRefusesAndChangesNothing) {
  struct Case {
    int year_end;
    int fiscal_year;
    int open_month;
  };
  // Both books have the last month of their fiscal year open: June 2026 for the year begun in July
  // 2025, and December 2026 for the calendar year.
  for (Case c : {Case{6, 25, 6}, Case{12, 26, 12}}) {
    SCOPED_TRACE(c.year_end);
    LedgerBook book(kSmallChart, c.year_end, c.fiscal_year, c.open_month);
    const auto before = book.snapshot();
    Script s;
    s.add("6<ENTER>");
    std::size_t box = s.at();
    s.add("<SPACE>");
    SystemRun run(book.path());
    run.run(s.text(), common::kTransactionsProgram);
    ASSERT_GT(run.screens().size(), box);
    EXPECT_EQ(rows(run.screens()[box], 8, 16),
              "*******************************************************************************\n"
              "\n"
              "                                  END OF YEAR\n"
              "\n"
              "                    USE UTILITIES PROGRAM TO START NEW YEAR\n"
              "\n"
              "                          PRESS SPACEBAR TO CONTINUE\n"
              "\n"
              "*******************************************************************************\n");
    EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
    EXPECT_EQ(book.snapshot(), before);
  }
}

// A fiscal year from July 2025 to June 2026 with December open: the new month is January
// of the next calendar year, and the copies are dated in it.
class NewYearMonthTest : public AutomaticTest {
 protected:
  NewYearMonthTest() : AutomaticTest(6, 25, 12) {}
};

TEST_F(NewYearMonthTest, DecemberToJanuaryAdvancesTheYearAndDatesTheCopiesInIt) {
  add_automatic("250731", "250815");
  Script s;
  s.add("6<ENTER><F6>A<SPACE>");
  std::size_t menu = s.at();
  s.add("7<ENTER>");
  SystemRun run(book.path());
  run.run(s.text(), common::kTransactionsProgram);
  ASSERT_GT(run.screens().size(), menu);
  EXPECT_EQ(cells(run.screens()[menu], 2, 67, 12), "January 2026");
  ledger::MonthDirectory dir = directory();
  EXPECT_EQ(dir.open_month, 1);
  EXPECT_EQ(dir.open_year, 26);
  EXPECT_EQ(read(3).header.date, "260131");
  EXPECT_EQ(read(4).header.date, "260115");
  // Slots are numbered by calendar month, so January is slot 1 although it is the seventh month of
  // this fiscal year.
  EXPECT_EQ(read(3).slot, 1);
  OpenBook b(book.path());
  ledger::BalanceRecord rent = b.balance(6000);
  // In this year slot 12 comes before slot 1: December holds 500, January's copy makes it 1000,
  // and June, the last month, carries the same 1000.
  EXPECT_EQ(rent.slot[12], dec("500"));  // July's rent only
  EXPECT_EQ(rent.slot[1], dec("1000"));  // and January's copy, through June
  EXPECT_EQ(rent.slot[6], dec("1000"));
}

}  // namespace
}  // namespace qb::transactions::test
