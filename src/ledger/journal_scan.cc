/*
 * Joins the journal's files into one list of transactions held in memory. A Journal is opened
 * first for the counts and the month directory, and these size one block for each file. The walk
 * then goes from month index entry to transaction record to line slots, filling a table addressed
 * by transaction number, so the result comes out in number order whatever the order of the index
 * entries. A failed check leaves by exception, so the caller gets the complete list or nothing.
 */
#include "ledger/journal_scan.h"

#include "ledger/damage.h"
#include "ledger/dates.h"
#include "ledger/encoding.h"

namespace qb::ledger {
namespace {

// Records first .. first + count - 1 of a file, read at once.
class Block {
 public:
  Block(machine::Dos& dos, const std::string& path, int length, long first, long count)
      : length_(static_cast<std::size_t>(length)), first_(first), count_(count) {
    auto file = dos.open_record(path, length);
    // With a count of 0 the check still asks for record first - 1, which is the header record when
    // first is 2.
    require_records(*file, first + count - 1, path.substr(2) + " is counted to record " + std::to_string(first + count - 1));
    bytes_ = file->read_records(first, count);
    file->close();
  }
  machine::Bytes record(long n) const {
    // Callers pass record numbers of the file, not positions in the block: record 5 of a block
    // that starts at record 2 with length 49 begins at byte (5 - 2) * 49 = 147.
    if (n < first_ || n >= first_ + count_) throw std::out_of_range("record " + std::to_string(n) + " outside the block");
    auto at = bytes_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n - first_) * length_);
    return machine::Bytes(at, at + static_cast<std::ptrdiff_t>(length_));
  }

 private:
  std::size_t length_;
  long first_;
  long count_;
  machine::Bytes bytes_;
};

std::string journal_path(std::string_view name, const Drives& drives) {
  return ledger_path(name, Disk::Journal, drives);
}

}  // namespace

std::vector<JournalTransaction> scan_journal(machine::Dos& dos, const Drives& drives, const Company& company,
                                             int account_count) {
  for (const char* name : {kMonthFile, kMasterFile, kMarksFile, kLineFile, kLineAccountFile})
    require_file(dos, journal_path(name, drives));
  for (int s = 0; s < kMonthSlots; ++s) require_file(dos, journal_path(month_index_file(s), drives));

  // The counts and the month directory, with the checks of the programs' own reader.
  Journal journal(dos, drives, company, account_count);
  journal.open();
  const int t_count = journal.transaction_count;
  const int k_count = journal.slot_count;
  const MonthDirectory directory = journal.directory;
  journal.close();

  Block master(dos, journal_path(kMasterFile, drives), kMasterRecordLength, 2, t_count);
  Block marks(dos, journal_path(kMarksFile, drives), kMarksRecordLength, 2, t_count);
  Block amounts(dos, journal_path(kLineFile, drives), kLineRecordLength, 2, k_count);
  Block accounts(dos, journal_path(kLineAccountFile, drives), kLineAccountRecordLength, 1, k_count);

  // One place for each number 0..t_count; a number of 0 in a place means that no index entry has
  // led to it yet.
  std::vector<JournalTransaction> found(static_cast<std::size_t>(t_count) + 1);
  for (int s = 0; s < kMonthSlots; ++s) {
    const std::string index_name = month_index_file(s);
    const int entries = directory.entry_count[static_cast<std::size_t>(s)];
    Block index(dos, journal_path(index_name, drives), kIndexRecordLength, 1, entries);
    for (int d = 1; d <= entries; ++d) {
      IndexEntry e = decode_index_entry(index.record(d));
      if (e.empty()) continue;
      // This comes before the entry's numbers are used as a subscript and as record numbers.
      check_index_entry(s, d, e, t_count, k_count);
      const int t = e.transaction;
      JournalTransaction& tr = found[static_cast<std::size_t>(t)];
      if (tr.number != 0)
        throw LedgerDamage(index_name, d, "transaction " + std::to_string(t) + " is entered a second time");
      tr.number = t;
      tr.header = decode_header(master.record(t + 1));
      tr.slot = check_header_entry(t, tr.header, s, d, company);
      tr.marks = decode_marks(marks.record(t + 1));
      // The bound is inclusive because the source pair comes before the lines: first slot 10 with
      // 2 lines reads slots 10, 11 and 12.
      for (int i = 0; i <= e.lines; ++i) {
        const int k = e.first_slot + i;
        Pair p;
        p.account = get_int(accounts.record(k), 0);
        check_line_account(k, p.account, account_count);
        // The amount of slot k is one record further on than its account, because only the amounts
        // file has a header record.
        p.amount = decode_at(kLineFile, k + 1, [&] { return get_decimal(amounts.record(k + 1), 0); });
        tr.pairs.push_back(p);
      }
    }
  }
  std::vector<JournalTransaction> transactions;
  // Numbers that no index entry led to are left out, so a transaction's position in the result
  // need not match its number.
  for (auto& tr : found)
    if (tr.number != 0) transactions.push_back(std::move(tr));
  return transactions;
}

}  // namespace qb::ledger
