// The accounts program as a user meets it: the menu, the company information, adding,
// retitling and removing accounts, the opening balances, the budget, the previous year and
// the printed chart.
#include <gtest/gtest.h>

#include "accounts/balance_changes.h"
#include "accounts/program.h"
#include "ledger/balances.h"
#include "support/key_steps.h"
#include "support/system_run.h"
#include "transactions/posting_fixture.h"

namespace qb::accounts {
namespace {

using ledger::Decimal;
using qb::test::LedgerBook;
using qb::test::screen_row;
using qb::test::Steps;
using qb::test::SystemRun;
using transactions::test::dec;
using transactions::test::kSmallChart;
using transactions::test::OpenBook;

// The line of a text file's bytes that starts with `start`, or "".
std::string line_with(const std::string& text, const std::string& start) {
  // The search includes the line feed before the line, so the very first line of a text is never
  // found. In "X\r\n1100 A\r\n" the feed is at 2 and the next carriage return at 9, which gives 9
  // - 2 - 1 = 6 characters, "1100 A".
  std::size_t at = text.find("\n" + start);
  if (at == std::string::npos) return "";
  return text.substr(at + 1, text.find('\r', at) - at - 1);
}

// Each test gets a new book of the small chart, with its year ending in December 2026 and May open
// unless a derived fixture says otherwise. Tests prepare and inspect the files through a
// short-lived OpenBook, and drive the program itself through SystemRun.
class AccountsProgramTest : public ::testing::Test {
 protected:
  explicit AccountsProgramTest(int open_month = 5) : book(kSmallChart, 12, 26, open_month) {}
  // A check from CHECKING for SUPPLIES in May.
  void record_check() {
    OpenBook b(book.path());
    b.record(b.simple(1100, "-100", 5100, "260512", "101"));
  }
  // The budget is element 0 and the previous year element 1. The argument is the account's number,
  // which is turned into its chart index for both reads.
  std::vector<ledger::Slots> budget_and_previous(int number) {
    OpenBook b(book.path());
    ChartBook cb{*b.writer, b.drives, b.journal->slot_count, b.journal->directory};
    return {read_budget_slots(cb, b.index(number)), read_previous(cb, b.index(number))};
  }
  LedgerBook book;
};

TEST_F(AccountsProgramTest, TheMenuListsTheNineItems) {
  SystemRun run(book.path());
  run.run("", common::kAccountsProgram);
  EXPECT_EQ(run.text(3, 34, 13), "ACCOUNTS MENU");
  EXPECT_EQ(run.text(4, 55, 19), " 7 ACCOUNTS ON FILE");
  EXPECT_EQ(run.text(5, 30, 22), "1. COMPANY INFORMATION");
  EXPECT_EQ(run.text(21, 30, 22), "9. RETURN TO MAIN MENU");
  EXPECT_EQ(run.text(23, 30, 23), "ENTER SELECTION (1-9) _");
  EXPECT_EQ(run.text(25, 36, 10), "HELP <F10>");
}

TEST_F(AccountsProgramTest, AnAccountIsAddedInItsPlaceAfterTheScreenRefusedNumbersItCannotTake) {
  record_check();
  Steps s;
  s.add("3<ENTER>999<ENTER>");
  // at() marks the point reached by the keys so far; the mark later picks the screen that was
  // showing there, so it has to be taken before more keys are added.
  std::size_t short_number = s.at();
  s.add("<ESC>1100<ENTER>");
  std::size_t taken = s.at();
  s.add("<ESC>1500<ENTER>");
  std::size_t placed = s.at();
  s.add("EQUIPMENT<ENTER><F1>");
  std::size_t next = s.at();
  s.add("<F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kAccountsProgram);
  const auto& sc = run.screens();
  // The marks index the screens directly, so a run that ended early has to stop the test here
  // rather than read past the end.
  ASSERT_GT(sc.size(), next);
  EXPECT_NE(screen_row(sc[short_number], 19).find("** AN ACCOUNT NUMBER HAS FOUR DIGITS, 1000 TO 8999 **"),
            std::string::npos);
  EXPECT_NE(screen_row(sc[taken], 19).find("** 1100 CHECKING IS ON FILE **"), std::string::npos);
  EXPECT_EQ(screen_row(sc[placed], 7).substr(3, 20), "AFTER 1250 CUSTOMERS");
  EXPECT_EQ(screen_row(sc[next], 4).substr(20, 4), "____");  // ready for the next account

  OpenBook b(book.path());
  ASSERT_EQ(b.chart.account_count, 8);
  EXPECT_EQ(b.chart.account_text[3], "1500 EQUIPMENT");
  // Transactions hold chart indexes, not numbers. The new account takes index 3 and pushes 5100
  // from 6 to 7, so the recorded check names the right accounts only if its indexes were moved
  // along.
  ledger::Transaction check = b.journal->read_transaction(1);
  EXPECT_EQ(b.chart.account_number(check.pairs[0].account), 1100);
  EXPECT_EQ(b.chart.account_number(check.pairs[1].account), 5100);
  EXPECT_EQ(b.balance(5100).slot[12], dec("100"));
}

TEST_F(AccountsProgramTest, ATitleIsTypedOverItsRow) {
  SystemRun run(book.path());
  run.run("2<ENTER>60<ENTER><ESC>office rent<ENTER><F3>", common::kAccountsProgram);
  OpenBook b(book.path());
  EXPECT_EQ(b.chart.account_text[7], "6000 OFFICE RENT");
  // Chart indexes in the order of their titles, with place 0 unused: CAPITAL is 4, CHECKING 1,
  // CUSTOMERS 2, then OFFICE RENT as 7. The new title has to move the account in this order while
  // its index stays.
  EXPECT_EQ(b.chart.title_order, (std::vector<int>{0, 4, 1, 2, 7, 5, 3, 6}));
}

TEST_F(AccountsProgramTest, AnAccountWithABalanceStaysAndAnEmptyOneGoes) {
  Steps s;
  s.add("4<ENTER>3000<ENTER>");
  std::size_t refused = s.at();
  // From the top of the list two steps down lead to the third account, 2000, which has no balance.
  s.add("<HOME><DOWN><DOWN><ENTER>");
  std::size_t confirm = s.at();
  s.add("Y<F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kAccountsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), confirm);
  EXPECT_NE(screen_row(sc[refused], 20).find("** 3000 CAPITAL HAS A BALANCE; IT STAYS **"),
            std::string::npos);
  EXPECT_EQ(screen_row(sc[confirm], 22).substr(11, 30), "REMOVE 2000 SUPPLIERS? (Y/N) _");
  OpenBook b(book.path());
  EXPECT_EQ(b.chart.account_count, 6);
  EXPECT_EQ(b.index(2000), 0);
  // One record of 118 bytes for each account left: the file has to shrink, not keep a blank
  // record.
  EXPECT_EQ(book.bytes("CACBAL.ACT").size(), 6u * 118);
}

// The refusals name the account in full and fit their row with the longest title: the
// box below stays whole.
TEST(AccountRemoval, TheRefusalsOfTheLongestTitlesFitTheirRow) {
  const std::string title(38, 'T');
  // The second title swaps its first letter for R and stays 38 characters long, so both messages
  // meet the full length while the titles differ. The openings of 1000 and -1000 cancel.
  LedgerBook book({"1100,CHECKING,1000", "1500," + title + ",-1000", "6000,R" + title.substr(1) + ",0"});
  {
    OpenBook b(book.path());
    b.record(b.simple(1100, "-50", 6000, "260512"));
    b.record(b.simple(1100, "50", 6000, "260513"));  // 6000 back to 0: only its postings keep it
  }
  Steps s;
  s.add("4<ENTER>1500<ENTER>");
  std::size_t balance = s.at();
  s.add("6000<ENTER>");
  std::size_t postings = s.at();
  s.add("<F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kAccountsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), postings);
  struct Case {
    std::size_t screen;
    std::string message;
  };
  // With 38 characters of title the first message is 73 long and the second 29 + 38 + 13 = 80,
  // exactly a full row. One more character in either the wording or the title would spill into the
  // row below.
  for (const Case& c : {Case{balance, "** 1500 " + title + " HAS A BALANCE; IT STAYS **"},
                        Case{postings, "** TRANSACTIONS POST TO 6000 R" + title.substr(1) + "; IT STAYS **"}}) {
    SCOPED_TRACE(c.message);
    ASSERT_LE(c.message.size(), 80u);
    // The message is found by its first asterisk, so the check does not depend on how it is
    // centred.
    std::string row20 = screen_row(sc[c.screen], 20);
    EXPECT_EQ(row20.substr(row20.find('*'), c.message.size()), c.message);
    EXPECT_EQ(screen_row(sc[c.screen], 21).substr(0, 9), std::string(9, ' '));  // the box's edge
  }
}

TEST_F(AccountsProgramTest, TheFiscalYearStaysWhileTransactionsAreOnFile) {
  record_check();
  const std::string company = book.bytes("COMPINF.ACT");
  Steps s;
  s.add("1<ENTER>K");
  std::size_t refused = s.at();
  s.add("A<ESC>HARBOR SUPPLY<ENTER><F1>");
  SystemRun run(book.path());
  run.run(s.text(), common::kAccountsProgram);
  EXPECT_NE(screen_row(run.screens().at(refused), 19).find("** THE FISCAL YEAR STAYS WHILE TRANSACTIONS ARE ON FILE **"),
            std::string::npos);
  std::string changed = company;
  // The company name is the first quoted field: it starts at 1 and its length is the position of
  // the closing quote less 1. Comparing the whole file shows that the refused change of year left
  // no trace.
  changed.replace(1, company.find('"', 1) - 1, "HARBOR SUPPLY");
  EXPECT_EQ(book.bytes("COMPINF.ACT"), changed);
}

TEST_F(AccountsProgramTest, ANewYearEndMovesTheOpenMonthAndKeepsEachCalendarMonthsBudget) {
  {
    OpenBook b(book.path());
    ChartBook cb{*b.writer, b.drives, 0, b.journal->directory};
    ledger::PeriodAmounts months{};
    // While the year ends in December, period 0 is January, so each amount equals its calendar
    // month's number and shows later where it was moved.
    for (int p = 0; p < 12; ++p) months[static_cast<std::size_t>(p)] = Decimal(p + 1);  // January 1 .. December 12
    b.writer->commit(budget_batch(cb, b.index(4000), ledger::running_slots(Decimal(), months, 12)));
  }
  SystemRun run(book.path());
  run.run("1<ENTER>K<ESC>6<ENTER>L<ESC>2026<ENTER><F1>", common::kAccountsProgram);
  OpenBook b(book.path());
  EXPECT_EQ(b.company.year_end_month, 6);
  EXPECT_EQ(b.company.fiscal_year, 26);
  EXPECT_EQ(b.company.fiscal_start, "2606");
  EXPECT_EQ(b.journal->directory.open_month, 7);  // May 2026 lies before the new year
  EXPECT_EQ(b.journal->directory.open_year, 26);
  // Read with June as the year end, period 0 is July. The 7 has moved from period 6 to 0 and the 6
  // from period 5 to 11.
  ledger::PeriodAmounts activity = ledger::period_activity(budget_and_previous(4000)[0], 6);
  EXPECT_EQ(activity[0], Decimal(7));  // July
  EXPECT_EQ(activity[11], Decimal(6));  // June
}

class OpeningBalancesTest : public AccountsProgramTest {
 protected:
  // January is the first month of this book's year, the only time the program lets opening
  // balances be changed.
  OpeningBalancesTest() : AccountsProgramTest(1) {}
};

TEST_F(OpeningBalancesTest, AnOpeningBalanceMovesEveryMonthAndTheTotalsWarn) {
  record_check();
  Steps s;
  s.add("5<ENTER>");
  std::size_t balanced = s.at();
  s.add("6000<ENTER><ESC>250<ENTER>");
  std::size_t unbalanced = s.at();
  s.add("<F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kAccountsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), unbalanced);
  EXPECT_EQ(screen_row(sc[balanced], 18).substr(3, 29), "TOTAL DEBITS        1,000.00 ");
  // The message row is blank while debits and credits agree; the 250 typed next has no counterpart
  // and brings up the warning.
  EXPECT_EQ(screen_row(sc[balanced], 19), std::string(80, ' '));
  EXPECT_NE(screen_row(sc[unbalanced], 19).find("** THE OPENING BALANCES ARE OUT OF BALANCE BY 250.00 **"),
            std::string::npos);
  OpenBook b(book.path());
  // Slot 0 is the opening and slots 1 to 12 the month ends. With no postings to 6000, the new
  // opening has to appear in all 13.
  for (int m = 0; m <= 12; ++m) EXPECT_EQ(b.balance(6000).slot[static_cast<std::size_t>(m)], dec("250")) << m;
  EXPECT_EQ(b.balance(5100).slot[12], dec("100"));  // the check stays where it was
}

TEST_F(AccountsProgramTest, OpeningBalancesWaitForTheFirstMonth) {
  SystemRun run(book.path());
  const std::string balances = book.bytes("CACBAL.ACT");
  run.run("5<ENTER>", common::kAccountsProgram);
  EXPECT_NE(screen_row(run.screens().back(), 11).find("OPENING BALANCES CHANGE ONLY WHILE THE FIRST MONTH"),
            std::string::npos);
  EXPECT_EQ(book.bytes("CACBAL.ACT"), balances);
}

TEST_F(AccountsProgramTest, ABudgetSpreadEvenlyIsKeptInItsRunningForm) {
  SystemRun run(book.path());
  run.run("6<ENTER>6000<ENTER>M<ESC>1000<ENTER><F1><F3>", common::kAccountsProgram);
  ledger::Slots budget = budget_and_previous(6000)[0];
  // 1000 does not divide by 12 to the cent: the first four months get 83.34 and the other eight
  // 83.33, so 333.36 + 666.64 comes to exactly 1000.
  const char* running[] = {"0", "83.34", "166.68", "250.02", "333.36", "416.69", "500.02", "583.35",
                           "666.68", "750.01", "833.34", "916.67", "1000"};
  for (int m = 0; m <= 12; ++m) EXPECT_EQ(budget[static_cast<std::size_t>(m)], dec(running[m])) << m;
}

TEST_F(AccountsProgramTest, LastYearsActualsBecomeTheBudgetAndATooLargeBudgetIsRefused) {
  {
    OpenBook b(book.path());
    ChartBook cb{*b.writer, b.drives, 0, b.journal->directory};
    ledger::PeriodAmounts months{};
    months[2] = dec("-40");  // March
    b.writer->commit(previous_year_batch(cb, b.index(4000), ledger::running_slots(Decimal(), months, 12)));
  }
  std::string huge;
  // Eleven months of 9,999,999 add up to 109,999,989, past the limit; ten would reach only
  // 99,999,990 and be accepted.
  for (char f = 'A'; f <= 'K'; ++f) huge += std::string(1, f) + "<ESC>9999999<ENTER>";
  Steps s;
  s.add("6<ENTER>4000<ENTER>" + huge + "<F1>");
  std::size_t refused = s.at();
  // F7 replaces every typed figure with last year's, so the second F1 is accepted and January,
  // which had been 9,999,999, is zero again.
  s.add("<F7><F1><F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kAccountsProgram);
  EXPECT_NE(screen_row(run.screens().at(refused), 19).find("** A RUNNING TOTAL WOULD PASS 100,000,000 **"),
            std::string::npos);
  ledger::PeriodAmounts budget = ledger::period_activity(budget_and_previous(4000)[0], 12);
  EXPECT_EQ(budget[2], dec("-40"));
  EXPECT_EQ(budget[0], Decimal());
}

TEST_F(AccountsProgramTest, APreviousYearIsTypedAsBalancesAndWrittenWithoutBounds) {
  SystemRun run(book.path());
  run.run("7<ENTER>1100<ENTER>A<ESC>500<ENTER>M<ESC>800<ENTER><F1><F3>", common::kAccountsProgram);
  OpenBook b(book.path());
  const std::string record = book.bytes("PACBAL.ACT").substr(0, 118);
  // The record is 118 bytes, so everything after byte 104 is these 14 zeros. It is the first
  // record because 1100 is the first account.
  EXPECT_EQ(record.substr(104), std::string(14, '\0'));  // last_document and the bounds
  ledger::Slots previous = budget_and_previous(1100)[1];
  EXPECT_EQ(previous[0], dec("500"));
  // Slots are balances as typed, not running totals: the 500 in slot 0 is not carried forward, so
  // a month left empty stays zero.
  EXPECT_EQ(previous[11], Decimal());
  EXPECT_EQ(previous[12], dec("800"));
}

TEST_F(AccountsProgramTest, TheChartIsPrintedWithItsBalancesAndTheirTotal) {
  record_check();
  SystemRun run(book.path());
  run.run("8<ENTER><RIGHT><ENTER><ENTER><SPACE>", common::kAccountsProgram);
  const std::string chart = book.bytes("CHART.RPT");
  // The amount starts after 44 characters, 13 of number and title and 31 of spaces; the total line
  // reaches the same column with 5 and 39.
  EXPECT_EQ(line_with(chart, "1100"), "1100 CHECKING" + std::string(31, ' ') + "      900.00 ");
  EXPECT_EQ(line_with(chart, "5100"), "5100 SUPPLIES" + std::string(31, ' ') + "      100.00 ");
  // Debit balances are positive and credit balances negative, so the total of a book in balance is
  // zero, and the check only moves 100 between two accounts.
  EXPECT_EQ(line_with(chart, "TOTAL"), "TOTAL" + std::string(39, ' ') + "        0.00 ");
}

}  // namespace
}  // namespace qb::accounts
