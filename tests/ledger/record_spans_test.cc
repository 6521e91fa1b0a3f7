#include "ledger/record_spans.h"

#include <gtest/gtest.h>

namespace qb::ledger {
namespace {

TEST(RecordSpans, JoinedWhereTheyOverlapTouchOrLieWithinTheGap) {
  struct Case {
    std::vector<RecordSpan> spans;
    long gap;
    std::vector<RecordSpan> joined;
  };
  const Case cases[] = {
      {{{5, 2}, {1, 3}}, 0, {{1, 3}, {5, 2}}},          // sorted; 4 lies between
      {{{1, 3}, {4, 2}}, 0, {{1, 5}}},                  // touching
      {{{1, 3}, {2, 1}, {3, 4}}, 0, {{1, 6}}},          // overlapping and inside
      {{{1, 1}, {10, 1}}, 8, {{1, 10}}},                // eight records apart
      {{{1, 1}, {11, 1}}, 8, {{1, 1}, {11, 1}}},        // nine
      {{{7, 0}, {3, 1}}, 100, {{3, 1}}},                // empty spans dropped
  };
  for (const Case& c : cases) EXPECT_EQ(join_spans(c.spans, c.gap), c.joined);
}

}  // namespace
}  // namespace qb::ledger
