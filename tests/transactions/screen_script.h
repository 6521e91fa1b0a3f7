#pragma once
// Screen tests of the transactions program: the key script built step by step
// (support/key_steps.h), and the text of a recorded screen by row and column.
#include <string>

#include "support/key_steps.h"

namespace qb::transactions::test {

using Script = qb::test::Steps;

// The characters of a screen row from a column, as code-page bytes.
inline std::string cells(const std::string& screen, int r, int col, int length) {
  return qb::test::screen_row(screen, r).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(length));
}

// Rows first..last of a screen as the screen shows them (UTF-8), each without its trailing
// blanks, one per line.
inline std::string rows(const std::string& screen, int first, int last) {
  std::string out;
  std::size_t start = 0;
  for (int r = 1; r <= last; ++r) {
    std::size_t end = screen.find('\n', start);
    if (r >= first) {
      std::string text = screen.substr(start, end - start);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      out += text + "\n";
    }
    start = end + 1;
  }
  return out;
}

}  // namespace qb::transactions::test
