#pragma once
// Runs of consecutive record numbers, so that a reader can fetch many records in a few
// reads instead of one read per record.
#include <vector>

namespace qb::ledger {

// Records first .. first + count - 1.
struct RecordSpan {
  long first = 0;
  long count = 0;
  long last() const { return first + count - 1; }
  bool operator==(const RecordSpan&) const = default;
};

// Unwanted records read between two wanted ones cost less than another read up to about
// this many bytes: the gap, in records of a length, that joins two spans.
inline constexpr long kJoinBytes = 4096;
inline long join_gap(int record_length) { return kJoinBytes / record_length; }

// The spans sorted and joined where they overlap, touch or lie at most `gap` records apart
// (reading a few unwanted records costs less than another read). Empty spans are dropped.
std::vector<RecordSpan> join_spans(std::vector<RecordSpan> spans, long gap);

}  // namespace qb::ledger
