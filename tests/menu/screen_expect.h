#pragma once
// Screen assertions for whole-system runs: texts with their attribute, cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/system_run.h"

namespace qb::test {

struct Placed {
  int row;
  int col;
  std::string text;
  int attr;
};

inline void expect_placed(const SystemRun& run, const std::vector<Placed>& texts) {
  for (const Placed& p : texts) {
    EXPECT_EQ(run.text(p.row, p.col, static_cast<int>(p.text.size())), p.text) << "at " << p.row << "," << p.col;
    for (int i = 0; i < static_cast<int>(p.text.size()); ++i)
      EXPECT_EQ(run.attr(p.row, p.col + i), p.attr) << "attribute at " << p.row << "," << p.col + i;
  }
}

// The whole screen as one text, rows run together (for texts that may wrap).
inline std::string screen_text(const SystemRun& run) {
  std::string all;
  for (int r = 1; r <= 25; ++r) all += run.text(r, 1, 80);
  return all;
}

}  // namespace qb::test
