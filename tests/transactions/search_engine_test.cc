/*
 * Runs run_search over small books on disk and checks which transactions it hands on, and in what
 * order. The tests load a fresh ProgramState from the book, take criteria cleared for the open
 * month, narrow them where needed, and compare the numbers a Collect handler has gathered. Others
 * look at the work around the matching: months that need not be opened, how often the files are
 * read, keys that pause or stop the run, a handler that ends it, and a header that disagrees with
 * its month's index.
 */
#include "transactions/search_engine.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ledger/damage.h"
#include "machine/dos_error.h"
#include "search_fixture.h"

namespace qb::transactions::test {
namespace {

using qb::test::LedgerBook;

struct Case {
  const char* what;
  std::function<void(SearchCriteria&, const ProgramState&)> set;
  std::vector<int> found;
};

TEST(SearchEngine, CriteriaWindowsAndOrder) {
  SearchBook fixture;
  auto account = [](int number) {
    return [number](SearchCriteria& c, const ProgramState& p) { c.start_account = p.index(number); };
  };
  auto amount = [](Comparison cmp, int direction, const char* value) {
    return [=](SearchCriteria& c, const ProgramState&) {
      c.comparison = cmp;
      c.direction = direction;
      c.amount = dec(value);
    };
  };
  auto months = [](int first, int last) {
    return [=](SearchCriteria& c, const ProgramState&) {
      c.first_month = first;
      c.last_month = last;
    };
  };
  auto both = [](auto a, auto b) {
    return [=](SearchCriteria& c, const ProgramState& p) {
      a(c, p);
      b(c, p);
    };
  };
  // The bounds of an amount search include the amount itself: transaction 1, of 100, passes <100,
  // and transaction 2, of 50, passes >50. For <-60 credits count as positive, so the credit of 100
  // in transaction 1 is too large, while the 80 received in transaction 3 counts as -80 and
  // passes. Searches by month give April's transaction 4 before those of May, although it was
  // recorded after three of them.
  const Case cases[] = {
      {"no criteria: the open month in index order", [](SearchCriteria&, const ProgramState&) {}, {1, 2, 3, 6, 7}},
      {"one account", account(1100), {1, 2, 3}},
      {"an account met in the lines", account(5100), {1, 6, 7}},
      {"account 0: the source pair of a general entry", account(0), {6}},
      {"an account range",
       [](SearchCriteria& c, const ProgramState& p) {
         // The range runs from the higher index down to the lower and still takes in what lies
         // between: 4000 in transaction 3, 5100 in 1, 6 and 7, and 6000 in 2.
         c.start_account = p.index(6000);
         c.end_account = p.index(4000);
       },
       {1, 2, 3, 6, 7}},
      {"<100 without a sign: either direction", amount(Comparison::kAtMost, 0, "100"), {1, 2, 3, 6, 7}},
      {">50 without a sign", amount(Comparison::kAtLeast, 0, "50"), {1, 2, 3}},
      {"-50: exactly a credit of 50", both(amount(Comparison::kEqual, -1, "-50"), months(4, 5)), {4, 2}},
      {"<-60: compared in the credit direction", amount(Comparison::kAtMost, -1, "-60"), {2, 3, 6, 7}},
      {"documents 98 TO 102 take 100, not 1000",
       [](SearchCriteria& c, const ProgramState&) {
         c.first_document = "98";
         c.last_document = "102";
         // April is let in so that transaction 4, with document 1000, lies within the months and
         // only its document number keeps it out.
         c.first_month = 4;
       },
       {1, 2}},
      {"a date range",
       [](SearchCriteria& c, const ProgramState&) {
         c.first_date = "260513";
         c.last_date = "260514";
       },
       {2, 3}},
      {"name", [](SearchCriteria& c, const ProgramState&) { c.name = 1; }, {1}},
      {"cleared", [](SearchCriteria& c, const ProgramState&) { c.cleared = 'Y'; }, {2}},
      {"flag", [](SearchCriteria& c, const ProgramState&) { c.flag = '@'; }, {3}},
      {"memo start, exact case",
       [](SearchCriteria& c, const ProgramState&) {
         c.memo = "OFFICE";
         c.first_month = 4;
       },
       {4, 1}},
      {"memo in other case", [](SearchCriteria& c, const ProgramState&) { c.memo = "office"; }, {}},
      {"J 0 TO 0: before the fiscal year only", months(0, 0), {5}},
      {"J 4 TO 5", months(4, 5), {4, 1, 2, 3, 6, 7}},
      {"K 2 TO 4, whatever the months",
       [](SearchCriteria& c, const ProgramState&) {
         // The months stay at May, yet April's transaction 4 is found: a range of transaction
         // numbers takes the place of the walk through the months, and the matches come in number
         // order.
         c.first_transaction = 2;
         c.last_transaction = 4;
       },
       {2, 3, 4}},
      {"K with an account and an amount",
       [](SearchCriteria& c, const ProgramState& p) {
         c.first_transaction = 1;
         c.last_transaction = 7;
         c.start_account = p.index(1100);
         c.direction = -1;
         c.amount = dec("-50");
       },
       {2, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new state for each case, so that nothing one search leaves behind reaches the next.
    ProgramState p(fixture.book.path());
    SearchCriteria c = SearchCriteria::cleared_for(5);
    k.set(c, p);
    Collect collect;
    run_search(p.st, c, SearchMode::kJournal, collect);
    EXPECT_EQ(collect.found, k.found);
  }
}

// Pair 0 is the source and pair 1 the first line. Account 5100 stands in the first line of
// transactions 1, 6 and 7, never in their source, so each match reports pair 1.
TEST(SearchEngine, TheFirstPairInTheWindowIsRemembered) {
  SearchBook fixture;
  ProgramState p(fixture.book.path());
  SearchCriteria c = SearchCriteria::cleared_for(5);
  c.start_account = p.index(5100);
  Collect collect;
  run_search(p.st, c, SearchMode::kJournal, collect);
  EXPECT_EQ(collect.first_pairs, (std::vector<int>{1, 1, 1}));
}

TEST(SearchEngine, AJuneYearEndVisitsMonthsCountingUp) {
  LedgerBook book(kSmallChart, 6, 26, 9);  // July 2026 to June 2027
  {
    OpenBook b(book.path());
    // Numbered as recorded: August 2026 is transaction 1 and January 2027 is 2; May 2026 lies
    // before the fiscal year and goes to slot 0 as 3; June 2027 is 4.
    for (const char* date : {"260815", "270115", "260520", "270610"}) b.record(b.simple(1100, "-5", 6000, date));
  }
  // Months are counted by calendar number, not by their place in the fiscal year. 0 TO 6 therefore
  // misses August, and 7 TO 6 wraps after 12 and misses slot 0.
  for (auto [first, last, found] : {std::tuple{0, 6, std::vector<int>{3, 2, 4}},  // slot 0, January .. June
                                    std::tuple{7, 6, std::vector<int>{1, 2, 4}}}) {  // the whole year in order
    ProgramState p(book.path());
    SearchCriteria c = SearchCriteria::cleared_for(9);
    c.first_month = first;
    c.last_month = last;
    Collect collect;
    run_search(p.st, c, SearchMode::kJournal, collect);
    EXPECT_EQ(collect.found, found) << first << " TO " << last;
  }
  // The position counts from the month after the year end: with June closing the year, July is 1
  // and June is 12, while slot 0 stays ahead of them all.
  EXPECT_EQ(fiscal_position(7, 6), 1);
  EXPECT_EQ(fiscal_position(6, 6), 12);
  EXPECT_EQ(fiscal_position(0, 6), 0);
  EXPECT_EQ(months_to_visit(7, 3), (std::vector<int>{7, 8, 9, 10, 11, 12, 1, 2, 3}));
}

TEST(SearchEngine, MonthsOutsideTheAccountWindowAreNotOpened) {
  SearchBook fixture;
  // The book is opened before the fault is planted, so only the search itself can run into it.
  ProgramState p(fixture.book.path());
  // April's index file cannot even be opened; the suppliers' account posted in May only.
  p.m.faults.fail_on("EDATE.JRN", machine::FileOp::Any, machine::dos_code::kFileNotFound);
  SearchCriteria c = SearchCriteria::cleared_for(5);
  c.first_month = 4;
  c.start_account = p.index(2000);
  Collect collect;
  // The criteria ask for April too, but account 2000 has only transaction 7, in May. A search that
  // tried April's index all the same would meet the planted error.
  EXPECT_NO_THROW(run_search(p.st, c, SearchMode::kJournal, collect));
  EXPECT_EQ(collect.found, std::vector<int>{7});
}

TEST(SearchEngine, RecordsAreReadInBlocks) {
  SearchBook fixture;
  ProgramState p(fixture.book.path());
  SearchCriteria c = SearchCriteria::cleared_for(5);
  // These criteria need the marks and the amounts as well as the index. Of May's five transactions
  // only 2, the cleared one, drops out.
  c.cleared = 'N';
  c.memo = "";
  c.direction = 0;
  c.comparison = Comparison::kAtLeast;
  c.amount = dec("0");
  Collect collect;
  // Taken after the tables are loaded and the files opened, so that only the search counts against
  // the limit.
  long before = p.m.faults.count();
  run_search(p.st, c, SearchMode::kJournal, collect);
  EXPECT_EQ(collect.found, (std::vector<int>{1, 3, 6, 7}));
  // The month's index, and one read each of marks, source amounts, headers, line accounts
  // and the remaining amounts: not one read per record.
  EXPECT_LE(p.m.faults.count() - before, 7) << p.m.faults.count() - before;
}

TEST(SearchEngine, KeysBetweenTransactions) {
  SearchBook fixture;
  struct KeyCase {
    SearchMode mode;
    std::vector<machine::Key> keys;
    std::size_t found;
  };
  const machine::Key esc = machine::Key::character(27), f3 = machine::Key::extended_key(machine::scan::kF3),
                     space = machine::Key::character(' '), x = machine::Key::character('X');
  // Esc stops either mode after the first transaction, F3 only an edit search. In a journal search
  // a space pauses and the next key decides: X goes on through all five, Esc stops.
  for (const KeyCase& k : {KeyCase{SearchMode::kEdit, {esc}, 1}, KeyCase{SearchMode::kEdit, {f3}, 1},
                           KeyCase{SearchMode::kJournal, {esc}, 1}, KeyCase{SearchMode::kJournal, {f3}, 5},
                           KeyCase{SearchMode::kJournal, {space, x}, 5}, KeyCase{SearchMode::kJournal, {space, esc}, 1}}) {
    ProgramState p(fixture.book.path());
    // The keys are waiting before the search begins, so the first of them is met once the first
    // transaction has been handed over.
    for (auto key : k.keys) p.m.keyboard.push(key);
    Collect collect;
    SearchRun run(p.st);
    run_search(p.st, SearchCriteria::cleared_for(5), k.mode, collect, &run);
    EXPECT_EQ(collect.found.size(), k.found) << static_cast<int>(k.mode) << " " << int(k.keys.front().ch);
    EXPECT_EQ(run.stopped, k.found == 1);
  }
}

TEST(SearchEngine, AHandlerEndsTheSearch) {
  SearchBook fixture;
  ProgramState p(fixture.book.path());
  Collect collect;
  // Collect asks for the end once it holds two numbers. Its default of 0 never does so, because a
  // number is added before the sizes are compared.
  collect.stop_after = 2;
  run_search(p.st, SearchCriteria::cleared_for(5), SearchMode::kEdit, collect);
  EXPECT_EQ(collect.found, (std::vector<int>{1, 2}));
}

TEST(SearchEngine, AHeaderThatDoesNotPointBackIsDamage) {
  SearchBook fixture;
  {
    // Transaction 2's header names entry 9 of May's index file.
    std::fstream master(fixture.book.path() / "MASTER.JRN", std::ios::in | std::ios::out | std::ios::binary);
    master.seekp(3 * 49 + 47);
    master.put('\x09');
  }
  // The mismatch must be noticed on both routes, through May's index and through the transaction
  // numbers 1 to 7.
  for (bool by_numbers : {false, true}) {
    ProgramState p(fixture.book.path());
    SearchCriteria c = SearchCriteria::cleared_for(5);
    if (by_numbers) {
      c.first_transaction = 1;
      c.last_transaction = 7;
    }
    Collect collect;
    EXPECT_THROW(run_search(p.st, c, SearchMode::kJournal, collect), ledger::LedgerDamage) << by_numbers;
  }
}

}  // namespace
}  // namespace qb::transactions::test
