/*
 * Turns wanted record spans into fewer, longer ones by sorting them and merging neighbours in a
 * single pass.
 */
#include "ledger/record_spans.h"

#include <algorithm>

namespace qb::ledger {

std::vector<RecordSpan> join_spans(std::vector<RecordSpan> spans, long gap) {
  std::erase_if(spans, [](const RecordSpan& s) { return s.count <= 0; });
  std::sort(spans.begin(), spans.end(), [](const RecordSpan& a, const RecordSpan& b) { return a.first < b.first; });
  std::vector<RecordSpan> joined;
  for (const RecordSpan& s : spans) {
    if (!joined.empty() && s.first <= joined.back().last() + 1 + gap) {
      RecordSpan& j = joined.back();
      // The larger end wins because a span can lie inside the joined one: 1..10 with 3..4 stays
      // 1..10.
      j.count = std::max(j.last(), s.last()) - j.first + 1;
    } else {
      joined.push_back(s);
    }
  }
  return joined;
}

}  // namespace qb::ledger
