/*
 * Checks the journal's dates, index entries and files. A transaction is spread over several files:
 * a header in MASTER.JRN, marks in MSTPNT.JRN, an entry in the index file of its month, and
 * account and amount in LINEPNT.JRN and LINE.JRN. The date picks the month, the header names the
 * entry there, and the entry names the line slots. The tests build a small set of such files by
 * hand, read it, extend it with a batch as a posting does, and damage it piece by piece.
 */
#include "ledger/journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "ledger/damage.h"
#include "ledger/encoding.h"
#include "ledger_fixture.h"
#include "support/book_writes.h"

namespace qb::ledger {
namespace {

using test::concat;
using test::le16;
using test::pad;
using test::Raw;
using test::text_bytes;

Decimal d(const char* text) { return *Decimal::parse(text); }

// Only the name, the closing month and the two-digit fiscal year are filled in. Month and year
// need their leading zero, since they are compared as four-character texts such as "0012".
Company company(int fiscal_year, int year_end) {
  std::array<std::string, 14> ci{};
  ci[1] = "TEST CO";
  ci[11] = (year_end < 10 ? "0" : "") + std::to_string(year_end);
  ci[12] = (fiscal_year < 10 ? "0" : "") + std::to_string(fiscal_year);
  return company_from_values(ci);
}

TEST(MonthSlot, CenturyWindowAndFiscalBounds) {
  struct Case {
    int fiscal_year;
    int year_end;
    const char* date;
    int slot;
  };
  // Slots go by calendar month, not by position in the fiscal year: in a year from July 1984 to
  // June 1985, July is 7 and March is 3. Dates before the year fall in slot 0. Year 0 ending in
  // December starts after "9912", so 991231 lies before it and 000315 inside it, although 99 is
  // the larger number.
  const std::vector<Case> cases{
      {83, 12, "830115", 1}, {83, 12, "821215", 0}, {83, 12, "821231", 0}, {83, 12, "831231", 12},
      {84, 6, "840701", 7},  {84, 6, "850301", 3},  {84, 6, "840630", 0},  {0, 12, "000315", 3},
      {0, 12, "991231", 0},  {0, 12, "001201", 12}, {5, 12, "050101", 1},  {5, 12, "041130", 0},
      {99, 6, "000105", 1},  {99, 6, "990601", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(month_slot(c.date, company(c.fiscal_year, c.year_end)), c.slot) << c.fiscal_year << " " << c.date;
  Company fy83 = company(83, 12);
  // The start is the last month before the year, so December 1982 itself is outside fiscal 1983,
  // while the end month is inside.
  EXPECT_EQ(fy83.fiscal_start, "8212");
  EXPECT_EQ(fy83.fiscal_end, "8312");
  EXPECT_EQ(company(84, 6).fiscal_start, "8406");
  EXPECT_EQ(company(84, 6).fiscal_end, "8506");
  EXPECT_EQ(company(0, 12).fiscal_start, "9912");
  EXPECT_TRUE(in_fiscal_year("830115", fy83));
  EXPECT_FALSE(in_fiscal_year("821231", fy83));
  EXPECT_TRUE(after_fiscal_year("840101", fy83));
  EXPECT_TRUE(in_fiscal_year("001231", company(0, 12)));
  EXPECT_THROW(month_slot("83A115", fy83), std::invalid_argument);
}

TEST(IndexEntry, RangeAndEmptyEntries) {
  // With 1234 as its high end the entry covers all indexes from 0 to 250, whatever its low end
  // says, here 3.
  IndexEntry all{4, 1, 2, 3, 1234};
  EXPECT_EQ(all.range_low(), 0);
  EXPECT_EQ(all.range_high(), 250);
  EXPECT_TRUE(all.touches(200, 210));
  IndexEntry narrow{4, 1, 2, 3, 7};
  // The entry spans 3 to 7 with both ends included, so a range from 8 misses it and one from 7
  // meets it.
  EXPECT_FALSE(narrow.touches(8, 20));
  EXPECT_TRUE(narrow.touches(7, 20));
  EXPECT_TRUE(IndexEntry{}.empty());
}

using Files = std::map<std::string, Raw>;

// One 49-byte header record: 6 for the date, 6 for the document, 35 for the memo, and 2 for the
// entry's place in the month's index, counted from 1.
Raw master(const std::string& date, const std::string& doc6, const std::string& memo, int entry) {
  return concat({text_bytes(date), text_bytes(doc6), pad(text_bytes(memo), 35, ' '), le16(entry)});
}
// One index record of five integers: transaction, first line slot, number of lines beyond the
// source pair, and the lowest and highest account index.
Raw entry(int t, int first, int lines, int low, int high) {
  return concat({le16(t), le16(first), le16(lines), le16(low), le16(high)});
}
// The directory is 41 lines: two heading numbers, then three for each of the 13 slots. The first
// of the three is the slot's entry count; slots not given are all zero.
Raw month_text(const std::map<int, std::array<int, 3>>& slots) {
  std::string text = " 5 \r\n 83 \r\n";
  for (int s = 0; s < 13; ++s) {
    auto it = slots.find(s);
    for (int i = 0; i < 3; ++i) text += " " + std::to_string(it == slots.end() ? 0 : it->second[static_cast<std::size_t>(i)]) + " \r\n";
  }
  return text_bytes(text);
}

// Transaction 1 (May 1983): a check of 1400 from account 1 to account 4; transaction 2
// (December 1982, slot 0): a source pair only.
Files two_transactions() {
  // MASTER.JRN, MSTPNT.JRN and LINE.JRN begin with an extra record, so transaction or slot n is in
  // record n + 1, while LINEPNT.JRN starts with slot 1 at once. The entry (1, 1, 1, 1, 4) gives
  // transaction 1 the slots 1 and 2: the source pair and one line. Index files run by letter from
  // ADATE for slot 0, so FDATE is May.
  return Files{
      {"MASTER.JRN", concat({pad(le16(2), 49), master("830517", "    12", "OFFICE RENT", 1),
                             master("821215", "      ", "OPENING", 1)})},
      {"MSTPNT.JRN", concat({Raw(4, 0), le16(3), text_bytes("N@"), le16(0), text_bytes("Y ")})},
      {"LINE.JRN", concat({pad(le16(3), 8), Raw{0xC4, 0x14, 0, 0, 0, 0, 0, 0}, Raw{0x44, 0x14, 0, 0, 0, 0, 0, 0},
                           Raw(8, 0)})},
      {"LINEPNT.JRN", concat({le16(1), le16(4), le16(2)})},
      {"FDATE.JRN", entry(1, 1, 1, 1, 4)},
      {"ADATE.JRN", entry(2, 3, 0, 2, 2)},
      {"MONTH.JRN", month_text({{0, {1, 2, 2}}, {5, {1, 1, 1}}})},
  };
}

class JournalFiles : public test::LedgerTest {
 protected:
  // The folder holds these files and no others.
  void install(const Files& files) {
    // Leftovers must go, or a file that a damage case leaves out would still be there from the
    // case before.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
    for (const auto& [name, bytes] : files) write_raw(name, bytes);
  }
  Journal journal{machine.dos, Drives{}, company(83, 12), 5};
};

TEST_F(JournalFiles, ReadsTransactionsFromTheirLineSlots) {
  install(two_transactions());
  journal.open();
  EXPECT_EQ(journal.transaction_count, 2);
  EXPECT_EQ(journal.slot_count, 3);
  // Opening the journal also opens one month's index, that of slot 5 here; reading a transaction
  // of another month switches to that one.
  EXPECT_EQ(journal.open_index_slot(), 5);
  EXPECT_EQ(journal.directory.entry_count[0], 1);

  Transaction t1 = journal.read_transaction(1);
  EXPECT_EQ(t1.header.date, "830517");
  // Document and memo come back without the spaces that fill their fields.
  EXPECT_EQ(t1.header.document, "12");
  EXPECT_EQ(t1.header.memo, "OFFICE RENT");
  EXPECT_EQ(t1.marks.name, 3);
  EXPECT_EQ(t1.marks.cleared, 'N');
  EXPECT_EQ(t1.marks.flag, '@');
  EXPECT_EQ(t1.slot, 5);
  // The source pair comes first. Its negative amount, money leaving account 1, is what makes debit
  // false.
  EXPECT_EQ(t1.pairs, (std::vector<Pair>{{1, d("-1400")}, {4, d("1400")}}));
  EXPECT_FALSE(t1.debit);

  Transaction t2 = journal.read_transaction(2);
  EXPECT_EQ(t2.slot, 0);
  // The December 1982 date led to slot 0, so ADATE.JRN has replaced FDATE.JRN as the open index.
  EXPECT_EQ(journal.open_index_slot(), 0);
  EXPECT_EQ(t2.entry.lines, 0);
  // No further lines does not mean no pairs: the source pair in slot 3 is still read.
  EXPECT_EQ(t2.pairs, (std::vector<Pair>{{2, Decimal()}}));
  EXPECT_EQ(t2.old_amounts, (std::vector<Pair>{{2, Decimal()}}));
}

TEST_F(JournalFiles, ReadsTheRecordsOfABatchAtTheirPlaces) {
  install(two_transactions());
  // June is slot 6, whose index is GDATE.JRN. It starts without records, so the new entry becomes
  // record 1.
  write_raw("GDATE.JRN", {});
  journal.open();
  // Transaction 3 with line slot 4 (LINEPNT.JRN record 4, LINE.JRN record 5), encoded and
  // written as a posting writes them.
  machine::Bytes amount(kLineRecordLength, 0);
  put_decimal(amount, 0, d("-0.01"));
  machine::Bytes slot_count(kLineRecordLength, 0), transaction_count(kMasterRecordLength, 0);
  put_int(slot_count, 0, 4);
  put_int(transaction_count, 0, 3);
  // The change goes to a copy; the open journal's own directory keeps its old counts until it is
  // opened again.
  MonthDirectory directory = journal.directory;
  directory.entry_count[6] = 1;
  WriteBatch batch;
  batch.put_record("A:LINEPNT.JRN", kLineAccountRecordLength, 4, le16(5));
  batch.put_record("A:LINE.JRN", kLineRecordLength, 5, amount);
  batch.put_record("A:MASTER.JRN", kMasterRecordLength, 4, encode_header(TransactionHeader{"830601", "12", "PAID", 1}));
  batch.put_record("A:MSTPNT.JRN", kMarksRecordLength, 4, encode_marks(TransactionMarks{0, 'N', ' '}));
  batch.put_record("A:GDATE.JRN", kIndexRecordLength, 1, encode_index_entry(IndexEntry{3, 4, 0, 5, 5}));
  // These two records hold the counts, 4 line slots and 3 transactions. Without them the added
  // records would lie beyond what the journal takes as its own.
  batch.put_record("A:LINE.JRN", kLineRecordLength, 1, slot_count);
  batch.put_record("A:MASTER.JRN", kMasterRecordLength, 1, transaction_count);
  batch.put_text("A:MONTH.JRN", text_of_lines(month_directory_lines(directory)));
  journal.close();
  test::commit_to_book(dir.path(), batch);

  Raw accounts = read_raw("LINEPNT.JRN");
  ASSERT_EQ(accounts.size(), 8u);
  // Record r of length n starts at (r - 1) × n: 3 × 2 = 6 here, 4 × 8 = 32 for the amount, 3 × 49
  // = 147 for the header and 3 × 4 = 12 for the marks.
  EXPECT_EQ(Raw(accounts.begin() + 6, accounts.end()), le16(5));
  Raw amounts = read_raw("LINE.JRN");
  ASSERT_EQ(amounts.size(), 40u);
  EXPECT_EQ(Raw(amounts.begin() + 32, amounts.end()), (Raw{0xBF, 0x10, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Raw(amounts.begin(), amounts.begin() + 2), le16(4));
  Raw headers = read_raw("MASTER.JRN");
  ASSERT_EQ(headers.size(), 4u * 49);
  EXPECT_EQ(Raw(headers.begin() + 147, headers.end()), master("830601", "    12", "PAID", 1));
  EXPECT_EQ(Raw(headers.begin(), headers.begin() + 2), le16(3));
  Raw marks = read_raw("MSTPNT.JRN");
  EXPECT_EQ(Raw(marks.begin() + 12, marks.end()), concat({le16(0), text_bytes("N ")}));
  EXPECT_EQ(read_raw("GDATE.JRN"), entry(3, 4, 0, 5, 5));
  Raw month_bytes = read_raw("MONTH.JRN");
  std::string month(month_bytes.begin(), month_bytes.end());
  EXPECT_EQ(month.substr(0, 11), " 5 \r\n 83 \r\n");
  EXPECT_NE(month.find(" 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"), std::string::npos);

  // Opening again takes in the new counts, and reading transaction 3 follows the whole chain from
  // header to amount through the records just written.
  journal.open();
  EXPECT_EQ(journal.transaction_count, 3);
  EXPECT_EQ(journal.read_transaction(3).pairs, (std::vector<Pair>{{5, d("-0.01")}}));
}

// Damage in counts, file sizes or the month directory must be found on opening. Damage inside a
// single transaction's records may wait until that transaction is read.
TEST_F(JournalFiles, DamageIsReportedNotFollowed) {
  struct Case {
    const char* what;
    std::function<void(Files&)> damage;
    bool at_open;  // found when the journal is opened, else when transaction 1 is read
  };
  // Each change breaks one link of the sound set. Slot 5 claiming 4 entries contradicts the single
  // record in FDATE.JRN; a header naming entry 7 points past that month's one entry; an entry with
  // first slot 3 and 5 lines needs slots 3 to 8 where 3 exist; and an index entry of transaction 2
  // may not be used for transaction 1.
  const std::vector<Case> cases{
      {"transaction count past the end", [](Files& f) { f["MASTER.JRN"] = concat({pad(le16(5), 49), Raw(49, ' ')}); }, true},
      {"line slot count past the end", [](Files& f) { f["LINE.JRN"] = pad(le16(9), 16); }, true},
      {"last record cut short", [](Files& f) { f["MSTPNT.JRN"].resize(f["MSTPNT.JRN"].size() - 1); }, true},
      // A missing or empty file is no empty journal.
      {"MASTER.JRN missing", [](Files& f) { f.erase("MASTER.JRN"); }, true},
      {"MASTER.JRN empty", [](Files& f) { f["MASTER.JRN"].clear(); }, true},
      {"LINE.JRN empty", [](Files& f) { f["LINE.JRN"].clear(); }, true},
      {"LINEPNT.JRN missing", [](Files& f) { f.erase("LINEPNT.JRN"); }, true},
      {"the open month's index missing", [](Files& f) { f.erase("FDATE.JRN"); }, true},
      {"MONTH.JRN missing", [](Files& f) { f.erase("MONTH.JRN"); }, true},
      {"entry count past the end", [](Files& f) { f["MONTH.JRN"] = month_text({{0, {1, 2, 2}}, {5, {4, 1, 1}}}); }, true},
      {"short month directory", [](Files& f) { f["MONTH.JRN"] = text_bytes(" 5 \r\n 83 \r\n 1 \r\n"); }, true},
      {"month directory not numbers", [](Files& f) { f["MONTH.JRN"] = text_bytes(std::string(41 * 5, 'x')); }, true},
      {"account index beyond the chart", [](Files& f) { f["LINEPNT.JRN"] = concat({le16(1), le16(9), le16(2)}); }, false},
      {"negative account index", [](Files& f) { f["LINEPNT.JRN"] = concat({le16(-1), le16(4), le16(2)}); }, false},
      {"line slots beyond the count", [](Files& f) { f["FDATE.JRN"] = entry(1, 3, 5, 1, 4); }, false},
      {"index entry beyond the month", [](Files& f) { f["MASTER.JRN"] = concat({pad(le16(2), 49), master("830517", "    12", "X", 7), master("821215", "      ", "Y", 1)}); }, false},
      {"entry of another transaction", [](Files& f) { f["FDATE.JRN"] = entry(2, 1, 1, 1, 4); }, false},
      {"bad packed digit", [](Files& f) { f["LINE.JRN"] = concat({pad(le16(3), 8), Raw{0xC4, 0x1F, 0, 0, 0, 0, 0, 0}, Raw(16, 0)}); }, false},
      {"date is not a date", [](Files& f) { f["MASTER.JRN"] = concat({pad(le16(2), 49), master("83??17", "      ", "X", 1), master("821215", "      ", "Y", 1)}); }, false},
  };
  for (const auto& c : cases) {
    Files files = two_transactions();
    c.damage(files);
    install(files);
    // A fresh journal for each case keeps counts or open files of the previous one from hiding the
    // damage.
    Journal j(machine.dos, Drives{}, company(83, 12), 5);
    if (c.at_open) {
      EXPECT_THROW(j.open(), LedgerDamage) << c.what;
      // A failed opening must leave the folder as it was: a missing file may not be created empty,
      // nor a damaged one removed.
      for (const auto& name : {"MASTER.JRN", "LINE.JRN", "LINEPNT.JRN", "FDATE.JRN", "MONTH.JRN"})
        EXPECT_EQ(std::filesystem::exists(dir / name), files.count(name) == 1) << c.what << ": " << name;
      continue;
    }
    ASSERT_NO_THROW(j.open()) << c.what;
    EXPECT_THROW(j.read_transaction(1), LedgerDamage) << c.what;
    // The count is 2, so 3 must be refused as damage too, and a failed read before it must not
    // change that.
    EXPECT_THROW(j.read_transaction(3), LedgerDamage) << c.what << " (past the count)";
    j.close();
  }
}

}  // namespace
}  // namespace qb::ledger
