#pragma once
// A key script built step by step, and the rows of the screens a run waited on.
//
//   Steps s;
//   s.add("3<ENTER>");
//   std::size_t list = s.at();      // screens()[list] is the screen the next key meets
//   s.add("<DOWN><ENTER>");
//   run.run(s.text(), "PAYEEP.LDG");
//   EXPECT_EQ(screen_row(run.screens()[list], 6).substr(0, 4), "   1");
#include <string>
#include <string_view>

#include "machine/cp437.h"
#include "machine/headless/key_script.h"

namespace qb::test {

class Steps {
 public:
  Steps& add(std::string_view keys) {
    text_ += keys;
    count_ += machine::parse_key_script(keys).size();
    return *this;
  }
  // The number of keys so far.
  std::size_t at() const { return count_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::size_t count_ = 0;
};

// Row r (1..25) of a recorded screen as code-page bytes, so that a column is one character.
inline std::string screen_row(const std::string& screen, int r) {
  std::size_t start = 0;
  for (int i = 1; i < r; ++i) start = screen.find('\n', start) + 1;
  return machine::utf8_to_cp437(screen.substr(start, screen.find('\n', start) - start));
}

}  // namespace qb::test
