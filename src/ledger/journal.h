#pragma once
// The journal while a program works with it: MASTER.JRN, MSTPNT.JRN, LINE.JRN and
// LINEPNT.JRN open, one month index file open at a time, the counts and the month
// directory in memory. Record layouts are in journal_records.h.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ledger/company.h"
#include "ledger/decimal.h"
#include "ledger/files.h"
#include "ledger/journal_records.h"
#include "machine/dos.h"

namespace qb::ledger {

struct Pair {
  int account = 0;  // account index; 0 = no account
  Decimal amount;   // debit positive
  bool operator==(const Pair&) const = default;
};

// Whether the pairs of a transaction balance: their sum within half a cent of zero.
bool pairs_balance(const Decimal& sum);

struct Transaction {
  int number = 0;
  TransactionHeader header;
  TransactionMarks marks;
  int slot = 0;  // month slot of the date
  IndexEntry entry;
  std::vector<Pair> pairs;        // pairs[0]: the source account and amount; then the lines
  std::vector<Pair> old_amounts;  // the amounts summed per account, in order of appearance
  bool debit = true;              // the source amount is not negative
};

// The amounts of the pairs summed per account, in the order the accounts first appear.
std::vector<Pair> per_account_sums(const std::vector<Pair>& pairs);
// The same into `sums`, which keeps its room.
void per_account_sums_into(const std::vector<Pair>& pairs, std::vector<Pair>& sums);

// The checks every reader of the journal makes: LedgerDamage when an index entry of slot s
// (record d) does not fit a journal of these counts, or a line slot's account index lies
// beyond the chart.
void check_index_entry(int s, int d, const IndexEntry& entry, int transaction_count, int slot_count);
void check_line_account(int k, int account, int account_count);
// LedgerDamage unless transaction t's header holds a date and points back to entry d of
// month slot s, where the transaction was found; returns the month slot of its date.
int check_header_entry(int t, const TransactionHeader& header, int s, int d, const Company& company);
// The same with the company's fiscal start read once (fiscal_start_key).
int check_header_entry(int t, const TransactionHeader& header, int s, int d, int fiscal_start);

class Journal {
 public:
  // `account_count` bounds the account indices a transaction may hold.
  Journal(machine::Dos& dos, const Drives& drives, const Company& company, int account_count);
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Opens the four files, reads both counts and MONTH.JRN, opens the month index file of
  // the open month. A missing file, a missing count record and a count past the end of its
  // file are LedgerDamage. Nothing is ever created or written here: changes go through the
  // batch writer.
  void open();
  void close();

  // Kept in memory while transactions are recorded; the posting batches write them.
  int transaction_count = 0;
  int slot_count = 0;
  MonthDirectory directory;

  void read_counts();
  void read_month_directory();

  // Makes slot s's month index file the open one; the one open before is closed.
  void open_month_index(int s);
  int open_index_slot() const { return index_slot_; }
  const Company& company() const { return company_; }

  IndexEntry read_index_entry(int s, int d);
  Pair read_line_slot(int k);

  Transaction read_transaction(int t);

  // Block reads for scans (journal_blocks.cc), each one read of the file, with the checks
  // of the single-record readers. The whole month index file of slot s: its entry_count
  // entries, empty ones included.
  std::vector<IndexEntry> read_month_entries(int s);
  // Line slots first .. first + count - 1: their account indices (LINEPNT.JRN) and their
  // amounts (LINE.JRN); every slot must be in use. Only the records `wanted` marks ([i] for
  // first + i, all when it is empty) are decoded, into out[i]; the others are left as they
  // are. `out` holds count records.
  using Wanted = std::span<const char>;
  void read_slot_accounts(int first, int count, Wanted wanted, std::span<int> out);
  void read_slot_amounts(int first, int count, Wanted wanted, std::span<Decimal> out);
  // Transactions first .. first + count - 1, the same way: the bytes of their MASTER.JRN
  // records t + 1 (decoded with decode_header_into) and their MSTPNT.JRN marks.
  using HeaderRecord = std::array<std::uint8_t, kMasterRecordLength>;
  void read_header_records(int first, int count, Wanted wanted, std::span<HeaderRecord> out);
  void read_marks(int first, int count, Wanted wanted, std::span<TransactionMarks> out);

 private:
  machine::RecordFile& file(std::unique_ptr<machine::RecordFile>& f);
  std::unique_ptr<machine::RecordFile> open_file(const char* name, int length);
  void require_slots(int first, int count) const;
  void require_transactions(int first, int count) const;
  // Records first .. first + count - 1 of the file in one read, into the block buffer the
  // readers share (grown, never shrunk, so that it is not cleared for every read).
  std::span<const std::uint8_t> read_block(machine::RecordFile& f, int first, int count, int length);

  machine::Dos& dos_;
  Drives drives_;
  Company company_;
  int account_count_;
  std::unique_ptr<machine::RecordFile> master_, marks_, lines_, line_accounts_, index_;
  int index_slot_ = -1;
  machine::Bytes block_;
};

}  // namespace qb::ledger
