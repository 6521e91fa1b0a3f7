/*
 * Runs the whole transactions program on small books by typing key scripts, then checks the
 * screens, the bell and the files left behind. Script collects the keys, and at() gives the
 * position reached so far, which later indexes the screen that followed those keys. SystemRun
 * plays the script on the book's folder and keeps the screens. Tests that care about the files
 * open the book again with OpenBook after the run, so they see what was written and not what the
 * program held in memory.
 */
#include <gtest/gtest.h>

#include "common/program_names.h"
#include "ledger/book_folder.h"
#include "ledger/names.h"
#include "ledger/new_year.h"
#include "posting_fixture.h"
#include "screen_script.h"
#include "support/system_run.h"

namespace qb::transactions::test {
namespace {

using qb::test::LedgerBook;
using qb::test::SystemRun;

// Each test gets its own fresh book: year end in December, fiscal year 26, May open. That is why
// the scripts type dates in May 2026.
class EntryTest : public ::testing::Test {
 protected:
  EntryTest() : book(kSmallChart, 12, 26, 5) {}
  LedgerBook book;
};

TEST_F(EntryTest, ACheckADepositAndAGeneralEntryReachTheFiles) {
  Script s;
  s.add("1<ENTER>");  // ENTER TRANSACTIONS
  std::size_t first_screen = s.at();
  s.add("051226<ENTER>");               // B: May 12
  s.add("<ENTER>RENT<ENTER><ENTER>");   // E, F, G (C and D wait for a source account)
  s.add("<ENTER>");                     // no lines yet
  // A letter at the review prompt opens that field. The source account has to come first here,
  // because the amount field is refused without one.
  s.add("A1100<ENTER>");                // review: the source account
  std::size_t after_source = s.at();
  s.add("C250.00-<ENTER>");
  std::size_t after_amount = s.at();
  s.add("I6000<ENTER><ENTER>");  // line 1: rent, the offered 250.00 as a debit
  std::size_t balanced = s.at();
  s.add("<F1>");
  // A deposit of 100 that balances at once on the income line.
  s.add("<ENTER>+100<ENTER><ENTER><ENTER>SALES<ENTER><ENTER>4000<ENTER>");
  std::size_t deposit_offer = s.at();
  s.add("<ENTER>");
  std::size_t deposit_review = s.at();
  s.add("<F1>");
  // A general entry: no source account, two lines.
  s.add("<ENTER><ENTER><ENTER><ENTER><ENTER><ENTER><ENTER>A0<ENTER>");
  std::size_t general = s.at();
  s.add("B051426<ENTER>");
  s.add("I5100<ENTER><ENTER>75<ENTER>");  // debit: the empty Enter moves to the debit column
  s.add("J1100<ENTER>");
  std::size_t second_line = s.at();
  // Enter takes the offered credit, F1 records the transaction and F3 goes back to the menu, where
  // 7 leaves the program.
  s.add("<ENTER><F1><F3>");
  std::size_t menu = s.at();
  s.add("7<ENTER>");

  SystemRun run(book.path());
  int status = run.run(s.text(), common::kTransactionsProgram);
  EXPECT_EQ(status, 3) << "the script ends at the main menu";
  const auto& sc = run.screens();
  // menu is the highest index used below. If the run stopped early, this ends the test instead of
  // reading past the last screen.
  ASSERT_GT(sc.size(), menu);

  EXPECT_EQ(cells(sc[first_screen], 2, 31, 18), "ENTER TRANSACTIONS");
  EXPECT_EQ(cells(sc[first_screen], 3, 67, 9), "TRANS #:1");
  EXPECT_EQ(cells(sc[first_screen], 4, 21, 8), "__/__/__");  // no transaction yet: no date
  EXPECT_EQ(cells(sc[after_source], 3, 21, 13), "1100 CHECKING");
  // The number is offered as soon as the account is known: no check has been recorded yet, so the
  // next one is 1.
  EXPECT_EQ(cells(sc[after_source], 6, 21, 6), "1     ");  // the next check number
  // The amount is shown without its sign at column 21, and the direction appears apart, as this
  // mark and as the type and side on row 6.
  EXPECT_EQ(cells(sc[after_amount], 5, 15, 3), "(-)");
  EXPECT_EQ(cells(sc[after_amount], 6, 35, 12), "CHECK       ");
  EXPECT_EQ(cells(sc[after_amount], 6, 50, 14), "(CREDIT)      ");
  EXPECT_EQ(cells(sc[after_amount], 5, 21, 7), " 250.00");
  EXPECT_EQ(cells(sc[balanced], 14, 4, 9), "6000 RENT");
  EXPECT_EQ(cells(sc[balanced], 14, 46, 12), "      250.00");
  EXPECT_EQ(cells(sc[balanced], 25, 16, 12), "RECORD <F1> ");
  // The underscores show a field still being edited. Debits stand at column 46 and credits at
  // column 60, so the column tells the side.
  EXPECT_EQ(cells(sc[deposit_offer], 14, 60, 11), "100.00_____");  // offered in the credit column
  EXPECT_EQ(cells(sc[deposit_review], 6, 35, 12), "DEPOSIT     ");
  EXPECT_EQ(cells(sc[deposit_review], 23, 22, 40), "ENTER SELECTION (A-J) OR <Ctrl> (I-I) _ ");
  EXPECT_EQ(cells(sc[general], 3, 21, 22), "0000 NO SOURCE ACCOUNT");
  EXPECT_EQ(cells(sc[second_line], 15, 60, 11), "75.00______");
  EXPECT_EQ(cells(sc[menu], 5, 55, 23), " 3 TRANSACTIONS ON FILE");

  OpenBook b(book.path());
  ASSERT_EQ(b.journal->transaction_count, 3);
  auto check = b.journal->read_transaction(1);
  EXPECT_EQ(check.header.date, "260512");
  EXPECT_EQ(check.header.document, "1");
  EXPECT_EQ(check.header.memo, "RENT");
  // Pair 0 is the source and the lines follow it. Debits are positive, so the pairs of a recorded
  // transaction add up to zero.
  EXPECT_EQ(check.pairs[0], (ledger::Pair{b.index(1100), dec("-250")}));
  EXPECT_EQ(check.pairs[1], (ledger::Pair{b.index(6000), dec("250")}));
  EXPECT_EQ(check.marks.cleared, 'N');
  // Recording the check moves the account's last document on, so the next check would be offered
  // 2.
  EXPECT_EQ(b.balance(1100).last_document, Decimal(1));
  auto deposit = b.journal->read_transaction(2);
  EXPECT_EQ(deposit.pairs[1], (ledger::Pair{b.index(4000), dec("-100")}));
  EXPECT_EQ(deposit.header.document, "");
  auto entry = b.journal->read_transaction(3);
  EXPECT_EQ(entry.header.date, "260514");
  ASSERT_EQ(entry.pairs.size(), 3u);
  // A general entry keeps pair 0 with account 0, so its two lines still start at pair 1 and the
  // size is 3.
  EXPECT_EQ(entry.pairs[0].account, 0);
  EXPECT_EQ(entry.pairs[1], (ledger::Pair{b.index(5100), dec("75")}));
  EXPECT_EQ(entry.pairs[2], (ledger::Pair{b.index(1100), dec("-75")}));
  // All three transactions touch checking: 1000 - 250 + 100 - 75 leaves 775.
  EXPECT_EQ(b.balance(1100).slot[12], dec("1000") - dec("250") + dec("100") - dec("75"));
}

TEST_F(EntryTest, ANameAddedWithF9IsOnFileWithTheTransaction) {
  Script s;
  s.add("1<ENTER>051226<ENTER>SMI<F9>");
  std::size_t added = s.at();
  // No source account is given, so two lines balance each other: 5 on 6000, then the offered 5
  // taken on 1100. F1 records them.
  s.add("<ENTER><ENTER>6000<ENTER>5<ENTER>1100<ENTER><ENTER><F1>");
  s.add("<ENTER>SMI<ENTER>");  // the next transaction finds it
  std::size_t found = s.at();
  // F2 drops the transaction being typed, so the second use of the name leaves nothing in the
  // journal.
  s.add("<F2><F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), found);
  EXPECT_EQ(cells(sc[added], 7, 21, 3), "SMI");
  EXPECT_EQ(cells(sc[found], 7, 21, 3), "SMI");
  OpenBook b(book.path());
  EXPECT_EQ(b.names.name_count, 1);
  EXPECT_EQ(b.names.name_text[1], "SMI");
  EXPECT_EQ(b.journal->read_transaction(1).marks.name, 1);
  // Name 1 starts at byte 30 with a two-byte length, low byte first, then its text. The explicit
  // sizes are needed because a plain literal would end at the zero byte.
  EXPECT_EQ(book.bytes("NAMES1.ACT").substr(30, 5), std::string("\x03\x00SMI", 5));
  EXPECT_EQ(book.bytes("NAMSORT.ACT"), std::string("\x01\x00", 2));
}

// A deposit turned into a check at the review: its empty document number is offered as
// the account's next check number, as it is in the first pass.
TEST_F(EntryTest, AnEmptyDocumentNumberOffersTheNextCheckNumber) {
  {
    // The inner scope closes this view of the book before the program starts on the same files.
    OpenBook b(book.path());
    // Check 41 sets the account's last document, which makes 42 the number to be offered.
    b.record(b.simple(1100, "-10", 6000, "260510", "41"));
    b.record(b.simple(1100, "100", 4000, "260511"));  // the next transaction starts as a deposit
  }
  Script s;
  s.add("1<ENTER>051226<ENTER>75<ENTER><ENTER><ENTER><ENTER><ENTER>6000<ENTER><ENTER>");
  std::size_t deposit = s.at();
  // Esc clears the old amount, 75- turns the deposit into a check, and D opens the document field,
  // where the number is offered.
  s.add("C<ESC>75-<ENTER>D");
  std::size_t offered = s.at();
  s.add("<ENTER>");
  std::size_t taken = s.at();
  s.add("<F2><F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), taken);
  // Twenty cells from column 21 take in the document and the start of the type at column 35: 14
  // blanks mean no number, then DEPOSIT begins.
  EXPECT_EQ(cells(sc[deposit], 6, 21, 20), "              DEPOSI");
  EXPECT_EQ(cells(sc[offered], 6, 21, 6), "42____");
  EXPECT_EQ(cells(sc[taken], 6, 21, 20), "42            CHECK ");
}

TEST_F(EntryTest, AnUnknownNameIsShownWithItsHint) {
  Script s;
  s.add("1<ENTER>051226<ENTER>JONES<ENTER>");
  std::size_t hint = s.at();
  s.add("<F2><F3>");
  SystemRun run(book.path());
  // The count is read before the run, so the comparison below sees bells rung by the run alone.
  long bells = run.beeps();
  run.run(s.text(), common::kTransactionsProgram);
  EXPECT_GT(run.beeps(), bells);
  EXPECT_EQ(cells(run.screens()[hint], 7, 50, 22), "** NAME NOT ON FILE **");
  EXPECT_EQ(cells(run.screens()[hint], 8, 50, 11), "(F9) TO ADD");
}

TEST(EntryDates, LeapDaysTheOpenMonthAndTheYearEnd) {
  struct Case {
    int fiscal_year;
    const char* typed;
    bool accepted;
    bool warning;
  };
  // The open month is May, so a date in another month is accepted with a warning if it falls on or
  // before the year end. In fiscal year 27, 12/15/26 passes with the warning, while 01/01/28 is
  // too late and 02/29/27 does not exist.
  for (Case c : {Case{28, "022928", true, true}, Case{27, "022927", false, false}, Case{27, "043127", false, false},
                 Case{27, "051027", true, false}, Case{27, "010128", false, false}, Case{27, "121526", true, true}}) {
    SCOPED_TRACE(c.typed);
    LedgerBook book(kSmallChart, 12, c.fiscal_year, 5);
    Script s;
    s.add("1<ENTER>").add(c.typed).add("<ENTER>");
    std::size_t after = s.at();
    s.add("<F2><F3>");
    SystemRun run(book.path());
    run.run(s.text(), common::kTransactionsProgram);
    const std::string& screen = run.screens()[after];
    std::string shown = std::string(c.typed).substr(0, 2) + "/" + std::string(c.typed).substr(2, 2) + "/" +
                        std::string(c.typed).substr(4, 2);
    if (c.accepted) {
      EXPECT_EQ(cells(screen, 4, 21, 8), shown);
      // Without a warning the 19 cells must be blank, so a message that should not be there fails
      // too.
      EXPECT_EQ(cells(screen, 4, 31, 19), c.warning ? "<NOT CURRENT MONTH>" : std::string(19, ' '));
    } else {
      EXPECT_EQ(cells(screen, 4, 21, 8), "__/__/__");  // refused: the field starts again
    }
  }
}


// The first new transaction takes the last one's date, except after a new year: the journal
// then holds only the transactions carried over, dated in the closing year, and the new one
// is dated on the first day of the open month.
TEST(EntryDates, TheFirstEntryOfANewYearIsDatedInItsOpenMonth) {
  struct Case {
    const char* what;
    const char* last_date;  // the last transaction on file, after a check of 12/01/26
    bool new_year;
    const char* offered;
    bool warning;
  };
  // Last means last on file, not latest in date: 11/20/25 is offered although the check before it
  // is dated 12/01/26.
  for (const Case& c : {Case{"the year-end month", "261215", false, "12/15/26", false},
                        Case{"a late entry of the year before", "251120", false, "11/20/25", true},
                        Case{"after the new year", "261215", true, "01/01/27", false}}) {
    SCOPED_TRACE(c.what);
    LedgerBook book(kSmallChart, 12, 26, 12);
    {
      OpenBook b(book.path());
      b.record(b.simple(1100, "-100", 5100, "261201", "101"));
      b.record(b.simple(1100, "-40", 6000, c.last_date, "102"));
    }
    if (c.new_year) {
      // The year is closed directly through the ledger, with the proposed retained earnings
      // account and a fixed backup time, so the case does not depend on the clock.
      machine::Machine m;
      ledger::BookFolder folder(m.dos, book.path());
      int account = ledger::propose_retained_earnings(ledger::load_chart(m.dos, folder.drives()));
      ledger::start_new_year(folder, account, ledger::BackupTime{2026, 12, 31, 18, 0, 0});
    }
    Script s;
    s.add("1<ENTER>");
    // The offered date is read before Enter. The warning belongs to an accepted date, so it is
    // read one key later.
    std::size_t first = s.at();
    s.add("<ENTER>");
    std::size_t dated = s.at();
    s.add("<F2><F3>");
    SystemRun run(book.path());
    run.run(s.text(), common::kTransactionsProgram);
    ASSERT_GT(run.screens().size(), dated);
    EXPECT_EQ(cells(run.screens()[first], 4, 21, 8), c.offered);
    EXPECT_EQ(cells(run.screens()[dated], 4, 31, 19), c.warning ? "<NOT CURRENT MONTH>" : std::string(19, ' '));
  }
}

TEST(EntryDates, AfterTheSixthDigitUpAndDownOnlyRing) {
  for (const char* key : {"<UP>", "<DOWN>"}) {
    SCOPED_TRACE(key);
    LedgerBook book(kSmallChart, 12, 26, 5);
    Script s;
    s.add("1<ENTER>051226").add(key);
    // A callback for key n runs just before that key is taken. This position is the arrow key
    // itself, so the two callbacks below bracket it and count its bells alone.
    const long after_key = static_cast<long>(s.at());
    s.add("<ENTER><F2><F3>");
    SystemRun run(book.path());
    long bells_before = 0, bells_after = 0;
    machine::Cursor cursor;
    run.on_key(after_key, [&] { bells_before = run.beeps(); });
    run.on_key(after_key + 1, [&] {
      bells_after = run.beeps();
      cursor = run.cursor();
    });
    run.run(s.text(), common::kTransactionsProgram);
    EXPECT_EQ(bells_after - bells_before, 1);
    EXPECT_EQ(cursor.row, 4) << "still in the date field";
    // The date fills columns 21 to 28, so 29 is the place after its last digit: the cursor has not
    // moved.
    EXPECT_EQ(cursor.col, 29);
  }
}

TEST(EntryLookups, AccountFieldsLookUpByNumberAndTitle) {
  // Each line gives number, title and opening balance, and the balances add up to zero: 100 + 900
  // - 1000. Several accounts start with 1 and two with 4, so a short number has more than one
  // match.
  LedgerBook book({"1000,CASH ON HAND,100", "1100,CHECKING,900", "1200,CUSTOMERS,0", "2000,SUPPLIERS,0",
                   "3000,CAPITAL,-1000", "4000,SALES,0", "4100,SERVICE INCOME,0", "6000,RENT,0"},
                  12, 26, 5);
  Script s;
  s.add("1<ENTER>051226<ENTER><ENTER><ENTER><ENTER><ENTER>");
  s.add("A1<ENTER>");
  std::size_t by_number = s.at();
  // The field offers the current title; Esc clears it before typing.
  s.add("<ENTER>A<ESC>CASH<ENTER>");
  std::size_t by_title = s.at();
  s.add("<ENTER>A<ESC>0<ENTER>");
  std::size_t none = s.at();
  s.add("A<ESC>1100<ENTER>");
  std::size_t at_once = s.at();
  // 4000 and 4100 begin with 4, but neither may be a source account, so this lookup fails although
  // the same text works in a line below.
  s.add("A<ESC>4<ENTER>");
  std::size_t not_a_source = s.at();
  s.add("<ESC>1100<ENTER>I4<ENTER>");
  std::size_t in_a_line = s.at();
  s.add("<ENTER><F2><F3>");
  SystemRun run(book.path());
  long bells_before = run.beeps();
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), in_a_line);
  EXPECT_EQ(cells(sc[by_number], 3, 21, 17), "1000 CASH ON HAND");  // offered, waiting for a key
  EXPECT_EQ(cells(sc[by_title], 3, 21, 17), "1000 CASH ON HAND");
  EXPECT_EQ(cells(sc[none], 3, 21, 22), "0000 NO SOURCE ACCOUNT");
  EXPECT_EQ(cells(sc[none], 23, 22, 15), "ENTER SELECTION");
  EXPECT_EQ(cells(sc[at_once], 3, 21, 13), "1100 CHECKING");
  EXPECT_EQ(cells(sc[at_once], 23, 22, 15), "ENTER SELECTION");  // accepted without asking
  // The field shows the title without its number while it is edited.
  EXPECT_EQ(cells(sc[not_a_source], 3, 21, 9), "CHECKING_");  // not found: the old account, edited again
  EXPECT_GT(run.beeps(), bells_before);
  EXPECT_EQ(cells(sc[in_a_line], 14, 4, 10), "4000 SALES");  // a line takes any account
}

TEST(EntryLookups, The501stNameIsRefusedWithTheHelpPage) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  {
    OpenBook b(book.path());
    // Adding 1000 keeps the numbers at four digits, so the names sort in the order they are added.
    // 500 fills the list.
    for (int i = 1; i <= 500; ++i) ledger::add_name(b.names, "NAME " + std::to_string(1000 + i));
    PostingBook book = b.book();
    // The names were added in memory; this writes them out, so that the program finds a full list
    // when it starts.
    write_working_state(book);
  }
  Script s;
  s.add("1<ENTER>051226<ENTER>NEWCOMER<F9>");
  std::size_t refused = s.at();
  s.add("<SPACE>");
  std::size_t again = s.at();
  s.add("<F2><F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), again);
  EXPECT_NE(sc[refused].find("PRESS SPACEBAR TO CONTINUE"), std::string::npos);  // the help page
  // The typed text survives the help page, and the name count read from the files below is still
  // 500.
  EXPECT_EQ(cells(sc[again], 7, 21, 8), "NEWCOMER");                             // the field again
  OpenBook b(book.path());
  EXPECT_EQ(b.names.name_count, 500);
}


TEST(EntryReview, F7OnLineOneOfTheFirstPassEndsItsFieldAsAnyKeyDoes) {
  struct Case {
    const char* keys;  // on line 1, with no source account
    int row, col;      // where the first pass goes on
  };
  for (const Case& c : {Case{"6000<F7>", 14, 60},             // the account: on to its amount (credit)
                        Case{"6000<ENTER>50<F7>", 15, 9}}) {  // the amount: taken, on to line 2
    SCOPED_TRACE(c.keys);
    LedgerBook book(kSmallChart, 12, 26, 5);
    Script s;
    s.add("1<ENTER>051226<ENTER><ENTER><ENTER><ENTER>").add(c.keys);
    const long next = static_cast<long>(s.at()) + 1;
    s.add("<F2><F3>");
    SystemRun run(book.path());
    machine::Cursor cursor;
    run.on_key(next, [&] { cursor = run.cursor(); });
    run.run(s.text(), common::kTransactionsProgram);
    EXPECT_EQ(cursor.row, c.row);
    EXPECT_EQ(cursor.col, c.col);
    // Screen next - 1 is the one the callback saw. A blank row 23 shows that F7 did not jump to
    // the review.
    EXPECT_EQ(cells(run.screens()[static_cast<std::size_t>(next) - 1], 23, 22, 15), std::string(15, ' '))
        << "no review prompt";
  }
}

TEST_F(EntryTest, ASourceAmountOfAMillionIsShownWholeWithItsCents) {
  Script s;
  s.add("1<ENTER>051226<ENTER><ENTER><ENTER><ENTER><ENTER>A1100<ENTER>C1234567.89<ENTER>");
  const std::size_t million = s.at();
  // Ctrl-End clears the offered 1234567.89, so the 5 replaces it instead of joining it.
  s.add("C<C-END>5<ENTER>");
  const std::size_t five = s.at();
  s.add("<F2><F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kTransactionsProgram);
  ASSERT_GT(run.screens().size(), five);
  EXPECT_EQ(cells(run.screens()[million], 5, 21, 14), " 1,234,567.89 ");
  // All 14 cells are compared, so digits left over from the wider amount would show.
  EXPECT_EQ(cells(run.screens()[five], 5, 21, 14), " 5.00         ") << "nothing of the longer amount stays";
}

TEST(EntryReview, F7DeletesTheLastLineAndUnbalancedOrRefusedChoicesOnlyRing) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  Script s;
  s.add("1<ENTER>051226<ENTER><ENTER><ENTER><ENTER>");  // no source account
  s.add("6000<ENTER>50<ENTER>1100<ENTER><F7>");        // line 2 deleted at its amount
  std::size_t deleted = s.at();
  s.add("<F1>");
  std::size_t after_f1 = s.at();
  s.add("C");
  std::size_t after_c = s.at();
  s.add("<F2><F3>");
  SystemRun run(book.path());
  std::vector<long> bells;
  // Each count is taken just before the key that follows, so the difference between two neighbours
  // is the bells of a single key.
  for (std::size_t key : {deleted, after_f1, after_c}) run.on_key(static_cast<long>(key) + 1, [&] { bells.push_back(run.beeps()); });
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), after_c);
  // The deleted line keeps its letter J, with the rest of the checked cells blank.
  EXPECT_EQ(cells(sc[deleted], 15, 1, 40), "J." + std::string(38, ' '));
  EXPECT_EQ(cells(sc[deleted], 25, 16, 12), "NOT BALANCED");
  EXPECT_EQ(cells(sc[deleted], 23, 22, 37), "ENTER SELECTION (A-J) OR <Ctrl> (I-I)");
  ASSERT_EQ(bells.size(), 3u);
  // Each refusal rings, and so does the "NOT BALANCED" legend drawn again with the prompt.
  EXPECT_EQ(bells[1] - bells[0], 2);  // F1 refused
  EXPECT_EQ(bells[2] - bells[1], 2);  // C refused without a source account
  OpenBook b(book.path());
  // The refused F1 recorded nothing, and F2 then dropped the unbalanced entry.
  EXPECT_EQ(b.journal->transaction_count, 0);
}

}  // namespace
}  // namespace qb::transactions::test
