/*
 * Caches journal records by record number, in one growing window for each kind of record, and
 * assembles transactions from them. A fetch widens the window, marks what is missing and has the
 * Journal decode just that; the const accessors then work from memory alone. Month index entries
 * need no fetch, as they are loaded on first request. Building a transaction needs its header, its
 * marks and both halves of each of its line slots fetched beforehand.
 */
#include "ledger/journal_view.h"

#include <algorithm>
#include <stdexcept>

#include "ledger/dates.h"

namespace qb::ledger {

JournalView::JournalView(Journal& journal) : journal_(journal), fiscal_start_(yymm_key(journal.company().fiscal_start)) {}

// The window is one unbroken range, so a distant record also makes room for everything in between.
// With 10..14 covered, cover(7, 16) puts 3 places in front, moves base_ to 7 and then grows the
// vectors to 10 places. New places hold default values that mean nothing until held_ is set.
template <class T>
void JournalView::Held<T>::cover(long first, long last) {
  if (held_.empty()) base_ = first;
  if (first < base_) {  // room before the first record held
    const auto more = static_cast<std::size_t>(base_ - first);
    value_.insert(value_.begin(), more, T{});
    held_.insert(held_.begin(), more, 0);
    wanted_.insert(wanted_.begin(), more, 0);
    base_ = first;
  }
  // The front must be settled first, because index() counts from the base_ just moved.
  if (last >= base_ + static_cast<long>(held_.size())) {
    const auto size = index(last) + 1;
    value_.resize(size);
    held_.resize(size, 0);
    wanted_.resize(size, 0);
  }
}

template <class T>
void JournalView::Held<T>::fetch(const std::vector<RecordSpan>& spans, long gap, Journal& journal, Reader read) {
  // A highest of -1 means that no span with records has been seen; if that remains so, nothing is
  // read and the window stays as it is.
  long lowest = 0, highest = -1;
  for (const RecordSpan& s : spans) {
    if (s.count <= 0) continue;
    lowest = highest < 0 ? s.first : std::min(lowest, s.first);
    highest = std::max(highest, s.last());
  }
  if (highest < 0) return;
  cover(lowest, highest);  // grown once a fetch, and only over the records asked for
  // The records asked for and not held, in runs joined across gaps (held records
  // included): each joined run is one read, straight into the held records, and only its
  // wanted records are decoded.
  std::vector<RecordSpan> runs;
  for (const RecordSpan& s : spans)
    for (long n = s.first; n <= s.last(); ++n) {
      const std::size_t i = index(n);
      // The wanted_ test drops a record named by two spans, so it enters the runs once.
      if (held_[i] || wanted_[i]) continue;
      wanted_[i] = 1;
      // A run grows only by the record directly after it: spans 5..6 and 7..8 become one run 5..8,
      // while 5..6 and 8..9 stay two until join_spans sees them.
      if (!runs.empty() && runs.back().last() + 1 == n) ++runs.back().count;
      else runs.push_back(RecordSpan{n, 1});
    }
  for (const RecordSpan& run : join_spans(std::move(runs), gap)) {
    const std::size_t from = index(run.first);
    const auto count = static_cast<std::size_t>(run.count);
    (journal.*read)(static_cast<int>(run.first), static_cast<int>(run.count),
                    Journal::Wanted(wanted_.data() + from, count), std::span<T>(value_.data() + from, count));
    for (std::size_t i = from; i < from + count; ++i) {
      // Records read only to bridge a gap stay not held, since they were not decoded; records held
      // before keep their mark. Clearing wanted_ lets the next fetch start from nothing.
      held_[i] = static_cast<char>(held_[i] | wanted_[i]);
      wanted_[i] = 0;
    }
  }
}

template <class T>
const T& JournalView::Held<T>::at(long n) const {
  // The range is tested before index() is used, since a number below base_ would wrap to a huge
  // subscript. The reference returned lasts until a later fetch grows the vectors or clear()
  // empties them.
  if (n < base_ || n >= base_ + static_cast<long>(held_.size()) || !held_[index(n)])
    throw std::logic_error("journal record " + std::to_string(n) + " read before it was fetched");
  return value_[index(n)];
}

const std::vector<IndexEntry>& JournalView::month_entries(int s) {
  // A slot outside 0..12 throws std::out_of_range. The reference returned ends with forget().
  auto& month = months_.at(static_cast<std::size_t>(s));
  if (!month) month = journal_.read_month_entries(s);
  return *month;
}

// The fetches differ in the Journal reader they pass and in the gap worth reading across, which
// join_gap takes from the record length.
void JournalView::fetch_slot_accounts(const std::vector<RecordSpan>& slots) {
  accounts_.fetch(slots, join_gap(kLineAccountRecordLength), journal_, &Journal::read_slot_accounts);
}

void JournalView::fetch_slot_amounts(const std::vector<RecordSpan>& slots) {
  amounts_.fetch(slots, join_gap(kLineRecordLength), journal_, &Journal::read_slot_amounts);
}

void JournalView::fetch_headers(const std::vector<RecordSpan>& transactions) {
  headers_.fetch(transactions, join_gap(kMasterRecordLength), journal_, &Journal::read_header_records);
}

void JournalView::fetch_marks(const std::vector<RecordSpan>& transactions) {
  marks_.fetch(transactions, join_gap(kMarksRecordLength), journal_, &Journal::read_marks);
}

TransactionHeader JournalView::header(int t) const {
  TransactionHeader header;
  decode_header_into(headers_.at(t), header);
  return header;
}

Transaction JournalView::transaction(int t, int s, int d, const IndexEntry& entry) const {
  Transaction tr;
  transaction_into(t, s, d, entry, tr);
  return tr;
}

void JournalView::transaction_into(int t, int s, int d, const IndexEntry& entry, Transaction& tr) const {
  tr.number = t;
  decode_header_into(headers_.at(t), tr.header);
  tr.marks = marks(t);
  tr.slot = fiscal_start_ ? check_header_entry(t, tr.header, s, d, *fiscal_start_)
                         : check_header_entry(t, tr.header, s, d, journal_.company());
  tr.entry = entry;
  tr.pairs.clear();
  for (int i = 0; i <= entry.lines; ++i) {
    int k = entry.first_slot + i;
    tr.pairs.push_back(Pair{slot_account(k), slot_amount(k)});
  }
  per_account_sums_into(tr.pairs, tr.old_amounts);
  // The sign of the source pair decides, and an amount of 0 counts as a debit. front() needs at
  // least one pair, which any entry.lines of 0 or more provides.
  tr.debit = !tr.pairs.front().amount.is_negative();
}

void JournalView::forget() {
  for (auto& m : months_) m.reset();
  forget_records();
}

void JournalView::forget_records() {
  accounts_.clear();
  amounts_.clear();
  headers_.clear();
  marks_.clear();
}

}  // namespace qb::ledger
