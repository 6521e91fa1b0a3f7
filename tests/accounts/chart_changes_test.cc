/*
 * Runs account inserts, removals and retitles against a small book on disk and checks that the
 * other accounts keep their transactions and balances. An account's index is its place in number
 * order, so a change to the chart renumbers the accounts after it, and the journal's line pointers
 * and month index have to follow. The tests therefore compare snapshots keyed by account number,
 * taken before and after. Each change is built as a batch and takes effect when the writer commits
 * it; the last test kills that commit at every step.
 */
#include "accounts/chart_changes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "accounts/balance_changes.h"
#include "ledger/encoding.h"
#include "transactions/posting_fixture.h"

namespace qb::accounts {
namespace {

using ledger::Decimal;
using qb::test::LedgerBook;
using transactions::test::dec;
using transactions::test::kSmallChart;
using transactions::test::OpenBook;

// What must not change when accounts move: each transaction's lines by account number,
// and each account's three balance records by number.
struct ByNumber {
  std::vector<std::vector<std::pair<int, Decimal>>> lines;  // by transaction
  // The records are kept as raw bytes, so a move that alters even one byte of a balance shows up
  // in the comparison.
  std::map<int, std::array<std::string, 3>> balances;       // number -> CACBAL, PACBAL, BACBAL bytes
  bool operator==(const ByNumber&) const = default;
};

// Records are numbered from 1: record 3 of a 118-byte file starts at byte 236.
std::string record_bytes(const LedgerBook& book, const char* file, int length, int k) {
  return book.bytes(file).substr(static_cast<std::size_t>((k - 1) * length), static_cast<std::size_t>(length));
}

// Opens the book afresh, so it sees what is on file, and turns every line's index into an account
// number. Two snapshots then compare equal even when the indexes between them have shifted.
ByNumber by_number(const LedgerBook& book) {
  OpenBook b(book.path());
  ByNumber out;
  for (int t = 1; t <= b.journal->transaction_count; ++t) {
    ledger::Transaction tr = b.journal->read_transaction(t);
    std::vector<std::pair<int, Decimal>> lines;
    // Start values beyond any index in these small charts, so the first line replaces both.
    int lowest = 9999, highest = 0;
    for (const auto& p : tr.pairs) {
      lines.emplace_back(b.chart.account_number(p.account), p.amount);
      lowest = std::min(lowest, p.account);
      highest = std::max(highest, p.account);
    }
    // The month index entry still spans the lines' accounts.
    if (tr.entry.highest_account <= ledger::kAllAccountsAbove) {
      EXPECT_EQ(tr.entry.lowest_account, lowest) << "transaction " << t;
      EXPECT_EQ(tr.entry.highest_account, highest) << "transaction " << t;
    }
    out.lines.push_back(lines);
  }
  for (int k = 1; k <= b.chart.account_count; ++k)
    out.balances[b.chart.account_number(k)] = {record_bytes(book, "CACBAL.ACT", 118, k),
                                               record_bytes(book, "PACBAL.ACT", 118, k),
                                               record_bytes(book, "BACBAL.ACT", 104, k)};
  return out;
}

// Low byte first, as the files store integers: 311 becomes the bytes 0x37 0x01. The value must not
// be negative and must fit in 16 bits.
std::string int16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// The small chart with a check, an invoice and a general entry on file, a previous year for
// 5100 and a budget for 4000.
class ChartChangesTest : public ::testing::Test {
 protected:
  // The transactions fill seven line slots: the check 1 and 2, the invoice 3 and 4, the general
  // entry 5 to 7, where slot 5 holds 0 and no account. The indexes are 1100 = 1, 1250 = 2, 2000 =
  // 3, 3000 = 4, 4000 = 5, 5100 = 6 and 6000 = 7.
  ChartChangesTest() : book(kSmallChart, 12, 26, 5) {
    OpenBook b(book.path());
    b.record(b.simple(1100, "-100", 5100, "260512", "101"));
    b.record(b.simple(1250, "500", 4000, "260513", "7"));
    transactions::TransactionFields general;
    general.date = "260320";
    general.direction = 1;
    general.lines = {{b.index(6000), dec("40")}, {b.index(1100), dec("-40")}};
    b.record(general);
    ChartBook cb = chart_book(b);
    ledger::Slots previous{};
    previous.fill(dec("12.5"));
    b.writer->commit(previous_year_batch(cb, b.index(5100), previous));
    ledger::Slots budget{};
    budget.fill(dec("-300"));
    b.writer->commit(budget_batch(cb, b.index(4000), budget));
  }
  static ChartBook chart_book(OpenBook& b) {
    return ChartBook{*b.writer, b.drives, b.journal->slot_count, b.journal->directory};
  }
  LedgerBook book;
};

TEST_F(ChartChangesTest, AnAccountAddedBetweenTwoOthersTakesItsPlaceAndEveryIndexFollows) {
  const ByNumber before = by_number(book);
  // Record 1 of ACNAME.ACT holds the account count, so index k is in record k + 1. The balance
  // files have no such record: there index k is record k.
  const std::string supplies = record_bytes(book, "ACNAME.ACT", 45, 4);  // index 3: 2000 SUPPLIERS
  {
    OpenBook b(book.path());
    ASSERT_EQ(insert_position(b.chart, 1500), 3);
    ChartChange change = insert_account(chart_book(b), b.chart, 1500, "EQUIPMENT");
    b.writer->commit(change.batch);
    EXPECT_EQ(change.chart.account_text[3], "1500 EQUIPMENT");
  }
  EXPECT_EQ(book.bytes("ACNAME.ACT").substr(0, 2), int16(8));
  // The 9 is the length of EQUIPMENT. The explicit length 2 keeps the zero byte, which would
  // otherwise end the string. 2 + 14 + 29 bytes fill the 45-byte record.
  EXPECT_EQ(record_bytes(book, "ACNAME.ACT", 45, 4), std::string("\x09\x00", 2) + "1500 EQUIPMENT" + std::string(29, ' '));
  EXPECT_EQ(record_bytes(book, "ACNAME.ACT", 45, 5), supplies);
  EXPECT_EQ(record_bytes(book, "CACBAL.ACT", 118, 3), std::string(118, '\0'));
  EXPECT_EQ(record_bytes(book, "BACBAL.ACT", 104, 3), std::string(104, '\0'));
  EXPECT_EQ(book.bytes("PACBAL.ACT").size(), 8u * 118);

  ByNumber after = by_number(book);
  ASSERT_EQ(after.balances.count(1500), 1u);
  // With the new account taken out, everything left must match the book before the insert.
  after.balances.erase(1500);
  EXPECT_EQ(after, before);
  // LINEPNT.JRN: CHECKING 1 and SUPPLIES 7 (was 6); CUSTOMERS 2 and SALES 6 (was 5); RENT 8 and CHECKING.
  EXPECT_EQ(book.bytes("LINEPNT.JRN"), int16(1) + int16(7) + int16(2) + int16(6) + int16(0) + int16(8) + int16(1));

  ledger::Chart chart = OpenBook(book.path()).chart;
  EXPECT_EQ(chart.number_order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // CAPITAL, CHECKING, CUSTOMERS, EQUIPMENT, RENT, SALES, SUPPLIERS, SUPPLIES
  EXPECT_EQ(chart.title_order, (std::vector<int>{0, 5, 1, 2, 3, 8, 6, 4, 7}));
}

TEST_F(ChartChangesTest, AnAccountRemovedTakesItsRecordsAwayAndTheFilesAreCut) {
  const ByNumber before = by_number(book);
  {
    OpenBook b(book.path());
    const int suppliers = b.index(2000);
    ASSERT_EQ(removal_check(chart_book(b), b.chart, suppliers), Removal::kAllowed);
    b.writer->commit(remove_account(chart_book(b), b.chart, suppliers).batch);
  }
  // The count record and six accounts, hence 7 records here and 6 in each balance file.
  EXPECT_EQ(book.bytes("ACNAME.ACT").size(), 7u * 45);
  EXPECT_EQ(book.bytes("CACBAL.ACT").size(), 6u * 118);
  EXPECT_EQ(book.bytes("PACBAL.ACT").size(), 6u * 118);
  EXPECT_EQ(book.bytes("BACBAL.ACT").size(), 6u * 104);
  ByNumber after = by_number(book);
  ByNumber expected = before;
  expected.balances.erase(2000);
  EXPECT_EQ(after, expected);
  // Indexes above 3 drop by one: SUPPLIES 6 to 5, SALES 5 to 4, RENT 7 to 6. The 0 that heads the
  // general entry is not an index and stays.
  EXPECT_EQ(book.bytes("LINEPNT.JRN"), int16(1) + int16(5) + int16(2) + int16(4) + int16(0) + int16(6) + int16(1));
  ledger::Chart chart = OpenBook(book.path()).chart;
  EXPECT_EQ(chart.number_order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(chart.title_order, (std::vector<int>{0, 3, 1, 2, 6, 4, 5}));
}

// 2000 SUPPLIERS in turn with an amount in each balance file, then with a line of 0.
TEST_F(ChartChangesTest, AnAccountWithABalanceInAnyFileOrALineStays) {
  OpenBook b(book.path());
  ChartBook cb = chart_book(b);
  const int k = b.index(2000);
  // Each file is set back to zero before the next is tried, so each refusal can come only from the
  // amount just written.
  ledger::Slots some{}, none{};
  some[7] = dec("0.01");
  EXPECT_EQ(removal_check(cb, b.chart, b.index(3000)), Removal::kHasBalance);  // its opening balance
  EXPECT_EQ(removal_check(cb, b.chart, k), Removal::kAllowed);
  b.writer->commit(previous_year_batch(cb, k, some));
  EXPECT_EQ(removal_check(cb, b.chart, k), Removal::kHasBalance);
  b.writer->commit(previous_year_batch(cb, k, none));
  b.writer->commit(budget_batch(cb, k, some));
  EXPECT_EQ(removal_check(cb, b.chart, k), Removal::kHasBalance);
  b.writer->commit(budget_batch(cb, k, none));
  b.writer->commit(opening_balance_batch(cb, k, dec("5")));
  EXPECT_EQ(removal_check(cb, b.chart, k), Removal::kHasBalance);
  b.writer->commit(opening_balance_batch(cb, k, dec("0")));
  EXPECT_EQ(removal_check(cb, b.chart, k), Removal::kAllowed);
  transactions::TransactionFields f = b.simple(1100, "-1", 6000, "260514");
  // A line of 0 leaves the balance at zero, so only a look through the journal's lines can find
  // it. The account must stay all the same, because removing it would leave the line without an
  // account.
  f.lines.push_back({k, dec("0")});
  b.record(f);
  OpenBook again(book.path());
  EXPECT_EQ(removal_check(chart_book(again), again.chart, k), Removal::kHasPostings);
}

TEST_F(ChartChangesTest, AMonthIndexEntryForAllAccountsStaysAsItIs) {
  {
    OpenBook b(book.path());
    auto may = b.m.dos.open_record("A:FDATE.JRN", 10);
    machine::Bytes entry = may->read(1);
    // Offset 8 is the entry's highest account. 1234 is no index in this chart but marks the entry
    // as covering all accounts, so it must not be shifted like one.
    ledger::put_int(entry, 8, 1234);
    may->write(1, entry);
  }
  const std::string may_before = book.bytes("FDATE.JRN").substr(0, 10);
  OpenBook b(book.path());
  // 1000 goes in at index 1 and moves every account up, so an ordinary entry would have to change
  // here.
  b.writer->commit(insert_account(chart_book(b), b.chart, 1000, "PETTY CASH").batch);
  EXPECT_EQ(book.bytes("FDATE.JRN").substr(0, 10), may_before);
  // The invoice's entry: first slot 3, one line, CUSTOMERS and SALES one index up.
  const machine::Bytes invoice = ledger::encode_index_entry({2, 3, 1, 3, 6});
  EXPECT_EQ(book.bytes("FDATE.JRN").substr(10, 10), std::string(invoice.begin(), invoice.end()));
}

TEST_F(ChartChangesTest, ANewTitleKeepsTheNumberAndTheTitleCodesHundreds) {
  {
    OpenBook b(book.path());
    auto chart = b.m.dos.open_record("A:ACNAME.ACT", 45);
    machine::Bytes rent = chart->read(8);
    ledger::put_int(rent, 0, 304);  // hundreds 3, a title of 4 characters
    chart->write(8, rent);
  }
  OpenBook b(book.path());
  b.writer->commit(retitle_account(chart_book(b), b.chart, 7, "OFFICE RENT").batch);
  // The code is hundreds plus title length: 304 keeps its 300 and takes the 11 characters of
  // OFFICE RENT, giving 311.
  EXPECT_EQ(record_bytes(book, "ACNAME.ACT", 45, 8).substr(0, 18), int16(311) + "6000 OFFICE RENT");
  // The retitled account, index 7, now sorts between CUSTOMERS and SALES.
  EXPECT_EQ(OpenBook(book.path()).chart.title_order, (std::vector<int>{0, 4, 1, 2, 7, 5, 3, 6}));
}

// The run is killed before each write of one insert in turn; the next start finds the book
// as it was before the insert or as it is after it, never between.
TEST_F(ChartChangesTest, AKillAtAnyWriteOfAnInsertLeavesTheBookBeforeOrAfter) {
  const ByNumber before = by_number(book);
  const auto files = book.snapshot();
  int writes = 0;
  for (bool finished = false; !finished; ++writes) {
    // Each kill starts from the same book.
    for (const auto& [name, bytes] : files) {
      // The stream closes at the end of each pass, so the bytes are on file before the fork.
      std::ofstream out(book.path() / name, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    // The kill has to end a real process, so the insert runs in a child. It leaves through _exit,
    // which runs no destructors that could tidy up the book.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OpenBook b(book.path());
      // Killed at the write, cut or sync numbered `writes` of the insert.
      int done = 0;
      // The trap is set after the book is opened, so only the steps of the insert and its
      // checkpoint count. Other operations do not advance done, because the && stops before it.
      b.m.faults.set_trap([&done, writes](machine::FileOp op, std::string_view) {
        if ((op == machine::FileOp::Write || op == machine::FileOp::Truncate || op == machine::FileOp::Sync) &&
            done++ == writes)
          _exit(9);
      });
      b.writer->commit(insert_account(chart_book(b), b.chart, 1500, "EQUIPMENT").batch);
      b.writer->checkpoint();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // A child that exits with 0 got past its last step without meeting the trap, so every kill
    // point has been tried.
    finished = WEXITSTATUS(status) == 0;
    SCOPED_TRACE(writes);
    OpenBook(book.path());  // finishes what the killed run left
    EXPECT_EQ(book.bytes("POSTING.JRN"), "") << "the log retired";
    ByNumber now = by_number(book);
    if (writes == 0) {
      EXPECT_EQ(book.snapshot(), files);  // killed before the log entry was written
      continue;
    }
    // From the second step on, the log entry is on file, so the reopened book must hold the whole
    // insert.
    const ledger::Chart chart = OpenBook(book.path()).chart;
    ASSERT_EQ(chart.account_count, 8);
    EXPECT_EQ(chart.account_text[3], "1500 EQUIPMENT");
    now.balances.erase(1500);
    EXPECT_EQ(now, before);
  }
  // Guards against a loop that ends early: if the trap never fired, the first child would exit
  // with 0 and writes would be 1.
  EXPECT_GT(writes, 20);
}

}  // namespace
}  // namespace qb::accounts
