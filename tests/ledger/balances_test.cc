/*
 * Checks how amounts are posted to an account's monthly slots and how balance and budget records
 * are read from and written to disk. The first tests work on records in memory. The file tests
 * build records byte by byte, write them into a temporary book and read them through the emulated
 * DOS, where damage must surface as LedgerDamage.
 */
#include "ledger/balances.h"

#include <gtest/gtest.h>

#include "ledger/damage.h"
#include "ledger_fixture.h"
#include "machine/dos_error.h"
#include "support/book_writes.h"

namespace qb::ledger {
namespace {

using test::concat;
using test::le16;
using test::pad;
using test::Raw;

// The parse result is dereferenced unchecked, so pass only text that is a valid number.
Decimal d(const char* text) { return *Decimal::parse(text); }
const Raw kZero8(8, 0);

TEST(Balances, PostingSlotsFollowTheFiscalYear) {
  struct Case {
    int year_end;
    int slot;
    std::vector<int> reached;
  };
  // A posting changes its own slot and those after it up to the year-end month. With a June year
  // end, slot 9 runs to 12, wraps to 1 and stops at 6; the wrap skips slot 0, which is reached
  // only by a posting to slot 0 itself.
  const std::vector<Case> cases{
      {12, 3, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {12, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {12, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {6, 9, {9, 10, 11, 12, 1, 2, 3, 4, 5, 6}},
      {6, 3, {3, 4, 5, 6}},
      {6, 7, {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}},
      {6, 6, {6}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(posting_slots(c.slot, c.year_end), c.reached) << c.year_end << "/" << c.slot;
    BalanceRecord r;
    post_to_balances(r, c.slot, d("12.5"), c.year_end);
    for (int m = 0; m < kSlots; ++m) {
      bool reached = std::find(c.reached.begin(), c.reached.end(), m) != c.reached.end();
      EXPECT_EQ(r.slot[static_cast<std::size_t>(m)], reached ? d("12.5") : Decimal()) << c.slot << " slot " << m;
    }
    unpost_from_balances(r, c.slot, d("12.5"), c.year_end);
    EXPECT_EQ(r.slot, Slots{});
  }
}

TEST(Balances, TransactionNumberBounds) {
  BalanceRecord r;
  note_posting(r, 7, false);
  EXPECT_EQ(r.first_posting, 7);
  EXPECT_EQ(r.last_posting, 7);
  EXPECT_EQ(r.first_uncleared, 0);  // 0 stays 0
  note_posting(r, 3, true);
  note_posting(r, 9, false);
  EXPECT_EQ(r.first_posting, 3);
  EXPECT_EQ(r.last_posting, 9);
  // Once set, this bound moves only down, and only for a posting passed as not cleared: 5 with
  // true leaves 8, 4 with false lowers it to 4.
  r.first_uncleared = 8;
  note_posting(r, 5, true);
  EXPECT_EQ(r.first_uncleared, 8);
  note_posting(r, 4, false);
  EXPECT_EQ(r.first_uncleared, 4);
}

class BalanceFiles : public test::LedgerTest {};

TEST_F(BalanceFiles, RecordBytes) {
  Raw amount{0x44, 0x46, 0x63, 0x35, 0, 0, 0, 0};  // 4663.35
  Raw doc{0x44, 0x14, 0, 0, 0, 0, 0, 0};           // 1400
  // Thirteen slots of 8 bytes make 104, the last document brings it to 112, and three 2-byte
  // numbers to 118. The distinct values 5, 2 and 9 would expose swapped fields.
  Raw record = concat({kZero8, kZero8, kZero8, amount, kZero8, kZero8, kZero8, kZero8, kZero8, kZero8, kZero8,
                       kZero8, kZero8, doc, le16(5), le16(2), le16(9)});
  ASSERT_EQ(record.size(), 118u);
  write_raw("CACBAL.ACT", record);
  auto file = machine.dos.open_record("A:CACBAL.ACT", kBalanceRecordLength);
  BalanceRecord r = read_balance(*file, 1);
  EXPECT_EQ(r.slot[3], d("4663.35"));
  EXPECT_EQ(r.slot[4], Decimal());
  EXPECT_EQ(r.last_document, d("1400"));
  EXPECT_EQ(r.first_uncleared, 5);
  EXPECT_EQ(r.first_posting, 2);
  EXPECT_EQ(r.last_posting, 9);
  file->close();
  // Encoding the record just read and storing it as record 2 must give the same 118 bytes again,
  // so the file ends as two equal records.
  WriteBatch batch;
  batch.put_record("A:CACBAL.ACT", kBalanceRecordLength, 2, encode_balance(r));
  test::commit_to_book(dir.path(), batch);
  EXPECT_EQ(read_raw("CACBAL.ACT"), concat({record, record}));
}

TEST_F(BalanceFiles, IndexZeroNeedsNoFile) {
  auto file = machine.dos.open_record("A:CACBAL.ACT", kBalanceRecordLength);
  // The fault is set after the open, so a read of index 0 that touched the file would fail. The
  // defaults must come back instead.
  machine.faults.fail_on("CACBAL.ACT", machine::FileOp::Any, machine::dos_code::kMediaError);
  BalanceRecord r = read_balance(*file, 0);
  EXPECT_EQ(r.slot, Slots{});
  EXPECT_EQ(r.first_posting, 0);
  EXPECT_EQ(r.last_posting, 32000);
}

TEST_F(BalanceFiles, BudgetAboveOneHundredMillionReadsAsZero) {
  Raw five_hundred_million{0x49, 0x50, 0, 0, 0, 0, 0, 0};
  Raw minus_five_hundred_million{0xC9, 0x50, 0, 0, 0, 0, 0, 0};
  Raw one_hundred_million{0x49, 0x10, 0, 0, 0, 0, 0, 0};
  // The limit is inclusive and applies to the size of the amount: exactly 100000000 is kept, while
  // a ten-thousandth more, or minus 500 million, reads as zero.
  Raw just_above{0x49, 0x10, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00};  // 100000000.0001
  Raw budget = concat({five_hundred_million, one_hundred_million, minus_five_hundred_million, just_above, kZero8,
                       kZero8, kZero8, kZero8, kZero8, kZero8, kZero8, kZero8, kZero8});
  write_raw("BACBAL.ACT", budget);
  auto file = machine.dos.open_record("A:BACBAL.ACT", kBudgetRecordLength);
  Slots b = read_budget(*file, 1);
  EXPECT_EQ(b[0], Decimal());
  EXPECT_EQ(b[1], d("100000000"));
  EXPECT_EQ(b[2], Decimal());
  EXPECT_EQ(b[3], Decimal());
}

TEST_F(BalanceFiles, DamagedRecordsAreReported) {
  Raw bad_digit{0x42, 0x1C, 0, 0, 0, 0, 0, 0};
  // Record 1 is 118 zero bytes; record 2 has a sound slot 0 and a slot 1 whose byte 0x1C contains
  // a C, which is no decimal digit. Damage in one record must not stop the other from being read.
  write_raw("CACBAL.ACT", pad(concat({Raw(118, 0), kZero8, bad_digit}), 236));
  auto file = machine.dos.open_record("A:CACBAL.ACT", kBalanceRecordLength);
  EXPECT_NO_THROW(read_balance(*file, 1));
  try {
    read_balance(*file, 2);
    FAIL() << "bad digit accepted";
  } catch (const LedgerDamage& e) {
    EXPECT_EQ(e.file(), "CACBAL.ACT");
    EXPECT_EQ(e.record(), 2);
  }
  EXPECT_THROW(read_balance(*file, 3), LedgerDamage);  // past the end of the file
}

// A held file's balance amounts are its records' slots as doubles, and its damage is the
// damage the whole record shows, wherever in the record it lies.
TEST_F(BalanceFiles, HeldAmountsAreTheRecordsSlotsWithTheirDamage) {
  Raw amount{0xC4, 0x46, 0x63, 0x35, 0, 0, 0, 0};  // -4663.35
  Raw bad_digit{0x42, 0x1C, 0, 0, 0, 0, 0, 0};
  // The 14 decimals are slots 0 to 12 and then the last document, so 13 spoils the document and 99
  // matches none, leaving the record sound.
  auto record = [&](std::size_t bad_at) {
    Raw bytes;
    for (std::size_t k = 0; k < 14; ++k) {
      const Raw& decimal = k == bad_at ? bad_digit : k == 3 ? amount : kZero8;
      bytes.insert(bytes.end(), decimal.begin(), decimal.end());
    }
    return pad(bytes, kBalanceRecordLength);
  };
  // Records 1..3: sound, a bad slot, a bad last document; record 4 is not held.
  write_raw("CACBAL.ACT", concat({record(99), record(1), record(13)}));
  auto file = machine.dos.open_record("A:CACBAL.ACT", kBalanceRecordLength);
  HeldBalances held(*file);
  auto outcome = [](auto read) {
    try {
      read();
      return std::string("read");
    } catch (const LedgerDamage& e) {
      return std::string(e.what());
    }
  };
  // Turning each outcome into text lets the two readers be compared down to the damage message.
  // The range takes in index 0 and record 4, one past the three that are held.
  for (int n = 0; n <= 4; ++n) {
    EXPECT_EQ(outcome([&] { held.balance_amounts(n); }), outcome([&] { held.balance(n); })) << n;
  }
  EXPECT_EQ(held.balance_amounts(1)[3], -4663.35);
  EXPECT_EQ(held.balance_amounts(1)[4], 0.0);
  // The comparison above would also pass if both readers accepted the bad digits, so the failures
  // are required here on their own.
  EXPECT_NE(outcome([&] { held.balance_amounts(2); }), "read");
  EXPECT_NE(outcome([&] { held.balance_amounts(3); }), "read");
}

}  // namespace
}  // namespace qb::ledger
