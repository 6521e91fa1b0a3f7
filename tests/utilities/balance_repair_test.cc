/*
 * Damages the balance file of a posted book and checks that the repair rebuilds it from the
 * journal. The tests patch bytes at known offsets, run the repair on a freshly opened book and
 * compare the file with its earlier bytes or check the book again. A damaged journal must stop the
 * repair before it writes.
 */
#include "ledger/balance_repair.h"

#include <gtest/gtest.h>

#include "ledger/book_refusal.h"
#include "utilities/tools_fixture.h"

namespace qb::tools::test {
namespace {

const ledger::BackupTime kTime{2026, 12, 23, 11, 0, 0};

ledger::RepairResult repair(const fs::path& book) {
  Opened o(book);
  return ledger::repair_balances(o.book, kTime);
}

// Accounts count from 1 in records of 118 bytes, with 8 bytes to a slot: slot 12 of account 5
// starts at 4 * 118 + 96 = 568.
long balance_at(int k, int byte) { return (k - 1) * 118L + byte; }

TEST(RepairFromJournal, PutsBackTheBalancesAndBoundsTheJournalGives) {
  PostedBook posted;
  fs::path book = posted.path();
  const std::string sound = file_bytes(book / "CACBAL.ACT");
  // 1100 CHECKING: May's balance changed; 4000 SALES: April's and December's; 6000 RENT:
  // first_posting lost.
  patch(book / "CACBAL.ACT", balance_at(1, 8 * 5), std::string("\x44\x12\x34\x00\x00", 5));
  // The length is passed because a string made from the literal alone would end at its first zero
  // byte.
  patch(book / "CACBAL.ACT", balance_at(5, 8 * 4), std::string("\x00\x00\x00\x00", 4));
  patch(book / "CACBAL.ACT", balance_at(5, 8 * 12), std::string("\xC3\x10", 2));
  patch(book / "CACBAL.ACT", balance_at(7, 114), le16(0));
  const std::string damaged = file_bytes(book / "CACBAL.ACT");
  ASSERT_TRUE(check(book).repairable_from_journal());

  auto result = repair(book);
  EXPECT_EQ(file_bytes(book / "CACBAL.ACT"), sound);
  // Four patches but three changes: both slots of 4000 SALES belong to one account.
  ASSERT_EQ(result.changes.size(), 3u);
  EXPECT_EQ(result.changes[0].account_text, "1100 CHECKING");
  EXPECT_EQ(result.changes[2].after.first_posting, 4);
  auto lines = ledger::describe_balance_changes(result.changes);
  EXPECT_EQ(lines[0], "1100 CHECKING");
  EXPECT_EQ(lines[1], "  balance slot 5: 1234.00 -> 700.00");
  EXPECT_EQ(lines.back(), "  first_posting: 0 -> 4");
  ASSERT_TRUE(result.backup);
  EXPECT_EQ(result.backup->filename(), "book-before-repair-20261223-110000");
  // The backup is taken before the repair writes, so it keeps the damaged bytes.
  EXPECT_EQ(file_bytes(*result.backup / "CACBAL.ACT"), damaged);
  auto c = check(book);
  EXPECT_TRUE(c.sound()) << findings_text(c);
  EXPECT_TRUE(repair(book).changes.empty());  // nothing more to mend
}

TEST(RepairFromJournal, AFirstUnclearedAboveAnUnclearedTransactionComesDownToIt) {
  PostedBook posted;
  // A bound of 4 would pass over transaction 2, which is still uncleared.
  patch(posted.path() / "CACBAL.ACT", balance_at(1, 112), le16(4));
  auto result = repair(posted.path());
  ASSERT_EQ(result.changes.size(), 1u);
  EXPECT_EQ(result.changes[0].after.first_uncleared, 2);
  EXPECT_TRUE(check(posted.path()).sound());
}

TEST(RepairFromJournal, IsRefusedWithNothingWrittenWhenTheJournalItselfIsDamaged) {
  PostedBook posted;
  fs::path book = posted.path();
  patch(book / "CACBAL.ACT", balance_at(1, 8 * 5), "\x44\x12");
  // The balance damage alone could be repaired; this entry, naming a transaction that does not
  // exist, makes the journal unfit as a source.
  patch(book / "FDATE.JRN", 0, le16(77));
  auto before = posted.book.snapshot();
  EXPECT_THROW(repair(book), ledger::BookRefusal);
  EXPECT_EQ(posted.book.snapshot(), before);
  EXPECT_TRUE(ledger::list_backups(book).empty());
}

}  // namespace
}  // namespace qb::tools::test
