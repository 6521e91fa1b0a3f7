/*
 * Gathers everything a transaction changes into one WriteBatch and commits it once, so a failure
 * on the way leaves file and memory as they were. record_transaction works on a copy of the month
 * directory and on balance records held in a local map. It calls put_working_state last, to add
 * names, counts and directory, then commits, and only afterwards copies the new counts and
 * directory into the journal. Names use names_at_start as the mark of what is already on file.
 */
#include "transactions/posting.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "ledger/account_classes.h"
#include "ledger/encoding.h"
#include "ledger/journal_records.h"
#include "machine/dos_error.h"

namespace qb::transactions {
namespace {

using ledger::Decimal;

std::string journal_path(const PostingBook& book, std::string_view name) {
  return ledger::ledger_path(name, ledger::Disk::Journal, book.drives);
}
std::string data_path(const PostingBook& book, std::string_view name) {
  return ledger::ledger_path(name, ledger::Disk::Data, book.drives);
}

// Record 1 of a counted file with the count put in, after the record as read.
void put_count(ledger::WriteBatch& batch, const std::string& file, machine::RecordFile& records, int count) {
  machine::Bytes now = records.read(1);
  machine::Bytes record = now;
  // Only the count at the start is replaced; the other bytes of record 1 are written back as read.
  ledger::put_int(record, 0, count);
  batch.put_record(file, records.record_length(), 1, std::move(record), std::move(now));
}

machine::Bytes int_record(int value) {
  machine::Bytes record(2, 0);
  ledger::put_int(record, 0, value);
  return record;
}

machine::Bytes amount_record(const Decimal& amount) {
  machine::Bytes record(ledger::kLineRecordLength, 0);
  ledger::put_decimal(record, 0, amount);
  return record;
}

// The same test as in document_default, so the numbers remembered are of the kinds that are
// proposed. It takes an account number, not an index.
bool is_check_or_invoice(int number, int direction) {
  return (ledger::is_cash_account(number) && direction == -1) || (ledger::is_receivables_account(number) && direction == 1);
}

// The pairs of a transaction: the source account and amount first, then the lines.
std::vector<ledger::Pair> pairs_of(const TransactionFields& fields) {
  std::vector<ledger::Pair> pairs;
  // The source pair is added even when the source account is 0, so a transaction with n lines
  // always takes n + 1 line slots.
  pairs.push_back(ledger::Pair{fields.source_account, fields.source_amount});
  for (const auto& line : fields.lines) pairs.push_back(line);
  return pairs;
}

}  // namespace

// Counts and directory are passed in, not taken from the journal, so that a caller can write
// values memory does not hold yet.
void put_working_state(const PostingBook& book, ledger::WriteBatch& batch, int transaction_count, int slot_count,
                       const ledger::MonthDirectory& directory) {
  const std::string addresses = data_path(book, ledger::kAddressFile);
  if (book.names.name_count != book.names.names_at_start)
    ledger::put_added_names(book.names, book.drives,
                            book.writer.file(addresses, ledger::kAddressRecordLength).read(1), batch);
  const std::string lines = journal_path(book, ledger::kLineFile);
  const std::string master = journal_path(book, ledger::kMasterFile);
  put_count(batch, lines, book.writer.file(lines, ledger::kLineRecordLength), slot_count);
  put_count(batch, master, book.writer.file(master, ledger::kMasterRecordLength), transaction_count);
  batch.put_text(journal_path(book, ledger::kMonthFile), ledger::text_of_lines(ledger::month_directory_lines(directory)));
}

void write_working_state(PostingBook& book) {
  ledger::WriteBatch batch;
  put_working_state(book, batch, book.journal.transaction_count, book.journal.slot_count, book.journal.directory);
  book.writer.commit(batch);
  // Moved only after the commit; if that throws, the added names still count as unwritten and go
  // into the next batch.
  book.names.names_at_start = book.names.name_count;
}

long document_value(std::string_view document) { return ledger::whole_value(document); }

// Four numbers place the transaction: t is its number, s its month slot, d its entry in that
// month's index and f its first line slot. New modes take the next free t and f, while changing
// modes keep the loaded ones and therefore need `loaded`. The effect on each account is summed
// first, an old effect is taken off, the journal records are built, and the balances are posted
// last.
int record_transaction(PostingBook& book, PostingMode mode, const TransactionFields& fields,
                       const LoadedTransaction* loaded, ReconcileRun* reconcile) {
  const bool is_new = mode == PostingMode::kEntry || mode == PostingMode::kAutomatic;
  const int year_end = book.company.year_end_month;
  const int account_count = book.chart.account_count;
  ledger::Journal& journal = book.journal;
  ledger::MonthDirectory directory = journal.directory;
  ledger::WriteBatch batch;

  // The pairs of the transaction and their effect on each account.
  const std::vector<ledger::Pair> pairs = pairs_of(fields);
  Decimal sum;
  for (const auto& p : pairs) sum += p.amount;
  if (!ledger::pairs_balance(sum))
    throw std::logic_error("a transaction out of balance by " + sum.to_string() + " was handed over for recording");
  const int n = static_cast<int>(fields.lines.size());
  // Indexed by account from 1, so element 0 stays unused. An account met twice is summed: 100 and
  // -30 give one change of 70.
  std::vector<Decimal> change(static_cast<std::size_t>(account_count) + 1);
  // Pairs outside the chart, such as source account 0, have no balance to change but are still
  // written to the line files.
  for (const auto& p : pairs)
    if (p.account >= 1 && p.account <= account_count) change[static_cast<std::size_t>(p.account)] += p.amount;

  const int t = is_new ? journal.transaction_count + 1 : loaded->number;
  const int s = ledger::month_slot(fields.date, book.company);
  const char old_cleared = is_new ? 'N' : loaded->cleared;

  // Balance records touched by this transaction, changed in memory, written in order; each
  // group of them read in joined runs before it is changed.
  std::map<int, ledger::BalanceRecord> touched;
  auto read_balances = [&](std::set<int> accounts) {
    // Records already held are not read again, so changes made by the unposting below are not lost
    // to the state on file.
    for (const auto& [k, record] : touched) accounts.erase(k);
    touched.merge(ledger::read_balances_of(book.balances, accounts));
  };
  auto balance = [&](int k) -> ledger::BalanceRecord& {
    auto it = touched.find(k);
    if (it == touched.end()) it = touched.emplace(k, ledger::read_balance(book.balances, k)).first;
    return it->second;
  };

  int d = 0;
  int f = 0;
  bool moved = false;
  // The line slots are reused in place, so more lines than before would run into the slots of the
  // next transaction.
  if (!is_new && n != loaded->lines)
    throw std::invalid_argument("a changed transaction keeps its " + std::to_string(loaded->lines) + " lines");
  // An amount of 100 changed to 130 leaves 30 to post, if the month stays the same.
  if (!is_new) {
    // A changed transaction: D becomes the new effect less the old one.
    for (const auto& old : loaded->old_amounts)
      if (old.account >= 1 && old.account <= account_count) change[static_cast<std::size_t>(old.account)] -= old.amount;
    // With a new month the old amount is taken out of the old slot and added back to the change.
    // For 100 changed to 130, the old month loses 100 and the new one gets the full 130.
    if (s != loaded->slot) {
      moved = true;
      std::set<int> unposted;
      for (const auto& old : loaded->old_amounts)
        if (old.account >= 1 && old.account <= account_count && !old.amount.is_zero()) unposted.insert(old.account);
      read_balances(unposted);
      for (const auto& old : loaded->old_amounts) {
        if (old.account < 1 || old.account > account_count || old.amount.is_zero()) continue;
        ledger::unpost_from_balances(balance(old.account), loaded->slot, old.amount, year_end);
        change[static_cast<std::size_t>(old.account)] += old.amount;
      }
      // The old index entry is overwritten with an empty one and the old month's count is kept, so
      // its other entries keep their numbers.
      batch.put_record(journal_path(book, ledger::month_index_file(loaded->slot)), ledger::kIndexRecordLength,
                       loaded->entry, ledger::encode_index_entry(ledger::IndexEntry{}));
    }
    f = loaded->first_slot;
  } else {
    f = journal.slot_count + 1;
  }
  if (is_new || moved) {
    directory.entry_count[static_cast<std::size_t>(s)] += 1;
    d = directory.entry_count[static_cast<std::size_t>(s)];
  } else {
    d = loaded->entry;
  }

  // A journal that cannot take the transaction is full, as a full disk is, and nothing is
  // written.
  constexpr int kMaxRecordNumber = ledger::kMaxJournalRecord;
  // The last slot used is f + n, since the source pair takes slot f. This comes before the commit,
  // and so far only local copies have changed.
  if (t > kMaxRecordNumber || f + n > kMaxRecordNumber || d > kMaxRecordNumber)
    throw machine::DosError(machine::dos_code::kDiskFull, journal_path(book, ledger::kLineFile), "write");

  int lowest = 9999;
  int highest = 0;
  // These bounds go into the index entry. They are account indexes and include the source, so
  // without a source account the lowest is 0.
  for (const auto& p : pairs) {
    lowest = std::min(lowest, p.account);
    highest = std::max(highest, p.account);
  }
  // References into the local directory copy. A first of 0 means the month has none yet; a month
  // holding 5 to 9 that receives transaction 3 then runs from 3 to 9.
  int& first = directory.first_transaction[static_cast<std::size_t>(s)];
  int& last = directory.last_transaction[static_cast<std::size_t>(s)];
  if (first == 0 || t < first) first = t;
  if (t > last) last = t;

  // The header carries d and the index entry carries t, so each record leads to the other.
  ledger::TransactionHeader header{fields.date, fields.document, fields.memo, d};
  ledger::TransactionMarks marks{fields.name, fields.cleared, fields.flag};
  // Record 1 of the master file holds the count, so transaction t is record t + 1.
  batch.put_record(journal_path(book, ledger::kMasterFile), ledger::kMasterRecordLength, t + 1,
                   ledger::encode_header(header));
  batch.put_record(journal_path(book, ledger::kMarksFile), ledger::kMarksRecordLength, t + 1,
                   ledger::encode_marks(marks));
  batch.put_record(journal_path(book, ledger::month_index_file(s)), ledger::kIndexRecordLength, d,
                   ledger::encode_index_entry(ledger::IndexEntry{t, f, n, lowest, highest}));
  // The amount file starts with a count record and the account file does not, hence the offset.
  // With f = 10 and n = 2, amounts go to records 11 to 13 and accounts to 10 to 12, the source
  // first.
  for (int i = 0; i <= n; ++i) {
    const auto& p = pairs[static_cast<std::size_t>(i)];
    batch.put_record(journal_path(book, ledger::kLineFile), ledger::kLineRecordLength, f + i + 1,
                     amount_record(p.amount));
    batch.put_record(journal_path(book, ledger::kLineAccountFile), ledger::kLineAccountRecordLength, f + i,
                     int_record(p.account));
  }

  // Losing the cleared mark makes reaches() true for every account, so note_posting runs on the
  // whole chart, also where nothing changed.
  const bool uncleared_again = old_cleared == 'Y' && fields.cleared == 'N';
  const long doc = document_value(fields.document);
  // A reconciliation always visits the account it reconciles, also when the account is
  // only on a line: an item left outstanding there must set its first_uncleared.
  const int reconciled = reconcile && mode == PostingMode::kReconcile ? reconcile->account : 0;
  auto reaches = [&](int k) {
    // The source account is visited even when its change is zero, so an edit of the cleared mark
    // alone still reaches note_posting.
    return !change[static_cast<std::size_t>(k)].is_zero() || k == fields.source_account || k == reconciled ||
           uncleared_again;
  };
  std::set<int> reached;
  for (int k = 1; k <= account_count; ++k)
    if (reaches(k)) reached.insert(k);
  read_balances(reached);
  for (int k = 1; k <= account_count; ++k) {
    const Decimal& dk = change[static_cast<std::size_t>(k)];
    if (!reaches(k)) continue;
    ledger::BalanceRecord& record = balance(k);
    // Only typed entries set the last document, not automatic copies or edits. The number is taken
    // as it is, even if lower: 90 after 100 makes the next proposal 91.
    if (k == fields.source_account && doc > 0 && mode == PostingMode::kEntry &&
        is_check_or_invoice(book.chart.account_number(k), fields.direction))
      record.last_document = Decimal(static_cast<long long>(doc));
    ledger::post_to_balances(record, s, dk, year_end);
    ledger::note_posting(record, t, fields.cleared != 'N');
    // The flag lives in the caller's ReconcileRun, so later transactions of the same run leave
    // first_uncleared alone.
    if (k == reconciled && fields.cleared == 'N' && !reconcile->first_uncleared_set) {
      record.first_uncleared = t;
      reconcile->first_uncleared_set = true;
    }
  }
  std::string balance_file = data_path(book, ledger::kCurrentBalanceFile);
  // Goes over touched, not reached: an account dropped while the month moved has a change of zero,
  // yet its unposted record must be written.
  for (const auto& [k, record] : touched)
    batch.put_record(balance_file, ledger::kBalanceRecordLength, k, ledger::encode_balance(record));

  const int transaction_count = is_new ? t : journal.transaction_count;
  const int slot_count = is_new ? f + n : journal.slot_count;
  put_working_state(book, batch, transaction_count, slot_count, directory);
  book.writer.commit(batch);

  // Memory follows only once the commit has returned; if it throws, the journal still has its
  // former counts and directory.
  journal.transaction_count = transaction_count;
  journal.slot_count = slot_count;
  journal.directory = directory;
  book.names.names_at_start = book.names.name_count;
  return t;
}

}  // namespace qb::transactions
