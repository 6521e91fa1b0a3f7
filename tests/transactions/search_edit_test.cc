/*
 * Drives the search and edit screens of the transactions program with typed keys, starting from
 * menu choice 2 on a new SearchBook. Each test notes screen positions while it builds its Script,
 * registers any key callbacks, and only then runs the program. It checks the recorded screens
 * afterwards, and two tests also open the book again to see what was written.
 */
#include <gtest/gtest.h>

#include "common/program_names.h"
#include "search_fixture.h"
#include "screen_script.h"
#include "support/system_run.h"

namespace qb::transactions::test {
namespace {

using qb::test::SystemRun;

// Compares the criteria screen before and after every selection from A to K is filled in; no
// search is started.
TEST(SearchEditScreen, TheCriteriaScreenShowsEveryCriterion) {
  SearchBook fixture;
  Script s;
  s.add("2<ENTER>");
  std::size_t empty = s.at();
  // Key names stand in angle brackets in a script, so the less-than sign of criterion D has its
  // own key name, while a greater-than sign can be typed as it is.
  s.add("A1100<ENTER>B6000<ENTER>C051226<ENTER>051426<ENTER>D<LT>100<ENTER>E98<ENTER>102<ENTER>");
  s.add("FSMITH<ENTER>GOFFICE<ENTER>H@<ENTER>IN<ENTER>J04<ENTER>05<ENTER>K2<ENTER>5<ENTER>");
  std::size_t filled = s.at();
  s.add("<F3>");
  SystemRun run(fixture.book.path());
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), filled);
  // The months already show the open month, 05, at both ends before anything is typed.
  EXPECT_EQ(rows(sc[empty], 2, 25),
            "                           SEARCH/EDIT TRANSACTIONS\n"
            "                                                       7 TRANSACTIONS ON FILE\n"
            "A. STARTING ACCOUNT\n"
            "B. ENDING ACCOUNT\n"
            "C. DATE\n"
            "D. SOURCE AMT\n"
            "E. DOCUMENT #\n"
            "F. NAME\n"
            "G. MEMO\n"
            "H. FLAG\n"
            "I. CLEARED\n"
            "J. MONTHS 1 -> 12   05     TO  05\n"
            "K. TRANS 1 -> 7\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "                         ┌─────────────────────────┐\n"
            "                         │ ENTER SELECTION (A-K)   │\n"
            "                         └─────────────────────────┘\n"
            "\n"
            "\n"
            "               CANCEL <F2>   MENU <F3>   SEARCH <F4>   HELP <F10>\n");
  EXPECT_EQ(rows(sc[filled], 4, 14),
            "A. STARTING ACCOUNT 1100 CHECKING\n"
            "B. ENDING ACCOUNT   6000 RENT\n"
            "C. DATE             05/12/26  TO  05/14/26\n"
            "D. SOURCE AMT       LESS THAN 100.00\n"
            "E. DOCUMENT #       98     TO  102\n"
            "F. NAME             SMITH\n"
            "G. MEMO             OFFICE\n"
            "H. FLAG             @\n"
            "I. CLEARED          N\n"
            "J. MONTHS 1 -> 12   04     TO  05\n"
            "K. TRANS 1 -> 7     2      TO  5\n");
}

TEST(SearchEditScreen, FindByAccountAndAmountChangeTheMemoAndRecord) {
  SearchBook fixture;
  Script s;
  // Two transactions match, and 4 is shown before 2: the search goes through April before May, not
  // by transaction number.
  s.add("2<ENTER>A1100<ENTER>D-50<ENTER>J04<ENTER>05<ENTER><F4>");
  std::size_t first = s.at();
  s.add("F<ESC>NEW MEMO<ENTER>");
  std::size_t changed = s.at();
  s.add("<F1>");
  std::size_t second = s.at();
  s.add("J");  // line 2 does not exist: the bell
  s.add("<F1>");  // nothing changed: nothing written
  std::size_t back = s.at();
  s.add("<F3>7<ENTER>");
  SystemRun run(fixture.book.path());
  std::map<std::string, std::string> before_second, after_second;
  // A callback sees the state before its key is handled. This one runs at the second F1 and the
  // last one at the F3 after it, so the two snapshots enclose that F1 alone; the memo change was
  // written earlier and is in both.
  run.on_key(static_cast<long>(second) + 2, [&] { before_second = fixture.book.snapshot(); });
  long bells = 0;
  // Taken as J is typed, so the bell that J rings is not yet counted.
  run.on_key(static_cast<long>(second) + 1, [&] { bells = run.beeps(); });
  run.on_key(static_cast<long>(back) + 1, [&] { after_second = fixture.book.snapshot(); });
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), back);
  EXPECT_EQ(cells(sc[first], 2, 28, 24), "SEARCH/EDIT TRANSACTIONS");
  EXPECT_EQ(cells(sc[first], 3, 67, 9), "TRANS #:4");
  EXPECT_EQ(cells(sc[first], 8, 21, 12), "OFFICE CHAIR");
  EXPECT_EQ(cells(sc[first], 14, 4, 13), "5100 SUPPLIES");
  EXPECT_EQ(cells(sc[first], 15, 1, 40), "J." + std::string(38, ' '));  // nothing below the last line
  EXPECT_EQ(cells(sc[first], 23, 22, 37), "ENTER SELECTION (A-I) OR <Ctrl> (I-I)");
  EXPECT_EQ(cells(sc[first], 25, 16, 12), "RECORD <F1> ");
  EXPECT_EQ(cells(sc[changed], 8, 21, 8), "NEW MEMO");
  EXPECT_EQ(cells(sc[second], 3, 67, 9), "TRANS #:2");
  EXPECT_EQ(cells(sc[back], 21, 28, 21), "ENTER SELECTION (A-K)");
  EXPECT_GT(run.beeps(), bells);
  EXPECT_EQ(after_second, before_second);

  OpenBook b(fixture.book.path());
  EXPECT_EQ(b.journal->read_transaction(4).header.memo, "NEW MEMO");
  EXPECT_EQ(b.journal->read_transaction(2).header.memo, "RENT MAY");
  // Recording an edit rewrites the transaction under its own number; the count would be 8 if it
  // had been added anew.
  EXPECT_EQ(b.journal->transaction_count, 7);
}

TEST(SearchEditScreen, ANewDateMovesTheTransactionAndItsBalances) {
  SearchBook fixture;
  ledger::BalanceRecord supplies_before;
  {
    OpenBook b(fixture.book.path());
    // Read before the run, since the assertions at the end compare against the balances as they
    // were with the transaction still in April.
    supplies_before = b.balance(5100);
  }
  Script s;
  s.add("2<ENTER>J04<ENTER><ENTER><F4>");
  s.add("B051026<ENTER><F1>");  // April 15 becomes May 10
  // Repeats the search that found the transaction; with no match left the program stays on the
  // criteria screen.
  s.add("J04<ENTER><ENTER><F4>");
  std::size_t april = s.at();
  s.add("A5100<ENTER><F4>");
  std::size_t may = s.at();
  s.add("<F3><F3>7<ENTER>");
  SystemRun run(fixture.book.path());
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), may);
  EXPECT_EQ(cells(sc[april], 21, 28, 21), "ENTER SELECTION (A-K)");  // April holds nothing now
  EXPECT_EQ(cells(sc[may], 3, 67, 9), "TRANS #:1");                   // May's first match: 1, then 4
  OpenBook b(fixture.book.path());
  ledger::Transaction moved = b.journal->read_transaction(4);
  EXPECT_EQ(moved.header.date, "260510");
  EXPECT_EQ(moved.slot, 5);
  EXPECT_EQ(b.journal->directory.entry_count[4], 1);  // April's entry stays, emptied
  EXPECT_TRUE(b.journal->read_month_entries(4)[0].empty());
  ledger::BalanceRecord supplies = b.balance(5100);
  // A slot holds the balance at the end of its month, not the month's movement. The 50.00
  // therefore leaves April only: May's balance already contained it, carried forward from April,
  // and still does now that it is posted in May. The later months are unchanged for the same
  // reason.
  EXPECT_EQ(supplies.slot[4], supplies_before.slot[4] - dec("50"));
  EXPECT_EQ(supplies.slot[5], supplies_before.slot[5]);
  EXPECT_EQ(supplies.slot[12], supplies_before.slot[12]);
}

// The amount being edited and the amount searched for both have a direction. Typing +120 into
// transaction 2 and dropping it must not alter the criterion, so the search still goes on to 3.
TEST(SearchEditScreen, TheSearchKeepsItsOwnDirectionAndComparison) {
  SearchBook fixture;
  Script s;
  // ">40" without a sign takes sizes of 40 or more: 1 (a credit), 2 (a credit), 3 (a debit).
  s.add("2<ENTER>D>40<ENTER><F4>");
  s.add("<F1>");
  s.add("C<ESC>+120<ENTER><F2>");  // a change to a debit, dropped with F2
  std::size_t reloaded = s.at();
  s.add("<F1>");
  std::size_t third = s.at();
  s.add("<ESC>");
  std::size_t ended = s.at();
  s.add("<F3>");
  SystemRun run(fixture.book.path());
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), ended);
  // F2 reloads the transaction and stays on it, so 50.00 is back in place of the 120 typed.
  EXPECT_EQ(cells(sc[reloaded], 5, 21, 6), " 50.00");  // shown again as stored
  EXPECT_EQ(cells(sc[third], 3, 67, 9), "TRANS #:3");
  // Esc leaves the running search and returns to the criteria, not to the main menu.
  EXPECT_EQ(cells(sc[ended], 21, 28, 21), "ENTER SELECTION (A-K)");
}

}  // namespace
}  // namespace qb::transactions::test
