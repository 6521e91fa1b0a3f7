/*
 * Checks that the book check stays silent on good books and names the right place in damaged ones.
 * The good books are the demo books and those the tests build, with year ends in December and
 * June. For the damage, a table plants one fault at a time in a fresh copy of a posted book and
 * states the area, file, record and words that a finding must have. The same loop also holds the
 * printed report to its width and tests when a repair from the journal is offered.
 */
#include "ledger/book_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "utilities/tools_fixture.h"

namespace qb::tools::test {
namespace {

using ledger::CheckArea;

TEST_F(DemoBooks, TheCheckFindsNothingInTheDemoBooks) {
  for (const char* name : {"december", "june"}) {
    SCOPED_TRACE(name);
    auto c = check(*dir_ / name);
    EXPECT_TRUE(c.sound()) << findings_text(c);
    // The journal is optional in the result; the assertion ends the test before an empty one is
    // used below.
    ASSERT_TRUE(c.book.journal);
    EXPECT_GT(c.book.journal->transaction_count, 400);
    EXPECT_EQ(ledger::check_report(c).back(), "No damage found.");
  }
}

// Covers a book with transactions and books without any. Each unnamed LedgerBook lives until the
// end of its statement, so its folder is still there while the check reads it.
TEST(BookCheck, FindsNothingInBooksTheTestsMake) {
  PostedBook posted;
  auto c = check(posted.path());
  EXPECT_TRUE(c.sound()) << findings_text(c);
  EXPECT_EQ(c.book.journal->transaction_count, 5);
  EXPECT_TRUE(check(LedgerBook().path()).sound());
  EXPECT_TRUE(check(LedgerBook(kSmallChart, 6, 25, 9).path()).sound());
}

// Bytes of a record: account index `k` of CACBAL.ACT, transaction `t` of MASTER.JRN.
long balance_at(int k, int byte) { return (k - 1) * 118L + byte; }
// Record 0 heads the file, so transaction t starts at t * 49. Findings count records from 1, which
// makes transaction 3 record 4 of MASTER.JRN.
long master_at(int t, int byte) { return t * 49L + byte; }

// One fault and the finding it must cause. Here record is 0 where the finding concerns the file as
// a whole, and says is a part of the problem text, not all of it.
struct Damage {
  const char* what;
  std::function<void(const fs::path&)> plant;
  CheckArea area;
  const char* file;
  long record;
  const char* says;
};

// The cases change few bytes where they can, so that the rest of the book still agrees and the
// finding can be traced to the fault. The bytes of CACBAL.ACT that hold bounds are 112 for
// first_uncleared, 114 for first_posting and 116 for last_posting.
TEST(BookCheck, FindsEveryKindOfDamagePlanted) {
  // Account index 1 is 1100 CHECKING, 5 is 4000 SALES. May's index file FDATE.JRN holds
  // transaction 1, the emptied entry of transaction 2 (moved to April) and transaction 5;
  // the line slots are 1-2, 3-4, ... in transaction order.
  const std::vector<Damage> cases = {
      {"a changed month slot", [](const fs::path& b) { patch(b / "CACBAL.ACT", balance_at(1, 8 * 7), "\x44\x12\x34"); },
       CheckArea::kRunningBalances, "CACBAL.ACT", 1, "balance slot 7 disagree"},
      {"a changed beginning balance", [](const fs::path& b) { patch(b / "CACBAL.ACT", balance_at(5, 0), "\x43\x99"); },
       CheckArea::kOpeningBalances, "CACBAL.ACT", 0, "sum to"},
      {"first_posting above a posting", [](const fs::path& b) { patch(b / "CACBAL.ACT", balance_at(1, 114), le16(3)); },
       CheckArea::kRunningBalances, "CACBAL.ACT", 1, "do not take in transactions 1..5"},
      {"last_posting beyond the journal", [](const fs::path& b) { patch(b / "CACBAL.ACT", balance_at(5, 116), le16(9)); },
       CheckArea::kRunningBalances, "CACBAL.ACT", 5, "beyond the 5 transactions"},
      {"first_uncleared above an uncleared transaction",
       [](const fs::path& b) { patch(b / "CACBAL.ACT", balance_at(1, 112), le16(5)); }, CheckArea::kRunningBalances,
       "CACBAL.ACT", 1, "above transaction 2"},
      {"a month index entry pointing at no transaction",
       [](const fs::path& b) { patch(b / "FDATE.JRN", 0, le16(77)); }, CheckArea::kJournal, "FDATE.JRN", 1,
       "names transaction 77"},
      {"a month index entry pointing past the line slots",
       [](const fs::path& b) { patch(b / "FDATE.JRN", 2, le16(40)); }, CheckArea::kJournal, "FDATE.JRN", 1,
       "lie outside the"},
      {"a transaction pointing past its month's entries",
       [](const fs::path& b) { patch(b / "MASTER.JRN", master_at(1, 47), le16(9)); }, CheckArea::kJournal,
       "MASTER.JRN", 2, "points to entry 9 of FDATE.JRN"},
      {"a moved transaction's old entry still naming it",
       [](const fs::path& b) { patch(b / "FDATE.JRN", 10, le16(2) + le16(3) + le16(1) + le16(1) + le16(5)); },
       CheckArea::kJournal, "FDATE.JRN", 2, "a second entry for transaction 2"},
      {"an unsorted number order", [](const fs::path& b) {
         // Two orders of the seven account indexes, one after the other. Both begin with 2 and 1,
         // which in the number order puts 1250 ahead of 1100.
         std::ofstream(b / "ACSORT.ACT", std::ios::binary | std::ios::trunc)
             << " 2 \r\n 1 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 2 \r\n 1 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n";
       },
       CheckArea::kChart, "ACSORT.ACT", 0, "number order puts 1250 CUSTOMERS before 1100 CHECKING"},
      {"an order that is no permutation", [](const fs::path& b) { patch(b / "ACSORT.ACT", 0, " 3"); },
       CheckArea::kChart, "ACSORT.ACT", 0, "no unused account"},
      {"a transaction count beyond the file", [](const fs::path& b) { patch(b / "MASTER.JRN", 0, le16(8)); },
       CheckArea::kJournal, "MASTER.JRN", 1, "counts 8 transactions, but the file holds only 5"},
      {"a line slot count beyond the file", [](const fs::path& b) { patch(b / "LINE.JRN", 0, le16(30)); },
       CheckArea::kJournal, "LINE.JRN", 1, "counts 30 line slots"},
      {"an account count beyond the file", [](const fs::path& b) { patch(b / "ACNAME.ACT", 0, le16(9)); },
       CheckArea::kChart, "ACNAME.ACT", 0, "counts 9 accounts"},
      {"a month's entry count beyond its file", [](const fs::path& b) {
         // The file is read in full before the stream below truncates it. The three numbers sought
         // are May's entry count 3, first transaction 1 and last transaction 5; only the count
         // becomes 4, at the same width, so the rest of the file stays in place. If the pattern
         // were missing, replace would throw instead of planting nothing.
         std::string month = file_bytes(b / "MONTH.JRN");
         std::ofstream(b / "MONTH.JRN", std::ios::binary | std::ios::trunc)
             << month.replace(month.find(" 3 \r\n 1 \r\n 5 "), 3, " 4 ");
       },
       CheckArea::kJournal, "FDATE.JRN", 0, "counts 4 entries"},
      {"an amount changed so the transaction no longer balances",
       [](const fs::path& b) { patch(b / "LINE.JRN", 8 * 2, "\x43\x20"); }, CheckArea::kJournal, "LINE.JRN", 0,
       "sum to"},
      {"a cleared mark that is neither Y nor N", [](const fs::path& b) { patch(b / "MSTPNT.JRN", 4 * 3 + 2, "X"); },
       CheckArea::kJournal, "MSTPNT.JRN", 4, "neither Y nor N"},
      {"a date after the fiscal year", [](const fs::path& b) { patch(b / "MASTER.JRN", master_at(3, 0), "270420"); },
       CheckArea::kJournal, "MASTER.JRN", 4, "after the end of the fiscal year"},
      {"a missing journal marker", [](const fs::path& b) { fs::remove(b / "DATA.JRN"); }, CheckArea::kFiles, "DATA.JRN",
       0, "missing"},
      {"a short HARDWARE.LDG", [](const fs::path& b) { std::ofstream(b / "HARDWARE.LDG", std::ios::trunc) << " 1 \r\n"; },
       CheckArea::kConfiguration, "HARDWARE.LDG", 0, "instead of 19"},
      {"a drive of HARDWARE.LDG that is no letter",
       [](const fs::path& b) {
         std::string text = file_bytes(b / "HARDWARE.LDG");
         std::ofstream(b / "HARDWARE.LDG", std::ios::binary | std::ios::trunc)
             << text.replace(text.rfind("A\r\nY"), 1, "\x8F");
       },
       CheckArea::kConfiguration, "HARDWARE.LDG", 0, "line 18 \"\x8F\" names no drive letter"},
      {"a line of HARDWARE.LDG that holds two values",
       [](const fs::path& b) {
         // Replacing zero characters inserts the comma: the line before 15 then holds two values
         // while the number of lines is unchanged.
         std::string text = file_bytes(b / "HARDWARE.LDG");
         std::ofstream(b / "HARDWARE.LDG", std::ios::binary | std::ios::trunc) << text.replace(text.find("\r\n 15"), 0, ",");
       },
       CheckArea::kConfiguration, "HARDWARE.LDG", 0, "holds more than one value"},
      {"a blank line of HARDWARE.LDG ended by a line feed alone",
       [](const fs::path& b) {
         std::string text = file_bytes(b / "HARDWARE.LDG");
         std::ofstream(b / "HARDWARE.LDG", std::ios::binary | std::ios::trunc) << text.replace(text.rfind("\r\nY"), 2, "\r\n\n");
       },
       CheckArea::kConfiguration, "HARDWARE.LDG", 0, "line 19 \"\" is not where the programs read entry 18"},
      {"an order cut after a line break and a blank",
       [](const fs::path& b) { fs::resize_file(b / "ACSORT.ACT", file_bytes(b / "ACSORT.ACT").find('\n') + 2); },
       CheckArea::kChart, "ACSORT.ACT", 0, "title order ends after 1 of"},
      {"a report format whose line count is no number",
       [](const fs::path& b) { patch(b / "EFORMAT.LDG", 0, "XX"); }, CheckArea::kFormats, "EFORMAT.LDG", 0,
       "line count is no number"},
      {"a digit that is no digit in a budget amount",
       [](const fs::path& b) { patch(b / "BACBAL.ACT", 104, "\x41\xAB"); }, CheckArea::kBalanceFiles, "BACBAL.ACT", 2,
       ""},
  };
  PostedBook posted;
  qb::test::TempDir copies;
  int n = 0;
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    // Each case gets its own numbered folder, so damage never adds up from one case to the next.
    fs::path book = copies / std::to_string(++n);
    fs::copy(posted.path(), book, fs::copy_options::recursive);
    d.plant(book);
    auto c = check(book);
    EXPECT_FALSE(c.sound());
    bool found = false;
    // One fault may cause several findings, so it is enough that one of them agrees in all four
    // points.
    for (const auto& f : c.findings)
      if (f.area == d.area && f.file == d.file && f.record == d.record && f.problem.find(d.says) != std::string::npos)
        found = true;
    EXPECT_TRUE(found) << findings_text(c);
    auto report = ledger::check_report(c);
    // The report must wrap long problems, file names included, to at most 78 characters a line.
    for (const auto& line : report) EXPECT_LE(line.size(), 78u) << line;
    EXPECT_NE(report.back().find("found."), std::string::npos);
    // The offer must be made for damage to the running balances and refused for the rest. The file
    // does not decide it: the changed beginning balance is in CACBAL.ACT too, but counts as
    // kOpeningBalances and is not repairable.
    EXPECT_EQ(c.repairable_from_journal(), d.area == CheckArea::kRunningBalances) << findings_text(c);
  }
}

}  // namespace
}  // namespace qb::tools::test
