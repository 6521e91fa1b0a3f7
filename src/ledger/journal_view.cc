#include "ledger/journal_view.h"

#include <algorithm>
#include <stdexcept>


namespace qb::ledger {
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
  if (last >= base_ + static_cast<long>(held_.size())) {
    const auto size = index(last) + 1;
    value_.resize(size);
    held_.resize(size, 0);
    wanted_.resize(size, 0);
  }
}

template <class T>
template <class Read>
void JournalView::Held<T>::fetch(const std::vector<RecordSpan>& spans, long gap, Read&& read) {
  long lowest = 0, highest = -1;
  for (const RecordSpan& s : spans) {
    if (s.count <= 0) continue;
    lowest = highest < 0 ? s.first : std::min(lowest, s.first);
    highest = std::max(highest, s.last());
  }
  if (highest < 0) return;
  cover(lowest, highest);  // grown once a fetch, and only over the records asked for
  for (const RecordSpan& s : spans)
    for (long n = s.first; n <= s.last(); ++n) wanted_[index(n)] = !held_[index(n)];
  // The records wanted and not held, in runs joined across gaps (held records included):
  // each joined run is one read, and only its wanted records are decoded.
  std::vector<RecordSpan> runs;
  for (const RecordSpan& s : spans)
    for (long n = s.first; n <= s.last(); ++n) {
      if (!wanted_[index(n)]) continue;
      if (!runs.empty() && runs.back().last() + 1 == n) ++runs.back().count;
      else runs.push_back(RecordSpan{n, 1});
    }
  for (const RecordSpan& run : join_spans(runs, gap)) {
    Journal::Wanted wanted(wanted_.begin() + static_cast<long>(index(run.first)),
                           wanted_.begin() + static_cast<long>(index(run.last())) + 1);
    std::vector<T> got = read(static_cast<int>(run.first), static_cast<int>(run.count), &wanted);
    for (long i = run.first; i <= run.last(); ++i) {
      if (!wanted_[index(i)]) continue;
      value_[index(i)] = std::move(got[static_cast<std::size_t>(i - run.first)]);
      held_[index(i)] = 1;
      wanted_[index(i)] = 0;
    }
  }
}

template <class T>
const T& JournalView::Held<T>::at(long n) const {
  if (n < base_ || n >= base_ + static_cast<long>(held_.size()) || !held_[index(n)])
    throw std::logic_error("journal record " + std::to_string(n) + " read before it was fetched");
  return value_[index(n)];
}

const std::vector<IndexEntry>& JournalView::month_entries(int s) {
  auto& month = months_.at(static_cast<std::size_t>(s));
  if (!month) month = journal_.read_month_entries(s);
  return *month;
}

void JournalView::fetch_slot_accounts(const std::vector<RecordSpan>& slots) {
  accounts_.fetch(slots, join_gap(kLineAccountRecordLength),
                  [&](int first, int count, const Journal::Wanted* w) { return journal_.read_slot_accounts(first, count, w); });
}

void JournalView::fetch_slot_amounts(const std::vector<RecordSpan>& slots) {
  amounts_.fetch(slots, join_gap(kLineRecordLength),
                 [&](int first, int count, const Journal::Wanted* w) { return journal_.read_slot_amounts(first, count, w); });
}

void JournalView::fetch_headers(const std::vector<RecordSpan>& transactions) {
  headers_.fetch(transactions, join_gap(kMasterRecordLength), [&](int first, int count, const Journal::Wanted* w) {
    return journal_.read_header_records(first, count, w);
  });
}

void JournalView::fetch_marks(const std::vector<RecordSpan>& transactions) {
  marks_.fetch(transactions, join_gap(kMarksRecordLength),
               [&](int first, int count, const Journal::Wanted* w) { return journal_.read_marks(first, count, w); });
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
  tr.slot = check_header_entry(t, tr.header, s, d, journal_.company());
  tr.entry = entry;
  tr.pairs.clear();
  for (int i = 0; i <= entry.lines; ++i) {
    int k = entry.first_slot + i;
    tr.pairs.push_back(Pair{slot_account(k), slot_amount(k)});
  }
  per_account_sums_into(tr.pairs, tr.old_amounts);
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
