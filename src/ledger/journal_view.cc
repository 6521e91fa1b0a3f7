#include "ledger/journal_view.h"

#include <stdexcept>


namespace qb::ledger {
template <class T>
template <class Read>
void JournalView::Held<T>::fetch(const std::vector<RecordSpan>& spans, long gap, Read&& read) {
  for (const RecordSpan& s : spans) {
    if (s.count <= 0) continue;
    if (static_cast<long>(held_.size()) <= s.last()) {
      held_.resize(static_cast<std::size_t>(s.last()) + 1, false);
      value_.resize(static_cast<std::size_t>(s.last()) + 1);
      wanted_.resize(static_cast<std::size_t>(s.last()) + 1, 0);
    }
    for (long n = s.first; n <= s.last(); ++n) wanted_[static_cast<std::size_t>(n)] = !held_[static_cast<std::size_t>(n)];
  }
  // The records wanted and not held, in runs joined across gaps (held records included):
  // each joined run is one read, and only its wanted records are decoded.
  std::vector<RecordSpan> runs;
  for (const RecordSpan& s : spans)
    for (long n = s.first; n <= s.last(); ++n) {
      if (!wanted_[static_cast<std::size_t>(n)]) continue;
      if (!runs.empty() && runs.back().last() + 1 == n) ++runs.back().count;
      else runs.push_back(RecordSpan{n, 1});
    }
  for (const RecordSpan& run : join_spans(runs, gap)) {
    Journal::Wanted wanted(wanted_.begin() + run.first, wanted_.begin() + run.last() + 1);
    std::vector<T> got = read(static_cast<int>(run.first), static_cast<int>(run.count), &wanted);
    for (long i = run.first; i <= run.last(); ++i) {
      if (!wanted_[static_cast<std::size_t>(i)]) continue;
      value_[static_cast<std::size_t>(i)] = std::move(got[static_cast<std::size_t>(i - run.first)]);
      held_[static_cast<std::size_t>(i)] = true;
      wanted_[static_cast<std::size_t>(i)] = 0;
    }
  }
}

template <class T>
const T& JournalView::Held<T>::at(long n) const {
  if (n < 0 || n >= static_cast<long>(held_.size()) || !held_[static_cast<std::size_t>(n)])
    throw std::logic_error("journal record " + std::to_string(n) + " read before it was fetched");
  return value_[static_cast<std::size_t>(n)];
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
  headers_.fetch(transactions, join_gap(kMasterRecordLength),
                 [&](int first, int count, const Journal::Wanted* w) { return journal_.read_headers(first, count, w); });
}

void JournalView::fetch_marks(const std::vector<RecordSpan>& transactions) {
  marks_.fetch(transactions, join_gap(kMarksRecordLength),
               [&](int first, int count, const Journal::Wanted* w) { return journal_.read_marks(first, count, w); });
}

Transaction JournalView::transaction(int t, int s, int d, const IndexEntry& entry) const {
  Transaction tr;
  tr.number = t;
  tr.header = header(t);
  tr.marks = marks(t);
  tr.slot = check_header_entry(t, tr.header, s, d, journal_.company());
  tr.entry = entry;
  for (int i = 0; i <= entry.lines; ++i) {
    int k = entry.first_slot + i;
    tr.pairs.push_back(Pair{slot_account(k), slot_amount(k)});
  }
  tr.old_amounts = per_account_sums(tr.pairs);
  tr.debit = !tr.pairs.front().amount.is_negative();
  return tr;
}

void JournalView::forget() {
  for (auto& m : months_) m.reset();
  accounts_.clear();
  amounts_.clear();
  headers_.clear();
  marks_.clear();
}

}  // namespace qb::ledger
