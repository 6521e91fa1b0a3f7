#pragma once
// Screen tests of the transactions program: a key script built step by step, and the text
// of a recorded screen by row and column.
#include <string>
#include <string_view>

#include "machine/cp437.h"
#include "machine/headless/key_script.h"

namespace qb::transactions::test {

// A key script built step by step; at() is the number of keys so far, so that screens()[at()]
// is the screen the program waits on for the next key.
class Script {
 public:
  Script& add(std::string_view keys) {
    text_ += keys;
    count_ += machine::parse_key_script(keys).size();
    return *this;
  }
  std::size_t at() const { return count_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::size_t count_ = 0;
};

inline std::string row(const std::string& screen, int r) {
  std::size_t start = 0;
  for (int i = 1; i < r; ++i) start = screen.find('\n', start) + 1;
  return screen.substr(start, screen.find('\n', start) - start);
}

// The characters of a screen row from a column, as code-page bytes.
inline std::string cells(const std::string& screen, int r, int col, int length) {
  return machine::utf8_to_cp437(row(screen, r)).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(length));
}

// Rows first..last of a screen, each without its trailing blanks, one per line.
inline std::string rows(const std::string& screen, int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    std::string text = row(screen, r);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  }
  return out;
}

}  // namespace qb::transactions::test
