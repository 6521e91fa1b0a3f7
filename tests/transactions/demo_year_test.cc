/*
 * Builds demo books in temporary folders, fills them with add_demo_year and checks the result from
 * the raw files rather than through the ledger's own readers. The first test makes two books from
 * the same options and fills just one, so the untouched book supplies the starting balances and
 * document numbers. expect_a_living_year walks the filled journal in order, sorting transactions
 * by kind_of and tallying them by fiscal month. The other tests compare two runs byte by byte, try
 * a second fill, and start the transactions program on a filled book.
 */
#include "transactions/demo_year.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/help_files.h"
#include "app/session.h"
#include "common/program_names.h"
#include "ledger/account_classes.h"
#include "ledger/book_creator.h"
#include "machine/headless/headless_frontend.h"
#include "support/temp_dir.h"
#include "transactions/book_checks.h"
#include "transactions/raw_book.h"

namespace qb::transactions {
namespace {

namespace fs = std::filesystem;
using test::RawBalance;
using test::RawBook;

// The kinds of transaction, told from the source account's number and the source amount.
enum class Kind { kDeposit, kCheck, kInvoice, kCreditMemo, kSupplierInvoice, kSupplierCredit, kGeneral, kOther };

// Amounts are debit-positive, so -25000 cents on a cash account is a check and +25000 a deposit.
// The account number 0 is tested first because it stands for no source account, whatever the
// amount.
Kind kind_of(int number, long long source) {
  if (number == 0) return Kind::kGeneral;
  if (ledger::is_cash_account(number)) return source > 0 ? Kind::kDeposit : Kind::kCheck;
  if (ledger::is_receivables_account(number)) return source > 0 ? Kind::kInvoice : Kind::kCreditMemo;
  // The sign test is turned round here: a supplier's invoice raises what is owed, which is a
  // credit and so negative.
  if (ledger::is_payables_account(number)) return source < 0 ? Kind::kSupplierInvoice : Kind::kSupplierCredit;
  return Kind::kOther;
}

// What a user of the demo should find: every kind of transaction each month, numbered
// checks and invoices that follow on from the book's last numbers, the automatic
// transactions and their copies, and reconciled items.
void expect_a_living_year(const RawBook& before, const RawBook& after, int months) {
  const FiscalYear year(after);
  // Element 0 is not a transaction. The journal numbers from 1, so the count is one less than the
  // size and the loop below runs from 1 to count inclusive.
  const int count = static_cast<int>(after.transactions.size()) - 1;
  std::map<int, std::set<Kind>> kinds;  // by month position
  std::map<int, int> per_month;
  std::map<int, long> next_number;  // by source account number: the next check or invoice
  // Seeded from the unfilled book: an account whose last document was 1040 must see 1041 on its
  // first numbered transaction.
  for (int k = 1; k < static_cast<int>(after.account_number.size()); ++k)
    next_number[after.account_number[static_cast<std::size_t>(k)]] = before.balances[static_cast<std::size_t>(k)].last_document + 1;
  int automatic = 0, copies = 0, cleared = 0;
  for (int t = 1; t <= count; ++t) {
    const auto& tr = after.transactions[static_cast<std::size_t>(t)];
    int s = year.slot(tr.date);
    // index_entry counts from 1 within its month's entries, hence the -1. The entry's first slot
    // holds the source pair, whose account and sign decide the kind.
    const test::RawEntry& e = after.entries[static_cast<std::size_t>(s)][static_cast<std::size_t>(tr.index_entry - 1)];
    const test::RawPair& source = after.slots[static_cast<std::size_t>(e.first_slot)];
    int number = after.account_number[static_cast<std::size_t>(source.account)];
    Kind kind = kind_of(number, source.cents);
    kinds[year.position(s)].insert(kind);
    ++per_month[year.position(s)];
    // A document number is followed for checks from 1100 and 1110 and for customer invoices. An
    // empty document is passed over and does not advance the sequence.
    bool numbered = ((kind == Kind::kCheck && (number == 1100 || number == 1110)) || kind == Kind::kInvoice) &&
                    !tr.document.empty();
    if (numbered) {
      EXPECT_EQ(tr.document, std::to_string(next_number[number])) << "transaction " << t << " from " << number;
      // The sequence goes on from the number found, not the one expected, so a single gap is
      // reported once instead of failing each later document of that account.
      next_number[number] = std::stol(tr.document) + 1;
    }
    // With no source account the source pair carries no money, so the lines have to balance among
    // themselves, which takes at least two.
    if (kind == Kind::kGeneral) {
      EXPECT_EQ(source.cents, 0);
      EXPECT_GE(e.lines, 2);
    }
    EXPECT_TRUE(tr.cleared == 'Y' || tr.cleared == 'N');
    automatic += tr.flag == '@';
    copies += tr.flag == '!';
    cleared += tr.cleared == 'Y';
  }
  EXPECT_EQ(static_cast<int>(per_month.size()), months);
  for (const auto& [position, n] : per_month) {
    SCOPED_TRACE("fiscal month " + std::to_string(position));
    EXPECT_GE(n, 36);
    EXPECT_LE(n, 120);
    for (Kind k : {Kind::kDeposit, Kind::kCheck, Kind::kInvoice, Kind::kCreditMemo, Kind::kSupplierInvoice, Kind::kGeneral})
      EXPECT_TRUE(kinds[position].count(k)) << "kind " << static_cast<int>(k);
  }
  if (months >= 2) {
    // A supplier credit is asked for in the second month alone, which is why it is absent from the
    // monthly list above and why a one-month book skips this check.
    EXPECT_TRUE(kinds[2].count(Kind::kSupplierCredit));
  }
  EXPECT_EQ(automatic, 2);
  // Two automatic transactions are copied once into each month after the first: 9 months give 16
  // copies, and 1 month gives none.
  EXPECT_EQ(copies, 2 * (months - 1));
  EXPECT_GT(cleared, 0);
  EXPECT_LT(cleared, count / 2);
  // The next number offered is the one after the last used.
  for (int k = 1; k < static_cast<int>(after.account_number.size()); ++k) {
    int number = after.account_number[static_cast<std::size_t>(k)];
    // For an account that used no numbers, next_number still holds its seed, so this also checks
    // that last_document was left alone.
    if (number == 1100 || number == 1110 || number == 1200) {
      EXPECT_EQ(after.balances[static_cast<std::size_t>(k)].last_document + 1, next_number[number]) << number;
    }
  }
}

// Year and month left as nullopt are settled by create_book from today, which keeps the tests
// independent of the real clock.
ledger::BookOptions demo_options(int year_end, std::optional<int> fiscal_year, std::optional<int> open_month,
                                 std::pair<int, int> today) {
  ledger::BookOptions o;
  o.demo = true;
  o.year_end_month = year_end;
  o.fiscal_year = fiscal_year;
  o.open_month = open_month;
  o.today = today;
  return o;
}

TEST(DemoYear, FillsTheBookConsistentlyFromTheFirstMonthToTheOpenMonth) {
  struct Case {
    const char* what;
    ledger::BookOptions options;
    int months;
  };
  // The expected months run from the start of the fiscal year to the open month inclusive: July to
  // March is 9, January to December 12, January alone 1.
  const std::vector<Case> cases{
      {"a whole calendar year, February of a leap year", demo_options(12, std::nullopt, std::nullopt, {2024, 12}), 12},
      {"a year from July, open in March of its second calendar year", demo_options(6, 25, 3, {2026, 3}), 9},
      {"the first month only", demo_options(12, std::nullopt, std::nullopt, {2026, 1}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    ledger::create_book(dir / "before", c.options);
    ledger::create_book(dir / "demo", c.options);
    add_demo_year(dir / "demo");
    RawBook before = test::read_raw_book(dir / "before");
    RawBook after = test::read_raw_book(dir / "demo");
    expect_consistent(before, after);
    expect_a_living_year(before, after, c.months);
    EXPECT_EQ(fs::file_size(dir / "demo" / "POSTING.JRN"), 0u);  // the log retired
  }
}

TEST(DemoYear, IsTheSameEveryTimeAndOnlyForAFreshBook) {
  test::TempDir dir;
  auto options = demo_options(12, std::nullopt, std::nullopt, {2026, 4});
  for (const char* name : {"one", "two"}) {
    ledger::create_book(dir / name, options);
    add_demo_year(dir / name);
  }
  // Comparing whole files also catches differences that a parsed comparison would miss, such as
  // unused bytes in a record.
  for (const char* file : {"MASTER.JRN", "MSTPNT.JRN", "LINE.JRN", "LINEPNT.JRN", "DDATE.JRN", "MONTH.JRN", "CACBAL.ACT"})
    EXPECT_EQ(test::file_bytes(dir / "one" / file), test::file_bytes(dir / "two" / file)) << file;

  auto master = test::file_bytes(dir / "one" / "MASTER.JRN");
  // The second call must throw before it changes the journal, so the bytes taken just above are
  // compared again afterwards.
  EXPECT_THROW(add_demo_year(dir / "one"), std::runtime_error);
  EXPECT_EQ(test::file_bytes(dir / "one" / "MASTER.JRN"), master);
}

TEST(DemoYear, TheTransactionsProgramStartsOnItAndOffersTheNextNumber) {
  test::TempDir dir;
  auto options = demo_options(12, std::nullopt, std::nullopt, {2026, 3});
  options.extra_files = {{"QBK1.HLP", std::string(app::embedded_help_file(1))}};
  ledger::create_book(dir / "demo", options);
  add_demo_year(dir / "demo");
  int count = static_cast<int>(test::read_raw_book(dir / "demo").transactions.size()) - 1;

  machine::Machine machine;
  resident::Resident resident(machine);
  // The script opens the entry screen and then runs out, so the session ends with
  // kScriptEndedStatus and the last screen kept is the empty form.
  machine::HeadlessFrontend keys(machine.screen, machine::parse_key_script("1<ENTER>"));
  machine.attach(&keys);
  app::prepare_session(machine, resident, dir / "demo");
  EXPECT_EQ(app::run_session(machine, common::kTransactionsProgram), app::kScriptEndedStatus);
  ASSERT_GE(keys.screens().size(), 2u);
  // Rows count from 1, while substr counts columns from 0, so substr(54) below starts at screen
  // column 55.
  auto row = [](const std::string& screen, int r) {
    std::size_t at = 0;
    for (int i = 1; i < r; ++i) at = screen.find('\n', at) + 1;
    return screen.substr(at, screen.find('\n', at) - at);
  };
  std::string on_file = " " + std::to_string(count) + " TRANSACTIONS ON FILE";
  EXPECT_EQ(row(keys.screens().front(), 5).substr(54, on_file.size()), on_file);
  EXPECT_NE(row(keys.screens().back(), 3).find("TRANS #:" + std::to_string(count + 1)), std::string::npos)
      << keys.screens().back();
}

}  // namespace
}  // namespace qb::transactions
