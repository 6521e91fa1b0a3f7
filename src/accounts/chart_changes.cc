/*
 * Builds the write batches that insert, remove or retitle an account. An account's index is its
 * place in number order and its record number in the three balance files; its chart record is one
 * higher, because record 1 holds the count. The journal stores the same index in its line slots
 * and month entries, so an insertion or removal has to shift all of these files in one batch.
 * Files are only read here: finish adds the order file and returns the batch together with the
 * chart as it will be afterwards.
 */
#include "accounts/chart_changes.h"

#include <functional>
#include <stdexcept>

#include "ledger/balances.h"
#include "ledger/damage.h"
#include "ledger/encoding.h"

namespace qb::accounts {
namespace {

using ledger::Disk;

struct BalanceFile {
  const char* name;
  int record_length;
};
// Insertion, removal and the removal check all loop over this table, so the three files keep one
// record per account in step.
constexpr BalanceFile kBalanceFiles[] = {{ledger::kCurrentBalanceFile, ledger::kBalanceRecordLength},
                                         {ledger::kPreviousBalanceFile, ledger::kBalanceRecordLength},
                                         {ledger::kBudgetFile, ledger::kBudgetRecordLength}};

std::string path(const ChartBook& book, std::string_view name, Disk disk) {
  return ledger::ledger_path(name, disk, book.drives);
}

machine::RecordFile& file(const ChartBook& book, std::string_view name, Disk disk, int length) {
  return book.writer.file(path(book, name, disk), length);
}

std::string counted(int count, const char* what) { return std::to_string(count) + " " + what; }

machine::RecordFile& balance_file(const ChartBook& book, const BalanceFile& b, int accounts) {
  machine::RecordFile& f = file(book, b.name, Disk::Data, b.record_length);
  ledger::require_records(f, accounts, "ACNAME.ACT counts " + counted(accounts, "accounts"));
  return f;
}

machine::RecordFile& chart_file(const ChartBook& book, int accounts) {
  machine::RecordFile& f = file(book, ledger::kAccountFile, Disk::Data, ledger::kAccountRecordLength);
  // One record more than there are accounts, for the count record at the front.
  ledger::require_records(f, accounts + 1, "ACNAME.ACT counts " + counted(accounts, "accounts"));
  return f;
}

// Index 0 passes as no account. With 40 accounts, 0 to 40 are accepted and 41 or -1 is reported as
// damage, instead of being shifted to a place that looks valid.
int account_index_at(const machine::Bytes& record, std::size_t offset, int accounts, const char* file, long n) {
  int a = ledger::get_int(record, offset);
  if (a < 0 || a > accounts)
    throw ledger::LedgerDamage(file, n, "account index " + std::to_string(a) + " is outside the chart of " +
                                            counted(accounts, "accounts"));
  return a;
}

// Every account index in the journal through `renumber` (0, no account, stays 0).
void renumber_journal(const ChartBook& book, int accounts, const std::function<int(int)>& renumber,
                      ledger::WriteBatch& batch) {
  const std::string lines = path(book, ledger::kLineAccountFile, Disk::Journal);
  machine::RecordFile& pointers = book.writer.file(lines, ledger::kLineAccountRecordLength);
  ledger::require_records(pointers, book.slot_count, "LINE.JRN counts " + counted(book.slot_count, "line slots"));
  for (int k = 1; k <= book.slot_count; ++k) {
    const int a = account_index_at(pointers.read(k), 0, accounts, ledger::kLineAccountFile, k);
    // Slots whose index stays the same are not written, so the batch holds just the records that
    // change.
    if (renumber(a) == a) continue;
    machine::Bytes record(ledger::kLineAccountRecordLength, 0);
    ledger::put_int(record, 0, renumber(a));
    batch.put_record(lines, ledger::kLineAccountRecordLength, k, record);
  }
  for (int s = 0; s < ledger::kMonthSlots; ++s) {
    const std::string name = ledger::month_index_file(s);
    const std::string index = path(book, name, Disk::Journal);
    machine::RecordFile& entries = book.writer.file(index, ledger::kIndexRecordLength);
    const int count = book.directory.entry_count[static_cast<std::size_t>(s)];
    ledger::require_records(entries, count, "MONTH.JRN counts " + counted(count, "entries"));
    for (int d = 1; d <= count; ++d) {
      const machine::Bytes record = entries.read(d);
      ledger::IndexEntry e = ledger::decode_index_entry(record);
      // A highest account above kAllAccountsAbove is a marker and not an index. Such entries, like
      // empty ones, must be skipped before the range check below, which would report the marker as
      // damage.
      if (e.empty() || e.highest_account > ledger::kAllAccountsAbove) continue;
      // Called for the check alone; the results are dropped because the decoded entry supplies the
      // values.
      account_index_at(record, 6, accounts, name.c_str(), d);
      account_index_at(record, 8, accounts, name.c_str(), d);
      ledger::IndexEntry moved = e;
      // Both bounds shift by the same rule as the line slots, so the entry still spans the
      // accounts it spanned before.
      moved.lowest_account = renumber(e.lowest_account);
      moved.highest_account = renumber(e.highest_account);
      if (moved.lowest_account != e.lowest_account || moved.highest_account != e.highest_account)
        batch.put_record(index, ledger::kIndexRecordLength, d, ledger::encode_index_entry(moved));
    }
  }
}

// ACNAME.ACT record 1 with the new count, the rest of it kept.
void put_account_count(const ChartBook& book, machine::RecordFile& chart, int count, ledger::WriteBatch& batch) {
  machine::Bytes header = chart.read(1);
  ledger::put_int(header, 0, count);
  batch.put_record(path(book, ledger::kAccountFile, Disk::Data), ledger::kAccountRecordLength, 1, header);
}

// `texts` is the chart after the change, with element 0 not an account. The order file is derived
// from the chart rebuilt from it, so the file and the returned chart agree.
ChartChange finish(const ChartBook& book, std::vector<std::string> texts, ledger::WriteBatch batch) {
  ChartChange change{std::move(batch), ledger::build_chart(texts)};
  change.batch.put_text(path(book, ledger::kAccountOrderFile, Disk::Data),
                        ledger::text_of_lines(ledger::account_order_lines(change.chart)));
  return change;
}

std::string account_text(int number, std::string_view title) {
  std::string digits = std::to_string(number);
  // Pads the number to four digits: 150 and CASH give "0150 CASH". The minimum keeps the unsigned
  // subtraction from wrapping when a number has more than four digits.
  return std::string(4 - std::min<std::size_t>(4, digits.size()), '0') + digits + " " +
         std::string(title.substr(0, ledger::kTitleWidth));
}

void require_account(const ledger::Chart& chart, int k) {
  if (k < 1 || k > chart.account_count) throw std::out_of_range("no account index " + std::to_string(k));
}

}  // namespace

// Relies on the accounts standing in ascending number order. Among 100, 200 and 300, the number
// 250 gets index 3; a number above them all, or an empty chart, gives the count plus one.
int insert_position(const ledger::Chart& chart, int number) {
  for (int k = 1; k <= chart.account_count; ++k)
    if (chart.account_number(k) > number) return k;
  return chart.account_count + 1;
}

// Returns 0 when no account has the number, which is free for that use because indexes start at 1.
int index_of_number(const ledger::Chart& chart, int number) {
  for (int k = 1; k <= chart.account_count; ++k)
    if (chart.account_number(k) == number) return k;
  return 0;
}

// An account may go only if all its slots in the current, previous and budget files are zero and
// no line slot names it. A budget alone is therefore enough to keep it.
Removal removal_check(const ChartBook& book, const ledger::Chart& chart, int k) {
  require_account(chart, k);
  for (const BalanceFile& b : kBalanceFiles) {
    const machine::Bytes record = balance_file(book, b, chart.account_count).read(k);
    // Each slot is an 8-byte number, so slot s starts at byte 8 * s. decode_at is given the file
    // and record for the case that one cannot be decoded.
    for (int s = 0; s < ledger::kSlots; ++s)
      if (!ledger::decode_at(b.name, k, [&] { return ledger::get_decimal(record, 8 * static_cast<std::size_t>(s)); })
               .is_zero())
        return Removal::kHasBalance;
  }
  machine::RecordFile& pointers =
      file(book, ledger::kLineAccountFile, Disk::Journal, ledger::kLineAccountRecordLength);
  ledger::require_records(pointers, book.slot_count, "LINE.JRN counts " + counted(book.slot_count, "line slots"));
  for (int s = 1; s <= book.slot_count; ++s)
    if (ledger::get_int(pointers.read(s), 0) == k) return Removal::kHasPostings;
  return Removal::kAllowed;
}

ChartChange insert_account(const ChartBook& book, const ledger::Chart& chart, int number, std::string_view title) {
  const int count = chart.account_count;
  // Tested before any file is opened or any record is put in the batch.
  if (count >= ledger::kMaxAccounts) throw std::length_error("the chart holds 250 accounts");
  const int p = insert_position(chart, number);
  ledger::WriteBatch batch;
  machine::RecordFile& accounts = chart_file(book, count);
  const std::string chart_path = path(book, ledger::kAccountFile, Disk::Data);
  // Account j sits in record j + 1 and moves to j + 2. With 3 accounts and p = 2, records 4 and 3
  // go to 5 and 4, and the new account takes record 3. The reads happen while the batch is being
  // built, so they get the contents from before the change.
  for (int j = count; j >= p; --j) batch.put_record(chart_path, ledger::kAccountRecordLength, j + 2, accounts.read(j + 1));
  batch.put_record(chart_path, ledger::kAccountRecordLength, p + 1, ledger::encode_account(number, title));
  put_account_count(book, accounts, count + 1, batch);
  for (const BalanceFile& b : kBalanceFiles) {
    machine::RecordFile& f = balance_file(book, b, count);
    const std::string balances = path(book, b.name, Disk::Data);
    for (int j = count; j >= p; --j) batch.put_record(balances, b.record_length, j + 1, f.read(j));
    // Record p must be cleared explicitly: unless the account goes at the end, it still holds the
    // amounts of the account that moved to p + 1.
    batch.put_record(balances, b.record_length, p, machine::Bytes(static_cast<std::size_t>(b.record_length), 0));
  }
  // Since p is at least 1, index 0 is left alone. With p = 2, index 1 stays and 2 becomes 3.
  renumber_journal(book, count, [p](int a) { return a >= p ? a + 1 : a; }, batch);
  std::vector<std::string> texts = chart.account_text;
  texts.insert(texts.begin() + p, account_text(number, title));
  return finish(book, std::move(texts), std::move(batch));
}

// The reverse of insert_account: later accounts close the gap and each file loses its last record.
// The caller is expected to have asked removal_check first, as balances are not looked at here.
ChartChange remove_account(const ChartBook& book, const ledger::Chart& chart, int k) {
  require_account(chart, k);
  const int count = chart.account_count;
  ledger::WriteBatch batch;
  machine::RecordFile& accounts = chart_file(book, count);
  const std::string chart_path = path(book, ledger::kAccountFile, Disk::Data);
  // Removing account 2 of 4 copies records 4 and 5 to 3 and 4. For the last account the loop does
  // nothing and the cut alone removes it.
  for (int j = k; j < count; ++j) batch.put_record(chart_path, ledger::kAccountRecordLength, j + 1, accounts.read(j + 2));
  put_account_count(book, accounts, count - 1, batch);
  // `count` records remain: the count record and count - 1 accounts. The balance files have no
  // such leading record and are cut to count - 1.
  batch.cut_file(chart_path, ledger::kAccountRecordLength, count);
  for (const BalanceFile& b : kBalanceFiles) {
    machine::RecordFile& f = balance_file(book, b, count);
    const std::string balances = path(book, b.name, Disk::Data);
    for (int j = k; j < count; ++j) batch.put_record(balances, b.record_length, j, f.read(j + 1));
    batch.cut_file(balances, b.record_length, count - 1);
  }
  renumber_journal(book, count,
                   [k](int a) {
                     // There is no index left to give such a line. The exception comes while the
                     // batch is still being built, so the batch is dropped and nothing is written.
                     // It also covers a month entry whose bound is this account.
                     if (a == k) throw std::logic_error("a line slot posts to account index " + std::to_string(k));
                     return a > k ? a - 1 : a;
                   },
                   batch);
  std::vector<std::string> texts = chart.account_text;
  texts.erase(texts.begin() + k);
  return finish(book, std::move(texts), std::move(batch));
}

ChartChange retitle_account(const ChartBook& book, const ledger::Chart& chart, int k, std::string_view title) {
  require_account(chart, k);
  machine::RecordFile& accounts = chart_file(book, chart.account_count);
  // The first integer of the record carries a value above its last two digits. It is read back and
  // passed to encode_account so that a new title does not lose it: 312 gives 3.
  const int hundreds = ledger::get_int(accounts.read(k + 1), 0) / 100;
  const int number = chart.account_number(k);
  ledger::WriteBatch batch;
  batch.put_record(path(book, ledger::kAccountFile, Disk::Data), ledger::kAccountRecordLength, k + 1,
                   ledger::encode_account(number, title, hundreds));
  std::vector<std::string> texts = chart.account_text;
  texts[static_cast<std::size_t>(k)] = account_text(number, title);
  // Number and index stay, so no balance or journal record moves. The order file is still
  // rewritten, because a new title can change the title order.
  return finish(book, std::move(texts), std::move(batch));
}

}  // namespace qb::accounts
