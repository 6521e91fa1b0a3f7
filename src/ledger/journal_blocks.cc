// The journal's block reads: a month index file whole, and runs of line slots, headers and
// marks, each in one read of its file, checked as the single-record readers check them.
#include <algorithm>

#include "ledger/damage.h"
#include "ledger/encoding.h"
#include "ledger/journal.h"

namespace qb::ledger {
namespace {

std::string counted(long n, const char* what) { return std::to_string(n) + " " + what; }

// `i` counts from the start of the run and not from slot or transaction 1; an empty span wants
// every record.
bool is_wanted(Journal::Wanted wanted, int i) { return wanted.empty() || wanted[static_cast<std::size_t>(i)]; }

int int_at(ByteView block, std::size_t offset) { return int_of_bytes(block[offset], block[offset + 1]); }

}  // namespace

// The view returned points into `block_`, which the next call overwrites and may move, so a reader
// must finish decoding before it reads another block. The view is cut to `size` because the buffer
// may still be longer from an earlier read.
ByteView Journal::read_block(machine::RecordFile& f, int first, int count, int length) {
  const auto size = static_cast<std::size_t>(std::max(count, 0)) * static_cast<std::size_t>(length);
  if (block_.size() < size) block_.resize(size);
  f.read_records_into(first, count, block_.data());
  return ByteView(block_.data(), size);
}

// An empty run passes even just past the end: with 10 slots in use, first 11 and count 0 give 10 >
// 10, which is false. First 8 with count 3 passes too, and count 4 throws.
void Journal::require_slots(int first, int count) const {
  if (count < 0 || first < 1 || first + count - 1 > slot_count)
    throw LedgerDamage(kLineFile, 0, "line slots " + std::to_string(first) + ".." + std::to_string(first + count - 1) +
                                         " are outside the " + counted(slot_count, "line slots") + " in use");
}

// Checks transaction numbers, not record numbers; the readers add the one for the count record
// afterwards.
void Journal::require_transactions(int first, int count) const {
  if (count < 0 || first < 1 || first + count - 1 > transaction_count)
    throw LedgerDamage(kMasterFile, 0, "transactions " + std::to_string(first) + ".." +
                                           std::to_string(first + count - 1) + " are outside the " +
                                           counted(transaction_count, "transactions") + " recorded");
}

// The index file has to be opened first, since `index_` is whatever month was open before. The
// directory says how many entries to read, not the size of the file.
std::vector<IndexEntry> Journal::read_month_entries(int s) {
  open_month_index(s);
  const int entries = directory.entry_count[static_cast<std::size_t>(s)];
  const ByteView block = read_block(*index_, 1, entries, kIndexRecordLength);
  std::vector<IndexEntry> out;
  out.reserve(static_cast<std::size_t>(entries));
  for (int d = 1; d <= entries; ++d) {
    // Entry d is record d, so entry 1 starts at byte 0.
    std::size_t at = static_cast<std::size_t>(d - 1) * kIndexRecordLength;
    IndexEntry e{int_at(block, at), int_at(block, at + 2), int_at(block, at + 4), int_at(block, at + 6),
                 int_at(block, at + 8)};
    check_index_entry(s, d, e, transaction_count, slot_count);
    out.push_back(e);
  }
  return out;
}

void Journal::read_slot_accounts(int first, int count, Wanted wanted, std::span<int> out) {
  require_slots(first, count);
  // Slot k is record k in this file, while in LINE.JRN it is record k + 1.
  const ByteView block = read_block(file(line_accounts_), first, count, kLineAccountRecordLength);
  for (int i = 0; i < count; ++i) {
    if (!is_wanted(wanted, i)) continue;
    int account = int_at(block, static_cast<std::size_t>(i) * kLineAccountRecordLength);
    check_line_account(first + i, account, account_count_);
    out[static_cast<std::size_t>(i)] = account;
  }
}

void Journal::read_slot_amounts(int first, int count, Wanted wanted, std::span<Decimal> out) {
  require_slots(first, count);
  // Record 1 holds the slot count, so slots 5..7 are records 6..8.
  const ByteView block = read_block(file(lines_), first + 1, count, kLineRecordLength);
  for (int i = 0; i < count; ++i) {
    if (!is_wanted(wanted, i)) continue;
    out[static_cast<std::size_t>(i)] = decode_at(
        kLineFile, first + i + 1,
        [&] { return decode_decimal(block.subspan(static_cast<std::size_t>(i) * kLineRecordLength, kDecimalBytes)); });
  }
}

void Journal::read_header_records(int first, int count, Wanted wanted, std::span<HeaderRecord> out) {
  require_transactions(first, count);
  const ByteView block = read_block(file(master_), first + 1, count, kMasterRecordLength);
  for (int i = 0; i < count; ++i) {
    if (!is_wanted(wanted, i)) continue;
    auto at = block.begin() + static_cast<long>(i) * kMasterRecordLength;
    // The bytes are copied out because the block buffer is reused by the next read of any kind.
    std::copy(at, at + kMasterRecordLength, out[static_cast<std::size_t>(i)].begin());
  }
}

void Journal::read_marks(int first, int count, Wanted wanted, std::span<TransactionMarks> out) {
  require_transactions(first, count);
  const ByteView block = read_block(file(marks_), first + 1, count, kMarksRecordLength);
  // decode_marks takes a whole record as Bytes, so one buffer serves the run instead of an
  // allocation per transaction.
  Bytes record(kMarksRecordLength);
  for (int i = 0; i < count; ++i) {
    if (!is_wanted(wanted, i)) continue;
    auto at = block.begin() + static_cast<long>(i) * kMarksRecordLength;
    std::copy(at, at + kMarksRecordLength, record.begin());
    out[static_cast<std::size_t>(i)] = decode_marks(record);
  }
}

}  // namespace qb::ledger
