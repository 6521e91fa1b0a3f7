#include "transactions/report_types.h"

#include "common/errors.h"
#include "ledger/balances.h"
#include "transactions/locations.h"
#include "transactions/report_lines.h"
#include "transactions/tables.h"

namespace qb::transactions {
namespace {

using ledger::Decimal;

// The month slot before the fiscal year has no month name of its own.
const std::string& month_name(int slot) {
  static const std::string kBeforeTheYear = "BEFORE THE YEAR";
  return slot == 0 ? kBeforeTheYear : tables().month_names[static_cast<std::size_t>(slot)];
}

class Listing : public MatchHandler {
 public:
  Listing(TransactionsState& st, ReportPages& pages) : st_(st), pages_(pages) {}

 protected:
  const std::string& account_text(int k) const { return st_.chart.account_text[static_cast<std::size_t>(k)]; }
  const std::string& name_text(int n) const {
    static const std::string kNone;
    return n > 0 && n <= st_.names.name_count ? st_.names.name_text[static_cast<std::size_t>(n)] : kNone;
  }
  // The line being written, built in place at the end of the pages' text.
  std::string& new_line() { return pages_.line_room(); }
  void write_line() { pages_.line_written(); }
  // The start of the transaction line; `account` >= 0 puts that account in place of the
  // name (NAMES).
  void append_transaction_line(std::string& out, const ledger::Transaction& t, int account = -1) const {
    report::TransactionLine line;
    line.number = t.number;
    line.date = t.header.date;
    line.document = t.header.document;
    line.memo = t.header.memo;
    line.flag = t.marks.flag;
    line.cleared = t.marks.cleared;
    line.account = account >= 0;
    line.name_or_account = account >= 0 ? account_text(account) : name_text(t.marks.name);
    report::append_transaction_line(out, line, st_.company.european_dates);
  }
  ledger::BalanceRecord balance_of(int k) {
    ledger::BalanceRecord record;
    common::guarded(st_.ui, location::kReadBalance, [&] { record = ledger::read_balance(*st_.balances, k); });
    return record;
  }

  TransactionsState& st_;
  ReportPages& pages_;
};

// Every transaction, its source account line and its distribution lines, a blank line
// between two transactions.
class JournalListing : public Listing {
 public:
  using Listing::Listing;
  MatchEnd handle_match(const SearchMatch& m) override {
    const ledger::Transaction& t = m.transaction;
    pages_.counted_line();
    append_transaction_line(new_line(), t);
    write_line();
    for (const ledger::Pair& p : t.pairs) {
      pages_.counted_line();
      report::append_account_line(new_line(), account_text(p.account), p.amount);
      write_line();
    }
    pages_.counted_line();
    return MatchEnd::kNext;
  }
};

// The source amounts with their running sum.
class SpecialListing : public Listing {
 public:
  using Listing::Listing;
  MatchEnd handle_match(const SearchMatch& m) override {
    const ledger::Transaction& t = m.transaction;
    const ledger::Pair& source = t.pairs.front();
    balance_ += source.amount;
    pages_.counted_line();
    append_transaction_line(new_line(), t);
    write_line();
    pages_.counted_line();
    report::append_account_line(new_line(), account_text(source.account), source.amount, balance_);
    write_line();
    pages_.uncounted_line();
    return MatchEnd::kNext;
  }

 private:
  Decimal balance_;
};

// The transactions of one name after its heading, with the amount on the account asked
// for and their running sum.
class NamesListing : public Listing {
 public:
  NamesListing(TransactionsState& st, ReportPages& pages) : Listing(st, pages) {}
  void listing(int name) { name_ = name; }
  MatchEnd handle_match(const SearchMatch& m) override {
    const ledger::Transaction& t = m.transaction;
    if (name_ != group_) {
      pages_.counted_line();
      pages_.counted_line();
      balance_ = Decimal();
      pages_.text(report::blanks(28) + name_text(name_));
      pages_.uncounted_line();
      group_ = name_;
    }
    // The source amount, or with an account criterion the first pair in its window.
    const ledger::Pair& pair = t.pairs[static_cast<std::size_t>(m.first_pair)];
    balance_ += pair.amount;
    pages_.counted_line();
    std::string& line = new_line();
    append_transaction_line(line, t, pair.account);
    report::append_placed_amount(line, pair.amount, balance_);
    write_line();
    return MatchEnd::kNext;
  }

 private:
  int name_ = 0;
  int group_ = 0;
  Decimal balance_;
};

// One account's ledger: its opening balance, every pair of its transactions on it with
// the balance after it, and an EXCEPTIONS line when the balance so reached is not the
// balance file's.
class AccountListing : public Listing {
 public:
  AccountListing(TransactionsState& st, ReportPages& pages, const SearchCriteria& criteria)
      : Listing(st, pages), criteria_(criteria) {}

  void start(int account) {
    account_ = account;
    listed_ = false;
  }
  MatchEnd handle_match(const SearchMatch& m) override {
    const ledger::Transaction& t = m.transaction;
    if (!listed_) {
      listed_ = true;
      pages_.counted_line();
      pages_.counted_line();
      balance_ = opening_balance();
      pages_.text(report::opening_line(account_text(account_), balance_));
    }
    for (const ledger::Pair& p : t.pairs) {
      if (p.account != account_) continue;
      balance_ += p.amount;
      pages_.counted_line();
      std::string& line = new_line();
      append_transaction_line(line, t);
      report::append_placed_amount(line, p.amount, balance_);
      write_line();
    }
    return MatchEnd::kNext;
  }
  void finish() {
    if (!listed_) return;
    pages_.counted_line();
    const Decimal month = balance_of(account_).slot[static_cast<std::size_t>(criteria_.last_month)];
    Decimal difference = month - balance_;
    if (difference.abs() >= *Decimal::parse("0.002")) pages_.text(report::exceptions_line(difference, month));
  }

 private:
  // The balance before the beginning month: slot 0 from the first fiscal month, slot 12
  // before January, else the slot of the month before; before the year (slot 0) the
  // year's opening balance, which is slot 0 less what was posted before the year.
  Decimal opening_balance() {
    const ledger::Slots slots = balance_of(account_).slot;
    const int b = criteria_.first_month;
    if (b == st_.company.first_fiscal_month) return slots[0];
    if (b == 1) return slots[12];
    if (b != 0) return slots[static_cast<std::size_t>(b - 1)];
    return slots[0] - posted_before_the_year();
  }
  Decimal posted_before_the_year() {
    struct Sum : MatchHandler {
      int account = 0;
      Decimal total;
      MatchEnd handle_match(const SearchMatch& m) override {
        for (const ledger::Pair& p : m.transaction.pairs)
          if (p.account == account) total += p.amount;
        return MatchEnd::kNext;
      }
    } sum;
    sum.account = account_;
    SearchCriteria before = SearchCriteria::cleared_for(0);
    before.start_account = account_;
    SearchRun quiet(st_);
    quiet.watch_keys = false;
    run_search(st_, before, SearchMode::kAccounts, sum, &quiet);
    return sum.total;
  }

  const SearchCriteria& criteria_;
  int account_ = 0;
  bool listed_ = false;
  Decimal balance_;
};

// The positions in number order of the accounts an ACCOUNTS report covers: all (position
// 0 being "no source account"), the starting account alone, or up to the ending account.
std::pair<int, int> account_positions(const ledger::Chart& chart, const SearchCriteria& c) {
  auto position = [&](int index) {
    for (int p = 0; p <= chart.account_count; ++p)
      if (chart.number_order[static_cast<std::size_t>(p)] == index) return p;
    return 0;
  };
  if (!c.start_account && !c.end_account) return {0, chart.account_count};
  if (!c.end_account) return {position(*c.start_account), position(*c.start_account)};
  if (!c.start_account) return {0, position(*c.end_account)};
  return {position(*c.start_account), position(*c.end_account)};
}

void print_accounts(TransactionsState& st, const SearchCriteria& criteria, ReportPages& pages, SearchRun& run) {
  AccountListing listing(st, pages, criteria);
  auto [first, last] = account_positions(st.chart, criteria);
  for (int p = first; p <= last && !run.stopped; ++p) {
    int k = st.chart.number_order[static_cast<std::size_t>(p)];
    SearchCriteria one = criteria;
    one.start_account = k;
    one.end_account.reset();
    listing.start(k);
    run_search(st, one, SearchMode::kAccounts, listing, &run);
    listing.finish();
  }
}

void print_names(TransactionsState& st, const SearchCriteria& criteria, ReportPages& pages, SearchRun& run) {
  NamesListing listing(st, pages);
  if (criteria.name) {
    listing.listing(*criteria.name);
    run_search(st, criteria, SearchMode::kNames, listing, &run);
    return;
  }
  for (int p = 1; p <= st.names.name_count && !run.stopped; ++p) {
    SearchCriteria one = criteria;
    one.name = st.names.name_order[static_cast<std::size_t>(p)];
    listing.listing(*one.name);
    run_search(st, one, SearchMode::kNames, listing, &run);
  }
}

}  // namespace

ReportHeading report_heading(TransactionsState& st, ReportType type, const SearchCriteria& criteria,
                             const std::string& date_text) {
  ReportHeading h;
  h.type_name = tables().report_types[static_cast<std::size_t>(static_cast<int>(type) - 1)];
  h.company = st.company.name();
  h.date_text = date_text;
  h.balance_column = type != ReportType::kJournal;
  if (type == ReportType::kAccounts) h.months = {month_name(criteria.first_month), month_name(criteria.last_month)};
  return h;
}

void print_listing(TransactionsState& st, ReportType type, const SearchCriteria& criteria, ReportPages& pages,
                   SearchRun& run) {
  switch (type) {
    case ReportType::kJournal: {
      JournalListing listing(st, pages);
      run.one_search = true;
      run_search(st, criteria, search_mode_of(type), listing, &run);
      return;
    }
    case ReportType::kSpecial: {
      SpecialListing listing(st, pages);
      run.one_search = true;
      run_search(st, criteria, search_mode_of(type), listing, &run);
      return;
    }
    case ReportType::kAccounts: print_accounts(st, criteria, pages, run); return;
    case ReportType::kNames: print_names(st, criteria, pages, run); return;
    case ReportType::kChecks: return;
  }
}

}  // namespace qb::transactions
