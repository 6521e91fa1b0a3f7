/*
 * Makes a complete book for measuring, either at the journal's limit or with a mixed year of
 * trading. make_bench_book writes a temporary file of names, sets up the chart and options, and
 * hands create_book a callback that fills the journal while the book is still in its staging
 * folder. The callback runs fill_limits or fill_year, which build transactions and pass them to a
 * Recorder; it posts them and tallies the line slots per account for the returned facts. Random
 * choices come from Draw with a fixed seed, so adding, removing or reordering draws changes the
 * amounts and accounts that follow.
 */
#include "book_makers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include "app/help_files.h"
#include "ledger/account_classes.h"
#include "ledger/balances.h"
#include "ledger/book_creator.h"
#include "ledger/chart.h"
#include "ledger/journal_records.h"
#include "ledger/names.h"
#include "transactions/offline_book.h"

namespace qb::bench {
namespace {

namespace fs = std::filesystem;
using ledger::Decimal;

constexpr int kYearTransactions = 8000;

// The chart's classes, each a run of accounts ten numbers apart: 50 balance-sheet accounts,
// 40 income and 160 expense accounts.
struct AccountClass {
  // Account i of a class has the number first + 10 * i, so {1600, 10} gives 1600 to 1690.
  int first;
  int count;
  const char* title;
};
// The classes must not overlap, and 3000 must stay in the table because bench_chart puts the
// balancing difference there. The fill functions choose accounts by number range, so a new class
// may join their picks.
constexpr AccountClass kClasses[] = {
    {1000, 8, "BANK"},          {1200, 8, "CUSTOMERS"},  {1400, 4, "DEPOSITS"},   {1600, 10, "EQUIPMENT"},
    {2000, 8, "SUPPLIERS"},     {2200, 4, "ACCRUALS"},   {2600, 5, "LOAN"},       {3000, 3, "CAPITAL"},
    {4000, 40, "SALES"},        {5000, 40, "PURCHASES"}, {6000, 60, "OVERHEADS"}, {7000, 30, "PAYROLL"},
    {8000, 30, "OTHER COSTS"},
};

// A small generator, so that a book is the same on every machine.
class Draw {
 public:
  // Returns 0 to n - 1; n must be positive. The unsigned product wraps modulo 2^64 by definition,
  // and the shift keeps the upper 31 bits, since the low bits of such a generator repeat after
  // short periods.
  int next(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<unsigned long long>(n));
  }
  // Both ends are included, and the arguments count hundredths: cents(100, 500000) lies between
  // 1.00 and 5000.00.
  Decimal cents(int from, int to) { return Decimal::from_parts(from + next(to - from + 1), -2); }

 private:
  unsigned long long state_ = 2026;
};

// Slot 0 holds the start itself and slot m holds start + m * monthly, so a start of 0 and 100.00 a
// month give 0, 100.00, 200.00 and so on.
ledger::Slots running(const Decimal& start, const Decimal& monthly) {
  ledger::Slots s{};
  Decimal v = start;
  for (int m = 0; m < ledger::kSlots; ++m) {
    s[static_cast<std::size_t>(m)] = v;
    v += monthly;
  }
  return s;
}

// Opening balances that balance (the first capital account takes the difference), last
// year's running balances and, for income and expense, a budget.
std::vector<ledger::AccountSpec> bench_chart() {
  std::vector<ledger::AccountSpec> chart;
  Draw draw;
  Decimal total;
  for (const AccountClass& c : kClasses) {
    for (int i = 0; i < c.count; ++i) {
      ledger::AccountSpec a;
      a.number = c.first + 10 * i;
      a.title = std::string(c.title) + " " + std::to_string(i + 1);
      // Credit balances are negative throughout the chart, which is what lets a plain sum of the
      // openings show whether they balance.
      const bool credit = ledger::is_credit_balance_class(a.number);
      if (ledger::is_income_or_expense_account(a.number)) {
        Decimal monthly = draw.cents(10000, 900000);
        a.budget = running(Decimal(), credit ? -monthly : monthly);
        a.previous = running(Decimal(), credit ? -draw.cents(10000, 900000) : draw.cents(10000, 900000));
      } else {
        Decimal opening = draw.cents(100000, 9000000);
        a.opening = credit ? -opening : opening;
        const int monthly = draw.next(50000);
        // Last year starts twelve steps below the opening drawn above. With an opening of 5000.00
        // and a monthly 10.00 it starts at 4880.00 and is back at 5000.00 after twelve steps.
        a.previous = running(a.opening - Decimal::from_parts(12LL * monthly, -2), Decimal::from_parts(monthly, -2));
      }
      total += a.opening;
      chart.push_back(a);
    }
  }
  // The total already includes the opening drawn for 3000 itself, so taking it off there brings
  // the sum of all openings to zero.
  for (auto& a : chart)
    if (a.number == 3000) a.opening -= total;
  return chart;
}

// Every third name is a supplier and the empty field is address2: n = 3 gives "SUPPLIER 3,3 MAIN
// STREET,,SPRINGFIELD,OR,97003".
void write_names_csv(const fs::path& file) {
  std::ofstream csv(file);
  csv << "name,address1,address2,city,state,zip\n";
  for (int n = 1; n <= ledger::kMaxNames; ++n)
    csv << (n % 3 ? "CUSTOMER " : "SUPPLIER ") << n << "," << n << " MAIN STREET,,SPRINGFIELD,OR," << 97000 + n % 1000
        << "\n";
  if (!csv.flush()) throw std::runtime_error("cannot write " + file.string());
}

// Returns account numbers, both ends included, in table order. Transactions need chart indexes, so
// callers convert them with Recorder::index.
std::vector<int> numbers_from(int first, int last) {
  std::vector<int> out;
  for (const AccountClass& c : kClasses)
    for (int i = 0; i < c.count; ++i)
      if (c.first + 10 * i >= first && c.first + 10 * i <= last) out.push_back(c.first + 10 * i);
  return out;
}

// Gives yymmdd with the year fixed at 26: month 3, day 7 is "260307".
std::string date(int month, int day) {
  auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return "26" + two(month) + two(day);
}

// Owns the open book while it is filled. Syncing is off, so recording does not wait for the disk.
// Call finish once, after the last record, because it closes the book.
class Recorder {
 public:
  explicit Recorder(const fs::path& folder) : book_(folder, transactions::Syncing::kOff) {}
  void record(transactions::TransactionFields& f) {
    // The direction is derived here from the sign of the source amount, so callers need not set
    // it.
    f.direction = f.source_amount.is_negative() ? -1 : 1;
    transactions::record_transaction(book_.posting(), transactions::PostingMode::kEntry, f, nullptr);
    // The source takes a slot besides those of the lines, so a transaction without lines still
    // counts one.
    ++slots_[f.source_account];
    for (const auto& l : f.lines) ++slots_[l.account];
  }
  int index(int number) const { return book_.account_index(number); }
  BenchBookFacts finish() {
    book_.close();
    BenchBookFacts facts;
    facts.transactions = book_.journal().transaction_count;
    facts.line_slots = book_.journal().slot_count;
    // Index 0 is no account, as chart positions start at 1, so it must not win as the busiest.
    slots_.erase(0);
    // On a tie the lowest index wins, because max_element returns the first maximum and the map is
    // ordered by index.
    auto busiest = std::max_element(slots_.begin(), slots_.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; });
    if (busiest != slots_.end()) {
      facts.busiest_account = book_.chart().account_number(busiest->first);
      facts.busiest_slots = busiest->second;
    }
    return facts;
  }

 private:
  transactions::OfflineBook book_;
  std::map<int, long> slots_;  // account index -> line slots
};

// One line slot each: a source account with the amount 0, spread over the year in date order.
BenchBookFacts fill_limits(const fs::path& folder) {
  Recorder r(folder);
  std::vector<int> sources;
  for (int n : numbers_from(1000, 2599))
    if (ledger::is_source_account_number(n)) sources.push_back(r.index(n));
  for (int t = 1; t <= ledger::kMaxJournalRecord; ++t) {
    transactions::TransactionFields f;
    f.source_account = sources[static_cast<std::size_t>(t) % sources.size()];
    // The last transaction gives 32766 * 12 / 32767 = 11, hence month 12. Days stay within 1 to
    // 28, which every month has.
    f.date = date(1 + static_cast<int>(static_cast<long>(t - 1) * 12 / ledger::kMaxJournalRecord), 1 + t % 28);
    f.document = std::to_string(t % 100000);
    f.name = 1 + t % ledger::kMaxNames;
    f.memo = "JOURNAL ENTRY " + std::to_string(t);
    f.cleared = t % 3 ? 'Y' : 'N';
    r.record(f);
  }
  return r.finish();
}

// Each run of ten transactions has four checks, two deposits, two customer invoices, one supplier
// invoice and one general entry. The signed source amount and lines of each add up to zero.
BenchBookFacts fill_year(const fs::path& folder) {
  Recorder r(folder);
  Draw draw;
  const auto banks = numbers_from(1000, 1199), customers = numbers_from(1200, 1399), suppliers = numbers_from(2000, 2199);
  const auto income = numbers_from(4000, 4999), expenses = numbers_from(5000, 8999);
  const auto assets = numbers_from(1600, 1999), loans = numbers_from(2600, 2999);
  std::map<int, long> documents;  // account number -> the last document number given
  int slots = 0;
  for (int t = 0; t < kYearTransactions; ++t) {
    transactions::TransactionFields f;
    // Here t starts at 0: 666 * 12 / 8000 is 0, so January gets 667 transactions, and t = 7999
    // falls in December.
    const int month = 1 + t * 12 / kYearTransactions;
    f.date = date(month, 1 + draw.next(28));
    // November and December stay uncleared, and the short circuit makes no draw for them. Before
    // that about two in three are cleared.
    f.cleared = month < 11 && draw.next(3) ? 'Y' : 'N';
    f.flag = draw.next(40) == 0 ? '@' : ' ';
    // Two to six line slots, kept inside the journal's 32,767.
    const int room = ledger::kMaxJournalRecord - slots - 2 * (kYearTransactions - t - 1);
    // The room sets aside two slots for each later transaction, and one of what is left goes to
    // the source. At t = 0 it is 32767 - 2 * 7999 = 16769, so the draw of 1 to 5 decides; with a
    // room of 4 at most 3 lines remain.
    const int lines = std::min(1 + draw.next(5), std::max(1, room - 1));
    // Two draws in three take the list's first account, such as 5000 for the expenses; the others
    // pick evenly from the whole list.
    auto pick = [&](const std::vector<int>& from) {
      // Now and then the first account of a class, so that one account is busy.
      return r.index(from[static_cast<std::size_t>(draw.next(3) ? 0 : draw.next(static_cast<int>(from.size())))]);
    };
    // Adds the lines with the given sign but returns their unsigned total, so the caller gives the
    // source the opposite sign. Expense lines of 30.00 and 20.00 make a check's source amount
    // -50.00.
    auto spread = [&](const std::vector<int>& accounts, int sign) {
      Decimal total;
      for (int l = 0; l < lines; ++l) {
        Decimal a = draw.cents(100, 500000);
        f.lines.push_back(ledger::Pair{pick(accounts), sign > 0 ? a : -a});
        total += a;
      }
      return total;
    };
    // Keyed by the chart index that pick returns. Each account counts for itself, so its first
    // document is 1001.
    auto document = [&](int account) { return std::to_string(1000 + ++documents[account]); };
    switch (t % 10) {
      case 0:
      case 1:
      case 2:
      case 3:  // a check
        f.source_account = pick(banks);
        f.source_amount = -spread(expenses, 1);
        f.document = document(f.source_account);
        f.name = 1 + draw.next(ledger::kMaxNames);
        f.memo = "CHECK " + f.document;
        break;
      case 4:
      case 5:  // a deposit
        f.source_account = pick(banks);
        f.source_amount = spread(income, -1);
        f.memo = "DEPOSIT";
        break;
      case 6:
      case 7:  // an invoice to a customer
        f.source_account = pick(customers);
        f.source_amount = spread(income, -1);
        f.document = document(f.source_account);
        f.name = 1 + draw.next(ledger::kMaxNames);
        f.memo = "INVOICE " + f.document;
        break;
      case 8:  // an invoice from a supplier
        f.source_account = pick(suppliers);
        f.source_amount = -spread(expenses, 1);
        f.document = "S" + std::to_string(t);
        f.name = 1 + draw.next(ledger::kMaxNames);
        f.memo = "SUPPLIER INVOICE";
        break;
      default: {  // a general entry: equipment bought on the loan, its interest
        Decimal a = draw.cents(10000, 2000000);
        f.lines.push_back(ledger::Pair{pick(assets), a});
        f.lines.push_back(ledger::Pair{pick(loans), -a});
        // Adds interest in pairs that cancel out, and only while a whole pair fits: lines = 5
        // takes one pair, for four lines in all, and lines = 3 takes none.
        for (int l = 2; l + 1 < lines; l += 2) {
          Decimal i = draw.cents(100, 50000);
          f.lines.push_back(ledger::Pair{pick(expenses), i});
          f.lines.push_back(ledger::Pair{pick(loans), -i});
        }
        f.memo = "GENERAL ENTRY";
        break;
      }
    }
    slots += 1 + static_cast<int>(f.lines.size());
    r.record(f);
  }
  return r.finish();
}

}  // namespace

BenchBookFacts make_bench_book(BenchBookKind kind, const fs::path& folder) {
  fs::create_directories(folder.parent_path());
  // The names file lies beside the book's folder, not in it, because that folder must not exist
  // before create_book runs.
  const fs::path names = folder.parent_path() / (folder.filename().string() + "-names.csv");
  write_names_csv(names);
  ledger::BookOptions options;
  options.company = kind == BenchBookKind::kLimits ? "LIMITS TRADING CO" : "A YEAR OF TRADING CO";
  // Year and open month must agree with date(), which writes the year 26, and with the fill
  // functions, which reach December.
  options.fiscal_year = 26;
  options.open_month = 12;
  options.today = std::pair{2026, 12};
  options.chart = bench_chart();
  options.names_csv = names;
  options.extra_files = {{"QBK1.HLP", std::string(app::embedded_help_file(1))},
                         {"QBK2.HLP", std::string(app::embedded_help_file(2))}};
  BenchBookFacts facts;
  // The facts are captured by reference and filled in during create_book, so they are ready only
  // once it returns.
  options.fill = [&](const fs::path& staging) {
    facts = kind == BenchBookKind::kLimits ? fill_limits(staging) : fill_year(staging);
  };
  ledger::create_book(folder, options);
  fs::remove(names);
  return facts;
}

}  // namespace qb::bench
