/*
 * Checks the start of a new fiscal year: the closing of income and expense accounts, the
 * transactions carried over, the refusals, and the outcome when the run breaks off. ClosingBook
 * supplies a book standing at its year-end month, and new_year opens it, closes the year and lets
 * go of it, so that the tests can open the result afresh. Balances are signed with credits
 * negative, which is why a profit makes the retained earnings more negative. The interruption test
 * drives the planning, the commit and the checkpoint itself, so that it can stop before each
 * operation in turn.
 */
#include "ledger/new_year.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "ledger/book_refusal.h"
#include "ledger/company.h"
#include "support/power_loss.h"
#include "utilities/tools_fixture.h"

namespace qb::tools::test {
namespace {

using ledger::Decimal;

const ledger::BackupTime kClosingTime{2026, 12, 31, 18, 0, 0};

// The posted book at its year-end month, with a cleared sale of 1,000.00 besides, so that
// the year closes with a net income of 1,000.00:
//   1100 CHECKING 1,700.00   1250 CUSTOMERS 300.00   3000 CAPITAL -1,000.00
//   4000 SALES -1,550.00     5100 SUPPLIES 100.00    6000 RENT 450.00
struct ClosingBook : PostedBook {
  // The year-end month is passed again as the open month, since a year can be closed only from
  // there. The sale is cleared so that it changes the balances without being carried over.
  ClosingBook(int year_end, int fiscal_year, const char* sale_date) : PostedBook(year_end, fiscal_year, year_end) {
    OpenBook b(path());
    auto sale = b.simple(1100, "1000", 4000, sale_date);
    sale.cleared = 'Y';
    b.record(sale);
    b.writer->checkpoint();
  }
};

// The book is closed again on return, before new_year opens it for writing.
int retained(const fs::path& book) {
  Opened o(book);
  return ledger::propose_retained_earnings(ledger::load_chart(o.m.dos, o.book.drives()));
}

// An account of 0 means the proposed one. It is looked up before the book is opened here, so the
// two openings do not overlap.
ledger::NewYearResult new_year(const fs::path& book, int account = 0) {
  if (account == 0) account = retained(book);
  Opened o(book);
  return ledger::start_new_year(o.book, account, kClosingTime);
}

TEST(NewYear, ClosesIncomeAndExpenseIntoRetainedEarningsAndCarriesTheBalanceSheet) {
  struct Case {
    const char* what;
    int year_end, fiscal_year;
    const char* sale_date;
    const char* fiscal_line;  // COMPINF.ACT line 12 afterwards
    int open_month, open_year;
    const char* backup;
  };
  // A fiscal year bears the number of the year it begins in: 25 with a June year end runs from
  // July 2025 to June 2026. So its sale is dated in 2026, the new year opens in month 7 of 26, and
  // the backup's label names both years.
  for (const Case& c : {Case{"a calendar year", 12, 26, "261105", "\"27\"", 1, 27, "book-year-2026-20261231-180000"},
                        Case{"a year to June", 6, 25, "260605", "\"26\"", 7, 26, "book-year-2025-2026-20261231-180000"}}) {
    SCOPED_TRACE(c.what);
    ClosingBook book(c.year_end, c.fiscal_year, c.sale_date);
    std::string old_balances = file_bytes(book.path() / "CACBAL.ACT");
    auto result = new_year(book.path());
    // Sales of 1,550 less supplies of 100 and rent of 450 leave 1,000; as a credit it takes the
    // retained earnings from -1,000 to -2,000.
    EXPECT_EQ(result.plan.net_income, Decimal(1000));
    EXPECT_EQ(result.plan.retained_before, Decimal(-1000));
    EXPECT_EQ(result.plan.retained_after, Decimal(-2000));
    EXPECT_EQ(result.backup.filename(), c.backup);
    EXPECT_EQ(file_bytes(result.backup / "CACBAL.ACT"), old_balances);

    OpenBook after(book.path());
    EXPECT_EQ(after.company.fiscal_year, (c.fiscal_year + 1) % 100);
    EXPECT_EQ(after.journal->directory.open_month, c.open_month);
    EXPECT_EQ(after.journal->directory.open_year, c.open_year);
    EXPECT_NE(file_bytes(book.path() / "COMPINF.ACT").find("\r\n" + std::string(c.fiscal_line) + "\r\n\"N\"\r\n"),
              std::string::npos);
    const std::pair<int, const char*> opening[] = {{1100, "1700"}, {1250, "300"}, {2000, "0"}, {3000, "-2000"},
                                                   {4000, "0"},    {5100, "0"},   {6000, "0"}};
    Decimal total;
    for (auto [number, amount] : opening) {
      SCOPED_TRACE(number);
      auto r = after.balance(number);
      // The slots are running balances and nothing is posted in the new year yet, so the opening
      // balance stands in all of them.
      for (const Decimal& slot : r.slot) EXPECT_EQ(slot, dec(amount));
      total += r.slot[0];
    }
    // Closing only moves amounts between accounts: 1,700 + 300 - 2,000 is still zero.
    EXPECT_TRUE(total.is_zero());
    // PACBAL.ACT holds the closing year's running balances.
    auto previous = after.m.dos.open_record("A:PACBAL.ACT", 118);
    // Account k takes bytes (k - 1) * 118 up to k * 118 of the old file; for account 5 that is 472
    // up to 590.
    for (int k = 1; k <= 7; ++k)
      EXPECT_EQ(ledger::decode_balance(previous->read(k)).slot,
                ledger::decode_balance(machine::Bytes(old_balances.begin() + (k - 1) * 118, old_balances.begin() + k * 118)).slot);
    EXPECT_EQ(after.balance(1100).last_document, Decimal(1042));
    EXPECT_EQ(after.balance(1250).last_document, Decimal(345));
    auto c2 = check(book.path());
    EXPECT_TRUE(c2.sound()) << findings_text(c2);
    EXPECT_TRUE(check(result.backup).sound());
  }
}

TEST(NewYear, CarriesTheUnclearedCashTransactionsAndTheAutomaticOnesInDateOrder) {
  ClosingBook book(12, 26, "261105");
  auto plan = new_year(book.path()).plan;
  // The counts overlap: the automatic check is one of the three uncleared ones, so the total is 3
  // and not 4.
  EXPECT_EQ(plan.carried, 3);
  EXPECT_EQ(plan.carried_uncleared, 3);  // the automatic rent check is not cleared either
  EXPECT_EQ(plan.carried_automatic, 1);

  OpenBook after(book.path());
  ASSERT_EQ(after.journal->transaction_count, 3);
  EXPECT_EQ(after.journal->slot_count, 6);
  // The rent paid before the year, the deposit moved to April, the automatic rent check;
  // not the cleared check, the cleared sale or the invoice, which has no cash line.
  const std::pair<const char*, const char*> kept[] = {{"251220", ""}, {"260402", ""}, {"260501", "1042"}};
  for (int t = 1; t <= 3; ++t) {
    SCOPED_TRACE(t);
    auto tr = after.journal->read_transaction(t);
    EXPECT_EQ(tr.header.date, kept[t - 1].first);
    EXPECT_EQ(tr.header.document, kept[t - 1].second);
    // All three are dated before the new year and so stand in slot 0. They are renumbered 1 to 3
    // by date, and with two line slots each they begin at slots 1, 3 and 5.
    EXPECT_EQ(tr.slot, 0);
    EXPECT_EQ(tr.header.index_entry, t);
    EXPECT_EQ(tr.entry.first_slot, 2 * t - 1);
    EXPECT_EQ(tr.marks.cleared, 'N');
    EXPECT_EQ(tr.marks.flag, t == 3 ? '@' : ' ');
  }
  const auto& d = after.journal->directory;
  EXPECT_EQ(d.entry_count[0], 3);
  EXPECT_EQ(d.first_transaction[0], 1);
  EXPECT_EQ(d.last_transaction[0], 3);
  for (int s = 1; s < 13; ++s) EXPECT_EQ(d.entry_count[static_cast<std::size_t>(s)], 0);
  // The bounds follow the carried journal.
  auto cash = after.balance(1100);
  // The bounds use the new numbers. Checking is in all three transactions, sales only in the
  // second, the deposit; supplies is in none of them, which is written as 0.
  EXPECT_EQ(cash.first_posting, 1);
  EXPECT_EQ(cash.last_posting, 3);
  EXPECT_EQ(cash.first_uncleared, 1);
  auto sales = after.balance(4000);
  EXPECT_EQ(sales.first_posting, 2);
  EXPECT_EQ(sales.last_posting, 2);
  auto supplies = after.balance(5100);
  EXPECT_EQ(supplies.first_posting, 0);
  EXPECT_EQ(supplies.last_posting, 0);
  // Every journal file is cut to its new length.
  EXPECT_EQ(fs::file_size(book.path() / "MASTER.JRN"), 4u * 49);
  EXPECT_EQ(fs::file_size(book.path() / "MSTPNT.JRN"), 4u * 4);
  EXPECT_EQ(fs::file_size(book.path() / "LINE.JRN"), 7u * 8);
  EXPECT_EQ(fs::file_size(book.path() / "LINEPNT.JRN"), 6u * 2);
  EXPECT_EQ(fs::file_size(book.path() / "ADATE.JRN"), 3u * 10);
  EXPECT_EQ(fs::file_size(book.path() / "EDATE.JRN"), 0u);
  EXPECT_EQ(fs::file_size(book.path() / "FDATE.JRN"), 0u);

  // The next check goes on from 1042, into January of the new year, and is posted.
  after.record(after.simple(1100, "-10", 5100, "270105", "1043"));
  // January's slot takes the 10 and slot 0 keeps the opening balance.
  EXPECT_EQ(after.balance(1100).slot[1], dec("1690"));
  EXPECT_EQ(after.balance(1100).slot[0], dec("1700"));
  EXPECT_EQ(after.balance(1100).last_document, Decimal(1043));
  auto c = check(book.path());
  EXPECT_TRUE(c.sound()) << findings_text(c);
}

// Years have two digits, so after 99 comes 00 and a plain comparison of the numbers would put the
// old year last. The uncleared check of 991215 must still count as earlier than year 00 and land
// in slot 0.
TEST(NewYear, TheFiscalYearAfter99Is00) {
  LedgerBook book(kSmallChart, 12, 99, 12);
  {
    OpenBook b(book.path());
    b.record(b.simple(1100, "-25", 6000, "991215", "7"));
    b.writer->checkpoint();
  }
  new_year(book.path());
  OpenBook after(book.path());
  EXPECT_EQ(after.company.fiscal_year, 0);
  EXPECT_EQ(after.company.fiscal_start, "9912");
  EXPECT_EQ(after.journal->directory.open_year, 0);
  EXPECT_EQ(after.journal->read_transaction(1).slot, 0);
  auto c = check(book.path());
  EXPECT_TRUE(c.sound()) << findings_text(c);
}

TEST(NewYear, IsRefusedWithNothingWrittenUnlessTheBookIsSoundAtItsYearEnd) {
  struct Case {
    const char* what;
    int open_month;
    std::function<void(const fs::path&)> damage;
    int account;  // 0: the proposed one
    const char* says;
  };
  // Account 5 is 4000 SALES, which is itself closed and so cannot receive the result. An empty
  // damage function means that the book is left sound.
  const std::vector<Case> cases = {
      {"an open month before the year end", 11, nullptr, 0, "the open month is 11/2026"},
      {"a damaged book", 12, [](const fs::path& b) { patch(b / "MASTER.JRN", 0, le16(40)); }, 0, "damaged"},
      {"an income account to close into", 12, nullptr, 5, "balance sheet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PostedBook book(12, 26, c.open_month);
    if (c.damage) c.damage(book.path());
    auto before = book.book.snapshot();
    try {
      // Index 4, 3000 CAPITAL, is passed outright. A 0 would make new_year read the chart through
      // retained first, and the refusal has to come from start_new_year.
      new_year(book.path(), c.account == 0 ? 4 : c.account);
      // Reached only if nothing was thrown; without it a year started by mistake could pass
      // unnoticed.
      ADD_FAILURE() << "started a new year";
    } catch (const ledger::BookRefusal& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_EQ(book.book.snapshot(), before);
    // The refusal comes before the backup, so not even that is left behind.
    EXPECT_TRUE(ledger::list_backups(book.path()).empty());
  }
}

TEST(NewYear, ProposesTheRetainedEarningsAccount) {
  struct Case {
    std::vector<std::string> texts;
    int proposed;
  };
  // The first text is empty because accounts count from 1. A title of retained earnings wins in
  // any case of letters; without one, the last account before 4000 is taken, here 3950 RESERVE. In
  // the third chart the title stands on an account numbered 4000, and 1100 CASH is no substitute,
  // so the answer is 0.
  for (const Case& c : {Case{{"", "1100 CASH", "3000 CAPITAL", "3900 Retained Earnings", "3950 RESERVE"}, 3},
                        Case{{"", "1100 CASH", "3000 CAPITAL", "3950 RESERVE", "4000 SALES"}, 3},
                        Case{{"", "1100 CASH", "4000 RETAINED EARNINGS X"}, 0}}) {
    EXPECT_EQ(ledger::propose_retained_earnings(ledger::build_chart(c.texts)), c.proposed) << c.texts[2];
  }
}

std::map<std::string, std::string> snapshot(const fs::path& book) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(book))
    if (e.is_regular_file()) files[e.path().filename().string()] = file_bytes(e.path());
  return files;
}

// These operations change a file or make its changes last; reads and openings cannot alter the
// outcome and are not counted.
bool is_point(machine::FileOp op) {
  return op == machine::FileOp::Write || op == machine::FileOp::Truncate || op == machine::FileOp::Sync;
}

// The new year's batch and its checkpoint, as start_new_year writes them after the backup
// (which writes nothing of the book).
void write_new_year(Opened& o, int account, const std::function<void(machine::FileOp)>& at_point) {
  // Planned before the trap is set, so that the points cover only the commit and the checkpoint.
  auto plan = ledger::plan_new_year(o.book, account);
  o.m.faults.set_trap([&](machine::FileOp op, std::string_view) {
    if (is_point(op)) at_point(op);
  });
  o.book.writer().commit(plan.batch);
  o.book.writer().checkpoint();
  // The trap refers to at_point, which may be gone once this function returns, while the opened
  // book lives on and may still write.
  o.m.faults.set_trap(nullptr);
}

// The run is killed before each write, cut and sync of the new year, or the power fails
// before each sync; the next opening finds the closing year as it was or the whole new
// year, byte for byte.
TEST(NewYear, AKillOrAPowerLossAtAnyPointLeavesTheOldYearOrTheWholeNewOne) {
  ClosingBook closing(12, 26, "261105");
  const int account = retained(closing.path());
  const auto before = snapshot(closing.path());
  qb::test::TempDir runs;
  auto fresh = [&](const std::string& name) {
    fs::copy(closing.path(), runs / name, fs::copy_options::recursive);
    return runs / name;
  };
  // A complete run first lists the points in order. Its result is also the only new year that the
  // interrupted runs may end in.
  std::vector<machine::FileOp> points;
  fs::path whole = fresh("whole");
  {
    Opened o(whole);
    write_new_year(o, account, [&](machine::FileOp op) { points.push_back(op); });
  }
  const auto after = snapshot(whole);
  ASSERT_GT(points.size(), 30u);

  int runs_made = 0;
  for (std::size_t at = 1; at <= points.size(); ++at) {
    for (bool power_loss : {false, true}) {
      if (power_loss && points[at - 1] != machine::FileOp::Sync) continue;  // only a sync keeps less than a kill
      SCOPED_TRACE(std::string(power_loss ? "power lost" : "killed") + " before point " + std::to_string(at));
      fs::path book = fresh("run-" + std::to_string(++runs_made));
      // Each run breaks off in a child process, so that the end is a real one and the test itself
      // goes on.
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        Opened o(book);
        qb::test::PowerLoss loss(o.m, book);
        std::size_t seen = 0;
        // The trap is called before the operation, so the operation numbered at is the first that
        // does not happen.
        write_new_year(o, account, [&](machine::FileOp) {
          if (++seen != at) return;
          if (power_loss) loss.cut_power();
          // Unlike exit or a return, _exit runs no destructors, so nothing is written or tidied up
          // on the way out.
          _exit(9);
        });
        // Reached only if the point never came up; the check for status 9 then fails the test, so
        // a run that was not interrupted cannot count as a success.
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
      // Must come before the snapshot: until the book is opened again, its files may hold part of
      // the batch.
      Opened reopened(book);  // finishes an interrupted batch
      auto now = snapshot(book);
      EXPECT_TRUE(now == before || now == after);
      fs::remove_all(book);
    }
  }
  EXPECT_GT(runs_made, 10);
}

TEST_F(DemoBooks, ANewYearOnTheDemoBooksClosesTheYearAndPassesTheCheck) {
  for (const char* name : {"december", "june"}) {
    SCOPED_TRACE(name);
    fs::path book = *dir_ / (std::string(name) + "-new-year");
    // The demo books are shared between tests, so the year is closed on a copy.
    fs::copy(*dir_ / name, book, fs::copy_options::recursive);
    auto closing = check(book);
    const auto& chart = *closing.book.chart;
    int m0 = closing.book.company->year_end_month;
    int r = ledger::propose_retained_earnings(chart);
    ASSERT_GT(r, 0);
    // Counted from the closing journal, independently of the plan: uncleared transactions that
    // touch 1100 and are not automatic. The break keeps one with several cash pairs from being
    // counted twice.
    int outstanding = 0;
    for (const auto& tr : closing.book.journal->transactions)
      if (tr.number && tr.marks.cleared == 'N' && tr.marks.flag != '@')
        for (const auto& p : tr.pairs)
          if (chart.account_number(p.account) == 1100) {
            ++outstanding;
            break;
          }
    ASSERT_GT(outstanding, 0);

    auto result = new_year(book, r);
    auto opened = check(book);
    EXPECT_TRUE(opened.sound()) << findings_text(opened);
    EXPECT_EQ(file_bytes(result.backup / "CACBAL.ACT"), file_bytes(*dir_ / name / "CACBAL.ACT"));
    // At least, not exactly: the automatic transactions are carried as well.
    EXPECT_GE(result.plan.carried, outstanding);
    Decimal net;
    for (int k = 1; k <= chart.account_count; ++k) {
      const auto& was = closing.book.current[static_cast<std::size_t>(k)].slot[static_cast<std::size_t>(m0)];
      const auto& now = opened.book.current[static_cast<std::size_t>(k)].slot[0];
      int number = chart.account_number(k);
      // Accounts from 4000 up are income and expense and must open at zero. Their closing balances
      // are subtracted because income is a credit and thus negative. Below 4000 each account keeps
      // its balance, apart from r, which takes in the net income.
      if (number >= 4000) {
        EXPECT_TRUE(now.is_zero()) << number;
        net -= was;
      } else if (k != r) {
        EXPECT_EQ(now, was) << number;
      }
    }
    EXPECT_EQ(result.plan.net_income, net);
    EXPECT_EQ(opened.book.current[static_cast<std::size_t>(r)].slot[0],
              closing.book.current[static_cast<std::size_t>(r)].slot[static_cast<std::size_t>(m0)] - net);
  }
}

}  // namespace
}  // namespace qb::tools::test
