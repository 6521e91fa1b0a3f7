#pragma once
// Looking at the graphs the statements program draws: the plane while the program waits
// for the key after a graph, and the text written on its 40-column grid.
#include <string>
#include <string_view>

#include "machine/graphics.h"
#include "machine/headless/key_script.h"
#include "program_fixture.h"

namespace qb::statements::test {

// The keys in a script.
inline long key_count(std::string_view script) { return static_cast<long>(machine::parse_key_script(script).size()); }

// Runs the statements program with `before` and then `after`; `look` runs while the
// program waits for the first key of `after` (the graph `before` ends with is shown).
template <class Look>
void look_after(SystemRun& run, const std::string& before, const std::string& after, Look look) {
  run.on_key(key_count(before) + 1, look);
  run.run(before + after, kStatements);
}

// The characters written on the graphics text grid from (row, col); blanks where none is.
inline std::string grid_text(const machine::Graphics& plane, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) {
    const machine::GraphicsText& t = plane.text_at(row, c);
    text += t.written ? static_cast<char>(t.ch) : ' ';
  }
  return text;
}

// Where the letter `ch` is written on the grid, as row * 100 + column; 0 when nowhere.
inline int letter_place(const machine::Graphics& plane, char ch, int first_row, int last_row) {
  for (int r = first_row; r <= last_row; ++r)
    for (int c = 1; c <= machine::Graphics::kTextColumns; ++c)
      if (plane.text_at(r, c).written && plane.text_at(r, c).ch == static_cast<std::uint8_t>(ch)) return r * 100 + c;
  return 0;
}

}  // namespace qb::statements::test
