// Reading the whole journal at once: transactions found through the month index files,
// moved ones once, and damage reported as damage.
#include "ledger/journal_scan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "export/ledger_journal.h"
#include "export_fixture.h"
#include "ledger/damage.h"

namespace qb::exports::test {
namespace {

namespace fs = std::filesystem;

// Opening for both reading and writing keeps the rest of the file; the bytes at the offset,
// counted from 0, are overwritten in place.
void poke(const fs::path& file, long offset, const std::string& bytes) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Binary mode keeps the CR LF pairs that month_line searches for.
std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Line `n` (from 1) of MONTH.JRN replaced.
void month_line(const fs::path& book, int n, const std::string& text) {
  std::string month = read_all(book / "MONTH.JRN");
  std::size_t at = 0;
  // Skips n - 1 line ends to reach the start of line n, which must exist. The line's own CR LF
  // stays, so the lines after it keep their numbers.
  for (int i = 1; i < n; ++i) at = month.find("\r\n", at) + 2;
  month.replace(at, month.find("\r\n", at) - at, text);
  std::ofstream(book / "MONTH.JRN", std::ios::binary | std::ios::trunc) << month;
}

// Two transactions of January: 1 (a check to rent) and 2 (a deposit).
void record_two(ExportBook& book) {
  // The transactions are stored from record 2 on, so transaction 1 is in record 2 of MASTER.JRN
  // and transaction 2 in record 3.
  book.record({.source = 1100, .date = "260105", .amount = "-150", .lines = {{6000, "150"}}, .name = 1});
  book.record({.source = 1100, .date = "260110", .amount = "80", .lines = {{4000, "-80"}}});
}

TEST(JournalScan, FindsEachTransactionOnceThroughTheMonthIndexFiles) {
  ExportBook book;
  record_two(book);
  {
    // Transaction 1 moved to March: its January entry is emptied, a March one made.
    transactions::OfflineBook b(book.path());
    ledger::Transaction tr = b.journal().read_transaction(1);
    // An edit needs to know where the transaction is now and which amounts it had, as well as its
    // new fields.
    transactions::LoadedTransaction loaded{1, tr.slot, tr.header.index_entry, tr.entry.first_slot, tr.entry.lines,
                                           tr.marks.cleared, tr.old_amounts};
    transactions::TransactionFields f;
    // Pair 0 is the source account and pair 1 the rent line. Both are passed back unchanged, so
    // the date is the one thing that moves.
    f.source_account = tr.pairs[0].account;
    f.date = "260303";
    f.source_amount = tr.pairs[0].amount;
    f.direction = -1;
    f.name = tr.marks.name;
    f.lines = {tr.pairs[1]};
    transactions::record_transaction(b.posting(), transactions::PostingMode::kEdit, f, &loaded);
  }
  auto scanned = book.snapshot().transactions;
  ASSERT_EQ(scanned.size(), 2u);
  // Transaction 1 comes first although its index entry is now in a later month than that of
  // transaction 2: the result is in order of number.
  EXPECT_EQ(scanned[0].number, 1);
  EXPECT_EQ(scanned[0].header.date, "260303");
  // Slot 0 is the time before the fiscal year and January is slot 1, so March is 3.
  EXPECT_EQ(scanned[0].slot, 3);
  EXPECT_EQ(scanned[0].marks.name, 1);
  EXPECT_EQ(scanned[1].number, 2);
  ASSERT_EQ(scanned[1].pairs.size(), 2u);
  EXPECT_EQ(scanned[1].pairs[1].amount, *ledger::Decimal::parse("-80"));
}

TEST(JournalScan, DamageIsReportedNamingTheFile) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    const char* message;
  };
  // An offset is the record length times the records before it. 49 * 2 + 47 is the last two bytes
  // of record 3 in MASTER.JRN, and numbers are stored low byte first: 01 00 is 1, 09 00 is 9 and
  // 63 00 is 99. Cutting BDATE.JRN to 15 bytes leaves one and a half entries of 10 bytes.
  // MDATE.JRN is missed even though no transaction belongs to it.
  const std::vector<Case> cases{
      {"an entry given twice",
       [](const fs::path& b) {
         std::string entry = read_all(b / "BDATE.JRN").substr(0, 10);
         poke(b / "BDATE.JRN", 20, entry);
         month_line(b, 6, " 3 ");
       },
       "BDATE.JRN record 3: transaction 1 is entered a second time"},
      {"a header pointing elsewhere", [](const fs::path& b) { poke(b / "MASTER.JRN", 49 * 2 + 47, std::string("\x01\x00", 2)); },
       "MASTER.JRN record 3: points to entry 1 of BDATE.JRN, but entry 2 of BDATE.JRN holds"},
      {"a name beyond the names", [](const fs::path& b) { poke(b / "MSTPNT.JRN", 4 * 2, std::string("\x09\x00", 2)); },
       "MSTPNT.JRN record 3: name number 9 is beyond the 2 names"},
      {"an account beyond the chart", [](const fs::path& b) { poke(b / "LINEPNT.JRN", 2, std::string("\x63\x00", 2)); },
       "LINEPNT.JRN record 2: account index 99"},
      {"a bad packed digit", [](const fs::path& b) { poke(b / "LINE.JRN", 8 * 2 + 1, "\xFF"); }, "LINE.JRN record 3"},
      {"a month index file cut short", [](const fs::path& b) { fs::resize_file(b / "BDATE.JRN", 15); }, "BDATE.JRN"},
      {"a missing month index file", [](const fs::path& b) { fs::remove(b / "MDATE.JRN"); }, "MDATE.JRN: the file is missing"},
  };
  for (const auto& c : cases) {
    // A new book for each case keeps one kind of damage from hiding another.
    ExportBook book;
    record_two(book);
    c.damage(book.path());
    try {
      book.snapshot();
      ADD_FAILURE() << c.what << ": no damage reported";
    } catch (const ledger::LedgerDamage& e) {
      // The message has to contain the expected part, which names the file and in most cases the
      // record.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(JournalScan, ADateThatIsNoDayOfTheCalendarIsDamageToTheJournalExport) {
  ExportBook book;
  book.record({.source = 1100, .date = "260228", .amount = "-150", .lines = {{6000, "150"}}});
  // Offset 49 is the start of record 2, where the six-character date stands. Just the day changes,
  // so the month still agrees with the index file and the calendar is what is wrong.
  poke(book.path() / "MASTER.JRN", 49, "260230");  // 30 February, in the same month index file
  std::ostringstream out;
  try {
    write_ledger_journal(book.snapshot(), out);
    ADD_FAILURE() << "31 February was exported";
  } catch (const ledger::LedgerDamage& e) {
    EXPECT_NE(std::string(e.what()).find("MASTER.JRN record 2: the date \"260230\" is no day of the calendar"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace qb::exports::test
