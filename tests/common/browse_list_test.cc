#include "common/browse_list.h"

#include <gtest/gtest.h>

#include "common/screen.h"
#include "dialogue_bench.h"
#include "helpers/text_order.h"

namespace qb::common {
namespace {

// Entries "A01" .. "A40" in order.
BrowseList entries(int count) {
  BrowseList list;
  list.count = count;
  list.line = [](int p) { return std::string(p < 10 ? "A0" : "A") + std::to_string(p); };
  list.find = [count, line = list.line](std::string_view typed) {
    int p = 1;
    while (p <= count && helpers::compare_text(typed, line(p), typed.size()) > 0) ++p;
    return p;
  };
  return list;
}

struct Step {
  const char* keys;
  int bar;     // the entry under the bar afterwards
  int top;     // the entry on the first row
  long beeps;  // bells so far
};

// Each step's keys after those of the steps before it, then Enter.
TEST(BrowseList, KeysMoveTheBarAndTheWindow) {
  const std::vector<Step> steps = {
      {"<DOWN>", 2, 1, 0},   {"<PGDN>", 16, 15, 0}, {"<END>", 40, 27, 0}, {"<DOWN>", 40, 27, 1},
      {"<PGUP>", 26, 13, 1}, {"<HOME>", 1, 1, 1},   {"<UP>", 1, 1, 2},    {"a2", 20, 20, 2},
      {"<BS>", 1, 1, 2},     {"<ESC>a35", 35, 27, 2},
  };
  std::string script;
  for (const Step& s : steps) {
    script += s.keys;
    SCOPED_TRACE(script);
    test::DialogueBench b;
    b.ui.colours = colour_roles(true);
    b.keys(script + "<ENTER>");
    BrowseEnd end = browse(b.ui, BrowseLayout{}, entries(40), 1);  // rows 5..18
    EXPECT_TRUE(end.chosen());
    EXPECT_EQ(end.position, s.bar);
    EXPECT_EQ(end.row, 5 + s.bar - s.top);
    EXPECT_EQ(b.text(5, 1, 3), entries(40).line(s.top));
    EXPECT_EQ(b.attr(end.row, 1), 0x4F);  // the bar in the highlight pair
    EXPECT_EQ(b.attr(end.row == 5 ? 6 : 5, 1), 0x0B);  // the others in the value colour
    EXPECT_EQ(b.machine.beeps(), s.beeps);
  }
}

TEST(BrowseList, AFunctionKeyEndsItAndAnEmptyListTakesNoEnter) {
  test::DialogueBench b;
  b.ui.colours = colour_roles(true);
  b.keys("<ENTER><F3>");
  BrowseEnd end = browse(b.ui, BrowseLayout{}, entries(0), 1, "** NOTHING ON FILE **");
  EXPECT_EQ(end.scan_code, 61);
  EXPECT_EQ(end.position, 0);
  EXPECT_EQ(b.machine.beeps(), 2);  // the message, then Enter
  EXPECT_EQ(b.text(20, 30, 21), "                     ");  // the message went with the first key
}

}  // namespace
}  // namespace qb::common
