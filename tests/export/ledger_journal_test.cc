// The ledger journal of a small book, compared whole with text written out here.
#include "export/ledger_journal.h"

#include <gtest/gtest.h>

#include <sstream>

#include "export_fixture.h"

namespace qb::exports::test {
namespace {

std::string journal_of(const ExportBook& book) {
  std::ostringstream out;
  write_ledger_journal(book.snapshot(), out);
  return out.str();
}

// A rent check of the year before (dated before the fiscal year, so in slot 0), a cleared
// invoice whose memo starts like a cleared mark, a deposit without a name, and a general
// entry without a source account.
void record_four(ExportBook& book) {
  book.record({.source = 1100, .date = "251220", .amount = "-150", .lines = {{6000, "150"}}, .document = "1001",
               .name = 1, .memo = "DECEMBER RENT"});
  book.record({.source = 1200, .date = "260115", .amount = "400.5", .lines = {{4000, "-400.5"}}, .name = 2,
               .memo = "*RUSH ORDER", .cleared = 'Y'});
  book.record({.source = 1100, .date = "260210", .amount = "250", .lines = {{1200, "-250"}},
               .memo = "PAYMENT;  THANKS", .flag = '@'});
  book.record({.source = 0, .date = "260105", .amount = "0", .lines = {{6000, "25"}, {2000, "-25"}}});
}

TEST(LedgerJournal, OpeningEntryThenTheTransactionsInDateOrder) {
  ExportBook book;
  record_four(book);
  // The opening entry is slot 0 less the check of December 2025, which follows on its own;
  // so 1100 opens at 1,000.00 (not 850.00) and 6000 not at all.
  const std::string expected =
      "; MY COMPANY\n"
      "; The journal of the fiscal year from 2026-01-01 to 2026-12-31, exported by QUILLBOOK.\n"
      "; Accounts are named by number and title; debits are positive, credits negative.\n"
      "\n"
      "account 1100 CHECKING\n"
      "account 1200 CUSTOMERS\n"
      "account 2000 SUPPLIERS\n"
      "account 3000 CAPITAL\n"
      "account 4000 SALES. COUNTER\n"
      "account 6000 RENT\n"
      "tag flag\n"
      "\n"
      "2025-12-20 * Opening balances\n"
      "    1100 CHECKING                                      1000.00\n"
      "    1200 CUSTOMERS                                      500.00\n"
      "    2000 SUPPLIERS                                     -300.00\n"
      "    3000 CAPITAL                                      -1200.00\n"
      "\n"
      "2025-12-20 (1001) HARBOR LANDLORD\n"
      "    ; DECEMBER RENT\n"
      "    1100 CHECKING                                      -150.00\n"
      "    6000 RENT                                           150.00\n"
      "\n"
      "2026-01-05\n"
      "    6000 RENT                                            25.00\n"
      "    2000 SUPPLIERS                                      -25.00\n"
      "\n"
      "2026-01-15 * SMITH, JONES\n"
      "    ; *RUSH ORDER\n"
      "    1200 CUSTOMERS                                      400.50\n"
      "    4000 SALES. COUNTER                                -400.50\n"
      "\n"
      "2026-02-10 PAYMENT, THANKS\n"
      "    ; flag: @\n"
      "    1100 CHECKING                                       250.00\n"
      "    1200 CUSTOMERS                                     -250.00\n"
      "\n";
  EXPECT_EQ(journal_of(book), expected);
}

TEST(LedgerJournal, TextsThatLedgerWouldReadOtherwise) {
  struct Case {
    const char* memo;  // of a transaction without a name or document
    const char* first_line;
  };
  const std::vector<Case> cases{
      {"*NOT CLEARED", "2026-01-05 () *NOT CLEARED"},  // a mark
      {"!PENDING", "2026-01-05 () !PENDING"},
      {"(CODE) LIKE", "2026-01-05 () (CODE) LIKE"},  // a code
      {"A;B  ;C", "2026-01-05 A,B ,C"},              // a comment
      {"CAF\x82", "2026-01-05 CAF\xC3\xA9"},         // code page 437 to UTF-8
  };
  for (const auto& c : cases) {
    ExportBook book;
    book.record({.source = 1100, .date = "260105", .amount = "-5", .lines = {{6000, "5"}}, .memo = c.memo});
    std::string journal = journal_of(book);
    EXPECT_NE(journal.find(std::string("\n") + c.first_line + "\n"), std::string::npos) << c.memo << "\n" << journal;
  }
  EXPECT_EQ(ledger_account_name("1100 PETTY  CASH: FRONT"), "1100 PETTY CASH. FRONT");
}

TEST(LedgerJournal, WhatNoAccountHoldsGoesToNoSourceAccount) {
  // A source amount without a source account is on no account's balance: the entry still
  // balances, through "0000 NO SOURCE ACCOUNT".
  ExportBook book({"1100,CHECKING,1000", "3000,CAPITAL,-1000", "6000,RENT,0"});
  book.record({.source = 0, .date = "260105", .amount = "7", .lines = {{6000, "-7"}}});
  std::string journal = journal_of(book);
  EXPECT_NE(journal.find("\naccount 0000 NO SOURCE ACCOUNT\naccount 1100 CHECKING\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("2026-01-05\n"
                         "    6000 RENT                                            -7.00\n"
                         "    0000 NO SOURCE ACCOUNT                                7.00\n"),
            std::string::npos)
      << journal;
}

}  // namespace
}  // namespace qb::exports::test
