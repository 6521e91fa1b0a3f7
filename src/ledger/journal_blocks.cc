// The journal's block reads: a month index file whole, and runs of line slots, headers and
// marks, each in one read of its file, checked as the single-record readers check them.
#include "ledger/damage.h"
#include "ledger/encoding.h"
#include "ledger/journal.h"

namespace qb::ledger {
namespace {

std::string counted(long n, const char* what) { return std::to_string(n) + " " + what; }

// Record i of a block read of records of `length` bytes.
Bytes record_of(const Bytes& block, int i, int length) {
  auto at = block.begin() + static_cast<long>(i) * length;
  return Bytes(at, at + length);
}

// Records first..first + count - 1 of a file in one read, each decoded whole.
template <class Decode>
auto decode_records(machine::RecordFile& f, int first, int count, int length, Decode&& decode) {
  Bytes block = f.read_records(first, count);
  std::vector<decltype(decode(block))> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(decode(record_of(block, i, length)));
  return out;
}

}  // namespace

void Journal::require_slots(int first, int count) const {
  if (count < 0 || first < 1 || first + count - 1 > slot_count)
    throw LedgerDamage(kLineFile, 0, "line slots " + std::to_string(first) + ".." + std::to_string(first + count - 1) +
                                         " are outside the " + counted(slot_count, "line slots") + " in use");
}

void Journal::require_transactions(int first, int count) const {
  if (count < 0 || first < 1 || first + count - 1 > transaction_count)
    throw LedgerDamage(kMasterFile, 0, "transactions " + std::to_string(first) + ".." +
                                           std::to_string(first + count - 1) + " are outside the " +
                                           counted(transaction_count, "transactions") + " recorded");
}

std::vector<IndexEntry> Journal::read_month_entries(int s) {
  open_month_index(s);
  const int entries = directory.entry_count[static_cast<std::size_t>(s)];
  Bytes block = index_->read_records(1, entries);
  std::vector<IndexEntry> out;
  out.reserve(static_cast<std::size_t>(entries));
  for (int d = 1; d <= entries; ++d) {
    IndexEntry e = decode_index_entry(record_of(block, d - 1, kIndexRecordLength));
    check_index_entry(s, d, e, transaction_count, slot_count);
    out.push_back(e);
  }
  return out;
}

std::vector<int> Journal::read_slot_accounts(int first, int count) {
  require_slots(first, count);
  Bytes block = file(line_accounts_).read_records(first, count);
  std::vector<int> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    int account = get_int(block, static_cast<std::size_t>(i) * kLineAccountRecordLength);
    check_line_account(first + i, account, account_count_);
    out.push_back(account);
  }
  return out;
}

std::vector<Decimal> Journal::read_slot_amounts(int first, int count) {
  require_slots(first, count);
  Bytes block = file(lines_).read_records(first + 1, count);
  std::vector<Decimal> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    out.push_back(decode_at(kLineFile, first + i + 1,
                            [&] { return get_decimal(block, static_cast<std::size_t>(i) * kLineRecordLength); }));
  return out;
}

std::vector<TransactionHeader> Journal::read_headers(int first, int count) {
  require_transactions(first, count);
  return decode_records(file(master_), first + 1, count, kMasterRecordLength, decode_header);
}

std::vector<TransactionMarks> Journal::read_marks(int first, int count) {
  require_transactions(first, count);
  return decode_records(file(marks_), first + 1, count, kMarksRecordLength, decode_marks);
}

}  // namespace qb::ledger
