/*
 * Reads the transaction journal and checks its files against one another, throwing LedgerDamage at
 * the first contradiction. Opening loads the record counts and the month directory, which later
 * reads use as their limits, so it must come before them. One month index is held open at a time
 * and exchanged when another month is asked for. A transaction is put together by going from its
 * master record to the month of its date, from there to an index entry, and on to the run of line
 * slots it names.
 */
#include "ledger/journal.h"

#include <algorithm>
#include <stdexcept>

#include "ledger/damage.h"
#include "ledger/dates.h"
#include "ledger/encoding.h"

namespace qb::ledger {
namespace {
std::string counts(int n, const char* what) { return std::to_string(n) + " " + what; }
}  // namespace

std::vector<Pair> per_account_sums(const std::vector<Pair>& pairs) {
  std::vector<Pair> sums;
  per_account_sums_into(pairs, sums);
  return sums;
}

// Accounts keep the order in which they first appear: 10 for account 3, -15 for account 7 and 5
// for account 3 give 15 for account 3, then -15 for account 7. `sums` is emptied first, so it must
// not be the same vector as `pairs`.
void per_account_sums_into(const std::vector<Pair>& pairs, std::vector<Pair>& sums) {
  sums.clear();
  for (const Pair& p : pairs) {
    auto it = std::find_if(sums.begin(), sums.end(), [&](const Pair& s) { return s.account == p.account; });
    if (it == sums.end()) sums.push_back(p);
    else it->amount += p.amount;
  }
}

Journal::Journal(machine::Dos& dos, const Drives& drives, const Company& company, int account_count)
    : dos_(dos), drives_(drives), company_(company), account_count_(account_count) {}

// The limit itself still counts as balanced, on either side of zero.
bool pairs_balance(const Decimal& sum) { return sum.abs() <= Decimal::from_parts(5, -3); }

std::unique_ptr<machine::RecordFile> Journal::open_file(const char* name, int length) {
  return open_ledger_file(dos_, ledger_path(name, Disk::Journal, drives_), length);
}

// Use before open() or after close() is a caller's mistake, hence logic_error and not
// LedgerDamage.
machine::RecordFile& Journal::file(std::unique_ptr<machine::RecordFile>& f) {
  if (!f) throw std::logic_error("journal files are not open");
  return *f;
}

void Journal::open() {
  master_ = open_file(kMasterFile, kMasterRecordLength);
  marks_ = open_file(kMarksFile, kMarksRecordLength);
  lines_ = open_file(kLineFile, kLineRecordLength);
  line_accounts_ = open_file(kLineAccountFile, kLineAccountRecordLength);
  read_counts();
  read_month_directory();
  // Forgets an index left from an earlier opening. Otherwise open_month_index would return at once
  // for the same month and skip the check against the directory just read.
  index_slot_ = -1;
  index_.reset();
  open_month_index(directory.open_month);
}

void Journal::close() {
  // Files that are not open are passed over, so closing twice, or after an open() that failed
  // halfway, does no harm.
  for (auto* f : {&master_, &marks_, &lines_, &line_accounts_, &index_}) {
    if (*f) (*f)->close();
    f->reset();
  }
  index_slot_ = -1;
}

void Journal::read_counts() {
  // Record 1 of each holds its count: a file without it is no empty journal but damage.
  require_records(file(master_), 1, "MASTER.JRN holds the transaction count in record 1");
  require_records(file(lines_), 1, "LINE.JRN holds the line slot count in record 1");
  int t = read_count(file(master_));
  int k = read_count(file(lines_));
  if (t < 0) throw LedgerDamage(kMasterFile, 1, "the transaction count " + std::to_string(t) + " is negative");
  if (k < 0) throw LedgerDamage(kLineFile, 1, "the line slot count " + std::to_string(k) + " is negative");
  if (t > 0) {
    require_records(*master_, t + 1, "MASTER.JRN counts " + counts(t, "transactions"));
    require_records(*marks_, t + 1, "MASTER.JRN counts " + counts(t, "transactions"));
  }
  // LINE.JRN has its count in record 1 and the account file has none, so 10 slots need 11 records
  // in the first and 10 in the second.
  if (k > 0) {
    require_records(*lines_, k + 1, "LINE.JRN counts " + counts(k, "line slots"));
    require_records(*line_accounts_, k, "LINE.JRN counts " + counts(k, "line slots"));
  }
  // Stored only after the checks above, so a throw leaves the former counts in place.
  transaction_count = t;
  slot_count = k;
}

void Journal::read_month_directory() {
  directory = parse_month_directory(read_text_lines(dos_, ledger_path(kMonthFile, Disk::Journal, drives_)));
}

void Journal::open_month_index(int s) {
  if (s == index_slot_ && index_) return;
  std::string name = month_index_file(s);
  if (index_) index_->close();
  // The old index is given up before the new one is opened. If that opening or the size check
  // throws, no index counts as open and the next call tries again.
  index_.reset();
  index_slot_ = -1;
  auto f = open_ledger_file(dos_, ledger_path(name, Disk::Journal, drives_), kIndexRecordLength);
  int entries = directory.entry_count[static_cast<std::size_t>(s)];
  require_records(*f, entries, "MONTH.JRN counts " + counts(entries, "entries") + " for " + name);
  index_ = std::move(f);
  index_slot_ = s;
}

void check_index_entry(int s, int d, const IndexEntry& e, int transaction_count, int slot_count) {
  // An empty entry passes unchecked, so callers that need a transaction must compare its number
  // themselves, as read_transaction does.
  if (e.empty()) return;
  auto damage = [&](const std::string& problem) { return LedgerDamage(month_index_file(s), d, problem); };
  if (e.transaction < 0 || e.transaction > transaction_count)
    throw damage("transaction " + std::to_string(e.transaction) + " is past the transaction count " +
                 std::to_string(transaction_count));
  if (e.lines < 0) throw damage("the number of lines " + std::to_string(e.lines) + " is negative");
  if (e.first_slot < 1 || e.first_slot + e.lines > slot_count)
    throw damage("line slots " + std::to_string(e.first_slot) + ".." + std::to_string(e.first_slot + e.lines) +
                 " lie outside the " + counts(slot_count, "line slots") + " in use");
}

// Index 0 is accepted besides 1 to account_count.
void check_line_account(int k, int account, int account_count) {
  if (account < 0 || account > account_count)
    throw LedgerDamage(kLineAccountFile, k, "account index " + std::to_string(account) +
                                                " is beyond the chart of " + counts(account_count, "accounts"));
}

namespace {

// Shared by both check_header_entry overloads, which differ only in how they turn the date into a
// month slot; an empty date_slot means the date could not be read. The header must point back to
// the very entry it was reached from.
int checked_header_slot(int t, const TransactionHeader& header, int s, int d, std::optional<int> date_slot) {
  if (!date_slot) throw LedgerDamage(kMasterFile, t + 1, "the date \"" + header.date + "\" is no YYMMDD date");
  const int slot = *date_slot;
  if (slot != s || header.index_entry != d)
    throw LedgerDamage(kMasterFile, t + 1,
                       "points to entry " + std::to_string(header.index_entry) + " of " + month_index_file(slot) +
                           ", but entry " + std::to_string(d) + " of " + month_index_file(s) + " holds the transaction");
  return slot;
}

}  // namespace

int check_header_entry(int t, const TransactionHeader& header, int s, int d, const Company& company) {
  return checked_header_slot(t, header, s, d, month_slot_of_date(header.date, company));
}

int check_header_entry(int t, const TransactionHeader& header, int s, int d, int fiscal_start) {
  return checked_header_slot(t, header, s, d, month_slot_of_date(header.date, fiscal_start));
}

// May exchange the open index file, so reading entries month by month saves reopening. The range
// is checked against the directory's count, not the file's size, which may be larger.
IndexEntry Journal::read_index_entry(int s, int d) {
  open_month_index(s);
  int entries = directory.entry_count[static_cast<std::size_t>(s)];
  if (d < 1 || d > entries)
    throw LedgerDamage(month_index_file(s), 0,
                       "entry " + std::to_string(d) + " asked for, the month holds " + counts(entries, "entries"));
  IndexEntry e = decode_index_entry(index_->read(d));
  check_index_entry(s, d, e, transaction_count, slot_count);
  return e;
}

Pair Journal::read_line_slot(int k) {
  if (k < 1 || k > slot_count)
    throw LedgerDamage(kLineFile, 0, "line slot " + std::to_string(k) + " is outside the " +
                                         counts(slot_count, "line slots") + " in use");
  Pair p;
  // Slot k is record k here but record k + 1 of LINE.JRN, where the count takes up record 1.
  p.account = get_int(file(line_accounts_).read(k), 0);
  check_line_account(k, p.account, account_count_);
  p.amount = decode_at(kLineFile, k + 1, [&] { return get_decimal(file(lines_).read(k + 1), 0); });
  return p;
}

Transaction Journal::read_transaction(int t) {
  if (t < 1 || t > transaction_count)
    throw LedgerDamage(kMasterFile, 0, "transaction " + std::to_string(t) + " is outside the " +
                                           counts(transaction_count, "transactions") + " recorded");
  Transaction tr;
  tr.number = t;
  tr.header = decode_header(file(master_).read(t + 1));
  // The date has to be settled before month_slot, whose result indexes the directory below.
  if (!yymmdd_key(tr.header.date))
    throw LedgerDamage(kMasterFile, t + 1, "the date \"" + tr.header.date + "\" is no YYMMDD date");
  tr.marks = decode_marks(file(marks_).read(t + 1));
  tr.slot = month_slot(tr.header.date, company_);
  int d = tr.header.index_entry;
  int entries = directory.entry_count[static_cast<std::size_t>(tr.slot)];
  // read_index_entry would refuse such a number too, but would name the month index; here the
  // damage is placed in the master record that holds the number.
  if (d < 1 || d > entries)
    throw LedgerDamage(kMasterFile, t + 1, "index entry " + std::to_string(d) + " is outside the " +
                                               counts(entries, "entries") + " of " + month_index_file(tr.slot));
  tr.entry = read_index_entry(tr.slot, d);
  // The entry must name this transaction in turn, or the lines of another one would be read as its
  // own.
  if (tr.entry.transaction != t)
    throw LedgerDamage(month_index_file(tr.slot), d,
                       "entry belongs to transaction " + std::to_string(tr.entry.transaction) + ", not " +
                           std::to_string(t));
  for (int i = 0; i <= tr.entry.lines; ++i) tr.pairs.push_back(read_line_slot(tr.entry.first_slot + i));
  tr.old_amounts = per_account_sums(tr.pairs);
  // The sign of the first pair alone decides this, taken from the pairs as stored and not from the
  // sums per account.
  tr.debit = !tr.pairs.front().amount.is_negative();
  return tr;
}

}  // namespace qb::ledger
