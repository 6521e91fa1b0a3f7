/*
 * Posts transactions straight through the posting code, without screens, and checks the balances,
 * the journal and the raw bytes of the files. Most tests take a balance or a snapshot of the
 * files, record through OpenBook, and compare with what is there afterwards. The later tests make
 * the posting fail, by a full disk, a full journal, amounts that do not balance or a killed
 * process, and check that the book holds either the whole transaction or nothing of it.
 */
#include "transactions/posting.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "ledger/journal_records.h"
#include "machine/dos_error.h"
#include "posting_fixture.h"

namespace qb::transactions::test {
namespace {

using qb::test::LedgerBook;

std::vector<Decimal> slots_of(const ledger::BalanceRecord& r) { return {r.slot.begin(), r.slot.end()}; }

// The slots that changed between two records, with their change.
std::map<int, Decimal> changed_slots(const ledger::BalanceRecord& before, const ledger::BalanceRecord& after) {
  // Slot 0 holds what lies before the fiscal year and slots 1 to 12 the calendar months. Unchanged
  // slots are left out of the map, so comparing it with an expected map also proves that no other
  // slot moved.
  std::map<int, Decimal> out;
  for (int s = 0; s < 13; ++s)
    if (before.slot[static_cast<std::size_t>(s)] != after.slot[static_cast<std::size_t>(s)])
      out[s] = after.slot[static_cast<std::size_t>(s)] - before.slot[static_cast<std::size_t>(s)];
  return out;
}

// The names of the files whose bytes differ (or that came or went).
std::vector<std::string> changed_files(const std::map<std::string, std::string>& a,
                                       const std::map<std::string, std::string>& b) {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) out.push_back(name);
  // The first loop finds changed and vanished files; only this second one can find files that are
  // new in b.
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) out.push_back(name);
  return out;
}

// Balances run on from month to month, so a posting changes its own slot and the later ones of the
// year: 100 in May is each(5, 12, "100").
std::map<int, Decimal> each(int from, int to, const char* amount) {
  std::map<int, Decimal> out;
  for (int s = from; s <= to; ++s) out[s] = dec(amount);
  return out;
}

TEST(Posting, ANewCheckReachesEveryFileWithItsBytes) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  OpenBook b(book.path());
  auto cash_before = b.balance(1100);
  auto supplies_before = b.balance(5100);
  int t = b.record(b.simple(1100, "-100", 5100, "260512", "1041"));
  EXPECT_EQ(t, 1);

  auto cash = b.balance(1100);
  auto supplies = b.balance(5100);
  EXPECT_EQ(changed_slots(cash_before, cash), each(5, 12, "-100"));
  EXPECT_EQ(changed_slots(supplies_before, supplies), each(5, 12, "100"));
  // Only the source account of the check takes its number; the expense account keeps an empty one.
  EXPECT_EQ(cash.last_document, Decimal(1041));
  EXPECT_EQ(supplies.last_document, Decimal());
  EXPECT_EQ(cash.first_posting, 1);
  EXPECT_EQ(cash.last_posting, 1);

  // The records as bytes: header, marks, month index entry, line slots, counts, directory.
  std::string master = book.bytes("MASTER.JRN");
  // Two records of 49 bytes: the first starts with the transaction count, and transaction 1 begins
  // at offset 49. Its parts checked below fill it exactly: 12 + 35 + 2 = 49.
  ASSERT_EQ(master.size(), 98u);
  EXPECT_EQ(master.substr(0, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(master.substr(49, 12), "260512  1041");
  EXPECT_EQ(master.substr(61, 35), std::string(35, ' '));
  EXPECT_EQ(master.substr(96, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(book.bytes("MSTPNT.JRN").substr(4, 4), std::string("\x00\x00N ", 4));
  int cash_index = b.index(1100), supplies_index = b.index(5100);
  std::string entry = book.bytes("FDATE.JRN");  // May
  // Five two-byte numbers, low byte first: transaction, first line slot, number of distribution
  // lines, lowest account and highest account. The source account counts in the range but not in
  // the number of lines, which is why that is 1 here although two slots are used.
  EXPECT_EQ(entry, std::string({1, 0, 1, 0, 1, 0, static_cast<char>(std::min(cash_index, supplies_index)), 0,
                                static_cast<char>(std::max(cash_index, supplies_index)), 0}));
  std::string line = book.bytes("LINE.JRN");
  // A head of 8 bytes with the slot count, then 8 bytes for each slot: 8 + 2 * 8 = 24. The source
  // amount takes slot 1 and the distribution line slot 2.
  ASSERT_EQ(line.size(), 24u);
  EXPECT_EQ(line.substr(0, 2), std::string("\x02\x00", 2));
  EXPECT_EQ(line.substr(8, 8), std::string("\xC3\x10\x00\x00\x00\x00\x00\x00", 8));  // -100
  EXPECT_EQ(line.substr(16, 8), std::string("\x43\x10\x00\x00\x00\x00\x00\x00", 8));  // 100
  // This file has no head, so the account of slot 1 stands at offset 0.
  EXPECT_EQ(book.bytes("LINEPNT.JRN"), std::string({static_cast<char>(cash_index), 0, static_cast<char>(supplies_index), 0}));
  std::string month = book.bytes("MONTH.JRN");
  EXPECT_NE(month.find(" 5 \r\n 26 \r\n"), std::string::npos);
  // A second journal reads the directory from disk; b.journal would only show what the posting
  // left in memory.
  ledger::Journal fresh(b.m.dos, b.drives, b.company, b.chart.account_count);
  fresh.open();
  EXPECT_EQ(fresh.directory.entry_count[5], 1);
  EXPECT_EQ(fresh.directory.first_transaction[5], 1);
  EXPECT_EQ(fresh.directory.last_transaction[5], 1);
  // The batch is in the log until the checkpoint retires it.
  EXPECT_EQ(ledger::parse_intent_log(book.bytes("POSTING.JRN")).batches.size(), 1u);
  b.writer->checkpoint();
  EXPECT_EQ(book.bytes("POSTING.JRN"), "");
}

TEST(Posting, LastDocumentFollowsChecksAndCustomerInvoicesOnly) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  OpenBook b(book.path());
  b.record(b.simple(1100, "-100", 5100, "260512"));  // no document number
  EXPECT_EQ(b.balance(1100).last_document, Decimal());
  b.record(b.simple(1250, "500", 4000, "260513", "345"));  // an invoice to a customer
  EXPECT_EQ(b.balance(1250).last_document, Decimal(345));
  EXPECT_EQ(b.balance(4000).last_document, Decimal());
  // The deposit leaves the field empty, as the unnumbered check did; its own 77 must not appear
  // there.
  b.record(b.simple(1100, "80", 4000, "260514", "77"));  // a deposit keeps the check number
  EXPECT_EQ(b.balance(1100).last_document, Decimal());
  b.record(b.simple(2000, "-40", 5100, "260514", "9"));  // a supplier's invoice number is theirs
  EXPECT_EQ(b.balance(2000).last_document, Decimal());
}

TEST(Posting, SlotsForYearEndsAndDatesBeforeTheYear) {
  LedgerBook june(kSmallChart, 6, 26, 9);  // fiscal year July 2026 - June 2027
  OpenBook b(june.path());
  auto before = b.balance(5100);
  b.record(b.simple(1100, "-10", 5100, "260915"));  // September
  // The year ends in June, so September runs on through December and then January to June. Slots 7
  // and 8 are July and August, earlier in the same year, and stay as they were.
  std::map<int, Decimal> want = each(9, 12, "10");
  for (int s = 1; s <= 6; ++s) want[s] = dec("10");
  EXPECT_EQ(changed_slots(before, b.balance(5100)), want);
  before = b.balance(5100);
  b.record(b.simple(1100, "-10", 5100, "260520"));  // before the fiscal year: slot 0
  // What comes before the year is part of every later balance, so all 13 slots move.
  EXPECT_EQ(changed_slots(before, b.balance(5100)), each(0, 12, "10"));
  EXPECT_EQ(b.journal->directory.entry_count[0], 1);
}

TEST(Posting, AGeneralEntryHasAnAccountRangeFrom0) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  OpenBook b(book.path());
  // No source account is set: both sides are distribution lines, and direction is given by hand
  // because simple() is not used.
  TransactionFields f;
  f.date = "260505";
  f.direction = 1;
  f.lines = {{b.index(6000), dec("50")}, {b.index(1100), dec("-50")}};
  b.record(f);
  std::string entry = book.bytes("FDATE.JRN");
  EXPECT_EQ(entry.substr(4, 2), std::string("\x02\x00", 2));  // two lines
  // The range starts at 0 and not at 1100, the lower of the two accounts on the lines.
  EXPECT_EQ(entry.substr(6, 2), std::string("\x00\x00", 2));  // lowest account 0
  EXPECT_EQ(static_cast<int>(entry[8]), b.index(6000));
}

TEST(Posting, ChangingTheMemoOnlyRewritesTheSourceRecordAlone) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  OpenBook b(book.path());
  TransactionFields f = b.simple(1100, "-100", 5100, "260512", "1041");
  b.record(f);
  auto files = book.snapshot();
  f.memo = "NEW MEMO";
  // Loaded before the edit, so that the posting can compare the new fields with what is on file.
  LoadedTransaction loaded = b.load(1);
  EXPECT_EQ(b.record(f, PostingMode::kEdit, &loaded), 1);
  auto after = book.snapshot();
  EXPECT_EQ(after["CACBAL.ACT"], files["CACBAL.ACT"]);  // balances and bounds as they were
  EXPECT_NE(after["MASTER.JRN"], files["MASTER.JRN"]);
  EXPECT_EQ(after["LINE.JRN"], files["LINE.JRN"]);
  EXPECT_EQ(after["FDATE.JRN"], files["FDATE.JRN"]);
  EXPECT_EQ(b.journal->read_transaction(1).header.memo, "NEW MEMO");
  EXPECT_EQ(b.journal->transaction_count, 1);
}

TEST(Posting, MovingATransactionToAnotherMonth) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  OpenBook b(book.path());
  TransactionFields f = b.simple(1100, "-100", 5100, "260312");
  b.record(f);
  // Puts an entry into April first and takes slots 3 and 4, so the move has to join a month
  // already in use.
  b.record(b.simple(1100, "-7", 6000, "260401"));
  auto before = b.balance(5100);
  f.date = "260420";
  LoadedTransaction loaded = b.load(1);
  b.record(f, PostingMode::kEdit, &loaded);
  // Leaving March takes 100 from slots 3 to 12 and joining April gives it back to slots 4 to 12,
  // so only slot 3 is left changed.
  EXPECT_EQ(changed_slots(before, b.balance(5100)), (std::map<int, Decimal>{{3, dec("-100")}}));
  // The letter of the file follows the slot: D is 3, E is 4, F is 5. The emptied entry is zeroed
  // in place and the file keeps its length.
  EXPECT_EQ(book.bytes("DDATE.JRN"), std::string(10, '\0'));  // March entry emptied
  std::string april = book.bytes("EDATE.JRN");
  ASSERT_EQ(april.size(), 20u);
  // Transaction 1 is appended behind the entry of transaction 2, at offset 10, and keeps its line
  // slots.
  EXPECT_EQ(april.substr(10, 4), std::string("\x01\x00\x01\x00", 4));  // transaction 1, first slot 1
  ledger::Transaction moved = b.journal->read_transaction(1);
  EXPECT_EQ(moved.slot, 4);
  EXPECT_EQ(moved.entry.first_slot, 1);
  EXPECT_EQ(b.journal->directory.entry_count[4], 2);
  // The first transaction of the month falls from 2 to 1, although 1 was added later.
  EXPECT_EQ(b.journal->directory.first_transaction[4], 1);
  // Still the four slots of the two transactions: the move reuses slots 1 and 2.
  EXPECT_EQ(b.journal->slot_count, 4);
}

TEST(Posting, ClearedBackToUnclearedVisitsEveryAccount) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  OpenBook b(book.path());
  for (int i = 0; i < 3; ++i) b.record(b.simple(1100, "-10", 5100, "260510"));
  // Transaction 2 was cleared; an uncleared item above it is known for 4000.
  TransactionFields two = b.simple(1100, "-10", 5100, "260510");
  two.cleared = 'Y';
  LoadedTransaction loaded = b.load(2);
  b.record(two, PostingMode::kEdit, &loaded);
  {
    auto rec = b.balance(4000);
    rec.first_uncleared = 3;
    ledger::WriteBatch batch;
    // Written through the book's own writer, so the change passes through the log as a posting's
    // would.
    batch.put_record("A:CACBAL.ACT", ledger::kBalanceRecordLength, b.index(4000), ledger::encode_balance(rec));
    b.writer->commit(batch);
  }
  auto rent_before = b.balance(6000);
  two.cleared = 'N';
  // The first edit changed the record, so the earlier copy no longer shows what is on file.
  loaded = b.load(2);
  b.record(two, PostingMode::kEdit, &loaded);
  auto rent = b.balance(6000);
  EXPECT_EQ(slots_of(rent), slots_of(rent_before));
  // Transaction 2 has no line for rent, yet rent's posting bounds take it in while its slots stay
  // the same.
  EXPECT_EQ(rent.first_posting, 2);
  EXPECT_EQ(rent.last_posting, 2);
  // Lowered from 3 to 2, since transaction 2 is now the earliest uncleared one.
  EXPECT_EQ(b.balance(4000).first_uncleared, 2);
  EXPECT_EQ(b.balance(6000).first_uncleared, 0);  // 0 stays 0
}

TEST(Posting, AFullDiskAtAnyStepLeavesTheBookAsItWas) {
  int failures = 0;
  // Each round starts a new book and fails one operation later than the last, until the posting
  // gets through without meeting the fault. The limit of 400 only stops a loop that would never
  // get there.
  for (long n = 1; n < 400; ++n) {
    LedgerBook book(kSmallChart, 12, 26, 5);
    OpenBook b(book.path());
    b.record(b.simple(1100, "-5", 6000, "260502"));  // an earlier transaction of the run
    int names_before = b.names.name_count;
    // The new payee exists only in memory when the snapshot is taken. It has to reach the disk
    // with the transaction or not at all, which the name count at the end of the round checks.
    ledger::add_name(b.names, "NEW PAYEE");
    auto files = book.snapshot();
    b.m.faults.fail_nth(n, machine::dos_code::kDiskFull);
    TransactionFields f = b.simple(1100, "-100", 5100, "260512", "1041");
    f.name = b.names.name_count;
    bool failed = false;
    try {
      b.record(f);
    } catch (const machine::DosError& e) {
      failed = true;
      EXPECT_EQ(e.code(), machine::dos_code::kDiskFull);
    }
    // Cleared before anything else touches the disk, so that the checks and the checkpoint in the
    // destructor do not meet the fault.
    b.m.faults.clear();
    if (!failed) break;
    ++failures;
    SCOPED_TRACE(n);
    EXPECT_EQ(changed_files(files, book.snapshot()), std::vector<std::string>{});
    OpenBook again(book.path());
    EXPECT_EQ(again.journal->transaction_count, 1);  // the earlier one is still reachable
    EXPECT_EQ(again.journal->read_transaction(1).pairs.size(), 2u);
    EXPECT_EQ(again.names.name_count, names_before);
  }
  // Guards against a loop that stops early and so proves nothing.
  EXPECT_GT(failures, 20);
}

TEST(Posting, AFullJournalRefusesTheTransactionLikeAFullDisk) {
  LedgerBook book(kSmallChart, 12, 26, 5);
  OpenBook b(book.path());
  auto files = book.snapshot();
  // Set in memory only, so the files still match the snapshot. A check would bring the count to
  // 32768, one past the limit of 32767.
  b.journal->slot_count = 32766;  // one slot left; a check needs two
  try {
    b.record(b.simple(1100, "-1", 6000, "260505"));
    ADD_FAILURE() << "recorded into a full journal";
  } catch (const machine::DosError& e) {
    EXPECT_EQ(e.code(), machine::dos_code::kDiskFull);
  }
  EXPECT_EQ(changed_files(files, book.snapshot()), std::vector<std::string>{});
}

// No caller may hand over a transaction out of balance: the screen allows half a cent, the
// posting refuses more, and writes nothing.
TEST(Posting, ATransactionOutOfBalanceIsRefusedWithNothingWritten) {
  struct Case {
    const char* line;
    bool recorded;
  };
  for (const Case& c : {Case{"100.005", true}, Case{"99.995", true}, Case{"100.006", false}, Case{"99.99", false}}) {
    SCOPED_TRACE(c.line);
    LedgerBook book(kSmallChart, 12, 26, 5);
    OpenBook b(book.path());
    auto files = book.snapshot();
    TransactionFields f = b.simple(1100, "-100", 5100, "260512");
    f.lines[0].amount = dec(c.line);
    if (c.recorded) {
      EXPECT_EQ(b.record(f), 1);
      continue;
    }
    // A logic_error and not a DosError: the fault lies with the caller, not with the disk.
    EXPECT_THROW(b.record(f), std::logic_error);
    EXPECT_EQ(changed_files(files, book.snapshot()), std::vector<std::string>{});
    EXPECT_EQ(b.journal->transaction_count, 0);
  }
}

// The run is killed at each write and sync of the posting; the next start finds the whole
// transaction on file, and always once its log entry was synced.
TEST(Posting, AKillAtAnyMomentOfRecordingLosesNothingAndBreaksNothing) {
  // Exit codes by which the child tells the parent on which side of the log's sync it died; 0
  // means that it finished.
  constexpr int kBeforeTheLogSync = 9, kAfterIt = 10;
  for (int at = 1;; ++at) {
    LedgerBook book(kSmallChart, 12, 26, 5);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OpenBook b(book.path());
      int points = 0;
      bool logged = false;
      // Set once the book is open, so only the steps of the posting and the checkpoint are
      // counted. The count is tested before logged is set, so a kill at the log's own sync still
      // counts as before it. _exit runs no destructors, so no checkpoint tidies up the files.
      b.m.faults.set_trap([&](machine::FileOp op, std::string_view file) {
        if (op != machine::FileOp::Write && op != machine::FileOp::Truncate && op != machine::FileOp::Sync) return;
        if (++points == at) _exit(logged ? kAfterIt : kBeforeTheLogSync);
        if (op == machine::FileOp::Sync && file == "POSTING.JRN") logged = true;
      });
      b.record(b.simple(1100, "-100", 5100, "260512", "1041"));
      b.writer->checkpoint();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that was ended by a signal has no exit code to go by.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0) break;
    SCOPED_TRACE(at);
    OpenBook b(book.path());  // recovers
    EXPECT_EQ(book.bytes("POSTING.JRN"), "");
    // Before the sync the log may or may not have reached the file, so an empty journal is
    // accepted; so is a complete transaction, which must then pass the checks below.
    if (WEXITSTATUS(status) == kBeforeTheLogSync && b.journal->transaction_count == 0) continue;
    ASSERT_EQ(b.journal->transaction_count, 1);
    // The opening 1000 less the check of 100, carried on to December.
    EXPECT_EQ(b.balance(1100).slot[12], dec("900"));
    EXPECT_EQ(b.balance(5100).slot[5], dec("100"));
    EXPECT_EQ(b.balance(1100).last_document, Decimal(1041));
    EXPECT_EQ(b.journal->read_transaction(1).pairs.size(), 2u);
  }
}

}  // namespace
}  // namespace qb::transactions::test
