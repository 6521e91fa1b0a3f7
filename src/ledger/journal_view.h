#pragma once
// A scan's view of the journal: each month index file read whole, and the records of the
// transactions and line slots the scan asks for read in joined blocks (a few reads for a
// whole month, never one read per record) and kept until forget(), in little memory (a
// year of the most transactions a journal holds in about 2.5 MB). The view only reads; a
// caller that records transactions while it scans forgets what the view holds.
//
// REQUIRES: the journal is open; records are fetched before they are asked for.
#include <array>
#include <optional>
#include <vector>

#include "ledger/journal.h"
#include "ledger/record_spans.h"

namespace qb::ledger {

class JournalView {
 public:
  explicit JournalView(Journal& journal);

  Journal& journal() { return journal_; }
  // Entries 1..entry_count(s) of slot s's month index file (entry d at [d - 1]).
  const std::vector<IndexEntry>& month_entries(int s);

  // Reads the records of the spans not held yet.
  void fetch_slot_accounts(const std::vector<RecordSpan>& slots);
  void fetch_slot_amounts(const std::vector<RecordSpan>& slots);
  void fetch_headers(const std::vector<RecordSpan>& transactions);
  void fetch_marks(const std::vector<RecordSpan>& transactions);

  int slot_account(int k) const { return accounts_.at(k); }
  const Decimal& slot_amount(int k) const { return amounts_.at(k); }
  // Kept as its record's bytes (49 a transaction rather than a decoded header's three
  // texts), decoded when asked for.
  TransactionHeader header(int t) const;
  const TransactionMarks& marks(int t) const { return marks_.at(t); }

  // Transaction t, entry d of month slot s, from the records fetched (header, marks, the
  // accounts and amounts of its line slots). LedgerDamage when its header does not point
  // back to that entry.
  Transaction transaction(int t, int s, int d, const IndexEntry& entry) const;
  // The same into `into`, whose texts and vectors keep their room (a scan's transactions
  // are built one month after the other into the same ones).
  void transaction_into(int t, int s, int d, const IndexEntry& entry, Transaction& into) const;

  void forget();
  // Forgets the records of transactions and line slots; the month index files stay.
  void forget_records();

 private:
  template <class T>
  class Held {
   public:
    // The journal's reader of these records: `(journal.*read)(first, count, wanted, out)`
    // decodes a run's wanted records into `out`.
    using Reader = void (Journal::*)(int, int, Journal::Wanted, std::span<T>);
    // The records of the spans not held yet, read in runs of the joined spans.
    void fetch(const std::vector<RecordSpan>& spans, long gap, Journal& journal, Reader read);
    const T& at(long n) const;
    void clear() {
      value_.clear();
      held_.clear();
      wanted_.clear();
      base_ = 0;
    }

   private:
    // Makes room for records first .. last: the vectors cover base_ .. base_ + size - 1.
    void cover(long first, long last);
    std::size_t index(long n) const { return static_cast<std::size_t>(n - base_); }
    long base_ = 0;
    std::vector<T> value_;
    std::vector<char> held_;  // bytes rather than bits: looked at for every record
    std::vector<char> wanted_;  // during a fetch: asked for and not held
  };

  Journal& journal_;
  // The company's fiscal start, read once; none when it is no YYMM (each transaction then
  // reports that as it is checked).
  std::optional<int> fiscal_start_;
  std::array<std::optional<std::vector<IndexEntry>>, kMonthSlots> months_;
  Held<int> accounts_;
  Held<Decimal> amounts_;
  Held<Journal::HeaderRecord> headers_;
  Held<TransactionMarks> marks_;
};

// The line slots of an entry: its source pair and its lines.
inline RecordSpan slot_span(const IndexEntry& e) { return RecordSpan{e.first_slot, e.lines + 1}; }

}  // namespace qb::ledger
