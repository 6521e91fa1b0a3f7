#include "ledger/journal_view.h"

#include <stdexcept>


namespace qb::ledger {
namespace {

// Unwanted records read between two wanted ones cost less than another read up to about
// this many bytes.
constexpr long kJoinBytes = 4096;

long gap_for(int record_length) { return kJoinBytes / record_length; }

}  // namespace

template <class T>
template <class Read>
void JournalView::Held<T>::fetch(const std::vector<RecordSpan>& spans, long gap, Read&& read) {
  for (const RecordSpan& span : join_spans(spans, gap)) {
    if (static_cast<long>(held_.size()) <= span.last()) {
      held_.resize(static_cast<std::size_t>(span.last()) + 1, false);
      value_.resize(static_cast<std::size_t>(span.last()) + 1);
    }
    // The runs of the span not held yet, each one read.
    for (long n = span.first; n <= span.last();) {
      if (held_[static_cast<std::size_t>(n)]) {
        ++n;
        continue;
      }
      long end = n;
      while (end + 1 <= span.last() && !held_[static_cast<std::size_t>(end + 1)]) ++end;
      std::vector<T> got = read(static_cast<int>(n), static_cast<int>(end - n + 1));
      for (long i = n; i <= end; ++i) {
        value_[static_cast<std::size_t>(i)] = std::move(got[static_cast<std::size_t>(i - n)]);
        held_[static_cast<std::size_t>(i)] = true;
      }
      n = end + 1;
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
  accounts_.fetch(slots, gap_for(kLineAccountRecordLength),
                  [&](int first, int count) { return journal_.read_slot_accounts(first, count); });
}

void JournalView::fetch_slot_amounts(const std::vector<RecordSpan>& slots) {
  amounts_.fetch(slots, gap_for(kLineRecordLength),
                 [&](int first, int count) { return journal_.read_slot_amounts(first, count); });
}

void JournalView::fetch_headers(const std::vector<RecordSpan>& transactions) {
  headers_.fetch(transactions, gap_for(kMasterRecordLength),
                 [&](int first, int count) { return journal_.read_headers(first, count); });
}

void JournalView::fetch_marks(const std::vector<RecordSpan>& transactions) {
  marks_.fetch(transactions, gap_for(kMarksRecordLength),
               [&](int first, int count) { return journal_.read_marks(first, count); });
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
  tr.old_amounts = amounts_by_account(tr.pairs);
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
