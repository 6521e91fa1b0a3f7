#include <gtest/gtest.h>

#include "common/program_names.h"
#include "posting_fixture.h"
#include "screen_script.h"
#include "support/system_run.h"

namespace qb::transactions::test {
namespace {

using qb::test::LedgerBook;
using qb::test::SystemRun;

// Checking opens the year with 1,000.00. Three uncleared items of May: check 1 of 100.00,
// a customer's payment of 100.00 entered from the customers account (checking only on its
// line), check 2 of 150.00. Checking ends May at 850.00.
class ReconcileTest : public ::testing::Test {
 protected:
  ReconcileTest() : book(kSmallChart, 12, 26, 5) {
    OpenBook b(book.path());
    b.record(b.simple(1100, "-100", 5100, "260510", "1"));
    TransactionFields payment = b.simple(1250, "-100", 1100, "260511");
    b.record(payment);
    b.record(b.simple(1100, "-150", 6000, "260512", "2"));
  }
  // The reconciliation of checking against a statement of 1,000.00, up to the first
  // transaction shown.
  static Script started() {
    Script s;
    s.add("4<ENTER><ESC>1100<ENTER>1000<ENTER><F4>");
    return s;
  }
  char cleared(int t) {
    OpenBook b(book.path());
    return b.journal->read_transaction(t).marks.cleared;
  }
  LedgerBook book;
};

TEST_F(ReconcileTest, F9OnTheFirstLeavesEveryItemOutstanding) {
  Script s = started();
  std::size_t first = s.at();
  s.add("<F9>");
  std::size_t summary = s.at();
  s.add("<ENTER><F3>");
  SystemRun run(book.path());
  std::map<std::string, std::string> before;
  run.on_key(1, [&] { before = book.snapshot(); });
  long bells = 0;
  std::vector<int> colours;
  run.on_key(static_cast<long>(summary) + 1, [&] {
    bells = run.beeps();
    // The count, a label, the credits' sum, the debits' sum, the difference.
    for (auto [r, c] : {std::pair{8, 10}, {8, 12}, {8, 56}, {10, 56}, {18, 58}}) colours.push_back(run.attr(r, c));
  });
  run.run(s.text(), common::kTransactionsProgram);
  EXPECT_EQ(colours, (std::vector<int>{0x0B, 0x0E, 0x4F, 0x0B, 0x0B}));
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), summary + 1);
  EXPECT_EQ(cells(sc[first], 3, 67, 9), "TRANS #:1");
  EXPECT_EQ(cells(sc[first], 10, 21, 1), "Y");  // the mark offered as cleared
  EXPECT_EQ(cells(sc[first], 25, 22, 36), "CANCEL <F2>   MENU <F3>   HELP <F10>");
  // The payment counts with its line on checking: 100.00 outstanding as a debit.
  EXPECT_EQ(rows(sc[summary], 2, 25),
            "                                   RECONCILE\n"
            "\n"
            "\n"
            "\n"
            "         STATEMENT BALANCE:                          1,000.00\n"
            "\n"
            "         2 OUTSTANDING CREDIT(S):                      250.00(-)\n"
            "\n"
            "         1 OUTSTANDING DEBIT(S):                       100.00(+)\n"
            "         _______________________________________________________\n"
            "\n"
            "         NET BALANCE:                                  850.00\n"
            "\n"
            "         ACCOUNT BALANCE:                              850.00\n"
            "         _______________________________________________________\n"
            "\n"
            "         DIFFERENCE:                                     0.00\n"
            "\n"
            "\n"
            "                           ┌────────────────────┐\n"
            "                           │ ENTER SELECTION    │\n"
            "                           └────────────────────┘\n"
            "\n"
            "                           MENU <F3>   HELP <F10>\n");
  EXPECT_GT(run.beeps(), bells);  // Enter on the summary
  EXPECT_EQ(run.text(3, 32, 17), "TRANSACTIONS MENU");
  EXPECT_EQ(book.snapshot(), before);  // a skipped transaction changes nothing
}

TEST_F(ReconcileTest, EveryItemClearedLeavesNothingOutstanding) {
  Script s = started();
  s.add("<F1><F1><F1>");
  std::size_t summary = s.at();
  s.add("<F3>");
  SystemRun run(book.path());
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), summary);
  EXPECT_EQ(cells(sc[summary], 8, 9, 24), " 0 OUTSTANDING CREDIT(S)");
  EXPECT_EQ(cells(sc[summary], 8, 50, 15), "        0.00(-)");
  EXPECT_EQ(cells(sc[summary], 10, 9, 23), " 0 OUTSTANDING DEBIT(S)");
  EXPECT_EQ(cells(sc[summary], 13, 50, 12), "    1,000.00");  // the statement itself
  EXPECT_EQ(cells(sc[summary], 18, 50, 12), "      150.00");
  for (int t = 1; t <= 3; ++t) EXPECT_EQ(cleared(t), 'Y') << t;
}

TEST_F(ReconcileTest, MarksOnFileFirstUnclearedAndTheNextProposal) {
  Script s = started();
  s.add("<F1>");      // check 1 cleared
  s.add("N<F1>");     // the payment stays outstanding: recorded with "N"
  s.add("<F9>");      // check 2 passed
  std::size_t summary = s.at();
  s.add("<F3>4<ENTER>");
  std::size_t proposed = s.at();
  s.add("<ENTER>");
  std::size_t amount = s.at();
  s.add("<ENTER><F4>");
  std::size_t again = s.at();
  s.add("<F3>");
  std::size_t menu = s.at();
  SystemRun run(book.path());
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), menu);
  EXPECT_EQ(cells(sc[summary], 8, 9, 3), " 1 ");
  EXPECT_EQ(cells(sc[summary], 8, 50, 15), "      150.00(-)");
  EXPECT_EQ(cells(sc[summary], 10, 50, 15), "      100.00(+)");
  EXPECT_EQ(cells(sc[proposed], 6, 23, 9), "CHECKING_");  // the account of the last reconciliation
  EXPECT_EQ(cells(sc[amount], 7, 19, 15), "+)  1000.00____");  // and its statement amount
  EXPECT_EQ(cells(sc[again], 3, 67, 9), "TRANS #:2");  // from first_uncleared on
  EXPECT_EQ(cells(sc[menu], 3, 32, 17), "TRANSACTIONS MENU");  // F3: no summary

  EXPECT_EQ(cleared(1), 'Y');
  EXPECT_EQ(cleared(2), 'N');
  EXPECT_EQ(cleared(3), 'N');
  OpenBook b(book.path());
  // Set by the payment, whose source is another account.
  EXPECT_EQ(b.balance(1100).first_uncleared, 2);
}

TEST_F(ReconcileTest, F1IsRefusedWhileAnEditedTransactionDoesNotBalance) {
  Script s = started();
  s.add("<F1>");                      // check 1 cleared
  s.add("<DOWN><DOWN><ESC>90");       // the payment's line amount, from the CLEARED field
  std::size_t unbalanced = s.at();
  s.add("<F1>");                      // refused in the field
  std::size_t refused = s.at();
  s.add("<F1>");                      // and at the review prompt
  s.add("<ESC>");                     // ends the search: no summary
  std::size_t menu = s.at();
  SystemRun run(book.path());
  long bells = 0;
  std::map<std::string, std::string> files;
  run.on_key(static_cast<long>(unbalanced) + 1, [&] {
    bells = run.beeps();
    files = book.snapshot();
  });
  run.run(s.text(), common::kTransactionsProgram);
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), menu);
  EXPECT_EQ(run.beeps() - bells, 2);
  EXPECT_EQ(cells(sc[refused], 3, 67, 9), "TRANS #:2");  // still on the payment
  EXPECT_EQ(cells(sc[refused], 14, 46, 12), "       90.00");
  EXPECT_EQ(cells(sc[refused], 23, 22, 15), "ENTER SELECTION");
  EXPECT_EQ(cells(sc[menu], 3, 32, 17), "TRANSACTIONS MENU");
  EXPECT_EQ(book.snapshot(), files);
  EXPECT_EQ(cleared(1), 'Y');  // kept although the search was left
}

}  // namespace
}  // namespace qb::transactions::test
